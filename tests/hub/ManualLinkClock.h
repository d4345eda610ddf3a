// A link clock that stands still until the test moves it: the link's reconnect waits end
// only when the test says their time has come, and the test reads every wait asked for.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "envoy/LinkClock.h"

namespace hubtest {

class ManualLinkClock final : public envoy::LinkClock {
 public:
  time_point now() override {
    std::lock_guard lock(mutex_);
    return now_;
  }

  bool waitUntil(time_point due, std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                 const std::function<bool()>& stop) override {
    {
      std::lock_guard own(mutex_);
      waits_.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(due - now_));
      ++waiting_;
    }
    // advance() runs on the test's thread and cannot take the link's mutex, so a notify from
    // it could fall between a look at the clock and the wait: the waiter looks again every
    // kLookAgain of real time instead.
    bool reached = false;
    while (!stop() && !(reached = now() >= due)) cv.wait_for(lock, kLookAgain);
    std::lock_guard own(mutex_);
    --waiting_;
    return reached;
  }

  void advance(std::chrono::milliseconds by) {
    std::lock_guard lock(mutex_);
    now_ += by;
  }
  // Every wait asked for so far, in order, as the time between the asking and its end.
  std::vector<std::chrono::milliseconds> waits() {
    std::lock_guard lock(mutex_);
    return waits_;
  }
  std::size_t waiting() {
    std::lock_guard lock(mutex_);
    return waiting_;
  }

 private:
  static constexpr std::chrono::milliseconds kLookAgain{1};
  std::mutex mutex_;
  time_point now_{};
  std::vector<std::chrono::milliseconds> waits_;
  std::size_t waiting_ = 0;
};

}  // namespace hubtest
