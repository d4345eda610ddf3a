// The Tangent Circle tool in TracewiseNeo.aip, driven by gestures in the headless host. The
// circles it makes are checked against the paths they touch by dense sampling (the centre
// at the radius from each path, the nearest point's tangent perpendicular to the radius):
// anchored at the clicked point, of the default radius with Shift, of a dragged radius
// (Ctrl slowing the drag), of the radius entered in the radius dialog (which leaves the
// default alone unless auto-update is on), with anchors added at the tangent points (Alt
// inverting the setting; both on one segment of one path), none on the clicked segment
// itself, none after Esc and none on a locked layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "PathOracle.h"
#include "ToolFixture.h"

namespace {

using qxtest::Cubic;
using qxtest::cubicAt;
using qxtest::Nearest;
using qxtest::nearestOn;

// The wave above the line: its lowest point (200, 200).
const Cubic kWave{{{50, 260}, {150, 180}, {250, 180}, {350, 260}}};

class TangentCircle : public qxtest::TracewiseToolTest {
 protected:
  void SetUp() override {
    TracewiseToolTest::SetUp();
    setFlag("TCAskForRadius", false);
  }
  bool run(const std::string& gestures) {
    return TracewiseToolTest::run("Tangent Circle Tool", gestures);
  }
  static std::string at(const HostRealPoint& p, const std::string& keys = "") {
    return std::to_string(p.h) + " " + std::to_string(p.v) + (keys.empty() ? "" : " " + keys);
  }
  static std::string clickAt(const HostRealPoint& p, const std::string& keys = "") {
    return "hover " + at(p, keys) + "\npress " + at(p, keys) + "\nrelease " + at(p, keys) + "\n";
  }
  void makeLineAndWave() {
    line_ = newPath({{50, 100}, {350, 100}}, false);
    wave_ = newPathOfSegments(
        {{kWave[0], kWave[0], kWave[1], 0}, {kWave[3], kWave[2], kWave[3], 0}}, false);
  }
  // The one path besides the two drawn ones: a circle, its anchors all on it.
  struct Made {
    HostArtHandle art = nullptr;
    std::vector<HostPathSegment> anchors;
    HostRealPoint centre{};
    double radius = 0;
  };
  Made made() {
    Made m;
    for (HostArtHandle a : paths())
      if (a != line_ && a != wave_) m.art = a;
    if (m.art == nullptr) return m;
    bool closed = false;
    m.anchors = segments(m.art, closed);
    EXPECT_TRUE(closed);
    if (m.anchors.size() < 3) return m;
    // The circumcircle of the first three anchors.
    const HostRealPoint a = m.anchors[0].p, b = m.anchors[1].p, c = m.anchors[2].p;
    const double d = 2 * (a.h * (b.v - c.v) + b.h * (c.v - a.v) + c.h * (a.v - b.v));
    const double sa = a.h * a.h + a.v * a.v, sb = b.h * b.h + b.v * b.v, sc = c.h * c.h + c.v * c.v;
    m.centre = {(sa * (b.v - c.v) + sb * (c.v - a.v) + sc * (a.v - b.v)) / d,
                (sa * (c.h - b.h) + sb * (a.h - c.h) + sc * (b.h - a.h)) / d};
    m.radius = std::hypot(a.h - m.centre.h, a.v - m.centre.v);
    for (const HostPathSegment& s : m.anchors)
      EXPECT_NEAR(std::hypot(s.p.h - m.centre.h, s.p.v - m.centre.v), m.radius, 1e-9 * m.radius);
    return m;
  }
  // The circle touches the path: its centre the radius away, the path perpendicular to the
  // radius there; answers the touching point.
  HostRealPoint expectTouches(const Made& m, HostArtHandle path) {
    const Nearest n = nearestOn(cubicsOf(path), m.centre);
    EXPECT_NEAR(n.distance, m.radius, 1e-3);
    EXPECT_LT(n.tangentCosine, 1e-3);
    return n.point;
  }
  static bool hasAnchorAt(const std::vector<HostPathSegment>& s, const HostRealPoint& p,
                          double tolerance) {
    for (const HostPathSegment& a : s)
      if (std::hypot(a.p.h - p.h, a.p.v - p.v) < tolerance) return true;
    return false;
  }

