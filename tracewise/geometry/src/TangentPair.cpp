// The segment-pair meeting and tangency solver of the tangent circles.
#include "tracewise/geometry/TangentPair.h"

#include <algorithm>
#include <cmath>

namespace twgeom {

namespace {
// Solves for circles of radius r that touch two cubic segments. The hull test lets callers skip
// pairs before the costly part, which ranks a grid of parameter pairs by centre mismatch and
// refines the best of them. Refinement moves one parameter on each curve until the points r away
// along both normals coincide. The centre is then taken where the normals meet and handed to the
// scorer, whose segments the caller must have set.
constexpr int kRefineSteps = 50;
constexpr double kStartDamping = 0.99;
constexpr double kDampingDecay = 0.99;
// Tangent points closer than this are one point: a circle touching both there is none.
constexpr double kSamePoint = 0.001;
// A derivative this slow (squared) gives no normal: the seed moves towards the middle.
constexpr double kStalledSpeedSquared = 1e-8;
// Together with the shift this pulls a parameter towards 0.5: 0 becomes 0.0025 and 1 becomes
// 0.9975.
constexpr double kSeedPull = 0.995;
constexpr double kSeedShift = 0.0025;
// Radii of curvature beyond this count as straight for the speed ratio.
constexpr double kStraightRadius = 1e6;
constexpr int kGridSide = 6;  // seeds at 0, 0.2, ... 1
constexpr double kGridStep = 0.2;
constexpr int kGridRefined = 32;

// Divides by w, so callers rule out parallel tangents first. With p1 (0,0), t1 (1,0), p2 (5,5) and
// t2 (0,1), w is 1 and the normals meet at (0,5).
GeomPoint normalsMeet(const GeomPoint& p1, const GeomPoint& t1, const GeomPoint& p2,
                      const GeomPoint& t2) {
  // T1·X = T1·P1, T2·X = T2·P2.
  const double w = t2.y * t1.x - t2.x * t1.y;
  const double c1 = qxgeom::dot(t1, p1), c2 = qxgeom::dot(t2, p2);
  return {(c1 * t2.y - c2 * t1.y) / w, (t1.x * c2 - t2.x * c1) / w};
}

GeomPoint towards(const GeomPoint& from, const GeomPoint& to, double r) {
  const GeomPoint d = to - from;
  const double n = qxgeom::length(d);
  if (n <= kZeroLength) return from;
  return from + d * (r / n);
}
}  // namespace

BezierSegmentPair makeBezierSegmentPair(const BezierPolySegment& first,
                                        const BezierPolySegment& second) {
  BezierSegmentPair p;
  p.first = first, p.second = second;
  const double a[8] = {first.x3, first.x2, first.x1, first.x0,
                       first.y3, first.y2, first.y1, first.y0};
  const double b[8] = {second.x3, second.x2, second.x1, second.x0,
                       second.y3, second.y2, second.y1, second.y0};
  std::copy(a, a + 8, p.firstCoefficients);
  std::copy(b, b + 8, p.secondCoefficients);
  return p;
}

bool BezierSegmentPair::hullsOverlap(double r) const {
  GeomPoint e1[16] = {}, e2[16] = {};
  const int n1 = first.grownHullEdges(r, e1), n2 = second.grownHullEdges(r, e2);
  if (n1 <= 1 || n2 <= 1) return false;
  auto box = [](const GeomPoint* e, int n) {
    qxgeom::GeomBounds b = qxgeom::boundsOfPoint(e[0]);
    for (int i = 1; i < 2 * n; ++i) qxgeom::includePoint(b, e[i]);
    return b;
  };
  const auto b1 = box(e1, n1), b2 = box(e2, n2);
  if (b1.minX > b2.maxX || b1.minY > b2.maxY || b2.minX > b1.maxX || b2.minY > b1.maxY)
    return false;
  for (int i = 0; i < n1; ++i)
    for (int j = 0; j < n2; ++j)
      if (segmentsCross(e1[2 * i], e1[2 * i + 1], e2[2 * j], e2[2 * j + 1])) return true;
  // Used once no edges cross, so the hulls are nested or apart and one point settles it. Comparing
  // with the first edge's sign makes the test work for either winding.
  auto inside = [](const GeomPoint* e, int n, const GeomPoint& p) {
    int sign0 = 0;
    for (int i = 0; i < n; ++i) {
      const double c = qxgeom::cross(e[2 * i + 1] - e[2 * i], p - e[2 * i]);
      const int sign = std::fabs(c) < kZeroLength ? 0 : (c > 0 ? 1 : -1);
      if (i == 0) sign0 = sign;
      else if (sign != sign0) return false;
    }
    return true;
  };
  if (n1 > 2) {
    if (inside(e1, n1, second.p0)) return true;
  }
  if (n2 > 2) return inside(e2, n2, first.p0);
  return false;
}

double BezierSegmentPair::centreMismatch(double a, double b, double r) const {
  const GeomPoint p1 = first.pointAt(a), t1 = first.derivativeAt(a);
  const GeomPoint p2 = second.pointAt(b), t2 = second.derivativeAt(b);
  if (std::fabs(t1.x * t2.y - t1.y * t2.x) < kZeroLength) return kParallelMismatch;
  const GeomPoint c = normalsMeet(p1, t1, p2, t2);
  const GeomPoint c1 = p1 + scaleVectorToLength(c - p1, r);
  const GeomPoint c2 = p2 + scaleVectorToLength(c - p2, r);
  return qxgeom::length(c1 - c2);
}

// Writes outA and outB only on success, while mismatch keeps the last measured gap even after a
// failure. a and b may leave 0 to 1 on the way; the range is checked only when a result is about
// to be accepted.
bool BezierSegmentPair::refineMeeting(double a, double b, double r, double& outA, double& outB,
                                      double& mismatch, double tolerance, double acceptance) const {
  double damping = kStartDamping;
  bool measured = false;
  double last = 0;
  for (int iteration = 1; iteration <= kRefineSteps; ++iteration) {
    const GeomPoint p1 = first.pointAt(a), p2 = second.pointAt(b);
    if (qxgeom::length(p1 - p2) < kSamePoint) return false;
    const GeomPoint t1 = first.derivativeAt(a), t2 = second.derivativeAt(b);
    if (qxgeom::squaredLength(t1) < kStalledSpeedSquared) {
      a = kSeedPull * a + kSeedShift;
      continue;
    }
    if (qxgeom::squaredLength(t2) < kStalledSpeedSquared) {
      b = kSeedPull * b + kSeedShift;
      continue;
    }
    if (std::fabs(t1.x * t2.y - t2.x * t1.y) < kZeroLength) return false;
    const GeomPoint c = normalsMeet(p1, t1, p2, t2);
    const GeomPoint c1 = towards(p1, c, r), c2 = towards(p2, c, r);
    last = qxgeom::length(c1 - c2);
    measured = true;
    mismatch = last;
    if (last <= tolerance) {
      if (a >= 0 && a <= 1 && b >= 0 && b <= 1) {
        outA = a, outB = b;
        return true;
      }
      return false;
    }
    // The lines through c1 along T1 and through c2 along T2 meet at X.
    const double w = t1.y * t2.x - t2.y * t1.x;
    if (std::fabs(w) < kZeroLength) return false;
    const GeomPoint x = normalsMeet(c1, qxgeom::rot(t1), c2, qxgeom::rot(t2));
    auto speedRatio = [](const GeomPoint& p, const GeomPoint& t, const GeomPoint& s,
                         const GeomPoint& onOffset) {
      const double n = qxgeom::length(t);
      // Signed radius of curvature, with k as its centre. The offset curve runs slower or faster
      // than the curve itself: for radius 10, an offset of 4 towards k gives 0.6 and away from it
      // 1.4.
      const double radius = n * n * n / (t.x * s.y - t.y * s.x);
      if (!std::isfinite(radius) || std::fabs(radius) > kStraightRadius) return 1.0;
      const GeomPoint k = p + GeomPoint{-t.y, t.x} * (radius / n);
      return qxgeom::length(k - onOffset) / std::fabs(radius);
    };
    const double v1 = speedRatio(p1, t1, first.secondDerivativeAt(a), c1);
    const double v2 = speedRatio(p2, t2, second.secondDerivativeAt(b), c2);
    // A last pass that gets here measures without moving, so the gap judged after the loop belongs
    // to the current a and b.
    if (iteration < kRefineSteps) {
      // Lengths carry no sign, so the dot product restores which way along the tangent X lies.
      const double s1 = qxgeom::dot(t1, x - c1) > 0 ? 1 : -1;
      const double s2 = qxgeom::dot(t2, x - c2) > 0 ? 1 : -1;
      a += qxgeom::length(x - c1) / qxgeom::length(t1) * s1 * damping / v1;
      b += qxgeom::length(x - c2) / qxgeom::length(t2) * s2 * damping / v2;
    }
    damping *= kDampingDecay;
  }
  // last starts at 0, so without measured a seed that stalled on every pass would look perfect.
  // The negated comparison also rejects NaN.
  if (!measured || !(last < acceptance)) return false;
  if (qxgeom::length(first.pointAt(a) - second.pointAt(b)) < kSamePoint) return false;
  if (a < 0 || a > 1 || b < 0 || b > 1) return false;
  outA = a, outB = b;
  return true;
}

// r plays no part here: the centre is r from both points only as closely as refinement brought it.
// centre is untouched on failure.
bool BezierSegmentPair::normalsIntersection(double a, double b, GeomPoint& centre) const {
  const GeomPoint t1 = first.derivativeAt(a), t2 = second.derivativeAt(b);
  const double w = t2.y * t1.x - t2.x * t1.y;
  if (std::fabs(w) < kZeroLength) return false;
  centre = normalsMeet(first.pointAt(a), t1, second.pointAt(b), t2);
  return true;
}

int BezierSegmentPair::solveFromGrid(double r, TangentCircleScorer& scorer) const {
  struct Seed {
    double a = 0, b = 0, mismatch = 0;
  };
  Seed seeds[kGridSide * kGridSide];
  for (int i = 0; i < kGridSide; ++i)
    for (int j = 0; j < kGridSide; ++j) {
      Seed& s = seeds[i * kGridSide + j];
      s.a = i * kGridStep, s.b = j * kGridStep;
      s.mismatch = centreMismatch(s.a, s.b, r);
    }
  std::stable_sort(std::begin(seeds), std::end(seeds), [](const Seed& x, const Seed& y) {
    return std::fabs(x.mismatch) < std::fabs(y.mismatch);
  });
  int successes = 0;
  // The four worst-ranked of the 36 seeds are left out.
  for (int k = 0; k < kGridRefined; ++k) {
    double a, b, mismatch = 0;
    if (!refineMeeting(seeds[k].a, seeds[k].b, r, a, b, mismatch, kMeetingTolerance,
                       kMeetingAcceptance))
      continue;
    GeomPoint centre;
    if (!normalsIntersection(a, b, centre)) continue;
    scorer.offer(a, b, centre, first.pointAt(a), second.pointAt(b));
    // Several seeds can end at the same circle and each one counts, so the total shows that there
    // was a meeting, not how many circles exist.
    ++successes;
  }
  return successes;
}

}  // namespace twgeom
