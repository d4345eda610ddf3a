// A window class for tests that records every message its windows receive.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

#include "qxwin_test.h"

// Windows from makeWindow run loggingProc, which appends each message to one shared log before a
// hook or DefWindowProcW answers it; messagesFor, countOf and commands then filter that log by
// window. The log and the hook are statics of inline functions, so all sources of one test program
// share them. A test declares a LogReset first, then makes windows, pumps posted messages and
// queries the log.
struct LoggedMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<LoggedMessage>& messageLog() {
  static std::vector<LoggedMessage> log;
  return log;
}

// Optional per-test handler: returns true when it answered the message (result in *out).
inline std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>& messageHook() {
  static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> hook;
  return hook;
}

inline LRESULT loggingProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  // Logged before the hook is asked, so a message the hook answers still counts, as do those sent
  // while CreateWindowExW is running.
  messageLog().push_back({hwnd, msg, w, l});
  LRESULT r = 0;
  if (messageHook() && messageHook()(hwnd, msg, w, l, &r)) return r;
  return DefWindowProcW(hwnd, msg, w, l);
}


inline ATOM testClass() {
  // The static registers the class on the first call only; a second registration of the same name
  // would fail.
  static ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = loggingProc;
    wc.cbWndExtra = 16;
    wc.hInstance = qxwinThisModule();
    wc.lpszClassName = u"QXTestLogging";
    return RegisterClassExW(&wc);
  }();
  return atom;
}

inline HWND makeWindow(DWORD style, HWND parent, int x, int y, int w, int h, int id = 0,
                       void* param = nullptr) {
  // For a WS_CHILD window this argument is the control id; for other styles it is a menu handle,
  // so id stays 0 there.
  return CreateWindowExW(0, MAKEINTATOM(testClass()), u"test", style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), qxwinThisModule(),
                         param);
}

inline std::vector<UINT> messagesFor(HWND hwnd) {
  std::vector<UINT> out;
  for (auto& m : messageLog())
    if (m.hwnd == hwnd) out.push_back(m.msg);
  return out;
}

inline int countOf(HWND hwnd, UINT msg) {
  int n = 0;
  for (auto& m : messageLog())
    if (m.hwnd == hwnd && m.msg == msg) ++n;
  return n;
}

// Dispatches everything the queue holds now (posted messages, paint, due timers).
inline int pumpMessages() {
  MSG m;
  int n = 0;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    // PM_REMOVE has already taken WM_QUIT off the queue; it is neither dispatched nor counted.
    if (m.message == WM_QUIT) break;
    TranslateMessage(&m);
    DispatchMessageW(&m);
    ++n;
  }
  return n;
}

// A visible child control of a system class.
inline HWND control(const char16_t* cls, DWORD style, HWND parent, int x, int y, int w, int h,
                    int id, const char16_t* text = u"") {
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), qxwinThisModule(),
                         nullptr);
}

// The WM_COMMAND notifications the window received: (control id, notification).
inline std::vector<std::pair<int, int>> commands(HWND dialog) {
  std::vector<std::pair<int, int>> out;
  // A wParam of 0x00010005 gives the pair (5, 1).
  for (auto& m : messageLog())
    if (m.hwnd == dialog && m.msg == WM_COMMAND)
      out.push_back({LOWORD(m.wParam), HIWORD(m.wParam)});
  return out;
}

struct LogReset {
  LogReset() {
    messageLog().clear();
    messageHook() = nullptr;
  }
  // A hook may capture the test's locals, so it must not outlive them; the log stays until the
  // next LogReset.
  ~LogReset() { messageHook() = nullptr; }
};
