// The handle lengths refined for the fit error itself by reweighted least squares. The
// error is a weighted sum of distances, each between a point of the candidate and a point
// it is measured against; near the current lengths each distance is nearly the offset of
// the candidate's point along the line to that other point, which is linear in the two
// lengths. Weighting each squared offset by the term's weight over its distance makes the
// sum of squares meet the sum of distances at the current lengths; its minimum, one 2 x 2
// solve, gives the next lengths. The error is measured exactly at each step and the best
// candidate kept, so the result is never worse than the start.
#include <algorithm>
#include <cmath>
#include <vector>

#include "HandleLimits_p.h"
#include "pathmend/geometry/CurveFit.h"

namespace pathmend::geometry {

namespace {

using handles::chordLimit;
using handles::unitOr0;

// Steps at most; fewer when the lengths settle or the error stops falling.
constexpr int kMostSteps = 6;
constexpr int kMostHalvings = 2;
// A step that lowers the error by less than this share ends the refinement.
constexpr double kLeastGain = 1e-2;
// Rounds of the reweighting on the linear terms for one step.
constexpr int kModelRounds = 4;
// Lengths that move less than this fraction of the chord have settled.
constexpr double kSettled = 1e-7;
// One step changes a length by a factor between these.
constexpr double kLeastFactor = 0.5, kMostFactor = 2;
// A distance below this fraction of the chord weighs as one of this size.
constexpr double kLeastDistance = 1e-9;
constexpr int kMeasures = 16;

struct Lengths {
  double l1 = 0, l2 = 0;
};

// One term made linear in the lengths: its offset is r + g1 (l1 - l1') + g2 (l2 - l2')
// about the lengths (l1', l2') it was measured at; w its weight in the error.
struct LinearTerm {
  double r, g1, g2, w;
};

// The terms measured for `c` made linear in its lengths.
void linearise(const CubicBezier& c, const GeomPoint& d1, const GeomPoint& d2,
               const std::vector<FitErrorTerm>& terms, std::vector<LinearTerm>& out) {
  out.clear();
  for (const FitErrorTerm& term : terms) {
    const GeomPoint at = c.pointAt(term.t);
    GeomPoint n = at - term.other;
    const double d = length(n);
    // On the other point: the line across the candidate there.
    n = d > 0 ? n / d : unitOr0(rot(c.derivativeAt(term.t)));
    const double t = term.t, s = 1 - t;
    out.push_back({dot(n, at - term.other), dot(n, d1) * 3 * s * s * t, dot(n, d2) * 3 * s * t * t,
                   term.weight});
  }
}

// The change of lengths that minimises the linear terms' weighted sum of distances,
// by reweighted least squares on them alone (each square weighted by the term's weight
// over its offset at the last change); {0, 0} where they leave it open.
Lengths modelStep(const std::vector<LinearTerm>& terms, bool has1, bool has2, double least,
                  double settled) {
  Lengths x;
  for (int round = 0; round < kModelRounds; ++round) {
    double m11 = 0, m12 = 0, m22 = 0, v1 = 0, v2 = 0;
    for (const LinearTerm& k : terms) {
      const double g1 = has1 ? k.g1 : 0, g2 = has2 ? k.g2 : 0;
      const double r = k.r + g1 * x.l1 + g2 * x.l2;
      const double w = k.w / (std::max)(std::fabs(r), least);
      m11 += w * g1 * g1;
      m12 += w * g1 * g2;
      m22 += w * g2 * g2;
      // The minimum of the weighted squares of r0 + g . y, y the whole change.
      const double r0 = k.r;
      v1 -= w * g1 * r0;
      v2 -= w * g2 * r0;
    }
    Lengths next;
    if (has1 && has2) {
      const double det = m11 * m22 - m12 * m12;
      if (!(std::fabs(det) > 1e-12 * m11 * m22)) return x;
      next = {(v1 * m22 - v2 * m12) / det, (m11 * v2 - m12 * v1) / det};
    } else if (has1 && m11 > 0) {
      next = {v1 / m11, 0};
    } else if (has2 && m22 > 0) {
      next = {0, v2 / m22};
    } else {
      return x;
    }
    const bool done = std::fabs(next.l1 - x.l1) <= settled && std::fabs(next.l2 - x.l2) <= settled;
    x = next;
    if (done) break;
  }
  return x;
}

}  // namespace

double refineHandleLengths(CubicBezier& c, std::span<const CubicBezier> run, const FitMeasures& at,
                           bool withinChord) {
  const GeomPoint d1 = unitOr0(c.p1 - c.p0), d2 = unitOr0(c.p2 - c.p3);
  const double chord = length(c.p3 - c.p0);
  const double most1 = withinChord ? chordLimit(c.p0, c.p3, d1, true) : INFINITY;
  const double most2 = withinChord ? chordLimit(c.p0, c.p3, d2, false) : INFINITY;
  const auto made = [&c, &d1, &d2](Lengths l) {
    CubicBezier k = c;
    if (d1 != GeomPoint{}) k.p1 = c.p0 + d1 * l.l1;
    if (d2 != GeomPoint{}) k.p2 = c.p3 + d2 * l.l2;
    return k;
  };
  std::vector<FitErrorTerm> terms, nextTerms;
  terms.reserve(64);
  nextTerms.reserve(64);
  std::vector<LinearTerm> linear;
  linear.reserve(64);
  double bestError = fitErrorWithTerms(c, run, kMeasures, at, INFINITY, &terms);
  Lengths best{length(c.p1 - c.p0), length(c.p2 - c.p3)};
  const bool has1 = d1 != GeomPoint{}, has2 = d2 != GeomPoint{};
  int measured = 0;
  while (measured < kMostSteps) {
    linearise(made(best), d1, d2, terms, linear);
    const Lengths change = modelStep(linear, has1, has2, kLeastDistance * chord, kSettled * chord);
    Lengths next{best.l1 + change.l1, best.l2 + change.l2};
    // Each length kept within a factor of two of where it was, and within the chord.
    next.l1 = (std::min)(std::clamp(next.l1, best.l1 * kLeastFactor, best.l1 * kMostFactor), most1);
    next.l2 = (std::min)(std::clamp(next.l2, best.l2 * kLeastFactor, best.l2 * kMostFactor), most2);
    if (!(std::isfinite(next.l1) && std::isfinite(next.l2))) break;
    // A step that makes the error no smaller is halved, at most twice.
    double gain = 0;
    for (int halving = 0; halving <= kMostHalvings && measured < kMostSteps; ++halving) {
      if (std::fabs(next.l1 - best.l1) <= kSettled * chord &&
          std::fabs(next.l2 - best.l2) <= kSettled * chord)
        break;
      const CubicBezier k = made(next);
      if (withinChord && !handlesWithinChord(k)) break;
      // Measured only as far as the best error: a candidate that reaches it is not taken.
      nextTerms.clear();
      const double e = fitErrorWithTerms(k, run, kMeasures, at, bestError, &nextTerms);
      ++measured;
      if (e < bestError) {
        gain = 1 - e / bestError;
        best = next;
        bestError = e;
        terms.swap(nextTerms);
        break;
      }
      next = {(next.l1 + best.l1) / 2, (next.l2 + best.l2) / 2};
    }
    if (!(gain > kLeastGain)) break;
  }
  c = made(best);
  return bestError;
}

}  // namespace pathmend::geometry
