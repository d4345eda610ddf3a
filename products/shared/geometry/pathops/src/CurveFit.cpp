// Least-squares curve fitting: estimated tangents, chord-length parameters,
// a least-squares solve for the handle lengths, Newton reparameterisation and
// the longest run each segment can reach.
#include <algorithm>
#include <cmath>

#include "qxgeom/CurveFit.h"
#include "qxgeom/Plane.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {

namespace {

constexpr int kMaxFitPoints = 1000;

// A run whose worst squared error is within this many times the tolerance is close enough
// for Newton steps on its parameters to bring it inside; a worse one is split at once.
constexpr double kReparameterizeRatio = 4.0;

GeomPoint unit(const GeomPoint& v) {
  const double l = length(v);
  return l > kDirectionEpsilon ? v / l : GeomPoint{0, 0};
}

double b0(double u) { return (1 - u) * (1 - u) * (1 - u); }
double b1(double u) { return 3 * u * (1 - u) * (1 - u); }
double b2(double u) { return 3 * u * u * (1 - u); }
double b3(double u) { return u * u * u; }

void appendStraight(const std::vector<GeomPoint>& p, int from, int to,
                    std::vector<CubicBezier>& out) {
  for (int k = from; k < to; ++k) out.emplace_back(p[k], p[k], p[k + 1], p[k + 1]);
}

}  // namespace

GeomPoint fitStartTangent(const std::vector<GeomPoint>& p) { return unit(p[1] - p[0]); }
GeomPoint fitEndTangent(const std::vector<GeomPoint>& p, int i) { return unit(p[i - 1] - p[i]); }

GeomPoint estimatePointTangent(const std::vector<GeomPoint>& p, int i) {
  const int n = static_cast<int>(p.size());
  GeomPoint t{0, 0};
  if (i >= 1 && i < n - 1) t = ((p[i] - p[i + 1]) + (p[i - 1] - p[i])) * 0.5;
  if (squaredLength(t) < kTiny) {
    bool found = false;
    for (int k = i - 1; k >= 0 && !found; --k)
      if (squaredLength(p[k] - p[i]) >= kTiny) t = p[k] - p[i], found = true;
    for (int k = i + 1; k < n && !found; ++k)
      if (squaredLength(p[k] - p[i]) >= kTiny) t = p[i] - p[k], found = true;
    if (!found) t = {1, 0};
  }
  return unit(t);
}

std::vector<double> chordLengthParameters(const std::vector<GeomPoint>& p, int first, int last) {
  const int m = last - first + 1;
  std::vector<double> u(static_cast<std::size_t>(m), 0.0);
  for (int k = 1; k < m; ++k) u[k] = u[k - 1] + distanceBetween(p[first + k], p[first + k - 1]);
  for (int k = 1; k < m; ++k) u[k] /= u[m - 1];
  return u;
}

CubicBezier fitSingleCubic(const std::vector<GeomPoint>& p, int first, int last,
                           const std::vector<double>& u, GeomPoint t1, GeomPoint t2) {
  const int m = last - first + 1;
  double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
  for (int k = 0; k < m; ++k) {
    const double uk = u[k];
    const GeomPoint a1 = t1 * b1(uk), a2 = t2 * b2(uk);
    const GeomPoint r = p[first + k] - (p[first] * (b0(uk) + b1(uk)) + p[last] * (b2(uk) + b3(uk)));
    c00 += dot(a1, a1);
    c01 += dot(a1, a2);
    c11 += dot(a2, a2);
    x0 += dot(a1, r);
    x1 += dot(a2, r);
  }
  const double det = c00 * c11 - c01 * c01;
  double alpha1 = 0, alpha2 = 0;
  if (std::fabs(det) >= kTiny) {
    alpha1 = (x0 * c11 - x1 * c01) / det;
    alpha2 = (c00 * x1 - c01 * x0) / det;
  }
  const double l = length(p[last] - p[first]);
  const double eps = 1e-6 * l;
  if (alpha1 < eps || alpha2 < eps) alpha1 = alpha2 = l / 3;
  return CubicBezier(p[first], p[first] + t1 * alpha1, p[last] + t2 * alpha2, p[last]);
}

double largestFitError(const std::vector<GeomPoint>& p, int first, int last, const CubicBezier& b,
                       const std::vector<double>& u, int& split) {
  double e = 0;
  split = -1;
  for (int i = first + 1; i < last; ++i) {
    const double d = squaredLength(b.evaluate(u[i - first]) - p[i]);
    if (d >= e) e = d, split = i;
  }
  return e;
}

double newtonParameterStep(const CubicBezier& b, const GeomPoint& p, double u) {
  const GeomPoint q = b.evaluate(u);
  const GeomPoint d0 = (b.p1 - b.p0) * 3, d1 = (b.p2 - b.p1) * 3, d2 = (b.p3 - b.p2) * 3;
  const GeomPoint e0 = lerpPoint(d0, u, d1), e1 = lerpPoint(d1, u, d2);
  const GeomPoint q1 = lerpPoint(e0, u, e1);
  const GeomPoint q2 = lerpPoint((d1 - d0) * 2, u, (d2 - d1) * 2);
  const double num = dot(q - p, q1);
  const double den = dot(q1, q1) + dot(q - p, q2);
  if (std::fabs(den) < kTiny) return u;
  return u - num / den;
}

std::vector<double> reparameterizeRun(const std::vector<GeomPoint>& p, int first, int last,
                                      const std::vector<double>& u, const CubicBezier& b) {
  std::vector<double> v(u.size());
  for (int i = first; i <= last; ++i) v[i - first] = newtonParameterStep(b, p[i], u[i - first]);
  return v;
}

