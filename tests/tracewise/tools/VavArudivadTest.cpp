// The Vav Arudivad panel in TracewiseNeo.aip: made by its menu item, its Cycle Down button
// moves three targeted squares each onto the next one's centre in the host's art-set order;
// with Use Existing Bounding Boxes a zero-height line refuses with the alert and nothing
// moves; a release on the orientation picker chooses the ninth under it, and the switch is
// recorded; a played recording uses its own settings and leaves the panel's; every press
// asks the companion application for the operation's topic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "ToolFixture.h"
#include "host/ActionSuites.h"
#include "host/ArtSuites.h"
#include "qxhost/Actions.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"

namespace {

class VavArudivad : public qxtest::TracewiseToolTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  bool panel(const std::string& steps) {
    return run("Orient Tool", "command Select All\nmenu Vav Arudivad Panel Menu Item\n" + steps);
  }
  HostArtHandle target(std::vector<HostRealPoint> points, bool closed) {
    HostArtHandle a = newPath(points, closed);
    // Targeted now; selected by the user's Select All, which the panel hears of.
    art()->SetArtUserAttr(a, hostart::kTargeted, hostart::kTargeted);
    return a;
  }
  std::vector<HostArtHandle> setOrder() {
    const auto* sets = acquire<HostArtSetSuite>();
    HostArtSet set = nullptr;
    size_t n = 0;
    const HostMatchingArtSpec spec{hostart::kAny, hostart::kTargeted, hostart::kTargeted};
    sets->NewArtSet(&set);
    sets->MatchingArtSet(&spec, 1, set);
    sets->CountArtSet(set, &n);
    std::vector<HostArtHandle> out(n);
    for (size_t i = 0; i < n; ++i) sets->IndexArtSet(set, i, &out[i]);
    sets->DisposeArtSet(&set);
    return out;
  }
  // {left, top, right, bottom} of a straight-sided shape's anchors.
  HostRealRect box(HostArtHandle a) {
    bool closed = false;
    const std::vector<HostPathSegment> s = segments(a, closed);
    HostRealRect r{s[0].p.h, s[0].p.v, s[0].p.h, s[0].p.v};
    for (const HostPathSegment& x : s) {
      r.left = std::min(r.left, x.p.h), r.right = std::max(r.right, x.p.h);
      r.bottom = std::min(r.bottom, x.p.v), r.top = std::max(r.top, x.p.v);
    }
    return r;
  }
  void threeSquares() {
    target({{10, 40}, {40, 40}, {40, 10}, {10, 10}}, true);
    target({{100, 90}, {160, 90}, {160, 60}, {100, 60}}, true);
    target({{250, 350}, {270, 350}, {270, 300}, {250, 300}}, true);
  }
  HostRealPoint centre(HostArtHandle a) {
    bool closed = false;
    const std::vector<HostPathSegment> s = segments(a, closed);
    double l = s[0].p.h, r = l, b = s[0].p.v, t = b;
    for (const HostPathSegment& x : s) {
      l = std::min(l, x.p.h), r = std::max(r, x.p.h), b = std::min(b, x.p.v),
      t = std::max(t, x.p.v);
    }
    return {(l + r) / 2, (b + t) / 2};
  }
};

TEST_F(VavArudivad, CycleDownMovesEachOntoTheNext) {
  start();
  target({{10, 40}, {40, 40}, {40, 10}, {10, 10}}, true);
  target({{100, 90}, {160, 90}, {160, 60}, {100, 60}}, true);
  target({{250, 350}, {270, 350}, {270, 300}, {250, 300}}, true);
  const std::vector<HostArtHandle> order = setOrder();
  ASSERT_EQ(order.size(), 3u);
  std::vector<HostRealPoint> was;
  for (HostArtHandle a : order) was.push_back(centre(a));
  ASSERT_TRUE(panel("panel-item Vav Arudivad | 8 | click\nexpect-undo-text Undo Cycle Art Down\n"))
      << failures;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(centre(order[i]).h, was[(i + 1) % 3].h, 1e-9) << i;
    EXPECT_NEAR(centre(order[i]).v, was[(i + 1) % 3].v, 1e-9) << i;
  }
}

TEST_F(VavArudivad, FitModeRefusesZeroSizedArt) {
  start();
  HostArtHandle a = target({{10, 40}, {40, 40}, {40, 10}, {10, 10}}, true);
  HostArtHandle line = target({{100, 50}, {180, 50}}, false);
  qxhost::ui::clearAlerts();
  ASSERT_TRUE(panel("panel-item Vav Arudivad | 5 | click\npanel-item Vav Arudivad | 8 | click\n"))
      << failures;
  EXPECT_NEAR(centre(a).h, 25, 1e-12);
  EXPECT_NEAR(centre(line).h, 140, 1e-12);
  const auto& alerts = qxhost::ui::alerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].text,
            "'Use existing bounding boxes' cannot be used if any of the targeted art has zero "
            "width or zero height.");
}

