// Tweakdock's panel in the headless host beside the core module, worked through its
// windows as a user works it: the panel's height for each set of rows, the dial drawn
// along the constrain angle, the presets with Shift and Alt, the value dialogs, the guide
// buttons and the flyout menu, each checked in the host's preferences and views.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <unistd.h>
#include <windows.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "BannerRow.h"
#include "OwnAppData.h"
#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "qxhost/Actions.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxwin_test.h"

namespace {

namespace fs = std::filesystem;

class TweakdockPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("tweakdock_panel_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    const void* p = nullptr;
    host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p);
    prefs = static_cast<const HostPreferenceSuite*>(p);
  }
  void TearDown() override {
    host.shutdownAll();
    qxhost::doc::Model::current().clear();  // the documents outlive the host
    fs::remove_all(folder);
  }

  // The module and the core module on a host that rotates views.
  void start(int32_t major = 26, int32_t minor = 0) {
    qxhost::ui::setAppVersion(major, minor);
    ASSERT_NE(host.load(QXHUB_MODULE), nullptr);
    ASSERT_NE(host.load(TWEAKDOCK_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0);
  }
  // A drawing in the given ruler units (the host's codes: 0 points, 5 millimetres).
  std::string drawing(int units) {
    const fs::path file = folder / ("drawing" + std::to_string(units) + ".svg");
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                           "xmlns:qx=\"urn:qx:host-document:1\" width=\"400\" height=\"300\">"
                           "<rect id=\"r\" x=\"20\" y=\"20\" width=\"100\" height=\"60\"/>"
                           "<metadata><qx:document version=\"1\" name=\"d\" rulerUnits=\""
                        << units << "\"/></metadata></svg>\n";
    return file.string();
  }
  bool play(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    qxhost::actions::addActionCommands(sc);
    const bool ok = sc.run(host, script);
    failures.clear();
    for (const auto& f : sc.failures()) failures += f + "\n";
    return ok;
  }
  void putReal(const char* key, double v) { prefs->PutRealPreference("Tweakdock", key, v); }
  void putFlag(const char* key, bool v) { prefs->PutBooleanPreference("Tweakdock", key, v); }

  // The panel's picture, saved and read back (RGBA rows, top first).
  struct Picture {
    std::vector<unsigned char> rgba;
    unsigned w = 0, h = 0;
    bool red(unsigned x, unsigned y) const {
      const unsigned char* p = &rgba[(size_t(y) * w + x) * 4];
      return p[0] > 180 && p[1] < 90 && p[2] < 90;
    }
  };
  Picture panelPicture() {
    const std::string file = (folder / "panel.png").string();
    Picture p;
    EXPECT_TRUE(play("save-panel Tweakdock | " + file + "\n")) << failures;
    EXPECT_EQ(lodepng::decode(p.rgba, p.w, p.h, file), 0u);
    return p;
  }

  qxtest::OwnAppData appData;
  qxhost::Host host;
  const HostPreferenceSuite* prefs = nullptr;
  fs::path folder;
  std::string failures;
};

// The rows by their switches, with and without banners, against the heights the rows add
// up to: 3 at the top, the constrain row 83 (75 when it is alone), the keyboard row 58 (50
// when it is last), the guides row 27 (3 of it without the row), 16 more with banners.
TEST_F(TweakdockPanel, TheHeightFollowsTheRows) {
  struct Case {
    bool constrain, keyboard, guides;
    int height;
  };
  const Case cases[] = {{true, true, true, 171},  {true, false, false, 81},
                        {false, false, true, 30}, {true, true, false, 139},
                        {true, false, true, 113}, {false, true, true, 88},
                        {false, true, false, 56}};
  for (bool banners : {false, true})
    for (const Case& c : cases) {
      qxhost::Host fresh;  // each set of switches is read at start-up
      const void* p = nullptr;
      fresh.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p);
      const auto* store = static_cast<const HostPreferenceSuite*>(p);
      store->PutBooleanPreference(nullptr, "BrivelPanelBanners", banners);
      store->PutBooleanPreference("Tweakdock", "WKShowConstrain", c.constrain);
      store->PutBooleanPreference("Tweakdock", "WKShowKeyboard", c.keyboard);
      store->PutBooleanPreference("Tweakdock", "WKShowGuidesGrid", c.guides);
      ASSERT_NE(fresh.load(QXHUB_MODULE), nullptr);
      ASSERT_NE(fresh.load(TWEAKDOCK_MODULE), nullptr);
      ASSERT_EQ(fresh.startAll(), 0);
      qxhost::Scenario sc;
      qxhost::ui::addUICommands(sc);
      ASSERT_TRUE(sc.run(fresh, "menu Tweakdock Panel Menu Item\n"));
      // The panel's dialog inside the host's panel window (which keeps a height of its
      // own at least).
      int height = -1;
      for (HostPanelRef panel : qxhost::ui::panels())
        if (const auto* state = qxhost::ui::panelState(panel);
            state != nullptr && state->title == u"Tweakdock" && state->window != nullptr)
          if (HWND dialog = GetWindow(static_cast<HWND>(state->window), GW_CHILD)) {
            RECT r{};
            GetClientRect(dialog, &r);
            height = r.bottom - r.top;
          }
      EXPECT_EQ(height, c.height + (banners ? 16 : 0))
          << c.constrain << c.keyboard << c.guides << " banners " << banners;
      fresh.shutdownAll();
    }
}

