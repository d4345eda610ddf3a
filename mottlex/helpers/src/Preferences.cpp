#include "mottlex/helpers/Preferences.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "mottlex/helpers/Geometry.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {

namespace {

enum class Kind { Flag, Int, Real, Text };
enum class Rule { None, Range, Angle, ManagedSort, NonEmpty };

// One stored key: its full name, how it is read and where it goes.
struct Key {
  std::string name;
  Kind kind;
  Rule rule;
  double low, high;
  std::function<void*(MottlexPreferences&)> field;
};

// A key of the plug-in's own record, and one of a brush's settings, stored once for each
// brush under the brush's prefix ("OB" the Opacity Brush, "TB" the Texture Brush).
struct Row {
  const char* name;
  Kind kind;
  Rule rule;
  double low, high;
  void* (*field)(MottlexPreferences&);
};
enum class Brushes { Both, OpacityOnly, TextureOnly };
struct BrushRow {
  const char* name;
  Kind kind;
  Rule rule;
  double low, high;
  void* (*field)(BrushSettings&);
  Brushes brushes;
};

#define QXMX_FIELD(member) [](MottlexPreferences& p) -> void* { return &p.member; }
#define QXMX_FLAG(name, member) \
  { name, Kind::Flag, Rule::None, 0, 0, QXMX_FIELD(member) }
#define QXMX_INT(name, member, lo, hi) \
  { name, Kind::Int, Rule::Range, lo, hi, QXMX_FIELD(member) }
#define QXMX_REAL(name, member, lo, hi) \
  { name, Kind::Real, Rule::Range, lo, hi, QXMX_FIELD(member) }
#define QXMX_TEXT(name, member, rule) \
  { name, Kind::Text, rule, 0, 0, QXMX_FIELD(member) }
#define QXMX_BRUSH(member) [](BrushSettings& b) -> void* { return &b.member; }
#define QXMX_BFLAG(name, member, brushes) \
  { name, Kind::Flag, Rule::None, 0, 0, QXMX_BRUSH(member), Brushes::brushes }
#define QXMX_BINT(name, member, lo, hi, brushes) \
  { name, Kind::Int, Rule::Range, lo, hi, QXMX_BRUSH(member), Brushes::brushes }
#define QXMX_BREAL(name, member, lo, hi) \
  { name, Kind::Real, Rule::Range, lo, hi, QXMX_BRUSH(member), Brushes::Both }

const Row kHead[] = {
    QXMX_FLAG("SampleTextures2Written", sampleTexturesWritten),
    QXMX_FLAG("TextureMessage1Shown", textureMessageShown),
};

// The ranges follow what the panels and dialogs accept: the roundness divides the brush
// tip (0 would divide by zero), and a downsampling resolution of 0 would rasterise at
// 0 ppi, so both start where their panel's and dialog's ranges start.
const BrushRow kBrushRows[] = {
    QXMX_BINT("Resolution", resolution, 1, 2400, Both),
    QXMX_BREAL("BaseOpacity", baseOpacity, 0, 1),
    QXMX_BFLAG("DecreaseSpacing", decreaseSpacing, Both),
    QXMX_BFLAG("BaseOpacityForNew", baseOpacityForNew, Both),
    QXMX_BFLAG("AutoExtendMasks", autoExtendMasks, OpacityOnly),
    QXMX_BINT("PreviewQ", previewQuality, 0, 4, Both),
    QXMX_BINT("PreviewDColor", previewDColor, 0, 5, Both),
    QXMX_BINT("PreviewEColor", previewEColor, 0, 5, Both),
    QXMX_BFLAG("ShowData", showData, Both),
    QXMX_BREAL("Size", size, 1, 1000),
    QXMX_BREAL("Hardness", hardness, 0, 100),
    QXMX_BREAL("Opacity", opacity, 0, 1),
    QXMX_BINT("Noise", noise, 0, 100, Both),
    QXMX_BREAL("Roundness", roundness, 0.1, 1),
    {"Angle", Kind::Real, Rule::Angle, 0, 0, QXMX_BRUSH(angle), Brushes::Both},
    QXMX_BINT("SizeControl", sizeControl, 0, 2, Both),
    QXMX_BINT("OpacityControl", opacityControl, 0, 2, Both),
    QXMX_BINT("RoundnessAngleControl", roundnessAngleControl, 0, 2, Both),
    QXMX_BINT("TargetTexture", targetTexture, 0, 2, TextureOnly),
    QXMX_BINT("TargetTextureIndex", targetTextureIndex, 0, 64, TextureOnly),
    {"TargetTextureName", Kind::Text, Rule::None, 0, 0, QXMX_BRUSH(targetTextureName),
     Brushes::TextureOnly},
    QXMX_BINT("PanelExpansion", panelExpansion, 0, 2, Both),
};

const Row kTail[] = {
    QXMX_TEXT("MXCurrentTexture", currentTexture, Rule::None),
    QXMX_TEXT("MXCurrentCategory", currentCategory, Rule::NonEmpty),
    QXMX_FLAG("MXThumbFit", thumbFit),
    QXMX_FLAG("MXIncludeGray", includeGray),
    QXMX_FLAG("MXIncludeColor", includeColor),
    QXMX_FLAG("MXIncludeNR", includeNR),
    QXMX_INT("MXBlendingMode", blendingMode, 0, 15),
    QXMX_REAL("MXOpacity", opacity, 0, 1),
    QXMX_INT("MXAnnotationColor", annotationColor, 0, 4),
    QXMX_REAL("MXSlowDragDivider", slowDragDivider, 1, 500),
    QXMX_REAL("MXDefaultScale", defaultScale, 0.1, 10),
    QXMX_FLAG("MXDefaultAC", defaultAutoCover),
    QXMX_FLAG("MXCropTextures", cropTextures),
    QXMX_REAL("MXPaddingValue", paddingValue, 1, 1000),
    QXMX_FLAG("MXShowPPI", showPPI),
    QXMX_FLAG("MXDownsample", downsample),
    QXMX_INT("MXDownsampleValue", downsampleValue, 1, 1200),
    QXMX_FLAG("MXBackgroundUseTG", backgroundUseTG),
    QXMX_REAL("MXBackgroundColorR", backgroundRed, 0, 1),
    QXMX_REAL("MXBackgroundColorG", backgroundGreen, 0, 1),
    QXMX_REAL("MXBackgroundColorB", backgroundBlue, 0, 1),
    {"MXManagedSort", Kind::Int, Rule::ManagedSort, 0, 0, QXMX_FIELD(managedSort)},
    QXMX_FLAG("MXManagedThumbFit", managedThumbFit),
    QXMX_FLAG("MXFRSrcThumbFit", findReplaceSourceThumbFit),
    QXMX_FLAG("MXFRDstThumbFit", findReplaceTargetThumbFit),
    QXMX_FLAG("MXFRSrcProblemOnly", findReplaceSourceProblemOnly),
    QXMX_FLAG("MXFRIncludeGray", findReplaceIncludeGray),
    QXMX_FLAG("MXFRIncludeColor", findReplaceIncludeColor),
    QXMX_FLAG("MXFRIncludeNR", findReplaceIncludeNR),
};

#undef QXMX_FIELD
#undef QXMX_FLAG
#undef QXMX_INT
#undef QXMX_REAL
#undef QXMX_TEXT
#undef QXMX_BRUSH
#undef QXMX_BFLAG
#undef QXMX_BINT
#undef QXMX_BREAL

// The 71 keys in their stored order: the two flags, the Opacity Brush's, the Texture
// Brush's, then the plug-in's own.
const std::vector<Key>& keys() {
  static const std::vector<Key> all = [] {
    std::vector<Key> out;
    auto own = [&](const Row& r) {
      out.push_back({r.name, r.kind, r.rule, r.low, r.high, r.field});
    };
    auto brush = [&](const char* prefix, BrushSettings MottlexPreferences::*which,
                     Brushes skipped) {
      for (const BrushRow& r : kBrushRows) {
        if (r.brushes == skipped) continue;
        auto field = r.field;
        out.push_back({std::string(prefix) + r.name, r.kind, r.rule, r.low, r.high,
                       [which, field](MottlexPreferences& p) { return field(p.*which); }});
      }
    };
    for (const Row& r : kHead) own(r);
    brush("OB", &MottlexPreferences::opacityBrush, Brushes::TextureOnly);
    brush("TB", &MottlexPreferences::textureBrush, Brushes::OpacityOnly);
    for (const Row& r : kTail) own(r);
    return out;
  }();
  return all;
}

double clamped(double v, double low, double high) { return v < low ? low : (v > high ? high : v); }

void readKey(const Key& key, MottlexPreferences& prefs) {
  void* field = key.field(prefs);
  switch (key.kind) {
    case Kind::Flag: {
      HostBool v = 0;
      if (sAIPreference->GetBooleanPreference(kPreferenceSection, key.name.c_str(), &v) == 0)
        *static_cast<bool*>(field) = v != 0;
      break;
    }
    case Kind::Int: {
      int32_t v = 0;
      if (sAIPreference->GetIntegerPreference(kPreferenceSection, key.name.c_str(), &v) != 0) break;
      if (key.rule == Rule::ManagedSort) v = validManagedSort(v);
      else v = static_cast<int32_t>(clamped(v, key.low, key.high));
      *static_cast<int32_t*>(field) = v;
      break;
    }
    case Kind::Real: {
      double v = 0;
      // A stored value that is no number would pass every range test (NaN compares
      // false) and hang a wrap loop (infinity): it keeps the default.
      if (sAIPreference->GetRealPreference(kPreferenceSection, key.name.c_str(), &v) != 0 ||
          !std::isfinite(v))
        break;
      *static_cast<double*>(field) =
          key.rule == Rule::Angle ? normalizeAngle(v) : clamped(v, key.low, key.high);
      break;
    }
    case Kind::Text: {
      const char16_t* v = nullptr;
      if (sAIPreference->GetUnicodeStringPreference(kPreferenceSection, key.name.c_str(), &v) !=
              0 ||
          v == nullptr)
        break;
      if (key.rule == Rule::NonEmpty && v[0] == 0) break;
      storePreferenceText(v, *static_cast<PreferenceText*>(field));
      break;
    }
  }
}

void writeKey(const Key& key, MottlexPreferences& prefs) {
  void* field = key.field(prefs);
  switch (key.kind) {
    case Kind::Flag:
      sAIPreference->PutBooleanPreference(kPreferenceSection, key.name.c_str(),
                                          *static_cast<bool*>(field) ? 1 : 0);
      break;
    case Kind::Int:
      sAIPreference->PutIntegerPreference(kPreferenceSection, key.name.c_str(),
                                          *static_cast<int32_t*>(field));
      break;
    case Kind::Real:
      sAIPreference->PutRealPreference(kPreferenceSection, key.name.c_str(),
                                       *static_cast<double*>(field));
      break;
    case Kind::Text:
      sAIPreference->PutUnicodeStringPreference(kPreferenceSection, key.name.c_str(),
                                                static_cast<PreferenceText*>(field)->data());
      break;
  }
}

}  // namespace

