// The modal value dialogs of the editors: the single-value dialog (layout 16006) in its
// integer, angle, percent and length variants, and the Gaussian Blur's radius in pixels
// (layout 16008). The value goes in and comes out through the edit state's dialog value
// slots; OK copies the field into them before the dialog ends.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"
#include "vestora/editors/EditorParts.h"

namespace vestora {

// The item that closed the dialog (1 OK, 2 Cancel, -1 when it could not be shown).
int32_t runValueDialog(HostPluginRef plugin, const ValueDialogRequest& request,
                       EffectEditState& edit);

}  // namespace vestora