// The dial's red indicator runs 30 degrees counter-clockwise from the positive x axis:
// red along that direction from the dial's centre, none along its mirror image.
TEST_F(TweakdockPanel, TheDialPointsAlongTheConstrainAngle) {
  start();
  ASSERT_TRUE(play("open " + drawing(0) +
                   "\nmenu Tweakdock Panel Menu Item\n"
                   "preference constrain/angle 30.0\n"))
      << failures;
  const Picture p = panelPicture();
  // The dial's centre: the item's left (9 beside the lock switch) and top (6 under the
  // 16 of the banner) plus 19.5.
  const double cx = 9 + 19.5, cy = 16 + 6 + 19.5;
  int along = 0, mirrored = 0;
  for (double r = 6; r <= 16; r += 1) {
    const double a = 30 * std::numbers::pi / 180;
    along += p.red(static_cast<unsigned>(cx + r * std::cos(a)),
                   static_cast<unsigned>(cy - r * std::sin(a)));
    mirrored += p.red(static_cast<unsigned>(cx + r * std::cos(a)),
                      static_cast<unsigned>(cy + r * std::sin(a)));
  }
  EXPECT_GE(along, 9);
  EXPECT_EQ(mirrored, 0);
}

TEST_F(TweakdockPanel, ShiftTurnsAnAnglePresetByHalfATurnWithoutWrappingBelowZero) {
  putReal("WKAngle1", 270);
  putReal("WKAngle2", 90);
  putFlag("WKAngle2N", true);
  putReal("WKAngle3", 300);
  putFlag("WKAngle3N", true);
  start();
  EXPECT_TRUE(play("open " + drawing(0) +
                   "\nmenu Tweakdock Panel Menu Item\n"
                   "panel-item Tweakdock | 6 | click shift\n"
                   "expect-preference constrain/angle 90\n"
                   "expect-preference constrain/sin 1\n"
                   "panel-item Tweakdock | 7 | click shift\n"
                   "expect-preference constrain/angle 90\n"
                   "panel-item Tweakdock | 8 | click shift\n"
                   "expect-preference constrain/angle -120\n"
                   "panel-item Tweakdock | 8 | click\n"
                   "expect-preference constrain/angle -300\n"
                   "panel-item Tweakdock | 4 | click\n"
                   "expect-preference constrain/angle 0\n"
                   "expect-preference constrain/cos 1\n"))
      << failures;
}

// A whole turn is taken off from 360 on: 180 turned by half a turn is 0, not 360; 179.5
// stays 359.5.
TEST_F(TweakdockPanel, ShiftTakesAWholeTurnOffFrom360On) {
  putReal("WKAngle1", 180);
  putReal("WKAngle2", 179.5);
  start();
  EXPECT_TRUE(play("open " + drawing(0) +
                   "\nmenu Tweakdock Panel Menu Item\n"
                   "panel-item Tweakdock | 6 | click shift\n"
                   "expect-preference constrain/angle 0\n"
                   "expect-preference constrain/cos 1\n"
                   "panel-item Tweakdock | 7 | click shift\n"
                   "expect-preference constrain/angle 359.5\n"))
      << failures;
}

