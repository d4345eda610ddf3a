// Curvature, arc recognition, point feet and tangent points, smooth joins.
#include "tracewise/geometry/PointQueries.h"

#include <cmath>
#include <numbers>

#include "qxgeom/CommonNormals.h"
#include "qxgeom/Plane.h"

namespace twgeom {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;

double positiveAngle(double a) { return a < 0 ? a + kTwoPi : a; }

// ---- arc recognition: each bound with its reason ----
// Older hosts drew chords shorter than this as points.
constexpr double kOldHostShortChord = 0.125;
constexpr int kOldHostMajorVersion = 17;
// Handles of a drawn arc are equally long within this.
constexpr double kArcHandleDifference = 0.01;
// The handles' offsets along and across the chord agree within this (symmetry).
constexpr double kArcAsymmetry = 0.25;
// Start and end directions within 0.2 degree of each other make a straight line.
constexpr double kArcParallel = 0.003490658503988659;
constexpr double kArcParallelFromFull = 6.279694648675598;
// An arc sweeps at most a quarter turn (with room for rounding).
constexpr double kArcHalfSweepLimit = 0.7853981643974483;
// The handle length of a true arc and the drawn one agree within 1 % or 0.1 point.
constexpr double kArcHandleRatio = 0.01;
constexpr double kArcHandleLength = 0.1;

// ---- point searches ----
// A piece shorter than this (in parameter) holds one root.
constexpr double kRootRange = 1e-5;
// Most clips per level; the recursion's depth.
constexpr int kClipsPerLevel = 50;
constexpr int kSearchDepth = 64;
// A clip keeping less than this is cut; keeping more than the split share is split.
constexpr double kCutShare = 0.9;
constexpr double kSplitShare = 0.5;
// A split point whose foot condition is this small would cut at a root: moved off it.
constexpr double kSplitAvoidance = 1e-4;
// The end margin of a search that already reported the end as a root.
constexpr double kEndMargin = 1e-5;
// p0 = p2 and p1 = p3 make the conditions vanish identically; the copy is nudged.
constexpr double kDegenerateNudge = 0.001;
// nearestPerpendicularFoot's "nothing yet".
constexpr double kNoDistance = 99999;

// ---- smooth joins ----
constexpr double kJoinMinimumTolerance = 0.0008726646259971648;  // 0.05 degree
constexpr double kJoinHandleDeviation = 0.0015;  // a handle's end may stray this far
constexpr double kJoinShortestHandle = 0.1;
constexpr double kJoinLongHandle = 1.72;
}  // namespace

double radiusOfCurvatureAt(const CubicBezier& c, double t, double& direction, GeomPoint& centre) {
  centre = {};
  double radius;
  if (c.handlesRetracted()) {
    radius = -1;
  } else {
    const BezierPolySegment s = BezierPolySegment::fromCubic(c);
    const GeomPoint v = s.derivativeAt(t), w = s.secondDerivativeAt(t);
    const double A = v.x * v.x + v.y * v.y;
    const double H = w.y * v.x - v.y * w.x;
    if (A == 0) {
      radius = 0;
    } else if (H == 0) {
      radius = -1;
    } else {
      direction = positiveAngle(std::atan2(v.y, v.x));
      centre = s.pointAt(t) + GeomPoint{-v.y, v.x} * (A / H);
      return std::pow(A, 1.5) / std::fabs(H);
    }
  }
  const GeomPoint from = t != 0 ? c.p1 : c.p0, to = t != 0 ? c.p3 : c.p2;
  direction = positiveAngle(std::atan2(to.y - from.y, to.x - from.x));
  return radius;
}

