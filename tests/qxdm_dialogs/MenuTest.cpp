// Native popup menus: entries as Win32 menu items (order, command IDs, state bits), the
// Basic suite's menus shown at a point of a dialog, and the chosen entry's notification.
#include <qxwin_test.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "QXDM/NativeMenu.h"

namespace {

using namespace qxdmtest;
using QXDM::QXDMNativeMenu;

class NativeMenus : public DialogTest {};

// IDs are read by position, so one vector shows both the order and the numbering: {1, 2} means
// position 0 carries ID 1 and position 1 carries ID 2.
std::vector<UINT> commandIDs(HMENU menu) {
  std::vector<UINT> ids;
  for (int p = 0; p < GetMenuItemCount(menu); ++p) ids.push_back(GetMenuItemID(menu, p));
  return ids;
}

std::u16string win32Text(HMENU menu, int position) {
  char16_t buffer[64] = {};
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = reinterpret_cast<LPWSTR>(buffer);
  // On entry cch is the buffer's capacity, terminator included, so at most 63 characters come
  // back.
  info.cch = 64;
  if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) return u"<none>";
  return buffer;
}

// The command ID is the position plus one and is dealt out again after each insertion and removal,
// so it names a place in the menu, not an entry. The entry pointers are what stay the same.
TEST_F(NativeMenus, EntriesAreWin32ItemsNumberedByPosition) {
  QXDMNativeMenu menu(nullptr);
  QXDM::IQXDMEntry* first = menu.insertEntry(5);  // beyond the end of an empty menu
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(menu.getEntryIndex(first), 0);
  EXPECT_EQ(commandIDs(menu.win32Menu), std::vector<UINT>{1});

  QXDM::IQXDMEntry* before = menu.insertEntry(-3);  // negative: at the front
  // Two entries are there by now, so 2 is exactly the end and the entry is appended.
  QXDM::IQXDMEntry* last = menu.insertEntry(2);
  EXPECT_EQ(menu.indexEntry(0), before);
  EXPECT_EQ(menu.indexEntry(1), first);
  EXPECT_EQ(menu.indexEntry(2), last);
  EXPECT_EQ(menu.indexEntry(3), nullptr);
  // The front insertion moved the first entry from position 0 to 1, and with that its command ID
  // went from 1 to 2.
  EXPECT_EQ(commandIDs(menu.win32Menu), (std::vector<UINT>{1, 2, 3}));

  // Entry IDs are the product's own and never touch the command IDs.
  before->setID(40);
  first->setID(41);
  last->setID(42);
  // The lookup uses 41, the ID just set, although the same entry's command ID is 2. No entry was
  // given 7, so that lookup yields null.
  EXPECT_EQ(menu.getEntryByID(41), first);
  EXPECT_EQ(menu.getEntryByID(7), nullptr);
  EXPECT_EQ(commandIDs(menu.win32Menu), (std::vector<UINT>{1, 2, 3}));

  menu.removeEntryAt(0);
  menu.removeEntryAt(9);  // out of range: nothing
  EXPECT_EQ(menu.numberOfEntries(), 2);
  // With the front entry gone, the other two move up and their command IDs close the gap: 2 and 3
  // become 1 and 2.
  EXPECT_EQ(menu.getEntryIndex(first), 0);
  EXPECT_EQ(menu.getEntryIndex(last), 1);
  EXPECT_EQ(commandIDs(menu.win32Menu), (std::vector<UINT>{1, 2}));
  menu.removeEntry(last);
  EXPECT_EQ(menu.numberOfEntries(), 1);
  EXPECT_EQ(menu.getEntryByID(42), nullptr);
}

TEST_F(NativeMenus, EntryStateLivesInTheWin32Item) {
  QXDMNativeMenu menu(nullptr);
  QXDM::IQXDMEntry* a = menu.insertEntry(0);
  QXDM::IQXDMEntry* b = menu.insertEntry(1);
  a->setText(u"Small");
  b->setText(u"Large");
  EXPECT_EQ(win32Text(menu.win32Menu, 0), u"Small");
  EXPECT_EQ(win32Text(menu.win32Menu, 1), u"Large");
  EXPECT_EQ(b->getText(), u"Large");

  EXPECT_TRUE(a->isEnabled());
  a->enable(false);
  EXPECT_FALSE(a->isEnabled());
  // MFS_GRAYED covers more than one bit in Win32, so the masked state is compared with the whole
  // constant; a nonzero test would pass on half of it.
  EXPECT_EQ(GetMenuState(menu.win32Menu, 0, MF_BYPOSITION) & MFS_GRAYED, UINT(MFS_GRAYED));
  a->enable(true);
  EXPECT_TRUE(a->isEnabled());

  b->check(true);
  EXPECT_TRUE(b->isChecked());
  EXPECT_FALSE(a->isChecked());
  EXPECT_EQ(GetMenuState(menu.win32Menu, 1, MF_BYPOSITION) & MFS_CHECKED, UINT(MFS_CHECKED));
  b->check(false);
  EXPECT_FALSE(b->isChecked());

  EXPECT_FALSE(b->isSeparator());
  b->makeSeparator(true);
  EXPECT_TRUE(b->isSeparator());
  EXPECT_FALSE(a->isSeparator());

  // A native entry has no selection of its own.
  a->select(true);
  EXPECT_FALSE(a->isSelected());
  EXPECT_EQ(menu.numberOfSelectedEntries(), 0);
}

