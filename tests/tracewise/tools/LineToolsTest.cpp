// The Perpendicular Line and Tangent Line tools in TracewiseNeo.aip, driven by gestures in
// the headless host. The lines they make are checked against the paths they touch by
// dense sampling (PathOracle.h): each end on its path, the line perpendicular (or tangent)
// to the path there; lines along one straight or circular path against closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "HostLog.h"
#include "PathOracle.h"
#include "ToolFixture.h"
#include "qxhost/UI.h"

namespace {

using qxtest::Cubic;
using qxtest::cubicAt;
using qxtest::Nearest;
using qxtest::nearestOn;

constexpr const char* kPerpendicular = "Perpendicular Line Tool";
constexpr const char* kTangent = "Tangent Line Tool";
// The circle's handle length over its radius (four quarter arcs).
constexpr double kKappa = 0.5522847498307936;

const Cubic kArch{{{50, 100}, {150, 180}, {250, 180}, {350, 100}}};
const Cubic kBowl{{{60, 330}, {160, 240}, {280, 260}, {360, 320}}};

std::string at(const HostRealPoint& p, const std::string& keys = "") {
  return std::to_string(p.h) + " " + std::to_string(p.v) + (keys.empty() ? "" : " " + keys);
}
std::string clickAt(const HostRealPoint& p, const std::string& keys = "") {
  return "hover " + at(p, keys) + "\npress " + at(p, keys) + "\nrelease " + at(p, keys) + "\n";
}
// Pressed at `from`, dragged through `through` (the keys lines between the steps), let go
// at the last point.
std::string dragFrom(const HostRealPoint& from, const std::vector<std::string>& through) {
  std::string s = "hover " + at(from) + "\npress " + at(from) + "\n";
  for (const std::string& step : through) s += step + "\n";
  return s;
}
HostRealPoint shifted(const HostRealPoint& p, double dx, double dy) { return {p.h + dx, p.v + dy}; }
double cosineBetween(const HostRealPoint& a, const HostRealPoint& b) {
  return (a.h * b.h + a.v * b.v) / (std::hypot(a.h, a.v) * std::hypot(b.h, b.v));
}

class LineTools : public qxtest::TracewiseToolTest {
 protected:
  void SetUp() override {
    TracewiseToolTest::SetUp();
    preferences()->PutIntegerPreference("Tracewise", "PLTLMultiLineCount", 4);
    setFlag("PLTLMultiLineGrouped", false);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  HostArtHandle circle(const HostRealPoint& c, double r) {
    const double k = kKappa * r;
    return newPathOfSegments({{{c.h + r, c.v}, {c.h + r, c.v - k}, {c.h + r, c.v + k}, 0},
                              {{c.h, c.v + r}, {c.h + k, c.v + r}, {c.h - k, c.v + r}, 0},
                              {{c.h - r, c.v}, {c.h - r, c.v + k}, {c.h - r, c.v - k}, 0},
                              {{c.h, c.v - r}, {c.h - k, c.v - r}, {c.h + k, c.v - r}, 0}},
                             true);
  }
  HostArtHandle cubic(const Cubic& c) {
    return newPathOfSegments({{c[0], c[0], c[1], 0}, {c[3], c[2], c[3], 0}}, false);
  }
  // The two-anchor paths made since the drawing was set up, in paint order.
  std::vector<std::array<HostRealPoint, 2>> made() {
    std::vector<std::array<HostRealPoint, 2>> out;
    for (HostArtHandle a : paths()) {
      if (std::find(drawn_.begin(), drawn_.end(), a) != drawn_.end()) continue;
      bool closed = false;
      const std::vector<HostPathSegment> s = segments(a, closed);
      EXPECT_FALSE(closed);
      EXPECT_EQ(s.size(), 2u);
      if (s.size() == 2) out.push_back({s[0].p, s[1].p});
    }
    return out;
  }
  // Removes what the gestures made.
  void disposeMade() {
    for (HostArtHandle a : paths()) {
      if (std::find(drawn_.begin(), drawn_.end(), a) == drawn_.end()) {
        ASSERT_EQ(art()->DisposeArt(a), 0);
      }
    }
  }
  // The end lies on the path and the line meets the path there at right angles (or runs
  // along it).
  void expectMeets(const std::vector<Cubic>& path, const HostRealPoint& end,
                   const HostRealPoint& other, bool tangent) {
    const Nearest n = nearestOn(path, end);
    EXPECT_LT(n.distance, 1e-6);
    const double c = cosineBetween(n.tangent, {other.h - end.h, other.v - end.v});
    if (tangent) EXPECT_GT(std::abs(c), 1 - 1e-9);
    else EXPECT_LT(std::abs(c), 1e-5);
  }

  std::vector<HostArtHandle> drawn_;
};

TEST_F(LineTools, LinesAlongOnePathFollowItsNormalOrTangentOnEitherSide) {
  struct Case {
    const char* name;
    const char* tool;
    HostRealPoint press, release, end;
  };
  // A horizontal line at y 100 and a circle about (200, 250) of radius 50 whose top anchor
  // is (200, 300).
  const Case cases[] = {
      {"normal, above", kPerpendicular, {150, 100.5}, {170, 160}, {150, 160}},
      {"normal, below", kPerpendicular, {150, 100.5}, {130, 40}, {150, 40}},
      {"normal at an anchor of the circle", kPerpendicular, {200, 300.5}, {190, 340}, {200, 340}},
      {"tangent, right", kTangent, {200, 300.4}, {260, 320}, {260, 300}},
      {"tangent, left", kTangent, {200, 300.4}, {140, 290}, {140, 300}},
      {"tangent along the line", kTangent, {150, 100.5}, {300, 130}, {300, 100}},
  };
  start();
  drawn_ = {newPath({{50, 100}, {350, 100}}, false), circle({200, 250}, 50)};
  for (const bool byClicks : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + (byClicks ? " by clicks" : " by a drag"));
      const std::string undo = std::string("expect-undo-text Undo ") +
                               (k.tool == kTangent ? "Tangent Line" : "Perpendicular Line") + "\n";
      const std::string gestures =
          byClicks ? clickAt(k.press) + "hover " + at(k.release) + "\n" + clickAt(k.release)
                   : dragFrom(k.press, {"drag " + at(shifted(k.press, 3, 3)),
                                        "drag " + at(k.release), "release " + at(k.release)});
      ASSERT_TRUE(run(k.tool, gestures + undo)) << failures;
      const auto lines = made();
      ASSERT_EQ(lines.size(), 1u);
      const HostRealPoint s = lines[0][0], e = lines[0][1];
      // The start where the path search located the press (its foot to 1e-3), the end by
      // the closed form from there.
      EXPECT_NEAR(s.h, k.press.h, 1e-3);
      EXPECT_NEAR(s.v, std::floor(k.press.v), 1e-9);
      EXPECT_NEAR(e.h, k.end.h + (s.h - k.press.h) * (k.tool == kTangent ? 0 : 1), 1e-9);
      EXPECT_NEAR(e.v, k.end.v, 1e-9);
      disposeMade();
    }
  }
}