  HostArtHandle line_ = nullptr, wave_ = nullptr;
};

TEST_F(TangentCircle, AnchoredCircleTouchesTheFirstPathAtTheClickAndTheSecondNearTheCursor) {
  start();
  makeLineAndWave();
  const HostRealPoint cursor = cubicAt(kWave, 0.7);
  ASSERT_TRUE(run(clickAt({150, 100.5}) + clickAt({cursor.h, cursor.v + 1}) +
                  "expect-undo-text Undo Tangent Circle\nexpect-undo-steps 1\n"))
      << failures;
  const Made m = made();
  ASSERT_NE(m.art, nullptr);
  // It touches the line at the clicked point (as located on the line), an anchor of the
  // circle, its centre straight above it.
  const HostRealPoint onLine = expectTouches(m, line_);
  EXPECT_NEAR(onLine.h, 150, 1e-3);
  EXPECT_TRUE(hasAnchorAt(m.anchors, onLine, 1e-4));
  EXPECT_NEAR(m.centre.h, onLine.h, 1e-4);
  expectTouches(m, wave_);
  // An anchor at each tangent point; the paths touched are left as they were.
  EXPECT_EQ(cubicsOf(line_).size(), 1u);
  EXPECT_EQ(cubicsOf(wave_).size(), 1u);
  // Undone as one step.
  ASSERT_TRUE(run("undo\n")) << failures;
  EXPECT_EQ(paths().size(), 2u);
}

TEST_F(TangentCircle, ShiftDraggedAndDialogRadiiTouchBothPaths) {
  struct Case {
    const char* name;
    bool ask, autoUpdate;
    std::string gestures;  // after the first path's click, on the wave at its t = 0.7
    double radius;
  };
  const HostRealPoint second = cubicAt(kWave, 0.7);
  const std::string s = at(second);
  const Case cases[] = {
      {"default radius", false, false, clickAt(second, "shift"), 60},
      // Dragged 55 from the second point; no dialog after a drag even when it would ask.
      {"dragged", true, false,
       "hover " + s + "\npress " + s + "\ndrag " + at({second.h + 33, second.v - 44}) +
           "\nrelease " + at({second.h + 33, second.v - 44}) + "\n",
       55},
      // Ctrl seen at 45 from the second point: from there the drag moves a tenth as far.
      {"slowed", false, false,
       "hover " + s + "\npress " + s + "\ndrag " + at({second.h, second.v - 45}) + "\ndrag " +
           at({second.h, second.v - 45}, "ctrl") + "\ndrag " +
           at({second.h, second.v - 145}, "ctrl") + "\nrelease " +
           at({second.h, second.v - 145}, "ctrl") + "\n",
       55},
      {"dialog", true, false,
       "dialog-answer Tangent Circle | 4 | text 70\ndialog-answer Tangent Circle | 1 | click\n" +
           clickAt(second),
       70},
  };
  setFlag("TCAskUpdatesDefault", false);
  preferences()->PutRealPreference("Tracewise", "TCDefaultRadius", 60);
  start();
  makeLineAndWave();
  bool asks = false;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string toggle = k.ask == asks ? ""
                                             : "dialog-answer Tangent Circle Preferences | 15 | "
                                               "click\ndialog-answer Tangent Circle Preferences | "
                                               "1 | click\ntool-options\n";
    asks = k.ask;
    ASSERT_TRUE(
        run(toggle + clickAt({150, 100.5}) + k.gestures + "expect-undo-text Undo Tangent Circle\n"))
        << failures;
    const Made m = made();
    ASSERT_NE(m.art, nullptr);
    // The fixed-radius search refines its pair of points to 0.001.
    EXPECT_NEAR(m.radius, k.radius, 1e-3);
    expectTouches(m, line_);
    expectTouches(m, wave_);
    ASSERT_EQ(art()->DisposeArt(m.art), 0);
  }
  // The dialog's 70 did not become the default: Shift still makes circles of 60.
  ASSERT_TRUE(run("dialog-answer Tangent Circle | 1 | click\n" + clickAt({150, 100.5}) +
                  clickAt(second, "shift")))
      << failures;
  EXPECT_NEAR(made().radius, 60, 1e-6);
}

