#include "mottlex/brushes/SplitTimer.h"

#include <bit>

namespace mottlex {

namespace {

// Runs of each runner before the choice follows the times.
constexpr uint32_t kWarmRuns = 2;
// The weight of a new time in the smoothed one.
constexpr double kNewWeight = 0.25;

size_t index(SplitTimer::Runner r) { return r == SplitTimer::Runner::kPool ? 0 : 1; }
SplitTimer::Runner other(SplitTimer::Runner r) {
  return r == SplitTimer::Runner::kPool ? SplitTimer::Runner::kCaller : SplitTimer::Runner::kPool;
}

}  // namespace

size_t SplitTimer::sizeClass(int64_t pixels) {
  const auto n = static_cast<uint64_t>(pixels < 1 ? 1 : pixels);
  const size_t c = static_cast<size_t>(std::bit_width(n));
  return c < 48 ? c : 47;
}

SplitTimer::Runner SplitTimer::choose(int64_t pixels) {
  std::lock_guard lock(mutex_);
  Size& s = sizes_[sizeClass(pixels)];
  s.probing = false;
  if (s.runs[0] < kWarmRuns) return Runner::kPool;
  if (s.runs[1] < kWarmRuns) return Runner::kCaller;
  const Runner faster = s.seconds[0] <= s.seconds[1] ? Runner::kPool : Runner::kCaller;
  if (++s.sinceProbe < s.probeEvery) return faster;
  s.sinceProbe = 0;
  s.probing = true;
  return other(faster);
}

void SplitTimer::record(int64_t pixels, Runner runner, double seconds) {
  if (!(seconds >= 0) || pixels < 1) return;
  std::lock_guard lock(mutex_);
  Size& s = sizes_[sizeClass(pixels)];
  const size_t i = index(runner);
  const double perPixel = seconds / static_cast<double>(pixels);
  // A first time, or the time of a runner tried again after a while, replaces what was
  // known of it: the load may have changed since.
  s.seconds[i] = s.runs[i] == 0 || s.probing
                     ? perPixel
                     : s.seconds[i] + (perPixel - s.seconds[i]) * kNewWeight;
  ++s.runs[i];
  if (!s.probing) return;
  s.probing = false;
  // The other runner tried again: still slower, wait longer before the next try; faster,
  // it takes over and is watched closely again.
  const bool stillSlower = s.seconds[i] > s.seconds[1 - i];
  s.probeEvery = stillSlower ? (s.probeEvery * 2 < kLongestProbe ? s.probeEvery * 2 : kLongestProbe)
                             : kFirstProbe;
}

SplitTimer& brushSplitTimer() {
  static SplitTimer timer;
  return timer;
}

}  // namespace mottlex
