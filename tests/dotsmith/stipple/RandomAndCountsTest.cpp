// The draws, the cost factor, the resolution and the dot-count estimate against closed
// forms.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "StippleTestSupport.h"
#include "dotsmith/stipple/Scatter.h"
#include "dotsmith/stipple/WorkFactor.h"

namespace dotsmith {
namespace {

TEST(DotsmithRandom, MersenneTwisterDrawsOneOutputEach) {
  StippleRandom r;
  // MT19937 from 5489 puts out 3499211612, then 581869302 (the generator's published first
  // outputs); each draw is one output over 2^32.
  EXPECT_EQ(r.draw(), 3499211612.0 / 4294967296.0);
  EXPECT_EQ(r.draw(), 581869302.0 / 4294967296.0);
  r.reseed(5489);
  EXPECT_EQ(r.draw(), 0.81472369190305471);
  EXPECT_EQ(r.draw(), 0.13547700410708785);
  r.reseed(77);
  const double a = r.draw();
  r.reseed(77);
  EXPECT_EQ(r.draw(), a);
}

TEST(DotsmithRandom, WorkFactorOfQualities) {
  struct Case {
    double quality, expected, tolerance;
  } cases[] = {
      {1, 0.25, 1e-15}, {2, 0.375, 1e-15}, {3, 0.5, 1e-15},  {4, 0.65, 1e-15},  {5, 1, 1e-15},
      {6, 1.38, 1e-15}, {7, 2.35, 1e-12},  {8, 4.219, 5e-4}, {11, 30.07, 5e-3}, {4.5, 0.825, 1e-12},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(stippleWorkFactor(std::pow(2.0, c.quality)), c.expected, c.tolerance) << c.quality;
  // Above quality 7 the curve is e^(0.65463 a) 0.0224268.
  EXPECT_DOUBLE_EQ(stippleWorkFactor(256), std::exp(5.23704) * 0.0224268);
  // 10,000 dots at quality 5: 1 * 100^1.5 / 15.
  EXPECT_NEAR(stippleCost(32, 10000), 1000.0 / 15, 1e-9);
}

TEST(DotsmithRandom, ResolutionFollowsTheDotSize) {
  struct Case {
    double dotsize;
    bool sampled;
    double ppi;
  } cases[] = {{0.1, false, 1440}, {0.1, true, 2400}, {10, false, 36},
               {10, true, 36},     {2, false, 72},    {2, true, 144}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(stippleResolution(c.dotsize, c.sampled), c.ppi) << c.dotsize;
}

TEST(DotsmithRandom, DotCountIsDarkAreaOverDotArea) {
  // 100 x 100 points of black at one pixel a point, dots of 2 points at 25 %.
  test::Raster black(100, 100, [](int64_t, int64_t) { return 255; });
  const double disc = std::numbers::pi;  // a dot of radius 1
  EXPECT_EQ(estimateDotCount(black.view, 2, 25, false),
            static_cast<int64_t>(10000 / disc * 0.957 * 0.25));
  EXPECT_EQ(estimateDotCount(black.view, 2, 25, true),
            static_cast<int64_t>(10000 / disc * 1.25 * 0.25));
  // Half the area at half tone: a quarter of the dots.
  test::Raster half(100, 100, [](int64_t c, int64_t) -> uint8_t { return c < 50 ? 255 : 0; });
  EXPECT_NEAR(estimateDotCount(half.view, 2, 100, false), 10000 / disc * 0.957 / 2, 1);
  test::Raster white(100, 100, [](int64_t, int64_t) { return 0; });
  EXPECT_EQ(estimateDotCount(white.view, 2, 100, false), 0);
  ToneRaster empty;
  EXPECT_EQ(estimateDotCount(empty, 2, 100, false), 0);
  // Counts far beyond 32 bits stay counts, and such a run is refused before it starts.
  test::Raster big(1000, 1000, [](int64_t, int64_t) { return 255; });
  big.view.artWidth = big.view.artHeight = 100000;  // a poster of 1.4 km at 100 points a pixel
  const int64_t many = estimateDotCount(big.view, 0.1, 1000, true);
  EXPECT_GT(many, int64_t{1} << 32);
  EXPECT_FALSE(stippleFitsInMemory(many, stippleSampleCount(11, many)));
  EXPECT_TRUE(stippleFitsInMemory(8000, stippleSampleCount(5, 8000)));
  EXPECT_EQ(stippleSampleCount(3, 1000), 8000);
}

}  // namespace
}  // namespace dotsmith
