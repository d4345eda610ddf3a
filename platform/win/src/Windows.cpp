// Windows: creation, position changes, destruction, the window tree, window longs and
// window text.
#include <algorithm>
#include <cstring>

#include "CoreState.h"
#include "qxwin_test.h"

namespace qxwin {

// Creates, moves, shows and destroys windows and answers queries about the tree they form. The
// handle map owns each Window; parents, siblings and owners refer to it by plain pointers, which
// freeWindow clears before it erases the entry. Changes of place and visibility mostly go through
// setWindowPos, and teardown through destroyWindow. Messages are sent with no state lock held by
// the sender, so a window procedure may call back in or even destroy the window, which is why
// handles are so often looked up again after sending. Z-order is the order of a sibling list,
// topmost first.
std::vector<Window*>& siblingList(Window* w) {
  if (w->parent) return w->parent->children;
  return w->messageOnly ? S().messageOnly : S().topLevel;
}

// Picks the list from w's parent and messageOnly, so it must run before either of them changes.
void unlink(Window* w) {
  auto& list = siblingList(w);
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// ---------------------------------------------------------------- position changes
void recomputeClient(Window* w, bool sendCalc) {
  RECT r{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  if (sendCalc) {
    RECT calc = w->rect;
    send(w->handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc));
    Lock lk(S().m);
    if (findWindow(w->handle) != w) return;
    // The answer comes in the coordinates of the window's rect and is made relative to its corner:
    // window left 100 and answer left 104 give 4. An answer turned inside out is narrowed to zero
    // size below.
    r = RECT{calc.left - w->rect.left, calc.top - w->rect.top, calc.right - w->rect.left,
             calc.bottom - w->rect.top};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
  }
  w->client = r;
}

// Runs in three stages: WM_WINDOWPOSCHANGING lets the window edit the request, the result is
// applied under the lock, and WM_WINDOWPOSCHANGED reports what really changed. Returns false if
// the window is unknown or dies before its client area is settled.
bool setWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  Window* w;
  WINDOWPOS wp{};
  {
    Lock lk(S().m);
    w = checkedWindow(hwnd);
    if (!w) return false;
    wp = WINDOWPOS{hwnd, after, x, y, cx, cy, flags};
    // Fills in the present place and size where the caller asked to keep them, so the window sees
    // real numbers in WM_WINDOWPOSCHANGING instead of unused arguments.
    if (flags & SWP_NOMOVE) {
      wp.x = w->rect.left;
      wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
      wp.cx = w->rect.right - w->rect.left;
      wp.cy = w->rect.bottom - w->rect.top;
    }
  }
  if (wp.cx < 0) wp.cx = 0;
  if (wp.cy < 0) wp.cy = 0;
  if (!(flags & SWP_NOSENDCHANGING)) {
    send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!alive(hwnd)) return false;
  }
  // The window may have edited wp during the message, flags included, so the caller's flags no
  // longer count.
  flags = wp.flags;
  RECT oldRect;
  bool wasVisible, moved, sized;
  {
    Lock lk(S().m);
    oldRect = w->rect;
    wasVisible = visibleChain(w);
    RECT nr{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    if (flags & SWP_NOMOVE) {
      nr.left = oldRect.left;
      nr.top = oldRect.top;
      nr.right = nr.left + wp.cx;
      nr.bottom = nr.top + wp.cy;
    }
    moved = nr.left != oldRect.left || nr.top != oldRect.top;
    sized = (nr.right - nr.left) != (oldRect.right - oldRect.left) ||
            (nr.bottom - nr.top) != (oldRect.bottom - oldRect.top);
    w->rect = nr;
    if (!(flags & SWP_NOZORDER)) {
      auto& list = siblingList(w);
      // Remembered before the removal, so that HWND_NOTOPMOST can put the window back: W in A, B,
      // W, C has place 2, and inserting at 2 into A, B, C restores the order.
      const auto oldPlace = std::find(list.begin(), list.end(), w) - list.begin();
      list.erase(std::remove(list.begin(), list.end(), w), list.end());
      HWND a = wp.hwndInsertAfter;
      // Top-level windows keep the topmost ones above the others: HWND_TOP and
      // HWND_NOTOPMOST place a window that is not topmost just below them, HWND_BOTTOM ends
      // a window's topmost state, HWND_NOTOPMOST leaves a window that is not topmost where
      // it is.
      const bool topLevel = !w->parent;
      // Read before the bit is changed below, because the choice of place depends on the former
      // state.
      const bool wasTopmost = w->exStyle & WS_EX_TOPMOST;
      if (topLevel && (a == HWND_BOTTOM || a == HWND_NOTOPMOST))
        w->exStyle &= ~DWORD(WS_EX_TOPMOST);
      if (a == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      auto belowTopmost = [&] {
        return std::find_if(list.begin(), list.end(),
                            [](Window* o) { return !(o->exStyle & WS_EX_TOPMOST); });
      };
      if (a == HWND_BOTTOM) {
        list.push_back(w);
      } else if (a == HWND_TOPMOST || (a == HWND_TOP && (!topLevel || wasTopmost))) {
        list.insert(list.begin(), w);
      } else if (a == HWND_NOTOPMOST && topLevel && !wasTopmost) {
        list.insert(list.begin() + std::min<ptrdiff_t>(oldPlace, ptrdiff_t(list.size())), w);
      } else if (a == HWND_TOP || a == HWND_NOTOPMOST) {
        list.insert(topLevel ? belowTopmost() : list.begin(), w);
      } else {
        // Any other value names the window to go behind: W after A turns A, B into A, W, B. If
        // that window is not among the siblings, W goes to the front.
        Window* aw = findWindow(a);
        auto it = std::find(list.begin(), list.end(), aw);
        list.insert(it == list.end() ? list.begin() : it + 1, w);
      }
    }
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~DWORD(WS_VISIBLE);
  }
  if (sized || (flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS p{};
    // In goes the new window rect, and the window procedure shrinks rgrc[0] to the client area it
    // wants; the old window rect goes along in rgrc[2].
    p.rgrc[0] = w->rect;
    p.rgrc[1] = w->rect;
    p.rgrc[2] = oldRect;
    p.lppos = &wp;
    send(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
    Lock lk(S().m);
    if (findWindow(hwnd) != w) return false;
    RECT c{p.rgrc[0].left - w->rect.left, p.rgrc[0].top - w->rect.top,
           p.rgrc[0].right - w->rect.left, p.rgrc[0].bottom - w->rect.top};
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    w->client = c;
  }
  {
    Lock lk(S().m);
    bool nowVisible = visibleChain(w);
    if (!(flags & SWP_NOREDRAW)) {
      // The place the window has left must be repainted by what lies beneath; oldRect is needed
      // because w->rect already holds the new one.
      if (wasVisible && (moved || sized || !nowVisible)) invalidateUnder(w, oldRect);
      if (nowVisible && (moved || sized || !wasVisible || (flags & SWP_FRAMECHANGED))) {
        invalidateWindow(w, Region::fromRect(clientArea(w)), true, RDW_ALLCHILDREN);
        markFrames(w);
      }
    }
    // The flags now tell what happened rather than what was asked: a resize to the same size is
    // reported with SWP_NOSIZE.
    if (!moved) flags |= SWP_NOMOVE;
    if (!sized) flags |= SWP_NOSIZE;
    wp.flags = flags;
    wp.x = w->rect.left;
    wp.y = w->rect.top;
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
  }
  bool topLevel = false;
  {
    Lock lk(S().m);
    topLevel = !w->parent && !w->messageOnly;
  }
  // Only a top-level window that was hidden until now is activated here; showing one that is
  // already visible leaves the activation alone.
  if ((flags & SWP_SHOWWINDOW) && !(flags & SWP_NOACTIVATE) && topLevel && !wasVisible)
    setActive(hwnd);
  if (!alive(hwnd)) return true;
  send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return true;
}

// ---------------------------------------------------------------- destruction
void collectSubtree(Window* w, std::vector<HWND>& out) {
  // Parents come before their children. Handles are collected instead of pointers because windows
  // may go away before the list is used up, and a handle can be checked again.
  out.push_back(w->handle);
  for (Window* c : w->children) collectSubtree(c, out);
}

// WM_DESTROY goes from the top down: parent P first, then child C, then its child G. freeWindow
// works the other way round, so WM_NCDESTROY reaches G, C, P.
void sendDestroy(HWND hwnd) {
  send(hwnd, WM_DESTROY);
  std::vector<HWND> kids;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) return;
    // Listed only after the message, since the window may have destroyed or added children in
    // answer to it.
    for (Window* c : w->children) kids.push_back(c->handle);
  }
  for (HWND k : kids) {
    Lock lk(S().m);
    // Marked so that a DestroyWindow call made for this child from a window procedure returns at
    // once instead of starting a second teardown.
    if (Window* c = findWindow(k)) c->destroying = true;
    lk.unlock();
    sendDestroy(k);
  }
}

// Removes the window and its children for good. Also used alone when WM_NCCREATE fails, which is
// why such a window gets WM_NCDESTROY but no WM_DESTROY.
void freeWindow(HWND hwnd) {
  std::vector<HWND> kids;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) return;
    for (Window* c : w->children) kids.push_back(c->handle);
  }
  for (HWND k : kids) freeWindow(k);
  send(hwnd, WM_NCDESTROY);
  forgetDialog(hwnd);
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  if (!w) return;
  unlink(w);
  // Owned windows may outlive this step, so their owner pointer is cleared before the Window it
  // points to is gone.
  for (auto& other : S().windows)
    if (other.second->owner == w) other.second->owner = nullptr;
  auto& t = S().timers;
  t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd; }),
          t.end());
  // Messages and input still queued for the handle are dropped, so that none is delivered to a
  // window that no longer exists.
  if (ThreadQueue* q = queueFor(w->thread)) {
    auto& p = q->posted;
    p.erase(std::remove_if(p.begin(), p.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
            p.end());
    auto& in = q->input;
    in.erase(std::remove_if(in.begin(), in.end(),
                            [&](const ThreadQueue::Input& m) { return m.msg.hwnd == hwnd; }),
             in.end());
  }
  if (S().focus == hwnd) S().focus = nullptr;
  if (S().active == hwnd) S().active = nullptr;
  if (S().capture == hwnd) S().capture = nullptr;
  if (S().trackLeave == hwnd) S().trackLeave = nullptr;
  if (S().trackLeaveNC == hwnd) S().trackLeaveNC = nullptr;
  if (S().trackHover == hwnd) S().trackHover = nullptr;
  if (w->surface) surfaceRelease(w->surface);
  // Undoes the count taken in createWindow; at zero the class can be unregistered again.
  if (w->cls) --w->cls->windows;
  // Must come last: it deletes the Window, and w is dangling afterwards.
  S().windows.erase(reinterpret_cast<uintptr_t>(hwnd));
}

