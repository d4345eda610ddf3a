// System controls ("BUTTON", "EDIT", "STATIC", "tooltips_class32").
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "commctrl.h"
#include "CoreState.h"
#include "GdiInternal.h"

namespace qxwin {

namespace {

// One record per button, reached through dataOf. The code relies on the check values running 0, 1,
// 2 (unchecked, checked, indeterminate): buttonClicked steps through them by adding one, and
// BM_SETCHECK compares against the highest.
struct ButtonData {
  UINT check = BST_UNCHECKED;
  // True while the button looks pressed, by mouse or by the space bar. A release becomes a click
  // only if this is still set, so clearing it cancels the press.
  bool pushed = false;
  HFONT font = nullptr;
};

// State of one single-line edit. The text itself is not here: it is the window text, fetched with
// windowText, and the indexes below count its UTF-16 units.
struct EditData {
  // Equal values mean nothing is selected. The caret may lie before the anchor, as after
  // Shift+Left, so code that needs a range takes the min and max of the two.
  UINT anchor = 0, caret = 0;  // selection from anchor to caret
  // Largest text length that editReplace lets an insertion reach. WM_SETTEXT does not check it, so
  // the text can already be longer.
  UINT limit = 32767;
  int leftMargin = 0, rightMargin = 0;
  HFONT font = nullptr;
  bool modified = false;
  // Pixels by which the text is shifted left. textOrigin applies it only when the text is not
  // being centred or right-aligned within the room it has.
  double scroll = 0;
  // The whole text as it was before the last undoable change, not a difference. EM_UNDO swaps it
  // with the current text.
  std::u16string undo;
  bool canUndo = false;
  bool dragging = false;
};

// One registered tool. The pair of hwnd and id identifies it in the tooltip messages; with
// TTF_IDISHWND the id is itself a window handle, which toolWindow resolves.
struct Tool {
  UINT flags;
  HWND hwnd;
  UINT_PTR id;
  RECT rect;
  HINSTANCE hinst;
  std::u16string text;
  // The text was given as LPSTR_TEXTCALLBACKW. No string is stored then, and TTM_GETTOOLINFOW
  // hands the same marker back.
  bool callback;
  LPARAM lParam;
};

// State of one tooltip window. A tool goes from waitingFor (show timer running) to shownFor (tip
// visible); hideTip puts both back to null.
struct TipData {
  std::vector<Tool> tools;
  int maxWidth = -1;
  bool active = true;
  UINT initialDelay = 500;  // ms the pointer rests on a tool before its tip shows
  HWND waitingFor = nullptr;  // the tool window the show timer runs for
  // Tells apart several tools that share one window, since waitingFor names just the window.
  UINT_PTR waitingId = 0;
  HWND shownFor = nullptr;  // the tool window whose tip is shown
};

// Guards gRelays and the copying of records for painting. It is taken before S().m, which dataOf
// and isButton lock inside it, so code holding S().m must not then wait for it. It is not
// recursive, so it is released before messages are sent.
std::mutex gControlsMutex;

// A control keeps its state in its window's extra bytes, as the real controls do: BUTTON,
// EDIT and the tooltip control a pointer to their record at offset 0 (made on first use,
// freed with WM_NCDESTROY or with the window), STATIC its font handle.
constexpr int kControlExtra = sizeof(void*);

// Gives the record of a control, making it on first use. T must be the record type that belongs to
// the window's procedure, because the stored pointer is cast without a check. The reference lasts
// as long as the window keeps its controlRecord.
template <typename T>
T& dataOf(HWND h) {
  Lock lk(S().m);
  if (auto* d = reinterpret_cast<T*>(GetWindowLongPtrW(h, 0))) return *d;
  Window* w = findWindow(h);
  if (w && w->extra.size() >= sizeof(void*)) {
    auto d = std::make_shared<T>();
    // The extra bytes hold just the address; the shared pointer stored in controlRecord on the
    // next line owns the record. Without that owner the record would be freed on return and the
    // address would dangle.
    SetWindowLongPtrW(h, 0, reinterpret_cast<LONG_PTR>(d.get()));
    w->controlRecord = d;
    return *d;
  }
  // A window without the bytes (already destroyed, or of another class calling this
  // procedure) gets a record of its own that lasts for this message only.
  static thread_local T orphan;
  // The orphan is shared by such windows on this thread, so it is reset here to keep one call's
  // state from showing up in the next.
  orphan = T();
  return orphan;
}

// Clears the address before releasing the record, both under the lock, so that a later dataOf
// finds null and not the address of freed memory.
void dropData(HWND h) {
  Lock lk(S().m);
  SetWindowLongPtrW(h, 0, 0);
  if (Window* w = findWindow(h)) w->controlRecord.reset();
}

// For STATIC the slot at offset 0 holds the font handle itself, not a pointer to a record, so
// dataOf must not be used on such a window.
HFONT staticFont(HWND h) { return reinterpret_cast<HFONT>(GetWindowLongPtrW(h, 0)); }

// Sends WM_COMMAND with the control id in the low word and the code in the high word: id 5 with
// EN_CHANGE (0x0300) gives 0x03000005. The call returns after the parent has handled it, and the
// parent may have changed or destroyed the control by then.
void notifyParent(HWND h, WORD code) {
  HWND parent = GetParent(h);
  if (parent)
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(h)), code),
                 reinterpret_cast<LPARAM>(h));
}

// Asks the parent for the background brush and falls back to the default one when there is no
// parent or it answers zero. The parent may also set colours in the DC during this call, so its
// place among the colour calls of a paint routine matters. Callers do not delete the brush.
HBRUSH ctlColor(HWND h, HDC hdc, UINT msg) {
  HWND parent = GetParent(h);
  LRESULT r =
      parent ? SendMessageW(parent, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(h))
             : DefWindowProcW(h, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(h));
  if (!r) r = DefWindowProcW(h, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(h));
  return reinterpret_cast<HBRUSH>(r);
}

// Calls DefWindowProcW directly, so neither a subclass nor the control's own procedure takes part.
// The buffer has one unit more than the text for the terminator, which is cut off again: "OK"
// needs 3 units and comes back with 2.
std::u16string windowText(HWND h) {
  int n = int(DefWindowProcW(h, WM_GETTEXTLENGTH, 0, 0));
  std::u16string s(size_t(n) + 1, u'\0');
  DefWindowProcW(h, WM_GETTEXT, WPARAM(n + 1), reinterpret_cast<LPARAM>(s.data()));
  s.resize(size_t(n));
  return s;
}

