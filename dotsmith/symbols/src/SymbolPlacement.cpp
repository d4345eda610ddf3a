/*
 * Turns random draws into a symbol's scale, angle and choice for each site, and orders the placed
 * instances by depth. The sums from normalizeVariantWeights are what chooseSymbol compares the
 * choice of drawSite with; depthKey supplies a key of the kind depthSort orders by. drawSite and
 * depthSort advance the generator they are given, so the order and number of calls decide the
 * result for a given seed.
 */
#include "dotsmith/symbols/SymbolPlacement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dotsmith {

void normalizeVariantWeights(const std::vector<double>& weights, std::vector<double>& normalised,
                             std::vector<double>& cumulative) {
  double given = 0;
  size_t open = 0;
  for (double w : weights) {
    if (w > 0) given += w;
    else ++open;
  }
  normalised = weights;
  // Weights 0.5, 0, 0 become 0.5, 0.25, 0.25, with sums 0.5, 0.75, 1. A weight of 0 was counted in
  // `open`, so the divisor is not 0 here.
  for (double& w : normalised)
    if (w == 0) w = (1 - given) / static_cast<double>(open);
  cumulative.assign(normalised.size(), 0);
  double sum = 0;
  for (size_t i = 0; i < normalised.size(); ++i) cumulative[i] = sum += normalised[i];
  // Rounding could leave the last sum just below 1, and a draw above it would match no entry.
  if (!cumulative.empty()) cumulative.back() = 1;
}

SiteDraws drawSite(StippleRandom& random, double varyscaleval, double varyrotationval) {
  double pool[SiteDraws::kPool];
  // The whole pool is drawn though five values are used, so each site moves the generator on by
  // the same amount.
  for (double& u : pool) u = random.draw();
  int end = SiteDraws::kPool;
  const double p1 = pool[--end], p2 = pool[--end], p3 = pool[--end], p4 = pool[--end];
  SiteDraws d;
  // With varyscaleval 3 and p1 = 0.5 the factor is 2, or 1/2 when p2 is below 0.5.
  d.scale = 1 + (varyscaleval - 1) * p1;
  if (p2 < 0.5) d.scale = 1 / d.scale;
  // Dividing by 360 instead of 180 halves the range: 90 degrees with p3 = 0.5 gives pi/8, that is
  // 22.5 degrees.
  d.rotation = varyrotationval * p3 / 360 * std::numbers::pi;
  if (p4 < 0.5) d.rotation = -d.rotation;
  d.choice = pool[end - 1];
  return d;
}

size_t chooseSymbol(size_t symbols, const std::vector<double>& cumulative, double value) {
  if (symbols <= 1) return 0;
  // Three symbols and 0.7 give 2.1, so index 2; the minimum keeps a value of 1 inside the list.
  if (cumulative.empty())
    return (std::min)(symbols - 1, static_cast<size_t>(static_cast<double>(symbols) * value));
  for (size_t i = 0; i < cumulative.size(); ++i)
    if (cumulative[i] > value) return i;
  return cumulative.size() - 1;
}

double depthKey(int32_t type, int32_t orientation, HostRealPoint site, const HostRealRect& b) {
  if (type == 0) return site.h;
  if (type == 1) return -site.v;
  const double cx = (b.left + b.right) * 0.5, cy = (b.top + b.bottom) * 0.5;
  const double xs[3] = {b.left, cx, b.right}, ys[3] = {b.top, cy, b.bottom};
  HostRealPoint ref{0, 0};
  // Column by remainder, row by quotient: 5 is the middle of the right edge. An orientation
  // outside 0 to 8 measures from the origin.
  if (orientation >= 0 && orientation <= 8) ref = {xs[orientation % 3], ys[orientation / 3]};
  // Negated, so that the farthest site sorts first.
  return -std::hypot(site.h - ref.h, site.v - ref.v);
}

void depthSort(std::vector<DepthItem>& items, double strength, bool reverse,
               StippleRandom& random) {
  // This exit takes no draws and skips the reversal too.
  if (items.size() < 2 || strength == 0) return;
  auto byKey = [](const DepthItem& a, const DepthItem& b) { return a.key < b.key; };
  if (strength == 100) {
    std::stable_sort(items.begin(), items.end(), byKey);
  } else {
    // The running maximum starts at 0: with keys all below 0 the spread is minus the least.
    double least = 999999.0, most = 0.0;
    for (const DepthItem& it : items) {
      if (it.key < least) least = it.key;
      else if (it.key > most) most = it.key;
    }
    // Keys from -10 to -2 at strength 50 give 0.5 * (0 + 10) = 5.
    const double spread = (100 - strength) / 100 * (most - least);
    std::stable_sort(items.begin(), items.end(), byKey);
    // The first and last items after sorting keep their places; five items take three draws.
    for (size_t i = 1; i + 1 < items.size(); ++i) items[i].key += spread * random.draw();
    if (items.size() > 2) std::stable_sort(items.begin() + 1, items.end() - 1, byKey);
  }
  if (reverse) std::reverse(items.begin(), items.end());
}

}  // namespace dotsmith
