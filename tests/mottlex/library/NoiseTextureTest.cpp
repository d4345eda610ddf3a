// The noise texture's pixels against a Mersenne Twister written here from its published
// recurrence (MT19937, initialisation by init_genrand) and the byte rule in integers,
// (x x 255) >> 32; the same bytes every run.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "mottlex/library/NoiseTexture.h"

namespace mottlex {
namespace {

class ReferenceTwister {
 public:
  explicit ReferenceTwister(uint32_t seed) {
    mt_[0] = seed;
    for (uint32_t i = 1; i < 624; ++i) mt_[i] = 1812433253u * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + i;
  }
  uint32_t next() {
    if (index_ >= 624) {
      for (int i = 0; i < 624; ++i) {
        const uint32_t y = (mt_[i] & 0x80000000u) | (mt_[(i + 1) % 624] & 0x7fffffffu);
        mt_[i] = mt_[(i + 397) % 624] ^ (y >> 1) ^ ((y & 1) ? 0x9908b0dfu : 0);
      }
      index_ = 0;
    }
    uint32_t y = mt_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
  }

 private:
  std::array<uint32_t, 624> mt_{};
  int index_ = 624;
};

TEST(MottlexNoiseTexture, BytesOfTheSeededTwister) {
  // The reference itself: the published 10000th output for the default seed 5489.
  ReferenceTwister check(5489);
  uint32_t v = 0;
  for (int i = 0; i < 10000; ++i) v = check.next();
  ASSERT_EQ(v, 4123659995u);

  const std::vector<uint8_t> a = noiseTexturePixels();
  ASSERT_EQ(a.size(), 9000000u);
  ReferenceTwister mt(kNoiseSeed);
  for (size_t i = 0; i < a.size(); ++i) {
    const uint8_t want = static_cast<uint8_t>((static_cast<uint64_t>(mt.next()) * 255) >> 32);
    ASSERT_EQ(a[i], want) << i;
  }
  EXPECT_EQ(noiseTexturePixels(), a) << "the same bytes every run";
}

}  // namespace
}  // namespace mottlex
