// The Rampwright panel in TracewiseNeo.aip: what it shows for the selected gradients, a
// typed origin and length written through the apparent geometry, one new gradient for two
// objects sharing one when reversed (the old one kept), Reset on a turned gradient, each
// command one named undo step.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HostLog.h"
#include "TempFolder.h"
#include "ToolFixture.h"
#include "host/ArtSuites.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "host/HostAppSuites.h"
#include "qxhost/Actions.h"
#include "qxhost/UI.h"

namespace {

class RampwrightPanel : public qxtest::TracewiseToolTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  HostGradientHandle twoStops() {
    const auto* gr = acquire<HostGradientSuite>();
    HostGradientHandle g = nullptr;
    EXPECT_EQ(gr->NewGradient(&g), 0);
    HostGradientStop s{};
    for (int16_t n = 0; n < 2; ++n) {
      EXPECT_EQ(gr->GetNthGradientStop(g, n, &s), 0);
      s.color.kind = colorkind::kThree;
      s.color.c.three = {n == 0 ? 1.0 : 0.0, 0, n == 0 ? 0.0 : 1.0};
      s.rampPoint = n == 0 ? 0 : 100;
      EXPECT_EQ(gr->SetNthGradientStop(g, n, &s), 0);
    }
    return g;
  }
  HostArtHandle filled(double x, HostGradientHandle g, HostRealMatrix m = {1, 0, 0, 1, 0, 0}) {
    const HostArtHandle a = newSquare(x, 100, 50);
    HostPathStyle s{};
    HostBool adv = 0;
    EXPECT_EQ(paths()->GetPathStyle(a, &s, &adv), 0);
    s.fillPaint = 1;
    s.fill.color = HostColor{};
    s.fill.color.kind = colorkind::kGradient;
    s.fill.color.c.gradient.gradient = g;
    s.fill.color.c.gradient.origin = {10, 20};
    s.fill.color.c.gradient.length = 50;
    s.fill.color.c.gradient.matrix = m;
    s.strokePaint = 0;
    EXPECT_EQ(paths()->SetPathStyle(a, &s), 0);
    EXPECT_EQ(art()->SetArtUserAttr(a, hostart::kTargeted | hostart::kSelected,
                                    hostart::kTargeted | hostart::kSelected),
              0);
    return a;
  }
  // An angle in degrees as a turn in [0, 360).
  static double turn(double degrees) {
    const double t = std::fmod(degrees, 360.0);
    return t < 0 ? t + 360 : t;
  }
  const HostPathStyleSuite* paths() { return acquire<HostPathStyleSuite>(); }
  HostGradientStyle fillOf(HostArtHandle a) {
    HostPathStyle s{};
    HostBool adv = 0;
    EXPECT_EQ(paths()->GetPathStyle(a, &s, &adv), 0);
    return s.fill.color.c.gradient;
  }
  bool panel(const std::string& steps) {
    return run("Orient Tool",
               "menu Rampwright Panel Menu Item\n"
               "broadcast AI Art Selection Changed Notifier\n" +
                   steps);
  }
};

TEST_F(RampwrightPanel, SharedGradientsShowOneOriginAndReverseIntoOneNewGradient) {
  start();
  const HostGradientHandle shared = twoStops();
  const HostArtHandle a = filled(0, shared), b = filled(100, shared);
  ASSERT_TRUE(
      panel("expect-panel-text Rampwright | 4 | 10 pt\n"
            "expect-panel-text Rampwright | 9 | 50 pt\n"
            "panel-item Rampwright | 25 | click\n"
            "expect-undo-text Undo Reverse Gradient\n"))
      << failures;
  const HostGradientHandle made = fillOf(a).gradient;
  EXPECT_NE(made, shared);
  EXPECT_EQ(fillOf(b).gradient, made);
  HostGradientStop first{};
  ASSERT_EQ(acquire<HostGradientSuite>()->GetNthGradientStop(shared, 0, &first), 0);
  EXPECT_GT(first.color.c.three.red, 0.5);  // the old gradient still starts red
  ASSERT_EQ(acquire<HostGradientSuite>()->GetNthGradientStop(made, 0, &first), 0);
  EXPECT_LT(first.color.c.three.red, 0.5);
}

