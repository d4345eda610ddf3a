// Bounds and hit tests of Beziers and paths, checked against dense sampling of the curve
// and hand-worked cases.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ArtKitFixture.h"
#include "products/shared/artkit/BezierGeometry.h"

namespace qxartkit {
namespace {

// The cubic in Bernstein form. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so heights 0, 10,
// 10, 0 give 60/8 = 7.5, the arch's top expected further down.
HostRealPoint point(const HostRealBezier& c, double t) {
  const double s = 1 - t;
  auto f = [&](double a, double b, double cc, double d) {
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * cc + t * t * t * d;
  };
  return {f(c.p0.h, c.p1.h, c.p2.h, c.p3.h), f(c.p0.v, c.p1.v, c.p2.v, c.p3.v)};
}

// The extent of 200001 samples: inside the exact extent and within 1e-6 of it.
Extent sampled(const HostRealBezier& c) {
  // The members stand in the order minX, maxX, maxY, minY. The extent starts inside out, so the
  // first sample replaces all four values.
  Extent e{1e300, -1e300, -1e300, 1e300};
  constexpr int kSamples = 200000;
  // The bound is inclusive so that t = 1, the curve's end point, is sampled as well.
  for (int i = 0; i <= kSamples; ++i) {
    const HostRealPoint p = point(c, static_cast<double>(i) / kSamples);
    e.minX = std::min(e.minX, p.h);
    e.maxX = std::max(e.maxX, p.h);
    e.maxY = std::max(e.maxY, p.v);
    e.minY = std::min(e.minY, p.v);
  }
  return e;
}

TEST(BezierGeometry, ExactBoundsHoldTheCurveAndNoMore) {
  // In the loop the x controls reach 20 and -10, yet the inner extrema are only about 7.24 and
  // 2.76. They lie between the ends, so the bounds in x stay 0 to 10: a candidate may widen the
  // extent but must not replace the end points.
  const HostRealBezier cases[] = {
      {{0, 0}, {3, 0}, {7, 0}, {10, 0}},  // straight: no candidates
      {{0, 0}, {0, 10}, {10, 10}, {10, 0}},  // an arch: a maximum in y
      {{0, 0}, {20, 10}, {-10, 10}, {10, 0}},  // a loop: extrema in x both ways
      {{0, 0}, {1, 1}, {2, 2}, {3, 3}},  // a line with a = 0 and b = 0 in both coordinates
      {{0, 0}, {10, 5}, {10, 5}, {0, 10}},  // both controls together
      // x' = 3(1-t)^2 * 2 - ... : a double root of x' at t = 0.5 (discriminant ~ 0).
      {{0, 0}, {2, 1}, {0, 2}, {2, 3}},
  };
  for (const HostRealBezier& c : cases) {
    const Extent exact = bezierExactBounds(c);
    const Extent s = sampled(c);
    // The four inequalities show that the bounds hold the curve, with 1e-12 left for rounding; the
    // four NEAR checks show that they are not too large. The box around the control points would
    // pass the first group but fail the second on the arch, with 10 against 7.5.
    EXPECT_LE(exact.minX, s.minX + 1e-12);
    EXPECT_GE(exact.maxX, s.maxX - 1e-12);
    EXPECT_LE(exact.minY, s.minY + 1e-12);
    EXPECT_GE(exact.maxY, s.maxY - 1e-12);
    EXPECT_NEAR(exact.minX, s.minX, 1e-6);
    EXPECT_NEAR(exact.maxX, s.maxX, 1e-6);
    EXPECT_NEAR(exact.minY, s.minY, 1e-6);
    EXPECT_NEAR(exact.maxY, s.maxY, 1e-6);
  }
  const Extent line = bezierExactBounds(cases[0]);
  EXPECT_EQ(line.minX, 0);
  EXPECT_EQ(line.maxX, 10);
  EXPECT_EQ(line.maxY, 0);
  EXPECT_EQ(line.minY, 0);
  const HostRealRect r = toRect(bezierExactBounds(cases[1]));
  EXPECT_EQ(r.top, 7.5) << "the arch's top at t = 0.5: 3/4 of the control height";
}

TEST(BezierGeometry, EnteringARectangle) {
  // The order is left, top, right, bottom with y growing upwards, so the top is the larger number.
  const HostRealRect box{0, 10, 10, 0};
  struct Case {
    HostRealBezier curve;
    bool enters;
    const char* what;
  };
  const Case cases[] = {
      {{{2, 2}, {3, 3}, {4, 4}, {5, 5}}, true, "wholly inside"},
      {{{-5, 5}, {0, 5}, {10, 5}, {15, 5}}, true, "crossing"},
      {{{20, 20}, {21, 21}, {22, 22}, {23, 23}}, false, "far away"},
      {{{-5, 12}, {5, 10.5}, {5, 10.5}, {15, 12}}, false, "passing above, controls below the top"},
      // Its highest point is (5, 0), on the bottom edge: it touches from outside.
      {{{-5, -3}, {-5, 1}, {15, 1}, {15, -3}}, false, "touching the bottom edge from below"},
  };
  // An edge alone does not count as entering: the last curve reaches (-3 + 3 + 3 - 3) / 8 = 0 at t
  // = 0.5, exactly the bottom edge, and the answer is false. The curve passing above comes down to
  // 10.875 against a top of 10.
  for (const Case& c : cases) EXPECT_EQ(bezierEntersRect(c.curve, box, 0.01), c.enters) << c.what;
}

TEST(BezierGeometry, AZeroSizeRectangleIsWidenedByHalfAPixel) {
  // Not const, because bezierTouchesRect writes the widened rectangle back to the caller. At zoom
  // 2 half a pixel is 0.5 / 2 = 0.25 on each side, hence 4.75 to 5.25.
  HostRealRect click{5, 5, 5, 5};
  const HostRealBezier through{{0, 5}, {3, 5}, {7, 5}, {10, 5}};
  EXPECT_TRUE(bezierTouchesRect(through, click, 2));
  EXPECT_EQ(click.left, 4.75);
  EXPECT_EQ(click.right, 5.25);
  EXPECT_EQ(click.bottom, 4.75);
  EXPECT_EQ(click.top, 5.25);
  HostRealRect noZoom{5, 5, 5, 5};
  // Only the side effect matters here: 0.5 / 0.001 = 500 on each side makes the width 1000.
  // Without a floor on the zoom this would divide by zero.
  bezierTouchesRect(through, noZoom, 0);
  EXPECT_EQ(noZoom.right - noZoom.left, 1000) << "a zoom of 0 counts as 0.001";
}

TEST(BezierGeometry, RotationsTurnOppositeWays) {
  HostPathSegment s{{1, 0}, {1, 0}, {1, 0}, 1};
  // A positive angle takes (1, 0) to (0, 1) here, while rotateBezierAboutPoint below takes the
  // same point to (0, -1). Code that uses both has to negate one of the angles.
  rotateSegment(s, std::numbers::pi / 2);
  EXPECT_NEAR(s.p.h, 0, 1e-15);
  EXPECT_NEAR(s.p.v, 1, 1e-15);
  EXPECT_EQ(s.corner, 1);
  HostRealBezier b{{1, 0}, {1, 0}, {1, 0}, {1, 0}};
  rotateBezierAboutPoint(b, {0, 0}, std::numbers::pi / 2);
  EXPECT_NEAR(b.p0.h, 0, 1e-15);
  EXPECT_NEAR(b.p0.v, -1, 1e-15);
  HostRealBezier still{{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  // With an angle of 0 the pivot drops out, and the coordinate comes back exactly, not just
  // nearly.
  rotateBezierAboutPoint(still, {9, 9}, 0);
  EXPECT_EQ(still.p3.h, 7);
  // Reversing swaps the controls along with the ends: p0 takes the old p3 and p1 the old p2, so
  // the shape stays and only the direction changes.
  reverseBezier(still);
  EXPECT_EQ(still.p0.h, 7);
  EXPECT_EQ(still.p1.h, 5);
  translateBezier(still, {1, -1});
  EXPECT_EQ(still.p0.h, 8);
  EXPECT_EQ(still.p0.v, 7);
}

TEST(BezierGeometry, SegmentsFromPiecesCloseTheLoop) {
  std::vector<HostPathSegment> segments;
  // No pieces means no segments. The closing step needs a first and a last piece, which an empty
  // list does not have.
  segmentsFromBeziers({}, segments);
  EXPECT_TRUE(segments.empty());
  const std::vector<HostRealBezier> pieces{{{0, 0}, {1, 0}, {2, 1}, {3, 3}},
                                           {{3, 3}, {4, 4}, {-1, 2}, {0, 0}}};
  segmentsFromBeziers(pieces, segments);
  // Two pieces give three segments, because the last one repeats the first anchor. Each segment
  // takes its in control from the piece that ends there and its out control from the piece that
  // starts there: segment 1 has in (2, 1) and out (4, 4).
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[0].in.h, -1) << "the last piece's second control";
  EXPECT_EQ(segments[0].out.h, 1);
  EXPECT_EQ(segments[1].p.h, 3);
  EXPECT_EQ(segments[1].in.h, 2);
  EXPECT_EQ(segments[1].out.h, 4);
  EXPECT_EQ(segments[2].p.h, segments[0].p.h);
  EXPECT_EQ(segments[2].in.h, segments[0].in.h);
}

// These tests need real path art, hence a host document; the pure geometry tests above run without
// one.
class PathGeometry : public artkittest::ArtKitTest {
 protected:
  void SetUp() override {
    ArtKitTest::SetUp();
    openDocument();
  }
};

TEST_F(PathGeometry, PiecesBoundsAndTouchOfAPath) {
  // A closed path of curved pieces: its exact bounds against each piece's sampled extent.
  HostArtHandle path = newPathOfSegments({{{0, 0}, {-5, 0}, {5, 0}, 0},
                                          {{10, 10}, {10, 5}, {10, 15}, 0},
                                          {{0, 20}, {5, 20}, {-5, 20}, 0}},
                                         true);
  std::vector<HostRealBezier> pieces;
  pathBeziers(path, pieces);
  ASSERT_EQ(pieces.size(), 3u) << "closed: one piece per anchor";
  Extent e{};
  ASSERT_TRUE(pathExactBounds(path, e));
  // Inside out again, so that the union with the first piece's extent is simply that extent.
  Extent s{1e300, -1e300, -1e300, 1e300};
  for (const HostRealBezier& p : pieces) {
    const Extent q = sampled(p);
    // All four values are worked out from the old s before the assignment, in the member order
    // minX, maxX, maxY, minY.
    s = {std::min(s.minX, q.minX), std::max(s.maxX, q.maxX), std::max(s.maxY, q.maxY),
         std::min(s.minY, q.minY)};
  }
  EXPECT_NEAR(e.minX, s.minX, 1e-6);
  EXPECT_NEAR(e.maxX, s.maxX, 1e-6);
  EXPECT_NEAR(e.maxY, s.maxY, 1e-6);
  EXPECT_NEAR(e.minY, s.minY, 1e-6);

  ASSERT_EQ(sAIPath->SetPathClosed(path, false), 0);
  // Emptied first so that the count below covers the open path alone. Opening the path loses the
  // piece from the last anchor back to the first: 3 becomes 2.
  pieces.clear();
  pathBeziers(path, pieces);
  EXPECT_EQ(pieces.size(), 2u) << "open: one fewer";

  // This rectangle surrounds the anchor at (10, 10), where two pieces meet, so the path passes
  // through it whether open or closed.
  HostRealRect near{9, 11, 11, 9};
  EXPECT_TRUE(pathTouchesRect(path, near, 1));
  HostRealRect away{50, 60, 60, 50};
  EXPECT_FALSE(pathTouchesRect(path, away, 1));
}

}  // namespace
}  // namespace qxartkit
