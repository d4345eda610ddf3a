// The crossing search's steps on a clipped piece: where a point lies on it, for
// the checks at the ends of pieces, and its cut to an inner part.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/TwoLanes.h"

namespace qxgeom {

// A point is on a piece when the piece passes within this many times the
// point's size (at least 1) of it.
inline constexpr double kOnPieceDistance = 1e-9;
inline double onPieceScale(const GeomPoint& x) {
  return std::max({1.0, std::fabs(x.x), std::fabs(x.y)});
}

// The parameter (in [0, 1]) of `piece` closest to x, by Newton steps from the
// chord projection. False when the piece does not pass through x.
bool locatePointOnPiece(const CubicBezier& piece, const GeomPoint& x, double& u);

// The piece cut to its part [lo, hi] as subSegment(lo, hi) cuts it, for
// 0 < lo <= hi < 1 with lo short of 1 (1 - lo at least 1e-8), bit for bit.
// In line: the search cuts a piece at nearly every step.
inline void cutToInnerPart(CubicBezier& piece, double lo, double hi) {
  static_assert(sizeof(GeomPoint) == sizeof(TwoLanes));
  const bool straight = piece.p1 == piece.p0 && piece.p2 == piece.p3;
  auto load = [](const GeomPoint& p) {
    TwoLanes v;
    std::memcpy(&v, &p, sizeof v);
    return v;
  };
  auto store = [](GeomPoint& p, const TwoLanes& v) {
    std::memcpy(static_cast<void*>(&p), &v, sizeof v);
  };
  // p·(1 - t) + q·t, as splitInTwo's blend.
  auto blend = [](const TwoLanes& p, const TwoLanes& q, double s, double t) {
    return p * s + q * t;
  };
  const double c = 1 - (1 - hi) / (1 - lo);
  const TwoLanes p0 = load(piece.p0), p1 = load(piece.p1), p2 = load(piece.p2), p3 = load(piece.p3);
  double s = 1 - lo, t = lo;
  const TwoLanes q01 = blend(p0, p1, s, t), q12 = blend(p1, p2, s, t), q23 = blend(p2, p3, s, t);
  const TwoLanes r0 = blend(q01, q12, s, t), r1 = blend(q12, q23, s, t);
  const TwoLanes m = blend(r0, r1, s, t);
  s = 1 - c;
  t = c;
  const TwoLanes u01 = blend(m, r1, s, t), u12 = blend(r1, q23, s, t), u23 = blend(q23, p3, s, t);
  const TwoLanes v0 = blend(u01, u12, s, t), v1 = blend(u12, u23, s, t);
  const TwoLanes e = blend(v0, v1, s, t);
  store(piece.p0, m);
  store(piece.p1, straight ? m : u01);
  store(piece.p2, straight ? e : v0);
  store(piece.p3, e);
}

// True when x lies so far outside the piece's control box, or the band of its
// chord's fat line, that locatePointOnPiece cannot answer yes.
bool pointClearlyOffPiece(const CubicBezier& piece, const GeomPoint& x);

}  // namespace qxgeom
