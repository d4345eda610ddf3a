// The Arc by Points tool in TracewiseNeo.aip, driven by gestures in the headless host: arcs
// through three points and in direction mode checked against the circle worked out by
// hand (every sampled point at the radius, the picked points on the path), the pieces of
// a sweep, the straight and empty cases, tangent snapping at a path's end, the joins
// (continuing either end, closing, bridging two paths, replacing a segment, the anchor
// limit), the slow drag and the J key.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/ArtSuites.h"
#include "qxhost/UI.h"

namespace {

using qxtest::Cubic;

// The standard cubic's largest radial error on a quarter circle is 0.027 % of the radius.
constexpr double kArcError = 0.00028;

class ArcByPoints : public qxtest::TracewiseToolTest {
 protected:
  bool run(const std::string& gestures) {
    return TracewiseToolTest::run("Arc by Points Tool", gestures);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  static std::string clickAt(const HostRealPoint& p, const std::string& keys = "") {
    return click(p.h, p.v, keys);
  }
  static std::string arc(const HostRealPoint& a, const HostRealPoint& b, const HostRealPoint& c,
                         const std::string& keys = "") {
    return clickAt(a) + clickAt(b) + clickAt(c, keys);
  }
  void clearDocument() {
    for (HostArtHandle a : paths()) art()->DisposeArt(a);
  }
  std::vector<HostPathSegment> only(bool& closed) {
    const std::vector<HostArtHandle> p = paths();
    EXPECT_EQ(p.size(), 1u);
    return p.empty() ? std::vector<HostPathSegment>{} : segments(p[0], closed);
  }
};

double dist(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v);
}

void expectPoint(const HostRealPoint& got, const HostRealPoint& want, const std::string& what,
                 double tolerance = 1e-9) {
  EXPECT_NEAR(got.h, want.h, tolerance) << what;
  EXPECT_NEAR(got.v, want.v, tolerance) << what;
}

// Every sampled point of the cubics lies on the circle.
void expectOnCircle(const std::vector<Cubic>& cubics, const HostRealPoint& centre, double r) {
  for (const Cubic& c : cubics)
    for (int k = 0; k <= 32; ++k)
      EXPECT_NEAR(dist(qxtest::cubicAt(c, k / 32.0), centre), r, kArcError * r) << k;
}

TEST_F(ArcByPoints, ThreeClicksOnAHalfCircleGiveThreeAnchors) {
  start();
  const HostRealPoint a{100, 200}, b{300, 200}, c{200, 300};
  ASSERT_TRUE(run(arc(a, b, c) + "expect-undo-text Undo Arc by Points\n")) << failures;
  bool closed = true;
  const std::vector<HostPathSegment> s = only(closed);
  EXPECT_FALSE(closed);
  ASSERT_EQ(s.size(), 3u);
  expectPoint(s[0].p, a, "first end");
  expectPoint(s[1].p, c, "top");
  expectPoint(s[2].p, b, "second end");
  // A quarter circle's handles: 4/3 tan(pi/8) of the radius, along the tangents.
  const double h = 4.0 / 3 * std::tan(std::numbers::pi / 8) * 100;
  expectPoint(s[0].out, {100, 200 + h}, "leaves upwards");
  expectPoint(s[1].in, {200 - h, 300}, "top, in");
  expectPoint(s[1].out, {200 + h, 300}, "top, out");
  expectPoint(s[2].in, {300, 200 + h}, "arrives downwards");
  EXPECT_EQ(s[1].corner, 0);
  expectOnCircle(cubicsOf(paths()[0]), {200, 200}, 100);
}

// Points on the circle about (200, 200) of radius 100 at whole coordinates (3-4-5), so
// the centre comes out exactly; the third point picks the way round.
TEST_F(ArcByPoints, TheSweepIsCutIntoPiecesOfAtMostAQuarter) {
  struct Case {
    HostRealPoint a, b, c;
    size_t pieces;
  };
  const Case cases[] = {
      {{200, 300}, {300, 200}, {280, 260}, 1},  // exactly 90 degrees
      {{200, 300}, {280, 140}, {300, 200}, 2},  // 126.87
      {{200, 300}, {280, 140}, {100, 200}, 3},  // 233.13
      {{200, 300}, {260, 280}, {100, 200}, 4},  // 323.13
  };
  start();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pieces);
    ASSERT_TRUE(run(arc(k.a, k.b, k.c))) << failures;
    ASSERT_EQ(paths().size(), 1u);
    const std::vector<Cubic> cubics = cubicsOf(paths()[0]);
    ASSERT_EQ(cubics.size(), k.pieces);
    expectPoint(cubics.front()[0], k.a, "first end");
    expectPoint(cubics.back()[3], k.b, "second end");
    expectOnCircle(cubics, {200, 200}, 100);
    EXPECT_LT(qxtest::nearestOn(cubics, k.c).distance, kArcError * 100) << "through C";
    clearDocument();
  }
}

