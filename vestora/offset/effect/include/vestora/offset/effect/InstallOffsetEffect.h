// The Offset and Block Shadow effects as a part of the Vestora module: their live-effect
// rows (messages, help topics, key tables for blending, scaling and colours, the notes
// they leave on their art), the Block Shadow selection command, their reactions to the
// art and swatch notifiers, and the effects' state, which the module keeps and the panels
// and tools reach through offsetEffectState().
#pragma once

#include "vestora/shell/EffectHooks.h"
#include "vestora/offset/effect/OffsetEffectState.h"

namespace vestora {

void installOffsetEffect(PartContext& context);
// The state installOffsetEffect made (owned by the plug-in object); null before.
OffsetEffectState* offsetEffectState();

}  // namespace vestora
