// The Curvature Visualizer's geometry without the host: the comb of a quarter circle
// against its closed form (height scale / radius, the normal's turn per polygon), the
// split at an inflection, the length limit and the colour-scheme positions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "vestora/curvature/effect/CurvatureSampling.h"

namespace vestora {
namespace {

// A quarter circle of radius r about the origin as one cubic, counter-clockwise from
// (r, 0); handles 0.5522847498 of the radius long.
CubicBezier quarterCircle(double r) {
  const double h = 0.5522847498 * r;
  return CubicBezier(r, 0, r, h, h, r, 0, r);
}

double height(const CurvaturePolygon& p, int end) {
  // Quadrilaterals are C0, O0, O1, C1: the offset sides are 0-1 and 3-2.
  const GeomPoint& c = end == 0 ? p.points[0] : p.points[3];
  const GeomPoint& o = end == 0 ? p.points[1] : p.points[2];
  return std::hypot(o.x - c.x, o.y - c.y);
}

std::vector<CurvaturePolygon> comb(const CubicBezier& c, const CurvatureSampling& s) {
  std::vector<CurvaturePiece> pieces;
  splitAtInflections(c, 0, pieces);
  std::vector<CurvaturePolygon> polygons;
  for (const CurvaturePiece& piece : pieces) sampleCurvaturePiece(piece.cubic, s, polygons);
  return polygons;
}

TEST(CurvatureSampling, QuarterCircleCombByQuality) {
  struct Case {
    int32_t quality;
    size_t polygons;
  };
  // The counts a user of the effect knows for this curve; the normal turns by a quarter
  // turn in all, so about (pi / 2) / angle limit polygons.
  for (const Case& c : {Case{1, 32}, Case{5, 242}, Case{10, 500}}) {
    CurvatureSampling s;
    s.scale = 1000;
    s.quality = c.quality;
    const std::vector<CurvaturePolygon> polygons = comb(quarterCircle(100), s);
    EXPECT_EQ(polygons.size(), c.polygons) << "quality " << c.quality;
    const double expected = s.scale / 100;  // scale times the curvature 1 / r
    for (const CurvaturePolygon& p : polygons) {
      ASSERT_EQ(p.count, 4);
      EXPECT_NEAR(height(p, 0), expected, 0.03 * expected);
      EXPECT_NEAR(p.value, expected, 0.03 * expected);
      // Outside the circle: the offset points lie farther from the centre.
      EXPECT_GT(std::hypot(p.points[1].x, p.points[1].y), 100 + 0.9 * expected);
    }
    // Closed form of the step rule: the normal turns by (pi / 2) * 0.0005 per step of
    // 0.0005 on average, and a polygon ends at the first step past the angle limit.
    const double perStep = std::numbers::pi / 2 * 0.0005;
    const double steps = std::ceil(normalAngleLimit(c.quality) / perStep);
    EXPECT_NEAR(static_cast<double>(polygons.size()), 1 / (steps * 0.0005),
                0.05 / (steps * 0.0005));
  }
}

TEST(CurvatureSampling, SCurveChangesSidesAtItsInflection) {
  // Symmetric about its middle: the inflection is at t = 0.5, the point (50, 0).
  const CubicBezier s(0, 0, 50, 100, 50, -100, 100, 0);
  std::vector<CurvaturePiece> pieces;
  splitAtInflections(s, 7, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].segment, 7);
  EXPECT_NEAR(pieces[0].cubic.p3.x, 50, 1e-9);
  EXPECT_NEAR(pieces[0].cubic.p3.y, 0, 1e-9);

  CurvatureSampling sampling;
  sampling.scale = 1000;
  std::vector<CurvaturePolygon> first, second;
  sampleCurvaturePiece(pieces[0].cubic, sampling, first);
  sampleCurvaturePiece(pieces[1].cubic, sampling, second);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // Which side of the chord from (0, 0) to (100, 0) each comb stands on.
  auto side = [](const CurvaturePolygon& p) { return p.points[1].y - p.points[0].y; };
  for (const CurvaturePolygon& p : first) EXPECT_GT(side(p), 0);
  for (const CurvaturePolygon& p : second) EXPECT_LT(side(p), 0);
  // No curvature at the inflection itself: the polygons beside it are triangles.
  EXPECT_EQ(first.back().count, 3);
  EXPECT_EQ(second.front().count, 3);
}

TEST(CurvatureSampling, StraightAndPointSegmentsDrawNothing) {
  std::vector<CurvaturePiece> pieces;
  splitAtInflections(CubicBezier(0, 0, 10, 0, 20, 0, 30, 0), 0, pieces);
  splitAtInflections(CubicBezier(0, 0, 0, 0, 30, 30, 30, 30), 1, pieces);  // handles retracted
  splitAtInflections(CubicBezier(5, 5, 5, 5, 5, 5, 5, 5), 2, pieces);
  EXPECT_TRUE(pieces.empty());
}

TEST(CurvatureSampling, LengthLimitKeepsHeightsJustBelowIt) {
  CurvatureSampling s;
  s.scale = 1000;  // scaled curvature 1000 on a unit circle
  s.limitLength = true;
  s.limitValue = 10;
  const std::vector<CurvaturePolygon> polygons = comb(quarterCircle(1), s);
  ASSERT_FALSE(polygons.empty());
  // Closed form: L atan(s / L) with L = 10 / (pi / 2).
  const double l = 10 / (std::numbers::pi / 2);
  const double expected = l * std::atan(1000 / l);
  for (const CurvaturePolygon& p : polygons) {
    EXPECT_LT(height(p, 0), 10);
    EXPECT_NEAR(height(p, 0), expected, 0.01);
    // The value is the scaled curvature before the limit.
    EXPECT_NEAR(p.value, 1000, 30);
  }
}

TEST(CurvatureSampling, CuspSamplingIsBounded) {
  // Handles crossed so that the curve nearly turns back on itself: curvature in the
  // thousands near the turn.
  const CubicBezier nearCusp(0, 0, 100, 100, 0, 100.001, 100, 0);
  CurvatureSampling s;
  s.quality = 10;
  std::vector<CurvaturePiece> pieces;
  splitAtInflections(nearCusp, 0, pieces);
  int64_t evaluations = 0;
  std::vector<CurvaturePolygon> polygons;
  for (const CurvaturePiece& piece : pieces)
    evaluations += sampleCurvaturePiece(piece.cubic, s, polygons);
  EXPECT_FALSE(polygons.empty());
  EXPECT_LE(evaluations, static_cast<int64_t>(pieces.size()) * 100001);
}

TEST(CurvatureSampling, SchemePositions) {
  struct Case {
    std::vector<double> values;
    bool absolute;
    std::vector<double> positions;
  };
  const Case cases[] = {
      // Absolute 200: 200 and more is the end colour, 100 the middle.
      {{0, 100, 200, 450}, true, {0, 0.5, 1, 1}},
      // Relative: the path's own range, here falling from start to end.
      {{30, 20, 10}, false, {1, 0.5, 0}},
      // One value (or a range below 1e-6): the start colour throughout.
      {{5}, false, {0}},
      {{7, 7 + 1e-7}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = schemePositions(c.values, c.absolute, 200);
    ASSERT_EQ(got.size(), c.positions.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.positions[i]);
  }
}

}  // namespace
}  // namespace vestora
