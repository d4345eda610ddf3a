// The block draws against the standard library's own distribution on a second Twister of the
// same seed: the same bits for every real, and the same engine state afterwards.
#include "tracewise/gradients/Dither.h"
#include "tracewise/gradients/TwisterReals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

bool sameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

TEST(TwisterReals, BlocksGiveTheDistributionsRealsAndLeaveTheEngineAsItWould) {
  struct Case {
    uint32_t seed;
    double a, b;
  };
  const Case cases[] = {
      {5489u, 0.0, 1.0}, {1u, -96.0, 96.0}, {0xDEADBEEFu, 5.0, 5.0e6}, {12345u, -1.0e-3, 2.5}};
  // Uneven blocks, so that block ends fall anywhere within the engine's refills of 624 words,
  // and long ones, drawn from a copy of the state that is handed back.
  const size_t blocks[] = {1, 7, 16384, 311, 624, 1000, 4093, 100003};
  // In the widest lanes the processor has, and again in narrower ones.
  const tracewise::LaneLimit limits[] = {tracewise::LaneLimit::kWidest,
                                         tracewise::LaneLimit::k256Bits,
                                         tracewise::LaneLimit::k128Bits};
  for (tracewise::LaneLimit limit : limits)
    for (const Case& c : cases) {
      SCOPED_TRACE(c.seed);
      SCOPED_TRACE(static_cast<int>(limit));
      tracewise::limitLanes(limit);
      std::mt19937 engine(c.seed), oracle(c.seed);
      std::uniform_real_distribution<double> unit(c.a, c.b);
      std::vector<double> out(100003);
      size_t drawn = 0, k = 0, mismatches = 0;
      while (drawn < 1000000) {
        const size_t n = blocks[k++ % (sizeof blocks / sizeof blocks[0])];
        tracewise::drawUniformReals(engine, c.a, c.b, out.data(), n);
        for (size_t i = 0; i < n; ++i)
          if (!sameBits(out[i], unit(oracle))) ++mismatches;
        drawn += n;
      }
      EXPECT_EQ(mismatches, 0u);
      EXPECT_TRUE(engine == oracle);
      EXPECT_EQ(engine(), oracle());
      tracewise::limitLanes(tracewise::LaneLimit::kWidest);
    }
}

TEST(TwisterReals, BlockWordsAreTheEnginesWordsAndTheStateGoesBack) {
  // Positions within the state: fresh, part way, just before and just after a refill.
  const unsigned long long skips[] = {0, 1, 623, 624, 625, 100000};
  uint32_t seed = 17;
  for (unsigned long long skip : skips) {
    SCOPED_TRACE(skip);
    std::mt19937 engine(seed), oracle(seed);
    ++seed;
    engine.discard(skip);
    oracle.discard(skip);
    tracewise::TwisterBlocks words(engine);
    size_t mismatches = 0;
    for (int i = 0; i < 1000000; ++i)
      if (words() != oracle()) ++mismatches;
    EXPECT_EQ(mismatches, 0u);
    words.store(engine);
    EXPECT_TRUE(engine == oracle);
    EXPECT_EQ(engine(), oracle());
  }
}

// An engine handing out chosen words, for the canonical real's rounding at its ends.
struct Words {
  using result_type = uint32_t;
  static constexpr uint32_t(min)() { return 0; }
  static constexpr uint32_t(max)() { return 0xFFFFFFFFu; }
  const uint32_t* next;
  uint32_t operator()() { return *next++; }
};

TEST(TwisterReals, TwoWordsMakeTheLibrarysCanonicalRealUpToTheClampBelowOne) {
  const uint32_t pairs[][2] = {
      {0, 0},
      {1, 0},
      {0xFFFFFFFFu, 0},
      {0, 1},
      {0x400u, 0x80000000u},  // a tie at the sum's last bit
      {0x7FFu, 0xFFFFFFFFu},  // exact, not far below 1
      {0xFFFFFBFFu, 0xFFFFFFFFu},  // rounds down to the largest double below 1
      {0xFFFFFC00u, 0xFFFFFFFFu},  // a tie that rounds to even: 2^64, clamped
      {0xFFFFFFFFu, 0xFFFFFFFFu},  // rounds up to 1, clamped
      {0x12345678u, 0x9ABCDEF0u},
  };
  for (const auto& p : pairs) {
    Words words{p};
    const double oracle = std::generate_canonical<double, 53>(words);
    const double mine = tracewise::unitRealOfWords(p[0], p[1]);
    EXPECT_TRUE(sameBits(mine, oracle)) << p[0] << " " << p[1] << ": " << mine << " vs " << oracle;
    EXPECT_LT(mine, 1.0);
  }
}

}  // namespace
