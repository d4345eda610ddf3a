// The host's side of Super Smart Remove Points: read before the threads start, written
// after they have all ended.
#include "pathmend/pathops/SuperSmartRemoveRun.h"

#include <cstdio>

#include "host/DocumentTypes.h"
#include "pathmend/cleanup/ArtSets.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

// Sets the progress text through a host string that this function makes and must dispose of. If
// the string cannot be made, no text is set and the run goes on without it.
void showProgressText(double tolerance) {
  char text[96];
  std::snprintf(text, sizeof text, "Super Smart Remove (Tolerance %.1f)", tolerance);
  HostUnicodeString s = nullptr;
  if (sAIUnicodeString->NewFromUTF8(text, -1, &s) != 0) return;
  sAIUser->SetProgressText(s);
  sAIUnicodeString->Dispose(s);
}

// The selected paths, or every visible path of the document (locked ones as the scope
// allows).
std::vector<HostArtHandle> scopePaths(const CleanupScope& scope) {
  HostArtSet set = nullptr;
  uint64_t count = 0;
  if (scope.selection) collectSelectedPaths(set, count);
  else collectDocumentPaths(set, count, scope.affectLocked);
  // The handles are copied out before the set is disposed of; a set that is still null gives an
  // empty list.
  std::vector<HostArtHandle> out;
  for (uint64_t i = 0; set != nullptr && i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr) out.push_back(art);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return out;
}

}  // namespace

int32_t superSmartRemove(const std::vector<HostArtHandle>& paths, double tolerance,
                         bool protectCorners, const SmartRemoveThreads& threads) {
  // Three parallel lists: index i means the same path in each. They are filled together after the
  // last check that can skip a path, so a skipped path shifts nothing.
  std::vector<SmartRemovePath> items;
  std::vector<HostArtHandle> arts;
  std::vector<bool> selected;
  for (HostArtHandle art : paths) {
    int16_t count = 0;
    if (sAIPath->GetPathSegmentCount(art, &count) != 0 || count <= 2) continue;
    SmartRemovePath item;
    HostBool closed = 0;
    if (sAIPath->GetPathClosed(art, &closed) != 0) continue;
    item.closed = closed != 0;
    readPathSegments(art, item.segments, false);
    // The initial count must match the segments held, because the removed total is worked out from
    // it; a path that reads short is left out.
    if (static_cast<int32_t>(item.segments.size()) != count) continue;
    item.initialCount = count;
    int32_t attr = 0;
    sAIArt->GetArtUserAttr(art, hostart::kSelected, &attr);
    items.push_back(std::move(item));
    arts.push_back(art);
    selected.push_back((attr & hostart::kSelected) != 0);
  }
  if (items.empty()) return 0;
  showProgressText(tolerance);
  const bool ran = runSmartRemoveItems(
      items, tolerance, protectCorners, threads,
      [](int32_t started, int32_t total) { sAIUser->UpdateProgress(started, total); });
  int32_t removed = 0;
  // A false result leaves the artwork untouched and the count at 0, but the progress display is
  // still closed below.
  if (ran) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      const SmartRemovePath& item = items[i];
      if (!item.changed) continue;
      if (writePathSegments(arts[i], item.segments) != WriteResult::Written) continue;
      // Counted only once the write has succeeded: 12 anchors at the start and 9 now add 3.
      removed += item.initialCount - item.anchorCount();
      sAIPath->SetPathClosed(arts[i], item.closed ? 1 : 0);
      if (selected[i]) sAIArt->SetArtUserAttr(arts[i], hostart::kSelected, hostart::kSelected);
    }
  }
  sAIUser->CloseProgress();
  return removed;
}

int32_t runSuperSmartRemove(const CleanupScope& scope, double tolerance, bool protectCorners,
                            const SmartRemoveThreads& threads) {
  const std::vector<HostArtHandle> paths = scopePaths(scope);
  if (paths.empty()) return 0;
  const int32_t removed = superSmartRemove(paths, tolerance, protectCorners, threads);
  // The undo entry is named only when anchors went; a run that removed none leaves the names
  // alone.
  if (removed > 0) pluginbase::setUndoRedoNames("Super Smart Remove");
  return removed;
}

}  // namespace pathmend
