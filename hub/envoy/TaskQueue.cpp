#include "envoy/TaskQueue.h"

#include <fmt/core.h>

#include <exception>

#include "envoy/Log.h"

namespace envoy {

TaskQueue& TaskQueue::instance() {
  static TaskQueue* queue = new TaskQueue;  // never destroyed while the module is loaded
  return *queue;
}

bool TaskQueue::post(std::unique_ptr<rloop::ITask> task) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
  }
  compat::ThreadId id = thread_.load();
  return id != 0 && compat::postThreadMessage(id, kRunTasksMessage);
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

bool postTask(std::unique_ptr<rloop::ITask> task) { return TaskQueue::instance().post(std::move(task)); }

bool postQuit() {
  compat::ThreadId id = TaskQueue::instance().thread();
  return id != 0 && compat::postThreadMessage(id, compat::kQuitMessage);
}

void runTaskLoop() {
  uint32_t message = 0;
  while (compat::getMessage(message) > 0) {
    if (message == kRunTasksMessage) TaskQueue::instance().runBatch();
  }
}

}  // namespace envoy
