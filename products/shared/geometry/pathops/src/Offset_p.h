// Working records of the offsetting: the closed-subpath builders (loop graph
// and non-zero fill), loop removal before offsetting open chains, and the
// open-chain builder. Private to the path operations library; the entry
// points are in qxgeom/offset.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "OffsetJoins_p.h"
#include "OffsetPrep_p.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/Offset.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/Types.h"

namespace qxgeom {

// ---- Closed-subpath builder with a loop graph ----

struct OffsetRingPiece {
  CubicBezier segment;
  std::int32_t tight = 0;
  std::int32_t mark = 0;
};
using OffsetRing = std::vector<OffsetRingPiece>;

std::vector<SegmentList> offsetClosedSubpathByLoops(const SegmentList& source, double distance,
                                                    OffsetJoin joinType, double miterLimit);
OffsetRing assembleOffsetRing(const SegmentList& prepared, double distance, OffsetJoin outerJoin,
                              double miterLimit);
std::vector<SegmentCrossing> ringSelfIntersections(const OffsetRing& ring);
bool isNearSourcePath(const SegmentList& source, const SegmentList& ring, double limit);
double segmentBoxGap(const CubicBezier& a, const CubicBezier& b);

// ---- Loop removal before offsetting open chains ----

// Loops removed or reversed by one call at most; each round rescans the chain.
inline constexpr int kLoopRemovalMaxRounds = 1000;

SegmentList removeSegmentLoops(const SegmentList& segments, double distance, LoopMode loopMode,
                               int& loopCount, bool& noCrossing);
BezierSubpath removeSelfIntersectionLoops(const BezierSubpath& path, double distance,
                                          LoopMode loopMode, int& loopCount, bool& noCrossing);
bool loopSurvivesOffset(const BezierSubpath& loop, double distance);
BezierSubpath subpathPortion(const BezierSubpath& path, int startSegment, double startParameter,
                             int endSegment, double endParameter);
bool loopSpanLess(const SegmentCrossing& x, const SegmentCrossing& y);

// ---- Open-chain builder ----

using OffsetNodeList = std::vector<std::unique_ptr<OffsetRingNode>>;

SegmentList offsetOpenChain(const SegmentList& chain, double distance, OffsetJoin joinCode,
                            double miterLimit, LoopMode loopMode);
OffsetNodeList buildOffsetChainGraph(const SegmentList& chain);
BezierSubpath offsetSubpathAsChain(const BezierSubpath& s, double distance, OffsetJoin joinCode,
                                   double miterLimit, LoopMode loopMode);
// Joins the open offset R of the closed source S at S's closing corner. An
// offset or source without segments comes back unchanged.
BezierSubpath closeOffsetRing(const BezierSubpath& r, const BezierSubpath& s, double distance,
                              OffsetJoin joinCode, double miterLimit);
bool isSimpleLoopRegion(const OffsetRingNode* n, const OffsetRingNode* l);

// ---- Closed-subpath builder by non-zero fill ----

std::vector<SegmentList> offsetClosedSubpathByFill(const SegmentList& source, double distance,
                                                   OffsetJoin joinType, double miterLimit,
                                                   BooleanStatus* status = nullptr);

// ---- Driver ----

// Paths less than this many points across are offset and stroked enlarged by
// a power of two (see workingScale): at the size of a point the meeting
// tolerance of offset pieces is as large as the distance itself.
inline constexpr double kOffsetWorkingExtent = 64;

struct OffsetDepthRecord {
  std::int32_t index = 0;
  std::int32_t depth = 0;
};

CompoundPath prepareOffsetInput(const CompoundPath& path);
bool depthLess(const OffsetDepthRecord& a, const OffsetDepthRecord& b);

}  // namespace qxgeom
