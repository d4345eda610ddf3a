// The window manager: classes, windows, messages, queues, painting requests, focus,
// activation, capture, timers, input and monitors.
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "core_state.h"
#include "qxwin_test.h"

namespace qxwin {

namespace {
thread_local DWORD tLastError = 0;
const auto kClockStart = std::chrono::steady_clock::now();
}  // namespace

State& state() {
  static State* s = new State();  // lives until process exit; never destroyed under running threads
  return *s;
}

using Lock = std::unique_lock<std::recursive_mutex>;

uint64_t nowMs() {
  State& s = state();
  Lock l(s.m);
  if (s.manualClock) return s.manualNow;
  auto real = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kClockStart);
  return uint64_t(int64_t(real.count()) + s.clockOffset) + 1000;
}

Window* findWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& w = state().windows;
  auto it = w.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == w.end() ? nullptr : it->second.get();
}

Window* rootOf(Window* w) {
  while (w && w->parent) w = w->parent;
  return w;
}

POINT clientScreenOrigin(Window* w) {
  POINT p{w->rect.left + w->client.left, w->rect.top + w->client.top};
  for (Window* a = w->parent; a; a = a->parent) {
    p.x += a->rect.left + a->client.left;
    p.y += a->rect.top + a->client.top;
  }
  return p;
}

bool visibleChain(Window* w) {
  for (; w; w = w->parent)
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}

namespace {

State& S() { return state(); }

HWND desktopHandle() { return reinterpret_cast<HWND>(uintptr_t(0x10010)); }

ThreadQueue* queueFor(DWORD thread) {
  auto it = S().queues.find(thread);
  return it == S().queues.end() ? nullptr : it->second;
}

// One queue per thread, made on first use and removed when the thread ends.
struct QueueHolder {
  ThreadQueue* q = nullptr;
  ~QueueHolder() {
    if (!q) return;
    Lock l(S().m);
    S().queues.erase(q->thread);
    for (SentMessage* sm : q->sent) sm->done = true;
    S().cv.notify_all();
    delete q;
  }
};
thread_local QueueHolder tQueue;

DWORD currentThread() {
  static std::atomic<DWORD> next{1};
  thread_local DWORD id = next++;
  return id;
}

ThreadQueue* myQueue() {
  if (!tQueue.q) {
    auto* q = new ThreadQueue();
    q->thread = currentThread();
    Lock l(S().m);
    S().queues[q->thread] = q;
    tQueue.q = q;
  }
  return tQueue.q;
}

WndClass* findClass(LPCWSTR name, HINSTANCE inst) {
  registerSystemClasses();
  auto& cl = S().classes;
  if (IS_INTRESOURCE(name)) {
    WORD atom = WORD(reinterpret_cast<uintptr_t>(name));
    for (auto& c : cl)
      if (c->atom == atom && (c->instance == inst || (c->style & CS_GLOBALCLASS))) return c.get();
    for (auto& c : cl)
      if (c->atom == atom) return c.get();
    return nullptr;
  }
  std::u16string_view n(name);
  for (auto& c : cl)
    if (c->instance == inst && equalNoCase(c->name, n)) return c.get();
  for (auto& c : cl)
    if ((c->style & CS_GLOBALCLASS) && equalNoCase(c->name, n)) return c.get();
  return nullptr;
}

std::vector<Window*>& siblingList(Window* w) {
  if (w->parent) return w->parent->children;
  return w->messageOnly ? S().messageOnly : S().topLevel;
}

void unlink(Window* w) {
  auto& list = siblingList(w);
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

bool isTextMessage(UINT msg) {
  return msg == WM_SETTEXT || msg == WM_GETTEXT || msg == WM_NCCREATE || msg == WM_CREATE || msg == WM_CHAR;
}

// Calls a window procedure, converting text between the caller's and the procedure's
// character sets for the messages that carry text.
LRESULT callProc(WNDPROC proc, bool procUnicode, bool callerUnicode, HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (!proc) return 0;
  if (procUnicode == callerUnicode || !isTextMessage(msg)) return proc(hwnd, msg, w, l);
  switch (msg) {
    case WM_SETTEXT: {
      if (!l) return proc(hwnd, msg, w, l);
      if (callerUnicode) {
        std::string n = toNarrow(reinterpret_cast<const WCHAR*>(l), CP_ACP);
        return proc(hwnd, msg, w, reinterpret_cast<LPARAM>(n.c_str()));
      }
      std::u16string n = toWide(reinterpret_cast<const char*>(l), -1, CP_ACP);
      return proc(hwnd, msg, w, reinterpret_cast<LPARAM>(n.c_str()));
    }
    case WM_GETTEXT: {
      if (!l || w == 0) return proc(hwnd, msg, w, l);
      if (callerUnicode) {
        std::vector<char> buf(w * 2 + 2, 0);
        proc(hwnd, msg, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
        std::u16string t = toWide(buf.data(), -1, CP_ACP);
        size_t n = std::min(t.size(), size_t(w - 1));
        auto* out = reinterpret_cast<WCHAR*>(l);
        std::memcpy(out, t.data(), n * sizeof(WCHAR));
        out[n] = 0;
        return LRESULT(n);
      }
      std::vector<WCHAR> buf(w + 1, 0);
      proc(hwnd, msg, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
      std::string t = toNarrow(buf.data(), CP_ACP);
      size_t n = std::min(t.size(), size_t(w - 1));
      auto* out = reinterpret_cast<char*>(l);
      std::memcpy(out, t.data(), n);
      out[n] = 0;
      return LRESULT(n);
    }
    case WM_CHAR: {
      if (callerUnicode) {
        std::string n = toNarrow(std::u16string(1, char16_t(w)), CP_ACP);
        return proc(hwnd, msg, WPARAM(static_cast<unsigned char>(n[0])), l);
      }
      char c = char(w);
      std::u16string n = toWide(std::string_view(&c, 1), CP_ACP);
      return proc(hwnd, msg, WPARAM(n[0]), l);
    }
    default: {  // WM_NCCREATE, WM_CREATE: the names in the creation record
      if (!l) return proc(hwnd, msg, w, l);
      if (callerUnicode) {
        CREATESTRUCTA cs;
        std::memcpy(&cs, reinterpret_cast<void*>(l), sizeof cs);
        auto* src = reinterpret_cast<CREATESTRUCTW*>(l);
        std::string name = src->lpszName ? toNarrow(src->lpszName, CP_ACP) : std::string();
        std::string cls = IS_INTRESOURCE(src->lpszClass) ? std::string() : toNarrow(src->lpszClass, CP_ACP);
        cs.lpszName = src->lpszName ? name.c_str() : nullptr;
        cs.lpszClass = IS_INTRESOURCE(src->lpszClass) ? reinterpret_cast<LPCSTR>(src->lpszClass) : cls.c_str();
        return proc(hwnd, msg, w, reinterpret_cast<LPARAM>(&cs));
      }
      CREATESTRUCTW cs;
      std::memcpy(&cs, reinterpret_cast<void*>(l), sizeof cs);
      auto* src = reinterpret_cast<CREATESTRUCTA*>(l);
      std::u16string name = src->lpszName ? toWide(src->lpszName, -1, CP_ACP) : std::u16string();
      std::u16string cls = IS_INTRESOURCE(src->lpszClass) ? std::u16string() : toWide(src->lpszClass, -1, CP_ACP);
      cs.lpszName = src->lpszName ? name.c_str() : nullptr;
      cs.lpszClass = IS_INTRESOURCE(src->lpszClass) ? reinterpret_cast<LPCWSTR>(src->lpszClass) : cls.c_str();
      return proc(hwnd, msg, w, reinterpret_cast<LPARAM>(&cs));
    }
  }
}

void processIncomingSent(ThreadQueue* q);

// Delivers a message to a window synchronously: directly on the window's thread, or
// handed to that thread and waited for.
LRESULT sendMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l, bool unicode) {
  WNDPROC proc;
  bool procUnicode;
  DWORD thread;
  {
    Lock lk(S().m);
    Window* win = findWindow(hwnd);
    if (!win) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    proc = win->proc;
    procUnicode = win->procUnicode;
    thread = win->thread;
  }
  ThreadQueue* mine = myQueue();
  if (thread == mine->thread) {
    return callProc(proc, procUnicode, unicode, hwnd, msg, w, l);
  }
  SentMessage sm{hwnd, msg, w, l, unicode};
  Lock lk(S().m);
  ThreadQueue* target = queueFor(thread);
  if (!target) return 0;
  target->sent.push_back(&sm);
  S().cv.notify_all();
  while (!sm.done) {
    if (!mine->sent.empty()) {
      lk.unlock();
      processIncomingSent(mine);
      lk.lock();
      continue;
    }
    S().cv.wait(lk);
  }
  return sm.result;
}

void processIncomingSent(ThreadQueue* q) {
  for (;;) {
    SentMessage* sm;
    WNDPROC proc = nullptr;
    bool procUnicode = true;
    {
      Lock lk(S().m);
      if (q->sent.empty()) return;
      sm = q->sent.front();
      q->sent.pop_front();
      Window* win = findWindow(sm->hwnd);
      if (win) {
        proc = win->proc;
        procUnicode = win->procUnicode;
      }
    }
    ++q->sendDepth;
    LRESULT r = proc ? callProc(proc, procUnicode, sm->unicode, sm->hwnd, sm->msg, sm->wParam, sm->lParam) : 0;
    --q->sendDepth;
    Lock lk(S().m);
    sm->result = r;
    sm->done = true;
    S().cv.notify_all();
  }
}

LRESULT send(HWND hwnd, UINT msg, WPARAM w = 0, LPARAM l = 0) { return sendMessage(hwnd, msg, w, l, true); }

bool alive(HWND hwnd) {
  Lock lk(S().m);
  return findWindow(hwnd) != nullptr;
}

// ---------------------------------------------------------------- invalidation
void invalidateWindow(Window* w, const Region& area, bool erase, UINT flags) {
  Region r = area;
  r.intersect(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top});
  if (!r.empty()) {
    for (auto& rc : r.rects) w->update.add(rc);
    if (erase) w->erasePending = true;
  }
  bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  for (Window* c : w->children) {
    Region cr = area;
    cr.offset(-(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
    invalidateWindow(c, cr, erase, flags & ~RDW_NOCHILDREN);
  }
}

void validateWindow(Window* w, const Region* area, UINT flags) {
  if (area) {
    for (auto& rc : area->rects) w->update.subtract(rc);
  } else {
    w->update.rects.clear();
    w->erasePending = false;
  }
  if (w->update.empty()) w->erasePending = false;
  bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  for (Window* c : w->children) {
    if (area) {
      Region cr = *area;
      cr.offset(-(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
      validateWindow(c, &cr, flags);
    } else {
      validateWindow(c, nullptr, flags);
    }
  }
}

RECT clientArea(Window* w) { return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top}; }

bool hasNonClient(Window* w) {
  return w->client.left != 0 || w->client.top != 0 || w->client.right != w->rect.right - w->rect.left ||
         w->client.bottom != w->rect.bottom - w->rect.top;
}

// Marks the frames of a subtree for WM_NCPAINT.
void markFrames(Window* w) {
  if (hasNonClient(w)) w->ncPaintPending = true;
  for (Window* c : w->children) markFrames(c);
}

// Invalidates the part of the parent (or nothing for top-level windows) under a window rectangle.
void invalidateUnder(Window* w, const RECT& rectInParent) {
  if (!w->parent) return;
  Region r = Region::fromRect(rectInParent);
  invalidateWindow(w->parent, r, true, RDW_ALLCHILDREN);
}

// Sends WM_PAINT now to every window of the subtree that needs painting, parents first.
void paintNow(HWND hwnd, bool children, bool force) {
  bool needs;
  std::vector<HWND> kids;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) return;
    if (!force && !visibleChain(w)) return;
    needs = !w->update.empty() || w->internalPaint || w->erasePending || w->ncPaintPending;
    if (children)
      for (Window* c : w->children)
        if (c->style & WS_VISIBLE) kids.push_back(c->handle);
  }
  if (needs) {
    send(hwnd, WM_PAINT);
    Lock lk(S().m);
    if (Window* w = findWindow(hwnd)) w->internalPaint = false;
  }
  // children are painted bottom of the z-order first, so that upper siblings end on top
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) paintNow(*it, true, force);
}

// First window of the thread that waits for WM_PAINT (parents before children).
Window* findPaintWindow(const std::vector<Window*>& list, DWORD thread, HWND filter) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Window* w = *it;
    if (!(w->style & WS_VISIBLE)) continue;
    bool inFilter = !filter || w->handle == filter || IsChild(filter, w->handle);
    if (w->thread == thread && inFilter && (!w->update.empty() || w->internalPaint || w->erasePending || w->ncPaintPending))
      return w;
    if (Window* c = findPaintWindow(w->children, thread, filter)) return c;
  }
  return nullptr;
}

