// The point removal's fits: the fit error, the straight-run and length checks around the
// handle lengths (chosen in HandleLengths.cpp and refined for the error in
// FitRefinement.cpp), the retry from shorter handles and the last step to equal lengths.
#include "pathmend/geometry/CurveFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pathmend::geometry {

namespace {

constexpr double kPi = std::numbers::pi;
// The fit's own measure points: i / 16 for i = 1 ... 15.
constexpr int kMeasures = 16;
// A run within this fraction of its chord on either side, advancing along it, is straight.
constexpr double kStraightBand = 0.0012;

enum class Handle { start, end, both };

// A segment's control-point box: least x, least y, most x, most y.
std::array<double, 4> controlBox(const CubicBezier& s) {
  return {
      (std::min)({s.p0.x, s.p1.x, s.p2.x, s.p3.x}), (std::min)({s.p0.y, s.p1.y, s.p2.y, s.p3.y}),
      (std::max)({s.p0.x, s.p1.x, s.p2.x, s.p3.x}), (std::max)({s.p0.y, s.p1.y, s.p2.y, s.p3.y})};
}

// Multiplies (lengthen) or divides (shorten) a handle's length by k; 1 and 0 change nothing.
void scaleHandle(CubicBezier& c, Handle h, double k, bool lengthen) {
  if (k == 1 || k == 0) return;
  const double f = lengthen ? k : 1 / k;
  if (h != Handle::end) c.p1 = {c.p0.x + (c.p1.x - c.p0.x) * f, c.p0.y + (c.p1.y - c.p0.y) * f};
  if (h != Handle::start) c.p2 = {c.p3.x + (c.p2.x - c.p3.x) * f, c.p3.y + (c.p2.y - c.p3.y) * f};
}

bool runIsStraight(const CubicBezier& c, std::span<const CubicBezier> run) {
  const double band = kStraightBand * length(c.p3 - c.p0);
  double x = c.p0.x;
  for (const CubicBezier& s : run) {
    const CubicBezier f = toChordFrame(s, c.p0, c.p3);
    for (const GeomPoint& p : {f.p0, f.p1, f.p2, f.p3}) {
      if (p.x < x || std::fabs(p.y - c.p0.y) > band) return false;
      x = p.x;
    }
  }
  return true;
}

}  // namespace

FitMeasures fitMeasuresOf(const CubicBezier& fit, std::span<const CubicBezier> run) {
  FitMeasures m;
  const std::size_t n = run.size();
  if (n == 0) return m;
  const std::size_t skip = run[0].p3 == fit.p3 ? 0 : n - 1;
  for (std::size_t i = 0; i < n; ++i)
    if (i != skip) m.joints.push_back(run[i].p3);
  const int per = (std::max)(5, kMeasures / static_cast<int>(n));
  for (const CubicBezier& s : run)
    for (int j = 1; j < per; ++j) m.samples.push_back(s.pointAt(static_cast<double>(j) / per));
  for (const CubicBezier& s : run) {
    m.runBoxes.push_back(controlBox(s));
    m.runCurves.emplace_back(s);
  }
  return m;
}

namespace {

// The distance from p to the run; boxes(i) is the control box of its segment i and
// distanceTo(i, p) the distance from p to that segment.
template <class Boxes, class Distance>
double distanceToRun(const GeomPoint& p, std::span<const CubicBezier> run, const Boxes& boxes,
                     const Distance& distanceTo, std::size_t* nearestSegment = nullptr) {
  // A segment lies within the box of its control points: one whose box is no nearer than
  // the best distance so far cannot lower it. The segment of the nearest box is measured
  // first, so that the others are mostly passed over by their boxes alone; the smallest
  // distance is the same whatever the order.
  const auto boxDistance2 = [&p](const std::array<double, 4>& b) {
    const double dx = (std::max)({b[0] - p.x, 0.0, p.x - b[2]});
    const double dy = (std::max)({b[1] - p.y, 0.0, p.y - b[3]});
    return dx * dx + dy * dy;
  };
  std::size_t nearest = 0;
  double nearestBox = INFINITY;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const double b = boxDistance2(boxes(i));
    if (b < nearestBox) {
      nearestBox = b;
      nearest = i;
    }
  }
  double best = INFINITY;
  std::size_t bestSegment = nearest;
  if (!run.empty()) best = (std::min)(best, distanceTo(nearest, p));
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (i == nearest || boxDistance2(boxes(i)) >= best * best) continue;
    const double d = distanceTo(i, p);
    if (d < best) bestSegment = i;
    best = (std::min)(best, d);
  }
  if (nearestSegment != nullptr) *nearestSegment = bestSegment;
  return best;
}

