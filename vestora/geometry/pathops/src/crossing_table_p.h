// Crossing tables of the Boolean operations: every crossing, overlap start,
// near touch and end-on-segment place within and between the operands, filed
// by the segment of its first side. Private to the path operations library.
#pragma once

#include <vector>

#include "qxgeom/cubic_bezier.h"
#include "qxgeom/types.h"

namespace qxgeom {

enum CrossingKind : int {
    kindCrossing = 1,      // a crossing, or the loop of a single segment
    kindOverlap = 2,       // start of a stretch where two segments run on top of each other
    kindNearTouch = 3,     // the two segments come within kBooleanTolerance of each other
    kindEndOnSegment = 4,  // an end point of one segment lies on the other
};

struct PathCrossing {
    int firstOperand = 0;
    int firstSubpath = 0;
    int firstSegment = 0;
    int secondOperand = 0;
    int secondSubpath = 0;
    int secondSegment = 0;
    bool isOverlap = false;
    double firstParameter = 0;
    double secondParameter = 0;
    double firstOtherEnd = -1;
    double secondOtherEnd = -1;
    GeomPoint firstPoint;
    GeomPoint secondPoint;
    int kind = kindCrossing;
};

// tables[subpath][segment]: the records whose first side is that segment.
using CrossingTable = std::vector<std::vector<std::vector<PathCrossing>>>;

struct CrossingCollector {
    std::vector<CrossingTable> tables;
    std::vector<CompoundPath> paths;
};

CrossingCollector initCrossingCollector();
PathCrossing swapCrossingSides(const PathCrossing& r);
bool crossingParameterLess(const PathCrossing& a, const PathCrossing& b);
void collectBooleanIntersections(CrossingCollector& collector, const CompoundPath& path);
std::vector<PathCrossing> findSelfIntersectionsOfPath(CrossingCollector& collector, const CompoundPath& path);
std::vector<PathCrossing> findIntersectionsBetweenPaths(CrossingCollector& collector, const CompoundPath& newPath,
                                                        const CompoundPath& earlier, int earlierIndex);
CrossingTable buildSelfCrossingTable(const CompoundPath& path, const std::vector<PathCrossing>& records);
CrossingTable buildCrossingTable(const CompoundPath& path, const std::vector<PathCrossing>& records);
CrossingTable dropJointCrossings(const CrossingTable& table, const CompoundPath& path);

}  // namespace qxgeom
