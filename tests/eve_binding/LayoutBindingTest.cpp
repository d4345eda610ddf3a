// Dialogs built from layout texts: items, their ids, types and bounds at two UI scales,
// the modal results, failed builds, building into an existing dialog, item groups.
#include <qxwin_test.h>

#include <limits>
#include <string>

#include "DialogFixture.h"
#include "QXDM/Fonts.h"
#include "QXDM/List.h"
#include "QXDM/LayoutMeasure.h"
#include "QXDM/StaticItems.h"
#include "eve/Layout.h"

namespace {

using namespace qxdmtest;

// The value-entry dialog of the layout format's documentation.
constexpr const char* kGaussianBlur =
    "layout gaussian_blur\r\n{\r\n\tview dialog(name: \"Gaussian Blur\", margin: 32, margin_left: 40, "
    "margin_right: 40, spacing: 24, placement: place_column, font: gADMDialogFont, child_horizontal: "
    "align_fill)\r\n\t{\r\n\t\trow(horizontal: align_left)\r\n\t\t{\r\n\t\t\tstatic_text(item_id: 3, "
    "name: \"Radius:\");\r\n\t\t\tspin_edit(item_id: 4, width: 72);\r\n\t\t\tstatic_text(item_id: 5, "
    "name: \"pixels\");\r\n\t\t}\r\n\t\trow(margin_left: 0, margin_right: 0, spacing: 40, child_horizontal: "
    "align_fill, horizontal: align_fill)\r\n\t\t{\r\n\t\t\tbutton(item_id: 2, name: \"Cancel\", width: "
    "84);\r\n\t\t\tbutton(item_id: 1, name: \"OK\", width: 84);\r\n\t\t}\r\n\t}\r\n}\r\n";

ADMRect bounds(ADMDialogRef d, int32_t id) {
  ADMRect r{};
  admItemSuite->GetBoundsRect(admDialogSuite->GetItem(d, id), &r);
  return r;
}

QXDM::LayoutExtents measured(ADMItemRef item, int32_t width) {
  QXDM::LayoutExtents e;
  EXPECT_TRUE(QXDM::calculateItemExtentsForWidget(item, e, nullptr));
  e.width = width;
  EXPECT_TRUE(QXDM::calculateItemExtents(item, e));
  return e;
}

class LayoutBinding : public DialogTest {};

TEST_F(LayoutBinding, ValueEntryDialogAtTwoScales) {
  for (int dpi : {96, 144}) {  // UI scale 100 and 150
    SCOPED_TRACE(dpi);
    start(dpi);
    std::string error;
    ADMDialogRef d =
        Eve::floatingLayoutText(plugin, "blur", kGaussianBlur, 0, nullptr, 0, 0, &error);
    ASSERT_NE(d, nullptr) << error;
    EXPECT_EQ(d->dialogID, Eve::kLayoutDialogID);
    char16_t title[64] = {};
    admDialogSuite->GetTextW(d, title, 64);
    EXPECT_EQ(std::u16string(title), u"Gaussian Blur");
    const struct {
      int32_t id;
      const char* type;
    } items[] = {{3, "ADM Text Static Type"},
                 {4, "ADM Spin Edit Type"},
                 {5, "ADM Text Static Type"},
                 {2, "ADM Text Push Button Type"},
                 {1, "ADM Text Push Button Type"}};
    for (const auto& it : items) {
      ADMItemRef item = admDialogSuite->GetItem(d, it.id);
      ASSERT_NE(item, nullptr) << it.id;
      EXPECT_EQ(item->itemType, it.type);
      EXPECT_EQ(admItemSuite->GetFont(item), 1) << "the dialog's font reaches every item";
    }
    EXPECT_EQ(admItemSuite->GetItemStyle(admDialogSuite->GetItem(d, 4)), 2);

    // The label reports its own size (one unit more at 150 percent), as its window's device
    // rectangle read back in layout units; the spin edit is 72 wide.
    const ADMRect radius = bounds(d, 3), field = bounds(d, 4), pixels = bounds(d, 5);
    const ADMRect cancel = bounds(d, 2), ok = bounds(d, 1);
    ADMItemRef label = admDialogSuite->GetItem(d, 3);
    QXDM::ItemExtents device{};
    ASSERT_TRUE(label->calculateHorizontalExtents(&device, nullptr));
    const int32_t own = QXDM::fromDevice(device.width) + (dpi == 144 ? 1 : 0);
    EXPECT_EQ(radius.left, 40);
    EXPECT_EQ(radius.right, QXDM::fromDevice(QXDM::toDevice(radius.left + own)));
    EXPECT_EQ(field.left, radius.right + 8) << "a row's default spacing";
    EXPECT_EQ(field.right - field.left, 72);
    EXPECT_EQ(pixels.left, field.right + 8);
    // Baselines of the label and the field coincide.
    const auto labelX = measured(label, radius.right - radius.left);
    const auto fieldX = measured(admDialogSuite->GetItem(d, 4), 72);
    EXPECT_EQ(radius.top + labelX.baseline, field.top + fieldX.baseline);
    EXPECT_EQ(std::min(radius.top, field.top), 32);

    // The buttons fill the row, 40 apart, and keep equal widths.
    ADMRect local{};
    admDialogSuite->GetLocalRect(d, &local);
    const int32_t width = local.right - local.left;
    EXPECT_EQ(cancel.left, 40);
    EXPECT_EQ(ok.right, width - 40);
    EXPECT_EQ(ok.left - cancel.right, 40);
    EXPECT_LE(std::abs((ok.right - ok.left) - (cancel.right - cancel.left)), 1);
    EXPECT_EQ(cancel.top, std::max(radius.bottom, field.bottom) + 24);
    EXPECT_EQ(local.bottom - local.top, cancel.bottom + 32);
    admDialogSuite->Destroy(d);
  }
}

ADMErr countInit(ADMDialogRef d) {
  ++*reinterpret_cast<int*>(admDialogSuite->GetUserData(d));
  return 0;
}

TEST_F(LayoutBinding, ModalEndsWithEnterAndEscape) {
  for (auto [key, expected] : {std::pair{VK_RETURN, 1}, std::pair{VK_ESCAPE, 2}}) {
    int inits = 0;
    runSoon([key] { qxwinInjectKey(key, TRUE); });
    EXPECT_EQ(Eve::runModalLayoutText(plugin, "blur", kGaussianBlur, countInit,
                                      reinterpret_cast<intptr_t>(&inits)),
              expected);
    EXPECT_EQ(inits, 1) << "the product's init sees its own user data";
    EXPECT_TRUE(QXDM::allDialogs().empty());
  }
}

TEST_F(LayoutBinding, ModalSetUpIsAnyCallableAndTheUserDataStaysTheCallers) {
  int inits = 0, owner = 0;
  ADMItemRef field = nullptr;
  runSoon([] { qxwinInjectKey(VK_ESCAPE, TRUE); });
  EXPECT_EQ(Eve::runModalLayoutText(
                plugin, "blur", kGaussianBlur,
                [&](ADMDialogRef d) {
                  ++inits;
                  field = admDialogSuite->GetItem(d, 4);
                  EXPECT_EQ(admDialogSuite->GetUserData(d), reinterpret_cast<intptr_t>(&owner));
                  return ADMErr{0};
                },
                reinterpret_cast<intptr_t>(&owner)),
            2);
  EXPECT_EQ(inits, 1);
  EXPECT_NE(field, nullptr) << "the set-up runs once the layout's items are in place";
  EXPECT_TRUE(QXDM::allDialogs().empty());

  std::string error;
  EXPECT_EQ(Eve::runModalLayoutText(
                plugin, "x", "\r\ndialog(name: \"x\") { }",
                [&](ADMDialogRef) { return ADMErr{++inits}; }, 0, &error),
            -1);
  EXPECT_EQ(inits, 1) << "no set-up after a failed build";
  EXPECT_EQ(error, "layout specifier required\nLine: 2\n");
  runSoon([] { qxwinInjectKey(VK_RETURN, TRUE); });
  EXPECT_EQ(Eve::runModalLayoutText(plugin, "blur", kGaussianBlur, nullptr), 1)
      << "nothing to set up";
  EXPECT_EQ(Eve::runModalLayout(plugin, "x", 16000, nullptr, 0, &error), -1);
  EXPECT_EQ(error, Eve::kResourceReadFailed);
}

TEST_F(LayoutBinding, FailedBuildsLeaveNoDialog) {
  struct Case {
    const char* what;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"not a layout", "\r\ndialog(name: \"x\") { }", "layout specifier required\nLine: 2\n"},
      {"font given as a number",
       "layout a\r\n{\r\n\tview dialog(name: \"x\")\r\n\t{\r\n\t\tbutton(item_id: 1, font: 1);\r\n\t}\r\n}\r\n",
       "bad_cast\n"},
      {"unknown constant read as a number", "layout a { view dialog(margin: gNoSuchSpace) { } }",
       "bad_cast\n"},
      {"right-aligned before left-aligned",
       "layout a { view dialog(placement: place_row) { button(horizontal: align_right); button(); } }",
       "Right align item before other item.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int inits = 0;
    std::string error;
    EXPECT_EQ(Eve::runModalLayoutText(plugin, "x", c.text, countInit,
                                      reinterpret_cast<intptr_t>(&inits), &error),
              -1);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(inits, 0) << "no product init after a failed build";
    EXPECT_TRUE(QXDM::allDialogs().empty());
    error.clear();
    EXPECT_EQ(Eve::floatingLayoutText(plugin, "x", c.text, 0, countInit,
                                      reinterpret_cast<intptr_t>(&inits), 0, &error),
              nullptr);
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(QXDM::allDialogs().empty());
  }
  std::string error = "untouched";
  EXPECT_NE(Eve::floatingLayoutText(plugin, "x", "layout a { view dialog() { } }", 0, nullptr, 0, 0,
                                    &error),
            nullptr);
  EXPECT_EQ(error, "untouched") << "a build that works leaves the error text alone";
  error.clear();
  EXPECT_EQ(Eve::runModalLayout(plugin, "x", 16000, nullptr, 0, &error), -1);
  EXPECT_EQ(error, Eve::kResourceReadFailed);
}

TEST_F(LayoutBinding, IntoExistingDialogShiftsIdsAndGroupsItems) {
  const ADMRect r{0, 0, 300, 200};
  ADMDialogRef d = admDialogSuite->Create(plugin, "host", 5, 0, nullptr, 77, 0);
  ASSERT_NE(d, nullptr);
  admDialogSuite->SetTextW(d, u"Kept");
  admDialogSuite->SetLocalRect(d, &r);
  ADMItemRef group = admItemSuite->Create(d, 50, "ADM Item Group Type", &r, nullptr, 0, 0);
  ASSERT_NE(group, nullptr);
  const char* text =
      "layout part { view dialog(name: \"Other\", margin: 5) { static_text(item_id: 3, name: \"A\"); "
      "cluster(item_id: 4, name: \"Box\") { button(item_id: 6, name: \"Go\"); } "
      "popup_cluster(item_id: 7, popup_item_id: 8, name: \"Mode\", width: 200) { } "
      "entry(name: \"stray\") { button(item_id: 9); } "
      "mystery() { button(item_id: 10); } } }";
  std::string error;
  auto [w, h] = Eve::layoutTextIntoDialog(plugin, text, d, group, 100, &error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  char16_t title[16] = {};
  admDialogSuite->GetTextW(d, title, 16);
  EXPECT_EQ(std::u16string(title), u"Kept");
  ADMRect after{};
  admDialogSuite->GetLocalRect(d, &after);
  EXPECT_EQ(after.right, 300);
  EXPECT_EQ(admDialogSuite->GetUserData(d), 77);
  auto* g = static_cast<QXDM::QXDMItemGroup*>(group);
  for (int32_t id : {103, 104, 106, 107}) {
    ADMItemRef item = admDialogSuite->GetItem(d, id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_NE(std::find(g->members.begin(), g->members.end(), item), g->members.end()) << id;
  }
  ADMItemRef popup = admDialogSuite->GetItem(d, 8);
  ASSERT_NE(popup, nullptr) << "the caption popup keeps its id";
  // The caption popup sits in the frame's top line, after the caption text.
  const ADMRect frame = bounds(d, 107), caption = bounds(d, 8);
  ADMItemRef frameItem = admDialogSuite->GetItem(d, 107);
  EXPECT_EQ(caption.left,
            frame.left + QXDM::measureTextWidthLogical(u"Mode", admItemSuite->GetFont(frameItem)) +
                15);
  EXPECT_LE(caption.right, frame.right - 10);
  EXPECT_EQ(caption.bottom - caption.top, 23);
  EXPECT_EQ(std::find(g->members.begin(), g->members.end(), popup), g->members.end());
  EXPECT_EQ(admDialogSuite->GetItem(d, 109), nullptr) << "views under an entry make nothing";
  EXPECT_EQ(admDialogSuite->GetItem(d, 110), nullptr)
      << "views under an unknown keyword make nothing";

  // A destroyed item leaves its group.
  const std::size_t before = g->members.size();
  admDialogSuite->DestroyItem(d, admDialogSuite->GetItem(d, 103));
  EXPECT_EQ(g->members.size(), before - 1);
  admItemSuite->Show(group, 0);  // walks the members: none may be stale
  admDialogSuite->Destroy(d);
}

}  // namespace

namespace {

TEST_F(LayoutBinding, EntriesOfAPopupAndItsSize) {
  // Entry texts are UTF-8 in the layout and reach the list decoded; ids default to the index.
  const char* text =
      "layout sizes { view dialog(name: \"Sizes\", margin: 10) { "
      "popup(item_id: 6) { entry(name: \"Gr\xC3\xB6\xC3\x9F"
      "e \xE2\x82\xAC\"); entry(separator: yes); "
      "entry(name: \"B\", entry_id: 9); } listbox(item_id: 7, width: 120, height: 60) { entry(name: \"x\"); } } }";
  std::string error;
  ADMDialogRef d = Eve::floatingLayoutText(plugin, "sizes", text, 0, nullptr, 0, 0, &error);
  ASSERT_NE(d, nullptr) << error;
  ADMListRef list = admItemSuite->GetList(admDialogSuite->GetItem(d, 6));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(admListSuite->NumberOfEntries(list), 3);
  EXPECT_EQ(admListSuite->IndexEntry(list, 0)->getText(), u"Gr\u00F6\u00DFe \u20AC");
  EXPECT_EQ(admListSuite->IndexEntry(list, 0)->getID(), 0);
  EXPECT_TRUE(admListSuite->IndexEntry(list, 1)->isSeparator());
  EXPECT_EQ(admListSuite->IndexEntry(list, 1)->getID(), 1);
  EXPECT_EQ(admListSuite->IndexEntry(list, 2)->getID(), 9);
  // A popup list is 23 high with the dialog font and as wide as its widest entry + 32.
  const ADMRect popup = bounds(d, 6), box = bounds(d, 7);
  EXPECT_EQ(popup.bottom - popup.top, 23);
  ADMItemRef item = admDialogSuite->GetItem(d, 6);
  EXPECT_EQ(
      popup.right - popup.left,
      QXDM::fromDevice(
          std::max(16, QXDM::measureTextWidth(u"Gr\u00F6\u00DFe \u20AC", item->fontID)) + 32));
  EXPECT_EQ(box.right - box.left, 120);
  EXPECT_EQ(admListSuite->NumberOfEntries(admItemSuite->GetList(admDialogSuite->GetItem(d, 7))), 1);
  admDialogSuite->Destroy(d);
}

}  // namespace

namespace {

// Sizes far beyond any screen are held at the largest length instead of overflowing the
// layout's sums, and float settings beyond a float at the largest float.
TEST_F(LayoutBinding, HugeNumbersAreHeldAtTheirLimits) {
  const std::string huge(45, '8');  // beyond int32_t and float, not beyond double
  const std::string text =
      "layout huge { view dialog(name: \"Huge\", margin: " + huge + ", spacing: " + huge +
      ") { row(margin_left: -" + huge + ") { button(item_id: 1, name: \"A\", width: " + huge +
      ", height: 20); spin_edit(item_id: 2, min_value: -" + huge + ", max_value: " + huge +
      "); button(item_id: 3, name: \"B\", width: " + huge + "); } } }";
  std::string error;
  ADMDialogRef d = Eve::floatingLayoutText(plugin, "huge", text, 0, nullptr, 0, 0, &error);
  ASSERT_NE(d, nullptr) << error;
  const ADMRect a = bounds(d, 1);
  EXPECT_EQ(a.right - a.left, 100000);
  EXPECT_EQ(admItemSuite->GetMaxFloatValue(admDialogSuite->GetItem(d, 2)),
            std::numeric_limits<float>::max());
  // Shifted ids stay at the end of the range.
  error.clear();
  Eve::layoutTextIntoDialog(plugin, "layout i { view dialog() { button(item_id: 2147483647); } }",
                            d, nullptr, 100, &error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_NE(admDialogSuite->GetItem(d, std::numeric_limits<int32_t>::max()), nullptr);
  admDialogSuite->Destroy(d);
}

}  // namespace
