// Unused artboards and art beside every artboard.
#include "pathmend/cleanup/ArtboardCleanups.h"

#include <algorithm>
#include <unordered_set>

#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtTests.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

// Finds artboards that no art touches, and art that touches no artboard, and removes or only
// counts them. Both searches take the artboard rectangles from collectArtboardRects and compare
// them with art bounds through the host's RectOverlap. With countOnly the finds go into a list and
// nothing found is deleted. Off-artboard art is judged from its topmost ancestor down, so a group
// stays or goes as a whole.
bool overlaps(const HostRealRect& a, const HostRealRect& b) {
  return sAIRealMath->RectOverlap(&a, &b) != 0;
}

bool overlapsAny(const HostRealRect& r, const std::vector<HostRealRect>& rects) {
  return std::any_of(rects.begin(), rects.end(),
                     [&r](const HostRealRect& a) { return overlaps(r, a); });
}

// Art without a parent counts as hanging in a layer too, so the climb in topmostOf stops before it
// could step onto null.
bool hangsInLayer(HostArtHandle art) {
  const HostArtHandle parent = pluginbase::artParent(art);
  return parent == nullptr || isLayerGroup(parent);
}

// The art's topmost ancestor whose parent is a layer's group.
HostArtHandle topmostOf(HostArtHandle art) {
  HostArtHandle up = art;
  while (!hangsInLayer(up)) up = pluginbase::artParent(up);
  return up;
}

CheckupIssue issueOf(HostArtHandle art) {
  CheckupIssue issue;
  issue.art = art;
  return issue;
}

}  // namespace

// Appends to rects without clearing it. A missing suite or an unreadable list leaves rects as it
// was, which callers see as a document without artboards.
void collectArtboardRects(std::vector<HostRealRect>& rects) {
  HostArtboardList list = nullptr;
  if (sAIArtboard == nullptr || sAIArtboard->GetArtboardList(&list) != 0 || list == nullptr) return;
  int32_t n = 0;
  sAIArtboard->GetCount(list, &n);
  for (int32_t i = 0; i < n; ++i) {
    HostArtboardProperties properties = nullptr;
    if (sAIArtboard->Init(&properties) != 0) continue;
    HostRealRect r{};
    if (sAIArtboard->GetArtboardProperties(list, i, &properties) == 0 &&
        sAIArtboard->GetPosition(properties, &r) == 0)
      rects.push_back(r);
    // Init has succeeded by now, so the properties are released whether or not the position could
    // be read.
    sAIArtboard->Dispose(properties);
  }
  sAIArtboard->ReleaseArtboardList(list);
}

int32_t removeUnusedArtboards(bool textByOutline, bool includeDuplicates,
                              std::vector<HostRealRect>& found, bool& temporaryOutlines,
                              bool countOnly) {
  std::vector<HostRealRect> boards;
  collectArtboardRects(boards);
  const auto n = static_cast<int32_t>(boards.size());
  if (n <= 1) return 0;
  std::vector<HostRealRect> art;
  for (HostArtHandle a : allDocumentArt()) {
    // Clipped content and layer groups cannot keep an artboard; other art does once its test
    // bounds overlap the board.
    if (isClippedContent(a) || isLayerGroup(a)) continue;
    HostRealRect r{};
    if (artboardTestBounds(a, textByOutline, r, temporaryOutlines)) art.push_back(r);
  }
  std::vector<bool> duplicate(boards.size(), false);
  if (includeDuplicates)
    for (size_t i = 0; i < boards.size(); ++i) {
      // The first of several equal boards stays unmarked and the later ones are marked: for boards
      // A, B, A the flags become false, false, true. A marked board needs no search of its own,
      // since its equals were marked with it.
      if (duplicate[i]) continue;
      for (size_t j = i + 1; j < boards.size(); ++j)
        if (sAIRealMath->RectEqual(&boards[i], &boards[j]) != 0) duplicate[j] = true;
    }
  HostArtboardList list = nullptr;
  // A count deletes nothing, so it leaves list null here.
  if (!countOnly && (sAIArtboard->GetArtboardList(&list) != 0 || list == nullptr)) return 0;
  int32_t count = 0;
  int32_t remaining = n;
  // Runs from the last board down, so a deletion does not shift the indexes still to be visited.
  for (int32_t i = n - 1; i >= 0; --i) {
    const auto k = static_cast<size_t>(i);
    // A duplicate goes even with art on it, because the equal board before it covers the same
    // area.
    if (!duplicate[k] && overlapsAny(boards[k], art)) continue;
    ++count;
    if (countOnly) found.push_back(boards[k]);
    // The document keeps one artboard whatever was found.
    else if (remaining > 1 && sAIArtboard->Delete(list, i) == 0) --remaining;
  }
  // When no board is in use the loop has counted all n, but one has to stay: three unused boards
  // give a result of 2.
  if (count == n) --count;
  if (count >= 1) {
    HostArtboardList again = list;
    if (again == nullptr && sAIArtboard->GetArtboardList(&again) != 0) again = nullptr;
    HostArtboardProperties first = nullptr;
    if (again != nullptr && sAIArtboard->Init(&first) == 0) {
      if (sAIArtboard->GetArtboardProperties(again, 0, &first) == 0)
        sAIArtboard->Update(again, 0, first);
      sAIArtboard->Dispose(first);
    }
    // Here again was fetched just above for a count. In a removal it is the same handle as list,
    // which is released below, and releasing it here too would free it twice.
    if (again != nullptr && again != list) sAIArtboard->ReleaseArtboardList(again);
  }
  if (list != nullptr) sAIArtboard->ReleaseArtboardList(list);
  if (!countOnly && count > 0) pluginbase::setUndoRedoNames("Remove Unused Artboards");
  return count;
}

