// The dots of a stipple before they are drawn, the samples that place them, the random
// numbers that scatter both, and the capacity-constrained relaxation that spreads the dots
// evenly while they keep following the art's density.
#pragma once

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_real_distribution.hpp>
#include <cstdint>
#include <vector>

namespace dotsmith {

struct StipplePoint {
  double x = 0, y = 0;
  bool operator==(const StipplePoint&) const = default;
};

// One dot: its creation number, how many samples it owns, and its place (points, y up).
struct StippleSite {
  int32_t index = 0;
  uint32_t capacity = 0;
  double x = 0, y = 0;
};

// The plug-in's one sequence of draws: Boost's MT19937 and its uniform real distribution
// over [0, 1), one 32-bit output a draw. Every draw of a run comes from it in a fixed
// order, so a stored seed gives the same dots, dot shapes included.
class StippleRandom {
 public:
  static constexpr uint32_t kDefaultSeed = 5489;
  void reseed(uint32_t seed) { engine_.seed(seed); }
  double draw() { return unit_(engine_); }

 private:
  boost::random::mt19937 engine_{kDefaultSeed};
  boost::random::uniform_real_distribution<double> unit_{0.0, 1.0};
};

// What the relaxation and the scattering ask the host: whether the user cancelled, and
// where the progress bar stands.
class StippleProgress {
 public:
  virtual ~StippleProgress() = default;
  virtual bool cancelled() = 0;
  virtual void update(int64_t done, int64_t total) = 0;
};

// Moves the sites so that each owns exactly its capacity of samples, exchanging samples
// between overlapping sites while that shortens the total squared distance, each site at
// the centroid of what it owns, until a whole pass exchanges nothing. The capacities must
// add up to the number of samples. A cancel keeps the positions reached.
void assignSamplesToSites(const std::vector<StipplePoint>& samples, std::vector<StippleSite>& sites,
                          StippleProgress& progress);

}  // namespace dotsmith
