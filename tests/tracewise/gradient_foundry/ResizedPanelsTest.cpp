// The banner row of TracewiseNeo's resizable panels follows a user's resize: widened to
// 600, the banner runs to 24 pixels short of the right edge and the help button fills
// those 24, both 16 high at the top.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "HostLog.h"
#include "PanelWindows.h"
#include "ToolFixture.h"
#include "qxhost/UI.h"

namespace {

// Opens three panels through their menu items, resizes each one and reads its banner row back from
// the real child windows. The teardown adds a check on the host log, so a case whose rectangles
// all match still fails if an operation was logged as 'UNIM'.
class ResizedPanels : public qxtest::TracewiseToolTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
};

TEST_F(ResizedPanels, TheBannerRowFollowsTheNewWidth) {
  struct Panel {
    const char16_t* title;
    const char* menu;
  };
  const Panel panels[] = {{u"Gradient Foundry", "Gradient Foundry Panel Menu Item"},
                          {u"Rampwright", "Rampwright Panel Menu Item"},
                          {u"QX Layer Comps", "QX Layer Comps Panel Menu Item"}};
  start();
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.menu);
    ASSERT_TRUE(run("Orient Tool", std::string("menu ") + p.menu + "\n")) << failures;
    HostPanelRef shown = nullptr;
    // The title links the two sides: it picks the host panel to resize here and finds the dialog
    // window in the lambda below.
    for (HostPanelRef panel : qxhost::ui::panels())
      if (qxhost::ui::panelState(panel)->title == p.title) shown = panel;
    ASSERT_NE(shown, nullptr);
    const auto place = [&](int id) {
      // The -1 edges stay when the item has no window, which is what the check before the resize
      // looks for.
      RECT r{-1, -1, -1, -1};
      if (HWND w = qxtest::childItemWindow(qxtest::panelDialogWindow(p.title), id)) {
        GetWindowRect(w, &r);
        // GetWindowRect gives screen coordinates; mapping both corners into the parent makes the
        // result independent of where the panel floats.
        MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
      }
      return r;
    };
    ASSERT_NE(place(99).right, -1) << "the banner is made";
    qxhost::ui::resizePanel(shown, 600, 300);
    const RECT banner = place(99), help = place(100);
    EXPECT_EQ(banner.left, 0);
    EXPECT_EQ(banner.top, 0);
    EXPECT_EQ(banner.right, 576);
    EXPECT_EQ(banner.bottom, 16);
    EXPECT_EQ(help.left, 576);
    EXPECT_EQ(help.top, 0);
    EXPECT_EQ(help.right, 600);
    EXPECT_EQ(help.bottom, 16);
  }
}

}  // namespace
