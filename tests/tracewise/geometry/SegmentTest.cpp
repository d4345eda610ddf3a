// The segment model: hulls, roots, inflections, straightness, splits and frames.
#include "tracewise/geometry/Segment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "Oracle.h"

namespace {

using namespace twgeom;

TEST(Segment, EdgeCases) {
  GeometryContext context;
  // Four equal points: the straight case, two edges of zero length at the point.
  const BezierPolySegment point = makeBezierPolySegment({3, 4}, {3, 4}, {3, 4}, {3, 4});
  GeomPoint edges[16];
  ASSERT_EQ(point.grownHullEdges(2, edges), 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(edges[i], (GeomPoint{3, 4}));

  // A point straight above the pivot sorts after the points right of it and before those
  // left of it: hull (0,0) (10,1) (0,10) (-10,1).
  GeomPoint hull[4];
  const BezierPolySegment kite = makeBezierPolySegment({0, 10}, {-10, 1}, {0, 0}, {10, 1});
  ASSERT_EQ(kite.controlHull(hull), 4);
  EXPECT_EQ(hull[0], (GeomPoint{0, 0}));
  EXPECT_EQ(hull[1], (GeomPoint{10, 1}));
  EXPECT_EQ(hull[2], (GeomPoint{0, 10}));
  EXPECT_EQ(hull[3], (GeomPoint{-10, 1}));

  // y all positive: no root, without solving.
  double roots[3];
  EXPECT_EQ(rootsOfY(CubicBezier(0, 1, 1, 2, 2, 3, 3, 4), roots), 0);
  EXPECT_EQ(roots[0], -1);

  // A straight segment has no inflections.
  inflectionParameters(CubicBezier(0, 0, 1, 1, 2, 2, 3, 3), context);
  EXPECT_EQ(context.inflections[0], 2.0);
  EXPECT_EQ(context.inflections[1], 2.0);
  EXPECT_EQ(orderInflectionParameters(context), 0);

  // Drawn right to left: parameters from p0, and the answer for p0.x is 0.
  const CubicBezier leftward(10, 0, 7, 1, 3, 1, 0, 0);
  EXPECT_EQ(parameterAtX(leftward, 10), 0);
  EXPECT_NEAR(leftward.pointAt(parameterAtX(leftward, 4)).x, 4, 5e-4);
  // No change of x: a guarded, finite answer.
  EXPECT_TRUE(std::isfinite(parameterAtX(CubicBezier(5, 0, 5, 1, 5, 2, 5, 3), 7)));

  // One parameter: two pieces, [0.5, 1] first.
  const CubicBezier s(0, 0, 0, 10, 10, 10, 10, 0);
  std::vector<CubicBezier> pieces;
  splitAtParameters(s, {0.5}, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].p3, s.p3);
  EXPECT_EQ(pieces[1].p0, s.p0);
  EXPECT_EQ(pieces[0].p0, pieces[1].p3);
  // Three parameters of a straight segment: four handle-free pieces, last first.
  const CubicBezier line(0, 0, 0, 0, 8, 0, 8, 0);
  splitAtParameters(line, {0.25, 0.5, 0.75}, pieces);
  ASSERT_EQ(pieces.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(pieces[i].p0.x, twtest::bernsteinPoint(line, 0.75 - 0.25 * i).x, 1e-12);
    EXPECT_TRUE(pieces[i].handlesRetracted());
  }

  // A segment pointing in -x turns a point by half a turn about a.
  GeomPoint bOut, xOut;
  rotatePointToSegmentFrame({3, 2}, {1, 1}, {-5, 1}, bOut, xOut, false);
  EXPECT_EQ(xOut, (GeomPoint{-1, 0}));
  EXPECT_EQ(bOut, (GeomPoint{7, 1}));
}

// The rotations agree with a plain rotation by the segment's angle; the projection with
// the closed form of the nearest point of a segment.
TEST(Segment, FramesAndProjectionAgainstClosedForms) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-50, 50);
  for (int i = 0; i < 2000; ++i) {
    const GeomPoint a{u(rng), u(rng)}, b{u(rng), u(rng)}, x{u(rng), u(rng)};
    const double angle = std::atan2(b.y - a.y, b.x - a.x);
    GeomPoint bOut, xOut;
    alignPointToSegment(x, a, b, bOut, xOut);
    const double c = std::cos(-angle), s = std::sin(-angle);
    const GeomPoint expected{a.x + c * (x.x - a.x) - s * (x.y - a.y),
                             a.y + s * (x.x - a.x) + c * (x.y - a.y)};
    EXPECT_NEAR(xOut.x, expected.x, 1e-9);
    EXPECT_NEAR(xOut.y, expected.y, 1e-9);
    GeomPoint back, ignored;
    rotatePointToSegmentFrame(xOut, a, b, ignored, back, false);
    EXPECT_NEAR(back.x, x.x, 1e-9);
    EXPECT_NEAR(back.y, x.y, 1e-9);

    GeomPoint foot;
    const double t = clampedProjectionOnSegment(a, b, x, foot);
    const GeomPoint d = b - a;
    const double tt =
        std::clamp(((x.x - a.x) * d.x + (x.y - a.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0, 1.0);
    EXPECT_NEAR(t, tt, 1e-9);
  }
}

// Roots of y against the Bernstein form; inflections against the sign of the curvature.
TEST(Segment, RootsAndInflectionsAgainstTheBernsteinForm) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-50, 50);
  GeometryContext context;
  int checked = 0;
  for (int i = 0; i < 3000; ++i) {
    const CubicBezier c(u(rng), u(rng), u(rng), u(rng), u(rng), u(rng), u(rng), u(rng));
    double roots[3];
    const int n = rootsOfY(c, roots);
    for (int k = 0; k < n; ++k) {
      if (!(roots[k] >= 0 && roots[k] <= 1)) continue;
      EXPECT_NEAR(twtest::bernsteinPoint(c, roots[k]).y, 0, 1e-6);
      ++checked;
    }
    // Sign changes of y on a dense grid are each near a reported root.
    double prev = twtest::bernsteinPoint(c, 0).y;
    for (int s = 1; s <= 1000; ++s) {
      const double t = s / 1000.0, v = twtest::bernsteinPoint(c, t).y;
      if ((prev < 0) != (v < 0)) {
        bool found = false;
        for (int k = 0; k < n; ++k) found = found || std::fabs(roots[k] - t) <= 1.5e-3;
        EXPECT_TRUE(found) << i << " at " << t;
      }
      prev = v;
    }
    inflectionParameters(c, context);
    const int m = orderInflectionParameters(context);
    for (int k = 0; k < m; ++k) {
      const double t = context.inflections[k];
      const GeomPoint d = twtest::bernsteinDerivative(c, t),
                      dd = twtest::bernsteinSecondDerivative(c, t);
      EXPECT_NEAR((d.x * dd.y - d.y * dd.x) /
                      std::max(1.0, std::hypot(d.x, d.y) * std::hypot(dd.x, dd.y)),
                  0, 1e-6);
    }
    if (m == 2) {
      EXPECT_LT(context.inflections[0], context.inflections[1]);
    }
  }
  EXPECT_GT(checked, 2000);
}