// Tears a window down in order: parent notified, owned windows destroyed, window hidden, focus and
// activation moved out, WM_DESTROY down the tree, WM_NCDESTROY back up. A window that a nested
// call has already finished off counts as success.
bool destroyWindow(HWND hwnd) {
  Window* w;
  HWND parent = nullptr;
  std::vector<HWND> owned;
  bool notifyParent;
  {
    Lock lk(S().m);
    w = checkedWindow(hwnd);
    if (!w) return false;
    if (notCallersWindow(w)) return false;
    // A second call while the first is still running, for instance from a WM_DESTROY handler, is
    // answered with success and does nothing.
    if (w->destroying) return true;
    w->destroying = true;
    parent = w->parent ? w->parent->handle : nullptr;
    notifyParent = w->parent && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY);
    for (auto& o : S().windows)
      if (o.second->owner == w) owned.push_back(o.second->handle);
  }
  if (notifyParent)
    send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, GetDlgCtrlID(hwnd)), LPARAM(hwnd));
  for (HWND o : owned)
    if (alive(o)) destroyWindow(o);
  // Hidden as it would be on request: a child through ShowWindow (WM_SHOWWINDOW), a
  // top-level window by moving it hidden (WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED).
  bool shown, child;
  {
    Lock lk(S().m);
    if (findWindow(hwnd) != w) return true;
    shown = (w->style & WS_VISIBLE) != 0;
    child = w->parent != nullptr;
  }
  if (shown && child) ShowWindow(hwnd, SW_HIDE);
  else if (shown)
    setWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // let focus, activation and capture leave the subtree
  std::vector<HWND> subtree;
  bool wasVisible;
  RECT rectInParent;
  {
    Lock lk(S().m);
    if (findWindow(hwnd) != w) return true;
    collectSubtree(w, subtree);
    wasVisible = visibleChain(w);
    rectInParent = w->rect;
    w->style &= ~DWORD(WS_VISIBLE);
    if (wasVisible) invalidateUnder(w, rectInParent);
  }
  auto inSubtree = [&](HWND h) {
    return h && std::find(subtree.begin(), subtree.end(), h) != subtree.end();
  };
  if (inSubtree(S().capture)) ReleaseCapture();
  if (inSubtree(S().focus)) setFocus(parent && alive(parent) ? parent : nullptr);
  if (inSubtree(S().active)) {
    HWND next = nullptr;
    {
      Lock lk(S().m);
      // Activation returns to the owner, as when a dialog closes over its main window, but only if
      // the owner can be seen.
      if (Window* ww = findWindow(hwnd); ww && ww->owner && visibleChain(ww->owner))
        next = ww->owner->handle;
    }
    setActive(next);
  }
  sendDestroy(hwnd);
  freeWindow(hwnd);
  return true;
}

}  // namespace qxwin

