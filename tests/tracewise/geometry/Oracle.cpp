/*
 * Computes reference answers about cubic segments straight from their control points. The
 * nearest-point search measures distances on the Bernstein form, first at even steps and then
 * inside small brackets. Crossings take another path: both segments are halved recursively, the
 * surviving tiny pairs leave candidate parameter pairs, and these are sorted and merged. One
 * budget, passed by reference, is shared by the whole recursion, and exhausting it discards the
 * candidates. Random cubics depend on the caller's generator, so the order of calls decides which
 * ones a seed yields.
 */
#include "Oracle.h"

#include <algorithm>
#include <cmath>

namespace twtest {

GeomPoint bernsteinPoint(const CubicBezier& c, double t) {
  const double s = 1 - t;
  const double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
  return {b0 * c.p0.x + b1 * c.p1.x + b2 * c.p2.x + b3 * c.p3.x,
          b0 * c.p0.y + b1 * c.p1.y + b2 * c.p2.y + b3 * c.p3.y};
}

GeomPoint bernsteinDerivative(const CubicBezier& c, double t) {
  const double s = 1 - t;
  // Weights for the three edges of the control polygon. The result is not normalised, so its
  // length is the speed in t and can be zero.
  const double d0 = 3 * s * s, d1 = 6 * s * t, d2 = 3 * t * t;
  return {d0 * (c.p1.x - c.p0.x) + d1 * (c.p2.x - c.p1.x) + d2 * (c.p3.x - c.p2.x),
          d0 * (c.p1.y - c.p0.y) + d1 * (c.p2.y - c.p1.y) + d2 * (c.p3.y - c.p2.y)};
}

GeomPoint bernsteinSecondDerivative(const CubicBezier& c, double t) {
  const double s = 1 - t;
  return {6 * s * (c.p2.x - 2 * c.p1.x + c.p0.x) + 6 * t * (c.p3.x - 2 * c.p2.x + c.p1.x),
          6 * s * (c.p2.y - 2 * c.p1.y + c.p0.y) + 6 * t * (c.p3.y - 2 * c.p2.y + c.p1.y)};
}

namespace {
double dist2(const GeomPoint& a, const GeomPoint& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
}  // namespace

double nearestParameter(const CubicBezier& c, const GeomPoint& p) {
  // Every local minimum of the samples is refined: two branches of a loop may pass the
  // point, the samples of the nearer one farther off than those of the other.
  constexpr int kSamples = 4000;
  std::vector<double> d(kSamples + 1);
  for (int i = 0; i <= kSamples; ++i) d[i] = dist2(bernsteinPoint(c, double(i) / kSamples), p);
  double bestT = 0, bestD = d[0];
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i <= kSamples; ++i) {
    // Only a strictly smaller neighbour rules a sample out, so equal neighbours are both refined.
    // The index tests let the two ends qualify with their single neighbour.
    if ((i > 0 && d[i - 1] < d[i]) || (i < kSamples && d[i + 1] < d[i])) continue;
    double lo = std::max(0.0, double(i - 1) / kSamples);
    double hi = std::min(1.0, double(i + 1) / kSamples);
    // Each step keeps about 0.618 of the bracket. Starting from at most 2/4000, 80 steps bring it
    // down to rounding level.
    for (int k = 0; k < 80; ++k) {
      const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
      if (dist2(bernsteinPoint(c, m1), p) < dist2(bernsteinPoint(c, m2), p)) hi = m2;
      else lo = m1;
    }
    const double t = (lo + hi) / 2, dt = dist2(bernsteinPoint(c, t), p);
    if (dt < bestD) bestD = dt, bestT = t;
  }
  return bestT;
}

namespace {
struct Piece {
  CubicBezier c;
  double t0, t1;
};

// De Casteljau's construction at the middle. Both halves take the same m and tm, so no gap opens
// between them in position or parameter.
std::pair<Piece, Piece> halves(const Piece& p) {
  const CubicBezier& c = p.c;
  auto mid = [](const GeomPoint& a, const GeomPoint& b) {
    return GeomPoint{(a.x + b.x) / 2, (a.y + b.y) / 2};
  };
  const GeomPoint a = mid(c.p0, c.p1), b = mid(c.p1, c.p2), d = mid(c.p2, c.p3);
  const GeomPoint e = mid(a, b), f = mid(b, d), m = mid(e, f);
  const double tm = (p.t0 + p.t1) / 2;
  return {{CubicBezier(c.p0, a, e, m), p.t0, tm}, {CubicBezier(m, f, d, c.p3), tm, p.t1}};
}

// Bounds the control points, not the curve itself. A Bezier curve stays within their convex hull,
// so disjoint boxes prove that two pieces do not meet.
void box(const CubicBezier& c, double& x0, double& x1, double& y0, double& y1) {
  x0 = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
  x1 = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
  y0 = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
  y1 = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
}

// Pieces tried and tiny pieces kept before a search counts as one of coinciding
// stretches.
struct Budget {
  long left = 20000000;
};
constexpr std::size_t kMostLeaves = 200000;

void cross(const Piece& a, const Piece& b, int depth, std::vector<RefCrossing>& out,
           Budget& budget) {
  if (--budget.left < 0) return;
  double ax0, ax1, ay0, ay1, bx0, bx1, by0, by1;
  box(a.c, ax0, ax1, ay0, ay1);
  box(b.c, bx0, bx1, by0, by1);
  if (ax1 < bx0 || bx1 < ax0 || ay1 < by0 || by1 < ay0) return;
  if (depth == 0 || (ax1 - ax0 + ay1 - ay0 < 1e-7 && bx1 - bx0 + by1 - by0 < 1e-7)) {
    // Crossing of the chords, parameters along them.
    const GeomPoint r = a.c.p3 - a.c.p0, s = b.c.p3 - b.c.p0, q = b.c.p0 - a.c.p0;
    const double den = r.x * s.y - r.y * s.x;
    // Parallel or zero-length chords have no single crossing, so the middles of both pieces stand
    // in.
    double u = 0.5, v = 0.5;
    if (den != 0) {
      u = (q.x * s.y - q.y * s.x) / den;
      v = (q.x * r.y - q.y * r.x) / den;
    }
    // A leaf is recorded even when its chords miss each other; clamping keeps the answer inside
    // the piece. For a piece over 0.25 to 0.5, u = 0.5 gives 0.375.
    u = std::clamp(u, 0.0, 1.0), v = std::clamp(v, 0.0, 1.0);
    out.push_back({a.t0 + u * (a.t1 - a.t0), b.t0 + v * (b.t1 - b.t0)});
    // A negative budget makes every pending call return at its first line, and it also marks the
    // search as incomplete.
    if (out.size() > kMostLeaves) budget.left = -1;
    return;
  }
  auto [a1, a2] = halves(a);
  auto [b1, b2] = halves(b);
  cross(a1, b1, depth - 1, out, budget);
  cross(a1, b2, depth - 1, out, budget);
  cross(a2, b1, depth - 1, out, budget);
  cross(a2, b2, depth - 1, out, budget);
}
}  // namespace

std::vector<RefCrossing> subdivisionCrossings(const CubicBezier& a, const CubicBezier& b,
                                              double merge, bool* complete) {
  std::vector<RefCrossing> raw, out;
  Budget budget;
  cross({a, 0, 1}, {b, 0, 1}, 40, raw, budget);
  if (complete) *complete = budget.left >= 0;
  // An empty result therefore means no crossings only if the budget lasted; callers tell the cases
  // apart through complete.
  if (budget.left < 0) return out;
  std::sort(raw.begin(), raw.end(),
            [](const RefCrossing& x, const RefCrossing& y) { return x.tA < y.tA; });
  for (const RefCrossing& c : raw) {
    bool known = false;
    // Both parameters must agree, so a loop passing one point twice keeps two crossings.
    // Candidates are compared with those kept, not with those dropped: with merge 1e-4 and equal
    // tB, tA values of 0, 0.6e-4 and 1.2e-4 leave the first and third.
    for (const RefCrossing& o : out)
      if (std::fabs(o.tA - c.tA) < merge && std::fabs(o.tB - c.tB) < merge) known = true;
    if (!known) out.push_back(c);
  }
  return out;
}

CubicBezier randomCubic(std::mt19937& rng, Family family) {
  std::uniform_real_distribution<double> u(0, 100), small(-0.01, 0.01);
  // Drawn before the family is considered. Adding or removing a draw here or below changes every
  // later cubic from the same seed.
  GeomPoint p0{u(rng), u(rng)}, p3{u(rng), u(rng)};
  switch (family) {
    case Family::plain: return CubicBezier(p0, {u(rng), u(rng)}, {u(rng), u(rng)}, p3);
    case Family::loop:  // handles crossed far beyond the chord make a loop
      return CubicBezier(p0, p3 + (p3 - p0) * 1.5 + GeomPoint{small(rng), 20},
                         p0 - (p3 - p0) * 1.5 + GeomPoint{small(rng), 20}, p3);
    case Family::cusp: {  // p1 - p0 and p3 - p2 mirror across the chord's middle: a cusp
      const GeomPoint h{u(rng) - 50, u(rng) - 50};
      // The derivative at t = 0.5 is 0.75(p3 + h - p0) + 1.5(p0 - p3) + 0.75(p3 - p0 - h), which
      // cancels to zero for any h.
      return CubicBezier(p0, p3 + h, p0 + h, p3);
    }
    case Family::nearStraight: {
      const GeomPoint d = p3 - p0;
      return CubicBezier(p0, p0 + d * 0.3 + GeomPoint{small(rng), small(rng)},
                         p0 + d * 0.7 + GeomPoint{small(rng), small(rng)}, p3);
    }
  }
  // Reached only with a value that is none of the four enumerators.
  return {};
}

}  // namespace twtest
