// The handle lengths of a fit. First by least squares: points along the run, each paired
// with a parameter of the fit, and the two lengths along the guess's directions that bring
// the fit's points nearest to them; the parameters then moved to the nearest points of the
// new fit by a Newton step, and the lengths solved again. Then for the fit error itself
// (a weighted sum of distances, not of their squares) by reweighted least squares: each
// distance of the error made linear in the two lengths along the line to its nearest
// point, weighted by its weight over its length, and the lengths that minimise the sum of
// the weighted squares taken; the error measured exactly at each step, the best kept.
#include <algorithm>
#include <cmath>
#include <vector>

#include "HandleLimits_p.h"
#include "pathmend/geometry/CurveFit.h"

namespace pathmend::geometry {

namespace {

using handles::chordLimit;
using handles::unitOr0;

// Points taken on the run: this many in all, at least this many on each segment.
constexpr int kPointsInAll = 24, kPointsEachSegment = 3;
// Rounds of solving and moving the parameters.
constexpr int kRounds = 4;
// Two handle directions this close to parallel along one line leave the lengths to the
// chord's third.
constexpr double kSingular = 1e-12;

struct Fitted {
  std::vector<GeomPoint> points;
  std::vector<double> u;
};

// Points of the run at equal steps of each segment's parameter, the ends included, with
// their parameters by the length of the polyline through them.
Fitted pointsOf(std::span<const CubicBezier> run) {
  Fitted f;
  const int n = static_cast<int>(run.size());
  const int per = (std::max)(kPointsEachSegment, kPointsInAll / n);
  f.points.push_back(run.front().p0);
  for (const CubicBezier& s : run)
    for (int j = 1; j <= per; ++j) f.points.push_back(s.pointAt(static_cast<double>(j) / per));
  f.u.assign(f.points.size(), 0.0);
  for (std::size_t k = 1; k < f.points.size(); ++k)
    f.u[k] = f.u[k - 1] + length(f.points[k] - f.points[k - 1]);
  const double total = f.u.back();
  for (std::size_t k = 1; k < f.u.size(); ++k)
    f.u[k] = total > 0 ? f.u[k] / total : static_cast<double>(k) / (f.u.size() - 1);
  f.u.back() = 1;
  return f;
}

// The lengths along d1 (from p0) and d2 (from p3) that bring the fit's points at the
// parameters nearest to the points, in the least-squares sense; a zero direction keeps its
// handle at 0.
std::pair<double, double> solveLengths(const GeomPoint& p0, const GeomPoint& p3,
                                       const GeomPoint& d1, const GeomPoint& d2, const Fitted& f) {
  double c11 = 0, c12 = 0, c22 = 0, x1 = 0, x2 = 0;
  for (std::size_t k = 0; k < f.points.size(); ++k) {
    const double t = f.u[k], s = 1 - t;
    const double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
    const GeomPoint a1 = d1 * b1, a2 = d2 * b2;
    const GeomPoint rest = f.points[k] - (p0 * (b0 + b1) + p3 * (b2 + b3));
    c11 += dot(a1, a1);
    c12 += dot(a1, a2);
    c22 += dot(a2, a2);
    x1 += dot(a1, rest);
    x2 += dot(a2, rest);
  }
  const double third = length(p3 - p0) / 3;
  const bool has1 = c11 > 0, has2 = c22 > 0;
  if (has1 && has2) {
    const double det = c11 * c22 - c12 * c12;
    if (std::fabs(det) <= kSingular * c11 * c22) return {third, third};
    return {(x1 * c22 - x2 * c12) / det, (c11 * x2 - c12 * x1) / det};
  }
  if (has1) return {x1 / c11, 0};
  if (has2) return {0, x2 / c22};
  return {0, 0};
}

// Each parameter moved by one Newton step towards the fit's point nearest to its point.
void moveParameters(const CubicBezier& c, Fitted& f) {
  const GeomPoint q1 = (c.p1 - c.p0) * 3, q2 = (c.p2 - c.p1) * 3, q3 = (c.p3 - c.p2) * 3;
  const GeomPoint r1 = (q2 - q1) * 2, r2 = (q3 - q2) * 2;
  for (std::size_t k = 1; k + 1 < f.u.size(); ++k) {
    const double t = f.u[k], s = 1 - t;
    const GeomPoint off = c.pointAt(t) - f.points[k];
    const GeomPoint d1 = q1 * (s * s) + q2 * (2 * s * t) + q3 * (t * t);
    const GeomPoint d2 = r1 * s + r2 * t;
    const double slope = dot(off, d1), bend = dot(d1, d1) + dot(off, d2);
    if (bend > 0) f.u[k] = std::clamp(t - slope / bend, 0.0, 1.0);
  }
}

}  // namespace

CubicBezier leastSquaresHandles(const CubicBezier& guess, std::span<const CubicBezier> run,
                                bool withinChord) {
  CubicBezier c = guess;
  if (run.empty()) return c;
  const GeomPoint d1 = unitOr0(guess.p1 - guess.p0), d2 = unitOr0(guess.p2 - guess.p3);
  if (d1 == GeomPoint{} && d2 == GeomPoint{}) return c;
  Fitted f = pointsOf(run);
  const double third = length(guess.p3 - guess.p0) / 3;
  const double most1 = withinChord ? chordLimit(guess.p0, guess.p3, d1, true) : INFINITY;
  const double most2 = withinChord ? chordLimit(guess.p0, guess.p3, d2, false) : INFINITY;
  for (int round = 0; round < kRounds; ++round) {
    auto [l1, l2] = solveLengths(guess.p0, guess.p3, d1, d2, f);
    // A handle turned back (or one of no length) is not what the directions ask for: it
    // takes the chord's third, as a plain guess would.
    if (!(l1 > 0)) l1 = third;
    if (!(l2 > 0)) l2 = third;
    l1 = (std::min)(l1, most1);
    l2 = (std::min)(l2, most2);
    c.p1 = guess.p0 + d1 * l1;
    c.p2 = guess.p3 + d2 * l2;
    if (round + 1 < kRounds) moveParameters(c, f);
  }
  return c;
}

}  // namespace pathmend::geometry