// The radius dialog's field steps as every length field of the ruler's unit does: an arrow
// key moves the radius it shows to the next sixteenth of an inch, the next millimetre or the
// next point above it.
TEST_F(TangentCircle, TheRadiusFieldStepsByTheRulerUnitsSmallStep) {
  struct Case {
    const char* name;
    int rulerUnits;  // the document's ruler-unit code
    double step;  // in points
  };
  const Case cases[] = {{"inches", 1, 72.0 / 16}, {"millimetres", 5, 72 / 25.4}, {"points", 3, 1}};
  setFlag("TCAskUpdatesDefault", false);
  preferences()->PutRealPreference("Tracewise", "TCDefaultRadius", 60);
  start();
  makeLineAndWave();
  const HostRealPoint second = cubicAt(kWave, 0.7);
  std::string askForRadius =
      "dialog-answer Tangent Circle Preferences | 15 | click\n"
      "dialog-answer Tangent Circle Preferences | 1 | click\ntool-options\n";
  // The radius of the circle made after the dialog, answered with `answer` before its OK.
  const auto madeRadius = [&](int rulerUnits, const std::string& answer) {
    EXPECT_TRUE(run(std::exchange(askForRadius, "") + "ruler-units " + std::to_string(rulerUnits) +
                    "\n" + answer + "dialog-answer Tangent Circle | 1 | click\n" +
                    clickAt({150, 100.5}) + clickAt(second)))
        << failures;
    const Made m = made();
    EXPECT_NE(m.art, nullptr);
    if (m.art != nullptr) EXPECT_EQ(art()->DisposeArt(m.art), 0);
    return m.radius;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const double shown = madeRadius(k.rulerUnits, "");
    ASSERT_GT(shown, 1);
    const double expected = (std::floor(shown / k.step) + 1) * k.step;
    EXPECT_NEAR(madeRadius(k.rulerUnits, "dialog-answer Tangent Circle | 4 | key up\n"), expected,
                1e-3);
  }
}

TEST_F(TangentCircle, AutoUpdateKeepsTheDialogsRadiusAndCancelMakesNothing) {
  setFlag("TCAskForRadius", true);
  setFlag("TCAskUpdatesDefault", true);
  start();
  makeLineAndWave();
  const HostRealPoint second = cubicAt(kWave, 0.7);
  qxhost::undo::reset();
  ASSERT_TRUE(run(clickAt({150, 100.5}) + "dialog-answer Tangent Circle | 2 | click\n" +
                  clickAt(second) + "expect-undo-steps 0\n"))
      << failures;
  EXPECT_EQ(paths().size(), 2u);
  ASSERT_TRUE(run(clickAt({150, 100.5}) +
                  "dialog-answer Tangent Circle | 4 | text 62\n"
                  "dialog-answer Tangent Circle | 1 | click\n" +
                  clickAt(second)))
      << failures;
  const Made dialog = made();
  ASSERT_NE(dialog.art, nullptr);
  EXPECT_NEAR(dialog.radius, 62, 1e-6);
  ASSERT_EQ(art()->DisposeArt(dialog.art), 0);
  // The next Shift circle is of the radius the dialog confirmed (OK on the dialog as shown).
  ASSERT_TRUE(run(clickAt({150, 100.5}) + "dialog-answer Tangent Circle | 1 | click\n" +
                  clickAt(second, "shift")))
      << failures;
  EXPECT_NEAR(made().radius, 62, 1e-6);
}

