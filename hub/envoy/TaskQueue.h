// Work for the connection thread: a queue that other threads post to, drained by the
// connection thread's task loop when it receives the run-tasks thread message.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform_compat/ThreadMessages.h"

namespace envoy {

namespace rloop {

class ITask {
 public:
  virtual ~ITask() = default;
  virtual void run() = 0;
};

template <class F>
class TaskImpl : public ITask {
 public:
  explicit TaskImpl(F f) : f_(std::move(f)) {}
  void run() override { f_(); }

 private:
  F f_;
};

template <class F>
std::unique_ptr<ITask> makeTask(F f) {
  return std::make_unique<TaskImpl<F>>(std::move(f));
}

}  // namespace rloop

inline constexpr uint32_t kRunTasksMessage = compat::kUserMessage + 1;  // 1025

class TaskQueue {
 public:
  static TaskQueue& instance();

  // Any thread: queues the task and wakes the connection thread; false when no
  // connection thread takes messages (the task then waits for a later batch).
  bool post(std::unique_ptr<rloop::ITask> task);
  // Connection thread: runs every task queued so far, in posting order.
  void runBatch();

  void setThread(compat::ThreadId id) { thread_.store(id); }
  compat::ThreadId thread() const { return thread_.load(); }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<rloop::ITask>> pending_;
  std::vector<std::unique_ptr<rloop::ITask>> running_;
  std::atomic<compat::ThreadId> thread_{0};
};

bool postTask(std::unique_ptr<rloop::ITask> task);
// Ends the connection thread's current task loop.
bool postQuit();
// Connection thread: runs batches until the quit message arrives.
void runTaskLoop();

}  // namespace envoy
