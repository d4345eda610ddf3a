// The Offset effect's step distances, gradient positions and opacity ramp, without the host.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vestora/offset/effect/StepDistances.h"

namespace vestora {
namespace {

std::vector<double> steps(int32_t n, double e, double d, bool total) {
  std::vector<double> out;
  computeStepDistances(n, e, d, total, out);
  return out;
}

TEST(StepDistances, EasedStepsCoverTheShareInTheFirstHalf) {
  // Four steps easing 0.75 over a total of 10: the first two cover 7.5, ratio 1/sqrt(3).
  const std::vector<double> v = steps(4, 0.75, 10, true);
  ASSERT_EQ(v.size(), 4u);
  const double g = 1 / std::sqrt(3.0);
  const double first = 10 / (1 + g + g * g + g * g * g);
  EXPECT_NEAR(v[0], first, 1e-6);
  EXPECT_NEAR(v[1], 7.5, 1e-6);
  EXPECT_NEAR(v[2], 7.5 + g * g * first, 1e-6);
  EXPECT_EQ(v[3], 10);  // exactly the total
  // Easing below one half grows the steps: the first half covers 1 - 0.75 of the total.
  const std::vector<double> grow = steps(4, 0.25, 10, true);
  EXPECT_NEAR(grow[1], 2.5, 1e-6);
  EXPECT_EQ(grow[3], 10);
}

TEST(StepDistances, Table) {
  struct Case {
    int32_t n;
    double e, d;
    bool total;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {1, 0.75, 12, false, {12}},
      {3, 0.5, 12, false, {12, 24, 36}},  // the distance of every step
      {3, 0.5, 12, true, {4, 8, 12}},
      {0, 0.5, 12, true, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(steps(c.n, c.e, c.d, c.total), c.expected) << c.n;
}

TEST(StepDistances, OddCountsAndExtremesEndAtTheTotalAndGrow) {
  // Odd counts solve for twice the steps; extreme easings must still stop (bounded
  // bisection) with finite, growing distances ending at the total.
  for (int32_t n : {3, 5, 999})
    for (double e : {0.01, 0.3, 0.7, 0.99}) {
      const std::vector<double> v = steps(n, e, 10, true);
      ASSERT_EQ(v.size(), static_cast<size_t>(n));
      EXPECT_EQ(v.back(), 10);
      for (size_t i = 1; i < v.size(); ++i) {
        ASSERT_TRUE(std::isfinite(v[i])) << n << " " << e;
        EXPECT_GE(v[i], v[i - 1] - 1e-9) << n << " " << e << " " << i;
      }
    }
}

TEST(StepDistances, RandomisedStepsRepeatForASeed) {
  OffsetParams p;
  p.stepCount = 6;
  p.distance = 30;
  p.distanceIsTotal = 1;
  p.useRandomization = 1;
  p.randomizationValue = 100;
  boost::random::mt19937 engine;
  std::vector<double> a, b, c;
  p.randomSeed = 7;
  computeOffsetDistances(engine, p, a);
  computeOffsetDistances(engine, p, b);  // re-seeded: the same again
  p.randomSeed = 8;
  computeOffsetDistances(engine, p, c);
  ASSERT_EQ(a.size(), 6u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a.back(), 30);
  // Each step stays between the half steps around its nominal place (every 2.5 points).
  for (size_t k = 0; k + 1 < a.size(); ++k) {
    EXPECT_GE(a[k], 5.0 * k + 2.5 - 1e-9);
    EXPECT_LE(a[k], 5.0 * k + 7.5 + 1e-9);
  }
  // A distance just inside the source is not randomised.
  p.distance = -0.05;
  computeOffsetDistances(engine, p, a);
  EXPECT_NEAR(a[0], -0.05 / 6, 1e-12);
}

TEST(StepDistances, EasingIsClampedInTheRecord) {
  OffsetParams p;
  p.easingValue = 1.5;
  p.useEasing = 0;
  boost::random::mt19937 engine;
  std::vector<double> v;
  computeOffsetDistances(engine, p, v);
  EXPECT_EQ(p.easingValue, 0.99);
}

TEST(StepDistances, GradientPositionsNeverDivideByZero) {
  struct Case {
    std::vector<double> distances, positions;
  };
  const Case cases[] = {
      {{2, 4, 6, 10}, {0, 0.25, 0.5, 1}},
      {{5}, {1}},
      {{0, 0, 0}, {0, 0.5, 1}},  // the last distance is 0
      {{3, 3, 3}, {0, 0.5, 1}},  // the last equals the first
      {{}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<double> p = gradientStepPositions(c.distances);
    ASSERT_EQ(p.size(), c.positions.size());
    for (size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i], c.positions[i], 1e-12);
  }
}

TEST(StepDistances, GradientOpacity) {
  const std::vector<OpacityStop> stops = {{20, 50, 1}, {80, 50, 0}};
  struct Case {
    double p, opacity;
  };
  for (Case c : {Case{0, 1}, Case{0.2, 1}, Case{0.5, 0.5}, Case{0.65, 0.25}, Case{1, 0}})
    EXPECT_NEAR(gradientOpacityAt(c.p, stops), c.opacity, 1e-12) << c.p;
  EXPECT_EQ(gradientOpacityAt(0.5, {{0, 50, 0.3}}), 1);  // one stop
  // A midpoint at 25 percent reaches half way at a quarter of the span.
  EXPECT_NEAR(gradientOpacityAt(0.35, {{20, 25, 1}, {80, 50, 0}}), 0.5, 1e-12);
}

}  // namespace
}  // namespace vestora
