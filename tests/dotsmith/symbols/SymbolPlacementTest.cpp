// Symbol Stipple's choices on their own: the variants' weights, a site's 128 draws, the
// symbol chosen, the depth keys and the depth sort.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "dotsmith/symbols/SymbolPlacement.h"

namespace dotsmith {
namespace {

TEST(SymbolPlacement, UnweightedSymbolsShareWhatTheWeightsLeave) {
  struct Case {
    std::vector<double> weights, normalised, cumulative;
  } cases[] = {
      // Base, two variants of 0.25, one without a weight.
      {{0, 0.25, 0.25, 0}, {0.25, 0.25, 0.25, 0.25}, {0.25, 0.5, 0.75, 1}},
      {{0, 0.4, 0}, {0.3, 0.4, 0.3}, {0.3, 0.7, 1}},
      {{0, 0.1}, {0.9, 0.1}, {0.9, 1}},
  };
  for (const Case& c : cases) {
    std::vector<double> n, cum;
    normalizeVariantWeights(c.weights, n, cum);
    ASSERT_EQ(n.size(), c.normalised.size());
    for (size_t i = 0; i < n.size(); ++i) {
      EXPECT_NEAR(n[i], c.normalised[i], 1e-15) << i;
      EXPECT_NEAR(cum[i], c.cumulative[i], 1e-15) << i;
    }
    EXPECT_EQ(cum.back(), 1.0);
  }
}

TEST(SymbolPlacement, ASiteSpends128DrawsTakenFromTheEnd) {
  StippleRandom random, twin;
  random.reseed(11);
  twin.reseed(11);
  const SiteDraws d = drawSite(random, 3, 90);
  double pool[128];
  for (double& u : pool) u = twin.draw();
  double vs = 1 + 2 * pool[127];
  if (pool[126] < 0.5) vs = 1 / vs;
  double vr = 90 * pool[125] / 360 * std::numbers::pi;
  if (pool[124] < 0.5) vr = -vr;
  EXPECT_EQ(d.scale, vs);
  EXPECT_EQ(d.rotation, vr);
  EXPECT_EQ(d.choice, pool[123]);
  EXPECT_LE(std::abs(d.rotation), std::numbers::pi / 4);
  // The next site starts on draw 129.
  EXPECT_EQ(random.draw(), twin.draw());
}

TEST(SymbolPlacement, TheChoiceIsUniformOrTheFirstCumulativeAbove) {
  EXPECT_EQ(chooseSymbol(1, {}, 0.99), 0u);
  EXPECT_EQ(chooseSymbol(3, {}, 0.0), 0u);
  EXPECT_EQ(chooseSymbol(3, {}, 0.34), 1u);
  EXPECT_EQ(chooseSymbol(3, {}, 0.999), 2u);
  const std::vector<double> cum{0.25, 0.5, 0.75, 1};
  EXPECT_EQ(chooseSymbol(4, cum, 0.25), 1u);
  EXPECT_EQ(chooseSymbol(4, cum, 0.1), 0u);
  EXPECT_EQ(chooseSymbol(4, cum, 0.9), 3u);
}

TEST(SymbolPlacement, DepthKeysByPositionAndByTheNineReferencePoints) {
  const HostRealRect b{0, 100, 200, 0};  // left, top, right, bottom
  const HostRealPoint site{50, 40};
  EXPECT_EQ(depthKey(0, 4, site, b), 50);
  EXPECT_EQ(depthKey(1, 4, site, b), -40);
  const double refs[9][2] = {{0, 100},  {100, 100}, {200, 100}, {0, 50}, {100, 50},
                             {200, 50}, {0, 0},     {100, 0},   {200, 0}};
  for (int o = 0; o < 9; ++o)
    EXPECT_DOUBLE_EQ(depthKey(2, o, site, b), -std::hypot(50 - refs[o][0], 40 - refs[o][1])) << o;
  EXPECT_DOUBLE_EQ(depthKey(2, 9, site, b), -std::hypot(50, 40));  // (0, 0)
}

std::vector<DepthItem> items(const std::vector<double>& keys) {
  std::vector<DepthItem> out;
  for (size_t i = 0; i < keys.size(); ++i)
    out.push_back({reinterpret_cast<HostArtHandle>(i + 1), keys[i]});
  return out;
}
std::vector<size_t> order(const std::vector<DepthItem>& list) {
  std::vector<size_t> out;
  for (const DepthItem& it : list) out.push_back(reinterpret_cast<size_t>(it.art));
  return out;
}

TEST(SymbolPlacement, TheDepthSortFollowsItsStrength) {
  StippleRandom random;
  const std::vector<double> keys{5, 1, 9, 3, 7, 2};
  auto none = items(keys);
  depthSort(none, 0, true, random);
  EXPECT_EQ(order(none), (std::vector<size_t>{1, 2, 3, 4, 5, 6}));
  auto exact = items(keys);
  depthSort(exact, 100, false, random);
  EXPECT_EQ(order(exact), (std::vector<size_t>{2, 6, 4, 1, 5, 3}));
  auto reversed = items(keys);
  depthSort(reversed, 100, true, random);
  EXPECT_EQ(order(reversed), (std::vector<size_t>{3, 5, 1, 4, 6, 2}));

  // Half strength: the ends keep the least and the greatest key, the inner items are
  // jittered by up to half the spread (one draw each, in order) and sorted again.
  random.reseed(4);
  StippleRandom twin;
  twin.reseed(4);
  auto half = items(keys);
  depthSort(half, 50, false, random);
  EXPECT_EQ(order(half).front(), 2u);
  EXPECT_EQ(order(half).back(), 3u);
  std::vector<double> inner{2, 3, 5, 7};
  for (double& k : inner) k += 0.5 * (9 - 1) * twin.draw();
  std::sort(inner.begin(), inner.end());
  for (size_t i = 0; i < inner.size(); ++i) EXPECT_EQ(half[i + 1].key, inner[i]);

  // All keys below 0: the maximum stays 0, so the spread is minus the least key.
  random.reseed(4);
  twin.reseed(4);
  auto negative = items({-5, -1, -9, -3});
  depthSort(negative, 50, false, random);
  std::vector<double> middle{-5, -3};
  for (double& k : middle) k += 0.5 * 9 * twin.draw();
  std::sort(middle.begin(), middle.end());
  EXPECT_EQ(negative[1].key, middle[0]);
  EXPECT_EQ(negative[2].key, middle[1]);
}

}  // namespace
}  // namespace dotsmith
