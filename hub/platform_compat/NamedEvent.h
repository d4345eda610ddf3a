// Stand-in for the named events that the companion application signals across
// processes: a FIFO in the private pipe folder. A signal is one byte written to it; the
// signaller keeps the FIFO open so that a signal made before anybody waits is kept.
#pragma once

#include <filesystem>
#include <system_error>

namespace compat {

// A flag that threads blocked in waitNamedEvent also watch (an eventfd).
class StopSignal {
 public:
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;
  void raise();
  void reset();
  bool raised() const;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Creates the event if needed and waits without time limit until it is signalled or
// `stop` is raised. Answers 0 when signalled, ECANCELED when stopped, otherwise the
// errno of the failing call (also when the path is not a FIFO of this user).
int waitNamedEvent(const std::filesystem::path& path, const StopSignal& stop);

// The signalling end (the companion application).
class NamedEventSignaller {
 public:
  explicit NamedEventSignaller(std::filesystem::path path);
  ~NamedEventSignaller();
  NamedEventSignaller(const NamedEventSignaller&) = delete;
  NamedEventSignaller& operator=(const NamedEventSignaller&) = delete;
  std::error_code signal();

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace compat
