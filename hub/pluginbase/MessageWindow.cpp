#include "pluginbase/MessageWindow.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <vector>

namespace pluginbase {

namespace {

// The module's windows (the stand-in for the window class and its windows).
struct Registry {
  std::mutex mutex;
  std::vector<MessageWindow*> windows;
  int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
};

Registry& registry() {
  static Registry* r = new Registry;  // lives as long as the module
  return *r;
}

void wake() {
  uint64_t one = 1;
  [[maybe_unused]] auto n = ::write(registry().wake, &one, sizeof one);
}

void clearWake() {
  uint64_t value = 0;
  [[maybe_unused]] auto n = ::read(registry().wake, &value, sizeof value);
}

}  // namespace

MessageWindow::MessageWindow() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.windows.push_back(this);
}

MessageWindow::~MessageWindow() {
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.windows.erase(std::remove(r.windows.begin(), r.windows.end(), this), r.windows.end());
  }
  std::deque<UniqueCallback> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(queue_);
  }
}

void MessageWindow::post(UniqueCallback callback) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
  }
  wake();
}

std::size_t MessageWindow::drain() {
  std::size_t ran = 0;
  for (;;) {
    UniqueCallback callback;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return ran;
      callback = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      callback.run();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "MessageWindow: a callback failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "MessageWindow: a callback failed\n");
    }
    ++ran;
  }
}

std::size_t MessageWindow::pumpAll() {
  clearWake();
  std::vector<MessageWindow*> windows;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    windows = r.windows;
  }
  std::size_t ran = 0;
  for (MessageWindow* w : windows) ran += w->drain();
  return ran;
}

int MessageWindow::wakeHandle() { return registry().wake; }

}  // namespace pluginbase