TEST_F(LineTools, ParallelVerticalLinesEndExactlyLevelWithAnchorsOnTheExactPoints) {
  setFlag("PLTLAddPointsToExisting", true);
  start();
  const HostArtHandle left = newPath({{100, 50}, {100, 350}}, false);
  const HostArtHandle right = newPath({{200, 50}, {200, 350}}, false);
  drawn_ = {left, right};
  ASSERT_TRUE(run(kPerpendicular, dragFrom({100.4, 173.37}, {"drag 150 180", "drag 200.3 190",
                                                             "release 200.3 190"}) +
                                      "expect-undo-text Undo Perpendicular Line\n"))
      << failures;
  const auto lines = made();
  ASSERT_EQ(lines.size(), 1u);
  const HostRealPoint s = lines[0][0], e = lines[0][1];
  EXPECT_EQ(s.h, 100);
  EXPECT_NEAR(s.v, 173.37, 1e-6);
  EXPECT_EQ(e.h, 200);
  EXPECT_EQ(e.v, s.v);
  bool closed = false;
  const std::vector<HostPathSegment> a = segments(left, closed), b = segments(right, closed);
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_NEAR(a[1].p.h, s.h, 1e-9);
  EXPECT_NEAR(a[1].p.v, s.v, 1e-9);
  EXPECT_EQ(b[1].p.h, e.h);
  EXPECT_EQ(b[1].p.v, e.v);
}

