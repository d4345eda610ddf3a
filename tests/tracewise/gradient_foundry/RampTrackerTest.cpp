// The ramp editor's gestures on bare gradients, checked against positions worked by hand
// from the ramp's geometry (origin (20, 23), two ramp points a pixel) and, for a stop added
// inside an eased interval, against the interval's own curve sampled on both sides.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "HostSuiteFixture.h"
#include "host/ColorSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_foundry/RampTracker.h"

namespace {

using tracewise::ColorRecord;
using tracewise::GradientModel;
using tracewise::GradientStop;
using tracewise::RampPoint;
using tracewise::RampSettings;
using tracewise::RampTracker;
namespace key = tracewise::rampkey;
namespace cursor = tracewise::rampcursor;

GradientModel stopsAt(std::initializer_list<double> positions) {
  GradientModel g;
  uint64_t order = 0;
  for (double p : positions) {
    GradientStop s;
    s.reset();
    s.rampPoint = s.startRampPoint = p;
    s.orderIndex = order++;
    g.stops.push_back(s);
  }
  g.layoutStopRows();
  return g;
}

// Item pixels of a stop marker, of the add strip and of a midpoint diamond.
RampPoint onStop(double rampPoint) { return {20 + static_cast<int>(rampPoint / 2), 23 + 30}; }
RampPoint onStrip(int pixel) { return {20 + pixel, 23 + 25}; }
RampPoint onMidpoint(const GradientModel& g, size_t i) {
  const double p = g.stops[i].rampPoint, q = g.stops[i + 1].rampPoint;
  return {20 + static_cast<int>(std::lround((p + (q - p) * g.stops[i].midPoint / 1000) / 2)),
          23 - 5};
}

std::vector<double> positions(const GradientModel& g) {
  std::vector<double> out;
  for (const GradientStop& s : g.stops) out.push_back(s.rampPoint);
  return out;
}

const tracewise::RampColorAt kNoColour = [](const GradientModel&, double, ColorRecord&) {
  return false;
};
const tracewise::RampPickColor kNoPicker = [](ColorRecord&) { return false; };

// Worst difference between the undivided interval's curve and the two parts after a split
// at t, with left and right midpoints (all 0..1).
double splitError(double m, double t, double leftMid, double rightMid) {
  const double at = tracewise::easeMidpoint(t, m);
  double worst = 0;
  for (int k = 1; k < 100; ++k) {
    const double u = k / 100.0;
    const double whole = tracewise::easeMidpoint(u, m);
    const double parts = u < t
                             ? at * tracewise::easeMidpoint(u / t, leftMid)
                             : at + (1 - at) * tracewise::easeMidpoint((u - t) / (1 - t), rightMid);
    worst = std::max(worst, std::abs(whole - parts));
  }
  return worst;
}

// A new stop's display colour goes through the host's colour engine.
class RampGestures : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("ramp");
    acquire(sAIColorConversion);
  }
  void TearDown() override {
    sAIColorConversion = nullptr;
    HostSuiteTest::TearDown();
  }
};

