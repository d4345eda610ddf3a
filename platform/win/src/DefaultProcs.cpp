// The default window and dialog procedures.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "CoreState.h"
#include "windowsx.h"
#include "qxwin_test.h"

using namespace qxwin;

// ====================================================================== default procedures
namespace {
// The frame as the default theme draws it: a light grey edge line and a white caption and
// border, the title on the caption in the caption font.
void paintDefaultFrame(HWND hwnd) {
  RECT win{}, client{};
  DWORD style = 0;
  std::u16string title;
  {
    // The window's data is copied out under the lock, and the painting below works on the copies,
    // so no Window pointer is used after the lock is released.
    Lock lk(S().m);
    Window* w = findWindow(hwnd);
    if (!w) return;
    style = w->style;
    const RECT f = frameInsets(style, w->exStyle, false);
    if (f.left == 0 && f.top == 0 && f.right == 0 && f.bottom == 0) return;
    // Both rectangles are relative to the window's own corner, as the window DC is. The max keeps
    // a tiny window from turning inside out: 10 wide with insets of 8 each side, the client's
    // right edge would be 2, and becomes 8.
    win = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    client = RECT{f.left, f.top, std::max(f.left, win.right - f.right),
                  std::max(f.top, win.bottom - f.bottom)};
    title = w->text;
  }
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // The top and bottom bands span the full width and the side bands fill the height between them,
  // so the client area stays untouched. Empty bands are skipped.
  const RECT bands[4] = {{0, 0, win.right, client.top},
                         {0, client.top, client.left, client.bottom},
                         {client.right, client.top, win.right, client.bottom},
                         {0, client.bottom, win.right, win.bottom}};
  for (const RECT& b : bands)
    if (b.right > b.left && b.bottom > b.top) FillRect(dc, &b, white);
  HBRUSH edge = CreateSolidBrush(RGB(0xaa, 0xaa, 0xaa));
  // The edge goes on after the white bands, which would otherwise cover it.
  FrameRect(dc, &win, edge);
  DeleteObject(edge);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a window
  // with just a border gets no title.
  if ((style & WS_CAPTION) == WS_CAPTION && !title.empty()) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    HFONT font = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)
                     ? CreateFontIndirectW(&metrics.lfCaptionFont)
                     : nullptr;
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    const int side = client.left;
    // The left border's width serves as the top margin too: with a side of 8, the title starts at
    // x 14, y 8, and ends 8 short of the right edge.
    RECT caption{side + 6, side, win.right - side, client.top};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, title.c_str(), int(title.size()), &caption,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The font is taken out of the DC before it is deleted, since a selected font must not be
    // deleted. If none could be made, the title was drawn in the DC's own font.
    if (font) {
      SelectObject(dc, old);
      DeleteObject(font);
    }
  }
  ReleaseDC(hwnd, dc);
}

