// Crossings of two cubic segments by Bezier clipping with fat lines.
//
// The search writes into a caller-owned CurveCrossingBlock, so two searches
// never share state and may run on different threads.
#pragma once

#include "geometry/cubic_bezier.h"

namespace qxgeom {

inline constexpr int kMaxCurveCrossings = 9;

struct CurveCrossingBlock {
    int pairCount = 0;
    int convergedA = 0;
    int convergedB = 0;
    double parametersA[kMaxCurveCrossings] = {};
    double parametersB[kMaxCurveCrossings] = {};
};

void bezierClipIntersect(const CubicBezier& a, const CubicBezier& b, CurveCrossingBlock& block);
void bezierClipRecurse(CubicBezier p, double a0, double a1, CubicBezier q, double b0, double b1, int depth,
                       CurveCrossingBlock& block);

}  // namespace qxgeom