TEST_F(RampGestures, AddingAStopKeepsTheShapeOfTheSplitInterval) {
  struct Case {
    double midpoint;
    bool leftRefitted;
  };
  for (const Case c : {Case{700, false}, Case{300, true}}) {
    SCOPED_TRACE(c.midpoint);
    GradientModel g = stopsAt({0, 1000});
    g.stops[0].midPoint = c.midpoint;
    RampSettings settings;
    RampTracker t(g, settings);
    double askedAt = -1;
    const tracewise::RampColorAt colourAt = [&](const GradientModel&, double percent,
                                                ColorRecord& colour) {
      askedAt = percent;
      colour.resetToBlack();
      colour.setComponent(0, 0.25);
      return true;
    };
    t.press(onStrip(125), 0, colourAt);  // ramp point 250
    ASSERT_EQ(g.stops.size(), 3u);
    EXPECT_EQ(t.mode(), 2);
    EXPECT_EQ(askedAt, 25);
    EXPECT_EQ(g.stops[1].rampPoint, 250);
    EXPECT_TRUE(g.stops[1].selected);
    EXPECT_EQ(g.stops[1].color.component(0), 0.25);
    const double left = g.stops[0].midPoint, right = g.stops[1].midPoint;
    if (c.leftRefitted) {
      EXPECT_EQ(right, c.midpoint);
      EXPECT_NE(left, c.midpoint);
    } else {
      EXPECT_EQ(left, c.midpoint);
      EXPECT_NE(right, c.midpoint);
    }
    // The parts follow the old curve far better than keeping the midpoint would.
    const double m = c.midpoint / 1000;
    EXPECT_LT(splitError(m, 0.25, left / 1000, right / 1000), 0.02);
    EXPECT_GT(splitError(m, 0.25, m, m), 0.05);
    const auto f = t.release(onStrip(125), 0, kNoPicker);
    EXPECT_TRUE(f.commit);
    EXPECT_FALSE(f.helpTopic.empty());
  }
}

TEST_F(RampGestures, RequireAltToAddAStop) {
  GradientModel g = stopsAt({0, 1000});
  RampSettings settings;
  settings.altToAddStop = true;
  RampTracker t(g, settings);
  EXPECT_EQ(t.hover(onStrip(200), 0).cursor, 0);
  EXPECT_EQ(t.hover(onStrip(201), 0).tip, 4);
  EXPECT_EQ(t.hover(onStrip(202), key::kAlt).cursor, cursor::kAddStop);
  t.press(onStrip(200), 0, kNoColour);
  EXPECT_EQ(t.mode(), 6);  // a marquee, no stop
  EXPECT_FALSE(t.release(onStrip(200), 0, kNoPicker).commit);
  EXPECT_EQ(g.stops.size(), 2u);
  t.press(onStrip(200), key::kAlt, kNoColour);
  EXPECT_EQ(g.stops.size(), 3u);
  EXPECT_TRUE(t.release(onStrip(200), key::kAlt, kNoPicker).commit);
  settings.altToAddStop = false;
  EXPECT_EQ(t.hover(onStrip(100), 0).tip, 3);
  EXPECT_EQ(t.hover(onStrip(101), 0).cursor, cursor::kAddStop);
}

TEST_F(RampGestures, ClicksDoubleClicksAndTopics) {
  GradientModel g = stopsAt({0, 500, 1000});
  RampSettings settings;
  RampTracker t(g, settings);
  int picked = 0;
  const tracewise::RampPickColor picker = [&](ColorRecord& colour) {
    ++picked;
    colour.resetToBlack();
    colour.setComponent(1, 1);
    return true;
  };
  // A click on a stop sends its topic, changes nothing and commits nothing.
  t.press(onStop(500), 0, kNoColour);
  auto f = t.release(onStop(500), 0, picker);
  EXPECT_EQ(f.helpTopic, "twcd3:35533ba7-b348-4963-81de-85fdc5fc600b");
  EXPECT_FALSE(f.commit);
  EXPECT_TRUE(g.stops[1].selected);
  // The second click at the same pixel opens the picker for the lone stop.
  t.press(onStop(500), 0, kNoColour);
  f = t.release(onStop(500), 0, picker);
  EXPECT_EQ(picked, 1);
  EXPECT_TRUE(f.commit);
  EXPECT_EQ(g.stops[1].color.component(1), 1);
  // With two stops selected a double click opens nothing.
  g.stops[0].selected = g.stops[1].selected = true;
  for (int k = 0; k < 2; ++k) {
    t.press(onStop(500), 0, kNoColour);
    f = t.release(onStop(500), 0, picker);
    EXPECT_EQ(t.mode(), 0);
  }
  EXPECT_EQ(f.helpTopic, "twcd3:43bd8d04-31b4-44ca-8c8c-173ef0122915");
  EXPECT_EQ(picked, 1);
  // A hover between the clicks breaks the double click.
  g.stops[0].selected = false;
  t.press(onStop(500), 0, kNoColour);
  t.release(onStop(500), 0, picker);
  t.hover(onStrip(10), 0);
  t.press(onStop(500), 0, kNoColour);
  t.release(onStop(500), 0, picker);
  EXPECT_EQ(picked, 1);
}