TEST_F(LineTools, LinesBetweenTwoCurvesMeetBothAsTheToolAsks) {
  struct Case {
    const char* name;
    const char* tool;
    double firstT, secondT;
    bool tangent;
  };
  const Case cases[] = {
      {"common normal", kPerpendicular, 0.45, 0.5, false},
      {"common tangent", kTangent, 0.3, 0.3, true},
  };
  start();
  drawn_ = {cubic(kArch), cubic(kBowl)};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const HostRealPoint a = cubicAt(kArch, k.firstT), b = cubicAt(kBowl, k.secondT);
    ASSERT_TRUE(run(k.tool, clickAt(shifted(a, 0, 0.5)) + clickAt(shifted(b, 0, -0.5))))
        << failures;
    const auto lines = made();
    ASSERT_EQ(lines.size(), 1u);
    const HostRealPoint s = lines[0][0], e = lines[0][1];
    expectMeets({kArch}, s, e, k.tangent);
    expectMeets({kBowl}, e, s, k.tangent);
    disposeMade();
  }
}

TEST_F(LineTools, FromAFreePointTheLineEndsAtTheFootOrTheTangentPoint) {
  start();
  const HostArtHandle ring = circle({200, 250}, 50);
  drawn_ = {cubic(kArch), ring};
  // The foot from above the arch's middle onto the arch.
  const HostRealPoint free{200, 30};
  ASSERT_TRUE(run(kPerpendicular, clickAt(free) + clickAt(shifted(cubicAt(kArch, 0.3), 0, 0.5))))
      << failures;
  auto lines = made();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0][0].h, free.h);
  EXPECT_EQ(lines[0][0].v, free.v);
  expectMeets({kArch}, lines[0][1], free, false);
  disposeMade();
  // Tangent to the circle from a point beside it: the tangent point on the upper half, the
  // one nearer the cursor's point.
  const HostRealPoint beside{60, 250};
  ASSERT_TRUE(run(kTangent,
                  clickAt(beside) + clickAt({200, 300.5}) + "expect-undo-text Undo Tangent Line\n"))
      << failures;
  lines = made();
  ASSERT_EQ(lines.size(), 1u);
  expectMeets(cubicsOf(ring), lines[0][1], beside, true);
  EXPECT_GT(lines[0][1].v, 250);
  // From a free point to a free point nothing is made.
  qxhost::undo::reset();
  ASSERT_TRUE(run(kTangent, clickAt({20, 380}) + clickAt({60, 370}) + "expect-undo-steps 0\n"))
      << failures;
}

TEST_F(LineTools, IgnoringTheStartPathGivesTheFootFromTheClickedPoint) {
  start();
  drawn_ = {newPath({{50, 100}, {350, 100}}, false), cubic(kBowl)};
  const HostRealPoint second = shifted(cubicAt(kBowl, 0.7), 0, -0.5);
  // Without ]: the common normal, which leaves the line elsewhere; with ] the line starts at
  // the click and meets the bowl at right angles.
  ASSERT_TRUE(run(kPerpendicular, clickAt({150, 100.5}) + "key ]\n" + clickAt(second))) << failures;
  const auto lines = made();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0][0].h, 150, 1e-3);
  EXPECT_NEAR(lines[0][0].v, 100, 1e-9);
  expectMeets({kBowl}, lines[0][1], lines[0][0], false);
}

TEST_F(LineTools, BracketSwitchesToTheOtherToolKeepingTheStart) {
  start();
  drawn_ = {newPath({{50, 100}, {350, 100}}, false)};
  ASSERT_TRUE(run(kPerpendicular, clickAt({150, 100.5}) + "key [\nhover 300 130\n" +
                                      clickAt({300, 130}) + "expect-undo-text Undo Tangent Line\n"))
      << failures;
  const auto lines = made();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0][1].h, 300, 1e-9);
  EXPECT_NEAR(lines[0][1].v, 100, 1e-9);
}

TEST_F(LineTools, EscapeCancelsTheDragAndTheNextGestureWorks) {
  start();
  drawn_ = {newPath({{50, 100}, {350, 100}}, false)};
  qxhost::undo::reset();
  ASSERT_TRUE(
      run(kPerpendicular, dragFrom({150, 100.5}, {"drag 150 140", "key escape down", "drag 150 150",
                                                  "release 150 150", "key escape up"}) +
                              "expect-undo-steps 0\n"))
      << failures;
  EXPECT_TRUE(made().empty());
  ASSERT_TRUE(run(kPerpendicular, dragFrom({150, 100.5}, {"drag 150 140", "release 150 140"}) +
                                      "expect-undo-text Undo Perpendicular Line\n"))
      << failures;
  EXPECT_EQ(made().size(), 1u);
}

