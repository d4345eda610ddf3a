// Straight segments that run past their end anchor and come back along the
// same line (a handle overshooting its anchor), in open chains at various
// rotations: the offset must keep |d| from the source on either side, and the
// turning point is capped whichever way rounding leans the figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Offset_p.h"
#include "OffsetJoins_p.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

GeomPoint rotated(const GeomPoint& p, double phi) {
  return {p.x * std::cos(phi) - p.y * std::sin(phi), p.x * std::sin(phi) + p.y * std::cos(phi)};
}

CubicBezier rotated(const CubicBezier& s, double phi) {
  return CubicBezier(rotated(s.p0, phi), rotated(s.p1, phi), rotated(s.p2, phi),
                     rotated(s.p3, phi));
}

double distanceToChain(const SegmentList& chain, const GeomPoint& p) {
  double best = 1e300;
  for (const CubicBezier& s : chain) best = std::min(best, s.distanceTo(p));
  return best;
}

struct Band {
  double least = 1e300, most = 0;
};

Band measure(const SegmentList& src, const SegmentList& out, double d) {
  Band b;
  for (const CubicBezier& s : out)
    for (int k = 0; k <= 32; ++k) {
      const double q = distanceToChain(src, s.evaluate(k / 32.0)) / std::fabs(d);
      b.least = std::min(b.least, q);
      b.most = std::max(b.most, q);
    }
  return b;
}

// The farthest point the segment reaches along its way out.
double tipReach(const CubicBezier& s, const GeomPoint& dir) {
  double best = -1e300;
  for (int k = 0; k <= 4096; ++k) best = std::max(best, dot(s.evaluate(k / 4096.0) - s.p0, dir));
  return best;
}

// (0,0) -> (10,0) with its handles at (a,0) and (over,0), turned by phi.
CubicBezier spikeSegment(double phi, double a, double over) {
  return rotated(CubicBezier(0, 0, a, 0, over, 0, 10, 0), phi);
}

// Slight and large turns: rounding puts the control points off the line by a
// few units in the last place, which must not decide the side of the turn,
// nor make the preparation split the segment at a supposed cusp or loop.
constexpr double kRotations[] = {0.0, 0.08, 2.0, -0.5, 1e-3, 3.0};
constexpr double kOvershoots[] = {10.5, 11.0, 12.0, 20.0};
constexpr double kStartHandles[] = {0.0, 10.0 / 3};

TEST(OffsetCollinearSpikeTest, PreparationKeepsTheSegmentWhole) {
  for (double phi : kRotations)
    for (double over : kOvershoots)
      for (double a : kStartHandles) {
        SCOPED_TRACE(testing::Message() << "phi=" << phi << " over=" << over << " a=" << a);
        const CubicBezier s = spikeSegment(phi, a, over);
        const SegmentList prepared = splitSegmentsForOffset(prepareOpenSegments({s}));
        ASSERT_EQ(prepared.size(), 1u);
        EXPECT_EQ(prepared[0], s);
      }
}

// The segment alone: on either side, whatever the join, the offset runs at |d|
// out and back and is capped |d| beyond the turning point.
TEST(OffsetCollinearSpikeTest, SegmentAloneIsCappedOnBothSides) {
  for (double phi : kRotations)
    for (double over : kOvershoots)
      for (double a : kStartHandles)
        for (double d : {1.0, -1.0, 0.25, -0.25, 2.5, -2.5})
          for (OffsetJoin join : {OffsetJoin::round, OffsetJoin::miter, OffsetJoin::bevel}) {
            SCOPED_TRACE(testing::Message() << "phi=" << phi << " over=" << over << " a=" << a
                                            << " d=" << d << " join=" << static_cast<int>(join));
            const CubicBezier s = spikeSegment(phi, a, over);
            const GeomPoint dir = rotated(GeomPoint{1, 0}, phi), n = rotated(GeomPoint{0, 1}, phi);
            const SegmentList out = offsetOpenChain({s}, d, join, 4.0, LoopMode::cut);
            ASSERT_FALSE(out.empty());
            EXPECT_LT(length(out.front().p0 - (s.p0 + d * n)), 1e-9);
            EXPECT_LT(length(out.back().p3 - (s.p3 - d * n)), 1e-9);
            double reach = -1e300;
            for (std::size_t i = 0; i < out.size(); ++i) {
              if (i > 0) {
                EXPECT_LT(length(out[i].p0 - out[i - 1].p3), 1e-9) << "gap before piece " << i;
              }
              for (int k = 0; k <= 64; ++k)
                reach = std::max(reach, dot(out[i].evaluate(k / 64.0) - s.p0, dir));
            }
            const Band b = measure({s}, out, d);
            EXPECT_GE(b.least, 0.999);
            EXPECT_LE(b.most, 1.001);
            EXPECT_NEAR(reach, tipReach(s, dir) + std::fabs(d), 1e-3 * std::fabs(d));
          }
}

// Followed by a straight leg turning off the line: with round joins every
// sample lies at |d| from the chain; bevels and miters may cut or extend the
// corner at the leg, but nothing comes near the source.
TEST(OffsetCollinearSpikeTest, ChainWithALegKeepsItsDistance) {
  for (double phi : kRotations)
    for (double over : kOvershoots)
      for (double a : kStartHandles)
        for (GeomPoint legEnd :
             {GeomPoint{10, 10}, GeomPoint{10, -10}, GeomPoint{12, 10}, GeomPoint{8, -10}})
          for (double d : {1.0, -1.0, 0.25, -0.25, 2.5, -2.5})
            for (OffsetJoin join : {OffsetJoin::round, OffsetJoin::miter, OffsetJoin::bevel}) {
              SCOPED_TRACE(testing::Message() << "phi=" << phi << " over=" << over << " a=" << a
                                              << " leg=(" << legEnd.x << "," << legEnd.y
                                              << ") d=" << d << " join=" << static_cast<int>(join));
              const SegmentList src = {spikeSegment(phi, a, over),
                                       rotated(makeStraightCubic({10, 0}, legEnd), phi)};
              const SegmentList out = offsetOpenChain(src, d, join, 4.0, LoopMode::cut);
              ASSERT_FALSE(out.empty());
              const Band b = measure(src, out, d);
              if (join == OffsetJoin::round) {
                EXPECT_GE(b.least, 0.999);
                EXPECT_LE(b.most, 1.001);
              } else {
                EXPECT_GE(b.least, 0.6);
              }
            }
}

}  // namespace
}  // namespace qxgeom
