#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "qxgeom/Clipping.h"
#include "qxgeom/CurveFit.h"
#include "qxgeom/Subpath.h"

#include "TestPaths.h"

namespace qxgeom {
namespace {

TEST(CompoundContainsTest, ParityOverAllSubpaths) {
  EXPECT_EQ(compoundPathContainsPoint(CompoundPath{}, 0, 0), 0);
  for (FillRule rule : {FillRule::evenOdd, FillRule::nonZero}) {
    const CompoundPath ring =
        pathOf({makeCircleSubpath(0, 0, 10), makeCircleSubpath(0, 0, 5)}, rule);
    EXPECT_EQ(compoundPathContainsPoint(ring, 0, 0), 0);
    EXPECT_EQ(compoundPathContainsPoint(ring, 7, 0.5), 1);
    EXPECT_EQ(compoundPathContainsPoint(ring, 30, 30), 0);
  }
}

TEST(ClipToRegionTest, OpenLinesAgainstACircle) {
  const CompoundPath circle = pathOf({makeCircleSubpath(0, 0, 10)});
  // Crossing twice: the chord inside.
  CompoundPath r = clipPathToRegion(circle, makeLineSubpath({-20, 1}, {20, 1}));
  EXPECT_EQ(r.fillRule, FillRule::evenOdd);
  ASSERT_EQ(r.subpaths.size(), 1u);
  const BezierSubpath& piece = r.subpaths[0];
  EXPECT_FALSE(piece.closed);
  ASSERT_EQ(piece.anchors.size(), 2u);
  const double half = std::sqrt(100.0 - 1.0);
  EXPECT_NEAR(std::fabs(piece.firstPoint().x), half,
              0.05);  // the cubic circle is within 0.03% of round
  EXPECT_NEAR(piece.firstPoint().x, -piece.lastPoint().x, 0.05);
  EXPECT_NEAR(piece.firstPoint().y, 1, 1e-9);
  // Entirely inside, entirely outside.
  r = clipPathToRegion(circle, makeLineSubpath({-2, 0}, {3, 1}));
  ASSERT_EQ(r.subpaths.size(), 1u);
  EXPECT_EQ(r.subpaths[0].firstPoint(), (GeomPoint{-2, 0}));
  EXPECT_EQ(r.subpaths[0].lastPoint(), (GeomPoint{3, 1}));
  EXPECT_TRUE(clipPathToRegion(circle, makeLineSubpath({20, 0}, {30, 1})).subpaths.empty());
}

TEST(ClipToRegionTest, EvenOddRegionLeavesTheOverlapOutside) {
  const CompoundPath region = pathOf(
      {makeRectangleSubpath(0, 0, 10, 10), makeRectangleSubpath(5, 0, 10, 10)}, FillRule::evenOdd);
  const CompoundPath r = clipPathToRegion(region, makeLineSubpath({-1, 5}, {16, 5}));
  ASSERT_EQ(r.subpaths.size(), 2u);
  EXPECT_NEAR(r.subpaths[0].lastPoint().x, 5, 1e-6);
  EXPECT_NEAR(r.subpaths[1].firstPoint().x, 10, 1e-6);
}

TEST(ClipByRegionsTest, MixedSourceKeepsClosedPartFirst) {
  const CompoundPath src =
      pathOf({makeRectangleSubpath(0, 0, 10, 10), makeLineSubpath({-5, 5}, {8, 5})});
  const CompoundPath clip = pathOf({makeRectangleSubpath(5, -5, 20, 20)});
  const CompoundPath r = clipPathByRegions(src, {clip});
  ASSERT_EQ(r.subpaths.size(), 2u);
  EXPECT_TRUE(r.subpaths[0].closed);
  EXPECT_NEAR(std::fabs(subpathSignedArea(r.subpaths[0])), 50, 1e-6);
  EXPECT_FALSE(r.subpaths[1].closed);
  EXPECT_NEAR(r.subpaths[1].firstPoint().x, 5, 1e-9);
  EXPECT_EQ(r.subpaths[1].lastPoint(), (GeomPoint{8, 5}));
  // A closed source equal to its clipping path comes back unchanged.
  const CompoundPath same = clipPathByRegions(clip, {clip});
  EXPECT_TRUE(same.equals(clip));
}

double maxDistanceToFit(const BezierSubpath& s, const std::vector<GeomPoint>& pts) {
  double worst = 0;
  for (const GeomPoint& p : pts) {
    double best = INFINITY;
    for (std::size_t i = 0; i < s.segmentCount(); ++i)
      best = std::min(best, s.segment(i).distanceTo(p));
    worst = std::max(worst, best);
  }
  return worst;
}

TEST(CurveFitTest, FitsWithinTheTolerance) {
  std::vector<GeomPoint> pts;
  for (int i = 0; i <= 200; ++i) {
    const double t = i / 200.0 * 3 * std::numbers::pi;
    pts.push_back({t * 20, 30 * std::sin(t) + 5 * std::sin(5 * t)});
  }
  for (double err : {1.0, 0.25, 0.01}) {
    const BezierSubpath s = fitCubicsToPoints(pts, err);
    EXPECT_FALSE(s.closed);
    EXPECT_EQ(s.firstPoint(), pts.front());
    EXPECT_EQ(s.lastPoint(), pts.back());
    EXPECT_LT(maxDistanceToFit(s, pts), std::sqrt(err)) << err;
  }
}

TEST(CurveFitTest, SmallAndDegenerateInputs) {
  // Three points: one segment, which passes through the middle point whether it lies near
  // the chord or far off it (the least squares have as many unknowns as equations).
  for (const GeomPoint middle : {GeomPoint{4.5, 0.1}, GeomPoint{5, 50}}) {
    const std::vector<GeomPoint> three{{0, 0}, middle, {9, 0}};
    const BezierSubpath fit = fitCubicsToPoints(three, 1);
    EXPECT_EQ(fit.anchors.size(), 2u);
    EXPECT_LT(maxDistanceToFit(fit, three), 1e-9);
  }
  // End tangents that point away from the run make the least-squares handle
  // lengths negative: both handles fall back to a third of the chord.
  std::vector<GeomPoint> row;
  for (int i = 0; i < 10; ++i) row.push_back({double(i), 0});
  const CubicBezier fallback = fitSingleCubic(row, 0, 9, chordLengthParameters(row, 0, 9),
                                              GeomPoint{-1, 0}, GeomPoint{1, 0});
  EXPECT_EQ(fallback.p0, (GeomPoint{0, 0}));
  EXPECT_NEAR(fallback.p1.x, -3, 1e-12);
  EXPECT_NEAR(fallback.p2.x, 12, 1e-12);
  EXPECT_EQ(fallback.p3, (GeomPoint{9, 0}));
  // Coincident points give one degenerate segment and no endless splitting.
  const BezierSubpath same = fitCubicsToPoints(std::vector<GeomPoint>(50, GeomPoint{2, 3}), 1);
  ASSERT_GE(same.anchors.size(), 2u);
  for (const auto& a : same.anchors) EXPECT_EQ(a.point, (GeomPoint{2, 3}));
  EXPECT_EQ(estimatePointTangent(std::vector<GeomPoint>(4, GeomPoint{1, 1}), 2), (GeomPoint{1, 0}));
  // A run of coincident points inside a longer list.
  std::vector<GeomPoint> pts;
  for (int i = 0; i < 10; ++i) pts.push_back({double(i), 0});
  for (int i = 0; i < 20; ++i) pts.push_back({10, 0});
  for (int i = 0; i < 10; ++i) pts.push_back({10, double(i)});
  const BezierSubpath mixed = fitCubicsToPoints(pts, 0.01);
  EXPECT_LT(maxDistanceToFit(mixed, pts), 0.1);
  // Breaks: 0, the last index and repeats are ignored; a short run is straight.
  std::vector<GeomPoint> ten;
  for (int i = 0; i < 10; ++i) ten.push_back({double(i), double(i * i) / 10});
  const BezierSubpath broken = fitCubicsToPoints(ten, 1, {0, 3, 3, 9});
  ASSERT_GE(broken.anchors.size(), 5u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(broken.anchors[k].point, ten[k]);
    EXPECT_EQ(broken.anchors[k].out, ten[k]);
  }
}

}  // namespace
}  // namespace qxgeom
