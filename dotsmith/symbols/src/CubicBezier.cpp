/*
 * Evaluates and splits a cubic Bezier, gives its tangent angle, and brackets the parameters where
 * the curve lies square to a given point. distanceGradient combines pointAt and derivativeAt at
 * one parameter, while rootInterval bounds the zeros of that same product over the whole curve
 * from the signs of its control values. splitAt then cuts the curve at such bounds. No state is
 * kept between calls, and parameters run from 0 at p0 to 1 at p3.
 */
#include "dotsmith/symbols/CubicBezier.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dotsmith {

namespace {

HostRealPoint minus(HostRealPoint a, HostRealPoint b) { return {a.h - b.h, a.v - b.v}; }
bool same(HostRealPoint a, HostRealPoint b) { return a.h == b.h && a.v == b.v; }
HostRealPoint lerp(HostRealPoint a, HostRealPoint b, double t) {
  // The midpoint form gives the same bits whichever end comes first; the general form can round
  // differently when a and b are swapped.
  if (t == 0.5) return {(a.h + b.h) * 0.5, (a.v + b.v) * 0.5};
  return {a.h + (b.h - a.h) * t, a.v + (b.v - a.v) * t};
}
// atan2 answers from -pi to pi, so negative angles move up a full turn: straight down in v, -pi/2
// becomes 3 pi/2. A zero vector gives 0.
double angleOf(HostRealPoint d) {
  double a = std::atan2(d.v, d.h);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

}  // namespace

HostRealPoint CubicBezier::pointAt(double t) const {
  const double u = 1 - t;
  const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  return {b0 * p0.h + b1 * p1.h + b2 * p2.h + b3 * p3.h,
          b0 * p0.v + b1 * p1.v + b2 * p2.v + b3 * p3.v};
}

HostRealPoint CubicBezier::derivativeAt(double t) const {
  const double u = 1 - t;
  const HostRealPoint d0 = minus(p1, p0), d1 = minus(p2, p1), d2 = minus(p3, p2);
  return {3 * (u * u * d0.h + 2 * u * t * d1.h + t * t * d2.h),
          3 * (u * u * d0.v + 2 * u * t * d1.v + t * t * d2.v)};
}

// De Casteljau's construction: both halves share the point m. `low` must not be this curve itself,
// since p3 is still read after `low` has been written.
void CubicBezier::splitAt(double t, CubicBezier& low, CubicBezier& high) const {
  const HostRealPoint a = lerp(p0, p1, t), b = lerp(p1, p2, t), c = lerp(p2, p3, t);
  const HostRealPoint ab = lerp(a, b, t), bc = lerp(b, c, t);
  const HostRealPoint m = lerp(ab, bc, t);
  low = {p0, a, ab, m};
  high = {m, bc, c, p3};
}

// Half the derivative of the squared distance to q: negative while the curve approaches q,
// positive while it recedes.
double CubicBezier::distanceGradient(HostRealPoint q, double t) const {
  const HostRealPoint b = minus(pointAt(t), q), d = derivativeAt(t);
  return b.h * d.h + b.v * d.v;
}

double CubicBezier::tangentAngleAt(double t) const {
  // A control point lying on its anchor makes the end derivative zero, so the direction comes from
  // the next control point that differs.
  if (t == 0) {
    if (!same(p1, p0)) return angleOf(minus(p1, p0));
    if (!same(p2, p0)) return angleOf(minus(p2, p0));
    return angleOf(minus(p3, p0));
  }
  if (t == 1) {
    if (!same(p3, p2)) return angleOf(minus(p3, p2));
    if (!same(p3, p1)) return angleOf(minus(p3, p1));
    return angleOf(minus(p3, p0));
  }
  const HostRealPoint d = derivativeAt(t);
  if (d.h != 0 || d.v != 0) return angleOf(d);
  constexpr double h = 0.0001;
  if (t - h <= 0 || t + h >= 1) return 0;
  return angleOf(minus(derivativeAt(t + h), derivativeAt(t - h)));
}

// Mode 1 uses the dot product, zero where the curve is square to q; other modes use the cross
// product, zero where the tangent line passes through q. lo = hi = -1 means no bracket.
void rootInterval(const CubicBezier& c, HostRealPoint q, double& lo, double& hi, int mode) {
  // (B - q) is a cubic with control points p_i - q, B' a quadratic with 3 (p_{i+1} - p_i);
  // their product's Bernstein coefficients of degree 5 are the binomially weighted sums of
  // the pairwise products.
  const HostRealPoint a[4] = {minus(c.p0, q), minus(c.p1, q), minus(c.p2, q), minus(c.p3, q)};
  const HostRealPoint d[3] = {{3 * (c.p1.h - c.p0.h), 3 * (c.p1.v - c.p0.v)},
                              {3 * (c.p2.h - c.p1.h), 3 * (c.p2.v - c.p1.v)},
                              {3 * (c.p3.h - c.p2.h), 3 * (c.p3.v - c.p2.v)}};
  constexpr double c3[4] = {1, 3, 3, 1}, c2[3] = {1, 2, 1}, c5[6] = {1, 5, 10, 10, 5, 1};
  double k[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      const double p =
          mode == 1 ? a[i].h * d[j].h + a[i].v * d[j].v : a[i].h * d[j].v - a[i].v * d[j].h;
      // The weights falling on one coefficient sum to 1: for k[2] they are 1/10, 6/10 and 3/10.
      k[i + j] += c3[i] * c2[j] * p / c5[i + j];
    }
  bool anyAbove = false, anyBelow = false;
  for (double v : k) {
    anyAbove |= v > 0;
    anyBelow |= v < 0;
  }
  // Without both signs no bracket is given, even if an end coefficient is exactly 0. A root
  // sitting on an end therefore has to be handled by the caller, as closestPointsOnSegment does.
  if (!anyAbove || !anyBelow) {
    lo = -1;
    hi = -1;
    return;
  }
  // The hull of (i / 5, k_i) meets the axis over the span of the crossings of all segments
  // between points on opposite sides (or on it).
  double first = 1, last = 0;
  for (int i = 0; i < 6; ++i) {
    if (k[i] == 0) {
      first = (std::min)(first, i / 5.0);
      last = (std::max)(last, i / 5.0);
      continue;
    }
    for (int j = i + 1; j < 6; ++j) {
      if (k[j] == 0 || (k[i] > 0) == (k[j] > 0)) continue;
      // Where the line between the two points crosses zero: k[0] = -1 and k[5] = 3 give 0 + 1 *
      // (-1 / -4) = 0.25.
      const double x = i / 5.0 + (j - i) / 5.0 * (k[i] / (k[i] - k[j]));
      first = (std::min)(first, x);
      last = (std::max)(last, x);
    }
  }
  lo = k[0] != 0 ? (std::max)(0.0, first) : 0;
  hi = k[5] != 0 ? (std::min)(1.0, last) : 1;
}

}  // namespace dotsmith
