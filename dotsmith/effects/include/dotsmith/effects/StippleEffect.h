// The Stipple live effect ("BRVGStipple"): its registration, Go (the seed kept in the
// instance, the art rasterised and redrawn as dots), and the Scale Parameters,
// Interpolate Parameters and Adjust Colors answers, and Edit Parameters through its dialog.
#pragma once

#include <initializer_list>

#include "dotsmith/params/StippleParams.h"
#include "dotsmith/shell/DotsmithPlugin.h"
#include "host/EffectSuites.h"

namespace dotsmith {

inline constexpr const char* kStippleEffectName = "BRVGStipple";

void installStippleEffect(DotsmithPlugin& plugin);

// Go's body: replaces the message's art by the dots (the input stays when the art cannot be
// rasterised, the run would not fit in memory or the slow-run warning is declined; then
// `dotCount` is -1 for the last two).
void executeStipple(DotsmithPlugin& plugin, const StippleParams& params,
                    HostLiveEffectGoMessage& message);

// Edit Parameters: the dialog on the instance's parameters; 0 after OK (the parameters written),
// liveeffect::kCanceled after Cancel.
HostErr editStippleInstance(DotsmithPlugin& plugin, HostLiveEffectEditParamMessage& message);
HostErr goStipple(DotsmithPlugin& plugin, HostLiveEffectGoMessage& message);
HostErr scaleStipple(HostLiveEffectScaleParamMessage& message);
HostErr interpolateStipple(HostLiveEffectInterpParamMessage& message);
// A blend step: the output dictionary is the start's, with the named real and integer
// entries and "color" taken between start and end where both hold them.
void blendStippleEntries(HostLiveEffectInterpParamMessage& message,
                         std::initializer_list<const char*> reals,
                         std::initializer_list<const char*> integers);
HostErr adjustStippleColors(HostLiveEffectAdjustColorsMessage& message);

}  // namespace dotsmith
