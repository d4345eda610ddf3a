// The two client connections to the companion application (tray and ui): connecting
// with retries, waiting for the companion's named event, writing, handing received
// messages to the main thread, and reconnecting after a close.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "plugin_base/Envoy.h"
#include "pluginbase/MessageWindow.h"
#include "uvcomms/Names.h"
#include "uvcomms/Piper.h"

namespace envoy {

inline constexpr const char* kPipeNamespace = "com.qx.core";

struct LinkSettings {
  std::string ns = kPipeNamespace;
  uvcomms::ConnectSettings connect;
  // Defaults, with QX_HUB_CONNECT_ATTEMPTS and QX_HUB_CONNECT_DELAY_MS applied.
  static LinkSettings fromEnvironment();
};

// One thread that runs the connection's background tasks one after the other.
class SerialWorker {
 public:
  SerialWorker();
  ~SerialWorker();  // finishes the running task, drops the others, joins
  void post(std::move_only_function<void()> task);

 private:
  void run();
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::move_only_function<void()>> tasks_;
  bool stop_ = false;
  std::thread thread_;
};

class CommsBase : public uvcomms::PiperDelegate, public std::enable_shared_from_this<CommsBase> {
 public:
  CommsBase(pluginbase::MessageWindow& window, LinkSettings settings);
  ~CommsBase() override;

  // Starts a series of connection attempts in the background.
  void tryConnect();
  // Starts a write (never waits for the pipe); false when there is no pipe.
  virtual bool send(std::string text);
  bool isConnected() const { return id_.load() != -1; }
  // Base: destroys the request uncompleted and answers false.
  virtual bool sendOrQueue(std::unique_ptr<detail::SendRequest> request);
  // Stops the pipe loop and returns once it has stopped; nothing reaches the
  // connection afterwards.
  void close();
  virtual std::string socketName() const = 0;
  // Stops everything (close without the log line); answers whether a pipe loop ran.
  bool stopLink();

  // PiperDelegate
  void onPiperStarted(uvcomms::Piper&) override {}
  void onPiperStopped() override;
  void onMessage(long long connection, uvcomms::CollectorT<uvcomms::dt::ReadBuffer>& collector) override;

 protected:
  // Runs f on the main thread unless the connection has gone or closed by then.
  template <class F>
  void postMain(F f) {
    std::weak_ptr<CommsBase> weak = weak_from_this();
    window_.post([weak, f = std::move(f)]() mutable {
      auto self = weak.lock();
      if (self && !self->closed_.load()) f(*self);
    });
  }

 private:
  void connectSeries();
  void startEventWait();
  std::shared_ptr<uvcomms::Piper> piper();

  pluginbase::MessageWindow& window_;
  LinkSettings settings_;
  std::atomic<long long> id_{-1};
  std::atomic<bool> closed_{false};

  std::mutex piperMutex_;
  std::shared_ptr<uvcomms::Piper> piper_;

  std::mutex stopMutex_;
  std::condition_variable stopCv_;
  bool piperStopped_ = false;

  std::mutex eventMutex_;
  std::shared_ptr<uvcomms::StopEvent> eventStop_;
  std::thread eventWaiter_;

  SerialWorker worker_;  // last: joined first
};

class TrayComms : public CommsBase {
 public:
  using CommsBase::CommsBase;
  ~TrayComms() override { stopLink(); }
  std::string socketName() const override { return "tray.socket"; }
  void onNewConnection(long long listener, long long connection) override;
  void onPipeClosed(long long connection, std::error_code status) override;
};

class UIComms : public CommsBase {
 public:
  using CommsBase::CommsBase;
  ~UIComms() override { stopLink(); }
  std::string socketName() const override { return "ui.socket"; }
  void onNewConnection(long long listener, long long connection) override;
  void onPipeClosed(long long connection, std::error_code status) override;
  bool sendOrQueue(std::unique_ptr<detail::SendRequest> request) override;
  // Main thread: writes the queued requests in order.
  void flushPending();
  std::size_t pendingCount() const { return pending_.size(); }

 private:
  std::deque<std::unique_ptr<detail::SendRequest>> pending_;  // main thread only
};

}  // namespace envoy
