// The two fixed buttons of a panel dialog switched on and off, in a dialog the dialog
// manager builds from a layout: each call reaches its own item and no other.
#include <gtest/gtest.h>

#include <qxwin_test.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "eve/Layout.h"
#include "tracewise/toolbase/PanelOperations.h"

namespace tracewise {
namespace {

constexpr const char* kButtons =
    "layout buttons\n{\n\tview dialog(name: \"Buttons\", margin: 10, placement: place_column)\n\t{\n"
    "\t\tbutton(item_id: 6, name: \"Six\", width: 60);\n"
    "\t\tbutton(item_id: 7, name: \"Seven\", width: 60);\n"
    "\t\tbutton(item_id: 8, name: \"Eight\", width: 60);\n"
    "\t\tbutton(item_id: 2, name: \"Cancel\", width: 60);\n"
    "\t\tbutton(item_id: 1, name: \"OK\", width: 60);\n\t}\n}\n";

class PanelDialog : public qxdmtest::DialogTest {};

TEST_F(PanelDialog, EachCallSwitchesItsOwnItem) {
  // The enabled states of items 6, 7 and 8 after each step.
  std::vector<std::vector<bool>> states;
  auto init = [&](ADMDialogRef d) -> ADMErr {
    auto record = [&] {
      std::vector<bool> s;
      for (int32_t id : {6, 7, 8})
        s.push_back(admItemSuite->IsEnabled(admDialogSuite->GetItem(d, id)));
      states.push_back(s);
    };
    record();
    enableDialogItem8(d, false);
    record();
    enableDialogItem7(d, false);
    record();
    enableDialogItem8(d, true);
    record();
    return 0;
  };
  qxdmtest::runSoon([] { qxwinInjectKey(VK_ESCAPE, TRUE); });
  EXPECT_EQ(Eve::runModalLayoutText(plugin, "buttons", kButtons, init), 2);
  const std::vector<std::vector<bool>> expected = {
      {true, true, true}, {true, true, false}, {true, false, false}, {true, false, true}};
  EXPECT_EQ(states, expected);
  // A dialog without them, or none at all, is left alone.
  enableDialogItem7(nullptr, false);
  enableDialogItem8(nullptr, true);
}

constexpr const char* kList =
    "layout entries\n{\n\tview dialog(name: \"List\", margin: 10, placement: place_column)\n\t{\n"
    "\t\tlistbox(item_id: 3, width: 300, height: 300);\n"
    "\t\tbutton(item_id: 2, name: \"Cancel\", width: 60);\n"
    "\t\tbutton(item_id: 1, name: \"OK\", width: 60);\n\t}\n}\n";

// What the entry draw procedure writes, through the dialog manager's own drawer.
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

#ifdef TRACEWISE_MODULE
TEST_F(PanelDialog, OperationEntriesShowTheirNamesFromTheStringList) {
  // The dialog belongs to the module (loaded, not started), whose strings it reads.
  qxhost::Module* module = host.load(TRACEWISE_MODULE);
  ASSERT_NE(module, nullptr);
  // The dialog manager's drawer, with text and colour calls recorded on the way through.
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
  // Entries in the order 12, 0, 4, and one id past the list.
  const int32_t ids[] = {12, 0, 4, 13};
  auto init = [&](ADMDialogRef d) -> ADMErr {
    ADMListRef list = admItemSuite->GetList(admDialogSuite->GetItem(d, 3));
    admListSuite->SetDrawProc(list, drawOperationListEntry);
    for (int32_t i = 0; i < 4; ++i)
      admEntrySuite->SetID(admListSuite->InsertEntry(list, i), ids[i]);
    return 0;
  };
  qxdmtest::runSoon([] { qxwinInjectKey(VK_ESCAPE, TRUE); });
  EXPECT_EQ(Eve::runModalLayoutText(module->ref, "entries", kList, init), 2);
  admDrawerSuite = real;
  const char* want[] = {"Scale Strokes...", "Guide Through Points", "Center-Center Objects"};
  ASSERT_GE(drawnTexts().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(drawnTexts()[i].text, want[i]);
    EXPECT_EQ(drawnTexts()[i].color, 15);
    EXPECT_EQ(drawnTexts()[i].rect.right - drawnTexts()[i].rect.left, 234);
  }
  // The entry past the names draws its default look only.
  for (const DrawnText& t : drawnTexts()) EXPECT_FALSE(t.text.empty());
  EXPECT_EQ(drawnTexts().size() % 3, 0u);
  host.unload(*module);
}
#endif

}  // namespace
}  // namespace tracewise
