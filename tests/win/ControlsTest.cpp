// Menus shown headless, and the system controls and dialog keyboard handling.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <unistd.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "WinTestSupport.h"

namespace {

// Drives menus, buttons, edits, the clipboard, dialogs and tooltips without a screen, and checks
// what they answer, what they tell their parent and what they paint. A test builds windows with
// the support helpers, acts by sent messages or injected input, and then reads control state, the
// message log or a saved picture. Injected and posted input takes effect only once the queue is
// pumped. The log, key state, clipboard and clock outlive a single call, so tests clear or restore
// what they rely on. The menu tests share a three-item menu whose ids run from 1 to 3 and whose
// data runs from 10 to 12.
HMENU threeItems() {
  HMENU m = CreatePopupMenu();
  for (UINT i = 0; i < 3; ++i) {
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_STRING | MIIM_DATA | MIIM_FTYPE | MIIM_ID;
    mi.fType = MFT_STRING;
    std::u16string t = u"Item " + std::u16string(1, char16_t(u'A' + i));
    mi.dwTypeData = t.data();
    mi.dwItemData = 10 + i;
    mi.wID = i + 1;
    EXPECT_TRUE(InsertMenuItemW(m, 99, TRUE, &mi));  // beyond the end appends
  }
  return m;
}

// Position, id and data differ for each item (position 1 has id 2 and data 11), so a lookup by the
// wrong key cannot pass unnoticed.
TEST(Menus, ItemsKeepOrderStateAndData) {
  HMENU m = threeItems();
  ASSERT_EQ(GetMenuItemCount(m), 3);
  MENUITEMINFOW mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_DATA | MIIM_ID;
  ASSERT_TRUE(GetMenuItemInfoW(m, 1, TRUE, &mi));
  EXPECT_EQ(mi.dwItemData, 11u);
  // Deleting position 0 moves the second item up, so the same data, 11, is now expected at
  // position 0.
  EXPECT_TRUE(DeleteMenu(m, 0, MF_BYPOSITION));
  ASSERT_TRUE(GetMenuItemInfoW(m, 0, TRUE, &mi));
  EXPECT_EQ(mi.dwItemData, 11u);
  mi.fMask = MIIM_STATE;
  mi.fState = MFS_CHECKED;
  // Id 3 is at position 1 by now, which is where the next line looks for the check mark.
  ASSERT_TRUE(SetMenuItemInfoW(m, 3, FALSE, &mi));  // by command id
  EXPECT_EQ(GetMenuState(m, 1, MF_BYPOSITION) & MF_CHECKED, UINT(MF_CHECKED));
  EXPECT_FALSE(GetMenuItemInfoW(m, 5, TRUE, &mi));
  // No layout of the structure is 4 bytes long, so the call must fail on the size even though
  // position 0 exists.
  mi.cbSize = 4;
  EXPECT_FALSE(GetMenuItemInfoW(m, 0, TRUE, &mi));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  DestroyMenu(m);
  // A destroyed menu answers -1, which tells it from an empty one that would answer 0.
  EXPECT_EQ(GetMenuItemCount(m), -1);
}

TEST(Menus, APopupOpenedOnAPressLeavesTheButtonUp) {
  HWND owner = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 50, 50);
  HMENU m = threeItems();
  // The button is held by key state alone; the assertion below proves the starting point, without
  // which the final check would pass for nothing.
  qxwinSetKeyState(VK_LBUTTON, TRUE);
  ASSERT_NE(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
  // The choice has to be arranged first, because TrackPopupMenuEx returns only when the menu is
  // finished.
  qxwinChooseMenuItem(1);
  EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD | TPM_NONOTIFY, 5, 5, owner, nullptr), 1);
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
  DestroyMenu(m);
  DestroyWindow(owner);
}

