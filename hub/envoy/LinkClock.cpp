/*
 * Runs link waits on the real steady clock, through one stateless instance shared by all callers.
 */
#include "envoy/LinkClock.h"

namespace envoy {

namespace {

class SteadyLinkClock final : public LinkClock {
 public:
  time_point now() override { return std::chrono::steady_clock::now(); }
  bool waitUntil(time_point due, std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                 const std::function<bool()>& stop) override {
    // The predicate's last value decides: a stop already true at the due time still answers false.
    return !cv.wait_until(lock, due, stop);
  }
};

}  // namespace

std::shared_ptr<LinkClock> steadyLinkClock() {
  static const std::shared_ptr<LinkClock> clock = std::make_shared<SteadyLinkClock>();
  return clock;
}

}  // namespace envoy
