// Symbol variant names: a symbol named base + "_var_" + suffix belongs to the base, and
// its suffix may carry a weight for the random choice ("=NN", NN from 01 to 99, at the
// end or before another "=") and flags: "=u" placed at most once, "=ns" without scaling,
// "=nr" without rotation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostTypes.h"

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

// The numbers of variant names made from art: 001 to 999.
inline constexpr int32_t kLastVariantNumber = 999;
// base + "_var_" + `number` written with three digits at least.
std::u16string variantName(const std::u16string& base, int32_t number);

// Names a new symbol: tries the variant names from `number` on through `rename` (the host's
// answer to renaming the symbol) while it answers 'NAM2' (the name is taken). Answers the
// number after the one that was taken, and `named` tells whether one was; false when the
// numbers ran out past 999 or the host refused otherwise.
int32_t nameNextVariant(const std::u16string& base, int32_t number,
                        const std::function<HostErr(const std::u16string&)>& rename, bool& named);

}  // namespace dotsmith