TEST(Menus, TrackPopupReturnsTheArrangedChoice) {
  LogReset reset;
  HWND owner = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 50, 50);
  HMENU m = threeItems();
  EnableMenuItem(m, 2, MF_BYCOMMAND | MF_GRAYED);
  // The hook is a plain function without captures, so it reaches this record through the context
  // pointer.
  struct Seen {
    HMENU menu = nullptr;
    POINT pt{};
  } seen;
  qxwinSetMenuHook(
      [](HMENU menu, POINT p, void* ctx) {
        static_cast<Seen*>(ctx)->menu = menu;
        static_cast<Seen*>(ctx)->pt = p;
      },
      &seen);
  qxwinChooseMenuItem(3);
  EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD | TPM_NONOTIFY, 12, 34, owner, nullptr), 3);
  EXPECT_EQ(seen.menu, m);
  EXPECT_EQ(seen.pt.x, 12);
  // An arranged choice serves one call: the 3 was used up above, so this menu counts as dismissed
  // and answers 0.
  EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, owner, nullptr),
            0);  // nothing arranged
  qxwinChooseMenuItem(2);  // grayed: cannot be chosen
  EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, owner, nullptr), 0);
  qxwinChooseMenuItem(1);
  messageLog().clear();
  // Without TPM_RETURNCMD the result says only that the menu was tracked. The chosen id travels in
  // a posted WM_COMMAND, hence the count of 0 before the pump and 1 after it.
  EXPECT_TRUE(TrackPopupMenuEx(m, 0, 0, 0, owner, nullptr));  // the choice arrives as WM_COMMAND
  EXPECT_EQ(countOf(owner, WM_COMMAND), 0) << "posted, not sent";
  pumpMessages();
  ASSERT_EQ(countOf(owner, WM_COMMAND), 1);
  EXPECT_EQ(countOf(owner, WM_INITMENUPOPUP), 1);
  // dismissed: still tracked successfully, and no command follows
  messageLog().clear();
  EXPECT_TRUE(TrackPopupMenuEx(m, 0, 0, 0, owner, nullptr));
  pumpMessages();
  EXPECT_EQ(countOf(owner, WM_COMMAND), 0);
  // The hook still points at the local record, so it is removed before that goes out of scope.
  qxwinSetMenuHook(nullptr, nullptr);
  DestroyMenu(m);
  DestroyWindow(owner);
}


