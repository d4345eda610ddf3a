// Offsetting an open cubic that turns back sharply without a true cusp: the
// offset must stay on the offset curve on both sides of the tip, for every
// join kind and for tiny to large distances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Offset_p.h"
#include "OffsetJoins_p.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

const CubicBezier kNearCusp(0, 0, 300, 200, 0, 199, 300, 0.5);

GeomPoint leftNormal(GeomPoint v) {
  const double len = length(v);
  return {-v.y / len, v.x / len};
}

TEST(OffsetNearCuspTest, EveryOutputSampleLiesInTheDistanceBand) {
  CompoundPath src;
  BezierSubpath s;
  appendBezierToSubpath(SubpathBuilder(s), kNearCusp);
  src.subpaths.push_back(s);
  const GeomPoint n0 = leftNormal(kNearCusp.p1 - kNearCusp.p0),
                  n1 = leftNormal(kNearCusp.p3 - kNearCusp.p2);

  for (double d : {-0.1, 0.1, -1.0, 1.0, -10.0, 10.0, -100.0, 100.0})
    for (OffsetJoin join : {OffsetJoin::round, OffsetJoin::miter, OffsetJoin::bevel}) {
      SCOPED_TRACE(testing::Message() << "d=" << d << " join=" << static_cast<int>(join));
      CompoundPath out;
      BooleanStatus status{};
      status = offsetPath(out, src, d, join, 4.0,
                          join == OffsetJoin::bevel
                              ? OffsetFlags::combineRings
                              : OffsetFlags::fillBuilder | OffsetFlags::combineRings,
                          LoopMode::cut);
      EXPECT_EQ(status, BooleanStatus::ok);
      ASSERT_EQ(out.subpaths.size(), 1u);
      const BezierSubpath& o = out.subpaths[0];
      EXPECT_FALSE(o.closed);
      ASSERT_GT(o.segmentCount(), 0u);
      // The offset runs from the offset of the start to the offset of the end.
      EXPECT_LT(length(o.firstPoint() - (kNearCusp.p0 + n0 * d)), 1e-6 * std::fabs(d) + 1e-9);
      EXPECT_LT(length(o.segment(o.segmentCount() - 1).p3 - (kNearCusp.p3 + n1 * d)),
                1e-6 * std::fabs(d) + 1e-9);

      // The source is smooth, so on either side every sample lies on the
      // offset curve. Left of travel the tip is the outer side of its turn:
      // the offset rounds it with radius |d| rather than cutting across.
      const double lo = 0.999, hi = 1.001;
      double least = 1e300, most = 0;
      for (std::size_t i = 0; i < o.segmentCount(); ++i)
        for (int k = 0; k <= 32; ++k) {
          const double r = kNearCusp.distanceTo(o.segment(i).evaluate(k / 32.0)) / std::fabs(d);
          least = std::min(least, r);
          most = std::max(most, r);
        }
      EXPECT_GE(least, lo);
      EXPECT_LE(most, hi);
    }
}

// Segments whose control points go out and come back along one line pass the
// linearity test although their direction turns back; the tip of the cubic
// above becomes one after splitting. On the outer side of the turn their offset
// must round the turning point instead of moving the whole segment sideways.
TEST(OffsetNearCuspTest, OutAndBackSegmentIsCappedOnItsOuterSide) {
  struct Case {
    CubicBezier s;
    double d;
    GeomPoint tip;  // the offset's farthest point beyond the turning point
  };
  const CubicBezier straightBack(0, 0, 0, 10, 0, 10, 0, 0),
      leaningBack(0, 0, 0, 10, 0, 10, 1e-9, 0);
  const Case cases[] = {
      {straightBack, 1, {0, 8.5}},  // straight back: both sides are outer
      {straightBack, -1, {0, 8.5}},
      {leaningBack, 2, {0, 9.5}},  // turns right: the left side is outer
      {leaningBack, 0.25, {0, 7.75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d=" << c.d << " end.x=" << c.s.p3.x);
    ASSERT_TRUE(c.s.isLinear());
    for (OffsetJoin join : {OffsetJoin::round, OffsetJoin::miter, OffsetJoin::bevel}) {
      const SegmentList out = offsetOpenChain({c.s}, c.d, join, 4.0, LoopMode::cut);
      ASSERT_FALSE(out.empty());
      EXPECT_LT(length(out.front().p0 - GeomPoint{-c.d, 0}), 1e-9);
      EXPECT_LT(length(out.back().p3 - GeomPoint{c.d, 0}), 1e-6);
      double least = 1e300, most = 0, top = -1e300;
      for (std::size_t i = 0; i < out.size(); ++i) {
        if (i > 0) {
          EXPECT_LT(length(out[i].p0 - out[i - 1].p3), 1e-9) << "gap before piece " << i;
        }
        for (int k = 0; k <= 32; ++k) {
          const GeomPoint p = out[i].evaluate(k / 32.0);
          const double r = c.s.distanceTo(p) / std::fabs(c.d);
          least = std::min(least, r);
          most = std::max(most, r);
          top = std::max(top, p.y);
        }
      }
      EXPECT_GE(least, 0.999);
      EXPECT_LE(most, 1.001);
      EXPECT_NEAR(top, c.tip.y, 1e-3 * std::fabs(c.d));
    }
  }
}

}  // namespace
}  // namespace qxgeom
