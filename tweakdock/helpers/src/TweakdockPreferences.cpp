/*
 * Moves Tweakdock's settings between the TweakdockPreferences struct and the host's preference
 * store. Tables pair most switch keys with struct members, so reading and writing walk the same
 * lists and cannot drift apart. readPreferences fills the struct, repairing values that are out of
 * range or not finite, and writePreferences stores it again at shut-down. Two small writers save
 * single shared switches in between. The unit lookups translate the current ruler units into a row
 * of the increment presets.
 */
#include "tweakdock/helpers/TweakdockPreferences.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "plugin_base/ProductSuites.h"
#include "products/shared/ViewState.h"
#include "tweakdock/helpers/HostSettings.h"

namespace tweakdock {

namespace {

// The key word of each increment row ("WKIncrement" + word + preset index).
constexpr const char* kRowWords[kIncrementRowCount] = {
    "Inches", "Centimeters", "Points", "Picas", "Millimeters",
    "Pixels", "FeetInches",  "Meters", "Yards", "Feet"};

constexpr const char* kAngleKeys[kAnglePresetCount] = {"WKAngle1", "WKAngle2", "WKAngle3"};
// The sign of each preset lives in its own flag, because writePreferences stores the angle itself
// as a magnitude. Both arrays are indexed by preset and must stay in step.
constexpr const char* kAngleSignKeys[kAnglePresetCount] = {"WKAngle1N", "WKAngle2N", "WKAngle3N"};

// The row switches in the order they are read and written.
struct SwitchKey {
  const char* key;
  int32_t TweakdockPreferences::*field;
};
// A switch added here is both read and written. The member pointers let one loop serve all of the
// fields.
constexpr SwitchKey kSwitchKeys[] = {
    {"WKShowConstrain", &TweakdockPreferences::showConstrain},
    {"WKShowConstrainLock", &TweakdockPreferences::showConstrainLock},
    {"WKConstrainLocking", &TweakdockPreferences::constrainLocking},
    {"WKShowKeyboard", &TweakdockPreferences::showKeyboard},
    {"WKShowGuidesGrid", &TweakdockPreferences::showGuidesGrid},
    {"WKLockHiddenGuides", &TweakdockPreferences::lockHiddenGuides},
};

struct SharedKey {
  const char* key;
  int32_t SharedSwitches::*field;
  // False for the switches that are read but that writePreferences must leave alone.
  bool written;
};
constexpr SharedKey kSharedKeys[] = {
    {"BrivelPanelBanners", &SharedSwitches::panelBanners, false},
    {"BrivelHelpButtons", &SharedSwitches::helpButtons, false},
    {"BrivelAutoshowPanels", &SharedSwitches::autoshowPanels, true},
    {"BrivelDarkGraphs", &SharedSwitches::darkGraphs, true},
};

constexpr const char* kLegacyTextSmoothingKey = "WKLegacyAA";
constexpr const char* kIsolationOpacityKey = "WKIsolationModeOpacity";
constexpr const char* kViewRotationIncrementKey = "WKViewRotationIncrement";

// The increment row each dialog-manager unit code selects; other codes take Points.
struct UnitRow {
  int32_t unitCode;
  int row;
};
// Points has no row because incrementRowOf falls back to it.
constexpr UnitRow kUnitRows[] = {
    {qxshared::unit::kInches, incrementrow::kInches},
    {qxshared::unit::kCentimeters, incrementrow::kCentimeters},
    {qxshared::unit::kPicas, incrementrow::kPicas},
    {qxshared::unit::kMillimeters, incrementrow::kMillimeters},
    {qxshared::unit::kPixels, incrementrow::kPixels},
    {qxshared::unit::kFeetInches, incrementrow::kFeetInches},
    {qxshared::unit::kMeters, incrementrow::kMeters},
    {qxshared::unit::kYards, incrementrow::kYards},
    {qxshared::unit::kFeet, incrementrow::kFeet},
};

// The preset index counts from 0, unlike the angle keys, which count from 1: row 4, preset 2 gives
// "WKIncrementMillimeters2". The longest key has 23 characters, well within the buffer. Callers
// must pass a row from 0 to 9, since it indexes kRowWords unchecked.
std::string incrementKey(int row, int preset) {
  char key[48];
  std::snprintf(key, sizeof key, "WKIncrement%s%d", kRowWords[row], preset);
  return key;
}

// The current value is handed in as the starting value and the call's result is ignored, so a key
// that yields nothing leaves the setting as it was. The result is normalised to 0 or 1. Like
// readReal, this expects its caller to have checked that the suite exists.
void readFlag(const char* section, const char* key, int32_t& value) {
  HostBool v = value != 0 ? 1 : 0;
  sAIPreference->GetBooleanPreference(section, key, &v);
  value = v != 0 ? 1 : 0;
}

// A stored value that is not finite is no value: the default stays.
void readReal(const char* section, const char* key, double& value) {
  double stored = 0;
  if (sAIPreference->GetRealPreference(section, key, &stored) == 0 && std::isfinite(stored))
    value = stored;
}

}  // namespace

// Rows are positional and must follow the incrementrow constants. The first row, for example, is
// inches: 4.5, 9 and 18 points are 1/16, 1/8 and 1/4 inch.
std::array<IncrementRow, kIncrementRowCount> TweakdockPreferences::defaultIncrements() {
  // The centimetre and millimetre rows are the same lengths computed two ways: their 5 mm
  // and 1 cm values differ in the last bit, and each row keeps its own.
  return {{
      {4.5, 9, 18},
      {2.834645669291339, 14.173228346456693, 28.346456692913385},
      {1, 6, 12},
      {1, 6, 12},
      {2.834645669291339, 14.173228346456694, 28.34645669291339},
      {1, 6, 12},
      {72, 216, 432},
      {28.34645669291339, 141.73228346456696, 283.4645669291339},
      {162, 324, 648},
      {108, 216, 432},
  }};
}

void resetDefaultIncrements(TweakdockPreferences& p) {
  p.increments = TweakdockPreferences::defaultIncrements();
}

// A centimetre unit code gives row 1; the points code or an unknown one gives row 2.
int incrementRowOf(int32_t unitCode) {
  const auto* found = std::find_if(std::begin(kUnitRows), std::end(kUnitRows),
                                   [&](const UnitRow& r) { return r.unitCode == unitCode; });
  return found != std::end(kUnitRows) ? found->row : incrementrow::kPoints;
}

int incrementUnitIndex() { return incrementRowOf(qxshared::getRulerUnits()); }

// Without the preference suite the struct stays untouched and the result is 0. The angle and
// increment presets go back to their defaults before reading, while the other settings fall back
// to whatever p already holds, so pass a fresh struct to get defaults for those.
HostErr readPreferences(TweakdockPreferences& p) {
  if (sAIPreference == nullptr) return 0;
  double angle = p.constrainAngle;
  const HostErr first =
      sAIPreference->GetRealPreference(nullptr, hostpref::kConstrainAngle, &angle);
  if (first == 0 && std::isfinite(angle)) p.constrainAngle = angle;

  for (const SharedKey& k : kSharedKeys) readFlag(nullptr, k.key, p.shared.*k.field);

  p.anglePresets = TweakdockPreferences{}.anglePresets;
  for (int n = 0; n < kAnglePresetCount; ++n) {
    double& value = p.anglePresets[n];
    double stored = 0;
    if (sAIPreference->GetRealPreference(kPreferenceSection, kAngleKeys[n], &stored) != 0)
      stored = value;
    if (!std::isfinite(stored)) continue;  // the default, whatever its sign flag says
    value = stored;
    int32_t negative = 0;
    readFlag(kPreferenceSection, kAngleSignKeys[n], negative);
    // The test for a positive value stops a number already stored as negative from being flipped
    // back. With the flag set, 45 and -45 both read as -45, and 400 becomes -400, then -360 after
    // the clamp.
    if (negative != 0 && value > 0) value = -value;
    value = std::clamp(value, -kAngleLimit, kAngleLimit);
  }

  for (const SwitchKey& k : kSwitchKeys) readFlag(kPreferenceSection, k.key, p.*k.field);
  // Locking needs both the angle row and its lock switch.
  if (p.showConstrain == 0 || p.showConstrainLock == 0) p.constrainLocking = 0;

  resetDefaultIncrements(p);
  for (int row = 0; row < kIncrementRowCount; ++row)
    for (int preset = 0; preset < kPresetsPerRow; ++preset)
      readReal(kPreferenceSection, incrementKey(row, preset).c_str(), p.increments[row][preset]);
  // Clamping follows the reads, so it covers stored values and defaults alike: a stored -6 becomes
  // 0 and 20000 becomes 12960.
  for (IncrementRow& row : p.increments)
    for (double& preset : row) preset = std::clamp(preset, 0.0, kIncrementPresetLimit);

  readFlag(kPreferenceSection, kLegacyTextSmoothingKey, p.legacyTextSmoothing);
  readReal(kPreferenceSection, kIsolationOpacityKey, p.isolationOpacity);
  p.isolationOpacity = usableIsolationOpacity(p.isolationOpacity);
  readReal(kPreferenceSection, kViewRotationIncrementKey, p.viewRotationIncrement);
  // readReal already rejects stored values that are not finite; this test also catches one that
  // was in the struct before the read.
  p.viewRotationIncrement = std::isfinite(p.viewRotationIncrement)
                                ? std::clamp(p.viewRotationIncrement, 0.0, kViewRotationLimit)
                                : TweakdockPreferences{}.viewRotationIncrement;
  return first;
}

double usableIsolationOpacity(double percent) {
  return std::isfinite(percent) ? std::clamp(percent, 0.0, kOpacityLimit)
                                : TweakdockPreferences{}.isolationOpacity;
}

// Saves this one switch outside any section; writePreferences writes the same key again through
// kSharedKeys, so the two key strings must match.
void writeAutoshowPanels(const TweakdockPreferences& p) {
  if (sAIPreference != nullptr)
    sAIPreference->PutBooleanPreference(nullptr, "BrivelAutoshowPanels",
                                        p.shared.autoshowPanels != 0);
}

void writeDarkGraphs(const TweakdockPreferences& p) {
  if (sAIPreference != nullptr)
    sAIPreference->PutBooleanPreference(nullptr, "BrivelDarkGraphs", p.shared.darkGraphs != 0);
}

// The constrain angle is not among the values written here; writeConstrainAngle stores it along
// with its cosine and sine.
void writePreferences(const TweakdockPreferences& p) {
  if (sAIPreference == nullptr) return;
  for (const SharedKey& k : kSharedKeys)
    if (k.written) sAIPreference->PutBooleanPreference(nullptr, k.key, p.shared.*k.field != 0);
  for (int n = 0; n < kAnglePresetCount; ++n) {
    // A preset of -30 goes out as 30 with its flag set, and readPreferences joins them into -30
    // again. Zero is stored with the flag clear.
    sAIPreference->PutRealPreference(kPreferenceSection, kAngleKeys[n],
                                     std::fabs(p.anglePresets[n]));
    sAIPreference->PutBooleanPreference(kPreferenceSection, kAngleSignKeys[n],
                                        p.anglePresets[n] < 0);
  }
  for (const SwitchKey& k : kSwitchKeys)
    sAIPreference->PutBooleanPreference(kPreferenceSection, k.key, p.*k.field != 0);
  // Keys come from the same incrementKey calls as in readPreferences, so each preset returns to
  // the row and position it was saved from.
  for (int row = 0; row < kIncrementRowCount; ++row)
    for (int preset = 0; preset < kPresetsPerRow; ++preset)
      sAIPreference->PutRealPreference(kPreferenceSection, incrementKey(row, preset).c_str(),
                                       std::fabs(p.increments[row][preset]));
  sAIPreference->PutRealPreference(kPreferenceSection, kIsolationOpacityKey, p.isolationOpacity);
  sAIPreference->PutRealPreference(kPreferenceSection, kViewRotationIncrementKey,
                                   p.viewRotationIncrement);
}

}  // namespace tweakdock
