// The flyout menu of a panel-hosted dialog as the list of its item -5: entries kept in step
// with the host's menu (order, item IDs, texts, separators, marks), the host opening the menu
// and reporting a choice, and the same list on a dialog outside a panel.
#include <qxwin_test.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "QXDM/PanelMenu.h"

namespace {

using namespace qxdmtest;
namespace ui = qxhost::ui;

// The callbacks are lambdas without captures, so they record here. Each vector stands for one
// route: the list's notify procedure, the item's notify procedure, the item's track procedure and
// the dialog's own flyout handler. Comparing them shows which route a choice took.
struct Heard {
  static inline std::vector<std::pair<ADMEntryRef, std::string>> entries;
  static inline std::vector<std::string> items;
  static inline std::vector<int32_t> opened;
  static inline std::vector<int32_t> ownHandler;
  static void reset() {
    entries.clear();
    items.clear();
    opened.clear();
    ownHandler.clear();
  }
};

class PanelMenus : public DialogTest {
 protected:
  void SetUp() override {
    // The factory is in place before the dialog is created, so that the panel made for it gets a
    // real window.
    ui::setPanelWindowFactory([](HostPanelRef) -> void* {
      return CreateWindowExW(0, u"STATIC", u"panel", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 400,
                             nullptr, nullptr, qxwinThisModule(), nullptr);
    });
    DialogTest::SetUp();
    Heard::reset();
    // Created with 5 as its style, the dialog lands in a panel; the last test passes 2 and gets
    // one outside a panel.
    dialog = admDialogSuite->Create(plugin, "Swatches", 7, 5, nullptr, 0, 0);
    ASSERT_NE(dialog, nullptr);
    // The panel just made is the last in the host's list.
    panel = ui::panels().back();
    item = admDialogSuite->GetItem(dialog, -5);
    ASSERT_NE(item, nullptr);
    list = admItemSuite->GetList(item);
    ASSERT_NE(list, nullptr);
  }
  void TearDown() override {
    // SetUp in reverse: the base class finishes with the dialogs and panels before the factory is
    // taken away.
    DialogTest::TearDown();
    ui::setPanelWindowFactory(nullptr);
  }
  // Asks the host afresh at each call, since the menu handle is null until the first entry is
  // inserted. Having no items reads as an empty menu, and the static vector keeps the returned
  // reference valid.
  const std::vector<ui::FlyoutItem>& hostItems() {
    static const std::vector<ui::FlyoutItem> none;
    const auto* items = ui::flyoutItems(ui::panelState(panel)->menu);
    return items ? *items : none;
  }
  std::vector<uint32_t> hostIDs() {
    std::vector<uint32_t> ids;
    for (const auto& i : hostItems()) ids.push_back(i.item);
    return ids;
  }
  // A separator reads as "-" whatever text it holds, so one comparison covers texts, order and
  // separators.
  std::vector<std::u16string> hostTexts() {
    std::vector<std::u16string> texts;
    for (const auto& i : hostItems()) texts.push_back(i.separator ? u"-" : i.text);
    return texts;
  }

