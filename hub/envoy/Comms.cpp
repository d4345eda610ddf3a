#include "envoy/Comms.h"

#include <fmt/core.h>

#include <cstdlib>

#include "envoy/Log.h"
#include "envoy/Registry.h"
#include "envoy/TaskQueue.h"
#include "uvcomms/Names.h"

namespace envoy {

LinkSettings LinkSettings::fromEnvironment() {
  LinkSettings s;
  if (const char* v = std::getenv("QX_HUB_CONNECT_ATTEMPTS"); v && std::atoi(v) > 0)
    s.connect.attempts = std::atoi(v);
  if (const char* v = std::getenv("QX_HUB_CONNECT_DELAY_MS"); v && std::atoi(v) >= 0)
    s.connect.delay = std::chrono::milliseconds(std::atoi(v));
  return s;
}

// --- SerialWorker -------------------------------------------------------------------

SerialWorker::SerialWorker() : thread_([this] { run(); }) {}

SerialWorker::~SerialWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

void SerialWorker::post(std::move_only_function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    tasks_.push_back(std::move(task));
  }
  cv_.notify_one();
}

void SerialWorker::run() {
  for (;;) {
    std::move_only_function<void()> task;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
      if (stop_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

// --- CommsBase ----------------------------------------------------------------------

CommsBase::CommsBase(pluginbase::MessageWindow& window, LinkSettings settings)
    : window_(window), settings_(std::move(settings)) {
  piper_ = std::make_shared<uvcomms::Piper>(*this, settings_.connect);
}

CommsBase::~CommsBase() { stopLink(); }

std::shared_ptr<uvcomms::Piper> CommsBase::piper() {
  std::lock_guard lock(piperMutex_);
  return piper_;
}

void CommsBase::tryConnect() {
  if (closed_) return;
  id_ = -1;
  worker_.post([this] { connectSeries(); });
}

void CommsBase::connectSeries() {
  if (closed_) return;
  try {
    auto p = piper();
    if (!p) return;
    auto [error, id] = p->connect(uvcomms::pipePath(settings_.ns, socketName()));
    if (closed_) return;
    if (error) {
      hublog::err(fmt::format("[{}] Failed to connect, waiting for an opportunity...\n", socketName()));
      startEventWait();
      return;
    }
    id_ = id;
    onNewConnection(id, id);
  } catch (const std::exception& e) {
    hublog::err(fmt::format("Exception in tryConnect: {}\n", e.what()));
  }
}

void CommsBase::startEventWait() {
  std::lock_guard lock(eventMutex_);
  if (closed_) return;
  if (eventWaiter_.joinable()) {
    eventStop_->raise();
    eventWaiter_.join();
  }
  eventStop_ = std::make_shared<uvcomms::StopEvent>();
  std::weak_ptr<CommsBase> weak = weak_from_this();
  eventWaiter_ = uvcomms::waitForNamedEvent(
      uvcomms::eventName(settings_.ns, socketName()), eventStop_, [weak](int result) {
        if (result == uvcomms::kWaitCancelled) return;  // stopped: the connection is closing
        postTask(rloop::makeTask([weak, result] {
          auto self = weak.lock();
          if (!self || self->closed_) return;
          if (result == 0) {
            self->tryConnect();
          } else {
            hublog::err(fmt::format("AWAIT ERROR: {}\n", result));
            postQuit();
          }
        }));
      });
}

bool CommsBase::send(std::string text) {
  if (closed_ || !isConnected()) return false;
  auto p = piper();
  if (!p) return false;
  std::future<std::error_code> outcome;
  try {
    outcome = p->write(id_.load(), std::move(text));
  } catch (const std::exception& e) {
    hublog::err(fmt::format("Send error: {}\n", e.what()));
    return false;
  }
  // The outcome is awaited on the connection's worker, never on the caller's thread.
  worker_.post([this, outcome = std::move(outcome)]() mutable {
    std::error_code e;
    try {
      e = outcome.get();
    } catch (const std::future_error&) {
      e = uvcomms::makeUvError(UV_ECONNABORTED);
    }
    if (!e) return;
    postMain([e](CommsBase&) {
      nlohmann::json report = {{"error", e.message()}};
      message_relay::dispatchMessage(detail::serializeCompact(report));
    });
  });
  return true;
}

bool CommsBase::sendOrQueue(std::unique_ptr<detail::SendRequest>) { return false; }

void CommsBase::close() {
  if (stopLink()) hublog::out("Shutdown callback completed.\n");
}

bool CommsBase::stopLink() {
  closed_ = true;
  {
    std::lock_guard lock(eventMutex_);
    if (eventStop_) eventStop_->raise();
    if (eventWaiter_.joinable()) eventWaiter_.join();
  }
  std::shared_ptr<uvcomms::Piper> p;
  {
    std::lock_guard lock(piperMutex_);
    p.swap(piper_);
  }
  if (!p) return false;
  p->requestStop();
  p.reset();  // a running attempt may hold it a moment longer, never the loop thread
  std::unique_lock lock(stopMutex_);
  stopCv_.wait(lock, [this] { return piperStopped_; });
  return true;
}

void CommsBase::onPiperStopped() {
  {
    std::lock_guard lock(stopMutex_);
    piperStopped_ = true;
  }
  stopCv_.notify_all();
}

void CommsBase::onMessage(long long, uvcomms::CollectorT<uvcomms::dt::ReadBuffer>& collector) {
  auto [payload, state] = collector.extract();
  if (state != 1) return;
  postMain([payload = std::move(payload)](CommsBase&) { message_relay::dispatchMessage(payload); });
}

// --- TrayComms ----------------------------------------------------------------------

void TrayComms::onNewConnection(long long, long long) {
  postMain([](CommsBase&) { message_relay::dispatchConnect(); });
}

void TrayComms::onPipeClosed(long long, std::error_code) {
  postMain([](CommsBase& self) {
    hublog::out("Disconnected. Waiting for re-connect...\n");
    message_relay::dispatchDisconnect();
    self.tryConnect();
  });
}

// --- UIComms ------------------------------------------------------------------------

void UIComms::onNewConnection(long long, long long) {
  postMain([](CommsBase& self) { static_cast<UIComms&>(self).flushPending(); });
}

void UIComms::onPipeClosed(long long, std::error_code) {
  postMain([](CommsBase& self) {
    hublog::out("Disconnected. Waiting for re-connect...\n");
    self.tryConnect();
  });
}

bool UIComms::sendOrQueue(std::unique_ptr<detail::SendRequest> request) {
  if (send(request->serialize())) {
    request->complete(std::error_code(0, std::generic_category()));
    return true;
  }
  pending_.push_back(std::move(request));
  return false;
}

void UIComms::flushPending() {
  while (!pending_.empty()) {
    if (!send(pending_.front()->serialize())) break;
    pending_.front()->complete(std::error_code(0, std::system_category()));
    pending_.pop_front();
  }
  hublog::out("Sent pending UI messages.\n");
}

}  // namespace envoy
