// The clean-ups of how art is built: compound paths of one member, groups that hold one
// object or nothing, and art (or paints) at zero opacity. Each either counts its findings as
// issue records (the list emptied first, a group recorded once) or changes the document,
// and answers what it found or did.
#pragma once

#include <cstdint>

#include "pathmend/cleanup/PointCleanups.h"

namespace pathmend {

// The compound paths of the set with exactly one member path: the member takes the
// compound path's place and all of its attributes. The caller names the undo step.
int32_t removeUnnecessaryCompoundPaths(HostArtSet set, IssueList& issues, bool countOnly);

// The groups of the selection (all art with `wholeDocument`, or when nothing is selected;
// locked art only with `affectLocked`) that are empty, hold one object and have no
// appearance of their own, or lie inside a compound path.
int32_t removeUnnecessaryGroups(IssueList& issues, bool wholeDocument, bool affectLocked,
                                bool countOnly);
// One group and, first, every group inside it; adds what it found or dissolved to
// `counter`. A dissolved group's children keep their stacking order in its place.
void ungroupIfUnnecessary(HostArtHandle group, int32_t depth, int32_t& counter, IssueList& issues,
                          bool countOnly);

// The clip groups of the selection (all groups with `wholeDocument`, or when nothing is
// selected) that clip nothing, clip by nothing, are clipped again by the same shape, or whose
// upright, unpainted rectangle lies around all their content (within 0.006): released or
// removed. `temporaryOutlines` is set when text was measured by outlines made for the while.
int32_t removeUnnecessaryClipGroups(bool textByOutline, IssueList& issues, bool wholeDocument,
                                    bool affectLocked, bool& temporaryOutlines, bool countOnly);
// An upright rectangle path without a stroke, or an upright straight line, that reaches
// across the whole clip (0.001 to spare).
bool clipCoversContent(HostArtHandle child, const HostRealRect& clip, bool countOnly);

// Objects painted exactly on the one below them in the stacking order (same shape, same
// appearance, same parent), or, with `geometryOnly`, paths with the same shape as any later
// path of the list; guides on the same line when guides are editable. The caller names the
// undo step.
int32_t removeDuplicateArt(HostArtSet set, IssueList& issues, bool geometryOnly, bool countOnly);
// Same parent, one style, plain transparency, no effects and no opacity mask on either.
bool haveSameAppearance(HostArtHandle a, HostArtHandle b);

// Art at opacity 0 (not under knockout), and paths whose fill or stroke paints at opacity 0
// (such a paint becomes "none" at full opacity). A layer's group at 0 deletes its layer.
int32_t removeZeroOpacities(HostArtSet set, IssueList& issues, bool countOnly);
// The art's painting fields at opacity 0: found (and, unless counting, cleared).
bool clearZeroOpacityPaints(HostArtHandle art, bool countOnly);

}  // namespace pathmend
