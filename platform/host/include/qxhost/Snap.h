// Cursor snapping of the headless host: smart guides on or off, the guides of the front
// document, custom line constraints set by tools, and the feedback the last snap left
// (what a host would draw at the cursor). The "AI Cursor Snap Suite" serves it.
#pragma once

#include <string_view>
#include <vector>

#include "host/ToolSuites.h"
#include "qxhost/Views.h"

namespace qxhost::snap {

void setSmartGuides(bool on);  // default on
bool smartGuides();

// Guides: horizontal ones at a y, vertical ones at an x (artwork coordinates).
void addGuide(bool horizontal, double at);

void setCustom(std::vector<HostSnapConstraint> constraints);
void clearCustom();

// What the last track snapped to: the control letter that won ('A' anchor, 'B' a corner
// or the centre of a path's bounds, 'M' a segment's middle, 'T' a tangent point, 'P' path,
// 'F' artboard, 'Z' alignment crossing, 'G' guide, 'X'/'Y'/'L' alignment lines; the table
// is in Snap.cpp) or 'C' custom constraint; 0 when it snapped to nothing (or was cleared).
struct Feedback {
  char kind = 0;
  HostRealPoint point{0, 0};
};
Feedback feedback();

// The distance within which the cursor snaps, in view pixels: the host's preference
// "snappingTolerance".
double tolerancePixels();
// The point snapped for view `v` with the control letters (see the suite).
HostRealPoint track(views::View& v, HostRealPoint p, int32_t modifiers, std::string_view control);
void resetFeedback();
void reset();  // all of the above back to the start

// The hit-test, cursor-snap and toolbox suites.
void installToolSuites(Host& host);

}  // namespace qxhost::snap
