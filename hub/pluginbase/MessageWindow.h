// Hand-over of callbacks from any thread to the host's main thread.
//
// The headless host has no window-message loop, so a message window here is a queue
// that the main thread drains: MessageWindow::pumpAll() runs what every window of the
// module has queued. The host reaches it through the "QX Main Thread Pump Suite"
// (host/MainThreadPump.h), and a file descriptor becomes readable whenever work is waiting.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

namespace pluginbase {

class UniqueCallback {
 public:
  class ICallbackHolder {
   public:
    virtual ~ICallbackHolder() = default;
    virtual void run() = 0;
  };
  template <class F>
  class CallbackWrapper : public ICallbackHolder {
   public:
    explicit CallbackWrapper(F f) : f_(std::move(f)) {}
    void run() override { f_(); }

   private:
    F f_;
  };

  UniqueCallback() = default;
  explicit UniqueCallback(std::unique_ptr<ICallbackHolder> holder) : holder_(std::move(holder)) {}
  template <class F>
  static UniqueCallback make(F f) {
    return UniqueCallback(std::make_unique<CallbackWrapper<F>>(std::move(f)));
  }
  void run() {
    if (holder_) holder_->run();
  }
  explicit operator bool() const { return holder_ != nullptr; }

 private:
  std::unique_ptr<ICallbackHolder> holder_;
};

class MessageWindow {
 public:
  MessageWindow();   // on the main thread
  ~MessageWindow();  // drops queued callbacks without running them
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // From any thread: the callback runs later on the main thread.
  void post(UniqueCallback callback);
  template <class F>
  void post(F f) {
    post(UniqueCallback::make(std::move(f)));
  }

  // Main thread: runs queued callbacks in order, including those posted meanwhile;
  // answers how many ran.
  std::size_t drain();

  // Main thread: drains every message window of this module.
  static std::size_t pumpAll();
  // Readable while callbacks wait (an eventfd); -1 when it could not be made.
  static int wakeHandle();

 private:
  std::mutex mutex_;
  std::deque<UniqueCallback> queue_;
};

}  // namespace pluginbase
