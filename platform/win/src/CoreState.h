// State of the window manager: windows, classes, message queues, timers and input.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "WinInternal.h"

namespace qxwin {

struct WndClass {
  std::u16string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  bool unicode = true;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::vector<uint8_t> classBytes;
  int windows = 0;
};

struct Window {
  HWND handle = nullptr;
  WndClass* cls = nullptr;
  Window* parent = nullptr;  // null for top-level and message-only windows
  Window* owner = nullptr;  // owner of a top-level window
  bool messageOnly = false;
  std::vector<Window*> children;  // z-order: first is on top
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  WNDPROC proc = nullptr;
  bool procUnicode = true;
  HINSTANCE instance = nullptr;
  std::vector<uint8_t> extra;
  RECT rect{};  // window rectangle in the parent's client coordinates (screen for top-level)
  RECT client{};  // client rectangle relative to the window rectangle's origin
  std::u16string text;
  DWORD thread = 0;
  Region update;  // client coordinates
  bool erasePending = false;
  bool internalPaint = false;
  bool ncPaintPending = false;  // the non-client area waits for WM_NCPAINT
  bool destroying = false;
  bool createdOk = false;
  WORD uiState = 0;
  void* surface = nullptr;  // backing picture of a top-level window
  // The record a system control keeps behind the pointer in its extra bytes: it goes with
  // the window even when a subclass keeps WM_NCDESTROY from the control's procedure.
  std::shared_ptr<void> controlRecord;
};

struct SentMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool unicode;
  LRESULT result = 0;
  bool done = false;
};

struct ThreadQueue {
  DWORD thread = 0;
  // The thread waits on this for its queue, its timers and the events it waits for; a post
  // wakes the one thread it is for, as with the system's own queues.
  std::condition_variable_any cv;
  std::deque<MSG> posted;
  // Keyboard and mouse input, taken after the posted messages, each with the key state as
  // of its making.
  struct Input {
    MSG msg;
    std::array<BYTE, 256> keys;
  };
  std::deque<Input> input;
  // The thread's key state (GetKeyState): as of the last input message it took.
  std::array<BYTE, 256> keys{};
  std::deque<SentMessage*> sent;
  bool quit = false;
  int quitCode = 0;
  int sendDepth = 0;
  DWORD lastTime = 0;
  POINT lastPos{};
};

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT interval;
  TIMERPROC proc;
  DWORD thread;
  uint64_t due;
};

struct Monitor {
  RECT rc;
  RECT work;
};

struct State {
  std::recursive_mutex m;
  std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
  std::vector<Window*> topLevel;  // z-order, first on top
  std::vector<Window*> messageOnly;  // children of HWND_MESSAGE
  std::vector<std::unique_ptr<WndClass>> classes;
  std::map<std::u16string, UINT> registeredMessages;
  std::unordered_map<DWORD, ThreadQueue*> queues;
  std::vector<Timer> timers;
  UINT_PTR nextThreadTimerId = 0x7FF0;
  uintptr_t nextHandle = 0x10020;
  WORD nextAtom = 0xC000;
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  std::array<BYTE, 256> keys{};
  POINT cursor{};
  HCURSOR currentCursor = nullptr;
  HWND trackLeave = nullptr;
  HWND trackLeaveNC = nullptr;
  HWND trackHover = nullptr;
  UINT hoverTime = 400;
  uint64_t hoverDue = 0;
  // double-click detection
  UINT lastDownMsg = 0;
  HWND lastDownWnd = nullptr;
  uint64_t lastDownTime = 0;
  POINT lastDownPt{};
  std::vector<Monitor> monitors{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}};
  int dpi = 96;
  bool manualClock = false;
  uint64_t manualNow = 0;
  int64_t clockOffset = 0;
};

State& state();

