// Whether an art object touches a rectangle (the current artboard of the "Current
// Artboard" scope): its outline, anchors or image corners have a point in it or cross it,
// or the rectangle lies inside the object's bounds. Only leaf objects are tested; a group
// answers false itself.
#pragma once

#include <vector>

#include "host/ArtSuites.h"

namespace seekswap {

// Artwork coordinates, y upwards: left <= x <= right and bottom <= y <= top is inside.
bool artTouchesRect(HostArtHandle art, const HostRealRect& rect);
bool pathMeetsRect(HostArtHandle path, const HostRealRect& rect);
// `prefilter`: a piece whose control box lies inside touches, one whose box misses is skipped.
bool beziersTouchRect(const std::vector<HostRealBezier>& pieces, const HostRealRect& rect,
                      bool prefilter);
bool segmentTouchesRect(HostRealPoint a, HostRealPoint b, const HostRealRect& rect);

// The end parameters of the flat pieces of t0..t1 (never t0 itself), halving at most
// `depth` times until the flatness is below `tolerance`.
void flatParameters(const HostRealBezier& cubic, double t0, double t1, int depth,
                    std::vector<double>& out, double tolerance);

// The corners of the non-path leaves of a symbol's definition, and the pieces of its
// paths, mapped by the instance's matrix after `matrix`; nested instances recurse.
void collectSymbolBoxCorners(HostArtHandle instance, std::vector<HostRealPoint>& points,
                             const HostRealMatrix& matrix);
void collectSymbolPathSegments(HostArtHandle instance, std::vector<HostRealBezier>& pieces,
                               const HostRealMatrix& matrix);

// Every object below the root that is neither a group nor a path (compound paths whole,
// not entered), each once.
void collectNonPathLeaves(HostArtHandle root, std::vector<HostArtHandle>& out);
// Each corner from soft to hard coordinates, by the matrix, and back.
void transformRectCorners(const HostRealMatrix& matrix, HostRealPoint corners[4]);

}  // namespace seekswap
