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

// Each fit's tolerance at its edge, at tolerance 1 and 100: two opposite anchors moved out
// by the same distance (two inner points of the star) leave the centre, the first two
// anchors and so the ideal shape where they were, so the path lies exactly that distance
// off it. Polygon: D / 500 x
// ((T - 1) / 15 + 1); star: D / 200 x ((T - 1) / 12 + 1), D the outer diameter.
TEST(ShapeRecognition, EachFitsToleranceAtItsEdge) {
  const auto pushedOut = [](ShapePath s, size_t i, size_t j, double by, HostRealPoint centre) {
    for (size_t k : {i, j}) {
      HostRealPoint& p = s[k].p;
      const double r = std::hypot(p.h - centre.h, p.v - centre.v);
      p = {centre.h + (p.h - centre.h) * (r + by) / r, centre.v + (p.v - centre.v) * (r + by) / r};
      s[k].in = s[k].out = p;
    }
    return s;
  };
  const HostRealPoint centre{50, 40};
  struct Edge {
    const char* what;
    ShapePath path;
    size_t i, j;  // the two opposite anchors
    double unit;  // the tolerance at T = 1
    double growth;  // its factor's divisor
    int32_t kind;
  };
  const Edge edges[] = {
      {"hexagon", ring(6, 20), 1, 4, 40.0 / 500, 15, kPolygonShape},
      {"six-point star", ring(12, 30, 90, true, 12), 3, 9, 60.0 / 200, 12, kStarShape},
  };
  for (const Edge& e : edges)
    for (double t : {1.0, 100.0}) {
      const double u = e.unit * ((t - 1) / e.growth + 1);
      for (double share : {0.97, 1.03}) {
        ShapePath path = pushedOut(e.path, e.i, e.j, u * share, centre);
        ShapeFit fit;
        const bool found = recogniseShape(path, false, t, fit) && fit.kind == e.kind;
        EXPECT_EQ(found, share < 1) << e.what << " at " << t << ", " << share << " of it";
      }
    }
}

// Circle or ellipse: a four-anchor Bezier circle whose diagonals differ by a ratio under
// (T / 5) x 0.001 is a Circle, over it an Ellipse (both are ellipses).
TEST(ShapeRecognition, CircleOrEllipseByTheDiagonalsRatio) {
  for (double t : {10.0, 60.0}) {
    const double limit = t / 5 * 0.001;
    for (double share : {0.9, 1.1}) {
      ShapePath path = bezierCircle(4, 20, 1 + limit * share);
      ShapeFit fit;
      ASSERT_TRUE(recogniseShape(path, true, t, fit)) << t << " " << share;
      EXPECT_EQ(fit.kind, share < 1 ? kCircleShape : kEllipseShape) << t << " " << share;
      EXPECT_EQ(matchesShape(kCircleShape, path, true, t, 3, 100), share < 1) << t << " " << share;
      EXPECT_TRUE(matchesShape(kEllipseShape, path, true, t, 3, 100)) << t << " " << share;
    }
  }
}

}  // namespace
}  // namespace seekswap
