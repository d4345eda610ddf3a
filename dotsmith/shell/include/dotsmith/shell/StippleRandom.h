// The random source of the stipple generators, a member of the plug-in object.
#pragma once

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_real_distribution.hpp>
#include <cstdint>

namespace dotsmith {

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

}  // namespace dotsmith