TEST_F(RampwrightPanel, TypedOriginAndLengthGoThroughTheMatrix) {
  start();
  // Doubled: the stored origin (10, 20) shows at (20, 40), the length 50 as 100.
  const HostArtHandle a = filled(0, twoStops(), {2, 0, 0, 2, 0, 0});
  ASSERT_TRUE(
      panel("expect-panel-text Rampwright | 4 | 20 pt\n"
            "expect-panel-text Rampwright | 9 | 100 pt\n"
            "dialog-answer Rampwright Change Gradient Origin | 3 | click\n"
            "dialog-answer Rampwright Change Gradient Origin | 1 | click\n"
            "panel-item Rampwright | 4 | text 30\n"
            "expect-undo-text Undo Change Gradient Origin\n"
            "panel-item Rampwright | 9 | text 60\n"
            "expect-undo-text Undo Set Gradient Length/Radius\n"))
      << failures;
  // "Don't show again" was ticked: a second origin edit asks nothing.
  ASSERT_TRUE(run("Orient Tool", "panel-item Rampwright | 4 | text 30\n")) << failures;
  const HostGradientStyle g = fillOf(a);
  EXPECT_DOUBLE_EQ(g.origin.h, 15);
  EXPECT_DOUBLE_EQ(g.length, 30);
  // Reset: the matrix goes, the gradient looks the same.
  ASSERT_TRUE(run("Orient Tool",
                  "broadcast AI Art Selection Changed Notifier\n"
                  "panel-item Rampwright | 22 | click\n"
                  "expect-undo-text Undo Reset Gradient Transforms\n"))
      << failures;
  const HostGradientStyle reset = fillOf(a);
  EXPECT_EQ(reset.matrix.a, 1);
  EXPECT_EQ(reset.matrix.d, 1);
  EXPECT_DOUBLE_EQ(reset.origin.h, 30);
  EXPECT_DOUBLE_EQ(reset.length, 60);
}

TEST_F(RampwrightPanel, TheMenuRunsTheConversions) {
  start();
  filled(0, twoStops());
  ASSERT_TRUE(panel("flyout-entries Rampwright | shift\n")) << failures;
  EXPECT_EQ(
      qxtest::logCount(host, "flyout 'Rampwright' 3 'Gradient Fill to Lines (Keep Original)'"), 1);
  ASSERT_TRUE(run("Orient Tool",
                  "flyout-entries Rampwright\n"
                  "flyout Rampwright | 3\n"
                  "expect-undo-text Undo Gradient Fill to Lines\n"))
      << failures;
  EXPECT_EQ(qxtest::logCount(host, "flyout 'Rampwright' 3 'Gradient Fill to Lines'"), 1);
}

TEST_F(RampwrightPanel, TheSourceItemSwitchesToStrokesWhenOnlyAStrokeHasAGradient) {
  start();
  const HostArtHandle a = filled(0, twoStops());
  HostPathStyle s{};
  HostBool adv = 0;
  ASSERT_EQ(paths()->GetPathStyle(a, &s, &adv), 0);
  s.strokePaint = 1;
  s.stroke.color = s.fill.color;
  s.stroke.width = 2;
  s.fill.color = HostColor{};
  s.fill.color.kind = colorkind::kGray;
  ASSERT_EQ(paths()->SetPathStyle(a, &s), 0);
  // Fills only: nothing to edit, the length blank and disabled; a click on "Stroke:" (the
  // item's centre) edits the stroke's.
  EXPECT_FALSE(panel("panel-item Rampwright | 10 | click\n")) << "Fit to Art is off";
  ASSERT_TRUE(run("Orient Tool",
                  "panel-item Rampwright | 1 | click\n"
                  "expect-panel-text Rampwright | 9 | 50 pt\n"
                  "panel-item Rampwright | 10 | click\n"
                  "expect-undo-text Undo Fit Gradient To Art\n"))
      << failures;
  ASSERT_EQ(paths()->GetPathStyle(a, &s, &adv), 0);
  EXPECT_EQ(s.stroke.color.c.gradient.length, 0);
}

