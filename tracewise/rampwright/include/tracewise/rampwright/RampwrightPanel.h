// The "Rampwright" panel (dialog 16101) and its link into the module: the items, the
// refresh after every selection scan, each editing item's command on the selected
// gradients as one named undo step, Capture, Apply and Reset, and the notifier rows that
// keep the panel following the selection while it is shown.
#pragma once

#include <cstdint>

#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// 203, and 16 more with banners.
int32_t rampwrightPanelHeight(bool banners);

void installRampwright(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