// ---------------------------------------------------------------- focus and activation
void setActive(HWND hwnd);

HWND setFocus(HWND hwnd) {
  HWND old;
  {
    Lock lk(S().m);
    old = S().focus;
    if (hwnd) {
      Window* w = findWindow(hwnd);
      if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
      if (w->thread != myQueue()->thread) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
      }
    }
    if (old == hwnd) return old;
  }
  if (hwnd) {
    HWND root;
    {
      Lock lk(S().m);
      root = rootOf(findWindow(hwnd))->handle;
    }
    if (S().active != root) setActive(root);
    if (!alive(hwnd)) return old;
  }
  {
    Lock lk(S().m);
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
  if (hwnd && alive(hwnd)) {
    send(hwnd, WM_NCACTIVATE, TRUE, LPARAM(old));
    send(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), LPARAM(old));
  }
}

// ---------------------------------------------------------------- position changes
void recomputeClient(Window* w, bool sendCalc) {
  RECT r{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  if (sendCalc) {
    RECT calc = w->rect;
    send(w->handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc));
    Lock lk(S().m);
    if (findWindow(w->handle) != w) return;
    r = RECT{calc.left - w->rect.left, calc.top - w->rect.top, calc.right - w->rect.left, calc.bottom - w->rect.top};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
  }
  w->client = r;
}

bool setWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  Window* w;
  WINDOWPOS wp{};
  {
    Lock lk(S().m);
    w = findWindow(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return false;
    }
    wp = WINDOWPOS{hwnd, after, x, y, cx, cy, flags};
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
    sized = (nr.right - nr.left) != (oldRect.right - oldRect.left) || (nr.bottom - nr.top) != (oldRect.bottom - oldRect.top);
    w->rect = nr;
    if (!(flags & SWP_NOZORDER)) {
      auto& list = siblingList(w);
      list.erase(std::remove(list.begin(), list.end(), w), list.end());
      HWND a = wp.hwndInsertAfter;
      if (a == HWND_BOTTOM) {
        list.push_back(w);
      } else if (a == HWND_TOP || a == HWND_TOPMOST || a == HWND_NOTOPMOST) {
        list.insert(list.begin(), w);
      } else {
        Window* aw = findWindow(a);
        auto it = std::find(list.begin(), list.end(), aw);
        list.insert(it == list.end() ? list.begin() : it + 1, w);
      }
      if (a == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (a == HWND_NOTOPMOST) w->exStyle &= ~DWORD(WS_EX_TOPMOST);
    }
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~DWORD(WS_VISIBLE);
  }
  if (sized || (flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS p{};
    p.rgrc[0] = w->rect;
    p.rgrc[1] = w->rect;
    p.rgrc[2] = oldRect;
    p.lppos = &wp;
    send(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
    Lock lk(S().m);
    if (findWindow(hwnd) != w) return false;
    RECT c{p.rgrc[0].left - w->rect.left, p.rgrc[0].top - w->rect.top, p.rgrc[0].right - w->rect.left,
           p.rgrc[0].bottom - w->rect.top};
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    w->client = c;
  }
  {
    Lock lk(S().m);
    bool nowVisible = visibleChain(w);
    if (!(flags & SWP_NOREDRAW)) {
      if (wasVisible && (moved || sized || !nowVisible)) invalidateUnder(w, oldRect);
      if (nowVisible && (moved || sized || !wasVisible || (flags & SWP_FRAMECHANGED))) {
        invalidateWindow(w, Region::fromRect(clientArea(w)), true, RDW_ALLCHILDREN);
        markFrames(w);
      }
    }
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
  if ((flags & SWP_SHOWWINDOW) && !(flags & SWP_NOACTIVATE) && topLevel && !wasVisible) setActive(hwnd);
  if (!alive(hwnd)) return true;
  send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return true;
}

// ---------------------------------------------------------------- destruction
void collectSubtree(Window* w, std::vector<HWND>& out) {
  out.push_back(w->handle);
  for (Window* c : w->children) collectSubtree(c, out);
}

void sendDestroy(HWND hwnd) {
  send(hwnd, WM_DESTROY);
  std::vector<HWND> kids;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) return;
    for (Window* c : w->children) kids.push_back(c->handle);
  }
  for (HWND k : kids) {
    Lock lk(S().m);
    if (Window* c = findWindow(k)) c->destroying = true;
    lk.unlock();
    sendDestroy(k);
  }
}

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
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  if (!w) return;
  unlink(w);
  for (auto& other : S().windows)
    if (other.second->owner == w) other.second->owner = nullptr;
  auto& t = S().timers;
  t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd; }), t.end());
  if (ThreadQueue* q = queueFor(w->thread)) {
    auto& p = q->posted;
    p.erase(std::remove_if(p.begin(), p.end(), [&](const MSG& m) { return m.hwnd == hwnd; }), p.end());
  }
  if (S().focus == hwnd) S().focus = nullptr;
  if (S().active == hwnd) S().active = nullptr;
  if (S().capture == hwnd) S().capture = nullptr;
  if (S().trackLeave == hwnd) S().trackLeave = nullptr;
  if (S().trackLeaveNC == hwnd) S().trackLeaveNC = nullptr;
  if (S().trackHover == hwnd) S().trackHover = nullptr;
  if (w->surface) surfaceDestroy(w->surface);
  if (w->cls) --w->cls->windows;
  S().windows.erase(reinterpret_cast<uintptr_t>(hwnd));
}

bool destroyWindow(HWND hwnd) {
  Window* w;
  HWND parent = nullptr;
  std::vector<HWND> owned;
  bool notifyParent;
  {
    Lock lk(S().m);
    w = findWindow(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return false;
    }
    if (w->thread != myQueue()->thread) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
    if (w->destroying) return true;
    w->destroying = true;
    parent = w->parent ? w->parent->handle : nullptr;
    notifyParent = w->parent && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY);
    for (auto& o : S().windows)
      if (o.second->owner == w) owned.push_back(o.second->handle);
  }
  if (notifyParent) send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, GetDlgCtrlID(hwnd)), LPARAM(hwnd));
  for (HWND o : owned)
    if (alive(o)) destroyWindow(o);
  // hide it, and let focus, activation and capture leave the subtree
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
  auto inSubtree = [&](HWND h) { return h && std::find(subtree.begin(), subtree.end(), h) != subtree.end(); };
  if (inSubtree(S().capture)) ReleaseCapture();
  if (inSubtree(S().focus)) setFocus(parent && alive(parent) ? parent : nullptr);
  if (inSubtree(S().active)) {
    HWND next = nullptr;
    {
      Lock lk(S().m);
      if (Window* ww = findWindow(hwnd); ww && ww->owner && visibleChain(ww->owner)) next = ww->owner->handle;
    }
    setActive(next);
  }
  sendDestroy(hwnd);
  freeWindow(hwnd);
  return true;
}

}  // namespace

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

// ====================================================================== classes
namespace {
ATOM registerClass(const WNDCLASSEXW& wc, std::u16string name, bool unicode) {
  if (!wc.lpfnWndProc || name.empty() || wc.cbWndExtra < 0 || wc.cbClsExtra < 0 || wc.cbWndExtra > 40000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Lock lk(S().m);
  for (auto& c : S().classes)
    if (c->instance == wc.hInstance && equalNoCase(c->name, name)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  auto c = std::make_unique<WndClass>();
  c->name = std::move(name);
  c->atom = S().nextAtom++;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->unicode = unicode;
  c->clsExtra = wc.cbClsExtra;
  c->wndExtra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  c->classBytes.assign(size_t(wc.cbClsExtra), 0);
  ATOM a = c->atom;
  S().classes.push_back(std::move(c));
  return a;
}
}  // namespace

QXWIN_FN ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXW) || !wc->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string name = IS_INTRESOURCE(wc->lpszClassName) ? u"" : std::u16string(wc->lpszClassName);
  return registerClass(*wc, name, true);
}

