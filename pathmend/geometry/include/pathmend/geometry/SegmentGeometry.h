// The curve geometry the point removal measures its fits with: the distance from a
// point to a cubic segment (the roots of the nearest-point quintic found by Bezier
// clipping), the intersections of two segments by fat-line clipping with exact shortcuts
// for shared ends and straight segments, and the loop test of one segment.
//
// Everything here is a pure function of its arguments (no state, no host), safe on any
// number of threads at once. The tolerances are this product's own: the shared geometry
// library's nearest-point and clipping routines answer other questions and stay apart.
#pragma once

#include <array>

#include "qxgeom/CubicBezier.h"

namespace pathmend::geometry {

using qxgeom::CubicBezier;
using qxgeom::GeomPoint;

// ---- Nearest points

// A parameter range [t0, t1] of a segment; t0 = -1 when it holds nothing.
struct ParameterRange {
  double t0 = -1;
  double t1 = -1;
};

// Parameters of a segment where the distance from a point is stationary, in the order
// found: at most five.
struct NearestRoots {
  static constexpr int kCapacity = 5;
  std::array<double, kCapacity> t{};
  int count = 0;
};

// The part of [0, 1] of `s` that holds every root of (s(t) - p) . s'(t), from the hulls of
// its Bernstein control polygon walked in from both ends; t0 = -1 when it has no root.
ParameterRange nearestParameterRange(const CubicBezier& s, const GeomPoint& p);

// Appends the roots of the nearest-point polynomial on `piece`, which covers [a, a + w] of
// the whole segment, as parameters of the whole segment: clipping to the hull range, a
// root once the range is narrower than 1e-5, halving (nearer the start where the
// polynomial vanishes at the middle) while the range stays wider than `splitThreshold`.
void findNearestParameters(const CubicBezier& piece, double a, double w, const GeomPoint& p,
                           int depth, double splitThreshold, NearestRoots& roots);

// The smallest distance from `p` to the segment: its end points and every stationary point.
double distanceToPoint(const CubicBezier& s, const GeomPoint& p);

// A segment made ready for many distance queries, as a fit's error asks for one candidate
// or one piece of the run: its squared distance from a point, |s(t) - p|^2, is a degree-six
// polynomial whose coefficients are made once but for the four that p moves. A query
// starts Newton's iteration on that polynomial from the best of five parameters and keeps
// its answer only with a proof that no parameter comes nearer: the polynomial less its
// value there, divided twice by (t - t*) (once, at an end), has no negative Bernstein
// coefficient on [0, 1]. Where the proof fails (two parts of the segment nearly equally
// near, a loop about the point) the query is distanceToPoint's root isolation. Either way
// the answer is the nearest point's distance; where distanceToPoint stops its search on
// a parameter range of 1e-5 this one is exact, so the two differ in their last digits.
class NearestPointCurve {
 public:
  NearestPointCurve() = default;
  explicit NearestPointCurve(const CubicBezier& s);
  double distance(const GeomPoint& p) const;
  // The same, Newton's iteration started from `start` when it lies in [0, 1] (the parameter
  // of a neighbouring query, say); `start` receives the nearest point's parameter, or -1
  // when the root isolation answered.
  double distance(const GeomPoint& p, double& start) const;

 private:
  CubicBezier s_{};
  // s(t) - s(0) = a3 t^3 + a2 t^2 + a1 t.
  GeomPoint a3_{}, a2_{}, a1_{};
  // The squared distance's coefficients of t^6, t^5, t^4 and the parts of those of t^3 and
  // t^2 that do not depend on the point.
  double d6_ = 0, d5_ = 0, d4_ = 0, d3_ = 0, d2_ = 0;
};

// ---- Intersections

// The record of one intersection query.
struct SegmentIntersections {
  static constexpr int kCapacity = 9;
  int count = 0;
  // The clipping's convergence counters, one per segment: at 9 every further search stops.
  std::array<int, 2> converged{};
  // The last recorded parameter on the first segment (2 matches nothing) and its point.
  double lastParameter = 2;
  GeomPoint lastPoint{};
  std::array<double, kCapacity> t1{};
  std::array<double, kCapacity> t2{};
  std::array<GeomPoint, kCapacity> point{};
};

// The segment's points rotated about `a` so that the direction from a to b becomes +x (a
// point reflection through a when a and b lie level with b to the left; unchanged when
// level with b to the right); `imageOfB` receives b's image.
CubicBezier toChordFrame(const CubicBezier& s, const GeomPoint& a, const GeomPoint& b,
                         GeomPoint* imageOfB = nullptr);

// True when the handles lie on the end points (p1 = p0 and p2 = p3, exactly).
bool isStraight(const CubicBezier& s);

// The real cube root, negative for a negative argument.
double cubeRoot(double v);

// For a straight segment, the parameter at which its x is `x` (its point moves by the
// fraction 3t^2 - 2t^3 of the chord); -1 when its ends have one x or x lies beyond them.
double straightParameter(const CubicBezier& s, double x);

// The parameters (up to three, possibly outside [0, 1]) at which the segment's y is 0;
// answers their number.
int rootsOfY(const CubicBezier& s, double roots[3]);

// Records the one crossing of two straight segments (shared end points first), if any.
void intersectStraightSegments(const CubicBezier& a, const CubicBezier& b,
                               SegmentIntersections& record);

// The intersections of `a` and `b`; clears the record first and answers its count. With
// `stopEarly` the clipping ends as soon as the first segment has converged.
int clipIntersections(const CubicBezier& a, const CubicBezier& b, SegmentIntersections& record,
                      bool stopEarly);

// The clipping of `a` (the piece [a0, a1] of the first segment) against `b` (the piece
// [b0, b1] of the second); appends to the record.
void clipIntersectionsRecursive(const CubicBezier& a, double a0, double a1, const CubicBezier& b,
                                double b0, double b1, int depth, SegmentIntersections& record,
                                bool stopEarly);

// True when the segment crosses itself.
bool hasLoop(const CubicBezier& s);

}  // namespace pathmend::geometry
