// Remove Opacity Masks and Completely Ungroup.
#include "pathmend/cleanup/MaskAndUngroup.h"

#include <algorithm>
#include <vector>

#include "host/StyleSuites.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/ArtTests.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

// Deletes the opacity masks of selected art, and dissolves groups into the art they hold.
// completelyUngroup picks the groups, asks before appearances are lost, and starts
// ungroupRecursive at groups that hang directly in a layer; the recursion dissolves nested groups
// from the inside out. Both entry points report through a count and resultText, and name the undo
// step only when something was removed.
std::string counted(int32_t n, const char* what, const char* tail) {
  return std::to_string(n) + " " + what + (n > 1 ? "s" : "") + tail;
}

bool isClipPathArt(HostArtHandle art) {
  const int16_t type = pluginbase::artType(art);
  return (type == hostart::kPath || type == hostart::kCompoundPath) &&
         pluginbase::hasUserAttribute(art, hostart::kClipMask);
}


// A group's opacity mask becomes ordinary art right above it.
void releaseMaskAbove(HostArtHandle group) {
  HostMaskRef mask = nullptr;
  if (sAIMask->GetMask(group, &mask) != 0 || mask == nullptr) return;
  const HostArtHandle maskArt = sAIMask->GetArt(mask);
  sAIMask->Release(mask);
  HostArtHandle copy = nullptr;
  // The copy has to be made before DeleteMask takes away the mask it comes from. If there is no
  // art or the copy fails, the mask is deleted all the same.
  if (maskArt == nullptr ||
      sAIArt->DuplicateArt(maskArt, hostart::kPlaceAbove, group, &copy) != 0 || copy == nullptr) {
    sAIMask->DeleteMask(group);
    return;
  }
  sAIMask->DeleteMask(group);
  // A copy that is itself a group is unwrapped, so that releasing a mask does not leave a new
  // group behind; any other copy stays as it is.
  if (pluginbase::artType(copy) != hostart::kGroup) return;
  moveChildrenAbove(copy, pluginbase::artChildren(copy));
  sAIArt->DisposeArt(copy);
}

bool skippedInWalk(HostArtHandle group) { return isInsidePluginArt(group) || isLayerGroup(group); }

}  // namespace

