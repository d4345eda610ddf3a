// The Splatter live effect in the module: its go in the shell's row (which keeps its
// blend, scale and colour tables), its state and time warning owned by the module.
#pragma once

#include "vestora/shell/EffectHooks.h"
#include "vestora/splatter/effect/SplatterEffectState.h"

namespace vestora {

void installSplatterEffect(PartContext& context);
// The module's Splatter state (null before the install).
SplatterEffectState* splatterEffectState();

// The warning before a long render (layout 16023): true when the user chose Proceed; its
// "Don't show again" box switches the warning off.
bool runSplatterTimeWarning(SplatterEffectState& state);

}  // namespace vestora
