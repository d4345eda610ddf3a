// Circles touching two paths: the pair solver, the records and the two searches.
#include "tracewise/geometry/TangentCircle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Oracle.h"
#include "tracewise/geometry/TangentPair.h"

namespace {

using namespace twgeom;

double dotP(const GeomPoint& a, const GeomPoint& b) { return a.x * b.x + a.y * b.y; }
double dist(const GeomPoint& a, const GeomPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Plain paths: PathId k + 1 names subpath k.
class PlainPaths : public PathGeometry {
 public:
  std::vector<qxgeom::BezierSubpath> paths;
  PathId add(qxgeom::BezierSubpath p) {
    paths.push_back(std::move(p));
    return paths.size();
  }
  int anchorCount(PathId p) const override { return int(paths[p - 1].anchors.size()); }
  bool isClosed(PathId p) const override { return paths[p - 1].closed; }
  CubicBezier bezier(PathId p, int s) const override { return paths[p - 1].segment(s); }
};

// A path through the segments' ends with their handles (each segment's p0 is the last's p3).
qxgeom::BezierSubpath chain(const std::vector<CubicBezier>& segments, bool closed = false) {
  qxgeom::BezierSubpath s;
  s.closed = closed;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    qxgeom::BezierAnchor a;
    a.point = segments[i].p0;
    a.out = segments[i].p1;
    a.in = i > 0 ? segments[i - 1].p2 : (closed ? segments.back().p2 : segments[i].p0);
    s.anchors.push_back(a);
  }
  if (!closed) {
    qxgeom::BezierAnchor last;
    last.point = last.out = segments.back().p3;
    last.in = segments.back().p2;
    s.anchors.push_back(last);
  }
  return s;
}

CubicBezier line(GeomPoint a, GeomPoint b) {  // handles at thirds: uniform speed
  return CubicBezier(a, a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3), b);
}

// How far a circle misses touching a path at a point: the distance off r, and the
// cosine between the radius and the path's tangent there.
void expectTouches(const PathGeometry& paths, const PathHit& hit, const GeomPoint& centre, double r,
                   const char* what, double cosine = 1e-3) {
  const CubicBezier c = paths.bezier(hit.path, hit.segment);
  const GeomPoint p = twtest::bernsteinPoint(c, hit.t), d = twtest::bernsteinDerivative(c, hit.t);
  EXPECT_LT(dist(p, hit.point), 1e-6) << what;
  EXPECT_NEAR(dist(centre, p), r, 1e-3 * std::max(1.0, r)) << what;
  const double speed = std::hypot(d.x, d.y);
  if (speed > 1e-3)
    EXPECT_LT(std::fabs(dotP(centre - p, d)) / (speed * dist(centre, p)), cosine) << what;
}

// Seeded random pairs of three-segment paths: every fixed-radius circle lies at distance
// r from both paths at its tangent points, touching (radius along the normal).
TEST(TangentCircle, FixedRadiusCirclesTouchBothPathsAtDistanceR) {
  std::mt19937 rng(52);
  std::uniform_real_distribution<double> u(0, 1), size(5, 30);
  int found = 0;
  for (int i = 0; i < 400; ++i) {
    PlainPaths paths;
    auto randomPath = [&](double dx) {
      std::vector<CubicBezier> s;
      GeomPoint at{dx, 0};
      for (int k = 0; k < 3; ++k) {
        CubicBezier c = twtest::randomCubic(rng, twtest::Family::plain);
        c.p0 = at;
        at = c.p3;
        s.push_back(c);
      }
      return paths.add(chain(s));
    };
    const PathId first = randomPath(0), second = randomPath(20);
    const PathHit h1{first, int(u(rng) * 3), u(rng), {}}, h2{second, int(u(rng) * 3), u(rng), {}};
    const double r = size(rng);
    const GeomPoint reference{u(rng) * 100, u(rng) * 100};
    TangentCircleResult result;
    if (!findCircleOfRadius(paths, h1, h2, r, reference, result)) {
      EXPECT_EQ(result.radius, 0);
      continue;
    }
    ++found;
    expectTouches(paths, result.firstTangent, result.centre, r, "first");
    expectTouches(paths, result.secondTangent, result.centre, r, "second");
  }
  EXPECT_GT(found, 200);
}

