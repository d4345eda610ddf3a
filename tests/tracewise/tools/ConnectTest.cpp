// The Connect tool in TracewiseNeo.aip, driven by gestures in the headless host: the two
// ends of one path close it, the four end orientations of two paths give one path in the
// order of the Part's joins, the handle drag (split, Shift, length exponent) and the longer
// default handles, checked against handles worked out from the paths' own directions and a
// quarter circle; the anchor limit of a joined path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/ArtSuites.h"
#include "qxhost/UI.h"

namespace {

class Connect : public qxtest::TracewiseToolTest {
 protected:
  bool run(const std::string& gestures) { return TracewiseToolTest::run("Connect Tool", gestures); }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  static std::string at(const HostRealPoint& p, const std::string& keys = "") {
    return std::to_string(p.h) + " " + std::to_string(p.v) + (keys.empty() ? "" : " " + keys);
  }
  // Picks the first end, then the second one, each by a click.
  static std::string joinClicks(const HostRealPoint& a, const HostRealPoint& b) {
    return click(a.h, a.v) + click(b.h, b.v);
  }
  // A quarter of the smaller side of the front view, in document units.
  double dragScale() {
    const auto* views = acquire<HostDocumentViewSuite>();
    HostDocumentView view = nullptr;
    HostRealRect r{};
    EXPECT_EQ(views->GetNthDocumentView(0, &view), 0);
    EXPECT_EQ(views->GetDocumentViewBounds(view, &r), 0);
    return std::min(std::fabs(r.right - r.left), std::fabs(r.top - r.bottom)) / 4;
  }
};

double dist(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v);
}

void expectPoint(const HostRealPoint& got, const HostRealPoint& want, const std::string& what) {
  EXPECT_NEAR(got.h, want.h, 1e-9) << what;
  EXPECT_NEAR(got.v, want.v, 1e-9) << what;
}

TEST_F(Connect, TheTwoEndsOfOnePathCloseItWithoutANewAnchor) {
  start();
  // An open U of corner anchors: it leaves (100, 100) downwards and (200, 100) likewise.
  HostArtHandle u = newPath({{100, 100}, {100, 200}, {200, 200}, {200, 100}}, false);
  ASSERT_TRUE(run(joinClicks({100, 100}, {200, 100}) + "expect-undo-text Undo Connect\n"))
      << failures;
  ASSERT_EQ(paths().size(), 1u);
  bool closed = false;
  const std::vector<HostPathSegment> s = segments(u, closed);
  EXPECT_TRUE(closed);
  ASSERT_EQ(s.size(), 4u);
  // Handles of a third of the 100 between the ends, continuing the paths' directions.
  expectPoint(s[0].in, {100, 100 - 100.0 / 3}, "first anchor's in-handle");
  expectPoint(s[3].out, {200, 100 - 100.0 / 3}, "last anchor's out-handle");
  expectPoint(s[1].p, {100, 200}, "untouched anchor");
  EXPECT_EQ(s[0].corner, 0);
  EXPECT_EQ(s[3].corner, 0);
}

TEST_F(Connect, TwoPathsInEachEndOrientationBecomeOnePath) {
  struct Case {
    const char* name;
    bool firstForward, secondForward;  // drawn left to right
    bool resultForward;  // the joined path runs from x = 50 to x = 350
  };
  const Case cases[] = {
      {"last to first", true, true, true},
      {"first to first", false, true, true},
      {"last to last", true, false, true},
      {"first to last", false, false, false},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostRealPoint a0{50, 100}, a1{150, 130}, b0{250, 130}, b1{350, 100};
    if (c.firstForward) newPath({a0, a1}, false);
    else newPath({a1, a0}, false);
    if (c.secondForward) newPath({b0, b1}, false);
    else newPath({b1, b0}, false);
    ASSERT_TRUE(run(joinClicks(a1, b0))) << failures;
    const std::vector<HostArtHandle> left = paths();
    ASSERT_EQ(left.size(), 1u);
    bool closed = true;
    std::vector<HostPathSegment> s = segments(left[0], closed);
    EXPECT_FALSE(closed);
    ASSERT_EQ(s.size(), 4u);
    const bool forward = s[0].p.h == 50;
    EXPECT_EQ(forward, c.resultForward);
    if (!forward) {
      std::reverse(s.begin(), s.end());
      for (HostPathSegment& x : s) std::swap(x.in, x.out);
    }
    expectPoint(s[0].p, a0, "start");
    expectPoint(s[3].p, b1, "end");
    // The joint: handles along each line's outward direction, a third of the gap long.
    const double h = dist(a1, b0) / 3;
    const double la = dist(a0, a1), lb = dist(b0, b1);
    expectPoint(s[1].out, {a1.h + (a1.h - a0.h) / la * h, a1.v + (a1.v - a0.v) / la * h},
                "handle at the first end");
    expectPoint(s[2].in, {b0.h + (b0.h - b1.h) / lb * h, b0.v + (b0.v - b1.v) / lb * h},
                "handle at the second end");
    art()->DisposeArt(left[0]);
  }
}

