// Symbol variant names: a symbol named base + "_var_" + suffix belongs to the base, and
// its suffix may carry a weight for the random choice ("=NN", NN from 01 to 99, at the
// end or before another "=") and flags: "=u" placed at most once, "=ns" without scaling,
// "=nr" without rotation.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dotsmith {

// True when the name holds "_var_" exactly once, not at its start, and is at least six
// units long; `suffix` receives the position right after the marker.
bool findVariantMarker(std::u16string_view name, size_t& suffix);
// True when `name` is `base` followed at once by the marker.
bool isVariantOf(std::u16string_view name, std::u16string_view base);
// True when the name has a marker and `flag` occurs at or after its suffix.
bool variantHasFlag(std::u16string_view name, std::u16string_view flag);
// True when the name carries exactly one valid weight token; `weight` is then its value
// divided by 100, else 0. A name marked "=u" has no weight.
bool parseVariantWeight(std::u16string_view name, double& weight);
// One weight a symbol (entry 0 the base, weight 0, then its variants, 0 for those without
// one); empty when no variant has a weight.
std::vector<double> collectVariantWeights(const std::vector<std::u16string>& names);
// True when any entry after the first is marked "=u".
bool anyVariantIsUnique(const std::vector<std::u16string>& names);

}  // namespace dotsmith