using namespace qxwin;

// ====================================================================== creation
namespace {

// Sends, in this order, WM_GETMINMAXINFO (not to WS_CHILD windows), WM_NCCREATE, WM_NCCALCSIZE,
// WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY for children, and then shows the window if asked.
// The window may be destroyed while it handles one of them, and the result is then null.
// originalCreate is null or points to an ANSI creation record to send in place of the wide one.
HWND createWindow(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                  int width, int height, HWND parentHandle, HMENU menu, HINSTANCE instance,
                  LPVOID param, bool unicode, const void* originalCreate) {
  Window* w;
  HWND hwnd;
  {
    Lock lk(S().m);
    WndClass* cls = className ? findClass(className, instance) : nullptr;
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    bool messageOnly = parentHandle == HWND_MESSAGE;
    Window* parent = nullptr;
    Window* owner = nullptr;
    if (!messageOnly && parentHandle && parentHandle != desktopHandle()) {
      parent = checkedWindow(parentHandle);
      if (!parent) return nullptr;
    }
    if ((style & WS_CHILD) && !parent && !messageOnly) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    // Without WS_CHILD the given parent only leads to the owner, which is always a top-level or
    // message-only root: a dialog created with a button as parent belongs to the window that
    // contains the button.
    if (!(style & WS_CHILD) && parent) {
      owner = rootOf(parent);
      parent = nullptr;
    }
    auto win = std::make_unique<Window>();
    w = win.get();
    hwnd = reinterpret_cast<HWND>(S().nextHandle);
    S().nextHandle += 4;
    w->handle = hwnd;
    w->cls = cls;
    ++cls->windows;
    w->parent = parent;
    w->owner = owner;
    w->messageOnly = messageOnly;
    // Visibility is withheld until the end, where ShowWindow sets it with the usual messages;
    // otherwise the window would count as visible while still unfinished.
    w->style = style & ~DWORD(WS_VISIBLE);
    if (!(style & WS_CHILD) && !(style & WS_POPUP)) w->style |= WS_CLIPSIBLINGS;
    w->exStyle = exStyle;
    // keyboard cues start hidden until the keyboard is used; children take their parent's
    w->uiState = parent ? parent->uiState : WORD(UISF_HIDEFOCUS | UISF_HIDEACCEL);
    w->id = (style & WS_CHILD) ? LONG_PTR(reinterpret_cast<uintptr_t>(menu)) : 0;
    // A copy per window, so replacing the procedure with SetWindowLongPtrW affects this window and
    // not its class.
    w->proc = cls->proc;
    w->procUnicode = cls->unicode;
    w->instance = instance;
    w->extra.assign(size_t(cls->wndExtra), 0);
    w->thread = myQueue()->thread;
    // CW_USEDEFAULT in x decides for y as well, whose own value is ignored: both become 100, or 0
    // for a child. Width governs height in the same way, with 640 by 480, or 0 by 0 for a child.
    if (x == CW_USEDEFAULT) x = y = parent ? 0 : 100;
    if (width == CW_USEDEFAULT)
      width = height = 0, width = parent ? 0 : 640, height = parent ? 0 : 480;
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    w->rect = RECT{x, y, x + width, y + height};
    w->client = RECT{0, 0, width, height};
    // The window must be in the map before the first message, or lookups of its handle from the
    // window procedure would fail.
    S().windows[reinterpret_cast<uintptr_t>(hwnd)] = std::move(win);
    // A new child goes behind its older siblings, whereas a new top-level or message-only window
    // goes to the front.
    if (parent) parent->children.push_back(w);
    else if (messageOnly) S().messageOnly.insert(S().messageOnly.begin(), w);
    else S().topLevel.insert(S().topLevel.begin(), w);
  }

  CREATESTRUCTW cs{param, instance, menu,        parentHandle, height,    width,
                   y,     x,        LONG(style), windowName,   className, exStyle};
  LPARAM csParam =
      originalCreate ? reinterpret_cast<LPARAM>(originalCreate) : reinterpret_cast<LPARAM>(&cs);
  bool csUnicode = originalCreate ? false : true;
  (void)unicode;

  if (!(style & WS_CHILD)) {
    MINMAXINFO mmi{};
    mmi.ptMaxSize = POINT{S().monitors[0].rc.right, S().monitors[0].rc.bottom};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    sendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi), true);
  }
  if (!alive(hwnd)) return nullptr;
  if (!sendMessage(hwnd, WM_NCCREATE, 0, csParam, csUnicode)) {
    if (alive(hwnd)) freeWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!alive(hwnd)) return nullptr;
  recomputeClient(w, true);
  if (!alive(hwnd)) return nullptr;
  // A refusal here comes after WM_NCCREATE succeeded, so the window gets the full teardown with
  // WM_DESTROY, unlike the one above.
  if (sendMessage(hwnd, WM_CREATE, 0, csParam, csUnicode) == -1) {
    if (alive(hwnd)) destroyWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!alive(hwnd)) return nullptr;
  {
    Lock lk(S().m);
    w->createdOk = true;
  }
  send(hwnd, WM_SIZE, SIZE_RESTORED,
       MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
  // WM_MOVE carries the place of the client area, not of the window: left 100 with a client offset
  // of 4 gives 104.
  send(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
  if (!alive(hwnd)) return nullptr;
  if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY) && w->parent)
    send(w->parent->handle, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, LOWORD(w->id)), LPARAM(hwnd));
  if ((style & WS_VISIBLE) && alive(hwnd))
    ShowWindow(hwnd, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
  return alive(hwnd) ? hwnd : nullptr;
}

}  // namespace

