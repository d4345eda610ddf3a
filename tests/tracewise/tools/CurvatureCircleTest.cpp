// The Curvature Circle tool in TracewiseNeo.aip, driven by gestures in the headless host:
// on a circle of four quarter arcs the arcs' own circle (with arcs as constant radius) and
// the osculating circle at the touched point (without, checked against the curvature of
// the cubic worked out from its derivatives), the Shift mirror, the 8192 limit, straight
// segments, the stacking place of the new circle and its undo text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ToolFixture.h"

namespace {

// The handle length of a quarter circle per unit radius.
constexpr double kQuarter = 0.5522847498308;

class CurvatureCircle : public qxtest::TracewiseToolTest {
 protected:
  bool run(const std::string& gestures) {
    return TracewiseToolTest::run("Curvature Circle Tool", gestures);
  }
  // A circle of four quarter arcs, its anchors at the top, right, bottom and left.
  HostArtHandle quarterCircle(HostRealPoint c, double r) {
    const double k = r * kQuarter;
    return newPathOfSegments({{{c.h, c.v + r}, {c.h - k, c.v + r}, {c.h + k, c.v + r}, 0},
                              {{c.h + r, c.v}, {c.h + r, c.v + k}, {c.h + r, c.v - k}, 0},
                              {{c.h, c.v - r}, {c.h + k, c.v - r}, {c.h - k, c.v - r}, 0},
                              {{c.h - r, c.v}, {c.h - r, c.v - k}, {c.h - r, c.v + k}, 0}},
                             true);
  }
  // The created circle: its anchors, all at one distance from their centre.
  struct Made {
    HostArtHandle art = nullptr;
    std::vector<HostPathSegment> anchors;
    HostRealPoint centre{};
    double radius = 0;
  };
  Made made(HostArtHandle besides) {
    Made m;
    for (HostArtHandle a : paths())
      if (a != besides) m.art = a;
    if (!m.art) return m;
    bool closed = false;
    m.anchors = segments(m.art, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(m.anchors.size(), 4u);
    if (m.anchors.size() != 4) return m;
    // Opposite anchors of four quarter arcs are the ends of a diameter.
    m.centre = {(m.anchors[0].p.h + m.anchors[2].p.h) / 2,
                (m.anchors[0].p.v + m.anchors[2].p.v) / 2};
    m.radius = std::hypot(m.anchors[0].p.h - m.centre.h, m.anchors[0].p.v - m.centre.v);
    return m;
  }
};

TEST_F(CurvatureCircle, OnAFourArcCircleTheArcsOwnCircleIsMade) {
  start();
  HostArtHandle ring = quarterCircle({200, 200}, 50);
  // A point of the arc between the top and the right anchor, 3 points outside.
  const double a = 0.6;
  const HostRealPoint near{200 + 53 * std::cos(a), 200 + 53 * std::sin(a)};
  const std::string at = std::to_string(near.h) + " " + std::to_string(near.v);
  ASSERT_TRUE(run("hover " + at + "\npress " + at + "\nrelease " + at +
                  "\nexpect-undo-text Undo Curvature Circle\n"))
      << failures;
  const Made m = made(ring);
  ASSERT_NE(m.art, nullptr);
  EXPECT_NEAR(m.radius, 50, 1e-6);
  EXPECT_NEAR(m.centre.h, 200, 1e-6);
  EXPECT_NEAR(m.centre.v, 200, 1e-6);
  // Directly above the touched path.
  ASSERT_EQ(paths().size(), 2u);
  EXPECT_EQ(paths()[0], m.art);
}

// The radius of curvature of a cubic at t from its derivatives: |B'|^3 / |B' x B''|.
double curvatureRadius(const HostRealPoint (&p)[4], double t) {
  const double s = 1 - t;
  auto d1 = [&](double a, double b, double c, double d) {
    return 3 * (s * s * (b - a) + 2 * s * t * (c - b) + t * t * (d - c));
  };
  auto d2 = [&](double a, double b, double c, double d) {
    return 6 * (s * (c - 2 * b + a) + t * (d - 2 * c + b));
  };
  const double x1 = d1(p[0].h, p[1].h, p[2].h, p[3].h), y1 = d1(p[0].v, p[1].v, p[2].v, p[3].v);
  const double x2 = d2(p[0].h, p[1].h, p[2].h, p[3].h), y2 = d2(p[0].v, p[1].v, p[2].v, p[3].v);
  return std::pow(x1 * x1 + y1 * y1, 1.5) / std::abs(x1 * y2 - y1 * x2);
}

HostRealPoint cubicAt(const HostRealPoint (&p)[4], double t) {
  const double s = 1 - t;
  auto f = [&](double a, double b, double c, double d) {
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
  };
  return {f(p[0].h, p[1].h, p[2].h, p[3].h), f(p[0].v, p[1].v, p[2].v, p[3].v)};
}

TEST_F(CurvatureCircle, OtherwiseTheOsculatingCircleTouchesAtTheAnchorAndShiftMirrorsIt) {
  setFlag("CCBezierArcsConstantRadius", false);
  start();
  const HostRealPoint p[4] = {{50, 100}, {120, 260}, {240, 20}, {330, 160}};
  HostArtHandle wave = newPathOfSegments({{p[0], p[0], p[1], 0}, {p[3], p[2], p[3], 0}}, false);
  const HostRealPoint cursor = cubicAt(p, 0.3);
  const std::string at = std::to_string(cursor.h) + " " + std::to_string(cursor.v + 1.5);
  ASSERT_TRUE(run("hover " + at + "\npress " + at + "\nrelease " + at + "\n")) << failures;
  const Made plain = made(wave);
  ASSERT_NE(plain.art, nullptr);
  // The anchor that touches the curve, and its parameter by dense sampling.
  double best = 1e300, touchT = 0;
  HostRealPoint touch{};
  for (const HostPathSegment& s : plain.anchors)
    for (int k = 0; k <= 100000; ++k) {
      const HostRealPoint q = cubicAt(p, k / 100000.0);
      const double d = std::hypot(q.h - s.p.h, q.v - s.p.v);
      if (d < best) best = d, touchT = k / 100000.0, touch = s.p;
    }
  EXPECT_LT(best, 1e-3);
  EXPECT_NEAR(plain.radius, curvatureRadius(p, touchT), 1e-3 * plain.radius);
  // Shift: the same touching point, the centre mirrored through it (the first circle
  // removed, so that only the wave lies under the cursor).
  ASSERT_EQ(art()->DisposeArt(plain.art), 0);
  ASSERT_TRUE(
      run("key shift down\nhover " + at + "\npress " + at + "\nrelease " + at + "\nkey shift up\n"))
      << failures;
  Made mirrored;
  for (HostArtHandle a : paths())
    if (a != wave) {
      bool closed = false;
      mirrored.anchors = segments(a, closed);
      mirrored.art = a;
    }
  ASSERT_EQ(mirrored.anchors.size(), 4u);
  const HostRealPoint c{(mirrored.anchors[0].p.h + mirrored.anchors[2].p.h) / 2,
                        (mirrored.anchors[0].p.v + mirrored.anchors[2].p.v) / 2};
  EXPECT_NEAR(c.h, 2 * touch.h - plain.centre.h, 1e-6);
  EXPECT_NEAR(c.v, 2 * touch.v - plain.centre.v, 1e-6);
}

TEST_F(CurvatureCircle, CirclesUpTo8192AreMadeLargerOnesAndStraightSegmentsAreNot) {
  start();
  struct Case {
    double radius;
    bool made;
  };
  // Arcs whose top lies on the page, on both sides of the limit: the radius measured is the
  // quarter arc's, which the host's four-arc circle only approximates, so the cases keep
  // clear of the limit by more than that approximation.
  const Case cases[] = {{8150, true}, {8250, false}};
  for (const Case& k : cases) {
    quarterCircle({200, 100 - k.radius}, k.radius);
    ASSERT_TRUE(run(click(200, 101))) << failures;
    EXPECT_EQ(paths().size(), k.made ? 2u : 1u) << k.radius;
    for (HostArtHandle a : paths()) art()->DisposeArt(a);
  }
  newPath({{0, 50}, {300, 50}}, false);
  qxhost::undo::reset();
  ASSERT_TRUE(run(click(150, 51) + "expect-undo-steps 0\n")) << failures;
  EXPECT_EQ(paths().size(), 1u);
}

TEST_F(CurvatureCircle, StandardPlacementFromTheDialogPutsTheAnchorsAtTheConstrainAngle) {
  start();
  HostArtHandle ring = quarterCircle({200, 200}, 40);
  ASSERT_TRUE(
      run("dialog-answer Curvature Circle Preferences | 10 | click\n"
          "dialog-answer Curvature Circle Preferences | 1 | click\n"
          "tool-options\n" +
          click(200 + 40 * std::cos(1.0) + 1, 200 + 40 * std::sin(1.0))))
      << failures;
  const Made m = made(ring);
  ASSERT_EQ(m.anchors.size(), 4u);
  // Top, right, bottom, left of the circle (constrain angle 0).
  EXPECT_NEAR(m.anchors[0].p.h, 200, 1e-6);
  EXPECT_NEAR(m.anchors[0].p.v, 240, 1e-6);
  EXPECT_NEAR(m.anchors[1].p.h, 240, 1e-6);
  EXPECT_NEAR(m.anchors[1].p.v, 200, 1e-6);
}

// "Make Circles Dynamic" is shown and stored only after a newer version reply; then every
// circle made is offered for conversion.
TEST_F(CurvatureCircle, MakeCirclesDynamicWaitsForANewerVersionReply) {
  std::vector<std::string> heard;
  host.watchBroadcasts([&heard](const std::string& type, void*) { heard.push_back(type); });
  start();
  quarterCircle({200, 200}, 40);
  const std::string switchOn =
      "dialog-answer Curvature Circle Preferences | 12 | click\n"
      "dialog-answer Curvature Circle Preferences | 1 | click\n"
      "tool-options\n";
  const std::string onTheRing = click(200 + 40 * std::cos(1.0) + 1, 200 + 40 * std::sin(1.0));
  auto conversions = [&] {
    return std::count(heard.begin(), heard.end(), "Brivel Convert To MF Notifier");
  };
  ASSERT_TRUE(
      run("dialog-answer Curvature Circle Preferences | 1 | click\ntool-options\n" + onTheRing))
      << failures;
  EXPECT_EQ(conversions(), 0) << "no reply yet: the option is not there";
  char newer[] = "3.0.0";
  host.broadcast("Brivel NCVersionReply v2 Notifier", newer);
  ASSERT_TRUE(run(switchOn + onTheRing)) << failures;
  EXPECT_EQ(conversions(), 1);
  host.watchBroadcasts(nullptr);
}

}  // namespace
