#include "mottlex/helpers/Preferences.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <string>

#include "mottlex/helpers/Geometry.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/PreferenceTable.h"

namespace mottlex {

namespace {

using qxshared::PreferenceKey;
using qxshared::PreferenceKind;
using Key = PreferenceKey<MottlexPreferences>;
constexpr uint8_t kClamped = qxshared::preferenceflag::kClamped;

// Where a key's value lives: a member of the record, or a member of one brush's settings.
template <auto Member>
auto& own(MottlexPreferences& p) {
  return p.*Member;
}
template <auto Brush, auto Member>
auto& brush(MottlexPreferences& p) {
  return (p.*Brush).*Member;
}
template <auto Member>
std::span<char16_t> ownText(MottlexPreferences& p) {
  return p.*Member;
}
template <auto Brush, auto Member>
std::span<char16_t> brushText(MottlexPreferences& p) {
  return (p.*Brush).*Member;
}

#define QXMX_FLAG(name, member) \
  Key { name, PreferenceKind::Flag, 0, 0, 0, &own<&MottlexPreferences::member> }
#define QXMX_INT(name, member, lo, hi) \
  Key { name, PreferenceKind::Int, kClamped, lo, hi, &own<&MottlexPreferences::member> }
#define QXMX_REAL(name, member, lo, hi) \
  Key { name, PreferenceKind::Real, kClamped, lo, hi, &own<&MottlexPreferences::member> }
#define QXMX_TEXT(name, member) \
  Key { name, PreferenceKind::Text, 0, 0, 0, &ownText<&MottlexPreferences::member> }

// One brush's keys under its prefix ("OB" the Opacity Brush, "TB" the Texture Brush), in
// stored order; the two brushes share every row but the marked ones.
#define QXMX_B(brushName) &MottlexPreferences::brushName
#define QXMX_BFLAG(prefix, b, name, member) \
  Key { prefix name, PreferenceKind::Flag, 0, 0, 0, &brush<QXMX_B(b), &BrushSettings::member> }
#define QXMX_BINT(prefix, b, name, member, lo, hi)                                                \
  Key {                                                                                           \
    prefix name, PreferenceKind::Int, kClamped, lo, hi, &brush<QXMX_B(b), &BrushSettings::member> \
  }
#define QXMX_BREAL(prefix, b, name, member, lo, hi)                                                \
  Key {                                                                                            \
    prefix name, PreferenceKind::Real, kClamped, lo, hi, &brush<QXMX_B(b), &BrushSettings::member> \
  }
// The ranges follow what the panels and dialogs accept: the roundness divides the brush
// tip (0 would divide by zero). The angle is wrapped after reading, not clamped.
#define QXMX_BRUSH_HEAD(prefix, b)                               \
  QXMX_BINT(prefix, b, "Resolution", resolution, 1, 2400),       \
      QXMX_BREAL(prefix, b, "BaseOpacity", baseOpacity, 0, 1),   \
      QXMX_BFLAG(prefix, b, "DecreaseSpacing", decreaseSpacing), \
      QXMX_BFLAG(prefix, b, "BaseOpacityForNew", baseOpacityForNew)
#define QXMX_BRUSH_MIDDLE(prefix, b)                                                                \
  QXMX_BINT(prefix, b, "PreviewQ", previewQuality, 0, 4),                                           \
      QXMX_BINT(prefix, b, "PreviewDColor", previewDColor, 0, 5),                                   \
      QXMX_BINT(prefix, b, "PreviewEColor", previewEColor, 0, 5),                                   \
      QXMX_BFLAG(prefix, b, "ShowData", showData), QXMX_BREAL(prefix, b, "Size", size, 1, 1000),    \
      QXMX_BREAL(prefix, b, "Hardness", hardness, 0, 100),                                          \
      QXMX_BREAL(prefix, b, "Opacity", opacity, 0, 1),                                              \
      QXMX_BINT(prefix, b, "Noise", noise, 0, 100),                                                 \
      QXMX_BREAL(prefix, b, "Roundness", roundness, 0.1, 1),                                        \
      Key{prefix "Angle", PreferenceKind::Real, 0, 0, 0, &brush<QXMX_B(b), &BrushSettings::angle>}, \
      QXMX_BINT(prefix, b, "SizeControl", sizeControl, 0, 2),                                       \
      QXMX_BINT(prefix, b, "OpacityControl", opacityControl, 0, 2),                                 \
      QXMX_BINT(prefix, b, "RoundnessAngleControl", roundnessAngleControl, 0, 2)
#define QXMX_BRUSH_TAIL(prefix, b) QXMX_BINT(prefix, b, "PanelExpansion", panelExpansion, 0, 2)

// The 71 keys in their stored order: the two flags, the Opacity Brush's, the Texture
// Brush's, then the plug-in's own. A downsampling resolution of 0 would rasterise at
// 0 ppi: it starts where the dialog's range starts. "MXManagedSort" is checked after
// reading (its valid values are not one range), as is an empty "MXCurrentCategory".
constexpr Key kKeys[] = {
    QXMX_FLAG("SampleTextures2Written", sampleTexturesWritten),
    QXMX_FLAG("TextureMessage1Shown", textureMessageShown),
    QXMX_BRUSH_HEAD("OB", opacityBrush),
    QXMX_BFLAG("OB", opacityBrush, "AutoExtendMasks", autoExtendMasks),
    QXMX_BRUSH_MIDDLE("OB", opacityBrush),
    QXMX_BRUSH_TAIL("OB", opacityBrush),
    QXMX_BRUSH_HEAD("TB", textureBrush),
    QXMX_BRUSH_MIDDLE("TB", textureBrush),
    QXMX_BINT("TB", textureBrush, "TargetTexture", targetTexture, 0, 2),
    QXMX_BINT("TB", textureBrush, "TargetTextureIndex", targetTextureIndex, 0, 64),
    Key{"TBTargetTextureName", PreferenceKind::Text, 0, 0, 0,
        &brushText<QXMX_B(textureBrush), &BrushSettings::targetTextureName>},
    QXMX_BRUSH_TAIL("TB", textureBrush),
    QXMX_TEXT("MXCurrentTexture", currentTexture),
    QXMX_TEXT("MXCurrentCategory", currentCategory),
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
    Key{"MXManagedSort", PreferenceKind::Int, 0, 0, 0, &own<&MottlexPreferences::managedSort>},
    QXMX_FLAG("MXManagedThumbFit", managedThumbFit),
    QXMX_FLAG("MXFRSrcThumbFit", findReplaceSourceThumbFit),
    QXMX_FLAG("MXFRDstThumbFit", findReplaceTargetThumbFit),
    QXMX_FLAG("MXFRSrcProblemOnly", findReplaceSourceProblemOnly),
    QXMX_FLAG("MXFRIncludeGray", findReplaceIncludeGray),
    QXMX_FLAG("MXFRIncludeColor", findReplaceIncludeColor),
    QXMX_FLAG("MXFRIncludeNR", findReplaceIncludeNR),
};

#undef QXMX_FLAG
#undef QXMX_INT
#undef QXMX_REAL
#undef QXMX_TEXT
#undef QXMX_B
#undef QXMX_BFLAG
#undef QXMX_BINT
#undef QXMX_BREAL
#undef QXMX_BRUSH_HEAD
#undef QXMX_BRUSH_MIDDLE
#undef QXMX_BRUSH_TAIL

constexpr qxshared::PreferenceTable<MottlexPreferences> kTable{kPreferenceSection, kKeys};
static_assert(kTable.consistent());
static_assert(std::size(kKeys) == 71);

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
  const PreferenceText category = prefs.currentCategory;
  kTable.read(prefs);
  // An empty category would name none: the one it had stays.
  if (prefs.currentCategory[0] == 0) prefs.currentCategory = category;
  prefs.managedSort = validManagedSort(prefs.managedSort);
  for (BrushSettings* b : {&prefs.opacityBrush, &prefs.textureBrush})
    b->angle = normalizeAngle(b->angle);
  // Textures of neither kind would show an empty list: grey comes back on.
  if (!prefs.includeGray && !prefs.includeColor) prefs.includeGray = true;
}

void writeMottlexPreferences(const MottlexPreferences& prefs) {
  if (sAIPreference == nullptr) return;
  kTable.write(prefs);
}

double readIncrementPreference(const char* key, double fallback) {
  double v = fallback;
  if (sAIPreference == nullptr ||
      sAIPreference->GetRealPreference(kPreferenceSection, key, &v) != 0 || !std::isfinite(v))
    return fallback;
  return v;
}

}  // namespace mottlex
