// The contour control of the main panel: a plot of the panel's contour that the user edits
// with the mouse, either as a curve through up to 16 control points (drag a point, click
// near the curve to add one, drag one past its neighbour to hide it and release to remove
// it) or as a freehand 256-entry map.
//
// The panel creates a user item, gives it a ContourControl as its user data and installs
// trackContourControl and drawContourControl as its procedures. ContourControl::track and
// ContourControl::plotPoint hold the behaviour in item coordinates, without the dialog
// manager, so that it can be driven and checked directly.
#pragma once

#include <cstdint>
#include <functional>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "vestora/helpers/Contour.h"

namespace vestora {

// Cursor resources of the control.
namespace contourcursor {
inline constexpr int32_t kArrow = 16025;  // "CurveArrowSmall"
inline constexpr int32_t kCross = 16026;  // "CurveCross": a click adds a point
inline constexpr int32_t kMove = 16027;  // "CurveMove"
inline constexpr int32_t kPencil = 16028;  // "CurvePencil"
}  // namespace contourcursor

// Tracker actions of the dialog manager.
namespace trackaction {
inline constexpr int32_t kButtonDown = 2;
inline constexpr int32_t kDrag = 1;  // moved with a button held
inline constexpr int32_t kMove = -1;  // moved with no button
inline constexpr int32_t kButtonUp = -2;
}  // namespace trackaction

struct ContourControl {
  Contour contour;  // the panel's contour
  uint8_t referenceMap[256];  // the map when the last curve-mode press began
  bool flipped = true;  // both axes reversed
  int32_t selected = -1;  // selected control point
  int32_t lastMapInput = 0, lastMapOutput = 0;  // end of the last freehand stroke

  // Hands a finished change to the current editor and its art (pushes the host's
  // application context, sets the undo names "Change Contour").
  std::function<void(const Contour&)> commit;
  std::function<void(int32_t cursorId)> setCursor;
  std::function<void()> redraw;
  // Drawing: the module's pictures (grid 2005 enabled, 2007 disabled) when set.
  HostPluginRef plugin = nullptr;

  ContourControl();

  // One tracker event at (x, y) in item coordinates of an item `width` by `height`;
  // `captured` is the tracker's mouse state 1. True when the event was handled.
  bool track(int32_t action, bool captured, int32_t x, int32_t y, int32_t width, int32_t height);

  // The control point's place in item coordinates for a plot of width `w` whose left and
  // bottom edges are `left` and `bottom`.
  void plotPoint(int32_t input, int32_t output, int32_t w, int32_t left, int32_t bottom, int32_t& x,
                 int32_t& y) const;

 private:
  bool trackCurve(int32_t action, bool captured, int32_t input, int32_t output, int32_t x,
                  int32_t y, int32_t w, int32_t left, int32_t bottom);
  bool trackMap(int32_t action, bool captured, int32_t input, int32_t output);
  void setMapPoint(int32_t input, int32_t output);
  int32_t pointUnder(int32_t input, int32_t x, int32_t y, int32_t w, int32_t left,
                     int32_t bottom) const;
  bool nearCurve(int32_t input, int32_t output) const;
  void cursor(int32_t id) const;
  void changed() const;
  bool mapDiffers() const;
};

// Item procedures (the item's user data is its ContourControl).
ADMBoolean trackContourControl(ADMItemRef item, ADMTrackerRef tracker);
void drawContourControl(ADMItemRef item, ADMDrawerRef drawer);

}  // namespace vestora