TEST_F(LineTools, AddedPointsFollowTheDialogAndAltInvertsThem) {
  start();
  const HostArtHandle line = newPath({{50, 100}, {350, 100}}, false);
  drawn_ = {line};
  bool closed = false;
  // Off: Alt adds the anchor; then on through the dialog, and Alt holds it back.
  ASSERT_TRUE(
      run(kPerpendicular, dragFrom({150, 100.5}, {"drag 150 140", "release 150 140 alt"}) +
                              "dialog-answer Perpendicular/Tangent Line Preferences | 10 | click\n"
                              "dialog-answer Perpendicular/Tangent Line Preferences | 1 | click\n"
                              "tool-options\n" +
                              dragFrom({250, 100.5}, {"drag 250 140", "release 250 140"}) +
                              dragFrom({300, 100.5}, {"drag 300 140", "release 300 140 alt"})))
      << failures;
  const std::vector<HostPathSegment> s = segments(line, closed);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_NEAR(s[1].p.h, 150, 1e-3);
  EXPECT_NEAR(s[2].p.h, 250, 1e-3);
  for (const HostPathSegment& a : s) EXPECT_EQ(a.p.v, 100);
  EXPECT_EQ(made().size(), 3u);
}

TEST_F(LineTools, MultipleLinesSpreadAlongTheSegmentThePathAndTheAnchors) {
  using Line = std::array<HostRealPoint, 2>;
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // pressed one after the other during the drag
    std::string releaseKeys;
    std::vector<Line> lines;
  };
  constexpr double d = 40 / std::numbers::sqrt2;
  // On the square (100, 100)-(200, 200) run counter-clockwise from its bottom-left corner,
  // begun on the bottom side at x 130 and pulled outward (down) by 40; four lines. Lines
  // at the ends of a side bisect the corners.
  const Case cases[] = {
      {"segment, overlap",
       {"a"},
       "",
       {{{{100, 100}, {100 - d, 100 - d}}},
        {{{400.0 / 3, 100}, {400.0 / 3, 60}}},
        {{{500.0 / 3, 100}, {500.0 / 3, 60}}},
        {{{200, 100}, {200 + d, 100 - d}}}}},
      {"segment, no overlap",
       {"a", "o"},
       "",
       {{{{100, 100}, {100 - d, 100 - d}}},
        {{{125, 100}, {125, 60}}},
        {{{150, 100}, {150, 60}}},
        {{{175, 100}, {175, 60}}}}},
      // Around the closed path from the start point, 100 apart, each outward.
      {"path",
       {"a", "a"},
       "",
       {{{{130, 100}, {130, 60}}},
        {{{200, 130}, {240, 130}}},
        {{{170, 200}, {170, 240}}},
        {{{100, 170}, {60, 170}}}}},
      // At the corners along their bisectors.
      {"anchors",
       {"a", "a", "a"},
       "",
       {{{{100, 100}, {100 - d, 100 - d}}},
        {{{200, 100}, {200 + d, 100 - d}}},
        {{{200, 200}, {200 + d, 200 + d}}},
        {{{100, 200}, {100 - d, 200 + d}}}}},
      // Alt at the release adds the two line starts inside the side as anchors (O again:
      // overlap back on).
      {"segment, added points",
       {"a", "o"},
       "alt",
       {{{{100, 100}, {100 - d, 100 - d}}},
        {{{400.0 / 3, 100}, {400.0 / 3, 60}}},
        {{{500.0 / 3, 100}, {500.0 / 3, 60}}},
        {{{200, 100}, {200 + d, 100 - d}}}}},
  };
  start();
  const HostArtHandle square = newPath({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, true);
  drawn_ = {square};
  bool overlap = true;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<std::string> steps = {"drag 130 90", "drag 130 70"};
    for (const std::string& key : k.keys) {
      if (key == "o") overlap = !overlap;
      for (const std::string& step : {"key " + key + " down", std::string("drag 130 60"),
                                      "key " + key + " up", std::string("drag 130 60")})
        steps.push_back(step);
    }
    steps.push_back("release 130 60" + (k.releaseKeys.empty() ? "" : " " + k.releaseKeys));
    ASSERT_TRUE(run(kPerpendicular,
                    dragFrom({130, 100.3}, steps) + "expect-undo-text Undo Perpendicular Line\n"))
        << failures;
    const std::vector<Line> lines = made();
    ASSERT_EQ(lines.size(), k.lines.size());
    for (const Line& want : k.lines) {
      const auto got =
          std::min_element(lines.begin(), lines.end(), [&](const Line& a, const Line& b) {
            return std::hypot(a[0].h - want[0].h, a[0].v - want[0].v) <
                   std::hypot(b[0].h - want[0].h, b[0].v - want[0].v);
          });
      for (int e = 0; e < 2; ++e) {
        // Positions along the side by its length samples (to 0.005).
        EXPECT_NEAR((*got)[e].h, want[e].h, 5e-3) << e;
        EXPECT_NEAR((*got)[e].v, want[e].v, 5e-3) << e;
      }
    }
    disposeMade();
  }
  EXPECT_TRUE(overlap);
  // Lines at the corners add nothing; the two others one anchor each on the unchanged side.
  bool closed = false;
  const std::vector<HostPathSegment> s = segments(square, closed);
  ASSERT_EQ(s.size(), 6u);
  EXPECT_NEAR(s[1].p.h, 400.0 / 3, 5e-3);
  EXPECT_NEAR(s[2].p.h, 500.0 / 3, 5e-3);
  for (const HostPathSegment& a : s)
    EXPECT_TRUE(a.p.h == 100 || a.p.h == 200 || a.p.v == 100 || a.p.v == 200);
}

