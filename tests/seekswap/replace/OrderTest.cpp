// The orders in which a replacement group's members are used.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "seekswap/replace/ReplaceMeasures.h"

namespace seekswap {
namespace {

// The members (1-based) five matches receive from a group of three.
std::vector<int32_t> membersForFive(int32_t order, std::mt19937& engine) {
  std::vector<int32_t> got;
  int32_t t = firstMember(order, 3, engine);
  for (int k = 0; k < 5; ++k) {
    got.push_back(t + 1);
    if (!nextMember(order, t, 3, engine)) break;
  }
  return got;
}

TEST(SeekswapPickOrder, MembersInTurnBackwardsAndOnceThrough) {
  std::mt19937 engine(5489);
  EXPECT_EQ(membersForFive(kPickInOrder, engine), (std::vector<int32_t>{1, 2, 3, 1, 2}));
  EXPECT_EQ(membersForFive(kPickReversed, engine), (std::vector<int32_t>{3, 2, 1, 3, 2}));
  // Once through: the three members, then no further placements.
  EXPECT_EQ(membersForFive(kPickOnceThrough, engine), (std::vector<int32_t>{1, 2, 3}));
  // A group of one never runs out.
  int32_t t = 0;
  EXPECT_TRUE(nextMember(kPickOnceThrough, t, 1, engine));
  EXPECT_EQ(t, 0);
}

// Randomly: each draw is a 32-bit output divided by d = floor((2^32 - 1) / 3) = 1431655765
// (no correction: (2^32 - 1) mod 3 is 0), drawn again while above 2; worked out over a
// copy of the engine.
TEST(SeekswapPickOrder, RandomMembersByRejection) {
  std::mt19937 engine(20251229), oracle(20251229);
  const auto byHand = [&oracle] {
    for (;;) {
      const uint32_t v = static_cast<uint32_t>(oracle()) / 1431655765u;
      if (v <= 2) return static_cast<int32_t>(v);
    }
  };
  std::vector<int32_t> expected;
  for (int k = 0; k < 5; ++k) expected.push_back(byHand() + 1);
  EXPECT_EQ(membersForFive(kPickRandomly, engine), expected);
  // m = 4: (2^32 - 1) mod 4 = 3 = m - 1, so d grows by one to 2^30.
  std::mt19937 four(7), check(7);
  for (int k = 0; k < 20; ++k) {
    uint32_t v = 0;
    do v = static_cast<uint32_t>(check()) / 1073741824u;
    while (v > 3);
    EXPECT_EQ(uniformBelow(4, four), static_cast<int32_t>(v));
  }
}

TEST(SeekswapPickOrder, OnceThroughShuffleIsAPermutationFixedByItsSeed) {
  const std::vector<int32_t> a = onceThroughOrder(6, 99), b = onceThroughOrder(6, 99);
  EXPECT_EQ(a, b);
  std::vector<int32_t> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(onceThroughOrder(0, 1).empty());
}

}  // namespace
}  // namespace seekswap
