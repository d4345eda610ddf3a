// Names of the companion link's pipes and events, and the wait for a named event.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

namespace uvcomms {

// The pipe `socketName` in the pipe namespace `ns`: "\\.\pipe\", ns, "\", socket name.
// The Piper finds the pipe's local socket through the Windows stand-in's pipe folder.
std::string pipePath(const std::string& ns, const std::string& socketName);

// The name of the event that announces that the pipe is ready: ns, "-", socket name.
std::string eventName(const std::string& ns, const std::string& socketName);

// Creates the namespace's private folder (or checks an existing one).
std::error_code preparePipeNamespace(const std::string& ns);

// An unnamed manual-reset event (a Windows event of the stand-in) that ends waits for
// named events.
class StopEvent {
 public:
  StopEvent();  // throws std::system_error when the event cannot be made
  ~StopEvent();
  StopEvent(const StopEvent&) = delete;
  StopEvent& operator=(const StopEvent&) = delete;
  void raise();
  void* handle() const { return handle_; }

 private:
  void* handle_ = nullptr;  // HANDLE
};

// The result of a wait that `stop` ended (ERROR_CANCELLED).
inline constexpr int kWaitCancelled = 1223;

// Starts a thread that waits for the named event `name` (created or opened as an
// auto-reset event, so that the wait takes the signal) or for `stop`, then calls
// callback once on that thread: 0 when the event was signalled, kWaitCancelled when
// stopped, otherwise the Windows error of creating or waiting for the event. The caller
// joins the returned thread. Throws std::system_error when the thread cannot be started.
std::thread waitForNamedEvent(const std::string& name, std::shared_ptr<StopEvent> stop,
                              std::function<void(int)> callback);

}  // namespace uvcomms
