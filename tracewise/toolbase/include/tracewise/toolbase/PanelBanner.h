// The banner row of the module's panels: a coloured strip across the top (item 99) and, at
// its right end, a help button (item 100) that asks the companion application for the
// panel's topic. The colour and the topic are the panel's own; the two preferences of the
// suite decide whether they are shown.
#pragma once

#include <cstdint>

#include "QXDM/ADMProcs.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// The pictures and topic of a panel by its name; a name of none of the six panels has the
// green pictures and no topic.
struct PanelBannerStyle {
  int32_t banner, help, helpHover;
  const char* topic;
};
PanelBannerStyle panelBannerStyle(const char* panelName);

// Makes the banner row of a panel `width` pixels wide when banners are on (the help button
// only with help buttons on too); answers how far the panel's own items move down (16 or 0).
int32_t createPanelBannerRow(const TracewiseNeoPlugin& plugin, ADMDialogRef dialog,
                             const char* panelName, int32_t width);

// Places the banner row for the panel's present width: the banner to the right edge, or to
// the help button's 24 pixels short of it, the help button there. Nothing without a row.
void placePanelBannerRow(ADMDialogRef dialog);

// A panel's notify procedure: the default handling, then the banner row placed again when
// the panel itself reports new bounds.
void panelBannerNotify(ADMDialogRef dialog, ADMNotifierRef notifier);

}  // namespace tracewise
