// The kernels' small steps, inline: the pieces of a segment, its de Casteljau halves and the
// Bernstein coefficients of the nearest-point polynomial. Each computes exactly what
// qx_geometry's CubicBezier members of the same purpose compute, operation for operation
// (so the results agree to the bit), without the calls and without the halves not kept.
#pragma once

#include <array>

#include "qxgeom/CubicBezier.h"

namespace pathmend::geometry {

// a + (b - a)·t, as CubicBezier::splitAt mixes.
inline qxgeom::GeomPoint mixAt(const qxgeom::GeomPoint& a, const qxgeom::GeomPoint& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The part of `s` before t (CubicBezier::splitAt(t).first).
inline qxgeom::CubicBezier pieceBefore(const qxgeom::CubicBezier& s, double t) {
  const qxgeom::GeomPoint q01 = mixAt(s.p0, s.p1, t), q12 = mixAt(s.p1, s.p2, t),
                          q23 = mixAt(s.p2, s.p3, t);
  const qxgeom::GeomPoint r0 = mixAt(q01, q12, t), r1 = mixAt(q12, q23, t);
  return qxgeom::CubicBezier(s.p0, q01, r0, mixAt(r0, r1, t));
}

// The part of `s` after t (CubicBezier::splitAt(t).second).
inline qxgeom::CubicBezier pieceAfter(const qxgeom::CubicBezier& s, double t) {
  const qxgeom::GeomPoint q01 = mixAt(s.p0, s.p1, t), q12 = mixAt(s.p1, s.p2, t),
                          q23 = mixAt(s.p2, s.p3, t);
  const qxgeom::GeomPoint r0 = mixAt(q01, q12, t), r1 = mixAt(q12, q23, t);
  return qxgeom::CubicBezier(mixAt(r0, r1, t), r1, q23, s.p3);
}

// Both parts at once (CubicBezier::splitAt).
inline void splitPieces(const qxgeom::CubicBezier& s, double t, qxgeom::CubicBezier& before,
                        qxgeom::CubicBezier& after) {
  const qxgeom::GeomPoint q01 = mixAt(s.p0, s.p1, t), q12 = mixAt(s.p1, s.p2, t),
                          q23 = mixAt(s.p2, s.p3, t);
  const qxgeom::GeomPoint r0 = mixAt(q01, q12, t), r1 = mixAt(q12, q23, t);
  const qxgeom::GeomPoint m = mixAt(r0, r1, t);
  before = qxgeom::CubicBezier(s.p0, q01, r0, m);
  after = qxgeom::CubicBezier(m, r1, q23, s.p3);
}

// [t0, t1] of `s`: split at t1 (when below 1) keeping the first part, then that part at
// t0 / t1 (when t0 is above 0) keeping the second.
inline qxgeom::CubicBezier restrictTo(const qxgeom::CubicBezier& s, double t0, double t1) {
  qxgeom::CubicBezier r = s;
  if (t1 < 1) r = pieceBefore(r, t1);
  if (t0 > 0) r = pieceAfter(r, t0 / t1);
  return r;
}

// The degree-five Bernstein coefficients of (s(t) - p) . s'(t)
// (CubicBezier::dotTermCoefficients: each coefficient's terms added with the point index
// ascending, each term its weight times the dot product).
inline std::array<double, 6> dotTerms(const qxgeom::CubicBezier& s, const qxgeom::GeomPoint& p) {
  const qxgeom::GeomPoint q0 = s.p0 - p, q1 = s.p1 - p, q2 = s.p2 - p, q3 = s.p3 - p;
  const qxgeom::GeomPoint d0 = s.p1 - s.p0, d1 = s.p2 - s.p1, d2 = s.p3 - s.p2;
  return {3 * qxgeom::dot(q0, d0),
          1.2 * qxgeom::dot(q0, d1) + 1.8 * qxgeom::dot(q1, d0),
          0.3 * qxgeom::dot(q0, d2) + 1.8 * qxgeom::dot(q1, d1) + 0.9 * qxgeom::dot(q2, d0),
          0.9 * qxgeom::dot(q1, d2) + 1.8 * qxgeom::dot(q2, d1) + 0.3 * qxgeom::dot(q3, d0),
          1.8 * qxgeom::dot(q2, d2) + 1.2 * qxgeom::dot(q3, d1),
          3 * qxgeom::dot(q3, d2)};
}

// (s(t) - p) . s'(t) in the power form (CubicBezier::distanceGradient).
inline double gradientAt(const qxgeom::CubicBezier& s, const qxgeom::GeomPoint& p, double t) {
  const qxgeom::GeomPoint d = s.p1 - s.p0;
  const qxgeom::GeomPoint a{s.p2.x - 2 * s.p1.x + s.p0.x, s.p2.y - 2 * s.p1.y + s.p0.y};
  const qxgeom::GeomPoint c{s.p3.x - 3 * s.p2.x + 3 * s.p1.x - s.p0.x,
                            s.p3.y - 3 * s.p2.y + 3 * s.p1.y - s.p0.y};
  const qxgeom::GeomPoint at{((c.x * t + 3 * a.x) * t + 3 * d.x) * t + s.p0.x,
                             ((c.y * t + 3 * a.y) * t + 3 * d.y) * t + s.p0.y};
  const qxgeom::GeomPoint slope{(3 * c.x * t + 6 * a.x) * t + 3 * d.x,
                                (3 * c.y * t + 6 * a.y) * t + 3 * d.y};
  return qxgeom::dot(at - p, slope);
}

// The walk of a hull crossing from the first value (step 1) or the last (step -1) along
// the steepest hull edges while the sign stays (qxgeom::hullCrossingFromStart/FromEnd).
inline void hullWalk(const std::array<double, 6>& v, int start, int step, int& from, int& to) {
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

}  // namespace pathmend::geometry
