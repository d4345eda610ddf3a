// The channel popup of the adjuster dialogs: an RGB document's channels loaded from menu
// 701, every document's entries numbered by position, the popup 125 wide, and the chosen
// channel read back; and the remembered item taking the keyboard focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogItemsFixture.h"

namespace {

using qxadjust::DocumentColorModel;
using qxadjust::dlgitem::kChannel;

// Drives the dialog's channel popup through the ADM suites and checks what the dialog reads back
// from it. Each test that needs a popup creates the item first, because the dialog finds it by its
// item ID, and sets the document's colour model before filling it. Helpers return the entries as
// text and ID pairs and the item's width. The last test uses the same dialog to check which item
// gets the keyboard focus.
class ChannelPopup : public adjusttest::DialogItemsTest {
 protected:
  // The item starts 50 wide, so a width of 125 later can only come from filling the popup.
  ADMListRef makePopup() {
    ADMItemRef popup = makeItem(kChannel, "ADM Popup List Type", {10, 10, 60, 30});
    EXPECT_NE(popup, nullptr);
    return admItemSuite->GetList(popup);
  }
  static std::vector<std::pair<std::string, int32_t>> entries(ADMListRef list) {
    std::vector<std::pair<std::string, int32_t>> out;
    for (int32_t i = 0; i < admListSuite->NumberOfEntries(list); ++i) {
      ADMEntryRef e = admListSuite->IndexEntry(list, i);
      char text[32] = {};
      admEntrySuite->GetText(e, text, sizeof text);
      out.emplace_back(text, admEntrySuite->GetID(e));
    }
    return out;
  }
  int32_t width() {
    ADMRect r{};
    admItemSuite->GetBoundsRect(dlg.item(kChannel), &r);
    return r.right - r.left;
  }
};

TEST_F(ChannelPopup, AnRgbDocumentOffersTheRgbChannelsNumberedFromOne) {
  context.documentColorModel = DocumentColorModel::Rgb;
  ADMListRef list = makePopup();
  dlg.fillChannelPopup();
  const std::vector<std::pair<std::string, int32_t>> want{
      {"RGB", 1}, {"Red", 2}, {"Green", 3}, {"Blue", 4}};
  EXPECT_EQ(entries(list), want);
  EXPECT_EQ(width(), 125);
  // The entry is a position counted from 0 and the channel is the entry's ID counted from 1, so
  // the first entry answers 0 and 1.
  EXPECT_EQ(dlg.selectedChannelEntry(), 0);
  EXPECT_EQ(dlg.selectedChannel(), 1);
  // Position 2 is Green, whose ID is 3.
  admEntrySuite->Select(admListSuite->IndexEntry(list, 2), 1);
  EXPECT_EQ(dlg.selectedChannelEntry(), 2);
  EXPECT_EQ(dlg.selectedChannel(), 3);
  dlg.selectFirstChannel();
  EXPECT_EQ(dlg.selectedChannel(), 1);
}

TEST_F(ChannelPopup, ACmykDocumentKeepsTheLayoutsEntries) {
  context.documentColorModel = DocumentColorModel::Cmyk;
  ADMListRef list = makePopup();
  const char* names[] = {"CMYK", "Cyan", "Magenta", "Yellow", "Black"};
  // IDs 40 to 44 differ from the expected 1 to 5, so the comparison below proves that filling
  // renumbers the entries while keeping their texts.
  for (int32_t i = 0; i < 5; ++i) {
    ADMEntryRef e = admListSuite->InsertEntry(list, i);
    admEntrySuite->SetText(e, names[i]);
    admEntrySuite->SetID(e, 40 + i);
  }
  dlg.fillChannelPopup();
  const std::vector<std::pair<std::string, int32_t>> want{
      {"CMYK", 1}, {"Cyan", 2}, {"Magenta", 3}, {"Yellow", 4}, {"Black", 5}};
  EXPECT_EQ(entries(list), want);
  admEntrySuite->Select(admListSuite->IndexEntry(list, 4), 1);
  EXPECT_EQ(dlg.selectedChannel(), 5);
}

TEST_F(ChannelPopup, AnEmptyOrMissingPopupAnswersZero) {
  // No popup item exists yet. Channel 0 means no channel, while entry 0 is also what the first
  // entry answers, so only the channel tells the two apart.
  EXPECT_EQ(dlg.selectedChannelEntry(), 0);
  EXPECT_EQ(dlg.selectedChannel(), 0);
  // Both calls must cope with the item being absent.
  dlg.fillChannelPopup();
  dlg.selectFirstChannel();
  // Now the popup exists but has no entries, and the answers stay the same.
  makePopup();
  EXPECT_EQ(dlg.selectedChannelEntry(), 0);
  EXPECT_EQ(dlg.selectedChannel(), 0);
}

}  // namespace

namespace {

// The remembered item gets the keyboard focus; without one nothing moves.
TEST_F(ChannelPopup, TheRememberedItemTakesTheFocus) {
  ADMItemRef first = makeItem(152, "ADM Text Edit Type", {10, 40, 60, 60});
  ADMItemRef second = makeItem(154, "ADM Text Edit Type", {10, 70, 60, 90});
  admDialogSuite->Show(dialog, 1);
  admItemSuite->Activate(first, 1);
  // No item has been remembered yet, so the focus stays where Activate put it.
  dlg.focusRememberedItem();
  EXPECT_TRUE(admItemSuite->IsActive(first));
  // 154 is the ID of the second edit field made above.
  context.focusItem = 154;
  dlg.focusRememberedItem();
  EXPECT_TRUE(admItemSuite->IsActive(second));
  EXPECT_FALSE(admItemSuite->IsActive(first));
}

}  // namespace
