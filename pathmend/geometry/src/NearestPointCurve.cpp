// The distance from a point to a segment prepared for many such queries: Newton's steps
// on the squared distance's polynomial, each answer proved the nearest by the Bernstein
// coefficients of that polynomial less its value, divided by its double root; the root
// isolation of NearestPoint.cpp where no proof holds.
#include <algorithm>
#include <array>
#include <cmath>

#include "pathmend/geometry/SegmentGeometry.h"

namespace pathmend::geometry {

namespace {

// a's power coefficients (degree n) divided by (t - r): the quotient's n coefficients into
// q, the remainder answered.
template <std::size_t N>
double divideByRoot(const std::array<double, N>& a, double r, std::array<double, N - 1>& q) {
  q[N - 2] = a[N - 1];
  for (std::size_t k = N - 2; k > 0; --k) q[k - 1] = a[k] + r * q[k];
  return a[0] + r * q[0];
}

// C(k, i) / C(n, i) for n = N - 1, by k and i <= k: the weights that take a polynomial of
// degree n from powers of t to its Bernstein coefficients on [0, 1].
template <std::size_t N>
constexpr std::array<std::array<double, N>, N> bernsteinWeights() {
  std::array<std::array<double, N>, N> w{};
  const auto binomial = [](std::size_t n, std::size_t k) {
    double c = 1;
    for (std::size_t i = 1; i <= k; ++i)
      c = c * static_cast<double>(n - k + i) / static_cast<double>(i);
    return c;
  };
  for (std::size_t k = 0; k < N; ++k)
    for (std::size_t i = 0; i <= k; ++i) w[k][i] = binomial(k, i) / binomial(N - 1, i);
  return w;
}

// Bernstein coefficients (on some range) at least `least` all over that range: at once when
// every coefficient is, else on both halves (de Casteljau) down to `depth` more levels; not
// at all when an end's value, the first or the last coefficient, is below.
template <std::size_t N>
bool bernsteinPieceAtLeast(const std::array<double, N>& b, double least, int depth) {
  if (!(b[0] >= least && b[N - 1] >= least)) return false;
  if (std::all_of(b.begin(), b.end(), [least](double c) { return c >= least; })) return true;
  if (depth == 0) return false;
  std::array<double, N> left{}, right{}, work = b;
  for (std::size_t level = 0; level < N; ++level) {
    left[level] = work[0];
    right[N - 1 - level] = work[N - 1 - level];
    for (std::size_t k = 0; k + 1 < N - level; ++k) work[k] = (work[k] + work[k + 1]) / 2;
  }
  return bernsteinPieceAtLeast(left, least, depth - 1) &&
         bernsteinPieceAtLeast(right, least, depth - 1);
}

// A polynomial in powers of t at least `least` all over [0, 1], by its Bernstein
// coefficients there and those of its pieces down to a sixteenth of the range.
template <std::size_t N>
bool bernsteinAtLeast(const std::array<double, N>& a, double least) {
  static constexpr std::array<std::array<double, N>, N> w = bernsteinWeights<N>();
  std::array<double, N> b{};
  for (std::size_t k = 0; k < N; ++k)
    for (std::size_t i = 0; i <= k; ++i) b[k] += w[k][i] * a[i];
  return bernsteinPieceAtLeast(b, least, 4);
}

// |s(t) - p|^2 in powers of t, its slope and its bend.
struct SquaredDistance {
  std::array<double, 7> d;
  double value(double t) const {
    return (((((d[6] * t + d[5]) * t + d[4]) * t + d[3]) * t + d[2]) * t + d[1]) * t + d[0];
  }
  double slope(double t) const {
    return ((((6 * d[6] * t + 5 * d[5]) * t + 4 * d[4]) * t + 3 * d[3]) * t + 2 * d[2]) * t + d[1];
  }
  double bend(double t) const {
    return (((30 * d[6] * t + 20 * d[5]) * t + 12 * d[4]) * t + 6 * d[3]) * t + 2 * d[2];
  }
  // Nothing on [0, 1] comes nearer than at the end r: the polynomial less its value there,
  // divided by (t - r), is at least 0 all over (r = 0) or at most 0 (r = 1).
  bool endProved(double r) const {
    std::array<double, 7> g = d;
    g[0] -= value(r);
    std::array<double, 6> quotient{};
    static_cast<void>(divideByRoot(g, r, quotient));
    if (r != 0)
      for (double& c : quotient) c = -c;
    return bernsteinAtLeast(quotient, 0.0);
  }
  // Nothing comes nearer than at the stationary t: the polynomial less its value there,
  // divided twice by (t - t*), is positive all over [0, 1]. What the division leaves,
  // (t - t*) times the slope at t* and the value's rounding, is of the last digits' order.
  bool interiorProved(double t) const {
    std::array<double, 7> g = d;
    g[0] -= value(t);
    std::array<double, 6> once{};
    std::array<double, 5> twice{};
    static_cast<void>(divideByRoot(g, t, once));
    static_cast<void>(divideByRoot(once, t, twice));
    double scale = 0;
    for (double c : twice) scale = std::max(scale, std::fabs(c));
    return bernsteinAtLeast(twice, 1e-9 * scale);
  }
  // The stationary point of a bracket [lo, hi] (slope below 0 at lo, above at hi) by
  // Newton's steps, halving the bracket where a step would leave it; -1 when the bracket
  // is not one.
  double rootIn(double lo, double hi, double t) const {
    if (!(slope(lo) < 0 && slope(hi) > 0)) return -1;
    if (!(t > lo && t < hi)) t = (lo + hi) / 2;
    for (int i = 0; i < 60; ++i) {
      const double f = slope(t), b = bend(t);
      if (f < 0) lo = t;
      else if (f > 0) hi = t;
      else return t;
      double next = b > 0 ? t - f / b : -1;
      if (!(next > lo && next < hi)) next = (lo + hi) / 2;
      // Near the root each step squares the error: one more after a step this small
      // leaves the parameter within 1e-11 or so, far inside the 1e-5 of the root isolation.
      if (std::fabs(next - t) <= 1e-6) {
        const double b2 = bend(next);
        const double last = b2 > 0 ? next - slope(next) / b2 : next;
        return last > lo && last < hi ? last : next;
      }
      t = next;
      if (hi - lo <= 1e-12) return t;
    }
    return t;
  }
};

}  // namespace

NearestPointCurve::NearestPointCurve(const CubicBezier& s) : s_(s) {
  const GeomPoint d = s.p1 - s.p0;
  const GeomPoint a{s.p2.x - 2 * s.p1.x + s.p0.x, s.p2.y - 2 * s.p1.y + s.p0.y};
  a3_ = {s.p3.x - 3 * s.p2.x + 3 * s.p1.x - s.p0.x, s.p3.y - 3 * s.p2.y + 3 * s.p1.y - s.p0.y};
  a2_ = {3 * a.x, 3 * a.y};
  a1_ = {3 * d.x, 3 * d.y};
  d6_ = dot(a3_, a3_);
  d5_ = 2 * dot(a3_, a2_);
  d4_ = dot(a2_, a2_) + 2 * dot(a3_, a1_);
  d3_ = 2 * dot(a2_, a1_);
  d2_ = dot(a1_, a1_);
}

double NearestPointCurve::distance(const GeomPoint& p) const {
  double start = -1;
  return distance(p, start);
}

namespace {

// The parameter of the nearest point, proved so, or -1. Newton's steps start from `start`
// when it is a parameter; else, or where they prove nothing, from a scan of the slope.
double nearestParameter(const SquaredDistance& D, double start) {
  const auto proved = [&D](double t) {
    if (t == 0 && D.slope(0) >= 0) return D.endProved(0);
    if (t == 1 && D.slope(1) <= 0) return D.endProved(1);
    return t > 0 && t < 1 && D.interiorProved(t);
  };
  if (start >= 0 && start <= 1) {
    const double b = D.bend(start);
    double t = start;
    for (int i = 0; i < 8 && b > 0; ++i) {
      const double bend = D.bend(t);
      if (!(bend > 0)) break;
      const double next = t - D.slope(t) / bend;
      if (!(next > 0 && next < 1)) break;
      const bool small = std::fabs(next - t) <= 1e-6;
      t = next;
      if (small) {
        const double b2 = D.bend(t);
        if (b2 > 0 && t - D.slope(t) / b2 > 0 && t - D.slope(t) / b2 < 1) t -= D.slope(t) / b2;
        if (proved(t)) return t;
        break;
      }
    }
  }
  // Every local minimum the slope's signs at nine parameters show (the ends where the
  // slope points out of the segment, each bracket where it turns from below 0 to above),
  // the nearest of them taken.
  constexpr int kScan = 8;
  double slopes[kScan + 1];
  for (int i = 0; i <= kScan; ++i) slopes[i] = D.slope(static_cast<double>(i) / kScan);
  double best = INFINITY, bestT = -1;
  const auto consider = [&](double t) {
    if (t < 0) return;
    if (const double v = D.value(t); v < best) {
      best = v;
      bestT = t;
    }
  };
  if (slopes[0] >= 0) consider(0);
  if (slopes[kScan] <= 0) consider(1);
  for (int i = 0; i < kScan; ++i) {
    const double lo = static_cast<double>(i) / kScan, hi = static_cast<double>(i + 1) / kScan;
    if (slopes[i] == 0 && i > 0) consider(lo);
    else if (slopes[i] < 0 && slopes[i + 1] > 0) consider(D.rootIn(lo, hi, (lo + hi) / 2));
  }
  return bestT >= 0 && proved(bestT) ? bestT : -1;
}

}  // namespace

double NearestPointCurve::distance(const GeomPoint& p, double& start) const {
  const GeomPoint q = s_.p0 - p;
  const SquaredDistance D{
      {dot(q, q), 2 * dot(a1_, q), d2_ + 2 * dot(a2_, q), d3_ + 2 * dot(a3_, q), d4_, d5_, d6_}};
  const double t = nearestParameter(D, start);
  if (t < 0) {
    start = -1;
    return distanceToPoint(s_, p);
  }
  start = t;
  const auto squared = [&p](const GeomPoint& at) {
    return (at.x - p.x) * (at.x - p.x) + (at.y - p.y) * (at.y - p.y);
  };
  return std::sqrt(std::min({squared(s_.p0), squared(s_.p3), squared(s_.pointAt(t))}));
}

}  // namespace pathmend::geometry
