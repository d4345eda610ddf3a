// The Parameter Editor panel as a part of the Vestora module: the hooks of the panel row
// the shell keeps for it (build, loading from the selection, units) and the sync button
// that follows the key object.
#pragma once

#include "vestora/explorer/panels/ParameterEditorPanel.h"
#include "vestora/shell/EffectHooks.h"

namespace vestora {

void installParameterEditorPanel(PartContext& context);
// The panel installParameterEditorPanel made (owned by the plug-in object); null before.
ParameterEditorPanel* parameterEditorPanel();

}  // namespace vestora
