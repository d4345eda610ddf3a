/*
 * Builds path art from segment lists and adds single anchors to existing paths.
 * resolveInsertionArt finds the art that createPathFromSegments needs as insertionArt in
 * draw-behind mode; createPathFromSegments then picks a place by drawing mode and makes either one
 * path or a run of two-anchor paths. Both ways go through newPath, which yields a finished path or
 * null. insertAnchorOnSegment stands apart and edits a path in place.
 */
#include "tracewise/toolbase/PathCreation.h"

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/shell/ImportTable.h"

namespace tracewise {

namespace {

// The import table's slot of "AI Real Bezier Suite".
const HostRealBezierSuite* realBezier() {
  return static_cast<const HostRealBezierSuite*>(gHeldSuites[kRealBezierSlot]);
}

bool same(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }

// Falls back to normal drawing when the suite is absent or the call fails, so callers need no
// error path.
int32_t drawingMode() {
  int32_t mode = kHostDrawNormal;
  if (sAIDocumentView == nullptr || sAIDocumentView->GetDrawingMode(&mode) != 0)
    return kHostDrawNormal;
  return mode;
}

void styleAndSelect(HostArtHandle art) {
  HostArtStyleHandle style = nullptr;
  HostBool mixed = 0;
  if (sAIArtStyle != nullptr && sAIArtStyle->GetCurrentArtStyle(&style, &mixed) == 0 && style)
    sAIArtStyle->SetArtStyle(art, style);
  sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
}

// A path that cannot be filled or closed is disposed of again, so a failure leaves no empty art
// behind in the document.
HostArtHandle newPath(const HostPathSegment* segs, int16_t count, bool closed, int16_t order,
                      HostArtHandle prep) {
  HostArtHandle path = nullptr;
  if (sAIArt->NewArt(hostart::kPath, order, prep, &path) != 0 || path == nullptr) return nullptr;
  if (sAIPath->SetPathSegmentCount(path, count) != 0 ||
      sAIPath->SetPathSegments(path, 0, count, segs) != 0 ||
      sAIPath->SetPathClosed(path, closed ? 1 : 0) != 0) {
    sAIArt->DisposeArt(path);
    return nullptr;
  }
  return path;
}

}  // namespace

// The segment count is narrowed to 16 bits for the host, so the list must stay within that range.
HostArtHandle createPathAt(const std::vector<HostPathSegment>& segments, bool closed,
                           int16_t paintOrder, HostArtHandle prep) {
  if (segments.empty()) return nullptr;
  HostArtHandle path =
      newPath(segments.data(), static_cast<int16_t>(segments.size()), closed, paintOrder, prep);
  if (path != nullptr) styleAndSelect(path);
  return path;
}

// Parameter t runs from 0 to 1 along segment i. Without a point the curve is split at t and keeps
// its shape; with one, a corner anchor without handles goes there and the neighbours keep their
// handles. Values of t too close to either end are refused, as the new anchor would all but sit on
// an existing one.
bool insertAnchorOnSegment(HostArtHandle path, int32_t i, double t,
                           std::optional<HostRealPoint> point) {
  if (t <= kInsertEndGuard || t >= 1 - kInsertEndGuard) return false;
  int16_t count = 0;
  HostBool closed = 0;
  if (sAIPath->GetPathSegmentCount(path, &count) != 0 || count <= 1 || count >= kMaxPathSegments)
    return false;
  sAIPath->GetPathClosed(path, &closed);
  // A closed path has one segment more than an open one: with 4 anchors, i may be 3 when closed
  // but at most 2 when open.
  if (i < 0 || i >= (closed ? count : count - 1)) return false;
  const auto j = static_cast<int16_t>((i + 1) % count);
  HostPathSegment a{}, b{};
  if (sAIPath->GetPathSegments(path, static_cast<int16_t>(i), 1, &a) != 0 ||
      sAIPath->GetPathSegments(path, j, 1, &b) != 0)
    return false;
  // All four control points coincide, so the segment has no extent to divide.
  if (same(a.p, a.out) && same(a.out, b.in) && same(b.in, b.p)) return false;
  HostPathSegment added{};
  if (point) {
    added = {*point, *point, *point, 1};
  } else {
    const HostRealBezier cubic{a.p, a.out, b.in, b.p};
    HostRealBezier first{}, second{};
    realBezier()->Divide(&cubic, t, &first, &second);
    a.out = first.p1;
    // The halves share first.p3, the new anchor; first.p2 and second.p1 become its handles, and
    // the outer two handles shorten to first.p1 and second.p2.
    added = {first.p3, first.p2, second.p1, 0};
    b.in = second.p2;
    // Both neighbours are written before the insertion, while i and j still name them; inserting
    // after i moves a following anchor up by one.
    sAIPath->SetPathSegments(path, static_cast<int16_t>(i), 1, &a);
    sAIPath->SetPathSegments(path, j, 1, &b);
  }
  // After the last segment of a closed path the new anchor is appended, not put first.
  const int16_t after = j == 0 ? static_cast<int16_t>(count - 1) : static_cast<int16_t>(i);
  return sAIPath->InsertPathSegments(path, after, 1, &added) == 0;
}

// Leaves null unless the mode is draw-behind and something is selected. It takes the last member
// of the selected set and climbs out of nested groups.
void resolveInsertionArt(HostArtHandle& art) {
  art = nullptr;
  if (drawingMode() != kHostDrawBehind) return;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  if (set == nullptr) return;
  if (count > 0) sAIArtSet->IndexArtSet(set, count - 1, &art);
  sAIArtSet->DisposeArtSet(&set);
  while (art != nullptr) {
    HostArtHandle parent = pluginbase::artParent(art);
    // A group that has no parent itself ends the climb, so art stays the outermost object inside
    // that group.
    if (parent == nullptr || !pluginbase::isGroup(parent) || !pluginbase::hasParent(parent)) break;
    art = parent;
  }
}

// Returns the single path, the group, or the last loose pair made, and null when nothing could be
// made. With pairs set, closed has no effect, since two-anchor paths are made open.
HostArtHandle createPathFromSegments(HostArtHandle insertionArt,
                                     const std::vector<HostPathSegment>& segments, bool closed,
                                     bool pairs, bool grouped) {
  if (segments.empty()) return nullptr;
  const int32_t mode = drawingMode();
  HostArtHandle prep = nullptr;
  int16_t order = hostart::kPlaceAboveAll;
  HostBool editable = 0;
  if (sAIArt->GetInsertionPoint(&prep, &order, &editable) != 0) return nullptr;
  if (mode == kHostDrawInside && prep != nullptr && pluginbase::artType(prep) == hostart::kPath &&
      !pluginbase::isClipMaskPath(prep)) {
    // The insertion path becomes the clipping path of a new clip group; new art goes at the
    // host's insertion point beside it.
    HostArtHandle group = nullptr;
    if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, prep, &group) == 0 && group) {
      sAIGroup->SetGroupClipped(group, 1);
      // Once prep lies at the bottom of the group, placing new art above prep puts it inside the
      // group, where it is clipped.
      sAIArt->ReorderArt(prep, hostart::kPlaceInsideOnBottom, group);
      sAIArt->SetArtUserAttr(prep, hostart::kClipMask, hostart::kClipMask);
      order = hostart::kPlaceAbove;
    }
  } else if (mode == kHostDrawBehind) {
    if (insertionArt == nullptr) return nullptr;
    prep = insertionArt;
    order = hostart::kPlaceBelow;
  }
  if (!pairs) return createPathAt(segments, closed, order, prep);
  HostArtHandle group = nullptr;
  if (grouped) {
    // Checked before the group is made, so a list too short for one pair leaves no empty group.
    if (segments.size() < 2) return nullptr;
    if (sAIArt->NewArt(hostart::kGroup, order, prep, &group) != 0 || group == nullptr)
      return nullptr;
  }
  HostArtHandle last = nullptr;
  // Segments 0 and 1 form the first path, 2 and 3 the next. An odd one at the end is dropped: 5
  // segments give 2 paths.
  for (size_t k = 0; k + 1 < segments.size(); k += 2) {
    HostArtHandle path = group ? newPath(&segments[k], 2, false, hostart::kPlaceInsideOnTop, group)
                               : newPath(&segments[k], 2, false, order, prep);
    if (path == nullptr) continue;  // the next pair may still be made
    // Members of the group get the style alone; selection is set once on the group after the loop.
    if (group) {
      HostArtStyleHandle style = nullptr;
      HostBool mixed = 0;
      if (sAIArtStyle->GetCurrentArtStyle(&style, &mixed) == 0 && style)
        sAIArtStyle->SetArtStyle(path, style);
    } else {
      styleAndSelect(path);
    }
    last = path;
  }
  if (group != nullptr) {
    sAIArt->SetArtUserAttr(group, hostart::kSelected, hostart::kSelected);
    return group;
  }
  return last;
}

}  // namespace tracewise
