// Arcs and rounded corners on cubics drawn here from circle geometry (the handle length
// 4/3 tan(sweep / 4) r of a circular arc), and the Shape row with rounded corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "seekswap/match/RoundedCorners.h"
#include "seekswap/match/ShapeRecognition.h"

namespace seekswap {
namespace {

constexpr double kPi = std::numbers::pi;

// The cubic of a circular arc about (cx, cy) of radius r from angle a0 through `sweep`,
// its handles scaled by `first` and `second`.
ArcCubic arc(double cx, double cy, double r, double a0, double sweep, double first = 1,
             double second = 1) {
  const double k = 4.0 / 3.0 * std::tan(sweep / 4) * r;
  const double a1 = a0 + sweep;
  // Anchors on a 1e-9 grid, so that an arc meets a straight side exactly.
  const auto snap = [](double x) { return std::round(x * 1e9) / 1e9; };
  const HostRealPoint p0{snap(cx + r * std::cos(a0)), snap(cy + r * std::sin(a0))};
  const HostRealPoint p3{snap(cx + r * std::cos(a1)), snap(cy + r * std::sin(a1))};
  return {p0, HostRealPoint{p0.h - first * k * std::sin(a0), p0.v + first * k * std::cos(a0)},
          HostRealPoint{p3.h + second * k * std::sin(a1), p3.v - second * k * std::cos(a1)}, p3};
}

TEST(SeekswapArcs, AQuarterCircleIsAnArcOfTheCirclesOwnHandles) {
  const ArcTest a = testArcSegment(arc(0, 0, 10, 0, kPi / 2), 1);
  ASSERT_TRUE(a.arc);
  EXPECT_EQ(a.kind, 0);
  EXPECT_TRUE(a.quarter);
  EXPECT_NEAR(a.radius, 10, 1e-9);
  // The cubic is no exact circle: its centre of curvature at the middle is near the centre.
  EXPECT_NEAR(a.centre.h, 0, 0.05);
  EXPECT_NEAR(a.centre.v, 0, 0.05);
  // An eighth of a circle turns through less than a quarter.
  const ArcTest eighth = testArcSegment(arc(0, 0, 10, 0, kPi / 4), 1);
  ASSERT_TRUE(eighth.arc);
  EXPECT_FALSE(eighth.quarter);
}

TEST(SeekswapArcs, StraightAndSCurvesAreNoArcs) {
  EXPECT_FALSE(testArcSegment({HostRealPoint{0, 0}, {3, 0}, {7, 0}, {10, 0}}, 100).arc);
  EXPECT_FALSE(testArcSegment({HostRealPoint{0, 0}, {3, 3}, {7, -3}, {10, 0}}, 100).arc);
}

// Handles 1.01 and 1/1.01 of the circle's: a ratio of 1.0201, over the limit 1.02 at
// tolerance 1 and within 1.3 at 100.
TEST(SeekswapArcs, TheHandleRatioLimitFollowsTheTolerance) {
  const ArcCubic uneven = arc(0, 0, 10, 0, kPi / 2, 1.01, 1 / 1.01);
  EXPECT_FALSE(testArcSegment(uneven, 1).arc);
  EXPECT_TRUE(testArcSegment(uneven, 100).arc);
}

// Radius over chord is 1 / (2 sin(sweep / 2)): 63.7 at 0.9 degrees (refused), 57.3 at 1.
TEST(SeekswapArcs, AnArcFlatterThanSixtyChordsIsRefused) {
  EXPECT_FALSE(testArcSegment(arc(0, 0, 1000, 0, 0.9 * kPi / 180), 1).arc);
  EXPECT_TRUE(testArcSegment(arc(0, 0, 1000, 0, 1.0 * kPi / 180), 1).arc);
}

ShapePath pathOf(const std::vector<ArcCubic>& pieces) {
  ShapePath p;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const ArcCubic& b = pieces[i];
    const ArcCubic& before = pieces[(i + pieces.size() - 1) % pieces.size()];
    p.push_back({b[0], before[2], b[1], 1});
  }
  return p;
}
ArcCubic line(HostRealPoint a, HostRealPoint b) { return {a, a, b, b}; }

TEST(SeekswapArcs, TwoEighthCirclesMakeOneCorner) {
  const ArcCubic first = arc(0, 0, 10, 0, kPi / 4), second = arc(0, 0, 10, kPi / 4, kPi / 4);
  ShapePath open = {{first[0], first[0], first[1], 1},
                    {first[3], first[2], second[1], 1},
                    {second[3], second[2], second[3], 1}};
  const std::vector<RoundedCorner> corners = findRoundedCorners(1, open, false);
  ASSERT_EQ(corners.size(), 1u);
  EXPECT_EQ(corners[0].start, 0);
  EXPECT_EQ(corners[0].end, 2);
  EXPECT_NEAR(corners[0].radius, 10, 1e-9);
}

// A 40 x 20 rectangle with corners of radius 5, starting at a straight side or at the end
// of a corner.
ShapePath roundedRectangle(int rotateBy) {
  const double r = 5;
  std::vector<ArcCubic> pieces = {line({5, 0}, {35, 0}),   arc(35, 5, r, -kPi / 2, kPi / 2),
                                  line({40, 5}, {40, 15}), arc(35, 15, r, 0, kPi / 2),
                                  line({35, 20}, {5, 20}), arc(5, 15, r, kPi / 2, kPi / 2),
                                  line({0, 15}, {0, 5}),   arc(5, 5, r, kPi, kPi / 2)};
  std::rotate(pieces.begin(), pieces.begin() + rotateBy, pieces.end());
  return pathOf(pieces);
}

TEST(SeekswapRoundedShapes, ARoundedRectangleIsARectangleWithTheSwitchOn) {
  for (int start : {0, 2, 3}) {
    SCOPED_TRACE(start);
    const ShapePath p = roundedRectangle(start);
    ASSERT_EQ(p.size(), 8u);
    ShapeFit fit;
    int32_t corners = 0;
    ASSERT_TRUE(sharpenRoundedCorners(p, 1, fit, corners));
    EXPECT_EQ(corners, 4);
    EXPECT_EQ(fit.kind, kRectangleShape);
    EXPECT_TRUE(matchesShape(kRectangleShape, p, true, 1, 3, 100, 1, true));
    EXPECT_FALSE(matchesShape(kRectangleShape, p, true, 1, 3, 100, 1, false));
    EXPECT_FALSE(matchesShape(kSquareShape, p, true, 1, 3, 100, 1, true));  // 2 : 1
    EXPECT_FALSE(matchesShape(kPolygonShape, p, true, 1, 4, 4, 1, true));  // not square enough
  }
}

TEST(SeekswapRoundedShapes, SharpShapesCirclesAndStadiumsFailWithTheSwitchOn) {
  const ShapePath sharp = {{{0, 0}, {0, 0}, {0, 0}, 1},
                           {{10, 0}, {10, 0}, {10, 0}, 1},
                           {{10, 10}, {10, 10}, {10, 10}, 1},
                           {{0, 10}, {0, 10}, {0, 10}, 1}};
  EXPECT_TRUE(matchesShape(kSquareShape, sharp, true, 1, 3, 100));
  EXPECT_FALSE(matchesShape(kSquareShape, sharp, true, 1, 3, 100, 1, true));
  // Four quarter arcs: the corners touch, with no straight side between them.
  const ShapePath circle = pathOf({arc(0, 0, 10, 0, kPi / 2), arc(0, 0, 10, kPi / 2, kPi / 2),
                                   arc(0, 0, 10, kPi, kPi / 2), arc(0, 0, 10, 3 * kPi / 2, kPi / 2),
                                   line({10, 0}, {10, 0})});
  ShapeFit fit;
  int32_t corners = 0;
  EXPECT_FALSE(sharpenRoundedCorners(circle, 1, fit, corners));
  // A stadium: its ends are half circles of two quarters whose edges are parallel.
  const ShapePath stadium = pathOf(
      {line({10, 0}, {30, 0}), arc(30, 10, 10, -kPi / 2, kPi / 2), arc(30, 10, 10, 0, kPi / 2),
       line({30, 20}, {10, 20}), arc(10, 10, 10, kPi / 2, kPi / 2), arc(10, 10, 10, kPi, kPi / 2)});
  EXPECT_FALSE(sharpenRoundedCorners(stadium, 1, fit, corners));
}

}  // namespace
}  // namespace seekswap
