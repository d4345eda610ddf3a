#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Offset_p.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

constexpr double kPi = std::numbers::pi;

// Largest deviation of the distance to c from r over dense samples of every subpath.
double radialError(const CompoundPath& p, GeomPoint c, double r) {
  double worst = 0;
  for (const BezierSubpath& s : p.subpaths)
    for (std::size_t i = 0; i < s.segmentCount(); ++i)
      for (int k = 0; k <= 50; ++k)
        worst = std::max(worst, std::fabs(length(s.segment(i).evaluate(k / 50.0) - c) - r));
  return worst;
}

BezierSubpath polyline(std::initializer_list<GeomPoint> pts, bool close) {
  BezierSubpath s;
  const std::vector<GeomPoint> v(pts);
  for (std::size_t i = 0; i + 1 < v.size(); ++i)
    appendBezierToSubpath(SubpathBuilder(s), makeStraightCubic(v[i], v[i + 1]));
  if (close) {
    appendBezierToSubpath(SubpathBuilder(s), makeStraightCubic(v.back(), v.front()));
    closeBuiltSubpath(s);
  }
  return s;
}

TEST(OffsetTest, CircleOffsetsAreConcentricCircles) {
  CompoundPath circle;
  circle.subpaths.push_back(makeCircleSubpath(10, 20, 50));
  struct Case {
    double d;
    OffsetFlags flags;
    OffsetJoin join;
  };
  const Case cases[] = {
      {5, OffsetFlags::combineRings, OffsetJoin::round},
      {-5, OffsetFlags::combineRings, OffsetJoin::round},
      {5, OffsetFlags::fillBuilder | OffsetFlags::combineRings, OffsetJoin::miter},
      {-5, OffsetFlags::fillBuilder | OffsetFlags::combineRings, OffsetJoin::miter},
      {-30, OffsetFlags::combineRings, OffsetJoin::bevel},
      {30, OffsetFlags::fillBuilder | OffsetFlags::combineRings, OffsetJoin::round},
      {0.1, OffsetFlags::combineRings, OffsetJoin::round},
      {-100, OffsetFlags::fillBuilder | OffsetFlags::combineRings, OffsetJoin::round}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d=" << c.d << " flags=" << static_cast<int>(c.flags));
    CompoundPath out;
    BooleanStatus status{};
    status = offsetPath(out, circle, c.d, c.join, 4.0, c.flags, LoopMode::cut);
    EXPECT_EQ(status, BooleanStatus::ok);
    ASSERT_EQ(out.subpaths.size(), 1u);
    EXPECT_TRUE(out.subpaths[0].closed);
    // A counter-clockwise circle: positive distances move inward.
    EXPECT_LT(radialError(out, {10, 20}, 50 - c.d), 3e-4 * (50 - c.d) + 0.01);
  }
  // Inward by more than the radius leaves nothing, with no failure status.
  CompoundPath out;
  BooleanStatus status{};
  status = offsetPath(out, circle, 60, OffsetJoin::round, 4,
                      OffsetFlags::fillBuilder | OffsetFlags::combineRings, LoopMode::cut);
  EXPECT_EQ(status, BooleanStatus::ok);
  EXPECT_TRUE(out.subpaths.empty());
  // The simple-subpath entry gives the same circles.
  offsetSimpleSubpath(out, circle.subpaths[0], -7, OffsetJoin::round, 4);
  ASSERT_EQ(out.subpaths.size(), 1u);
  EXPECT_LT(radialError(out, {10, 20}, 57), 0.02);
}

