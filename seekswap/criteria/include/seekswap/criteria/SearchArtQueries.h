// Art-tree queries that search, replace and the descriptions share: the bounds a search
// measures (the clipping paths' when the preference asks for them), the clipping paths of
// clip groups, rectangle and straight-line recognition, groups of paths, ancestry, and the
// rotation all leaves of a group share.
#pragma once

#include <vector>

#include "host/ArtSuites.h"

namespace seekswap {

// The art's bounds, or with `useClippingPaths` the union of the clipping paths' bounds of
// the clip groups around it (its own, for a clip group); its own bounds when none clips it.
HostRealRect artBoundsForSearch(HostArtHandle art, bool useClippingPaths);
// The clipping paths of a clip group, its direct children in stacking order (a child group
// of clipping paths gives its children); empty for a group that clips nothing.
void collectGroupClipPaths(HostArtHandle group, std::vector<HostArtHandle>& out);
// The clipping paths of every clip group around the art, nearest first, up to its layer.
void collectEnclosingClipPaths(HostArtHandle art, std::vector<HostArtHandle>& out);

// A closed path of four anchors without handles, opposite sides and both diagonals equal
// within 0.1 %, the diagonal that of a right angle; `angle` the direction of its longer
// first side in [0, 2pi), `side` that side's length.
bool isRectanglePath(HostArtHandle art, double& angle, double& side);
// A path of two anchors without handles and of some length; its direction and length.
bool isStraightLinePath(HostArtHandle art, double& angle, double& length);
// A group whose leaves are all paths or compound paths, and at least one.
bool isGroupOfPaths(HostArtHandle art);
// The art lies inside a group of the user's that has `ancestor` above it.
bool isDescendantOf(HostArtHandle ancestor, HostArtHandle art);
// The accumulated rotation of the art, or of every leaf of a group when all are equal.
bool commonAccumulatedRotation(HostArtHandle art, double& angle);

}  // namespace seekswap