// Shared by the W and A entry points; `unicode` says how text pointers are read and goes along
// with messages handed on through sendMessage. Cases that send messages first copy what they need
// in a locked block, because sending must happen without the lock.
LRESULT defWindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l, bool unicode) {
  switch (msg) {
    case WM_NCCREATE: {
      if (!l) return TRUE;
      Lock lk(S().m);
      Window* win = findWindow(hwnd);
      if (!win) return FALSE;
      if (unicode) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(l);
        // The name may be a resource number rather than a pointer, which must not be read as text;
        // the window then keeps the text it has.
        if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) win->text = cs->lpszName;
      } else {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(l);
        if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
          win->text = toWide(cs->lpszName, -1, CP_ACP);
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
      // `w` counts the buffer's characters with the terminating zero. Zero must stop here, as
      // copyTextOut subtracts one from it and would wrap round. With "Hello" and a size of 4, the
      // buffer gets "Hel" and the answer is 3.
      if (!win || !l || w == 0) return 0;
      if (unicode) return copyTextOut<WCHAR>(win->text, reinterpret_cast<WCHAR*>(l), size_t(w));
      return copyTextOut<char>(toNarrow(win->text, CP_ACP), reinterpret_cast<char*>(l), size_t(w));
    }
    case WM_GETTEXTLENGTH: {
      Lock lk(S().m);
      Window* win = findWindow(hwnd);
      if (!win) return 0;
      // The narrow length is measured after conversion, since one UTF-16 unit may take more than
      // one byte in the code page.
      return unicode ? LRESULT(win->text.size()) : LRESULT(toNarrow(win->text, CP_ACP).size());
    }
    // With `w` set, `l` points to NCCALCSIZE_PARAMS, whose first rectangle is the one to change;
    // otherwise it points to a plain RECT. Either way the window rectangle is turned into the
    // client rectangle in place.
    case WM_NCCALCSIZE: {
      // The default theme's frame and caption for the window's styles.
      RECT* r = w ? (l ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0] : nullptr)
                  : reinterpret_cast<RECT*>(l);
      if (!r) return 0;
      RECT f;
      {
        Lock lk(S().m);
        Window* win = findWindow(hwnd);
        if (!win) return 0;
        f = frameInsets(win->style, win->exStyle, false);
      }
      r->left += f.left;
      r->top += f.top;
      // Compared with the left edge already moved in: for 100 to 110 with insets of 8, left
      // becomes 108 and right stays at 108 instead of 102, giving an empty rectangle, not an
      // inverted one.
      r->right = std::max(r->left, r->right - f.right);
      r->bottom = std::max(r->top, r->bottom - f.bottom);
      return 0;
    }
    case WM_NCPAINT: paintDefaultFrame(hwnd); return 0;
    case WM_NCHITTEST: {
      RECT r, c;
      GetWindowRect(hwnd, &r);
      GetClientRect(hwnd, &c);
      MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&c), 2);
      // The SHORT casts keep the sign, as screen coordinates are negative on a monitor left of or
      // above the primary one: 0xFFF6 means -10.
      POINT p{SHORT(LOWORD(l)), SHORT(HIWORD(l))};
      if (PtInRect(&c, p)) return HTCLIENT;
      if (!PtInRect(&r, p)) return HTNOWHERE;
      const DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
      const bool captioned = (style & WS_CAPTION) == WS_CAPTION;
      return captioned && p.y < c.top && p.x >= c.left && p.x < c.right ? HTCAPTION : HTBORDER;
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
        // The client area's origin in the parent's client coordinates, or on the screen for a
        // top-level window: a window at 100 with a left inset of 8 reports 108.
        o = POINT{win->rect.left + win->client.left, win->rect.top + win->client.top};
      }
      if (!(wp->flags & SWP_NOMOVE)) send(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
      // A changed frame can alter the client area while the window keeps its size, so it brings
      // WM_SIZE even with SWP_NOSIZE.
      if (!(wp->flags & SWP_NOSIZE) || (wp->flags & SWP_FRAMECHANGED)) {
        WPARAM kind =
            IsIconic(hwnd) ? SIZE_MINIMIZED : (IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED);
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
        // Handles and offsets are copied because the children's handlers run without the lock and
        // may change the tree.
        std::vector<std::pair<HWND, POINT>> kids;
        {
          Lock lk(S().m);
          Window* win = findWindow(hwnd);
          if (!win) return 0;
          for (Window* c : win->children)
            if (c->style & WS_VISIBLE)
              kids.push_back(
                  {c->handle, POINT{c->rect.left + c->client.left, c->rect.top + c->client.top}});
        }
        // The list has the topmost child first, so it is walked backwards and upper children paint
        // over lower ones.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
          POINT old;
          OffsetViewportOrgEx(hdc, it->second.x, it->second.y, &old);
          // Saved after the origin has moved, so RestoreDC undoes the clipping but leaves the
          // shift; SetViewportOrgEx then puts the old origin back for the next child.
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
      // a child offers the choice to its parent first
      HWND p = GetParent(hwnd);
      // GetParent also returns the owner of a popup, hence the WS_CHILD test. Since the parent's
      // default handling asks its own parent in turn, the outermost window gets the first choice.
      if (p && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) && sendMessage(p, msg, w, l, unicode))
        return TRUE;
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
    // The context menu request: a right click (released) at its screen point, Shift+F10 or
    // the menu key with the point -1, -1 (the menu goes where the keyboard focus is).
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
      ClientToScreen(hwnd, &p);
      sendMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), MAKELPARAM(p.x, p.y), unicode);
      return 0;
    }
    // Non-client mouse messages already carry screen coordinates, so `l` passes on unconverted.
    case WM_NCRBUTTONUP: sendMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), l, unicode); return 0;
    case WM_KEYUP:
      if (w == VK_APPS) sendMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), LPARAM(-1), unicode);
      return 0;
    case WM_SYSKEYDOWN:
      if (w == VK_F10 && GetKeyState(VK_SHIFT) < 0)
        sendMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), LPARAM(-1), unicode);
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU: {
      HWND p = GetParent(hwnd);
      if (p && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
        return sendMessage(p, msg, w, l, unicode);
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
      if (p && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
        return sendMessage(p, msg, w, l, unicode);
      // The request has climbed to a window that is no child; from here it turns into
      // WM_UPDATEUISTATE, which travels down the tree.
      return send(hwnd, WM_UPDATEUISTATE, w, l);
    }
    case WM_UPDATEUISTATE: {
      std::vector<HWND> kids;
      {
        Lock lk(S().m);
        Window* win = findWindow(hwnd);
        if (!win) return 0;
        // The low word is the action and the high word the flags: with a state of 3, UIS_CLEAR
        // with flags 1 leaves 2, while UIS_INITIALIZE replaces the whole state.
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

QXWIN_FN LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  return defWindowProc(hwnd, msg, w, l, true);
}
QXWIN_FN LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  return defWindowProc(hwnd, msg, w, l, false);
}

namespace {

// The control that had the focus when each dialog was last deactivated.
std::mutex gFocusSaveMutex;
// Guarded by gFocusSaveMutex, not the state lock. Entries must go when the dialog is destroyed, or
// a reused handle could find an old control.
std::map<HWND, HWND> gFocusSave;

void saveDialogFocus(HWND dialog) {
  HWND focus = GetFocus();
  // Focus outside the dialog leaves an earlier saved control in place.
  if (!focus || !IsChild(dialog, focus)) return;
  std::lock_guard<std::mutex> lk(gFocusSaveMutex);
  gFocusSave[dialog] = focus;
}

// Gives the focus back to the saved control, or else (orFirst) to the first tab stop.
void restoreDialogFocus(HWND dialog, bool orFirst) {
  HWND saved = nullptr;
  {
    std::lock_guard<std::mutex> lk(gFocusSaveMutex);
    auto it = gFocusSave.find(dialog);
    if (it != gFocusSave.end()) saved = it->second;
  }
  // Since it was saved, the control may have been destroyed, moved out of the dialog or disabled.
  // Without orFirst the focus then stays where it is.
  if (!saved || !IsWindow(saved) || !IsChild(dialog, saved) || !IsWindowEnabled(saved))
    saved = orFirst ? GetNextDlgTabItem(dialog, nullptr, FALSE) : nullptr;
  if (saved) SetFocus(saved);
}

void forgetDialogFocus(HWND dialog) {
  std::lock_guard<std::mutex> lk(gFocusSaveMutex);
  gFocusSave.erase(dialog);
}

// DM_SETDEFID restyles the push buttons: the old default becomes a plain push button, the
// new one the default push button.
void restyleDefaultButtons(HWND dialog, LRESULT oldDefId, WPARAM newId) {
  auto restyle = [dialog](int id, LONG style) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) return;
    const LRESULT code = SendMessageW(button, WM_GETDLGCODE, 0, 0);
    // Only controls that report themselves as push buttons are restyled; BM_SETSTYLE would turn a
    // check box with that id into a push button.
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
      SendMessageW(button, BM_SETSTYLE, WPARAM(style), TRUE);
  };
  if (HIWORD(oldDefId) == DC_HASDEFID && LOWORD(oldDefId) != WORD(newId))
    restyle(LOWORD(oldDefId), BS_PUSHBUTTON);
  restyle(int(WORD(newId)), BS_DEFPUSHBUTTON);
}

}  // namespace

