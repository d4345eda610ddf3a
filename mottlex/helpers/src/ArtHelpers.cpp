/*
 * Walks art trees, measures art and gathers art sets through the host's suites. The union of a
 * group's bounds is built from the list the tree walk makes, each item measured with text frames
 * outlined first where possible. Temporary outlines, and the sets turned into lists, are disposed
 * of here, while the set collectors leave that to their caller.
 */
#include "mottlex/helpers/ArtHelpers.h"

#include <algorithm>

#include "host/TextEngineSuites.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {

namespace {

// The host's art type of text frames.
constexpr int16_t kTextFrameArt = 12;

bool listed(const std::vector<HostArtHandle>& list, HostArtHandle art) {
  return std::find(list.begin(), list.end(), art) != list.end();
}

}  // namespace

// Uses its own stack instead of recursion. Children are listed before any of them is opened, and
// the last child is opened first: a group holding groups A (with a1) and B (with b1) gives A, B,
// b1, a1.
void collectLeafArt(HostArtHandle art, std::vector<HostArtHandle>& list) {
  std::vector<HostArtHandle> stack{art};
  while (!stack.empty()) {
    HostArtHandle a = stack.back();
    stack.pop_back();
    const bool compound = pluginbase::isCompoundPath(a);
    // Treating a compound path as childless keeps its members off the list while the path itself
    // stays on it.
    const std::vector<HostArtHandle> children =
        compound ? std::vector<HostArtHandle>{} : pluginbase::artChildren(a);
    if (children.empty()) {
      if (a != art && !listed(list, a)) list.push_back(a);
      continue;
    }
    for (HostArtHandle child : children) {
      if (!listed(list, child)) list.push_back(child);
      stack.push_back(child);
    }
  }
}

bool textAwareArtBounds(HostArtHandle art, HostRealRect& bounds) {
  if (sAIArt == nullptr) return false;
  if (sMXTextFrame != nullptr && pluginbase::artType(art) == kTextFrameArt) {
    HostArtHandle outline = nullptr;
    if (sMXTextFrame->CreateOutline(art, &outline) == 0 && outline != nullptr) {
      const HostErr r = sAIArt->GetArtBounds(outline, &bounds);
      // The outline is temporary art, so it is disposed of before the result is tested; if
      // measuring it failed, the frame's own bounds are used below.
      sAIArt->DisposeArt(outline);
      if (r == 0) return true;
    }
  }
  return sAIArt->GetArtBounds(art, &bounds) == 0;
}

void getArtBoundsUnion(HostArtHandle art, HostRealRect& bounds) {
  if (!pluginbase::isGroup(art)) {
    textAwareArtBounds(art, bounds);
    return;
  }
  std::vector<HostArtHandle> inside;
  collectLeafArt(art, inside);
  bool first = true;
  for (HostArtHandle a : inside) {
    HostRealRect r{};
    if (!textAwareArtBounds(a, r)) continue;
    // The first measured item replaces the caller's value, which would otherwise be merged into
    // the union. If no item can be measured, `bounds` stays untouched.
    if (first) {
      bounds = r;
      first = false;
      continue;
    }
    bounds.left = (std::min)(bounds.left, r.left);
    bounds.right = (std::max)(bounds.right, r.right);
    // Artwork y grows upwards, so the union takes the larger top and the smaller bottom: tops 10
    // and 20 with bottoms 0 and 5 give 20 and 0.
    bounds.top = (std::max)(bounds.top, r.top);
    bounds.bottom = (std::min)(bounds.bottom, r.bottom);
  }
}

void collectAllArt(HostArtSet& set, size_t& count) {
  pluginbase::collectMatchingArt(set, count, {{hostart::kAny, 0, 0}});
}

void collectSelectedRasters(HostArtSet& set, size_t& count) {
  pluginbase::collectMatchingArt(set, count,
                                 {{hostart::kRaster, hostart::kSelected, hostart::kSelected}});
}

void collectUnlockedVisibleArt(HostArtSet& set, size_t& count) {
  pluginbase::collectVisibleArt(set, count);
}

std::vector<HostArtHandle> artListOf(void (*collect)(HostArtSet& set, size_t& count)) {
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  size_t count = 0;
  collect(set, count);
  if (set == nullptr) return out;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    // Entries that cannot be read are skipped, so the list may be shorter than `count`.
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr) out.push_back(art);
  }
  sAIArtSet->DisposeArtSet(&set);
  return out;
}

}  // namespace mottlex