QXWIN_FN ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXW w{};
  w.cbSize = sizeof w;
  w.style = wc->style;
  w.lpfnWndProc = wc->lpfnWndProc;
  w.cbClsExtra = wc->cbClsExtra;
  w.cbWndExtra = wc->cbWndExtra;
  w.hInstance = wc->hInstance;
  w.hCursor = wc->hCursor;
  w.hbrBackground = wc->hbrBackground;
  return registerClass(w, toWide(wc->lpszClassName, -1, CP_ACP), false);
}

QXWIN_FN ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXW w{sizeof(WNDCLASSEXW), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassExW(&w);
}

QXWIN_FN BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  Lock lk(S().m);
  WndClass* c = className ? findClass(className, instance) : nullptr;
  if (!c || (c->instance != instance && !IS_INTRESOURCE(className))) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (c->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  auto& cl = S().classes;
  cl.erase(std::remove_if(cl.begin(), cl.end(), [&](auto& p) { return p.get() == c; }), cl.end());
  return TRUE;
}

QXWIN_FN BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  if (!className) return UnregisterClassW(nullptr, instance);
  if (IS_INTRESOURCE(className)) return UnregisterClassW(reinterpret_cast<LPCWSTR>(className), instance);
  std::u16string n = toWide(className, -1, CP_ACP);
  return UnregisterClassW(n.c_str(), instance);
}

QXWIN_FN BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW wc) {
  Lock lk(S().m);
  WndClass* c = className ? findClass(className, instance) : nullptr;
  if (!c || !wc) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->clsExtra;
  wc->cbWndExtra = c->wndExtra;
  wc->hInstance = c->instance;
  wc->hIcon = nullptr;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  wc->lpszMenuName = nullptr;
  wc->lpszClassName = className;
  wc->hIconSm = nullptr;
  return c->atom;
}

QXWIN_FN int GetClassNameW(HWND hwnd, LPWSTR out, int max) {
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  if (!w || !out || max <= 0) {
    SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  size_t n = std::min(w->cls->name.size(), size_t(max - 1));
  std::memcpy(out, w->cls->name.data(), n * sizeof(WCHAR));
  out[n] = 0;
  return int(n);
}

QXWIN_FN ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GCL_STYLE: return w->cls->style;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(w->cls->proc);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(w->cls->cursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->cls->background);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(w->cls->instance);
    case GCW_ATOM: return w->cls->atom;
    default:
      if (index >= 0 && size_t(index) + sizeof(ULONG_PTR) <= w->cls->classBytes.size()) {
        ULONG_PTR v;
        std::memcpy(&v, w->cls->classBytes.data() + index, sizeof v);
        return v;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

// ====================================================================== creation
namespace {

HWND createWindow(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parentHandle, HMENU menu, HINSTANCE instance, LPVOID param, bool unicode,
                  const void* originalCreate) {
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
      parent = findWindow(parentHandle);
      if (!parent) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
    }
    if ((style & WS_CHILD) && !parent && !messageOnly) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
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
    w->style = style & ~DWORD(WS_VISIBLE);
    if (!(style & WS_CHILD) && !(style & WS_POPUP)) w->style |= WS_CLIPSIBLINGS;
    w->exStyle = exStyle;
    w->id = (style & WS_CHILD) ? LONG_PTR(reinterpret_cast<uintptr_t>(menu)) : 0;
    w->proc = cls->proc;
    w->procUnicode = cls->unicode;
    w->instance = instance;
    w->extra.assign(size_t(cls->wndExtra), 0);
    w->thread = myQueue()->thread;
    if (x == CW_USEDEFAULT) x = y = parent ? 0 : 100;
    if (width == CW_USEDEFAULT) width = height = 0, width = parent ? 0 : 640, height = parent ? 0 : 480;
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    w->rect = RECT{x, y, x + width, y + height};
    w->client = RECT{0, 0, width, height};
    S().windows[reinterpret_cast<uintptr_t>(hwnd)] = std::move(win);
    if (parent) parent->children.push_back(w);
    else if (messageOnly) S().messageOnly.insert(S().messageOnly.begin(), w);
    else S().topLevel.insert(S().topLevel.begin(), w);
  }

  CREATESTRUCTW cs{param,  instance, menu, parentHandle, height, width, y, x, LONG(style), windowName,
                   className, exStyle};
  LPARAM csParam = originalCreate ? reinterpret_cast<LPARAM>(originalCreate) : reinterpret_cast<LPARAM>(&cs);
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
  send(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
  if (!alive(hwnd)) return nullptr;
  if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY) && w->parent)
    send(w->parent->handle, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, LOWORD(w->id)), LPARAM(hwnd));
  if ((style & WS_VISIBLE) && alive(hwnd)) ShowWindow(hwnd, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
  return alive(hwnd) ? hwnd : nullptr;
}

}  // namespace

QXWIN_FN HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                              int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return createWindow(exStyle, className, windowName, style, x, y, width, height, parent, menu, instance, param,
                      true, nullptr);
}

QXWIN_FN HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                              int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  std::u16string cls = (!className || IS_INTRESOURCE(className)) ? u"" : toWide(className, -1, CP_ACP);
  std::u16string name = windowName ? toWide(windowName, -1, CP_ACP) : u"";
  LPCWSTR c = (!className || IS_INTRESOURCE(className)) ? reinterpret_cast<LPCWSTR>(className) : cls.c_str();
  // An ANSI window procedure sees the creation record with the caller's own strings.
  CREATESTRUCTA csa{param, instance, menu, parent, height, width, y, x, LONG(style), windowName, className, exStyle};
  Lock lk(S().m);
  WndClass* wc = c ? findClass(c, instance) : nullptr;
  bool ansiProc = wc && !wc->unicode;
  lk.unlock();
  return createWindow(exStyle, c, windowName ? name.c_str() : nullptr, style, x, y, width, height, parent, menu,
                      instance, param, false, ansiProc ? &csa : nullptr);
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

QXWIN_FN BOOL IsIconic(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MINIMIZE) ? TRUE : FALSE; }
QXWIN_FN BOOL IsZoomed(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE; }

QXWIN_FN BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) w->style &= ~DWORD(WS_DISABLED);
    else w->style |= WS_DISABLED;
  }
  if (!enable) {
    if (S().focus == hwnd || IsChild(hwnd, S().focus)) setFocus(nullptr);
    if (S().capture == hwnd) ReleaseCapture();
  }
  send(hwnd, WM_ENABLE, enable ? TRUE : FALSE);
  return wasDisabled;
}

