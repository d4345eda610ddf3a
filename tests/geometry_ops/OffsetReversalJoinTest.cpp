// Round joins at corners where the path turns back on itself: the cap must go
// round the tip, |d| beyond the corner, whichever side is offset and whichever
// way the path leans on its way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Offset_p.h"
#include "OffsetJoins_p.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

// The polyline (0,0) -> (0,10) -> (lean,0): a corner at (0,10) that turns back
// by 180 degrees (lean 0), slightly less (turning right, lean > 0) or slightly
// more (turning left, lean < 0).
struct Reversal {
  CubicBezier in, out;
  explicit Reversal(double lean)
      : in(makeStraightCubic({0, 0}, {0, 10})), out(makeStraightCubic({0, 10}, {lean, 0})) {}
  double distanceTo(const GeomPoint& p) const {
    return std::min(in.distanceTo(p), out.distanceTo(p));
  }
};

struct Extent {
  double least = 1e300, most = 0, top = -1e300;
};

// Samples the segments at or above the height fromY: distances to the
// polyline relative to |d|, and the highest point.
Extent measure(const Reversal& r, const SegmentList& segs, double d, double fromY = -1e300) {
  Extent e;
  for (const CubicBezier& s : segs)
    for (int k = 0; k <= 32; ++k) {
      const GeomPoint p = s.evaluate(k / 32.0);
      if (p.y < fromY) continue;
      const double q = r.distanceTo(p) / std::fabs(d);
      e.least = std::min(e.least, q);
      e.most = std::max(e.most, q);
      e.top = std::max(e.top, p.y);
    }
  return e;
}

// Both sides, both mirror images, exact and near reversals: the join alone.
TEST(OffsetReversalJoinTest, RoundCapGoesRoundTheTip) {
  for (double lean : {0.0, 1e-4, -1e-4, 1e-6, -1e-6})
    for (double d : {1.0, -1.0, 2.5, -2.5, 0.3, -0.3}) {
      SCOPED_TRACE(testing::Message() << "lean=" << lean << " d=" << d);
      const Reversal r(lean);
      CubicBezier offIn = offsetSegment(r.in, d).pieces.at(0);
      const GeomPoint end = offsetSegment(r.out, d).pieces.at(0).p0;
      const GeomPoint start = offIn.p3;
      const SegmentList arcs = buildRoundJoin(r.in, r.out, offIn, end, d, 0.1);
      ASSERT_FALSE(arcs.empty());
      EXPECT_EQ(arcs.front().p0, start);
      EXPECT_EQ(arcs.back().p3, end);
      const Extent e = measure(r, arcs, d);
      EXPECT_NEAR(e.top, 10 + std::fabs(d), 1e-3 * std::fabs(d));
      EXPECT_GE(e.least, 1 - 1e-3);
      EXPECT_LE(e.most, 1 + 1e-3);
    }
}

// The preparation of an open chain opens a near reversal by turning the
// handles at the corner a little, which moves the middle of each leg's offset
// by a few thousandths; the band is exact only beyond the corner, on the cap.
void expectRoundTip(const Reversal& r, const SegmentList& segs, double d) {
  const Extent whole = measure(r, segs, d), tip = measure(r, segs, d, 10);
  EXPECT_NEAR(tip.top, 10 + std::fabs(d), 1e-3 * std::fabs(d));
  EXPECT_GE(tip.least, 1 - 1e-3);
  EXPECT_LE(tip.most, 1 + 1e-3);
  EXPECT_GE(whole.least, 1 - 1e-2);
  EXPECT_LE(whole.most, 1 + 1e-2);
}

// The reported shape through the open-chain builder and the driver: on the
// outer side of the turn (and on both sides of an exact reversal) the round
// join bulges over the top of the corner.
TEST(OffsetReversalJoinTest, OpenChainRoundsTheTipOnTheOuterSide) {
  struct Case {
    double lean, d;
  };
  const Case cases[] = {{1e-3, 1}, {-1e-3, -1}, {1e-4, 2}, {-1e-4, -2}, {0, 1}, {0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lean=" << c.lean << " d=" << c.d);
    const Reversal r(c.lean);
    const SegmentList chain =
        offsetOpenChain({r.in, r.out}, c.d, OffsetJoin::round, 4.0, LoopMode::cut);
    ASSERT_FALSE(chain.empty());
    for (std::size_t i = 1; i < chain.size(); ++i) {
      EXPECT_LT(length(chain[i].p0 - chain[i - 1].p3), 1e-9) << "gap before piece " << i;
    }
    expectRoundTip(r, chain, c.d);
    CompoundPath src, out;
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), r.in);
    appendBezierToSubpath(SubpathBuilder(s), r.out);
    src.subpaths.push_back(s);
    static_cast<void>(offsetPath(out, src, c.d, OffsetJoin::round, 4.0,
                                 OffsetFlags::fillBuilder | OffsetFlags::combineRings,
                                 LoopMode::cut));
    ASSERT_EQ(out.subpaths.size(), 1u);
    const BezierSubpath& o = out.subpaths[0];
    SegmentList segs;
    for (std::size_t i = 0; i < o.segmentCount(); ++i) segs.push_back(o.segment(i));
    expectRoundTip(r, segs, c.d);
  }
}

}  // namespace
}  // namespace qxgeom
