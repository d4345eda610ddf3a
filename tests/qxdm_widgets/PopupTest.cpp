// Popups under edit fields: the slider popup opens right-aligned under its field, takes
// the field's value, range and increments, passes the user's changes to the field while
// it stays open, and closes on Escape or a press elsewhere. The list popup sizes itself to
// its entries, marks the entry that matches the field's text and puts the user's choice
// into the field; it runs here over a small stand-in list box.
#include <qxwin_test.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>

#include "QXDM/EditText.h"
#include "QXDM/Fonts.h"
#include "QXDM/ItemTypes.h"
#include "QXDM/ListView.h"
#include "QXDM/List.h"
#include "QXDM/PopupDialogs.h"
#include "StandInList.h"
#include "WidgetFixture.h"

namespace {

using namespace qxdmtest;
using namespace QXDM;

constexpr const char* kUserChanged = "ADM User Changed Notifier";

// Steps that run one by one, each from a timer tick of whatever loop is running.
std::deque<std::function<void()>> gSteps;
void CALLBACK stepProc(HWND, UINT, UINT_PTR id, DWORD) {
  if (gSteps.empty()) {
    KillTimer(nullptr, id);
    return;
  }
  auto step = std::move(gSteps.front());
  gSteps.pop_front();
  step();
}


// A plain list box: entries stacked one entry height apart, 100 wide, the first selected
// entry active.
class StandInListBox final : public CoADMItem, public StandInList {
 public:
  StandInListBox(CoADMDialog* d, const char* type, const RECT& r, int32_t id)
      : CoADMItem(d, nullptr, type, r, id, nullptr, 0, 0) {
    width = 100;
  }
  IQXDMList* getList() override { return this; }
  CoADMItem* getItem() override { return this; }
  RECT entryBounds(const StandInEntry& e) override {
    const int32_t i = getEntryIndex(const_cast<StandInEntry*>(&e));
    return RECT{0, i * height, width, (i + 1) * height};
  }
};

CoADMItem* newStandInList(CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                          ADMItemInitProc, intptr_t, int32_t) {
  return new StandInListBox(d, type, r, id);
}

class Popup : public WidgetTest {
 protected:
  ADMDialogRef dialog = nullptr;
  QXDMEditText* field = nullptr;

  void TearDown() override {
    gSteps.clear();
    WidgetTest::TearDown();
    if (standInRegistered) itemTypeRegistry()["ADM List Box Type"] = realListBox;
  }

  // Puts a stand-in list in place of the list box for one test, to watch what the popup
  // asks of its list.
  void offerStandInListBox() {
    realListBox = itemTypeRegistry().at("ADM List Box Type");
    itemTypeRegistry()["ADM List Box Type"] = newStandInList;
    standInRegistered = true;
  }
  bool standInRegistered = false;
  ItemFactory realListBox = nullptr;

  QXDMEditText* makeField(const char* type) {
    dialog = makeDialog(2);
    field = dynamic_cast<QXDMEditText*>(make(dialog, type, ADMRect{30, 40, 130, 62}, 10));
    pump();
    return field;
  }

  POINT onPopupButton() {
    RECT w{};
    GetWindowRect(field->hwnd, &w);
    const RECT& b = field->ncButtons[2].rect;
    return POINT{w.left + (b.left + b.right) / 2, w.top + (b.top + b.bottom) / 2};
  }

  // Presses the popup button with the steps queued; they run inside the popup's loop.
  // Answers false when the steps did not all run.
  bool pressPopupButton() {
    const UINT_PTR timer = SetTimer(nullptr, 0, 5, stepProc);
    const POINT p = onPopupButton();
    qxwinInjectMouse(WM_LBUTTONDOWN, p.x, p.y, 0);
    pump();
    qxwinInjectMouse(WM_LBUTTONUP, p.x, p.y, 0);
    pump();
    const bool allRan = gSteps.empty();
    gSteps.clear();
    KillTimer(nullptr, timer);
    return allRan;
  }