// Anchored circles touch the first path at the marked point and the second path
// tangentially.
TEST(TangentCircle, AnchoredCirclesTouchAtTheMarkedPoint) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  GeometryContext context;
  int found = 0;
  for (int i = 0; i < 400; ++i) {
    PlainPaths paths;
    const CubicBezier a = twtest::randomCubic(rng, twtest::Family::plain);
    CubicBezier b = twtest::randomCubic(rng, twtest::Family::plain);
    const PathId first = paths.add(chain({a})), second = paths.add(chain({b}));
    const double ta = 0.1 + 0.8 * u(rng), tb = 0.1 + 0.8 * u(rng);
    const PathHit h1{first, 0, ta, a.pointAt(ta)};
    TangentCircleResult result;
    if (!findAnchoredCircle(paths, h1, second, 0, tb, b.pointAt(tb), context, result)) continue;
    ++found;
    EXPECT_EQ(result.firstTangent.point, h1.point);
    expectTouches(paths, result.firstTangent, result.centre, result.radius, "anchor");
    // The second point is the foot from the centre of the step before the last (the
    // secant's convergence bounds the radius, not the foot): tangent to 1e-2.
    expectTouches(paths, result.secondTangent, result.centre, result.radius, "second", 1e-2);
    EXPECT_GE(result.radius, 0.001);
    EXPECT_LE(result.radius, 16384);
  }
  EXPECT_GT(found, 150);
}

TEST(TangentPair, EdgeCases) {
  auto pairOf = [](const CubicBezier& a, const CubicBezier& b) {
    return makeBezierSegmentPair(BezierPolySegment::fromCubic(a), BezierPolySegment::fromCubic(b));
  };
  TangentCircleBest best;
  TangentCircleScorer scorer{{1, 0, 0}, {2, 0, 0}, &best};
  // Farther apart than twice the radius: no overlap.
  EXPECT_FALSE(pairOf(line({0, 0}, {10, 0}), line({0, 30}, {10, 30})).hullsOverlap(10));
  EXPECT_TRUE(pairOf(line({0, 0}, {10, 0}), line({0, 15}, {10, 25})).hullsOverlap(10));
  // Parallel straight bands never cross and hold no corner: no overlap at any distance.
  EXPECT_FALSE(pairOf(line({0, 0}, {10, 0}), line({0, 19}, {10, 19})).hullsOverlap(10));
  // Parallel straight segments at 2r: every seed has parallel normals, none refines.
  const BezierSegmentPair parallel = pairOf(line({0, 0}, {10, 0}), line({0, 20}, {10, 20}));
  EXPECT_EQ(parallel.centreMismatch(0.4, 0.6, 10), kParallelMismatch);
  EXPECT_EQ(parallel.solveFromGrid(10, scorer), 0);
  EXPECT_FALSE(best.found);
  // A refinement ending with both tangent points at a crossing is refused.
  const BezierSegmentPair crossing = pairOf(line({0, 0}, {10, 10}), line({0, 10}, {10, 0}));
  double a, b, mismatch;
  EXPECT_FALSE(
      crossing.refineMeeting(0.5, 0.5, 3, a, b, mismatch, kMeetingTolerance, kMeetingAcceptance));
  // A retracted handle at seed 0: the zero derivative moves the seed to 0.0025 instead of
  // failing, so the refinement ends as one started there (one iteration fewer).
  const CubicBezier retracted(0, 0, 0, 0, 10, 20, 30, 20);
  int solved = 0;
  for (double r = 2; r <= 20; r += 1) {
    const BezierSegmentPair p = pairOf(retracted, line({-20, 40}, {40, 40}));
    double a2, b2, m2;
    const bool fromZero =
        p.refineMeeting(0, 0.5, r, a, b, mismatch, kMeetingTolerance, kMeetingAcceptance);
    const bool fromShift =
        p.refineMeeting(0.0025, 0.5, r, a2, b2, m2, kMeetingTolerance, kMeetingAcceptance);
    EXPECT_EQ(fromZero, fromShift) << r;
    if (fromZero && fromShift) {
      ++solved;
      EXPECT_NEAR(a, a2, 1e-6);
      EXPECT_NEAR(b, b2, 1e-6);
    }
  }
  EXPECT_GT(solved, 2);
  // Parameters leaving [0, 1]: the circle of radius 10 between two lines whose touching
  // points lie beyond the first segment's end is refused even though it converges.
  const BezierSegmentPair beyond = pairOf(line({0, 0}, {10, 0}), line({30, 20}, {40, 20}));
  EXPECT_FALSE(
      beyond.refineMeeting(0.9, 0.1, 10, a, b, mismatch, kMeetingTolerance, kMeetingAcceptance));
}

