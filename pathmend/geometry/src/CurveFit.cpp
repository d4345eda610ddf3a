// The handle-length search of the point removal's fits: a fixed sequence of phases, each
// trying factors on one or both handle lengths on geometric schedules and keeping a
// candidate only when it lowers the error.
#include "pathmend/geometry/CurveFit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace pathmend::geometry {

namespace {

constexpr double kPi = std::numbers::pi;
// The fit's own measure points: i / 16 for i = 1 ... 15.
constexpr int kMeasures = 16;
// A run within this fraction of its chord on either side, advancing along it, is straight.
constexpr double kStraightBand = 0.0012;
// End tangents turning by more than a fifth of a half turn either way.
constexpr double kTurnLow = 0.6283185307179586, kTurnHigh = 5.654866776461628;
// The alternating refinement's stagnation: gains below these count, six in a row end it.
constexpr double kSmallGain = 0.0375, kSmallRelativeGain = 0.002;
constexpr int kStagnant = 6;
// The refinement's passes end long before this; the bound only guards against inputs
// whose errors are no numbers at all.
constexpr int kMostPasses = 100000;
// A handle must keep more than this extent in x or y in the refinement.
constexpr double kHandleExtent = 0.1;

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

CubicBezier scaled(CubicBezier c, Handle h, double k, bool lengthen) {
  scaleHandle(c, h, k, lengthen);
  return c;
}

double angleIn2Pi(const GeomPoint& v) {
  const double a = std::atan2(v.y, v.x);
  return a < 0 ? a + 2 * kPi : a;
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

// The search's state: the current curve, its error and how candidates are measured.
struct Search {
  CubicBezier& c;
  double e = 0;
  std::span<const CubicBezier> run;
  const FitMeasures& at;
  bool chordFlag = false;

  double errorOf(const CubicBezier& k) const { return fitError(k, run, kMeasures, at); }
  // The error of a candidate that is taken only when it is below the current one: exact
  // when it is below, otherwise some value not below.
  double trialError(const CubicBezier& k) const { return fitErrorBelow(k, run, kMeasures, at, e); }
  // The trial error with the chord rule: a candidate whose handles leave the chord of a
  // guess whose handles lay within it is rejected.
  double checkedError(const CubicBezier& k) const {
    if (chordFlag && !handlesWithinChord(k)) return kRejectedFitError;
    return trialError(k);
  }
  // Adopts the candidate when its error is strictly smaller.
  bool take(const CubicBezier& k, double ek) {
    if (!(ek < e)) return false;
    c = k;
    e = ek;
    return true;
  }
  bool tryScaled(Handle h, double k, bool lengthen, bool checked) {
    const CubicBezier cand = scaled(c, h, k, lengthen);
    return take(cand, checked ? checkedError(cand) : trialError(cand));
  }
  // Both handles at once, the start one way and the end the other.
  bool tryTrade(double k, bool startLonger) {
    CubicBezier cand = scaled(c, Handle::start, k, startLonger);
    scaleHandle(cand, Handle::end, k, !startLonger);
    return take(cand, checkedError(cand));
  }
};

// Step sizes s, s x factor, ... while above `floor`.
void forSteps(double s, double factor, double floor, const std::function<bool(double)>& step) {
  for (; s > floor; s *= factor)
    if (!step(s)) return;
}

// The turning test's probe on the worse side: the handle on the side whose probe error is
// higher, shortened by 1 + s while that lowers the probe error (at most five successes
// in all before each step size takes one), else lengthened.
void adjustWorseSide(CubicBezier& c, std::span<const CubicBezier> run, bool chordFlag,
                     bool startSide) {
  const double t = startSide ? 0.25 : 0.75;
  const Handle h = startSide ? Handle::start : Handle::end;
  double e = fitErrorAtParameter(c, run, t);
  int successes = 0;
  const auto attempt = [&](double k, bool lengthen) {
    const CubicBezier cand = scaled(c, h, k, lengthen);
    const bool rejected = lengthen && !startSide && chordFlag && !handlesWithinChord(cand);
    const double ek = rejected ? kRejectedFitError : fitErrorAtParameter(cand, run, t);
    if (!(ek < e)) return false;
    c = cand;
    e = ek;
    return true;
  };
  forSteps(0.5, 0.16, 0.002, [&](double s) {
    bool first = true;
    while (true) {
      if (attempt(1 + s, false)) {
        first = false;
        if (++successes >= 5) break;
        continue;
      }
      if (first)
        while (attempt(1 + s, true)) {
        }
      break;
    }
    return true;
  });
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
                     const Distance& distanceTo) {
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
  if (!run.empty()) best = (std::min)(best, distanceTo(nearest, p));
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (i == nearest || boxDistance2(boxes(i)) >= best * best) continue;
    best = (std::min)(best, distanceTo(i, p));
  }
  return best;
}

// The candidate's point at t to the run, with the run's boxes when `at` has them.
double measureAtParameter(const CubicBezier& candidate, std::span<const CubicBezier> run,
                          const FitMeasures& at, double t, double* starts) {
  if (at.runBoxes.size() == run.size() && at.runCurves.size() == run.size())
    return distanceToRun(
        candidate.pointAt(t), run,
        [&at](std::size_t i) -> const std::array<double, 4>& { return at.runBoxes[i]; },
        [&](std::size_t i, const GeomPoint& p) {
          return starts != nullptr ? at.runCurves[i].distance(p, starts[i])
                                   : at.runCurves[i].distance(p);
        });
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
    e += measureAtParameter(candidate, run, at, t, starts) * measureWeight(i, measures);
    if (limited && e >= limit) return e;
  }
  // The joints and samples are all measured against this one candidate, in order along
  // the run: each starts from the parameter of the one before.
  const NearestPointCurve nearest(candidate);
  double start = -1;
  for (const GeomPoint& j : at.joints) {
    e += 3 * nearest.distance(j, start);
    if (limited && e >= limit) return e;
  }
  start = -1;
  for (const GeomPoint& p : at.samples) {
    e += nearest.distance(p, start);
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
  // 1. A straight run needs no fit.
  if (runIsStraight(c, run)) return 0;
  // 2.
  const bool chordFlag = handlesWithinChord(c);
  const CubicBezier guess = c;
  const FitMeasures at = fitMeasuresOf(c, run);
  Search s{c, 0, run, at, chordFlag};

  // 3. Equal handle lengths: the shorter one lengthened to the longer.
  const double l1 = length(c.p1 - c.p0), l2 = length(c.p2 - c.p3);
  if (l1 != 0 && l2 != 0) {
    if (l1 < l2) scaleHandle(c, Handle::start, l2 / l1, true);
    else if (l2 < l1) scaleHandle(c, Handle::end, l1 / l2, true);
  }

  // 4. Turning test; the refinement's directions start as shortening.
  bool lengthenStart = false, lengthenEnd = false;
  const double turn = std::fabs(angleIn2Pi(c.p1 - c.p0) - angleIn2Pi(c.p3 - c.p2));
  if (turn > kTurnLow && turn < kTurnHigh) {
    scaleHandle(c, Handle::both, 4, true);
  } else {
    const CubicBezier longer = scaled(c, Handle::both, 1.5, true);
    if (!chordFlag || handlesWithinChord(longer)) c = longer;
    const double u = fitErrorAtParameter(c, run, 0.25), v = fitErrorAtParameter(c, run, 0.75);
    double arc = 0;
    bezierArcLength(c, 12, arc, 25);
    const double probe = arc / 20;
    if (!(u < probe && v < probe)) {
      const double r = ((std::max)(u, v) + 1e-6) / ((std::min)(u, v) + 1e-6);
      if (r > 3) adjustWorseSide(c, run, chordFlag, u > v);
    }
  }

  // 5. Both handles together.
  s.e = s.errorOf(c);
  const CubicBezier phaseStart = c;
  const double phaseError = s.e;
  int inRow = 0;
  forSteps(0.5, 0.16, 0.002, [&](double step) {
    bool shortened = false;
    while (s.tryScaled(Handle::both, 1 + step, false, false)) {
      shortened = true;
      if (++inRow > 8) {
        // Nine in a row: the handles only shrink; start again from longer ones.
        c = phaseStart;
        s.e = phaseError;
        while (s.tryScaled(Handle::both, 1.5, true, true)) {
        }
        return false;
      }
    }
    inRow = 0;
    if (!shortened)
      while (s.tryScaled(Handle::both, 1 + step, true, true)) {
      }
    return true;
  });

  // 6. Trading length between the handles.
  forSteps(0.25, 0.2, 0.0015, [&](double step) {
    bool any = false;
    while (s.tryTrade(1 + step, false)) any = true;
    if (!any)
      while (s.tryTrade(1 + step, true)) {
      }
    return true;
  });

  // 7. Alternating refinement of one handle at a time.
  {
    double step = 0.5;
    int stagnation = 0;
    const auto refine = [&](Handle h, bool& lengthen, double k) {
      int successes = 0;
      bool reversed = false;
      while (true) {
        const CubicBezier cand = scaled(c, h, k, lengthen);
        const double ek = s.checkedError(cand);
        const GeomPoint handle = h == Handle::start ? cand.p1 - cand.p0 : cand.p2 - cand.p3;
        const bool extent =
            std::fabs(handle.x) > kHandleExtent || std::fabs(handle.y) > kHandleExtent;
        if (ek < s.e && extent) {
          const double gain = s.e - ek;
          stagnation = gain < kSmallGain || 1 - ek / s.e < kSmallRelativeGain ? stagnation + 1 : 0;
          c = cand;
          s.e = ek;
          ++successes;
          continue;
        }
        if (successes == 0 && !reversed) {
          lengthen = !lengthen;
          reversed = true;
          continue;
        }
        return successes;
      }
    };
    for (int pass = 0; pass < kMostPasses; ++pass) {
      step *= 1.5;
      const double k = 1 + step;
      refine(Handle::start, lengthenStart, k);
      const int endSuccesses = refine(Handle::end, lengthenEnd, k);
      if (endSuccesses > 0 && stagnation < kStagnant) continue;
      step *= 0.12;
      if (!(step > 1e-6 && stagnation < kStagnant)) break;
    }
  }

  // 8. Length checks, and 9. the retry from the guess's own handles.
  const auto doRetry = [&] {
    CubicBezier again = guess;
    if (retry) {
      scaleHandle(again, Handle::both, 4, true);
      s.e = s.errorOf(again);
    } else {
      scaleHandle(again, Handle::both, 4, false);
      s.e = fitBezierRun(again, run, true);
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

  // 10. Symmetric handles where they nearly are.
  const double h1 = length(c.p1 - c.p0), h2 = length(c.p2 - c.p3), mean = (h1 + h2) / 2;
  if (std::fabs(h1 - h2) / mean < 0.025) {
    CubicBezier cand = c;
    cand.p1 = {c.p0.x + (c.p1.x - c.p0.x) * mean / h1, c.p0.y + (c.p1.y - c.p0.y) * mean / h1};
    cand.p2 = {c.p3.x + (c.p2.x - c.p3.x) * mean / h2, c.p3.y + (c.p2.y - c.p3.y) * mean / h2};
    const double ek = s.errorOf(cand);
    if (ek < s.e || std::fabs(ek - s.e) / ((ek + s.e) / 2) < 0.005) {
      c = cand;
      s.e = ek;
    }
  }
  return s.e;
}

}  // namespace pathmend::geometry
