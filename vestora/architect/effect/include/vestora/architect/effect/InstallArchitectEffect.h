// The Architect live effect in the module: its go and scaling in the shell's row, its
// state owned by the module.
#pragma once

#include "vestora/architect/effect/ArchitectEffectState.h"
#include "vestora/shell/EffectHooks.h"

namespace vestora {

// Fills the render and scale entries of the shell's Architect row (the shell keeps its
// blend and colour tables); the row must be there.
void installArchitectEffect(PartContext& context);
// The module's Architect state (null before the install).
ArchitectEffectState* architectEffectState();

}  // namespace vestora
