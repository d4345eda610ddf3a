// Where the segments of subpaths meet: self-intersections of one subpath,
// crossings between two subpaths, near touches of two segments.
// The loop of a single segment is CubicBezier::classify / selfIntersection.
#pragma once

#include <cstdint>
#include <vector>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Types.h"

namespace qxgeom {

struct SegmentCrossing {
  int firstSegment = 0;
  int secondSegment = 0;
  double firstParameter = 0;
  double secondParameter = 0;
  bool isOverlap = false;
  double firstOtherEnd = -1;
  double secondOtherEnd = -1;
};

bool segmentCrossingLess(const SegmentCrossing& a, const SegmentCrossing& b);
std::vector<SegmentCrossing> findSelfIntersections(const BezierSubpath& s);
std::vector<SegmentCrossing> findSubpathIntersections(const BezierSubpath& first,
                                                      const BezierSubpath& second);
int findNearTouches(const CubicBezier& a, const CubicBezier& b, double tol, std::vector<double>& la,
                    std::vector<double>& lb);
// The same with the chord strips of a and b already at hand.
int findNearTouches(const CubicBezier& a, const CubicBezier& b, double tol, std::vector<double>& la,
                    std::vector<double>& lb, const ChordStrips& stripsA,
                    const ChordStrips& stripsB);

}  // namespace qxgeom
