// Vestora's geometry turned back into host art: path or compound path art from a
// compound path, a path from one subpath, host segment records without art, and the
// clipping of a computed path by the clipping art of its input.
#pragma once

#include <vector>

#include "host/DocumentTypes.h"
#include "qxgeom/Types.h"

namespace vestora {

using qxgeom::BezierSubpath;
using qxgeom::CompoundPath;
using qxgeom::PathSegmentRecord;

// Host segment records of a subpath: corner flags from the handles, and for an open
// subpath the free end handles retracted onto their points.
std::vector<HostPathSegment> hostSegmentRecords(const BezierSubpath& subpath);

// Creates a path (one subpath) or compound path art at a paint order relative to `prep`;
// its even-odd flag follows the fill rule. An empty compound path creates nothing and
// answers 0 without writing `art`. Host errors are answered unchanged; art already made
// stays.
HostErr createArt(const CompoundPath& compound, int16_t paintOrder, HostArtHandle prep,
                  HostArtHandle& art);
// A path art inside `prep` (on top) from one subpath, even-odd.
HostErr createPathArtFromSubpath(const BezierSubpath& subpath, HostArtHandle prep,
                                 HostArtHandle& art);
// Host segment lists of the subpaths of more than two anchors (a closed one repeats its
// first record; a straight out-and-back path of three anchors is left out).
void toHostSegmentLists(const CompoundPath& compound,
                        std::vector<std::vector<PathSegmentRecord>>& lists);

// Clips `source` by the clipping paths of the given art (each read with its open paths
// closed and its own fill rule).
void clipByArt(const CompoundPath& source, const std::vector<HostArtHandle>& clipArts,
               CompoundPath& result);

}  // namespace vestora
