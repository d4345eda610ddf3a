// The Circle by Points tool in TracewiseNeo.aip, driven by gestures in the headless host:
// the circles it creates are checked against the clicked points (every clicked point an
// anchor, every anchor at the radius from the centre that the points give by the closed
// form), with the tool's modes, Shift, Alt, the 6-pixel snap, Escape and collinear points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"

namespace {

struct Circle {
  HostRealPoint centre;
  double radius;
};

class CircleByPoints : public qxtest::TracewiseToolTest {
 protected:
  void start(bool thirdMustBeDragged = true, bool standard = false) {
    setFlag("CBPThirdPtMustBeDragged", thirdMustBeDragged);
    setFlag("CBPStandardAnchorPlacement", standard);
    TracewiseToolTest::start();
  }
  bool run(const std::string& gestures) {
    return TracewiseToolTest::run("Circle by Points Tool", gestures);
  }
  // The only new path is a closed circle whose anchors all lie on `circle` and include
  // every point of `on`; answers its anchor count.
  size_t expectCircle(const Circle& circle, const std::vector<HostRealPoint>& on) {
    const std::vector<HostArtHandle> all = paths();
    EXPECT_EQ(all.size(), 1u);
    if (all.size() != 1) return 0;
    bool closed = false;
    const std::vector<HostPathSegment> segs = segments(all[0], closed);
    EXPECT_TRUE(closed);
    for (const HostPathSegment& s : segs)
      EXPECT_NEAR(std::hypot(s.p.h - circle.centre.h, s.p.v - circle.centre.v), circle.radius,
                  1e-9 * circle.radius);
    for (const HostRealPoint& p : on) {
      double best = 1e300;
      for (const HostPathSegment& s : segs)
        best = std::min(best, std::hypot(s.p.h - p.h, s.p.v - p.v));
      EXPECT_LT(best, 1e-9) << p.h << " " << p.v;
    }
    return segs.size();
  }
};

// The circumcircle by the perpendicular bisectors (a second derivation, not the tool's).
Circle circumcircle(HostRealPoint a, HostRealPoint b, HostRealPoint c) {
  const double d = 2 * (a.h * (b.v - c.v) + b.h * (c.v - a.v) + c.h * (a.v - b.v));
  const double a2 = a.h * a.h + a.v * a.v, b2 = b.h * b.h + b.v * b.v, c2 = c.h * c.h + c.v * c.v;
  const HostRealPoint o{(a2 * (b.v - c.v) + b2 * (c.v - a.v) + c2 * (a.v - b.v)) / d,
                        (a2 * (c.h - b.h) + b2 * (a.h - c.h) + c2 * (b.h - a.h)) / d};
  return {o, std::hypot(a.h - o.h, a.v - o.v)};
}

TEST_F(CircleByPoints, TwoClicksMakeTheCircleOnTheirDiameter) {
  start();
  ASSERT_TRUE(run(click(100, 120) + click(160, 200) +
                  "expect-undo-text Undo Circle by Points\n"
                  "expect-undo-steps 1\n"))
      << failures;
  EXPECT_EQ(expectCircle({{130, 160}, 50}, {{100, 120}, {160, 200}}), 4u);
}

TEST_F(CircleByPoints, StandardPlacementPutsTheAnchorsNorthEastSouthWest) {
  start(true, true);
  ASSERT_TRUE(run(click(100, 120) + click(160, 200))) << failures;
  expectCircle({{130, 160}, 50}, {{130, 210}, {180, 160}, {130, 110}, {80, 160}});
}

TEST_F(CircleByPoints, ADragFromTheFirstPointMakesTheTwoPointCircle) {
  start(false);
  ASSERT_TRUE(
      run("hover 50 50\npress 50 50\ndrag 50 50\ndrag-to 50 130 steps 4\n"
          "release 50 130\nexpect-undo-text Undo Circle by Points\n"))
      << failures;
  expectCircle({{50, 90}, 40}, {{50, 50}, {50, 130}});
}

TEST_F(CircleByPoints, ThreeClicksMakeACircleWithAnchorsOnThePoints) {
  start(false);
  const HostRealPoint a{60, 70}, b{210, 95.5}, c{140, 260};
  ASSERT_TRUE(run(click(a.h, a.v) + click(b.h, b.v) + click(c.h, c.v) +
                  "expect-undo-text Undo Circle by Points\n"))
      << failures;
  const size_t anchors = expectCircle(circumcircle(a, b, c), {a, b, c});
  EXPECT_GE(anchors, 4u);  // arcs of at most a quarter circle each
}

TEST_F(CircleByPoints, AThirdClickNearAPlacedPointLandsOnItAndCollinearPointsMakeNothing) {
  start(false);
  // 4 pixels (points at zoom 1) from the second point: the two-point circle.
  ASSERT_TRUE(run(click(100, 100) + click(180, 100) + click(182, 103.4))) << failures;
  expectCircle({{140, 100}, 40}, {{100, 100}, {180, 100}});
  // Three points on a line: no circle, and the tool starts over.
  const size_t before = paths().size();
  ASSERT_TRUE(run(click(10, 10) + click(60, 60) + click(300, 300))) << failures;
  EXPECT_EQ(paths().size(), before);
}

TEST_F(CircleByPoints, ShiftProjectsTheSecondPointOntoA45DegreeDiameter) {
  start();
  // From (100, 100) toward (200, 190): 42 degrees, so the diameter runs at 45 degrees and
  // the second point is the projection (the diameter shorter than the cursor's distance).
  ASSERT_TRUE(run(click(100, 100) + click(200, 190, "shift"))) << failures;
  const double d = std::hypot(100, 90) * std::cos(std::atan2(90, 100) - std::numbers::pi / 4);
  const HostRealPoint second{100 + d / std::sqrt(2), 100 + d / std::sqrt(2)};
  expectCircle({{(100 + second.h) / 2, (100 + second.v) / 2}, d / 2}, {{100, 100}, second});
}

// A constrain angle the user sets while the module runs is the one Shift turns to next:
// at 30 degrees the steps are 30 + 45 k, so toward (200, 110), 5.7 degrees, the diameter
// runs at -15 degrees.
TEST_F(CircleByPoints, ShiftFollowsAConstrainAngleChangedAfterStartUp) {
  start();
  ASSERT_EQ(preferences()->PutRealPreference(nullptr, "constrain/angle", 30), 0);
  host.broadcast("AI Preference Changed Notifier");
  ASSERT_TRUE(run(click(100, 100) + click(200, 110, "shift"))) << failures;
  const double a = -15 * std::numbers::pi / 180;
  const double d = std::hypot(100, 10) * std::cos(std::atan2(10, 100) - a);
  const HostRealPoint second{100 + d * std::cos(a), 100 + d * std::sin(a)};
  expectCircle({{(100 + second.h) / 2, (100 + second.v) / 2}, d / 2}, {{100, 100}, second});
}

TEST_F(CircleByPoints, AltRoundsTheDiameterToTheZoomStep) {
  start();
  // At zoom 1 in points two pixels are 2 points: the step 5, so 13.7 becomes 15.
  ASSERT_TRUE(run(click(100, 100) + click(113.7, 100, "alt"))) << failures;
  expectCircle({{107.5, 100}, 7.5}, {{100, 100}, {115, 100}});
}

TEST_F(CircleByPoints, EscapeDuringADragCreatesNothing) {
  start();
  ASSERT_TRUE(
      run("hover 50 50\npress 50 50\ndrag-to 90 90 steps 3\nkey escape down\n"
          "drag 95 95\nkey escape up\ndrag 120 120\nrelease 120 120\n"
          "expect-undo-steps 0\n"))
      << failures;
  EXPECT_TRUE(paths().empty());
  // The tool starts over: two clicks still make a circle.
  ASSERT_TRUE(run(click(0, 0) + click(0, 30))) << failures;
  expectCircle({{0, 15}, 15}, {{0, 0}, {0, 30}});
}

TEST_F(CircleByPoints, TheOptionsDialogStoresItsItemsOnOK) {
  start();
  // Cancel keeps the settings: two clicks still make a circle.
  ASSERT_TRUE(
      run("dialog-answer Circle by Points Preferences | 11 | click\n"
          "dialog-answer Circle by Points Preferences | 2 | click\n"
          "tool-options\n" +
          click(0, 0) + click(0, 30)))
      << failures;
  ASSERT_EQ(paths().size(), 1u);
  const HostArtHandle first = paths().front();
  // OK with "Third Point Must Be Dragged" off and standard placement on: three clicks make
  // a three-point circle with its anchors north, east, south and west.
  ASSERT_TRUE(
      run("dialog-answer Circle by Points Preferences | 11 | click\n"
          "dialog-answer Circle by Points Preferences | 10 | click\n"
          "dialog-answer Circle by Points Preferences | 9 | entry 3\n"
          "dialog-answer Circle by Points Preferences | 1 | click\n"
          "tool-options\n" +
          click(200, 100) + click(300, 100) + click(250, 150)))
      << failures;
  ASSERT_EQ(paths().size(), 2u);
  bool closed = false;
  const std::vector<HostArtHandle> both = paths();
  const std::vector<HostPathSegment> segs = segments(both[0] == first ? both[1] : both[0], closed);
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_NEAR(segs[0].p.h, 250, 1e-9);  // the top of the circle centred at (250, 100)
  EXPECT_NEAR(segs[0].p.v, 150, 1e-9);
}

}  // namespace

