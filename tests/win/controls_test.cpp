// Menus shown headless, and the system controls and dialog keyboard handling.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// Builds popup menus and checks item lookup by position and by id, then popup tracking without a
// user: a choice arranged with qxwinChooseMenuItem is what the next TrackPopupMenuEx yields. The
// items of threeItems have ids 1 to 3 and data 10 to 12, so position, id and data differ for each
// item and a mix-up shows. The caller destroys the menu.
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

TEST(Menus, ItemsKeepOrderStateAndData) {
  HMENU m = threeItems();
  ASSERT_EQ(GetMenuItemCount(m), 3);
  MENUITEMINFOW mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_DATA | MIIM_ID;
  ASSERT_TRUE(GetMenuItemInfoW(m, 1, TRUE, &mi));
  EXPECT_EQ(mi.dwItemData, 11u);
  EXPECT_TRUE(DeleteMenu(m, 0, MF_BYPOSITION));
  // With the first item gone, the one holding data 11 has moved from position 1 to 0.
  ASSERT_TRUE(GetMenuItemInfoW(m, 0, TRUE, &mi));
  EXPECT_EQ(mi.dwItemData, 11u);
  mi.fMask = MIIM_STATE;
  mi.fState = MFS_CHECKED;
  // Id 3 now sits at position 1, where the next line looks for the check mark.
  ASSERT_TRUE(SetMenuItemInfoW(m, 3, FALSE, &mi));  // by command id
  EXPECT_EQ(GetMenuState(m, 1, MF_BYPOSITION) & MF_CHECKED, UINT(MF_CHECKED));
  EXPECT_FALSE(GetMenuItemInfoW(m, 5, TRUE, &mi));
  // No version of the structure is 4 bytes long, so the call is refused for its size.
  mi.cbSize = 4;
  EXPECT_FALSE(GetMenuItemInfoW(m, 0, TRUE, &mi));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  DestroyMenu(m);
  EXPECT_EQ(GetMenuItemCount(m), -1);
}

TEST(Menus, TrackPopupReturnsTheArrangedChoice) {
  LogReset reset;
  HWND owner = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 50, 50);
  HMENU m = threeItems();
  EnableMenuItem(m, 2, MF_BYCOMMAND | MF_GRAYED);
  struct Seen {
    HMENU menu = nullptr;
    POINT pt{};
  } seen;
  qxwinSetMenuHook([](HMENU menu, POINT p, void* ctx) {
    static_cast<Seen*>(ctx)->menu = menu;
    static_cast<Seen*>(ctx)->pt = p;
  }, &seen);
  // The argument is an item id, not a position, and serves one tracking call: the second call
  // below gets 0.
  qxwinChooseMenuItem(3);
  EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD | TPM_NONOTIFY, 12, 34, owner, nullptr), 3);
  EXPECT_EQ(seen.menu, m);
  EXPECT_EQ(seen.pt.x, 12);
  EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, owner, nullptr), 0);  // nothing arranged
  qxwinChooseMenuItem(2);  // grayed: cannot be chosen
  EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, owner, nullptr), 0);
  qxwinChooseMenuItem(1);
  messageLog().clear();
  EXPECT_TRUE(TrackPopupMenuEx(m, 0, 0, 0, owner, nullptr));  // the choice arrives as WM_COMMAND
  // Without TPM_RETURNCMD the result only tells success and the WM_COMMAND is posted, so it
  // reaches the log once the queue is pumped.
  pumpMessages();
  ASSERT_EQ(countOf(owner, WM_COMMAND), 1);
  EXPECT_EQ(countOf(owner, WM_INITMENUPOPUP), 1);
  // The hook holds the address of the local seen, so it is detached before the test returns.
  qxwinSetMenuHook(nullptr, nullptr);
  DestroyMenu(m);
  DestroyWindow(owner);
}

}  // namespace
