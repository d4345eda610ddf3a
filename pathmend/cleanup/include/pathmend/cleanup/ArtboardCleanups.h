// Artboards no art touches, and art that lies beside every artboard. Both either count
// their findings (artboard rectangles or issue records) or change the document.
#pragma once

#include <cstdint>
#include <vector>

#include "pathmend/cleanup/PointCleanups.h"

namespace pathmend {

// Every artboard's position, in index order.
void collectArtboardRects(std::vector<HostRealRect>& rects);

// Artboards that no art overlaps (and, with `includeDuplicates`, later artboards at the
// same position as an earlier one), from the last to the first. Counting appends their
// rectangles to `found`. The last remaining artboard is never deleted; when every artboard
// was unused the count is one less than their number. `temporaryOutlines` is set when text
// was measured by outlines made for the while.
int32_t removeUnusedArtboards(bool textByOutline, bool includeDuplicates,
                              std::vector<HostRealRect>& found, bool& temporaryOutlines,
                              bool countOnly);

// The set's art beside every artboard: a top-level group (or compound path) as a whole when
// no part of it touches one, counted by its descendants; a top-level object by its bounds.
// A group that holds art the set leaves out (locked or hidden) stays. The caller names the
// undo step.
int32_t removeOffArtboardArt(HostArtSet set, bool textByOutline, IssueList& issues,
                             bool& temporaryOutlines, bool countOnly);

// Some part of the container (a compound path by its own bounds; else a descendant that is
// not clipped content) overlaps a rectangle; a container with no such descendant counts as
// on an artboard.
bool anyPartOnArtboards(HostArtHandle container, const std::vector<HostRealRect>& rects);

}  // namespace pathmend