TEST_F(LineTools, CtrlKeepsADraggedEndOffTheSecondPath) {
  start();
  drawn_ = {newPath({{50, 100}, {350, 100}}, false), newPath({{0, 200}, {400, 200}}, false)};
  for (const bool ctrl : {false, true}) {
    SCOPED_TRACE(ctrl ? "ctrl" : "plain");
    const std::string keys = ctrl ? " ctrl" : "";
    ASSERT_TRUE(
        run(kPerpendicular, dragFrom({150, 100.5}, {"drag 150 140" + keys, "drag 170 200.3" + keys,
                                                    "release 170 200.3" + keys})))
        << failures;
    const auto lines = made();
    ASSERT_EQ(lines.size(), 1u);
    // Plain: onto the parallel line exactly opposite the start; Ctrl: the cursor's
    // projection onto the normal.
    EXPECT_EQ(lines[0][1].h, lines[0][0].h);
    EXPECT_NEAR(lines[0][1].v, ctrl ? 200.3 : 200, 1e-9);
    disposeMade();
  }
}

TEST_F(LineTools, ACornerStartTowardASecondPathIgnoresTheFirstWhenTheSettingSaysSo) {
  start();
  // A V with its corner at (100, 100) and a level line below it.
  drawn_ = {newPath({{50, 150}, {100, 100}, {150, 150}}, false),
            newPath({{0, 40}, {400, 40}}, false)};
  for (const bool ignore : {true, false}) {
    SCOPED_TRACE(ignore ? "ignored" : "honoured");
    const std::string toggle =
        ignore ? ""
               : "dialog-answer Perpendicular/Tangent Line Preferences | 12 | click\n"
                 "dialog-answer Perpendicular/Tangent Line Preferences | 1 | click\n"
                 "tool-options\n";
    ASSERT_TRUE(run(kPerpendicular, toggle + clickAt({100, 100.4}) + clickAt({130, 40.4})))
        << failures;
    const auto lines = made();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][0].h, 100);
    EXPECT_EQ(lines[0][0].v, 100);
    // Ignored: the foot from the corner onto the level line. Honoured: the two straight
    // sides have no common normal with it, so the line runs down the corner's bisecting
    // normal to the cursor's level.
    EXPECT_NEAR(lines[0][1].h, 100, ignore ? 1e-6 : 1e-9);
    EXPECT_NEAR(lines[0][1].v, ignore ? 40 : 40.4, 1e-9);
    disposeMade();
  }
}

