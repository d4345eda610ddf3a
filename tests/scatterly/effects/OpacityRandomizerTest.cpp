// The Opacity Randomizer's parameters: the limits, the defaults text read back whole and
// read over a record key by key (an unknown key's value never becomes the next key), and
// the factors against the standard library's own MT19937 (the reference generator).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "scatterly/effects/ColorRandomizerParams.h"
#include "scatterly/effects/OpacityRandomizer.h"

namespace scatterly::effects {
namespace {

TEST(OpacityRandomizer, LimitsHoldEveryLimitedField) {
  OpacityRandomizerParams p;
  p.variation = 250, p.distribution = -1, p.groupinglevel = 40, p.stepval = 101;
  p.filterindexmode = 9, p.filterindexfirstcount = 0, p.filterindexpatternskip = 100000;
  p.filterindexrandomval = std::numeric_limits<double>::quiet_NaN();
  p.seed = -7;
  clampOpacityRandomizerParams(p);
  EXPECT_EQ(p.variation, 100);
  EXPECT_EQ(p.distribution, 0);
  EXPECT_EQ(p.groupinglevel, 29);
  EXPECT_EQ(p.stepval, 100);
  EXPECT_EQ(p.filterindexmode, 6);
  EXPECT_EQ(p.filterindexfirstcount, 1);
  EXPECT_EQ(p.filterindexpatternskip, 99999);
  EXPECT_EQ(p.filterindexrandomval, 50) << "a chance that is no number is the default";
  EXPECT_EQ(p.seed, -7) << "seeds have no limits";
}

// A chance kept with art that is not finite is the default of 50 for both randomizers (not
// 0, which would leave every unit of the drawing unchanged, nor 100); a finite one is
// clamped to 0..100.
TEST(OpacityRandomizer, AChanceThatIsNotFiniteIsTheDefault) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const std::pair<double, double> cases[] = {{std::numeric_limits<double>::quiet_NaN(), 50},
                                             {kInf, 50},
                                             {-kInf, 50},
                                             {-1e300, 0},
                                             {1e300, 100},
                                             {12.5, 12.5}};
  for (const auto& [stored, read] : cases) {
    OpacityRandomizerParams p;
    p.filterindexrandomval = stored;
    clampOpacityRandomizerParams(p);
    EXPECT_EQ(p.filterindexrandomval, read) << stored;
    ColorRandomizerParams c;
    c.filterindexrandomval = stored;
    clampColorRandomizerParams(c);
    EXPECT_EQ(c.filterindexrandomval, read) << stored;
  }
}

TEST(OpacityRandomizer, TheDefaultsTextReadsBackAndOverARecord) {
  OpacityRandomizerParams p;
  p.variation = 30, p.distribution = 1, p.seed = 123456, p.step = 1, p.stepval = 10;
  p.filterbyindex = 1, p.filterindexmode = 6, p.filterindexrandomval = 12.5;
  p.filterindexpatternseed = 99;
  const std::string text = writeOpacityRandomizerDefaults(p);
  EXPECT_EQ(text.substr(0, 14), "variation: 30\n");
  EXPECT_NE(text.find("filterindexrandomval: 12.500000000000000\nfilterindexseed: 99\n"),
            std::string::npos);
  OpacityRandomizerParams back;
  readOpacityRandomizerDefaults(text, back);
  EXPECT_EQ(back, p);

  struct Case {
    const char* text;
    OpacityRandomizerParams expected;
  };
  OpacityRandomizerParams stepSeven, chance, wide, skipped, stopped;
  stepSeven.stepval = 7;
  chance.filterindexrandomval = 12.5;
  wide.variation = 100;
  skipped.groupinglevel = 4;
  stopped.variation = 20;
  const Case cases[] = {
      {"stepval: 7.9\n", stepSeven},
      {"filterindexrandomval: 12.5\n", chance},
      {"variation: 250\n", wide},
      {"colour: 12\ngroupinglevel: 4\n", skipped},
      {"unknown: groupinglevel: 9\n", OpacityRandomizerParams{}},
      {"variation: 20\nno colon here", stopped},
      {"variation: none\n", OpacityRandomizerParams{}},
  };
  for (const Case& c : cases) {
    OpacityRandomizerParams read;
    readOpacityRandomizerDefaults(c.text, read);
    EXPECT_EQ(read, c.expected) << c.text;
  }
}

TEST(OpacityRandomizer, FactorsAreWholePercentagesOfTheReferenceSequence) {
  OpacityRandomizerParams p;
  p.variation = 30;
  boost::random::mt19937 generator(2024u);
  std::mt19937 reference(2024u);
  for (int i = 0; i < 200; ++i) {
    const double u = double(reference()) / 4294967296.0;
    const double expected = std::round(u * 30 + 70) / 100;
    EXPECT_EQ(drawOpacityFactor(p, generator), expected) << i;
  }
  p.variation = 0;
  const auto before = generator;
  EXPECT_EQ(drawOpacityFactor(p, generator), 1);
  EXPECT_NE(generator, before) << "variation 0 still draws";

  // Step 10 with variation 25: 0.8, 0.9 and 1.0 only; step 40 turns 100 into 80.
  p.variation = 25, p.step = 1, p.stepval = 10;
  std::set<double> factors;
  for (int i = 0; i < 500; ++i) factors.insert(drawOpacityFactor(p, generator));
  EXPECT_EQ(factors, (std::set<double>{0.8, 0.9, 1.0}));
  p.variation = 0, p.stepval = 40;
  EXPECT_EQ(drawOpacityFactor(p, generator), 0.8);
  p.stepval = 0;
  EXPECT_EQ(drawOpacityFactor(p, generator), 1) << "a zero step does not snap";

  // Gaussian: centred in the range, never outside it.
  p = OpacityRandomizerParams{};
  p.variation = 40, p.distribution = 1;
  double sum = 0;
  for (int i = 0; i < 2000; ++i) {
    const double f = drawOpacityFactor(p, generator);
    EXPECT_GE(f, 0.6);
    EXPECT_LE(f, 1.0);
    sum += f;
  }
  EXPECT_NEAR(sum / 2000, 0.8, 0.01);
}

}  // namespace
}  // namespace scatterly::effects
