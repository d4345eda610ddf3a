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

// Leaves only the clipping paths in each clip group below `art`, unless a clipping path
// carries the marker.
void stripToClipPaths(HostArtHandle art) {
  if (!pluginbase::isGroup(art)) return;
  const std::vector<HostArtHandle> children = pluginbase::artChildren(art);
  if (!pluginbase::isClipGroup(art)) {
    for (HostArtHandle child : children) stripToClipPaths(child);
    return;
  }
  auto isClipping = [](HostArtHandle a) {
    return isClipPathArt(a) || (pluginbase::isGroup(a) && pluginbase::isGroupOfClipPaths(a));
  };
  for (HostArtHandle child : children) {
    if (!isClipping(child)) continue;
    if (nameHoldsIgnoreMarker(child)) return;
    if (pluginbase::isGroup(child))
      for (HostArtHandle inner : pluginbase::artChildren(child))
        if (nameHoldsIgnoreMarker(inner)) return;
  }
  for (HostArtHandle child : children)
    if (!isClipping(child)) sAIArt->DisposeArt(child);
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