TEST_F(LineTools, MultipleLineKeysRandomizeCountAndEndTheLinesWithTheStartIgnored) {
  start();
  drawn_ = {newPath({{100, 100}, {300, 100}}, false)};
  auto gesture = [](const std::vector<std::string>& keyed) {
    std::vector<std::string> steps = {"drag 150 120", "drag 150 140", "key a down", "drag 150 140",
                                      "key a up"};
    steps.insert(steps.end(), keyed.begin(), keyed.end());
    steps.push_back("drag 150 140");
    steps.push_back("release 150 140");
    return dragFrom({150, 100.3}, steps);
  };
  // R: lengths randomized by up to the variation (50 %) of the line's 40.
  ASSERT_TRUE(run(kPerpendicular, gesture({"key r down", "drag 150 140", "key r up"}))) << failures;
  auto lines = made();
  ASSERT_EQ(lines.size(), 4u);
  double shortest = 40, longest = 0;
  for (const auto& l : lines) {
    const double d = std::hypot(l[1].h - l[0].h, l[1].v - l[0].v);
    EXPECT_GT(d, 20);
    EXPECT_LE(d, 40 + 1e-9);
    EXPECT_NEAR(l[1].h, l[0].h, 1e-9);
    shortest = (std::min)(shortest, d), longest = (std::max)(longest, d);
  }
  EXPECT_GT(longest - shortest, 1e-3);
  disposeMade();
  // Up held over ten drag messages: +1 on each of the first eight, then +2 twice: 16.
  std::vector<std::string> up = {"key up down"};
  for (int i = 0; i < 10; ++i) up.push_back("drag 150 140");
  up.push_back("key up up");
  ASSERT_TRUE(run(kPerpendicular, gesture(up))) << failures;
  EXPECT_EQ(made().size(), 16u);
  disposeMade();
  // ] during the drag ignores the start path: the lines go, and a line from a free point
  // to a free point is not made.
  qxhost::undo::reset();
  ASSERT_TRUE(run(kPerpendicular,
                  gesture({"key ] down", "drag 150 140", "key ] up"}) + "expect-undo-steps 0\n"))
      << failures;
  EXPECT_TRUE(made().empty());
}

TEST_F(LineTools, AnchorsAndMidpointsGetTheirLabelAtEitherDisplayScale) {
  start();
  drawn_ = {newPath({{100, 100}, {300, 100}, {300, 300}}, false)};
  // Teal pixels in a picture of the view: the marker's and the label's (lines and paths
  // are in other colours). The marker is the same square on the whole bottom side.
  auto tealPixels = [&](const std::string& hover, const std::string& scale) {
    return countViewPixels(kPerpendicular, "ui-scale " + scale + "\nhover " + hover + "\n",
                           [](int r, int g, int b) { return g == b && g > r + 40; });
  };
  for (const char* scale : {"1", "2"}) {
    SCOPED_TRACE(std::string("display scale ") + scale);
    const int plain = tealPixels("150 100.3", scale);
    EXPECT_GT(plain, 0) << "the marker";
    EXPECT_GT(tealPixels("100.3 100.3", scale), plain) << "P at the first anchor";
    EXPECT_GT(tealPixels("200 100.3", scale), plain) << "M at the straight segment's middle";
  }
}

TEST_F(LineTools, TheCursorTellsWhetherALineWouldAddAnchors) {
  struct Case {
    const char* tool;
    bool addPoints, locked;
    const char* gestures;
    int32_t id;
  };
  const Case cases[] = {
      {kPerpendicular, false, false, "hover 150 150\n", 16020},
      {kPerpendicular, false, false, "hover 150 150 alt\n", 16031},
      {kTangent, false, false, "hover 150 150 alt\n", 16031},
      {kPerpendicular, false, false, "hover 150 100.5\npress 150 100.5\ndrag 150 140 alt\n", 16031},
      {kPerpendicular, true, false, "hover 150 150\n", 16031},
      {kTangent, true, false, "hover 150 150 alt\n", 16020},
      {kPerpendicular, false, true, "hover 150 150\n", 16021},
  };
  start();
  drawn_ = {newPath({{50, 100}, {350, 100}}, false)};
  const auto* layers = acquire<HostLayerSuite>();
  HostLayerHandle layer = nullptr;
  ASSERT_EQ(layers->GetCurrentLayer(&layer), 0);
  bool addPoints = false;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.tool) + " " + k.gestures);
    const std::string toggle =
        k.addPoints == addPoints
            ? ""
            : "dialog-answer Perpendicular/Tangent Line Preferences | 10 | click\n"
              "dialog-answer Perpendicular/Tangent Line Preferences | 1 | click\n"
              "tool-options\n";
    addPoints = k.addPoints;
    ASSERT_EQ(layers->SetLayerEditable(layer, !k.locked), 0);
    ASSERT_TRUE(run(k.tool, toggle + k.gestures)) << failures;
    EXPECT_EQ(qxhost::ui::currentCursor().id, k.id);
  }
}

}  // namespace