TEST_F(Connect, TheHandleDragSplitsAndScalesTheHandles) {
  start();
  const HostRealPoint a0{60, 200}, a{150, 200}, b{250, 200}, b1{340, 200};
  newPath({a0, a}, false);
  newPath({b, b1}, false);
  const double s = dragScale();
  ASSERT_GT(s, 0);
  struct Case {
    const char* name;
    HostRealPoint to;
    const char* keys;
    double firstLength, secondLength;  // in thirds of the gap
  };
  // Along the line towards A by s: k = 1; across it by s below (y up): L = 1, five times as
  // long; above: a fifth; with Shift the split stays 0.
  const Case cases[] = {
      {"k = 1", {b.h - s, b.v}, "", 2, 0},
      {"k = -1 (clamped)", {b.h + 2 * s, b.v}, "", 0, 2},
      {"L = 1", {b.h, b.v - s}, "", 5, 5},
      {"L = -1", {b.h, b.v + s}, "", 0.2, 0.2},
      {"Shift", {b.h - s / 2, b.v - s}, "shift", 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qxhost::undo::reset();
    ASSERT_TRUE(run(click(a.h, a.v) + "hover " + at(b) + "\npress " + at(b) + "\ndrag " +
                    at(c.to, c.keys) + "\nrelease " + at(c.to, c.keys) + "\n"))
        << failures;
    const std::vector<HostArtHandle> left = paths();
    ASSERT_EQ(left.size(), 1u);
    bool closed = false;
    const std::vector<HostPathSegment> seg = segments(left[0], closed);
    ASSERT_EQ(seg.size(), 4u);
    const double third = dist(a, b) / 3;
    EXPECT_NEAR(dist(seg[1].out, seg[1].p), c.firstLength * third, 1e-9);
    EXPECT_NEAR(dist(seg[2].in, seg[2].p), c.secondLength * third, 1e-9);
    // A handle drawn back into its anchor makes a corner.
    EXPECT_EQ(seg[1].corner, c.firstLength == 0 ? 1 : 0);
    EXPECT_EQ(seg[2].corner, c.secondLength == 0 ? 1 : 0);
    // Undo the join for the next case.
    ASSERT_TRUE(run("undo\n")) << failures;
    ASSERT_EQ(paths().size(), 2u);
  }
}

TEST_F(Connect, LongerHandlesJoinARightAngleByAQuarterCircle) {
  setFlag("COLongerDefaultHandles", true);
  start();
  // Ends 100 from the corner (100, 100) of their lines: the circle about (200, 200).
  newPath({{100, 300}, {100, 200}}, false);
  newPath({{200, 100}, {300, 100}}, false);
  ASSERT_TRUE(run(joinClicks({100, 200}, {200, 100}))) << failures;
  ASSERT_EQ(paths().size(), 1u);
  const std::vector<qxtest::Cubic> cubics = cubicsOf(paths()[0]);
  ASSERT_EQ(cubics.size(), 3u);
  // The standard four-arc circle's largest radial error is 0.027 % of the radius.
  for (int k = 0; k <= 20; ++k) {
    const double t = k / 20.0;
    const HostRealPoint q = qxtest::cubicAt(cubics[1], t);
    const double x = q.h, y = q.v;
    EXPECT_NEAR(std::hypot(x - 200, y - 200), 100, 0.03) << t;
  }
}

TEST_F(Connect, PathsJoinUpToTheAnchorLimitAndBeyondItAnAlertChangesNothing) {
  struct Case {
    int second;
    bool joined;
  };
  start();
  for (const Case c : {Case{16000, true}, Case{16001, false}}) {
    SCOPED_TRACE(c.second);
    qxhost::ui::clearAlerts();
    auto line = [](double x0, double x1, int n) {
      std::vector<HostRealPoint> p;
      for (int i = 0; i < n; ++i) p.push_back({x0 + (x1 - x0) * i / (n - 1), 150});
      return p;
    };
    newPath(line(20, 150, 16000), false);
    newPath(line(250, 380, c.second), false);
    ASSERT_TRUE(run(joinClicks({150, 150}, {250, 150}))) << failures;
    ASSERT_EQ(paths().size(), c.joined ? 1u : 2u);
    int16_t n = 0;
    pathsOf()->GetPathSegmentCount(paths()[0], &n);
    EXPECT_EQ(n, c.joined ? 32000 : c.second);
    const auto& alerts = qxhost::ui::alerts();
    ASSERT_EQ(alerts.size(), c.joined ? 0u : 1u);
    if (!c.joined)
      EXPECT_EQ(alerts[0].text,
                "The paths could not be connected, because the resulting path would have too "
                "many points.");
    for (HostArtHandle a : paths()) art()->DisposeArt(a);
  }
}

// The options dialog: a tolerance of 20 pixels finds ends 15 away that 12 would not, and
// Longer Default Handles makes them (1 - 1/sqrt 2) x 4/3 of the gap long.
TEST_F(Connect, TheOptionsDialogSetsTheToleranceAndTheHandleRatio) {
  start();
  const HostRealPoint a0{60, 200}, a{150, 200}, b{250, 200}, b1{340, 200};
  newPath({a0, a}, false);
  newPath({b, b1}, false);
  const HostRealPoint offA{a.h, a.v + 15}, offB{b.h, b.v + 15};
  ASSERT_TRUE(run(joinClicks(offA, offB))) << failures;
  ASSERT_EQ(paths().size(), 2u) << "ends 15 pixels away are beyond the default 12";
  ASSERT_TRUE(
      run("dialog-answer Connect Preferences | 6 | text 20\n"
          "dialog-answer Connect Preferences | 11 | click\n"
          "dialog-answer Connect Preferences | 1 | click\ntool-options\n" +
          joinClicks(offA, offB)))
      << failures;
  ASSERT_EQ(paths().size(), 1u);
  bool closed = false;
  const std::vector<HostPathSegment> seg = segments(paths()[0], closed);
  ASSERT_EQ(seg.size(), 4u);
  const double ratio = (1 - 1 / std::sqrt(2.0)) * 4 / 3;
  EXPECT_NEAR(dist(seg[1].out, seg[1].p), ratio * dist(a, b), 1e-9);
  EXPECT_NEAR(dist(seg[2].in, seg[2].p), ratio * dist(a, b), 1e-9);
}

// With Select Connected Points exactly the two joined anchors are selected afterwards.
TEST_F(Connect, SelectConnectedPointsSelectsTheTwoJoinedAnchors) {
  setFlag("COSelectConnectedPoints", true);
  start();
  newPath({{60, 200}, {100, 210}, {150, 200}}, false);
  newPath({{250, 200}, {340, 200}}, false);
  ASSERT_TRUE(run(joinClicks({150, 200}, {250, 200}))) << failures;
  ASSERT_EQ(paths().size(), 1u);
  std::string selected;
  for (int16_t i = 0; i < 5; ++i) {
    int16_t on = 0;
    ASSERT_EQ(pathsOf()->GetPathSegmentSelected(paths()[0], i, &on), 0);
    selected += on ? '1' : '0';
  }
  EXPECT_EQ(selected, "00110");
}

}  // namespace
