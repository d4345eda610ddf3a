/*
 * Turns raw random numbers into the values the settings ask for: numbers within a range, picks
 * from a list, hues on the colour circle and integer seeds. RandomDraws combines a uniform source
 * with a normal one that is cut off at three deviations and scaled to -1..1, and the distribution
 * number decides how that is laid over the range. Steps are applied after the draw, and
 * SeedGenerator runs on a state of its own.
 */
#include "scatterly/engine/RandomEngine.h"

#include <cmath>

#include "products/shared/Jkiss.h"

namespace scatterly {
namespace {

// The truncation of the centred distributions: three standard deviations, so that low
// and high are reached only by the rare z of magnitude 3.
constexpr double kTruncation = 3.0;
constexpr double kFullCircle = 360.0;

// Wrapped hues that reach the full circle come back to its start.
double wrapBelowFullCircle(double hue) { return hue >= kFullCircle ? hue - kFullCircle : hue; }

}  // namespace

// The advanced state must be copied back, or each call would return the same seed. Results from
// 2147483648 upwards come out as negative numbers.
int32_t SeedGenerator::nextRandomSeed() {
  qxshared::JkissState s{state_.x, state_.y, state_.z, state_.c};
  const uint32_t r = qxshared::nextJkiss(s);
  state_ = {s.x, s.y, s.z, s.c};
  return static_cast<int32_t>(r);
}

// The uniform branch scales a 32-bit number to at least 0 and below 1: 2147483648 gives 0.5, so
// 10..20 yields 15. In the other branch a normal value of 3 gives high and -3 gives low.
double randomInRange(double low, double high, bool gaussian, boost::random::mt19937& generator) {
  if (!gaussian) return double(generator()) * (1.0 / 4294967296.0) * (high - low) + low;
  const double centre = (low + high) * 0.5;
  boost::random::normal_distribution<double> normal;
  return (high - centre) * (truncatedStandardNormal(normal, generator) / kTruncation) + centre;
}

double GaussianSource::truncatedNormal() {
  return truncatedStandardNormal(normal_, engine_) / kTruncation;
}

// The centred case takes its spread from centre to high and does not use low, so low is met at -1
// only when the centre lies midway. The other two cases fold the normal value: for 0..8 and a
// value of -0.25, kNearLow gives 2 and kNearHigh gives 6.
double RandomDraws::randomValue(int32_t distribution, double low, double centre, double high) {
  switch (static_cast<Distribution>(distribution)) {
    case Distribution::kUniform: return uniform() * (high - low) + low;
    case Distribution::kCentred: return (high - centre) * gaussian_.truncatedNormal() + centre;
    case Distribution::kNearLow: return (high - low) * std::fabs(gaussian_.truncatedNormal()) + low;
    case Distribution::kNearHigh:
      return (high - low) * (1.0 - std::fabs(gaussian_.truncatedNormal())) + low;
  }
  // The records clamp distributions to 0..3 on reading; anything else draws as uniform.
  return uniform() * (high - low) + low;
}

// Returns no value for an empty list, before a random number is used up and before size() - 1
// could wrap around.
std::optional<double> RandomDraws::pickFromList(const std::vector<double>& values) {
  if (values.empty()) return std::nullopt;
  const double u = uniform();
  // Rounds to the nearest index: of three values, the first is taken for u below 0.25, the last
  // from 0.75 on and the middle one in between.
  const auto index = static_cast<size_t>(static_cast<double>(values.size() - 1) * u + 0.5);
  return values[index];
}

// A range whose high is not above its low runs through the zero point of the circle. From 350 to
// 10 the span is 20, so a uniform 0.75 gives 365, which wraps to 5; equal ends span the full
// circle.
double RandomDraws::randomHueOffset(const HueRange& hue) {
  const bool wraps = !(hue.high > hue.low);
  const double span = wraps ? hue.high + kFullCircle - hue.low : hue.high - hue.low;
  double result = 0;
  switch (hue.distribution) {
    case 1: {
      const double t = gaussian_.truncatedNormal();
      // The centred case measures from the centre, so the wrap is decided by high against centre.
      // With centre 350 and high 10, the reach is 20 and a normal value of 1 gives 370, wrapped to
      // 10.
      if (hue.high > hue.centre) {
        result = (hue.high - hue.centre) * t + hue.centre;
        if (result < 0) result += kFullCircle;
      } else {
        result = wrapBelowFullCircle((hue.high + kFullCircle - hue.centre) * t + hue.centre);
      }
      break;
    }
    case 2:
    case 3: {
      const double t = std::fabs(gaussian_.truncatedNormal());
      const double s = hue.distribution == 3 ? 1.0 - t : t;
      result = span * s + hue.low;
      if (wraps) result = wrapBelowFullCircle(result);
      break;
    }
    default:
      result = uniform() * span + hue.low;
      if (wraps) result = wrapBelowFullCircle(result);
      break;
  }
  if (hue.stepOn && hue.step != 0) snapToStep(result, hue.step);
  return result;
}

// Changes the value in place to the nearest multiple of the step, counted from zero: 7 with step 5
// becomes 5. A step of 0 leaves it alone, which also avoids the division by zero.
void snapToStep(double& value, double step) {
  if (step == 0) return;
  value = std::round(value / step) * step;
}

// Leaves value untouched when the type has no slot or the list is empty, so the caller must set a
// sensible start value or rule these cases out first. List entries are used as they are, without
// the step.
void randomLEParamValue(RandomDraws& draws, const KindSettings& settings, double& value) {
  const int32_t slot = liveEffectParamSlot(settings.leparam_type);
  if (slot == kNoSlot) return;
  const LiveEffectParam& entry = settings.leparam_entries[slot];
  if (entry.method == 1) {
    if (const auto picked = draws.pickFromList(entry.set_values)) value = *picked;
    return;
  }
  value = draws.randomValue(entry.distribution, entry.val_low, entry.val_centre, entry.val_high);
  if (entry.step != 0 && entry.step_val != 0) snapToStep(value, entry.step_val);
}

double randomHueOffset(RandomDraws& draws, const KindSettings& settings) {
  return draws.randomHueOffset({settings.color_distribution, settings.colorH_val_low,
                                settings.colorH_val_centre, settings.colorH_val_high,
                                settings.colorH_step != 0, settings.colorH_step_val});
}

}  // namespace scatterly
