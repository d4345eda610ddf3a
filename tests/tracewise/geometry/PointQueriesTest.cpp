// Curvature, arc recognition, feet and tangent points, smooth joins.
#include "tracewise/geometry/PointQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Oracle.h"

namespace {

using namespace twgeom;
using twtest::Family;

double dotP(const GeomPoint& a, const GeomPoint& b) { return a.x * b.x + a.y * b.y; }
double crossP(const GeomPoint& a, const GeomPoint& b) { return a.x * b.y - a.y * b.x; }
double dist(const GeomPoint& a, const GeomPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }
// The condition normalised by the lengths it multiplies: 0 at a true root whatever the
// segment's size.
double footCondition(const CubicBezier& c, const GeomPoint& p, double t) {
  return dotP(twtest::bernsteinPoint(c, t) - p, twtest::bernsteinDerivative(c, t));
}

double tangentCondition(const CubicBezier& c, const GeomPoint& p, double t) {
  return crossP(twtest::bernsteinDerivative(c, t), twtest::bernsteinPoint(c, t) - p);
}

// A root of the condition lies within the search's resolution (a piece of 1e-5) of t:
// the condition changes sign across the window, or vanishes at t to rounding.
template <typename F>
bool rootWithin(F f, double t) {
  constexpr double kWindow = 1e-5;
  const double lo = f(std::max(0.0, t - kWindow)), hi = f(std::min(1.0, t + kWindow));
  return (lo <= 0) != (hi <= 0) || std::fabs(f(t)) < 1e-9 || lo == 0 || hi == 0;
}

// Thousands of seeded cubics of every family: every foot satisfies the foot condition,
// lies on the segment where it says, and the nearest point of the segment, when it is not
// an end, is among the feet (unless the area was full).
TEST(PointFeet, EveryFootIsARootAndTheNearestInnerPointIsAmongThem) {
  std::mt19937 rng(52);
  std::uniform_real_distribution<double> u(-20, 120);
  GeometryContext context;
  int checkedNearest = 0, missedNearest = 0, feetSeen = 0;
  for (Family family : {Family::plain, Family::loop, Family::cusp, Family::nearStraight}) {
    for (int i = 0; i < 1500; ++i) {
      const CubicBezier c = twtest::randomCubic(rng, family);
      const GeomPoint p{u(rng), u(rng)};
      perpendicularFeetFrom(c, p, context);
      const PointFootResults feet = context.feet;
      ASSERT_LE(feet.count, kMaxPointFeet);
      for (int k = 0; k < feet.count; ++k) {
        const double t = feet.parameters[k];
        ASSERT_TRUE(std::isfinite(t) && t >= 0 && t <= 1) << t;
        EXPECT_TRUE(rootWithin([&](double x) { return footCondition(c, p, x); }, t))
            << "family " << int(family) << " case " << i;
        EXPECT_LT(dist(feet.points[k], twtest::bernsteinPoint(c, t)), 1e-3);
        ++feetSeen;
      }
      const double tn = twtest::nearestParameter(c, p);
      if (tn < 1e-3 || tn > 1 - 1e-3 || feet.count == kMaxPointFeet) continue;
      ++checkedNearest;
      const double nearest = dist(twtest::bernsteinPoint(c, tn), p);
      bool found = false;
      for (int k = 0; k < feet.count; ++k)
        found = found || dist(twtest::bernsteinPoint(c, feet.parameters[k]), p) < nearest + 1e-4;
      if (!found) ++missedNearest;
    }
  }
  EXPECT_GT(feetSeen, 6000);
  EXPECT_GT(checkedNearest, 2000);
  EXPECT_EQ(missedNearest, 0) << "of " << checkedNearest;
}

// Tangent points: the tangent line there passes through P; and the tangent points found
// by a dense sign-change scan of the condition (away from the ends) are all found.
TEST(TangentPoints, EveryPointIsARootAndNoneIsMissed) {
  std::mt19937 rng(5252);
  std::uniform_real_distribution<double> u(-20, 120);
  GeometryContext context;
  int expected = 0, missed = 0;
  for (Family family : {Family::plain, Family::loop, Family::cusp, Family::nearStraight}) {
    for (int i = 0; i < 1000; ++i) {
      const CubicBezier c = twtest::randomCubic(rng, family);
      const GeomPoint p{u(rng), u(rng)};
      tangentPointsFrom(c, p, context);
      const PointFootResults r = context.feet;
      for (int k = 0; k < r.count; ++k)
        EXPECT_TRUE(
            rootWithin([&](double x) { return tangentCondition(c, p, x); }, r.parameters[k]))
            << int(family) << " " << i;
      if (r.count == kMaxPointFeet) continue;
      constexpr int kScan = 2000;
      double prev = tangentCondition(c, p, 0.01);
      for (int s = 1; s <= kScan; ++s) {
        const double t = 0.01 + 0.98 * s / kScan;
        const double v = tangentCondition(c, p, t);
        if ((prev < 0) != (v < 0) && std::fabs(prev - v) < 1e3) {
          ++expected;
          bool found = false;
          for (int k = 0; k < r.count; ++k) found = found || std::fabs(r.parameters[k] - t) < 2e-3;
          if (!found) ++missed;
        }
        prev = v;
      }
    }
  }
  EXPECT_GT(expected, 1500);
  EXPECT_EQ(missed, 0) << "of " << expected;
}

// Curvature never leaves non-finite values, and where it is defined it matches the
// closed form from the Bernstein derivatives.
TEST(Curvature, FiniteEverywhereAndMatchesTheClosedForm) {
  std::mt19937 rng(7);
  for (Family family : {Family::plain, Family::loop, Family::cusp, Family::nearStraight}) {
    for (int i = 0; i < 500; ++i) {
      const CubicBezier c = twtest::randomCubic(rng, family);
      const BezierPolySegment s = BezierPolySegment::fromCubic(c);
      for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const double k = s.curvatureAt(t);
        ASSERT_TRUE(std::isfinite(k));
        const GeomPoint d = twtest::bernsteinDerivative(c, t),
                        dd = twtest::bernsteinSecondDerivative(c, t);
        const double speed = std::hypot(d.x, d.y);
        if (speed < 1e-3) continue;
        const double expected = crossP(d, dd) / (speed * speed * speed);
        EXPECT_NEAR(k, expected, 1e-6 * std::max(1.0, std::fabs(expected)));
        double direction;
        GeomPoint centre;
        const double radius = radiusOfCurvatureAt(c, t, direction, centre);
        if (radius > 0) {
          EXPECT_NEAR(1 / radius, std::fabs(expected), 1e-6 * (1 / radius));
        }
      }
    }
  }
  // Both handles retracted, and a cusp's zero derivative: no non-finite value.
  const BezierPolySegment line = BezierPolySegment::fromCubic(CubicBezier(0, 0, 0, 0, 5, 5, 5, 5));
  EXPECT_EQ(line.curvatureAt(0), 0);
  const BezierPolySegment cusp =
      BezierPolySegment::fromCubic(CubicBezier(0, 0, 10, 10, 0, 10, 10, 0));
  EXPECT_TRUE(std::isfinite(cusp.curvatureAt(0.5)));
}

