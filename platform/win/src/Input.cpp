// Input state: mouse tracking, key state and the cursor.
#include <algorithm>
#include <cstring>

#include "CoreState.h"
#include "qxwin_test.h"

namespace qxwin {
// Turns raw mouse input into the client or non-client messages a window sees, and answers calls
// about keys, the cursor and mouse tracking. Queued input carries the key state of its moment, and
// GetKeyState reads the calling thread's queue while GetAsyncKeyState reads the shared state. What
// is shared sits behind S(): the exported functions that use it lock S().m, but the helpers in the
// namespace take no lock themselves. Leave and hover requests are only recorded here, or answered
// at once with a posted leave message when the cursor is already elsewhere.
bool cursorOver(Window* w) {
  POINT o = clientScreenOrigin(w);
  POINT p = S().cursor;
  return visibleChain(w) && p.x >= o.x && p.y >= o.y &&
         p.x < o.x + (w->client.right - w->client.left) &&
         p.y < o.y + (w->client.bottom - w->client.top);
}

bool convertRawMouse(MSG* m) {
  UINT msg = m->message & 0xFFFF;
  // Raw messages carry screen coordinates. The SHORT casts keep the sign, so a low word of 0xFFFB
  // reads as -5, not 65531.
  POINT screen{SHORT(LOWORD(m->lParam)), SHORT(HIWORD(m->lParam))};
  HWND target = m->hwnd;
  if (!IsWindow(target)) return false;
  // A wheel message keeps its screen coordinates and skips the hit test.
  if (msg == WM_MOUSEWHEEL) {
    m->message = msg;
    return true;
  }
  LRESULT hit = HTCLIENT;
  // The window holding the capture gets the event as client input, with neither a hit test nor
  // WM_SETCURSOR.
  if (GetCapture() != target) {
    for (int depth = 0; depth < 64; ++depth) {
      hit = send(target, WM_NCHITTEST, 0, MAKELPARAM(WORD(screen.x), WORD(screen.y)));
      // A transparent child hands the point on to its parent; the loop bound stops an endless
      // walk.
      if (hit != HTTRANSPARENT) break;
      HWND parent = GetParent(target);
      if (!parent || !(GetWindowLongW(target, GWL_STYLE) & WS_CHILD)) break;
      target = parent;
    }
    // The window procedures just called may have destroyed the target, so it is checked after each
    // round of sending.
    if (!IsWindow(target)) return false;
    send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(WORD(hit), WORD(msg)));
    if (!IsWindow(target)) return false;
  }
  m->hwnd = target;
  if (hit == HTCLIENT) {
    POINT p = screen;
    ScreenToClient(target, &p);
    m->message = msg;
    m->lParam = MAKELPARAM(WORD(p.x), WORD(p.y));
  } else {
    // Client and non-client mouse messages run in the same order, so a shift converts them:
    // WM_LBUTTONDOWN, 0x201 - 0x200 + 0xA0 = 0xA1, is WM_NCLBUTTONDOWN. lParam stays in screen
    // coordinates.
    m->message = msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    m->wParam = WPARAM(hit);
  }
  return true;
}

void queueInput(ThreadQueue* q, const MSG& m) {
  // Only a move directly behind another for the same window replaces it, so moves never jump over
  // a click or key in between.
  if (m.message == (WM_MOUSEMOVE | kRawMouse) && !q->input.empty()) {
    ThreadQueue::Input& last = q->input.back();
    if (last.msg.message == m.message && last.msg.hwnd == m.hwnd) {
      last = ThreadQueue::Input{m, S().keys};
      return;
    }
  }
  q->input.push_back(ThreadQueue::Input{m, S().keys});
}

void setKeyDown(std::array<BYTE, 256>& keys, int vk, bool down) {
  BYTE& b = keys[vk & 0xFF];
  b = BYTE(down ? (b | 0x80) : (b & ~0x80));
  auto generic = [&](int left, int right, int g) {
    if (vk == left || vk == right) {
      // The side key's byte is already updated here, so releasing the left Shift while the right
      // one is held leaves VK_SHIFT down.
      bool d = (keys[left] | keys[right]) & 0x80;
      keys[g] = BYTE(d ? (keys[g] | 0x80) : (keys[g] & ~0x80));
    }
  };
  generic(VK_LSHIFT, VK_RSHIFT, VK_SHIFT);
  generic(VK_LCONTROL, VK_RCONTROL, VK_CONTROL);
  generic(VK_LMENU, VK_RMENU, VK_MENU);
}

}  // namespace qxwin

using namespace qxwin;

