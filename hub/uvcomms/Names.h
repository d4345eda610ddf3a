// Names of the companion link's pipes and events, and the wait for a named event.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "platform_compat/NamedEvent.h"

namespace uvcomms {

// The local path of the pipe `socketName` in the pipe namespace `ns` (a socket in the
// namespace's private folder).
std::string pipePath(const std::string& ns, const std::string& socketName);

// The name of the event that announces that the pipe is ready: ns, "-", socket name.
std::string eventName(const std::string& ns, const std::string& socketName);

// Creates the namespace's private folder (or checks an existing one).
std::error_code preparePipeNamespace(const std::string& ns);

// Starts a thread that waits for the named event of namespace `ns` or for `stop`, then
// calls callback once on that thread: 0 when the event was signalled, ECANCELED when
// stopped, otherwise the error of creating or waiting for the event. The caller joins
// the returned thread. Throws std::system_error when the thread cannot be started.
std::thread waitForNamedEvent(const std::string& ns, const std::string& name,
                              std::shared_ptr<compat::StopSignal> stop,
                              std::function<void(int)> callback);

}  // namespace uvcomms