QXWIN_FN HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                              int x, int y, int width, int height, HWND parent, HMENU menu,
                              HINSTANCE instance, LPVOID param) {
  return createWindow(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                      instance, param, true, nullptr);
}

QXWIN_FN HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                              int x, int y, int width, int height, HWND parent, HMENU menu,
                              HINSTANCE instance, LPVOID param) {
  std::u16string cls =
      (!className || IS_INTRESOURCE(className)) ? u"" : toWide(className, -1, CP_ACP);
  std::u16string name = windowName ? toWide(windowName, -1, CP_ACP) : u"";
  // An atom is passed on unchanged; a name points into cls, which like name must live until
  // createWindow returns.
  LPCWSTR c = (!className || IS_INTRESOURCE(className)) ? reinterpret_cast<LPCWSTR>(className)
                                                        : cls.c_str();
  // An ANSI window procedure sees the creation record with the caller's own strings.
  CREATESTRUCTA csa{param, instance, menu,        parent,     height,    width,
                    y,     x,        LONG(style), windowName, className, exStyle};
  Lock lk(S().m);
  // The class is looked up ahead of createWindow just to learn whether its procedure is ANSI; a
  // wide one gets the converted record.
  WndClass* wc = c ? findClass(c, instance) : nullptr;
  bool ansiProc = wc && !wc->unicode;
  lk.unlock();
  return createWindow(exStyle, c, windowName ? name.c_str() : nullptr, style, x, y, width, height,
                      parent, menu, instance, param, false, ansiProc ? &csa : nullptr);
}

