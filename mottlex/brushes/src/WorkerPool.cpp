/*
 * Runs counted jobs on threads that start at the first run of two or more jobs. run() publishes
 * the job under the mutex; workers and caller then draw indices from one shared counter, and the
 * caller waits until all have finished. The counters, the task pointer and the first error are
 * guarded by that mutex. When threads cannot start, the jobs run in order on the caller.
 */
#include "mottlex/brushes/WorkerPool.h"

#include <algorithm>
#include <memory>
#include <system_error>

namespace mottlex {

WorkerPool::WorkerPool(size_t workers)
    : capacity_(std::clamp<size_t>(workers, 1, kMaxBrushWorkers)) {}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::start() {
  inline_ = false;
  try {
    if (failNextStart_) {
      failNextStart_ = false;
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    while (threads_.size() < capacity_) {
      const size_t index = threads_.size();
      threads_.emplace_back([this, index] { workerLoop(index); });
      ++started_;
    }
  } catch (const std::system_error&) {
    // Whatever did start is ended again; the jobs run on the calling thread from now on.
    stop();
    inline_ = true;
  }
}

void WorkerPool::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  // Cleared after the joins so that a later run() can start threads again; cleared sooner, a
  // worker that had not yet woken would miss it and its join would hang.
  std::lock_guard lock(mutex_);
  stopping_ = false;
}

void WorkerPool::workerLoop(size_t) {
  size_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    // A worker that wakes after the job is over finds both counts at 0 and goes back to waiting.
    wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && next_ < count_); });
    if (stopping_) return;
    while (next_ < count_) {
      const size_t i = next_++;
      const std::function<void(size_t)>* task = task_;
      lock.unlock();
      std::exception_ptr error;
      try {
        (*task)(i);
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      if (error && !error_) error_ = error;
      if (++finished_ == count_) done_.notify_all();
    }
    seen = generation_;
  }
}

void WorkerPool::run(size_t count, const std::function<void(size_t)>& task) {
  if (count == 0) return;
  if (count > 1 && threads_.empty() && !inline_) start();
  // Here an exception leaves at once and skips the remaining indices; with threads the rest still
  // run and the first error is rethrown at the end.
  if (count == 1 || threads_.empty()) {
    for (size_t i = 0; i < count; ++i) task(i);
    return;
  }
  std::unique_lock lock(mutex_);
  task_ = &task;
  count_ = count;
  next_ = 0;
  finished_ = 0;
  error_ = nullptr;
  ++generation_;
  wake_.notify_all();
  // The caller takes tasks too: workers that wait for a core leave theirs to it.
  while (next_ < count_) {
    const size_t i = next_++;
    lock.unlock();
    std::exception_ptr error;
    try {
      task(i);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    if (error && !error_) error_ = error;
    ++finished_;
  }
  // Workers may still be inside their last index. Waiting for them keeps the caller's `task` alive
  // as long as a worker can call it.
  done_.wait(lock, [&] { return finished_ == count_; });
  task_ = nullptr;
  count_ = next_ = finished_ = 0;
  if (error_) {
    std::exception_ptr error = error_;
    error_ = nullptr;
    lock.unlock();
    std::rethrow_exception(error);
  }
}

size_t brushProcessorCount() {
  const unsigned n = std::thread::hardware_concurrency();
  return std::clamp<size_t>(n == 0 ? 1 : n, 1, kMaxBrushWorkers);
}

namespace {
std::unique_ptr<WorkerPool>& modulePool() {
  static std::unique_ptr<WorkerPool> pool;
  return pool;
}
}  // namespace

WorkerPool& brushWorkerPool() {
  std::unique_ptr<WorkerPool>& pool = modulePool();
  if (!pool) pool = std::make_unique<WorkerPool>(brushProcessorCount());
  return *pool;
}

void stopBrushWorkerPool() {
  if (modulePool()) modulePool()->stop();
}

}  // namespace mottlex
