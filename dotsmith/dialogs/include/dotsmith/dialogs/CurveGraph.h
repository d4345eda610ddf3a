// The dot-size curve's graph in the parameter dialogs: a 256 x 256 grid drawn in a square
// user item with the curve and its points, edited with the mouse (press on a point to move
// it, press near the curve to add one, drag a point past a neighbour to remove it), and the
// strip under it whose Shift-click makes the curve linear.
//
// The gestures are plain functions of the curve and the mouse position in the item, so
// that they can be checked without a dialog; the item procedures draw and route events.
#pragma once

#include <cstdint>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "dotsmith/params/DotSizeCurve.h"
#include "host/HostUISuites.h"

namespace dotsmith {

class ShellState;

// Cursors the graph shows: nothing under the mouse, a press would add a point, a press
// would move the point under the mouse.
inline constexpr int32_t kCurveArrowCursor = 16001, kCurveCrossCursor = 16002,
                         kCurveMoveCursor = 16003;
// Grid pictures (enabled, disabled; their dark twins) and the tone scale of the strip.
inline constexpr int32_t kGraphGridPicture = 2000, kGraphGridDimPicture = 2002,
                         kGraphGridDarkPicture = 2004, kGraphGridDarkDimPicture = 2006,
                         kGraphFooterPicture = 2008;

// The graph's pixel geometry: the item's rectangle inset by 3 holds the grid.
struct CurveGraphFrame {
  int32_t left = 3, bottom = 172;  // of the inner rectangle
  int32_t inner = 169;  // its width W (the item is square)

  static CurveGraphFrame ofItem(const ADMRect& local);
  // Mouse (item pixels) to grid units, truncating as the host's integer arithmetic does.
  int32_t gridX(int32_t px) const;
  int32_t gridY(int32_t py) const;
  // Grid units to pixels: a point's marker centre.
  int32_t pixelX(int32_t x) const;
  int32_t pixelY(int32_t y) const;
  // One vertex per pixel column and one at the right edge.
  std::vector<ADMPoint> polyline(const DotSizeTable& table) const;
};

enum class CurveGesture { kPress, kDrag, kRelease, kHover };

// What one mouse event in the graph did.
struct CurveGestureResult {
  bool handled = false;  // a press: the graph took the event
  bool redraw = false;
  bool userChanged = false;  // a release that changed the table: tell the dialog
  int32_t cursor = 0;  // 0: leave the cursor as it is
};

// The curve being edited and the plug-in-wide editing state.
struct CurveEditing {
  DotSizeCurve& curve;
  DotSizeTable& table;
  int32_t& selected;
  DotSizeTable& tableAtPress;
};

// The point under the mouse, or -1 (below 16 points the markers' boxes decide, with 16
// the point nearest in x).
int32_t curvePointUnder(const DotSizeCurve& curve, const CurveGraphFrame& frame, int32_t px,
                        int32_t py);
// One event at item pixel (px, py); `captured`: the graph holds the mouse (a drag of the
// press it took).
CurveGestureResult trackCurveGesture(const CurveEditing& editing, const CurveGraphFrame& frame,
                                     CurveGesture gesture, int32_t px, int32_t py, bool captured);
// The strip's Shift-click: two points (0, 0) and (255, 255), the scales kept.
void makeCurveLinear(DotSizeCurve& curve);

// What the graph's procedures find through the dialog's user data: the dialog's record
// (its scale-by-tone flag, curve and table) and the plug-in's editing state.
struct CurveDialogBinding {
  int32_t* scaleByTone = nullptr;
  DotSizeCurve* curve = nullptr;
  DotSizeTable* table = nullptr;
  ShellState* state = nullptr;
  HostCursorManagerRef cursors = nullptr;  // the plug-in's; null: the cursor stays
};

// Item procedures of the graph (a 175 x 175 user item) and of the strip under it, which
// find their binding as the first member of the dialog's user data.
void drawCurveGraph(ADMItemRef item, ADMDrawerRef drawer);
ADMBoolean trackCurveGraph(ADMItemRef item, ADMTrackerRef tracker);
void drawCurveFooter(ADMItemRef item, ADMDrawerRef drawer);
ADMBoolean trackCurveFooter(ADMItemRef item, ADMTrackerRef tracker);
// Attaches the four procedures and widens the graph's tracker mask.
void attachCurveGraph(ADMDialogRef dialog, int32_t graphItem, int32_t footerItem);

// Whether the graph is drawn dark: a dark host interface and "BrivelDarkGraphs" on.
bool curveGraphIsDark();

}  // namespace dotsmith