QXWIN_FN BOOL DestroyWindow(HWND hwnd) { return destroyWindow(hwnd) ? TRUE : FALSE; }

QXWIN_FN BOOL IsWindow(HWND hwnd) {
  if (hwnd == desktopHandle()) return TRUE;
  Lock lk(S().m);
  return findWindow(hwnd) ? TRUE : FALSE;
}

QXWIN_FN BOOL IsChild(HWND parent, HWND hwnd) {
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  for (Window* p = w ? w->parent : nullptr; p; p = p->parent)
    if (p->handle == parent) return TRUE;
  return FALSE;
}

QXWIN_FN BOOL IsWindowVisible(HWND hwnd) {
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  return w && visibleChain(w) ? TRUE : FALSE;
}

QXWIN_FN BOOL IsWindowEnabled(HWND hwnd) {
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

QXWIN_FN BOOL IsWindowUnicode(HWND hwnd) {
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  return w && w->procUnicode ? TRUE : FALSE;
}

QXWIN_FN BOOL IsIconic(HWND hwnd) {
  return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MINIMIZE) ? TRUE : FALSE;
}
QXWIN_FN BOOL IsZoomed(HWND hwnd) {
  return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE;
}

QXWIN_FN BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled;
  {
    Lock lk(S().m);
    Window* w = checkedWindow(hwnd);
    if (!w) return FALSE;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // Nothing to do if the state is already right: wasDisabled false and enable TRUE compare
    // equal. No WM_ENABLE is sent then.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) w->style &= ~DWORD(WS_DISABLED);
    else w->style |= WS_DISABLED;
  }
  if (!enable) {
    // A disabled window may keep neither the keyboard focus, its own or a descendant's, nor the
    // mouse capture.
    if (S().focus == hwnd || IsChild(hwnd, S().focus)) setFocus(nullptr);
    if (S().capture == hwnd) ReleaseCapture();
  }
  send(hwnd, WM_ENABLE, enable ? TRUE : FALSE);
  return wasDisabled;
}

// Returns whether the window was visible before, judged by its own style bit and not by its
// parents'. Showing and hiding go through setWindowPos, after WM_SHOWWINDOW; a call that leaves
// the visibility as it is sends no WM_SHOWWINDOW.
QXWIN_FN BOOL ShowWindow(HWND hwnd, int cmd) {
  bool wasVisible, child;
  {
    Lock lk(S().m);
    Window* w = checkedWindow(hwnd);
    if (!w) return FALSE;
    wasVisible = (w->style & WS_VISIBLE) != 0;
    child = w->parent != nullptr || w->messageOnly;
    if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE) {
      w->style = (w->style | WS_MINIMIZE) & ~DWORD(WS_MAXIMIZE);
    } else if (cmd == SW_MAXIMIZE) {
      w->style = (w->style | WS_MAXIMIZE) & ~DWORD(WS_MINIMIZE);
    } else if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) {
      w->style &= ~DWORD(WS_MINIMIZE | WS_MAXIMIZE);
    }
  }
  if (cmd == SW_HIDE) {
    if (!wasVisible) return FALSE;
    send(hwnd, WM_SHOWWINDOW, FALSE);
    setWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (S().focus == hwnd || IsChild(hwnd, S().focus)) setFocus(child ? GetParent(hwnd) : nullptr);
    if (S().active == hwnd) setActive(nullptr);
    return TRUE;
  }
  bool activate = !child && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE &&
                  cmd != SW_SHOWMINNOACTIVE &&
                  !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
  if (!wasVisible) {
    send(hwnd, WM_SHOWWINDOW, TRUE);
    UINT flags =
        SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE);
    if (cmd == SW_MAXIMIZE) {
      MONITORINFO mi{};
      mi.cbSize = sizeof mi;
      GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &mi);
      // Maximising needs a real move and resize to the monitor's work area, so the two flags that
      // would suppress it are taken out.
      setWindowPos(hwnd, nullptr, mi.rcWork.left, mi.rcWork.top, mi.rcWork.right - mi.rcWork.left,
                   mi.rcWork.bottom - mi.rcWork.top, (flags & ~UINT(SWP_NOSIZE | SWP_NOMOVE)));
    } else {
      setWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags);
    }
  } else if (activate) {
    setActive(hwnd);
  }
  return wasVisible ? TRUE : FALSE;
}

QXWIN_FN BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return setWindowPos(hwnd, insertAfter, x, y, cx, cy, flags) ? TRUE : FALSE;
}

QXWIN_FN BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER |
                          (repaint ? 0 : SWP_NOREDRAW));
}

QXWIN_FN BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

QXWIN_FN BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  Lock lk(S().m);
  if (hwnd == desktopHandle()) {
    *rect = S().monitors[0].rc;
    return TRUE;
  }
  Window* w = checkedWindow(hwnd);
  if (!w) return FALSE;
  POINT o{0, 0};
  // The stored rect is relative to the parent's client area: (10,20)-(60,40) in a parent whose
  // client origin is (104,130) gives (114,150)-(164,170).
  if (w->parent) o = clientScreenOrigin(w->parent);
  *rect = RECT{w->rect.left + o.x, w->rect.top + o.y, w->rect.right + o.x, w->rect.bottom + o.y};
  return TRUE;
}