  static void key(int virtualKey) {
    qxwinInjectKey(virtualKey, TRUE);
    qxwinInjectKey(virtualKey, FALSE);
  }
};

TEST_F(Popup, SliderPopupOpensUnderTheFieldAndPassesUserChangesWhileOpen) {
  ASSERT_NE(makeField("ADM Popup Spin Edit Control Type"), nullptr);
  ASSERT_NE(field->sliderPopup, nullptr);
  EXPECT_EQ(field->listPopup, nullptr);
  QXDMSliderPopup& popup = *field->sliderPopup;
  ASSERT_NE(popup.dialog, nullptr);
  ASSERT_NE(popup.slider, nullptr);
  EXPECT_FALSE(admDialogSuite->IsVisible(popup.dialog)) << "made hidden with its field";
  EXPECT_EQ(popup.dialog->dialogID, 16900);
  EXPECT_EQ(popup.dialog->style, 9);

  admItemSuite->SetMinFloatValue(field, 0);
  admItemSuite->SetMaxFloatValue(field, 200);
  admItemSuite->SetSmallIncrement(field, 2);
  admItemSuite->SetLargeIncrement(field, 20);
  admItemSuite->SetRealValue(field, 50);
  pump();
  notes().clear();

  RECT fieldOnScreen{};
  GetWindowRect(field->hwnd, &fieldOnScreen);
  RECT shown{};
  bool visible = false;
  double sliderValue = -1, sliderMin = -1, sliderMax = -1;
  float small = 0, large = 0;
  double valueAfterChange = -1;
  bool openAfterChange = false;
  std::vector<std::string> notesAfterChange;

  gSteps.push_back([&] {
    visible = admDialogSuite->IsVisible(popup.dialog) != 0;
    GetWindowRect(popup.dialog->hwnd, &shown);
    sliderValue = admItemSuite->GetRealValue(popup.slider);
    sliderMin = popup.slider->minValue;
    sliderMax = popup.slider->maxValue;
    small = popup.slider->smallIncrement;
    large = popup.slider->largeIncrement;
    // The user clicks the slider's far right end.
    RECT s{};
    GetWindowRect(popup.slider->hwnd, &s);
    qxwinInjectMouse(WM_LBUTTONDOWN, s.right - 1, (s.top + s.bottom) / 2, 0);
    qxwinInjectMouse(WM_LBUTTONUP, s.right - 1, (s.top + s.bottom) / 2, 0);
  });
  gSteps.push_back([&] {
    valueAfterChange = admItemSuite->GetRealValue(field);
    openAfterChange = admDialogSuite->IsVisible(popup.dialog) != 0;
    notesAfterChange = notes();
    key(VK_ESCAPE);
  });
  ASSERT_TRUE(pressPopupButton());

  EXPECT_TRUE(visible);
  EXPECT_EQ(shown.right, fieldOnScreen.right) << "right-aligned with the field";
  EXPECT_EQ(shown.left, fieldOnScreen.right - 119);
  EXPECT_EQ(shown.top, fieldOnScreen.bottom) << "just under the field";
  EXPECT_EQ(shown.bottom, fieldOnScreen.bottom + 20);
  EXPECT_EQ(sliderValue, 50);
  EXPECT_EQ(sliderMin, 0);
  EXPECT_EQ(sliderMax, 200);
  EXPECT_EQ(small, 2.0f);
  EXPECT_EQ(large, 20.0f);

  EXPECT_EQ(valueAfterChange, 200) << "the slider's value reaches the field";
  EXPECT_TRUE(openAfterChange) << "a change does not close the popup";
  EXPECT_NE(std::find(notesAfterChange.begin(), notesAfterChange.end(), kUserChanged),
            notesAfterChange.end());
  EXPECT_FALSE(admDialogSuite->IsVisible(popup.dialog)) << "Escape closes it";
  EXPECT_EQ(admItemSuite->GetRealValue(field), 200);
  char16_t text[64] = {};
  admItemSuite->GetTextW(field, text, 64);
  EXPECT_NE(std::u16string(text).find(u"200"), std::u16string::npos)
      << "the field shows the new value";

  // A press outside the popup closes it without a change; the popup opens again after.
  admItemSuite->SetRealValue(field, 10);
  pump();
  notes().clear();
  bool reopened = false;
  gSteps.push_back([&] {
    reopened = admDialogSuite->IsVisible(popup.dialog) != 0;
    qxwinInjectMouse(WM_LBUTTONDOWN, fieldOnScreen.left + 5, fieldOnScreen.top + 5, 0);
  });
  ASSERT_TRUE(pressPopupButton());
  EXPECT_TRUE(reopened);
  EXPECT_FALSE(admDialogSuite->IsVisible(popup.dialog));
  EXPECT_EQ(admItemSuite->GetRealValue(field), 10);
  EXPECT_EQ(std::count(notes().begin(), notes().end(), kUserChanged), 0);
}

TEST_F(Popup, SliderPopupGoesWithItsField) {
  ASSERT_NE(makeField("ADM Popup Control Type"), nullptr);
  ADMDialogRef popupDialog = field->sliderPopup->dialog;
  ASSERT_NE(popupDialog, nullptr);
  const auto has = [&] {
    return std::find(allDialogs().begin(), allDialogs().end(), popupDialog) != allDialogs().end();
  };
  EXPECT_TRUE(has());
  admItemSuite->Destroy(field);
  pump();
  EXPECT_FALSE(has()) << "destroying the field destroys its popup's dialog";
}

TEST_F(Popup, ListPopupFieldOpensARealListAndNothingWithoutEntries) {
  // The popup holds a real list box; without entries its button opens nothing (and never
  // hangs in a loop).
  ASSERT_NE(makeField("ADM Text Edit Popup Type"), nullptr);
  ASSERT_NE(field->listPopup, nullptr);
  EXPECT_EQ(field->sliderPopup, nullptr);
  EXPECT_NE(field->listPopup->dialog, nullptr);
  EXPECT_NE(dynamic_cast<QXDMListView*>(admItemSuite->GetList(field)), nullptr);
  EXPECT_TRUE(pressPopupButton());
  EXPECT_FALSE(admDialogSuite->IsVisible(field->listPopup->dialog));
}

}  // namespace

