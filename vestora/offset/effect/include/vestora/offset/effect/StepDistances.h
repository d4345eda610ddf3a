// The numbers behind the Offset effect's steps, without the host: the cumulative step
// distances (even, eased or randomised), the ramp positions of the steps along a
// gradient, and a gradient's opacity at a ramp position.
#pragma once

#include <cstdint>
#include <vector>

#include <boost/random/mersenne_twister.hpp>

#include "vestora/helpers/EffectParams.h"

namespace vestora {

// The easing bisection stops when the share of the first half is this close to the
// wanted one.
inline constexpr double kEasingTolerance = 1e-7;
// ... or after this many rounds: the bracket halves every round, so by then it is far
// below the precision of the ratio and cannot shrink any more.
inline constexpr int kEasingMaxRounds = 200;

// n cumulative distances (positive outwards), the last being the total. e = 0.5 spaces
// the steps evenly; any other e makes them grow or shrink geometrically so that the first
// half of the steps covers the share max(e, 1 - e) of the total (shrinking for e > 0.5).
// With `total` the distance d is that of the last step, else of the first. n < 1 gives
// none.
void computeStepDistances(int32_t n, double e, double d, bool total, std::vector<double>& out);

// Randomised steps: the nominal steps of twice as many half steps, each interior step
// moved towards one of its neighbouring half steps by a uniform share of the strength.
// The engine is seeded with `seed`; every draw is one 32-bit output over 2^32. The last
// step is always the nominal total.
void computeRandomizedStepDistances(boost::random::mt19937& engine, int32_t seed,
                                    const OffsetParams& params, double e, std::vector<double>& out);

// The distances of a parameter record; clamps its easing value into 0.01 .. 0.99 in place.
void computeOffsetDistances(boost::random::mt19937& engine, OffsetParams& params,
                            std::vector<double>& out);

// Where each step sits along a gradient, 0 at the first step and 1 at the last. When the
// distances do not spread (the last is 0 or equals the first) the steps are spaced evenly.
std::vector<double> gradientStepPositions(const std::vector<double>& distances);

// One stop of a gradient as the opacity ramp reads it (percent positions).
struct OpacityStop {
  double rampPoint = 0;
  double midPoint = 50;
  double opacity = 1;
};
// Where position p (0..1) falls among stops sorted by their percent ramp points: the stop
// at or before it and the share of the way to the next one (0 at or outside the ends, the
// stop then being the first or the last).
struct StopSpan {
  size_t stop = 0;
  double share = 0;
};
template <class Stop>
StopSpan locateStop(const std::vector<Stop>& stops, double p) {
  const double x = p * 100;
  if (stops.empty() || x <= stops.front().rampPoint) return {};
  for (size_t i = 0; i + 1 < stops.size(); ++i) {
    const double a = stops[i].rampPoint, b = stops[i + 1].rampPoint;
    if (a < x && x <= b) return {i, x == b ? 1 : (x - a) / (b - a)};
  }
  return {stops.size() - 1, 0};
}

// The opacity at position p (0..1): the stops' opacities blended along the midpoint
// curve, clamped to 0..1; fewer than two stops give 1.
double gradientOpacityAt(double p, const std::vector<OpacityStop>& stops);
// The blend factor between two stops at the share c of the way (the midpoint curve).
double midpointBlend(double c, double midPoint);

}  // namespace vestora