QXWIN_FN BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  Lock lk(S().m);
  if (hwnd == desktopHandle()) {
    RECT m = S().monitors[0].rc;
    *rect = RECT{0, 0, m.right - m.left, m.bottom - m.top};
    return TRUE;
  }
  Window* w = checkedWindow(hwnd);
  if (!w) return FALSE;
  *rect = clientArea(w);
  return TRUE;
}

QXWIN_FN BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  const RECT f = frameInsets(style, exStyle, menu != FALSE);
  rect->left -= f.left;
  rect->top -= f.top;
  rect->right += f.right;
  rect->bottom += f.bottom;
  return TRUE;
}

namespace {
bool clientOrigin(HWND hwnd, POINT* o) {
  if (!hwnd || hwnd == desktopHandle()) {
    *o = POINT{0, 0};
    return true;
  }
  Window* w = findWindow(hwnd);
  if (!w) return false;
  *o = clientScreenOrigin(w);
  return true;
}
}  // namespace

namespace {
// Moves a point by the window's client origin on the screen, `sign` times.
bool shiftByClientOrigin(HWND hwnd, LPPOINT point, int sign) {
  Lock lk(S().m);
  POINT o;
  // Null means the screen to clientOrigin but is an error here, hence the extra test; the desktop
  // handle is accepted and leaves the point as it is.
  if (!point || !clientOrigin(hwnd, &o) || !hwnd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  point->x += sign * o.x;
  point->y += sign * o.y;
  return true;
}
}  // namespace

QXWIN_FN BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  return shiftByClientOrigin(hwnd, point, 1) ? TRUE : FALSE;
}

QXWIN_FN BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  return shiftByClientOrigin(hwnd, point, -1) ? TRUE : FALSE;
}

QXWIN_FN int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  Lock lk(S().m);
  POINT a, b;
  if (!clientOrigin(from, &a) || !clientOrigin(to, &b)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // From an origin of (104,130) to one of (50,60) the shift is (54,70), so (5,5) becomes (59,75).
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // A return of 0 is also the right answer for equal origins, so a cleared error code tells it
  // apart from failure.
  SetLastError(0);
  return MAKELONG(WORD(dx), WORD(dy));
}

namespace {
// Deepest visible window under a screen point, leaving out the windows of `skip` (the
// search goes on below them); disabled children leave the point to their parent.
Window* hitTest(const std::vector<Window*>& list, POINT screen, const std::vector<Window*>& skip) {
  for (Window* w : list) {
    if (!(w->style & WS_VISIBLE) || !pointInWindowRect(w, screen)) continue;
    if (std::find(skip.begin(), skip.end(), w) != skip.end()) continue;
    // The null ends the search among these siblings, and the caller, one level up, then returns
    // the parent. A disabled top-level window has no parent to fall back on and is returned
    // itself.
    if (w->style & WS_DISABLED) return w->parent ? nullptr : w;
    if (Window* c = hitTest(w->children, screen, skip)) return c;
    return w;
  }
  return nullptr;
}

// How deep a pile of windows answering HTTRANSPARENT WindowFromPoint looks through.
constexpr int kMaxTransparentLayers = 64;
}  // namespace

// Windows of the calling thread are asked WM_NCHITTEST; one that answers HTTRANSPARENT is
// looked through to the window below it, as on Windows.
QXWIN_FN HWND WindowFromPoint(POINT point) {
  std::vector<Window*> skip;
  for (int layer = 0; layer < kMaxTransparentLayers; ++layer) {
    HWND found;
    {
      Lock lk(S().m);
      Window* w = hitTest(S().topLevel, point, skip);
      if (!w) return nullptr;
      if (w->thread != GetCurrentThreadId()) return w->handle;
      found = w->handle;
      skip.push_back(w);
    }
    // Sent without the lock. Casting to WORD keeps the low 16 bits, so a negative coordinate such
    // as -5 travels as 0xFFFB and can be read back as signed.
    if (send(found, WM_NCHITTEST, 0, MAKELPARAM(WORD(point.x), WORD(point.y))) != HTTRANSPARENT)
      return IsWindow(found) ? found : nullptr;
  }
  return nullptr;
}

QXWIN_FN HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  Lock lk(S().m);
  Window* p = findWindow(parent);
  if (!p) return nullptr;
  if (point.x < 0 || point.y < 0 || point.x >= p->client.right - p->client.left ||
      point.y >= p->client.bottom - p->client.top)
    return nullptr;
  for (Window* c : p->children) {
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (point.x >= c->rect.left && point.x < c->rect.right && point.y >= c->rect.top &&
        point.y < c->rect.bottom)
      return c->handle;
  }
  return parent;
}

