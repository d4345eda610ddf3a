// Where a point lies on a clipped piece, for the crossing search's checks at
// the ends of pieces.
#pragma once

#include <algorithm>
#include <cmath>

#include "qxgeom/CubicBezier.h"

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

// True when x lies so far outside the piece's control box, or the band of its
// chord's fat line, that locatePointOnPiece cannot answer yes.
bool pointClearlyOffPiece(const CubicBezier& piece, const GeomPoint& x);

}  // namespace qxgeom
