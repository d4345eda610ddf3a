// The "Gradient Foundry" panel (dialog 16100) and its link into the module: the items,
// the source sync and control states, the stop commands committed as one named undo step
// each, the ramp's drawing, the information text and the notifier rows that keep the
// panel following the selection while it is shown.
#pragma once

#include <cstdint>

#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// 518, minus 16 without banners, minus 52 without the additional pocket rows.
int32_t gradientFoundryPanelHeight(bool banners, bool expandedPockets);

void installGradientFoundry(TracewiseNeoPlugin& plugin);

class GradientPockets;
// Where the panel's pocket area finds the pockets: their owner links it (null before).
void linkFoundryPockets(GradientPockets* (*held)());
// After another panel stored a gradient in pocket k: the pocket area scrolled to show it and
// redrawn (nothing while the panel was never made).
void revealFoundryPocket(int32_t k);

}  // namespace tracewise
