/*
 * Supplies the Output Preview settings: factory values, values read from the host's preferences,
 * and ink levels derived from the colour conversion. Reading and writing go through one visitor
 * that pairs each real with its key, so the two cannot drift apart. A read starts from the factory
 * values, replaces what the preferences can supply, then brings the result into range. Without a
 * preference suite, reading returns the factory values and writing does nothing.
 */
#include "huefinder/preview/OutputPreviewSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "host/ColorSuites.h"
#include "host/HostUISuites.h"
#include "plugin_base/ProductSuites.h"

namespace huefinder {

namespace {

// These words are part of the stored preference keys; changing one would orphan the values already
// saved under it.
constexpr const char* kComponents[4] = {"Cyan", "Magenta", "Yellow", "Black"};

// A negative index adds no number: "inkColor", "Cyan" and 2 make inkColorCyan2, while
// "overprintColor" and "Cyan" make overprintColorCyan.
std::string key(const char* stem, const char* component, int index = -1) {
  std::string k = std::string(stem) + component;
  if (index >= 0) k += std::to_string(index);
  return k;
}

// Every real of the settings with its key, for reading and writing alike.
template <class Settings, class Visit>
void eachReal(Settings& s, Visit&& visit) {
  // `Settings` is deduced as const when writing and as mutable when reading, which lets the
  // reader's visitor assign through the reference.
  for (int c = 0; c < 4; ++c) {
    visit(key("overprintColor", kComponents[c]), s.overprintColor[c]);
    visit(key("overprintWhiteColor", kComponents[c]), s.overprintWhiteColor[c]);
  }
  visit(std::string("overprintDim"), s.dim);
  for (int i = 0; i < 5; ++i)
    for (int c = 0; c < 4; ++c) {
      visit(key("inkColor", kComponents[c], i), s.inkLevels.composite.colours[i][c]);
      visit(key("inkChannelColor", kComponents[c], i), s.inkLevels.perInk.colours[i][c]);
    }
  for (int i = 0; i < 4; ++i) {
    visit("inkLevel" + std::to_string(i), s.inkLevels.composite.levels[i]);
    visit("inkChannelLevel" + std::to_string(i), s.inkLevels.perInk.levels[i]);
  }
}

}  // namespace

OutputPreviewSettings defaultOutputPreviewSettings() {
  return {0.1f, {0, 1, 1, 0}, {1, 0, 0, 0.25f}, defaultInkLevels()};
}

OutputPreviewSettings readOutputPreviewPreferences() {
  OutputPreviewSettings s = defaultOutputPreviewSettings();
  if (sAIPreference == nullptr) return s;
  // A value that is not a finite number keeps its factory value.
  eachReal(s, [](const std::string& k, double& field) {
    double v = 0;
    if (sAIPreference->GetRealPreference(kOutputPreviewSection, k.c_str(), &v) == 0 &&
        std::isfinite(v))
      field = v;
  });
  HostBool blend = 0;
  // A failed read keeps the factory blend; any nonzero value is stored as 1.
  if (sAIPreference->GetBooleanPreference(kOutputPreviewSection, "inkBlend", &blend) == 0)
    s.inkLevels.blend = blend != 0 ? 1 : 0;
  // Fractions within 0..1, levels as a preset file's are kept.
  const auto unit = [](double& v) { v = std::clamp(v, 0.0, 1.0); };
  unit(s.dim);
  for (double& v : s.overprintColor) unit(v);
  for (double& v : s.overprintWhiteColor) unit(v);
  for (InkLevelSet* set : {&s.inkLevels.composite, &s.inkLevels.perInk}) {
    for (auto& colour : set->colours)
      for (double& v : colour) unit(v);
    // Levels are not clamped to 1, because they are ink sums that can reach 4. This runs last for
    // each set, after every level has been read.
    keepInkLevelsRising(*set);
  }
  return s;
}

void writeOutputPreviewPreferences(const OutputPreviewSettings& settings) {
  if (sAIPreference == nullptr) return;
  eachReal(settings, [](const std::string& k, const double& field) {
    sAIPreference->PutRealPreference(kOutputPreviewSection, k.c_str(), field);
  });
  sAIPreference->PutBooleanPreference(kOutputPreviewSection, "inkBlend",
                                      settings.inkLevels.blend != 0 ? 1 : 0);
}

// The darkest level comes from converting RGB black to CMYK and adding up the four inks. Inks of
// 0.75, 0.65, 0.7 and 0.9 add up to 3.0 and give 2.75, 2.9, 3.0 and 4.0. If the conversion is not
// available or fails, 3.6 stands in and gives 3.35, 3.5, 3.6 and 4.0.
std::array<double, 4> profileLevels() {
  float p = 3.6f;
  const float black[3] = {0, 0, 0};
  float ink[4] = {};
  if (sAIColorConversion != nullptr &&
      sAIColorConversion->ConvertSampleColor(hostcolor::kRGB, black, hostcolor::kCMYK, ink, nullptr,
                                             nullptr) == 0)
    p = ink[0] + ink[1] + ink[2] + ink[3];
  return {p - 0.25f, p - 0.1f, p, 4.0f};
}

}  // namespace huefinder
