// Painting requests: update regions, invalidation and validation, WM_PAINT, BeginPaint and
// the window DCs.
#include <algorithm>
#include <cstring>

#include "CoreState.h"
#include "qxwin_test.h"

namespace qxwin {

// ---------------------------------------------------------------- invalidation
void invalidateWindow(Window* w, const Region& area, bool erase, UINT flags) {
  // The area is in client coordinates of w. It is cut to the client area on a copy, since the
  // children below need the whole of it.
  Region r = area;
  r.intersect(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top});
  if (!r.empty()) {
    for (auto& rc : r.rects) w->update.add(rc);
    // The background is marked only if some of the area fell inside the client area. A call
    // without erase leaves an earlier mark standing.
    if (erase) w->erasePending = true;
  }
  // RDW_ALLCHILDREN outweighs everything else. Without either flag the children are included
  // unless the window clips them out of its own drawing.
  bool children =
      (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  for (Window* c : w->children) {
    Region cr = area;
    // A child's rect is relative to the parent's client area and its client to its own window
    // corner, so both are taken off. With rect.left 10 and client.left 2, x = 50 in the parent is
    // 38 in the child.
    cr.offset(-(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
    invalidateWindow(c, cr, erase, flags & ~RDW_NOCHILDREN);
  }
}

void validateWindow(Window* w, const Region* area, UINT flags) {
  // With an area only that part is taken out of the update region; without one everything is
  // dropped, the waiting background included.
  if (area) {
    for (auto& rc : area->rects) w->update.subtract(rc);
  } else {
    w->update.rects.clear();
    w->erasePending = false;
  }
  // Once nothing is left to paint, a waiting erase must go as well, or the window would still
  // count as needing WM_PAINT.
  if (w->update.empty()) w->erasePending = false;
  bool children =
      (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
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

RECT clientArea(Window* w) {
  return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

bool hasNonClient(Window* w) {
  // The client rectangle is relative to the window's corner, so a window without a frame has it at
  // 0, 0 with the window's full size.
  return w->client.left != 0 || w->client.top != 0 ||
         w->client.right != w->rect.right - w->rect.left ||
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
  // State is read under the lock and messages are sent outside it, because the window procedure
  // runs foreign code that may change or destroy windows. Handles are kept instead of pointers for
  // the same reason.
  bool needs;
  std::vector<HWND> kids;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) return;
    // With force, a window is painted even if it or an ancestor is hidden.
    if (!force && !visibleChain(w)) return;
    needs = !w->update.empty() || w->internalPaint || w->erasePending || w->ncPaintPending;
    if (children)
      for (Window* c : w->children)
        if (c->style & WS_VISIBLE) kids.push_back(c->handle);
  }
  if (needs) {
    send(hwnd, WM_PAINT);
    Lock lk(S().m);
    // The window is looked up again, as it may be gone after WM_PAINT. An internal paint request
    // ends here even if the procedure never called BeginPaint; the update region is left to
    // BeginPaint or validation.
    if (Window* w = findWindow(hwnd)) w->internalPaint = false;
  }
  // children are painted bottom of the z-order first, so that upper siblings end on top
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) paintNow(*it, true, force);
}

// Sends WM_ERASEBKGND now if the window's background waits for it; the update region stays.
void eraseIfPending(HWND hwnd) {
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w || !w->erasePending) return;
    // Cleared before the message goes out, so that a nested call from the handler does not erase a
    // second time.
    w->erasePending = false;
  }
  if (HDC hdc = GetDC(hwnd)) {
    send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc));
    ReleaseDC(hwnd, hdc);
  }
}

// Sends the waiting WM_NCPAINT and WM_ERASEBKGND of a subtree now, without WM_PAINT.
void eraseNow(HWND hwnd, bool children) {
  bool frame;
  std::vector<HWND> kids;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w || !visibleChain(w)) return;
    frame = w->ncPaintPending;
    // Taken back under the same lock that read it, so WM_NCPAINT is sent once per request.
    w->ncPaintPending = false;
    if (children)
      for (Window* c : w->children)
        if (c->style & WS_VISIBLE) kids.push_back(c->handle);
  }
  if (frame) send(hwnd, WM_NCPAINT, 1, 0);
  eraseIfPending(hwnd);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) eraseNow(*it, true);
}