TEST(TangentCircle, EdgeCases) {
  // Tangent triples on one segment 0.0005 apart are refused, 0.002 apart accepted.
  TangentCircleBest best;
  storeTangentCircle(best, {1, 2, 0.5}, {1, 2, 0.5005}, {0, 0}, 1);
  EXPECT_FALSE(best.found);
  storeTangentCircle(best, {1, 2, 0.5}, {1, 2, 0.502}, {0, 0}, 1);
  EXPECT_TRUE(best.found);

  // Radius 16384 is accepted, 16384.5 is not: a circle anchored on y = 0 touching the
  // line y = 2r.
  GeometryContext context;
  for (const auto& [r, accepted] : {std::pair{16384.0, true}, std::pair{16384.5, false}}) {
    PlainPaths paths;
    const PathId bottom = paths.add(chain({line({-100, 0}, {100, 0})}));
    const PathId top = paths.add(chain({line({-100, 2 * r}, {100, 2 * r})}));
    const PathHit anchor{bottom, 0, 0.5, {0, 0}};
    TangentCircleResult result;
    EXPECT_EQ(findAnchoredCircle(paths, anchor, top, 0, 0.5, {0, 2 * r}, context, result), accepted)
        << r;
    if (accepted) EXPECT_NEAR(result.radius, r, 1e-6);
  }

  // A closed two-anchor second path on another path uses both its segments; the circle
  // may then touch the far segment.
  PlainPaths paths;
  const PathId base = paths.add(chain({line({-50, 0}, {50, 0})}));
  const CubicBezier upper(-10, 30, -10, 36, 10, 36, 10, 30),
      lower(10, 30, 10, 24, -10, 24, -10, 30);
  const PathId lens = paths.add(chain({upper, lower}, true));
  TangentCircleResult result;
  ASSERT_TRUE(
      findAnchoredCircle(paths, {base, 0, 0.5, {0, 0}}, lens, 0, 0.5, {0, 26}, context, result));
  EXPECT_EQ(result.secondTangent.segment, 1);  // the lower arc, nearest the reference
  EXPECT_NEAR(result.radius, 12.75, 1e-3);
  // The same shape on the first hit's own path: only the pointed segment.
  PlainPaths own;
  const PathId ring = own.add(chain({upper, lower}, true));
  ASSERT_TRUE(findAnchoredCircle(own, {ring, 1, 0.5, lower.pointAt(0.5)}, ring, 0, 0.5,
                                 upper.pointAt(0.5), context, result));
  EXPECT_EQ(result.secondTangent.segment, 0);

  // The fixed-radius search prefers by score, not by order: the clicked lower pair has a
  // circle, but the one nearest the reference (touching the upper segments) wins.
  PlainPaths two;
  const PathId left = two.add(chain({line({0, 0}, {0, 40}), line({0, 40}, {0, 80})}));
  const PathId right = two.add(chain({line({30, 0}, {20, 40}), line({20, 40}, {30, 80})}));
  TangentCircleResult circle;
  ASSERT_TRUE(findCircleOfRadius(two, {left, 0, 0.5, {0, 20}}, {right, 0, 0.5, {25, 20}}, 12,
                                 {10, 75}, circle));
  EXPECT_NEAR(circle.radius, 12, 1e-6);
  EXPECT_NEAR(circle.centre.x, 12, 1e-6);
  EXPECT_NEAR(circle.centre.y, 80 - (720 - 12 * std::sqrt(1700.0)) / 10, 1e-6);
  EXPECT_EQ(circle.secondTangent.segment, 1);
}

}  // namespace