TEST_F(RampGestures, MidpointDoubleClickAndShift) {
  GradientModel g = stopsAt({0, 500, 1000});
  g.stops[0].midPoint = 300;
  RampSettings settings;
  RampTracker t(g, settings);
  const RampPoint mid = onMidpoint(g, 0);
  t.press(mid, 0, kNoColour);
  EXPECT_EQ(t.mode(), 4);
  EXPECT_EQ(t.release(mid, 0, kNoPicker).helpTopic, "twcd3:3a5a9a39-fccf-4ba8-8c2d-d41d1df360b4");
  t.press(mid, 0, kNoColour);
  EXPECT_TRUE(t.release(mid, 0, kNoPicker).commit);
  EXPECT_EQ(g.stops[0].midPoint, 500);
  // Shift on the selected midpoint deselects it and ends the press.
  const RampPoint mid2 = onMidpoint(g, 0);
  t.press(mid2, key::kShift, kNoColour);
  EXPECT_EQ(t.mode(), 0);
  EXPECT_FALSE(g.stops[0].midPointSelected);
  // Shift on a midpoint while a stop is selected starts a marquee instead.
  g.stops[2].selected = true;
  t.press(onMidpoint(g, 1), key::kShift, kNoColour);
  EXPECT_EQ(t.mode(), 6);
  EXPECT_FALSE(g.stops[1].midPointSelected);
  t.release(onMidpoint(g, 1), key::kShift, kNoPicker);
  EXPECT_TRUE(g.stops[2].selected);  // Shift keeps the selection on a click in space
  // A click on empty space clears it.
  t.press({20 + 250, 23 + 50}, 0, kNoColour);
  t.release({20 + 250, 23 + 50}, 0, kNoPicker);
  EXPECT_EQ(g.countSelectedStops(false), 0u);
}

TEST_F(RampGestures, DraggingOneStopSnapsToTheCentreGridOrNothing) {
  struct Case {
    int pixel;
    uint32_t keys;
    double expected;
  };
  // Unselected neighbours 0 and 1000: centre 500; grid 10.
  const Case cases[] = {
      {255, 0, 500},  // 510, within 20 of the centre
      {262, 0, 520},  // 524, too far: the grid
      {262, key::kCtrl, 524},  // no snapping at all
      {255, key::kShift, 510},  // ripple: no centres, the grid still
      {255, key::kCtrl | key::kShift, 510},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixel);
    GradientModel g = stopsAt({0, 300, 1000});
    g.stops[0].midPoint = 500;
    RampSettings settings;
    settings.snapLocationValue = 10;
    RampTracker t(g, settings);
    t.press(onStop(300), 0, kNoColour);
    t.drag({20 + c.pixel + 1, 23 + 30}, c.keys);  // moved off the press point first
    t.drag({20 + c.pixel, 23 + 30}, c.keys);
    EXPECT_EQ(g.stops[1].rampPoint, c.expected);
    EXPECT_TRUE(t.release({20 + c.pixel, 23 + 30}, c.keys, kNoPicker).commit);
  }
}