// The candidate's point at t to the run, with the run's boxes when `at` has them.
// With `terms`, the term's nearest point on the run is recorded (none where the root
// isolation answered, which gives no parameter).
double measureAtParameter(const CubicBezier& candidate, std::span<const CubicBezier> run,
                          const FitMeasures& at, double t, double* starts, double weight,
                          std::vector<FitErrorTerm>* terms) {
  if (at.runBoxes.size() == run.size() && at.runCurves.size() == run.size()) {
    std::size_t segment = 0;
    const double d = distanceToRun(
        candidate.pointAt(t), run,
        [&at](std::size_t i) -> const std::array<double, 4>& { return at.runBoxes[i]; },
        [&](std::size_t i, const GeomPoint& p) {
          return starts != nullptr ? at.runCurves[i].distance(p, starts[i])
                                   : at.runCurves[i].distance(p);
        },
        &segment);
    if (terms != nullptr && starts != nullptr && starts[segment] >= 0)
      terms->push_back({t, run[segment].pointAt(starts[segment]), weight, d});
    return d;
  }
  return fitErrorAtParameter(candidate, run, t);
}

// The weight 1 + 0.5 sin(pi i / measures) of the candidate's point i, made once for the
// fit's own 16 measures.
double measureWeight(int i, int measures) {
  static const std::array<double, kMeasures> weights = [] {
    std::array<double, kMeasures> w{};
    for (int k = 0; k < kMeasures; ++k)
      w[static_cast<std::size_t>(k)] = 1 + 0.5 * std::sin(kPi * k / kMeasures);
    return w;
  }();
  if (measures == kMeasures) return weights[static_cast<std::size_t>(i)];
  return 1 + 0.5 * std::sin(kPi * i / measures);
}

}  // namespace

double fitErrorAtParameter(const CubicBezier& candidate, std::span<const CubicBezier> run,
                           double t) {
  return distanceToRun(
      candidate.pointAt(t), run, [&run](std::size_t i) { return controlBox(run[i]); },
      [&run](std::size_t i, const GeomPoint& p) { return distanceToPoint(run[i], p); });
}

double fitError(const CubicBezier& candidate, std::span<const CubicBezier> run, int measures,
                const FitMeasures& at) {
  return fitErrorBelow(candidate, run, measures, at, INFINITY);
}

double fitErrorBelow(const CubicBezier& candidate, std::span<const CubicBezier> run, int measures,
                     const FitMeasures& at, double limit) {
  return fitErrorWithTerms(candidate, run, measures, at, limit, nullptr);
}

double fitErrorWithTerms(const CubicBezier& candidate, std::span<const CubicBezier> run,
                         int measures, const FitMeasures& at, double limit,
                         std::vector<FitErrorTerm>* terms) {
  // Every term is at least 0, so a partial sum that reaches the limit is the answer's
  // lower bound already: the rest is not measured. Without a limit every term is summed.
  const bool limited = limit < INFINITY;
  double e = 0;
  // The nearest parameter on each piece of the run moves little from one point of the
  // candidate to the next: each query starts from the last one's on the same piece. The
  // starts are the candidate's own, so that its error is the same whenever it is measured.
  std::array<double, 32> few;
  std::vector<double> many;
  double* starts = few.data();
  if (run.size() <= few.size()) {
    few.fill(-1.0);
  } else {
    many.assign(run.size(), -1.0);
    starts = many.data();
  }
  for (int i = 1; i < measures; ++i) {
    const double t = static_cast<double>(i) / measures;
    const double w = measureWeight(i, measures);
    e += measureAtParameter(candidate, run, at, t, starts, w, terms) * w;
    if (limited && e >= limit) return e;
  }
  // The joints and samples are all measured against this one candidate, in order along
  // the run: each starts from the parameter of the one before.
  const NearestPointCurve nearest(candidate);
  double start = -1;
  const auto measure = [&](const GeomPoint& p, double w) {
    const double d = nearest.distance(p, start);
    if (terms != nullptr && start >= 0) terms->push_back({start, p, w, d});
    return w * d;
  };
  for (const GeomPoint& j : at.joints) {
    e += measure(j, 3);
    if (limited && e >= limit) return e;
  }
  start = -1;
  for (const GeomPoint& p : at.samples) {
    e += measure(p, 1);
    if (limited && e >= limit) return e;
  }
  return e;
}