TEST_F(ArcByPoints, DirectionModeLeavesAnEndTowardsTheThirdPoint) {
  setFlag("ABPThirdPointIsDirection", true);
  start();
  const HostRealPoint a{100, 200}, b{300, 200};
  struct Case {
    const char* name;
    HostRealPoint c;
    const char* keys;
    size_t anchors;  // 0: nothing made
    HostRealPoint first;
  };
  const Case cases[] = {
      {"up from A: a half circle", {100, 260}, "", 3, a},
      {"up from B with Alt: the half circle from B", {300, 260}, "alt", 3, b},
      {"down from A: the half circle below", {100, 150}, "", 3, a},
      {"along the chord beyond B: straight", {400, 200}, "", 2, a},
      {"straight back from A: nothing", {20, 200}, "", 0, a},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(run(arc(a, b, k.c, k.keys))) << failures;
    if (k.anchors == 0) {
      EXPECT_TRUE(paths().empty());
      run("key escape\nhover 0 0\nkey escape up\n");
      continue;
    }
    bool closed = true;
    const std::vector<HostPathSegment> s = only(closed);
    ASSERT_EQ(s.size(), k.anchors);
    expectPoint(s.front().p, k.first, "the end that owns the direction");
    const std::vector<Cubic> cubics = cubicsOf(paths()[0]);
    if (k.anchors == 2) {
      expectPoint(s[0].out, {a.h + 200.0 / 3, 200}, "handle at a third");
      expectPoint(s[1].in, {a.h + 400.0 / 3, 200}, "handle at two thirds");
    } else {
      expectOnCircle(cubics, {200, 200}, 100);
      // The path leaves its first anchor along the direction towards C.
      const HostRealPoint t = qxtest::cubicTangent(cubics[0], 0);
      const double len = std::hypot(t.h, t.v), want = k.c.v > 200 ? 1.0 : -1.0;
      EXPECT_NEAR(t.v / len, want, 1e-12);
    }
    clearDocument();
  }
}

// An open line ends at (100, 200) heading right; an arc from there down to (100, 0) in
// direction mode snaps its direction onto the line's (continuing) or against it (opposed).
TEST_F(ArcByPoints, TheThirdPointSnapsToTheTangentAtAPathEnd) {
  setFlag("ABPThirdPointIsDirection", true);
  start();
  struct Case {
    const char* name;
    HostRealPoint c;
    double leaving;  // x direction in which the arc leaves the joint
  };
  const Case cases[] = {{"continuing", {150, 203}, 1}, {"opposed", {50, 197}, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    newPath({{0, 200}, {100, 200}}, false);
    ASSERT_TRUE(run(arc({101, 201}, {100, 0}, k.c))) << failures;
    bool closed = true;
    const std::vector<HostPathSegment> s = only(closed);
    ASSERT_EQ(s.size(), 4u) << "the arc continues the line";
    expectPoint(s[0].p, {0, 200}, "line start");
    expectPoint(s[1].p, {100, 200}, "joint");
    expectPoint(s[3].p, {100, 0}, "arc end");
    // Snapped exactly onto the line's direction: the handle leaves horizontally.
    EXPECT_EQ(s[1].out.v, 200);
    EXPECT_GT((s[1].out.h - 100) * k.leaving, 0);
    std::vector<Cubic> cubics = cubicsOf(paths()[0]);
    cubics.erase(cubics.begin());
    expectOnCircle(cubics, {100, 100}, 100);
    clearDocument();
  }
}

TEST_F(ArcByPoints, ArcsJoinThePathsTheyTouch) {
  struct Case {
    const char* name;
    std::vector<std::vector<HostRealPoint>> paths;
    HostRealPoint a, b, c;
    bool replace;
    size_t anchors;
    bool closed;
    HostRealPoint first, last;  // of the joined path (either order)
  };
  const HostRealPoint l0{0, 200}, l1{100, 200}, r0{300, 200}, r1{400, 200}, top{200, 300};
  const Case cases[] = {
      {"continue at a last anchor", {{l0, l1}}, l1, r0, top, false, 4, false, l0, r0},
      {"continue at a first anchor", {{l1, l0}}, l1, r0, top, false, 4, false, r0, l0},
      {"arc ending at a first anchor", {{r0, r1}}, l1, r0, top, false, 4, false, l1, r1},
      {"arc ending at a last anchor", {{r1, r0}}, l1, r0, top, false, 4, false, l1, r1},
      // The arc's inner anchor comes after the path's last.
      {"close", {{r0, {300, 100}, {100, 100}, l1}}, l1, r0, top, false, 5, true, r0, top},
      {"bridge last to first", {{l0, l1}, {r0, r1}}, l1, r0, top, false, 5, false, l0, r1},
      {"bridge first to first", {{l1, l0}, {r0, r1}}, l1, r0, top, false, 5, false, l0, r1},
      {"bridge last to last", {{l0, l1}, {r1, r0}}, l1, r0, top, false, 5, false, l0, r1},
      {"bridge first to last", {{l1, l0}, {r1, r0}}, l1, r0, top, false, 5, false, l0, r1},
      {"replace a segment", {{l1, r0, {300, 100}}}, l1, r0, top, true, 4, false, l1, {300, 100}},
  };
  start();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Replacing segments is switched on in the options dialog for the last case.
    if (k.replace) {
      ASSERT_TRUE(
          run("dialog-answer Arc by Points Preferences | 13 | click\n"
              "dialog-answer Arc by Points Preferences | 1 | click\ntool-options\n"))
          << failures;
    }
    for (const auto& p : k.paths) newPath(p, false);
    ASSERT_TRUE(run(arc(k.a, k.b, k.c) + "expect-undo-text Undo Arc by Points\n")) << failures;
    bool closed = false;
    const std::vector<HostPathSegment> s = only(closed);
    ASSERT_EQ(s.size(), k.anchors);
    EXPECT_EQ(closed, k.closed);
    const bool forward = dist(s.front().p, k.first) < 1e-9;
    expectPoint(forward ? s.front().p : s.back().p, k.first, "one end");
    expectPoint(forward ? s.back().p : s.front().p, k.last, "other end");
    // The arc's piece through the top lies on its circle.
    std::vector<Cubic> onArc;
    for (const Cubic& c : cubicsOf(paths()[0]))
      if (c[0].v >= 200 - 1e-9 && c[3].v >= 200 - 1e-9 && (c[0].v > 200 || c[3].v > 200))
        onArc.push_back(c);
    ASSERT_EQ(onArc.size(), 2u);
    expectOnCircle(onArc, {200, 200}, 100);
    clearDocument();
  }
}