TEST_F(RampGestures, SpaceScalesAContiguousRunAboutItsFixedEnd) {
  GradientModel g = stopsAt({0, 200, 300, 400, 1000});
  for (size_t i : {1u, 2u, 3u}) g.stops[i].selected = true;
  RampSettings settings;
  RampTracker t(g, settings);
  t.press(onStop(200), 0, kNoColour);
  EXPECT_EQ(t.mode(), 3);
  t.drag({20 + 50, 23 + 30}, key::kSpace);  // the first stop to 100
  // 300 was halfway from 200 to the fixed 400: halfway from 100 to 400.
  EXPECT_EQ(positions(g), (std::vector<double>{0, 100, 250, 400, 1000}));
  // Letting Space go moves the run instead: -100 for all three.
  t.keysChanged(key::kSpace, 0);
  EXPECT_EQ(positions(g), (std::vector<double>{0, 100, 200, 300, 1000}));
  t.keysChanged(0, key::kSpace);
  EXPECT_EQ(positions(g), (std::vector<double>{0, 100, 250, 400, 1000}));
  // By the last stop the first is the fixed end.
  GradientModel h = stopsAt({0, 200, 300, 400, 1000});
  for (size_t i : {1u, 2u, 3u}) h.stops[i].selected = true;
  RampTracker u(h, settings);
  u.press(onStop(400), 0, kNoColour);
  u.drag({20 + 300, 23 + 30}, key::kSpace);  // to 600
  EXPECT_EQ(positions(h), (std::vector<double>{0, 200, 400, 600, 1000}));
}

TEST_F(RampGestures, AltDuplicatesStayAtTheStartUntilAltIsLetGo) {
  GradientModel g = stopsAt({0, 300, 600, 1000});
  g.stops[1].selected = g.stops[2].selected = true;
  RampSettings settings;
  RampTracker t(g, settings);
  t.press(onStop(300), 0, kNoColour);
  t.drag({20 + 200, 23 + 30}, key::kAlt);  // +100
  EXPECT_EQ(positions(g), (std::vector<double>{0, 300, 400, 600, 700, 1000}));
  EXPECT_EQ(g.countSelectedStops(false), 2u);
  EXPECT_FALSE(g.stops[1].selected);
  EXPECT_TRUE(g.stops[2].selected);
  t.keysChanged(key::kAlt, 0);
  EXPECT_EQ(positions(g), (std::vector<double>{0, 400, 700, 1000}));
  // Held to the release, the copies are part of the commit.
  t.keysChanged(0, key::kAlt);
  const auto f = t.release({20 + 200, 23 + 30}, key::kAlt, kNoPicker);
  EXPECT_TRUE(f.commit);
  EXPECT_EQ(g.stops.size(), 6u);
}

// Shift-pressing an unselected stop adds it to the selection, and the drag that follows
// moves every selected stop; a plain press on an unselected stop selects it alone.
TEST_F(RampGestures, ShiftAddsAStopAndTheDragMovesThemAll) {
  GradientModel g = stopsAt({0, 300, 600, 1000});
  g.stops[1].selected = true;
  RampSettings settings;
  settings.snapToCenters = false;
  RampTracker t(g, settings);
  t.press(onStop(600), key::kShift, kNoColour);
  EXPECT_EQ(t.mode(), 3);
  EXPECT_EQ(g.countSelectedStops(false), 2u);
  t.drag({20 + 350, 23 + 30}, 0);  // +100
  t.release({20 + 350, 23 + 30}, 0, kNoPicker);
  EXPECT_EQ(positions(g), (std::vector<double>{0, 400, 700, 1000}));
  t.press(onStop(0), 0, kNoColour);
  EXPECT_EQ(t.mode(), 2);
  EXPECT_EQ(g.countSelectedStops(false), 1u);
  EXPECT_TRUE(g.stops[0].selected);
}

