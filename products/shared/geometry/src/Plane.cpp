/*
 * Plane geometry on points, lines, segments, angles and rectangles, with no state kept between
 * calls. The segment and line intersections go through setupLine, which measures along and across
 * a unit direction, and crossingDistance, which turns those measures into a position. The
 * alignment functions share axisTurn, and projectPointOnSegment builds on them so that it only has
 * to compare x coordinates. Equal points are caught by exact comparison before a length is divided
 * by. Real rectangles keep the larger y in top, integer rectangles the smaller.
 */
#include "qxgeom/Plane.h"

#include <algorithm>
#include <cmath>

#include "qxgeom/CubicBezier.h"

namespace qxgeom {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Shared steps of the segment and line intersections: unit direction of A–B,
// the sides v and w of C and D, and the distance s along A–B of the crossing.
struct LineSetup {
  GeomPoint u;
  double len;
  double v;
  double w;
};

// a and b must differ, since their distance is divided by; both callers test this first. v and w
// are signed, so opposite signs put C and D on different sides of the line.
LineSetup setupLine(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c,
                    const GeomPoint& d) {
  LineSetup s;
  GeomPoint ab = b - a;
  s.len = length(ab);
  s.u = {ab.x / s.len, ab.y / s.len};
  s.v = cross(s.u, c - a);
  s.w = cross(s.u, d - a);
  return s;
}

// Blends the projections of C and D by their distances from the line. With projections 2 and 6, v
// = -1 and w = 3, the result is 6 + (2 - 6) * 3 / 4 = 3. v and w must differ.
double crossingDistance(const LineSetup& s, const GeomPoint& a, const GeomPoint& c,
                        const GeomPoint& d) {
  double ud = dot(s.u, d - a);
  return ud + (dot(s.u, c - a) - ud) * s.w / (s.w - s.v);
}
}  // namespace

bool intersectSegments(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c,
                       const GeomPoint& d, double* x, double* y) {
  if (a == b || c == d || a == c || b == c || a == d || b == d) return false;
  LineSetup s = setupLine(a, b, c, d);
  if (s.v < 0 && s.w < 0) return false;
  // Zero counts as the positive side, so an end lying on the line makes a crossing only when the
  // other end is on the negative side. Collinear segments drop out here too, which keeps the
  // divisor w - v away from zero.
  if (s.v >= 0 && s.w >= 0) return false;
  double dist = crossingDistance(s, a, c, d);
  if (!(dist >= 0 && dist <= s.len)) return false;
  if (x) *x = a.x + dist * s.u.x;
  if (y) *y = a.y + dist * s.u.y;
  return true;
}

// Returns the x coordinate of the crossing, or 0 when there is none; out is written only for a
// crossing.
double segmentCrossingPoint(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c,
                            const GeomPoint& d, GeomPoint& out) {
  double x, y;
  if (!intersectSegments(a, b, c, d, &x, &y)) return 0;
  out = {x, y};
  return x;
}

bool intersectLines(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c, const GeomPoint& d,
                    GeomPoint* out) {
  if (a == b || c == d) return false;
  LineSetup s = setupLine(a, b, c, d);
  // Only exactly equal distances count as parallel. Nearly parallel lines still give a point,
  // which may lie very far away.
  if (s.v == s.w) return false;
  double dist = crossingDistance(s, a, c, d);
  if (out) *out = {a.x + dist * s.u.x, a.y + dist * s.u.y};
  return true;
}

bool intersectLinesXY(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                      double dy, double* x, double* y) {
  GeomPoint p;
  if (!intersectLines({ax, ay}, {bx, by}, {cx, cy}, {dx, dy}, &p)) return false;
  if (x) *x = p.x;
  if (y) *y = p.y;
  return true;
}

double distancePointToLine(const GeomPoint& p, const GeomPoint& a, const GeomPoint& b) {
  if (a == b) return length(p - a);
  GeomPoint ab = b - a;
  double len = length(ab);
  GeomPoint u{ab.x / len, ab.y / len};
  return std::fabs(cross(u, p - a));
}

// e runs along the segment and f across it, so beyond an end the distance is measured to that end.
// For a = (0, 0), b = (10, 0), p = (13, 4): e = 13, f = 4, and the result is sqrt(3² + 4²) = 5.
double distancePointToSegment(const GeomPoint& p, const GeomPoint& a, const GeomPoint& b) {
  if (a == b) return length(p - a);
  GeomPoint ab = b - a;
  double len = length(ab);
  GeomPoint u{ab.x / len, ab.y / len};
  double e = dot(u, p - a);
  double f = cross(u, p - a);
  if (e < 0) return std::sqrt(e * e + f * f);
  if (e > len) return std::sqrt((e - len) * (e - len) + f * f);
  return std::fabs(f);
}

