#include "AfterPass_p.h"

#include <windows.h>

#include <cstdint>

#include "QXDM/WideText.h"

namespace vestora {

namespace {

constexpr const char16_t* kClassName = u"VestoraAfterPass";
// The message that asks for the run (private to the class's windows).
constexpr UINT kRunMessage = WM_APP + 1;

LRESULT CALLBACK classProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return static_cast<LRESULT>(AfterPass::windowProc(hwnd, message, wParam, lParam));
}

// The module that holds this code: the class belongs to it, so that the host dispatches
// the window's messages as this module.
HINSTANCE thisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&classProc), &module);
  return module;
}

}  // namespace

AfterPass::~AfterPass() { dropWindow(); }

bool AfterPass::makeWindow() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &classProc;
  wc.hInstance = thisModule();
  wc.lpszClassName = QXDM::wide(kClassName);
  RegisterClassExW(&wc);  // already registered by an earlier window: the same class
  HWND made = CreateWindowExW(0, QXDM::wide(kClassName), QXDM::wide(u""), 0, 0, 0, 0, 0,
                              HWND_MESSAGE, nullptr, thisModule(), nullptr);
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
  UnregisterClassW(QXDM::wide(kClassName), thisModule());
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
  dropWindow();
  if (run_) run_();
}

intptr_t AfterPass::windowProc(void* window, unsigned message, uintptr_t wParam, intptr_t lParam) {
  HWND hwnd = static_cast<HWND>(window);
  if (message == kRunMessage) {
    if (auto* self = reinterpret_cast<AfterPass*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
      self->runNow();
    return 0;
  }
  return static_cast<intptr_t>(DefWindowProcW(hwnd, message, wParam, lParam));
}

}  // namespace vestora
