// Work for the connection thread: a queue that other threads post to, drained by the
// connection thread's task loop when it receives the run-tasks thread message (a
// Windows thread message: PostThreadMessageW, GetMessageW).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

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

// A Windows thread id (DWORD); 0 names no thread.
using ThreadId = uint32_t;

inline constexpr uint32_t kRunTasksMessage = 0x0400 + 1;  // WM_USER + 1 = 1025

class TaskQueue {
 public:
  static TaskQueue& instance();

  // Any thread: queues the task and wakes the connection thread; false when no
  // connection thread takes messages (the task then waits for a later batch).
  bool post(std::unique_ptr<rloop::ITask> task);
  // Connection thread: runs every task queued so far, in posting order.
  void runBatch();

  void setThread(ThreadId id) { thread_.store(id); }
  ThreadId thread() const { return thread_.load(); }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<rloop::ITask>> pending_;
  std::vector<std::unique_ptr<rloop::ITask>> running_;
  std::atomic<ThreadId> thread_{0};
};

bool postTask(std::unique_ptr<rloop::ITask> task);
// Ends the connection thread's current task loop.
bool postQuit();
// Connection thread: runs batches until the quit message arrives.
void runTaskLoop();

}  // namespace envoy
