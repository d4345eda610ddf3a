// The Straighten tool in TracewiseNeo.aip, driven by gestures in the headless host: the
// segment under a click becomes horizontal or vertical about the midpoint of its anchors
// (Alt the other way), in the frame of the host's constrain angle unless the tool ignores
// it; the handles, the collapsed segment, the closing segment, Escape and the drag, each
// checked against anchors worked out from the clicked path by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "qxhost/UI.h"

namespace {

class Straighten : public qxtest::TracewiseToolTest {
 protected:
  bool run(const std::string& gestures) {
    return TracewiseToolTest::run("Straighten Tool", gestures);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  void constrainAngle(double degrees) {
    preferences()->PutRealPreference(nullptr, "constrain/angle", degrees);
  }
  std::vector<HostPathSegment> anchorsOf(HostArtHandle path) {
    bool closed = false;
    return segments(path, closed);
  }
};

std::string at(const HostRealPoint& p, const std::string& keys = "") {
  return std::to_string(p.h) + " " + std::to_string(p.v) + (keys.empty() ? "" : " " + keys);
}
std::string clickAt(const HostRealPoint& p, const std::string& keys = "") {
  return "hover " + at(p, keys) + "\npress " + at(p, keys) + "\nrelease " + at(p, keys) + "\n";
}
HostRealPoint midpoint(const HostRealPoint& a, const HostRealPoint& b) {
  return {(a.h + b.h) / 2, (a.v + b.v) / 2};
}
HostRealPoint minus(const HostRealPoint& a, const HostRealPoint& b) {
  return {a.h - b.h, a.v - b.v};
}

void expectPoint(const HostRealPoint& got, const HostRealPoint& want, const std::string& what) {
  EXPECT_NEAR(got.h, want.h, 1e-9) << what;
  EXPECT_NEAR(got.v, want.v, 1e-9) << what;
}

// A straight two-anchor segment clicked at its middle: both anchors on the line through the
// midpoint along `direction` (degrees), each at its own projection onto that line. The
// module reads the constrain angle when it starts: one host per case.
struct TurnCase {
  const char* name;
  HostRealPoint a, b;
  double constrain;
  bool ignore;
  const char* keys;
  double direction;
};
const double kD35 = 35 * std::numbers::pi / 180;
const HostRealPoint kFar35{100 + 100 * std::cos(kD35), 100 + 100 * std::sin(kD35)};
const TurnCase kTurnCases[] = {
    {"NearerHorizontal", {100, 100}, {200, 130}, 0, false, "", 0},
    {"AltVertical", {100, 100}, {200, 130}, 0, false, "alt", 90},
    {"At45Horizontal", {100, 100}, {200, 200}, 0, false, "", 0},
    {"At45AltVertical", {100, 100}, {200, 200}, 0, false, "alt", 90},
    {"ConstrainAngle30", {100, 100}, kFar35, 30, false, "", 30},
    {"ConstrainAngle30Ignored", {100, 100}, kFar35, 30, true, "", 0},
};

class StraightenTurn : public Straighten, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(StraightenTurn, AStraightSegmentTurnsAboutItsMidpoint) {
  const TurnCase& k = GetParam();
  constrainAngle(k.constrain);
  setFlag("STIgnoreConstrainAngle", k.ignore);
  start();
  const HostArtHandle path = newPath({k.a, k.b}, false);
  ASSERT_TRUE(run(clickAt(midpoint(k.a, k.b), k.keys) + "expect-undo-text Undo Straighten\n"))
      << failures;
  const std::vector<HostPathSegment> s = anchorsOf(path);
  ASSERT_EQ(s.size(), 2u);
  const HostRealPoint m = midpoint(k.a, k.b);
  const double r = k.direction * std::numbers::pi / 180;
  const HostRealPoint u{std::cos(r), std::sin(r)};
  for (size_t i = 0; i < 2; ++i) {
    const HostRealPoint d = minus(i == 0 ? k.a : k.b, m);
    const double along = d.h * u.h + d.v * u.v;
    expectPoint(s[i].p, {m.h + along * u.h, m.v + along * u.v}, "anchor " + std::to_string(i));
    expectPoint(s[i].in, s[i].p, "retracted in handle");
    expectPoint(s[i].out, s[i].p, "retracted out handle");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StraightenTurn, ::testing::ValuesIn(kTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A curved middle segment: without Shift its own handles are retracted and both anchors
// become corners; the far handles keep their vectors. With Shift all four keep theirs.
TEST_F(Straighten, TheFarHandlesMoveWithTheirAnchorsAndShiftKeepsTheSegmentsOwn) {
  start();
  const std::vector<HostPathSegment> drawn = {
      {{60, 100}, {60, 100}, {70, 120}, 0},
      {{120, 140}, {105, 150}, {150, 170}, 0},
      {{260, 180}, {230, 200}, {280, 170}, 0},
      {{320, 120}, {310, 130}, {320, 120}, 1},
  };
  for (const bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "Shift" : "plain");
    const HostArtHandle path = newPathOfSegments(drawn, false);
    // A point on the middle cubic at t = 0.5.
    const HostRealPoint p0 = drawn[1].p, p1 = drawn[1].out, p2 = drawn[2].in, p3 = drawn[2].p;
    const HostRealPoint on{(p0.h + 3 * p1.h + 3 * p2.h + p3.h) / 8,
                           (p0.v + 3 * p1.v + 3 * p2.v + p3.v) / 8};
    ASSERT_TRUE(run(clickAt(on, shift ? "shift" : ""))) << failures;
    const std::vector<HostPathSegment> s = anchorsOf(path);
    ASSERT_EQ(s.size(), 4u);
    // Horizontal (span 140 x 40) at the middle y of the two anchors.
    const double y = (140.0 + 180.0) / 2;
    expectPoint(s[1].p, {120, y}, "first anchor");
    expectPoint(s[2].p, {260, y}, "second anchor");
    const double dA = y - 140, dB = y - 180;
    expectPoint(s[1].in, {105, 150 + dA}, "far handle of the first anchor");
    expectPoint(s[2].out, {280, 170 + dB}, "far handle of the second anchor");
    if (shift) {
      expectPoint(s[1].out, {150, 170 + dA}, "own handle kept");
      expectPoint(s[2].in, {230, 200 + dB}, "own handle kept");
      EXPECT_EQ(s[1].corner, 0);
      EXPECT_EQ(s[2].corner, 0);
    } else {
      expectPoint(s[1].out, s[1].p, "own handle retracted");
      expectPoint(s[2].in, s[2].p, "own handle retracted");
      EXPECT_EQ(s[1].corner, 1);
      EXPECT_EQ(s[2].corner, 1);
    }
    for (size_t i : {0u, 3u}) {
      expectPoint(s[i].p, drawn[i].p, "untouched anchor");
      expectPoint(s[i].in, drawn[i].in, "untouched anchor");
    }
    art()->DisposeArt(path);
  }
}

TEST_F(Straighten, ASegmentCollapsedToAPointBecomesOneAnchorKeepingTheFirstInHandle) {
  start();
  // The middle segment from (100, 150) to (200, 150) straightened vertically with Alt: both
  // anchors at x = 150; the first anchor's in handle moves with it by 50.
  const HostArtHandle open = newPathOfSegments({{{60, 100}, {60, 100}, {60, 100}, 1},
                                                {{100, 150}, {90, 130}, {100, 150}, 0},
                                                {{200, 150}, {200, 150}, {230, 160}, 0},
                                                {{300, 100}, {300, 100}, {300, 100}, 1}},
                                               false);
  ASSERT_TRUE(run(clickAt({150, 150}, "alt"))) << failures;
  std::vector<HostPathSegment> s = anchorsOf(open);
  ASSERT_EQ(s.size(), 3u);
  expectPoint(s[1].p, {150, 150}, "the merged anchor");
  expectPoint(s[1].in, {140, 130}, "the first anchor's in handle, moved with it");
  expectPoint(s[1].out, {180, 160}, "the second anchor's out handle, moved with it");
  art()->DisposeArt(open);
  // The closing segment of a closed path, from the last anchor to anchor 0: the count drops
  // by one and anchor 0 is the merged one.
  const HostArtHandle closed = newPath({{150, 300}, {250, 250}, {250, 350}, {100, 300}}, true);
  ASSERT_TRUE(run(clickAt({125, 300}, "alt"))) << failures;
  s = anchorsOf(closed);
  ASSERT_EQ(s.size(), 3u);
  expectPoint(s[0].p, {125, 300}, "the merged anchor");
  expectPoint(s[1].p, {250, 250}, "untouched");
  expectPoint(s[2].p, {250, 350}, "untouched");
}

TEST_F(Straighten, TheClosingSegmentWritesTheLastAnchorAndAnchorZero) {
  start();
  const HostArtHandle path = newPath({{100, 100}, {200, 100}, {200, 200}, {110, 200}}, true);
  // From (110, 200) to (100, 100): vertical at x = 105.
  ASSERT_TRUE(run(clickAt({105, 150}))) << failures;
  const std::vector<HostPathSegment> s = anchorsOf(path);
  ASSERT_EQ(s.size(), 4u);
  expectPoint(s[3].p, {105, 200}, "last anchor");
  expectPoint(s[0].p, {105, 100}, "anchor 0");
  expectPoint(s[1].p, {200, 100}, "untouched");
  expectPoint(s[2].p, {200, 200}, "untouched");
}

struct DragCase {
  const char* name;
  double constrain;
  bool escape;
};
const DragCase kDragCases[] = {
    {"Plain", 0, false}, {"ConstrainAngle30", 30, false}, {"Escape", 0, true}};

class StraightenDrag : public Straighten, public ::testing::WithParamInterface<DragCase> {};

TEST_P(StraightenDrag, ADragPutsTheSegmentThroughTheCursorAndEscapeLeavesThePath) {
  const DragCase& k = GetParam();
  const HostRealPoint a{100, 100}, b{300, 160}, cursor{180, 230};
  constrainAngle(k.constrain);
  start();
  const HostArtHandle path = newPath({a, b}, false);
  const HostRealPoint m = midpoint(a, b);
  std::string g = "hover " + at(m) + "\npress " + at(m) + "\ndrag " + at({m.h, m.v + 20}) + "\n";
  if (k.escape) g += "key escape down\ndrag " + at(cursor) + "\nkey escape up\n";
  g += "drag " + at(cursor) + "\nrelease " + at(cursor) + "\n";
  ASSERT_TRUE(run(g)) << failures;
  const std::vector<HostPathSegment> s = anchorsOf(path);
  ASSERT_EQ(s.size(), 2u);
  if (k.escape) {
    expectPoint(s[0].p, a, "unchanged");
    expectPoint(s[1].p, b, "unchanged");
    return;
  }
  // The straightened line runs along the constrain angle through the cursor, each anchor
  // moved straight across it.
  const double r = k.constrain * std::numbers::pi / 180;
  const HostRealPoint u{std::cos(r), std::sin(r)}, n{-u.v, u.h};
  for (size_t i = 0; i < 2; ++i) {
    const HostRealPoint from = i == 0 ? a : b;
    const double off = (cursor.h - from.h) * n.h + (cursor.v - from.v) * n.v;
    expectPoint(s[i].p, {from.h + off * n.h, from.v + off * n.v}, "anchor " + std::to_string(i));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StraightenDrag, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Straighten, TheCursorTellsWhatAClickWouldDo) {
  struct Case {
    const char* name;
    HostRealPoint a, b;
    const char* keys;
    int32_t id;
  };
  const Case cases[] = {
      {"would become horizontal", {100, 100}, {200, 120}, "", 16022},
      {"would become vertical", {100, 100}, {200, 120}, "alt", 16023},
      {"already horizontal", {100, 200}, {200, 200}, "", 16024},
      {"already vertical", {300, 100}, {300, 200}, "", 16025},
  };
  start();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const HostArtHandle path = newPath({k.a, k.b}, false);
    ASSERT_TRUE(run("hover " + at(midpoint(k.a, k.b), k.keys) + "\n")) << failures;
    EXPECT_EQ(qxhost::ui::currentCursor().id, k.id);
    art()->DisposeArt(path);
  }
  ASSERT_TRUE(run("hover 20 380\n")) << failures;
  EXPECT_EQ(qxhost::ui::currentCursor().id, 16020) << "nothing under the cursor";
  // A click on a segment already straight names the step and changes nothing.
  const HostArtHandle flat = newPath({{100, 300}, {200, 300}}, false);
  qxhost::undo::reset();
  ASSERT_TRUE(run(clickAt({150, 300}) + "expect-undo-text Undo Straighten\n")) << failures;
  const std::vector<HostPathSegment> s = anchorsOf(flat);
  expectPoint(s[0].p, {100, 300}, "unchanged");
  expectPoint(s[1].p, {200, 300}, "unchanged");
}

// The options dialog: a tolerance of 20 pixels finds a segment 15 away that 12 would not,
// and Ignore Constrain Angle straightens to the artboard's horizontal.
TEST_F(Straighten, TheOptionsDialogSetsTheToleranceAndIgnoresTheConstrainAngle) {
  constrainAngle(30);
  start();
  const HostRealPoint a{100, 100};
  const HostArtHandle path = newPath({a, kFar35}, false);
  const HostRealPoint m = midpoint(a, kFar35);
  const HostRealPoint off{m.h - 15 * std::sin(kD35), m.v + 15 * std::cos(kD35)};
  ASSERT_TRUE(run(clickAt(off) + "expect-undo-steps 0\n")) << failures;
  ASSERT_TRUE(
      run("dialog-answer Straighten Preferences | 6 | text 20\n"
          "dialog-answer Straighten Preferences | 8 | click\n"
          "dialog-answer Straighten Preferences | 1 | click\ntool-options\n" +
          clickAt(off)))
      << failures;
  const std::vector<HostPathSegment> s = anchorsOf(path);
  ASSERT_EQ(s.size(), 2u);
  expectPoint(s[0].p, {a.h, m.v}, "first anchor");
  expectPoint(s[1].p, {kFar35.h, m.v}, "second anchor");
}

}  // namespace
