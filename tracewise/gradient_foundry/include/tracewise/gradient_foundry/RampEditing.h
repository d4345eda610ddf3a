// What the Gradient Foundry's ramp computes while stops are edited on it: the gaps between
// stops for snapping to their centres, snapping a stop or midpoint to the increment, the
// proportional ripple of unselected stops, the marquee and what it selects, and the
// midpoint that keeps an eased interval's curve when a stop splits it. Positions are on
// the model's 0..1000 scale.
#pragma once

#include <vector>

#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

struct RampGap {
  double left, centre, right;
};

struct RampPoint {
  int x, y;
};
struct RampRect {
  int left, top, right, bottom;
};

// Gaps between consecutive stops of distinct positions, and between consecutive unselected
// stops (none while the selection is scattered or spread over several positions, or fewer
// than two stops are unselected).
void rebuildGapLists(const GradientModel& gradient, std::vector<RampGap>& allGaps,
                     std::vector<RampGap>& unselectedGaps);
// The gap whose centre is nearest, within 20; the first of equally near ones; -1 for none.
int nearestGapCenter(double location, const std::vector<RampGap>& gaps);

// With snapping on, the location rounded to a multiple of the increment: a stop's limited
// to 0..1000, a midpoint's stepped back inside 130..870.
double snapStopLocation(double location, bool snapLocations, double increment);
double snapMidpointLocation(double location, bool snapLocations, double increment);

// Places each unselected stop that did not start at an end proportionally between the
// nearest selected stops before and after it (in the order before the drag, kept in each
// stop's order index), by where those started and where they are now.
void rippleUnselectedStops(GradientModel& edited, const GradientModel& beforeDrag);

RampRect normalizeMarquee(RampPoint start, RampPoint current);
// Which stop markers and which midpoint markers meet the rectangle (ramp-local pixels).
std::vector<bool> stopsInMarquee(const GradientModel& gradient, const RampRect& rect);
std::vector<bool> midPointsInMarquee(const GradientModel& gradient, const RampRect& rect);

struct MarqueeCounts {
  int stops = 0;
  int midPoints = 0;
};
// Applies the marquee to the stop or the midpoint selection (Shift toggles against the
// selection the marquee began with); true when the selection changed.
bool marqueeSelect(GradientModel& gradient, const RampRect& rect, bool toggle,
                   MarqueeCounts& counts);

// The midpoint (0..1) of the right-hand part of an interval eased by `m` and split at the
// relative position `b`, fitted to the undivided curve.
double fitSplitMidpoint(double m, double b);

}  // namespace tracewise
