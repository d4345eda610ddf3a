// The plug-in's random sources: the JKISS seed source, seeded from the C library's
// generator at construction, and the shared Mersenne Twister with its uniform draws,
// seeded 5489 and re-seeded from JKISS at the start of every Replace.
#pragma once

#include <cstdint>
#include <random>

#include "products/shared/Jkiss.h"

namespace seekswap {

// The Twister's seed until a Replace re-seeds it.
inline constexpr uint32_t kDefaultTwisterSeed = 5489;

struct SeekswapRandom {
  // Seeds the C library's generator with `runtimeSeed` and the JKISS words from its draws;
  // the plug-in passes the processor clock XOR the seconds of the current time.
  explicit SeekswapRandom(uint32_t runtimeSeed);
  // The constructor's runtime seed: clock() XOR time(), truncated to 32 bits.
  static uint32_t runtimeSeed();

  uint32_t nextJkiss() { return qxshared::nextJkiss(jkiss); }
  // One Twister output w as w * 2^-32 over [uniformLow, uniformHigh); a result that
  // rounds up to the top is drawn again.
  double uniformDraw();

  qxshared::JkissState jkiss;
  std::mt19937 sharedRandomEngine{kDefaultTwisterSeed};
  double uniformLow = 0.0;
  double uniformHigh = 1.0;
};

}  // namespace seekswap