bool asCircularArc(const CubicBezier& c, int hostMajorVersion, double& radius, GeomPoint& centre) {
  radius = -1;
  if (c.p0 == c.p3) return false;
  if (hostMajorVersion < kOldHostMajorVersion && qxgeom::length(c.p3 - c.p0) < kOldHostShortChord)
    return false;
  if (c.p1 == c.p0 || c.p2 == c.p3) return false;
  const double h0 = qxgeom::length(c.p1 - c.p0), h1 = qxgeom::length(c.p2 - c.p3);
  if (std::fabs(h0 - h1) > kArcHandleDifference || isStraight(c)) return false;
  CubicBezier q = c;
  GeomPoint target;
  qxgeom::bezierAlignToHorizontal(c.p0, c.p3, target, q);
  if (q.p0.x >= q.p1.x || q.p2.x >= q.p3.x) return false;
  if ((q.p1.y > q.p0.y && q.p0.y > q.p2.y) || (q.p1.y < q.p0.y && q.p0.y < q.p2.y)) return false;
  if (std::fabs((q.p1.x - q.p0.x) - (q.p3.x - q.p2.x)) > kArcAsymmetry ||
      std::fabs(q.p1.y - q.p2.y) > kArcAsymmetry)
    return false;
  const double startDir = positiveAngle(std::atan2(q.p1.y - q.p0.y, q.p1.x - q.p0.x));
  const double endDir = positiveAngle(std::atan2(q.p3.y - q.p2.y, q.p3.x - q.p2.x));
  const double turn = std::fabs(startDir - endDir);
  if (turn < kArcParallel || turn > kArcParallelFromFull) return false;
  auto folded = [](double a) {
    a = positiveAngle(a);
    return a > kPi ? kTwoPi - a : a;
  };
  const double a0 = folded(std::atan2(q.p1.y - q.p0.y, q.p1.x - q.p0.x));
  const double a1 = folded(std::atan2(q.p2.y - q.p3.y, q.p3.x - q.p2.x));
  const double Q = (a0 + a1) / 2;
  if (Q > kArcHalfSweepLimit) return false;
  const double U = qxgeom::length(c.p3 - c.p0);
  const double V = 2 * U / (3 * std::cos(Q) + 3);
  const double X = (h0 + h1) / 2;
  if (std::fabs(1 - V / X) > kArcHandleRatio && std::fabs(V - X) > kArcHandleLength) return false;
  double direction;
  GeomPoint curvatureCentre;
  radiusOfCurvatureAt(c, 0.5, direction, curvatureCentre);
  radius = U / (2 * std::cos((kPi - 2 * Q) / 2));
  centre = curvatureCentre;
  return true;
}

void pointConditionCoefficients(const CubicBezier& piece, const GeomPoint& p,
                                PointCondition condition, double out[6]) {
  // The landed kit's products are (B - P)·D and (B - P) × D; the tangent condition is
  // D × (B - P), the negation (exact).
  const auto c = condition == PointCondition::foot ? piece.dotTermCoefficients(p)
                                                   : piece.crossTermCoefficients(p);
  for (int i = 0; i < 6; ++i) out[i] = condition == PointCondition::foot ? c[i] : -c[i];
}

void clipPointCondition(const CubicBezier& piece, const GeomPoint& p, PointCondition condition,
                        double& s, double& e) {
  s = 0, e = 1;
  double c[6];
  pointConditionCoefficients(piece, p, condition, c);
  bool allNonPositive = true, allNonNegative = true;
  for (double v : c) {
    if (!(v <= 0)) allNonPositive = false;
    if (!(v >= 0)) allNonNegative = false;
  }
  if (allNonPositive || allNonNegative) {
    s = -1;
    return;
  }
  auto zeroOfEdge = [&c](int i, int k, double& out) {
    if (c[i] != c[k]) out = i / 5.0 - c[i] * (k - i) / (5 * (c[k] - c[i]));
  };
  if (c[0] != 0) {
    int from, to;
    qxgeom::hullCrossingFromStart(c, from, to);
    zeroOfEdge(from, to, s);
  }
  if (c[5] == 0) return;
  int from, to;
  qxgeom::hullCrossingFromEnd(c, from, to);
  zeroOfEdge(from, to, e);
}

void searchPointCondition(const CubicBezier& piece0, double start, double end, const GeomPoint& p,
                          int depth, PointCondition condition, GeometryContext& context) {
  PointFootResults& r = context.feet;
  if (r.count >= kMaxPointFeet) return;
  CubicBezier piece = piece0;
  double length = end - start;
  for (int clip = 0; clip < kClipsPerLevel; ++clip) {
    double s, e;
    clipPointCondition(piece, p, condition, s, e);
    if (s < 0) return;
    if (e - s < kCutShare) {
      if (e < 1) piece = piece.splitAt(e).first;
      if (s > 0) piece = piece.splitAt(s / e).second;
      start = start + s * length;
      length = (e - s) * length;
      if (length < kRootRange) {
        if (r.count < kMaxPointFeet) {
          r.parameters[r.count] = start + length / 2;
          r.points[r.count] = piece.pointAt(0.5);
          ++r.count;
        }
        return;
      }
    }
    if (e - s > kSplitShare && depth > 0) {
      double split = 0.5;
      if (!(std::fabs(piece.distanceGradient(p, split)) > kSplitAvoidance)) {
        for (int k = 9; k >= 1; --k) {  // 0.45, 0.40, ... 0.05
          if (std::fabs(piece.distanceGradient(p, k * 0.05)) >= kSplitAvoidance) {
            split = k * 0.05;
            break;
          }
        }
      }
      const auto [first, second] = piece.splitAt(split);
      searchPointCondition(first, start, start + split * length, p, depth - 1, condition, context);
      searchPointCondition(second, start + split * length, start + length, p, depth - 1, condition,
                           context);
      return;
    }
  }
}