TEST_F(TangentCircle, AddedPointsLandOnTheTangentPointsAndAltInvertsTheSetting) {
  setFlag("TCAddPointsToExisting", true);
  start();
  makeLineAndWave();
  const HostRealPoint second = cubicAt(kWave, 0.7);
  // Alt held: no anchors added.
  ASSERT_TRUE(run(clickAt({150, 100.5}) + clickAt(second, "alt"))) << failures;
  Made m = made();
  ASSERT_NE(m.art, nullptr);
  EXPECT_EQ(cubicsOf(line_).size(), 1u);
  EXPECT_EQ(cubicsOf(wave_).size(), 1u);
  ASSERT_EQ(art()->DisposeArt(m.art), 0);
  // Without Alt: one anchor on each path at its tangent point, the paths' shapes kept.
  ASSERT_TRUE(run(clickAt({150, 100.5}) + clickAt(second))) << failures;
  m = made();
  ASSERT_NE(m.art, nullptr);
  bool closed = false;
  const std::vector<HostPathSegment> line = segments(line_, closed), wave = segments(wave_, closed);
  ASSERT_EQ(line.size(), 3u);
  ASSERT_EQ(wave.size(), 3u);
  EXPECT_NEAR(line[1].p.h, 150, 1e-3);
  EXPECT_NEAR(line[1].p.v, 100, 1e-9);
  EXPECT_TRUE(hasAnchorAt(m.anchors, line[1].p, 1e-6));
  const Nearest touch = nearestOn({kWave}, m.centre);
  EXPECT_NEAR(std::hypot(wave[1].p.h - touch.point.h, wave[1].p.v - touch.point.v), 0, 1e-3);
  for (const HostPathSegment& a : wave) EXPECT_LT(nearestOn({kWave}, a.p).distance, 1e-6);
  EXPECT_TRUE(hasAnchorAt(m.anchors, wave[1].p, 1e-6));
}

TEST_F(TangentCircle, OnOnePathTheClickedSegmentGivesNoneAnotherSegmentOneWithBothAnchors) {
  setFlag("TCAddPointsToExisting", true);
  start();
  // A U of one segment, a straight bar on from its right arm over its mouth.
  const Cubic u{{{100, 300}, {100, 0}, {300, 0}, {300, 300}}};
  const HostRealPoint top{100, 320};
  const Cubic bar{{u[3], u[3], top, top}};
  line_ =
      newPathOfSegments({{u[0], u[0], u[1], 0}, {u[3], u[2], u[3], 0}, {top, top, top, 0}}, false);
  qxhost::undo::reset();
  const HostRealPoint a = cubicAt(u, 0.2), b = cubicAt(u, 0.8);
  ASSERT_TRUE(run(clickAt(a) + clickAt(b) + "expect-undo-steps 0\n")) << failures;
  EXPECT_EQ(paths().size(), 1u);
  ASSERT_TRUE(run(clickAt(a) + clickAt({200, 310}) + "expect-undo-text Undo Tangent Circle\n"))
      << failures;
  const Made m = made();
  ASSERT_NE(m.art, nullptr);
  // Anchored on the U at the click, touching the bar.
  const Nearest onBar = nearestOn({bar}, m.centre);
  EXPECT_NEAR(onBar.distance, m.radius, 1e-3);
  EXPECT_LT(onBar.tangentCosine, 1e-3);
  // Both anchors went in (the second one segment further on for the first), each on its
  // tangent point and on the unchanged shape.
  bool closed = false;
  const std::vector<HostPathSegment> s = segments(line_, closed);
  ASSERT_EQ(s.size(), 5u);
  for (const HostPathSegment& p : s) EXPECT_LT(nearestOn({u, bar}, p.p).distance, 1e-6);
  EXPECT_NEAR(std::hypot(s[1].p.h - a.h, s[1].p.v - a.v), 0, 1e-2);
  EXPECT_TRUE(hasAnchorAt(m.anchors, s[1].p, 1e-6));
  EXPECT_NEAR(std::hypot(s[3].p.h - onBar.point.h, s[3].p.v - onBar.point.v), 0, 1e-3);
}

