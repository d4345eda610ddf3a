// Offsetting an open cubic that turns back sharply without a true cusp: the
// offset must stay on the offset curve on the outer side of the tip, and near
// it on the inner side, for every join kind and for tiny to large distances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/offset.h"
#include "geometry/subpath.h"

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
    const GeomPoint n0 = leftNormal(kNearCusp.p1 - kNearCusp.p0), n1 = leftNormal(kNearCusp.p3 - kNearCusp.p2);

    for (double d : {-0.1, 0.1, -1.0, 1.0, -10.0, 10.0})
        for (OffsetJoin join : {joinRound, joinMiter, joinBevel}) {
            SCOPED_TRACE(testing::Message() << "d=" << d << " join=" << join);
            CompoundPath out;
            int status = 1;
            offsetPath(out, src, d, join, 4.0, join == joinBevel ? 0x80 : 0x81, LoopModeCut, &status);
            EXPECT_EQ(status, 0);
            ASSERT_EQ(out.subpaths.size(), 1u);
            const BezierSubpath& o = out.subpaths[0];
            EXPECT_FALSE(o.closed);
            ASSERT_GT(o.segmentCount(), 0u);
            // The offset runs from the offset of the start to the offset of the end.
            EXPECT_LT(length(o.firstPoint() - (kNearCusp.p0 + n0 * d)), 1e-6 * std::fabs(d) + 1e-9);
            EXPECT_LT(length(o.segment(o.segmentCount() - 1).p3 - (kNearCusp.p3 + n1 * d)),
                      1e-6 * std::fabs(d) + 1e-9);

            // Right of travel the tip is the outer side: every sample lies on the
            // offset curve. Left of it the pieces meet across the tip and pass
            // closer to the source, but never near it.
            const double lo = d < 0 ? 0.999 : 0.5, hi = 1.001;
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

}  // namespace
}  // namespace qxgeom