TEST_F(TweakdockPanel, ShiftTimesAnIncrementByTenUpToEighteenInches) {
  putReal("WKIncrementPoints1", 216);
  start();
  EXPECT_TRUE(play("open " + drawing(0) +
                   "\nmenu Tweakdock Panel Menu Item\n"
                   "panel-item Tweakdock | 14 | click shift\n"
                   "expect-preference cursorKeyLength 120\n"
                   "panel-item Tweakdock | 13 | click shift\n"
                   "expect-preference cursorKeyLength 1296\n"
                   "panel-item Tweakdock | 12 | click\n"
                   "expect-preference cursorKeyLength 1\n"))
      << failures;
}

// Alt opens the custom dialog: nothing is written until its OK, which writes the value,
// keeps it as the preset and relabels the button.
TEST_F(TweakdockPanel, AltSetsACustomPresetOnlyWithOK) {
  start();
  ASSERT_TRUE(play("open " + drawing(0) +
                   "\nmenu Tweakdock Panel Menu Item\n"
                   "panel-item Tweakdock | 4 | click\n"
                   "dialog-answer Enter Custom Angle | 4 | text 45\n"
                   "dialog-answer Enter Custom Angle | 2 | click\n"
                   "panel-item Tweakdock | 7 | click alt\n"
                   "expect-preference constrain/angle 0\n"
                   "dialog-answer Enter Custom Angle | 4 | text 45\n"
                   "dialog-answer Enter Custom Angle | 1 | click\n"
                   "panel-item Tweakdock | 7 | click alt\n"
                   "expect-preference constrain/angle 45\n"
                   "panel-item Tweakdock | 4 | click\n"
                   "panel-item Tweakdock | 7 | click\n"
                   "expect-preference constrain/angle 45\n"))
      << failures;
}

// The custom angle keeps to a whole turn either way: both ends are taken as typed, a value
// beyond them is brought to the nearer end.
TEST_F(TweakdockPanel, ACustomAngleKeepsToAWholeTurnEitherWay) {
  start();
  ASSERT_TRUE(play("open " + drawing(0) +
                   "\nmenu Tweakdock Panel Menu Item\n"
                   "dialog-answer Enter Custom Angle | 4 | text 360\n"
                   "dialog-answer Enter Custom Angle | 1 | click\n"
                   "panel-item Tweakdock | 6 | click alt\n"
                   "expect-preference constrain/angle 360\n"
                   "dialog-answer Enter Custom Angle | 4 | text -360\n"
                   "dialog-answer Enter Custom Angle | 1 | click\n"
                   "panel-item Tweakdock | 7 | click alt\n"
                   "expect-preference constrain/angle -360\n"
                   "dialog-answer Enter Custom Angle | 4 | text 400\n"
                   "dialog-answer Enter Custom Angle | 1 | click\n"
                   "panel-item Tweakdock | 8 | click alt\n"
                   "expect-preference constrain/angle 360\n"))
      << failures;
}

