// The dither of the gradient images: a 16-bit channel moved by a whole number of -96..95 drawn
// for it, kept in 0..65535, then made a byte. The move is well under one byte's step; it keeps
// smooth ramps free of bands.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tracewise {

// The vector lanes the dither and the Twister's blocks take: the widest the processor has, or
// at most 256 or 128 bits (the same results each way; the tests compare them). Main thread.
enum class LaneLimit { kWidest, k256Bits, k128Bits };
void limitLanes(LaneLimit limit);
LaneLimit laneLimit();

// The byte of a 16-bit channel, trunc(v / 65535 x 255) in doubles, which for every v of
// 0..65535 is v / 257 in whole numbers: worked as a multiplication and a shift.
inline uint8_t byteOf16Bits(int32_t v) {
  return static_cast<uint8_t>((static_cast<uint32_t>(v) * 65281u) >> 24);
}

// `n` channels: values[i] moved by trunc(reals[i] x 192 - 96) (reals of 0..1), clamped to
// 0..65535, as bytes[i]. In wide lanes where the processor has them.
void ditherChannels(const uint16_t* values, const double* reals, uint8_t* bytes, size_t n);

// `count` pixels as blue, green, red, alpha from `out` on: pixel k the channels
// values[3k .. 3k + 2] (red, green, blue) each dithered by the real of the same index, and
// alpha[k].
void ditherPixels(const uint16_t* values, const double* reals, const uint8_t* alpha, uint8_t* out,
                  size_t count);

}  // namespace tracewise