QXWIN_FN BOOL ShowWindow(HWND hwnd, int cmd) {
  bool wasVisible, child;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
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
    setWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (S().focus == hwnd || IsChild(hwnd, S().focus)) setFocus(child ? GetParent(hwnd) : nullptr);
    if (S().active == hwnd) setActive(nullptr);
    return TRUE;
  }
  bool activate = !child && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE &&
                  !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
  if (!wasVisible) {
    send(hwnd, WM_SHOWWINDOW, TRUE);
    UINT flags = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE);
    if (cmd == SW_MAXIMIZE) {
      MONITORINFO mi{};
      mi.cbSize = sizeof mi;
      GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &mi);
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
                      SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | (repaint ? 0 : SWP_NOREDRAW));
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
  Window* w = findWindow(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  POINT o{0, 0};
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
  Window* w = findWindow(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = clientArea(w);
  return TRUE;
}

QXWIN_FN BOOL AdjustWindowRectEx(LPRECT rect, DWORD, BOOL, DWORD) {
  // Windows here have no frame: the window rectangle is the client rectangle.
  return rect ? TRUE : FALSE;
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

QXWIN_FN BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  Lock lk(S().m);
  POINT o;
  if (!point || !clientOrigin(hwnd, &o) || !hwnd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

QXWIN_FN BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  Lock lk(S().m);
  POINT o;
  if (!point || !clientOrigin(hwnd, &o) || !hwnd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

QXWIN_FN int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  Lock lk(S().m);
  POINT a, b;
  if (!clientOrigin(from, &a) || !clientOrigin(to, &b)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  SetLastError(0);
  return MAKELONG(WORD(dx), WORD(dy));
}

namespace {
bool pointInWindowRect(Window* w, POINT screen) {
  POINT o{0, 0};
  if (w->parent) o = clientScreenOrigin(w->parent);
  RECT r{w->rect.left + o.x, w->rect.top + o.y, w->rect.right + o.x, w->rect.bottom + o.y};
  return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

// Deepest visible window under a screen point; disabled children leave the point to their parent.
Window* hitTest(const std::vector<Window*>& list, POINT screen) {
  for (Window* w : list) {
    if (!(w->style & WS_VISIBLE) || !pointInWindowRect(w, screen)) continue;
    if (w->style & WS_DISABLED) return w->parent ? nullptr : w;
    if (Window* c = hitTest(w->children, screen)) return c;
    return w;
  }
  return nullptr;
}
}  // namespace

QXWIN_FN HWND WindowFromPoint(POINT point) {
  Lock lk(S().m);
  for (Window* w : S().topLevel) {
    if (!(w->style & WS_VISIBLE) || !pointInWindowRect(w, point)) continue;
    if (w->style & WS_DISABLED) return w->handle;
    Window* c = hitTest(w->children, point);
    return c ? c->handle : w->handle;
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
    if (point.x >= c->rect.left && point.x < c->rect.right && point.y >= c->rect.top && point.y < c->rect.bottom)
      return c->handle;
  }
  return parent;
}

QXWIN_FN HWND ChildWindowFromPoint(HWND parent, POINT point) {
  return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

QXWIN_FN HWND GetParent(HWND hwnd) {
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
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
    for (Window* a = np; a; a = a->parent)
      if (a == w) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
    old = w->parent ? w->parent->handle : desktopHandle();
    bool wasVisible = visibleChain(w);
    if (wasVisible) invalidateUnder(w, w->rect);
    unlink(w);
    w->parent = np;
    w->messageOnly = false;
    if (np) np->children.insert(np->children.begin(), w);
    else S().topLevel.insert(S().topLevel.begin(), w);
    if (visibleChain(w)) invalidateWindow(w, Region::fromRect(clientArea(w)), true, RDW_ALLCHILDREN);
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
  Window* w = findWindow(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  auto& list = siblingList(w);
  auto it = std::find(list.begin(), list.end(), w);
  switch (cmd) {
    case GW_HWNDFIRST: return list.front()->handle;
    case GW_HWNDLAST: return list.back()->handle;
    case GW_HWNDNEXT: return (it != list.end() && it + 1 != list.end()) ? (*(it + 1))->handle : nullptr;
    case GW_HWNDPREV: return (it != list.begin() && it != list.end()) ? (*(it - 1))->handle : nullptr;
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
  Window* w = findWindow(dialog);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  for (Window* c : w->children)
    if (int(c->id) == id) return c->handle;
  SetLastError(1421);  // ERROR_CONTROL_ID_NOT_FOUND
  return nullptr;
}

QXWIN_FN int GetDlgCtrlID(HWND hwnd) {
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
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
  Window* w = findWindow(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (processId) *processId = GetCurrentProcessId();
  return w->thread;
}

// ====================================================================== window longs
namespace {

LONG_PTR getLong(HWND hwnd, int index, size_t size) {
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->handle : (w->owner ? w->owner->handle : nullptr));
    case GWLP_ID: return w->id;
    case GWL_STYLE: return LONG(w->style);
    case GWL_EXSTYLE: return LONG(w->exStyle);
    case GWLP_USERDATA: return size == 4 ? LONG(w->userData) : w->userData;
    default:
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
    w = findWindow(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
  }
  SetLastError(0);
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    STYLESTRUCT ss{};
    {
      Lock lk(S().m);
      ss.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
    }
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
      w->procUnicode = unicode;
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT: {
      old = reinterpret_cast<LONG_PTR>(w->owner ? w->owner->handle : nullptr);
      if (!w->parent) w->owner = findWindow(reinterpret_cast<HWND>(value));
      return old;
    }
    case GWLP_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWLP_USERDATA:
      old = w->userData;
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
QXWIN_FN LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) { return setLong(hwnd, index, value, 8, true); }
QXWIN_FN LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) { return getLong(hwnd, index, 8); }
QXWIN_FN LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) { return setLong(hwnd, index, value, 8, false); }
QXWIN_FN LONG GetWindowLongW(HWND hwnd, int index) { return LONG(getLong(hwnd, index, 4)); }
QXWIN_FN LONG SetWindowLongW(HWND hwnd, int index, LONG value) { return LONG(setLong(hwnd, index, value, 4, true)); }
QXWIN_FN LONG GetWindowLongA(HWND hwnd, int index) { return LONG(getLong(hwnd, index, 4)); }
QXWIN_FN LONG SetWindowLongA(HWND hwnd, int index, LONG value) { return LONG(setLong(hwnd, index, value, 4, false)); }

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

// ====================================================================== messages
QXWIN_FN LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return sendMessage(hwnd, msg, w, l, true); }
QXWIN_FN LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return sendMessage(hwnd, msg, w, l, false); }

namespace {
bool postTo(DWORD thread, HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  Lock lk(S().m);
  ThreadQueue* q = queueFor(thread);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return false;
  }
  if (q->posted.size() >= 10000) {  // the default per-queue limit
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return false;
  }
  MSG m{hwnd, msg, w, l, DWORD(nowMs()), S().cursor};
  q->posted.push_back(m);
  S().cv.notify_all();
  return true;
}
}  // namespace

QXWIN_FN BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (!hwnd) return postTo(myQueue()->thread, nullptr, msg, w, l) ? TRUE : FALSE;
  DWORD thread;
  {
    Lock lk(S().m);
    Window* win = findWindow(hwnd);
    if (!win) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    thread = win->thread;
  }
  return postTo(thread, hwnd, msg, w, l) ? TRUE : FALSE;
}

QXWIN_FN BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return PostMessageW(hwnd, msg, w, l); }

QXWIN_FN BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM w, LPARAM l) {
  return postTo(threadId, nullptr, msg, w, l) ? TRUE : FALSE;
}
QXWIN_FN BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM w, LPARAM l) {
  return PostThreadMessageW(threadId, msg, w, l);
}

QXWIN_FN void PostQuitMessage(int exitCode) {
  ThreadQueue* q = myQueue();
  Lock lk(S().m);
  q->quit = true;
  q->quitCode = exitCode;
  S().cv.notify_all();
}

namespace {

bool inFilter(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
  if (hwnd == reinterpret_cast<HWND>(-1)) {
    if (m.hwnd) return false;
  } else if (hwnd) {
    if (m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
  }
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

bool rangeHas(UINT msg, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (msg >= lo && msg <= hi); }

// Timers and hover of this thread that fall due now, as messages.
bool dueTimerMessage(ThreadQueue* q, HWND hwnd, UINT lo, UINT hi, bool remove, MSG* out) {
  uint64_t now = nowMs();
  if (S().trackHover && S().hoverDue && now >= S().hoverDue && rangeHas(WM_MOUSEHOVER, lo, hi)) {
    Window* w = findWindow(S().trackHover);
    if (w && w->thread == q->thread) {
      POINT p = S().cursor;
      POINT o = clientScreenOrigin(w);
      *out = MSG{w->handle, WM_MOUSEHOVER, 0, MAKELPARAM(p.x - o.x, p.y - o.y), DWORD(now), p};
      if (remove) {
        S().trackHover = nullptr;
        S().hoverDue = 0;
      }
      return true;
    }
  }
  if (!rangeHas(WM_TIMER, lo, hi)) return false;
  for (Timer& t : S().timers) {
    if (t.thread != q->thread || t.due > now) continue;
    MSG m{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), DWORD(now), S().cursor};
    if (!inFilter(m, hwnd, lo, hi)) continue;
    if (remove) t.due = now + t.interval;
    *out = m;
    return true;
  }
  return false;
}

// One look at the queue in Windows order: sent messages (handled here), posted messages,
// quit, paint, timers.
// Mouse input waits in the queue with screen coordinates (message | kRawMouse) and becomes
// a client or non-client message when it is taken, after the window's hit test.
constexpr UINT kRawMouse = 0x10000;

bool convertRawMouse(MSG* m) {
  UINT msg = m->message & 0xFFFF;
  POINT screen{SHORT(LOWORD(m->lParam)), SHORT(HIWORD(m->lParam))};
  HWND target = m->hwnd;
  if (!IsWindow(target)) return false;
  if (msg == WM_MOUSEWHEEL) {
    m->message = msg;
    return true;
  }
  LRESULT hit = HTCLIENT;
  if (GetCapture() != target) {
    for (int depth = 0; depth < 64; ++depth) {
      hit = send(target, WM_NCHITTEST, 0, MAKELPARAM(WORD(screen.x), WORD(screen.y)));
      if (hit != HTTRANSPARENT) break;
      HWND parent = GetParent(target);
      if (!parent || !(GetWindowLongW(target, GWL_STYLE) & WS_CHILD)) break;
      target = parent;
    }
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
    m->message = msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    m->wParam = WPARAM(hit);
  }
  return true;
}

bool peekOnce(ThreadQueue* q, MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
  processIncomingSent(q);
  Lock lk(S().m);
  for (size_t i = 0; i < q->posted.size(); ++i) {
    MSG m = q->posted[i];
    if (m.message & kRawMouse) {
      MSG probe = m;
      probe.message &= 0xFFFF;
      if (!inFilter(probe, hwnd, lo, hi)) continue;
      q->posted.erase(q->posted.begin() + ptrdiff_t(i));
      lk.unlock();
      bool ok = convertRawMouse(&m);
      lk.lock();
      if (ok) q->posted.insert(q->posted.begin() + ptrdiff_t(std::min(i, q->posted.size())), m);
      else --i;
      lk.unlock();
      return peekOnce(q, msg, hwnd, lo, hi, remove);
    }
    if (!inFilter(m, hwnd, lo, hi)) continue;
    *msg = m;
    if (remove & PM_REMOVE) q->posted.erase(q->posted.begin() + ptrdiff_t(i));
    q->lastTime = msg->time;
    q->lastPos = msg->pt;
    return true;
  }
  if (q->quit && rangeHas(WM_QUIT, lo, hi)) {
    *msg = MSG{nullptr, WM_QUIT, WPARAM(q->quitCode), 0, DWORD(nowMs()), S().cursor};
    if (remove & PM_REMOVE) q->quit = false;
    return true;
  }
  if (rangeHas(WM_PAINT, lo, hi) && hwnd != reinterpret_cast<HWND>(-1)) {
    Window* w = findPaintWindow(S().topLevel, q->thread, hwnd);
    if (!w) w = findPaintWindow(S().messageOnly, q->thread, hwnd);
    if (w) {
      *msg = MSG{w->handle, WM_PAINT, 0, 0, DWORD(nowMs()), S().cursor};
      if (remove & PM_REMOVE) w->internalPaint = false;
      return true;
    }
  }
  if (dueTimerMessage(q, hwnd, lo, hi, (remove & PM_REMOVE) != 0, msg)) {
    q->lastTime = msg->time;
    return true;
  }
  return false;
}

uint64_t nextDue(ThreadQueue* q) {
  uint64_t d = UINT64_MAX;
  for (const Timer& t : S().timers)
    if (t.thread == q->thread) d = std::min(d, t.due);
  if (S().trackHover && S().hoverDue) d = std::min(d, S().hoverDue);
  return d;
}

void waitForInput(ThreadQueue* q) {
  Lock lk(S().m);
  if (!q->posted.empty() || !q->sent.empty() || q->quit) return;
  uint64_t due = nextDue(q);
  if (due == UINT64_MAX || S().manualClock) {
    S().cv.wait(lk);
    return;
  }
  uint64_t now = nowMs();
  if (due <= now) return;
  S().cv.wait_for(lk, std::chrono::milliseconds(due - now));
}

BOOL getMessage(LPMSG msg, HWND hwnd, UINT lo, UINT hi) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  ThreadQueue* q = myQueue();
  for (;;) {
    if (peekOnce(q, msg, hwnd, lo, hi, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
    waitForInput(q);
  }
}

}  // namespace

QXWIN_FN BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT lo, UINT hi) { return getMessage(msg, hwnd, lo, hi); }
QXWIN_FN BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT lo, UINT hi) { return getMessage(msg, hwnd, lo, hi); }

