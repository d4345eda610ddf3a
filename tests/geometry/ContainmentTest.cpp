/*
 * Checks circle recognition, point-in-outline answers, containment of one outline in another and
 * the choice of an interior point. Results are compared with hand-worked values or with the
 * winding number from the reference helpers. containsPoint answers 1 inside, 0 outside and -1 on
 * the outline. Three of the tests call resetSharedRandom() first, so that draws made by earlier
 * tests do not carry over into them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "qxgeom/Containment.h"
#include "qxgeom/SharedRandom.h"
#include "qxgeom/Subpath.h"
#include "Reference.h"

using namespace qxgeom;

namespace {
BezierSubpath starOutline() {
  // A curved, non-convex closed outline.
  BezierSubpath s;
  const int n = 7;
  GeomPoint pts[2 * n];
  for (int i = 0; i < 2 * n; ++i) {
    double a = i * 3.141592653589793 / n;
    double r = (i % 2) ? 20 : 45;
    pts[i] = {50 + r * std::cos(a), 50 + r * std::sin(a)};
  }
  for (int i = 0; i < 2 * n; ++i) {
    // The index wraps, so the last edge ends on pts[0] and the outline meets its start before it
    // is closed.
    GeomPoint a = pts[i], b = pts[(i + 1) % (2 * n)];
    // The edge vector turned a quarter to the outside and scaled by 0.3. Both handles move by it,
    // so the curve's middle stands off the chord by 3/4 of 0.3, or 0.225 of the edge length.
    GeomPoint bulge{(b.y - a.y) * 0.3, (a.x - b.x) * 0.3};
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(a, a + (b - a) * (1.0 / 3) + bulge,
                                                         a + (b - a) * (2.0 / 3) + bulge, b));
  }
  closeBuiltSubpath(s);
  return s;
}
}  // namespace

TEST(Containment, CircleTests) {
  EXPECT_FALSE(circleThroughPoints({0, 0}, {1, 1}, {2, 2}));
  EXPECT_FALSE(circleThroughPoints({1, 1}, {1, 1}, {2, 0}));
  GeomPoint c;
  double r = 0;
  EXPECT_TRUE(circleThroughPoints({1, 0}, {0, 1}, {-1, 0}, &c, &r));
  EXPECT_NEAR(r, 1, 1e-15);
  for (double radius : {0.01, 1.0, 250.0})
    EXPECT_TRUE(makeCircleSubpath(3, -2, radius).isNearCircle());
  BezierSubpath tri = makeLineSubpath({0, 0}, {1, 0});
  appendBezierToSubpath(SubpathBuilder(tri), CubicBezier(1, 0, 1, 0, 0, 1, 0, 1));
  tri.closed = 1;
  EXPECT_FALSE(tri.isNearCircle());
  // An ellipse squashed by 3 % is no circle; by half a percent it is.
  const BezierSubpath unit = makeCircleSubpath(0, 0, 10);
  // Only y is scaled: the half-axes are 10 and 9.7 here, then 10 and 10.3, then 10 and 9.95.
  EXPECT_FALSE(transformSubpath(unit, AffineMatrix{1, 0, 0, 0.97, 0, 0}).isNearCircle());
  EXPECT_FALSE(transformSubpath(unit, AffineMatrix{1, 0, 0, 1.03, 0, 0}).isNearCircle());
  EXPECT_TRUE(transformSubpath(unit, AffineMatrix{1, 0, 0, 0.995, 0, 0}).isNearCircle());
  EXPECT_TRUE(makeCircleSubpath(3, -2, 5).isFourAnchorCircle(&c, &r));
  EXPECT_NEAR(r, 5, 1e-12);
}

TEST(Containment, PointTestTableCases) {
  resetSharedRandom();
  BezierSubpath circle = makeCircleSubpath(0, 0, 10);
  EXPECT_EQ(circle.containsPoint(10, 0), -1);  // on an anchor
  EXPECT_EQ(circle.containsPoint(0, 0), 1);
  EXPECT_EQ(circle.containsPoint(30, 30), 0);
  // An equal outline counts as contained; the container is the first argument.
  EXPECT_TRUE(subpathContainsSubpath(circle, makeCircleSubpath(0, 0, 10)));
  EXPECT_TRUE(subpathContainsSubpath(circle, makeCircleSubpath(1, 1, 3)));
  EXPECT_FALSE(subpathContainsSubpath(makeCircleSubpath(1, 1, 3), circle));
}

TEST(Containment, PointTestMatchesWindingReference) {
  resetSharedRandom();
  std::mt19937 rng(777);
  std::uniform_real_distribution<double> u(-5, 105);
  const BezierSubpath shapes[] = {starOutline(), makeCircleSubpath(50, 50, 40),
                                  makeRectangleSubpath(10, 20, 60, 30)};
  for (const BezierSubpath& s : shapes) {
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
      GeomPoint p{u(rng), u(rng)};
      // Close to the outline the answer may be -1 or hang on rounding, so such points are not
      // compared.
      if (qxtest::distanceToOutline(s, p, 400) < 0.05) continue;
      // Even-odd rule. A winding number of -1 leaves a remainder of -1, hence the test against 0
      // rather than 1.
      int expected = (qxtest::windingNumber(s, p, 400) % 2) != 0 ? 1 : 0;
      EXPECT_EQ(s.containsPoint(p.x, p.y), expected) << p.x << ", " << p.y;
      ++checked;
    }
    // Guards against a loop that skips nearly everything and so proves nothing.
    EXPECT_GT(checked, 300);
  }
}

TEST(Containment, InteriorPointLiesInside) {
  resetSharedRandom();
  for (const BezierSubpath& s :
       {starOutline(), makeCircleSubpath(0, 0, 1), reverseSubpath(starOutline())}) {
    GeomPoint p = subpathInteriorPoint(s);
    // The reversed star winds the other way, so only a nonzero value is required, not its sign.
    EXPECT_NE(qxtest::windingNumber(s, p), 0);
  }
}

TEST(Containment, DegenerateAndNonFiniteInputReturnsPromptly) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  BezierSubpath bad = makeCircleSubpath(0, 0, 10);
  bad.anchors[1].point.x = nan;
  BezierSubpath far = makeCircleSubpath(0, 0, 10);
  far.anchors[2].out = {inf, 0};
  // The NaN sits in anchor 1; anchor 0 stays finite, which the comparison needs because NaN never
  // equals itself.
  EXPECT_EQ(subpathInteriorPoint(bad), bad.anchors[0].point);  // the bounded search gives up
  for (const BezierSubpath& s : {bad, far}) {
    GeomPoint p = subpathInteriorPoint(s);  // bounded search; falls back to the first anchor
    (void)p;
    int r = s.containsPoint(1, 1);
    EXPECT_TRUE(r == -1 || r == 0 || r == 1);
    (void)subpathContainsSubpath(s, makeCircleSubpath(0, 0, 1));
  }
  BezierSubpath flat = makeRectangleSubpath(0, 0, 10, 0);  // zero area
  EXPECT_EQ(subpathInteriorPoint(flat), (GeomPoint{0, 0}));
}
