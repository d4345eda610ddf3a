// Vestora's cubic routines against independent answers: sampled curves, closed forms,
// and the exact contacts of shared end points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vestora/helpers/BezierHelpers.h"

namespace vestora {
namespace {


// Nearest distance from p to the curve by dense sampling: an oracle independent of the
// clipping search.
double sampledDistance(const CubicBezier& c, const GeomPoint& p) {
  double best = 1e300;
  for (int i = 0; i <= 20000; ++i) best = std::min(best, pointDistance(c.pointAt(i / 20000.0), p));
  return best;
}

TEST(BezierHelpers, SubsegmentAndLengths) {
  CubicBezier c(0, 0, 10, 30, 40, 30, 50, 0);
  // A piece of the curve lies on the curve; an extrapolated piece continues it.
  CubicBezier piece = bezierSubsegment(c, 0.25, 0.75);
  for (double s : {0.0, 0.3, 1.0}) {
    GeomPoint a = piece.pointAt(s), b = c.pointAt(0.25 + 0.5 * s);
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
  }
  GeomPoint beyond = bezierSubsegment(c, 0, 2).pointAt(0.75);
  GeomPoint expected = c.pointAt(1.5);
  EXPECT_NEAR(beyond.x, expected.x, 1e-9);
  EXPECT_NEAR(beyond.y, expected.y, 1e-9);

  // Arc length against a fine polyline.
  double polyline = 0;
  for (int i = 0; i < 100000; ++i)
    polyline += pointDistance(c.pointAt(i / 100000.0), c.pointAt((i + 1) / 100000.0));
  EXPECT_NEAR(bezierLength(c, 1e-4), polyline, 1e-3);
  // The estimate is exact for a straight line.
  CubicBezier line(0, 0, 1, 0, 2, 0, 3, 0);
  EXPECT_DOUBLE_EQ(bezierLengthEstimate(line), 3);
}

TEST(BezierHelpers, WalkingAlongAPathByLength) {
  // Two straight segments of length 10: (0,0)-(10,0)-(10,10).
  std::vector<CubicBezier> cubics = {CubicBezier(0, 0, 10.0 / 3, 0, 20.0 / 3, 0, 10, 0),
                                     CubicBezier(10, 0, 10, 10.0 / 3, 10, 20.0 / 3, 10, 10)};
  MeasuredPath open = measurePath(cubics, false, 0.01);
  EXPECT_NEAR(open.totalLength, 20, 1e-9);
  int index = -1;
  double t = -1;
  pathParameterAtLength(15, open, index, t);
  EXPECT_EQ(index, 1);
  EXPECT_NEAR(t, 0.5, 1e-9);
  pathParameterAtLength(10, open, index, t);  // a running sum equal to s stops there
  EXPECT_EQ(index, 0);
  EXPECT_NEAR(t, 1, 1e-9);
  pathParameterAtLength(-1, open, index, t);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(t, 0);
  pathParameterAtLength(25, open, index, t);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(t, 1);

  EXPECT_NEAR(pathTangentAtLength(5, open, cubics), 0, 1e-9);
  EXPECT_NEAR(pathTangentAtLength(15, open, cubics), std::numbers::pi / 2, 1e-9);
  EXPECT_NEAR(pathTangentAtLength(-3, open, cubics), 0, 1e-9);  // open: clamped to the start
  MeasuredPath closed = measurePath(cubics, true, 0.01);
  EXPECT_NEAR(pathTangentAtLength(35, closed, cubics), std::numbers::pi / 2, 1e-9);  // wraps around
  EXPECT_NEAR(pathTangentAtLength(-5, closed, cubics), std::numbers::pi / 2, 1e-9);
  // A closed path of no length does not loop forever.
  std::vector<CubicBezier> dot = {CubicBezier(1, 1, 1, 1, 1, 1, 1, 1)};
  MeasuredPath none = measurePath(dot, true, 0.01);
  pathTangentAtLength(4, none, dot);
}

TEST(BezierHelpers, IntersectionsOfTwoCubics) {
  BezierScratch s;
  // A crossing S and a straight line: every intersection lies on both curves.
  CubicBezier a(0, 0, 30, 100, 70, -100, 100, 0);
  CubicBezier b(0, 5, 33, 5, 66, -5, 100, -5);
  bezierIntersect(s, a, b);
  ASSERT_GE(s.intersectionCount, 1);
  for (int i = 1; i <= s.intersectionCount; ++i) {
    GeomPoint pa = a.pointAt(s.intersections[i].tA), pb = b.pointAt(s.intersections[i].tB);
    EXPECT_LT(pointDistance(pa, pb), 1e-3) << i;
  }
  EXPECT_EQ(s.intersectionCount, 3);

  // Sharing only an end point: one contact with exact parameters, nothing close to it.
  CubicBezier c(0, 0, 10, 20, 20, 20, 30, 0);
  CubicBezier d(30, 0, 40, -20, 50, -20, 60, 0);
  bezierIntersect(s, c, d);
  ASSERT_EQ(s.intersectionCount, 1);
  EXPECT_EQ(s.intersections[1].tA, 1);
  EXPECT_EQ(s.intersections[1].tB, 0);

  // Identical curves and a single point give none.
  bezierIntersect(s, c, c);
  EXPECT_EQ(s.intersectionCount, 0);
  bezierIntersect(s, c, CubicBezier(15, 15, 15, 15, 15, 15, 15, 15));
  EXPECT_EQ(s.intersectionCount, 0);
  // Far apart: none.
  bezierIntersect(s, c, CubicBezier(100, 100, 110, 120, 120, 120, 130, 100));
  EXPECT_EQ(s.intersectionCount, 0);
}

TEST(BezierHelpers, NearestPointAndHitTest) {
  BezierScratch s;
  CubicBezier c(0, 0, 20, 40, 60, 40, 80, 0);
  for (GeomPoint p : {GeomPoint{40, 60}, GeomPoint{10, -5}, GeomPoint{90, 10}, GeomPoint{40, 0}}) {
    bezierNearestPoint(s, c, p);
    ASSERT_GE(s.candidateCount, 1);
    double best = 1e300;
    for (int i = 0; i < s.candidateCount; ++i)
      best = std::min(best, pointDistance(s.candidates[i].point, p));
    double oracle = sampledDistance(c, p);
    // Candidates are interior stationary points; an end point can be nearer.
    double ends = std::min(pointDistance(c.p0, p), pointDistance(c.p3, p));
    EXPECT_NEAR(std::min(best, ends), oracle, 1e-3) << p.x << "," << p.y;
  }
  GeomPoint top = c.pointAt(0.5);
  EXPECT_TRUE(bezierHitTest(s, c, {top.x, top.y + 0.5}, 1));
  EXPECT_EQ(s.candidateCount, 1);
  EXPECT_NEAR(s.candidates[0].t, 0.5, 1e-4);
  EXPECT_FALSE(bezierHitTest(s, c, {top.x, top.y + 3}, 1));
  EXPECT_EQ(s.candidateCount, 0);
  EXPECT_TRUE(bezierHitTest(s, c, {0.2, 0.2}, 1));  // within reach of the start
  EXPECT_EQ(s.candidates[0].t, 0);

  // Nearest point over host segment lists: an anchor or a curve point.
  std::vector<std::vector<PathSegmentRecord>> lists(1);
  lists[0].push_back({{0, 0}, {0, 0}, {20, 40}, 0});
  lists[0].push_back({{80, 0}, {60, 40}, {80, 0}, 0});
  GeomPoint nearest;
  double d = nearestPointOnSubpaths(s, lists, {40, 60}, nearest);
  EXPECT_NEAR(d, sampledDistance(c, {40, 60}), 1e-3);
  d = nearestPointOnSubpaths(s, lists, {82, -4}, nearest);  // beyond the end, along its tangent
  EXPECT_EQ(nearest, (GeomPoint{80, 0}));
}

TEST(BezierHelpers, RootsCurvatureAndInflections) {
  double roots[3];
  EXPECT_EQ(bezierSolveYZero(CubicBezier(0, 0, 1, 0, 2, 0, 3, 0), roots), 0);
  // y(t) crosses zero three times: every root found makes y vanish.
  CubicBezier wave(0, -1, 1, 3, 2, -3, 3, 1);
  int n = bezierSolveYZero(wave, roots);
  ASSERT_EQ(n, 3);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(wave.pointAt(roots[i]).y, 0, 1e-9);
  // One crossing inside, two outside [0, 1].
  n = bezierSolveYZero(CubicBezier(0, -1, 1, -1, 2, 1, 3, 1), roots);
  ASSERT_EQ(n, 3);
  EXPECT_NEAR(
      std::min({std::fabs(roots[0] - 0.5), std::fabs(roots[1] - 0.5), std::fabs(roots[2] - 0.5)}),
      0, 1e-9);
  // Straight in y (b3 = 0): still answered, near the true crossing at 1/3.
  CubicBezier straight(0, -1, 1, 0, 2, 1, 3, 2);
  n = bezierSolveYZero(straight, roots);
  bool found = false;
  for (int i = 0; i < n; ++i)
    found = found || (std::fabs(roots[i] - 1.0 / 3) < 1e-5 &&
                      std::fabs(straight.pointAt(roots[i]).y) < 1e-5);
  EXPECT_TRUE(found);

  EXPECT_EQ(bezierCurvatureAt(CubicBezier(0, 0, 0, 0, 10, 0, 10, 0), 0.5), 0);
  double k = 0.5523;
  CubicBezier quarter(10, 0, 10, 10 * k, 10 * k, 10, 0, 10);
  EXPECT_NEAR(std::fabs(bezierCurvatureAt(quarter, 0.5)), 0.1, 1e-3);

  BezierScratch s;
  bezierInflections(s, CubicBezier(0, 0, 10, 10, 20, -10, 30, 0));
  orderInflectionParameters(s);
  EXPECT_NEAR(s.inflections[0], 0.5, 1e-12);
  bezierInflections(s, quarter);
  orderInflectionParameters(s);
  EXPECT_FALSE(s.inflections[0] > 0 && s.inflections[0] < 1);
}

TEST(BezierHelpers, ShapeTests) {
  double angle = 0;
  // Handles on the chord, even beyond its ends, count as straight.
  EXPECT_TRUE(bezierIsStraight(CubicBezier(0, 0, -5, -5, 15, 15, 10, 10), angle));
  EXPECT_NEAR(angle, std::numbers::pi / 4, 1e-12);
  EXPECT_TRUE(bezierIsStraight(CubicBezier(0, 0, 0, 0, 0, 0, -10, 0), angle));
  EXPECT_NEAR(angle, std::numbers::pi, 1e-12);
  EXPECT_FALSE(bezierIsStraight(CubicBezier(0, 0, 5, 1, 7, 0, 10, 0), angle));

  double b[4];
  CubicBezier arch(0, 0, 0, 40, 80, 40, 80, 0);
  bezierTightBounds(arch, b);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[1], 80);
  EXPECT_NEAR(b[2], 30, 1e-12);  // the top of the arch, not its handles
  EXPECT_EQ(b[3], 0);