// parameterAtX on segments of monotone x answers a parameter inside [0, 1] that reaches
// x within its tolerance (but for the few whose bracketing stalls near a flat end within
// its 30 steps), and on any segment (constant x, x outside the range) a finite value.
TEST(Segment, ParameterAtXReachesXAndStaysFinite) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> u(0, 100), v(-50, 150);
  int reached = 0, stalled = 0;
  for (int i = 0; i < 3000; ++i) {
    double xs[4] = {u(rng), u(rng), u(rng), u(rng)};
    std::sort(xs, xs + 4);
    if (i % 2) std::reverse(xs, xs + 4);
    CubicBezier c(xs[0], u(rng), xs[1], u(rng), xs[2], u(rng), xs[3], u(rng));
    if (i % 7 == 0) c.p1.x = c.p2.x = c.p3.x = c.p0.x;  // no change of x at all
    const double x = v(rng);
    const double t = parameterAtX(c, x);
    ASSERT_TRUE(std::isfinite(t)) << i;
    const double lo = std::min(c.p0.x, c.p3.x), hi = std::max(c.p0.x, c.p3.x);
    if (x > lo && x < hi) {
      EXPECT_TRUE(t >= 0 && t <= 1) << i;
      stalled += std::fabs(twtest::bernsteinPoint(c, t).x - x) > 5e-4;
      ++reached;
    }
  }
  EXPECT_GT(reached, 500);
  EXPECT_LT(stalled, reached / 100) << stalled << " of " << reached;
}

// The straight stretch covers every sampled point of a straight segment, overshooting
// handles included.
TEST(Segment, StraightExtentCoversOvershootingHandles) {
  GeometryContext context;
  GeomPoint start, end;
  straightExtent(CubicBezier(0, 0, -5, 0, 15, 0, 10, 0), context, start, end);
  double lo = 1e9, hi = -1e9;
  for (int s = 0; s <= 10000; ++s) {
    const double x = twtest::bernsteinPoint(CubicBezier(0, 0, -5, 0, 15, 0, 10, 0), s / 1e4).x;
    lo = std::min(lo, x), hi = std::max(hi, x);
  }
  EXPECT_NEAR(start.x, lo, 1e-6);
  EXPECT_NEAR(end.x, hi, 1e-6);
  EXPECT_TRUE(isStraight(CubicBezier(0, 0, -5, 0, 15, 0, 10, 0)));
  EXPECT_FALSE(isStraight(CubicBezier(0, 0, 5, 1, 15, 0, 10, 0)));
  EXPECT_TRUE(isVerticalLine(CubicBezier(2, 0, 2, 0, 2, 9, 2, 9)));
  EXPECT_TRUE(isHorizontalLine(CubicBezier(0, 2, 0, 2, 9, 2, 9, 2)));
}

}  // namespace