QXWIN_FN BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
  if (!msg) return FALSE;
  return peekOnce(myQueue(), msg, hwnd, lo, hi, remove) ? TRUE : FALSE;
}
QXWIN_FN BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
  return PeekMessageW(msg, hwnd, lo, hi, remove);
}

QXWIN_FN BOOL WaitMessage(void) {
  ThreadQueue* q = myQueue();
  processIncomingSent(q);
  waitForInput(q);
  return TRUE;
}

namespace qxwin {
void wakeAllQueues() {
  Lock lk(S().m);
  S().cv.notify_all();
}
}  // namespace qxwin

QXWIN_FN DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms, DWORD wakeMask) {
  if (count > 0 && !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  myQueue();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms == INFINITE ? 0 : ms);
  Lock lk(S().m);
  for (;;) {
    int ready = eventsReady(count, handles, waitAll != FALSE);
    if (ready == -2) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    if (ready >= 0) return WAIT_OBJECT_0 + DWORD(ready);
    if (HIWORD(GetQueueStatus(wakeMask)) & wakeMask) return WAIT_OBJECT_0 + count;
    if (ms == 0) return WAIT_TIMEOUT;
    // wake for timers that fall due on the real clock as well
    auto until = ms == INFINITE ? std::chrono::steady_clock::time_point::max() : deadline;
    uint64_t due = nextDue(myQueue());
    if (due != UINT64_MAX && !S().manualClock) {
      uint64_t now = nowMs();
      auto timerAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(due > now ? due - now : 0);
      until = std::min(until, timerAt);
    }
    if (until == std::chrono::steady_clock::time_point::max()) S().cv.wait(lk);
    else S().cv.wait_until(lk, until);
    if (ms != INFINITE && std::chrono::steady_clock::now() >= deadline) {
      ready = eventsReady(count, handles, waitAll != FALSE);
      if (ready >= 0) return WAIT_OBJECT_0 + DWORD(ready);
      if (HIWORD(GetQueueStatus(wakeMask)) & wakeMask) return WAIT_OBJECT_0 + count;
      return WAIT_TIMEOUT;
    }
  }
}

QXWIN_FN DWORD GetQueueStatus(UINT flags) {
  ThreadQueue* q = myQueue();
  Lock lk(S().m);
  DWORD st = 0;
  for (const MSG& m : q->posted) {
    UINT msg = m.message & 0xFFFF;  // mouse input waits with a marker bit
    if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) st |= QS_KEY;
    else if (msg == WM_MOUSEMOVE) st |= QS_MOUSEMOVE;
    else if (msg >= WM_LBUTTONDOWN && msg <= WM_MOUSELAST) st |= QS_MOUSEBUTTON;
    else st |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  }
  if (!q->sent.empty()) st |= QS_SENDMESSAGE;
  if (nextDue(q) <= nowMs()) st |= QS_TIMER;
  if (findPaintWindow(S().topLevel, q->thread, nullptr)) st |= QS_PAINT;
  st &= flags;
  return MAKELONG(st, st);
}

QXWIN_FN LONG GetMessageTime(void) { return LONG(myQueue()->lastTime); }
QXWIN_FN DWORD GetMessagePos(void) {
  POINT p = myQueue()->lastPos;
  return MAKELONG(WORD(p.x), WORD(p.y));
}
QXWIN_FN BOOL InSendMessage(void) { return myQueue()->sendDepth > 0 ? TRUE : FALSE; }

namespace {
LRESULT dispatch(const MSG* msg, bool unicode) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    TIMERPROC proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    bool known = false;
    {
      Lock lk(S().m);
      for (const Timer& t : S().timers)
        if (t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc == proc) known = true;
    }
    if (known) proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd) return 0;
  WNDPROC proc;
  bool procUnicode;
  {
    Lock lk(S().m);
    Window* w = findWindow(msg->hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    if (w->thread != myQueue()->thread) {
      SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
      return 0;
    }
    proc = w->proc;
    procUnicode = w->procUnicode;
  }
  LRESULT r = callProc(proc, procUnicode, unicode, msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT) {
    // a window that did not validate during WM_PAINT is validated here so that it
    // does not receive WM_PAINT forever (as the system does for windows without BeginPaint)
    Lock lk(S().m);
    if (Window* w = findWindow(msg->hwnd)) w->internalPaint = false;
  }
  return r;
}
}  // namespace

QXWIN_FN LRESULT DispatchMessageW(const MSG* msg) { return dispatch(msg, true); }
QXWIN_FN LRESULT DispatchMessageA(const MSG* msg) { return dispatch(msg, false); }

QXWIN_FN LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (!proc) return 0;
  return proc(hwnd, msg, w, l);
}
QXWIN_FN LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (!proc) return 0;
  return proc(hwnd, msg, w, l);
}

QXWIN_FN UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string key(name);
  for (auto& c : key) c = foldCase(c);
  Lock lk(S().m);
  auto it = S().registeredMessages.find(key);
  if (it != S().registeredMessages.end()) return it->second;
  UINT id = S().nextAtom++;
  S().registeredMessages[key] = id;
  return id;
}
QXWIN_FN UINT RegisterWindowMessageA(LPCSTR name) {
  if (!name) return RegisterWindowMessageW(nullptr);
  std::u16string n = toWide(name, -1, CP_ACP);
  return RegisterWindowMessageW(n.c_str());
}

// ---------------------------------------------------------------- translation of keys
namespace {
int charForKey(int vk, bool shift, bool caps, bool ctrl) {
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return vk - 'A' + 1;
    return (shift != caps) ? vk : vk + 32;
  }
  if (ctrl) return -1;
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : vk;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + vk - VK_NUMPAD0;
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return 8;
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    default: return -1;
  }
}
}  // namespace

QXWIN_FN BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_KEYUP &&
      msg->message != WM_SYSKEYUP)
    return FALSE;
  if (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) return TRUE;
  bool shift, caps, ctrl;
  {
    Lock lk(S().m);
    shift = S().keys[VK_SHIFT] & 0x80;
    caps = S().keys[VK_CAPITAL] & 0x01;
    ctrl = S().keys[VK_CONTROL] & 0x80;
  }
  int ch = charForKey(int(msg->wParam), shift, caps, ctrl);
  if (ch < 0) return TRUE;
  UINT m = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  ThreadQueue* q = myQueue();
  Lock lk(S().m);
  q->posted.push_front(MSG{msg->hwnd, m, WPARAM(ch), msg->lParam, msg->time, msg->pt});
  return TRUE;
}

// ====================================================================== default procedures
namespace {
LRESULT defWindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l, bool unicode) {
  switch (msg) {
    case WM_NCCREATE: {
      if (!l) return TRUE;
      Lock lk(S().m);
      Window* win = findWindow(hwnd);
      if (!win) return FALSE;
      if (unicode) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(l);
        if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) win->text = cs->lpszName;
      } else {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(l);
        if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) win->text = toWide(cs->lpszName, -1, CP_ACP);
      }
      return TRUE;
    }
    case WM_SETTEXT: {
      Lock lk(S().m);
      Window* win = findWindow(hwnd);
      if (!win) return FALSE;
      if (!l) win->text.clear();
      else if (unicode) win->text = reinterpret_cast<const WCHAR*>(l);
      else win->text = toWide(reinterpret_cast<const char*>(l), -1, CP_ACP);
      return TRUE;
    }
    case WM_GETTEXT: {
      Lock lk(S().m);
      Window* win = findWindow(hwnd);
      if (!win || !l || w == 0) return 0;
      if (unicode) {
        size_t n = std::min(win->text.size(), size_t(w - 1));
        auto* out = reinterpret_cast<WCHAR*>(l);
        std::memcpy(out, win->text.data(), n * sizeof(WCHAR));
        out[n] = 0;
        return LRESULT(n);
      }
      std::string t = toNarrow(win->text, CP_ACP);
      size_t n = std::min(t.size(), size_t(w - 1));
      auto* out = reinterpret_cast<char*>(l);
      std::memcpy(out, t.data(), n);
      out[n] = 0;
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH: {
      Lock lk(S().m);
      Window* win = findWindow(hwnd);
      if (!win) return 0;
      return unicode ? LRESULT(win->text.size()) : LRESULT(toNarrow(win->text, CP_ACP).size());
    }
    case WM_NCCALCSIZE: return 0;
    case WM_NCHITTEST: {
      RECT r, c;
      GetWindowRect(hwnd, &r);
      GetClientRect(hwnd, &c);
      MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&c), 2);
      POINT p{SHORT(LOWORD(l)), SHORT(HIWORD(l))};
      if (PtInRect(&c, p)) return HTCLIENT;
      return PtInRect(&r, p) ? HTBORDER : HTNOWHERE;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(l);
      if (!wp) return 0;
      RECT c;
      POINT o{0, 0};
      {
        Lock lk(S().m);
        Window* win = findWindow(hwnd);
        if (!win) return 0;
        c = clientArea(win);
        o = POINT{win->rect.left + win->client.left, win->rect.top + win->client.top};
      }
      if (!(wp->flags & SWP_NOMOVE)) send(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
      if (!(wp->flags & SWP_NOSIZE) || (wp->flags & SWP_FRAMECHANGED)) {
        WPARAM kind = IsIconic(hwnd) ? SIZE_MINIMIZED : (IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED);
        send(hwnd, WM_SIZE, kind, MAKELPARAM(c.right, c.bottom));
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush;
      RECT c;
      {
        Lock lk(S().m);
        Window* win = findWindow(hwnd);
        if (!win || !win->cls->background) return 0;
        brush = win->cls->background;
        c = clientArea(win);
      }
      fillRectWithBrush(reinterpret_cast<HDC>(w), c, brush);
      return 1;
    }
    case WM_PRINT: {
      HDC hdc = reinterpret_cast<HDC>(w);
      if (l & PRF_CHECKVISIBLE && !IsWindowVisible(hwnd)) return 0;
      if (l & PRF_ERASEBKGND) send(hwnd, WM_ERASEBKGND, w);
      if (l & PRF_CLIENT) send(hwnd, WM_PRINTCLIENT, w, l);
      if (l & PRF_CHILDREN) {
        std::vector<std::pair<HWND, POINT>> kids;
        {
          Lock lk(S().m);
          Window* win = findWindow(hwnd);
          if (!win) return 0;
          for (Window* c : win->children)
            if (c->style & WS_VISIBLE) kids.push_back({c->handle, POINT{c->rect.left + c->client.left, c->rect.top + c->client.top}});
        }
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
          POINT old;
          OffsetViewportOrgEx(hdc, it->second.x, it->second.y, &old);
          SaveDC(hdc);
          RECT cr;
          GetClientRect(it->first, &cr);
          IntersectClipRect(hdc, 0, 0, cr.right, cr.bottom);
          send(it->first, WM_PRINT, w, l | PRF_ERASEBKGND | PRF_CLIENT);
          RestoreDC(hdc, -1);
          SetViewportOrgEx(hdc, old.x, old.y, nullptr);
        }
      }
      return 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_ACTIVATE:
      if (LOWORD(w) != WA_INACTIVE && !IsIconic(hwnd)) setFocus(hwnd);
      return 0;
    case WM_NCACTIVATE: return TRUE;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    case WM_SETCURSOR: {
      HCURSOR c = nullptr;
      {
        Lock lk(S().m);
        Window* win = findWindow(hwnd);
        if (win && LOWORD(l) == HTCLIENT) c = win->cls->cursor;
      }
      if (c) {
        SetCursor(c);
        return TRUE;
      }
      return FALSE;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU: {
      HWND p = GetParent(hwnd);
      if (p && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) return sendMessage(p, msg, w, l, unicode);
      return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      HDC hdc = reinterpret_cast<HDC>(w);
      bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
      SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(hdc, GetSysColor(window ? COLOR_WINDOW : COLOR_3DFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_3DFACE));
    }
    case WM_QUERYUISTATE: {
      Lock lk(S().m);
      Window* win = findWindow(hwnd);
      return win ? win->uiState : 0;
    }
    case WM_CHANGEUISTATE: {
      HWND p = GetParent(hwnd);
      if (p && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) return sendMessage(p, msg, w, l, unicode);
      return send(hwnd, WM_UPDATEUISTATE, w, l);
    }
    case WM_UPDATEUISTATE: {
      std::vector<HWND> kids;
      {
        Lock lk(S().m);
        Window* win = findWindow(hwnd);
        if (!win) return 0;
        WORD bits = HIWORD(w);
        if (LOWORD(w) == UIS_SET) win->uiState |= bits;
        else if (LOWORD(w) == UIS_CLEAR) win->uiState &= WORD(~bits);
        else if (LOWORD(w) == UIS_INITIALIZE) win->uiState = bits;
        for (Window* c : win->children) kids.push_back(c->handle);
      }
      for (HWND k : kids) send(k, WM_UPDATEUISTATE, w, l);
      return 0;
    }
    default: return 0;
  }
}
}  // namespace