TEST_F(RampwrightPanel, ALengthBelowTheLimitWarnsAndUsesTheSmallestLength) {
  start();
  const HostArtHandle a = filled(0, twoStops());
  // 0.01 of 50 is below 0.1001 %: the smallest legal length, 0.05, and the warning once.
  ASSERT_TRUE(
      panel("dialog-answer Rampwright Change Gradient Length | 1 | click\n"
            "panel-item Rampwright | 9 | text 0.01\n"
            "expect-undo-text Undo Set Gradient Length/Radius\n"))
      << failures;
  EXPECT_NEAR(fillOf(a).length, 0.05, 1e-12);
  EXPECT_GE(qxtest::logCount(host, "Change Gradient Length"), 1) << "the warning was shown";
}

TEST_F(RampwrightPanel, PreferencesKeepTheCentreAndSwitchTheAngleMode) {
  start();
  const HostArtHandle a = filled(0, twoStops());
  // Entry 6 sits eighth, after two separators. Cancel keeps both switches.
  ASSERT_TRUE(
      panel("dialog-answer Rampwright Preferences | 6 | click\n"
            "dialog-answer Rampwright Preferences | 2 | click\n"
            "flyout-entries Rampwright\n"
            "flyout Rampwright | 8\n"
            "dialog-answer Rampwright Preferences | 5 | click\n"
            "dialog-answer Rampwright Preferences | 6 | click\n"
            "dialog-answer Rampwright Preferences | 1 | click\n"
            "flyout-entries Rampwright\n"
            "flyout Rampwright | 8\n"
            "panel-item Rampwright | 9 | text 30\n"
            "panel-item Rampwright | 15 | click\n"
            "expect-undo-text Undo Change Gradient Angle\n"))
      << failures;
  // 50 to 30 about the centre (35, 20): the origin moves 10 along, the angle turned by 45.
  const HostGradientStyle g = fillOf(a);
  EXPECT_NEAR(g.origin.h, 20, 1e-9);
  EXPECT_NEAR(g.origin.v, 20, 1e-9);
  EXPECT_NEAR(g.length, 30, 1e-9);
  EXPECT_NEAR(g.angle, 45, 1e-9);
}

// Reverse, Change with Shift (amount 45) and two Distributes recorded on one square and
// played on another: the played turn is the recorded -45 and the panel's amount stays 45;
// the plain Distribute's easing is hidden from its step, the Alt one's shown.
TEST_F(RampwrightPanel, RecordedCommandsPlayBackOnAnotherSelection) {
  start();
  const HostArtHandle a = filled(0, twoStops());
  qxhost::actions::clearRecorded();
  ASSERT_TRUE(
      panel("actions record\n"
            "panel-item Rampwright | 25 | click\n"
            "panel-item Rampwright | 11 | click alt\n"
            "panel-item Rampwright | 15 | click shift\n"
            "panel-item Rampwright | 24 | click\n"
            "dialog-answer Distribute Easing | 4 | text 20\n"
            "dialog-answer Distribute Easing | 1 | click\n"
            "panel-item Rampwright | 24 | click alt\n"
            "dialog-answer Rampwright Change Gradient Origin | 1 | click\n"
            "panel-item Rampwright | 4 | text 30\n"
            "actions stop\n"))
      << failures;
  const auto recorded = qxhost::actions::recorded();
  ASSERT_EQ(recorded.size(), 4u) << "the origin is not recorded";
  const char* const events[] = {"brivel_tracewise_grreverse", "brivel_tracewise_grchangeangle",
                                "brivel_tracewise_grdistribute", "brivel_tracewise_grdistribute"};
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(recorded[k].event, events[k]) << k;
  EXPECT_TRUE(recorded[0].hiddenKeys.empty());
  EXPECT_EQ(recorded[2].hiddenKeys, std::vector<uint32_t>{hostActionCode("ease")});
  EXPECT_TRUE(recorded[3].hiddenKeys.empty());
  EXPECT_NEAR(turn(fillOf(a).angle), 315, 1e-9);

  ASSERT_EQ(art()->SetArtUserAttr(a, hostart::kTargeted | hostart::kSelected, 0), 0);
  const HostArtHandle b = filled(100, twoStops());
  ASSERT_TRUE(run("Orient Tool",
                  "broadcast AI Art Selection Changed Notifier\n"
                  "actions play\n"
                  "expect-undo-text Undo Distribute Gradient Stops\n"))
      << failures;
  HostGradientStop first{};
  ASSERT_EQ(acquire<HostGradientSuite>()->GetNthGradientStop(fillOf(b).gradient, 0, &first), 0);
  EXPECT_LT(first.color.c.three.red, 0.5) << "reversed: blue first";
  EXPECT_NEAR(turn(fillOf(b).angle), 315, 1e-9);
  EXPECT_NEAR(turn(fillOf(a).angle), 315, 1e-9) << "the first square was not selected";
  ASSERT_TRUE(run("Orient Tool",
                  "broadcast AI Art Selection Changed Notifier\n"
                  "panel-item Rampwright | 15 | click\n"))
      << failures;
  EXPECT_NEAR(turn(fillOf(b).angle + 180), 180, 1e-9) << "the panel's amount is still 45";
}

