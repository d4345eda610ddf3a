// The clock the link's reconnect waits run on. The product waits on the steady clock; a
// test hands the link a clock it moves by hand, so that back-offs of seconds are checked
// in no time and without racing the real clock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace envoy {

class LinkClock {
 public:
  using time_point = std::chrono::steady_clock::time_point;
  virtual ~LinkClock() = default;
  virtual time_point now() = 0;
  // The next try waits here, on the connection's background thread: blocks, with `lock`
  // held on the mutex that guards what `stop` reads, until the clock reaches `due` or
  // `stop` answers true (whoever makes it true notifies `cv` under that mutex). Answers
  // false when stopped.
  virtual bool waitUntil(time_point due, std::unique_lock<std::mutex>& lock,
                         std::condition_variable& cv, const std::function<bool()>& stop) = 0;
};

// The product's clock: the steady clock, one for every link.
std::shared_ptr<LinkClock> steadyLinkClock();

}  // namespace envoy
