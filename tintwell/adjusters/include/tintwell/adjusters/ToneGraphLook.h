// What the tone graphs of the Curves and Levels dialogs share plug-in-wide: the fine grid
// (kept with the preferences), the plug-in's cursor manager, and how a graph looks under
// the host's theme.
#pragma once

#include <cstdint>
#include <functional>

#include "QXDM/ADMTypes.h"
#include "host/HostUISuites.h"

namespace tintwell {

struct ToneGraphSettings {
  // The fine grid (Alt-click on a graph toggles it): the plug-in's preference once the
  // owner links it, else a value of its own.
  int32_t ownFineGrid = 0;
  int32_t* fineGrid = &ownFineGrid;
  // The plug-in's cursor manager (none: the cursor stays as it is).
  std::function<HostCursorManagerRef()> cursors;
};
// The one set of the running plug-in.
ToneGraphSettings& toneGraphSettings();
inline bool fineGridOn() { return *toneGraphSettings().fineGrid != 0; }
inline void toggleFineGrid() { *toneGraphSettings().fineGrid = fineGridOn() ? 0 : 1; }

// Dark graphs (the host's interface theme asked when first needed; without it graphs are
// drawn light): the host's theme is dark and "BrivelDarkGraphs" is on (true when absent).
bool toneGraphsDark();
// The graph's background: the theme's field background (dark) or white.
ADMRGBColor toneGraphBackground(bool dark);
// The grid picture for an area of that width: 2994 less 2 when light, 63 when coarse and
// 4 when at most 200 pixels wide.
int32_t toneGraphGridPicture(bool dark, bool fine, int areaWidth);

// The graphs' cursors, by resource id.
namespace graphcursor {
inline constexpr int32_t kArrow = 16000, kCross = 16001, kMove = 16002, kPencil = 16003,
                         kScroll = 16004;
}
// Shows a cursor of the plug-in's; false when there is no manager or the host refused it.
bool setToneGraphCursor(int32_t cursorId);

}  // namespace tintwell
