/*
 * Computes the circles the tools draw, from two or three points, and turns them into closed lists
 * of smooth anchors. The setters fill a ToolCircle with centre, radius and start angle; the
 * segment makers take such values and place anchors clockwise through anchorAt. Angles passed in
 * run counterclockwise, so they are negated on the way. The rest are helpers for bounds and for
 * holding a drag to fixed directions.
 */
#include "tracewise/toolbase/ToolCircle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tracewise/toolbase/ArtUtilities.h"

namespace tracewise {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The handle length of a quarter circle per unit radius.
constexpr double kQuarterHandle = 0.5522847498308;

// Coinciding points have no direction, so from is returned instead of dividing by zero.
HostRealPoint towardAtDistance(const HostRealPoint& from, const HostRealPoint& to, double d) {
  const double len = std::hypot(to.h - from.h, to.v - from.v);
  if (len == 0) return from;
  return {from.h + (to.h - from.h) * d / len, from.v + (to.v - from.v) * d / len};
}

bool same(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }

// The smooth anchor at clockwise angle phi from the top, its in and out handles `in` and
// `out` long along the tangent.
HostPathSegment anchorAt(const HostRealPoint& c, double r, double phi, double in, double out) {
  const double s = std::sin(phi), k = std::cos(phi);
  // With phi = 0 this is the top of the circle, with pi / 2 its right side, which is why sine goes
  // with h and cosine with v.
  const HostRealPoint p{c.h + r * s, c.v + r * k};
  return {p, {p.h - k * in, p.v + s * in}, {p.h + k * out, p.v - s * out}, 0};
}

}  // namespace

double wrapAngle(double radians) {
  double a = std::fmod(radians, kTwoPi);
  if (a < 0) a += kTwoPi;
  // Adding 2 pi to a tiny negative value can round to 2 pi itself; returning 0 then keeps the
  // result below 2 pi.
  return a >= kTwoPi ? 0 : a;
}

// Points a and b are the ends of a diameter. When the circle would be too large, a stays fixed and
// b is pulled in along the line to twice the largest radius, and the caller sees the moved b.
void setTwoPointCircle(ToolCircle& circle, const HostRealPoint& a, HostRealPoint& b) {
  circle.centre = {(a.h + b.h) / 2, (a.v + b.v) / 2};
  circle.radius = std::hypot(b.h - a.h, b.v - a.v) / 2;
  if (circle.radius > kMaxToolCircleRadius) {
    circle.radius = kMaxToolCircleRadius;
    circle.centre = towardAtDistance(a, b, kMaxToolCircleRadius);
    b = towardAtDistance(a, b, 2 * kMaxToolCircleRadius);
  }
  double angle = std::atan2(b.v - a.v, b.h - a.h);
  if (angle < 0) angle += kTwoPi;
  circle.startAngle = angle;
}

// Coinciding points reduce the task to a two-point circle, or to radius 0 if all three are the
// same. Points on one line give radius -1, which callers must test before using the circle.
void setThreePointCircle(ToolCircle& circle, const HostRealPoint& a, const HostRealPoint& b,
                         const HostRealPoint& c) {
  circle.centre = a;
  if (same(a, b)) {
    if (same(a, c)) {
      circle.radius = 0;
      return;
    }
    // A copy is passed because setTwoPointCircle may move its second point.
    HostRealPoint other = c;
    setTwoPointCircle(circle, a, other);
    return;
  }
  if (same(a, c) || same(b, c)) {
    HostRealPoint other = b;
    setTwoPointCircle(circle, a, other);
    return;
  }
  // Twice the signed area of the triangle, near zero when the points are in line. For a = (0, 0),
  // b = (2, 0), c = (0, 2): o = 4, w = s = -8 and q = 0, so the centre is (1, 1) and the radius
  // sqrt(128 / 64), the root of 2.
  const double o = (b.v - c.v) * a.h - (b.h - c.h) * a.v + c.v * b.h - b.v * c.h;
  if (std::abs(o) < kCollinearTolerance) {
    circle.radius = -1;
    return;
  }
  const double t = b.h * b.h + b.v * b.v, u = a.h * a.h + a.v * a.v, v = c.h * c.h + c.v * c.v;
  const double w = (a.v - c.v) * t + (c.v - b.v) * u + (b.v - a.v) * v;
  const double s = (c.h - a.h) * t + (b.h - c.h) * u + (a.h - b.h) * v;
  circle.centre = {-w / (2 * o), -s / (2 * o)};
  const double q =
      (a.h * c.v - c.h * a.v) * t + (b.v * c.h - c.v * b.h) * u + (b.h * a.v - a.h * b.v) * v;
  circle.radius = std::sqrt((s * s + w * w - 4 * o * q) / (4 * o * o));
  // Direction from a through the centre, matching the two-point case, where it runs from a to b.
  double angle = std::atan2(circle.centre.v - a.v, circle.centre.h - a.h);
  if (angle < 0) angle += kTwoPi;
  circle.startAngle = angle;
}

