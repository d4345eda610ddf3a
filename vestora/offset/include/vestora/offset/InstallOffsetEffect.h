// Wires the Offset and Block Shadow effects into the Vestora module: their live-effect
// messages, the Block Shadow selection command, and the effects' state, which the module
// keeps and the panels and tools reach through offsetEffectState().
#pragma once

#include "vestora/EffectHooks.h"
#include "vestora/offset/OffsetEffectState.h"

namespace vestora {

void installOffsetEffect(EffectHooks& hooks);
// The state installOffsetEffect made (owned by the plug-in object); null before.
OffsetEffectState* offsetEffectState();

}  // namespace vestora
