/*
 * Finds the path anchor or segment under the cursor for a tool. The plugin's own finder is asked
 * first when smart guides are off and the search allows it. Otherwise the host's hit test runs at
 * the snapped cursor, and its answer is translated into the tools' zero-based segment index and
 * curve parameter. The hit point finally reported on that second route is recomputed from the
 * path's curve, so it lies on the path.
 */
#include "tracewise/tools/ToolHits.h"

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/Annotations.h"

namespace tracewise {

namespace {

// The host's hit requests: segments and anchors, then fills too; and its hit types.
constexpr int32_t kHitSegmentsRequest = 6, kHitFillsRequest = 8;
constexpr int32_t kHitAnchorType = 0, kHitSegmentType = 3;

const HostHitTestSuite* hitTestSuite() {
  return static_cast<const HostHitTestSuite*>(gHeldSuites[kHitTestSlot]);
}

}  // namespace

bool locatePathUnderCursor(const TracewiseNeoPlugin& plugin, PathHitFinder& finder,
                           const HostToolMessage& m, const ToolPathSearch& search, PathHit& hit) {
  hit = {};
  HostBool guides = 0;
  if (sAICursorSnap != nullptr) sAICursorSnap->UseSmartGuides(&guides);
  if (guides == 0 && search.snapWithoutGuides &&
      finder.find(plugin, search.tolerancePixels, m.cursor, search.options, hit))
    return true;
  // The failed search above may have written into the result, so it is cleared again.
  hit = {};
  const HostHitTestSuite* hits = hitTestSuite();
  if (hits == nullptr) return false;
  const HostRealPoint at = snapCursor(m, search.snapControl);
  HostHitRef ref = nullptr;
  HostBool isHit = 0;
  for (int32_t request : {kHitSegmentsRequest, kHitFillsRequest}) {
    // A reference left by the first request is released before the second overwrites it; the one
    // the loop ends with is released after the last getter.
    if (ref != nullptr) hits->Release(ref), ref = nullptr;
    if (hits->HitTest(nullptr, &at, request, &ref) == 0 && ref != nullptr &&
        hits->IsHit(ref, &isHit) == 0 && isHit != 0)
      break;
  }
  bool found = false;
  HostArtHandle art = nullptr;
  int32_t type = -1, segment = 0;
  double t = 0;
  if (isHit != 0 && hits->GetArt(ref, &art) == 0 && pluginbase::artType(art) == hostart::kPath &&
      hits->GetType(ref, &type) == 0) {
    int16_t count = 0;
    HostBool closed = 0;
    sAIPath->GetPathSegmentCount(art, &count);
    sAIPath->GetPathClosed(art, &closed);
    hits->GetSegment(ref, &segment);
    if (type == kHitSegmentType) {
      // For example, host segment 3 becomes index 2, and host segment 0 of a closed path with four
      // anchors becomes index 3.
      hits->GetParameter(ref, &t);
      // The host numbers segments from 1, the closing segment 0.
      hit = {art,   hitkind::kSegment,
             false, static_cast<int16_t>(segment == 0 ? count - 1 : segment - 1),
             false, t,
             at};
      found = true;
    } else if (type == kHitAnchorType) {
      hit = {art, hitkind::kAnchor, false, static_cast<int16_t>(segment), false, 0, at};
      // The last anchor of an open path starts no segment, so it is given as the end of the one
      // before: with four anchors, anchor 3 becomes segment 2 at t = 1.
      if (closed == 0 && count > 1 && segment == count - 1)
        hit.segmentIndex = static_cast<int16_t>(count - 2), hit.t = 1;
      found = true;
    }
  }
  if (ref != nullptr) hits->Release(ref);
  if (!found) {
    hit = {};
    return false;
  }
  const HostPathGeometry paths;
  const twgeom::GeomPoint on =
      paths.bezier(HostPathGeometry::idOf(hit.path), hit.segmentIndex).pointAt(hit.t);
  hit.point = {on.x, on.y};
  return true;
}

}  // namespace tracewise
