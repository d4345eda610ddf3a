// Boolean operations on compound paths: crossing tables, the node graph of
// y-monotone pieces, the classification sweep, cutting at crossings, result
// extraction, and the entry points with their options and status word.
//
// Everything runs on the caller's thread. The crossing search for two curved
// segments uses a process-wide result block, so two Boolean operations must
// not run at the same time.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "geometry/cubic_bezier.h"
#include "geometry/types.h"

namespace qxgeom {

// ---- Crossing tables ----

enum CrossingKind : int {
    kindCrossing = 1,      // a crossing, or the loop of a single segment
    kindOverlap = 2,       // start of a stretch where two segments run on top of each other
    kindNearTouch = 3,     // the two segments come within 0.001 of each other
    kindEndOnSegment = 4,  // an end point of one segment lies on the other
};

struct PathCrossing {
    int firstOperand = 0;
    int firstSubpath = 0;
    int firstSegment = 0;
    int secondOperand = 0;
    int secondSubpath = 0;
    int secondSegment = 0;
    std::uint8_t isOverlap = 0;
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

// ---- Node graph ----

struct BooleanNode {
    int operand = 0;
    int subpath = 0;
    int segment = 0;
    double t0 = 0, t1 = 1;
    double ymin = 0, ymax = 0;
    double xAtYmin = 0, xAtYmax = 0;
    int direction = 3;  // 1 falling, 2 rising, 3 flat
    int side = 0;       // 0 none, 1 result at greater x, 2 result at smaller x, 3 flat or bridge taken
    int classified = 0;
    BooleanNode* walkNext = nullptr;
    BooleanNode* lowPartner = nullptr;
    BooleanNode* highPartner = nullptr;
    std::uint8_t used = 0;
    std::uint8_t reversed = 0;
    std::uint8_t bridge = 0;
    // Lists are kept oldest first; the newest entry is the back.
    std::vector<BooleanNode*> lowNeighbours;
    std::vector<BooleanNode*> highNeighbours;
    std::vector<BooleanNode*> overlapPartners;

