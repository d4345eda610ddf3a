#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "scatterly/engine/RandomEngine.h"

namespace scatterly {
namespace {

// From x 1, y 2, z 3, c 4, the first step by hand (32-bit wrap-around everywhere):
//   x = 314527869 * 1 + 1234567                              = 315762436
//   y = 2: ^ (2 << 5) = 66; ^ (66 >> 7) = 66; ^ (66 << 22)   = 276824130
//   t = 4294584393 * 3 + 4 = 12883753183 = 2 * 2^32 + 4293818591: c = 2, z = 4293818591
//   seed = 315762436 + 276824130 + 4293818591 - 2^32         = 591437861
// The next two rows were worked out the same way with Python's unbounded integers
// (taking each sum mod 2**32); the second seed is above 2^31 and reads negative.
TEST(SeedGenerator, SetStateGivesTheHandComputedSequence) {
  struct Step {
    int32_t seed;
    SeedState after;
  };
  const Step steps[] = {
      {591437861, {315762436u, 276824130u, 4293818591u, 2u}},
      {-1383630042, {1088234363u, 67176466u, 1755926425u, 4293435790u}},
      {1771773963, {3857226134u, 346573382u, 1862941743u, 1755769882u}},
  };
  SeedGenerator generator;
  generator.setState({1, 2, 3, 4});
  for (const Step& step : steps) {
    EXPECT_EQ(generator.nextRandomSeed(), step.seed);
    EXPECT_EQ(generator.state(), step.after);
  }
}

// The numbers below come from tests/scatterly/engine/twister_oracle.py, a plain-Python
// mt19937 and a step-by-step copy of Boost 1.74's ziggurat over its layer tables, run
// once; the first uniform is the Twister's well-known first word 3499211612 / 2^32.
TEST(RandomDraws, FirstUniformDrawsOfTheDefaultSeed) {
  GaussianSource gaussian;
  RandomDraws draws(gaussian);
  const double expected[] = {0.8147236919030547, 0.13547700410708785, 0.9057919341139495,
                             0.8350085897836834};
  for (double value : expected) EXPECT_EQ(draws.uniform(), value);
  draws.reseed(kDefaultEngineSeed);
  EXPECT_EQ(draws.uniform(), expected[0]);
}

TEST(GaussianSource, FirstNormalDrawsAndTheFirstTailDrawOfTheDefaultSeed) {
  GaussianSource gaussian;
  const double expected[] = {-0.15003463942466216, -0.44441038134994404, -1.678120248923195,
                             2.4762070555674707};
  for (double value : expected) EXPECT_EQ(gaussian.normal(), value);
  // Draw 9155 (counting from 0) is the first beyond the ziggurat's base layer, so it comes
  // from the exponential tail.
  for (int k = 4; k < 9155; ++k) EXPECT_LE(std::fabs(gaussian.normal()), 3.4426198558966523);
  EXPECT_EQ(gaussian.normal(), -3.590161395480311);
}

TEST(GaussianSource, TruncatedNormalSkipsTheDrawsBeyondThreeDeviations) {
  GaussianSource gaussian;
  GaussianSource reference;
  for (int k = 0; k < 20000; ++k) {
    const double t = gaussian.truncatedNormal();
    double z = reference.normal();
    while (std::fabs(z) > 3) z = reference.normal();
    ASSERT_EQ(t, z / 3);
  }
}

// Each distribution against the same draw taken by hand from a twin generator.
TEST(RandomDraws, RandomValueMapsEachDistributionOntoTheRange) {
  struct Case {
    int32_t distribution;
    double low, centre, high;
  };
  const Case cases[] = {{0, -45, 0, 45}, {1, -45, 0, 45}, {2, 10, 15, 20}, {3, 10, 15, 20},
                        {0, 7, 7, 7},    {1, 7, 7, 7},    {2, 7, 7, 7},    {3, 7, 7, 7}};
  for (const Case& c : cases) {
    GaussianSource gaussian, twinGaussian;
    RandomDraws draws(gaussian);
    boost::random::mt19937 twin(kDefaultEngineSeed);
    const double got = draws.randomValue(c.distribution, c.low, c.centre, c.high);
    const double u = static_cast<double>(twin()) / 4294967296.0;
    const double t = twinGaussian.truncatedNormal();
    const double want[] = {u * (c.high - c.low) + c.low, (c.high - c.centre) * t + c.centre,
                           (c.high - c.low) * std::fabs(t) + c.low,
                           (c.high - c.low) * (1 - std::fabs(t)) + c.low};
    EXPECT_EQ(got, want[c.distribution]) << c.distribution;
    EXPECT_GE(got, c.low);
    EXPECT_LE(got, c.high);
    // Only the uniform distribution moves the plug-in's generator.
    EXPECT_EQ(draws.randomEngine == boost::random::mt19937(kDefaultEngineSeed),
              c.distribution != 0);
  }
}

TEST(RandomDraws, PickFromListTakesTheRoundedIndexAndNothingFromAnEmptyList) {
  GaussianSource gaussian;
  RandomDraws draws(gaussian);
  EXPECT_FALSE(draws.pickFromList({}).has_value());
  EXPECT_EQ(draws.randomEngine, boost::random::mt19937(kDefaultEngineSeed));  // no draw
  // u = 0.8147... over three entries: floor(2 * u + 0.5) = 2; then 0.1354...: index 0.
  const std::vector<double> three = {10, 20, 30};
  EXPECT_EQ(draws.pickFromList(three), 30);
  EXPECT_EQ(draws.pickFromList(three), 10);
  EXPECT_EQ(draws.pickFromList({5}), 5);
  // Over many picks the middle of three comes up half the time, each end a quarter.
  int counts[3] = {};
  for (int k = 0; k < 40000; ++k) ++counts[static_cast<int>(*draws.pickFromList(three)) / 10 - 1];
  EXPECT_NEAR(counts[0] / 40000.0, 0.25, 0.01);
  EXPECT_NEAR(counts[1] / 40000.0, 0.5, 0.01);
  EXPECT_NEAR(counts[2] / 40000.0, 0.25, 0.01);
}

TEST(SnapToStep, RoundsHalvesAwayFromZeroAndLeavesAZeroStep) {
  struct Case {
    double value, step, expected;
  };
  const Case cases[] = {{22.4, 15, 15},
                        {22.5, 15, 30},
                        {-22.5, 15, -30},
                        {22.4, 0, 22.4},
                        {0.26, 0.1, 0.30000000000000004}};
  for (const Case& c : cases) {
    double value = c.value;
    snapToStep(value, c.step);
    EXPECT_EQ(value, c.expected) << c.value << " / " << c.step;
  }
}

// Hue ranges: the draws stay on the arc, wrapped ranges pass through 360 and never reach it.
TEST(RandomDraws, HueDrawsStayOnTheirArc) {
  struct Case {
    HueRange hue;
    double arcStart, arcLength;
  };
  const Case cases[] = {{{0, 300, 0, 60}, 300, 120},        {{1, 300, 0, 60}, 300, 120},
                        {{2, 300, 0, 60}, 300, 120},        {{3, 300, 0, 60}, 300, 120},
                        {{0, 0, 180, 360}, 0, 360},         {{1, 90, 240, 30}, 90, 300},
                        {{0, 20, 50, 80, true, 15}, 15, 75}};
  for (const Case& c : cases) {
    GaussianSource gaussian;
    RandomDraws draws(gaussian);
    bool crossedZero = false;
    for (int k = 0; k < 5000; ++k) {
      const double hue = draws.randomHueOffset(c.hue);
      ASSERT_GE(hue, 0);
      ASSERT_LT(hue, 360);
      const double along = std::fmod(hue - c.arcStart + 360, 360);
      ASSERT_LE(along, c.arcLength + 1e-9) << hue;
      crossedZero = crossedZero || (c.hue.low > c.hue.high && hue < c.hue.high);
      if (c.hue.stepOn) {
        ASSERT_EQ(std::fmod(hue, c.hue.step), 0);
      }
    }
    EXPECT_EQ(crossedZero, c.hue.low > c.hue.high);
  }
  // The first uniform hue of 300..60 by hand: 0.8147236919030547 * 120 + 300 - 360.
  GaussianSource gaussian;
  RandomDraws draws(gaussian);
  EXPECT_EQ(draws.randomHueOffset({0, 300, 0, 60}), 0.8147236919030547 * 120 + 300 - 360);
}

// The first uniform of seed 5489 is u = 0.8147236919030547 (see above).
TEST(RandomDraws, LiveEffectParameterFollowsTheSlotOfItsType) {
  constexpr double u = 0.8147236919030547;
  constexpr double kUntouched = -1234;
  struct Case {
    const char* name;
    int32_t type;
    std::function<void(KindSettings&)> change;
    double expected;
  };
  const Case cases[] = {
      {"pucker & bloat range 0..25", 8, [](KindSettings&) {}, u * 25},
      {"snapped to 5", 8,
       [](KindSettings& s) {
         s.leparam_entries[8].step = 1;
         s.leparam_entries[8].step_val = 5;
       },
       20},
      {"step on with a step of 0 draws unsnapped", 8,
       [](KindSettings& s) {
         s.leparam_entries[8].step = 1;
         s.leparam_entries[8].step_val = 0;
       },
       u * 25},
      {"nibwave size is slot 12", 13, [](KindSettings&) {}, u * 10 + 10},
      {"list pick", 0,
       [](KindSettings& s) {
         s.leparam_entries[0].method = 1;
         s.leparam_entries[0].set_values = {-5, 5};
       },
       5},
      {"empty list leaves the value", 0, [](KindSettings& s) { s.leparam_entries[0].method = 1; },
       kUntouched},
      {"block-shadow position has no slot", 12, [](KindSettings&) {}, kUntouched},
      {"seeds have no slot", 30, [](KindSettings&) {}, kUntouched},
  };
  for (const Case& c : cases) {
    KindSettings settings;
    settings.leparam_type = c.type;
    c.change(settings);
    GaussianSource gaussian;
    RandomDraws draws(gaussian);
    double value = kUntouched;
    randomLEParamValue(draws, settings, value);
    EXPECT_EQ(value, c.expected) << c.name;
  }
}

TEST(RandomDraws, RecordHueUsesTheColourKindsFields) {
  KindSettings settings;
  settings.colorH_val_low = 300;
  settings.colorH_val_high = 60;
  settings.colorH_val_centre = 0;
  settings.colorH_step = 1;
  settings.colorH_step_val = 15;
  GaussianSource gaussian;
  RandomDraws draws(gaussian);
  // 0.8147236919030547 * 120 + 300 - 360 = 37.77, snapped to 15s: 45.
  EXPECT_EQ(randomHueOffset(draws, settings), 45);
}

}  // namespace
}  // namespace scatterly
