/*
 * Computes how far each step lies from the source, with optional easing and randomization, and
 * maps the distances to positions on a gradient. Easing makes the gaps between steps a geometric
 * series, whose ratio is found by bisection. Randomization builds on the same series at twice the
 * density and shifts each step towards one of its neighbours. The engine belongs to the caller and
 * is reseeded for each randomized run, so equal seeds and parameters give equal steps.
 */
#include "vestora/offset/effect/StepDistances.h"

#include <algorithm>
#include <cmath>

namespace vestora {

namespace {

// Mean of g^i over i = 0 .. count - 1, divided by `of` (the sums of the easing ratio).
double powerSum(double g, int32_t count, int32_t of) {
  double sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += std::pow(g, i) / of;
  return sum;
}

// One 32-bit output of the engine as a share of 2^32: 0 <= u < 1.
double unitDraw(boost::random::mt19937& engine) {
  return static_cast<double>(static_cast<uint32_t>(engine())) / 4294967296.0;
}

}  // namespace

// With `total` set, d is the distance of the last step, otherwise that of the first. Easing e is
// the share of the way covered by the first half of the steps: d = 10, n = 4, e = 0.75 gives about
// 4.75, 7.5, 9.08 and 10.
void computeStepDistances(int32_t n, double e, double d, bool total, std::vector<double>& out) {
  out.clear();
  if (n < 1) return;
  if (n == 1) {
    out.push_back(d);
    return;
  }
  if (e == 0.5) {
    for (int32_t k = 1; k <= n; ++k) out.push_back(total ? k * d / n : k * d);
    return;
  }
  // The search handles only the front-loaded case, with a ratio below 1. An easing below 0.5 is
  // mirrored here and undone later by inverting the ratio.
  const double s = e > 0.5 ? e : 1 - e;
  const bool odd = n % 2 != 0;
  // An odd count has no middle step, so the ratio is sought for half steps, and squaring it
  // afterwards turns it into the ratio for whole steps.
  int32_t m = odd ? 2 * n : n;
  const int32_t h = m / 2;
  double g = 0.85, low = 0, high = 1;
  for (int round = 0; round < kEasingMaxRounds; ++round) {
    const double r = powerSum(g, h, m) / powerSum(g, m, m);
    if (std::fabs(r - s) <= kEasingTolerance) break;
    // The first half's share falls as g grows, so a share that is too large moves the search
    // upwards.
    const double next = r >= s ? (g + high) / 2 : (g + low) / 2;
    if (r >= s) low = g;
    else high = g;
    if (next == g) break;  // the bracket no longer shrinks at this precision
    g = next;
  }
  if (e < 0.5) g = 1 / g;
  if (odd) {
    g = g * g;
    m = n;
  }
  const double S = powerSum(g, m, m);
  const double first = total ? d / (m * S) : d;
  // Set directly from d instead of being summed up, so a total distance is met exactly.
  const double last = total ? d : d * S * m;
  out.push_back(first);
  for (int32_t i = 1; i <= m - 2; ++i) out.push_back(out.back() + std::pow(g, i) * first);
  out.push_back(last);
}

void computeRandomizedStepDistances(boost::random::mt19937& engine, int32_t seed,
                                    const OffsetParams& params, double e,
                                    std::vector<double>& out) {
  out.clear();
  const int32_t n = params.stepCount;
  if (n < 1) return;
  engine.seed(static_cast<uint32_t>(seed));
  std::vector<double> v;
  // The series below has twice as many steps, so a distance per step is halved to keep every
  // second entry on the regular step.
  const double d = params.distanceIsTotal ? params.distance : params.distance / 2;
  computeStepDistances(2 * n, e, d, params.distanceIsTotal != 0, v);
  const double strength = params.randomizationValue / 100.0;
  for (int32_t k = 1; k <= n - 1; ++k) {
    const size_t j = static_cast<size_t>(2 * k - 1);
    // The odd index j is the regular step and its neighbours are the half steps around it. With
    // entries 1 to 6 and strength 0.5, the step at 2 lands between 1.5 and 2.5. The side is drawn
    // before the amount, and swapping the draws would change the result for a given seed.
    const double neighbour = unitDraw(engine) > 0.5 ? v[j - 1] : v[j + 1];
    out.push_back(v[j] + unitDraw(engine) * strength * (neighbour - v[j]));
  }
  // The last step is not shifted, so the series still ends at its planned distance.
  out.push_back(v.back());
}

void computeOffsetDistances(boost::random::mt19937& engine, OffsetParams& params,
                            std::vector<double>& out) {
  params.easingValue = std::clamp(params.easingValue, 0.01, 0.99);
  // Clamping lets NaN through, since its comparisons are all false, so it is caught separately.
  if (std::isnan(params.easingValue)) params.easingValue = 0.75;
  const double e = params.useEasing ? params.easingValue : 0.5;
  if (params.useRandomization && params.stepCount > 1 &&
      (params.distance > 0 || params.distance < -0.07)) {
    computeRandomizedStepDistances(engine, params.randomSeed, params, e, out);
    return;
  }
  computeStepDistances(params.stepCount, e, params.distance, params.distanceIsTotal != 0, out);
}

std::vector<double> gradientStepPositions(const std::vector<double>& distances) {
  const size_t n = distances.size();
  if (n == 0) return {};
  if (n == 1) return {1.0};
  std::vector<double> positions(n);
  const double lastD = distances.back();
  // Positions are measured from the first step to the last: distances 5, 7.5 and 10 give 0, 0.5
  // and 1. If the two ends coincide or the last is 0, the steps are spaced evenly by index.
  const double t1 = lastD != 0 ? distances.front() / lastD : 1;
  const bool spread = lastD != 0 && t1 != 1 && std::isfinite(t1);
  for (size_t k = 0; k < n; ++k) {
    positions[k] = spread ? (distances[k] / lastD - t1) / (1 - t1)
                          : static_cast<double>(k) / static_cast<double>(n - 1);
    if (!std::isfinite(positions[k])) positions[k] = static_cast<double>(k) / (n - 1);
  }
  return positions;
}

double midpointBlend(double c, double midPoint) {
  const double m = midPoint / 100;
  if (m <= 0 || m >= 1 || m == 0.5) return c;
  // Bends the share so that it reaches 0.5 at the midpoint: with midpoint 25 the exponent is 0.5,
  // and a share of 0.25 becomes 0.5. Midpoints of 0 or 100 have no usable exponent and stay
  // linear.
  return std::pow(c, std::log(0.5) / std::log(m));
}

// Fewer than two stops form no ramp and count as opaque.
double gradientOpacityAt(double p, const std::vector<OpacityStop>& stops) {
  if (stops.size() < 2) return 1;
  const StopSpan span = locateStop(stops, p);
  if (span.share == 0) return stops[span.stop].opacity;
  const OpacityStop& a = stops[span.stop];
  const double f = midpointBlend(span.share, a.midPoint);
  return std::clamp(a.opacity + f * (stops[span.stop + 1].opacity - a.opacity), 0.0, 1.0);
}

}  // namespace vestora