// The set-point icon selects the Gradient Origin Setter; each click sets the point and the
// tool picked before comes back. Stored origin (10, 20), length 50, angle 0, no matrix: a
// plain click at (200, 300) puts the origin there (the linear-origin tip follows); Shift at (100,
// 100) puts the midpoint of origin and end there, the origin 25 to its left; with R held, a click
// straight above that centre turns the gradient to 90 degrees; Escape ends without a change.
TEST_F(RampwrightPanel, TheOriginSetterSetsOriginCentreAndAngleWithOneClick) {
  start();
  const HostArtHandle a = filled(0, twoStops());
  const auto* tools = acquire<HostToolSuite>(kHostToolSuite, kHostToolSuiteVersion);
  const auto toolName = [&] {
    HostToolHandle t = nullptr;
    const char* name = nullptr;
    EXPECT_EQ(tools->GetSelectedTool(&t), 0);
    if (t != nullptr) tools->GetToolName(t, &name);
    return std::string(name ? name : "");
  };
  ASSERT_TRUE(panel("panel-item Rampwright | 7 | click\n")) << failures;
  EXPECT_EQ(toolName(), "Gradient Origin Setter Tool");
  ASSERT_TRUE(run("Orient Tool",
                  "dialog-answer Rampwright Change Gradient Origin | 3 | click\n"
                  "dialog-answer Rampwright Change Gradient Origin | 1 | click\n"
                  "panel-item Rampwright | 7 | click\n" +
                      click(200, 300) + "expect-undo-text Undo Set Gradient Origin\n"))
      << failures;
  EXPECT_EQ(toolName(), "Orient Tool");
  HostGradientStyle g = fillOf(a);
  EXPECT_NEAR(g.origin.h, 200, 1e-9);
  EXPECT_NEAR(g.origin.v, 300, 1e-9);
  EXPECT_NEAR(g.length, 50, 1e-9);

  ASSERT_TRUE(run("Orient Tool", "panel-item Rampwright | 7 | click\n" + click(100, 100, "shift") +
                                     "expect-undo-text Undo Set Gradient Center\n"))
      << failures;
  g = fillOf(a);
  EXPECT_NEAR(g.origin.h, 75, 1e-9);
  EXPECT_NEAR(g.origin.v, 100, 1e-9);
  EXPECT_EQ(toolName(), "Orient Tool");

  ASSERT_TRUE(run("Orient Tool", "panel-item Rampwright | 7 | click\nkey r down\n" +
                                     click(100, 160) +
                                     "key r up\nexpect-undo-text Undo Set Gradient Angles\n"))
      << failures;
  g = fillOf(a);
  EXPECT_NEAR(turn(g.angle), 90, 1e-9);
  EXPECT_NEAR(g.length, 50, 1e-9);
  EXPECT_EQ(toolName(), "Orient Tool");

  ASSERT_TRUE(run("Orient Tool",
                  "panel-item Rampwright | 7 | click\nkey escape down\nhover 300 300\n"
                  "key escape up\n"))
      << failures;
  EXPECT_EQ(toolName(), "Orient Tool") << "Escape gives the tool back";
  const HostGradientStyle same = fillOf(a);
  EXPECT_EQ(same.origin.h, g.origin.h);
  EXPECT_EQ(same.origin.v, g.origin.v);
  EXPECT_EQ(same.angle, g.angle);
  ASSERT_TRUE(run("Orient Tool", click(20, 20))) << failures;
  EXPECT_EQ(fillOf(a).origin.h, g.origin.h) << "the next click is the Orient tool's";
}