int32_t removeOpacityMasks(std::string& resultText) {
  HostArtSet set = nullptr;
  uint64_t n = 0;
  collectSelectedArt(set, n);
  int32_t removed = 0;
  for (HostArtHandle art : artSetMembers(set)) {
    HostMaskRef mask = nullptr;
    if (sAIMask->GetMask(art, &mask) != 0 || mask == nullptr) continue;
    const HostArtHandle maskArt = sAIMask->GetArt(mask);
    sAIMask->Release(mask);
    // A mask without art is passed over and not counted.
    if (maskArt == nullptr) continue;
    sAIArt->DisposeArt(maskArt);
    if (sAIMask->DeleteMask(art) == 0) ++removed;
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  if (removed > 0) {
    // One mask gives "1 opacity mask removed", three give "3 opacity masks removed".
    resultText = counted(removed, "opacity mask", " removed");
    pluginbase::setUndoRedoNames("Remove Opacity Masks");
  } else {
    resultText = "No opacity masks found";
  }
  return removed;
}

// Dissolves the inner groups first, then this one, and adds one to counter for each group
// dissolved. A group that has to stay returns early, but the groups inside it have been handled by
// then.
void ungroupRecursive(HostArtHandle group, bool skipWithAppearance, bool includeClipGroups,
                      bool removeClippingPaths, int32_t& counter, int32_t depth) {
  if (sAIArt->ValidArt(group, 1) == 0) return;
  std::vector<HostArtHandle> children = pluginbase::artChildren(group);
  bool nested = false;
  for (HostArtHandle child : children) {
    if (pluginbase::artType(child) != hostart::kGroup) continue;
    nested = true;
    ungroupRecursive(child, skipWithAppearance, includeClipGroups, removeClippingPaths, counter,
                     depth + 1);
  }
  // The dissolved child groups are gone and their handles stale. For a group holding A and an
  // inner group of B and C, the new list has A, B and C.
  if (nested) children = pluginbase::artChildren(group);
  if (skipWithAppearance && artHasAppearanceToKeep(group)) return;
  if (!includeClipGroups && pluginbase::isClipGroup(group)) return;
  // Comes after both early returns, so a group that stays keeps its mask.
  releaseMaskAbove(group);
  std::vector<HostArtHandle> kept;
  for (HostArtHandle child : children) {
    if (removeClippingPaths && (isClipPathArt(child) || groupHoldsOnlyClippingPaths(child))) {
      sAIArt->DisposeArt(child);
      continue;
    }
    // Freed from the group, a clipping path clips nothing any more.
    if (isClipPathArt(child)) sAIArt->SetArtUserAttr(child, hostart::kClipMask, 0);
    kept.push_back(child);
  }
  // The kept children must be out before the group is disposed, because disposing a group takes
  // its contents with it.
  moveChildrenAbove(group, kept);
  ++counter;
  sAIArt->DisposeArt(group);
}

// Returns -1 when the user cancels, with resultText untouched, and 0 when no group was dissolved.
// groupsFound may be null; it is set before the question, so it holds even after a cancel.
int32_t completelyUngroup(bool warn, bool includeClipGroups, bool removeClippingPaths,
                          const UngroupWarning& ask, std::string& resultText, bool* groupsFound) {
  const bool selection = documentHasSelectedArt();
  HostArtSet set = nullptr;
  uint64_t n = 0;
  std::vector<HostArtHandle> groups;
  if (selection) {
    collectSelectedGroups(set, n);
    groups = artSetMembers(set);
  } else {
    size_t all = 0;
    pluginbase::collectMatchingArt(set, all, {{hostart::kGroup, 0, 0}});
    // Without a selection the whole document is searched, so locked and hidden groups, including
    // those under a locked or hidden parent, are filtered out here.
    for (HostArtHandle g : artSetMembers(set))
      if (!isLockedInHierarchy(g) && !isHiddenInHierarchy(g)) groups.push_back(g);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  if (groupsFound != nullptr) *groupsFound = !groups.empty();
  if (groups.empty()) {
    resultText = std::string("No groups found") + (selection ? " in selection" : "");
    return 0;
  }
  bool effects = false;
  for (HostArtHandle g : groups) {
    if (skippedInWalk(g)) continue;
    // A clip group matters for the warning only if it is going to be ungrouped.
    if ((includeClipGroups || !pluginbase::isClipGroup(g)) && artHasAppearanceToKeep(g)) {
      effects = true;
      break;
    }
  }
  bool skip = false;
  if (warn && effects) {
    // Without a callback the answer is to cancel, and so is any answer other than the two accepted
    // ones.
    const int32_t answer = ask ? ask() : kCancelUngroup;
    if (answer != kSkipTheseGroups && answer != kUngroupAnyway) return -1;
    skip = answer == kSkipTheseGroups;
  }
  std::vector<HostArtHandle> top;
  for (HostArtHandle g : groups) {
    if (skippedInWalk(g)) continue;
    const HostArtHandle parent = pluginbase::artParent(g);
    // A nested group is not a starting point, since the recursion from its top group reaches it;
    // starting there as well would meet handles already disposed.
    if (parent == nullptr || isLayerGroup(parent)) top.push_back(g);
  }
  int32_t counter = 0;
  for (HostArtHandle g : top)
    ungroupRecursive(g, skip, includeClipGroups, removeClippingPaths, counter, 0);
  if (counter > 0) {
    // The note on lost effects appears only when groups with an appearance were not skipped, as in
    // "2 groups removed (effects lost)".
    resultText =
        counted(counter, "group", effects && !skip ? " removed (effects lost)" : " removed");
    pluginbase::setUndoRedoNames("Completely Ungroup");
  } else {
    resultText = "No eligible groups found";
  }
  return counter;
}

}  // namespace pathmend