void bezierArcLength(const CubicBezier& s, int depth, double& total, double tolerance) {
  const GeomPoint d = s.p3 - s.p0;
  const double flatness =
      std::fabs(s.p1.x - (s.p0.x + d.x / 3)) + std::fabs(s.p1.y - (s.p0.y + d.y / 3)) +
      std::fabs(s.p2.x - (s.p0.x + d.x / 1.5)) + std::fabs(s.p2.y - (s.p0.y + d.y / 1.5));
  // Also when the flatness is no number: the pieces would be no flatter.
  if (!(flatness >= tolerance) || depth <= 0) {
    total += (length(s.p1 - s.p0) + length(s.p2 - s.p1) + length(s.p3 - s.p2) + length(d)) / 2;
    return;
  }
  const auto [first, second] = s.splitAt(0.5);
  bezierArcLength(first, depth - 1, total, tolerance);
  bezierArcLength(second, depth - 1, total, tolerance);
}

bool handlesWithinChord(const CubicBezier& s) {
  const CubicBezier f = toChordFrame(s, s.p0, s.p3);
  return f.p0.x <= f.p1.x && f.p1.x <= f.p3.x && f.p0.x <= f.p2.x && f.p2.x <= f.p3.x;
}

double fitBezierRun(CubicBezier& c, std::span<const CubicBezier> run, bool retry) {
  if (run.empty()) return 0;
  // A straight run needs no fit.
  if (runIsStraight(c, run)) return 0;
  // A guess whose handles lie within its chord keeps them there.
  const bool chordFlag = handlesWithinChord(c);
  const CubicBezier guess = c;
  const FitMeasures at = fitMeasuresOf(c, run);
  const auto errorOf = [&](const CubicBezier& k) { return fitError(k, run, kMeasures, at); };

  // The handle lengths by least squares along the guess's directions (rounding may put a
  // handle a hair beyond the chord's end: then the guess's own lengths start), then
  // refined for the fit error.
  const CubicBezier fitted = leastSquaresHandles(c, run, chordFlag);
  if (!chordFlag || handlesWithinChord(fitted)) c = fitted;
  double e = refineHandleLengths(c, run, at, chordFlag);

  // A fit much longer than the run: the retry from the guess's own handles.
  const auto doRetry = [&] {
    CubicBezier again = guess;
    if (retry) {
      scaleHandle(again, Handle::both, 4, true);
      e = errorOf(again);
    } else {
      scaleHandle(again, Handle::both, 4, false);
      e = fitBezierRun(again, run, true);
    }
    c = again;
  };
  double runLength = 0, fitLength = 0;
  for (const CubicBezier& seg : run) bezierArcLength(seg, 12, runLength, 10);
  bezierArcLength(c, 12, fitLength, 10);
  if (fitLength > 1.25 * runLength && hasLoop(c)) {
    const bool runLoops =
        std::any_of(run.begin(), run.end(), [](const CubicBezier& seg) { return hasLoop(seg); });
    if (!runLoops && run.size() > 1) {
      SegmentIntersections r;
      const int n = clipIntersections(run[0], run[1], r, true);
      bool crossing = false;
      for (int k = 0; k < n; ++k) {
        const double t = r.t1[static_cast<std::size_t>(k)];
        crossing = crossing || (t != 0 && t != 1);
      }
      if (!crossing) doRetry();
    }
  } else if (fitLength > 1.5 * runLength) {
    doRetry();
  }

  // Symmetric handles where they nearly are.
  const double h1 = length(c.p1 - c.p0), h2 = length(c.p2 - c.p3), mean = (h1 + h2) / 2;
  if (std::fabs(h1 - h2) / mean < 0.025) {
    CubicBezier cand = c;
    cand.p1 = {c.p0.x + (c.p1.x - c.p0.x) * mean / h1, c.p0.y + (c.p1.y - c.p0.y) * mean / h1};
    cand.p2 = {c.p3.x + (c.p2.x - c.p3.x) * mean / h2, c.p3.y + (c.p2.y - c.p3.y) * mean / h2};
    const double ek = errorOf(cand);
    if (ek < e || std::fabs(ek - e) / ((ek + e) / 2) < 0.005) {
      c = cand;
      e = ek;
    }
  }
  return e;
}

}  // namespace pathmend::geometry