  ADMDialogRef dialog = nullptr;
  HostPanelRef panel = nullptr;
  ADMItemRef item = nullptr;
  ADMListRef list = nullptr;
};

// Changes go in through the list and are checked in the host's own items, so a list that only
// updated itself would fail.
TEST_F(PanelMenus, EntriesFollowTheHostMenu) {
  EXPECT_EQ(admItemSuite->GetID(item), -5);
  EXPECT_EQ(std::string(admItemSuite->GetItemType(item)), "QXDMPanelMenu");
  EXPECT_FALSE(IsWindowVisible(item->hwnd));
  // Each text goes in at the front, so they end up in the reverse of this order, and the host IDs
  // are dealt out anew: "Third" was inserted first and ends with ID 3.
  for (const char* text : {"Third", "Second", "First"})
    admEntrySuite->SetText(admListSuite->InsertEntry(list, 0), text);
  EXPECT_NE(ui::panelState(panel)->menu, nullptr) << "made on first use and given to the panel";
  EXPECT_EQ(hostIDs(), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(hostTexts(), (std::vector<std::u16string>{u"First", u"Second", u"Third"}));
  EXPECT_EQ(admListSuite->NumberOfEntries(list), 3);

  // The pointer is kept to show that renaming and turning into a separator change this same entry
  // and do not replace it.
  ADMEntryRef second = admListSuite->IndexEntry(list, 1);
  admEntrySuite->SetText(second, "Middle");
  EXPECT_EQ(hostTexts()[1], u"Middle");
  EXPECT_EQ(admListSuite->FindEntry(list, "Middle"), second);
  EXPECT_EQ(admListSuite->FindEntry(list, "Second"), nullptr);

  // Into a separator and back: same IDs, the text comes back.
  admEntrySuite->MakeSeparator(second, 1);
  EXPECT_TRUE(admEntrySuite->IsSeparator(second));
  EXPECT_EQ(hostTexts(), (std::vector<std::u16string>{u"First", u"-", u"Third"}));
  EXPECT_EQ(hostIDs(), (std::vector<uint32_t>{1, 2, 3}));
  admEntrySuite->MakeSeparator(second, 0);
  EXPECT_FALSE(admEntrySuite->IsSeparator(second));
  EXPECT_EQ(hostTexts(), (std::vector<std::u16string>{u"First", u"Middle", u"Third"}));
  EXPECT_EQ(hostIDs(), (std::vector<uint32_t>{1, 2, 3}));

  // Marks and enabled states live in the host; the selection does not.
  ADMEntryRef third = admListSuite->IndexEntry(list, 2);
  admEntrySuite->Check(third, 1);
  admEntrySuite->Enable(second, 0);
  EXPECT_TRUE(hostItems()[2].marked);
  EXPECT_FALSE(hostItems()[1].enabled);
  EXPECT_TRUE(admEntrySuite->IsChecked(third));
  EXPECT_FALSE(admEntrySuite->IsEnabled(second));
  EXPECT_TRUE(admEntrySuite->IsEnabled(third));
  admEntrySuite->Select(third, 1);
  EXPECT_EQ(admListSuite->GetActiveEntry(list), third);
  EXPECT_FALSE(hostItems()[0].marked);

  // 77 is the entry's own ID; the host still knows the entry as item 3.
  admEntrySuite->SetID(third, 77);
  EXPECT_EQ(admListSuite->GetEntry(list, 77), third);
  admListSuite->RemoveEntry(list, 0);
  // Without "First", the host IDs close up: "Middle" goes from 2 to 1 and "Third" from 3 to 2,
  // while the entry pointers stay the same.
  EXPECT_EQ(hostIDs(), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(hostTexts(), (std::vector<std::u16string>{u"Middle", u"Third"}));
  EXPECT_EQ(admListSuite->IndexEntry(list, 1), third);
  admListSuite->RemoveEntry(list, 5);  // out of range: nothing
  EXPECT_EQ(admListSuite->NumberOfEntries(list), 2);
  // An entry inserted far beyond the end is appended.
  admEntrySuite->SetText(admListSuite->InsertEntry(list, 40), "Last");
  EXPECT_EQ(hostTexts(), (std::vector<std::u16string>{u"Middle", u"Third", u"Last"}));
  // The requested index 40 becomes 2, the end of the two remaining entries, which gives host ID 3.
  EXPECT_EQ(hostIDs(), (std::vector<uint32_t>{1, 2, 3}));
}

// One choice has three possible takers, tried here in turn: the list's notify procedure, the
// item's when the list has none, and the dialog's flyout handler, which keeps the choice from the
// list altogether.
TEST_F(PanelMenus, HostChoiceSelectsTheEntryAndNotifies) {
  for (const char* text : {"A", "B", "C"})
    admEntrySuite->SetText(admListSuite->InsertEntry(list, 99), text);
  ADMEntryRef a = admListSuite->IndexEntry(list, 0);
  ADMEntryRef b = admListSuite->IndexEntry(list, 1);
  // The first entry is both checked and selected beforehand, so that choosing another shows the
  // selection moving while the check mark stays.
  admEntrySuite->Check(a, 1);
  admEntrySuite->Select(a, 1);
  admItemSuite->SetTrackProc(item, [](ADMItemRef, ADMTrackerRef t) -> ADMBoolean {
    Heard::opened.push_back(admTrackerSuite->GetAction(t));
    return 1;
  });
  admListSuite->SetNotifyProc(
      list, [](ADMEntryRef e, ADMNotifierRef n) { Heard::entries.emplace_back(e, n->type); });

  // 2 is a host ID counted from 1, so it means the entry at index 1. The 2 recorded for the
  // opening is a tracker action and has nothing to do with it.
  ui::chooseFlyoutItem(panel, 2);
  EXPECT_EQ(Heard::opened, std::vector<int32_t>{2}) << "the item hears of the opening first";
  ASSERT_EQ(Heard::entries.size(), 1u);
  EXPECT_EQ(Heard::entries[0].first, b);
  EXPECT_EQ(Heard::entries[0].second, "ADM User Changed Notifier");
  EXPECT_TRUE(admEntrySuite->IsSelected(b));
  EXPECT_FALSE(admEntrySuite->IsSelected(a));
  EXPECT_TRUE(admEntrySuite->IsChecked(a)) << "the host's check mark is not the selection";

  // Beyond the entries: everything deselected, nothing sent.
  for (uint32_t none : {0u, 4u}) {
    // Three entries have the IDs 1 to 3, so 0 and 4 are the nearest numbers on either side.
    ui::chooseFlyoutItem(panel, none);
    EXPECT_EQ(Heard::entries.size(), 1u);
    EXPECT_EQ(admListSuite->GetActiveEntry(list), nullptr);
  }

  // Without a list notify procedure the choice takes the item's notify path.
  admListSuite->SetNotifyProc(list, nullptr);
  admItemSuite->SetNotifyProc(item, [](ADMItemRef i, ADMNotifierRef n) {
    Heard::items.push_back(std::to_string(admItemSuite->GetID(i)) + " " + n->type);
  });
  // ID 3 is the entry at index 2. The item's procedure is handed the item and not the entry, so
  // the chosen entry is read from the list.
  ui::chooseFlyoutItem(panel, 3);
  EXPECT_EQ(Heard::items, std::vector<std::string>{"-5 ADM User Changed Notifier"});
  EXPECT_EQ(admListSuite->GetActiveEntry(list), admListSuite->IndexEntry(list, 2));

  // The dialog's own flyout handler takes the choice instead.
  admDialogSuite->SetFlyoutMenuProc(
      dialog, [](ADMDialogRef, int32_t n) { Heard::ownHandler.push_back(n); });
  ui::chooseFlyoutItem(panel, 1);
  EXPECT_EQ(Heard::ownHandler, std::vector<int32_t>{1});
  // Had the list taken this choice, index 0 would be active; it stays at index 2 from the choice
  // before.
  EXPECT_EQ(admListSuite->GetActiveEntry(list), admListSuite->IndexEntry(list, 2));
  EXPECT_EQ(Heard::items.size(), 1u);
}

TEST_F(PanelMenus, OpeningWithoutTrackProcAborts) {
  // The event is handed to the item directly, with the action recorded when the host opened the
  // menu above. With no track procedure set, the call itself still returns true and the refusal
  // shows only in the abort field.
  QXDM::TrackerEvent e;
  e.action = 2;
  EXPECT_TRUE(item->track(e));
  EXPECT_EQ(e.abort, 1);
}

// The item and its list exist even without a panel, so callers get no null there. Insertion is
// what fails: it returns null, and the list stays empty.
TEST_F(PanelMenus, DialogOutsideAPanelHasAnEmptyFlyoutList) {
  ADMDialogRef floating = admDialogSuite->Create(plugin, "Floating", 8, 2, nullptr, 0, 0);
  ASSERT_NE(floating, nullptr);
  ADMItemRef menuItem = admDialogSuite->GetItem(floating, -5);
  ASSERT_NE(menuItem, nullptr);
  ADMListRef flyout = admItemSuite->GetList(menuItem);
  ASSERT_NE(flyout, nullptr);
  EXPECT_EQ(admListSuite->InsertEntry(flyout, 0), nullptr);
  EXPECT_EQ(admListSuite->NumberOfEntries(flyout), 0);
  EXPECT_EQ(admListSuite->IndexEntry(flyout, 0), nullptr);
  // Removing from the empty list must pass without effect, as an index out of range does.
  admListSuite->RemoveEntry(flyout, 0);
  admDialogSuite->Destroy(floating);
}

}  // namespace
