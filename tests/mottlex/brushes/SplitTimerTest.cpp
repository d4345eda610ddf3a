// Who runs a split dab: the choice follows the times it is given (no clock in these tests),
// tries the slower runner again at growing intervals, gives way when that one is faster,
// and without noise never changes a byte of the dab.
#include "mottlex/brushes/SplitTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mottlex/brushes/StampEngine.h"
#include "mottlex/brushes/WorkerPool.h"

namespace mottlex {
namespace {

using Runner = SplitTimer::Runner;

// Feeds `jobs` jobs of `pixels` pixels, each taking the time its runner takes per pixel;
// answers the runners chosen in order.
std::vector<Runner> feed(SplitTimer& t, int jobs, int64_t pixels, double poolPerPixel,
                         double callerPerPixel) {
  std::vector<Runner> chosen;
  for (int k = 0; k < jobs; ++k) {
    const Runner r = t.choose(pixels);
    chosen.push_back(r);
    t.record(pixels, r, double(pixels) * (r == Runner::kPool ? poolPerPixel : callerPerPixel));
  }
  return chosen;
}

// The positions after the four warm-up jobs at which the slower runner was tried.
std::vector<int> tries(const std::vector<Runner>& chosen, Runner slower, int from) {
  std::vector<int> at;
  for (int k = from; k < int(chosen.size()); ++k)
    if (chosen[size_t(k)] == slower) at.push_back(k - from);
  return at;
}

TEST(SplitTimer, TheFasterRunnerTakesTheJobsAndTheOtherIsTriedLessAndLessOften) {
  for (const bool poolFaster : {true, false}) {
    SplitTimer t;
    const double fast = 1e-9, slow = 6e-9;
    const std::vector<Runner> chosen =
        feed(t, 4 + 700, 20000, poolFaster ? fast : slow, poolFaster ? slow : fast);
    // Both are timed twice first: the pool, then the caller.
    EXPECT_EQ(
        std::vector<Runner>(chosen.begin(), chosen.begin() + 4),
        (std::vector<Runner>{Runner::kPool, Runner::kPool, Runner::kCaller, Runner::kCaller}));
    // Then the slower one every 8th job, then every 16th, 32nd ... up to every 256th.
    const Runner slower = poolFaster ? Runner::kCaller : Runner::kPool;
    const std::vector<int> at = tries(chosen, slower, 4);
    const std::vector<int> want{7,
                                7 + 16,
                                7 + 16 + 32,
                                7 + 16 + 32 + 64,
                                7 + 16 + 32 + 64 + 128,
                                7 + 16 + 32 + 64 + 128 + 256};
    EXPECT_EQ(at, want) << poolFaster;
  }
}

TEST(SplitTimer, WhenTheLoadTurnsTheOtherRunnerTakesOverAtItsNextTry) {
  SplitTimer t;
  feed(t, 4 + 100, 20000, 1e-9, 5e-9);  // an idle machine: the pool
  EXPECT_EQ(t.choose(20000), Runner::kPool);
  t.record(20000, Runner::kPool, 20000 * 1e-9);
  // The machine gets busy: the pool's jobs take 8 times the caller's. The smoothed times
  // follow within a few jobs and the caller takes over.
  const std::vector<Runner> busy = feed(t, 60, 20000, 40e-9, 5e-9);
  EXPECT_EQ(busy[1], Runner::kCaller);  // one slow job turns it
  EXPECT_LE(std::count(busy.end() - 40, busy.end(), Runner::kPool), 1);
  // Idle again: the pool, tried at the next probe (at most 256 jobs away), wins it back.
  const std::vector<Runner> idle = feed(t, 400, 20000, 1e-9, 5e-9);
  EXPECT_LE(std::count(idle.end() - 100, idle.end(), Runner::kCaller), 4);
  // Each size learns on its own: a size never timed starts with the pool.
  EXPECT_EQ(t.choose(5'000'000), Runner::kPool);
}

TEST(SplitTimer, BothRunnersStampTheSameBytesAndNoiseStaysInTheDab) {
  for (const int noise : {0, 40}) {
    std::vector<std::vector<uint8_t>> results;
    for (const Runner favoured : {Runner::kPool, Runner::kCaller}) {
      SplitTimer t;
      // Taught that the favoured runner is ten times faster at every size.
      for (int64_t pixels = 1 << 10; pixels < (1 << 20); pixels *= 2)
        for (int k = 0; k < 4; ++k) {
          const Runner r = t.choose(pixels);
          t.record(pixels, r, r == favoured ? 1e-3 : 1e-2);
        }
      qxshared::JkissState generator;
      WorkerPool pool(8);
      StampContext context{1, &generator, &pool, 8, &t};
      std::vector<uint8_t> bytes(300 * 300, 255);
      const RasterCanvas canvas{0, 300, 300, 0, 72, 300, 300, bytes.data()};
      // Dabs of 250 and 230 pixels span some 230 x 230 pixels: split over 8 tiles.
      for (const BrushStamp& d :
           {BrushStamp{150, 150, 250, 1, 1, 0}, {140, 160, 230, 0.6, 0.5, 0.7}})
        ASSERT_TRUE(stampBrushStroke(d, 30, noise, canvas, context));
      EXPECT_EQ(pool.threadsStarted(), favoured == Runner::kPool ? 8u : 0u) << noise;
      EXPECT_EQ(bytes[150 * 300 + 150], 0) << noise;
      EXPECT_EQ(bytes[0], 255) << noise;
      results.push_back(bytes);
    }
    if (noise == 0) EXPECT_EQ(results[0], results[1]);
  }
}

}  // namespace
}  // namespace mottlex