void qxwin::forgetDialog(HWND dialog) {
  LRESULT unused;
  dialogDefId(dialog, WM_NCDESTROY, 0, &unused);
  forgetDialogFocus(dialog);
}

QXWIN_FN LRESULT DefDlgProcW(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  // A dialog procedure stored at DWLP_DLGPROC sees the message first; what it handles is
  // answered from DWLP_MSGRESULT, or directly for the messages that return a value.
  LRESULT defId;
  if (msg == DM_SETDEFID) {
    // The old id is read before dialogDefId handles the change, so that the former default button
    // can still be found.
    const LRESULT old = SendMessageW(hwnd, DM_GETDEFID, 0, 0);
    dialogDefId(hwnd, msg, w, &defId);
    restyleDefaultButtons(hwnd, old, w);
    return defId;
  }
  // What dialogDefId takes is answered here, without asking the dialog procedure.
  if (dialogDefId(hwnd, msg, w, &defId)) return defId;
  if (msg == WM_NCDESTROY) forgetDialogFocus(hwnd);
  DLGPROC dlgProc = nullptr;
  {
    Lock lk(S().m);
    Window* win = findWindow(hwnd);
    // A window with too few extra bytes has no dialog procedure and falls through to the defaults.
    // The pointer is copied out so the procedure runs without the lock.
    if (win && win->extra.size() >= size_t(DWLP_DLGPROC) + sizeof(void*))
      std::memcpy(&dlgProc, win->extra.data() + DWLP_DLGPROC, sizeof(void*));
  }
  if (dlgProc) {
    // Cleared so that a procedure which returns TRUE without setting a result answers 0, not the
    // value left by an earlier message.
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
    INT_PTR r = dlgProc(hwnd, msg, w, l);
    if (r) {
      if ((msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_INITDIALOG) return r;
      // The dialog procedure may have destroyed the window, whose extra bytes are then gone.
      return IsWindow(hwnd) ? GetWindowLongPtrW(hwnd, DWLP_MSGRESULT) : 0;
    }
  }
  switch (msg) {
    case WM_ERASEBKGND: {
      // The dialog's own colour (WM_CTLCOLORDLG), else the face colour.
      HDC hdc = reinterpret_cast<HDC>(w);
      // Sent to the dialog itself, so its procedure can supply the brush; if it declines, the
      // message comes back round to defWindowProc, which answers with the face colour.
      auto brush = reinterpret_cast<HBRUSH>(
          SendMessageW(hwnd, WM_CTLCOLORDLG, w, reinterpret_cast<LPARAM>(hwnd)));
      RECT c;
      GetClientRect(hwnd, &c);
      fillRectWithBrush(hdc, c, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
      return 1;
    }
    case WM_CLOSE: {
      // Posted, as a click on Cancel would be; a disabled Cancel control refuses it.
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      // Nothing is destroyed here, unlike WM_CLOSE in defWindowProc: the dialog closes when its
      // handler acts on IDCANCEL. Without a Cancel control the command still goes out, with a null
      // control handle.
      PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_ACTIVATE:
      // The focus leaves with the dialog and comes back to the same control.
      if (LOWORD(w) == WA_INACTIVE) saveDialogFocus(hwnd);
      else restoreDialogFocus(hwnd, false);
      return 0;
    case WM_SETFOCUS:
      // The dialog passes the focus on to its control.
      restoreDialogFocus(hwnd, true);
      return 0;
    default: return DefWindowProcW(hwnd, msg, w, l);
  }
}
