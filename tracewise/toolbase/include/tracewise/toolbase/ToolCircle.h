// The tool circle of the construction tools and its cubic segments: the circle on a
// diameter, the circle through three points, a circle of four quarter arcs and a circle
// whose anchors include three given points; the bounds of circles and segment lists, and
// the Shift constraint of the tools' picked points.
#pragma once

#include <vector>

#include "host/DocumentTypes.h"
#include "tracewise/shell/ToolState.h"

namespace tracewise {

// The largest radius of a two-point circle, in points: the tools preview and create only
// circles up to it (larger ones leave the host's coordinate range when drawn).
inline constexpr double kMaxToolCircleRadius = 8192;
// Three points whose twice-signed triangle area (the determinant of step 4 of the
// three-point construction) is below this are collinear: no circle.
inline constexpr double kCollinearTolerance = 1e-12;

// The circle with diameter a-b. A radius above 8192 is capped: the centre goes 8192 from a
// toward b and b itself is moved 16384 from a toward b.
void setTwoPointCircle(ToolCircle& circle, const HostRealPoint& a, HostRealPoint& b);
// The circle through three points: two coincident points give the two-point circle of the
// other pair, three give radius 0, collinear points radius -1 (the centre left at a).
void setThreePointCircle(ToolCircle& circle, const HostRealPoint& a, const HostRealPoint& b,
                         const HostRealPoint& c);

// The four smooth segments of a circle with anchors at the clockwise angles -angle,
// -angle + pi/2, ... from its top (the caller closes the path).
void makeCircleSegments(const HostRealPoint& centre, double radius, double angle,
                        std::vector<HostPathSegment>& segments);
// A circle whose anchors include the clockwise positions -startAngle, -startAngle + arc1
// and -startAngle + arc1 + arc2; each arc is cut into equal pieces of at most a quarter.
void makeCircleSegmentsWithAnchors(const HostRealPoint& centre, double radius, double startAngle,
                                   double arc1, double arc2,
                                   std::vector<HostPathSegment>& segments);

// {left, top, right, bottom} of the circle.
HostRealRect circleBounds(const HostRealPoint& centre, double radius);
// The box around every anchor and handle; false, the rectangle untouched, for no segments.
bool segmentListBounds(const std::vector<HostPathSegment>& segments, HostRealRect& bounds);

// The projection of `point` onto the nearest direction from `origin` that is a multiple of
// 45 degrees from the constrain angle (radians).
HostRealPoint constrainToAngleStep(const HostRealPoint& origin, const HostRealPoint& point,
                                   double constrainRadians);

// An angle wrapped into [0, 2 pi).
double wrapAngle(double radians);

}  // namespace tracewise
