// "Opacity Randomizer": the modal dialog that edits an instance's parameters. With Preview
// on every change goes straight into the instance's dictionary and the host redraws; with
// it off the values are written once at OK. Cancel answers the host's cancelled code, and
// the host keeps the instance's earlier parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/EffectSuites.h"
#include "scatterly/effects/OpacityRandomizer.h"

namespace scatterly::effects {

inline constexpr const char* kOpacityDialogName = "OpacityRandomizerLEParamsDLOG";
inline constexpr int32_t kOpacityLayoutID = 16010;
inline constexpr const char* kOpacityDialogHelpTopic = "scy1:5489540f-4d13-424f-b0bc-ef01c3e23f11";

namespace opacityitem {
inline constexpr int32_t kOK = 1, kCancel = 2, kVariationField = 4, kVariationSlider = 5, kStep = 6,
                         kStepValue = 7, kLinear = 9, kNormal = 10, kSeed = 11, kGroupingLevel = 13,
                         kByType = 15, kTypePath = 16, kTypeSymbol = 20, kByIndex = 21,
                         kIndexMode = 22, kIndexValue = 23, kFilterSeed = 24,
                         kInitialSkipLabel = 25, kSkipField = 30, kPreview = 98, kShowEdges = 99,
                         kNoArtWarning = 100, kDefaultsMenu = 101, kHelp = 104;
}  // namespace opacityitem

// What the dialog works with, where the plug-in keeps it.
struct OpacityDialogContext {
  HostPluginRef plugin = nullptr;
  OpacityRandomizerParams* customDefaults = nullptr;
  bool* previewOn = nullptr;
  bool* showEdges = nullptr;
  const bool* goInProgress = nullptr;
  bool noArtSelected = false;
  std::function<int32_t()> nextSeed{};
  std::function<void(const std::string&)> showHelp{};
};

// The edit procedure: 0, or liveeffect::kCanceled when the dialog did not end with OK.
HostErr editOpacityRandomizerParams(HostLiveEffectEditParamMessage& message,
                                    const OpacityDialogContext& context);

// The help area's text while the dialog runs: the help of the item under the pointer.
const std::u16string& opacityRandomizerHelpText();

}  // namespace scatterly::effects