// Takes the exact sign, while orientation below treats a small band around zero as collinear.
int orientationOfPoints(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c) {
  double k = cross(a - c, b - c);
  return k > 0 ? 1 : (k < 0 ? -1 : 0);
}

double angleTo(const GeomPoint& a, const GeomPoint& b) {
  double r = std::atan2(b.y - a.y, b.x - a.x);
  return r < 0 ? r + kTwoPi : r;
}

double normalizeAngle(double angle) {
  // An infinite angle would keep the loops below running for ever.
  if (!std::isfinite(angle)) return angle;
  // Taking off one turn at a time is slow for large angles and stops having an effect once a turn
  // is below their rounding step. The order of the loops matters as well: a tiny negative angle
  // plus a turn can round to a full turn, which the second loop brings back to 0.
  if (std::fabs(angle) > 1e6) angle = std::fmod(angle, kTwoPi);
  while (angle < 0) angle += kTwoPi;
  while (angle >= kTwoPi) angle -= kTwoPi;
  return angle;
}

double distanceBetween(const GeomPoint& a, const GeomPoint& b) { return length(b - a); }

GeomPoint lerpPoint(const GeomPoint& a, double t, const GeomPoint& b) {
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// The distance is not limited to the target: a larger one goes past it, a negative one goes the
// other way.
GeomPoint pointTowardAtDistance(const GeomPoint& start, double distance, const GeomPoint& target) {
  double len = distanceBetween(start, target);
  if (len == 0) return start;
  return {start.x + (target.x - start.x) * distance / len,
          start.y + (target.y - start.y) * distance / len};
}

void rotatePoint(GeomPoint& p, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  p = {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Turns in the opposite sense to rotatePoint: a quarter turn about the origin takes (1, 0) to (0,
// -1) here and to (0, 1) there.
void rotatePointAbout(GeomPoint& p, const GeomPoint& centre, double angle) {
  if (angle == 0) return;
  double c = std::cos(angle), s = std::sin(angle);
  double dx = p.x - centre.x, dy = p.y - centre.y;
  p = {dx * c + dy * s + centre.x, -dx * s + dy * c + centre.y};
}

void rotatePathSegmentAtOrigin(PathSegmentRecord& s, double angle) {
  rotatePoint(s.point, angle);
  rotatePoint(s.in, angle);
  rotatePoint(s.out, angle);
}

// The shift comes after the turn about the origin; the other way round, the shift itself would be
// turned.
void rotatePathSegment(PathSegmentRecord& s, double angle, double dx, double dy) {
  rotatePathSegmentAtOrigin(s, angle);
  GeomPoint d{dx, dy};
  s.point = s.point + d;
  s.in = s.in + d;
  s.out = s.out + d;
}

namespace {
// Turns points about the pivot so that the target lands on the horizontal
// through the pivot, to its right.
struct AxisTurn {
  enum Kind { Rotate, Keep, Mirror } kind = Keep;
  GeomPoint pivot;
  double c = 1, s = 0;
  GeomPoint apply(const GeomPoint& p) const {
    switch (kind) {
      case Rotate: {
        double dx = p.x - pivot.x, dy = p.y - pivot.y;
        return {pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c};
      }
      case Mirror: return {2 * pivot.x - p.x, 2 * pivot.y - p.y};
      case Keep: break;
    }
    return p;
  }
};

// c and s are the cosine and sine of the direction to the target, and apply turns back by that
// angle: from pivot (0, 0), target (3, 4) gives 0.6 and 0.8 and lands on (5, 0). Equal heights
// need no division, and a target equal to the pivot means Keep.
AxisTurn axisTurn(const GeomPoint& pivot, const GeomPoint& target) {
  AxisTurn t;
  t.pivot = pivot;
  if (target.y != pivot.y) {
    double len = distanceBetween(pivot, target);
    t.kind = AxisTurn::Rotate;
    t.c = (target.x - pivot.x) / len;
    t.s = (target.y - pivot.y) / len;
  } else if (target.x >= pivot.x) {
    t.kind = AxisTurn::Keep;
  } else {
    t.kind = AxisTurn::Mirror;
  }
  return t;
}
}  // namespace

void alignSegmentToXAxis(const GeomPoint& point, const GeomPoint& pivot, const GeomPoint& target,
                         GeomPoint& outTarget, GeomPoint& outPoint) {
  AxisTurn t = axisTurn(pivot, target);
  // The target is placed directly instead of through apply, so its y equals the pivot's without
  // rounding.
  if (t.kind == AxisTurn::Rotate) outTarget = {pivot.x + distanceBetween(pivot, target), pivot.y};
  else if (t.kind == AxisTurn::Mirror) outTarget = {2 * pivot.x - target.x, target.y};
  else outTarget = target;
  outPoint = t.apply(point);
}

void bezierAlignToHorizontal(const GeomPoint& centre, const GeomPoint& target, GeomPoint& outTarget,
                             CubicBezier& cubic) {
  GeomPoint dummy;
  alignSegmentToXAxis(centre, centre, target, outTarget, dummy);
  // Reads target again after outTarget has been written, so outTarget must not be the same object
  // as centre or target.
  AxisTurn t = axisTurn(centre, target);
  cubic.p0 = t.apply(cubic.p0);
  cubic.p1 = t.apply(cubic.p1);
  cubic.p2 = t.apply(cubic.p2);
  cubic.p3 = t.apply(cubic.p3);
}

double projectPointOnSegment(const GeomPoint& a, const GeomPoint& b, const GeomPoint& p,
                             GeomPoint& out) {
  if (a == b) {
    out = a;
    return 0;
  }
  GeomPoint tb, tp;
  // Turned about a, the segment lies on a horizontal and x alone tells where p falls. For a = (0,
  // 0), b = (0, 10), p = (3, 4), tp.x is 4 and tb.x is 10, so t = 0.4 and out = (0, 4), taken on
  // the unturned segment.
  alignSegmentToXAxis(p, a, b, tb, tp);
  double u = tp.x;
  if (u <= a.x) {
    out = a;
    return 0;
  }
  if (u >= tb.x) {
    out = b;
    return 1;
  }
  double t = (u - a.x) / (tb.x - a.x);
  out = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
  return t;
}

// Coefficients of A·x + B·y + C = 0, not scaled to unit length. (0, 1) and (2, 3) give 2x - 2y + 2
// = 0; equal points give zeros.
LineCoefficients lineThroughPoints(const GeomPoint& p, const GeomPoint& q) {
  return {q.y - p.y, p.x - q.x, q.x * p.y - p.x * q.y};
}

int orientation(const GeomPoint& p, const GeomPoint& q, const GeomPoint& r) {
  double v = (p.y - q.y) * (r.x - q.x) - (r.y - q.y) * (p.x - q.x);
  if (std::fabs(v) < kDirectionEpsilon) return 0;
  return v > 0 ? 1 : -1;
}

// Solves a·x + b·y + c = 0 and d·x + e·y + f = 0, with the constants on the left. x + y - 3 = 0
// and x - y - 1 = 0 give d1 = -2, x = 2, y = 1. On false, x and y stay untouched.
bool solveLinear2x2(double a, double b, double c, double d, double e, double f, double& x,
                    double& y) {
  double d1 = a * e - b * d;
  double d2 = b * d - a * e;
  if (std::fabs(d1) < kDirectionEpsilon || std::fabs(d2) < kDirectionEpsilon) return false;
  x = -(c * e - b * f) / d1;
  y = -(c * d - a * f) / d2;
  return true;
}

// Top grows upwards in y here, whereas inflateRect lowers it.
RealRect growRect(const RealRect& r, double d) {
  return {r.left - d, r.top + d, r.right + d, r.bottom - d};
}

RealRect unionRect(const RealRect& r, const RealRect& o) {
  return {std::min(r.left, o.left), std::max(r.top, o.top), std::max(r.right, o.right),
          std::min(r.bottom, o.bottom)};
}

RealRect boundsOfTwoPointsWithMargin(const GeomPoint& p, const GeomPoint& q, double margin) {
  RealRect r{std::min(p.x, q.x), std::max(p.y, q.y), std::max(p.x, q.x), std::min(p.y, q.y)};
  return growRect(r, margin);
}

IntRect boundsOfTwoPoints(const IntPoint& p, const IntPoint& q, std::int32_t margin) {
  return {std::min(p.x, q.x) - margin, std::min(p.y, q.y) - margin, std::max(p.x, q.x) + margin,
          std::max(p.y, q.y) + margin};
}

// The edges are outside, so a rectangle from boundsOfTwoPoints with margin 0 does not contain its
// own two points.
bool pointInsideRect(const IntPoint& p, const IntRect& r) {
  return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

IntRect inflateRect(const IntRect& r, std::int32_t d) {
  return {r.left - d, r.top - d, r.right + d, r.bottom + d};
}

IntRect rectAroundPoint(const IntPoint& p, std::int32_t d) {
  return {p.x - d, p.y - d, p.x + d, p.y + d};
}

}  // namespace qxgeom
