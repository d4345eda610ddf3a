// Filled outlines of stroked paths: both offsets of the path by half the
// stroke width, joined at corners and connected by caps at open ends.
#pragma once

#include <cstdint>

#include "qxgeom/Boolean.h"
#include "qxgeom/Offset.h"
#include "qxgeom/Types.h"

namespace qxgeom {

// Shape of the ends of an open subpath's outline.
enum StrokeCap : std::int32_t {
  capButt = 1,
  capProjecting = 2,  // square, reaching half the width beyond the end
  capRound = 3,
};

// The status word, when asked, receives 0 or the worst status of the
// Boolean steps of the offsets (see Offset.h).
CompoundPath strokeOutlinePath(const CompoundPath& path, double width, OffsetJoin join,
                               StrokeCap cap, double miterLimit, BooleanStatus* status = nullptr);
// The outline of one subpath. An open subpath with fewer than two anchors, or
// one whose sides come back empty, has no outline (empty result).
CompoundPath outlineOpenSubpath(const BezierSubpath& subpath, double width, OffsetJoin join,
                                StrokeCap cap, double miterLimit);

}  // namespace qxgeom
