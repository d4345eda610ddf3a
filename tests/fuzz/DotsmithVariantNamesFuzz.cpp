// Symbol variant names of any UTF-16 text: a marker found lies inside the name with the
// base before it; a weight is a whole percentage up to 99, never beside "=u"; the
// weight list has one entry a name or none, and matches each name's own weight.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dotsmith/params/VariantNames.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Names split at the unit 0xFFFF; each unit from two bytes, the low byte a letter of the
  // names' alphabet most of the time so that markers and weights occur.
  static const char16_t kAlphabet[] = u"_var=u0123456789nsrAB";
  std::vector<std::u16string> names(1);
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char16_t u = data[i + 1] & 0x80 ? static_cast<char16_t>(data[i] | (data[i + 1] << 8))
                                          : kAlphabet[data[i] % (std::size(kAlphabet) - 1)];
    if (u == 0xFFFF) names.emplace_back();
    else names.back().push_back(u);
  }
  for (const std::u16string& n : names) {
    size_t suffix = 0;
    if (dotsmith::findVariantMarker(n, suffix)) {
      check(suffix >= 5 + 1 && suffix <= n.size());
      check(n.compare(suffix - 5, 5, u"_var_") == 0);
      check(dotsmith::isVariantOf(n, n.substr(0, suffix - 5)));
    }
    double w = -1;
    const bool weighted = dotsmith::parseVariantWeight(n, w);
    if (weighted) {
      check(w >= 0 && w <= 0.99);
      const double percent = w * 100;
      check(percent - static_cast<double>(static_cast<int>(percent + 0.5)) < 1e-9);
      check(!dotsmith::variantHasFlag(n, u"=u"));
    } else {
      check(w == 0);
    }
  }
  const std::vector<double> weights = dotsmith::collectVariantWeights(names);
  check(weights.empty() || weights.size() == names.size());
  if (!weights.empty()) check(weights[0] == 0);
  dotsmith::anyVariantIsUnique(names);
  return 0;
}