// Both ways of clicking are compared here, BM_CLICK and injected mouse input, and the log must
// show the same BN_CLICKED for each.
TEST(Buttons, ClicksCheckAndNotifyTheParent) {
  LogReset reset;
  HWND dlg = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 100, 100, 300, 200);
  HWND box = control(u"BUTTON", BS_AUTOCHECKBOX, dlg, 10, 10, 100, 20, 11, u"Check");
  HWND tri = control(u"button", BS_3STATE, dlg, 10, 40, 100, 20, 12);
  HWND r1 = control(u"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, dlg, 10, 70, 100, 20, 13);
  HWND r2 = control(u"BUTTON", BS_AUTORADIOBUTTON, dlg, 10, 100, 100, 20, 14);
  HWND push = control(u"BUTTON", BS_DEFPUSHBUTTON, dlg, 150, 10, 80, 24, IDOK, u"OK");
  ASSERT_TRUE(box && tri && r1 && r2 && push);
  messageLog().clear();

  SendMessageW(box, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  // Injected positions are screen positions. The dialog starts at 100,100 and the box at 10,10
  // inside it, so the box covers 110 to 210 across and 110 to 130 down, and 115,120 hits it.
  qxwinInjectMouse(WM_LBUTTONDOWN, 115, 120, 0);  // a real click on the box
  pumpMessages();
  qxwinInjectMouse(WM_LBUTTONUP, 115, 120, 0);
  pumpMessages();
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(GetFocus(), box);
  qxwinInjectMouse(WM_LBUTTONDOWN, 115, 120, 0);  // pressed, then released outside: no click
  pumpMessages();
  EXPECT_EQ(GetCapture(), box);
  // This point is inside the dialog but outside the box. The box still gets the move and the
  // release because it took the capture on the press.
  qxwinInjectMouse(WM_MOUSEMOVE, 290, 290, 0);
  pumpMessages();
  qxwinInjectMouse(WM_LBUTTONUP, 290, 290, 0);
  pumpMessages();
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(GetCapture(), nullptr);
  // Two entries for three presses: BM_CLICK and the full click each notify once, the press
  // released outside not at all.
  EXPECT_EQ(commands(dlg), (std::vector<std::pair<int, int>>{{11, BN_CLICKED}, {11, BN_CLICKED}}));

  SendMessageW(tri, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(SendMessageW(tri, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  // The box is unchecked at this point, so reading BST_CHECKED afterwards shows that the third
  // state was turned into a check, not ignored.
  SendMessageW(box, BM_SETCHECK, BST_INDETERMINATE, 0);  // two states only
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);

  SendMessageW(r1, BM_CLICK, 0, 0);
  // WS_GROUP on the first radio button opens the group and the second belongs to it, so clicking
  // the second clears the first.
  SendMessageW(r2, BM_CLICK, 0, 0);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 13), 0u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 14), 1u);
  EXPECT_EQ(SendMessageW(push, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessageW(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(SendMessageW(r1, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
  DestroyWindow(dlg);
}

// Checking a radio button makes it its group's tab stop: BM_SETCHECK gives WS_TABSTOP to the
// checked button and takes it from the unchecked ones, also those a click unchecks.
TEST(Buttons, TheCheckedRadioButtonIsTheGroupsTabStop) {
  HWND dlg = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 100, 100, 300, 200);
  HWND r1 = control(u"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, dlg, 10, 10, 100, 20, 1);
  HWND r2 = control(u"BUTTON", BS_AUTORADIOBUTTON, dlg, 10, 40, 100, 20, 2);
  // WS_GROUP gives this button a group of its own, so checking the two above does not touch its
  // tab stop.
  HWND plain = control(u"BUTTON", BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP, dlg, 10, 70, 100, 20, 3);
  HWND box = control(u"BUTTON", BS_CHECKBOX | WS_TABSTOP, dlg, 10, 100, 100, 20, 4);
  auto tabStop = [](HWND h) { return (GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP) != 0; };
  // The first button gets no message from the test, yet it must lose its tab stop through the
  // group.
  SendMessageW(r2, BM_CLICK, 0, 0);
  EXPECT_TRUE(tabStop(r2));
  EXPECT_FALSE(tabStop(r1));
  SendMessageW(r1, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(tabStop(r1));
  // The button was never checked, so its check state does not change; the tab stop goes all the
  // same, because the message itself sets the style.
  SendMessageW(plain, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_FALSE(tabStop(plain));
  SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);  // not a radio button: left alone
  EXPECT_TRUE(tabStop(box));
  DestroyWindow(dlg);
}

// GetMenuItemInfoW answers the text's length without a buffer and the characters it copied
// with one.
TEST(Menus, ItemTextLengthIsTheCopiedLength) {
  HMENU m = threeItems();
  MENUITEMINFOW mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_STRING;
  // With dwTypeData still null this is a length query, and the answer leaves out the terminator.
  ASSERT_TRUE(GetMenuItemInfoW(m, 0, TRUE, &mi));
  EXPECT_EQ(mi.cch, 6u);  // "Item A"
  char16_t small[4] = {};
  mi.dwTypeData = small;
  // On input cch is the buffer's size with room for the terminator: 4 leaves space for three
  // characters, so "Item A" is cut to "Ite" and cch comes back as 3.
  mi.cch = 4;
  ASSERT_TRUE(GetMenuItemInfoW(m, 0, TRUE, &mi));
  EXPECT_EQ(std::u16string(small), u"Ite");
  EXPECT_EQ(mi.cch, 3u);
  DestroyMenu(m);
}

// A clipboard opened without a window has no owner once emptied, and SetClipboardData then
// fails; opened for a window it takes the data, which another opening reads back.
TEST(Clipboard, SettingDataNeedsAnOwner) {
  auto block = [](const char16_t* text) {
    // The terminator is counted because CF_UNICODETEXT is read up to it: "lost" takes (4 + 1) * 2
    // = 10 bytes.
    const size_t bytes = (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t);
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(g), text, bytes);
    GlobalUnlock(g);
    return g;
  };
  HWND owner = makeWindow(WS_POPUP, nullptr, 0, 0, 10, 10);
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL refused = block(u"lost");
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, refused), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLIPBOARD_NOT_OPEN));
  // A refused block still belongs to the caller and is freed here. The accepted one below passes
  // to the clipboard and must not be freed.
  GlobalFree(refused);
  ASSERT_TRUE(CloseClipboard());

  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_NE(SetClipboardData(CF_UNICODETEXT, block(u"kept")), nullptr);
  ASSERT_TRUE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The handle stays the clipboard's: it is locked, read and unlocked before the clipboard is
  // closed, and never freed here.
  HANDLE got = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(got))), u"kept");
  GlobalUnlock(got);
  CloseClipboard();
  DestroyWindow(owner);
}

// A subclass of a button that records the mouse messages it sees and can swallow presses.
WNDPROC gButtonProc = nullptr;
std::vector<UINT> gButtonSaw;
bool gSwallowPress = false;
// Passes everything on to the button's saved procedure except a press while gSwallowPress is set.
// The release goes through even then, so the button sees a release without its press.
LRESULT CALLBACK recordingButton(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) {
    gButtonSaw.push_back(msg);
    if (msg == WM_LBUTTONDOWN && gSwallowPress) return 0;
  }
  return CallWindowProcW(gButtonProc, h, msg, w, l);
}

