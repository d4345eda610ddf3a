// Offsetting single segments and joining the corners between offset pieces.
// Private to the path operations library.
//
// The offset distance d is signed: a point moves by d times the left normal
// of the direction of travel (the unit tangent turned by +90 degrees), so a
// positive d offsets to the left with the y axis up.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "OffsetPrep_p.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/Offset.h"
#include "qxgeom/Tolerances.h"
#include "qxgeom/Types.h"

namespace qxgeom {

// Where the offset pieces of neighbouring segments meet for an offset by d:
// kOffsetMeetTolerance, scaled down with |d| under a point. A gap of a tenth
// of a point is a sizeable part of a small d: the corner there must be joined
// (an inner corner trimmed), not closed by moving an end.
inline double offsetMeetTolerance(double d) {
  return kOffsetMeetTolerance * std::min(1.0, std::fabs(d));
}

// Join code beside OffsetJoin's: straight to the source corner and out again (ends of open chains).
inline constexpr OffsetJoin joinCornerPoint = static_cast<OffsetJoin>(40);

// Corner kinds of classifyOffsetCorner.
inline constexpr int cornerMeets = 0;
inline constexpr int cornerOuter = 1;
inline constexpr int cornerInner = 2;
inline constexpr int cornerSmooth = 3;

// One piece of an offset chain or ring. Nodes are owned by the builder's node
// list; every link is a plain non-owning pointer.
struct OffsetRingNode {
  CubicBezier segment;
  OffsetRingNode* walkNext = nullptr;
  OffsetRingNode* orderNext = nullptr;
  OffsetRingNode* orderPrev = nullptr;
  OffsetRingNode* linkNext = nullptr;
  OffsetRingNode* linkPrev = nullptr;
  double t0 = 0;
  double t1 = 1.0;
  std::int32_t order = -1;
  std::int32_t segmentIndex = -1;
  std::int32_t tight = 0;
  std::int32_t mark = 0;
  std::int32_t done = 0;
};

// Pieces of one offset segment. starts holds one start parameter per piece
// followed by 1.0; tight one flag per piece.
struct SegmentOffset {
  SegmentList pieces;
  std::vector<double> starts;
  std::vector<std::uint8_t> tight;
};

// Pieces with the source sub-segment each one offsets.
struct SegmentOffsetPieces {
  SegmentList pieces;
  SegmentList sources;
  std::vector<std::uint8_t> tight;
};

// Split parameters of a segment with the kind of the interval each one
// starts: 1 regular, 2 tight (radius of curvature below |d| on the offset side).
struct TightIntervals {
  std::vector<double> parameters;
  std::vector<int> kinds;
};

// A fitted offset piece whose quarter points lie farther than this fraction
// of the distance off it is replaced by the offsets of its halves, at most
// kOffsetFitMaxDepth times: half a percent is well below what shows at any
// size, and smooth pieces prepared for offsetting meet it at once.
inline constexpr double kOffsetFitTolerance = 0.005;
inline constexpr int kOffsetFitMaxDepth = 6;

// How far the opening of a cusp joint may swing a handle's end before an
// offset by d (see openCuspJoints): the fit's own tolerance, so that the
// opened segments stay within a quarter of it of the path.
inline double cuspOpeningReach(double d) { return kOffsetFitTolerance * std::fabs(d); }

// Unit vector, or (0, 0) for a vector of length at most 1e-15.
GeomPoint normalizedOrZero(const GeomPoint& v);

SegmentOffset offsetSegment(const CubicBezier& s, double d);
SegmentOffsetPieces offsetSegmentPieces(const CubicBezier& s, double d);
// The pieces of every segment of a list in order, each with its source piece,
// its tight flag and the index of the segment it offsets.
struct OffsetPieceRun {
  SegmentList pieces, sources;
  std::vector<std::uint8_t> tight;
  std::vector<std::size_t> owner;
};
OffsetPieceRun offsetPiecesOfList(const SegmentList& segments, double d);
TightIntervals findTightIntervals(const CubicBezier& s, double d);
CubicBezier offsetSegmentMidpointFit(const CubicBezier& s, double d);
// False when the candidate's end points fall closer than 0.1.
bool offsetSegmentByEndNormals(const CubicBezier& s, double d, CubicBezier& out);

int classifyOffsetCorner(const CubicBezier& in, const CubicBezier& out, const CubicBezier& offIn,
                         const GeomPoint& offOutStart, double d, double tolerance);
// The direction in which a path whose segment `in` is followed by `out`
// runs on at their joint when it turns back there (a cusp), else (0, 0).
GeomPoint cuspAhead(const CubicBezier& in, const CubicBezier& out);
// May move the end of offIn and the start of offOut. `ahead`, when not
// (0, 0), says that the corner is a cusp of the path running on that way
// (see cuspAhead), whatever the directions of in and out say: they may be the
// parts of the corner's segments left after their tight ends were cut away.
SegmentList buildCornerJoin(const CubicBezier& in, const CubicBezier& out, CubicBezier& offIn,
                            CubicBezier& offOut, double d, double tolerance, OffsetJoin joinCode,
                            double miterLimit, GeomPoint ahead = {});
// `ahead` as for buildCornerJoin: at a cusp the arc passes through it.
SegmentList buildRoundJoin(const CubicBezier& in, const CubicBezier& out, CubicBezier& offIn,
                           const GeomPoint& end, double d, double tolerance, GeomPoint ahead = {});

// Walk the loop from the start node along linkNext, replacing every run of
// marked nodes by one straight segment.
SegmentList replaceMarkedRunsByLines(const OffsetRingNode* start);

// Smaller helpers of the same family.
bool extendChordsToMeet(CubicBezier& a, CubicBezier& b);
CubicBezier translateSegmentAlongMidNormal(const CubicBezier& s, double d);
double offsetCornerAngle(const CubicBezier& in, const CubicBezier& out);
double miterLength(double angle, double d);
void offsetSingleSegment(const CubicBezier& s, double d, SegmentList& pieces,
                         std::vector<std::uint8_t>& flags);

}  // namespace qxgeom
