// The randomiser's generators and draws: the JKISS32 seed source, the plug-in's Mersenne
// Twister with its uniform draws, the module's Gaussian Twister with its truncated normal
// draws, and the value, list, step and hue operations every property kind goes through.
//
// The generators are Boost.Random's (mt19937, uniform_real_distribution,
// normal_distribution), never <random>'s: a settings file and a seed must give the same
// drawing on every build, and only Boost fixes the algorithms behind its distributions.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/normal_distribution.hpp>
#include <boost/random/uniform_real_distribution.hpp>

#include "scatterly/Scatterly.h"

namespace scatterly {

// The seed that mt19937 starts from when nothing reseeds it.
inline constexpr uint32_t kDefaultEngineSeed = 5489;

// The four words of a JKISS32 generator; y is never 0 (an all-zero xorshift stays 0).
struct SeedState {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
  uint32_t c = 0;
  bool operator==(const SeedState&) const = default;
};

// The source of new seeds: the generator runs, effect seeds, tool strokes and the
// interpolation of seeded effects all draw from one sequence.
class SeedGenerator {
 public:
  SeedGenerator() = default;
  explicit SeedGenerator(const SeedState& state) : state_(state) {}
  void setState(const SeedState& state) { state_ = state; }
  const SeedState& state() const { return state_; }
  // One JKISS32 step; the sum of the three words, as a signed 32-bit value.
  int32_t nextRandomSeed();

 private:
  SeedState state_{123456789u, 987654321u, 43219876u, 6543217u};
};

// A standard normal value of `normal` over `engine`, drawn again while |z| > 3 (every
// rejected value counts): the truncated normal every Gaussian draw of the module takes.
template <class Normal, class Engine>
double truncatedStandardNormal(Normal& normal, Engine& engine) {
  for (;;) {
    const double z = normal(engine);
    if (std::fabs(z) <= 3.0) return z;
  }
}

// A real in [low, high] from `generator`: uniform, u (high - low) + low with u one 32-bit
// output times 2^-32; Gaussian, (high - c) (z / 3) + c about the middle c, with z the
// truncated standard normal.
double randomInRange(double low, double high, bool gaussian, boost::random::mt19937& generator);

// Normal variates from a Twister of its own, created at 5489 and never reseeded: only
// Gaussian draws move it, so uniform draws and list picks leave it alone.
class GaussianSource {
 public:
  // Standard normal (Boost's ziggurat, 128 layers, exponential tail).
  double normal() { return normal_(engine_); }
  // z drawn until |z| <= 3 (every rejected z counts); answers z / 3 in [-1, 1].
  double truncatedNormal();
  const boost::random::mt19937& engine() const { return engine_; }

 private:
  boost::random::mt19937 engine_{kDefaultEngineSeed};
  boost::random::normal_distribution<double> normal_{0.0, 1.0};
};

// The distributions of a value setting (the settings files' integers 0 to 3).
enum class Distribution : int32_t { kUniform = 0, kCentred = 1, kNearLow = 2, kNearHigh = 3 };

// The inputs of one hue draw: degrees 0 to 360; high <= low wraps through 360.
struct HueRange {
  int32_t distribution = 0;
  double low = 0;
  double centre = 180;
  double high = 360;
  bool stepOn = false;
  double step = 0;
};

// The plug-in's generator with the draws of a randomisation run. The Gaussian source is
// the module's, shared by every run and preview; it is handed in, not owned.
class RandomDraws {
 public:
  explicit RandomDraws(GaussianSource& gaussian) : gaussian_(gaussian) {}

  // The standard MT19937 seeding of the 624-word state (each run, each Perturb go).
  void reseed(uint32_t seed) { randomEngine.seed(seed); }
  // u in [0, 1): one 32-bit output times 2^-32.
  double uniform() { return uniform_(randomEngine); }

  // One value of a range under distribution d (0 uniform, 1 centred, 2 near low,
  // 3 near high). Only d = 0 moves the plug-in's generator; the others the Gaussian one.
  double randomValue(int32_t distribution, double low, double centre, double high);
  // One stored value, ends half as likely as inner entries; nothing (and no draw) for an
  // empty list.
  std::optional<double> pickFromList(const std::vector<double>& values);
  // A hue in [0, 360), wrapping ranges drawn through 360, snapped when the step is on.
  double randomHueOffset(const HueRange& hue);

  // The module's Gaussian source, for the draws that map a truncated normal themselves.
  GaussianSource& gaussian() { return gaussian_; }

  boost::random::mt19937 randomEngine{kDefaultEngineSeed};

 private:
  GaussianSource& gaussian_;
  boost::random::uniform_real_distribution<double> uniform_{0.0, 1.0};
};

// value := round(value / step) * step, halves away from zero; a step of 0 leaves it.
void snapToStep(double& value, double step);

// The record's draws. The live-effect parameter of `leparam_type`: a pick from its slot's
// list, or a draw from its slot's range snapped when its step is on; `value` stays as it
// was for a type without a slot (positions, seeds) and for an empty list.
void randomLEParamValue(RandomDraws& draws, const KindSettings& settings, double& value);
// The Color kind's hue, from its hue range, distribution and hue step.
double randomHueOffset(RandomDraws& draws, const KindSettings& settings);

}  // namespace scatterly
