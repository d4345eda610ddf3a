/*
 * Finds which listed piece of locked art lies under a point by unlocking the likely pieces for the
 * length of one search. findLockedArtAt drops entries by their bounds, opens the rest through a
 * guard object, hit-tests them in list order and stops at the first one accepted. The guard's
 * destructor puts the locks back on every return path. The small helpers share the suites held in
 * the import table's slots.
 */
#include <algorithm>
#include <vector>

#include "LockedArt_p.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/tools/LockUnlock.h"

namespace tracewise {

namespace lockedart {

const HostHitTestSuite* hitTests() {
  return static_cast<const HostHitTestSuite*>(gHeldSuites[kHitTestSlot]);
}
const HostLayerSuite* layers() {
  return static_cast<const HostLayerSuite*>(gHeldSuites[kLayerSlot]);
}
bool isLocked(HostArtHandle art) { return pluginbase::hasUserAttribute(art, hostart::kLocked); }
void setLocked(HostArtHandle art, bool on) {
  sAIArt->SetArtUserAttr(art, hostart::kLocked, on ? hostart::kLocked : 0);
}
bool isLayerGroup(HostArtHandle art) {
  HostBool is = 0;
  return art != nullptr && sAIArt->IsArtLayerGroup(art, &is) == 0 && is != 0;
}
HostLayerHandle layerOf(HostArtHandle art) {
  HostLayerHandle layer = nullptr;
  // A host error reads as no layer, so callers need just a null check.
  if (sAIArt->GetLayerOfArt(art, &layer) != 0) return nullptr;
  return layer;
}
void setLayerEditable(HostArtHandle layerGroup, bool on) {
  const HostLayerHandle layer = layerOf(layerGroup);
  if (layer != nullptr && layers() != nullptr) layers()->SetLayerEditable(layer, on ? 1 : 0);
}
// art_ stays null unless the suite is there, the test succeeds and the host reports a hit. ref_ is
// kept even when nothing was hit, because the reference still has to be released.
Hit::Hit(HostArtHandle in, const HostRealPoint& at, double tolerance) {
  const HostHitTestSuite* h = hitTests();
  if (h == nullptr) return;
  HostBool isHit = 0;
  if (h->HitTestEx(in, &at, tolerance, kHitAnyRequest, &ref_) == 0 && ref_ != nullptr &&
      h->IsHit(ref_, &isHit) == 0 && isHit != 0)
    h->GetArt(ref_, &art_);
}
Hit::~Hit() {
  if (ref_ != nullptr) hitTests()->Release(ref_);
}

}  // namespace lockedart

namespace {

using namespace lockedart;

// The listed art made hittable for one search and locked again however the search ends:
// the document is as it was when the guard goes.
class HittableForSearch {
 public:
  explicit HittableForSearch(const std::vector<const LockedArt*>& list) : list_(list) {
    for (const LockedArt* l : list_) {
      if (isLayerGroup(l->art)) {
        setLayerEditable(l->art, true);
      } else if (isLocked(l->art)) {
        setLocked(l->art, false);
        // Noted so that the destructor locks again what was locked before, and not art that was
        // already open.
        unlocked_.push_back(l->art);
      }
    }
  }
  ~HittableForSearch() {
    for (HostArtHandle a : unlocked_) setLocked(a, true);
    for (const LockedArt* l : list_)
      if (isLayerGroup(l->art)) setLayerEditable(l->art, false);
  }
  HittableForSearch(const HittableForSearch&) = delete;
  HittableForSearch& operator=(const HittableForSearch&) = delete;

 private:
  // A reference, not a copy: the vector must outlive the guard, which holds in findLockedArtAt
  // because candidates is declared first.
  const std::vector<const LockedArt*>& list_;
  std::vector<HostArtHandle> unlocked_;
};

// The edges of a rectangle may come in either order, hence the min and max; grow widens all four
// sides.
bool holds(const HostRealRect& r, const HostRealPoint& p, double grow) {
  return p.h >= (std::min)(r.left, r.right) - grow && p.h <= (std::max)(r.left, r.right) + grow &&
         p.v >= (std::min)(r.top, r.bottom) - grow && p.v <= (std::max)(r.top, r.bottom) + grow;
}

}  // namespace

LockedHit findLockedArtAt(const std::vector<LockedArt>& list, const HostRealPoint& at,
                          double tolerancePixels, double zoom, bool narrowed,
                          const std::function<bool(HostArtHandle)>& skip) {
  LockedHit found;
  // Pixels become document units: 6 pixels at zoom 2 grow the bounds by 3. A zoom of zero or less
  // counts as 1.
  const double grow = tolerancePixels / (zoom > 0 ? zoom : 1.0);
  std::vector<const LockedArt*> candidates;
  for (const LockedArt& l : list)
    if (!narrowed || holds(l.bounds, at, grow)) candidates.push_back(&l);
  if (candidates.empty()) return found;
  // True as soon as lock states are about to change, even if no candidate is hit.
  found.touched = true;
  const HittableForSearch hittable(candidates);
  for (const LockedArt* l : candidates) {
    const Hit hit(l->art, at, tolerancePixels);
    // skip judges the art the host reports, while the result is the list's own entry, which can be
    // a different handle.
    if (hit.art() == nullptr || (skip && skip(hit.art()))) continue;
    found.art = l->art;
    break;
  }
  return found;
}

}  // namespace tracewise