size_t preferenceKeyCount() { return keys().size(); }
const char* preferenceKeyName(size_t index) {
  return index < keys().size() ? keys()[index].name.c_str() : nullptr;
}

int32_t validManagedSort(int32_t value) {
  return (value >= 0 && value <= 6) || (value >= 16 && value <= 22) ? value : 0;
}

void storePreferenceText(const std::u16string& text, PreferenceText& out) {
  out.fill(0);
  const size_t n = (std::min)(text.size(), kPreferenceTextUnits);
  for (size_t i = 0; i < n; ++i) out[i] = text[i];
}

std::u16string preferenceText(const PreferenceText& text) { return std::u16string(text.data()); }

void readMottlexPreferences(MottlexPreferences& prefs) {
  if (sAIPreference == nullptr) return;
  for (const Key& key : keys()) readKey(key, prefs);
  // Textures of neither kind would show an empty list: grey comes back on.
  if (!prefs.includeGray && !prefs.includeColor) prefs.includeGray = true;
}

void writeMottlexPreferences(const MottlexPreferences& prefs) {
  if (sAIPreference == nullptr) return;
  // The accessors hand out writable references; writing only reads through them.
  MottlexPreferences& values = const_cast<MottlexPreferences&>(prefs);
  for (const Key& key : keys()) writeKey(key, values);
}

double readIncrementPreference(const char* key, double fallback) {
  double v = fallback;
  if (sAIPreference == nullptr ||
      sAIPreference->GetRealPreference(kPreferenceSection, key, &v) != 0 || !std::isfinite(v))
    return fallback;
  return v;
}

}  // namespace mottlex
