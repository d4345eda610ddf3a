#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "OffsetPrep_p.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

TEST(OffsetPrepTest, SplitsUntilEachPieceTurnsGently) {
  const CubicBezier quarter = makeArcCubic(0, 0, 10, 0, std::numbers::pi / 2);
  SegmentList out;
  splitSegmentForOffset(quarter, out);
  ASSERT_EQ(out.size(), 2u);  // each half turns 45 degrees: cos 45° just above 0.707
  EXPECT_EQ(out[0].p3, out[1].p0);
  // A loop, an inflection and a near-cusp all split, in order, into pieces
  // that no longer need splitting.
  const CubicBezier cases[] = {
      {0, 0, 100, 100, -50, 100, 50, 0},  // loop
      {0, 0, 50, 100, 50, -100, 100, 0},  // inflection
      {0, 0, 100, 100, 0, 100, 100.0000001, 0},  // near-cusp
      {0, 0, 1e6, 1, -1e6, 1, 1, 0},  // extreme handles
  };
  for (const CubicBezier& c : cases) {
    SegmentList pieces;
    splitSegmentForOffset(c, pieces);
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces.front().p0, c.p0);
    EXPECT_EQ(pieces.back().p3, c.p3);
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) EXPECT_EQ(pieces[i].p3, pieces[i + 1].p0);
  }
  // A straight segment is never split.
  out.clear();
  splitSegmentForOffset(makeStraightCubic({0, 0}, {10, 3}), out);
  EXPECT_EQ(out.size(), 1u);
}

TEST(OffsetPrepTest, ShortHandlesAndSegments) {
  const SegmentList in = {{0, 0, 0.0009, 0, 5, 1, 10, 0},
                          {10, 0, 10, 0, 10.0005, 0, 10.0005, 0},
                          {10.001, 0, 11, 0, 19, 0, 20, 0.001}};
  const SegmentList snapped = snapShortHandles(in);
  EXPECT_EQ(snapped[0].p1, snapped[0].p0);
  EXPECT_EQ(snapped[2].p2, (GeomPoint{19, 0}));
  const SegmentList kept = dropShortSegments(in);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].p3, (GeomPoint{10.001, 0}));
  // Exactly 0.001 long is dropped; exactly 0.01 passes the open-chain pass.
  EXPECT_TRUE(dropShortSegments({{0, 0, 0, 0, 0.001, 0, 0.001, 0}}).empty());
  EXPECT_EQ(prepareOpenSegments({{0, 0, 0, 0, 0.01, 0, 0.01, 0}}).size(), 1u);
}

TEST(OffsetPrepTest, ReversingJointOpensByATenthOfADegree) {
  CubicBezier a(0, 0, 5, 1, 8, 0, 10, 0), b(10, 0, 8, 0, 5, -1, 0, 0);
  const CubicBezier a0 = a, b0 = b;
  openCuspJoint(a, b);
  const double turn =
      std::acos(std::clamp(dot(a.unitTangentAt(1), a0.unitTangentAt(1)), -1.0, 1.0));
  EXPECT_NEAR(turn, 0.0017453292519943296, 1e-9);
  EXPECT_NEAR(length(a.p3 - a.p2), length(a0.p3 - a0.p2), 1e-12);
  EXPECT_NEAR(length(b.p1 - b.p0), length(b0.p1 - b0.p0), 1e-12);
  EXPECT_EQ(a.p0, a0.p0);
  EXPECT_EQ(b.p3, b0.p3);
  // The closed-chain wrap-around joint is treated as well.
  const SegmentList opened = openCuspJoints({b0, a0});
  EXPECT_NE(opened[0].p1, b0.p1);
}

TEST(OffsetPrepTest, SubpathConversionsRoundTrip) {
  const BezierSubpath c = makeCircleSubpath(1, 2, 3);
  const SegmentList segs = subpathToSegments(c);
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_EQ(compareSubpaths(segmentsToSubpath(segs, true), c), 1);
  const BezierSubpath open = segmentsToSubpath(segs, false);
  EXPECT_FALSE(open.closed);
  EXPECT_EQ(open.anchors.size(), 5u);
}

}  // namespace
}  // namespace qxgeom