QXWIN_FN HWND ChildWindowFromPoint(HWND parent, POINT point) {
  return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

QXWIN_FN HWND GetParent(HWND hwnd) {
  Lock lk(S().m);
  Window* w = checkedWindow(hwnd);
  if (!w) return nullptr;
  // A WS_CHILD window answers with its parent and a popup with its owner; an owned window with
  // neither style gets null.
  if (w->parent && (w->style & WS_CHILD)) return w->parent->handle;
  if ((w->style & WS_POPUP) && w->owner) return w->owner->handle;
  return nullptr;
}

QXWIN_FN HWND SetParent(HWND hwnd, HWND newParent) {
  Window* w;
  HWND old;
  {
    Lock lk(S().m);
    w = findWindow(hwnd);
    Window* np = (newParent && newParent != desktopHandle()) ? findWindow(newParent) : nullptr;
    if (!w || (newParent && newParent != desktopHandle() && !np)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // Starts at the new parent itself, so both w under w and w under one of its descendants are
    // refused; either would make a loop that walks up the parents never leave.
    for (Window* a = np; a; a = a->parent)
      if (a == w) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
    old = w->parent ? w->parent->handle : desktopHandle();
    bool wasVisible = visibleChain(w);
    // Done while w still hangs in its old place, because the area lies in the old parent's
    // coordinates.
    if (wasVisible) invalidateUnder(w, w->rect);
    unlink(w);
    // The rect keeps its numbers and is from now on read against the new parent's client area.
    w->parent = np;
    w->messageOnly = false;
    if (np) np->children.insert(np->children.begin(), w);
    else S().topLevel.insert(S().topLevel.begin(), w);
    if (visibleChain(w))
      invalidateWindow(w, Region::fromRect(clientArea(w)), true, RDW_ALLCHILDREN);
  }
  return old;
}

QXWIN_FN HWND GetAncestor(HWND hwnd, UINT flags) {
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT:
      if (w->parent) return w->parent->handle;
      return w->messageOnly ? nullptr : desktopHandle();
    case GA_ROOT: return rootOf(w)->handle;
    // Climbs parents and owners in turn: for a button in a dialog owned by a main window, GA_ROOT
    // gives the dialog and GA_ROOTOWNER the main window.
    case GA_ROOTOWNER: {
      Window* r = rootOf(w);
      while (r->owner) r = rootOf(r->owner);
      return r->handle;
    }
    default: return nullptr;
  }
}

QXWIN_FN HWND GetWindow(HWND hwnd, UINT cmd) {
  Lock lk(S().m);
  if (hwnd == desktopHandle() && cmd == GW_CHILD)
    return S().topLevel.empty() ? nullptr : S().topLevel.front()->handle;
  Window* w = checkedWindow(hwnd);
  if (!w) return nullptr;
  auto& list = siblingList(w);
  auto it = std::find(list.begin(), list.end(), w);
  switch (cmd) {
    case GW_HWNDFIRST: return list.front()->handle;
    case GW_HWNDLAST: return list.back()->handle;
    case GW_HWNDNEXT:
      return (it != list.end() && it + 1 != list.end()) ? (*(it + 1))->handle : nullptr;
    case GW_HWNDPREV:
      return (it != list.begin() && it != list.end()) ? (*(it - 1))->handle : nullptr;
    case GW_OWNER: return w->owner ? w->owner->handle : nullptr;
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front()->handle;
    case GW_ENABLEDPOPUP: return nullptr;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

QXWIN_FN HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : desktopHandle(), GW_CHILD); }
QXWIN_FN HWND GetDesktopWindow(void) { return desktopHandle(); }

QXWIN_FN HWND GetDlgItem(HWND dialog, int id) {
  Lock lk(S().m);
  Window* w = checkedWindow(dialog);
  if (!w) return nullptr;
  for (Window* c : w->children)
    if (int(c->id) == id) return c->handle;
  SetLastError(1421);  // ERROR_CONTROL_ID_NOT_FOUND
  return nullptr;
}

QXWIN_FN int GetDlgCtrlID(HWND hwnd) {
  Lock lk(S().m);
  Window* w = checkedWindow(hwnd);
  if (!w) return 0;
  return int(w->id);
}

QXWIN_FN BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  std::vector<HWND> all;
  {
    Lock lk(S().m);
    Window* w = findWindow(parent);
    if (!w || !proc) return FALSE;
    for (Window* c : w->children) collectSubtree(c, all);
  }
  // The procedure runs outside the lock, so windows destroyed meanwhile are skipped. Returning
  // FALSE from it stops the loop but does not change the result.
  for (HWND h : all)
    if (IsWindow(h) && !proc(h, param)) break;
  return TRUE;
}

// Top-level windows of one thread, in z-order; the procedure runs outside the lock, and
// windows destroyed meanwhile are skipped.
QXWIN_FN BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM param) {
  if (!proc) return FALSE;
  std::vector<HWND> all;
  {
    Lock lk(S().m);
    for (Window* w : S().topLevel)
      if (w->thread == threadId) all.push_back(w->handle);
  }
  for (HWND h : all)
    if (IsWindow(h) && !proc(h, param)) break;
  return TRUE;
}

QXWIN_FN DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  Lock lk(S().m);
  Window* w = checkedWindow(hwnd);
  if (!w) return 0;
  if (processId) *processId = GetCurrentProcessId();
  return w->thread;
}

