// Straight-line primitives and plain point, angle and rectangle helpers.
#pragma once

#include "qxgeom/Types.h"

namespace qxgeom {

// Crossing of segments A–B and C–D; shared end points never cross.
bool intersectSegments(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c,
                       const GeomPoint& d, double* x = nullptr, double* y = nullptr);
// The x of the crossing (0 when none); the point is stored on success.
double segmentCrossingPoint(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c,
                            const GeomPoint& d, GeomPoint& out);
bool intersectLines(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c, const GeomPoint& d,
                    GeomPoint* out = nullptr);
bool intersectLinesXY(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                      double dy, double* x = nullptr, double* y = nullptr);
double distancePointToLine(const GeomPoint& p, const GeomPoint& a, const GeomPoint& b);
// Differs from the line distance where the foot of the perpendicular falls outside A–B: with A (0,
// 0), B (4, 0) and P (7, 4) the nearest segment point is B, 5 away, while the line passes at 4.
double distancePointToSegment(const GeomPoint& p, const GeomPoint& a, const GeomPoint& b);
// Sign of (A − C) × (B − C).
int orientationOfPoints(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c);

// ---- Helper kit ----
double angleTo(const GeomPoint& a, const GeomPoint& b);  // [0, 2π)
// Not the range of wrapAngle: 3π/2 stays 3π/2 here but becomes -π/2 there.
double normalizeAngle(double angle);  // [0, 2π)
double distanceBetween(const GeomPoint& a, const GeomPoint& b);
GeomPoint lerpPoint(const GeomPoint& a, double t, const GeomPoint& b);
GeomPoint pointTowardAtDistance(const GeomPoint& start, double distance, const GeomPoint& target);
// The rotate functions overwrite their argument, so a caller that needs the old position copies it
// first.
void rotatePoint(GeomPoint& p, double angle);
void rotatePointAbout(GeomPoint& p, const GeomPoint& centre, double angle);
void rotatePathSegmentAtOrigin(PathSegmentRecord& s, double angle);
void rotatePathSegment(PathSegmentRecord& s, double angle, double dx, double dy);
// The results come target first, the reverse of the inputs; all are GeomPoint, so a swap still
// compiles.
void alignSegmentToXAxis(const GeomPoint& point, const GeomPoint& pivot, const GeomPoint& target,
                         GeomPoint& outTarget, GeomPoint& outPoint);
// A declaration is enough for the reference below and spares this header CubicBezier.h.
class CubicBezier;
void bezierAlignToHorizontal(const GeomPoint& centre, const GeomPoint& target, GeomPoint& outTarget,
                             CubicBezier& cubic);
double projectPointOnSegment(const GeomPoint& a, const GeomPoint& b, const GeomPoint& p,
                             GeomPoint& out);
struct LineCoefficients {
  double a = 0, b = 0, c = 0;
};
LineCoefficients lineThroughPoints(const GeomPoint& p, const GeomPoint& q);
// Has the signature of orientationOfPoints, so the compiler cannot catch one used for the other.
int orientation(const GeomPoint& p, const GeomPoint& q, const GeomPoint& r);
bool solveLinear2x2(double a, double b, double c, double d, double e, double f, double& x,
                    double& y);
// Outward at the top is towards larger y in a RealRect, but towards smaller y in the IntRect of
// inflateRect.
RealRect growRect(const RealRect& r, double d);
RealRect unionRect(const RealRect& r, const RealRect& other);
RealRect boundsOfTwoPointsWithMargin(const GeomPoint& p, const GeomPoint& q, double margin);
// The sides are 32-bit, so the corners widened by the margin must fit that range.
IntRect boundsOfTwoPoints(const IntPoint& p, const IntPoint& q, std::int32_t margin);
bool pointInsideRect(const IntPoint& p, const IntRect& r);
IntRect inflateRect(const IntRect& r, std::int32_t d);
IntRect rectAroundPoint(const IntPoint& p, std::int32_t d);

}  // namespace qxgeom
