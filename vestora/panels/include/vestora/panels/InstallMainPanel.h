// Puts the main panel, the target list of on-canvas editors and the preferences dialog
// into the plug-in object's hooks.
#pragma once

#include "vestora/EffectHooks.h"
#include "vestora/panels/VestoraPanels.h"

namespace vestora {

// Fills the main-panel entries of `hooks` and answers the panel state, which the hooks
// own and which is made current for the item procedures. The caller may point its
// `preferences`, `favorites` and `contourPresets` at the plug-in's and fill its services.
VestoraPanels& installMainPanel(EffectHooks& hooks);

// Takes what the plug-in object knows (plug-in reference, editor effects, curves effect,
// Vestora tool, document scale, panel expansion) into the panel state.
void syncPanelsWithPlugin(VestoraPanels& panels);

}  // namespace vestora