// Four anchors a quarter turn apart, the first at the given angle counterclockwise from the top.
// It is not repeated at the end, so the path must be closed.
void makeCircleSegments(const HostRealPoint& centre, double radius, double angle,
                        std::vector<HostPathSegment>& segments) {
  segments.clear();
  const double d = radius * kQuarterHandle;
  for (int i = 0; i < 4; ++i)
    segments.push_back(anchorAt(centre, radius, -angle + i * std::numbers::pi / 2, d, d));
}

// Puts anchors at the start, after arc1 and after arc1 + arc2, with more between where an arc
// exceeds a quarter. Arcs of pi / 3 and pi leave 2 pi / 3, so the pieces number 1 + 2 + 2 and
// there are 5 anchors. All three arcs must be above zero, as the handle formula divides by a sine
// that vanishes with the arc.
void makeCircleSegmentsWithAnchors(const HostRealPoint& centre, double radius, double startAngle,
                                   double arc1, double arc2,
                                   std::vector<HostPathSegment>& segments) {
  segments.clear();
  // Pieces of at most a quarter circle: the thresholds are pi/2, pi and 3 pi/2.
  std::vector<double> pieces;
  for (double arc : {arc1, arc2, kTwoPi - arc1 - arc2}) {
    const int n = arc <= 1.5707963267948966  ? 1
                  : arc <= 3.141592653589793 ? 2
                  : arc <= 4.71238898038469  ? 3
                                             : 4;
    for (int k = 0; k < n; ++k) pieces.push_back(arc / n);
  }
  auto handle = [radius](double beta) {
    // Equals 4 / 3 * tan(beta / 4) * radius; for a quarter circle that is 0.5523 times the radius,
    // in agreement with kQuarterHandle.
    return (1 - std::cos(beta / 2)) / std::sin(beta / 2) * 4 / 3 * radius;
  };
  double phi = -startAngle;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // An anchor's in-handle belongs to the piece before it, and for the first anchor that is the
    // last piece, as the path closes.
    const double before = pieces[i == 0 ? pieces.size() - 1 : i - 1];
    segments.push_back(anchorAt(centre, radius, phi, handle(before), handle(pieces[i])));
    phi += pieces[i];
  }
}

HostRealRect circleBounds(const HostRealPoint& c, double r) {
  return {c.h - r, c.v + r, c.h + r, c.v - r};
}

// Handles count as points here, so the box encloses the curve but can be larger than it.
bool segmentListBounds(const std::vector<HostPathSegment>& segments, HostRealRect& bounds) {
  std::vector<HostRealPoint> points;
  points.reserve(segments.size() * 3);
  for (const HostPathSegment& s : segments) points.insert(points.end(), {s.p, s.in, s.out});
  return pointListBounds(points, 0, bounds);
}

// Moves the point onto the nearest of eight directions, 45 degrees apart and turned by
// constrainRadians. For origin (0, 0), point (10, 4) and no turn, the angle of about 22 degrees
// rounds to 0 and the result is (10, 0).
HostRealPoint constrainToAngleStep(const HostRealPoint& origin, const HostRealPoint& point,
                                   double constrainRadians) {
  const double dx = point.h - origin.h, dy = point.v - origin.v;
  const double a = wrapAngle(std::atan2(dy, dx));
  const double g = wrapAngle(a - constrainRadians);
  const double step = std::numbers::pi / 4;
  const double s = std::floor(g / step + 0.5) * step + constrainRadians;
  // Projects the point onto the chosen direction, so the result is the closest place on that line
  // and not one at the full distance.
  const double d = std::hypot(dx, dy) * std::cos(a - s);
  return {origin.h + d * std::cos(s), origin.v + d * std::sin(s)};
}

}  // namespace tracewise
