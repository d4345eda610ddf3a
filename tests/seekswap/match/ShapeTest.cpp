// The Shape row's modes on paths drawn point by point here (trigonometry of their own, not
// the recogniser's models): each path against all six modes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "seekswap/match/ShapeRecognition.h"

namespace seekswap {
namespace {

constexpr double kPi = std::numbers::pi;

ShapePath corners(const std::vector<HostRealPoint>& points) {
  ShapePath s;
  for (HostRealPoint p : points) s.push_back({p, p, p, 1});
  return s;
}

// n anchors on a circle of radius r about (cx, cy) from `start` degrees, counter-clockwise
// or not; alternate anchors at radius `inner` when it is given (a star).
ShapePath ring(int n, double r, double start = 90, bool ccw = true, double inner = 0,
               double cx = 50, double cy = 40) {
  std::vector<HostRealPoint> p;
  for (int i = 0; i < n; ++i) {
    const double a = (start + (ccw ? 1 : -1) * 360.0 * i / n) * kPi / 180;
    const double radius = inner > 0 && i % 2 == 1 ? inner : r;
    p.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
  return corners(p);
}

// A Bezier circle of n anchors with the classic handle length 4/3 tan(pi / 2n) r, its
// horizontal coordinates squeezed by `squeeze`.
ShapePath bezierCircle(int n, double r, double squeeze = 1, double bulge = 1) {
  ShapePath s;
  const double k = 4.0 / 3 * std::tan(kPi / (2 * n)) * r;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    const double rr = i == 0 ? r * bulge : r;
    const HostRealPoint p{rr * std::cos(a), rr * std::sin(a)};
    const HostRealPoint t{-std::sin(a) * k, std::cos(a) * k};  // along the travel
    HostPathSegment g{p, {p.h - t.h, p.v - t.v}, {p.h + t.h, p.v + t.v}, 0};
    for (HostRealPoint* q : {&g.p, &g.in, &g.out}) q->h *= squeeze;
    s.push_back(g);
  }
  return s;
}

ShapePath rotated(ShapePath s, double degrees) {
  const double a = degrees * kPi / 180, c = std::cos(a), sn = std::sin(a);
  for (HostPathSegment& g : s)
    for (HostRealPoint* q : {&g.p, &g.in, &g.out})
      *q = {q->h * c - q->v * sn, q->h * sn + q->v * c};
  return s;
}

ShapePath startingAt(ShapePath s, size_t k) {
  std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(k), s.end());
  return s;
}

struct Case {
  std::string what;
  ShapePath path;
  double tolerance;
  int minimum, maximum;  // sides or points
  // Square, Circle, Rectangle, Ellipse, Polygon, Star.
  bool modes[6];
};

TEST(ShapeRecognition, EachPathAgainstEveryMode) {
  const ShapePath square = corners({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const ShapePath wide = corners({{0, 0}, {10.5, 0}, {10.5, 10}, {0, 10}});
  const Case cases[] = {
      {"square", square, 10, 4, 4, {true, false, true, false, true, false}},
      {"square turned 30 degrees",
       rotated(square, 30),
       10,
       4,
       4,
       {true, false, true, false, true, false}},
      {"10 x 10.5 at tolerance 1", wide, 1, 4, 4, {false, false, true, false, false, false}},
      {"10 x 10.5 at tolerance 100", wide, 100, 4, 4, {true, false, true, false, true, false}},
      {"trapezium",
       corners({{0, 0}, {20, 0}, {15, 10}, {5, 10}}),
       10,
       4,
       4,
       {false, false, false, false, false, false}},
      {"kite",
       corners({{0, 0}, {10, 5}, {0, 20}, {-10, 5}}),
       10,
       4,
       4,
       {false, false, false, false, false, false}},
      {"rhombus",
       corners({{0, 0}, {10, 0}, {15, 8}, {5, 8}}),
       10,
       4,
       4,
       {false, false, false, false, false, false}},
      {"pentagon counter-clockwise",
       ring(5, 20),
       10,
       5,
       5,
       {false, false, false, false, true, false}},
      {"pentagon clockwise from its third anchor",
       startingAt(ring(5, 20, 90, false), 2),
       10,
       5,
       5,
       {false, false, false, false, true, false}},
      {"pentagon outside the sides' range",
       ring(5, 20),
       10,
       6,
       8,
       {false, false, false, false, false, false}},
      {"hexagon", ring(6, 20), 10, 3, 6, {false, false, false, false, true, false}},
      {"three-point star",
       ring(6, 20, 90, true, 8),
       10,
       3,
       3,
       {false, false, false, false, false, true}},
      {"five-point star",
       ring(10, 30, 90, false, 12),
       10,
       5,
       5,
       {false, false, false, false, false, true}},
      {"five-point star outside 3 to 4",
       ring(10, 30, 90, false, 12),
       10,
       3,
       4,
       {false, false, false, false, false, false}},
      // Never a polygon above 100 corners; of an even count it is a star of equal radii.
      {"102 corners", ring(102, 30), 10, 3, 100, {false, false, false, false, false, true}},
      {"Bezier circle of 4",
       bezierCircle(4, 20),
       10,
       3,
       100,
       {false, true, false, true, false, false}},
      {"flattened Bezier circle of 4",
       bezierCircle(4, 20, 0.8),
       10,
       3,
       100,
       {false, false, false, true, false, false}},
      {"Bezier circle of 8",
       bezierCircle(8, 20),
       10,
       3,
       100,
       {false, true, false, false, false, false}},
      {"Bezier circle of 8 with a bulge",
       bezierCircle(8, 20, 1, 1.2),
       10,
       3,
       100,
       {false, false, false, false, false, false}},
  };
  for (const Case& c : cases)
    for (int mode = 0; mode < 6; ++mode)
      EXPECT_EQ(matchesShape(mode, c.path, true, c.tolerance, c.minimum, c.maximum), c.modes[mode])
          << c.what << ", mode " << mode;
  // An open path has no shape.
  for (int mode = 0; mode < 6; ++mode)
    EXPECT_FALSE(matchesShape(mode, square, false, 10, 4, 4)) << mode;
}

// The measures of the fits: a rectangle's two sides, a square's mean, a polygon's
// circumscribed diameter and a star's inner and outer diameters.
TEST(ShapeRecognition, Measures) {
  ShapeFit fit;
  ShapePath rect = corners({{0, 0}, {30, 0}, {30, 12}, {0, 12}});
  ASSERT_TRUE(recogniseShape(rect, false, 10, fit));
  EXPECT_EQ(fit.kind, kRectangleShape);
  EXPECT_NEAR(fit.size1, 30, 1e-12);
  EXPECT_NEAR(fit.size2, 12, 1e-12);
  ShapePath hexagon = ring(6, 20);
  ASSERT_TRUE(recogniseShape(hexagon, false, 10, fit));
  EXPECT_EQ(fit.kind, kPolygonShape);
  EXPECT_EQ(fit.count, 6);
  EXPECT_NEAR(fit.size1, 40, 1e-9);
  ShapePath star = ring(10, 30, 90, true, 12);
  ASSERT_TRUE(recogniseShape(star, false, 10, fit));
  EXPECT_EQ(fit.kind, kStarShape);
  EXPECT_EQ(fit.count, 5);
  EXPECT_NEAR(fit.size1, 24, 1e-9);
  EXPECT_NEAR(fit.size2, 60, 1e-9);
}

}  // namespace
}  // namespace seekswap
