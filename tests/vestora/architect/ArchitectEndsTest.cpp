// The geometry of one extension and its end styles, checked against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ArchitectFixture.h"
#include "vestora/helpers/BezierHelpers.h"

namespace vestora {
namespace {

using qxgeom::BezierSubpath;
using qxgeom::CubicBezier;
using qxgeom::GeomPoint;

constexpr double kExact = 1e-12;

TEST(ArchitectEnds, StraightExtensionLeavesTheStartBackwards) {
  const CubicBezier segment({0, 0}, {0, 0}, {10, 0}, {10, 0});
  const CubicBezier e = architectExtension(segment, 72, false);
  EXPECT_EQ(e.p0, (GeomPoint{0, 0}));
  EXPECT_NEAR(e.p3.x, -72, kExact);
  EXPECT_NEAR(e.p3.y, 0, kExact);
}

TEST(ArchitectEnds, DashesHalveTowardsTheFarEndWithEqualGaps) {
  const CubicBezier e({0, 0}, {0, 0}, {72, 0}, {72, 0});
  std::vector<CubicBezier> pieces;
  splitIntoDashes(e, 3, 1, pieces);
  ASSERT_EQ(pieces.size(), 3u);
  // Two thirds of 72 in dashes of 4/7, 2/7 and 1/7 of 48; a gap of 8 before each.
  const double dashes[] = {48.0 * 4 / 7, 48.0 * 2 / 7, 48.0 / 7};
  double position = 0;
  for (size_t i = 0; i < 3; ++i) {
    position += 8;
    EXPECT_NEAR(pieces[i].p0.x, position, 1e-9) << i;
    position += dashes[i];
    EXPECT_NEAR(pieces[i].p3.x, position, 1e-9) << i;
  }
  EXPECT_EQ(pieces.back().p3, e.p3);

  // Half styled: a solid piece up to 36, then the dashes in the other half.
  splitIntoDashes(e, 3, 0.5, pieces);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_NEAR(pieces[0].p3.x, 36, 1e-9);
  EXPECT_NEAR(pieces[1].p0.x, 36 + 4, 1e-9);
  EXPECT_EQ(pieces.back().p3, e.p3);
}

TEST(ArchitectEnds, CurvedDashesFollowTheCurveByArcLength) {
  // A quarter circle of radius 100: its arc length is 50 pi.
  const CubicBezier e = qxgeom::makeArcCubic(0, 0, 100, 0, std::acos(-1.0) / 2);
  std::vector<CubicBezier> pieces;
  splitIntoDashes(e, 2, 1, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  const double total = bezierLength(e, 1e-9);
  // Gaps of total / 6, dashes of 2/3 and 1/3 of two thirds of the total.
  const double lengths[] = {total * 4 / 9, total * 2 / 9};
  for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(bezierLength(pieces[i], 1e-9), lengths[i], 0.05);
  EXPECT_EQ(pieces.back().p3, e.p3);
}

TEST(ArchitectEnds, TaperedCapAndBand) {
  const BezierSubpath cap = buildTaperPolygon({0, 0}, {72, 0}, 4, 1);
  ASSERT_EQ(cap.anchors.size(), 3u);
  EXPECT_TRUE(cap.closed);
  EXPECT_NEAR(cap.anchors[0].point.y, 2, kExact);
  EXPECT_NEAR(cap.anchors[0].point.x, 0, kExact);
  EXPECT_EQ(cap.anchors[1].point, (GeomPoint{72, 0}));
  EXPECT_NEAR(cap.anchors[2].point.y, -2, kExact);
  // The base is the stroke's width at the anchor itself.
  EXPECT_NEAR(cap.anchors[0].point.y - cap.anchors[2].point.y, 4, kExact);
  for (const auto& a : cap.anchors) EXPECT_TRUE(a.corner);

  const BezierSubpath band = buildTaperPolygon({0, 0}, {0, 100}, 10, 0.25);
  ASSERT_EQ(band.anchors.size(), 5u);
  // The band runs to 75 at full width, then points.
  EXPECT_NEAR(band.anchors[1].point.y, 75, 1e-9);
  EXPECT_NEAR(std::fabs(band.anchors[1].point.x), 5, 1e-9);
  EXPECT_NEAR(band.anchors[2].point.y, 100, 1e-9);
}

// The outline's start lies half the width away from the extension's start, whether it
// is built as it is (stroke 25) or magnified and brought back (stroke 5).
TEST(ArchitectEnds, CurvedTaperStartsAtHalfTheWidth) {
  const CubicBezier e({0, 0}, {30, 0}, {60, 20}, {80, 50});
  for (double width : {25.0, 5.0}) {
    SCOPED_TRACE(width);
    const BezierSubpath outline = buildCurvedTaper(e, width, 0.5);
    ASSERT_GE(outline.anchors.size(), 3u);
    EXPECT_TRUE(outline.closed);
    EXPECT_NEAR(pointDistance(outline.anchors.front().point, e.p0), width / 2, 1e-6);
    // The point of the taper is the extension's far end.
    double nearest = 1e9;
    for (const auto& a : outline.anchors) nearest = std::min(nearest, pointDistance(a.point, e.p3));
    EXPECT_LT(nearest, 1e-6);
  }
}

TEST(ArchitectEnds, AngleTestForgivesHalfTurnsAndOneWrap) {
  struct Case {
    double a, target, tolerance;
    bool ignore180, matches;
  };
  const Case cases[] = {
      {45, 45, 1, true, true},   {225, 45, 1, true, true},   {225, 45, 1, false, false},
      {0, 45, 1, true, false},   {359.5, 0, 1, false, true}, {46.5, 45, 1, false, false},
      {-135, 45, 1, true, true}, {405, 45, 1, false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(angleMatches(c.a, c.target, c.tolerance, c.ignore180), c.matches)
        << c.a << " " << c.target;
}

}  // namespace
}  // namespace vestora
