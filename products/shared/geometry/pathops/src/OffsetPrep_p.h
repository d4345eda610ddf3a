// Preparation of segment lists for offsetting: cusps become anchors, short
// handles and segments go, reversing joints open slightly, and segments are
// split until each turns gently without inflection or loop. Each pass returns
// a new list. Private to the path operations library.
#pragma once

#include <cmath>
#include <vector>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Types.h"

namespace qxgeom {

using SegmentList = std::vector<CubicBezier>;

SegmentList subpathToSegments(const BezierSubpath& s);
BezierSubpath segmentsToSubpath(const SegmentList& segments, bool close);
SegmentList splitAtCusps(const SegmentList& in);
// The parameter inside (0, 1) where s has a cusp, or -1: a cusp the
// classification finds, or a place where the speed of s nearly vanishes at the
// cusp formula's parameter (rounding rarely leaves the exact cusp).
double cuspParameterOf(const CubicBezier& s);
// s split at its cusp t with both handles at the cusp retracted onto it.
void splitAtCusp(const CubicBezier& s, double t, SegmentList& out);
SegmentList snapShortHandles(const SegmentList& in);
SegmentList dropShortSegments(const SegmentList& in);
// A joint where the path turns back on itself (a cusp between segments) is
// opened by turning both handles at it a tenth of a degree apart, so that
// the offsets on either side know which way the path turns; never so far
// that a handle's end moves more than `reach` (the offset of a long segment
// by a small distance would show the turn).
SegmentList openCuspJoints(const SegmentList& in, double reach = INFINITY);
void openCuspJoint(CubicBezier& a, CubicBezier& b, double reach = INFINITY);
SegmentList splitSegmentsForOffset(const SegmentList& in);
// Appends the pieces of s in order along it. Splitting stops after
// kOffsetSplitMaxDepth halvings of one piece; the piece is then kept whole.
void splitSegmentForOffset(const CubicBezier& s, SegmentList& out);
SegmentList prepareOpenSegments(const SegmentList& in);
// The parameter where s, setting out along the unit direction t0, stops
// advancing along it (the derivative's component along t0 changes sign).
double turningParameter(const CubicBezier& s, const GeomPoint& t0);
// Whether every control point of s lies on the line through p0 along the unit
// direction t, up to the rounding error of coordinates of this size.
bool controlPointsOnLine(const CubicBezier& s, const GeomPoint& t);
// Whether s runs out along a line and comes back along it (its end direction
// reversed, its control points on one line up to rounding), such as a straight
// segment whose handle overshoots its anchor. Rounding may make such a
// segment fail CubicBezier::isLinear; it is offset as a straight one.
bool isCollinearReversal(const CubicBezier& s);
bool subpathFitsWithin(const BezierSubpath& s, double size);

inline constexpr int kOffsetSplitMaxDepth = 40;

}  // namespace qxgeom
