// The list box item driven by mouse and keys: selection kinds, notifications only for the
// user's choices, the scroll bar (drag, wheel, repeat), and the popup list chosen by
// press, drag and release.
#include <qxwin_test.h>

#include <algorithm>
#include <map>

#include "QXDM/ListView.h"
#include "QXDM/PopupDialogs.h"
#include "QXDM/PopupItems.h"
#include "RunSoon.h"
#include "WidgetFixture.h"

namespace {

using namespace qxdmtest;
using QXDM::QXDMListView;

// Builds list items in a dialog, sends them injected mouse and key input, and checks which entries
// end up chosen and how many user-change notes were recorded. The tests share the fixture's dialog
// and note log; a count covers what came in since the log was last cleared. Injected input is
// queued, so a pump has to run before results are read. Whatever should happen while a popup or a
// menu is open is arranged before the press that opens it.
constexpr const char* kUserChanged = "ADM User Changed Notifier";

class ListView : public WidgetTest {
 protected:
  // The letter is u'A' + i, so more than 26 entries run past Z: the last of 30 ends in '^'.
  // Answers null when the made item is no QXDMListView, so callers assert before using it.
  QXDMListView* makeList(int32_t style, int count, int32_t height = 300) {
    dialog = makeDialog(2, 300, 400);
    auto* list = dynamic_cast<QXDMListView*>(
        make(dialog, "ADM List Box Type", ADMRect{10, 10, 210, 10 + height}));
    if (!list) return nullptr;
    admItemSuite->SetItemStyle(list, style);
    for (int i = 0; i < count; ++i) {
      ADMEntryRef e = admListSuite->InsertEntry(list, i);
      admEntrySuite->SetTextW(e, (u"Entry " + std::u16string(1, char16_t(u'A' + i))).c_str());
    }
    pump();
    notes().clear();
    return list;
  }
  // Centre of entry i in the list's window.
  static POINT entryPoint(QXDMListView* list, int i) {
    // The rectangle is used as client coordinates, whatever the method's name says: click() takes
    // the point as it is, and the popup test first passes it through ClientToScreen.
    const RECT r = list->entryScreenRect(list->entries[std::size_t(i)].get());
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  static void clickEntry(QXDMListView* list, int i, int modifierKey = 0) {
    // The modifier is held for this one click; left down, it would turn later plain clicks into
    // range or toggle clicks.
    if (modifierKey) qxwinSetKeyState(modifierKey, TRUE);
    const POINT p = entryPoint(list, i);
    click(list, p.x, p.y);
    if (modifierKey) qxwinSetKeyState(modifierKey, FALSE);
  }
  static std::vector<int> selected(QXDMListView* list) {
    std::vector<int> out;
    for (int i = 0; i < list->numberOfEntries(); ++i)
      if (list->entries[std::size_t(i)]->selected) out.push_back(i);
    return out;
  }
  long changes() { return std::count(notes().begin(), notes().end(), kUserChanged); }

  ADMDialogRef dialog = nullptr;
};

TEST_F(ListView, NewListAndSelectionByProgramIsSilent) {
  QXDMListView* list = makeList(0, 4);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getEntryHeight(), QXDM::toDevice(22));
  EXPECT_EQ(list->backgroundColor, 8);
  EXPECT_EQ(list->getMask(), 0x80040006u);
  EXPECT_EQ(list->getActiveEntry(), nullptr);
  list->indexEntry(1)->makeSeparator(true);
  EXPECT_EQ(list->entries[1]->bounds.bottom - list->entries[1]->bounds.top, 8);
  // Entries stop 16 short of the list's width of 200, which is the scroll bar's width, although
  // this content (3 * 22 + 8 = 74) is far lower than the list.
  EXPECT_EQ(list->entries[2]->bounds.right, 200 - 16);
  list->indexEntry(2)->select(true);
  list->indexEntry(3)->select(true);
  EXPECT_EQ(selected(list), std::vector<int>{3});
  EXPECT_EQ(changes(), 0) << "selection by program sends nothing";
  EXPECT_EQ(list->findEntry(u"entry D"), nullptr);
  EXPECT_EQ(list->findEntry(u"Entry D"), list->indexEntry(3));
}

TEST_F(ListView, ListAndEntrySuitesOverTheListBox) {
  QXDMListView* list = makeList(0, 4);
  ASSERT_NE(list, nullptr);
  admListSuite->SetEntryHeight(list, 20);
  EXPECT_EQ(admListSuite->GetEntryHeight(list), 20);
  ADMRect r{};
  admEntrySuite->GetBoundsRect(admListSuite->IndexEntry(list, 2), &r);
  // Bounds count from the top of the content: two entries of 20 lie above the third, so it spans
  // 40 to 60.
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.bottom, 60);
  const ADMPoint inThird{10, 2 + 45};  // below the 2-pixel frame
  // The point counts from the item's corner, so the frame comes off first: 47 - 2 = 45, and 45 /
  // 20 gives index 2.
  EXPECT_EQ(admListSuite->PickEntry(list, &inThird), admListSuite->IndexEntry(list, 2));
  admListSuite->SelectByTextW(list, u"Entry B");
  EXPECT_EQ(admListSuite->GetActiveEntry(list), admListSuite->IndexEntry(list, 1));
  // A text that matches no entry clears the selection instead of leaving Entry B active.
  admListSuite->SelectByTextW(list, u"none");
  EXPECT_EQ(admListSuite->GetActiveEntry(list), nullptr);
  EXPECT_EQ(changes(), 0);
}