namespace {

constexpr const char* kConvert = "Brivel Convert To MF Notifier";
constexpr const char* kReply = "Brivel NCVersionReply v2 Notifier";

// "Make Circles Dynamic" shows in the options dialog once the other product answered the
// version query with a version that makes circles dynamic; then OK stores it, and each
// circle made is offered for conversion.
TEST_F(CircleByPoints, MakeCirclesDynamicWaitsForANewerVersionReply) {
  std::vector<std::string> heard;
  host.watchBroadcasts([&heard](const std::string& type, void*) { heard.push_back(type); });
  start();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Brivel NCVersionQuery v2 Notifier"), 1);
  const std::string switchOn =
      "dialog-answer Circle by Points Preferences | 12 | click\n"
      "dialog-answer Circle by Points Preferences | 1 | click\n"
      "tool-options\n";
  // Before a newer reply the dialog has no item 12 to click (the scenario finds none).
  const std::string justOK =
      "dialog-answer Circle by Points Preferences | 1 | click\ntool-options\n";
  char older[] = "2.9.9", newer[] = "3.0.0", tooShort[] = "3.0";
  // A reply too short to hold a version is refused ("CANT") and switches nothing on.
  host.clearLog();
  host.broadcast(kReply, tooShort);
  EXPECT_EQ(qxtest::logCount(host, "-> 'CANT'"), 1) << qxtest::logText(host);
  host.broadcast(kReply, nullptr);
  EXPECT_EQ(qxtest::logCount(host, "-> 'CANT'"), 2) << "no text at all reads as an empty one";
  host.broadcast(kReply, older);
  ASSERT_TRUE(run(justOK + click(0, 0) + click(0, 30))) << failures;
  EXPECT_EQ(std::count(heard.begin(), heard.end(), kConvert), 0) << "the option stays off";
  host.broadcast(kReply, newer);
  ASSERT_TRUE(run(switchOn + click(100, 0) + click(100, 30))) << failures;
  EXPECT_EQ(std::count(heard.begin(), heard.end(), kConvert), 1);
  // An older reply after it does not take the option away.
  host.broadcast(kReply, older);
  ASSERT_TRUE(run(click(200, 0) + click(200, 30))) << failures;
  EXPECT_EQ(std::count(heard.begin(), heard.end(), kConvert), 2);
  host.watchBroadcasts(nullptr);
}

}  // namespace
