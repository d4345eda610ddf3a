// Offsetting closed and open subpaths and whole compound paths by a signed
// distance, with round, bevel and miter joins.
//
// Sign convention: a point moves by the distance along the left normal of
// the direction of travel; for a counter-clockwise closed subpath a positive
// distance moves inward.
//
// Status: the operations that combine rings with the Boolean operations take
// an optional status word. It receives 0, or the lowest status any Boolean
// step reported (see boolean.h); the result is whatever the Boolean steps
// returned, so a failure status tells the caller not to trust it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/cubic_bezier.h"
#include "geometry/offset_joins.h"
#include "geometry/offset_prep.h"
#include "geometry/path_intersection.h"
#include "geometry/types.h"

namespace qxgeom {

// ---- Closed-subpath builder with a loop graph ----

struct OffsetRingPiece {
    CubicBezier segment;
    std::int32_t tight = 0;
    std::int32_t mark = 0;
};
using OffsetRing = std::vector<OffsetRingPiece>;

std::vector<SegmentList> offsetClosedSubpathByLoops(const SegmentList& source, double distance, OffsetJoin joinType,
                                                    double miterLimit, int flags = 0);
OffsetRing assembleOffsetRing(const SegmentList& prepared, double distance, OffsetJoin outerJoin, double miterLimit);
std::vector<SegmentCrossing> ringSelfIntersections(const OffsetRing& ring);
bool isNearSourcePath(const SegmentList& source, const SegmentList& ring, double limit);
double segmentBoxGap(const CubicBezier& a, const CubicBezier& b);

// ---- Loop removal before offsetting open chains ----

inline constexpr int LoopModeCut = 10;
inline constexpr int LoopModeInvert = 20;
// Loops removed or reversed by one call at most; each round rescans the chain.
inline constexpr int kLoopRemovalMaxRounds = 1000;

SegmentList removeSegmentLoops(const SegmentList& segments, double distance, int loopMode, int& loopCount,
                               bool& noCrossing);
BezierSubpath removeSelfIntersectionLoops(const BezierSubpath& path, double distance, int loopMode, int& loopCount,
                                          bool& noCrossing);
bool loopSurvivesOffset(const BezierSubpath& loop, double distance);
BezierSubpath subpathPortion(const BezierSubpath& path, int startSegment, double startParameter, int endSegment,
                             double endParameter);
bool loopSpanLess(const SegmentCrossing& x, const SegmentCrossing& y);

// ---- Open-chain builder ----

using OffsetNodeList = std::vector<std::unique_ptr<OffsetRingNode>>;

SegmentList offsetOpenChain(const SegmentList& chain, double distance, int joinCode, double miterLimit, int loopMode);
OffsetNodeList buildOffsetChainGraph(const SegmentList& chain);
BezierSubpath offsetSubpathAsChain(const BezierSubpath& s, double distance, int joinCode, double miterLimit,
                                   int loopMode);
// Joins the open offset R of the closed source S at S's closing corner. An
// offset or source without segments comes back unchanged.
BezierSubpath closeOffsetRing(const BezierSubpath& r, const BezierSubpath& s, double distance, int joinCode,
                              double miterLimit);
bool isSimpleLoopRegion(const OffsetRingNode* n, const OffsetRingNode* l);

// ---- Closed-subpath builder by non-zero fill ----

std::vector<SegmentList> offsetClosedSubpathByFill(const SegmentList& source, double distance, OffsetJoin joinType,
                                                   double miterLimit, int flags = 0, int* status = nullptr);

// ---- Driver ----

using OffsetFlags = int;
inline constexpr OffsetFlags FillBuilder = 0x01;
inline constexpr OffsetFlags CombineRings = 0x80;

struct OffsetDepthRecord {
    std::int32_t index = 0;
    std::int32_t depth = 0;
};

CompoundPath& offsetPath(CompoundPath& result, const CompoundPath& path, double distance, OffsetJoin joinType,
                         double miterLimit, OffsetFlags flags, int loopMode, int* status = nullptr);
CompoundPath& offsetSimpleSubpath(CompoundPath& result, const BezierSubpath& subpath, double distance,
                                  OffsetJoin joinType, double miterLimit);
CompoundPath prepareOffsetInput(const CompoundPath& path);
bool depthLess(const OffsetDepthRecord& a, const OffsetDepthRecord& b);

}  // namespace qxgeom
