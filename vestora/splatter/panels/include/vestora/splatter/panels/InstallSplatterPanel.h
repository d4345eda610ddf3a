// The Splatter's panel as a part of the Vestora module: the hooks of the panel row the
// shell keeps for it, the seed dialog as a modal layout dialog, the host's colour picker,
// and the edit message's showing of the panel.
#pragma once

#include "vestora/shell/EffectHooks.h"
#include "vestora/splatter/panels/SplatterPanel.h"

namespace vestora {

void installSplatterPanel(PartContext& context);
// The panel installSplatterPanel made (owned by the plug-in object); null before.
SplatterPanel* splatterPanel();

}  // namespace vestora
