/*
 * Empties the calling thread's message queue without blocking, passing each message to the
 * caller's wrapper with the module that owns the target window; a separate bounded wait returns
 * early when new input arrives.
 */
#include "MessageLoop.h"

#include <windows.h>

namespace qxhost::loop {

namespace {

void* ownerOf(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  // The window procedure's address lies inside its module, so the module can be looked up from it;
  // the unchanged reference count means no FreeLibrary is owed.
  auto proc = reinterpret_cast<LPCWSTR>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
  HMODULE module = nullptr;
  if (!proc || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                       GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   proc, &module))
    return nullptr;
  return module;
}

}  // namespace

int pumpMessages(
    const std::function<void(void* moduleBase, const std::function<void()>& dispatch)>& around) {
  int count = 0;
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;  // the host decides itself when it ends
    const MSG taken = msg;
    around(ownerOf(taken.hwnd), [&taken] {
      TranslateMessage(&taken);
      DispatchMessageW(&taken);
    });
    ++count;
  }
  return count;
}

void waitForMessages(std::chrono::milliseconds timeout) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(timeout.count()), QS_ALLINPUT);
}

}  // namespace qxhost::loop
