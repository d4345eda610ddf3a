// The plug-in's random sources.
#include "seekswap/SeekswapRandom.h"

#include <cstdlib>
#include <ctime>

namespace seekswap {

SeekswapRandom::SeekswapRandom(uint32_t seed) {
  std::srand(seed);
  jkiss = qxshared::jkissFromDraws([] { return static_cast<uint32_t>(std::rand()); });
}

uint32_t SeekswapRandom::runtimeSeed() {
  return static_cast<uint32_t>(static_cast<uint64_t>(std::clock()) ^
                               static_cast<uint64_t>(std::time(nullptr)));
}

double SeekswapRandom::uniformDraw() {
  for (;;) {
    const double w = static_cast<double>(sharedRandomEngine()) * 0x1p-32;
    const double v = w * (uniformHigh - uniformLow) + uniformLow;
    if (v < uniformHigh) return v;
  }
}

}  // namespace seekswap