QXWIN_FN LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return defWindowProc(hwnd, msg, w, l, true); }
QXWIN_FN LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return defWindowProc(hwnd, msg, w, l, false); }

QXWIN_FN LRESULT DefDlgProcW(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  // A dialog procedure stored at DWLP_DLGPROC sees the message first; what it handles is
  // answered from DWLP_MSGRESULT, or directly for the messages that return a value.
  LRESULT defId;
  if (dialogDefId(hwnd, msg, w, &defId)) return defId;
  DLGPROC dlgProc = nullptr;
  {
    Lock lk(S().m);
    Window* win = findWindow(hwnd);
    if (win && win->extra.size() >= size_t(DWLP_DLGPROC) + sizeof(void*))
      std::memcpy(&dlgProc, win->extra.data() + DWLP_DLGPROC, sizeof(void*));
  }
  if (dlgProc) {
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
    INT_PTR r = dlgProc(hwnd, msg, w, l);
    if (r) {
      if ((msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_INITDIALOG) return r;
      return IsWindow(hwnd) ? GetWindowLongPtrW(hwnd, DWLP_MSGRESULT) : 0;
    }
  }
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT c;
      GetClientRect(hwnd, &c);
      fillRectWithBrush(reinterpret_cast<HDC>(w), c, GetSysColorBrush(COLOR_3DFACE));
      return 1;
    }
    case WM_CLOSE:
      SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
      return 0;
    default: return DefWindowProcW(hwnd, msg, w, l);
  }
}

// ====================================================================== painting requests
QXWIN_FN BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  std::vector<HWND> targets;
  {
    Lock lk(S().m);
    if (!hwnd || hwnd == desktopHandle()) {
      for (Window* w : S().topLevel) targets.push_back(w->handle);
      flags |= RDW_ALLCHILDREN;
    } else {
      Window* w = findWindow(hwnd);
      if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
      }
      targets.push_back(hwnd);
    }
    for (HWND h : targets) {
      Window* w = findWindow(h);
      Region area;
      if (region) {
        RECT b;
        GetRgnBox(region, &b);
        area = Region::fromRect(b);
      } else if (rect && h == hwnd) {
        area = Region::fromRect(*rect);
      } else {
        area = Region::fromRect(clientArea(w));
      }
      if (flags & RDW_INVALIDATE) invalidateWindow(w, area, (flags & RDW_ERASE) != 0, flags);
      if (flags & RDW_VALIDATE) validateWindow(w, (rect || region) ? &area : nullptr, flags);
      if ((flags & RDW_FRAME) && (flags & RDW_INVALIDATE) && hasNonClient(w)) w->ncPaintPending = true;
      if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
      if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
      if (flags & RDW_NOERASE) w->erasePending = false;
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    for (HWND h : targets) paintNow(h, (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN), false);
  return TRUE;
}

QXWIN_FN BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

QXWIN_FN BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

QXWIN_FN BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  paintNow(hwnd, false, false);
  return TRUE;
}

QXWIN_FN BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  bool eraseNow = false;
  BOOL result;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    RECT b = w->update.empty() ? RECT{0, 0, 0, 0} : w->update.bounds();
    if (rect) *rect = b;
    result = w->update.empty() ? FALSE : TRUE;
    eraseNow = erase && w->erasePending;
  }
  if (eraseNow) {
    HDC hdc = GetDC(hwnd);
    if (hdc) {
      send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc));
      ReleaseDC(hwnd, hdc);
    }
    Lock lk(S().m);
    if (Window* w = findWindow(hwnd)) w->erasePending = false;
  }
  return result;
}

namespace qxwin {

PaintTarget windowPaintTarget(HWND hwnd, bool clipToUpdate, bool wholeWindow) {
  PaintTarget t;
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  if (!w) return t;
  Window* root = rootOf(w);
  int rw = std::max<int>(1, root->rect.right - root->rect.left);
  int rh = std::max<int>(1, root->rect.bottom - root->rect.top);
  if (root->surface) {
    int sw, sh;
    surfaceSize(root->surface, &sw, &sh);
    if (sw != rw || sh != rh) {
      surfaceDestroy(root->surface);
      root->surface = nullptr;
    }
  }
  if (!root->surface) root->surface = surfaceCreate(rw, rh);
  if (!root->surface) return t;
  // client origin of w on the root's surface
  POINT sc = clientScreenOrigin(w);
  POINT rootOrigin{root->rect.left, root->rect.top};
  t.origin = POINT{sc.x - rootOrigin.x, sc.y - rootOrigin.y};
  t.clip = Region::fromRect(RECT{t.origin.x, t.origin.y, t.origin.x + (w->client.right - w->client.left),
                                 t.origin.y + (w->client.bottom - w->client.top)});
  if (wholeWindow) {
    t.origin.x -= w->client.left;
    t.origin.y -= w->client.top;
    t.clip = Region::fromRect(RECT{t.origin.x, t.origin.y, t.origin.x + (w->rect.right - w->rect.left),
                                   t.origin.y + (w->rect.bottom - w->rect.top)});
  }
  for (Window* a = w->parent; a; a = a->parent) {
    POINT ao = clientScreenOrigin(a);
    ao.x -= rootOrigin.x;
    ao.y -= rootOrigin.y;
    t.clip.intersect(RECT{ao.x, ao.y, ao.x + (a->client.right - a->client.left), ao.y + (a->client.bottom - a->client.top)});
  }
  auto windowRectOnSurface = [&](Window* c) {
    POINT po = c->parent ? clientScreenOrigin(c->parent) : POINT{0, 0};
    return RECT{c->rect.left + po.x - rootOrigin.x, c->rect.top + po.y - rootOrigin.y,
                c->rect.right + po.x - rootOrigin.x, c->rect.bottom + po.y - rootOrigin.y};
  };
  if (w->style & WS_CLIPCHILDREN)
    for (Window* c : w->children)
      if (c->style & WS_VISIBLE) t.clip.subtract(windowRectOnSurface(c));
  if ((w->style & WS_CLIPSIBLINGS) && w->parent)
    for (Window* s : w->parent->children) {
      if (s == w) break;
      if (s->style & WS_VISIBLE) t.clip.subtract(windowRectOnSurface(s));
    }
  if (clipToUpdate) {
    Region u = w->update;
    u.offset(t.origin.x, t.origin.y);
    t.clip.intersect(u);
  }
  t.surface = root->surface;
  t.valid = true;
  return t;
}

}  // namespace qxwin

QXWIN_FN HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  if (!ps) return nullptr;
  std::memset(ps, 0, sizeof *ps);
  bool erase;
  RECT bounds;
  PaintTarget t;
  bool frame = false;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (w && w->ncPaintPending) {
      w->ncPaintPending = false;
      frame = true;
    }
  }
  if (frame) send(hwnd, WM_NCPAINT, 1, 0);
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    erase = w->erasePending;
    bounds = w->update.empty() ? RECT{0, 0, 0, 0} : w->update.bounds();
    t = windowPaintTarget(hwnd, true, false);
    w->update.rects.clear();
    w->erasePending = false;
    w->internalPaint = false;
  }
  if (!t.valid) return nullptr;
  HDC hdc = createWindowDC(hwnd, t);
  if (!hdc) return nullptr;
  ps->hdc = hdc;
  ps->rcPaint = bounds;
  ps->fErase = FALSE;
  if (erase) ps->fErase = send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc)) ? FALSE : TRUE;
  return hdc;
}

