// The names of TintwellNeo's adjustments, one table for the shell, the framework and the
// panel: each adjuster's effect index, its live-effect name (also its action's event name,
// the section of its dialog-position preference and the name other products look for in a
// document's art styles), its effect title, its menu title and its dialog layout; and the
// result codes the framework answers besides the host's.
//
// The framework's operations keep one set of names wherever they are called:
// `effectIndex`, `parametersChanged`, `fillDialog`, `optionsDialog`, `readSettingsFile`,
// `getChannelMaps`, `rasterColorSpace`, `adjustPixels`, `adjustExtraChannel`,
// `adjustSpotColorDirect`, `initResources` / `releaseResources`; the run context's
// `lookupTablesBuilt` and `adjusterDialogRunning`; the colour record's `createCustomColor`.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qxadjust {

// A four-character code with the first character in the most significant byte, as the
// host reads its own result codes.
constexpr int32_t fourCharCode(const char (&c)[5]) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(c[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(c[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(c[2])) << 8) |
                              static_cast<uint32_t>(static_cast<uint8_t>(c[3])));
}

namespace code {
inline constexpr int32_t kSuiteMissing = fourCharCode("S!Fd");  // a needed host suite
inline constexpr int32_t kNameMissing = fourCharCode("NAM?");  // empty name or menu text
inline constexpr int32_t kStopped = fourCharCode("STOP");  // cancelled, or suspended
inline constexpr int32_t kParamsUnreadable = fourCharCode("PARM");
inline constexpr int32_t kCantHappen = fourCharCode("CANT");
inline constexpr int32_t kOtherVersion = fourCharCode("VERS");  // a settings file's
inline constexpr int32_t kInvalid = fourCharCode("INVD");
inline constexpr int32_t kNotHandled = fourCharCode("!MSG");  // answered 0 to the host
inline constexpr int32_t kCachesFlushed = fourCharCode("pFls");
}  // namespace code

// The effect index: the key of the plug-in's adjuster tables, the effect queries and the
// panel.
enum class EffectIndex : int32_t {
  Invert = 0,
  BrightnessContrast = 1,
  Desaturate = 2,
  Curves = 3,
  HueSaturation = 4,
  Levels = 5,
  ColorShift = 6,
  TemperatureTint = 7,
  Exposure = 8,
  Duotone = 9,
  Halftone = 10,
  PrepressCorrect = 11,
};
inline constexpr int kAdjusterCount = 12;

struct AdjusterName {
  EffectIndex index;
  std::string_view className;
  std::string_view effectName;  // live effect, action event, "dlgPos" section
  std::string_view effectTitle;  // live-effect title, action's shown name, undo name
  std::string_view menuTitle;
  int32_t dialogLayout;
};

// Every adjuster's menu category.
inline constexpr std::string_view kMenuCategory = "Tintwell";
// What registerFilter appends to the live-effect name for the filter command's name.
inline constexpr std::string_view kFilterSuffix = " Filter";

// In effect-index order.
inline constexpr std::array<AdjusterName, kAdjusterCount> kAdjusterNames{{
    {EffectIndex::Invert, "SInvert", "Tintwell CS Invert", "Tintwell Invert", "Invert...", 16100},
    {EffectIndex::BrightnessContrast, "SBrightnessContrast", "Tintwell CS Brightness Contrast",
     "Tintwell Brightness/Contrast", "Brightness/Contrast...", 16101},
    {EffectIndex::Desaturate, "SDesaturate", "Tintwell CS Desaturate", "Tintwell Desaturate",
     "Desaturate...", 16103},
    {EffectIndex::Curves, "SCurves", "Tintwell CS Curves", "Tintwell Curves", "Curves...", 16102},
    {EffectIndex::HueSaturation, "SHueSaturation", "Tintwell CS Hue Saturation",
     "Tintwell Hue/Saturation", "Hue/Saturation...", 16104},
    {EffectIndex::Levels, "SLevels", "Tintwell CS Levels", "Tintwell Levels", "Levels...", 16105},
    {EffectIndex::ColorShift, "SColorShift", "Tintwell CS Color Shift", "Tintwell Shift to Color",
     "Shift to Color...", 16106},
    {EffectIndex::TemperatureTint, "STemperatureTint", "Tintwell CS Temperature Tint",
     "Tintwell Temperature/Tint", "Temperature/Tint...", 16107},
    {EffectIndex::Exposure, "SExposure", "Tintwell CS Exposure", "Tintwell Exposure", "Exposure...",
     16108},
    {EffectIndex::Duotone, "SDuotone", "Tintwell CS Duotone", "Tintwell Duotone", "Duotone...",
     16111},
    {EffectIndex::Halftone, "SHalftone", "Tintwell CS Halftone", "Tintwell Halftone", "Halftone...",
     16113},
    {EffectIndex::PrepressCorrect, "SPrepressCorrect", "Tintwell CS Prepress Correct",
     "Tintwell Prepress Correct", "Prepress Correct...", 16109},
}};

constexpr const AdjusterName& adjusterName(EffectIndex index) {
  return kAdjusterNames[static_cast<size_t>(index)];
}

}  // namespace qxadjust
