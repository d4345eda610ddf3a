// Stops built from collected colours in an RGB document of the headless host: even spacing
// over groups (reversed group by group), stops placed by lines (reversed and mirrored), and
// the lines' order; positions and colours worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "HostSuiteFixture.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradients/GradientSwatches.h"

namespace {

using tracewise::GradientLine;
using tracewise::GradientModel;
using tracewise::GradientSourceColor;
using tracewise::GradientSourceGroup;

// Checks how gradient stops are made from collected colours and from positioned lines. The
// fixture's tests build their input by hand, let an append function add stops to a model, and pass
// the model to expectStops, which compares it with a table worked out beforehand. The fixture
// opens the document and fills the global suite pointers first, and clears them before the base
// class tears down. Comparing two lines needs no host, so that runs as a plain test.
HostColor rgb(double r, double g, double b) {
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {r, g, b};
  return c;
}

struct Expected {
  double position;
  double r, g, b;
  double opacity;
};

class GradientSwatches : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("swatches", 200, 200);
    acquire(sAICustomColor);
    acquire(sAIColorConversion);
    pluginbase::colorEnvironment().documentColorModel = 1;
  }
  void TearDown() override {
    sAICustomColor = nullptr;
    sAIColorConversion = nullptr;
    HostSuiteTest::TearDown();
  }
  // The size check comes first and leaves the helper on a mismatch, so the loop never indexes past
  // the model's stops. It leaves only this helper; the calling test goes on.
  static void expectStops(const GradientModel& model, const std::vector<Expected>& want) {
    ASSERT_EQ(model.stops.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      const tracewise::GradientStop& s = model.stops[i];
      EXPECT_NEAR(s.rampPoint, want[i].position, 1e-9) << "stop " << i;
      EXPECT_EQ(s.startRampPoint, s.rampPoint);
      EXPECT_EQ(s.midPoint, 500);
      EXPECT_EQ(s.color.kind, colorkind::kThree);
      EXPECT_DOUBLE_EQ(s.color.component(0), want[i].r) << "stop " << i;
      EXPECT_DOUBLE_EQ(s.color.component(1), want[i].g) << "stop " << i;
      EXPECT_DOUBLE_EQ(s.color.component(2), want[i].b) << "stop " << i;
      // The 16-bit display value is cut off, not rounded: 0.5 gives 32767.5 and so 32767.
      EXPECT_EQ(s.displayColor[0], static_cast<uint16_t>(want[i].r * 65535)) << "stop " << i;
      EXPECT_EQ(s.displayColor[2], static_cast<uint16_t>(want[i].b * 65535)) << "stop " << i;
      EXPECT_EQ(s.opacity, want[i].opacity) << "stop " << i;
      EXPECT_FALSE(s.selected);
    }
  }
};

TEST_F(GradientSwatches, EvenlySpacedStopsSpanTheRampAndReverseGroupByGroup) {
  const GradientSourceColor red{rgb(1, 0, 0), 1}, green{rgb(0, 1, 0), 0.5}, blue{rgb(0, 0, 1), 1},
      grey{rgb(0.5, 0.5, 0.5), 0.25};
  GradientModel four;
  tracewise::appendEvenlySpacedStops({{red, green, blue, grey}}, four, false);
  // Four colours leave three gaps, so stop i stands at 1000 x i / 3, and each opacity travels with
  // its colour.
  expectStops(four, {{0, 1, 0, 0, 1},
                     {1000.0 / 3, 0, 1, 0, 0.5},
                     {2000.0 / 3, 0, 0, 1, 1},
                     {1000, 0.5, 0.5, 0.5, 0.25}});

  // [red] and a gradient swatch's [blue, green], reversed: blue, green, red.
  const std::vector<GradientSourceGroup> groups = {{red}, {blue, green}};
  // Only the order of the groups turns round; blue stays ahead of green inside its group. Turning
  // the whole list round would give green, blue, red.
  GradientModel reversed;
  tracewise::appendEvenlySpacedStops(groups, reversed, true);
  expectStops(reversed, {{0, 0, 0, 1, 1}, {500, 0, 1, 0, 0.5}, {1000, 1, 0, 0, 1}});
  GradientModel forward;
  tracewise::appendEvenlySpacedStops(groups, forward, false);
  expectStops(forward, {{0, 1, 0, 0, 1}, {500, 0, 0, 1, 1}, {1000, 0, 1, 0, 0.5}});

  // Stops are appended to what the model holds; a single colour makes none.
  tracewise::appendEvenlySpacedStops({{red}}, forward, false);
  // The model already holds three stops, so an unchanged count tells adding nothing from clearing
  // the model.
  EXPECT_EQ(forward.stops.size(), 3u);
}

TEST_F(GradientSwatches, PositionedStopsFollowTheirLinesAndMirrorWhenReversed) {
  std::vector<GradientLine> lines(3);
  lines[0].x = 0, lines[0].stroke = rgb(1, 0, 0);
  lines[1].x = 250, lines[1].stroke = rgb(0, 1, 0), lines[1].opacity = 0.75;
  lines[2].x = 1000, lines[2].stroke = rgb(0, 0, 1);
  GradientModel forward, reversed;
  tracewise::appendPositionedStops(lines, forward, false);
  // Mirroring puts a line at 1000 - x, so 250 becomes 750, and the stops come out last line first,
  // which keeps the positions rising.
  tracewise::appendPositionedStops(lines, reversed, true);
  expectStops(forward, {{0, 1, 0, 0, 1}, {250, 0, 1, 0, 0.75}, {1000, 0, 0, 1, 1}});
  expectStops(reversed, {{0, 0, 0, 1, 1}, {750, 0, 1, 0, 0.75}, {1000, 1, 0, 0, 1}});
  EXPECT_EQ(lines[1].x, 250) << "the caller's lines stay as they were";
}

TEST(GradientLineOrder, LeftFirstThenLowerFirst) {
  struct Case {
    double ax, atop, bx, btop;
    bool before;
  };
  // x decides first, whatever the tops are; at equal x the smaller top goes first. Equal lines
  // give false, as the strict order std::sort requires of a comparison.
  const Case cases[] = {{0, 50, 10, 0, true},
                        {10, 0, 0, 50, false},
                        {5, 1, 5, 2, true},
                        {5, 2, 5, 1, false},
                        {5, 1, 5, 1, false}};
  for (const Case& c : cases) {
    GradientLine a, b;
    a.x = c.ax, a.top = c.atop, b.x = c.bx, b.top = c.btop;
    EXPECT_EQ(tracewise::compareLinePositions(a, b), c.before)
        << c.ax << "," << c.atop << " vs " << c.bx << "," << c.btop;
  }
}

}  // namespace
