// The panel menu's Combine and Stack against means worked by hand, and the entries the menu
// offers.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "HostSuiteFixture.h"
#include "host/ColorSuites.h"
#include "host/PaintRecords.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_foundry/MenuCommands.h"

namespace {

using tracewise::ColorRecord;
using tracewise::GradientModel;
using tracewise::GradientStop;

ColorRecord colour(int32_t kind, std::initializer_list<double> values) {
  ColorRecord c;
  c.kind = kind;
  int k = 0;
  for (double v : values) c.setComponent(k++, v);
  c.markNotComputed();
  return c;
}

GradientModel gradient(std::initializer_list<std::pair<double, ColorRecord>> stops) {
  GradientModel g;
  uint64_t order = 0;
  for (const auto& [at, c] : stops) {
    GradientStop s;
    s.reset();
    s.rampPoint = s.startRampPoint = at;
    s.color = c;
    s.orderIndex = order++;
    g.stops.push_back(s);
  }
  return g;
}

class MenuCommands : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("menu");
    acquire(sAIColorConversion);
  }
  void TearDown() override {
    sAIColorConversion = nullptr;
    HostSuiteTest::TearDown();
  }
};

TEST_F(MenuCommands, CombineTakesTheMeans) {
  const ColorRecord red = colour(colorkind::kThree, {1, 0, 0}),
                    green = colour(colorkind::kThree, {0, 1, 0}),
                    grey = colour(colorkind::kGray, {0.25});  // 75 % white
  GradientModel g = gradient({{0, red}, {100, red}, {200, green}, {600, grey}, {1000, green}});
  for (size_t i : {1u, 2u, 3u}) g.stops[i].selected = true;
  g.stops[1].opacity = 0.4;
  g.stops[2].opacity = 0.8;
  g.stops[3].opacity = 0.6;
  g.stops[1].midPoint = 300;
  tracewise::FoundrySelection sel;
  sel.refreshStops(g);
  EXPECT_EQ(tracewise::combineSelectedStops(g, sel, 1), "Combine Gradient Stops");
  ASSERT_EQ(g.stops.size(), 3u);
  const GradientStop& s = g.stops[1];
  EXPECT_DOUBLE_EQ(s.rampPoint, 300);
  EXPECT_DOUBLE_EQ(s.opacity, 0.6);
  EXPECT_EQ(s.midPoint, 300);
  ASSERT_EQ(s.color.kind, colorkind::kThree);
  // Red, green and the grey as RGB 0.75 each.
  EXPECT_NEAR(s.color.component(0), (1 + 0 + 0.75) / 3, 1e-9);
  EXPECT_NEAR(s.color.component(1), (0 + 1 + 0.75) / 3, 1e-9);
  EXPECT_NEAR(s.color.component(2), 0.75 / 3, 1e-9);
  EXPECT_EQ(sel.selectedStops, (std::vector<size_t>{1}));
}

TEST_F(MenuCommands, CombineInCmykAndOfGreys) {
  const ColorRecord cyan = colour(colorkind::kFour, {1, 0, 0, 0}),
                    grey = colour(colorkind::kGray, {0.5});
  GradientModel g = gradient({{0, cyan}, {500, grey}, {1000, cyan}});
  g.stops[0].selected = g.stops[1].selected = true;
  tracewise::FoundrySelection sel;
  tracewise::combineSelectedStops(g, sel, 2);
  ASSERT_EQ(g.stops.size(), 2u);
  const ColorRecord& c = g.stops[0].color;
  ASSERT_EQ(c.kind, colorkind::kFour);
  EXPECT_NEAR(c.component(0), 0.5, 1e-9);
  EXPECT_NEAR(c.component(1), 0, 1e-9);
  EXPECT_NEAR(c.component(3), 0.25, 1e-9);  // the grey adds to black only
  EXPECT_DOUBLE_EQ(g.stops[0].rampPoint, 250);
  // Greys alone stay grey.
  GradientModel h = gradient(
      {{0, colour(colorkind::kGray, {0.2})}, {400, colour(colorkind::kGray, {0.6})}, {1000, cyan}});
  h.stops[0].selected = h.stops[1].selected = true;
  tracewise::combineSelectedStops(h, sel, 1);
  ASSERT_EQ(h.stops[0].color.kind, colorkind::kGray);
  EXPECT_NEAR(h.stops[0].color.component(0), 0.4, 1e-9);
  // Every stop selected: nothing happens (a gradient keeps two stops).
  h.selectAllStops();
  EXPECT_EQ(tracewise::combineSelectedStops(h, sel, 1), "");
  EXPECT_EQ(h.stops.size(), 2u);
}

TEST_F(MenuCommands, StackKeepsTwoStopsAtOnePoint) {
  const ColorRecord red = colour(colorkind::kThree, {1, 0, 0}),
                    blue = colour(colorkind::kThree, {0, 0, 1});
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left);
    GradientModel g = gradient({{0, red}, {100, red}, {200, blue}, {600, red}, {1000, blue}});
    for (size_t i : {1u, 2u, 3u}) g.stops[i].selected = true;
    tracewise::FoundrySelection sel;
    EXPECT_EQ(tracewise::stackSelectedStops(g, sel, left), "Stack Gradient Stops");
    ASSERT_EQ(g.stops.size(), 4u);
    const double at = left ? 100 : 300;
    EXPECT_DOUBLE_EQ(g.stops[1].rampPoint, at);
    EXPECT_DOUBLE_EQ(g.stops[2].rampPoint, at);
    // The first selected stop's colour on the left, the last one's on the right.
    EXPECT_EQ(g.stops[1].color.component(0), 1);
    EXPECT_EQ(g.stops[2].color.component(0), 1);
    EXPECT_EQ(g.stops[3].rampPoint, 1000);
  }
}

TEST_F(MenuCommands, TheEntriesTheMenuOffers) {
  GradientModel g = gradient({{0, ColorRecord()}, {500, ColorRecord()}, {1000, ColorRecord()}});
  tracewise::PanelMenuFacts facts;
  auto m = tracewise::panelMenuEntries(g, facts);
  for (int id = 1; id <= 5; ++id) EXPECT_FALSE(m.enabled[static_cast<size_t>(id)]) << id;
  EXPECT_TRUE(m.enabled[6] && m.enabled[8]);
  EXPECT_FALSE(m.enabled[7]);
  facts.documentOpen = facts.shift = facts.expandedPockets = facts.tipDialogSwitchedOff = true;
  g.stops[0].selected = g.stops[1].selected = true;
  m = tracewise::panelMenuEntries(g, facts);
  EXPECT_TRUE(m.enabled[1] && m.enabled[2] && m.enabled[5] && m.enabled[7]);
  EXPECT_FALSE(m.enabled[3] || m.enabled[4]);
  EXPECT_EQ(m.texts[2], "Stack Selected Stops (Align Left)");
  EXPECT_EQ(m.texts[6], "Hide Additional Pocket Rows");
  g.selectAllStops();
  EXPECT_FALSE(tracewise::panelMenuEntries(g, facts).enabled[1]);
}

}  // namespace
