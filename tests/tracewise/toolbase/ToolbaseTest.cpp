// The tool framework's computations against closed forms and second methods: circles on
// two and three points (distances to the points), circle segments (anchors on the circle,
// handles tangent, the quarter arc's known radial error), clipping, chords of a huge
// circle, cubics halved until they fit the view, tip expiry across the tick wrap, scaled
// pixels and the zoom ladder.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/ToolCircle.h"
#include "tracewise/toolbase/Units.h"

namespace {

using namespace tracewise;

double dist(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(a.h - b.h, a.v - b.v);
}

HostRealPoint cubicAt(const HostRealPoint& p0, const HostRealPoint& p1, const HostRealPoint& p2,
                      const HostRealPoint& p3, double t) {
  const double s = 1 - t;
  auto f = [&](double a, double b, double c, double d) {
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
  };
  return {f(p0.h, p1.h, p2.h, p3.h), f(p0.v, p1.v, p2.v, p3.v)};
}

TEST(ToolCircle, ThreePointCirclesPassThroughTheirPointsOrFallBack) {
  struct Case {
    HostRealPoint a, b, c;
    double radius;  // < 0: the circle's distances to the points are the oracle
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {0, 10}, -2},
      {{-3.5, 7.25}, {120, -40}, {33, 88.125}, -2},
      {{1e4, 1e4}, {1e4 + 1, 1e4}, {1e4, 1e4 + 3}, -2},
      {{0, 0}, {5, 5}, {10, 10}, -1},  // collinear: no circle
      {{4, 4}, {4, 4}, {4, 4}, 0},  // coincident
      {{0, 0}, {0, 0}, {6, 8}, 5},  // a = b: diameter a-c
      {{0, 0}, {6, 8}, {6, 8}, 5},  // b = c: diameter a-b
  };
  for (const Case& k : cases) {
    ToolCircle c;
    setThreePointCircle(c, k.a, k.b, k.c);
    if (k.radius == -2) {
      for (const HostRealPoint& p : {k.a, k.b, k.c})
        EXPECT_NEAR(dist(c.centre, p), c.radius, 1e-9 * (1 + c.radius)) << k.a.h;
      const double expected = std::atan2(c.centre.v - k.a.v, c.centre.h - k.a.h);
      EXPECT_NEAR(c.startAngle, wrapAngle(expected), 1e-12);
    } else {
      EXPECT_EQ(c.radius, k.radius) << k.a.h << " " << k.c.h;
    }
  }
}

TEST(ToolCircle, TwoPointCircleIsCappedAndPullsTheSecondPointIn) {
  ToolCircle c;
  HostRealPoint b{20000, 0};
  setTwoPointCircle(c, {0, 0}, b);
  EXPECT_EQ(c.radius, kMaxToolCircleRadius);
  EXPECT_EQ(c.centre.h, 8192);
  EXPECT_EQ(b.h, 16384);
  EXPECT_EQ(b.v, 0);
  HostRealPoint below{3, -4};
  setTwoPointCircle(c, {3, 4}, below);
  EXPECT_EQ(c.radius, 4);
  EXPECT_NEAR(c.startAngle, 1.5 * std::numbers::pi, 1e-15);  // straight down: 270 degrees
}

// Every anchor on the circle, every handle along the tangent, and each piece within the
// radial error of the quarter-arc approximation (2.7e-4 of the radius).
void expectCircle(const std::vector<HostPathSegment>& segs, const HostRealPoint& c, double r) {
  for (size_t i = 0; i < segs.size(); ++i) {
    const HostPathSegment& s = segs[i];
    EXPECT_NEAR(dist(s.p, c), r, 1e-9 * r);
    const double rx = s.p.h - c.h, ry = s.p.v - c.v;
    EXPECT_NEAR((s.out.h - s.p.h) * rx + (s.out.v - s.p.v) * ry, 0, 1e-9 * r * r);
    EXPECT_NEAR((s.in.h - s.p.h) * rx + (s.in.v - s.p.v) * ry, 0, 1e-9 * r * r);
    const HostPathSegment& n = segs[(i + 1) % segs.size()];
    for (double t : {0.25, 0.5, 0.75})
      EXPECT_NEAR(dist(cubicAt(s.p, s.out, n.in, n.p, t), c), r, 2.8e-4 * r) << i << " " << t;
  }
}

TEST(ToolCircle, CircleSegmentsLieOnTheCircle) {
  std::vector<HostPathSegment> segs;
  makeCircleSegments({10, -20}, 50, 0.3, segs);
  ASSERT_EQ(segs.size(), 4u);
  expectCircle(segs, {10, -20}, 50);
  // The first anchor is the top turned counter-clockwise by the angle.
  EXPECT_NEAR(segs[0].p.h, 10 - 50 * std::sin(0.3), 1e-12);
  EXPECT_NEAR(segs[0].p.v, -20 + 50 * std::cos(0.3), 1e-12);
}

