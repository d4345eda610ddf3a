// A FIFO for tests of code that must never read one, and a watchdog that keeps such a
// test from hanging: code that opens the FIFO and waits on it is fed zero bytes once the
// watchdog's time is up (so that its reading ends, at the end of what it was given or of
// a record of zeros), and the test then sees fired() and fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace qxtest {

// Makes a FIFO at `path` (its folder made first); false when it cannot be made.
inline bool makeFifo(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  return ::mkfifo(path.c_str(), 0600) == 0;
}

class FifoWatchdog {
 public:
  // Far longer than any settings file takes to open and read, far shorter than the
  // suite's timeout.
  static constexpr std::chrono::seconds kPatience{5};

  explicit FifoWatchdog(std::filesystem::path fifo)
      : fifo_(std::move(fifo)), thread_([this] { watch(); }) {}
  ~FifoWatchdog() { finish(); }
  FifoWatchdog(const FifoWatchdog&) = delete;
  FifoWatchdog& operator=(const FifoWatchdog&) = delete;

  // Ends the watch (the code under test returned); answers whether the watchdog had to
  // feed the FIFO, that is whether the code waited on it.
  bool finish() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    return fired_;
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, kPatience, [this] { return done_; })) return;
    fired_ = true;
    // A writer that does not wait: it opens only while a reader holds the FIFO.
    const std::vector<char> zeros(1 << 16, 0);
    while (!done_) {
      lock.unlock();
      const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        static_cast<void>(::write(fd, zeros.data(), zeros.size()));
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      lock.lock();
    }
  }

  std::filesystem::path fifo_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::atomic<bool> fired_{false};
  std::thread thread_;
};

}  // namespace qxtest
