// The two fixed buttons of a panel dialog switched on and off, in a dialog the dialog
// manager builds from a layout: each call reaches its own item and no other.
#include <gtest/gtest.h>

#include <qxwin_test.h>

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

}  // namespace
}  // namespace tracewise