// A compound path is judged by its own bounds, a group by the single arts inside it, so an empty
// gap between a group's members that happens to cross an artboard does not keep the group.
bool anyPartOnArtboards(HostArtHandle container, const std::vector<HostRealRect>& rects) {
  HostRealRect r{};
  if (pluginbase::artType(container) == hostart::kCompoundPath)
    return sAIArt->GetArtBounds(container, &r) == 0 && overlapsAny(r, rects);
  std::vector<HostArtHandle> below;
  walkArtTree(container, below);
  bool any = false;
  for (HostArtHandle a : below) {
    if (isClippedContent(a)) continue;
    any = true;
    if (sAIArt->GetArtBounds(a, &r) == 0 && overlapsAny(r, rects)) return true;
  }
  // A container with nothing but clipped content, or with nothing at all, counts as being on an
  // artboard, so the caller leaves it alone.
  return !any;
}

int32_t removeOffArtboardArt(HostArtSet set, bool textByOutline, IssueList& issues,
                             bool& temporaryOutlines, bool countOnly) {
  issues.clear();
  const std::vector<HostArtHandle> members = artSetMembers(set);
  if (members.empty()) return 0;
  std::vector<HostRealRect> boards;
  collectArtboardRects(boards);
  // Without the artboards nothing can be told to lie beside them.
  if (boards.empty()) return 0;
  // Looked up by a hash: a scan of the list for each member would grow with their square.
  const std::unordered_set<HostArtHandle> inSet(members.begin(), members.end());
  std::vector<HostArtHandle> containers, topLevel;
  std::unordered_set<HostArtHandle> listed;
  // Many members can lead to the same group; the set lets it in once, while the vector keeps the
  // order in which groups were met.
  const auto addContainer = [&containers, &listed](HostArtHandle a) {
    if (listed.insert(a).second) containers.push_back(a);
  };
  for (HostArtHandle art : members) {
    if (isLayerGroup(art) || isGuideArt(art)) continue;
    const int16_t type = pluginbase::artType(art);
    if (hangsInLayer(art)) {
      if (type == hostart::kGroup || type == hostart::kCompoundPath) addContainer(art);
      else topLevel.push_back(art);
      continue;
    }
    // A member deep in a group brings in the whole top-level group. A path inside a top-level
    // compound path adds nothing here, as that compound path is listed when it is a member itself.
    const HostArtHandle top = topmostOf(art);
    if (pluginbase::artType(top) == hostart::kGroup) addContainer(top);
  }
  int32_t count = 0;
  // The containers all hang directly in layers, so none lies inside another and disposing one
  // leaves the other handles usable.
  for (HostArtHandle c : containers) {
    if (anyPartOnArtboards(c, boards)) continue;
    if (pluginbase::artType(c) == hostart::kCompoundPath) {
      ++count;
      if (countOnly) issues.push_back(issueOf(c));
      else sAIArt->DisposeArt(c);
      continue;
    }
    std::vector<HostArtHandle> below;
    walkArtTree(c, below);
    // Art the set leaves out (locked without the option, hidden) is not the user's to lose.
    const bool holdsExcluded = std::any_of(
        below.begin(), below.end(), [&inSet](HostArtHandle a) { return !inSet.contains(a); });
    if (holdsExcluded) continue;
    // A group counts by the art its walk returns, not as one: five entries add 5, while a compound
    // path above adds 1.
    count += static_cast<int32_t>(below.size());
    if (countOnly)
      for (HostArtHandle a : below) issues.push_back(issueOf(a));
    else sAIArt->DisposeArt(c);
  }
  for (HostArtHandle art : topLevel) {
    HostRealRect r{};
    // Art whose bounds cannot be measured is kept.
    if (!artboardTestBounds(art, textByOutline, r, temporaryOutlines) || overlapsAny(r, boards))
      continue;
    ++count;
    if (countOnly) issues.push_back(issueOf(art));
    else sAIArt->DisposeArt(art);
  }
  return count;
}

}  // namespace pathmend
