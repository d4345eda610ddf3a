// Value and reference types of the ADM suites.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/HostTypes.h"

namespace Gdiplus {
class Graphics;
}

namespace QXDM {
class HWNDBased;
class CoADMDialog;
class CoADMItem;
class CoADMDrawer;
class TrackerEvent;
struct NotifierRecord;
}  // namespace QXDM

using ADMErr = int32_t;
using ADMBoolean = int32_t;  // 0 or 1

struct ADMRect {
  int32_t left, top, right, bottom;
};
struct ADMPoint {
  int32_t h, v;
};
struct ADMRealPoint {
  double h, v;
};
struct ADMRGBColor {
  uint16_t red, green, blue;
};
struct ADMFontInfo {
  int32_t height, ascent, descent, leading, maxWidth;
};

using ADMDialogRef = QXDM::CoADMDialog*;
using ADMItemRef = QXDM::CoADMItem*;
using ADMDrawerRef = QXDM::CoADMDrawer*;
using ADMTrackerRef = QXDM::TrackerEvent*;
using ADMNotifierRef = QXDM::NotifierRecord*;

// Entry of a position that the dialog manager does not offer (throws QXDMNotImpl).
using ADMNotImplProc = void (*)();

inline constexpr ADMErr kADMBadParameterErr = hostCode("PARM");