// First window of the thread that waits for WM_PAINT (parents before children).
Window* findPaintWindow(const std::vector<Window*>& list, DWORD thread, HWND filter) {
  // Walks from the end of the list, the bottom of the z-order, as paintNow does. A hidden window
  // is skipped with its whole subtree.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Window* w = *it;
    if (!(w->style & WS_VISIBLE)) continue;
    bool inFilter = !filter || w->handle == filter || IsChild(filter, w->handle);
    // The thread and the filter decide about this window only. Its children are searched in any
    // case, since they may belong to the thread or lie below the filter when the parent does not.
    if (w->thread == thread && inFilter &&
        (!w->update.empty() || w->internalPaint || w->erasePending || w->ncPaintPending))
      return w;
    if (Window* c = findPaintWindow(w->children, thread, filter)) return c;
  }
  return nullptr;
}

}  // namespace qxwin

using namespace qxwin;

// ====================================================================== painting requests
QXWIN_FN BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  // Changes the state of all targets under the lock first, then sends any messages that must go
  // out now.
  std::vector<HWND> targets;
  {
    Lock lk(S().m);
    // Without a window, or with the desktop, the request goes to all top-level windows and
    // everything inside them.
    if (!hwnd || hwnd == desktopHandle()) {
      for (Window* w : S().topLevel) targets.push_back(w->handle);
      flags |= RDW_ALLCHILDREN;
    } else {
      Window* w = checkedWindow(hwnd);
      if (!w) return FALSE;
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
        // The rectangle is in client coordinates of hwnd and so applies to that window alone; for
        // the top-level windows of a desktop request the whole client area is used.
        area = Region::fromRect(*rect);
      } else {
        area = Region::fromRect(clientArea(w));
      }
      if (flags & RDW_INVALIDATE) invalidateWindow(w, area, (flags & RDW_ERASE) != 0, flags);
      // Null instead of the client area makes validateWindow clear the region and the erase mark
      // outright, in the children too.
      if (flags & RDW_VALIDATE) validateWindow(w, (rect || region) ? &area : nullptr, flags);
      // The frame is repainted only together with an invalidation, and only if the window has one.
      if ((flags & RDW_FRAME) && (flags & RDW_INVALIDATE) && hasNonClient(w))
        w->ncPaintPending = true;
      if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
      if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
      if (flags & RDW_NOERASE) w->erasePending = false;
    }
  }
  // Unlike invalidation, painting at once goes down into children even below a window with
  // WS_CLIPCHILDREN; only RDW_NOCHILDREN stops it.
  bool children = (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN);
  for (HWND h : targets) {
    // RDW_UPDATENOW wins over RDW_ERASENOW, since WM_PAINT normally brings frame and background
    // with it through BeginPaint.
    if (flags & RDW_UPDATENOW) paintNow(h, children, false);
    else if (flags & RDW_ERASENOW) eraseNow(h, children);
  }
  return TRUE;
}

QXWIN_FN BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

QXWIN_FN BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  // Children keep their update regions: validating a parent does not mean that they have been
  // painted.
  return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

QXWIN_FN BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  paintNow(hwnd, true, false);  // the waiting children too, parents first
  return TRUE;
}

QXWIN_FN BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  BOOL result;
  {
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    // The bounds are read before any erase message is sent, so a handler that changes the region
    // does not affect the answer.
    RECT b = w->update.empty() ? RECT{0, 0, 0, 0} : w->update.bounds();
    if (rect) *rect = b;
    result = w->update.empty() ? FALSE : TRUE;
  }
  if (erase) eraseIfPending(hwnd);
  return result;
}

