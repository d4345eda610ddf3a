#include "tracewise/toolbase/ArtUtilities.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/Jkiss.h"

namespace tracewise {

namespace {

bool nameHoldsIgnoreMarker(HostArtHandle art) {
  HostUnicodeString name = nullptr;
  if (sAIUnicodeString == nullptr || sAIUnicodeString->NewFromUTF16(nullptr, 0, &name) != 0)
    return false;
  bool holds = false;
  HostBool isDefault = 0;
  char buffer[1024];
  size_t length = 0;
  if (sAIArt->GetArtName(art, name, &isDefault) == 0 && isDefault == 0 &&
      sAIUnicodeString->GetUTF8(name, buffer, sizeof buffer, &length) == 0)
    holds = std::string(buffer, std::min(length, sizeof buffer - 1)).find(kIgnoreClipMarker) !=
            std::string::npos;
  sAIUnicodeString->Dispose(name);
  return holds;
}

bool isClipPathArt(HostArtHandle art) {
  const int16_t type = pluginbase::artType(art);
  return (type == hostart::kPath || type == hostart::kCompoundPath) &&
         pluginbase::hasUserAttribute(art, hostart::kClipMask);
}

bool isClipping(HostArtHandle a) {
  return isClipPathArt(a) || (pluginbase::isGroup(a) && pluginbase::isGroupOfClipPaths(a));
}

// Whether a clip group's clipping paths (or a member of a group of them) carry the marker.
bool clippingIsMarked(const std::vector<HostArtHandle>& children) {
  for (HostArtHandle child : children) {
    if (!isClipping(child)) continue;
    if (nameHoldsIgnoreMarker(child)) return true;
    if (pluginbase::isGroup(child))
      for (HostArtHandle inner : pluginbase::artChildren(child))
        if (nameHoldsIgnoreMarker(inner)) return true;
  }
  return false;
}

// Leaves only the clipping paths in each clip group below `art`, unless a clipping path
// carries the marker.
void stripToClipPaths(HostArtHandle art) {
  if (!pluginbase::isGroup(art)) return;
  const std::vector<HostArtHandle> children = pluginbase::artChildren(art);
  if (!pluginbase::isClipGroup(art)) {
    for (HostArtHandle child : children) stripToClipPaths(child);
    return;
  }
  if (clippingIsMarked(children)) return;
  for (HostArtHandle child : children)
    if (!isClipping(child)) sAIArt->DisposeArt(child);
}

// The host's empty answer has its right edge left of its left one.
bool isEmpty(const HostRealRect& r) { return r.right < r.left || r.top < r.bottom; }
void unite(HostRealRect& into, bool& any, const HostRealRect& r) {
  if (isEmpty(r)) return;
  if (!any) {
    into = r;
    any = true;
    return;
  }
  into.left = (std::min)(into.left, r.left);
  into.right = (std::max)(into.right, r.right);
  into.top = (std::max)(into.top, r.top);
  into.bottom = (std::min)(into.bottom, r.bottom);
}
// Clipping paths count by their geometry: a clip group's bounds leave their strokes out.
constexpr int32_t kGeometryBoundsOption = 2;

HostRealRect hostBounds(HostArtHandle art, int32_t option = kVisibleBoundsOption) {
  HostRealRect r{0, 0, -1, -1};
  sAIArt->GetArtTransformBounds(art, nullptr, option, &r);
  return r;
}

// What the stripped copy would measure: a clip group by its clipping paths alone.
void accumulateVisible(HostArtHandle art, HostRealRect& into, bool& any) {
  if (!pluginbase::isGroup(art) || !containsClipGroup(art)) {
    unite(into, any, hostBounds(art));
    return;
  }
  const std::vector<HostArtHandle> children = pluginbase::artChildren(art);
  if (!pluginbase::isClipGroup(art)) {
    for (HostArtHandle child : children) accumulateVisible(child, into, any);
    return;
  }
  if (clippingIsMarked(children)) {
    unite(into, any, hostBounds(art));
    return;
  }
  // The host measures a clip group by the members marked as its mask when it has any,
  // else by all it holds: of the stripped copy, the clipping ones.
  bool masked = false;
  for (HostArtHandle child : children) masked = masked || isClipPathArt(child);
  for (HostArtHandle child : children)
    if (masked ? isClipPathArt(child) : isClipping(child))
      unite(into, any, hostBounds(child, masked ? kGeometryBoundsOption : kVisibleBoundsOption));
}

}  // namespace

bool containsClipGroup(HostArtHandle art) {
  if (!pluginbase::isGroup(art)) return false;
  if (pluginbase::isClipGroup(art)) return true;
  for (HostArtHandle child : pluginbase::artChildren(art))
    if (containsClipGroup(child)) return true;
  return false;
}

HostRealRect getArtVisibleBounds(HostArtHandle art) {
  HostRealRect bounds{};
  sAIArt->GetArtTransformBounds(art, nullptr, kVisibleBoundsOption, &bounds);
  if (!containsClipGroup(art)) return bounds;
  HostArtHandle copy = nullptr;
  if (sAIArt->DuplicateArt(art, hostart::kPlaceAbove, art, &copy) != 0 || copy == nullptr)
    return bounds;
  stripToClipPaths(copy);
  sAIArt->GetArtTransformBounds(copy, nullptr, kVisibleBoundsOption, &bounds);
  sAIArt->DisposeArt(copy);
  return bounds;
}

HostRealRect getArtVisibleBoundsInPlace(HostArtHandle art) {
  HostRealRect r{0, 0, -1, -1};
  bool any = false;
  accumulateVisible(art, r, any);
  return r;
}

uint32_t kissRandom(KissState& s) {
  qxshared::JkissState j{s.x, s.y, s.z, s.c};
  const uint32_t r = qxshared::nextJkiss(j);
  s = {j.x, j.y, j.z, j.c};
  return r;
}

bool pointListBounds(std::span<const HostRealPoint> points, double margin, HostRealRect& r) {
  if (points.empty()) return false;
  HostRealRect b{points[0].h, points[0].v, points[0].h, points[0].v};
  for (const HostRealPoint& p : points) {
    b.left = std::min(b.left, p.h);
    b.right = std::max(b.right, p.h);
    b.top = std::max(b.top, p.v);
    b.bottom = std::min(b.bottom, p.v);
  }
  r = {b.left - margin, b.top + margin, b.right + margin, b.bottom - margin};
  return true;
}

HostRealPoint boxReferencePoint(const HostRealRect& b, int32_t index) {
  const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  if (index < 0 || index > 8 || index == 4) return {cx, cy};
  const double xs[3] = {b.left, cx, b.right}, ys[3] = {b.top, cy, b.bottom};
  return {xs[index % 3], ys[index / 3]};
}

}  // namespace tracewise
