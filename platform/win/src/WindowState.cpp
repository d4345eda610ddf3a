// The window manager's shared state, its clock and the kernel32 calls that go with it.
#include <unistd.h>
#include <thread>

#include "CoreState.h"
#include "qxwin_test.h"

namespace qxwin {

namespace {
// Holds the one State object, the per-thread error code and the clock, and the helpers that look
// up windows and walk their parent chains. The lookups and walks take no lock, so a caller holds
// the state lock while it uses the pointers; nowMs takes it itself.
thread_local DWORD tLastError = 0;
const auto kClockStart = std::chrono::steady_clock::now();
}  // namespace

State& state() {
  static State* s = new State();  // lives until process exit; never destroyed under running threads
  return *s;
}

uint64_t nowMs() {
  State& s = state();
  Lock l(s.m);
  if (s.manualClock) return s.manualNow;
  auto real = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - kClockStart);
  // 250 ms after start with no offset this gives 1250; the signed sum lets an offset be negative.
  return uint64_t(int64_t(real.count()) + s.clockOffset) + 1000;
}

Window* findWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& w = state().windows;
  auto it = w.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == w.end() ? nullptr : it->second.get();
}

Window* checkedWindow(HWND hwnd) {
  Window* w = findWindow(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

Window* rootOf(Window* w) {
  while (w && w->parent) w = w->parent;
  return w;
}

// A child's rect is relative to its parent's client area, so each level adds both corners: a child
// at (10,20) with client (0,0) in a window at (100,100) with client (4,30) gives (114,150).
POINT clientScreenOrigin(Window* w) {
  POINT p{w->rect.left + w->client.left, w->rect.top + w->client.top};
  for (Window* a = w->parent; a; a = a->parent) {
    p.x += a->rect.left + a->client.left;
    p.y += a->rect.top + a->client.top;
  }
  return p;
}

bool pointInWindowRect(Window* w, POINT screen) {
  POINT o{0, 0};
  if (w->parent) o = clientScreenOrigin(w->parent);
  RECT r{w->rect.left + o.x, w->rect.top + o.y, w->rect.right + o.x, w->rect.bottom + o.y};
  // Right and bottom edges lie outside, so adjoining windows never both claim a point.
  return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

bool visibleChain(Window* w) {
  for (; w; w = w->parent)
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}

}  // namespace qxwin

using namespace qxwin;

// ====================================================================== kernel32 bits
QXWIN_FN DWORD GetLastError(void) { return tLastError; }
QXWIN_FN void SetLastError(DWORD code) { tLastError = code; }
QXWIN_FN DWORD GetTickCount(void) { return DWORD(nowMs()); }
QXWIN_FN ULONGLONG GetTickCount64(void) { return nowMs(); }
QXWIN_FN DWORD GetCurrentThreadId(void) { return currentThread(); }
QXWIN_FN DWORD GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }
QXWIN_FN void Sleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
