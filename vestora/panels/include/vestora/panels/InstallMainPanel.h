// Puts the main panel, the target list of on-canvas editors and the preferences dialog
// into the plug-in object's hooks.
#pragma once

#include "vestora/shell/EffectHooks.h"
#include "vestora/settings/VestoraFiles.h"
#include "vestora/panels/VestoraPanels.h"

namespace vestora {

// Fills the main-panel entries of the context's hooks (the panel, its refresh after
// notifications, the editor list, favourites, the tool's preferences dialog) and answers
// the panel state, which the hooks own and which is made current for the item
// procedures. With the module's files in the context the panel works on the plug-in's
// preferences, favourites and contour presets (the panel's own otherwise). The services
// of the on-canvas editors and the Explorer stay empty until their part fills them.
VestoraPanels& installMainPanel(PartContext& context);

// Takes what the context knows (plug-in reference, editor effects, curves effect, Vestora
// tool, document scale, panel expansion) into the panel state.
void takeContext(VestoraPanels& panels, const PartContext& context);

}  // namespace vestora
