// The tick count apart from the drawing code: the Windows header names its text calls with
// macros that would rename the drawer's.
#include <windows.h>

#include "tracewise/toolbase/Annotations.h"

namespace tracewise {

uint32_t toolTicks(const TracewiseNeoPlugin& plugin) {
  return plugin.tool.ticks ? plugin.tool.ticks() : GetTickCount();
}

}  // namespace tracewise
