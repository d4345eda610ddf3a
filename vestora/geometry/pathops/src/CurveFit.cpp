// Least-squares curve fitting: estimated tangents, chord-length parameters,
// a least-squares solve for the handle lengths, Newton reparameterisation and
// splitting at the worst point.
#include <cmath>

#include "qxgeom/CurveFit.h"
#include "qxgeom/Plane.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {

namespace {

constexpr int kMaxFitPoints = 1000;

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

void fitCubicRun(const std::vector<GeomPoint>& p, int first, int last, GeomPoint t1, GeomPoint t2,
                 double error, std::vector<CubicBezier>& out) {
  // Runs are split iteratively: a stack of pending runs, taken first to last.
  struct Run {
    int first, last;
    GeomPoint t1, t2;
  };
  std::vector<Run> stack{{first, last, t1, t2}};
  while (!stack.empty()) {
    const Run r = stack.back();
    stack.pop_back();
    const int m = r.last - r.first + 1;
    if (m < 2) continue;
    if (m <= 3) {
      const double d = length(p[r.last] - p[r.first]) / 3;
      out.emplace_back(p[r.first], p[r.first] + r.t1 * d, p[r.last] + r.t2 * d, p[r.last]);
      continue;
    }
    int split = (r.first + r.last) / 2;
    if (m <= kMaxFitPoints) {
      std::vector<double> u = chordLengthParameters(p, r.first, r.last);
      CubicBezier b = fitSingleCubic(p, r.first, r.last, u, r.t1, r.t2);
      int s = -1;
      double e = largestFitError(p, r.first, r.last, b, u, s);
      if (s < 0) {
        // Every point of the run coincides: one degenerate segment
        // stands for the whole run.
        out.emplace_back(p[r.first], p[r.first], p[r.last], p[r.last]);
        continue;
      }
      if (error > e) {
        out.push_back(b);
        continue;
      }
      bool done = false;
      if (error * error > e) {
        for (int k = 0; k < 4 && !done; ++k) {
          std::vector<double> u2 = reparameterizeRun(p, r.first, r.last, u, b);
          b = fitSingleCubic(p, r.first, r.last, u2, r.t1, r.t2);
          int s2 = -1;
          e = largestFitError(p, r.first, r.last, b, u2, s2);
          if (s2 >= 0) s = s2;
          if (error > e) {
            out.push_back(b);
            done = true;
          } else {
            u = std::move(u2);
          }
        }
      }
      if (done) continue;
      split = s;
    }
    const GeomPoint t = estimatePointTangent(p, split);
    // The first half is fitted first: push the second half below it.
    stack.push_back({split, r.last, t * -1.0, r.t2});
    stack.push_back({r.first, split, r.t1, t});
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
