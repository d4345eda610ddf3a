// The shared list and rename-dialog routines, in dialogs the dialog manager builds for the
// Pathmend module (loaded, not started), whose string list of operation names they read.
#include <gtest/gtest.h>

#include <qxwin_test.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "eve/Layout.h"
#include "products/shared/ListDialogRoutines.h"

namespace {

class ListDialogRoutines : public qxdmtest::DialogTest {};

constexpr const char* kList =
    "layout entries\n{\n\tview dialog(name: \"List\", margin: 10, placement: place_column)\n\t{\n"
    "\t\tlistbox(item_id: 3, width: 240, height: 300);\n"
    "\t\tbutton(item_id: 2, name: \"Cancel\", width: 60);\n"
    "\t\tbutton(item_id: 1, name: \"OK\", width: 60);\n\t}\n}\n";

struct DrawnText {
  std::string text;
  ADMRect rect;
  int32_t color;
};
std::vector<DrawnText>& drawnTexts() {
  static std::vector<DrawnText> list;
  return list;
}
int32_t& lastColor() {
  static int32_t c = -1;
  return c;
}

// Entries whose ids are operation numbers draw the names the profile editor lists (the
// operation table's titles, written out here by hand); an id past the 22 operations draws
// its default look only.
TEST_F(ListDialogRoutines, OperationEntriesDrawTheirNamesFromTheModulesStringList) {
  qxhost::Module* module = host.load(PATHMEND_MODULE);
  ASSERT_NE(module, nullptr);
  ADMDrawerSuite* real = admDrawerSuite;
  static ADMDrawerSuite* forward = nullptr;
  forward = real;
  ADMDrawerSuite recording = *real;
  recording.SetADMColor = [](ADMDrawerRef d, int32_t c) {
    lastColor() = c;
    forward->SetADMColor(d, c);
  };
  recording.DrawTextLeft = [](ADMDrawerRef d, const char* t, const ADMRect* r) {
    drawnTexts().push_back({t, *r, lastColor()});
    forward->DrawTextLeft(d, t, r);
  };
  admDrawerSuite = &recording;
  drawnTexts().clear();
  const int32_t ids[] = {21, 0, 18, 15, 22};
  int32_t rowWidth = 0;
  auto init = [&](ADMDialogRef d) -> ADMErr {
    ADMListRef list = admItemSuite->GetList(admDialogSuite->GetItem(d, 3));
    admListSuite->SetDrawProc(list, qxshared::drawOperationListEntry);
    for (int32_t i = 0; i < 5; ++i)
      admEntrySuite->SetID(admListSuite->InsertEntry(list, i), ids[i]);
    ADMRect r{};
    admEntrySuite->GetLocalRect(admListSuite->IndexEntry(list, 0), &r);
    rowWidth = r.right - r.left;
    return 0;
  };
  qxdmtest::runSoon([] { qxwinInjectKey(VK_ESCAPE, TRUE); });
  Eve::runModalLayoutText(module->ref, "entries", kList, init);
  admDrawerSuite = real;
  const char* want[] = {"Remove Unnecessary Handles", "Remove Stray Points", "Axis Align Paths",
                        "Close Barely-Open Paths"};
  ASSERT_GE(drawnTexts().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(drawnTexts()[i].text, want[i]);
    EXPECT_EQ(drawnTexts()[i].color, 15);
    EXPECT_EQ(drawnTexts()[i].rect.right - drawnTexts()[i].rect.left, rowWidth - 3);
  }
  EXPECT_EQ(drawnTexts().size() % 4, 0u) << "the entry past the names draws no text";
  EXPECT_EQ(qxshared::operationListName(module->ref, 22), "");
  EXPECT_EQ(qxshared::operationListName(module->ref, -1), "");
  EXPECT_EQ(qxshared::operationListName(module->ref, 9), "Remove Off-Artboard Art");
  host.unload(*module);
}

constexpr const char* kRename =
    "layout rename\n{\n\tview dialog(name: \"Rename\", margin: 10, placement: place_column)\n\t{\n"
    "\t\tstatic_text(item_id: 3, name: \"\", width: 300);\n"
    "\t\tstatic_text(item_id: 4, name: \"New Name:\");\n"
    "\t\tedit_text(item_id: 5, width: 220);\n"
    "\t\tstatic_text(item_id: 6, name: \"!\");\n"
    "\t\tstatic_text(item_id: 7, name: \"a message\", width: 300);\n"
    "\t\tbutton(item_id: 2, name: \"Cancel\", width: 60);\n"
    "\t\tbutton(item_id: 1, name: \"OK\", width: 60);\n\t}\n}\n";

void checkName(ADMItemRef, ADMNotifierRef) {}

// The rename dialog's items as the routine leaves them.
TEST_F(ListDialogRoutines, TheRenameDialogShowsTheOldNameReadyToBeTypedOver) {
  std::u16string original, field;
  int32_t maxLength = 0;
  bool iconShown = true, messageShown = true, fieldActive = false;
  ADMItemNotifyProc okProc = nullptr, fieldProc = nullptr, cancelProc = nullptr;
  auto init = [&](ADMDialogRef d) -> ADMErr {
    qxshared::initRenameDialog(d, u"Brochure \u00e9t\u00e9", checkName);
    const auto text = [&](int32_t id) {
      char16_t buffer[128] = {};
      admItemSuite->GetTextW(admDialogSuite->GetItem(d, id), buffer, 128);
      return std::u16string(buffer);
    };
    original = text(3);
    field = text(5);
    ADMItemRef name = admDialogSuite->GetItem(d, 5);
    maxLength = admItemSuite->GetMaxTextLength(name);
    fieldActive = admItemSuite->IsActive(name) != 0;
    iconShown = admItemSuite->IsVisible(admDialogSuite->GetItem(d, 6)) != 0;
    messageShown = admItemSuite->IsVisible(admDialogSuite->GetItem(d, 7)) != 0;
    okProc = admItemSuite->GetNotifyProc(admDialogSuite->GetItem(d, 1));
    fieldProc = admItemSuite->GetNotifyProc(name);
    cancelProc = admItemSuite->GetNotifyProc(admDialogSuite->GetItem(d, 2));
    return 0;
  };
  qxdmtest::runSoon([] { qxwinInjectKey(VK_ESCAPE, TRUE); });
  Eve::runModalLayoutText(plugin, "rename", kRename, init);
  EXPECT_EQ(original, u"Original Name: Brochure \u00e9t\u00e9");
  EXPECT_EQ(field, u"Brochure \u00e9t\u00e9");
  EXPECT_EQ(maxLength, 64);
  EXPECT_TRUE(fieldActive);
  EXPECT_FALSE(iconShown);
  EXPECT_FALSE(messageShown);
  EXPECT_EQ(okProc, &checkName);
  EXPECT_EQ(fieldProc, &checkName);
  EXPECT_NE(cancelProc, &checkName);
}

}  // namespace
