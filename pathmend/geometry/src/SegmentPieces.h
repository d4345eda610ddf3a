// The piece of a segment between two of its parameters, split as the clipping splits.
#pragma once

#include "qxgeom/CubicBezier.h"

namespace pathmend::geometry {

// [t0, t1] of `s`: split at t1 (when below 1) keeping the first part, then that part at
// t0 / t1 (when t0 is above 0) keeping the second.
inline qxgeom::CubicBezier restrictTo(const qxgeom::CubicBezier& s, double t0, double t1) {
  qxgeom::CubicBezier r = s;
  if (t1 < 1) r = r.splitAt(t1).first;
  if (t0 > 0) r = r.splitAt(t0 / t1).second;
  return r;
}

}  // namespace pathmend::geometry
