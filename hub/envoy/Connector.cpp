#include "envoy/Connector.h"

#include <fmt/core.h>
#include <windows.h>

#include <chrono>
#include <thread>

#include "envoy/Log.h"
#include "envoy/TaskQueue.h"
#include "uvcomms/Names.h"

namespace envoy::connector {

namespace {

// A refused pipe folder is mended by hand, if at all: looked at twice a second, and the
// stop flag every few milliseconds meanwhile, so that a stop stays prompt.
constexpr std::chrono::milliseconds kFolderRetry{500};
constexpr std::chrono::milliseconds kStopLook{5};

std::error_code connectionThread(std::shared_ptr<context> ctx) {
  // The thread's message queue exists from its first message call on, as on Windows.
  MSG peek{};
  PeekMessageW(&peek, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  bool refused = false;  // the folder was refused last time round (said once)
  while (!ctx->stop.load()) {
    if (auto ec = uvcomms::preparePipeNamespace(ctx->settings.ns)) {
      // A folder that others may open (or that is not ours) could hold another user's
      // socket in the companion's place: no link is made through it, as a peer of another
      // user is refused; it is looked at again until it is mended or the link stops.
      if (!refused)
        hublog::err(
            fmt::format("Cannot prepare the pipe folder, no link made: {}\n", ec.message()));
      refused = true;
      const auto until = std::chrono::steady_clock::now() + kFolderRetry;
      while (!ctx->stop.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(kStopLook);
      continue;
    }
    if (refused) hublog::out("The pipe folder is private again.\n");
    refused = false;
    // Record the thread before testing the stop flag again, so that a stop request
    // either finds the thread or is seen here.
    TaskQueue::instance().setThread(GetCurrentThreadId());

    auto tray = std::make_shared<TrayComms>(ctx->window, ctx->settings, ctx->tally);
    auto ui = std::make_shared<UIComms>(ctx->window, ctx->settings, ctx->tally);
    auto cycle = std::make_shared<comms::context>(comms::context{tray, ui});
    tray->tryConnect();
    ui->tryConnect();
    {
      std::lock_guard lock(ctx->mutex);
      ctx->published = cycle;
    }
    if (!ctx->stop.load()) runTaskLoop();
    {
      std::lock_guard lock(ctx->mutex);
      ctx->published.reset();
    }
    tray->close();
    ui->close();
  }
  TaskQueue::instance().setThread(0);  // the queue goes with the thread
  return std::error_code(0, std::generic_category());
}

}  // namespace

std::future<std::error_code> run_background_connection_loop(std::shared_ptr<context> ctx) {
  return std::async(std::launch::async, connectionThread, std::move(ctx));
}

void stop(context& ctx) {
  ctx.stop.store(true);
  postQuit();
  if (ctx.thread.valid()) ctx.thread.wait();
}

}  // namespace envoy::connector
