// Tests on one art object and the small walks the clean-ups share. Host calls that fail
// read as "no": no parent, no attribute, nothing collected.
#pragma once

#include <cstddef>
#include <vector>

#include "host/ArtSuites.h"

namespace pathmend {

// A path whose parent is a compound path.
bool isCompoundMember(HostArtHandle art);
bool isCompoundPathArt(HostArtHandle art);
// The art or any ancestor up to its layer carries the attribute.
bool isHiddenInHierarchy(HostArtHandle art);
bool isLockedInHierarchy(HostArtHandle art);
// A path with its guide flag, or a compound path whose first member path has it.
bool isGuideArt(HostArtHandle art);
// The art equals one of the first `count` members of the set.
bool isArtInSet(HostArtHandle art, HostArtSet set, size_t count);

// Every descendant of `root` (not `root` itself); compound paths are taken but not
// entered, and art already in `list` is not appended again.
void walkArtTree(HostArtHandle root, std::vector<HostArtHandle>& list);
// The childless art below `root` that carries the compound-member attribute, the last
// child of each object visited first.
void collectCompoundMemberPaths(HostArtHandle root, std::vector<HostArtHandle>& list);

}  // namespace pathmend