TEST(OffsetTest, SquareJoins) {
  // Counter-clockwise square: a negative distance grows it.
  CompoundPath sq;
  sq.subpaths.push_back(polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
  ASSERT_GT(subpathSignedArea(sq.subpaths[0]), 0);
  for (OffsetFlags flags :
       {OffsetFlags::combineRings, OffsetFlags::fillBuilder | OffsetFlags::combineRings}) {
    SCOPED_TRACE(static_cast<int>(flags));
    CompoundPath out;
    static_cast<void>(offsetPath(out, sq, -2, OffsetJoin::miter, 4, flags, LoopMode::cut));
    ASSERT_EQ(out.subpaths.size(), 1u);
    const GeomBounds b = subpathBounds(out.subpaths[0]);
    EXPECT_NEAR(b.minX, -2, 1e-9);
    EXPECT_NEAR(b.maxY, 12, 1e-9);
    EXPECT_NEAR(std::fabs(subpathSignedArea(out.subpaths[0])), 196, 1e-6);
    static_cast<void>(offsetPath(out, sq, -2, OffsetJoin::bevel, 4, flags, LoopMode::cut));
    ASSERT_EQ(out.subpaths.size(), 1u);
    EXPECT_NEAR(std::fabs(subpathSignedArea(out.subpaths[0])), 196 - 4 * 2, 1e-6);
    static_cast<void>(offsetPath(out, sq, -2, OffsetJoin::round, 4, flags, LoopMode::cut));
    ASSERT_EQ(out.subpaths.size(), 1u);
    EXPECT_NEAR(std::fabs(subpathSignedArea(out.subpaths[0])), 100 + 80 + 4 * kPi, 0.01);
    // Inward offsets shrink to the smaller square; too far leaves nothing.
    static_cast<void>(offsetPath(out, sq, 2, OffsetJoin::miter, 4, flags, LoopMode::cut));
    ASSERT_EQ(out.subpaths.size(), 1u);
    EXPECT_NEAR(std::fabs(subpathSignedArea(out.subpaths[0])), 36, 1e-6);
    static_cast<void>(offsetPath(out, sq, 6, OffsetJoin::miter, 4, flags, LoopMode::cut));
    EXPECT_TRUE(out.subpaths.empty());
  }
}

TEST(OffsetTest, ConcaveCornerOutwardGivesOneRing) {
  // An L-shaped region, counter-clockwise; its concave corner at (5, 5).
  CompoundPath l;
  l.subpaths.push_back(polyline({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, true));
  for (OffsetFlags flags :
       {OffsetFlags::combineRings, OffsetFlags::fillBuilder | OffsetFlags::combineRings}) {
    SCOPED_TRACE(static_cast<int>(flags));
    CompoundPath out;
    static_cast<void>(offsetPath(out, l, -1, OffsetJoin::miter, 4, flags, LoopMode::cut));
    ASSERT_EQ(out.subpaths.size(), 1u);
    // The L with every edge moved out by 1: a 12 by 12 box less a 5 by 5 corner.
    EXPECT_NEAR(std::fabs(subpathSignedArea(out.subpaths[0])), 144 - 25, 1e-6);
  }
}

TEST(OffsetTest, CornerClassificationAndJoins) {
  const CubicBezier in = makeStraightCubic({0, 0}, {10, 0}),
                    out = makeStraightCubic({10, 0}, {10, -10});
  const CubicBezier cont = makeStraightCubic({10, 0}, {20, 0});
  EXPECT_EQ(classifyOffsetCorner(in, out, in.offsetApproximation(1), {11, 0}, 1, 0.1), cornerOuter);
  EXPECT_EQ(classifyOffsetCorner(in, out, in.offsetApproximation(-1), {9, 0}, -1, 0.1),
            cornerInner);
  EXPECT_EQ(classifyOffsetCorner(in, cont, in.offsetApproximation(1), {10, 1}, 1, 0.1),
            cornerMeets);
  EXPECT_EQ(classifyOffsetCorner(in, cont, in.offsetApproximation(1), {10, 3}, 1, 0.1),
            cornerSmooth);

  // Round join of the right angle: one quarter arc about the corner.
  CubicBezier offIn = offsetSegment(in, 1).pieces[0], offOut = offsetSegment(out, 1).pieces[0];
  SegmentList j = buildCornerJoin(in, out, offIn, offOut, 1, 0.1, OffsetJoin::round, 0);
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].p0, (GeomPoint{10, 1}));
  EXPECT_EQ(j[0].p3, (GeomPoint{11, 0}));
  EXPECT_NEAR(length(j[0].evaluate(0.5) - GeomPoint{10, 0}), 1, 1e-3);
  // A reversal: two quarter arcs.
  const CubicBezier back = makeStraightCubic({10, 0}, {0, 0});
  CubicBezier a = offsetSegment(in, 1).pieces[0], b = offsetSegment(back, 1).pieces[0];
  EXPECT_EQ(buildCornerJoin(in, back, a, b, 1, 0.1, OffsetJoin::round, 0).size(), 2u);
  // Miter of the right angle: ratio √2, bevelled under 1.4, mitred under 1.5
  // by extending the straight pieces to meet.
  offIn = offsetSegment(in, 1).pieces[0];
  offOut = offsetSegment(out, 1).pieces[0];
  j = buildCornerJoin(in, out, offIn, offOut, 1, 0.1, OffsetJoin::miter, 1.4);
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].p0, (GeomPoint{10, 1}));
  j = buildCornerJoin(in, out, offIn, offOut, 1, 0.1, OffsetJoin::miter, 1.5);
  EXPECT_TRUE(j.empty());
  EXPECT_NEAR(offIn.p3.x, 11, 1e-12);
  EXPECT_NEAR(offIn.p3.y, 1, 1e-12);
  EXPECT_EQ(offOut.p0, offIn.p3);
  // The limit is a ratio to the distance: the same corner is mitred or
  // bevelled by the same limits at any distance.
  for (double d : {0.25, 4.0, 40.0}) {
    SCOPED_TRACE(d);
    CubicBezier i1 = offsetSegment(in, d).pieces[0], o1 = offsetSegment(out, d).pieces[0];
    EXPECT_EQ(buildCornerJoin(in, out, i1, o1, d, 0.1, OffsetJoin::miter, 1.4).size(), 1u);
    i1 = offsetSegment(in, d).pieces[0];
    o1 = offsetSegment(out, d).pieces[0];
    EXPECT_TRUE(buildCornerJoin(in, out, i1, o1, d, 0.1, OffsetJoin::miter, 1.5).empty());
    EXPECT_NEAR(i1.p3.x, 10 + d, 1e-9);
    EXPECT_NEAR(i1.p3.y, d, 1e-9);
  }
  // A reversal ends square, |d| beyond the corner, whatever the limit (a
  // bevel would pass through the corner); unknown codes leave the gap.
  for (double limit : {1.0, 4.0, 1e9}) {
    a = offsetSegment(in, 1).pieces[0];
    b = offsetSegment(back, 1).pieces[0];
    j = buildCornerJoin(in, back, a, b, 1, 0.1, OffsetJoin::miter, limit);
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[0].p0, (GeomPoint{10, 1}));
    EXPECT_EQ(j[0].p3, (GeomPoint{11, 1}));
    EXPECT_EQ(j[1].p3, (GeomPoint{11, -1}));
    EXPECT_EQ(j[2].p3, (GeomPoint{10, -1}));
  }
  EXPECT_TRUE(buildCornerJoin(in, out, a, b, 1, 0.1, static_cast<OffsetJoin>(0), 4).empty());
  EXPECT_TRUE(buildCornerJoin(in, out, a, b, 1, 0.1, static_cast<OffsetJoin>(4), 4).empty());
}

