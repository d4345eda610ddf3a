#include "pluginbase/MessageWindow.h"

#include <fmt/core.h>
#include <windows.h>

#include <cstdio>
#include <exception>
#include <mutex>
#include <stdexcept>

#include "QXDM/WideText.h"

namespace pluginbase {

namespace {

constexpr const char16_t* kClassName = u"QXHUB_PLUGINBASE_GCD";

LRESULT CALLBACK classProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return static_cast<LRESULT>(MessageWindow::windowProc(hwnd, message, wParam, lParam));
}

// The module that holds this code. The class belongs to it, so that two copies of the
// core plug-in in one process each have their own class and window procedure.
HINSTANCE thisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&classProc), &module);
  return module;
}

// The class, registered once by the first window. The headless host unloads and reloads
// modules, so the registration leaves with the module's code.
struct WindowClass {
  ATOM atom = 0;
  ~WindowClass() {
    if (atom) UnregisterClassW(MAKEINTATOM(atom), thisModule());
  }
};

ATOM windowClass() {
  static WindowClass cls;
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = 0;
    wc.lpfnWndProc = &classProc;
    wc.hInstance = thisModule();
    wc.lpszClassName = QXDM::wide(kClassName);
    cls.atom = RegisterClassExW(&wc);
  });
  if (!cls.atom)
    throw std::runtime_error(
        fmt::format("BasicHWND window class registration failed; error code {}", GetLastError()));
  return cls.atom;
}

}  // namespace

MessageWindow::MessageWindow() {
  ATOM atom = windowClass();
  window_ = CreateWindowExW(0, MAKEINTATOM(atom), QXDM::wide(u""), WS_CHILD, 0, 0, 0, 0,
                            HWND_MESSAGE, nullptr, thisModule(), this);
  if (!window_)
    throw std::runtime_error(
        fmt::format("Unable to create a message window; error code={}", GetLastError()));
}

MessageWindow::~MessageWindow() {
  if (window_) DestroyWindow(static_cast<HWND>(window_));
  std::deque<UniqueCallback> dropped, droppedNext;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(queue_);
    droppedNext.swap(nextPass_);
  }
}

void MessageWindow::post(UniqueCallback callback) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
  }
  PostMessageW(static_cast<HWND>(window_), WM_USER, 0, 0);  // a failure leaves it for the next one
}

void MessageWindow::postNextPass(UniqueCallback callback) {
  {
    std::lock_guard lock(mutex_);
    nextPass_.push_back(std::move(callback));
  }
  PostMessageW(static_cast<HWND>(window_), WM_USER, 0, 0);
}

void MessageWindow::drain() {
  {
    std::lock_guard lock(mutex_);
    while (!nextPass_.empty()) {
      queue_.push_front(std::move(nextPass_.back()));
      nextPass_.pop_back();
    }
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  for (std::size_t ran = 0;; ++ran) {
    UniqueCallback callback;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return;
      const bool clockDue = ran != 0 && ran % kClockEvery == 0;
      if (ran == kPassCallbacks || (clockDue && Clock::now() - start >= kPassTime)) {
        // The rest in the host's next pass, after what else its loop has waiting.
        PostMessageW(static_cast<HWND>(window_), WM_USER, 0, 0);
        return;
      }
      callback = std::move(queue_.front());
      queue_.pop_front();
    }
    // Nothing may cross into the host's message loop.
    try {
      callback.run();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "MessageWindow: a callback failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "MessageWindow: a callback failed\n");
    }
  }
}

intptr_t MessageWindow::windowProc(void* window, unsigned message, uintptr_t wParam,
                                   intptr_t lParam) {
  HWND hwnd = static_cast<HWND>(window);
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return TRUE;
  }
  auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_USER) self->drain();
  return 0;
}

}  // namespace pluginbase