TEST_F(ListView, MouseSelectionKindsAndNotifications) {
  QXDMListView* list = makeList(QXDMListView::kMultipleSelection, 8);
  ASSERT_NE(list, nullptr);
  clickEntry(list, 2);
  clickEntry(list, 5, VK_SHIFT);
  EXPECT_EQ(selected(list), (std::vector<int>{2, 3, 4, 5}));
  // Shift took the range from the anchor at 2 to the clicked entry; Control flips entry 3 alone
  // and moves the anchor there.
  clickEntry(list, 3, VK_CONTROL);
  EXPECT_EQ(selected(list), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(list->anchorIndex, 3);
  EXPECT_EQ(changes(), 3);
  clickEntry(list, 7);
  EXPECT_EQ(selected(list), std::vector<int>{7}) << "a plain click chooses alone";

  // An entry notify procedure takes the notification instead of the item.
  static int entryNotes = 0;
  // The counter is static because a lambda used as a plain function pointer cannot capture, and it
  // is reset because a static outlives one run of the test.
  entryNotes = 0;
  admListSuite->SetNotifyProc(list, [](ADMEntryRef, ADMNotifierRef) { ++entryNotes; });
  notes().clear();
  list->indexEntry(6)->enable(false);
  clickEntry(list, 6);
  clickEntry(list, 1);
  EXPECT_EQ(entryNotes, 1) << "a disabled entry cannot be chosen";
  EXPECT_EQ(changes(), 0);
}

TEST_F(ListView, KeysMoveTheSelectionAndSkipSeparators) {
  QXDMListView* list = makeList(0, 5);
  ASSERT_NE(list, nullptr);
  list->indexEntry(2)->makeSeparator(true);
  // Injected keys go to the window that has the focus.
  SetFocus(list->hwnd);
  clickEntry(list, 1);
  notes().clear();
  auto press = [](int vk) {
    qxwinInjectKey(vk, TRUE);
    qxwinInjectKey(vk, FALSE);
    pump();
  };
  press(VK_DOWN);
  EXPECT_EQ(selected(list), std::vector<int>{3}) << "the separator is skipped";
  // The first Down goes from 3 to 4. The second finds nothing below and stays on 4 but still
  // notifies, which makes three with the press that crossed the separator.
  press(VK_DOWN);
  press(VK_DOWN);
  EXPECT_EQ(selected(list), std::vector<int>{4});
  EXPECT_EQ(changes(), 3) << "the last entry is chosen again";
  press(VK_UP);
  press(VK_UP);
  EXPECT_EQ(selected(list), std::vector<int>{1});

  // Menu style: the arrows move only the mark; Return chooses it.
  admItemSuite->SetItemStyle(list, QXDMListView::kMenuStyle);
  notes().clear();
  press(VK_DOWN);
  EXPECT_TRUE(list->entries[3]->marked);
  EXPECT_EQ(selected(list), std::vector<int>{1});
  EXPECT_EQ(changes(), 0);
  press(VK_RETURN);
  EXPECT_EQ(selected(list), std::vector<int>{3});
  EXPECT_EQ(changes(), 1);

  // Home and End choose the first and the last entry, as the arrows choose.
  admItemSuite->SetItemStyle(list, 0);
  notes().clear();
  press(VK_END);
  EXPECT_EQ(selected(list), std::vector<int>{4});
  press(VK_HOME);
  EXPECT_EQ(selected(list), std::vector<int>{0});
  EXPECT_EQ(changes(), 2);
}

TEST_F(ListView, ScrollBarDragWheelAndRepeat) {
  QXDMListView* list = makeList(0, 30, 104);  // visible 100, content 660
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->hasScrollBar());
  const RECT bar = list->scrollBarRect();
  EXPECT_EQ(bar.right - bar.left, 16);
  const int32_t max = list->maxScrollPosition();
  // The 30 entries make 660, and the frame takes 2 from each end of the 104, leaving 100 visible:
  // the last position is 560.
  EXPECT_EQ(max, 30 * 22 - 100);
  // A thumb in proportion to the view would be at most 100 * 100 / 660, about 15 pixels, so this
  // checks a lower limit on its size.
  EXPECT_GE(list->thumbRect().bottom - list->thumbRect().top, 16);

  // Drag the thumb past the end of the track.
  const RECT thumb = list->thumbRect();
  const int x = (thumb.left + thumb.right) / 2;
  // The pointer ends 40 pixels below the track, so the position must be clamped, and the release
  // must end the drag.
  drag(list, x, thumb.top + 2, x, list->trackRect().bottom + 40);
  EXPECT_EQ(list->getScrollPosition(), max);
  EXPECT_EQ(list->scrollMode, 0);
  EXPECT_EQ(changes(), 0) << "scrolling chooses nothing";

  const POINT centre = onScreen(list, 50, 50);
  auto wheel = [&](int delta) {
    qxwinInjectMouse(WM_MOUSEWHEEL, centre.x, centre.y, delta);
    pump();
  };
  wheel(120);
  EXPECT_EQ(list->getScrollPosition(), max - 22);
  wheel(60);
  EXPECT_EQ(list->getScrollPosition(), max - 22);
  // The position is 22 short of the end, so two notches ask for more than is left and it stops at
  // max.
  wheel(-120);
  wheel(-120);
  EXPECT_EQ(list->getScrollPosition(), max) << "held at the end";

  // Holding the up arrow: once at once, again after 300 ms, then every 100 ms. The clock
  // is held while the button is down, so the steps are exact.
  const RECT up = list->upArrowRect();
  std::vector<int32_t> seen;
  click(list, (up.left + up.right) / 2, (up.top + up.bottom) / 2, [&] {
    qxwinSetManualClock(TRUE);
    seen.push_back(list->getScrollPosition());
    // Time since the press adds up to 250, 310, 350 and 410 ms. Repeats fall due at 300 and about
    // 100 later, so the list moves by 310 and by 410 but not at 250 or 350.
    for (DWORD step : {250u, 60u, 40u, 60u}) {
      qxwinAdvanceClock(step);
      pump();
      seen.push_back(list->getScrollPosition());
    }
    qxwinSetManualClock(FALSE);
  });
  EXPECT_EQ(seen, (std::vector<int32_t>{max - 22, max - 22, max - 44, max - 44, max - 66}));
  EXPECT_EQ(list->repeatTimerID, 0u);
}