namespace {

// One cubic through the run from `first` to `last` with the given end tangents, when one is
// within the tolerance: chord-length parameters, the least-squares handles, then up to four
// Newton steps on the parameters while the worst error is near enough to the tolerance.
bool fitWithin(const std::vector<GeomPoint>& p, int first, int last, GeomPoint t1, GeomPoint t2,
               double error, CubicBezier& out) {
  if (last - first < 2) {
    const double d = length(p[last] - p[first]) / 3;
    out = CubicBezier(p[first], p[first] + t1 * d, p[last] + t2 * d, p[last]);
    return true;
  }
  std::vector<double> u = chordLengthParameters(p, first, last);
  if (!std::isfinite(u.back())) {
    // Every point of the run coincides: one degenerate segment stands for the whole run.
    out = CubicBezier(p[first], p[first], p[last], p[last]);
    return true;
  }
  // The worst squared distance of an interior point from the curve at its parameter; a
  // parameter or distance that is no number counts as infinitely far.
  auto worst = [&](const CubicBezier& b, const std::vector<double>& v) {
    double e = 0;
    for (int i = first + 1; i < last; ++i) {
      const double d = squaredLength(b.evaluate(v[i - first]) - p[i]);
      e = std::isnan(d) ? INFINITY : std::fmax(e, d);
    }
    return e;
  };
  CubicBezier b = fitSingleCubic(p, first, last, u, t1, t2);
  double e = worst(b, u);
  for (int k = 0; k < 4 && !(error > e) && kReparameterizeRatio * error > e; ++k) {
    u = reparameterizeRun(p, first, last, u, b);
    // A Newton step can leave the segment; a point measured against the curve's extension
    // beyond an end would pass where the segment itself misses it.
    for (double& v : u) v = std::isnan(v) ? v : std::clamp(v, 0.0, 1.0);
    b = fitSingleCubic(p, first, last, u, t1, t2);
    e = worst(b, u);
  }
  if (!(error > e)) return false;
  out = b;
  return true;
}

}  // namespace

void fitCubicRun(const std::vector<GeomPoint>& p, int first, int last, GeomPoint t1, GeomPoint t2,
                 double error, std::vector<CubicBezier>& out) {
  // Greedy longest runs: from each start the segment reaches as far as one cubic stays
  // within the tolerance, found by doubling the run and then halving the gap between the
  // longest run that fitted and the shortest that did not. Splitting at the worst point
  // instead (and fitting both halves) leaves short segments where the split fell badly;
  // reaching as far as possible from each start needs fewer. Two points always fit, so
  // every step moves on; runs are kept to kMaxFitPoints points so a probe stays cheap.
  int start = first;
  GeomPoint tStart = t1;
  CubicBezier b;
  while (start < last) {
    auto tangentAt = [&](int j) { return j == last ? t2 : estimatePointTangent(p, j); };
    if (last - start < kMaxFitPoints && fitWithin(p, start, last, tStart, t2, error, b)) {
      out.push_back(b);
      return;
    }
    int good = start + 1, bad = last;
    fitWithin(p, start, good, tStart, tangentAt(good), error, b);
    CubicBezier candidate;
    for (int step = 2; start + step < bad && step < kMaxFitPoints; step *= 2) {
      if (!fitWithin(p, start, start + step, tStart, tangentAt(start + step), error, candidate)) {
        bad = start + step;
        break;
      }
      good = start + step;
      b = candidate;
    }
    if (bad - start > kMaxFitPoints) bad = start + kMaxFitPoints;
    while (bad - good > 1) {
      const int mid = good + (bad - good) / 2;
      if (fitWithin(p, start, mid, tStart, tangentAt(mid), error, candidate)) {
        good = mid;
        b = candidate;
      } else {
        bad = mid;
      }
    }
    const GeomPoint t = tangentAt(good);
    out.push_back(b);
    tStart = t * -1.0;
    start = good;
  }
}

BezierSubpath fitCubicsToPoints(const std::vector<GeomPoint>& p, double error,
                                const std::vector<std::int32_t>& breaks, bool) {
  const int n = static_cast<int>(p.size());
  BezierSubpath out;
  if (n == 0) return out;
  if (n == 1) {
    appendBezierToSubpath(SubpathBuilder(out), CubicBezier(p[0], p[0], p[0], p[0]));
    return out;
  }
  if (n == 2) return makeLineSubpath(p[0], p[1]);
  std::vector<CubicBezier> segs;
  const GeomPoint tEnd = unit(p[n - 2] - p[n - 1]);
  GeomPoint tStart = unit(p[1] - p[0]);
  int i = 0;
  for (std::int32_t c : breaks) {
    if (c == i || c >= n - 1 || c < i) continue;
    const GeomPoint t = estimatePointTangent(p, c);
    if (c - i <= 4) appendStraight(p, i, c, segs);
    else fitCubicRun(p, i, c, tStart, t, error, segs);
    tStart = t * -1.0;
    i = c;
  }
  if (i < n - 1) fitCubicRun(p, i, n - 1, tStart, tEnd, error, segs);
  for (const CubicBezier& s : segs) appendBezierToSubpath(SubpathBuilder(out), s);
  if (!out.anchors.empty()) {
    out.anchors.front().in = out.anchors.front().point;
    out.anchors.back().out = out.anchors.back().point;
  }
  return out;
}

}  // namespace qxgeom