TEST_F(RampGestures, DraggingOffTheRampRemovesAndBringsBack) {
  GradientModel g = stopsAt({0, 500, 1000});
  RampSettings settings;
  RampTracker t(g, settings);
  t.press(onStop(500), 0, kNoColour);
  auto f = t.drag({20 + 250, 23 + 64}, 0);
  EXPECT_EQ(positions(g), (std::vector<double>{0, 1000}));
  EXPECT_EQ(f.fieldsEnabled, 0);
  EXPECT_EQ(t.removedStops().size(), 1u);
  t.drag({20 + 250, 23 + 63}, 0);
  EXPECT_EQ(positions(g), (std::vector<double>{0, 500, 1000}));
  t.drag({20 + 250, 23 + 80}, 0);
  f = t.release({20 + 250, 23 + 80}, 0, kNoPicker);
  EXPECT_TRUE(f.commit);
  EXPECT_EQ(positions(g), (std::vector<double>{0, 1000}));
  // With only two stops nothing can go: the drag stays a move.
  t.press(onStop(1000), 0, kNoColour);
  t.drag({20 + 400, 23 + 80}, 0);
  EXPECT_EQ(positions(g), (std::vector<double>{0, 800}));
}

TEST_F(RampGestures, AbortingBringsTheGradientBackAndEndsThePreview) {
  GradientModel g = stopsAt({0, 500, 1000});
  RampSettings settings;
  settings.livePreview = true;
  RampTracker t(g, settings);
  const GradientModel before = g;
  t.press(onStop(500), 0, kNoColour);
  auto f = t.drag({20 + 250, 23 + 90}, 0);
  EXPECT_TRUE(f.preview);
  EXPECT_TRUE(t.previewInProgress());
  t.abort();
  EXPECT_FALSE(t.previewInProgress());
  EXPECT_TRUE(g.equals(before));
  EXPECT_EQ(t.mode(), 0);
  // A release ends it too.
  t.press(onStop(500), 0, kNoColour);
  t.drag({20 + 300, 23 + 30}, 0);
  EXPECT_TRUE(t.previewInProgress());
  t.release({20 + 300, 23 + 30}, 0, kNoPicker);
  EXPECT_FALSE(t.previewInProgress());
}

TEST_F(RampGestures, MidpointsMoveWithinTheirRoom) {
  GradientModel g = stopsAt({0, 400, 400, 1000});
  RampSettings settings;
  RampTracker t(g, settings);
  // Between 0 and 400: the pointer at 100 is a quarter of the interval.
  const RampPoint mid = onMidpoint(g, 0);
  t.press(mid, 0, kNoColour);
  t.drag({20 + 50, mid.y}, 0);
  EXPECT_EQ(g.stops[0].midPoint, 250);
  t.drag({20 + 1, mid.y}, 0);
  EXPECT_EQ(g.stops[0].midPoint, 130);
  t.release({20 + 1, mid.y}, 0, kNoPicker);
  // Between two stops at one point the midpoint stays.
  g.stops[1].midPoint = 500;
  t.press(onMidpoint(g, 1), 0, kNoColour);
  EXPECT_EQ(t.mode(), 4);
  t.drag({20 + 300, 23 - 5}, 0);
  EXPECT_EQ(g.stops[1].midPoint, 500);
  EXPECT_FALSE(t.release({20 + 300, 23 - 5}, 0, kNoPicker).commit);
}

TEST_F(RampGestures, AMarqueeSelectsTheStopsItMeets) {
  GradientModel g = stopsAt({0, 300, 600, 1000});
  RampSettings settings;
  RampTracker t(g, settings);
  t.press({20 + 100, 23 + 60}, 0, kNoColour);
  EXPECT_EQ(t.mode(), 6);
  t.drag({20 + 320, 23 + 25}, 0);  // pixels 100..320 meet the stops at 150 and 300
  EXPECT_FALSE(g.stops[0].selected);
  EXPECT_TRUE(g.stops[1].selected);
  EXPECT_TRUE(g.stops[2].selected);
  EXPECT_FALSE(g.stops[3].selected);
  EXPECT_FALSE(t.release({20 + 320, 23 + 25}, 0, kNoPicker).commit);
}

}  // namespace
