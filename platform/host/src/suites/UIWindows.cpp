// The host's own windows of the Windows stand-in.
#include "UIWindows_p.h"

#include <windows.h>

namespace qxhost::ui {
namespace {

// One window class each for the application and for panels, registered once.
LPCWSTR hostClass(const char16_t* name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
  wc.lpszClassName = name;
  if (!GetClassInfoExW(wc.hInstance, name, &wc)) RegisterClassExW(&wc);
  return name;
}

// Shown and painted at once, so that no paint of the host's own waits in the queue.
void* shown(HWND window) {
  if (window) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
  }
  return window;
}

}  // namespace

void* makeAppWindow() {
  return shown(CreateWindowExW(0, hostClass(u"QXHostApplication"), u"Host",
                               WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1280, 800, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr));
}

void* makePanelWindow(void* appWindow, const std::u16string& title) {
  return shown(CreateWindowExW(WS_EX_TOOLWINDOW, hostClass(u"QXHostPanel"), title.c_str(),
                               WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN, 40, 40, 600, 400,
                               static_cast<HWND>(appWindow), nullptr, GetModuleHandleW(nullptr),
                               nullptr));
}

void destroyUIWindow(void* window) {
  HWND hwnd = static_cast<HWND>(window);
  DWORD process = 0;
  if (IsWindow(hwnd) && GetWindowThreadProcessId(hwnd, &process) == GetCurrentThreadId())
    DestroyWindow(hwnd);
}

}  // namespace qxhost::ui
