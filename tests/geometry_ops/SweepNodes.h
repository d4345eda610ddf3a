// Sweep nodes for the classification tests: a y-monotone piece as the node
// the sweep keeps for it, with its ends, direction, x range and memory order.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Boolean_p.h"

namespace qxgeom {

inline BooleanNode sweepNodeOf(const CubicBezier& p, std::int64_t order) {
  BooleanNode n;
  n.piece = p;
  const bool down = p.p3.y < p.p0.y;
  const GeomPoint& low = down ? p.p3 : p.p0;
  const GeomPoint& high = down ? p.p0 : p.p3;
  n.ymin = low.y, n.xAtYmin = low.x, n.ymax = high.y, n.xAtYmax = high.x;
  n.direction = down ? 1 : 2;
  n.pieceMinX = std::min({p.p0.x, p.p1.x, p.p2.x, p.p3.x});
  n.pieceMaxX = std::max({p.p0.x, p.p1.x, p.p2.x, p.p3.x});
  n.order = static_cast<decltype(n.order)>(order);
  return n;
}

}  // namespace qxgeom