// ====================================================================== window longs
namespace {

// size is 4 for the LONG calls and 8 for the LONG_PTR ones; it decides how much of the user data
// or extra bytes is read. The named indexes are negative, while offsets into the extra bytes start
// at 0.
LONG_PTR getLong(HWND hwnd, int index, size_t size) {
  Lock lk(S().m);
  Window* w = checkedWindow(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->handle
                                                  : (w->owner ? w->owner->handle : nullptr));
    case GWLP_ID: return w->id;
    case GWL_STYLE: return LONG(w->style);
    case GWL_EXSTYLE: return LONG(w->exStyle);
    case GWLP_USERDATA: return size == 4 ? LONG(w->userData) : w->userData;
    default:
      // The whole value must fit: with 8 extra bytes a 4-byte read may start at 0 to 4, an 8-byte
      // read only at 0. memcpy allows offsets that are not aligned.
      if (index >= 0 && size_t(index) + size <= w->extra.size()) {
        if (size == 4) {
          LONG v;
          std::memcpy(&v, w->extra.data() + index, 4);
          return v;
        }
        LONG_PTR v;
        std::memcpy(&v, w->extra.data() + index, 8);
        return v;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

LONG_PTR setLong(HWND hwnd, int index, LONG_PTR value, size_t size, bool unicode) {
  Window* w;
  {
    Lock lk(S().m);
    w = checkedWindow(hwnd);
    if (!w) return 0;
  }
  // Cleared so that a caller can tell a former value of 0 from a failure that sets a code.
  SetLastError(0);
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    STYLESTRUCT ss{};
    {
      Lock lk(S().m);
      ss.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
    }
    // The window may change styleNew while it handles WM_STYLECHANGING; what it leaves there is
    // what gets stored.
    ss.styleNew = DWORD(value);
    send(hwnd, WM_STYLECHANGING, WPARAM(index), reinterpret_cast<LPARAM>(&ss));
    {
      Lock lk(S().m);
      if (findWindow(hwnd) != w) return 0;
      if (index == GWL_STYLE) w->style = ss.styleNew;
      else w->exStyle = ss.styleNew;
    }
    send(hwnd, WM_STYLECHANGED, WPARAM(index), reinterpret_cast<LPARAM>(&ss));
    return LONG(ss.styleOld);
  }
  Lock lk(S().m);
  LONG_PTR old;
  switch (index) {
    case GWLP_WNDPROC:
      if (!value) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      // The kind of procedure follows the call that set it: the W variants mark it wide, the A
      // variants ANSI, whatever the class was.
      w->procUnicode = unicode;
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT: {
      old = reinterpret_cast<LONG_PTR>(w->owner ? w->owner->handle : nullptr);
      // For a window without a parent this sets the owner; a child keeps its parent, which
      // SetParent changes. A value that is no window, null included, leaves the window without an
      // owner.
      if (!w->parent) w->owner = findWindow(reinterpret_cast<HWND>(value));
      return old;
    }
    case GWLP_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      // The 4-byte call replaces the whole field with the sign-extended value; the upper half is
      // not kept.
      w->userData = size == 4 ? LONG(value) : value;
      return old;
    default:
      if (index >= 0 && size_t(index) + size <= w->extra.size()) {
        if (size == 4) {
          LONG o, v = LONG(value);
          std::memcpy(&o, w->extra.data() + index, 4);
          std::memcpy(w->extra.data() + index, &v, 4);
          return o;
        }
        std::memcpy(&old, w->extra.data() + index, 8);
        std::memcpy(w->extra.data() + index, &value, 8);
        return old;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

}  // namespace

QXWIN_FN LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) { return getLong(hwnd, index, 8); }
QXWIN_FN LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  return setLong(hwnd, index, value, 8, true);
}
QXWIN_FN LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) { return getLong(hwnd, index, 8); }
QXWIN_FN LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  return setLong(hwnd, index, value, 8, false);
}
QXWIN_FN LONG GetWindowLongW(HWND hwnd, int index) { return LONG(getLong(hwnd, index, 4)); }
QXWIN_FN LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  return LONG(setLong(hwnd, index, value, 4, true));
}
QXWIN_FN LONG GetWindowLongA(HWND hwnd, int index) { return LONG(getLong(hwnd, index, 4)); }
QXWIN_FN LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  return LONG(setLong(hwnd, index, value, 4, false));
}

// ====================================================================== text
QXWIN_FN BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return sendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), true) ? TRUE : FALSE;
}

QXWIN_FN BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return sendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), false) ? TRUE : FALSE;
}

namespace {
template <class Char>
int getWindowText(HWND hwnd, Char* text, int maxCount, bool wide) {
  if (!text || maxCount <= 0) return 0;
  // Ends the string first, so the buffer holds an empty text if the window is unknown.
  text[0] = 0;
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return int(sendMessage(hwnd, WM_GETTEXT, WPARAM(maxCount), reinterpret_cast<LPARAM>(text), wide));
}
}  // namespace

QXWIN_FN int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount) {
  return getWindowText(hwnd, text, maxCount, true);
}

QXWIN_FN int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
  return getWindowText(hwnd, text, maxCount, false);
}

QXWIN_FN int GetWindowTextLengthW(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return int(send(hwnd, WM_GETTEXTLENGTH));
}
