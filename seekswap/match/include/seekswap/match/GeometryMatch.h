// Whether a path's outline equals a reference outline picked up earlier: position never
// counts; scaling, rotation and reversal as the search allows; a closed outline may start
// at any of its anchors. Compound paths pair their members with the reference's subpaths.
#pragma once

#include <cstddef>
#include <vector>

#include "seekswap/Seekswap.h"

namespace seekswap {

struct GeometryFreedoms {
  bool scaling = false, rotation = false, reversal = true;
};

// The transform under which the last comparison matched (scale 1, rotation 0 otherwise).
struct GeometryFit {
  double scale = 1, rotation = 0;
};

size_t farthestAnchorIndex(const GeometrySubpath& s, bool fromFirst);
// Rotation about the origin by `angle`, then every coordinate times `scale`.
void transformPathSegments(GeometrySubpath& s, double scale, double angle);
// Anchor by anchor after moving the path's first anchor onto the reference's first (the
// reversed test: onto its last); `squaredTolerance` inclusive. An open path's free ends
// (the first in handle, the last out handle) are not compared.
bool compareSegmentsForward(const GeometrySubpath& a, const GeometrySubpath& t,
                            double squaredTolerance, bool open);
bool compareSegmentsReversed(const GeometrySubpath& a, const GeometrySubpath& t,
                             double squaredTolerance, bool open);

// One path (its segments and closed flag) against one reference; `tolerance` in document
// coordinates. On success `fit` holds the match's scale and rotation.
bool comparePathGeometry(const GeometrySubpath& path, bool closed, const GeometrySubpath& ref,
                         bool refClosed, GeometryFreedoms freedoms, double tolerance,
                         GeometryFit& fit);

// A whole art object's paths against the reference: one path against a single subpath,
// or the members of a compound path (`compound`) against several. The tolerance is divided
// by the document's scale.
bool matchesGeometry(const std::vector<GeometrySubpath>& paths, const std::vector<bool>& closed,
                     bool compound, const std::vector<GeometrySubpath>& reference,
                     const std::vector<bool>& referenceClosed, GeometryFreedoms freedoms,
                     double tolerance, double documentScale);

}  // namespace seekswap