// What the tools announce to the key-hint display, read from the host's broadcasts: the
// tool's code and the state for what the next key or click does.
TEST_F(LineTools, KeyHintsFollowTheStartTheSecondPathAndTheRelease) {
  using Hint = std::pair<int, int>;
  struct Case {
    const char* name;
    const char* tool;
    std::string gestures;
    std::vector<Hint> hints;  // from picking the tool
  };
  const HostRealPoint a = shifted(cubicAt(kArch, 0.45), 0, 0.5),
                      b = shifted(cubicAt(kBowl, 0.5), 0, -0.5);
  const Case cases[] = {
      // Picked; a start on a path; the second path found; the line made.
      {"normal by clicks",
       kPerpendicular,
       clickAt(a) + clickAt(b),
       {{29, 0}, {29, 3}, {29, 11}, {29, 0}}},
      {"tangent by clicks",
       kTangent,
       clickAt(a) + clickAt(b),
       {{33, 0}, {33, 3}, {33, 5}, {33, 0}}},
      // Dragging from a path, then onto the second one.
      {"normal by a drag",
       kPerpendicular,
       dragFrom(a, {"drag " + at(shifted(a, 0, 30)), "drag " + at(b), "release " + at(b)}),
       {{29, 0}, {29, 4}, {29, 12}, {29, 0}}},
      // A free start: state 1 whether or not a path is under the end.
      {"from a free point",
       kPerpendicular,
       clickAt({200, 30}) + clickAt(b),
       {{29, 0}, {29, 1}, {29, 1}, {29, 0}}},
      // The Tangent Line tool dragging one line (4), then onto the second path (6).
      {"tangent by a drag",
       kTangent,
       dragFrom(a, {"drag " + at(shifted(a, 30, 0)), "drag " + at(b), "release " + at(b)}),
       {{33, 0}, {33, 4}, {33, 6}, {33, 0}}},
      // A dragged line let go away from any path: made along the tangent.
      {"tangent dragged into the open",
       kTangent,
       dragFrom(a, {"drag " + at(shifted(a, 30, 0)), "release " + at(shifted(a, 40, 0))}),
       {{33, 0}, {33, 4}, {33, 0}}},
      // ] after the first click, the cursor away from every path, ignores the start path (2)
      // and honours it again (3).
      {"start ignored and honoured again",
       kPerpendicular,
       clickAt(a) + "hover " + at(shifted(a, 0, 40)) + "\nkey ]\nkey ]\n",
       {{29, 0}, {29, 3}, {29, 2}, {29, 3}}},
      // ] held during a drag: the start path ignored while dragging.
      {"start ignored during a drag",
       kTangent,
       dragFrom(a, {"drag " + at(shifted(a, 30, 0)), "key ] down", "drag " + at(shifted(a, 35, 0)),
                    "key ] up", "drag " + at(shifted(a, 36, 0)), "key escape down",
                    "drag " + at(shifted(a, 37, 0)), "key escape up",
                    "release " + at(shifted(a, 37, 0))}),
       {{33, 0}, {33, 4}, {33, 2}, {33, 0}}},
  };
  start();
  drawn_ = {cubic(kArch), cubic(kBowl)};
  std::vector<Hint> seen;
  watchKeyHints(seen);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The other line tool first, so that each case starts by picking its tool.
    ASSERT_TRUE(run(k.tool == kTangent ? kPerpendicular : kTangent, "")) << failures;
    seen.clear();
    ASSERT_TRUE(run(k.tool, k.gestures)) << failures;
    // Picking a tool first leaves the one picked before ({0, 0}).
    while (!seen.empty() && seen.front() == Hint{0, 0}) seen.erase(seen.begin());
    EXPECT_EQ(seen, k.hints);
    disposeMade();
  }
  host.watchBroadcasts(nullptr);
}

