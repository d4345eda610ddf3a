// Point in a compound path, and clipping of paths to a filled region.
#pragma once

#include <vector>

#include "qxgeom/Types.h"

namespace qxgeom {

// Parity of the crossings of a random ray over all subpaths together (the
// fill rule is not consulted): 1 inside, 0 outside, -1 undecided. Draws from
// the shared random source.
int compoundPathContainsPoint(const CompoundPath& path, double x, double y);

struct SplitPoint {
  int segment = 0;
  double parameter = 0;
};
bool splitPointLess(const SplitPoint& a, const SplitPoint& b);

// The open pieces of the subpath that lie inside the region (fill rule 1).
CompoundPath clipPathToRegion(const CompoundPath& region, const BezierSubpath& subpath);
// The open piece running along the subpath from (a, x) to (b, c).
BezierSubpath extractSubpathPiece(const BezierSubpath& subpath, int a, double x, int b, double c);
// Clips a computed path by a list of clipping regions (each with every
// subpath closed and its own fill rule): closed subpaths are intersected with
// each region, open ones cut into the pieces inside. The host-art entry reads
// the clipping art into such regions and calls this.
CompoundPath clipPathByRegions(const CompoundPath& source,
                               const std::vector<CompoundPath>& regions);

}  // namespace qxgeom
