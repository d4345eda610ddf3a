// Test controls: the clock, injected keyboard and mouse input, screens and window pictures.
#include <algorithm>
#include <cstring>

#include "CoreState.h"
#include "qxwin_test.h"

using namespace qxwin;

// ====================================================================== test controls
QXWIN_FN void qxwinSetManualClock(BOOL manual) {
  Lock lk(S().m);
  // A repeated request must change nothing: for the real clock it would add the distance to a
  // stale manualNow to the offset, and the time would jump.
  if (bool(manual) == S().manualClock) return;
  if (manual) {
    S().manualClock = false;
    // The manual clock starts at the running clock's present reading, so freezing it causes no
    // jump.
    uint64_t now = nowMs();
    S().manualNow = now;
    S().manualClock = true;
  } else {
    // continue the real clock from where the manual one stood
    S().manualClock = false;
    uint64_t real = nowMs();
    // With the manual clock at 5000 and the real one at 9000 the offset changes by -4000; the
    // signed casts let it go down as well as up.
    S().clockOffset += int64_t(S().manualNow) - int64_t(real);
  }
  wakeAllLocked();
}

QXWIN_FN void qxwinAdvanceClock(DWORD ms) {
  Lock lk(S().m);
  // ms is unsigned, so this moves either clock forwards only.
  if (S().manualClock) S().manualNow += ms;
  else S().clockOffset += ms;
  wakeAllLocked();
}

// Setting the key state directly changes the live state and every thread's state at once;
// injected keys change the live state now and a thread's state when it takes them.
QXWIN_FN void qxwinSetKeyState(int vk, BOOL down) {
  Lock lk(S().m);
  setKeyDown(S().keys, vk, down);
  for (auto& q : S().queues) setKeyDown(q.second->keys, vk, down);
}

QXWIN_FN void qxwinSetKeyToggle(int vk, BOOL toggled) {
  Lock lk(S().m);
  auto toggle = [&](std::array<BYTE, 256>& keys) {
    // The mask keeps the index inside the 256 entries; only bit 0x01, the toggle, changes, and the
    // down bit 0x80 stays.
    BYTE& b = keys[vk & 0xFF];
    b = BYTE(toggled ? (b | 0x01) : (b & ~0x01));
  };
  toggle(S().keys);
  for (auto& q : S().queues) toggle(q.second->keys);
}

// The live key state changes first and stays changed even when no window or queue takes the
// message and the answer is FALSE.
QXWIN_FN BOOL qxwinInjectKey(int vk, BOOL down) {
  Lock lk(S().m);
  vk &= 0xFF;
  // Read before the new state is stored: it tells a first press from a repeat, for the toggle
  // below and for bit 30 of lParam.
  bool wasDown = S().keys[vk] & 0x80;
  setKeyDown(S().keys, vk, down);
  if (down && !wasDown && (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL))
    S().keys[vk] ^= 0x01;
  // Without a focus window the keys go to the active window, as system keys.
  Window* focus = findWindow(S().focus);
  Window* target = focus ? focus : findWindow(S().active);
  if (!target) return FALSE;
  // Read after the change, so releasing Alt itself gives false here; the VK_MENU test below still
  // makes that release a system key.
  bool alt = S().keys[VK_MENU] & 0x80;
  bool sys = !focus || vk == VK_MENU || vk == VK_F10 || alt;
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  // Repeat count 1, then bit 29 for Alt held, bit 30 for down before, bit 31 for a release. A
  // first press with Alt held gives 0x20000001, a plain release 0xC0000001.
  LPARAM lp = 1;
  if (alt) lp |= LPARAM(1) << 29;
  if (wasDown) lp |= LPARAM(1) << 30;
  if (!down) lp |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
  ThreadQueue* q = queueFor(target->thread);
  if (!q) return FALSE;
  queueInput(q,
             MSG{target->handle, msg, WPARAM(vk), LPARAM(DWORD(lp)), DWORD(nowMs()), S().cursor});
  wakeAllLocked();
  return TRUE;
}

