// The capacity-constrained relaxation, checked on its end state by brute force: every
// site owns exactly its capacity, the samples are all still there, a moved site sits at
// its centroid, and no overlapping pair has a swap left that shortens the distances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SiteAssignment_p.h"
#include "StippleTestSupport.h"
#include "dotsmith/stipple/Scatter.h"

namespace dotsmith {
namespace {

double sq(StipplePoint a, StipplePoint b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

struct Relaxed {
  std::vector<StippleSite> before, after;
  std::vector<StipplePoint> samples;
  std::vector<std::vector<StipplePoint>> owners;
};

Relaxed relax(const ToneRaster& view, int64_t count, double quality, uint32_t seed) {
  Relaxed run;
  StippleRandom random;
  random.reseed(seed);
  const int64_t samples = stippleSampleCount(quality, count);
  run.before = scatterSites(view, count, samples, random);
  test::Recorder progress;
  scatterSamples(view, samples, count, random, progress, run.samples);
  run.after = run.before;
  run.owners = detail::assignAndKeepOwners(run.samples, run.after, progress);
  return run;
}

void expectSettled(const Relaxed& run) {
  const size_t n = run.after.size();
  ASSERT_EQ(run.owners.size(), n);
  std::vector<StipplePoint> all;
  for (size_t s = 0; s < n; ++s) {
    EXPECT_EQ(run.owners[s].size(), run.after[s].capacity) << s;
    all.insert(all.end(), run.owners[s].begin(), run.owners[s].end());
    const bool moved = run.after[s].x != run.before[s].x || run.after[s].y != run.before[s].y;
    if (moved) {
      double sx = 0, sy = 0;
      for (StipplePoint p : run.owners[s]) sx += p.x, sy += p.y;
      const double m = static_cast<double>(run.owners[s].size());
      EXPECT_DOUBLE_EQ(run.after[s].x, sx / m) << s;
      EXPECT_DOUBLE_EQ(run.after[s].y, sy / m) << s;
    }
  }
  auto byXY = [](StipplePoint a, StipplePoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
  std::vector<StipplePoint> given = run.samples;
  std::sort(all.begin(), all.end(), byXY);
  std::sort(given.begin(), given.end(), byXY);
  EXPECT_EQ(all, given);
  // One more pass would exchange nothing: for every pair whose circles overlap, the best
  // point each side could give (within the pair's reach) saves nothing together.
  std::vector<double> reach(n);
  for (size_t s = 0; s < n; ++s) {
    const StipplePoint c{run.after[s].x, run.after[s].y};
    for (StipplePoint p : run.owners[s]) reach[s] = std::max(reach[s], sq(p, c));
  }
  for (size_t e = 0; e < n; ++e) {
    const StipplePoint ce{run.after[e].x, run.after[e].y};
    for (size_t j = e + 1; j < n; ++j) {
      const StipplePoint cj{run.after[j].x, run.after[j].y};
      if (std::sqrt(sq(ce, cj)) > std::sqrt(reach[e]) + std::sqrt(reach[j])) continue;
      const double t = std::max(reach[e], reach[j]);
      double bestE = -INFINITY, bestJ = -INFINITY;
      for (StipplePoint p : run.owners[e])
        if (sq(p, cj) <= t) bestE = std::max(bestE, sq(p, ce) - sq(p, cj));
      for (StipplePoint p : run.owners[j])
        if (sq(p, ce) <= t) bestJ = std::max(bestJ, sq(p, cj) - sq(p, ce));
      EXPECT_LE(bestE + bestJ, 0) << e << " " << j;
    }
  }
}

TEST(DotsmithRelaxation, EndStateKeepsCapacitiesAndHasNoSwapLeft) {
  test::Raster ramp(120, 80,
                    [](int64_t c, int64_t) { return static_cast<uint8_t>(40 + c * 215 / 119); });
  for (uint32_t seed : {1u, 2u, 3u}) {
    const Relaxed run = relax(ramp.view, 150, 4, seed);
    expectSettled(run);
    // The relaxation did something: sites moved.
    int moved = 0;
    for (size_t s = 0; s < run.after.size(); ++s) moved += run.after[s].x != run.before[s].x;
    EXPECT_GT(moved, 100);
  }
}

TEST(DotsmithRelaxation, RelaxedDotsAreMoreEvenThanScattered) {
  // The nearest-neighbour distances of the relaxed dots vary far less.
  test::Raster black(100, 100, [](int64_t, int64_t) { return 255; });
  const Relaxed run = relax(black.view, 400, 5, 11);
  auto spread = [](const std::vector<StippleSite>& s) {
    double lo = INFINITY;
    for (size_t a = 0; a < s.size(); ++a) {
      double d = INFINITY;
      for (size_t b = 0; b < s.size(); ++b)
        if (a != b) d = std::min(d, sq({s[a].x, s[a].y}, {s[b].x, s[b].y}));
      lo = std::min(lo, std::sqrt(d));
    }
    return lo;
  };
  // 400 dots on 10,000 square points are 5 apart on a grid; scattered ones come close.
  EXPECT_LT(spread(run.before), 0.5);
  EXPECT_GT(spread(run.after), 2.5);
}

TEST(DotsmithRelaxation, LoneAndDistantSitesKeepTheirPlaces) {
  // One site owns everything and is not moved to the centroid.
  std::vector<StipplePoint> samples = {{1, 1}, {3, 1}, {2, 5}};
  std::vector<StippleSite> one = {{0, 3, 10, 10}};
  test::Recorder progress;
  const auto owners = detail::assignAndKeepOwners(samples, one, progress);
  EXPECT_EQ(owners[0].size(), 3u);
  EXPECT_EQ(one[0].x, 10);
  EXPECT_EQ(one[0].y, 10);
  // Two far-apart clouds, one site each: no exchange is ever tried.
  std::vector<StipplePoint> clouds = {{0, 0}, {1, 0}, {0, 1}, {100, 100}, {101, 100}, {100, 101}};
  std::vector<StippleSite> two = {{0, 3, 0.5, 0.5}, {1, 3, 100.5, 100.5}};
  const auto split = detail::assignAndKeepOwners(clouds, two, progress);
  EXPECT_EQ(two[0].x, 0.5);
  EXPECT_EQ(two[1].y, 100.5);
  EXPECT_EQ(split[0][2], (StipplePoint{0, 1}));
  // A bad first assignment (the left site fills up with the right-hand points): two
  // exchanges hand each site the points on its side, and both move to their centroids.
  std::vector<StipplePoint> mixed = {{10, 0}, {10, 1}, {0, 0}, {0, 1}};
  std::vector<StippleSite> pair = {{0, 2, 4, 0.5}, {1, 2, 20, 0.5}};
  const auto sorted = detail::assignAndKeepOwners(mixed, pair, progress);
  EXPECT_EQ(pair[0].x, 0);
  EXPECT_EQ(pair[0].y, 0.5);
  EXPECT_EQ(pair[1].x, 10);
  EXPECT_EQ(pair[1].y, 0.5);
  EXPECT_EQ(sorted[0].size(), 2u);
  // No sites: nothing happens.
  std::vector<StippleSite> none;
  EXPECT_TRUE(detail::assignAndKeepOwners(samples, none, progress).empty());
}

TEST(DotsmithRelaxation, IndexedPairsGiveTheLiteralLoopsPositionsBitForBit) {
  test::Raster ramp(300, 200,
                    [](int64_t c, int64_t r) { return static_cast<uint8_t>((c + r) * 255 / 498); });
  for (uint32_t seed : {5u, 6u, 7u}) {
    StippleRandom random;
    random.reseed(seed);
    const int64_t count = 1000, samples = stippleSampleCount(3, count);
    const std::vector<StippleSite> scattered = scatterSites(ramp.view, count, samples, random);
    std::vector<StipplePoint> points;
    test::Recorder progress;
    scatterSamples(ramp.view, samples, count, random, progress, points);
    std::vector<StippleSite> literal = scattered, indexed = scattered;
    const auto a =
        detail::assignAndKeepOwners(points, literal, progress, detail::PairSearch::kLiteral);
    const auto b =
        detail::assignAndKeepOwners(points, indexed, progress, detail::PairSearch::kIndexed);
    int moved = 0;
    for (size_t s = 0; s < literal.size(); ++s) {
      ASSERT_EQ(literal[s].x, indexed[s].x) << seed << " site " << s;
      ASSERT_EQ(literal[s].y, indexed[s].y) << seed << " site " << s;
      moved += literal[s].x != scattered[s].x;
    }
    EXPECT_EQ(a, b);
    EXPECT_GT(moved, 900);
  }
}

TEST(DotsmithRelaxation, CancelKeepsTheScatteredPlaces) {
  test::Raster black(50, 50, [](int64_t, int64_t) { return 255; });
  StippleRandom random;
  const std::vector<StippleSite> sites = scatterSites(black.view, 100, 3200, random);
  test::Recorder progress;
  std::vector<StipplePoint> samples;
  scatterSamples(black.view, 3200, 100, random, progress, samples);
  std::vector<StippleSite> moved = sites;
  test::Recorder cancel;
  cancel.cancelFrom = 1;
  assignSamplesToSites(samples, moved, cancel);
  for (size_t s = 0; s < sites.size(); ++s) EXPECT_EQ(moved[s].x, sites[s].x);
  EXPECT_EQ(cancel.questions, 1);
}

}  // namespace
}  // namespace dotsmith
