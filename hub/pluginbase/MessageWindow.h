// Hand-over of callbacks from any thread to the host's main thread: a
// hidden message-only window of the Windows stand-in with a queue of callbacks. Each
// post queues the callback and posts WM_USER to the window; the host's message loop
// dispatches it on the main thread, and the window procedure runs everything queued.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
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
  // On the main thread (the window belongs to the creating thread). Throws
  // std::runtime_error when the class cannot be registered or the window made.
  MessageWindow();
  ~MessageWindow();  // destroys the window, drops queued callbacks without running them
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // From any thread: the callback runs later on the main thread.
  void post(UniqueCallback callback);
  template <class F>
  void post(F f) {
    post(UniqueCallback::make(std::move(f)));
  }

  // From any thread: the callback runs on the main thread in a later dispatch than the
  // one that is running (the drain that runs now leaves it alone), so that work split
  // into slices lets the host's message loop do other work in between.
  void postNextPass(UniqueCallback callback);

  void* window() const { return window_; }  // HWND

  // The window procedure of the class (LRESULT CALLBACK (HWND, UINT, WPARAM, LPARAM)).
  static intptr_t windowProc(void* window, unsigned message, uintptr_t wParam, intptr_t lParam);

  // Most callbacks of the relay take about a microsecond; a slice of deliveries, itself
  // bounded to a quarter of a millisecond, is the longest, and one per pass at most runs
  // (the next slice waits for the next pass): a pass stays well under a millisecond.
  static constexpr std::size_t kPassCallbacks = 256;
  static constexpr std::chrono::microseconds kPassTime{250};
  // Most callbacks take about a microsecond: the clock is read after every few only.
  static constexpr std::size_t kClockEvery = 8;

 private:
  // WM_USER: runs queued callbacks in order, including those posted meanwhile with
  // post; those handed to postNextPass before it began come first. A pass ends after
  // kPassCallbacks callbacks or once kPassTime has gone by (looked at every kClockEvery
  // callbacks), and posts itself again for the rest, so that the host's message loop is
  // never held long by a full queue.
  void drain();

  void* window_ = nullptr;  // HWND of the message-only window
  std::deque<UniqueCallback> queue_;
  std::deque<UniqueCallback> nextPass_;
  std::mutex mutex_;
};

}  // namespace pluginbase