HFONT fontOr(HFONT f) { return f ? f : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// WM_SETFONT for a control that keeps its font in `font`.
LRESULT setFont(HWND h, HFONT& font, WPARAM w, LPARAM l) {
  // Only the handle is kept. The control does not delete the font, so whoever set it must keep it
  // alive while the control uses it.
  font = reinterpret_cast<HFONT>(w);
  if (l) InvalidateRect(h, nullptr, TRUE);
  return 0;
}

// Sets a piece of a control's state; a change repaints the control.
template <typename T>
void changeAndRepaint(HWND h, T& field, T value) {
  // The early return matters for mouse moves, which set the same value over and over and would
  // otherwise cause a repaint each time.
  if (field == value) return;
  field = value;
  InvalidateRect(h, nullptr, FALSE);
}

// Paints through BeginPaint or into the DC of WM_PRINTCLIENT.
template <typename Paint>
LRESULT paintWith(HWND h, WPARAM wParam, bool printClient, Paint paint) {
  // The DC belongs to the sender of WM_PRINTCLIENT, and no update region is involved, so
  // BeginPaint and EndPaint are left out.
  if (printClient) {
    paint(reinterpret_cast<HDC>(wParam));
    return 0;
  }
  // BeginPaint marks the update region as painted. Without it the system would keep on sending
  // WM_PAINT.
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(h, &ps);
  if (hdc) paint(hdc);
  EndPaint(h, &ps);
  return 0;
}

// ====================================================================== BUTTON
UINT buttonType(HWND h) { return UINT(GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK); }

// The types without a check state: BM_GETCHECK answers 0 for them and BM_SETCHECK ignores them.
bool isPushType(UINT type) {
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_PUSHBOX;
}

// Declared ahead because isButton compares a class's procedure with this address.
LRESULT buttonProc(HWND h, UINT msg, WPARAM w, LPARAM l);

// A window of the BUTTON class (whose procedure keeps a button's record).
bool isButton(HWND h) {
  // The lock is held until the result is known, as the Window and its class are read through plain
  // pointers.
  Lock lk(S().m);
  Window* w = findWindow(h);
  return w && w->cls && w->cls->proc == buttonProc;
}

// Draws one of three looks: a push button (also a check box with BS_PUSHLIKE), a group box, or a
// box or circle with text beside it. It works on a copy of the record, since ctlColor sends a
// message to the parent in the middle of the painting and the lock cannot be held across that.
void paintButton(HWND h, HDC hdc) {
  ButtonData d;
  {
    std::lock_guard<std::mutex> lk(gControlsMutex);
    d = dataOf<ButtonData>(h);
  }
  DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
  UINT type = style & BS_TYPEMASK;
  bool enabled = IsWindowEnabled(h);
  bool focused = GetFocus() == h;
  RECT rc;
  GetClientRect(h, &rc);
  HBRUSH bg = ctlColor(h, hdc, isPushType(type) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
  HGDIOBJ oldFont = SelectObject(hdc, fontOr(d.font));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  std::u16string text = windowText(h);
  bool pushLike = isPushType(type) || (style & BS_PUSHLIKE);
  if (pushLike) {
    // A push-like check box or radio button stays down for as long as it is checked; a true push
    // button is down only while pressed.
    bool down = d.pushed || (!isPushType(type) && d.check == BST_CHECKED);
    HBRUSH face = CreateSolidBrush(down ? RGB(204, 228, 247) : GetSysColor(COLOR_BTNFACE));
    FillRect(hdc, &rc, face);
    DeleteObject(face);
    bool def = type == BS_DEFPUSHBUTTON || focused;
    HBRUSH edge = CreateSolidBrush(def ? RGB(0, 120, 215) : RGB(173, 173, 173));
    FrameRect(hdc, &rc, edge);
    // A second frame one pixel further in makes the border of the default or focused button two
    // pixels wide.
    if (def) {
      RECT in = rc;
      InflateRect(&in, -1, -1);
      FrameRect(hdc, &in, edge);
    }
    DeleteObject(edge);
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask. One bit alone chooses
    // a side; both bits or neither give centred text.
    UINT align = (style & BS_CENTER) == BS_LEFT    ? DT_LEFT
                 : (style & BS_CENTER) == BS_RIGHT ? DT_RIGHT
                                                   : DT_CENTER;
    DrawTextW(hdc, text.c_str(), int(text.size()), &rc, align | DT_VCENTER | DT_SINGLELINE);
  } else if (type == BS_GROUPBOX) {
    FillRect(hdc, &rc, bg);
    TEXTMETRICW tm;
    GetTextMetricsW(hdc, &tm);
    // The frame starts half a text line down so that its top edge runs through the middle of the
    // label. With a text height of 16 and a top of 0, the frame starts at 8 and the label covers 0
    // to 16.
    RECT frame{rc.left, rc.top + tm.tmHeight / 2, rc.right, rc.bottom};
    HBRUSH edge = CreateSolidBrush(RGB(220, 220, 220));
    FrameRect(hdc, &frame, edge);
    DeleteObject(edge);
    RECT label{rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight};
    SIZE ext;
    GetTextExtentPoint32W(hdc, text.c_str(), int(text.size()), &ext);
    // Erases the stretch of frame behind the label, with two pixels to spare on each side. A label
    // 40 pixels wide that starts at 8 clears from 6 to 50. This has to come after the frame and
    // before the text.
    RECT behind{label.left - 2, label.top, label.left + ext.cx + 2, label.bottom};
    FillRect(hdc, &behind, bg);
    DrawTextW(hdc, text.c_str(), int(text.size()), &label, DT_LEFT | DT_SINGLELINE);
  } else {  // check boxes and radio buttons
    FillRect(hdc, &rc, bg);
    int box = 13;
    bool leftText = style & BS_LEFTTEXT;
    // Centres the box vertically: a client height of 23 leaves 10 pixels, so the box starts at 5.
    // With BS_LEFTTEXT it stands at the right edge and the text to its left.
    int top = (rc.bottom - box) / 2;
    RECT b{leftText ? rc.right - box : 0, top, leftText ? rc.right : box, top + box};
    bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    HBRUSH white = CreateSolidBrush(d.pushed ? RGB(204, 228, 247) : RGB(255, 255, 255));
    HPEN pen = CreatePen(PS_SOLID, 1, enabled ? RGB(51, 51, 51) : RGB(160, 160, 160));
    HGDIOBJ oldPen = SelectObject(hdc, pen), oldBrush = SelectObject(hdc, white);
    if (radio) Ellipse(hdc, b.left, b.top, b.right, b.bottom);
    else Rectangle(hdc, b.left, b.top, b.right, b.bottom);
    // The old brush and pen go back into the DC first, because a GDI object must not be deleted
    // while it is selected.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    DeleteObject(white);
    HBRUSH mark = CreateSolidBrush(enabled ? RGB(51, 51, 51) : RGB(160, 160, 160));
    if (d.check == BST_CHECKED) {
      if (radio) {
        HGDIOBJ ob = SelectObject(hdc, mark);
        HGDIOBJ op = SelectObject(hdc, GetStockObject(NULL_PEN));
        Ellipse(hdc, b.left + 3, b.top + 3, b.right - 2, b.bottom - 2);
        SelectObject(hdc, op);
        SelectObject(hdc, ob);
      } else {
        HPEN tick = CreatePen(PS_SOLID, 2, enabled ? RGB(51, 51, 51) : RGB(160, 160, 160));
        HGDIOBJ op = SelectObject(hdc, tick);
        MoveToEx(hdc, b.left + 3, b.top + 6, nullptr);
        LineTo(hdc, b.left + 5, b.top + 9);
        LineTo(hdc, b.left + 10, b.top + 3);
        SelectObject(hdc, op);
        DeleteObject(tick);
      }
    } else if (d.check == BST_INDETERMINATE) {
      // The indeterminate state is a filled square 7 pixels wide, three pixels in from each side
      // of the 13-pixel box.
      RECT in{b.left + 3, b.top + 3, b.right - 3, b.bottom - 3};
      FillRect(hdc, &in, mark);
    }
    DeleteObject(mark);
    RECT t = leftText ? RECT{rc.left, rc.top, b.left - 4, rc.bottom}
                      : RECT{b.right + 4, rc.top, rc.right, rc.bottom};
    DrawTextW(hdc, text.c_str(), int(text.size()), &t,
              (leftText ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
  }
  SelectObject(hdc, oldFont);
}

// Buttons offer their parent to draw them (NM_CUSTOMDRAW): before erasing and before
// painting; CDRF_SKIPDEFAULT leaves that step to the parent.
void customDrawButton(HWND h, HDC hdc) {
  HWND parent = GetParent(h);
  // With no parent there is nobody to ask, and a group box does not offer custom drawing, so both
  // are painted directly.
  if (!parent || buttonType(h) == BS_GROUPBOX) {
    paintButton(h, hdc);
    return;
  }
  ButtonData d;
  {
    std::lock_guard<std::mutex> lk(gControlsMutex);
    d = dataOf<ButtonData>(h);
  }
  // One structure serves all the stages; notify changes only dwDrawStage. The item state is taken
  // once, before the first message, and stays the same for the whole painting.
  NMCUSTOMDRAW nm{};
  nm.hdr.hwndFrom = h;
  nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID(h));
  nm.hdr.code = NM_CUSTOMDRAW;
  nm.hdc = hdc;
  GetClientRect(h, &nm.rc);
  nm.uItemState = (d.pushed ? CDIS_SELECTED : 0) | (IsWindowEnabled(h) ? 0 : CDIS_DISABLED) |
                  (GetFocus() == h ? CDIS_FOCUS : 0) |
                  (buttonType(h) == BS_DEFPUSHBUTTON ? CDIS_DEFAULT : 0) |
                  (d.check == BST_CHECKED ? CDIS_CHECKED : 0);
  auto notify = [&](DWORD stage) {
    nm.dwDrawStage = stage;
    return SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  };
  LRESULT erase = notify(CDDS_PREERASE);
  // The parent may destroy the button while handling a notification, so the window is checked
  // again before it is used further.
  if (!IsWindow(h)) return;
  if (!(erase & CDRF_SKIPDEFAULT)) {
    RECT rc = nm.rc;
    FillRect(hdc, &rc, ctlColor(h, hdc, WM_CTLCOLORBTN));
  }
  if (erase & CDRF_NOTIFYPOSTERASE) notify(CDDS_POSTERASE);
  // Erasing and painting are asked about separately: a parent that skipped the default erase still
  // gets the default painting unless it skips that as well.
  LRESULT paint = notify(CDDS_PREPAINT);
  if (!IsWindow(h) || (paint & CDRF_SKIPDEFAULT)) return;
  paintButton(h, hdc);
  if (paint & CDRF_NOTIFYPOSTPAINT) notify(CDDS_POSTPAINT);
}

// The auto radio buttons of the group that holds h.
std::vector<HWND> radioGroup(HWND h) {
  std::vector<HWND> out;
  HWND parent = GetParent(h);
  if (!parent) return {h};
  std::vector<HWND> kids;
  // Lists all the children in sibling order first, so that the search can go backwards from h and
  // then forwards.
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  auto it = std::find(kids.begin(), kids.end(), h);
  if (it == kids.end()) return {h};
  // Goes back to the nearest sibling with WS_GROUP, or to the first child, then collects up to the
  // next WS_GROUP. With A (group), B, C, D (group) and h = C, the start is A and the result is A,
  // B, C, provided these are auto radio buttons.
  auto start = it;
  while (start != kids.begin() && !(GetWindowLongW(*start, GWL_STYLE) & WS_GROUP)) --start;
  for (auto k = start; k != kids.end(); ++k) {
    if (k != start && (GetWindowLongW(*k, GWL_STYLE) & WS_GROUP)) break;
    // The class is tested first because the low style bits mean other things in other classes. An
    // EDIT with ES_CENTER (1) and ES_UPPERCASE (8) has 9 there, the value of BS_AUTORADIOBUTTON.
    if (isButton(*k) && (GetWindowLongW(*k, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
      out.push_back(*k);
  }
  return out;
}

// Where a mouse click and a space bar press both end. Automatic types change their check state
// before BN_CLICKED goes out, so a parent that asks with BM_GETCHECK gets the new state; for the
// other types the check state is left to the parent.
void buttonClicked(HWND h) {
  UINT type = buttonType(h);
  ButtonData& d = dataOf<ButtonData>(h);
  // An indeterminate value would turn into checked here. BS_AUTO3STATE instead goes 0, 1, 2 and
  // back to 0.
  if (type == BS_AUTOCHECKBOX) d.check = d.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  else if (type == BS_AUTO3STATE) d.check = (d.check + 1) % 3;
  else if (type == BS_AUTORADIOBUTTON) {
    // The group is gathered under the lock but the messages are sent after it is released:
    // painting a button takes the same mutex, which its holder cannot lock twice.
    std::vector<HWND> group;
    {
      std::lock_guard<std::mutex> lk(gControlsMutex);
      group = radioGroup(h);
    }
    // The others are unchecked before h is checked, so the group does not show two checked buttons
    // in between. Going through BM_SETCHECK also keeps the tab stop in step with the check.
    for (HWND other : group)
      if (other != h) SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
  }
  InvalidateRect(h, nullptr, FALSE);
  notifyParent(h, BN_CLICKED);
}

LRESULT buttonProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    // Called for its effect of making the record; the returned reference is not needed.
    case WM_NCCREATE: dataOf<ButtonData>(h); return DefWindowProcW(h, msg, w, l);
    case WM_NCDESTROY: dropData(h); return 0;
    // Claims the background as erased. Painting fills the whole client area itself, which avoids a
    // flicker between the two steps.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      return paintWith(h, w, msg == WM_PRINTCLIENT, [&](HDC hdc) { customDrawButton(h, hdc); });
    case WM_SETTEXT:
    case WM_ENABLE: {
      // New text must be stored by the default procedure before the repaint is requested.
      // WM_ENABLE has nothing to store; the repaint picks up the grey text colour.
      LRESULT r = msg == WM_SETTEXT ? DefWindowProcW(h, msg, w, l) : 0;
      InvalidateRect(h, nullptr, FALSE);
      return r;
    }
    case WM_SETFONT: return setFont(h, dataOf<ButtonData>(h).font, w, l);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(dataOf<ButtonData>(h).font);
    case WM_GETDLGCODE: {
      UINT type = buttonType(h);
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (isPushType(type)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (buttonType(h) == BS_GROUPBOX) return 0;
      // Capture brings the moves and the release here even when the pointer has left the button,
      // which the cases below depend on.
      SetCapture(h);
      if (GetFocus() != h) SetFocus(h);
      dataOf<ButtonData>(h).pushed = true;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == h) {
        RECT rc;
        GetClientRect(h, &rc);
        // The coordinates are signed, since with capture the pointer can be left of or above the
        // button: a low word of 0xFFFB is -5, not 65531. Leaving the button lifts it, and coming
        // back presses it again.
        POINT p{SHORT(LOWORD(l)), SHORT(HIWORD(l))};
        bool inside = PtInRect(&rc, p);
        changeAndRepaint(h, dataOf<ButtonData>(h).pushed, inside);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != h) return 0;
      RECT rc;
      GetClientRect(h, &rc);
      POINT p{SHORT(LOWORD(l)), SHORT(HIWORD(l))};
      // Decided before ReleaseCapture, which sends WM_CAPTURECHANGED; that case clears pushed, and
      // the click would be lost.
      bool click = dataOf<ButtonData>(h).pushed && PtInRect(&rc, p);
      ReleaseCapture();
      if (click && IsWindow(h)) buttonClicked(h);
      return 0;
    }
    case WM_CAPTURECHANGED:
      dataOf<ButtonData>(h).pushed = false;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_KEYDOWN:
      // Bit 30 says the key was already down, so the repeats of a held space bar are ignored.
      if (w == VK_SPACE && !(l & (LPARAM(1) << 30))) {
        dataOf<ButtonData>(h).pushed = true;
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    case WM_KEYUP:
      // The click comes on release, and only if the press is still pending; losing the focus in
      // between has cleared it. The flag is reset before buttonClicked, as the parent's code runs
      // in there.
      if (w == VK_SPACE && dataOf<ButtonData>(h).pushed) {
        dataOf<ButtonData>(h).pushed = false;
        buttonClicked(h);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (msg == WM_KILLFOCUS) dataOf<ButtonData>(h).pushed = false;
      InvalidateRect(h, nullptr, FALSE);
      if (GetWindowLongW(h, GWL_STYLE) & BS_NOTIFY)
        notifyParent(h, msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      return 0;
    case BM_GETCHECK: return isPushType(buttonType(h)) ? 0 : dataOf<ButtonData>(h).check;
    case BM_SETCHECK: {
      UINT type = buttonType(h);
      if (isPushType(type) || type == BS_GROUPBOX) return 0;
      UINT v = UINT(w);
      // Values outside a type's range end up as checked: 2 becomes 1 on a two-state button, and 7
      // becomes 1 on any. On a three-state box 2 is kept.
      if (v == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) v = BST_CHECKED;
      if (v > BST_INDETERMINATE) v = BST_CHECKED;
      // The checked radio button is its group's tab stop; the others lose theirs.
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        LONG style = GetWindowLongW(h, GWL_STYLE);
        SetWindowLongW(h, GWL_STYLE, v ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
      }
      changeAndRepaint(h, dataOf<ButtonData>(h).check, v);
      return 0;
    }
    case BM_GETSTATE: {
      // The parts are separate bits: checked (1), pushed (4) and focused (8) together give 13.
      // Push types report no check part.
      ButtonData& d = dataOf<ButtonData>(h);
      return LRESULT((isPushType(buttonType(h)) ? 0 : d.check) | (d.pushed ? BST_PUSHED : 0) |
                     (GetFocus() == h ? BST_FOCUS : 0));
    }
    case BM_SETSTATE:
      // Changes just the look; no click follows from it.
      dataOf<ButtonData>(h).pushed = w != 0;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case BM_SETSTYLE: {
      LONG style = GetWindowLongW(h, GWL_STYLE);
      // Replaces only the low 16 bits, where the button styles are. The window styles in the high
      // half, such as WS_VISIBLE and WS_TABSTOP, stay.
      SetWindowLongW(h, GWL_STYLE, LONG((style & ~0xFFFF) | (w & 0xFFFF)));
      if (l) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      // As on Windows: a press and a release at the button's corner, through the window
      // procedure, so that subclasses see them.
      if (!IsWindowEnabled(h)) return 0;
      SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      // The point (0, 0) counts as inside because PtInRect includes the left and top edges, so the
      // release passes the test in WM_LBUTTONUP for a button whose client area is not empty.
      SendMessageW(h, WM_LBUTTONUP, 0, 0);
      return 0;
    default: return DefWindowProcW(h, msg, w, l);
  }
}

// ====================================================================== STATIC
LRESULT staticProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    // There is no record to drop, and the font in the extra bytes belongs to whoever set it.
    case WM_NCDESTROY: return 0;
    case WM_ERASEBKGND: return 1;
    // Without SS_NOTIFY the label lets the mouse through to the window beneath it.
    case WM_NCHITTEST: return (GetWindowLongW(h, GWL_STYLE) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT:
      SetWindowLongPtrW(h, 0, LONG_PTR(w));
      if (l) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(staticFont(h));
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcW(h, msg, w, l);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT:
      return paintWith(h, w, msg == WM_PRINTCLIENT, [&](HDC hdc) {
        RECT rc;
        GetClientRect(h, &rc);
        FillRect(hdc, &rc, ctlColor(h, hdc, WM_CTLCOLORSTATIC));
        DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
        HGDIOBJ old = SelectObject(hdc, fontOr(staticFont(h)));
        SetBkMode(hdc, TRANSPARENT);
        // Comes after ctlColor, so grey replaces the parent's text colour on a disabled label,
        // while an enabled one keeps what the parent chose.
        if (!IsWindowEnabled(h)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        std::u16string text = windowText(h);
        UINT fmt = DT_WORDBREAK |
                   ((style & 3) == SS_CENTER  ? DT_CENTER
                    : (style & 3) == SS_RIGHT ? DT_RIGHT
                                              : DT_LEFT) |
                   ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
        DrawTextW(hdc, text.c_str(), int(text.size()), &rc, fmt);
        SelectObject(hdc, old);
      });
    default: return DefWindowProcW(h, msg, w, l);
  }
}

// ====================================================================== EDIT
struct EditView {
  FontSpec spec;
  double em = 12;
  FontMetrics m{};
};

// Turns a font handle into what the text measuring needs. It is worked out anew at each use, so a
// font set in the meantime is picked up without any cache to reset. If the handle cannot be
// resolved, a fixed family at size 12 stands in.
EditView editView(HFONT font) {
  EditView v;
  if (!fontFromHfont(fontOr(font), &v.spec, &v.em)) {
    v.spec.family = "DejaVu Sans";
    v.em = 12;
  }
  v.m = fontMetrics(v.spec, v.em);
  return v;
}

// The stars have the same length as the text, so an index into one is valid in the other.
// Measuring and drawing both go through here, which keeps caret, selection and mouse hits in a
// password field in line with the stars.
std::u16string shown(HWND h, const std::u16string& text) {
  if (GetWindowLongW(h, GWL_STYLE) & ES_PASSWORD) return std::u16string(text.size(), u'*');
  return text;
}

// Width of the first index characters, without margin or scroll; callers add textOrigin for client
// coordinates. An index past the end gives the full width.
double xOfChar(HWND h, const EditView& v, const std::u16string& text, UINT index) {
  std::u16string s = shown(h, text);
  return textWidth(v.spec, v.em,
                   std::u16string_view(s).substr(0, std::min<size_t>(index, s.size())));
}

// Left edge of the text in client coordinates.
double textOrigin(HWND h, const EditData& d, const EditView& v, const std::u16string& text) {
  RECT rc;
  GetClientRect(h, &rc);
  DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
  double room = rc.right - d.leftMargin - d.rightMargin;
  double w = textWidth(v.spec, v.em, shown(h, text));
  // Alignment holds only while the text fits. In a client width of 100 with margins of 5 the room
  // is 90; text 40 wide starts at 30 when centred and at 55 when right-aligned. Longer text starts
  // at the left margin and scrolls.
  if ((style & ES_CENTER) && w < room) return d.leftMargin + (room - w) / 2;
  if ((style & ES_RIGHT) && w < room) return d.leftMargin + room - w;
  return d.leftMargin - d.scroll;
}

// Finds the caret position nearest to x by trying each one, including the one after the last
// character. With positions at 0, 10 and 18, an x of 6 gives index 1. On a tie the lower index
// stays, and empty text gives 0.
UINT charFromX(HWND h, const EditData& d, const EditView& v, const std::u16string& text, double x) {
  double origin = textOrigin(h, d, v, text);
  UINT best = 0;
  double bestDist = 1e300;
  for (UINT i = 0; i <= text.size(); ++i) {
    double dist = std::abs(origin + xOfChar(h, v, text, i) - x);
    if (dist < bestDist) {
      bestDist = dist;
      best = i;
    }
  }
  return best;
}

// Scrolls by the least amount that brings the caret into view. With a room of 90 and no scroll, a
// caret at 120 gives a scroll of 30; moving it to 20 then gives 20. The caret position must be
// measured without the scroll, as xOfChar does.
void scrollToCaret(HWND h, EditData& d, const EditView& v, const std::u16string& text) {
  RECT rc;
  GetClientRect(h, &rc);
  // At least one pixel, so that margins wider than the field do not make the room zero or
  // negative.
  double room = std::max(1.0, double(rc.right - d.leftMargin - d.rightMargin));
  double cx = xOfChar(h, v, text, d.caret);
  if (cx - d.scroll > room) d.scroll = cx - room;
  if (cx < d.scroll) d.scroll = cx;
  if (d.scroll < 0) d.scroll = 0;
}

void paintEdit(HWND h, HDC hdc) {
  EditData d;
  {
    std::lock_guard<std::mutex> lk(gControlsMutex);
    d = dataOf<EditData>(h);
  }
  DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
  bool enabled = IsWindowEnabled(h);
  bool focused = GetFocus() == h;
  RECT rc;
  GetClientRect(h, &rc);
  // The defaults are put into the DC before the parent is asked, so that colours it sets there
  // win.
  SetTextColor(hdc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  HBRUSH bg =
      ctlColor(h, hdc, (!enabled || (style & ES_READONLY)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  // Reads back the colour the parent may have chosen, to be restored after the selected part is
  // drawn.
  COLORREF textColor = GetTextColor(hdc);
  FillRect(hdc, &rc, bg);
  std::u16string text = windowText(h);
  std::u16string s = shown(h, text);
  EditView v = editView(d.font);
  double x0 = textOrigin(h, d, v, text);
  int top = 1;
  HGDIOBJ old = SelectObject(hdc, fontOr(d.font));
  SetBkMode(hdc, TRANSPARENT);
  // Keeps scrolled text out of the margins. It comes after FillRect, which has to cover the
  // margins too.
  IntersectClipRect(hdc, d.leftMargin, 0, rc.right - d.rightMargin, rc.bottom);
  TextOutW(hdc, int(std::lround(x0)), top, s.c_str(), int(s.size()));
  UINT a = std::min(d.anchor, d.caret), b = std::max(d.anchor, d.caret);
  // The whole text is already drawn; the selected part is now drawn over it in highlight colours.
  // Without the focus it shows only with ES_NOHIDESEL.
  if (a != b && (focused || (style & ES_NOHIDESEL))) {
    int sx = int(std::lround(x0 + xOfChar(h, v, text, a))),
        ex = int(std::lround(x0 + xOfChar(h, v, text, b)));
    RECT sel{sx, top, ex, top + int(std::ceil(v.m.ascent + v.m.descent))};
    FillRect(hdc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    std::u16string part = s.substr(a, b - a);
    TextOutW(hdc, sx, top, part.c_str(), int(part.size()));
    SetTextColor(hdc, textColor);
  }
  if (focused) {
    // The caret is part of the painted picture, a bar one pixel wide, so code that moves it must
    // also invalidate the window.
    int cx = int(std::lround(x0 + xOfChar(h, v, text, d.caret)));
    RECT caret{cx, top, cx + 1, top + int(std::ceil(v.m.ascent + v.m.descent))};
    FillRect(hdc, &caret, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  SelectObject(hdc, old);
}

// The edit opens the clipboard as its own: only an owner can put data there.
bool editClipboardCopy(HWND h, const std::u16string& s) {
  if (!OpenClipboard(h)) return false;
  EmptyClipboard();
  // Room for the terminator is included: 3 characters take 8 bytes.
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * sizeof(WCHAR));
  auto* p = static_cast<WCHAR*>(GlobalLock(g));
  std::memcpy(p, s.c_str(), (s.size() + 1) * sizeof(WCHAR));
  GlobalUnlock(g);
  // From here the block belongs to the clipboard, so it is not freed. EmptyClipboard had to come
  // first to make this window the owner.
  SetClipboardData(CF_UNICODETEXT, g);
  CloseClipboard();
  return true;
}

std::u16string editClipboardText() {
  std::u16string out;
  // No window is needed just to read. If another thread holds the clipboard open the result is an
  // empty string.
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE g = GetClipboardData(CF_UNICODETEXT)) {
    auto* p = static_cast<const WCHAR*>(GlobalLock(g));
    // Copies the text while the clipboard is still open. The handle stays the clipboard's property
    // and is unlocked but not freed.
    if (p) out = p;
    GlobalUnlock(g);
  }
  CloseClipboard();
  return out;
}

// Replaces the selection. User input respects the limit, ES_NUMBER and the width of a
// field that does not scroll; a refused change beeps and changes nothing.
bool editReplace(HWND h, std::u16string insert, bool fromUser, bool keepUndo) {
  DWORD style = DWORD(GetWindowLongW(h, GWL_STYLE));
  std::u16string text = windowText(h);
  EditData& d = dataOf<EditData>(h);
  UINT a = std::min(d.anchor, d.caret), b = std::max(d.anchor, d.caret);
  // The selection is held within the text, because substr throws when its start lies past the end.
  a = std::min<UINT>(a, UINT(text.size()));
  b = std::min<UINT>(b, UINT(text.size()));
  if (!(style & ES_MULTILINE)) {
    size_t nl = insert.find_first_of(u"\r\n");
    if (nl != std::u16string::npos) insert.resize(nl);  // one line only
  }
  if (style & ES_UPPERCASE)
    for (auto& c : insert) c = foldCase(c);
  if (style & ES_LOWERCASE)
    for (auto& c : insert)
      if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
  // One wrong character refuses the whole insertion: pasting "12a" adds nothing, not even "12".
  if (fromUser && (style & ES_NUMBER))
    for (char16_t c : insert)
      if (c < u'0' || c > u'9') {
        MessageBeep(0);
        return false;
      }
  // The selected part makes room as it goes away: limit 10, text 8 and selection 3 leave 5. The
  // inner min keeps the unsigned subtraction from wrapping when the text is already over the
  // limit.
  size_t room = d.limit - std::min<size_t>(d.limit, text.size() - (b - a));
  bool cut = insert.size() > room;
  // Too much text is shortened, not refused: of 7 characters with room for 5, the first 5 go in,
  // and for user input the parent gets EN_MAXTEXT.
  if (cut) insert.resize(room);
  std::u16string next = text.substr(0, a) + insert + text.substr(b);
  if (fromUser && !(style & ES_AUTOHSCROLL) && !(style & ES_MULTILINE)) {
    RECT rc;
    GetClientRect(h, &rc);
    EditView v = editView(d.font);
    // Measures the complete result, as shown on screen. This test stands before the undo record
    // and the text are touched, so returning here leaves both as they were.
    if (textWidth(v.spec, v.em, shown(h, next)) > rc.right - d.leftMargin - d.rightMargin) {
      MessageBeep(0);
      return false;
    }
  }
  if (cut && fromUser) notifyParent(h, EN_MAXTEXT);
  // Nothing to insert and nothing selected, so no change is reported. It follows EN_MAXTEXT so
  // that typing into a full field still tells the parent.
  if (insert.empty() && a == b) return false;
  if (keepUndo) {
    d.undo = text;
    d.canUndo = true;
  }
  // Goes straight to the default procedure, since this control's own WM_SETTEXT case would reset
  // the selection, the undo text and the modified flag.
  DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(next.c_str()));
  // The caret ends up behind the inserted text: replacing 1 to 4 of "hello" by "xy" gives "hxyo"
  // with the caret at 3.
  d.caret = d.anchor = a + UINT(insert.size());
  d.modified = true;
  scrollToCaret(h, d, editView(d.font), next);
  InvalidateRect(h, nullptr, TRUE);
  // Sent last, when text, caret and scroll agree, because the parent often reads the control from
  // inside these notifications.
  notifyParent(h, EN_UPDATE);
  notifyParent(h, EN_CHANGE);
  return true;
}

// A start of -1 drops the selection and leaves the caret in place. A negative end means the end of
// the text, so 0 and -1 select everything. The order does not matter: 4 and 2 give anchor 2 and
// caret 4. Values past the end are cut to the length.
void editSetSel(HWND h, LONG start, LONG end) {
  std::u16string text = windowText(h);
  EditData& d = dataOf<EditData>(h);
  UINT len = UINT(text.size());
  if (start == -1) {
    d.anchor = d.caret;
  } else {
    UINT s = start < 0 ? len : std::min<UINT>(UINT(start), len);
    UINT e = end < 0 ? len : std::min<UINT>(UINT(end), len);
    d.anchor = std::min(s, e);
    d.caret = std::max(s, e);
  }
  scrollToCaret(h, d, editView(d.font), text);
  InvalidateRect(h, nullptr, FALSE);
}

LRESULT editProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_NCCREATE: {
      if (GetWindowLongW(h, GWL_STYLE) & ES_MULTILINE)
        return FALSE;  // multi-line layout is not offered
      dataOf<EditData>(h);
      return DefWindowProcW(h, msg, w, l);
    }
    case WM_NCDESTROY: dropData(h); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      return paintWith(h, w, msg == WM_PRINTCLIENT, [&](HDC hdc) { paintEdit(h, hdc); });
    case WM_SETTEXT: {
      // Text set from outside starts afresh: caret at the front, no undo, not modified. The parent
      // is told, just as for typed changes.
      LRESULT r = DefWindowProcW(h, msg, w, l);
      EditData& d = dataOf<EditData>(h);
      d.anchor = d.caret = 0;
      d.scroll = 0;
      d.modified = false;
      d.canUndo = false;
      InvalidateRect(h, nullptr, TRUE);
      notifyParent(h, EN_UPDATE);
      notifyParent(h, EN_CHANGE);
      return r;
    }
    case WM_SETFONT: return setFont(h, dataOf<EditData>(h).font, w, l);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(dataOf<EditData>(h).font);
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(h, nullptr, FALSE);
      notifyParent(h, msg == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_CHAR: {
      bool readOnly = GetWindowLongW(h, GWL_STYLE) & ES_READONLY;
      // Ctrl with a letter arrives as the letter's place in the alphabet, such as 3 for C. Most of
      // these are sent on as messages, so that a subclass sees them like those from other code.
      switch (w) {
        case 1: editSetSel(h, 0, -1); return 0;  // Ctrl+A
        case 3: SendMessageW(h, WM_COPY, 0, 0); return 0;  // Ctrl+C
        case 22: SendMessageW(h, WM_PASTE, 0, 0); return 0;  // Ctrl+V
        case 24: SendMessageW(h, WM_CUT, 0, 0); return 0;  // Ctrl+X
        case 26: SendMessageW(h, EM_UNDO, 0, 0); return 0;  // Ctrl+Z
        case 8: {
          if (readOnly) return 0;
          EditData& d = dataOf<EditData>(h);
          // Without a selection, Backspace first selects the character before the caret and then
          // deletes the selection: a caret at 3 removes index 2.
          if (d.anchor == d.caret) {
            if (d.caret == 0) return 0;
            d.anchor = d.caret - 1;
          }
          editReplace(h, u"", true, true);
          return 0;
        }
        default:
          // Drops the remaining control characters, among them Tab and Enter; the space, 0x20, is
          // the first one accepted.
          if (w < 0x20 || readOnly) return 0;
          editReplace(h, std::u16string(1, char16_t(w)), true, true);
          return 0;
      }
    }
    case WM_KEYDOWN: {
      std::u16string text = windowText(h);
      EditData& d = dataOf<EditData>(h);
      bool shift = GetKeyState(VK_SHIFT) < 0;
      UINT len = UINT(text.size());
      // Common end of the cursor keys: Shift moves the caret and leaves the anchor, otherwise both
      // move. Left or Right without Shift on a selection goes to that end of it: from anchor 2 and
      // caret 5, Left puts both at 2.
      auto move = [&](UINT to) {
        if (!shift && d.anchor != d.caret && (w == VK_LEFT || w == VK_RIGHT))
          to = w == VK_LEFT ? std::min(d.anchor, d.caret) : std::max(d.anchor, d.caret);
        d.caret = to;
        if (!shift) d.anchor = to;
        scrollToCaret(h, d, editView(d.font), text);
        InvalidateRect(h, nullptr, FALSE);
      };
      switch (w) {
        case VK_LEFT:
          // With a selection and no Shift the caret is passed on unchanged, because move picks the
          // end of the selection itself.
          move(d.caret > 0 && (shift || d.anchor == d.caret) ? d.caret - 1 : d.caret);
          return 0;
        case VK_RIGHT:
          move(d.caret < len && (shift || d.anchor == d.caret) ? d.caret + 1 : d.caret);
          return 0;
        case VK_HOME: move(0); return 0;
        case VK_END: move(len); return 0;
        case VK_DELETE:
          if (GetWindowLongW(h, GWL_STYLE) & ES_READONLY) return 0;
          if (shift) {
            SendMessageW(h, WM_CUT, 0, 0);
            return 0;
          }
          // The mirror of Backspace: selects the character after the caret, if there is one, and
          // deletes it.
          if (d.anchor == d.caret) {
            if (d.caret >= len) return 0;
            d.anchor = d.caret + 1;
          }
          editReplace(h, u"", true, true);
          return 0;
        default: return 0;
      }
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != h) SetFocus(h);
      std::u16string text = windowText(h);
      EditData& d = dataOf<EditData>(h);
      UINT at = charFromX(h, d, editView(d.font), text, SHORT(LOWORD(l)));
      if (msg == WM_LBUTTONDBLCLK) {  // the word under the mouse
        // Widens from the hit in both directions to the nearest space or the end of the text: in
        // "one two" a hit at 5 selects 4 to 7.
        UINT a = at, b = at;
        while (a > 0 && text[a - 1] != u' ') --a;
        while (b < text.size() && text[b] != u' ') ++b;
        d.anchor = a;
        d.caret = b;
      } else {
        d.caret = at;
        // With Shift held the anchor stays, so the click extends the selection from it.
        if (!(w & MK_SHIFT)) d.anchor = at;
        d.dragging = true;
        SetCapture(h);
      }
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    case WM_MOUSEMOVE: {
      EditData& d = dataOf<EditData>(h);
      if (!d.dragging || GetCapture() != h) return 0;
      std::u16string text = windowText(h);
      d.caret = charFromX(h, d, editView(d.font), text, SHORT(LOWORD(l)));
      // Dragging past an edge moves the caret out of view, and this scrolls the text after it.
      scrollToCaret(h, d, editView(d.font), text);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONUP:
      if (dataOf<EditData>(h).dragging) {
        dataOf<EditData>(h).dragging = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED: dataOf<EditData>(h).dragging = false; return 0;
    case WM_COPY:
    case WM_CUT: {
      if (GetWindowLongW(h, GWL_STYLE) & ES_PASSWORD) return 0;  // passwords are not copied
      std::u16string text = windowText(h);
      EditData& d = dataOf<EditData>(h);
      UINT a = std::min(d.anchor, d.caret), b = std::max(d.anchor, d.caret);
      // Returns before the clipboard is opened, so copying with nothing selected leaves its
      // contents alone.
      if (a == b) return 0;
      editClipboardCopy(h, text.substr(a, b - a));
      if (msg == WM_CUT && !(GetWindowLongW(h, GWL_STYLE) & ES_READONLY))
        editReplace(h, u"", true, true);
      return 0;
    }
    case WM_PASTE:
      if (!(GetWindowLongW(h, GWL_STYLE) & ES_READONLY))
        editReplace(h, editClipboardText(), true, true);
      return 0;
    case WM_CLEAR:
      if (!(GetWindowLongW(h, GWL_STYLE) & ES_READONLY)) editReplace(h, u"", true, true);
      return 0;
    case WM_UNDO:
    case EM_UNDO: {
      EditData& d = dataOf<EditData>(h);
      if (!d.canUndo) return FALSE;
      // Copied out before the undo text is overwritten with the current one. As canUndo stays set,
      // a second undo brings back the text that the first one removed.
      std::u16string previous = d.undo;
      d.undo = windowText(h);
      DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(previous.c_str()));
      d.anchor = 0;
      d.caret = UINT(previous.size());
      d.modified = true;
      InvalidateRect(h, nullptr, TRUE);
      notifyParent(h, EN_UPDATE);
      notifyParent(h, EN_CHANGE);
      return TRUE;
    }
    case EM_CANUNDO: return dataOf<EditData>(h).canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: dataOf<EditData>(h).canUndo = false; return 0;
    case EM_GETSEL: {
      EditData& d = dataOf<EditData>(h);
      DWORD a = std::min(d.anchor, d.caret), b = std::max(d.anchor, d.caret);
      if (w) *reinterpret_cast<DWORD*>(w) = a;
      if (l) *reinterpret_cast<DWORD*>(l) = b;
      // The packed result has 16 bits for each end, so larger positions give -1; the pointers
      // receive the full values.
      return (a > 0xFFFF || b > 0xFFFF) ? -1 : LRESULT(MAKELONG(a, b));
    }
    case EM_SETSEL: editSetSel(h, LONG(w), LONG(l)); return 0;
    case EM_REPLACESEL: {
      const WCHAR* t = reinterpret_cast<const WCHAR*>(l);
      // Not treated as user input: ES_NUMBER and the field width are not checked, but the length
      // limit still shortens the text. wParam says whether the change can be undone.
      editReplace(h, t ? std::u16string(t) : std::u16string(), false, w != 0);
      return 0;
    }
    case EM_GETMODIFY: return dataOf<EditData>(h).modified ? TRUE : FALSE;
    case EM_SETMODIFY: dataOf<EditData>(h).modified = w != 0; return 0;
    case EM_LIMITTEXT: {
      bool multi = GetWindowLongW(h, GWL_STYLE) & ES_MULTILINE;
      // Zero asks for the largest limit instead of forbidding text.
      dataOf<EditData>(h).limit = w ? UINT(w) : (multi ? 0xFFFFFFFFu : 0x7FFFFFFEu);
      return 0;
    }
    case EM_GETLIMITTEXT: return dataOf<EditData>(h).limit;
    case EM_SETREADONLY: {
      LONG style = GetWindowLongW(h, GWL_STYLE);
      // Changes nothing but the style bit; the input cases read it at each message, so it takes
      // effect at once.
      SetWindowLongW(h, GWL_STYLE, w ? (style | ES_READONLY) : (style & ~ES_READONLY));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETMARGINS: {
      EditData& d = dataOf<EditData>(h);
      if (w & EC_LEFTMARGIN) d.leftMargin = LOWORD(l);
      if (w & EC_RIGHTMARGIN) d.rightMargin = HIWORD(l);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case EM_GETMARGINS: {
      EditData& d = dataOf<EditData>(h);
      return MAKELRESULT(d.leftMargin, d.rightMargin);
    }
    case EM_GETRECT: {
      auto* r = reinterpret_cast<RECT*>(l);
      if (!r) return 0;
      GetClientRect(h, r);
      EditData& d = dataOf<EditData>(h);
      r->left += d.leftMargin;
      r->right -= d.rightMargin;
      return 0;
    }
    case EM_GETLINECOUNT: return 1;
    case EM_SCROLLCARET: {
      EditData& d = dataOf<EditData>(h);
      scrollToCaret(h, d, editView(d.font), windowText(h));
      InvalidateRect(h, nullptr, FALSE);
      return TRUE;
    }
    case EM_POSFROMCHAR: {
      std::u16string text = windowText(h);
      // An index equal to the length is valid and means the position after the last character. The
      // y of 1 in the answer matches the top used by paintEdit.
      if (w > text.size()) return -1;
      EditData& d = dataOf<EditData>(h);
      EditView v = editView(d.font);
      int x = int(std::lround(textOrigin(h, d, v, text) + xOfChar(h, v, text, UINT(w))));
      return MAKELRESULT(WORD(x), 1);
    }
    case EM_CHARFROMPOS: {
      std::u16string text = windowText(h);
      EditData& d = dataOf<EditData>(h);
      return MAKELRESULT(charFromX(h, d, editView(d.font), text, SHORT(LOWORD(l))), 0);
    }
    default: return DefWindowProcW(h, msg, w, l);
  }
}

// ====================================================================== tooltips
void copyToolText(const Tool& t, TOOLINFOW* ti, size_t capacity) {
  // A null pointer, the callback marker and a resource id are not buffers, so nothing is written.
  // The capacity counts the terminator and must be at least 1: with 80, at most 79 characters are
  // copied.
  if (!ti->lpszText || ti->lpszText == LPSTR_TEXTCALLBACKW || IS_INTRESOURCE(ti->lpszText)) return;
  size_t n = std::min(t.text.size(), capacity - 1);
  std::memcpy(ti->lpszText, t.text.data(), n * sizeof(WCHAR));
  ti->lpszText[n] = 0;
}

// ---- tips shown for tools whose windows the tooltip subclasses (TTF_SUBCLASS)
constexpr UINT_PTR kShowTimer = 1, kLeaveTimer = 2;
// The tooltips that watch each tool window.
std::unordered_map<HWND, std::vector<HWND>>& gRelays =
    *new std::unordered_map<HWND, std::vector<HWND>>();  // lives to the end

HWND toolWindow(const Tool& t) {
  return (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd;
}

// Brings the relays of one tooltip in line with its tools.
void updateRelays(HWND tip, const TipData* d) {
  // Takes the tooltip out of each list and then adds it back from its current tools, so a removed
  // or changed tool leaves no entry behind. A null record does just the removal, as when the
  // tooltip is destroyed.
  std::lock_guard<std::mutex> lk(gControlsMutex);
  for (auto it = gRelays.begin(); it != gRelays.end();) {
    auto& tips = it->second;
    tips.erase(std::remove(tips.begin(), tips.end(), tip), tips.end());
    it = tips.empty() ? gRelays.erase(it) : std::next(it);
  }
  if (!d) return;
  for (const Tool& t : d->tools)
    if (t.flags & TTF_SUBCLASS) {
      auto& tips = gRelays[toolWindow(t)];
      // Several tools in one window enter the tooltip once, or it would receive each mouse message
      // more than once.
      if (std::find(tips.begin(), tips.end(), tip) == tips.end()) tips.push_back(tip);
    }
}

// Returns to the idle state: both timers stopped, nothing waited for, nothing shown. It may be
// called at any time, as the window is hidden only if a tip was up.
void hideTip(HWND h, TipData& d) {
  KillTimer(h, kShowTimer);
  KillTimer(h, kLeaveTimer);
  d.waitingFor = nullptr;
  if (d.shownFor) {
    d.shownFor = nullptr;
    ShowWindow(h, SW_HIDE);
  }
}

bool pointerOn(HWND window) {
  POINT p;
  GetCursorPos(&p);
  return WindowFromPoint(p) == window;
}

// Shows the tip of a tool beside the pointer, sized to its text.
void showTip(HWND h, TipData& d, const Tool& t) {
  // The text is stored as the window text, which WM_PAINT draws.
  SetWindowTextW(h, t.text.c_str());
  HDC hdc = GetDC(h);
  // The same font as in WM_PAINT, so that the measured size fits. The window adds 8 and 4 pixels
  // for the offset of 4 and 2 used there on each side: text of 60 by 13 makes a tip of 68 by 17.
  HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32W(hdc, t.text.c_str(), int(t.text.size()), &size);
  SelectObject(hdc, old);
  ReleaseDC(h, hdc);
  POINT p;
  GetCursorPos(&p);
  d.shownFor = toolWindow(t);
  // Placed 20 pixels below the pointer and shown without activation, so the focus stays where it
  // is.
  SetWindowPos(h, HWND_TOPMOST, p.x, p.y + 20, size.cx + 8, size.cy + 4,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Polls whether the pointer is still on the tool, since a pointer that has moved on to another
  // window need not send this tooltip any message.
  SetTimer(h, kLeaveTimer, 100, nullptr);
}

LRESULT tooltipProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  auto* ti = reinterpret_cast<TOOLINFOW*>(l);
  // lParam is read as a TOOLINFOW only after this check; in other messages it holds something
  // else, so cases that use ti must call valid first.
  auto valid = [&]() { return ti && ti->cbSize >= 44 && ti->cbSize <= sizeof(TOOLINFOW); };
  auto find = [&](TipData& d) {
    return std::find_if(d.tools.begin(), d.tools.end(),
                        [&](const Tool& t) { return t.hwnd == ti->hwnd && t.id == ti->uId; });
  };
  switch (msg) {
    case WM_NCDESTROY:
      updateRelays(h, nullptr);
      dropData(h);
      return 0;
    case TTM_ADDTOOLW:
    case TTM_SETTOOLINFOW: {
      if (!valid()) return FALSE;
      TipData& d = dataOf<TipData>(h);
      Tool t{ti->uFlags,
             ti->hwnd,
             ti->uId,
             ti->rect,
             ti->hinst,
             {},
             ti->lpszText == LPSTR_TEXTCALLBACKW,
             ti->lParam};
      if (ti->lpszText && !t.callback) {
        if (IS_INTRESOURCE(ti->lpszText)) {
          const WCHAR* p = nullptr;
          // With a buffer size of 0 LoadStringW stores a pointer to the string itself and returns
          // its length. That string need not end in a null, so the length is used to copy it.
          int n = LoadStringW(ti->hinst, UINT(reinterpret_cast<uintptr_t>(ti->lpszText)),
                              reinterpret_cast<LPWSTR>(&p), 0);
          if (n > 0 && p) t.text.assign(p, size_t(n));
        } else {
          t.text = ti->lpszText;
        }
      }
      auto it = find(d);
      // Setting changes only a tool that exists; adding one with a known hwnd and id replaces it,
      // so the pair stays unique.
      if (msg == TTM_SETTOOLINFOW) {
        if (it == d.tools.end()) return 0;
        *it = t;
        updateRelays(h, &d);
        return 0;
      }
      if (it != d.tools.end()) *it = t;
      else d.tools.push_back(t);
      updateRelays(h, &d);
      return TRUE;
    }
    case TTM_DELTOOLW: {
      if (!valid()) return 0;
      TipData& d = dataOf<TipData>(h);
      auto it = find(d);
      if (it == d.tools.end()) return 0;
      // Has to come before the erase, which ends the use of the iterator.
      if (toolWindow(*it) == d.shownFor || toolWindow(*it) == d.waitingFor) hideTip(h, d);
      d.tools.erase(it);
      updateRelays(h, &d);
      return 0;
    }
    case TTM_GETTOOLINFOW: {
      if (!valid()) return FALSE;
      TipData& d = dataOf<TipData>(h);
      auto it = find(d);
      if (it == d.tools.end()) return FALSE;
      ti->uFlags = it->flags;
      ti->rect = it->rect;
      ti->hinst = it->hinst;
      ti->lParam = it->lParam;
      if (it->callback) ti->lpszText = LPSTR_TEXTCALLBACKW;
      else copyToolText(*it, ti, 80);  // the caller's buffer holds 80 characters
      return TRUE;
    }
    case TTM_GETTEXTW: {
      if (!valid()) return 0;
      TipData& d = dataOf<TipData>(h);
      auto it = find(d);
      if (it == d.tools.end()) {
        if (ti->lpszText && w) ti->lpszText[0] = 0;
        return 0;
      }
      // wParam is the buffer size with the terminator; zero copies nothing, which keeps the
      // capacity at 1 or more.
      if (w) copyToolText(*it, ti, size_t(w));
      return 0;
    }
    case TTM_UPDATETIPTEXTW: {
      if (!valid()) return 0;
      TipData& d = dataOf<TipData>(h);
      auto it = find(d);
      if (it != d.tools.end() && ti->lpszText && !IS_INTRESOURCE(ti->lpszText) &&
          ti->lpszText != LPSTR_TEXTCALLBACKW)
        it->text = ti->lpszText;
      return 0;
    }
    case TTM_NEWTOOLRECTW: {
      if (!valid()) return 0;
      TipData& d = dataOf<TipData>(h);
      auto it = find(d);
      if (it != d.tools.end()) it->rect = ti->rect;
      return 0;
    }
    case TTM_GETTOOLCOUNT: return LRESULT(dataOf<TipData>(h).tools.size());
    // The answer to this message is the width set before, so it is swapped out in one step.
    case TTM_SETMAXTIPWIDTH: return std::exchange(dataOf<TipData>(h).maxWidth, int(l));
    case TTM_GETMAXTIPWIDTH: return dataOf<TipData>(h).maxWidth;
    case TTM_ACTIVATE: {
      TipData& d = dataOf<TipData>(h);
      d.active = w != 0;
      if (!d.active) hideTip(h, d);
      return 0;
    }
    case TTM_POP: hideTip(h, dataOf<TipData>(h)); return 0;
    case TTM_SETDELAYTIME:
      if (w == TTDT_INITIAL || w == TTDT_AUTOMATIC)
        dataOf<TipData>(h).initialDelay = l < 0 ? 500 : UINT(LOWORD(l));
      return 0;
    case TTM_RELAYEVENT: {
      // The pointer resting on a tool starts the show timer; a button or a move off the
      // tools hides the tip.
      const MSG* m = reinterpret_cast<const MSG*>(l);
      if (!m) return 0;
      TipData& d = dataOf<TipData>(h);
      if (m->message != WM_MOUSEMOVE || !d.active) {
        hideTip(h, d);
        return 0;
      }
      auto tool = std::find_if(d.tools.begin(), d.tools.end(), [&](const Tool& t) {
        // A tool that is a window matches anywhere in it; others need the pointer inside their
        // rectangle, in client coordinates of the window that got the message.
        if (t.flags & TTF_IDISHWND) return toolWindow(t) == m->hwnd;
        POINT p{SHORT(LOWORD(m->lParam)), SHORT(HIWORD(m->lParam))};
        return t.hwnd == m->hwnd && PtInRect(&t.rect, p);
      });
      if (tool == d.tools.end()) {
        hideTip(h, d);
      } else if (toolWindow(*tool) != d.shownFor && toolWindow(*tool) != d.waitingFor) {
        // First, because it clears waitingFor and stops the timers set below. Further moves over
        // the same tool window do not get here, so the delay runs from the first move onto it.
        hideTip(h, d);
        d.waitingFor = toolWindow(*tool);
        d.waitingId = tool->id;
        SetTimer(h, kShowTimer, d.initialDelay, nullptr);
      }
      return 0;
    }
    case WM_TIMER: {
      TipData& d = dataOf<TipData>(h);
      if (w == kLeaveTimer) {
        if (!pointerOn(d.shownFor)) hideTip(h, d);
        return 0;
      }
      if (w != kShowTimer) return 0;
      // A timer repeats until it is stopped, and the tip is to appear once.
      KillTimer(h, kShowTimer);
      HWND window = std::exchange(d.waitingFor, nullptr);
      // Looked up again because the tools may have changed during the wait. The pointer must also
      // still be on the window, or the tip stays hidden.
      auto tool = std::find_if(d.tools.begin(), d.tools.end(), [&](const Tool& t) {
        return toolWindow(t) == window && t.id == d.waitingId;
      });
      if (tool != d.tools.end() && pointerOn(window)) showTip(h, d, *tool);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(h, &ps);
      RECT r;
      GetClientRect(h, &r);
      FillRect(hdc, &r, GetSysColorBrush(COLOR_INFOBK));
      HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
      SetBkMode(hdc, TRANSPARENT);
      SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
      std::u16string text = windowText(h);
      TextOutW(hdc, 4, 2, text.c_str(), int(text.size()));
      SelectObject(hdc, old);
      EndPaint(h, &ps);
      return 0;
    }
    case TTM_UPDATE: return 0;
    default: return DefWindowProcW(h, msg, w, l);
  }
}

}  // namespace

// Passes a message to the tooltips that watch its window and returns early when there are none.
// The list is copied and the lock released before sending, as a tooltip whose tools change takes
// the same mutex.
void relayToTooltips(const MSG* msg) {
  std::vector<HWND> tips;
  {
    std::lock_guard<std::mutex> lk(gControlsMutex);
    auto it = gRelays.find(msg->hwnd);
    if (it == gRelays.end()) return;
    tips = it->second;
  }
  for (HWND tip : tips)
    if (IsWindow(tip)) SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
}

void registerSystemClasses() {
  // Makes repeated calls harmless: the classes are registered on the first one, and a thread that
  // calls meanwhile waits for it to finish.
  static std::once_flag once;
  std::call_once(once, [] {
    struct {
      const char16_t* name;
      WNDPROC proc;
      UINT style;
    } classes[] = {{u"BUTTON", buttonProc, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW},
                   {u"EDIT", editProc, CS_DBLCLKS | CS_PARENTDC},
                   {u"STATIC", staticProc, CS_PARENTDC | CS_DBLCLKS},
                   {u"tooltips_class32", tooltipProc, CS_DBLCLKS | CS_SAVEBITS}};
    for (auto& c : classes) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.style = c.style | CS_GLOBALCLASS;
      wc.lpfnWndProc = c.proc;
      // The slot that dataOf and staticFont use; without it a control could not keep its record or
      // font from one message to the next.
      wc.cbWndExtra = kControlExtra;
      wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(c.proc == editProc ? 32513 : 32512));
      wc.lpszClassName = c.name;
      RegisterClassExW(&wc);
    }
  });
}

}  // namespace qxwin

using namespace qxwin;

QXWIN_FN BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  // The size must match exactly. The flags that select classes are not looked at: the whole set is
  // registered.
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  registerSystemClasses();
  return TRUE;
}