TEST_F(TangentCircle, BothTangentPointsOnOneSegmentGetTheirAnchorsAfterTheSplit) {
  setFlag("TCAddPointsToExisting", true);
  preferences()->PutRealPreference("Tracewise", "TCDefaultRadius", 70);
  start();
  // Clicked on the bar over the U's mouth, then with Shift at the U's bottom: the circle of
  // radius 70 that wins sits inside the U touching both its arms, one segment.
  const Cubic u{{{100, 300}, {100, 0}, {300, 0}, {300, 300}}};
  const HostRealPoint top{100, 320};
  line_ =
      newPathOfSegments({{u[0], u[0], u[1], 0}, {u[3], u[2], u[3], 0}, {top, top, top, 0}}, false);
  ASSERT_TRUE(run(clickAt({200, 310.3}) + clickAt({200, 75.5}, "shift"))) << failures;
  const Made m = made();
  ASSERT_NE(m.art, nullptr);
  EXPECT_NEAR(m.radius, 70, 1e-3);
  bool closed = false;
  const std::vector<HostPathSegment> s = segments(line_, closed);
  ASSERT_EQ(s.size(), 5u);
  // The two new anchors split the U; each is on the U as it was, at the radius from the
  // centre with the U perpendicular to the radius there, and an anchor of the circle.
  for (const HostPathSegment* added : {&s[1], &s[2]}) {
    EXPECT_LT(nearestOn({u}, added->p).distance, 1e-6);
    EXPECT_NEAR(std::hypot(added->p.h - m.centre.h, added->p.v - m.centre.v), m.radius, 1e-3);
    EXPECT_TRUE(hasAnchorAt(m.anchors, added->p, 1e-3));
  }
  EXPECT_LT(s[1].p.h, 200);
  EXPECT_GT(s[2].p.h, 200);
}

TEST_F(TangentCircle, EscapeDiscardsTheConstructionAndTheToolKeepsRunning) {
  start();
  makeLineAndWave();
  const HostRealPoint second = cubicAt(kWave, 0.7);
  const std::string s = at(second), away = at({second.h, second.v - 60});
  qxhost::undo::reset();
  // Esc while dragging the radius from the second point, and while pointing at it.
  ASSERT_TRUE(run(clickAt({150, 100.5}) + "hover " + s + "\npress " + s + "\ndrag " + away +
                  "\nkey escape down\ndrag " + away + "\nrelease " + away + "\nkey escape up\n" +
                  clickAt({150, 100.5}) + "key escape down\nhover " + s +
                  "\nkey escape up\npress " + s + "\nrelease " + s + "\nexpect-undo-steps 0\n"))
      << failures;
  EXPECT_EQ(paths().size(), 2u);
  ASSERT_TRUE(
      run(clickAt({150, 100.5}) + clickAt(second) + "expect-undo-text Undo Tangent Circle\n"))
      << failures;
  EXPECT_NE(made().art, nullptr);
}

TEST_F(TangentCircle, OnALockedLayerNothingIsMade) {
  start();
  makeLineAndWave();
  const auto* layers = acquire<HostLayerSuite>();
  HostLayerHandle layer = nullptr;
  ASSERT_EQ(layers->GetCurrentLayer(&layer), 0);
  ASSERT_EQ(layers->SetLayerEditable(layer, false), 0);
  qxhost::undo::reset();
  const HostRealPoint second = cubicAt(kWave, 0.7);
  ASSERT_TRUE(run(clickAt({150, 100.5}) + clickAt(second) + "expect-undo-steps 0\n")) << failures;
  EXPECT_EQ(paths().size(), 2u);
  // Editable again: the next track starts over and the circle is made.
  ASSERT_EQ(layers->SetLayerEditable(layer, true), 0);
  ASSERT_TRUE(
      run(clickAt({150, 100.5}) + clickAt(second) + "expect-undo-text Undo Tangent Circle\n"))
      << failures;
  EXPECT_NE(made().art, nullptr);
}

TEST_F(TangentCircle, InfoShowsTheFirstPointThenTheSecondWithItsVector) {
  start();
  makeLineAndWave();
  // On the two paths' first anchors, which the search prefers: exact points.
  ASSERT_TRUE(
      run("hover 50 100.5\npress 50 100.5\nexpect-info 15 50\nexpect-info 16 100\n"
          "release 50 100.5\nhover 50 259.5\npress 50 259.5\n"
          "expect-info 15 50\nexpect-info 16 260\n"
          // The vector from the first point: straight up, 160 long.
          "expect-info 2 0\nexpect-info 3 160\nexpect-info 5 90\nexpect-info 4 160\n"))
      << failures;
}

}  // namespace
