// The Vav Arudivad panel in TracewiseNeo.aip: made by its menu item, its Cycle Down button
// moves three targeted squares each onto the next one's centre in the host's art-set order;
// with Use Existing Bounding Boxes a zero-height line refuses with the alert and nothing
// moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/ArtSuites.h"
#include "qxhost/UI.h"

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

}  // namespace
