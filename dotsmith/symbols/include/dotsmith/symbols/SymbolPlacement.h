// The host-independent choices of Symbol Stipple's placement: the variants' weights, the
// 128 draws each placed site spends, the choice of a symbol, the depth keys and the depth
// sort of the placed instances.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dotsmith/shell/StippleRandom.h"
#include "host/DocumentTypes.h"

namespace dotsmith {

// Every weight of 0 gets an equal share of what the positive ones leave; `cumulative`
// holds the running sums, its last entry exactly 1.
void normalizeVariantWeights(const std::vector<double>& weights, std::vector<double>& normalised,
                             std::vector<double>& cumulative);

// What a site takes of its 128 draws, from the end of the pool: the random scale factor
// (1 to `varyscaleval`, or its inverse), the random angle (radians, within plus or minus
// half of `varyrotationval` degrees), and the value that chooses the symbol.
struct SiteDraws {
  static constexpr int kPool = 128;
  double scale = 1;
  double rotation = 0;
  double choice = 0;
};
SiteDraws drawSite(StippleRandom& random, double varyscaleval, double varyrotationval);

// The index of the symbol a choice value picks: uniform without cumulative weights, else the
// first whose cumulative weight is above the value.
size_t chooseSymbol(size_t symbols, const std::vector<double>& cumulative, double value);

// The key a placed instance is sorted by: its x (type 0), minus its y (type 1), or minus its
// distance from one of nine points of `bounds` (type 2, 0 the top left to 8 the bottom
// right, 4 the centre).
double depthKey(int32_t type, int32_t orientation, HostRealPoint site, const HostRealRect& bounds);

struct DepthItem {
  HostArtHandle art = nullptr;
  double key = 0;
};
// Sorts by key (strength 100), or by key with the inner items shuffled by up to
// (100 - strength) % of the keys' spread (one draw each); strength 0 keeps the order.
// Reversed afterwards when asked.
void depthSort(std::vector<DepthItem>& items, double strength, bool reverse, StippleRandom& random);

}  // namespace dotsmith