    // Working data of one operation.
    std::int64_t order = 0;  // memory order: array index, bridges after the array
    CubicBezier piece;
    double pieceMinX = 0, pieceMaxX = 0;
    std::uint8_t active = 0;
    std::uint8_t inOpenList = 0;
    std::int64_t openSeq = 0;
    // When the sweep last changed this node's partners, side or open-list
    // membership, and when it last updated the open list for it.
    std::int64_t changeStamp = 0;
    std::int64_t openStamp = -1;
};

struct BooleanSide {
    int operand = 0;
    int subpath = 0;
    int segment = 0;
    double start = 0;
    double end = 0;
};

struct BooleanOverlap {
    BooleanSide first;
    BooleanSide second;
};

struct BooleanVertex {
    int operandA = 0, operandB = 0;
    int subpathA = 0, subpathB = 0;
    int segmentA = 0, segmentB = 0;
    double tA = 0, tB = 0;
};

// Parameters in (0, 1) where the segment's y turns, ascending (0 to 2).
int yTurnParameters(const CubicBezier& s, double out[2]);
// The x values where the segment meets the horizontal line at y, ascending (0 to 3).
int xValuesAtY(const CubicBezier& s, double y, double out[3]);

std::vector<BooleanNode> buildBooleanNodes(const CompoundPath& path, int& count);
std::vector<BooleanOverlap> findBooleanOverlaps(const CompoundPath& a, const CompoundPath& b);
bool overlapLess(const BooleanOverlap& a, const BooleanOverlap& b);
void linkBooleanNodes(std::vector<BooleanNode>& nodes, int countA, int countB, const CompoundPath& a,
                      const CompoundPath& b, const std::vector<BooleanVertex>& vertices,
                      const std::vector<BooleanOverlap>& overlaps);
int previousInRing(const std::vector<BooleanNode>& nodes, int count, int i);
int nextInRing(const std::vector<BooleanNode>& nodes, int count, int i);
int findFirstNodeOfSegment(const std::vector<BooleanNode>& nodes, int count, int operand, int subpath, int segment);
int findLastNodeOfSegment(const std::vector<BooleanNode>& nodes, int count, int operand, int subpath, int segment);
bool nodeListContains(const std::vector<BooleanNode*>& list, const BooleanNode* n);
// Adds m to n's neighbour list at n's start (atStart) or end, by n's direction.
void addNodeNeighbour(BooleanNode& n, BooleanNode* m, bool atStart);

// ---- Classification sweep ----

// Operation codes.
inline constexpr int kBooleanUnion = 1;
inline constexpr int kBooleanIntersect = 2;
inline constexpr int kBooleanSubtract = 3;
inline constexpr int kBooleanExclusiveOr = 4;

bool sweepOrderLess(const BooleanNode& a, const BooleanNode& b);
int classifyBooleanNodes(const CompoundPath& a, const CompoundPath& b, std::vector<BooleanNode>& nodes, int count,
                         const std::vector<BooleanOverlap>& overlaps, int operation,
                         std::deque<BooleanNode>& extraNodes);
void addOpenBoundaryNode(std::vector<BooleanNode*>& list, BooleanNode* n);

// ---- Cutting and extraction ----

struct BooleanFixUp {
    int operand = 0, subpath = 0, segment = 0;
    double parameter = 0;
    int newOperand = 0, newSubpath = 0, newSegment = 0;
    double endParameter = 0;
};

bool fixUpLess(const BooleanFixUp& a, const BooleanFixUp& b);
const BooleanFixUp* findBooleanFixUp(const std::vector<BooleanFixUp>& table, int operand, int subpath, int segment,
                                     double parameter);
// Cuts A and B at their crossings; false when a crossing has no fix-up entry.
bool splitBooleanOperands(CompoundPath& a, CompoundPath& b, std::vector<BooleanVertex>& vertices);
BezierSubpath extractBooleanSubpath(std::vector<BooleanNode>& nodes, int count, const CompoundPath& a,
                                    const CompoundPath& b, int& error);
// Start candidates of the extraction in the order it takes them: the nodes
// that can start a walk, by ymin and then array order. Built once after the
// classification; the cursor passes nodes as they become used.
struct BooleanStartOrder {
    std::vector<BooleanNode*> nodes;
    std::size_t next = 0;
    bool usable = false;  // false when some ymin is not a number: scan instead
};
BooleanStartOrder orderBooleanStarts(std::vector<BooleanNode>& nodes, int count);
BezierSubpath extractBooleanSubpath(std::vector<BooleanNode>& nodes, int count, const CompoundPath& a,
                                    const CompoundPath& b, int& error, BooleanStartOrder& starts);

// ---- Entry ----

// Option bits.
inline constexpr std::int32_t kBooleanSnapCircles = 1;
inline constexpr std::int32_t kBooleanDropSlivers = 4;
using BooleanOptions = std::int32_t;

// Status word: 0 success; -1 inconsistent classification (the result is
// still built); -2 an extraction failed or a crossing could not be placed.
inline constexpr int kBooleanStatusInconsistent = -1;
inline constexpr int kBooleanStatusFailed = -2;

CompoundPath& booleanPaths(CompoundPath& result, const CompoundPath& first, const CompoundPath& second, int operation,
                           int* status, BooleanOptions options);
CompoundPath& intersectPaths(CompoundPath& result, const CompoundPath& first, const CompoundPath& second, int* status);
CompoundPath& subtractPaths(CompoundPath& result, const CompoundPath& first, const CompoundPath& second, int* status,
                            BooleanOptions options);
CompoundPath& unitePaths(CompoundPath& result, const CompoundPath& first, const CompoundPath& second, int* status,
                         BooleanOptions options);
// Merges the closed subpaths into the region they fill; open subpaths pass
// through. The status of the union is written when asked.
CompoundPath& unionClosedSubpaths(CompoundPath& result, const CompoundPath& path, int* status = nullptr);
CompoundPath rotatePath(const CompoundPath& path, double angle);
CompoundPath snapNearCircles(const CompoundPath& path);

}  // namespace qxgeom
