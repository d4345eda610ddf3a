// The application's own windows on the Windows stand-in.
#include "AppWindows.h"

#include <algorithm>

#include <windows.h>

namespace qxhost::app {

void* makeAppWindow() {
  static const char16_t* const kClass = u"QXHostApplication";
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
  wc.lpszClassName = kClass;
  if (!GetClassInfoExW(wc.hInstance, kClass, &wc)) RegisterClassExW(&wc);
  HWND window = CreateWindowExW(0, kClass, u"Host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                1280, 800, nullptr, nullptr, wc.hInstance, nullptr);
  // shown and painted at once, so that no paint of the host's own waits in the queue
  if (window) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
  }
  return window;
}

void* makePanelWindow(void* appWindow, const std::u16string& title, int width, int height) {
  return CreateWindowExW(WS_EX_TOOLWINDOW, u"STATIC", title.c_str(), WS_OVERLAPPED | WS_VISIBLE, 0,
                         0, std::max(width, 100), std::max(height, 60),
                         static_cast<HWND>(appWindow), nullptr, nullptr, nullptr);
}

void destroyUIWindow(void* window) {
  HWND hwnd = static_cast<HWND>(window);
  DWORD process = 0;
  if (IsWindow(hwnd) && GetWindowThreadProcessId(hwnd, &process) == GetCurrentThreadId())
    DestroyWindow(hwnd);
}

}  // namespace qxhost::app
