// Focus, activation and mouse capture.
#include <algorithm>

#include "CoreState.h"
#include "qxwin_test.h"

namespace qxwin {

// ---------------------------------------------------------------- focus and activation
HWND setFocus(HWND hwnd) {
  // The work runs in phases: check under the lock, activate the root, record the focus, then send
  // messages. Each lock scope closes before setActive or send runs.
  HWND old;
  {
    Lock lk(S().m);
    old = S().focus;
    if (hwnd) {
      Window* w = checkedWindow(hwnd);
      if (!w) return nullptr;
      if (notCallersWindow(w)) return nullptr;
      // A disabled window, or one inside a disabled parent, takes no keyboard input.
      for (Window* a = w; a; a = a->parent)
        if (a->style & WS_DISABLED) return nullptr;
    }
    // Refocusing the holder, or clearing an empty focus, ends here without activation or messages.
    if (old == hwnd) return old;
  }
  // A null hwnd clears the focus but leaves the active window as it is.
  if (hwnd) {
    HWND root;
    {
      Lock lk(S().m);
      root = rootOf(findWindow(hwnd))->handle;
    }
    if (S().active != root) setActive(root);
    // Handlers of the activation messages may have destroyed the window; the focus then stays
    // unchanged.
    if (!alive(hwnd)) return old;
  }
  {
    Lock lk(S().m);
    // Recorded before WM_KILLFOCUS goes out, so a handler already finds the new value in the
    // shared state.
    S().focus = hwnd;
  }
  if (old && alive(old)) send(old, WM_KILLFOCUS, WPARAM(hwnd));
  if (hwnd && alive(hwnd)) send(hwnd, WM_SETFOCUS, WPARAM(old));
  return old;
}

void setActive(HWND hwnd) {
  HWND old;
  {
    Lock lk(S().m);
    old = S().active;
    if (old == hwnd) return;
    S().active = hwnd;
  }
  if (old && alive(old)) {
    send(old, WM_NCACTIVATE, FALSE, LPARAM(hwnd));
    send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), LPARAM(hwnd));
  }
  // Checked only now, since handlers of the old window's messages may have destroyed this one.
  if (hwnd && alive(hwnd)) {
    send(hwnd, WM_NCACTIVATE, TRUE, LPARAM(old));
    send(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), LPARAM(old));
  }
}

}  // namespace qxwin

using namespace qxwin;

// ====================================================================== focus, activation, capture
QXWIN_FN HWND SetFocus(HWND hwnd) { return setFocus(hwnd); }

QXWIN_FN HWND GetFocus(void) {
  Lock lk(S().m);
  Window* w = findWindow(S().focus);
  // A window of another thread gives null, as does a handle that is no longer found.
  return w && w->thread == myQueue()->thread ? w->handle : nullptr;
}

QXWIN_FN HWND SetActiveWindow(HWND hwnd) {
  HWND old = S().active;
  if (hwnd) {
    Lock lk(S().m);
    Window* w = checkedWindow(hwnd);
    if (!w) return nullptr;
    // A child window activates its top-level root.
    hwnd = rootOf(w)->handle;
  }
  setActive(hwnd);
  return old;
}

QXWIN_FN HWND GetActiveWindow(void) {
  Lock lk(S().m);
  Window* w = findWindow(S().active);
  return w && w->thread == myQueue()->thread ? w->handle : nullptr;
}

QXWIN_FN BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  SetActiveWindow(hwnd);
  return TRUE;
}

// Unlike GetActiveWindow, this does not depend on the calling thread.
QXWIN_FN HWND GetForegroundWindow(void) { return S().active; }

QXWIN_FN HWND SetCapture(HWND hwnd) {
  HWND old;
  {
    Lock lk(S().m);
    Window* w = checkedWindow(hwnd);
    if (!w) return nullptr;
    old = S().capture;
    S().capture = hwnd;
  }
  // Capturing again with the same window sends nothing; otherwise lParam names the new holder.
  if (old && old != hwnd && IsWindow(old)) send(old, WM_CAPTURECHANGED, 0, LPARAM(hwnd));
  return old;
}

QXWIN_FN HWND GetCapture(void) {
  Lock lk(S().m);
  Window* w = findWindow(S().capture);
  return w && w->thread == myQueue()->thread ? w->handle : nullptr;
}

QXWIN_FN BOOL ReleaseCapture(void) {
  HWND old;
  {
    Lock lk(S().m);
    old = S().capture;
    S().capture = nullptr;
  }
  if (old && IsWindow(old)) send(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}
