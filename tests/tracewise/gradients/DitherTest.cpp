// The dither of 16-bit channels to bytes against the rule worked in doubles: the move
// trunc(u x 192 - 96), the sum clamped to 0..65535, then trunc(value / 65535 x 255).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tracewise/gradients/Dither.h"

namespace {

// Each test runs in the widest lanes the processor has and again in narrower ones.
const tracewise::LaneLimit kLimits[] = {
    tracewise::LaneLimit::kWidest, tracewise::LaneLimit::k256Bits, tracewise::LaneLimit::k128Bits};
struct Lanes {
  explicit Lanes(tracewise::LaneLimit limit) { tracewise::limitLanes(limit); }
  ~Lanes() { tracewise::limitLanes(tracewise::LaneLimit::kWidest); }
};

uint8_t plainByte(double v) { return static_cast<uint8_t>(v / 65535 * 255); }

uint8_t plainDither(uint16_t value, double u) {
  return plainByte(std::clamp(value + std::trunc(u * 192 - 96), 0.0, 65535.0));
}

TEST(Dither, TheWholeNumberByteIsTheDoubleRuleForEveryValue) {
  int mismatches = 0;
  for (int32_t v = 0; v <= 65535; ++v)
    if (tracewise::byteOf16Bits(v) != plainByte(v)) ++mismatches;
  EXPECT_EQ(mismatches, 0);
}

// Every value with the moves at both ends, either side of zero and either side of a whole
// number; then random values and reals, in runs whose lengths leave any remainder of the
// lanes.
TEST(Dither, ChannelsMoveAndClampAsTheDoubleRule) {
  const double edges[] = {0.0,        std::nextafter(1.0, 0.0),
                          0.5,        std::nextafter(0.5, 0.0),
                          95.0 / 192, std::nextafter(95.0 / 192, 0.0),
                          97.0 / 192, 1.0 / 192,
                          0.25,       0.999};
  std::vector<uint16_t> values(65536);
  for (int32_t v = 0; v <= 65535; ++v) values[static_cast<size_t>(v)] = static_cast<uint16_t>(v);
  std::vector<double> reals(values.size());
  std::vector<uint8_t> bytes(values.size());
  for (tracewise::LaneLimit limit : kLimits)
    for (double u : edges) {
      const Lanes lanes(limit);
      std::fill(reals.begin(), reals.end(), u);
      tracewise::ditherChannels(values.data(), reals.data(), bytes.data(), values.size());
      int mismatches = 0;
      for (size_t i = 0; i < values.size(); ++i)
        if (bytes[i] != plainDither(values[i], u)) ++mismatches;
      EXPECT_EQ(mismatches, 0) << "u " << u << ", lanes " << static_cast<int>(limit);
    }
  std::mt19937 random(3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (tracewise::LaneLimit limit : kLimits)
    for (size_t n : {size_t{1}, size_t{3}, size_t{7}, size_t{17}, size_t{33}, size_t{1001}}) {
      const Lanes lanes(limit);
      std::vector<uint16_t> v(n);
      std::vector<double> u(n);
      std::vector<uint8_t> b(n + 1, 0xAB);
      for (size_t i = 0; i < n; ++i) {
        // Values near both clamps and on the bytes' edges (multiples of 257) half the time.
        const uint32_t w = random();
        v[i] = static_cast<uint16_t>(w & 1 ? (w >> 16) : (w >> 8) % 256 * 257 + (w >> 4) % 3 - 1);
        u[i] = unit(random);
      }
      tracewise::ditherChannels(v.data(), u.data(), b.data(), n);
      for (size_t i = 0; i < n; ++i) ASSERT_EQ(b[i], plainDither(v[i], u[i])) << n << ": " << i;
      EXPECT_EQ(b[n], 0xAB) << "nothing written past the run";
    }
}

// Pixels: the three channels of each in the order red, green, blue with their reals, laid out
// blue, green, red, alpha.
TEST(Dither, PixelsTakeTheirChannelsInOrderAndLayThemOutBackwards) {
  std::mt19937 random(9);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (tracewise::LaneLimit limit : kLimits)
    for (size_t count : {size_t{1}, size_t{5}, size_t{8}, size_t{13}, size_t{998}}) {
      const Lanes lanes(limit);
      std::vector<uint16_t> v(3 * count);
      std::vector<double> u(3 * count);
      std::vector<uint8_t> alpha(count), out(4 * count + 1, 0xAB);
      for (size_t i = 0; i < 3 * count; ++i) {
        v[i] = static_cast<uint16_t>(random() % 256 * 257 + random() % 5 - 2);
        u[i] = unit(random);
      }
      for (size_t k = 0; k < count; ++k) alpha[k] = static_cast<uint8_t>(random());
      tracewise::ditherPixels(v.data(), u.data(), alpha.data(), out.data(), count);
      for (size_t k = 0; k < count; ++k) {
        const uint8_t want[4] = {plainDither(v[3 * k + 2], u[3 * k + 2]),
                                 plainDither(v[3 * k + 1], u[3 * k + 1]),
                                 plainDither(v[3 * k], u[3 * k]), alpha[k]};
        for (int c = 0; c < 4; ++c) ASSERT_EQ(out[4 * k + c], want[c]) << count << ": " << k;
      }
      EXPECT_EQ(out[4 * count], 0xAB) << "nothing written past the pixels";
    }
}

}  // namespace