namespace qxwin {

// Works out where and within what limits a window may draw. All windows below a root share the
// root's surface, so origin and clip are in surface coordinates. A target with valid set carries
// its own reference to the surface; otherwise there is nothing to draw on.
PaintTarget windowPaintTarget(HWND hwnd, bool clipToUpdate, bool wholeWindow, bool onlyShown) {
  PaintTarget t;
  Lock lk(S().m);
  Window* w = findWindow(hwnd);
  if (!w) return t;
  const bool shown = visibleChain(w);
  Window* root = rootOf(w);
  // At least one pixel each way, so that a root without extent still gets a surface.
  int rw = std::max<int>(1, root->rect.right - root->rect.left);
  int rh = std::max<int>(1, root->rect.bottom - root->rect.top);
  if (root->surface) {
    int sw, sh;
    surfaceSize(root->surface, &sw, &sh);
    // The surface follows the root's size. Releasing gives up only the root's reference; targets
    // handed out earlier hold their own and can go on using the old surface.
    if (sw != rw || sh != rh) {
      surfaceRelease(root->surface);
      root->surface = nullptr;
    }
  }
  if (!root->surface) root->surface = surfaceCreate(rw, rh);
  if (!root->surface) return t;
  // client origin of w on the root's surface
  POINT sc = clientScreenOrigin(w);
  POINT rootOrigin{root->rect.left, root->rect.top};
  // Screen position less the root's corner: a client area at x = 108 in a root at x = 100 starts
  // at 8 on the surface.
  t.origin = POINT{sc.x - rootOrigin.x, sc.y - rootOrigin.y};
  t.clip =
      Region::fromRect(RECT{t.origin.x, t.origin.y, t.origin.x + (w->client.right - w->client.left),
                            t.origin.y + (w->client.bottom - w->client.top)});
  // Drawing then starts at the window's corner instead of the client area's, and the clip takes in
  // the frame.
  if (wholeWindow) {
    t.origin.x -= w->client.left;
    t.origin.y -= w->client.top;
    t.clip =
        Region::fromRect(RECT{t.origin.x, t.origin.y, t.origin.x + (w->rect.right - w->rect.left),
                              t.origin.y + (w->rect.bottom - w->rect.top)});
  }
  // A window shows only within the client areas of all its ancestors, so each of them cuts the
  // clip further.
  for (Window* a = w->parent; a; a = a->parent) {
    POINT ao = clientScreenOrigin(a);
    ao.x -= rootOrigin.x;
    ao.y -= rootOrigin.y;
    t.clip.intersect(RECT{ao.x, ao.y, ao.x + (a->client.right - a->client.left),
                          ao.y + (a->client.bottom - a->client.top)});
  }
  auto windowRectOnSurface = [&](Window* c) {
    // A window's rect is relative to its parent's client area; a root's is already in screen
    // coordinates.
    POINT po = c->parent ? clientScreenOrigin(c->parent) : POINT{0, 0};
    return RECT{c->rect.left + po.x - rootOrigin.x, c->rect.top + po.y - rootOrigin.y,
                c->rect.right + po.x - rootOrigin.x, c->rect.bottom + po.y - rootOrigin.y};
  };
  if (w->style & WS_CLIPCHILDREN)
    for (Window* c : w->children)
      if (c->style & WS_VISIBLE) t.clip.subtract(windowRectOnSurface(c));
  if ((w->style & WS_CLIPSIBLINGS) && w->parent)
    for (Window* s : w->parent->children) {
      // Siblings are listed from the top of the z-order, so those before w cover it and those
      // after it do not matter.
      if (s == w) break;
      if (s->style & WS_VISIBLE) t.clip.subtract(windowRectOnSurface(s));
    }
  if (clipToUpdate) {
    Region u = w->update;
    // The update region is in client coordinates, so this step relies on origin being that of the
    // client area, which holds as long as wholeWindow is false.
    u.offset(t.origin.x, t.origin.y);
    t.clip.intersect(u);
  }
  // A hidden window still gets a valid target, but with an empty clip, so that drawing calls
  // succeed and leave no mark on the shared surface.
  if (onlyShown && !shown) t.clip = Region{};
  t.surface = root->surface;
  surfaceRetain(t.surface);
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
      // Cleared before WM_NCPAINT is sent outside the lock, so that painting from within the
      // handler does not send it again.
      w->ncPaintPending = false;
      frame = true;
    }
  }
  if (frame) send(hwnd, WM_NCPAINT, 1, 0);
  {
    Lock lk(S().m);
    // Looked up afresh, because the WM_NCPAINT handler may have destroyed the window.
    Window* w = checkedWindow(hwnd);
    if (!w) return nullptr;
    erase = w->erasePending;
    bounds = w->update.empty() ? RECT{0, 0, 0, 0} : w->update.bounds();
    // Must come before the update region is cleared, as the clip is cut from it. The function
    // takes the same lock again, so the mutex has to allow that to the thread holding it.
    t = windowPaintTarget(hwnd, true, false);
    // The window counts as painted from here on. Anything invalidated while the caller draws is
    // collected anew and leads to another WM_PAINT.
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
  // A zero result means that the handler did not erase, and fErase then tells the caller to do it.
  if (erase) ps->fErase = send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc)) ? FALSE : TRUE;
  return hdc;
}

QXWIN_FN BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  // Only the DC is given back; the update region was already emptied by BeginPaint, so requests
  // that came in since then are kept.
  ReleaseDC(hwnd, ps->hdc);
  return TRUE;
}

QXWIN_FN HDC GetDC(HWND hwnd) {
  // Without a window the DC is made from an empty target, which has no surface.
  if (!hwnd) return createWindowDC(nullptr, PaintTarget{});
  // Not limited to the update region, so the caller can draw at any time, and the update region
  // stays as it was.
  PaintTarget t = windowPaintTarget(hwnd, false, false, true);
  if (!t.valid) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return createWindowDC(hwnd, t, true, false);
}

QXWIN_FN HDC GetWindowDC(HWND hwnd) {
  if (!hwnd) return GetDC(nullptr);
  PaintTarget t = windowPaintTarget(hwnd, false, true, true);
  if (!t.valid) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return createWindowDC(hwnd, t, true, true);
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
