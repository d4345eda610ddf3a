// "Color Randomizer": the modal dialog that edits an instance's parameters (layout 16012).
// With Preview on every change goes straight into the instance's dictionary and the host
// redraws; with it off the values are written once at OK. Cancel answers the host's
// cancelled code, and the host keeps the instance's earlier parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/EffectSuites.h"
#include "scatterly/effects/ColorRandomizerParams.h"

namespace scatterly::effects {

inline constexpr const char* kColorDialogName = "ColorRandomizerLEParamsDLOG";
inline constexpr int32_t kColorLayoutID = 16012;
inline constexpr const char* kColorDialogHelpTopic = "scy1:db84c8a1-0332-49b5-ad27-766f50ac72dc";

namespace coloritem {
// Hue, saturation and lightness: one group each at these bases; an item is base + offset.
inline constexpr int32_t kHueBase = 0, kSaturationBase = 11, kLightnessBase = 22;
inline constexpr int32_t kVariationField = 4, kVariationSlider = 5, kMode = 6, kQuantize = 7,
                         kQuantizeCount = 8, kDistinct = 9, kLinear = 11, kGaussian = 12,
                         kSeed = 13;
inline constexpr int32_t kOK = 1, kCancel = 2, kGroupingLevel = 37, kHsluv = 38, kStrokes = 40,
                         kFills = 41, kByType = 43, kTypePath = 44, kTypeSymbol = 48, kByIndex = 49,
                         kIndexMode = 50, kIndexValue = 51, kFilterSeed = 52,
                         kInitialSkipLabel = 53, kSkipField = 58, kPreview = 98, kShowEdges = 99,
                         kNoArtWarning = 100, kDefaultsMenu = 101, kHelp = 104;
}  // namespace coloritem

struct ColorDialogContext {
  HostPluginRef plugin = nullptr;
  ColorRandomizerParams* customDefaults = nullptr;
  bool* previewOn = nullptr;
  bool* showEdges = nullptr;
  const bool* goInProgress = nullptr;
  bool noArtSelected = false;
  std::function<int32_t()> nextSeed{};
  std::function<void(const std::string&)> showHelp{};
};

// The edit procedure: 0, or liveeffect::kCanceled when the dialog did not end with OK.
HostErr editColorRandomizerParams(HostLiveEffectEditParamMessage& message,
                                  const ColorDialogContext& context);

const std::u16string& colorRandomizerHelpText();

}  // namespace scatterly::effects
