// Crossings of two cubic segments by Bezier clipping with fat lines.
//
// The search writes into a caller-owned CurveCrossingBlock, so two searches
// never share state and may run on different threads.
#pragma once

#include "qxgeom/CubicBezier.h"

namespace qxgeom {

inline constexpr int kMaxCurveCrossings = 9;
// Most clipping calls of one search. Nearly coincident segments keep clipping
// from shrinking anything, and the subdivision would otherwise run through a
// tree of up to 2^64 calls.
inline constexpr int kMaxCurveClipCalls = 2048;

struct CurveCrossingBlock {
  int pairCount = 0;
  int convergedA = 0;
  int convergedB = 0;
  double parametersA[kMaxCurveCrossings] = {};
  double parametersB[kMaxCurveCrossings] = {};
  int calls = 0;  // clipping calls made by this search
  // The whole segments of the search (set by bezierClipIntersect), for the
  // directions at a crossing that a piece shrunk to a point no longer shows.
  CubicBezier segmentA, segmentB;
};

void bezierClipIntersect(const CubicBezier& a, const CubicBezier& b, CurveCrossingBlock& block);
void bezierClipRecurse(CubicBezier p, double a0, double a1, CubicBezier q, double b0, double b1,
                       int depth, CurveCrossingBlock& block);

}  // namespace qxgeom