QXWIN_FN BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  ReleaseDC(hwnd, ps->hdc);
  return TRUE;
}

QXWIN_FN HDC GetDC(HWND hwnd) {
  if (!hwnd) return createWindowDC(nullptr, PaintTarget{});
  PaintTarget t = windowPaintTarget(hwnd, false, false);
  if (!t.valid) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return createWindowDC(hwnd, t);
}

QXWIN_FN HDC GetWindowDC(HWND hwnd) {
  if (!hwnd) return GetDC(nullptr);
  PaintTarget t = windowPaintTarget(hwnd, false, true);
  if (!t.valid) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return createWindowDC(hwnd, t);
}
// DCX_WINDOW gives the whole window as GetWindowDC does. Clip regions passed in and the
// update region (DCX_EXCLUDERGN, DCX_INTERSECTRGN, DCX_INTERSECTUPDATE) are not offered:
// such a call fails rather than hand out a DC that draws outside what was asked for.
QXWIN_FN HDC GetDCEx(HWND hwnd, HRGN, DWORD flags) {
  if (flags & (DCX_EXCLUDERGN | DCX_INTERSECTRGN | DCX_INTERSECTUPDATE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return (flags & DCX_WINDOW) ? GetWindowDC(hwnd) : GetDC(hwnd);
}

// ====================================================================== focus, activation, capture
QXWIN_FN HWND SetFocus(HWND hwnd) { return setFocus(hwnd); }

QXWIN_FN HWND GetFocus(void) {
  Lock lk(S().m);
  Window* w = findWindow(S().focus);
  return w && w->thread == myQueue()->thread ? w->handle : nullptr;
}

QXWIN_FN HWND SetActiveWindow(HWND hwnd) {
  HWND old = S().active;
  if (hwnd) {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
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

QXWIN_FN HWND GetForegroundWindow(void) { return S().active; }

QXWIN_FN HWND SetCapture(HWND hwnd) {
  HWND old;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    old = S().capture;
    S().capture = hwnd;
  }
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

namespace {
bool cursorOver(Window* w) {
  POINT o = clientScreenOrigin(w);
  POINT p = S().cursor;
  return visibleChain(w) && p.x >= o.x && p.y >= o.y && p.x < o.x + (w->client.right - w->client.left) &&
         p.y < o.y + (w->client.bottom - w->client.top);
}
}  // namespace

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
    if (!flags && S().trackLeaveNC) {
      flags = TME_LEAVE | TME_NONCLIENT;
      h = S().trackLeaveNC;
    }
    t->dwFlags = flags;
    t->hwndTrack = h;
    t->dwHoverTime = S().hoverTime;
    return TRUE;
  }
  Window* w = findWindow(t->hwndTrack);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (t->dwFlags & TME_NONCLIENT) {
    if (!(t->dwFlags & TME_LEAVE)) {
      SetLastError(ERROR_INVALID_FLAGS);
      return FALSE;
    }
    if (t->dwFlags & TME_CANCEL) {
      if (S().trackLeaveNC == t->hwndTrack) S().trackLeaveNC = nullptr;
      return TRUE;
    }
    if (pointInWindowRect(w, S().cursor) && !cursorOver(w) && WindowFromPoint(S().cursor) == t->hwndTrack) {
      S().trackLeaveNC = t->hwndTrack;
    } else if (ThreadQueue* q = queueFor(w->thread)) {
      q->posted.push_back(MSG{w->handle, WM_NCMOUSELEAVE, 0, 0, DWORD(nowMs()), S().cursor});
      S().cv.notify_all();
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
      S().cv.notify_all();
    }
  }
  if ((t->dwFlags & TME_HOVER) && over) {
    S().trackHover = t->hwndTrack;
    S().hoverTime = t->dwHoverTime == HOVER_DEFAULT ? 400 : t->dwHoverTime;
    S().hoverDue = nowMs() + S().hoverTime;
    S().cv.notify_all();
  }
  return TRUE;
}

QXWIN_FN SHORT GetKeyState(int vk) {
  Lock lk(S().m);
  BYTE b = S().keys[vk & 0xFF];
  return SHORT(((b & 0x80) ? 0x8000 : 0) | (b & 0x01));
}
QXWIN_FN SHORT GetAsyncKeyState(int vk) {
  Lock lk(S().m);
  return (S().keys[vk & 0xFF] & 0x80) ? SHORT(0x8000) : 0;
}
QXWIN_FN BOOL GetKeyboardState(PBYTE out) {
  if (!out) return FALSE;
  Lock lk(S().m);
  std::memcpy(out, S().keys.data(), 256);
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
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if ((id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651))
      return reinterpret_cast<HCURSOR>(0x20000 + id);  // the system cursors
  }
  // Cursor resources (RT_GROUP_CURSOR) are not embedded in modules here.
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}
QXWIN_FN HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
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

// ====================================================================== timers
QXWIN_FN UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  ThreadQueue* q = myQueue();
  Lock lk(S().m);
  if (hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    if (w->thread != q->thread) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  if (elapse < 10) elapse = 10;  // USER_TIMER_MINIMUM
  if (elapse > 0x7FFFFFFF) elapse = 0x7FFFFFFF;
  uint64_t due = nowMs() + elapse;
  auto& timers = S().timers;
  if (!hwnd) {
    if (id) {
      for (Timer& t : timers)
        if (!t.hwnd && t.id == id && t.thread == q->thread) {
          t.interval = elapse;
          t.proc = proc;
          t.due = due;
          S().cv.notify_all();
          return id;
        }
    }
    id = S().nextThreadTimerId++;
    timers.push_back(Timer{nullptr, id, elapse, proc, q->thread, due});
    S().cv.notify_all();
    return id;
  }
  for (Timer& t : timers)
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = elapse;
      t.proc = proc;
      t.due = due;
      S().cv.notify_all();
      return id ? id : 1;
    }
  timers.push_back(Timer{hwnd, id, elapse, proc, q->thread, due});
  S().cv.notify_all();
  return id ? id : 1;
}

QXWIN_FN BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  Lock lk(S().m);
  auto& timers = S().timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  timers.erase(it);
  // a WM_TIMER already posted for it is not delivered (the system removes it too)
  if (ThreadQueue* q = queueFor(myQueue()->thread)) {
    auto& p = q->posted;
    p.erase(std::remove_if(p.begin(), p.end(),
                           [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id; }),
            p.end());
  }
  return TRUE;
}

// ====================================================================== monitors
namespace {
HMONITOR monitorHandle(size_t i) { return reinterpret_cast<HMONITOR>(uintptr_t(0x30001 + i)); }

long overlap(const RECT& a, const RECT& b) {
  RECT r = rectIntersect(a, b);
  return rectEmpty(r) ? 0 : long(r.right - r.left) * (r.bottom - r.top);
}

HMONITOR monitorForRect(const RECT& r, DWORD flags) {
  Lock lk(S().m);
  auto& m = S().monitors;
  long best = 0;
  int bi = -1;
  for (size_t i = 0; i < m.size(); ++i)
    if (long o = overlap(r, m[i].rc); o > best) {
      best = o;
      bi = int(i);
    }
  if (bi < 0 && r.left == r.right && r.top == r.bottom)
    for (size_t i = 0; i < m.size(); ++i)
      if (r.left >= m[i].rc.left && r.left < m[i].rc.right && r.top >= m[i].rc.top && r.top < m[i].rc.bottom) bi = int(i);
  if (bi >= 0) return monitorHandle(size_t(bi));
  if (flags == MONITOR_DEFAULTTOPRIMARY) return monitorHandle(0);
  if (flags == MONITOR_DEFAULTTONEAREST) {
    long bestD = -1;
    for (size_t i = 0; i < m.size(); ++i) {
      long dx = std::max<long>({0, m[i].rc.left - r.right, r.left - m[i].rc.right});
      long dy = std::max<long>({0, m[i].rc.top - r.bottom, r.top - m[i].rc.bottom});
      long d = dx * dx + dy * dy;
      if (bestD < 0 || d < bestD) {
        bestD = d;
        bi = int(i);
      }
    }
    return monitorHandle(size_t(bi));
  }
  return nullptr;
}
}  // namespace

QXWIN_FN HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : monitorHandle(0);
  if (rectEmpty(r)) r = RECT{r.left, r.top, r.left, r.top};
  return monitorForRect(r, flags);
}

QXWIN_FN HMONITOR MonitorFromPoint(POINT p, DWORD flags) { return monitorForRect(RECT{p.x, p.y, p.x, p.y}, flags); }
QXWIN_FN HMONITOR MonitorFromRect(LPCRECT r, DWORD flags) {
  if (!r) return nullptr;
  return monitorForRect(*r, flags);
}

