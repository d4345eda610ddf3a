// The Symbol Stipple live effect ("BRVGSymbolStipple"): its registration and Go, which
// scatters instances of a symbol and its variants over the art the way Stipple scatters dots
// (the seed is a parameter), sized, turned, recoloured and stacked as its settings say.
#pragma once

#include "dotsmith/params/SymbolStippleParams.h"
#include "dotsmith/shell/DotsmithPlugin.h"
#include "host/EffectSuites.h"

namespace dotsmith {

inline constexpr const char* kSymbolStippleEffectName = "BRVGSymbolStipple";

void installSymbolStippleEffect(DotsmithPlugin& plugin);

// Go's body: replaces the message's art by the placed instances. The input stays without a
// symbol of the name, when the art or the symbol cannot be measured, when the run would not
// fit in memory or the slow-run warning is declined (`dotCount` -1 for the last two).
void executeSymbolStipple(DotsmithPlugin& plugin, const SymbolStippleParams& params,
                          HostLiveEffectGoMessage& message);
HostErr goSymbolStipple(DotsmithPlugin& plugin, HostLiveEffectGoMessage& message);
// Edit Parameters: the dialog on the instance's parameters, written back on OK.
HostErr editSymbolStippleInstance(DotsmithPlugin& plugin, HostLiveEffectEditParamMessage& message);
HostErr scaleSymbolStipple(HostLiveEffectScaleParamMessage& message);
// A blend step between two instances: density, quality, scale, the random ranges, the colour
// and the depth-sort strength between the two; a fresh seed when the two seeds differ.
HostErr interpolateSymbolStipple(DotsmithPlugin& plugin, HostLiveEffectInterpParamMessage& message);

}  // namespace dotsmith
