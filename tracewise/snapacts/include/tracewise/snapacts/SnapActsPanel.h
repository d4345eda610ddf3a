// The "SnapActs" panel: one push button per one-click operation in the user's order, the
// flyout menu with every operation, the configuration of the buttons, and the part's
// link into the module (the panel row, the refreshes, "Pixels To Vector" and playback of
// the operations' recorded events).
#pragma once

#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/snapacts/ButtonConfig.h"

namespace tracewise {

void installSnapActs(TracewiseNeoPlugin& plugin);

// What the buttons' enabling rules need of the selection and the targets; each walk ends
// as soon as its facts are known.
snapacts::SelectionFacts gatherSelectionFacts();

}  // namespace tracewise
