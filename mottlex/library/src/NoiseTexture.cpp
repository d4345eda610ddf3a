#include "mottlex/library/NoiseTexture.h"

#include <cmath>
#include <random>

namespace mottlex {

std::vector<uint8_t> noiseTexturePixels() {
  std::mt19937 generator(kNoiseSeed);
  std::vector<uint8_t> pixels(static_cast<size_t>(kNoiseSide) * kNoiseSide);
  for (uint8_t& p : pixels) {
    double u = 1;
    // u is below 1 for every 32-bit output; the loop only guards the rule.
    while (u >= 1) u = static_cast<double>(generator()) / 4294967296.0;
    p = static_cast<uint8_t>(std::trunc(u * 255));
  }
  return pixels;
}

}  // namespace mottlex