TEST(ToolCircle, AnchoredCirclesSplitEachArcIntoQuartersAtMost) {
  const double q = std::numbers::pi / 2;
  struct Case {
    double arc1, arc2;
    size_t anchors;
  };
  const Case cases[] = {{q, q, 4},
                        {std::numbers::pi, q, 4},
                        {1.5 * std::numbers::pi, 0.1, 5},
                        {0.2, 0.3, 6},
                        {1.0, 2.0, 1 + 2 + 3}};
  const HostRealPoint c{-7, 3};
  for (const Case& k : cases) {
    std::vector<HostPathSegment> segs;
    makeCircleSegmentsWithAnchors(c, 40, 0.7, k.arc1, k.arc2, segs);
    EXPECT_EQ(segs.size(), k.anchors) << k.arc1 << " " << k.arc2;
    expectCircle(segs, c, 40);
    // The three given positions are anchors: clockwise from the top at -0.7, + arc1, + arc2.
    for (double phi : {-0.7, -0.7 + k.arc1, -0.7 + k.arc1 + k.arc2}) {
      const HostRealPoint want{c.h + 40 * std::sin(phi), c.v + 40 * std::cos(phi)};
      double best = 1e9;
      for (const HostPathSegment& s : segs) best = std::min(best, dist(s.p, want));
      EXPECT_LT(best, 1e-9) << phi;
    }
  }
}

TEST(ToolCircle, ShiftProjectsOntoTheNearestFortyFiveDegreeDirection) {
  struct Case {
    HostRealPoint point;
    double constrain, direction;  // radians
  };
  const double e = std::numbers::pi / 4;
  const Case cases[] = {{{10, 1}, 0, 0},
                        {{10, 9}, 0, e},
                        {{-3, -10}, 0, 6 * e},
                        {{10, 1}, 0.5, 0.5 - e + 2 * std::numbers::pi},
                        {{0, 10}, 0.2, 0.2 + 2 * e}};
  for (const Case& k : cases) {
    const HostRealPoint r = constrainToAngleStep({0, 0}, k.point, k.constrain);
    const double ux = std::cos(k.direction), uy = std::sin(k.direction);
    // On the direction, and the point minus its projection perpendicular to it.
    EXPECT_NEAR(r.h * uy - r.v * ux, 0, 1e-12) << k.point.h;
    EXPECT_NEAR((k.point.h - r.h) * ux + (k.point.v - r.v) * uy, 0, 1e-12) << k.point.h;
    EXPECT_LE(std::hypot(r.h, r.v), std::hypot(k.point.h, k.point.v) + 1e-12);
  }
}

TEST(ToolCircle, SegmentListBoundsCoverHandles) {
  HostRealRect r{1, 2, 3, 4};
  EXPECT_FALSE(segmentListBounds({}, r));
  EXPECT_EQ(r.left, 1);
  const std::vector<HostPathSegment> segs = {{{0, 0}, {-5, 1}, {2, 9}, 0},
                                             {{4, -2}, {4, -3}, {4, -2}, 0}};
  ASSERT_TRUE(segmentListBounds(segs, r));
  EXPECT_EQ(r.left, -5);
  EXPECT_EQ(r.top, 9);
  EXPECT_EQ(r.right, 4);
  EXPECT_EQ(r.bottom, -3);
}

TEST(Annotation, LinesAreClippedToTheView) {
  const HostRealRect view{0, 100, 200, 0};
  struct Case {
    HostRealPoint a, b;
    std::optional<HostRealPoint> clippedA;  // nullopt: wholly outside
  };
  const Case cases[] = {
      {{10, 10}, {20, 20}, HostRealPoint{10, 10}},
      {{-1e6, 50}, {100, 50}, HostRealPoint{0, 50}},
      {{100, 1e9}, {100, 50}, HostRealPoint{100, 100}},
      {{-10, 150}, {300, 150}, std::nullopt},
      {{-60, 50}, {40, 150}, std::nullopt},  // passes outside the corner
  };
  for (const Case& k : cases) {
    HostRealPoint a = k.a, b = k.b;
    const bool kept = clipLineToRect(a, b, view);
    ASSERT_EQ(kept, k.clippedA.has_value()) << k.a.h << " " << k.a.v;
    if (!kept) continue;
    EXPECT_NEAR(a.h, k.clippedA->h, 1e-9);
    EXPECT_NEAR(a.v, k.clippedA->v, 1e-9);
    // The clipped ends stay on the original line.
    const double cross = (b.h - k.a.h) * (k.b.v - k.a.v) - (b.v - k.a.v) * (k.b.h - k.a.h);
    EXPECT_NEAR(cross, 0, 1e-6 * dist(k.a, k.b));
  }
  EXPECT_EQ(rectOutcode({-1, 101}, view), 1 | 8);
  EXPECT_EQ(rectOutcode({201, -1}, view), 2 | 4);
}

