// Art tests and walks over the host's art tree.
#include "pathmend/cleanup/ArtTests.h"

#include <algorithm>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

bool isCompoundMember(HostArtHandle art) { return pluginbase::isPathInCompound(art); }

bool isCompoundPathArt(HostArtHandle art) {
  return pluginbase::artType(art) == hostart::kCompoundPath;
}

bool isHiddenInHierarchy(HostArtHandle art) { return pluginbase::isArtOrAncestorHidden(art); }

bool isLockedInHierarchy(HostArtHandle art) { return pluginbase::isArtOrAncestorLocked(art); }

bool isGuideArt(HostArtHandle art) {
  const int16_t type = pluginbase::artType(art);
  if (type == hostart::kCompoundPath && pluginbase::artFirstChild(art) == nullptr) return false;
  return (type == hostart::kPath || type == hostart::kCompoundPath) && pluginbase::isGuidePath(art);
}

bool isArtInSet(HostArtHandle art, HostArtSet set, size_t count) {
  if (sAIArtSet == nullptr) return false;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle member = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &member) != 0) return false;
    if (member == art) return true;
  }
  return false;
}

void walkArtTree(HostArtHandle root, std::vector<HostArtHandle>& list) {
  for (HostArtHandle child : pluginbase::artChildren(root)) {
    if (std::find(list.begin(), list.end(), child) == list.end()) list.push_back(child);
    if (!isCompoundPathArt(child)) walkArtTree(child, list);
  }
}

void collectCompoundMemberPaths(HostArtHandle root, std::vector<HostArtHandle>& list) {
  std::vector<HostArtHandle> children = pluginbase::artChildren(root);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (pluginbase::hasFirstChild(*it)) {
      collectCompoundMemberPaths(*it, list);
    } else if (pluginbase::hasUserAttribute(*it, hostart::kPartOfCompound)) {
      list.push_back(*it);
    }
  }
}

}  // namespace pathmend
