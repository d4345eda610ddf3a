// The direction in which the path runs on at a cusp inside a segment, once the
// segment is split there with its handles retracted and its pieces are split
// again (as the offset's preparation does): the retracted handles are then a
// rounding error long and point anywhere, and the cusp must still be told by
// the control points.
#include <gtest/gtest.h>

#include <cmath>

#include "OffsetJoins_p.h"
#include "OffsetPrep_p.h"

namespace qxgeom {
namespace {

// The semicubical cusp x = 4s³, y = (3/4 - 3s²)h for s in [s0, s1] as one
// cubic (its control points are the blossom's values), turned by `angle`
// about the origin, scaled by k and moved by m. The cusp at s = 0 points up
// before the turn: the path arrives there running along +y.
CubicBezier turnedCusp(double s0, double s1, double h, double angle, double k, GeomPoint m) {
  const double c = std::cos(angle) * k, s = std::sin(angle) * k;
  auto at = [&](double a, double b, double e) {
    const GeomPoint p{4 * a * b * e, h * (0.75 - (a * b + a * e + b * e))};
    return GeomPoint{c * p.x - s * p.y + m.x, s * p.x + c * p.y + m.y};
  };
  return CubicBezier(at(s0, s0, s0), at(s0, s0, s1), at(s0, s1, s1), at(s1, s1, s1));
}

TEST(OffsetCuspDirectionTest, CuspOfPiecesSplitAgainIsToldByTheControlPoints) {
  const struct {
    double s0, s1, h, angle, u, v;  // u, v: where the pieces before and after are split again
  } cases[] = {{-0.6, 0.3, 0.8, 0.0, 0.5, 0.5},     {-0.2, 0.7, 1.1, 2.1, 0.3, 0.9},
               {-0.45, 0.05, 0.4, -1.3, 0.8, 0.2},  {-0.05, 0.9, 0.6, 4.0, 0.6, 0.35},
               {-0.7, 0.25, 1.2, 0.77, 0.25, 0.75}, {-0.33, 0.33, 0.5, 5.5, 0.9, 0.1}};
  // Near the origin and far from it at sizes the offset works at (a path
  // smaller than a point is offset enlarged), where the rounding of the split
  // leaves the retracted handles a hair long.
  const struct {
    double k;
    GeomPoint m;
  } places[] = {{1, {0, 0}}, {60, {-2235.67, -6587.35}}, {1e4, {1.6e6, 7.2e6}}, {3, {0.5, -0.3}}};
  int hairs = 0;
  for (const auto& k : cases)
    for (const auto& at : places) {
      const CubicBezier whole = turnedCusp(k.s0, k.s1, k.h, k.angle, at.k, at.m);
      const double t = cuspParameterOf(whole);
      ASSERT_GT(t, 0) << "s0 " << k.s0;
      EXPECT_NEAR(t, -k.s0 / (k.s1 - k.s0), 1e-6);
      SegmentList halves;
      splitAtCusp(whole, t, halves);
      ASSERT_EQ(halves.size(), 2u);
      CubicBezier before, tail, head, after;
      halves[0].splitAtInto(k.u, &before, &tail);
      halves[1].splitAtInto(k.v, &head, &after);
      // Closed form: the arrival direction (0, 1), turned.
      const GeomPoint want{-std::sin(k.angle), std::cos(k.angle)};
      if (!(tail.p2 == tail.p3) || !(head.p1 == head.p0)) ++hairs;
      for (const auto& [in, out] : {std::pair{halves[0], halves[1]}, std::pair{tail, head}}) {
        const GeomPoint got = cuspAhead(in, out);
        EXPECT_NEAR(got.x, want.x, 1e-6)
            << "s0 " << k.s0 << " angle " << k.angle << " size " << at.k;
        EXPECT_NEAR(got.y, want.y, 1e-6)
            << "s0 " << k.s0 << " angle " << k.angle << " size " << at.k;
      }
    }
  // The cases the test is for: handles that rounding left a hair long.
  EXPECT_GT(hairs, 0);
}

}  // namespace
}  // namespace qxgeom
