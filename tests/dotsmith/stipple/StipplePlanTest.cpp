// A whole Stipple run short of the host: what white art, light tones, a slow run and a
// stored seed give, and a pinned digest of the dots of one seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "StippleTestSupport.h"
#include "dotsmith/stipple/StipplePlan.h"
#include "dotsmith/stipple/WorkFactor.h"

namespace dotsmith {
namespace {

StippleParams paramsOf(double dotsize, double density, double quality, uint32_t seed) {
  StippleParams p;
  p.dotsize = dotsize;
  p.density = density;
  p.quality = quality;
  p.seed = seed;
  p.dotsizecurve.evaluate(p.dotSizeTable);
  return p;
}

// A horizontal ramp from white on the left to black on the right.
test::Raster ramp() {
  return test::Raster(120, 60,
                      [](int64_t c, int64_t) { return static_cast<uint8_t>(c * 255 / 119); });
}

// FNV-1a over the bits of every coordinate of every dot, in order.
uint64_t digest(const StipplePlan& plan) {
  uint64_t h = 1469598103934665603ull;
  auto add = [&h](double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) {
      h ^= (bits >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  for (const PlannedDot& d : plan.dots)
    for (const HostPathSegment& s : d.segments) {
      add(s.p.h);
      add(s.p.v);
      add(s.in.h);
      add(s.out.v);
    }
  return h;
}

TEST(DotsmithPlan, WhiteArtAndEmptyRastersGiveNoDots) {
  test::Raster white(50, 50, [](int64_t, int64_t) { return 0; });
  StippleRandom random;
  const StipplePlan plan = planStipple(paramsOf(2, 100, 3, 1), white.view, nullptr, random, {});
  EXPECT_EQ(plan.outcome, StipplePlan::Outcome::kDrawn);
  EXPECT_EQ(plan.count, 0);
  EXPECT_TRUE(plan.dots.empty());
  ToneRaster none;
  EXPECT_TRUE(planStipple(paramsOf(2, 100, 3, 1), none, nullptr, random, {}).dots.empty());
}

TEST(DotsmithPlan, EverySiteOnPaintGetsADotAndTheSeedRepeatsThem) {
  test::Raster r = ramp();
  StippleParams p = paramsOf(2, 50, 3, 2024);
  p.dotround = 40;
  p.dotdetail = 2;
  StippleRandom random;
  const StipplePlan a = planStipple(p, r.view, nullptr, random, {});
  ASSERT_GT(a.count, 100);
  // Only the white column 0 has no paint; sites are scattered where there is some.
  EXPECT_GE(static_cast<int64_t>(a.dots.size()), a.count * 98 / 100);
  EXPECT_LE(static_cast<int64_t>(a.dots.size()), a.count);
  for (const PlannedDot& d : a.dots) EXPECT_EQ(d.segments.size(), 16u);
  StippleRandom other;
  other.reseed(5);  // the run reseeds: the generator's earlier state does not matter
  const StipplePlan b = planStipple(p, r.view, nullptr, other, {});
  EXPECT_EQ(digest(a), digest(b));
  p.seed = 2025;
  EXPECT_NE(digest(planStipple(p, r.view, nullptr, other, {})), digest(a));
}

TEST(DotsmithPlan, PinnedDotsOfOneSeed) {
  // The dots of this run, bit for bit: a change that moves any of them must be a
  // correction that says why.
  test::Raster r = ramp();
  StippleParams p = paramsOf(3, 40, 4, 77);
  p.dotround = 70;
  p.dotdetail = 1;
  StippleRandom random;
  const StipplePlan plan = planStipple(p, r.view, nullptr, random, {});
  EXPECT_EQ(plan.dots.size(), 194u);
  EXPECT_EQ(digest(plan), 655872293034936789u);
}

// What the pinned run means, apart from its bits: the estimate in closed form, every dot of
// the record's size on paint, twice the tone giving about twice the dots, and relaxed dots
// spaced wider than the same number of independent random points would be.
TEST(DotsmithPlan, ThePinnedRunFollowsTheToneAndIsRelaxed) {
  test::Raster r = ramp();
  StippleParams p = paramsOf(3, 40, 4, 77);
  p.dotround = 70;
  p.dotdetail = 1;
  StippleRandom random;
  const StipplePlan plan = planStipple(p, r.view, nullptr, random, {});
  // 7,200 pixels of one square point, mean tone (sum over the columns of c * 255 / 119,
  // truncated) / 120 / 255, dots of radius 1.5, the plain cover factor 0.957, 40 %.
  double toneSum = 0;
  for (int c = 0; c < 120; ++c) toneSum += std::trunc(c * 255.0 / 119);
  const double mean = toneSum / 120 / 255;
  const double pi = std::acos(-1.0);
  EXPECT_EQ(plan.count, static_cast<int64_t>(7200 * mean / (pi * 1.5 * 1.5) * 0.957 * 0.4));
  EXPECT_EQ(plan.samples, plan.count * 16);
  ASSERT_GT(plan.dots.size(), 150u);
  size_t darkHalf = 0;
  for (const PlannedDot& d : plan.dots) {
    EXPECT_DOUBLE_EQ(d.radius, 1.5);
    EXPECT_GT(r.bytes[static_cast<size_t>(d.pixel)], 0);
    ASSERT_GE(d.centre.x, 0);
    ASSERT_LE(d.centre.x, 120);
    ASSERT_GE(d.centre.y, 0);
    ASSERT_LE(d.centre.y, 60);
    if (d.centre.x >= 60) ++darkHalf;
  }
  // The right half holds three times the left half's tone (mean 0.75 against 0.25).
  const double ratio =
      static_cast<double>(darkHalf) / static_cast<double>(plan.dots.size() - darkHalf);
  EXPECT_GT(ratio, 2.4);
  EXPECT_LT(ratio, 3.8);
  // In the darkest quarter (x from 90), the mean distance to the nearest dot against that of
  // a Poisson set of the same density, 0.5 / sqrt(density): at least 1.4 times it.
  std::vector<StipplePoint> quarter;
  for (const PlannedDot& d : plan.dots)
    if (d.centre.x >= 90) quarter.push_back(d.centre);
  ASSERT_GT(quarter.size(), 30u);
  double nearestSum = 0;
  size_t inner = 0;
  for (const StipplePoint& a : quarter) {
    if (a.x < 93 || a.x > 117 || a.y < 3 || a.y > 57) continue;  // away from the edges
    double best = 1e9;
    for (const StipplePoint& b : quarter)
      if (&a != &b) best = std::min(best, std::hypot(a.x - b.x, a.y - b.y));
    nearestSum += best;
    ++inner;
  }
  ASSERT_GT(inner, 10u);
  const double density = static_cast<double>(quarter.size()) / (30.0 * 60.0);
  EXPECT_GT(nearestSum / static_cast<double>(inner), 1.4 * 0.5 / std::sqrt(density));
}

TEST(DotsmithPlan, LightTonesWithoutDotsWhenTheCurveSaysZero) {
  test::Raster r = ramp();
  StippleParams p = paramsOf(2, 50, 3, 9);
  p.scalebytone = 1;
  p.dotsizecurve.setLegacy();  // table 0 up to tone 200
  p.dotsizecurve.min = 0;
  p.dotsizecurve.max = 1;
  p.dotsizecurve.evaluate(p.dotSizeTable);
  StippleRandom random;
  const StipplePlan plan = planStipple(p, r.view, nullptr, random, {});
  ASSERT_FALSE(plan.dots.empty());
  for (const PlannedDot& d : plan.dots) {
    EXPECT_GT(r.bytes[static_cast<size_t>(d.pixel)], 200);
    EXPECT_DOUBLE_EQ(d.radius, p.dotSizeTable[r.bytes[static_cast<size_t>(d.pixel)]] / 255.0);
  }
  EXPECT_LT(static_cast<int64_t>(plan.dots.size()), plan.count / 2);
}

TEST(DotsmithPlan, SlowRunsAskFirst) {
  test::Raster black(100, 100, [](int64_t, int64_t) { return 255; });
  StippleParams p = paramsOf(1, 25, 11, 3);
  int asked = 0;
  double askedCost = 0;
  StippleHooks hooks;
  hooks.proceedWhenSlow = [&](double cost) {
    ++asked;
    askedCost = cost;
    return false;
  };
  StippleRandom random;
  const StipplePlan plan = planStipple(p, black.view, nullptr, random, hooks);
  EXPECT_EQ(plan.outcome, StipplePlan::Outcome::kDeclined);
  EXPECT_EQ(asked, 1);
  EXPECT_GT(askedCost, kSlowStippleCost);
  EXPECT_TRUE(plan.dots.empty());
  // A quick run is not asked about.
  const StipplePlan quick = planStipple(paramsOf(4, 25, 3, 3), black.view, nullptr, random, hooks);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(quick.outcome, StipplePlan::Outcome::kDrawn);
  // A run beyond memory ends before any work, warnings on or off.
  test::Raster huge = test::Raster(10, 10, [](int64_t, int64_t) { return 255; });
  huge.view.artWidth = huge.view.artHeight = 1e9;
  hooks.showWarnings = false;
  EXPECT_EQ(planStipple(paramsOf(0.1, 1000, 11, 1), huge.view, nullptr, random, hooks).outcome,
            StipplePlan::Outcome::kTooLarge);
}

// A stored instance that silences the warning still cannot start a run beyond the cap:
// 0.2-point dots at quality 7 over a black square of 100 points estimate about 76,000 dots
// and a cost near 3,300, well inside the run's memory but past kMostStippleCost.
TEST(DotsmithPlan, ARunPastTheCapIsRefusedWhateverTheWarningSays) {
  test::Raster black(100, 100, [](int64_t, int64_t) { return 255; });
  const StippleParams quiet = [] {
    StippleParams p = paramsOf(0.2, 25, 7, 3);
    p.ignorewarn = 1;
    return p;
  }();
  int asked = 0;
  for (const bool warnings : {true, false}) {
    StippleHooks hooks;
    hooks.showWarnings = warnings;
    hooks.proceedWhenSlow = [&](double) {
      ++asked;
      return true;
    };
    StippleRandom random;
    const StipplePlan plan = planStipple(quiet, black.view, nullptr, random, hooks);
    EXPECT_EQ(plan.outcome, StipplePlan::Outcome::kTooLarge) << warnings;
    EXPECT_TRUE(plan.dots.empty());
    // The estimate of the step that refused it: 10,000 square points over discs of radius
    // 0.1, times 0.957 and a quarter; the cost with the work factor 2.35 of quality 7.
    const double dots = 10000 / (std::acos(-1.0) * 0.01) * 0.957 * 0.25;
    EXPECT_NEAR(static_cast<double>(plan.count), dots, 1);
    EXPECT_NEAR(plan.cost, 2.35 * std::pow(dots / 100, 1.5) / 15, 0.5);
  }
  EXPECT_EQ(asked, 0);
  // The same cap holds when the user would have said yes to the warning.
  StippleParams asking = quiet;
  asking.ignorewarn = 0;
  StippleHooks yes;
  yes.proceedWhenSlow = [&](double) {
    ++asked;
    return true;
  };
  StippleRandom random;
  EXPECT_EQ(planStipple(asking, black.view, nullptr, random, yes).outcome,
            StipplePlan::Outcome::kTooLarge);
  EXPECT_TRUE(stippleCostAllowed(kMostStippleCost));
  EXPECT_FALSE(stippleCostAllowed(std::nextafter(kMostStippleCost, 2 * kMostStippleCost)));
}

}  // namespace
}  // namespace dotsmith
