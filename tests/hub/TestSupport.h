// Shared helpers of the hub tests: a private pipe folder per test and condition waits.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Companion.h"
#include "TempFolder.h"

namespace hubtest {

inline constexpr std::chrono::seconds kLongWait{30};

// A fresh folder (0700) that QX_PIPE_DIR names while the object lives.
class PipeFolder {
 public:
  PipeFolder() { ::setenv("QX_PIPE_DIR", folder_.path().c_str(), 1); }
  ~PipeFolder() { ::unsetenv("QX_PIPE_DIR"); }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  qxtest::TempFolder folder_{"qxhub-test"};
};

// A companion stand-in that keeps the frames it receives, for tests that read them.
inline qxcompanion::Options keepingFrames() {
  qxcompanion::Options options;
  options.keepFrames = true;
  return options;
}

// Polls a condition until it holds or the timeout passes.
inline bool eventually(const std::function<bool()>& cond,
                       std::chrono::milliseconds timeout = kLongWait) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace hubtest