QXWIN_FN BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
  if (!info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Lock lk(S().m);
  size_t i = reinterpret_cast<uintptr_t>(monitor) - 0x30001;
  if (i >= S().monitors.size()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  info->rcMonitor = S().monitors[i].rc;
  info->rcWork = S().monitors[i].work;
  info->dwFlags = i == 0 ? MONITORINFOF_PRIMARY : 0;
  if (info->cbSize == sizeof(MONITORINFOEXW)) {
    auto* ex = reinterpret_cast<MONITORINFOEXW*>(info);
    std::u16string name = u"\\\\.\\DISPLAY" + toWide(std::to_string(i + 1), CP_ACP);
    std::memset(ex->szDevice, 0, sizeof ex->szDevice);
    std::memcpy(ex->szDevice, name.data(), name.size() * sizeof(WCHAR));
  }
  return TRUE;
}
QXWIN_FN BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
  if (info && info->cbSize != sizeof(MONITORINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return GetMonitorInfoW(monitor, info);
}

QXWIN_FN BOOL SystemParametersInfoW(UINT action, UINT, PVOID value, UINT) {
  switch (action) {
    case SPI_GETWORKAREA: {
      if (!value) break;
      Lock lk(S().m);
      *static_cast<RECT*>(value) = S().monitors[0].work;
      return TRUE;
    }
    case SPI_GETWHEELSCROLLLINES:
      if (!value) break;
      *static_cast<UINT*>(value) = 3;
      return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
      auto* m = static_cast<NONCLIENTMETRICSW*>(value);
      if (!m || m->cbSize != sizeof(NONCLIENTMETRICSW)) break;
      UINT size = m->cbSize;
      std::memset(m, 0, sizeof *m);
      m->cbSize = size;
      m->iBorderWidth = 1;
      m->iScrollWidth = m->iScrollHeight = 17;
      m->iCaptionWidth = m->iCaptionHeight = 23;
      m->iSmCaptionWidth = m->iSmCaptionHeight = 22;
      m->iMenuWidth = m->iMenuHeight = 19;
      LOGFONTW lf{};
      lf.lfHeight = -12;
      lf.lfWeight = FW_NORMAL;
      lf.lfCharSet = DEFAULT_CHARSET;
      std::u16string face = u"Segoe UI";
      std::memcpy(lf.lfFaceName, face.data(), face.size() * sizeof(WCHAR));
      m->lfCaptionFont = m->lfSmCaptionFont = m->lfMenuFont = m->lfStatusFont = m->lfMessageFont = lf;
      return TRUE;
    }
    default: break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
QXWIN_FN BOOL SystemParametersInfoA(UINT action, UINT param, PVOID value, UINT winIni) {
  if (action == SPI_GETNONCLIENTMETRICS) {  // the narrow record differs; not offered
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return SystemParametersInfoW(action, param, value, winIni);
}

QXWIN_FN int GetSystemMetrics(int index) {
  Lock lk(S().m);
  const auto& m = S().monitors;
  RECT v = m[0].rc;
  for (auto& x : m) {
    v.left = std::min(v.left, x.rc.left);
    v.top = std::min(v.top, x.rc.top);
    v.right = std::max(v.right, x.rc.right);
    v.bottom = std::max(v.bottom, x.rc.bottom);
  }
  switch (index) {
    case SM_CXSCREEN: return m[0].rc.right - m[0].rc.left;
    case SM_CYSCREEN: return m[0].rc.bottom - m[0].rc.top;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_SWAPBUTTON: return 0;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_XVIRTUALSCREEN: return v.left;
    case SM_YVIRTUALSCREEN: return v.top;
    case SM_CXVIRTUALSCREEN: return v.right - v.left;
    case SM_CYVIRTUALSCREEN: return v.bottom - v.top;
    case SM_CMONITORS: return int(m.size());
    default: return 0;
  }
}

QXWIN_FN UINT GetDpiForWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  Lock lk(S().m);
  return UINT(S().dpi);
}

// ====================================================================== rectangles
QXWIN_FN BOOL SetRect(LPRECT r, int l, int t, int rr, int b) {
  if (!r) return FALSE;
  *r = RECT{l, t, rr, b};
  return TRUE;
}
QXWIN_FN BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
QXWIN_FN BOOL CopyRect(LPRECT d, const RECT* s) {
  if (!d || !s) return FALSE;
  *d = *s;
  return TRUE;
}
QXWIN_FN BOOL IsRectEmpty(const RECT* r) { return !r || rectEmpty(*r) ? TRUE : FALSE; }
QXWIN_FN BOOL PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom ? TRUE : FALSE;
}
QXWIN_FN BOOL OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}
QXWIN_FN BOOL InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return TRUE;
}
QXWIN_FN BOOL IntersectRect(LPRECT d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return FALSE;
  RECT r = rectIntersect(*a, *b);
  if (rectEmpty(r)) {
    *d = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *d = r;
  return TRUE;
}
QXWIN_FN BOOL UnionRect(LPRECT d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return FALSE;
  if (rectEmpty(*a)) *d = *b;
  else if (rectEmpty(*b)) *d = *a;
  else
    *d = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
  if (rectEmpty(*d)) {
    *d = RECT{0, 0, 0, 0};
    return FALSE;
  }
  return TRUE;
}
QXWIN_FN BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// ====================================================================== test controls
QXWIN_FN void qxwinSetManualClock(BOOL manual) {
  Lock lk(S().m);
  if (bool(manual) == S().manualClock) return;
  if (manual) {
    S().manualClock = false;
    uint64_t now = nowMs();
    S().manualNow = now;
    S().manualClock = true;
  } else {
    // continue the real clock from where the manual one stood
    S().manualClock = false;
    uint64_t real = nowMs();
    S().clockOffset += int64_t(S().manualNow) - int64_t(real);
  }
  S().cv.notify_all();
}

QXWIN_FN void qxwinAdvanceClock(DWORD ms) {
  Lock lk(S().m);
  if (S().manualClock) S().manualNow += ms;
  else S().clockOffset += ms;
  S().cv.notify_all();
}

QXWIN_FN void qxwinSetKeyState(int vk, BOOL down) {
  Lock lk(S().m);
  BYTE& b = S().keys[vk & 0xFF];
  b = BYTE(down ? (b | 0x80) : (b & ~0x80));
  // the generic modifier keys follow their left-hand keys
  auto generic = [&](int left, int right, int g) {
    if (vk == left || vk == right) {
      bool d = (S().keys[left] | S().keys[right]) & 0x80;
      S().keys[g] = BYTE(d ? (S().keys[g] | 0x80) : (S().keys[g] & ~0x80));
    }
  };
  generic(VK_LSHIFT, VK_RSHIFT, VK_SHIFT);
  generic(VK_LCONTROL, VK_RCONTROL, VK_CONTROL);
  generic(VK_LMENU, VK_RMENU, VK_MENU);
}

QXWIN_FN void qxwinSetKeyToggle(int vk, BOOL toggled) {
  Lock lk(S().m);
  BYTE& b = S().keys[vk & 0xFF];
  b = BYTE(toggled ? (b | 0x01) : (b & ~0x01));
}

QXWIN_FN BOOL qxwinInjectKey(int vk, BOOL down) {
  Lock lk(S().m);
  vk &= 0xFF;
  bool wasDown = S().keys[vk] & 0x80;
  qxwinSetKeyState(vk, down);
  if (down && !wasDown && (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL))
    S().keys[vk] ^= 0x01;
  Window* target = findWindow(S().focus);
  if (!target) target = findWindow(S().active);
  if (!target) return FALSE;
  bool alt = S().keys[VK_MENU] & 0x80;
  bool sys = vk == VK_MENU || vk == VK_F10 || alt;
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  LPARAM lp = 1;
  if (alt) lp |= LPARAM(1) << 29;
  if (wasDown) lp |= LPARAM(1) << 30;
  if (!down) lp |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
  ThreadQueue* q = queueFor(target->thread);
  if (!q) return FALSE;
  q->posted.push_back(MSG{target->handle, msg, WPARAM(vk), LPARAM(DWORD(lp)), DWORD(nowMs()), S().cursor});
  S().cv.notify_all();
  return TRUE;
}

QXWIN_FN BOOL qxwinInjectMouse(UINT message, int x, int y, int wheelDelta) {
  Lock lk(S().m);
  POINT pt{x, y};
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
    if (t && (!cursorOver(t) || under != t->handle)) {
      if (ThreadQueue* q = queueFor(t->thread))
        q->posted.push_back(MSG{t->handle, WM_MOUSELEAVE, 0, 0, DWORD(now), pt});
      S().trackLeave = nullptr;
    }
  }
  if (S().trackHover) {
    Window* t = findWindow(S().trackHover);
    if (!t || !cursorOver(t)) S().trackHover = nullptr;
    else if (message == WM_MOUSEMOVE) S().hoverDue = now + S().hoverTime;
  }
  if (S().trackLeaveNC) {
    Window* t = findWindow(S().trackLeaveNC);
    if (t && (under != t->handle || cursorOver(t) || !pointInWindowRect(t, pt))) {
      if (ThreadQueue* q = queueFor(t->thread))
        q->posted.push_back(MSG{t->handle, WM_NCMOUSELEAVE, 0, 0, DWORD(now), pt});
      S().trackLeaveNC = nullptr;
    }
  }
  Window* target = findWindow(S().capture);
  if (!target) {
    target = findWindow(under);
    // A disabled window (the owner of a running modal dialog) gets no mouse input.
    if (target && (target->style & WS_DISABLED)) return FALSE;
  }
  if (!target) return FALSE;
  WPARAM keys = 0;
  if (S().keys[VK_LBUTTON] & 0x80) keys |= MK_LBUTTON;
  if (S().keys[VK_RBUTTON] & 0x80) keys |= MK_RBUTTON;
  if (S().keys[VK_MBUTTON] & 0x80) keys |= MK_MBUTTON;
  if (S().keys[VK_SHIFT] & 0x80) keys |= MK_SHIFT;
  if (S().keys[VK_CONTROL] & 0x80) keys |= MK_CONTROL;
  WPARAM wp = message == WM_MOUSEWHEEL ? MAKEWPARAM(WORD(keys), WORD(SHORT(wheelDelta))) : keys;
  UINT msg = message;
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
    bool dbl = (target->cls->style & CS_DBLCLKS) && S().lastDownMsg == message && S().lastDownWnd == target->handle &&
               now - S().lastDownTime <= 500 && std::abs(S().lastDownPt.x - x) <= 2 && std::abs(S().lastDownPt.y - y) <= 2;
    if (dbl) {
      msg = message + 2;  // WM_xBUTTONDBLCLK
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
  q->posted.push_back(MSG{target->handle, msg | kRawMouse, wp, MAKELPARAM(WORD(x), WORD(y)), DWORD(now), pt});
  S().cv.notify_all();
  return TRUE;
}

QXWIN_FN BOOL qxwinSetMonitors(const QXWIN_MONITOR_DESC* monitors, int count) {
  if (!monitors || count < 1) return FALSE;
  Lock lk(S().m);
  S().monitors.clear();
  for (int i = 0; i < count; ++i) S().monitors.push_back(Monitor{monitors[i].rcMonitor, monitors[i].rcWork});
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
    invalidateWindow(w, Region::fromRect(clientArea(w)), true, RDW_ALLCHILDREN);
    markFrames(w);
  }
  paintNow(hwnd, true, true);
  PaintTarget t = windowPaintTarget(hwnd, false, false);
  if (!t.valid) return FALSE;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    area = RECT{t.origin.x - w->client.left, t.origin.y - w->client.top, t.origin.x - w->client.left + (w->rect.right - w->rect.left),
                t.origin.y - w->client.top + (w->rect.bottom - w->rect.top)};
  }
  return surfaceWritePNG(t.surface, area, path) ? TRUE : FALSE;
}