namespace {
double endCondition(const GeomPoint& d, const GeomPoint& q, PointCondition condition) {
  return condition == PointCondition::foot ? qxgeom::dot(d, q) : qxgeom::cross(d, q);
}

void pointSearch(const CubicBezier& c, const GeomPoint& p, PointCondition condition,
                 GeometryContext& context) {
  PointFootResults& r = context.feet;
  r.count = 0;
  CubicBezier copy = c;
  if (c.p0 == c.p2 && c.p1 == c.p3) copy.p1.x += kDegenerateNudge;
  auto store = [&r](double t, const GeomPoint& at) {
    r.parameters[r.count] = t;
    r.points[r.count] = at;
    ++r.count;
  };
  if (!(c.p1 == c.p0) && endCondition(c.p1 - c.p0, c.p0 - p, condition) == 0) {
    store(0, c.p0);
    searchPointCondition(copy.splitAt(kEndMargin).second, kEndMargin, 1, p, kSearchDepth, condition,
                         context);
  } else if (!(c.p2 == c.p3) && endCondition(c.p3 - c.p2, c.p3 - p, condition) == 0) {
    store(1, c.p3);
    searchPointCondition(copy.splitAt(1 - kEndMargin).first, 0, 1 - kEndMargin, p, kSearchDepth,
                         condition, context);
  } else {
    searchPointCondition(copy, 0, 1, p, kSearchDepth, condition, context);
  }
}
}  // namespace

void perpendicularFeetFrom(const CubicBezier& c, const GeomPoint& p, GeometryContext& context) {
  pointSearch(c, p, PointCondition::foot, context);
}

void tangentPointsFrom(const CubicBezier& c, const GeomPoint& p, GeometryContext& context) {
  pointSearch(c, p, PointCondition::tangent, context);
}

bool nearestPerpendicularFoot(const CubicBezier& c, const GeomPoint& p, double tolerance,
                              bool includeEnds, GeometryContext& context) {
  PointFootResults& r = context.feet;
  double best = kNoDistance;
  if (includeEnds) {
    best = qxgeom::length(p - c.p0);
    if (best < tolerance) {
      r.count = 1;
      r.parameters[0] = 0;
      r.points[0] = c.p0;
      return true;
    }
  }
  perpendicularFeetFrom(c, p, context);
  int chosen = -1;
  for (int i = 0; i < r.count; ++i) {
    if (!includeEnds && (r.parameters[i] == 0 || r.parameters[i] == 1)) continue;
    const double d = qxgeom::length(p - r.points[i]);
    if (d < best) {
      best = d;
      chosen = i;
    }
  }
  if (chosen >= 0 && best < tolerance) {
    r.parameters[0] = r.parameters[chosen];
    r.count = 1;
  } else {
    r.count = 0;
  }
  return r.count == 1;
}

double smoothJoinTolerance(double x) {
  if (x != 0 && x < kJoinLongHandle)
    return std::atan(kJoinHandleDeviation / std::max(kJoinShortestHandle, x));
  return kJoinMinimumTolerance;
}

bool joinsSmoothlyWith(const CubicBezier& c, const CubicBezier& next) {
  if (!(c.p3 == next.p0)) return false;
  const double h = qxgeom::length(c.p3 - c.p2), m = qxgeom::length(next.p1 - next.p0);
  double tolerance = kJoinMinimumTolerance;
  if (h > 0 || m > 0)
    tolerance = std::max(kJoinMinimumTolerance, smoothJoinTolerance(std::min(h, m)));
  const double d = c.tangentAngleAt(1) - next.tangentAngleAt(0);
  return std::fabs(d) < tolerance || std::fabs(d) > kTwoPi - tolerance;
}

}  // namespace twgeom