// The unit fields follow the rulers: the length 50 pt shows as 17.639 mm once the units
// change to millimetres, where the length field's smallest value is 0.00283 pt (0.001 mm):
// a typed 0.0005 mm (0.00142 pt) is held at it, shown "0.003 pt" back in points (with the
// points' smallest value, 0.001 pt, it would show "0.001 pt").
// The host moved the art style's focus to another fill (here: the art's fill now holds a
// gradient of another length): the panel shows the focused fill's gradient at once.
TEST_F(RampwrightPanel, ShowsTheFocusedFillsGradientWhenTheFocusMoves) {
  start();
  const HostArtHandle a = filled(0, twoStops());
  ASSERT_TRUE(panel("expect-panel-text Rampwright | 9 | 50 pt\n")) << failures;
  HostPathStyle s{};
  HostBool adv = 0;
  ASSERT_EQ(paths()->GetPathStyle(a, &s, &adv), 0);
  s.fill.color.c.gradient.gradient = twoStops();
  s.fill.color.c.gradient.length = 80;
  ASSERT_EQ(paths()->SetPathStyle(a, &s), 0);
  ASSERT_TRUE(run("Orient Tool",
                  "broadcast AI Art Style Focus Changed Notifier\n"
                  "expect-panel-text Rampwright | 9 | 80 pt\n"))
      << failures;
}

TEST_F(RampwrightPanel, UnitFieldsFollowTheRulerUnits) {
  start();
  filled(0, twoStops());
  ASSERT_TRUE(
      panel("expect-panel-text Rampwright | 9 | 50 pt\n"
            "panel-item Rampwright | 9 | text 1\n"
            "ruler-units 5\n"
            "broadcast AI Document Ruler Unit Changed Notifier\n"
            "expect-panel-text Rampwright | 9 | 0.353 mm\n"
            "panel-item Rampwright | 9 | text 0.0005\n"
            "ruler-units 3\n"
            "broadcast AI Document Ruler Unit Changed Notifier\n"
            "expect-panel-text Rampwright | 9 | 0.003 pt\n"))
      << failures;
}

// The panel's Window item shows and hides it and carries a check mark exactly while it
// shows; Hide All and Show All of the Window menu hide and show it too.
TEST_F(RampwrightPanel, TheWindowItemAndShowAllFollowThePanel) {
  start();
  auto shown = [&] {
    for (HostPanelRef panel : qxhost::ui::panels())
      if (qxhost::ui::panelState(panel)->title == u"Rampwright")
        return qxhost::ui::panelState(panel)->shown;
    return false;
  };
  ASSERT_TRUE(run("Orient Tool",
                  "menus\n"
                  "expect-menu Rampwright Panel Menu Item unchecked\n"
                  "menu Rampwright Panel Menu Item\n"
                  "menus\n"
                  "expect-menu Rampwright Panel Menu Item checked\n"))
      << failures;
  EXPECT_TRUE(shown());
  ASSERT_TRUE(run("Orient Tool",
                  "menu QX Window Menu Hide All Item\n"
                  "menus\n"
                  "expect-menu Rampwright Panel Menu Item unchecked\n"))
      << failures;
  EXPECT_FALSE(shown());
  ASSERT_TRUE(run("Orient Tool",
                  "menu QX Window Menu Show All Item\n"
                  "menus\n"
                  "expect-menu Rampwright Panel Menu Item checked\n"))
      << failures;
  EXPECT_TRUE(shown());
  ASSERT_TRUE(run("Orient Tool",
                  "menu Rampwright Panel Menu Item\n"
                  "menus\n"
                  "expect-menu Rampwright Panel Menu Item unchecked\n"))
      << failures;
  EXPECT_FALSE(shown());
}