// The picker is 22 pixels square: (20, 20) is in its lower right ninth, orientation 8, the
// bottom right corner. Reference 0 without fit: the kept aspect option is hidden.
TEST_F(VavArudivad, APickerReleaseChoosesTheCornerAndTheSwitchIsRecorded) {
  start();
  threeSquares();
  const std::vector<HostArtHandle> order = setOrder();
  ASSERT_EQ(order.size(), 3u);
  std::vector<HostRealRect> was;
  for (HostArtHandle a : order) was.push_back(box(a));
  qxhost::actions::clearRecorded();
  qxhost::actions::setRecording(true);
  const bool ok = panel(
      "panel-item Vav Arudivad | 3 | drag 20 20 20 20 steps 1\n"
      "panel-item Vav Arudivad | 8 | click\n");
  qxhost::actions::setRecording(false);
  ASSERT_TRUE(ok) << failures;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(box(order[i]).right, was[(i + 1) % 3].right, 1e-9) << i;
    EXPECT_NEAR(box(order[i]).bottom, was[(i + 1) % 3].bottom, 1e-9) << i;
  }
  const auto recorded = qxhost::actions::recorded();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].event, "brivel_tracewise_switchart");
  EXPECT_EQ(recorded[0].hiddenKeys, std::vector<uint32_t>{hostActionCode("kara")});
  qxhost::actions::clearRecorded();
}

TEST_F(VavArudivad, APlayedRecordingUsesItsSettingsAndLeavesThePanels) {
  start();
  threeSquares();
  const std::vector<HostArtHandle> order = setOrder();
  std::vector<HostRealRect> was;
  for (HostArtHandle a : order) was.push_back(box(a));
  const auto* actions = acquire<HostActionManagerSuite>();
  HostActionParamValue block = nullptr;
  ASSERT_EQ(actions->NewActionParamValue(&block), 0);
  actions->SetInteger(block, hostActionCode("code"), 11);
  actions->SetInteger(block, hostActionCode("modv"), 1);  // cycle up
  actions->SetInteger(block, hostActionCode("refv"), 0);
  actions->SetInteger(block, hostActionCode("ortv"), 0);  // top left
  actions->SetBoolean(block, hostActionCode("ksog"), true);
  EXPECT_EQ(actions->PlayActionEvent("brivel_tracewise_switchart", 0, block), 0);
  actions->DeleteActionParamValue(block);
  // Cycle up: each takes the previous one's top left corner.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(box(order[i]).left, was[(i + 2) % 3].left, 1e-9) << i;
    EXPECT_NEAR(box(order[i]).top, was[(i + 2) % 3].top, 1e-9) << i;
  }
  // The panel's own orientation (the centre) is in force again.
  std::vector<HostRealPoint> now;
  for (HostArtHandle a : order) now.push_back(centre(a));
  ASSERT_TRUE(panel("panel-item Vav Arudivad | 8 | click\n")) << failures;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(centre(order[i]).h, now[(i + 1) % 3].h, 1e-9) << i;
    EXPECT_NEAR(centre(order[i]).v, now[(i + 1) % 3].v, 1e-9) << i;
  }
}

// With one object nothing moves and no undo step is named, but the topic was asked for.
TEST_F(VavArudivad, EachPressAsksForTheOperationsTopic) {
  qxtest::EnvoyStandIn::reset();
  host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
  start();
  host.broadcast("AI Application Started Notifier");
  HostArtHandle one = target({{10, 40}, {40, 40}, {40, 10}, {10, 10}}, true);
  const HostRealRect before = box(one);
  qxtest::EnvoyStandIn::sent.clear();
  ASSERT_TRUE(panel("panel-item Vav Arudivad | 10 | click\npanel-item Vav Arudivad | 9 | click\n"))
      << failures;
  const auto topics = qxtest::EnvoyStandIn::bodiesTo("tray");
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(topics[0], "twcd3:eef345c7-8d05-405c-ae5e-fb55480c7efb");
  EXPECT_EQ(topics[1], "twcd3:4117f132-1ec6-49bc-b560-a2a48b2693f5");
  EXPECT_EQ(box(one).left, before.left);
  EXPECT_EQ(box(one).top, before.top);
  EXPECT_EQ(qxhost::undo::lastUndoText().find("Art"), std::string::npos)
      << qxhost::undo::lastUndoText();
}

// The banner row's help button sends the panel's topic to the tray, then asks the window
// for the panel's page.
TEST_F(VavArudivad, TheHelpButtonAsksForThePanelsPage) {
  qxtest::EnvoyStandIn::reset();
  host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
  start();
  host.broadcast("AI Application Started Notifier");
  qxtest::EnvoyStandIn::sent.clear();
  ASSERT_TRUE(panel("panel-item Vav Arudivad | 100 | click\n")) << failures;
  const char* kTopic = "twcd3:ce7dd656-7419-42c3-84d4-d6533e2f9671";
  const auto tray = qxtest::EnvoyStandIn::bodiesTo("tray");
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0], kTopic);
  const auto window = qxtest::EnvoyStandIn::bodiesTo("ui");
  ASSERT_EQ(window.size(), 1u);
  EXPECT_EQ(window[0]["command"][0]["name"], "docs_request");
  EXPECT_EQ(window[0]["command"][0]["reference"], kTopic);
  EXPECT_EQ(window[0]["source"]["name"], "com.brivelgraphics.tracewise");
}

// A new UI brightness sets the panel's icon again (the one with the banner row).
TEST_F(VavArudivad, ANewBrightnessSetsThePanelsIconAgain) {
  start();
  ASSERT_TRUE(panel("")) << failures;
  qxhost::ui::PanelState* state = nullptr;
  for (HostPanelRef p : qxhost::ui::panels())
    if (qxhost::ui::panelState(p)->title == u"Vav Arudivad") state = qxhost::ui::panelState(p);
  ASSERT_NE(state, nullptr);
  ASSERT_FALSE(state->lightIcons.empty()) << "set when the panel was made";
  const std::vector<int32_t> made = state->lightIcons;
  state->lightIcons.clear();
  host.broadcast("AI UI Brightness Changed Notifier");
  EXPECT_EQ(state->lightIcons, made);
}

}  // namespace
