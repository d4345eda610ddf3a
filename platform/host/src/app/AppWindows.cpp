// The application's own windows on the Windows stand-in.
#include "AppWindows.h"

#include <algorithm>
#include <cmath>

#include <windows.h>

#include "qxhost/UI.h"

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

namespace {

// The smallest panel window the dock shows, however small the panel asks to be.
constexpr int kLeastPanelWidth = 100, kLeastPanelHeight = 60;

// Pixels of a length in layout units: the UI scale times the screen's resolution over
// 96 dpi (a UI scale of 100 % on a 96 dpi screen is one pixel per unit), rounded.
int panelPixels(double units, int least) {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  const double scale = std::max(ui::uiScaleFactor(), 1.0) * dpi / 96.0;
  const double pixels = std::round(units * scale);
  return pixels > least ? (pixels < 32767 ? static_cast<int>(pixels) : 32767) : least;
}

}  // namespace

void* makePanelWindow(void* appWindow, const std::u16string& title, double width, double height) {
  return CreateWindowExW(WS_EX_TOOLWINDOW, u"STATIC", title.c_str(), WS_OVERLAPPED | WS_VISIBLE, 0,
                         0, panelPixels(width, kLeastPanelWidth),
                         panelPixels(height, kLeastPanelHeight), static_cast<HWND>(appWindow),
                         nullptr, nullptr, nullptr);
}

void sizePanelWindow(void* window, double width, double height) {
  HWND hwnd = static_cast<HWND>(window);
  if (!IsWindow(hwnd)) return;
  RECT frame{0, 0, panelPixels(width, kLeastPanelWidth), panelPixels(height, kLeastPanelHeight)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
  SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void destroyUIWindow(void* window) {
  HWND hwnd = static_cast<HWND>(window);
  DWORD process = 0;
  if (IsWindow(hwnd) && GetWindowThreadProcessId(hwnd, &process) == GetCurrentThreadId())
    DestroyWindow(hwnd);
}

}  // namespace qxhost::app
