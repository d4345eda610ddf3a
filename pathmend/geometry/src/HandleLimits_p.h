// What the two refinements of a fit's handle lengths share: the unit of a handle's direction
// and the longest a handle along it may be within the chord.
#pragma once

#include <cmath>

#include "pathmend/geometry/CurveFit.h"

namespace pathmend::geometry::handles {

// v made of length 1; the zero vector stays zero.
inline GeomPoint unitOr0(const GeomPoint& v) {
  const double l = length(v);
  return l > 0 ? v / l : GeomPoint{};
}

// The longest a handle along the unit d may be and stay between the chord's ends, measured
// along the chord from its start (the start handle) or back from its end (the end handle).
inline double chordLimit(const GeomPoint& p0, const GeomPoint& p3, const GeomPoint& d, bool start) {
  const GeomPoint chord = p3 - p0;
  const double l = length(chord);
  if (!(l > 0)) return INFINITY;
  const double along = dot(d, chord) / l * (start ? 1 : -1);
  return along > 0 ? l / along : INFINITY;
}

}  // namespace pathmend::geometry::handles
