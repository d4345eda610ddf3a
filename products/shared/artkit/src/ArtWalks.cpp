/*
 * Walks trees of host art and reads or changes the parameters of effects attached to art. The
 * collectors fill a caller's list by stepping from a first child through its siblings; the
 * contains tests run on collectLeafArt, so they judge what lies below the art and not the art
 * itself. Apart from collectChildArt, the collectors append to what the list already holds. The
 * effect functions address one instance by name and zero-based index, which findNthNamedEffect
 * resolves inside a parsed style for the setters and for namedEffectRealParam alike.
 */
#include "products/shared/artkit/ArtWalks.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unordered_set>

#include "host/AIError.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"

namespace qxartkit {
namespace {

using pluginbase::artFirstChild;
using pluginbase::artType;

// The walk of collectLeafArt with the membership test as a parameter, so that both forms
// keep one order.
template <class Seen>
void walkBelow(HostArtHandle art, ArtList& list, Seen&& seenBefore) {
  // An explicit stack replaces recursion, so deep nesting costs heap and not call stack. Children
  // are listed in sibling order, then the last one pushed is opened first. With A holding a1 and B
  // holding b1 below art, the list becomes A, B, b1, a1. Containers are listed as well as leaves.
  std::vector<HostArtHandle> stack{art};
  while (!stack.empty()) {
    HostArtHandle a = stack.back();
    stack.pop_back();
    HostArtHandle child = artFirstChild(a);
    if (child) {
      for (HostArtHandle c = child; c;) {
        // Called once per child, because in the set form the test also records the handle. A child
        // that is already present is not pushed either, so its subtree is not walked from here.
        if (!seenBefore(c)) {
          list.push_back(c);
          stack.push_back(c);
        }
        // nextSibling moves c itself, which is why the for statement has no step of its own.
        if (!pluginbase::nextSibling(c)) break;
      }
    } else if (a != art && !seenBefore(a)) {
      list.push_back(a);
    }
  }
}

// The list starts empty, so no earlier entry can hide a match. Art without children gives false
// even when its own type is one of those asked for.
bool containsType(HostArtHandle art, std::initializer_list<int16_t> types) {
  ArtList below;
  collectLeafArt(art, below);
  return std::any_of(below.begin(), below.end(), [&](HostArtHandle a) {
    const int16_t t = artType(a);
    return std::find(types.begin(), types.end(), t) != types.end();
  });
}

}  // namespace

// Direct children only, and the list is emptied first, so earlier entries are lost.
void collectChildArt(HostArtHandle art, ArtList& list) {
  list.clear();
  for (HostArtHandle c = artFirstChild(art); c;) {
    list.push_back(c);
    if (!pluginbase::nextSibling(c)) break;
  }
}

void collectLeafArt(HostArtHandle art, ArtList& list) {
  // The caller's earlier entries count as present, as in the linear form.
  std::unordered_set<HostArtHandle> seen(list.begin(), list.end());
  // insert().second is false for a handle the set already holds, so one call both answers the
  // question and marks the handle for later.
  walkBelow(art, list, [&](HostArtHandle a) { return !seen.insert(a).second; });
}

// The list itself is the record of what was seen: walkBelow appends a handle right after the test
// fails, so the next search finds it. The search makes the cost grow with the square of the list's
// length.
void collectLeafArtLinearSearch(HostArtHandle art, ArtList& list) {
  walkBelow(art, list,
            [&](HostArtHandle a) { return std::find(list.begin(), list.end(), a) != list.end(); });
}

// Lists true leaves, including art itself when it has no children, and does not look for
// duplicates. Siblings are pushed in order and popped from the end, so leaves A, B, C under one
// parent come out as C, B, A.
void collectLeafArtWithAttribute(HostArtHandle art, ArtList& list, int32_t attribute) {
  std::vector<HostArtHandle> stack{art};
  while (!stack.empty()) {
    HostArtHandle a = stack.back();
    stack.pop_back();
    HostArtHandle child = artFirstChild(a);
    if (!child) {
      if (pluginbase::hasUserAttribute(a, attribute)) list.push_back(a);
      continue;
    }
    for (HostArtHandle c = child; c;) {
      stack.push_back(c);
      if (!pluginbase::nextSibling(c)) break;
    }
  }
}

// Descends through groups only. A compound path is listed as one item and its member paths are not
// visited; other types are passed over together with whatever they hold. Results follow sibling
// order.
void collectPathArt(HostArtHandle art, ArtList& list, bool skipClipping) {
  const int16_t t = artType(art);
  if (t == hostart::kPath || t == hostart::kCompoundPath) {
    if (!skipClipping || !pluginbase::isClipMaskPath(art)) list.push_back(art);
    return;
  }
  if (t != hostart::kGroup) return;
  for (HostArtHandle c = artFirstChild(art); c;) {
    collectPathArt(c, list, skipClipping);
    if (!pluginbase::nextSibling(c)) break;
  }
}

bool isPathArt(HostArtHandle art) {
  const int16_t t = artType(art);
  return t == hostart::kPath || t == hostart::kCompoundPath;
}

bool artContainsSymbols(HostArtHandle art) { return containsType(art, {hostart::kSymbol}); }
bool artContainsMeshes(HostArtHandle art) { return containsType(art, {arttype::kMesh}); }
bool artContainsImages(HostArtHandle art) {
  return containsType(art, {hostart::kPlaced, hostart::kRaster});
}
bool artContainsText(HostArtHandle art) { return containsType(art, {arttype::kTextFrame}); }
bool artContainsPaths(HostArtHandle art) {
  return containsType(art, {hostart::kPath, hostart::kCompoundPath});
}

// True for a group that carries a style and has nothing below it but groups and unpainted paths.
// The walk lists containers too, so a compound path and its members are both tested. A styled
// group with no children passes, since all_of is true for an empty list.
bool groupHasArtStyle(HostArtHandle art) {
  if (artType(art) != hostart::kGroup || !sAIArtStyle) return false;
  HostArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) != 0 || style == nullptr) return false;
  ArtList below;
  collectLeafArt(art, below);
  return std::all_of(below.begin(), below.end(), [](HostArtHandle a) {
    const int16_t t = artType(a);
    if (t == hostart::kGroup) return true;
    return (t == hostart::kPath || t == hostart::kCompoundPath) && !pluginbase::hasPaint(a);
  });
}