TEST_F(ArcByPoints, AJoinBeyondTheAnchorLimitAlertsAndMakesAPathOfItsOwn) {
  start();
  for (const int count : {31998, 31999}) {
    SCOPED_TRACE(count);
    qxhost::ui::clearAlerts();
    std::vector<HostRealPoint> line;
    for (int i = 0; i < count; ++i) line.push_back({100.0 * i / (count - 1), 200});
    newPath(line, false);
    ASSERT_TRUE(run(arc({100, 200}, {300, 200}, {200, 300}))) << failures;
    const bool joined = count + 2 <= 32000;
    ASSERT_EQ(paths().size(), joined ? 1u : 2u);
    const auto& alerts = qxhost::ui::alerts();
    ASSERT_EQ(alerts.size(), joined ? 0u : 1u);
    if (!joined) {
      EXPECT_EQ(alerts[0].text,
                "The arc could not be joined, because the resulting path would have too many "
                "points.");
    }
    clearDocument();
  }
}

// With Ctrl the third point moves a tenth of the cursor's way from where Ctrl was first
// held: the arc passes through (200, 270), not through the cursor at (200, 360).
TEST_F(ArcByPoints, SlowDragMovesTheThirdPointATenthOfTheWay) {
  start();
  ASSERT_TRUE(run(clickAt({100, 200}) + clickAt({300, 200}) +
                  "hover 200 250\npress 200 250\ndrag 200 260 ctrl\ndrag 200 360 ctrl\n"
                  "release 200 360 ctrl\n"))
      << failures;
  ASSERT_EQ(paths().size(), 1u);
  const std::vector<Cubic> cubics = cubicsOf(paths()[0]);
  // The circle through (100, 200), (300, 200) and (200, 270): centre (200, 200 - 36.43).
  const double k = 200 - (10000 - 70.0 * 70) / 140, r = 270 - k;
  expectOnCircle(cubics, {200, k}, r);
  EXPECT_LT(qxtest::nearestOn(cubics, {200, 270}).distance, 1e-6);
}

// J during a drag leaves that arc unjoined; the next gesture joins again.
TEST_F(ArcByPoints, TheJKeyTogglesJoiningForOneGesture) {
  start();
  HostArtHandle line = newPath({{0, 200}, {100, 200}}, false);
  ASSERT_TRUE(run(clickAt({100, 200}) + clickAt({300, 200}) +
                  "hover 200 300\npress 200 300\nkey j down\ndrag 200 301\nkey j up\n"
                  "drag 200 300\nrelease 200 300\n"))
      << failures;
  EXPECT_EQ(paths().size(), 2u) << "not joined";
  ASSERT_TRUE(run(arc({0, 200}, {0, 0}, {-100, 100}))) << failures;
  EXPECT_EQ(paths().size(), 2u);
  bool closed = true;
  EXPECT_EQ(segments(line, closed).size(), 4u) << "joined at the line's first anchor";
}

}  // namespace
