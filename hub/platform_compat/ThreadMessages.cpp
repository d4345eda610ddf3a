#include "ThreadMessages.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace compat {

namespace {

struct Queue {
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<uint32_t> messages;
};

struct Registry {
  std::mutex mutex;
  std::unordered_map<ThreadId, std::shared_ptr<Queue>> queues;
};

Registry& registry() {
  static Registry* r = new Registry;  // outlives every thread that may still post
  return *r;
}

std::shared_ptr<Queue> find(ThreadId id) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.queues.find(id);
  return it == r.queues.end() ? nullptr : it->second;
}

}  // namespace

ThreadId currentThreadId() {
  static std::atomic<ThreadId> next{1};
  thread_local ThreadId id = next.fetch_add(1);
  return id;
}

void ensureMessageQueue() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto& q = r.queues[currentThreadId()];
  if (!q) q = std::make_shared<Queue>();
}

void dropMessageQueue() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.queues.erase(currentThreadId());
}

bool postThreadMessage(ThreadId thread, uint32_t message) {
  auto q = find(thread);
  if (!q) return false;
  {
    std::lock_guard lock(q->mutex);
    q->messages.push_back(message);
  }
  q->cv.notify_one();
  return true;
}

int getMessage(uint32_t& message) {
  ensureMessageQueue();
  auto q = find(currentThreadId());
  std::unique_lock lock(q->mutex);
  q->cv.wait(lock, [&] { return !q->messages.empty(); });
  message = q->messages.front();
  q->messages.pop_front();
  return message == kQuitMessage ? 0 : 1;
}

}  // namespace compat