// The notify procedure is a plain function without a user pointer, so what it hears goes into
// static members. They outlive a test, which is why they are cleared before use.
struct Chosen {
  static inline std::vector<std::pair<QXDM::IQXDMEntry*, std::string>> calls;
  static inline std::vector<POINT> shownAt;
  static void notify(ADMEntryRef entry, ADMNotifierRef n) { calls.emplace_back(entry, n->type); }
  static void hook(HMENU, POINT screen, void*) { shownAt.push_back(screen); }
};

TEST_F(NativeMenus, BasicSuiteShowsTheMenuAndReportsTheChoice) {
  ADMDialogRef d = admDialogSuite->Create(plugin, "Menus", 1, 2, nullptr, 0, 0);
  ASSERT_NE(d, nullptr);
  ADMListRef menu = nullptr;
  ASSERT_EQ(admBasicSuite->CreateMenu(&menu), 0);
  ASSERT_NE(menu, nullptr);
  for (const char* text : {"One", "Two", "Three"})
    admEntrySuite->SetText(admListSuite->InsertEntry(menu, 99), text);
  admListSuite->SetNotifyProc(menu, Chosen::notify);
  Chosen::calls.clear();
  Chosen::shownAt.clear();
  qxwinSetMenuHook(Chosen::hook, nullptr);

  // The choice is scripted first because DisplayMenu returns only when the menu is done. 3 is a
  // command ID, so it picks the entry at index 2, "Three". It serves one display only: the second
  // one below counts as dismissed.
  qxwinChooseMenuItem(3);
  EXPECT_EQ(admBasicSuite->DisplayMenu(menu, d, ADMPoint{10, 20}), 0);
  ASSERT_EQ(Chosen::calls.size(), 1u);
  EXPECT_EQ(Chosen::calls[0].first, menu->indexEntry(2));
  EXPECT_EQ(Chosen::calls[0].second, "ADM User Changed Notifier");
  EXPECT_EQ(menu->getActiveEntry(), menu->indexEntry(2));
  // The point is a client point of the dialog window, shown in screen coordinates.
  POINT origin{0, 0};
  // Converting the client origin keeps the expected point independent of where the window stands;
  // the menu must appear 10 right of it and 20 below.
  ClientToScreen(d->hwnd, &origin);
  ASSERT_EQ(Chosen::shownAt.size(), 1u);
  EXPECT_EQ(Chosen::shownAt[0].x, origin.x + 10);
  EXPECT_EQ(Chosen::shownAt[0].y, origin.y + 20);

  // Dismissed: no active entry, nothing sent, still success.
  EXPECT_EQ(admBasicSuite->DisplayMenu(menu, d, ADMPoint{0, 0}), 0);
  // The dismissal also clears the earlier choice, index 2, instead of leaving it active.
  EXPECT_EQ(menu->getActiveEntry(), nullptr);
  EXPECT_EQ(Chosen::calls.size(), 1u);
  // The hook is set through a free function and not through the fixture, so the test takes it out
  // itself.
  qxwinSetMenuHook(nullptr, nullptr);

  EXPECT_EQ(admBasicSuite->DestroyMenu(menu), 0);
  // Null is treated differently by each call: showing a null menu or creating into a null pointer
  // is a parameter error, while destroying a null menu succeeds.
  EXPECT_EQ(admBasicSuite->DisplayMenu(nullptr, d, ADMPoint{0, 0}), kADMBadParameterErr);
  EXPECT_EQ(admBasicSuite->DestroyMenu(nullptr), 0);
  EXPECT_EQ(admBasicSuite->CreateMenu(nullptr), kADMBadParameterErr);
  admDialogSuite->Destroy(d);
}

}  // namespace
