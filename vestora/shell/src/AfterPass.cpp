/*
 * Defers one call until the host's message loop dispatches a message posted to a hidden window.
 * request makes the window and posts to it, the window procedure finds its owner through the
 * window's user data, and runNow destroys the window and makes the call. While pending_ is set
 * further requests change nothing, so ten requests in one burst give one run.
 */
#include "AfterPass_p.h"

#include <windows.h>

#include "QXDM/Startup.h"
#include "QXDM/WideText.h"

namespace vestora {

namespace {

constexpr const char16_t* kClassName = u"VestoraAfterPass";
// The message that asks for the run (private to the class's windows).
constexpr UINT kRunMessage = WM_APP + 1;

LRESULT CALLBACK afterPassWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunMessage) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (auto* owner = reinterpret_cast<AfterPass*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
    owner->runNow();
  return 0;
}

}  // namespace

AfterPass::~AfterPass() { dropWindow(); }

bool AfterPass::makeWindow() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &afterPassWindowProc;
  wc.hInstance = QXDM::moduleHandle;
  wc.lpszClassName = QXDM::wide(kClassName);
  RegisterClassExW(&wc);  // already registered by an earlier window: the same class
  HWND made = CreateWindowExW(0, QXDM::wide(kClassName), QXDM::wide(u""), 0, 0, 0, 0, 0,
                              HWND_MESSAGE, nullptr, QXDM::moduleHandle, nullptr);
  if (!made) return false;
  SetWindowLongPtrW(made, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  window_ = made;
  return true;
}

void AfterPass::dropWindow() {
  if (!window_) return;
  HWND window = static_cast<HWND>(window_);
  window_ = nullptr;
  pending_ = false;
  if (IsWindow(window)) DestroyWindow(window);
  UnregisterClassW(QXDM::wide(kClassName), QXDM::moduleHandle);
}

void AfterPass::request() {
  if (pending_) return;
  if (!makeWindow()) {
    runNow();
    return;
  }
  if (!PostMessageW(static_cast<HWND>(window_), kRunMessage, 0, 0)) {
    dropWindow();
    runNow();
    return;
  }
  pending_ = true;
}

void AfterPass::runNow() {
  // Dropping the window first clears pending_, so a request made from inside the call posts a new
  // message instead of being lost.
  dropWindow();
  if (run_) run_();
}

}  // namespace vestora
