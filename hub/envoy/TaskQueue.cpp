#include "envoy/TaskQueue.h"

#include <fmt/core.h>
#include <windows.h>

#include <exception>

#include "envoy/Log.h"

namespace envoy {

TaskQueue& TaskQueue::instance() {
  // Never destroyed while the module is loaded; the host may unload the module, and then
  // it goes with it (the connection thread has ended by then).
  static TaskQueue queue;
  return queue;
}

bool TaskQueue::post(std::unique_ptr<rloop::ITask> task) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
  }
  ThreadId id = thread_.load();
  return id != 0 && PostThreadMessageW(id, kRunTasksMessage, 0, 0);
}

void TaskQueue::runBatch() {
  running_.clear();
  {
    std::lock_guard lock(mutex_);
    std::swap(pending_, running_);
  }
  for (auto& task : running_) {
    try {
      task->run();
    } catch (const std::exception& e) {
      hublog::err(fmt::format("Connection task failed: {}\n", e.what()));
    }
  }
  running_.clear();
}

bool postTask(std::unique_ptr<rloop::ITask> task) {
  return TaskQueue::instance().post(std::move(task));
}

bool postQuit() {
  ThreadId id = TaskQueue::instance().thread();
  return id != 0 && PostThreadMessageW(id, WM_QUIT, 0, 0);
}

void runTaskLoop() {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.hwnd == nullptr && message.message == kRunTasksMessage)
      TaskQueue::instance().runBatch();
  }
}

}  // namespace envoy