namespace {

TEST_F(Popup, ListPopupFitsItsEntriesMarksTheFieldsTextAndTakesTheUsersChoice) {
  offerStandInListBox();
  ASSERT_NE(makeField("ADM Text Edit Popup Type"), nullptr);
  auto* list = dynamic_cast<StandInListBox*>(admItemSuite->GetList(field));
  ASSERT_NE(list, nullptr) << "product code fills the popup through the field's list";
  QXDMListPopup& popup = *field->listPopup;
  EXPECT_EQ(popup.listItem->getItemStyle(), 0x200);
  for (const char16_t* t : {u"A", u"Wider entry", u"B"})
    admEntrySuite->SetTextW(admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list)),
                            t);
  admEntrySuite->Select(list->indexEntry(0), 1);
  admItemSuite->SetFont(field, 3);
  admItemSuite->SetTextW(field, u"B");
  pump();
  notes().clear();

  RECT fieldOnScreen{};
  GetWindowRect(field->hwnd, &fieldOnScreen);
  RECT shown{};
  ADMRect listBounds{};
  bool visible = false, aSelected = true, bSelected = false;
  int32_t listFont = 0;
  IQXDMEntry* scrolledTo = nullptr;
  gSteps.push_back([&] {
    visible = admDialogSuite->IsVisible(popup.dialog) != 0;
    GetWindowRect(popup.dialog->hwnd, &shown);
    admItemSuite->GetBoundsRect(popup.listItem, &listBounds);
    aSelected = list->entries[0]->selected;
    bSelected = list->entries[2]->selected;
    listFont = admItemSuite->GetFont(popup.listItem);
    scrolledTo = list->madeInBounds;
    // The user picks "Wider entry".
    list->entries[2]->selected = false;
    list->entries[1]->selected = true;
    popup.listItem->sendNotify(kUserChanged);
  });
  // The way out should the pick leave the popup open. The step timer may still fire after
  // the run has ended, so it looks whether the popup is shown.
  bool leftOpen = false;
  gSteps.push_back([&] {
    if (!admDialogSuite->IsVisible(popup.dialog)) return;
    leftOpen = true;
    key(VK_ESCAPE);
  });
  pressPopupButton();
  EXPECT_FALSE(leftOpen) << "the pick ends the run at once";

  EXPECT_TRUE(visible);
  EXPECT_FALSE(aSelected) << "the active entry gives way to the one matching the text";
  EXPECT_TRUE(bSelected);
  EXPECT_EQ(scrolledTo, list->entries[2].get());
  EXPECT_EQ(listFont, 3);
  EXPECT_EQ(list->height, 22);
  // Right-aligned under the field, as high as the entries + 2 and 40 wider than the
  // widest text.
  EXPECT_EQ(shown.right, fieldOnScreen.right);
  EXPECT_EQ(shown.top, fieldOnScreen.bottom);
  EXPECT_EQ(shown.bottom - shown.top, 3 * 22 + 2);
  const int32_t wider = measureTextWidth(u"Wider entry", 3);
  EXPECT_GE(shown.right - shown.left - 40, wider);
  EXPECT_LE(shown.right - shown.left - 40, wider + 2);
  EXPECT_EQ(listBounds.left, -2) << "the list's border lies outside";
  EXPECT_EQ(listBounds.top, -2);
  EXPECT_EQ(listBounds.right, shown.right - shown.left + 1) << "the list's border lies outside";
  EXPECT_EQ(listBounds.bottom, shown.bottom - shown.top + 1);

  EXPECT_FALSE(admDialogSuite->IsVisible(popup.dialog));
  char16_t text[64] = {};
  admItemSuite->GetTextW(field, text, 64);
  EXPECT_EQ(std::u16string(text), u"Wider entry");
  EXPECT_EQ(std::count(notes().begin(), notes().end(), kUserChanged), 1);

  // Escape closes it without a choice.
  notes().clear();
  gSteps.push_back([] { key(VK_ESCAPE); });
  EXPECT_TRUE(pressPopupButton());
  EXPECT_FALSE(admDialogSuite->IsVisible(popup.dialog));
  admItemSuite->GetTextW(field, text, 64);
  EXPECT_EQ(std::u16string(text), u"Wider entry");
  EXPECT_EQ(std::count(notes().begin(), notes().end(), kUserChanged), 0);

  // An empty list opens nothing.
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  bool opened = false;
  gSteps.push_back([&] {
    opened = admDialogSuite->IsVisible(popup.dialog) != 0;
    key(VK_ESCAPE);
  });
  pressPopupButton();
  EXPECT_FALSE(opened);
}

}  // namespace
