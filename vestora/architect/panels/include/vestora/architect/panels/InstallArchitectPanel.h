// The Architect's panel as a part of the Vestora module: the hooks of the panel row the
// shell keeps for it, the seed dialog as a modal layout dialog, the host's colour picker,
// and the edit message's showing of the panel.
#pragma once

#include "vestora/architect/panels/ArchitectPanel.h"
#include "vestora/shell/EffectHooks.h"

namespace vestora {

void installArchitectPanel(PartContext& context);
// The panel installArchitectPanel made (owned by the plug-in object); null before.
ArchitectPanel* architectPanel();

}  // namespace vestora
