// Scattering dots and samples: capacities, repeatability, density that follows the tone
// (or not), and where the cancel questions fall.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

#include "StippleTestSupport.h"
#include "dotsmith/stipple/Scatter.h"

namespace dotsmith {
namespace {

// Black on the left half, 10 % grey (26 of 255) on the right half.
test::Raster halves() {
  return test::Raster(200, 100, [](int64_t c, int64_t) -> uint8_t { return c < 100 ? 255 : 26; });
}

TEST(DotsmithScatter, CapacitiesAddUpAndSameSeedSameSites) {
  test::Raster r = halves();
  for (int64_t count : {1, 7, 1000}) {
    const int64_t samples = stippleSampleCount(3.5, count);
    StippleRandom a;
    a.reseed(42);
    const std::vector<StippleSite> sites = scatterSites(r.view, count, samples, a);
    ASSERT_EQ(static_cast<int64_t>(sites.size()), count);
    uint64_t sum = 0;
    for (size_t j = 0; j < sites.size(); ++j) {
      EXPECT_EQ(sites[j].index, static_cast<int32_t>(j));
      EXPECT_GE(sites[j].capacity, 1u);
      // Capacities differ by at most one, the later sites taking the remainder.
      EXPECT_LE(sites[j].capacity, sites.back().capacity);
      EXPECT_GE(sites[j].capacity + 1, sites.back().capacity);
      sum += sites[j].capacity;
    }
    EXPECT_EQ(static_cast<int64_t>(sum), samples);
    StippleRandom b;
    b.reseed(42);
    const std::vector<StippleSite> again = scatterSites(r.view, count, samples, b);
    for (size_t j = 0; j < sites.size(); ++j) {
      EXPECT_EQ(again[j].x, sites[j].x);
      EXPECT_EQ(again[j].y, sites[j].y);
    }
    // Every site lies in the raster.
    for (const StippleSite& s : sites) {
      EXPECT_GE(s.x, 0);
      EXPECT_LT(s.x, 200);
      EXPECT_GT(s.y, 0);
      EXPECT_LE(s.y, 100);
    }
  }
  StippleRandom c;
  EXPECT_TRUE(scatterSites(r.view, 0, 0, c).empty());
}

TEST(DotsmithScatter, DensityFollowsTheToneOrEveryPaintedPixel) {
  test::Raster r = halves();
  auto darkShare = [](const ToneRaster& view) {
    StippleRandom random;
    random.reseed(9);
    const std::vector<StippleSite> sites = scatterSites(view, 20000, 40000, random);
    int64_t dark = 0;
    for (const StippleSite& s : sites) dark += s.x < 100;
    return static_cast<double>(dark) / static_cast<double>(sites.size());
  };
  // With the tone controlling the density the grey half gets 26/255 of the black's rate:
  // a share of 255 / (255 + 26) on the black side.
  EXPECT_NEAR(darkShare(r.view), 255.0 / 281.0, 0.01);
  // Without, every painted pixel counts alike; the tone kept for the dot sizes is intact.
  const std::vector<uint8_t> sizeTone = splitSizeTone(r.bytes);
  EXPECT_EQ(sizeTone[150], 26);
  EXPECT_EQ(r.bytes[150], 255);
  EXPECT_NEAR(darkShare(r.view), 0.5, 0.01);
}

TEST(DotsmithScatter, SamplesAskForACancelEvery1001Points) {
  test::Raster r = halves();
  std::vector<StipplePoint> out;
  test::Recorder never;
  never.watched = &out;
  StippleRandom random;
  EXPECT_FALSE(scatterSamples(r.view, 5000, 100, random, never, out));
  EXPECT_EQ(out.size(), 5000u);
  EXPECT_EQ(never.pointsAtQuestion, (std::vector<int64_t>{1, 1002, 2003, 3004, 4005}));
  EXPECT_EQ(never.lastTotal, 5);
  // A cancel counts only once there are as many samples as dots.
  test::Recorder early;
  early.cancelFrom = 1;
  random.reseed(1);
  EXPECT_TRUE(scatterSamples(r.view, 5000, 2000, random, early, out));
  EXPECT_EQ(out.size(), 2003u);
}

}  // namespace
}  // namespace dotsmith
