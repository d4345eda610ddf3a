// The application's timers over the host clock: the clock only moves when the host or a
// scenario advances it, and every due time passed sends "AI Timer"/"AI Go".
#include <algorithm>

#include "AppState.h"
#include "qxhost/Host.h"

namespace qxhost::app {
namespace {

// A period of 0 ticks is due at the next tick, as a period of 1.
int64_t ticksOf(int32_t period) { return std::max(period, 1); }

}  // namespace

void Timers::reset() {
  timers_.clear();
  clock_ = 0;
  msRemainder_ = 0;
}

HostTimerRec* Timers::timer(HostTimerHandle t) const { return recordOf(timers_, t); }

HostTimerHandle Timers::add(HostPluginRef owner, const char* name, int32_t period) {
  // A module that shut down and starts again gets its own timer back, with its handle.
  for (auto& had : timers_)
    if (had->owner == owner && had->name == name && !runningOwner(owner)) {
      had->period = period;
      had->active = true;
      had->due = clock_ + ticksOf(period);
      log("timer '" + std::string(name) + "' every " + std::to_string(period) + " tick(s) again");
      return had.get();
    }
  auto t = std::make_unique<HostTimerRec>();
  t->owner = owner;
  t->name = name;
  t->period = period;
  t->due = clock_ + ticksOf(period);
  HostTimerHandle handle = t.get();
  timers_.push_back(std::move(t));
  log("timer '" + std::string(name) + "' every " + std::to_string(period) + " tick(s)");
  return handle;
}

void Timers::setActive(HostTimerRec& t, bool active) {
  if (active && !t.active) t.due = clock_ + ticksOf(t.period);
  t.active = active;
}

void Timers::setPeriod(HostTimerRec& t, int32_t period) {
  t.period = period;
  t.due = clock_ + ticksOf(period);
}

void Timers::advance(int64_t ticks) {
  if (ticks <= 0) return;
  const int64_t end = clock_ + ticks;
  for (;;) {
    // The earliest due time among active timers, not after the end.
    int64_t next = end + 1;
    for (auto& t : timers_)
      if (t->active && t->due < next) next = t->due;
    if (next > end) break;
    clock_ = next;
    std::vector<HostTimerHandle> due;
    for (auto& t : timers_)
      if (t->active && t->due == next) due.push_back(t.get());
    for (HostTimerHandle handle : due) {
      HostTimerRec* t = timer(handle);
      // Stopped or rescheduled by an earlier timer's message at this tick.
      if (!t || !t->active || t->due != next) continue;
      t->due = next + ticksOf(t->period);
      Module* m = runningOwner(t->owner);
      if (!m) continue;
      HostTimerMessage msg{};
      msg.timer = handle;
      Host::current()->send(*m, hostmsg::kTimer, hostmsg::kGo, &msg.d);
    }
  }
  clock_ = end;
}

void Timers::advanceMilliseconds(int64_t ms) {
  // 60 ticks a second: the thousandths of a tick left over wait for the next call.
  if (ms <= 0) return;
  int64_t total = msRemainder_ + ms * 60;
  msRemainder_ = total % 1000;
  advance(total / 1000);
}

}  // namespace qxhost::app