TEST(Buttons, ClickMessageGoesThroughTheMouseMessages) {
  LogReset reset;
  HWND dlg = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 100, 100, 300, 200);
  HWND push = control(u"BUTTON", BS_PUSHBUTTON, dlg, 10, 10, 80, 24, 21, u"Go");
  ASSERT_TRUE(push);
  // SetWindowLongPtrW returns the procedure it replaced, which recordingButton needs for each
  // message it passes on.
  gButtonProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(push, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordingButton)));
  gButtonSaw.clear();
  gSwallowPress = false;
  messageLog().clear();
  SendMessageW(push, BM_CLICK, 0, 0);
  // Both messages reach the subclass, so BM_CLICK goes through the window procedure and does not
  // notify the parent directly.
  EXPECT_EQ(gButtonSaw, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_EQ(commands(dlg), (std::vector<std::pair<int, int>>{{21, BN_CLICKED}}));
  EXPECT_EQ(GetCapture(), nullptr);

  gButtonSaw.clear();
  gSwallowPress = true;  // the subclass keeps the press: no click
  messageLog().clear();
  SendMessageW(push, BM_CLICK, 0, 0);
  // The release is still sent after a swallowed press, but a button that was never pressed reports
  // no click.
  EXPECT_EQ(gButtonSaw, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_TRUE(commands(dlg).empty());
  gSwallowPress = false;
  DestroyWindow(dlg);
}

// The steps build on each other: each expected text starts from the one before, so a step added in
// the middle changes what follows.
TEST(Edits, TypingSelectionLimitsAndNotifications) {
  LogReset reset;
  HWND dlg = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 300, 100);
  HWND edit = control(u"EDIT", ES_AUTOHSCROLL, dlg, 10, 10, 200, 22, 21);
  HWND digits = control(u"EDIT", ES_AUTOHSCROLL | ES_NUMBER, dlg, 10, 40, 200, 22, 22);
  ASSERT_TRUE(edit && digits);
  SetFocus(edit);
  messageLog().clear();
  // No Shift is held, so the virtual keys 'A' to 'C' arrive as small letters, with one EN_CHANGE
  // for each.
  for (int vk : {'A', 'B', 'C'}) {
    qxwinInjectKey(vk, TRUE);
    qxwinInjectKey(vk, FALSE);
  }
  pumpMessages();
  WCHAR buf[64];
  GetWindowTextW(edit, buf, 64);
  EXPECT_EQ(std::u16string(buf), u"abc");
  int changes = 0;
  for (auto& c : commands(dlg)) changes += c.first == 21 && c.second == EN_CHANGE;
  EXPECT_EQ(changes, 3);

  // The starting value 9 cannot be a position in a three-character text, so a 3 in both proves
  // that EM_GETSEL wrote them.
  DWORD a = 9, b = 9;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(a, 3u);
  EXPECT_EQ(b, 3u);
  // Positions 1 to 2 select the "b". The X takes its place and leaves the caret behind it, so the
  // backspace that follows removes the X and gives "ac".
  SendMessageW(edit, EM_SETSEL, 1, 2);
  SendMessageW(edit, WM_CHAR, 'X', 0);  // replaces the selection
  GetWindowTextW(edit, buf, 64);
  EXPECT_EQ(std::u16string(buf), u"aXc");
  SendMessageW(edit, WM_CHAR, 8, 0);  // backspace
  GetWindowTextW(edit, buf, 64);
  EXPECT_EQ(std::u16string(buf), u"ac");
  EXPECT_TRUE(SendMessageW(edit, EM_GETMODIFY, 0, 0));

  SendMessageW(edit, EM_LIMITTEXT, 4, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 4);
  messageLog().clear();
  SendMessageW(edit, EM_SETSEL, 2, 2);
  // Two characters are there and the limit is 4: x and y fit, z is refused, and that one refusal
  // sends the single EN_MAXTEXT.
  for (char16_t c : std::u16string(u"xyz")) SendMessageW(edit, WM_CHAR, c, 0);
  GetWindowTextW(edit, buf, 64);
  EXPECT_EQ(std::u16string(buf), u"acxy");
  int maxText = 0;
  for (auto& c : commands(dlg)) maxText += c.second == EN_MAXTEXT;
  EXPECT_EQ(maxText, 1);

  // copy and paste through the clipboard
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_COPY, 0, 0);
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  SendMessageW(digits, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"12"));
  SendMessageW(digits, EM_SETSEL, 2, 2);
  // The clipboard holds "acxy" from the copy above, with no digit in it, so the field must stay at
  // "12".
  SendMessageW(digits, WM_PASTE, 0, 0);  // letters are refused in a number field
  GetWindowTextW(digits, buf, 64);
  EXPECT_EQ(std::u16string(buf), u"12");
  // A digit typed next is taken at the caret, which shows that the refused paste left both text
  // and caret alone.
  SendMessageW(digits, WM_CHAR, '7', 0);
  GetWindowTextW(digits, buf, 64);
  EXPECT_EQ(std::u16string(buf), u"127");

  messageLog().clear();
  SetWindowTextW(edit, u"new");  // a programmatic change is announced too
  int setChanges = 0;
  for (auto& c : commands(dlg)) setChanges += c.first == 21 && c.second == EN_CHANGE;
  EXPECT_EQ(setChanges, 1);
  // Typing had set the modified flag; setting the whole text from code clears it, although
  // EN_CHANGE was sent.
  EXPECT_FALSE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
  // The low word is the left margin and the high word the right, in the request and in the answer.
  SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(3, 5));
  EXPECT_EQ(SendMessageW(edit, EM_GETMARGINS, 0, 0), MAKELRESULT(3, 5));
  DestroyWindow(dlg);
}

