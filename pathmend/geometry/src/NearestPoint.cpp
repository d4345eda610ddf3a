// The distance from a point to a cubic segment: the end points and the roots of the
// quintic (s(t) - p) . s'(t), isolated by clipping its Bernstein control polygon.
#include <algorithm>
#include <cmath>

#include "pathmend/geometry/SegmentGeometry.h"
#include "qxgeom/CommonNormals.h"

namespace pathmend::geometry {

namespace {

// The clipping stops on a range of the whole segment narrower than this.
constexpr double kRootWidth = 1e-5;
// A clipped range keeping more than this fraction of its piece is split instead.
constexpr double kClipFraction = 0.9;
constexpr int kPasses = 50;
// Where the polynomial is this small at the middle, the split moves towards the start.
constexpr double kSplitValue = 1e-4;

bool allAtMostZero(const std::array<double, 6>& b) {
  return std::all_of(b.begin(), b.end(), [](double v) { return v <= 0; });
}
bool allAtLeastZero(const std::array<double, 6>& b) {
  return std::all_of(b.begin(), b.end(), [](double v) { return v >= 0; });
}

// The split parameter of a piece: the middle unless the polynomial nearly vanishes there,
// else the first of 0.45, 0.40, ... 0.05 where it does not (0.05 when it does everywhere).
double splitParameter(const CubicBezier& q, const GeomPoint& p) {
  if (std::fabs(q.distanceGradient(p, 0.5)) > kSplitValue) return 0.5;
  for (int k = 9; k >= 1; --k) {
    const double h = k * 0.05;
    if (std::fabs(q.distanceGradient(p, h)) >= kSplitValue) return h;
  }
  return 0.05;
}

}  // namespace

ParameterRange nearestParameterRange(const CubicBezier& s, const GeomPoint& p) {
  const std::array<double, 6> b = s.dotTermCoefficients(p);
  if (allAtMostZero(b) || allAtLeastZero(b)) return {};
  ParameterRange r{0, 1};
  if (b[0] != 0) {
    int i = 0, j = 0;
    qxgeom::hullCrossingFromStart(b, i, j);
    if (b[j] != b[i]) r.t0 = i / 5.0 - b[i] * (j - i) / (5 * (b[j] - b[i]));
  }
  if (b[5] != 0) {
    int i = 5, j = 5;
    qxgeom::hullCrossingFromEnd(b, j, i);
    // The walk from the end gives the edge (j, i) with i < j.
    if (b[j] != b[i]) r.t1 = j / 5.0 + b[j] * (i - j) / (5 * (b[j] - b[i]));
  }
  return r;
}

void findNearestParameters(const CubicBezier& piece, double a, double w, const GeomPoint& p,
                           int depth, double splitThreshold, NearestRoots& roots) {
  if (roots.count >= NearestRoots::kCapacity) return;
  CubicBezier q = piece;
  for (int pass = 0; pass < kPasses; ++pass) {
    const ParameterRange r = nearestParameterRange(q, p);
    if (r.t0 < 0) return;
    const double kept = r.t1 - r.t0;
    if (kept < kClipFraction) {
      q = q.subSegmentBySplits(r.t0, r.t1);
      a += r.t0 * w;
      w *= kept;
      if (w < kRootWidth) {
        roots.t[static_cast<std::size_t>(roots.count++)] = a + w / 2;
        return;
      }
    }
    if (kept > splitThreshold && depth > 0) {
      const double h = splitParameter(q, p);
      const auto [before, after] = q.splitAt(h);
      findNearestParameters(before, a, h * w, p, depth - 1, splitThreshold, roots);
      findNearestParameters(after, a + h * w, w - h * w, p, depth - 1, splitThreshold, roots);
      return;
    }
  }
}

double distanceToPoint(const CubicBezier& s, const GeomPoint& p) {
  CubicBezier w = s;
  // A segment that runs to its end and back along its handles: its polynomial is
  // degenerate, so the search works on one nudged a little.
  if (s.p0 == s.p2 && s.p1 == s.p3) w.p1.x += 0.001;
  NearestRoots roots;
  double a = 0, width = 1;
  const auto gradientTerm = [&p](const GeomPoint& from, const GeomPoint& to, const GeomPoint& at) {
    return 3 * (to.x - from.x) * (at.x - p.x) + 3 * (to.y - from.y) * (at.y - p.y);
  };
  if (w.p0 != w.p1 && gradientTerm(w.p0, w.p1, w.p0) == 0) {
    roots.t[static_cast<std::size_t>(roots.count++)] = 0;
    w = w.subSegmentBySplits(kRootWidth, 1);
    a = kRootWidth;
    width = 1 - kRootWidth;
  } else if (w.p2 != w.p3 && gradientTerm(w.p2, w.p3, w.p3) == 0) {
    roots.t[static_cast<std::size_t>(roots.count++)] = 1;
    w = w.subSegmentBySplits(0, 1 - kRootWidth);
    width = 1 - kRootWidth;
  }
  findNearestParameters(w, a, width, p, 64, 0.5, roots);
  const auto squared = [&p](const GeomPoint& q) {
    return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
  };
  double best = std::min(squared(s.p0), squared(s.p3));
  for (int k = 0; k < roots.count; ++k)
    best = std::min(best, squared(s.pointAt(roots.t[static_cast<std::size_t>(k)])));
  return std::sqrt(best);
}

}  // namespace pathmend::geometry