TEST(OffsetTest, TightArcOffsetTowardsItsCentre) {
  // Quarter arc of radius 1 turning left; offsetting by +2 goes past its centre.
  const CubicBezier arc = makeArcCubic(0, 0, 1, 0, kPi / 2);
  SegmentOffset away = offsetSegment(arc, -2);
  ASSERT_EQ(away.pieces.size(), 1u);
  EXPECT_FALSE(away.tight[0]);
  EXPECT_NEAR(length(away.pieces[0].evaluate(0.5)), 3, 1e-3);
  SegmentOffset toward = offsetSegment(arc, 2);
  ASSERT_LE(toward.pieces.size(), 1u);
  for (std::uint8_t t : toward.tight) EXPECT_TRUE(t);
}

TEST(OffsetTest, OpenChainOffsets) {
  const SegmentList l = {makeStraightCubic({0, 0}, {10, 0}), makeStraightCubic({10, 0}, {10, -10})};
  // Outer side with a bevel.
  SegmentList o = offsetOpenChain(l, 1, OffsetJoin::bevel, 4, LoopMode::cut);
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(o[1].p0, (GeomPoint{10, 1}));
  EXPECT_EQ(o[1].p3, (GeomPoint{11, 0}));
  // Outer side, round: one quarter arc about the corner.
  o = offsetOpenChain(l, 1, OffsetJoin::round, 4, LoopMode::cut);
  ASSERT_EQ(o.size(), 3u);
  EXPECT_NEAR(length(o[1].evaluate(0.5) - GeomPoint{10, 0}), 1, 1e-3);
  // Inner side: the loop through the source corner is cut out.
  o = offsetOpenChain(l, -1, OffsetJoin::bevel, 4, LoopMode::cut);
  ASSERT_EQ(o.size(), 2u);
  EXPECT_NEAR(o[0].p0.x, 0, 1e-9);
  EXPECT_NEAR(o[0].p0.y, -1, 1e-9);
  EXPECT_NEAR(o[0].p3.x, 9, 1e-9);
  EXPECT_NEAR(o[0].p3.y, -1, 1e-9);
  EXPECT_NEAR(o[1].p3.x, 9, 1e-9);
  EXPECT_NEAR(o[1].p3.y, -10, 1e-9);
  // A single straight segment moves 5 to its left.
  o = offsetOpenChain({makeStraightCubic({0, 0}, {10, 0})}, 5, OffsetJoin::round, 4, LoopMode::cut);
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(o[0].p0, (GeomPoint{0, 5}));
  EXPECT_EQ(o[0].p3, (GeomPoint{10, 5}));
}