// Logs before handing the message on, so commands and cue changes are recorded even when
// DefDlgProcW deals with them itself.
LRESULT dialogProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_COMMAND || msg == WM_CHANGEUISTATE) messageLog().push_back({h, msg, w, l});
  return DefDlgProcW(h, msg, w, l);
}

// A visible 300 by 200 dialog window of a class that logs its commands (dialogProc).
HWND dialogWindow() {
  // A static initialiser runs once, so later calls reuse the atom and do not register the same
  // class name again, which would fail.
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = dialogProc;
    // DefDlgProcW keeps its own state in these extra bytes, and the DWLP_DLGPROC slot that a test
    // fills lies there too.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = qxwinThisModule();
    wc.lpszClassName = u"QXTestDialog";
    return RegisterClassExW(&wc);
  }();
  if (atom == 0) return nullptr;
  return CreateWindowExW(WS_EX_CONTROLPARENT, MAKEINTATOM(atom), u"Dialog", WS_POPUP | WS_VISIBLE,
                         0, 0, 300, 200, nullptr, nullptr, qxwinThisModule(), nullptr);
}

TEST(Dialogs, FocusIsKeptAcrossDeactivationAndDefaultButtonsAreRestyled) {
  LogReset reset;
  HWND dlg = dialogWindow();
  ASSERT_NE(dlg, nullptr);
  HWND label = control(u"STATIC", 0, dlg, 10, 10, 100, 22, 40, u"label");
  HWND e1 = control(u"EDIT", WS_TABSTOP, dlg, 10, 40, 100, 22, 41, u"first");
  HWND e2 = control(u"EDIT", WS_TABSTOP, dlg, 10, 70, 100, 22, 42, u"second");
  HWND ok = control(u"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, dlg, 10, 100, 80, 24, IDOK, u"OK");
  HWND other = control(u"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, dlg, 100, 100, 80, 24, 43, u"Other");
  ASSERT_TRUE(label && e1 && e2 && ok && other);

  // The label comes first among the children but has no WS_TABSTOP, so the focus goes past it to
  // the first edit.
  SetFocus(dlg);  // the dialog hands the focus to its first tab stop
  EXPECT_EQ(GetFocus(), e1);

  SetFocus(e2);
  // The dialog notes the focused control when it is deactivated, so this must come before the
  // focus is dropped. Dropping it makes sure that activation, not leftover focus, brings the
  // second edit back.
  SendMessageW(dlg, WM_ACTIVATE, WA_INACTIVE, 0);
  SetFocus(nullptr);
  SendMessageW(dlg, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), e2) << "the focus comes back to the control that had it";

  SendMessageW(dlg, DM_SETDEFID, IDOK, 0);
  // Moving the default from OK to 43 has to restyle both buttons: the old one loses the default
  // look and the new one gains it.
  SendMessageW(dlg, DM_SETDEFID, 43, 0);
  EXPECT_EQ(SendMessageW(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  EXPECT_EQ(SendMessageW(other, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(SendMessageW(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(43, DC_HASDEFID));
  SendMessageW(dlg, DM_SETDEFID, 40, 0);  // not a push button: left alone
  EXPECT_EQ(SendMessageW(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  // The previous default gives up its style even though the new id names a label that cannot take
  // it.
  EXPECT_EQ(SendMessageW(other, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  DestroyWindow(dlg);
}

// WM_CLOSE posts Cancel's click (nothing while Cancel is disabled); the background is erased
// with the brush the dialog answers to WM_CTLCOLORDLG.
TEST(Dialogs, CloseIsAPostedCancelAndEraseUsesTheDialogColour) {
  LogReset reset;
  HWND dlg = dialogWindow();
  ASSERT_NE(dlg, nullptr);
  HWND cancel = control(u"BUTTON", WS_TABSTOP, dlg, 10, 10, 80, 24, IDCANCEL, u"Cancel");
  SendMessageW(dlg, WM_CLOSE, 0, 0);
  EXPECT_TRUE(commands(dlg).empty()) << "posted, not sent";
  pumpMessages();
  EXPECT_EQ(commands(dlg), (std::vector<std::pair<int, int>>{{IDCANCEL, BN_CLICKED}}));
  // With Cancel disabled the same WM_CLOSE must leave no command behind, even after the queue has
  // been pumped.
  EnableWindow(cancel, FALSE);
  messageLog().clear();
  SendMessageW(dlg, WM_CLOSE, 0, 0);
  pumpMessages();
  EXPECT_TRUE(commands(dlg).empty());

  // Static storage lets the lambda below use the brush without a capture, which it needs to
  // convert to a plain DLGPROC.
  static const HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  DLGPROC colour = [](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR {
    return msg == WM_CTLCOLORDLG ? reinterpret_cast<INT_PTR>(green) : 0;
  };
  HDC dc = GetDC(dlg);
  SendMessageW(dlg, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  // The Cancel button ends at 90,34, so the point 250,150 shows bare background.
  EXPECT_EQ(GetPixel(dc, 250, 150), GetSysColor(COLOR_3DFACE)) << "no colour of its own";
  SetWindowLongPtrW(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(colour));
  SendMessageW(dlg, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_EQ(GetPixel(dc, 250, 150), RGB(0, 128, 0));
  ReleaseDC(dlg, dc);
  DestroyWindow(dlg);
}

// Keys go through IsDialogMessageW as in a real message loop, and the test follows focus, cues,
// selection and commands from one press to the next.
TEST(Dialogs, TabEnterAndEscapeThroughIsDialogMessage) {
  LogReset reset;
  HWND dlg = dialogWindow();
  ASSERT_NE(dlg, nullptr);
  HWND e1 = control(u"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, dlg, 10, 10, 100, 22, 31, u"first");
  HWND e2 = control(u"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, dlg, 10, 40, 100, 22, 32, u"second");
  control(u"STATIC", 0, dlg, 10, 70, 100, 22, 33, u"label");
  HWND ok = control(u"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, dlg, 10, 100, 80, 24, IDOK, u"OK");
  HWND cancel = control(u"BUTTON", WS_TABSTOP, dlg, 100, 100, 80, 24, IDCANCEL, u"Cancel");
  ASSERT_TRUE(e1 && e2 && ok && cancel);
  // Tab order is creation order and wraps: after Cancel comes the first edit, and backwards from
  // the first edit comes Cancel.
  EXPECT_EQ(GetNextDlgTabItem(dlg, e2, FALSE), ok);  // the static has no tab stop
  EXPECT_EQ(GetNextDlgTabItem(dlg, cancel, FALSE), e1);
  EXPECT_EQ(GetNextDlgTabItem(dlg, e1, TRUE), cancel);
  SetFocus(e1);
  // Sends a key down and up, then empties the queue. The dialog gets each message first, and only
  // what it does not take is translated and dispatched.
  auto press = [&](int vk) {
    qxwinInjectKey(vk, TRUE);
    qxwinInjectKey(vk, FALSE);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
      if (!IsDialogMessageW(dlg, &m)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
  };
  auto cues = [](HWND h) { return SendMessageW(h, WM_QUERYUISTATE, 0, 0); };
  // keyboard cues start hidden; Tab shows the focus rectangle everywhere, Alt the accelerators
  EXPECT_EQ(cues(dlg), UISF_HIDEFOCUS | UISF_HIDEACCEL);
  EXPECT_EQ(cues(cancel), UISF_HIDEFOCUS | UISF_HIDEACCEL);
  press(VK_TAB);
  EXPECT_EQ(GetFocus(), e2);
  // Tab clears only the focus bit, for the dialog and its children alike; the accelerator bit
  // stays until Alt is pressed.
  EXPECT_EQ(cues(dlg), UISF_HIDEACCEL);
  EXPECT_EQ(cues(cancel), UISF_HIDEACCEL);
  press(VK_MENU);
  EXPECT_EQ(cues(e1), 0);
  messageLog().clear();
  press(VK_TAB);  // nothing left to show: no further change
  EXPECT_EQ(countOf(dlg, WM_CHANGEUISTATE), 0);
  // Four tab stops make a full round: the press above went to OK, and these three go to Cancel,
  // the first edit and back to the second.
  press(VK_TAB);
  press(VK_TAB);
  press(VK_TAB);
  ASSERT_EQ(GetFocus(), e2);
  DWORD a = 0, b = 0;
  SendMessageW(e2, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(b - a, 6u);  // Tab selects the whole text
  messageLog().clear();
  // Enter in an edit stands for the default button and Escape for Cancel, so both arrive as button
  // clicks though neither button has the focus.
  press(VK_RETURN);
  press(VK_ESCAPE);
  auto cmds = commands(dlg);
  EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{IDOK, BN_CLICKED}, {IDCANCEL, BN_CLICKED}}));
  // No control has the id 77, yet the dialog stores it and answers it with DC_HASDEFID.
  SendMessageW(dlg, DM_SETDEFID, 77, 0);
  EXPECT_EQ(SendMessageW(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(77, DC_HASDEFID));
  // The controls paint themselves: text in the edits, the label and the buttons, the
  // edits' empty ends in the window colour.
  std::string path = "/tmp/qxwin_dialog_controls_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(qxwinSaveWindowPNG(dlg, path.c_str()));
  std::vector<unsigned char> rgba;
  unsigned pw = 0, ph = 0;
  ASSERT_EQ(lodepng::decode(rgba, pw, ph, path), 0u);
  if (!std::getenv("QXWIN_KEEP_PICTURES")) std::remove(path.c_str());
  // The decoded picture has four bytes a pixel, row after row, so y * pw + x is scaled by 4.
  auto pixel = [&](int x, int y) { return &rgba[(size_t(y) * pw + size_t(x)) * 4]; };
  auto darkIn = [&](HWND control) {  // pixels of text in the control's rectangle
    // GetWindowRect gives screen positions; they serve as picture positions only because the
    // dialog stands at 0,0.
    RECT r;
    GetWindowRect(control, &r);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (pixel(x, y)[0] + pixel(x, y)[1] + pixel(x, y)[2] < 150) ++n;
    return n;
  };
  for (HWND c : {e1, e2, GetDlgItem(dlg, 33), ok, cancel})
    EXPECT_GT(darkIn(c), 10) << GetDlgCtrlID(c);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  // The first edit covers 10 to 110 across and 10 to 32 down, so 100,21 is near its right end at
  // half height.
  const unsigned char* end = pixel(10 + 90, 10 + 11);  // right of "first" in the first edit
  EXPECT_EQ(RGB(end[0], end[1], end[2]), window);
  DestroyWindow(dlg);
}

HWND makeTooltip(HWND owner) {
  // The tooltip belongs to the owner window and is destroyed with it, so the tests destroy only
  // the owner.
  return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, u"TTPS",
                         WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, qxwinThisModule(), nullptr);
}

// A tool that is a whole window, watched through TTF_SUBCLASS as the dialog manager does.
TOOLINFOW windowTool(HWND owner, HWND tool, std::u16string& text) {
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = owner;
  ti.uId = reinterpret_cast<UINT_PTR>(tool);
  // Points into the caller's string without copying it, so that string must live as long as the
  // structure is used with this pointer.
  ti.lpszText = text.data();
  return ti;
}

TEST(Tooltips, ToolsAreKeptAndTheirTextsRead) {
  HWND owner = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  HWND tip = makeTooltip(owner);
  ASSERT_NE(tip, nullptr);
  std::u16string text = u"Helpful words";
  TOOLINFOW ti = windowTool(owner, owner, text);
  EXPECT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  WCHAR buf[80] = {};
  // The same structure names the tool through hwnd and uId in every message; only lpszText
  // changes, between text to read from and a buffer to fill.
  ti.lpszText = buf;
  SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(std::u16string(buf), text);
  std::u16string other = u"Other";
  ti.lpszText = other.data();
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  ti.lpszText = buf;
  // TTM_GETTOOLINFOW writes the text through lpszText, so the pointer must lead to the buffer
  // again and not to the string used for the update.
  EXPECT_TRUE(SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_EQ(std::u16string(buf), u"Other");
  SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
  DestroyWindow(owner);  // the tooltip is owned and goes first
  EXPECT_FALSE(IsWindow(tip));
}

// A tooltip that subclasses its tool (TTF_SUBCLASS, as the dialog manager adds them) sees
// the tool's mouse messages: the tip shows once the pointer rests on the tool, and goes
// with a click, with the pointer leaving, or when the tooltip is deactivated.
TEST(Tooltips, SubclassedToolsShowTheirTipWhenThePointerRests) {
  LogReset reset;
  HWND owner = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 200, 100);
  HWND tool = makeWindow(WS_CHILD | WS_VISIBLE, owner, 10, 10, 40, 20, 5);
  HWND tip = makeTooltip(owner);
  ASSERT_TRUE(tool && tip);
  std::u16string text = u"Helpful words";
  TOOLINFOW ti = windowTool(owner, tool, text);
  ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
  // Time now moves only through wait, so the delay can be tested to the millisecond: hidden after
  // 499, shown after one more.
  qxwinSetManualClock(TRUE);
  auto at = [](UINT msg, int x, int y) {
    qxwinInjectMouse(msg, x, y, 0);
    pumpMessages();
  };
  auto wait = [](DWORD ms) {
    qxwinAdvanceClock(ms);
    pumpMessages();
  };
  // The tool covers 10 to 50 across and 10 to 30 down, so this point is on it.
  at(WM_MOUSEMOVE, 20, 20);
  wait(499);
  EXPECT_FALSE(IsWindowVisible(tip));
  wait(1);
  ASSERT_TRUE(IsWindowVisible(tip)) << "shown after the initial delay";
  WCHAR shown[32] = {};
  GetWindowTextW(tip, shown, 32);
  EXPECT_EQ(std::u16string(shown), text);
  RECT r;
  GetWindowRect(tip, &r);
  EXPECT_GT(r.top, 20) << "below the pointer";
  EXPECT_GT(r.right - r.left, 20);
  EXPECT_EQ(countOf(tool, WM_MOUSEMOVE), 1) << "the tool still gets its own messages";

  at(WM_MOUSEMOVE, 150, 60);  // onto the owner, which is no tool
  wait(100);
  EXPECT_FALSE(IsWindowVisible(tip)) << "the pointer left the tool";

  at(WM_MOUSEMOVE, 20, 20);
  wait(500);
  ASSERT_TRUE(IsWindowVisible(tip));
  at(WM_LBUTTONDOWN, 20, 20);
  EXPECT_FALSE(IsWindowVisible(tip)) << "a click hides it";
  at(WM_LBUTTONUP, 20, 20);

  SendMessageW(tip, TTM_ACTIVATE, FALSE, 0);
  // The pointer first leaves the tool and then comes back, so the delay would start afresh if the
  // tooltip were active.
  at(WM_MOUSEMOVE, 150, 60);
  at(WM_MOUSEMOVE, 21, 21);
  wait(500);
  EXPECT_FALSE(IsWindowVisible(tip)) << "an inactive tooltip shows nothing";
  // It is activated again before the tool is removed, so that only the removal can explain why no
  // tip shows below.
  SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
  SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  at(WM_MOUSEMOVE, 150, 60);
  at(WM_MOUSEMOVE, 20, 20);
  wait(500);
  EXPECT_FALSE(IsWindowVisible(tip)) << "a removed tool is no longer watched";
  // The clock is shared by all windows, so later tests need it running by itself again.
  qxwinSetManualClock(FALSE);
  DestroyWindow(owner);
}

TEST(Buttons, ParentDrawsThemThroughCustomDraw) {
  LogReset reset;
  std::vector<DWORD> stages;
  // Returning true ends the handling with *r as the answer to the button; false lets other
  // messages take their usual way.
  messageHook() = [&](HWND, UINT msg, WPARAM, LPARAM l, LRESULT* r) {
    if (msg != WM_NOTIFY) return false;
    auto* nm = reinterpret_cast<NMCUSTOMDRAW*>(l);
    if (nm->hdr.code != NM_CUSTOMDRAW) return false;
    stages.push_back(nm->dwDrawStage);
    if (nm->dwDrawStage == CDDS_PREPAINT) {
      HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
      FillRect(nm->hdc, &nm->rc, green);
      DeleteObject(green);
    }
    *r = nm->dwDrawStage == CDDS_PREERASE ? CDRF_NOTIFYPOSTERASE : CDRF_SKIPDEFAULT;
    return true;
  };
  HWND dlg = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 60);
  HWND b = control(u"BUTTON", BS_PUSHBUTTON, dlg, 10, 10, 50, 20, 41, u"Go");
  ASSERT_NE(b, nullptr);
  std::string path = "/tmp/qxwin_custom_draw_" + std::to_string(getpid()) + ".png";
  // Saving the picture is what makes the button paint, so the stages are complete only after this
  // call.
  ASSERT_TRUE(qxwinSaveWindowPNG(dlg, path.c_str()));
  // The answer to the pre-erase stage asks for the post-erase one. The answer to the pre-paint
  // stage skips the default drawing and asks for nothing more, so no post-paint stage follows.
  EXPECT_EQ(stages, (std::vector<DWORD>{CDDS_PREERASE, CDDS_POSTERASE, CDDS_PREPAINT}));
  std::vector<unsigned char> rgba;
  unsigned w, h;
  ASSERT_EQ(lodepng::decode(rgba, w, h, path), 0u);
  // The button covers 10 to 60 across and 10 to 30 down, so x 30, y 20 is near its middle, where a
  // default button would draw its face or text.
  const unsigned char* px = &rgba[(size_t(20) * w + 30) * 4];
  EXPECT_EQ(px[0], 0);  // the parent's green, nothing of the default look
  EXPECT_EQ(px[1], 255);
  std::remove(path.c_str());
  DestroyWindow(dlg);
}

}  // namespace