// Hiding the guides with "Lock Guides When Hidden" on locks them through the host's own
// event; unlocking them with the switch on shows them again.
TEST_F(TweakdockPanel, HiddenGuidesAreLockedWhenTheSwitchSaysSo) {
  putFlag("WKLockHiddenGuides", true);
  start();
  ASSERT_TRUE(play("open " + drawing(0) +
                   "\nmenu Tweakdock Panel Menu Item\n"
                   "preference editableGuides true\n"))
      << failures;
  const void* v = nullptr;
  host.basicSuite()->AcquireSuite(HostDocumentViewSuite::kName, HostDocumentViewSuite::kVersion,
                                  &v);
  const auto* views = static_cast<const HostDocumentViewSuite*>(v);
  HostDocumentView view = nullptr;
  ASSERT_EQ(views->GetNthDocumentView(0, &view), 0);
  ASSERT_EQ(views->SetShowGuides(view, 1), 0);
  EXPECT_TRUE(
      play("panel-item Tweakdock | 17 | click\n"
           "expect-preference editableGuides false\n"
           "expect-log broadcast 'AI Command Notifier: After Show/Hide Guides'\n"))
      << failures;
  HostBool shown = 1;
  views->GetShowGuides(view, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(
      play("panel-item Tweakdock | 18 | click\n"
           "expect-preference editableGuides true\n"))
      << failures;
  views->GetShowGuides(view, &shown);
  EXPECT_EQ(shown, 1);
}

TEST_F(TweakdockPanel, WithoutADocumentTheGuideButtonsAreHidden) {
  start();
  EXPECT_TRUE(play("menu Tweakdock Panel Menu Item\n")) << failures;
  EXPECT_FALSE(play("panel-item Tweakdock | 17 | click\n"));
  EXPECT_NE(failures.find("shows no item 17"), std::string::npos) << failures;
  EXPECT_TRUE(play("open " + drawing(0) + "\npanel-item Tweakdock | 20 | click\n")) << failures;
}

// Restore Defaults in a drawing in millimetres: the angle 0 and the first preset of the
// millimetre row, 1 mm.
TEST_F(TweakdockPanel, RestoreDefaultsWritesTheFirstPresetOfTheRulerUnits) {
  putReal("WKIncrementMillimeters0", 50);
  start();
  EXPECT_TRUE(play("open " + drawing(5) +
                   "\nmenu Tweakdock Panel Menu Item\n"
                   "preference constrain/angle 12.5\n"
                   "flyout Tweakdock | 1\n"
                   "expect-preference constrain/angle 0\n"
                   "expect-preference cursorKeyLength 2.834645669291339\n"))
      << failures;
}

// A resized panel keeps its help button in the top-right corner, 24 by 16, and the banner
// across the rest of the top.
TEST_F(TweakdockPanel, AResizeKeepsTheHelpButtonTopRight) {
  start();
  ASSERT_TRUE(play("menu Tweakdock Panel Menu Item\n")) << failures;
  HostPanelRef panel = qxtest::panelTitled(u"Tweakdock");
  ASSERT_NE(panel, nullptr);
  qxtest::resizeAndExpectBannerRow(panel, 320, 200);
}

std::string shellRequests() {
  char buffer[4096] = {};
  qxwinTakeShellRequests(buffer, sizeof buffer);
  return buffer;
}

// The About box (layout 16018): "My Account" opens the maker's account page, "Learn" the
// product's page, "Close" nothing.
TEST_F(TweakdockPanel, TheAboutBoxOpensTheAccountAndLearnPages) {
  start();
  shellRequests();
  ASSERT_TRUE(
      play("dialog-answer Tweakdock About | 5 | click\n"
           "menu Tweakdock About Menu Item\n"))
      << failures;
  EXPECT_NE(shellRequests().find("https://www.brivelgraphics.com/myaccount"), std::string::npos);
  ASSERT_TRUE(
      play("dialog-answer Tweakdock About | 1 | click\n"
           "menu Tweakdock About Menu Item\n"))
      << failures;
  EXPECT_NE(shellRequests().find("0d94bafb-a94d-411e-9a38-977cbf2e551f"), std::string::npos);
  ASSERT_TRUE(
      play("dialog-answer Tweakdock About | 2 | click\n"
           "menu Tweakdock About Menu Item\n"))
      << failures;
  EXPECT_EQ(shellRequests(), "");
}

// The flyout menu as it opens: "Use Dark Graph Backgrounds" only in a dark interface,
// the opacity entry only outside an isolation, the two switches checked as they are.
TEST_F(TweakdockPanel, TheFlyoutMenuEnablesItsEntriesByTheirRules) {
  prefs->PutBooleanPreference(nullptr, "BrivelAutoshowPanels", 0);
  start();
  ASSERT_TRUE(play("open " + drawing(0) + "\nmenu Tweakdock Panel Menu Item\n")) << failures;
  HostFlyoutMenuRef menu = nullptr;
  for (HostPanelRef p : qxhost::ui::panels())
    if (const auto* state = qxhost::ui::panelState(p); state && state->title == u"Tweakdock")
      menu = state->menu;
  ASSERT_NE(menu, nullptr);
  auto entry = [&](size_t number) {
    const auto* items = qxhost::ui::flyoutItems(menu);
    EXPECT_TRUE(items != nullptr && items->size() >= number);
    return items != nullptr && items->size() >= number ? (*items)[number - 1]
                                                       : qxhost::ui::FlyoutItem{};
  };
  struct Case {
    const char* script;
    bool darkEnabled, opacityEnabled;
  };
  const Case cases[] = {
      {"theme light\n", false, true},
      {"theme dark\n", true, true},
      {"isolate r\n", true, false},
      {"isolate exit\ntheme light\n", false, true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(play(std::string(c.script) + "flyout-entries Tweakdock\n")) << failures;
    EXPECT_EQ(entry(4).enabled, c.darkEnabled) << c.script;
    EXPECT_EQ(entry(6).enabled, c.opacityEnabled) << c.script;
    EXPECT_FALSE(entry(3).marked) << "autoshow is off";
    EXPECT_TRUE(entry(4).marked) << "dark graphs are on";
  }
}

}  // namespace
