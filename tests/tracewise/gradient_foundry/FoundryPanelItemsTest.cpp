// The Gradient Foundry panel's menu and items in TracewiseNeo.aip: the menu's entries with
// separators after the stop commands, the builders and the pocket rows' entry; the spot
// colour warning's own tip.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "HostLog.h"
#include "PanelWindows.h"
#include "ToolFixture.h"
#include "qxhost/UI.h"

namespace {

class FoundryPanelItems : public qxtest::TracewiseToolTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
};

TEST_F(FoundryPanelItems, TheMenuHasItsSeparatorsAndTheSpotWarningItsTip) {
  start();
  ASSERT_TRUE(run("Orient Tool", "menu Gradient Foundry Panel Menu Item\n")) << failures;
  // The warning shows only over spot colours in the Adjust section: its window is shown
  // here by hand, so that its tooltip can be read as a user would meet it.
  HWND warning = qxtest::childItemWindow(qxtest::panelDialogWindow(u"Gradient Foundry"), 49);
  ASSERT_NE(warning, nullptr);
  ShowWindow(warning, SW_SHOW);
  EXPECT_TRUE(run("Orient Tool",
                  "expect-panel-tip Gradient Foundry | 49 | Stops with spot colors will not be "
                  "changed\n"))
      << failures;
  HostPanelRef shown = nullptr;
  for (HostPanelRef panel : qxhost::ui::panels())
    if (qxhost::ui::panelState(panel)->title == u"Gradient Foundry") shown = panel;
  ASSERT_NE(shown, nullptr);
  const auto* items = qxhost::ui::flyoutItems(qxhost::ui::panelState(shown)->menu);
  ASSERT_NE(items, nullptr);
  std::vector<std::u16string> seen;
  for (const qxhost::ui::FlyoutItem& i : *items) seen.push_back(i.separator ? u"-" : i.text);
  const std::vector<std::u16string> expected = {u"Combine Selected Stops",
                                                u"Stack Selected Stops",
                                                u"-",
                                                u"Swatches to Gradient...",
                                                u"Artwork Fills to Gradient...",
                                                u"Build Gradient From Lines...",
                                                u"-",
                                                u"Show Additional Pocket Rows",
                                                u"-",
                                                u"Reset Tip Dialogs",
                                                u"Gradient Foundry Preferences..."};
  EXPECT_EQ(seen, expected);
}

}  // namespace
