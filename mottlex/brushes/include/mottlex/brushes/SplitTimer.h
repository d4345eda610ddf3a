// Whether the worker pool or the calling thread alone finishes a dab's tiles sooner, learnt
// from the wall times of the recent dabs of about the same size. On an idle machine the pool
// wins above a few thousand pixels; on one whose cores are all busy its workers wait for a
// turn and the caller alone is faster. Without noise both runners give the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

namespace mottlex {

class SplitTimer {
 public:
  enum class Runner { kPool, kCaller };

  // The runner for the next job of `pixels` pixels. Until both runners were timed at that
  // size each is tried; then the faster one, and now and then the other again (the load
  // changes), less often each time the other loses again.
  Runner choose(int64_t pixels);
  // The wall time of a job that `runner` ran.
  void record(int64_t pixels, Runner runner, double seconds);

  // The first and the longest interval (jobs) between two tries of the slower runner.
  static constexpr uint32_t kFirstProbe = 8, kLongestProbe = 256;

 private:
  struct Size {
    double seconds[2] = {0, 0};  // per pixel, smoothed, by runner
    uint32_t runs[2] = {0, 0};
    uint32_t sinceProbe = 0, probeEvery = kFirstProbe;
    bool probing = false;
  };
  static size_t sizeClass(int64_t pixels);
  std::array<Size, 48> sizes_{};
  std::mutex mutex_;
};

// The brushes' one timer, shared by every stroke of the module.
SplitTimer& brushSplitTimer();

}  // namespace mottlex