QXWIN_FN BOOL qxwinInjectMouse(UINT message, int x, int y, int wheelDelta) {
  Lock lk(S().m);
  POINT pt{x, y};
  // The position and the button state stay stored even if the call later answers FALSE; injected
  // keys carry this position too.
  S().cursor = pt;
  uint64_t now = nowMs();
  switch (message) {
    case WM_LBUTTONDOWN: S().keys[VK_LBUTTON] |= 0x80; break;
    case WM_LBUTTONUP: S().keys[VK_LBUTTON] &= ~0x80; break;
    case WM_RBUTTONDOWN: S().keys[VK_RBUTTON] |= 0x80; break;
    case WM_RBUTTONUP: S().keys[VK_RBUTTON] &= ~0x80; break;
    case WM_MBUTTONDOWN: S().keys[VK_MBUTTON] |= 0x80; break;
    case WM_MBUTTONUP: S().keys[VK_MBUTTON] &= ~0x80; break;
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL: break;
    default: return FALSE;
  }
  HWND under = WindowFromPoint(pt);
  // leaving a tracked window
  if (S().trackLeave) {
    Window* t = findWindow(S().trackLeave);
    // Another window on top at the point counts as leaving too. The request serves once: it is
    // cleared even when there is no queue to post to.
    if (t && (!cursorOver(t) || under != t->handle)) {
      if (ThreadQueue* q = queueFor(t->thread))
        q->posted.push_back(MSG{t->handle, WM_MOUSELEAVE, 0, 0, DWORD(now), pt});
      S().trackLeave = nullptr;
    }
  }
  if (S().trackHover) {
    Window* t = findWindow(S().trackHover);
    // Each move starts the wait anew: with a hover time of 400, moves at 1000 and 1200 make it due
    // at 1600. Buttons and the wheel don't postpone it.
    if (!t || !cursorOver(t)) S().trackHover = nullptr;
    else if (message == WM_MOUSEMOVE) S().hoverDue = now + S().hoverTime;
  }
  if (S().trackLeaveNC) {
    Window* t = findWindow(S().trackLeaveNC);
    // Going from the frame into the client area also ends non-client tracking.
    if (t && (under != t->handle || cursorOver(t) || !pointInWindowRect(t, pt))) {
      if (ThreadQueue* q = queueFor(t->thread))
        q->posted.push_back(MSG{t->handle, WM_NCMOUSELEAVE, 0, 0, DWORD(now), pt});
      S().trackLeaveNC = nullptr;
    }
  }
  // A capturing window gets the message wherever the pointer is; the window under the pointer
  // counts only without one.
  Window* target = findWindow(S().capture);
  if (!target) {
    target = findWindow(under);
    // A disabled window (the owner of a running modal dialog) gets no mouse input.
    if (target && (target->style & WS_DISABLED)) return FALSE;
  }
  if (!target) return FALSE;
  // Built after the state change above, so a button press includes its own flag and its release
  // does not.
  WPARAM keys = 0;
  if (S().keys[VK_LBUTTON] & 0x80) keys |= MK_LBUTTON;
  if (S().keys[VK_RBUTTON] & 0x80) keys |= MK_RBUTTON;
  if (S().keys[VK_MBUTTON] & 0x80) keys |= MK_MBUTTON;
  if (S().keys[VK_SHIFT] & 0x80) keys |= MK_SHIFT;
  if (S().keys[VK_CONTROL] & 0x80) keys |= MK_CONTROL;
  // The delta travels as a signed 16-bit value in the high word: -120 with Ctrl held gives
  // 0xFF880008.
  WPARAM wp = message == WM_MOUSEWHEEL ? MAKEWPARAM(WORD(keys), WORD(SHORT(wheelDelta))) : keys;
  UINT msg = message;
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
    bool dbl = (target->cls->style & CS_DBLCLKS) && S().lastDownMsg == message &&
               S().lastDownWnd == target->handle && now - S().lastDownTime <= 500 &&
               std::abs(S().lastDownPt.x - x) <= 2 && std::abs(S().lastDownPt.y - y) <= 2;
    if (dbl) {
      msg = message + 2;  // WM_xBUTTONDBLCLK
      // Forgetting the press makes a third quick click count as a first one again, not as another
      // double click.
      S().lastDownMsg = 0;
    } else {
      S().lastDownMsg = message;
      S().lastDownWnd = target->handle;
      S().lastDownTime = now;
      S().lastDownPt = pt;
    }
  }
  ThreadQueue* q = queueFor(target->thread);
  if (!q) return FALSE;
  // lParam holds the same screen coordinates as pt, cut to 16 bits each, so negative ones must be
  // read back with their sign.
  queueInput(
      q, MSG{target->handle, msg | kRawMouse, wp, MAKELPARAM(WORD(x), WORD(y)), DWORD(now), pt});
  wakeAllLocked();
  return TRUE;
}

QXWIN_FN BOOL qxwinSetMonitors(const QXWIN_MONITOR_DESC* monitors, int count) {
  // Checked before the list is cleared, so a refused call leaves the former monitors in place.
  if (!monitors || count < 1) return FALSE;
  Lock lk(S().m);
  S().monitors.clear();
  for (int i = 0; i < count; ++i)
    S().monitors.push_back(Monitor{monitors[i].rcMonitor, monitors[i].rcWork});
  return TRUE;
}

QXWIN_FN void qxwinSetScreenDpi(int dpi) {
  Lock lk(S().m);
  S().dpi = dpi > 0 ? dpi : 96;
}

QXWIN_FN BOOL qxwinSaveWindowPNG(HWND hwnd, const char* path) {
  if (!path || !IsWindow(hwnd)) return FALSE;
  RECT area;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    // Everything is made due for painting, children and frames included, so that the picture does
    // not depend on what was drawn before.
    invalidateWindow(w, Region::fromRect(clientArea(w)), true, RDW_ALLCHILDREN);
    markFrames(w);
  }
  // The lock is not held while painting, so the window can be gone afterwards and has to be looked
  // up again below.
  paintNow(hwnd, true, true);
  // The target brings a surface reference of its own; each way out after the valid check has to
  // release it.
  PaintTarget t = windowPaintTarget(hwnd, false, false);
  if (!t.valid) return FALSE;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) {
      surfaceRelease(t.surface);
      return FALSE;
    }
    // Steps back from the client origin to the window's corner: origin (108, 131) with client
    // offset (8, 31) and a 300 by 200 window gives (100, 100, 400, 300).
    area = RECT{t.origin.x - w->client.left, t.origin.y - w->client.top,
                t.origin.x - w->client.left + (w->rect.right - w->rect.left),
                t.origin.y - w->client.top + (w->rect.bottom - w->rect.top)};
  }
  bool written = surfaceWritePNG(t.surface, area, path);
  surfaceRelease(t.surface);
  return written ? TRUE : FALSE;
}
