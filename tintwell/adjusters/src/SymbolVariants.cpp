/*
 * Finds symbols whose names mark them as variants of a base symbol, reads the level range written
 * in such a name, and gathers the path art below a root. A variant name is the base name, the
 * marker and further text, which may hold a range such as =d000-127. The name checks work on plain
 * UTF-16 strings, and the host-string versions convert through textOf.
 */
#include "tintwell/adjusters/SymbolVariants.h"

#include <algorithm>

#include "host/DocumentTypes.h"
#include "host/PaintSuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"

namespace tintwell {

namespace {

constexpr std::u16string_view kMarker = u"_var_";

// The position just after the one marker of a name of six units or more, not at its
// start; npos without exactly one.
size_t afterMarker(const std::u16string& name) {
  if (name.size() < 6) return std::u16string::npos;
  const size_t first = name.find(kMarker);
  if (first == std::u16string::npos || first == 0 ||
      name.find(kMarker, first + kMarker.size()) != std::u16string::npos)
    return std::u16string::npos;
  return first + kMarker.size();
}

// Every failure yields an empty string, so callers need no error path of their own.
std::u16string textOf(HostUnicodeString s) {
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (s == nullptr || sAIUnicodeString == nullptr ||
      sAIUnicodeString->GetUTF16(s, &text, &length) != 0 || text == nullptr || length < 0)
    return {};
  return std::u16string(text, static_cast<size_t>(length));
}

// Three units compared unit by unit with "000" and "255"; the leading decimal number.
bool levelField(const std::u16string& name, size_t at, int16_t& value) {
  const std::u16string field = name.substr(at, 3);
  if (field.size() < 3 || field < u"000" || field > u"255") return false;
  int v = 0;
  for (char16_t c : field) {
    if (c < u'0' || c > u'9') break;
    v = v * 10 + (c - u'0');
  }
  value = static_cast<int16_t>(v);
  return true;
}

bool isPathLike(HostArtHandle art, int16_t& type) {
  return sAIArt->GetArtType(art, &type) == 0 &&
         (type == hostart::kPath || type == hostart::kCompoundPath);
}

}  // namespace

// The base must fill everything before the marker, so a longer name that merely begins with the
// base does not match.
bool isSymbolVariantName(const std::u16string& name, const std::u16string& base) {
  const size_t after = afterMarker(name);
  return after != std::u16string::npos && after - kMarker.size() == base.size() &&
         name.compare(0, base.size(), base) == 0;
}

// Appends to out without clearing it, in the order of the symbol list. Symbols that cannot be
// fetched or named are skipped. A base that cannot be read matches nothing, as the marker may not
// open a name.
void collectSymbolVariants(std::vector<HostPatternHandle>& out, HostUnicodeString base) {
  int32_t count = 0;
  if (sAdjustSymbol == nullptr || sAdjustSymbol->CountSymbols(&count) != 0) return;
  const std::u16string b = textOf(base);
  for (int32_t i = 0; i < count; ++i) {
    HostPatternHandle symbol = nullptr;
    if (sAdjustSymbol->GetNthSymbol(i, &symbol) != 0 || symbol == nullptr) continue;
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    if (sAdjustSymbol->GetSymbolName(symbol, name.get()) != 0) continue;
    if (isSymbolVariantName(textOf(name.get()), b)) out.push_back(symbol);
  }
}

// In Dot_var_x=d000-127 the marker ends at 8 and the digits start at 11, giving low 0 and high
// 127. The minimum of 15 is one base unit, the marker's five, two for =d and seven for the range.
// Use low and high only when the result is true, since low may be written before high is refused.
bool parseVariantLevelRange(const std::u16string& name, int16_t& low, int16_t& high) {
  if (name.size() < 15) return false;
  const size_t marker = afterMarker(name);
  if (marker == std::u16string::npos) return false;
  const size_t d = name.find(u"=d");
  if (d == std::u16string::npos || name.find(u"=d", d + 2) != std::u16string::npos) return false;
  const size_t p = d + 2;
  if (p < marker || name.size() - p < 7) return false;
  if (!levelField(name, p, low) || name[p + 3] != u'-' || !levelField(name, p + 4, high))
    return false;
  return high >= low;
}

bool parseVariantLevelRange(HostUnicodeString name, int16_t& low, int16_t& high) {
  return parseVariantLevelRange(textOf(name), low, high);
}

// Walks the tree with its own stack instead of recursion. A compound path is listed whole and its
// parts are not entered. The root itself is never listed, so a lone path given as root yields
// nothing.
void collectArtLeavesForHalftone(HostArtHandle root, std::vector<HostArtHandle>& out) {
  if (root == nullptr || sAIArt == nullptr) return;
  auto listed = [&](HostArtHandle a) { return std::find(out.begin(), out.end(), a) != out.end(); };
  auto listPath = [&](HostArtHandle a) {
    int16_t type = 0;
    if (sAIArt->GetArtType(a, &type) == 0 && type == hostart::kPath && !listed(a)) out.push_back(a);
  };
  std::vector<HostArtHandle> stack{root};
  while (!stack.empty()) {
    HostArtHandle r = stack.back();
    stack.pop_back();
    int16_t type = 0;
    HostArtHandle child = nullptr;
    if (sAIArt->GetArtType(r, &type) != 0) continue;
    if (sAIArt->GetArtFirstChild(r, &child) != 0) child = nullptr;
    if (child == nullptr || type == hostart::kCompoundPath) {
      // Paths were already listed while their parent's children were walked, so the listed test
      // prevents a second entry when they are popped.
      if (r != root && isPathLike(r, type) && !listed(r)) out.push_back(r);
      continue;
    }
    for (HostArtHandle c = child; c != nullptr;) {
      listPath(c);
      stack.push_back(c);
      // If the sibling call fails, c may still name the same art, and going on could loop for
      // ever.
      if (sAIArt->GetArtSibling(c, &c) != 0) break;
    }
  }
}

}  // namespace tintwell
