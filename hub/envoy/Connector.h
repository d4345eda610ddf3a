// The connection thread: builds the tray and ui connections, publishes them for the
// routing, runs the task loop, and rebuilds or stops the connections on request.
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>

#include "envoy/Comms.h"

namespace envoy {

namespace comms {
// The connections of one cycle of the connection thread.
struct context {
  std::shared_ptr<TrayComms> tray;
  std::shared_ptr<UIComms> ui;
};
}  // namespace comms

namespace connector {

struct context {
  context(pluginbase::MessageWindow& window, LinkSettings settings)
      : window(window), settings(std::move(settings)) {}

  std::atomic<bool> stop{false};
  std::future<std::error_code> thread;
  std::mutex mutex;
  std::shared_ptr<comms::context> published;  // while the task loop runs
  // Lost messages of every connection this link built.
  const std::shared_ptr<LinkTally> tally = std::make_shared<LinkTally>();

  pluginbase::MessageWindow& window;
  const LinkSettings settings;

  std::shared_ptr<comms::context> connections() {
    std::lock_guard lock(mutex);
    return published;
  }
};

// Starts the connection thread; the future is ready when it has ended.
std::future<std::error_code> run_background_connection_loop(std::shared_ptr<context> ctx);

// Sets the stop flag, ends the task loop and waits for the thread.
void stop(context& ctx);

}  // namespace connector
}  // namespace envoy
