// The pixels of the reserved noise texture: 3000 x 3000 grey bytes from a 32-bit Mersenne
// Twister seeded with 123456789, so that the file and its digest are the same every run.
#pragma once

#include <cstdint>
#include <vector>

namespace mottlex {

inline constexpr int32_t kNoiseSide = 3000;
inline constexpr uint32_t kNoiseSeed = 123456789;

// Row order from the top left: each byte trunc(u x 255) of u = x / 2^32 for the next
// 32-bit output x.
std::vector<uint8_t> noiseTexturePixels();

}  // namespace mottlex
