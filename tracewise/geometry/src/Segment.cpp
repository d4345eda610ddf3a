// The cubic segment model: power form, hulls, roots, straightness, splits, frames.
#include "tracewise/geometry/Segment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "qxgeom/Plane.h"
#include "qxgeom/Polynomial.h"

namespace twgeom {

namespace {
// Straight-segment crossings count when the meeting point lies this far outside both
// segments' boxes: the rounding of the line intersection, not a visible gap.
constexpr double kCrossingSlack = 1e-7;
// Below this a power coefficient of the cubic y(t) counts as zero (the degree drops).
constexpr double kRootCoefficient = 1e-8;
// Direction angles of a straight segment's control points agree within this.
constexpr double kStraightAngle = 1e-4;
// Secant steps of parameterAtX and the x distance that ends them.
constexpr int kParameterAtXSteps = 30;
constexpr double kParameterAtXTolerance = 5e-4;
// The scratch value of a missing inflection.
constexpr double kNoRoot = 2.0;
}  // namespace

// The segment keeps its control points and its power coefficients side by side: evaluation reads
// only the coefficients, the hull methods only the points. Code that moves a control point must
// build the segment anew, or the two disagree.
BezierPolySegment makeBezierPolySegment(const GeomPoint& p0, const GeomPoint& p1,
                                        const GeomPoint& p2, const GeomPoint& p3) {
  BezierPolySegment s;
  s.p0 = p0, s.p1 = p1, s.p2 = p2, s.p3 = p3;
  const PowerCoefficients x = powerCoefficients(p0.x, p1.x, p2.x, p3.x);
  const PowerCoefficients y = powerCoefficients(p0.y, p1.y, p2.y, p3.y);
  s.x3 = x.k3, s.x2 = x.k2, s.x1 = x.k1, s.x0 = x.k0;
  s.y3 = y.k3, s.y2 = y.k2, s.y1 = y.k1, s.y0 = y.k0;
  return s;
}

BezierPolySegment BezierPolySegment::fromCubic(const CubicBezier& c) {
  return makeBezierPolySegment(c.p0, c.p1, c.p2, c.p3);
}

GeomPoint BezierPolySegment::pointAt(double t) const {
  return {powerValue(t, {x3, x2, x1, x0}), powerValue(t, {y3, y2, y1, y0})};
}

GeomPoint BezierPolySegment::derivativeAt(double t) const {
  return {powerDerivative(t, {x3, x2, x1, x0}), powerDerivative(t, {y3, y2, y1, y0})};
}

GeomPoint BezierPolySegment::secondDerivativeAt(double t) const {
  return {6 * x3 * t + 2 * x2, 6 * y3 * t + 2 * y2};
}

// Signed curvature, cross(v, w) over the cube of the speed. The local speed is the squared length,
// hence the exponent 1.5. A zero derivative or an overflowing quotient gives 0, so callers get a
// finite number.
double BezierPolySegment::curvatureAt(double t) const {
  const GeomPoint v = derivativeAt(t), w = secondDerivativeAt(t);
  const double speed = v.x * v.x + v.y * v.y;
  if (speed == 0) return 0;
  const double k = (w.y * v.x - w.x * v.y) / std::pow(speed, 1.5);
  return std::isfinite(k) ? k : 0;
}

// Writes the corners of the convex hull in order of rising angle about the lowest point and
// returns their number. For (0,0), (4,0), (1,1), (0,4) the inner point (1,1) is dropped and 3 is
// returned; four points on one line leave just the pivot, so 1.
int BezierPolySegment::controlHull(GeomPoint out[4]) const {
  struct Entry {
    GeomPoint p;
    double angle = 0;
  };
  Entry e[5] = {{p0}, {p1}, {p2}, {p3}, {}};
  // The tie on x matters: no other point then lies below the pivot, or level with it and to its
  // left, so the angles below span half a turn at most.
  std::stable_sort(e, e + 4, [](const Entry& a, const Entry& b) {
    return a.p.y < b.p.y || (a.p.y == b.p.y && a.p.x < b.p.x);
  });
  const GeomPoint pivot = e[0].p;
  const double halfPi = std::numbers::pi / 2, threeHalfPi = 3 * std::numbers::pi / 2;
  for (int i = 1; i < 4; ++i) {
    const double dx = e[i].p.x - pivot.x, dy = e[i].p.y - pivot.y;
    // Copies of the pivot would give 0/0; angle 0 sorts them first, where the turn test drops
    // them. The other angles are the direction plus a quarter turn: right gives pi/2, straight up
    // pi, up-left 5pi/4.
    if (e[i].p == pivot) e[i].angle = 0;
    else e[i].angle = std::atan(dy / dx) + (dx >= 0 ? halfPi : threeHalfPi);
  }
  std::stable_sort(e + 1, e + 4, [](const Entry& a, const Entry& b) { return a.angle < b.angle; });
  // Closes the ring, so that the test of the last point can look ahead to the pivot.
  e[4] = e[0];
  int n = 0;
  out[n++] = pivot;
  for (int i = 1; i < 4 && n < 4; ++i) {
    const GeomPoint last = out[n - 1];
    if (qxgeom::cross(e[i].p - last, e[i + 1].p - last) > kZeroLength) out[n++] = e[i].p;
  }
  return n;
}

// Writes edges as pairs of points, out[2k] to out[2k + 1], and returns the number of edges, not of
// points. At most 4 corners give 8 edges, which fill the 16 entries.
int BezierPolySegment::grownHullEdges(double d, GeomPoint out[16]) const {
  const double c1 = (p1.y - p0.y) * (p2.x - p1.x) - (p1.x - p0.x) * (p2.y - p1.y);
  const double c2 = (p3.y - p2.y) * (p2.x - p1.x) - (p3.x - p2.x) * (p2.y - p1.y);
  auto side = [d](const GeomPoint& e) {
    const double len = qxgeom::length(e);
    return len <= kZeroLength ? GeomPoint{} : GeomPoint{e.y, -e.x} * (d / len);
  };
  // Without a turn at either handle there is no hull to walk: the two long sides of a band of
  // half-width d about the chord are returned, without the short ends.
  if (std::fabs(c1) < kZeroLength && std::fabs(c2) < kZeroLength) {
    const GeomPoint n = side(p3 - p0);
    out[0] = p0 + n, out[1] = p3 + n, out[2] = p3 - n, out[3] = p0 - n;
    return 2;
  }
  GeomPoint v[4];
  const int c = controlHull(v);
  GeomPoint normal[4];
  for (int i = 0; i < c; ++i) normal[i] = side(v[(i + 1) % c] - v[i]);
  // Each hull side gives its shifted copy and a bevel to the next shifted side. With d = 1, the
  // side (0,0) to (4,0) followed by an upward side gives (0,-1) to (4,-1), then (4,-1) to (5,0).
  for (int i = 0; i < c; ++i) {
    const int next = (i + 1) % c;
    out[4 * i] = v[i] + normal[i];
    out[4 * i + 1] = v[next] + normal[i];
    out[4 * i + 2] = v[next] + normal[i];
    out[4 * i + 3] = v[next] + normal[next];
  }
  return 2 * c;
}

// Expands the Bernstein form into powers of t. Evenly spaced values 0, 1, 2, 3 give k3 = k2 = 0,
// k1 = 3, k0 = 0, that is 3t.
PowerCoefficients powerCoefficients(double b0, double b1, double b2, double b3) {
  return {3 * b1 - 3 * b2 + b3 - b0, 3 * b0 - 6 * b1 + 3 * b2, 3 * b1 - 3 * b0, b0};
}

double powerValue(double t, const PowerCoefficients& k) {
  return k.k3 * t * t * t + k.k2 * t * t + k.k1 * t + k.k0;
}

double powerDerivative(double t, const PowerCoefficients& k) {
  return 3 * k.k3 * t * t + 2 * k.k2 * t + k.k1;
}

// Intersects the two carrying lines, then asks whether the point lies on both segments. Parallel
// segments return false even when they overlap, and so does a segment of no length. For
// (0,0)-(2,2) and (0,2)-(2,0), det is -8 and the point is (1,1).
bool segmentsCross(const GeomPoint& a0, const GeomPoint& a1, const GeomPoint& b0,
                   const GeomPoint& b1) {
  const double det = (a1.y - a0.y) * (b0.x - b1.x) - (b1.y - b0.y) * (a0.x - a1.x);
  if (std::fabs(det) < kZeroLength) return false;
  // Lines A·x + B·y = C through each segment.
  const double aA = a1.y - a0.y, bA = a0.x - a1.x, cA = aA * a0.x + bA * a0.y;
  const double aB = b1.y - b0.y, bB = b0.x - b1.x, cB = aB * b0.x + bB * b0.y;
  const double x = (bB * cA - bA * cB) / det, y = (aA * cB - aB * cA) / det;
  auto within = [](double v, double e0, double e1) {
    return v >= std::min(e0, e1) - kCrossingSlack && v <= std::max(e0, e1) + kCrossingSlack;
  };
  // The point is already on both lines, so lying in both boxes is enough to lie on both segments.
  // A horizontal or vertical segment has a box without width, which only the slack makes passable
  // for a rounded point.
  return within(x, a0.x, a1.x) && within(y, a0.y, a1.y) && within(x, b0.x, b1.x) &&
         within(y, b0.y, b1.y);
}

// Twice the signed area of the triangle a, b, c: positive when c lies left of the direction a to b
// with y up, 0 when the three are in line.
double orientationValue(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c) {
  return (c.y - a.y) * (b.x - a.x) - (b.y - a.y) * (c.x - a.x);
}

GeomPoint scaleVectorToLength(const GeomPoint& v, double len) {
  const double n = qxgeom::length(v);
  if (n <= kZeroLength) return {};
  return v * len / n;
}

// A quarter turn clockwise with y up: (1,0) gives (0,-1). A vector too short to have a direction
// gives the zero vector, so the result is not always of length 1.
GeomPoint unitNormal(const GeomPoint& v) {
  const double n = qxgeom::length(v);
  if (n <= kZeroLength) return {};
  return GeomPoint{v.y, -v.x} / n;
}

double squaredDistance(const GeomPoint& a, const GeomPoint& b) {
  return qxgeom::squaredLength(b - a);
}

// Solves y(t) = 0 and returns the number of slots written. Roots may lie outside 0 to 1 and are
// not sorted, so callers filter them; unused slots stay -1, which a range test rejects.
int rootsOfY(const CubicBezier& c, double out[3]) {
  out[0] = out[1] = out[2] = -1;
  const double a = c.p0.y, b = c.p1.y, cc = c.p2.y, e = c.p3.y;
  // The curve stays inside the hull of its control points, so with all four strictly on one side
  // of the axis there is no root between 0 and 1.
  if ((a < 0 && b < 0 && cc < 0 && e < 0) || (a > 0 && b > 0 && cc > 0 && e > 0)) return 0;
  const double k3 = 3 * b - a - 3 * cc + e, k2 = 3 * a - 6 * b + 3 * cc, k1 = 3 * b - 3 * a, k0 = a;
  if (std::fabs(k3) < kRootCoefficient) {
    if (std::fabs(k2) >= kRootCoefficient) {
      const double root = std::sqrt(k1 * k1 - 4 * k2 * k0);
      out[0] = (root - k1) / (2 * k2);
      out[1] = (-k1 - root) / (2 * k2);
      return 2;
    }
    if (std::fabs(k0) < kRootCoefficient) return 0;
    out[0] = -k0 / k1;
    return 1;
  }
  // Divides by k3 and substitutes t = s - A/3, which leaves s^3 + ps + q = 0. The sign of D then
  // tells three real roots, a repeated one or a single one.
  const double A = k2 / k3, B = k1 / k3, C = k0 / k3;
  const double p = (3 * B - A * A) / 3, q = (2 * A * A * A - 9 * A * B + 27 * C) / 27;
  const double D = (p / 3) * (p / 3) * (p / 3) + (q / 2) * (q / 2);
  if (D < 0) {
    // D < 0 forces p < 0, so the square root is real and r is not zero. The clamp keeps rounding
    // from pushing acos out of its domain. The roots come as largest, smallest, middle: p = -1, q
    // = 0 gives s = 1, -1, 0.
    const double r = std::sqrt((-p / 3) * (-p / 3) * (-p / 3));
    const double phi = std::acos(std::clamp(-q / (2 * r), -1.0, 1.0));
    const double m = 2 * std::pow(r, 1.0 / 3);
    out[0] = m * std::cos(phi / 3) - A / 3;
    out[1] = m * std::cos((phi + 2 * std::numbers::pi) / 3) - A / 3;
    out[2] = m * std::cos((phi + 4 * std::numbers::pi) / 3) - A / 3;
    return 3;
  }
  if (D == 0) {
    const double u = qxgeom::signedCubeRoot(-q / 2);
    out[0] = 2 * u - A / 3;
    out[1] = -u - A / 3;
    return 2;
  }
  out[0] = qxgeom::signedCubeRoot(std::sqrt(D) - q / 2) -
           qxgeom::signedCubeRoot(std::sqrt(D) + q / 2) - A / 3;
  return 1;
}

// Inflections are where the first and second derivatives are parallel, which reduces to E t^2 + F
// t + G = 0. Both slots start at kNoRoot, outside the segment; found roots are neither ordered nor
// limited to 0 to 1, which orderInflectionParameters() sorts out.
void inflectionParameters(const CubicBezier& c, GeometryContext& context) {
  double* slot = context.inflections;
  const GeomPoint a = c.p1 - c.p0;
  const GeomPoint b{c.p2.x - 2 * c.p1.x + c.p0.x, c.p2.y - 2 * c.p1.y + c.p0.y};
  const GeomPoint d{c.p3.x - 3 * c.p2.x + 3 * c.p1.x - c.p0.x,
                    c.p3.y - 3 * c.p2.y + 3 * c.p1.y - c.p0.y};
  const double E = d.y * b.x - b.y * d.x, F = d.y * a.x - a.y * d.x, G = b.y * a.x - a.y * b.x;
  slot[0] = slot[1] = kNoRoot;
  if (E != 0) {
    const double D = F * F - 4 * E * G;
    if (D > 0) {
      // Giving the square root the sign of F avoids subtracting nearly equal numbers, and q cannot
      // be 0 while D > 0. With E = 8, F = -6, G = 1, q is 4 and the slots become 0.5 and 0.25.
      const double q = F >= 0 ? -0.5 * (F + std::sqrt(D)) : -0.5 * (F - std::sqrt(D));
      slot[0] = q / E;
      slot[1] = G / q;
    } else if (D == 0) {
      slot[0] = -F / (2 * E);
    }
  } else if (F != 0) {
    slot[0] = -G / F;
  }
}

// Moves the parameters strictly inside 0 to 1 to the front in rising order and returns their
// number: 0.5, 0.25 becomes 0.25, 0.5 with result 2. The ends are left out, since a split there
// would cut off an empty piece.
int orderInflectionParameters(GeometryContext& context) {
  double* slot = context.inflections;
  const bool in0 = slot[0] > 0 && slot[0]<1, in1 = slot[1]> 0 && slot[1] < 1;
  if ((in1 && !in0) || (in0 && in1 && slot[0] > slot[1])) std::swap(slot[0], slot[1]);
  return int(in0) + int(in1);
}

// Overwrites the shared scratch array, so a caller must use or copy the values before the next
// call with the same context.
void axisExtremaParameters(const CubicBezier& c, GeometryContext& context) {
  const auto r = c.axisExtremaParameters();
  std::copy(r.begin(), r.end(), context.axisExtrema);
}

// False position on x(t): each step interpolates between the two bracket ends. The result is not
// clamped, so an x beyond the ends can give a parameter outside 0 to 1.
double parameterAtX(const CubicBezier& c, double x) {
  // The bracket update assumes x grows from start to end, so a segment running left is solved
  // backwards and the result flipped. For x values 3, 2, 1, 0 and x = 1, the reversed solve gives
  // 1/3 and the caller gets 2/3.
  const bool reversed = c.p0.x > c.p3.x;
  const CubicBezier s = reversed ? CubicBezier(c.p3, c.p2, c.p1, c.p0) : c;
  double lowT = 0, lowX = s.p0.x, highT = 1, highX = s.p3.x;
  double r = 0;
  for (int i = 0; i < kParameterAtXSteps; ++i) {
    // A segment whose x does not change has no parameter of its own for x: the start.
    if (!(highX != lowX)) break;
    const double next = lowT + (x - lowX) / (highX - lowX) * (highT - lowT);
    if (!std::isfinite(next)) break;
    r = next;
    const double v = s.pointAt(r).x;
    if (std::fabs(v - x) <= kParameterAtXTolerance) break;
    if (x < v) highT = r, highX = v;
    else lowT = r, lowX = v;
  }
  return reversed ? 1 - r : r;
}

bool isStraight(const CubicBezier& c) {
  const GeomPoint* others[3] = {&c.p1, &c.p2, &c.p3};
  double first = 0;
  int differing = 0;
  for (const GeomPoint* q : others) {
    // A point equal to p0 has no direction from it. When all points coincide none is compared, and
    // the segment counts as straight.
    if (*q == c.p0) continue;
    double angle = std::atan2(q->y - c.p0.y, q->x - c.p0.x);
    // Folds opposite directions onto one angle, so that handles behind p0 still count as in line:
    // (1,1) and (-1,-1) seen from the origin both give pi/4.
    if (angle <= 0) angle += std::numbers::pi;
    if (differing++ == 0) first = angle;
    else if (std::fabs(angle - first) > kStraightAngle) return false;
  }
  return true;
}

bool isVerticalLine(const CubicBezier& c) {
  return c.handlesRetracted() && c.p0.x == c.p2.x && c.p0.x == c.p3.x;
}

bool isHorizontalLine(const CubicBezier& c) {
  return c.handlesRetracted() && c.p0.y == c.p2.y && c.p0.y == c.p3.y;
}

void farthestControlPoints(const CubicBezier& c, GeomPoint& a, GeomPoint& b) {
  if (c.handlesRetracted()) {
    a = c.p0, b = c.p3;
    return;
  }
  const GeomPoint* p[4] = {&c.p0, &c.p1, &c.p2, &c.p3};
  static constexpr int kPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
  // Starting below 0 lets the first pair win even when all points coincide, so a and b get set. On
  // equal distances the earlier pair stays.
  double best = -1;
  for (const auto& pair : kPairs) {
    const double d = squaredDistance(*p[pair[0]], *p[pair[1]]);
    if (d > best) best = d, a = *p[pair[0]], b = *p[pair[1]];
  }
}

// Maps an x coordinate of the frame in which a to b is horizontal back to the line; x - a.x is the
// distance from a. For a = (1,1), b = (4,5), x = 6 lies 5 along and returns b.
GeomPoint pointOnAlignedLine(const GeomPoint& a, const GeomPoint& b, double x) {
  if (a.y != b.y) return a + (b - a) * ((x - a.x) / qxgeom::length(b - a));
  if (a.x <= b.x) return {x, a.y};
  return {2 * a.x - x, a.y};
}

// A straight cubic can run past its ends or stop short of its handles, so the extent comes from
// the ends and the inner x extrema in the aligned frame. Controls at x = 0, 2, 2, 0 on a level
// line reach from 0 to 1.5. Here start is the side of smaller aligned x, not necessarily p0.
void straightExtent(const CubicBezier& c, GeometryContext& context, GeomPoint& start,
                    GeomPoint& end) {
  if (c.handlesRetracted()) {
    start = c.p0, end = c.p3;
    return;
  }
  GeomPoint a, b;
  farthestControlPoints(c, a, b);
  CubicBezier r = c;
  GeomPoint rotatedB;
  qxgeom::bezierAlignToHorizontal(a, b, rotatedB, r);
  axisExtremaParameters(r, context);
  double lo = std::min(r.p0.x, r.p3.x), hi = std::max(r.p0.x, r.p3.x);
  for (int i = 2; i < 4; ++i) {  // the x roots
    const double t = context.axisExtrema[i];
    if (t > 0 && t < 1) {
      const double x = r.pointAt(t).x;
      lo = std::min(lo, x), hi = std::max(hi, x);
    }
  }
  start = pointOnAlignedLine(a, b, lo);
  end = pointOnAlignedLine(a, b, hi);
}

// Returns the pieces last first, one more than the parameters. These must rise and lie above 0,
// because neighbours are divided. No parameters leave the output empty instead of holding the
// whole segment.
void splitAtParameters(const CubicBezier& c, const std::vector<double>& parameters,
                       std::vector<CubicBezier>& out) {
  out.clear();
  if (parameters.empty()) return;
  out.reserve(parameters.size() + 1);
  const std::size_t k = parameters.size() - 1;
  const auto last = c.splitAt(parameters[k]);
  out.push_back(last.second);
  if (k == 0) out.push_back(last.first);
  for (std::size_t i = k; i-- > 0;) {
    const double ti = parameters[i], tn = parameters[i + 1];
    // The first split rescales the parameter, so ti becomes ti / tn: for 0.25 and 0.5 the left
    // half is cut at 0.5 again.
    const auto pieces = c.splitAt(tn).first.splitAt(ti / tn);
    out.push_back(pieces.second);
    if (i == 0) out.push_back(pieces.first);
  }
  // Splitting a line moves the handles off the ends of its pieces. Putting them back lets the
  // pieces still take the shortcuts for retracted handles.
  if (c.handlesRetracted()) {
    for (CubicBezier& piece : out) piece.p1 = piece.p0, piece.p2 = piece.p3;
  }
}

namespace {
// The frame rotation of both rotations; s' is the sine used.
void frameRotation(const GeomPoint& x, const GeomPoint& a, const GeomPoint& b, double sign,
                   GeomPoint& bOut, GeomPoint& xOut) {
  // Level segments need no sine or cosine and keep exact coordinates; this also catches a == b,
  // which would divide by zero below. One pointing left is turned by half a turn about a, the same
  // for either sign.
  if (a.y == b.y) {
    if (a.x <= b.x) {
      bOut = b, xOut = x;
    } else {
      xOut = {2 * a.x - x.x, 2 * a.y - x.y};
      bOut = {2 * a.x - b.x, b.y};
    }
    return;
  }
  const double len = qxgeom::length(b - a);
  const double c = (b.x - a.x) / len, s = sign * (b.y - a.y) / len;
  bOut = {a.x + len, a.y};
  xOut = {a.x + c * (x.x - a.x) - s * (x.y - a.y), a.y + c * (x.y - a.y) + s * (x.x - a.x)};
}
}  // namespace

// With inverse true this equals alignPointToSegment(), which turns b onto the level line through
// a. With false the point turns the other way, while bOut is the same: for a = (0,0), b = (0,2),
// the point (0,1) goes to (-1,0) instead of (1,0).
void rotatePointToSegmentFrame(const GeomPoint& x, const GeomPoint& a, const GeomPoint& b,
                               GeomPoint& bOut, GeomPoint& xOut, bool inverse) {
  frameRotation(x, a, b, inverse ? -1 : 1, bOut, xOut);
}

void alignPointToSegment(const GeomPoint& x, const GeomPoint& a, const GeomPoint& b,
                         GeomPoint& bOut, GeomPoint& xOut) {
  frameRotation(x, a, b, -1, bOut, xOut);
}

GeomPoint rotateVector(const GeomPoint& v, double angle) {
  GeomPoint r = v;
  qxgeom::rotatePoint(r, angle);
  return r;
}

void rotateThreePointsAbout(GeomPoint& in, GeomPoint& anchor, GeomPoint& out,
                            const GeomPoint& centre, double angle) {
  qxgeom::rotatePointAbout(in, centre, angle);
  qxgeom::rotatePointAbout(anchor, centre, angle);
  qxgeom::rotatePointAbout(out, centre, angle);
}

double clampedProjectionOnSegment(const GeomPoint& a, const GeomPoint& b, const GeomPoint& p,
                                  GeomPoint& out) {
  if (a == b) {
    out = a;
    return 0;
  }
  double s, far;
  if (a.y == b.y) {
    s = a.x <= b.x ? p.x : 2 * a.x - p.x;
    far = a.x <= b.x ? b.x : 2 * a.x - b.x;
  } else {
    const double len = qxgeom::length(b - a);
    s = a.x + qxgeom::dot(p - a, b - a) / len;
    far = a.x + len;
  }
  // Beyond either end the end point itself is copied, so callers can compare it exactly with a or
  // b.
  if (s <= a.x) {
    out = a;
    return 0;
  }
  if (s >= far) {
    out = b;
    return 1;
  }
  const double t = (s - a.x) / (far - a.x);
  out = a + (b - a) * t;
  return t;
}

void clearSegment(CubicBezier& c) { c = CubicBezier(); }

}  // namespace twgeom