TEST(OffsetTest, ClosedTriangleAsChainThenClosed) {
  const BezierSubpath tri = polyline({{0, 0}, {20, 0}, {10, 15}}, true);
  const BezierSubpath open = offsetSubpathAsChain(tri, -1, OffsetJoin::miter, 10, LoopMode::cut);
  EXPECT_FALSE(open.closed);
  EXPECT_NEAR(open.firstPoint().y, -1, 1e-9);  // starts on the offset of the first side
  const BezierSubpath ring = closeOffsetRing(open, tri, -1, OffsetJoin::miter, 10);
  EXPECT_TRUE(ring.closed);
  CompoundPath grown;
  offsetSimpleSubpath(grown, tri, -1, OffsetJoin::miter, 10);
  ASSERT_EQ(grown.subpaths.size(), 1u);
  EXPECT_NEAR(std::fabs(subpathSignedArea(ring)), std::fabs(subpathSignedArea(grown.subpaths[0])),
              1e-6);
}

TEST(OffsetTest, LoopRemoval) {
  // An open chain with a small loop: right, up, back left across itself, down and on.
  const BezierSubpath chain = polyline({{0, 0}, {20, 0}, {20, 4}, {16, 4}, {16, -10}}, false);
  int count = -1;
  bool noCrossing = true;
  // Counter-clockwise loop of 4 by 4: offset by +3 to the left shrinks it away.
  BezierSubpath cut = removeSelfIntersectionLoops(chain, 3, LoopMode::cut, count, noCrossing);
  EXPECT_FALSE(noCrossing);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(findSelfIntersections(cut).empty());
  EXPECT_EQ(cut.firstPoint(), (GeomPoint{0, 0}));
  EXPECT_EQ(cut.lastPoint(), (GeomPoint{16, -10}));
  // Inverted: the loop stays, traversed the other way round.
  BezierSubpath inv = removeSelfIntersectionLoops(chain, 3, LoopMode::invert, count, noCrossing);
  EXPECT_EQ(inv.segmentCount(), chain.segmentCount() + 2);
  EXPECT_NEAR(subpathSignedArea(subpathPortion(inv, 1, 0, 5, 0)), -16,
              1e-9);  // the loop now runs clockwise
  // Other modes leave it; the growing side is never touched.
  EXPECT_EQ(removeSelfIntersectionLoops(chain, 3, static_cast<LoopMode>(0), count, noCrossing)
                .segmentCount(),
            chain.segmentCount());
  EXPECT_EQ(removeSelfIntersectionLoops(chain, -3, LoopMode::cut, count, noCrossing).segmentCount(),
            chain.segmentCount());
  // No crossing: unchanged, flag set.
  const BezierSubpath plain = polyline({{0, 0}, {10, 0}, {10, 10}}, false);
  BezierSubpath same = removeSelfIntersectionLoops(plain, 3, LoopMode::cut, count, noCrossing);
  EXPECT_TRUE(noCrossing);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(compareSubpaths(same, plain), 1);
  // Portions: reversed, one segment, start at the end of the previous segment.
  EXPECT_EQ(subpathPortion(chain, 2, 0.5, 0, 0.5).firstPoint(), (GeomPoint{18, 4}));
  EXPECT_EQ(subpathPortion(chain, 1, 0.25, 1, 0.75).segmentCount(), 1u);
  EXPECT_EQ(subpathPortion(chain, 0, 1, 1, 0.5).segmentCount(), 1u);
}

}  // namespace
}  // namespace qxgeom
