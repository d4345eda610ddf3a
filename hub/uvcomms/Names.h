// Names of the companion link's pipes and events, who is at the other end of a pipe, and
// the wait for a named event. The names and the peer's identity are the platform's
// (NamesPosix.cpp over the Windows stand-in's pipe folder and SO_PEERCRED,
// NamesWindows.cpp over named pipes and access tokens); the rest is shared (Names.cpp).
#pragma once

#include <uv.h>

#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

namespace uvcomms {

// The pipe `socketName` in the pipe namespace `ns`, which is private to the user: "\\.\pipe\",
// ns, "\", socket name (the stand-in's pipe folder is the user's; on Windows the user's SID
// joins the namespace).
std::string pipePath(const std::string& ns, const std::string& socketName);

// The name of the event that announces that the pipe is ready: ns, "-", socket name (on
// Windows in the session's "Local\" namespace, with the user's SID).
std::string eventName(const std::string& ns, const std::string& socketName);

// Creates the namespace's private folder (or checks an existing one).
std::error_code preparePipeNamespace(const std::string& ns);

// What libuv connects to for the pipe `name`: the local socket that stands for it here, the
// name itself on Windows. Empty when the platform cannot address it (too long).
std::string pipeEndpoint(const std::string& name);

// A user as the platform names it: the numeric user id here, the SID text on Windows.
using UserId = std::string;

// The user this process runs as (its effective user, or its token's user).
UserId currentUser();

// The user running the process at the other end of the connected pipe `pipe` (what
// uv_fileno answers for it); empty when it cannot be told.
UserId pipePeerUser(uv_os_fd_t pipe);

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