TEST_F(ListView, PopupListChosenByPressDragRelease) {
  dialog = makeDialog(2, 300, 200);
  auto* popupList = dynamic_cast<QXDM::QXDMPopupList*>(
      make(dialog, "ADM Popup List Type", ADMRect{20, 20, 160, 43}));
  ASSERT_NE(popupList, nullptr);
  ADMListRef list = admItemSuite->GetList(popupList);
  ASSERT_NE(list, nullptr);
  for (const char16_t* t : {u"Small", u"Medium", u"Large"})
    admEntrySuite->SetTextW(admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list)),
                            t);
  admItemSuite->SetTextW(popupList, u"Small");
  pump();
  notes().clear();
  EXPECT_EQ(changes(), 0);

  bool shown = false;
  const POINT press = onScreen(popupList, 30, 10);
  // Queued before the press so that it runs while the popup is open; the locals it refers to
  // outlive the pump below.
  runSoon([&] {
    QXDM::QXDMListView* view = popupList->listView();
    shown = admDialogSuite->IsVisible(popupList->popup->dialog) != 0;
    POINT target = entryPoint(view, 2);
    ClientToScreen(view->hwnd, &target);
    qxwinInjectMouse(WM_MOUSEMOVE, target.x, target.y - 3, 0);
    qxwinInjectMouse(WM_MOUSEMOVE, target.x, target.y, 0);
    qxwinInjectMouse(WM_LBUTTONUP, target.x, target.y, 0);
  });
  qxwinInjectMouse(WM_LBUTTONDOWN, press.x, press.y, 0);
  pump();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(admDialogSuite->IsVisible(popupList->popup->dialog));
  EXPECT_FALSE(popupList->popupOpen);
  char16_t text[32] = {};
  admItemSuite->GetTextW(popupList, text, 32);
  EXPECT_EQ(std::u16string(text), u"Large");
  EXPECT_EQ(changes(), 1);

  // The closed popup steps with the arrows; Home goes to the first entry.
  SetFocus(popupList->hwnd);
  notes().clear();
  qxwinInjectKey(VK_UP, TRUE);
  qxwinInjectKey(VK_UP, FALSE);
  qxwinInjectKey(VK_HOME, TRUE);
  qxwinInjectKey(VK_HOME, FALSE);
  pump();
  admItemSuite->GetTextW(popupList, text, 32);
  EXPECT_EQ(std::u16string(text), u"Small");
  EXPECT_EQ(changes(), 2);
}

