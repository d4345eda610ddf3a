// Round joins whose offset end does not lie on the corner's own normal: a
// straight segment whose last handle overshoots its end anchor, moved as a
// whole along its middle normal, while the corner is judged by its end
// tangent, which points back. The arc must still run about the corner at |d|
// and end exactly where the next offset piece starts, the short way round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Offset_p.h"
#include "OffsetJoins_p.h"

namespace qxgeom {
namespace {

GeomPoint rotated(double angle, double x, double y) {
  return {x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle)};
}

TEST(OffsetRoundJoinSweepTest, ArcEndsAtTheNextPieceOnTheOffsetCircle) {
  struct Case {
    double angle, overshoot, outX, outY;
  };
  // (0,0) -> (10,0) with the last handle at 10 + overshoot, then a straight
  // leg to (outX, outY); the whole figure turned by angle.
  const Case cases[] = {{0.08, 1, 5, 8},  {0.08, 1, 0, 3},  {0.08, 1, 14, 8},  {0.08, 1, -3, 5},
                        {0.08, 2, 5, -8}, {0.08, 2, 0, -3}, {0.08, 2, 14, -8}, {2.0, 1, 5, 8},
                        {2.0, 2, 5, -8},  {0.3, 1, -3, 5}};
  int reached = 0;
  for (const Case& c : cases)
    for (double d : {1.0, -1.0, 2.5, -2.5}) {
      SCOPED_TRACE(testing::Message() << "angle=" << c.angle << " overshoot=" << c.overshoot
                                      << " out=(" << c.outX << "," << c.outY << ") d=" << d);
      const CubicBezier in(rotated(c.angle, 0, 0), rotated(c.angle, 10.0 / 3, 0),
                           rotated(c.angle, 10 + c.overshoot, 0), rotated(c.angle, 10, 0));
      const CubicBezier out = makeStraightCubic(in.p3, rotated(c.angle, c.outX, c.outY));
      // The offset builders now cap such a segment at its turning point,
      // so the sideways move is made here to keep the end off the normal.
      CubicBezier offIn = translateSegmentAlongMidNormal(in, d);
      const GeomPoint end = offsetSegment(out, d).pieces.front().p0;
      const GeomPoint start = offIn.p3;
      const SegmentList arcs = buildRoundJoin(in, out, offIn, end, d, 0.1);
      if (arcs.empty()) continue;
      // The offset end lies off the corner's normal: the case this test is about.
      const GeomPoint a = normalizedOrZero(in.unitTangentAt(1));
      if (length(start - (in.p3 + d * rot(a))) > 1e-6 * std::fabs(d)) ++reached;
      EXPECT_EQ(arcs.front().p0, start);
      EXPECT_EQ(arcs.back().p3, end);
      double sweep = 0;
      for (std::size_t i = 0; i < arcs.size(); ++i) {
        if (i > 0) {
          EXPECT_LT(length(arcs[i].p0 - arcs[i - 1].p3), 1e-9) << "gap before arc " << i;
        }
        GeomPoint prev = arcs[i].p0;
        for (int k = 0; k <= 32; ++k) {
          const GeomPoint p = arcs[i].evaluate(k / 32.0);
          EXPECT_NEAR(length(p - in.p3), std::fabs(d), 1e-3 * std::fabs(d))
              << "arc " << i << " at " << k;
          sweep += length(p - prev) / std::fabs(d);
          prev = p;
        }
      }
      EXPECT_LE(sweep, std::numbers::pi + 1e-3);
    }
  EXPECT_GT(reached, 0);
}

}  // namespace
}  // namespace qxgeom