QXWIN_FN BOOL TrackMouseEvent(LPTRACKMOUSEEVENT t) {
  if (!t || t->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Lock lk(S().m);
  if (t->dwFlags & TME_QUERY) {
    DWORD flags = 0;
    HWND h = nullptr;
    if (S().trackLeave) {
      flags |= TME_LEAVE;
      h = S().trackLeave;
    }
    if (S().trackHover) {
      flags |= TME_HOVER;
      h = S().trackHover;
    }
    // Non-client tracking is reported only when no client leave or hover is pending.
    if (!flags && S().trackLeaveNC) {
      flags = TME_LEAVE | TME_NONCLIENT;
      h = S().trackLeaveNC;
    }
    t->dwFlags = flags;
    t->hwndTrack = h;
    t->dwHoverTime = S().hoverTime;
    return TRUE;
  }
  Window* w = checkedWindow(t->hwndTrack);
  if (!w) return FALSE;
  if (t->dwFlags & TME_NONCLIENT) {
    // Of the non-client requests only leave tracking is offered; hover alone is refused.
    if (!(t->dwFlags & TME_LEAVE)) {
      SetLastError(ERROR_INVALID_FLAGS);
      return FALSE;
    }
    if (t->dwFlags & TME_CANCEL) {
      if (S().trackLeaveNC == t->hwndTrack) S().trackLeaveNC = nullptr;
      return TRUE;
    }
    // The cursor must be on the frame, outside the client area, and not covered by another window.
    if (pointInWindowRect(w, S().cursor) && !cursorOver(w) &&
        WindowFromPoint(S().cursor) == t->hwndTrack) {
      S().trackLeaveNC = t->hwndTrack;
    } else if (ThreadQueue* q = queueFor(w->thread)) {
      q->posted.push_back(MSG{w->handle, WM_NCMOUSELEAVE, 0, 0, DWORD(nowMs()), S().cursor});
      wakeAllLocked();
    }
    return TRUE;
  }
  if (t->dwFlags & TME_CANCEL) {
    if ((t->dwFlags & TME_LEAVE) && S().trackLeave == t->hwndTrack) S().trackLeave = nullptr;
    if ((t->dwFlags & TME_HOVER) && S().trackHover == t->hwndTrack) S().trackHover = nullptr;
    return TRUE;
  }
  bool over = cursorOver(w);
  if (t->dwFlags & TME_LEAVE) {
    if (over) {
      S().trackLeave = t->hwndTrack;
    } else {
      ThreadQueue* q = queueFor(w->thread);
      if (q) q->posted.push_back(MSG{w->handle, WM_MOUSELEAVE, 0, 0, DWORD(nowMs()), S().cursor});
      wakeAllLocked();
    }
  }
  if ((t->dwFlags & TME_HOVER) && over) {
    S().trackHover = t->hwndTrack;
    // The default hover time becomes 400 ms; hoverDue is a point on the nowMs() clock, not a
    // duration.
    S().hoverTime = t->dwHoverTime == HOVER_DEFAULT ? 400 : t->dwHoverTime;
    S().hoverDue = nowMs() + S().hoverTime;
    wakeAllLocked();
  }
  return TRUE;
}

QXWIN_FN SHORT GetKeyState(int vk) {
  ThreadQueue* q = myQueue();
  Lock lk(S().m);
  BYTE b = q->keys[vk & 0xFF];
  // Bit 0x80 moves to the sign bit and the low toggle bit stays: 0x81 gives 0x8001, which is
  // negative.
  return SHORT(((b & 0x80) ? 0x8000 : 0) | (b & 0x01));
}
QXWIN_FN SHORT GetAsyncKeyState(int vk) {
  Lock lk(S().m);
  return (S().keys[vk & 0xFF] & 0x80) ? SHORT(0x8000) : 0;
}
QXWIN_FN BOOL GetKeyboardState(PBYTE out) {
  if (!out) return FALSE;
  ThreadQueue* q = myQueue();
  Lock lk(S().m);
  std::memcpy(out, q->keys.data(), 256);
  return TRUE;
}

QXWIN_FN BOOL GetCursorPos(LPPOINT p) {
  if (!p) return FALSE;
  Lock lk(S().m);
  *p = S().cursor;
  return TRUE;
}
QXWIN_FN BOOL SetCursorPos(int x, int y) {
  Lock lk(S().m);
  S().cursor = POINT{x, y};
  return TRUE;
}

QXWIN_FN HCURSOR SetCursor(HCURSOR cursor) {
  Lock lk(S().m);
  HCURSOR old = S().currentCursor;
  S().currentCursor = cursor;
  return old;
}
QXWIN_FN HCURSOR GetCursor(void) {
  Lock lk(S().m);
  return S().currentCursor;
}

QXWIN_FN HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  if (!instance && IS_INTRESOURCE(name)) {
    // A system cursor's handle is made from its id, so equal ids give equal handles: 0x7F00
    // becomes 0x27F00.
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if ((id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651))
      return reinterpret_cast<HCURSOR>(0x20000 + id);  // the system cursors
  }
  // Cursor resources (RT_GROUP_CURSOR) are not embedded in modules here.
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}
QXWIN_FN HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  // A string name turns into null, which is id 0 and so ends in the not-found error.
  return LoadCursorW(instance, reinterpret_cast<LPCWSTR>(IS_INTRESOURCE(name) ? name : nullptr));
}
QXWIN_FN int ShowCursor(BOOL show) {
  static int counter = 0;
  Lock lk(S().m);
  counter += show ? 1 : -1;
  return counter;
}
QXWIN_FN BOOL MessageBeep(UINT) { return TRUE; }
QXWIN_FN UINT GetDoubleClickTime(void) { return 500; }