// The edge cases of the local questions, one row each.
TEST(PointQueries, EdgeCases) {
  GeometryContext context;
  double direction;
  GeomPoint centre;
  // A straight segment with retracted handles: radius -1 and the chord's direction.
  EXPECT_EQ(radiusOfCurvatureAt(CubicBezier(0, 0, 0, 0, 10, 10, 10, 10), 0.5, direction, centre),
            -1);
  EXPECT_NEAR(direction, std::numbers::pi / 4, 1e-15);
  double radius;
  EXPECT_FALSE(asCircularArc(CubicBezier(0, 0, 0, 0, 10, 10, 10, 10), 29, radius, centre));
  EXPECT_EQ(radius, -1);

  // A quarter circle of radius 50 with the standard handle factor is an arc.
  constexpr double k = 0.5522847498308;
  const CubicBezier quarter(50, 0, 50, 50 * k, 50 * k, 50, 0, 50);
  ASSERT_TRUE(asCircularArc(quarter, 29, radius, centre));
  EXPECT_NEAR(radius, 50, 1e-9);
  {  // the centre is the curvature centre at the middle (Bernstein form)
    const GeomPoint d = twtest::bernsteinDerivative(quarter, 0.5),
                    dd = twtest::bernsteinSecondDerivative(quarter, 0.5);
    const double h = crossP(d, dd), a = dotP(d, d);
    const GeomPoint mid = twtest::bernsteinPoint(quarter, 0.5);
    EXPECT_NEAR(centre.x, mid.x - d.y * a / h, 1e-9);
    EXPECT_NEAR(centre.y, mid.y + d.x * a / h, 1e-9);
  }
  // Handles differing in length by more than 0.01: never an arc.
  EXPECT_FALSE(
      asCircularArc(CubicBezier(50, 0, 50, 50 * k + 0.02, 50 * k, 50, 0, 50), 29, radius, centre));
  // A sweep beyond a quarter turn is not one segment's arc.
  EXPECT_FALSE(asCircularArc(CubicBezier(50, 0, 50, 40, -20, 60, -50, 0), 29, radius, centre));

  // P on the start normal: (0, p0) first, the rest searched from 1e-5 on.
  const CubicBezier c(0, 0, 10, 0, 20, 10, 30, 30);
  perpendicularFeetFrom(c, {0, 40}, context);
  ASSERT_GE(context.feet.count, 1);
  EXPECT_EQ(context.feet.parameters[0], 0);
  for (int i = 1; i < context.feet.count; ++i) EXPECT_GE(context.feet.parameters[i], 1e-5);
  // P on the start tangent line: the tangent search reports (0, p0) first.
  tangentPointsFrom(c, {-20, 0}, context);
  ASSERT_GE(context.feet.count, 1);
  EXPECT_EQ(context.feet.parameters[0], 0);

  // p0 = p2 and p1 = p3: the conditions vanish identically on the segment as drawn; the
  // search runs on a nudged copy and ends with finite answers.
  perpendicularFeetFrom(CubicBezier(0, 0, 10, 5, 0, 0, 10, 5), {3, 7}, context);
  for (int i = 0; i < context.feet.count; ++i)
    EXPECT_TRUE(std::isfinite(context.feet.parameters[i]));

  // Join tolerance with handles of 0.5 on both sides.
  EXPECT_DOUBLE_EQ(smoothJoinTolerance(0.5), std::atan(0.003));
  const CubicBezier left(0, 0, 5, 0, 9.5, 0, 10, 0);
  EXPECT_TRUE(joinsSmoothlyWith(left, CubicBezier(10, 0, 10.5, 0.0014, 15, 5, 20, 5)));
  EXPECT_FALSE(joinsSmoothlyWith(left, CubicBezier(10, 0, 10.5, 0.002, 15, 5, 20, 5)));

  // Nearest foot: the start counts only with ends; a tolerance bounds the answer.
  EXPECT_TRUE(nearestPerpendicularFoot(c, {0.5, 0.5}, 1, true, context));
  EXPECT_EQ(context.feet.parameters[0], 0);
  EXPECT_FALSE(nearestPerpendicularFoot(c, {100, -100}, 1, false, context));
  EXPECT_EQ(context.feet.count, 0);
}

