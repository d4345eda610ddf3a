// Common normals of two segments by normal clipping: parameter pairs at which
// the line between the two points is perpendicular to both segments.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "qxgeom/CubicBezier.h"

namespace qxgeom {

inline constexpr int kMaxCommonNormals = 24;
// Most clipping calls of one search: where the segments nearly coincide, normals
// are common almost everywhere and the subdivision would otherwise grow without
// practical bound.
inline constexpr int kMaxCommonNormalCalls = 20000;

struct CommonNormalRecord {
  int pairCount = 0;
  int countA = 0;
  int countB = 0;
  double tA[kMaxCommonNormals] = {};
  double tB[kMaxCommonNormals] = {};
  GeomPoint pointA[kMaxCommonNormals] = {};
  GeomPoint pointB[kMaxCommonNormals] = {};
  int calls = 0;  // clipping calls made by this search
  // The search's distance when it keeps only normals of points this near each other
  // (negative: every normal): pieces whose control boxes lie farther apart are not searched.
  double within = -1;
};

// Segments with a coordinate that is not finite have no common normals.
void findCommonNormals(const CubicBezier& a, const CubicBezier& b, CommonNormalRecord& record);
// The same search for callers that only keep normals whose two points lie
// within `distance` of each other: pieces of the two curved segments whose
// control points lie more than twice that apart are not searched.
void findCommonNormalsWithin(const CubicBezier& a, const CubicBezier& b, double distance,
                             CommonNormalRecord& record);
void clipCommonNormals(const CubicBezier& a, const CubicBezier& b, CubicBezier pa, double a0,
                       double a1, CubicBezier pb, double b0, double b1, int depth, double ratio,
                       CommonNormalRecord& record);
// Interval [s0, s1] of P whose normals can pass through the hull of Q; s0 = -1 for none.
void clipByNormalBand(const CubicBezier& p, const CubicBezier& q, double& s0, double& s1);

namespace detail {
// The walk of both hull crossings: from the first value (step 1) or the last
// (step -1) along the steepest hull edges while the sign stays. `Values` is a
// pointer to six values or a std::array of them (the array kept whole lets the
// compiler keep the values in registers).
template <typename Values>
inline void hullCrossingWalk(const Values& v, int start, int step, int& from, int& to) {
  int i = start;
  from = start;
  to = start;
  while (i != 5 - start) {
    const double h = v[static_cast<std::size_t>(i)];
    int best = -1;
    double bestSlope = 0;
    for (int j = i + step; j >= 0 && j <= 5; j += step) {
      const double vj = v[static_cast<std::size_t>(j)];
      const double rise = h > 0 ? h - vj : vj - h;
      // Over a run of 1, 2 or 4 the quotient is exact as a product (powers of two).
      const int run = (j - i) * step;
      const double slope = run == 1   ? rise
                           : run == 2 ? rise * 0.5
                           : run == 4 ? rise * 0.25
                                      : rise / run;
      if (best < 0 || slope >= bestSlope) {
        best = j;
        bestSlope = slope;
      }
    }
    from = i;
    to = best;
    if (v[static_cast<std::size_t>(best)] * h > 0) i = best;
    else break;
  }
}
}  // namespace detail

// Walks the hull of the points (i/5, v[i]) towards zero; writes the last edge's indices.
inline void hullCrossingFromStart(const double v[6], int& from, int& to) {
  detail::hullCrossingWalk(v, 0, 1, from, to);
}

inline void hullCrossingFromEnd(const double v[6], int& from, int& to) {
  detail::hullCrossingWalk(v, 5, -1, from, to);
}

inline void hullCrossingFromStart(const std::array<double, 6>& v, int& from, int& to) {
  detail::hullCrossingWalk(v, 0, 1, from, to);
}

inline void hullCrossingFromEnd(const std::array<double, 6>& v, int& from, int& to) {
  detail::hullCrossingWalk(v, 5, -1, from, to);
}

// The same walks from any index of a six-value control polygon, forwards or
// backwards: the index where the value first has the other sign (or is 0).
int findSignChangeForward(int index, const double v[6]);
int findSignChangeBackward(int index, const double v[6]);

}  // namespace qxgeom