// Dragging one perpendicular line, each press of A moves to the next multiple-line mode and
// announces it: segment 5, path 6, anchors 7, off 4 again; with randomization on (R) the
// modes announce 8, 9 and 10.
TEST_F(LineTools, KeyHintsOfADragFollowTheMultipleLineModes) {
  using Hint = std::pair<int, int>;
  const std::vector<std::string> pressA = {"key a down", "drag 150 140", "key a up",
                                           "drag 150 140"};
  auto gesture = [&pressA](int presses, const std::vector<std::string>& keyed) {
    std::vector<std::string> steps = {"drag 150 120", "drag 150 140"};
    for (int i = 0; i < presses; ++i) steps.insert(steps.end(), pressA.begin(), pressA.end());
    steps.insert(steps.end(), keyed.begin(), keyed.end());
    steps.push_back("release 150 140");
    return dragFrom({150, 100.3}, steps);
  };
  struct Case {
    const char* name;
    std::string gestures;
    std::vector<Hint> hints;  // from the press
  };
  const std::vector<std::string> pressR = {"key r down", "drag 150 140", "key r up"};
  std::vector<std::string> randomThenAA = pressR;
  for (int i = 0; i < 2; ++i) randomThenAA.insert(randomThenAA.end(), pressA.begin(), pressA.end());
  const Case cases[] = {
      {"one line", gesture(0, {}), {{29, 4}, {29, 0}}},
      {"every mode and off again",
       gesture(4, {}),
       {{29, 4}, {29, 5}, {29, 6}, {29, 7}, {29, 4}, {29, 0}}},
      {"randomized",
       gesture(1, randomThenAA),
       {{29, 4}, {29, 5}, {29, 8}, {29, 9}, {29, 10}, {29, 0}}},
  };
  start();
  drawn_ = {newPath({{100, 100}, {300, 100}}, false)};
  preferences()->PutIntegerPreference("Tracewise", "PLTLMultiLineRandom", 0);
  std::vector<Hint> seen;
  watchKeyHints(seen);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(run(kPerpendicular, "")) << failures;
    seen.clear();
    ASSERT_TRUE(run(kPerpendicular, k.gestures)) << failures;
    EXPECT_EQ(seen, k.hints);
    disposeMade();
  }
  host.watchBroadcasts(nullptr);
}

// Suspended by the space bar or the Cmd key and resumed, a line tool announces {0, 255} and
// then again the state of the line under way, as after the last click.
TEST_F(LineTools, ResumingAnnouncesTheLineUnderWay) {
  using Hint = std::pair<int, int>;
  struct Case {
    const char* name;
    const char* tool;
    std::string gestures;
    const char* how;
    int code, resumed;
  };
  const HostRealPoint a = shifted(cubicAt(kArch, 0.45), 0, 0.5),
                      b = shifted(cubicAt(kBowl, 0.5), 0, -0.5);
  const Case cases[] = {
      {"nothing started", kPerpendicular, "", "Spacebar", 29, 0},
      {"a free start", kPerpendicular, clickAt({200, 30}), "Cmd Key", 29, 1},
      {"a start on a path", kTangent, clickAt(a), "Spacebar", 33, 3},
      {"the start path ignored", kPerpendicular, clickAt(a) + "key ]\n", "Cmd Key", 29, 2},
      {"normal onto the second path", kPerpendicular, clickAt(a) + "hover " + at(b) + "\n",
       "Spacebar", 29, 11},
      {"tangent onto the second path", kTangent, clickAt(a) + "hover " + at(b) + "\n", "Cmd Key",
       33, 5},
      {"after the line was made", kPerpendicular, clickAt(a) + clickAt(b), "Spacebar", 29, 0},
  };
  start();
  drawn_ = {cubic(kArch), cubic(kBowl)};
  std::vector<Hint> seen;
  watchKeyHints(seen);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The other line tool first, so that each case starts from a fresh pick.
    ASSERT_TRUE(run(k.tool == kTangent ? kPerpendicular : kTangent, "")) << failures;
    ASSERT_TRUE(run(k.tool, k.gestures)) << failures;
    seen.clear();
    ASSERT_TRUE(run(k.tool, suspendAndResume(k.how))) << failures;
    EXPECT_EQ(seen, (std::vector<Hint>{{0, 255}, {k.code, k.resumed}}));
    disposeMade();
  }
  host.watchBroadcasts(nullptr);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0);
}

// A made line takes the host's current paint, a black stroke in a new drawing, so that it
// shows in a picture of the drawing: the straight path it ends on has a fill and no stroke,
// which paints nothing, so every dark pixel is the line's.
TEST_F(LineTools, AMadeLineShowsInThePictureOfTheDrawing) {
  start();
  drawn_ = {newPath({{100, 100}, {300, 100}}, false)};
  // Grey or darker: a one-point line on a pixel edge covers two columns at half strength.
  auto dark = [](int r, int g, int b) { return r < 160 && g < 160 && b < 160; };
  EXPECT_EQ(countDrawingPixels(kPerpendicular, "", dark), 0);
  const int seen = countDrawingPixels(
      kPerpendicular, clickAt({200, 250}) + clickAt({200, 100.3}) + "expect-undo-steps 1\n", dark);
  ASSERT_EQ(made().size(), 1u);
  // The line is 150 points long, drawn at one pixel a point.
  EXPECT_GE(seen, 140);
  EXPECT_LE(seen, 2 * 152);
}