// Points with five feet (the most the quintic allows), found by the oracle's sign
// changes: all five are reported and the area is then full.
TEST(PointFeet, FiveFeetFillTheArea) {
  std::mt19937 rng(555);
  std::uniform_real_distribution<double> u(0, 100);
  GeometryContext context;
  int cases = 0;
  for (int i = 0; i < 20000 && cases < 20; ++i) {
    const CubicBezier c = twtest::randomCubic(rng, Family::loop);
    const GeomPoint p{u(rng), u(rng)};
    std::vector<double> roots;
    constexpr int kScan = 4000;
    double prev = footCondition(c, p, 0);
    for (int s = 1; s <= kScan; ++s) {
      const double t = double(s) / kScan, v = footCondition(c, p, t);
      if ((prev < 0) != (v < 0)) roots.push_back(t);
      prev = v;
    }
    if (roots.size() != 5) continue;
    ++cases;
    perpendicularFeetFrom(c, p, context);
    ASSERT_EQ(context.feet.count, kMaxPointFeet) << i;
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(context.feet.parameters[k], roots[k], 1e-3);
  }
  EXPECT_EQ(cases, 20);
}

// Two contexts used in turn give the answers each would give alone.
TEST(GeometryContext, InterleavedContextsGiveTheSequentialAnswers) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> u(0, 100);
  std::vector<CubicBezier> cs;
  std::vector<GeomPoint> ps;
  for (int i = 0; i < 200; ++i)
    cs.push_back(twtest::randomCubic(rng, Family::plain)), ps.push_back({u(rng), u(rng)});
  auto snapshot = [](const GeometryContext& c) {
    std::vector<double> v(c.feet.parameters, c.feet.parameters + c.feet.count);
    return v;
  };
  std::vector<std::vector<double>> alone;
  GeometryContext single;
  for (int i = 0; i < 200; ++i) {
    perpendicularFeetFrom(cs[i], ps[i], single);
    alone.push_back(snapshot(single));
  }
  GeometryContext first, second;
  for (int i = 0; i + 1 < 200; i += 2) {
    perpendicularFeetFrom(cs[i], ps[i], first);
    perpendicularFeetFrom(cs[i + 1], ps[i + 1], second);
    EXPECT_EQ(snapshot(first), alone[i]);
    EXPECT_EQ(snapshot(second), alone[i + 1]);
  }
}

}  // namespace