// The panel as the user sees it, with a red-to-blue fill selected: the source item's box
// round "Fill:", the origin, set-point, angle and aspect icons are drawn, the fill swatch
// runs from red on its left to blue on its right, and both panel icons are pictures of the
// module.
TEST_F(RampwrightPanel, ThePictureShowsTheIconsAndTheSwatchInTheStopsColours) {
  qxtest::TempFolder pictures{"rampwright-pictures"};
  ::setenv("QX_PICTURE_DIR", pictures.path().c_str(), 1);
  start();
  filled(0, twoStops());
  const bool played = panel("menu Rampwright Panel Menu Item\nmenu Rampwright Panel Menu Item\n");
  ::unsetenv("QX_PICTURE_DIR");
  ASSERT_TRUE(played) << failures;
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(rgba, w, h, (pictures.path() / "Rampwright-02.png").string()), 0u);
  ASSERT_EQ(w, 240u);
  ASSERT_GE(h, 203u);
  const unsigned t = h - 203;  // the banner row, when shown
  auto at = [&](unsigned x, unsigned y) { return &rgba[(y * w + x) * 4]; };
  const unsigned char* ground = at(236, t + 3);
  auto drawn = [&](unsigned left, unsigned top, unsigned right, unsigned bottom) {
    size_t n = 0;
    for (unsigned y = t + top; y < t + bottom; ++y)
      for (unsigned x = left; x < right; ++x) n += !std::equal(ground, ground + 3, at(x, y));
    return n;
  };
  EXPECT_GT(drawn(9, 10, 11, 34), 20u) << "the fill's box";
  EXPECT_GT(drawn(4, 39, 29, 64), 20u) << "the origin icon";
  EXPECT_GT(drawn(219, 45, 232, 60), 10u) << "the set-point icon";
  EXPECT_GT(drawn(6, 95, 27, 116), 20u) << "the angle icon";
  EXPECT_GT(drawn(133, 95, 154, 116), 20u) << "the aspect icon";
  // The swatch at (34, 4) of the source item, 70 x 16: its first and last columns.
  const unsigned char* first = at(36, t + 10 + 12);
  const unsigned char* last = at(34 + 67, t + 10 + 12);
  EXPECT_GT(first[0], 200);
  EXPECT_LT(first[2], 60) << "the first stop is red";
  EXPECT_GT(last[2], 200);
  EXPECT_LT(last[0], 60) << "the last stop is blue";
  qxhost::Module* module = host.find("TracewiseNeo");
  ASSERT_NE(module, nullptr);
  for (int id : {8174, 8674}) {
    const HMODULE base = static_cast<HMODULE>(module->moduleBase);
    const HRSRC found = FindResourceA(base, MAKEINTRESOURCEA(id), "PNGI");
    ASSERT_NE(found, nullptr) << "panel icon " << id;
    std::vector<unsigned char> icon;
    unsigned iw = 0, ih = 0;
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(base, found)));
    ASSERT_EQ(lodepng::decode(icon, iw, ih, bytes, SizeofResource(base, found)), 0u);
    EXPECT_EQ(iw, 20u);
    EXPECT_TRUE(std::any_of(icon.begin(), icon.end(), [](unsigned char c) { return c != 0; }));
  }
}

}  // namespace
