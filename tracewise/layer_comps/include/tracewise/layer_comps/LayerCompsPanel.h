// The "QX Layer Comps" panel and its dialogs, and the part's link into the module: the
// panel row, the notifier rows, playback of the recorded events, the preferences behind
// the dialogs' check boxes.
#pragma once

#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// The dialogs (the name dialog of New, the edit dialog, the broken-comp warning): each
// answers true when the user confirmed.
struct LayerCompNameRequest;
struct LayerComp;
struct LayerCompsState;
bool runNewCompDialog(TracewiseNeoPlugin& plugin, const LayerCompsState& state,
                      LayerCompNameRequest& request);
bool runEditCompDialog(TracewiseNeoPlugin& plugin, const LayerCompsState& state, LayerComp& comp,
                       std::u16string& entered);
bool runClearBrokenWarningDialog(TracewiseNeoPlugin& plugin);

// The message the name check shows, or none: an empty name, a name another comp has
// (confirming replaces it); `reference` is the edited comp's own name (none for New).
const char* compNameMessage(const std::u16string& entered, const std::u16string* reference,
                            const LayerCompsState& state);

void installLayerComps(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