bool hasSelectedArt() {
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  // The set is given back before returning; the answer rests on count, which outlives it.
  if (set) sAIArtSet->DisposeArtSet(&set);
  return count > 0;
}

HostParserLiveEffect findNthNamedEffect(HostStyleParser parser, const char* name, int32_t n) {
  HostParserLiveEffect found = nullptr;
  if (parser == nullptr || name == nullptr || n < 0) return nullptr;
  qxshared::forEachEffectInstance(parser, false, [&](HostParserLiveEffect entry) {
    if (!qxshared::effectNamed(entry, name)) return false;
    // n counts down the matches still to pass. For n = 1 the first match sees 1, lowers it to 0
    // and goes on; the second sees 0 and is kept. Returning true then ends the search.
    if (n-- > 0) return false;
    found = entry;
    return true;
  });
  return found;
}

bool countNamedEffects(HostArtHandle art, const char* name, int32_t& count) {
  count = 0;
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.hasEffects()) return false;
  qxshared::forEachEffectInstance(style.parser(), false, [&](HostParserLiveEffect entry) {
    // The bool adds 0 or 1, and returning false keeps the walk going through the remaining
    // instances.
    count += qxshared::effectNamed(entry, name);
    return false;
  });
  return count > 0;
}

namespace {

// Shared path of the setters. The effect is looked up in the parser that writeInstanceParameters
// passes in, not in one parsed beforehand, and the host's error code, where 0 is success, becomes
// a bool.
bool writeNamed(HostArtHandle art, const char* name, int32_t n, const char* key,
                const std::function<HostErr(HostDictionaryRef, HostDictKey)>& write) {
  return qxshared::writeInstanceParameters(
      art, [&](HostStyleParser parser) { return findNthNamedEffect(parser, name, n); }, key,
      [&](HostDictionaryRef params, HostDictKey k) { return write(params, k) == 0; });
}

}  // namespace

bool setNamedEffectRealParam(HostArtHandle art, const char* name, int32_t n, const char* key,
                             double value) {
  return writeNamed(art, name, n, key, [&](HostDictionaryRef params, HostDictKey k) {
    return sAIDictionary->SetRealEntry(params, k, value);
  });
}

bool setNamedEffectIntegerParam(HostArtHandle art, const char* name, int32_t n, const char* key,
                                int32_t value) {
  return writeNamed(art, name, n, key, [&](HostDictionaryRef params, HostDictKey k) {
    return sAIDictionary->SetIntegerEntry(params, k, value);
  });
}

// Returns 0 when the style, the effect or the key is missing, so a caller cannot tell a stored 0
// from an absent value.
double namedEffectRealParam(HostArtHandle art, const char* name, int32_t n, const char* key) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parseable()) return 0;
  HostParserLiveEffect entry = findNthNamedEffect(style.parser(), name, n);
  HostDictionaryRef params = nullptr;
  if (entry == nullptr || sAIArtStyleParser->GetLiveEffectParams(entry, &params) != 0 ||
      params == nullptr)
    return 0;
  double value = 0;
  const HostDictKey k = sAIDictionary->Key(key);
  if (!sAIDictionary->IsKnown(params, k) || sAIDictionary->GetRealEntry(params, k, &value) != 0)
    value = 0;
  // Pairs with the dictionary reference taken by GetLiveEffectParams. A failed read therefore sets
  // value to 0 and falls through to here rather than returning early.
  sAICountedObject->Release(params);
  return value;
}

// Writes a new seed to out only when both dictionaries hold the key as an integer and the two
// differ; otherwise out is untouched and nextSeed is not called, so the caller's sequence does not
// advance. A draw of -17 is stored as 17.
void refreshSeedOnMismatch(HostDictionaryRef start, HostDictionaryRef end, HostDictionaryRef out,
                           const char* key, const std::function<int32_t()>& nextSeed) {
  const HostDictKey k = sAIDictionary->Key(key);
  int32_t a = 0, b = 0;
  if (!sAIDictionary->IsKnown(start, k) || !sAIDictionary->IsKnown(end, k) ||
      sAIDictionary->GetIntegerEntry(start, k, &a) != 0 ||
      sAIDictionary->GetIntegerEntry(end, k, &b) != 0 || a == b)
    return;
  const int32_t drawn = nextSeed();
  // The magnitude of -2^31 has no 32-bit form: it is written as drawn.
  sAIDictionary->SetIntegerEntry(out, k, drawn == INT32_MIN ? drawn : std::abs(drawn));
}

}  // namespace qxartkit
