// One cubic Bezier segment as the host's path suite hands it out (start, its control
// point, the end's control point, end), and the operations the path following needs of it:
// splitting, the distance gradient to a point and the tangent direction.
#pragma once

#include "host/DocumentTypes.h"

namespace dotsmith {

struct CubicBezier {
  HostRealPoint p0{}, p1{}, p2{}, p3{};

  static CubicBezier of(const HostRealBezier& b) { return {b.p0, b.p1, b.p2, b.p3}; }
  HostRealPoint pointAt(double t) const;
  HostRealPoint derivativeAt(double t) const;
  // The pieces over [0, t] and [t, 1] (de Casteljau; t is not limited, outside [0, 1] the
  // pieces extrapolate). At 0.5 each new point is the midpoint of the two it lies between.
  void splitAt(double t, CubicBezier& low, CubicBezier& high) const;
  // (B(t) - q) . B'(t): zero where the distance to q is stationary.
  double distanceGradient(HostRealPoint q, double t) const;
  // The direction of the curve at t in radians within [0, 2 pi). At the ends the first
  // control point that differs from the end gives it; where the derivative vanishes inside,
  // the change of the derivative across t does.
  double tangentAngleAt(double t) const;
};

// An interval [lo, hi] of [0, 1] outside which (B(t) - q) . B'(t) (mode 1) or
// (B(t) - q) x B'(t) (mode 0) has no zero: where the convex hull of the quintic's Bernstein
// coefficients meets zero. lo is -1 when all coefficients have one sign (or are zero).
void rootInterval(const CubicBezier& c, HostRealPoint q, double& lo, double& hi, int mode);

}  // namespace dotsmith