TEST(Annotation, HugeCircleDrawsOnlyTheChordsThatTouchTheView) {
  // A circle of 10,000 points whose rightmost stretch crosses a 100-point view.
  const HostRealPoint centre{0, 0};
  const HostRealRect view{9950, 50, 10050, -50};
  int drawn = 0;
  forEachVisibleCircleChord(
      centre, 10000, view, [&](const HostRealPoint& a, const HostRealPoint& b) {
        ++drawn;
        auto inside = [&](const HostRealPoint& p) {
          return p.h >= view.left && p.h <= view.right && p.v >= view.bottom && p.v <= view.top;
        };
        EXPECT_TRUE(inside(a) || inside(b));
      });
  // The view spans y in [-50, 50]: angles within asin(50 / 10000) of 0, at 0.2 degrees a step.
  const double span = std::asin(50.0 / 10000) / (std::numbers::pi / 900);
  const int inside = 2 * static_cast<int>(std::floor(span)) + 1;  // the sample points inside
  EXPECT_EQ(drawn, inside + 1);  // a chord per sample point inside, plus the one entering
  EXPECT_LT(drawn, 10);
}

// At a zoom of 64 a 800 x 600 view shows 12.5 x 9.4 points, less than one 0.2-degree step
// (35 points) of a circle of 10,000: no step starts or ends in it, yet the circle crosses
// it. Its stretch comes as finer chords, within the deviation of the circle, covering it.
TEST(Annotation, AHugeCircleAtAHighZoomShowsItsStretchAcrossTheView) {
  const HostRealPoint centre{0, 0};
  const double r = 10000, deviation = 0.25 / 64;
  // Halfway between two steps' ends (at 0 and 0.2 degrees).
  const double a = 0.1 * std::numbers::pi / 180, x = r * std::cos(a), y = r * std::sin(a);
  const HostRealRect view{x - 6.25, y + 4.7, x + 6.25, y - 4.7};
  int coarse = 0;
  forEachVisibleCircleChord(centre, r, view,
                            [&](const HostRealPoint&, const HostRealPoint&) { ++coarse; });
  EXPECT_EQ(coarse, 0) << "the steps' ends all lie outside the view";
  double low = 1e9, high = -1e9;
  int pieces = 0;
  forEachCircleArcInView(centre, r, view, deviation,
                         [&](const HostRealPoint& a, const HostRealPoint& b) {
                           ++pieces;
                           for (const HostRealPoint& q : {a, b})
                             EXPECT_NEAR(std::hypot(q.h, q.v), r, 1e-9 * r);
                           const double mid = std::hypot((a.h + b.h) / 2, (a.v + b.v) / 2);
                           EXPECT_GE(mid, r - deviation);
                           low = std::min({low, a.v, b.v});
                           high = std::max({high, a.v, b.v});
                         });
  EXPECT_GT(pieces, 0);
  EXPECT_LT(pieces, 20);
  EXPECT_LE(low, view.bottom) << "the drawn stretch reaches across the view";
  EXPECT_GE(high, view.top);
}

TEST(Annotation, OverflowingCubicsAreHalvedUntilTheyFit) {
  const HostRealRect view{-1e6, 1e6, 1e6, -1e6};
  CubicDrawing d;
  // Artwork x beyond 30000 overflows, as the host's conversion does.
  d.toView = [](const HostRealPoint& p) {
    auto clamp = [](double v) {
      return v > 30000    ? kViewOverflowHigh
             : v < -30000 ? kViewOverflowLow
                          : static_cast<int32_t>(v);
    };
    return HostViewPoint{clamp(p.h), clamp(-p.v)};
  };
  std::vector<std::array<HostViewPoint, 4>> cubics;
  int lines = 0;
  d.line = [&](const HostRealPoint&, const HostRealPoint&) { ++lines; };
  d.cubic = [&](const HostViewPoint(&v)[4]) { cubics.push_back({v[0], v[1], v[2], v[3]}); };
  const HostRealPoint wide[4] = {{0, 0}, {80000, 100}, {-80000, 200}, {100, 300}};
  drawClippedCubic(wide, view, d);
  ASSERT_GT(cubics.size(), 1u);
  for (const auto& c : cubics)
    for (const HostViewPoint& p : c) EXPECT_FALSE(viewPointOverflows(p));
  // The pieces chain from p0 to p3.
  EXPECT_EQ(cubics.front()[0].h, 0);
  EXPECT_EQ(cubics.back()[3].h, 100);
  for (size_t i = 1; i < cubics.size(); ++i) EXPECT_EQ(cubics[i][0].h, cubics[i - 1][3].h);
  // Retracted handles: one line; four equal points: nothing; off the view: nothing.
  cubics.clear();
  const HostRealPoint straight[4] = {{0, 0}, {0, 0}, {50, 50}, {50, 50}};
  const HostRealPoint point[4] = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
  const HostRealPoint away[4] = {{2e6, 0}, {2e6, 1}, {2e6, 2}, {2e6, 3}};
  for (const auto* p : {&straight, &point, &away}) drawClippedCubic(*p, view, d);
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(cubics.empty());
}

