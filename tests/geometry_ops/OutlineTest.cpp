/*
 * Checks stroke outlines of a line, a circle and a bent path by ring count, bounds and signed
 * area. Expected areas come from plain geometry, so a ring that is missing, doubled or running the
 * wrong way shows up as a wrong number. The same shapes go through both outlineOpenSubpath, which
 * takes one subpath, and strokeOutlinePath, which takes a whole path, and the results must agree.
 * Ring counts are asserted before any ring is indexed, so a short result ends the test instead of
 * reading past the vector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "qxgeom/Outline.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(OutlineTest, StraightSegmentAgainstItsRectangle) {
  const BezierSubpath line = makeLineSubpath({0, 0}, {100, 0});
  struct Case {
    StrokeCap cap;
    double minX, maxX, area;
  };
  // Width 10 reaches 5 to each side. Butt gives 100 * 10 = 1000, projecting adds 5 at each end for
  // 110 * 10 = 1100, and round adds two half-discs of radius 5, together pi * 25.
  const Case cases[] = {{capButt, 0, 100, 1000},
                        {capProjecting, -5, 105, 1100},
                        {capRound, -5, 105, 1000 + kPi * 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cap);
    const CompoundPath o = outlineOpenSubpath(line, 10, OffsetJoin::miter, c.cap, 4);
    EXPECT_EQ(o.fillRule, FillRule::nonZero);
    ASSERT_EQ(o.subpaths.size(), 1u);
    const BezierSubpath& s = o.subpaths[0];
    EXPECT_TRUE(s.closed);
    const GeomBounds b = subpathBounds(s);
    EXPECT_NEAR(b.minX, c.minX, 1e-9);
    EXPECT_NEAR(b.maxX, c.maxX, 1e-9);
    EXPECT_NEAR(b.minY, -5, 1e-9);
    EXPECT_NEAR(b.maxY, 5, 1e-9);
    // Counter-clockwise, and the area of the rectangle (and half-discs).
    EXPECT_NEAR(subpathSignedArea(s), c.area, 0.05);
  }
  // Through the whole-path entry: the same single ring.
  CompoundPath p;
  p.subpaths.push_back(line);
  const CompoundPath o = strokeOutlinePath(p, 10, OffsetJoin::round, capButt, 4);
  // The two entries differ in fill rule: non-zero from the single-subpath call above, even-odd
  // here.
  EXPECT_EQ(o.fillRule, FillRule::evenOdd);
  ASSERT_EQ(o.subpaths.size(), 1u);
  EXPECT_NEAR(subpathSignedArea(o.subpaths[0]), 1000, 1e-9);
  // A single anchor has no outline.
  BezierSubpath dot;
  dot.anchors.push_back({{1, 1}, {1, 1}, {1, 1}, 1});
  EXPECT_TRUE(outlineOpenSubpath(dot, 10, OffsetJoin::round, capRound, 4).subpaths.empty());
}

TEST(OutlineTest, ClosedCircleGivesAnnulus) {
  CompoundPath p;
  p.subpaths.push_back(makeCircleSubpath(0, 0, 20));
  // An open line beside the circle adds one ring after the circle's two, of area 40 * 4 = 160.
  p.subpaths.push_back(makeLineSubpath({100, 0}, {140, 0}));
  BooleanStatus status{};
  const CompoundPath o = strokeOutlinePath(p, 4, OffsetJoin::round, capButt, 4, &status);
  EXPECT_EQ(status, BooleanStatus::ok);
  ASSERT_EQ(o.subpaths.size(), 3u);
  const double a0 = subpathSignedArea(o.subpaths[0]), a1 = subpathSignedArea(o.subpaths[1]);
  EXPECT_NEAR(a0, kPi * 22 * 22, 2);
  // Radius 20 and width 4 give edges at 22 and 18. The inner ring runs clockwise, so its area is
  // negative and the two sum to the annulus.
  EXPECT_NEAR(a1, -kPi * 18 * 18, 2);
  EXPECT_NEAR(subpathSignedArea(o.subpaths[2]), 160, 1e-9);
  // The direction of the circle does not matter.
  CompoundPath cw;
  cw.subpaths.push_back(reverseSubpath(p.subpaths[0]));
  const CompoundPath ocw = strokeOutlinePath(cw, 4, OffsetJoin::round, capButt, 4, &status);
  EXPECT_EQ(status, BooleanStatus::ok);
  ASSERT_EQ(ocw.subpaths.size(), 2u);
  // Only the sizes are compared, which leaves the direction of the rings open for a clockwise
  // source.
  EXPECT_NEAR(std::fabs(subpathSignedArea(ocw.subpaths[0])), a0, 1e-6);
  EXPECT_NEAR(std::fabs(subpathSignedArea(ocw.subpaths[1])), -a1, 1e-6);
  // A closed subpath outlined on its own gives the same two rings.
  const CompoundPath c = outlineOpenSubpath(p.subpaths[0], 4, OffsetJoin::round, capButt, 4);
  ASSERT_EQ(c.subpaths.size(), 2u);
  // Comparing sums makes the order of the two rings irrelevant.
  EXPECT_NEAR(subpathSignedArea(c.subpaths[0]) + subpathSignedArea(c.subpaths[1]), a0 + a1, 0.5);
}

TEST(OutlineTest, BentOpenPathWithJoins) {
  BezierSubpath l;
  appendBezierToSubpath(SubpathBuilder(l), makeStraightCubic({0, 0}, {10, 0}));
  appendBezierToSubpath(SubpathBuilder(l), makeStraightCubic({10, 0}, {10, 10}));
  // Miter: two rectangles 11 by 2 and 2 by 11 overlapping in a 2 by 2 corner.
  CompoundPath o = outlineOpenSubpath(l, 2, OffsetJoin::miter, capButt, 4);
  ASSERT_EQ(o.subpaths.size(), 1u);
  // 22 + 22 - 4 = 40, the shared corner being counted once.
  EXPECT_NEAR(subpathSignedArea(o.subpaths[0]), 11 * 2 + 2 * 11 - 4, 1e-9);
  // Bevel cuts half of the outer corner square away.
  o = outlineOpenSubpath(l, 2, OffsetJoin::bevel, capButt, 4);
  // The outer corner square is 1 by 1, so the bevel removes 0.5 and leaves 39.5.
  EXPECT_NEAR(subpathSignedArea(o.subpaths[0]), 11 * 2 + 2 * 11 - 4 - 0.5, 1e-9);
}

}  // namespace
}  // namespace qxgeom