  // An extension continues the curve backwards from its start by the asked length.
  CubicBezier line(0, 0, 10, 0, 20, 0, 30, 0);
  double t = 0;
  CubicBezier ext;
  bezierExtendByLength(line, 5, t, ext);
  EXPECT_EQ(ext.p0, line.p0);
  EXPECT_NEAR(ext.p3.x, -5, 0.05);
  EXPECT_NEAR(ext.p3.y, 0, 1e-9);
}

// The extension of a curve that reaches the length within the first rounds is the one
// of growing by half a unit without end; a nearly straight curve extended by 16000 is cut
// at that arc length after few rounds.
TEST(BezierHelpers, ExtensionGrowsLinearlyThenGeometrically) {
  auto halfUnitSteps = [](const CubicBezier& c, double length, int& rounds) {
    const CubicBezier reversed(c.p3, c.p2, c.p1, c.p0);
    CubicBezier piece;
    rounds = 0;
    for (double d = 2; d <= 1e6; d += 0.5) {
      ++rounds;
      piece = bezierSubsegment(reversed, 1, d);
      if (bezierLengthEstimate(piece) >= 2 * length) break;
    }
    return piece;
  };
  const CubicBezier curve(0, 0, 30, 40, 70, 40, 100, 0);
  for (double length : {5.0, 72.0, 400.0}) {
    SCOPED_TRACE(length);
    int rounds = 0;
    const CubicBezier expectedPiece = halfUnitSteps(curve, length, rounds);
    ASSERT_LT(rounds, 124);
    double t = 0;
    CubicBezier ext;
    bezierExtendByLength(curve, length, t, ext);
    EXPECT_EQ(ext, expectedPiece.splitAt(t).first);
  }
  const CubicBezier nearlyStraight(0, 0, 10, 1e-6, 20, -1e-6, 30, 0);
  int rounds = 0;
  halfUnitSteps(nearlyStraight, 16000, rounds);
  EXPECT_GT(rounds, 2000);  // what the old growth took
  double t = 0;
  CubicBezier ext;
  bezierExtendByLength(nearlyStraight, 16000, t, ext);
  EXPECT_EQ(ext.p0, nearlyStraight.p0);
  EXPECT_NEAR(bezierLength(ext, 1e-6), 16000, 16);
  EXPECT_LT(ext.p3.x, -15900);
}

TEST(BezierHelpers, PointsAndLines) {
  GeomPoint p;
  ASSERT_TRUE(intersectLines({0, 0}, {10, 10}, {0, 10}, {10, 0}, p));
  EXPECT_EQ(p, (GeomPoint{5, 5}));
  EXPECT_FALSE(intersectLines({0, 0}, {1, 0}, {0, 1}, {1, 1}, p));
  GeomPoint foot;
  EXPECT_DOUBLE_EQ(projectPointOnLine({0, 0}, {10, 0}, {20, 3}, foot), 3);
  EXPECT_EQ(foot, (GeomPoint{20, 0}));  // not limited to the segment
  GeomPoint q{10, 0};
  rotatePointAbout(q, {0, 0}, std::numbers::pi / 2);
  EXPECT_NEAR(q.x, 0, 1e-12);
  EXPECT_NEAR(q.y, -10, 1e-12);  // the rotation turns clockwise in y-up terms
  EXPECT_NEAR(angleBetweenPoints({0, 0}, {0, -1}), 1.5 * std::numbers::pi, 1e-12);
  EXPECT_NEAR(angleDifference(0.1, 2 * std::numbers::pi - 0.1), 0.2, 1e-12);
  EXPECT_EQ(lerpPoint({0, 0}, 0.25, {8, 4}), (GeomPoint{2, 1}));
}

}  // namespace
}  // namespace vestora