// Copies text into a caller's buffer of `size` characters, cut to fit with its terminating
// zero; answers the characters copied. `size` is at least 1.
template <typename Char>
LRESULT copyTextOut(std::basic_string_view<Char> text, Char* out, size_t size) {
  size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n * sizeof(Char));
  out[n] = 0;
  return LRESULT(n);
}
using Lock = std::unique_lock<std::recursive_mutex>;
inline State& S() { return state(); }
inline HWND desktopHandle() { return reinterpret_cast<HWND>(uintptr_t(0x10010)); }

// Unless said otherwise, the functions below that take a Window* expect the caller to hold
// the lock; those that send messages must be called without it.

// ---- window_state.cpp
Window* findWindow(HWND hwnd);
// The window of a handle; null, with ERROR_INVALID_WINDOW_HANDLE, for a handle that is none.
Window* checkedWindow(HWND hwnd);
Window* rootOf(Window* w);
POINT clientScreenOrigin(Window* w);
bool visibleChain(Window* w);
bool pointInWindowRect(Window* w, POINT screen);  // screen point in the window rectangle

// ---- messages.cpp: queues and synchronous delivery
DWORD currentThread();
ThreadQueue* queueFor(DWORD thread);
ThreadQueue* myQueue();  // the calling thread's queue, made on first use
// Wakes every thread waiting in a message loop, with the lock held.
void wakeAllLocked();
// A window of another thread, which the caller may not change (ERROR_ACCESS_DENIED).
bool notCallersWindow(Window* w);
// Calls a window procedure, converting text between the caller's and the procedure's
// character sets for the messages that carry text.
LRESULT callProc(WNDPROC proc, bool procUnicode, bool callerUnicode, HWND hwnd, UINT msg, WPARAM w,
                 LPARAM l);
LRESULT sendMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l, bool unicode);
void processIncomingSent(ThreadQueue* q);
LRESULT send(HWND hwnd, UINT msg, WPARAM w = 0, LPARAM l = 0);
bool alive(HWND hwnd);  // takes the lock

// ---- window_classes.cpp
WndClass* findClass(LPCWSTR name, HINSTANCE inst);

// ---- windows.cpp: the window tree, positions and destruction
std::vector<Window*>& siblingList(Window* w);
void unlink(Window* w);
void recomputeClient(Window* w, bool sendCalc);
bool setWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
void freeWindow(HWND hwnd);
bool destroyWindow(HWND hwnd);

// ---- paint_requests.cpp: update regions
void invalidateWindow(Window* w, const Region& area, bool erase, UINT flags);
void validateWindow(Window* w, const Region* area, UINT flags);
RECT clientArea(Window* w);
bool hasNonClient(Window* w);
void markFrames(Window* w);  // marks the frames of a subtree for WM_NCPAINT
void invalidateUnder(Window* w, const RECT& rectInParent);
void paintNow(HWND hwnd, bool children, bool force);

// ---- monitors.cpp: the default theme's frames
// The non-client area Windows gives a window of these styles at 96 dpi: each side's width,
// the top with the caption (and a menu bar), as AdjustWindowRectEx adds it.
RECT frameInsets(DWORD style, DWORD exStyle, bool menu);
Window* findPaintWindow(const std::vector<Window*>& list, DWORD thread, HWND filter);

// ---- input.cpp
// Mouse input waits in the queue with screen coordinates (message | kRawMouse) and becomes
// a client or non-client message when it is taken, after the window's hit test.
inline constexpr UINT kRawMouse = 0x10000;
bool convertRawMouse(MSG* m);  // without the lock
// Queues keyboard or mouse input for a thread; a mouse move right behind another one to the
// same window replaces it, as Windows coalesces them.
void queueInput(ThreadQueue* q, const MSG& m);
// Sets a key down or up in a key-state array; the generic modifier keys follow their
// left- and right-hand keys.
void setKeyDown(std::array<BYTE, 256>& keys, int vk, bool down);
bool cursorOver(Window* w);  // the cursor is over the visible client area

// ---- focus.cpp
HWND setFocus(HWND hwnd);
void setActive(HWND hwnd);

}  // namespace qxwin
