// The brushes' one pool of worker threads. It is started the first time a job needs more
// than the calling thread and lives until the module shuts down (or the pool is
// destroyed), so no thread is started per dab or per preview band. The workers take a
// job's tasks in their order (a free worker takes the next one), the caller takes them
// too, and returns when all are done.
// When the threads cannot be started the tasks run on the calling thread, in order, with
// the same result: the tasks write disjoint bytes and never depend on which thread runs
// them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mottlex {

// The most workers a job is spread over (and the most the pool starts).
inline constexpr size_t kMaxBrushWorkers = 16;

class WorkerPool {
 public:
  // `workers` threads at most (capped at kMaxBrushWorkers); none are started yet.
  explicit WorkerPool(size_t workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  size_t capacity() const { return capacity_; }
  // Runs task(0) .. task(count - 1) and returns when every one has finished. With more
  // tasks than workers the extra ones wait for a free worker. The first exception a task
  // throws is thrown again here after the others finished.
  void run(size_t count, const std::function<void(size_t)>& task);
  // Ends the workers (they finish nothing new); a later run starts them again.
  void stop();

  // Threads started over the pool's life (the benchmarks and tests count them).
  size_t threadsStarted() const { return started_; }
  // Whether the last start failed and jobs run on the calling thread.
  bool runsInline() const { return inline_; }
  // For tests: the next start fails as a thread start would (the fallback path).
  void failNextStart() { failNextStart_ = true; }

 private:
  void start();
  void workerLoop(size_t index);

  size_t capacity_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(size_t)>* task_ = nullptr;
  size_t count_ = 0, next_ = 0, finished_ = 0;
  size_t generation_ = 0;
  bool stopping_ = false;
  std::exception_ptr error_;
  size_t started_ = 0;
  bool inline_ = false, failNextStart_ = false;
};

// The processor count the brushes split their work by: the system's, at least 1, at most
// kMaxBrushWorkers.
size_t brushProcessorCount();
// The module's pool (capacity brushProcessorCount()); made on first use.
WorkerPool& brushWorkerPool();
// Ends the module's pool's threads (the module's shut-down).
void stopBrushWorkerPool();

}  // namespace mottlex
