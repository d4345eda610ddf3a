// Filled outlines of stroked paths: both offsets of the path by half the
// stroke width, joined at corners and connected by caps at open ends.
#pragma once

#include "geometry/offset.h"
#include "geometry/types.h"

namespace qxgeom {

// Cap codes.
inline constexpr int capButt = 1;
inline constexpr int capProjecting = 2;
inline constexpr int capRound = 3;

// The status word, when asked, receives 0 or the lowest status of the
// Boolean steps of the offsets (see offset.h).
CompoundPath strokeOutlinePath(const CompoundPath& path, double width, int joinCode, int capCode, double miterLimit,
                               int* status = nullptr);
// The outline of one subpath. An open subpath with fewer than two anchors, or
// one whose sides come back empty, has no outline (empty result).
CompoundPath outlineOpenSubpath(const BezierSubpath& subpath, double width, int joinCode, int capCode,
                                double miterLimit);

}  // namespace qxgeom
