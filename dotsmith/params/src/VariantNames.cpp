/*
 * Parses and builds symbol variant names. findVariantMarker decides what counts as a variant, and
 * the base, flag and weight tests build on the suffix position it finds. variantName makes the
 * numbered names that nameNextVariant offers to the host.
 */
#include "dotsmith/params/VariantNames.h"

#include <cstdio>

#include "host/PaintSuites.h"

namespace dotsmith {

namespace {
constexpr std::u16string_view kMarker = u"_var_";
// The marker's five units and one of a base.
constexpr size_t kMinimumLength = 6;

// Two units between "01" and "99" in UTF-16 order.
bool weightDigits(std::u16string_view two) { return two >= u"01" && two <= u"99"; }

// The two units read as a base-10 number from their start: 0 without a leading digit.
int weightValue(std::u16string_view two) {
  int value = 0;
  for (char16_t c : two) {
    if (c < u'0' || c > u'9') break;
    value = value * 10 + (c - u'0');
  }
  return value;
}
}  // namespace

bool findVariantMarker(std::u16string_view name, size_t& suffix) {
  if (name.size() < kMinimumLength) return false;
  size_t hits = 0, last = 0;
  // The search resumes after the whole marker, so overlapping ones count once: "a_var_var_1" has
  // one hit and the suffix "var_1".
  for (size_t at = name.find(kMarker); at != std::u16string_view::npos;
       at = name.find(kMarker, at + kMarker.size())) {
    ++hits;
    last = at;
  }
  if (hits != 1 || last == 0) return false;
  suffix = last + kMarker.size();
  return true;
}

bool isVariantOf(std::u16string_view name, std::u16string_view base) {
  size_t suffix = 0;
  // Comparing the suffix position keeps "leafy_var_001" from passing as a variant of "leaf".
  return findVariantMarker(name, suffix) && suffix == base.size() + kMarker.size() &&
         name.substr(0, base.size()) == base;
}

bool variantHasFlag(std::u16string_view name, std::u16string_view flag) {
  size_t suffix = 0;
  return findVariantMarker(name, suffix) && name.find(flag, suffix) != std::u16string_view::npos;
}

bool parseVariantWeight(std::u16string_view name, double& weight) {
  weight = 0;
  size_t suffix = 0;
  if (!findVariantMarker(name, suffix) || variantHasFlag(name, u"=u")) return false;
  const size_t length = name.size();
  int valid = 0, value = 0;
  // In "a_var_x=25=ns" the first "=" yields 25, closed by the next "="; "ns" fails the digit test,
  // so the weight is 0.25.
  for (size_t p = name.find(u'=', suffix); p != std::u16string_view::npos;
       p = name.find(u'=', p + 1)) {
    if (p + 3 > length) continue;  // fewer than two units after it
    const std::u16string_view two = name.substr(p + 1, 2);
    const bool ok = p + 3 == length ? weightDigits(two) : name[p + 3] == u'=' && weightDigits(two);
    if (ok) {
      ++valid;
      value = weightValue(two);
    }
  }
  // Two valid weights, as in "=10=20", count as none.
  if (valid != 1) return false;
  weight = value / 100.0;
  return true;
}

std::vector<double> collectVariantWeights(const std::vector<std::u16string>& names) {
  std::vector<double> weights;
  bool any = false;
  for (size_t i = 0; i < names.size(); ++i) {
    double w = 0;
    if (i > 0 && parseVariantWeight(names[i], w)) any = true;
    weights.push_back(i > 0 ? w : 0.0);
  }
  // Names weighted none, 30, none give {0, 0.3, 0}; an empty result tells the caller that no
  // weights apply.
  if (!any) weights.clear();
  return weights;
}

bool anyVariantIsUnique(const std::vector<std::u16string>& names) {
  for (size_t i = 1; i < names.size(); ++i)
    if (variantHasFlag(names[i], u"=u")) return true;
  return false;
}

std::u16string variantName(const std::u16string& base, int32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(number));
  std::u16string name = base + u"_var_";
  for (const char* c = digits; *c; ++c) name += static_cast<char16_t>(*c);
  return name;
}

// With 001 and 002 taken, a start at 1 names 003 and answers 4, which can be passed in for the
// next symbol.
int32_t nameNextVariant(const std::u16string& base, int32_t number,
                        const std::function<HostErr(const std::u16string&)>& rename, bool& named) {
  named = false;
  for (; number <= kLastVariantNumber; ++number) {
    const HostErr answer = rename(variantName(base, number));
    if (answer == hostsymbol::kNameInUse) continue;
    named = answer == 0;
    // Any other refusal ends the search too, with `named` false.
    return number + 1;
  }
  return number;
}

}  // namespace dotsmith