TEST(Annotation, TipsExpireAfterTheirLifetimeAcrossTheTickWrap) {
  for (uint32_t shown : {1000u, 0xFFFFFF00u}) {
    CursorTip tip;
    tip.shownAt = shown;
    EXPECT_FALSE(isCursorTipExpired(tip, shown + 1249)) << shown;
    EXPECT_TRUE(isCursorTipExpired(tip, shown + 1250)) << shown;
    EXPECT_TRUE(isCursorTipExpired(tip, shown + 5000)) << shown;
  }
}

TEST(Annotation, PixelsAtAUiScaleAreTruncatedEachOnItsOwn) {
  EXPECT_EQ(scaledPixels(3, 1.5), 4);
  EXPECT_EQ(scaledPixels(7, 1.5), 10);
  EXPECT_EQ(scaledPixels(14, 1.5), 21);
  EXPECT_EQ(scaledPixels(-9, 1.5), -13);  // toward zero
  EXPECT_EQ(scaledPixels(12, 1), 12);
}

TEST(Units, DraggedLengthsRoundToTheZoomLadder) {
  struct Case {
    double points, zoom;
    int32_t unit;
    double expected;
  };
  const double mm = 2.834645669291339;
  const Case cases[] = {
      {13.7, 1, 1, 15},  // two pixels are 2 pt: the step 5
      {13.7, 1.0 / 3, 1, 10},  // 6 pt: the step 10
      {13.7, 0.4, 1, 10},  // exactly 5 pt: 5 is skipped, 10
      {10 * mm + 0.004, 100, 3, 10.0 * mm},  // 0.00706 mm: the step 0.01 mm
      {13.7, 1, 5, 15},  // picas as points
      {12345, 1e-4, 1, 12345},  // no step above 20000 pt: unchanged
  };
  for (const Case& k : cases)
    EXPECT_NEAR(roundToZoomStep(k.points, k.zoom, k.unit), k.expected, 1e-9)
        << k.points << " at " << k.zoom;
  EXPECT_EQ(zoomLadderStep(2), 5);
  EXPECT_EQ(zoomLadderStep(10), 50);
  EXPECT_EQ(zoomLadderStep(1000), 5000);
  EXPECT_EQ(pointsToUnits(72, 2), 1);
  EXPECT_EQ(unitsToPoints(1, 16), 864);
  EXPECT_EQ(pointsToUnits(7, 8), 7);
  EXPECT_EQ(formatLength(36, 2, 2), "1.0000 in");
  EXPECT_EQ(formatLength(10, 1, 1), "10.000 pt");
}

TEST(Units, RulerCoordinatesRoundTripAndStartAtTheArtboardCorner) {
  // The artboard's top-left corner at (100, 700) with the ruler origin there: (0, 0).
  RulerFrame frame{true, true, 1, {100, 700, 700, 0}, {0, 0}};
  double x = 100, y = 700;
  toRulerCoordinates(frame, x, y, false);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // 50 points right and 20 down read (50, 20) with y down.
  x = 150, y = 680;
  toRulerCoordinates(frame, x, y, false);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 20);
  const RulerFrame frames[] = {frame,
                               {true, false, 2.5, {-30, 400, 500, -20}, {12.5, -7}},
                               {false, true, 0.25, {}, {}},
                               {false, false, 1, {}, {}}};
  for (const RulerFrame& f : frames)
    for (bool relative : {false, true}) {
      double u = 123.456, v = -78.9;
      toRulerCoordinates(f, u, v, relative);
      fromRulerCoordinates(f, u, v, relative);
      EXPECT_NEAR(u, 123.456, 1e-12) << f.documentScale << relative;
      EXPECT_NEAR(v, -78.9, 1e-12) << f.documentScale << relative;
    }
}

}  // namespace
