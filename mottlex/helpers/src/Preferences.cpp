#include "mottlex/helpers/Preferences.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "mottlex/helpers/Geometry.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {

namespace {

enum class Kind { Flag, Int, Real, Text };
enum class Rule { None, Range, Angle, ManagedSort, NonEmpty };

struct Key {
  const char* name;
  Kind kind;
  Rule rule;
  double low, high;
  void* (*field)(MottlexPreferences&);
};

#define QXMX_FIELD(member) [](MottlexPreferences& p) -> void* { return &p.member; }
#define QXMX_FLAG(name, member) \
  { name, Kind::Flag, Rule::None, 0, 0, QXMX_FIELD(member) }
#define QXMX_INT(name, member, lo, hi) \
  { name, Kind::Int, Rule::Range, lo, hi, QXMX_FIELD(member) }
#define QXMX_REAL(name, member, lo, hi) \
  { name, Kind::Real, Rule::Range, lo, hi, QXMX_FIELD(member) }
#define QXMX_ANGLE(name, member) \
  { name, Kind::Real, Rule::Angle, 0, 0, QXMX_FIELD(member) }
#define QXMX_TEXT(name, member, rule) \
  { name, Kind::Text, rule, 0, 0, QXMX_FIELD(member) }

// The ranges follow what the panels and dialogs accept: the roundness divides the brush
// tip (0 would divide by zero), and a downsampling resolution of 0 would rasterise at
// 0 ppi, so both start where their panel's and dialog's ranges start.
const Key kKeys[] = {
    QXMX_FLAG("SampleTextures2Written", sampleTexturesWritten),
    QXMX_FLAG("TextureMessage1Shown", textureMessageShown),
    QXMX_INT("OBResolution", opacityBrush.resolution, 1, 2400),
    QXMX_REAL("OBBaseOpacity", opacityBrush.baseOpacity, 0, 1),
    QXMX_FLAG("OBDecreaseSpacing", opacityBrush.decreaseSpacing),
    QXMX_FLAG("OBBaseOpacityForNew", opacityBrush.baseOpacityForNew),
    QXMX_FLAG("OBAutoExtendMasks", opacityBrush.autoExtendMasks),
    QXMX_INT("OBPreviewQ", opacityBrush.previewQuality, 0, 4),
    QXMX_INT("OBPreviewDColor", opacityBrush.previewDColor, 0, 5),
    QXMX_INT("OBPreviewEColor", opacityBrush.previewEColor, 0, 5),
    QXMX_FLAG("OBShowData", opacityBrush.showData),
    QXMX_REAL("OBSize", opacityBrush.size, 1, 1000),
    QXMX_REAL("OBHardness", opacityBrush.hardness, 0, 100),
    QXMX_REAL("OBOpacity", opacityBrush.opacity, 0, 1),
    QXMX_INT("OBNoise", opacityBrush.noise, 0, 100),
    QXMX_REAL("OBRoundness", opacityBrush.roundness, 0.1, 1),
    QXMX_ANGLE("OBAngle", opacityBrush.angle),
    QXMX_INT("OBSizeControl", opacityBrush.sizeControl, 0, 2),
    QXMX_INT("OBOpacityControl", opacityBrush.opacityControl, 0, 2),
    QXMX_INT("OBRoundnessAngleControl", opacityBrush.roundnessAngleControl, 0, 2),
    QXMX_INT("OBPanelExpansion", opacityBrush.panelExpansion, 0, 2),
    QXMX_INT("TBResolution", textureBrush.resolution, 1, 2400),
    QXMX_REAL("TBBaseOpacity", textureBrush.baseOpacity, 0, 1),
    QXMX_FLAG("TBDecreaseSpacing", textureBrush.decreaseSpacing),
    QXMX_FLAG("TBBaseOpacityForNew", textureBrush.baseOpacityForNew),
    QXMX_INT("TBPreviewQ", textureBrush.previewQuality, 0, 4),
    QXMX_INT("TBPreviewDColor", textureBrush.previewDColor, 0, 5),
    QXMX_INT("TBPreviewEColor", textureBrush.previewEColor, 0, 5),
    QXMX_FLAG("TBShowData", textureBrush.showData),
    QXMX_REAL("TBSize", textureBrush.size, 1, 1000),
    QXMX_REAL("TBHardness", textureBrush.hardness, 0, 100),
    QXMX_REAL("TBOpacity", textureBrush.opacity, 0, 1),
    QXMX_INT("TBNoise", textureBrush.noise, 0, 100),
    QXMX_REAL("TBRoundness", textureBrush.roundness, 0.1, 1),
    QXMX_ANGLE("TBAngle", textureBrush.angle),
    QXMX_INT("TBSizeControl", textureBrush.sizeControl, 0, 2),
    QXMX_INT("TBOpacityControl", textureBrush.opacityControl, 0, 2),
    QXMX_INT("TBRoundnessAngleControl", textureBrush.roundnessAngleControl, 0, 2),
    QXMX_INT("TBTargetTexture", textureBrush.targetTexture, 0, 2),
    QXMX_INT("TBTargetTextureIndex", textureBrush.targetTextureIndex, 0, 64),
    QXMX_TEXT("TBTargetTextureName", textureBrush.targetTextureName, Rule::None),
    QXMX_INT("TBPanelExpansion", textureBrush.panelExpansion, 0, 2),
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
static_assert(std::size(kKeys) == 71);

#undef QXMX_FIELD
#undef QXMX_FLAG
#undef QXMX_INT
#undef QXMX_REAL
#undef QXMX_ANGLE
#undef QXMX_TEXT

double clamped(double v, double low, double high) { return v < low ? low : (v > high ? high : v); }

void readKey(const Key& key, MottlexPreferences& prefs) {
  void* field = key.field(prefs);
  switch (key.kind) {
    case Kind::Flag: {
      HostBool v = 0;
      if (sAIPreference->GetBooleanPreference(kPreferenceSection, key.name, &v) == 0)
        *static_cast<bool*>(field) = v != 0;
      break;
    }
    case Kind::Int: {
      int32_t v = 0;
      if (sAIPreference->GetIntegerPreference(kPreferenceSection, key.name, &v) != 0) break;
      if (key.rule == Rule::ManagedSort) v = validManagedSort(v);
      else v = static_cast<int32_t>(clamped(v, key.low, key.high));
      *static_cast<int32_t*>(field) = v;
      break;
    }
    case Kind::Real: {
      double v = 0;
      // A stored value that is no number would pass every range test (NaN compares
      // false) and hang a wrap loop (infinity): it keeps the default.
      if (sAIPreference->GetRealPreference(kPreferenceSection, key.name, &v) != 0 ||
          !std::isfinite(v))
        break;
      *static_cast<double*>(field) =
          key.rule == Rule::Angle ? normalizeAngle(v) : clamped(v, key.low, key.high);
      break;
    }
    case Kind::Text: {
      const char16_t* v = nullptr;
      if (sAIPreference->GetUnicodeStringPreference(kPreferenceSection, key.name, &v) != 0 ||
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
      sAIPreference->PutBooleanPreference(kPreferenceSection, key.name,
                                          *static_cast<bool*>(field) ? 1 : 0);
      break;
    case Kind::Int:
      sAIPreference->PutIntegerPreference(kPreferenceSection, key.name,
                                          *static_cast<int32_t*>(field));
      break;
    case Kind::Real:
      sAIPreference->PutRealPreference(kPreferenceSection, key.name, *static_cast<double*>(field));
      break;
    case Kind::Text:
      sAIPreference->PutUnicodeStringPreference(kPreferenceSection, key.name,
                                                static_cast<PreferenceText*>(field)->data());
      break;
  }
}

}  // namespace

size_t preferenceKeyCount() { return std::size(kKeys); }
const char* preferenceKeyName(size_t index) {
  return index < std::size(kKeys) ? kKeys[index].name : nullptr;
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
  for (const Key& key : kKeys) readKey(key, prefs);
  // Textures of neither kind would show an empty list: grey comes back on.
  if (!prefs.includeGray && !prefs.includeColor) prefs.includeGray = true;
}

void writeMottlexPreferences(const MottlexPreferences& prefs) {
  if (sAIPreference == nullptr) return;
  // The accessors hand out writable references; writing only reads through them.
  MottlexPreferences& values = const_cast<MottlexPreferences&>(prefs);
  for (const Key& key : kKeys) writeKey(key, values);
}

double readIncrementPreference(const char* key, double fallback) {
  double v = fallback;
  if (sAIPreference == nullptr ||
      sAIPreference->GetRealPreference(kPreferenceSection, key, &v) != 0 || !std::isfinite(v))
    return fallback;
  return v;
}

}  // namespace mottlex
