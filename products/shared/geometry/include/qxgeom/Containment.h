// Containment and circle tests on closed subpaths. The point test and the
// interior-point search draw from the shared random source.
//
// BezierSubpath::containsPoint, isNearCircle and isFourAnchorCircle are
// declared with BezierSubpath (Types.h) and defined with these.
#pragma once

#include "qxgeom/Types.h"

namespace qxgeom {

bool circleThroughPoints(const GeomPoint& p1, const GeomPoint& p2, const GeomPoint& p3,
                         GeomPoint* centre = nullptr, double* radius = nullptr);
// A point inside a closed subpath with segments and a non-zero area. The search
// is bounded; when it gives up, the first anchor's point is returned.
GeomPoint subpathInteriorPoint(const BezierSubpath& s);
bool subpathContainsSubpath(const BezierSubpath& outer, const BezierSubpath& inner);

inline constexpr int kInteriorPointMaxAttempts = 1000;

}  // namespace qxgeom
