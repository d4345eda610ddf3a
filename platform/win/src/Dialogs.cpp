// Dialogs' keyboard interface (IsDialogMessageW, tab and group order), the dialog item
// helpers and the default button DefDlgProcW keeps.
#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "CoreState.h"

using namespace qxwin;

namespace {
// Guards gDefIds on every access. Entries come from DM_SETDEFID and leave with WM_NCDESTROY.
// IsDialogMessageW reads them back only by sending DM_GETDEFID to the dialog, so a dialog
// procedure can give its own answer.
std::mutex gDefIdsMutex;
std::unordered_map<HWND, LRESULT> gDefIds;  // DM_SETDEFID's answer, per dialog

// Looks at the control's own style bits only; a disabled or hidden parent isn't considered here.
bool tabbable(HWND c) {
  LONG s = GetWindowLongW(c, GWL_STYLE);
  return (s & WS_VISIBLE) && !(s & WS_DISABLED) && (s & WS_TABSTOP);
}

// Flattens the child tree in z-order, which is the tab order. A visible WS_EX_CONTROLPARENT
// container is replaced by its children and is never a stop itself. A hidden one is listed as a
// single item, so its children stay out and the visibility checks later skip it.
void controlsOf(HWND parent, std::vector<HWND>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if ((GetWindowLongW(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) &&
        (GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE))
      controlsOf(c, out);
    else out.push_back(c);
  }
}

}  // namespace

QXWIN_FN HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog)) return nullptr;
  std::vector<HWND> all;
  controlsOf(dialog, all);
  if (all.empty()) return nullptr;
  int n = int(all.size());
  int at = int(std::find(all.begin(), all.end(), control) - all.begin());
  // Going forward, at = n - 1 makes the first candidate (n - 1 + 1) % n = 0; going back, at = 0
  // makes it n - 1.
  if (at == n) at = previous ? 0 : n - 1;  // not a control here: start at an end
  for (int k = 1; k <= n; ++k) {
    // The remainder of a negative number is negative in C++, hence the added n: with n = 5, at = 1
    // and k = 3, -2 becomes 3.
    int i = previous ? ((at - k) % n + n) % n : (at + k) % n;
    if (tabbable(all[size_t(i)])) return all[size_t(i)];
  }
  // Reached when nothing can take a tab stop; this may be null if the caller passed null.
  return control;
}

QXWIN_FN HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog)) return nullptr;
  std::vector<HWND> all;
  controlsOf(dialog, all);
  auto it = std::find(all.begin(), all.end(), control);
  if (it == all.end()) return nullptr;
  // A group runs from a WS_GROUP control up to the next one. With A(group) B C D(group), control C
  // gives A to C, and the next item after C wraps to A.
  auto start = it;
  while (start != all.begin() && !(GetWindowLongW(*start, GWL_STYLE) & WS_GROUP)) --start;
  // Starts after the control, so a control that itself opens the group doesn't end it at once.
  auto end = it + 1;
  while (end != all.end() && !(GetWindowLongW(*end, GWL_STYLE) & WS_GROUP)) ++end;
  std::vector<HWND> group(start, end);
  int n = int(group.size());
  int at = int(std::find(group.begin(), group.end(), control) - group.begin());
  for (int k = 1; k <= n; ++k) {
    HWND c = group[size_t(previous ? ((at - k) % n + n) % n : (at + k) % n)];
    LONG s = GetWindowLongW(c, GWL_STYLE);
    // WS_TABSTOP isn't required: arrows also reach group members that Tab skips.
    if ((s & WS_VISIBLE) && !(s & WS_DISABLED)) return c;
  }
  return control;
}

QXWIN_FN LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM w, LPARAM l) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessageW(c, msg, w, l) : 0;
}

QXWIN_FN BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return FALSE;
  SendMessageW(c, BM_SETCHECK, check, 0);
  return TRUE;
}

QXWIN_FN UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? UINT(SendMessageW(c, BM_GETCHECK, 0, 0)) : 0;
}

namespace qxwin {
// DM_GETDEFID and DM_SETDEFID for DefDlgProcW.
bool dialogDefId(HWND dialog, UINT msg, WPARAM w, LRESULT* result) {
  // True means the message was answered and *result is set.
  if (msg == DM_SETDEFID) {
    std::lock_guard<std::mutex> lk(gDefIdsMutex);
    gDefIds[dialog] = MAKELRESULT(WORD(w), DC_HASDEFID);
    *result = TRUE;
    return true;
  }
  if (msg == DM_GETDEFID) {
    std::lock_guard<std::mutex> lk(gDefIdsMutex);
    // The 0 for an unset id lacks DC_HASDEFID in its high word, which lets the Enter handling fall
    // back to IDOK.
    auto it = gDefIds.find(dialog);
    *result = it == gDefIds.end() ? 0 : it->second;
    return true;
  }
  // Drops the entry so that a later window with the same handle doesn't inherit it, then returns
  // false so the caller goes on with its own handling.
  if (msg == WM_NCDESTROY) {
    std::lock_guard<std::mutex> lk(gDefIdsMutex);
    gDefIds.erase(dialog);
  }
  return false;
}
}  // namespace qxwin

// TRUE means the message is used up, whether it was taken as navigation or dispatched at the end,
// so the caller must not dispatch it again.
QXWIN_FN BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  // The keyboard shows the cues: navigation keys the focus rectangle, Alt the accelerators.
  auto showCues = [&](WORD cues) {
    if (SendMessageW(dialog, WM_QUERYUISTATE, 0, 0) & cues)
      SendMessageW(dialog, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, cues), 0);
  };
  if (msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSCHAR) showCues(UISF_HIDEACCEL);
  if (msg->message == WM_KEYDOWN) {
    // The target control says which keys it wants for itself. A break in the cases below leaves
    // the key to it through the normal dispatch.
    LRESULT code =
        SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    switch (msg->wParam) {
      case VK_TAB:
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) break;
        showCues(UISF_HIDEFOCUS);
        {
          HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0);
          if (next) {
            SetFocus(next);
            if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
              SendMessageW(next, EM_SETSEL, 0, -1);
          }
        }
        return TRUE;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) break;
        showCues(UISF_HIDEFOCUS);
        {
          HWND next = GetNextDlgGroupItem(dialog, GetFocus(),
                                          msg->wParam == VK_LEFT || msg->wParam == VK_UP);
          // Null when the focus isn't on one of the dialog's listed controls; the same window when
          // no other group member can take it. Neither may click a radio button again.
          if (next && next != GetFocus()) {
            SetFocus(next);
            if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
              SendMessageW(next, BM_CLICK, 0, 0);
          }
        }
        return TRUE;
      case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS) break;
        HWND focus = GetFocus();
        int id = IDOK;
        // The id is chosen in rising priority: IDOK, the dialog's default id, then the focused
        // push button.
        LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
        if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
        if (focus && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) &
                      (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
          id = GetDlgCtrlID(focus);
        HWND item = GetDlgItem(dialog, id);
        // A disabled button swallows the key. An id without a control still sends WM_COMMAND, with
        // a null lParam.
        if (item && !IsWindowEnabled(item)) return TRUE;
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED),
                     reinterpret_cast<LPARAM>(item));
        return TRUE;
      }
      case VK_ESCAPE: {
        if (code & DLGC_WANTALLKEYS) break;
        HWND item = GetDlgItem(dialog, IDCANCEL);
        if (item && !IsWindowEnabled(item)) return TRUE;
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(item));
        return TRUE;
      }
      default: break;
    }
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return TRUE;
}