TEST_F(ListView, PopupMenuChoiceNotifiesTwiceAndDismissalNotAtAll) {
  dialog = makeDialog(2, 300, 200);
  auto* button = dynamic_cast<QXDM::QXDMPopupMenu*>(
      make(dialog, "ADM Popup Menu Type", ADMRect{20, 20, 42, 43}));
  ASSERT_NE(button, nullptr);
  ADMListRef menu = admItemSuite->GetList(button);
  for (const char16_t* t : {u"Reset", u"Export"})
    admEntrySuite->SetTextW(admListSuite->InsertEntry(menu, admListSuite->NumberOfEntries(menu)),
                            t);
  static int entryNotes = 0;
  entryNotes = 0;
  admListSuite->SetNotifyProc(menu, [](ADMEntryRef, ADMNotifierRef) { ++entryNotes; });
  static POINT shownAt{};
  qxwinSetMenuHook([](HMENU, POINT screen, void*) { shownAt = screen; }, nullptr);
  // Arranged before the click, because the menu opens and closes inside it. The choice serves one
  // menu, so the second click below finds none.
  qxwinChooseMenuItem(2);
  click(button, 5, 5);
  // In the list box an entry procedure takes the notification away from the item; a menu choice
  // reaches both.
  EXPECT_EQ(entryNotes, 1) << "the entry's, through the menu's list";
  EXPECT_EQ(changes(), 1) << "the item's";
  EXPECT_EQ(shownAt.x, onScreen(button, 22, 0).x) << "at the button's top-right corner";
  EXPECT_EQ(shownAt.y, onScreen(button, 22, 0).y);
  EXPECT_FALSE(button->menuOpen);
  notes().clear();
  click(button, 5, 5);  // nothing arranged: dismissed
  qxwinSetMenuHook(nullptr, nullptr);
  EXPECT_EQ(changes(), 0);
  EXPECT_EQ(entryNotes, 1);
}

}  // namespace
