// Art walks and bounds of the tools and texture commands.
#pragma once

#include <cstddef>
#include <vector>

#include "host/ArtSuites.h"

namespace mottlex {

// Every descendant of `art`, containers included, but not the members of compound paths;
// the children of a container are listed together, each art once. Appends to `list`
// (what it already holds is not listed again). A starting art without children adds
// nothing.
void collectLeafArt(HostArtHandle art, std::vector<HostArtHandle>& list);

// The visible bounds of the art; for a text frame the bounds of its outlines (its own
// bounds when no outline can be made). False on a host error.
bool textAwareArtBounds(HostArtHandle art, HostRealRect& bounds);
// The art's bounds; for a group the union of the bounds of what collectLeafArt lists. A
// group with nothing inside leaves `bounds` as it was.
void getArtBoundsUnion(HostArtHandle art, HostRealRect& bounds);

// Art sets of the current document (new sets the caller disposes of, and their sizes):
// every art object of any type; the selected raster art; every object neither locked nor
// hidden itself nor below a locked or hidden ancestor.
void collectAllArt(HostArtSet& set, size_t& count);
void collectSelectedRasters(HostArtSet& set, size_t& count);
void collectUnlockedVisibleArt(HostArtSet& set, size_t& count);
// The art of a set that `collect` makes, in set order (the set disposed of).
std::vector<HostArtHandle> artListOf(void (*collect)(HostArtSet& set, size_t& count));

}  // namespace mottlex
