/*
 * Turns a click or a marquee into selected artwork. Both routes find the art that was hit, climb
 * to its top-level ancestor, swap a plug-in group for its edit art and then mark that object and
 * its leaves as selected. A click takes the one object the host's hit test reports, while a
 * marquee tests each piece of art in the document itself. Selection is only added: nothing here
 * deselects what was selected before.
 */
#include "ToolSelection.h"

#include <algorithm>
#include <vector>

#include "mottlex/helpers/ModuleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/BezierGeometry.h"

namespace mottlex {

namespace {

constexpr const char* kSnapControl = "AP v i o";
constexpr int32_t kAreaText = 1, kPathText = 2;

// Falls back to the art it was given when that is no plug-in group, the suite is missing or the
// query fails, so callers can use the result directly.
HostArtHandle editArtOf(HostArtHandle art) {
  if (pluginbase::artType(art) == hostart::kPluginGroup && sMXPluginGroup != nullptr) {
    HostArtHandle edit = nullptr;
    if (sMXPluginGroup->GetPluginArtEditArt(art, &edit) == 0 && edit != nullptr) return edit;
  }
  return art;
}

void selectWithLeaves(HostArtHandle top) {
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(top, leaves);
  leaves.push_back(top);
  // The first flag is the mask and the second the value, so other attributes stay as they are.
  // Should the walk already list top, setting it twice changes nothing.
  for (HostArtHandle a : leaves) sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
}

bool boundsOverlap(HostArtHandle art, const HostRealRect& r) {
  HostRealRect b{};
  // Artwork coordinates grow upwards, so top is the larger v. Edges that merely touch count as
  // overlap, and unreadable bounds count as a miss.
  return sAIArt->GetArtBounds(art, &b) == 0 && b.left <= r.right && r.left <= b.right &&
         b.bottom <= r.top && r.bottom <= b.top;
}

bool marqueeTouches(HostArtHandle art, const HostRealRect& marquee, double zoom) {
  HostRealRect r = marquee;
  const int16_t type = pluginbase::artType(art);
  if (type == hostart::kPath) return qxartkit::pathTouchesRect(art, r, zoom);
  if (type == qxartkit::arttype::kTextFrame && sMXTextFrame != nullptr) {
    int32_t kind = -1;
    HostArtHandle path = nullptr;
    // Only area text and text on a path have a path to test. Other kinds, and text whose path
    // can't be fetched, fall through to the bounds test.
    if (sMXTextFrame->GetType(art, &kind) == 0 && (kind == kAreaText || kind == kPathText) &&
        sMXTextFrame->GetPathObject(art, &path) == 0 && path != nullptr)
      return qxartkit::pathTouchesRect(path, r, zoom);
  }
  return boundsOverlap(art, marquee);
}

}  // namespace

bool selectArtAtPoint(HostDocumentView view, const HostToolMessage& message) {
  HostRealPoint point = message.cursor;
  if (sAICursorSnap != nullptr) {
    HostRealPoint snapped = point;
    // The snapped point is used only if tracking succeeds; otherwise the raw cursor position
    // stands.
    if (sAICursorSnap->Track(view, &message.cursor, &message.event, kSnapControl, &snapped) == 0)
      point = snapped;
  }
  if (sMXHitTest == nullptr || sAIArt == nullptr) return false;
  HostHitRef hit = nullptr;
  if (sMXHitTest->HitTest(nullptr, &point, 0, &hit) != 0) return false;
  HostBool isHit = false;
  HostArtHandle art = nullptr;
  if (sMXHitTest->IsHit(hit, &isHit) == 0 && isHit) sMXHitTest->GetArt(hit, &art);
  // The art handle is read before the release, and the release comes before the null test so that
  // a miss frees the hit reference too.
  sMXHitTest->Release(hit);
  if (art == nullptr) return false;
  selectWithLeaves(editArtOf(qxartkit::findTopLevelAncestor(art)));
  if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
  return true;
}

void selectArtInMarquee(HostRealPoint a, HostRealPoint b, double zoom) {
  if (sAIArt == nullptr || sAIArtSet == nullptr) return;
  // Sorts the corners with the larger v as top: (10, 20) and (50, 80) give left 10, top 80, right
  // 50, bottom 20.
  const HostRealRect r{std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h),
                       std::min(a.v, b.v)};
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectMatchingArt(set, count, {{hostart::kAny, 0, 0}});
  std::vector<HostArtHandle> chosen;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    const int16_t type = pluginbase::artType(art);
    // A group's bounds also cover the gaps between its members, so testing them would select
    // groups the marquee only passes through.
    if (type == hostart::kGroup || type == hostart::kCompoundPath ||
        pluginbase::isArtOrAncestorHidden(art) || pluginbase::isArtOrAncestorLocked(art) ||
        !marqueeTouches(art, r, zoom))
      continue;
    const HostArtHandle top = editArtOf(qxartkit::findTopLevelAncestor(art));
    // Two touched paths in one group lead to the same top-level object, which is kept once.
    if (std::find(chosen.begin(), chosen.end(), top) == chosen.end()) chosen.push_back(top);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  for (HostArtHandle top : chosen) selectWithLeaves(top);
}

}  // namespace mottlex
