#include <gtest/gtest.h>

#include <cmath>

#include "qxgeom/Subpath.h"
#include "qxgeom/WidthProfile.h"

namespace qxgeom {
namespace {

TEST(WidthProfileTest, SampledAtItsPoints) {
  const std::vector<double> pos = {0, 0.3, 0.6, 1}, w = {2, 5, 3, 4};
  const std::vector<double> pos2 = {0, 0.25, 0.25, 0.7, 1},
                            w2 = {1, 2, 6, 6, 0};  // a width jump at 0.25
  const WidthProfile p = fitWidthProfile(w, pos, w2, pos2);
  EXPECT_EQ(p.scale, 6);
  EXPECT_EQ(p.firstZeroPositionIndex(), 1);
  for (std::size_t i = 0; i < pos.size(); ++i) EXPECT_NEAR(p.plusWidthAt(pos[i]), w[i], 1e-12) << i;
  EXPECT_NEAR(p.minusWidthAt(0), 1, 1e-12);
  EXPECT_NEAR(p.minusWidthAt(0.7), 6, 1e-12);
  EXPECT_NEAR(p.minusWidthAt(1), 0, 1e-12);
  EXPECT_NEAR(p.minusWidthAt(0.2499999), 2, 1e-3);
  EXPECT_NEAR(p.minusWidthAt(0.2500001), 6, 1e-3);
  // No overshoot between samples of a monotone stretch, and bounded bends.
  for (double t = 0.6; t <= 1; t += 0.01) {
    EXPECT_GE(p.plusWidthAt(t), 3 - 1e-9);
    EXPECT_LE(p.plusWidthAt(t), 4 + 1e-9);
  }
  for (const ProfilePiece& pc : p.plusPieces) EXPECT_LE(std::fabs(pc.startBend), 3);

  // Two samples on each side: straight interpolation, no phantoms.
  const WidthProfile lin = fitWidthProfile({2, 10}, {0, 1}, {4, 4}, {0, 1});
  EXPECT_EQ(lin.plusPositionList().size(), 2u);
  EXPECT_NEAR(lin.plusWidthAt(0.25), 4, 1e-12);
  EXPECT_NEAR(lin.plusWidthSlopeAt(0.5), 8, 1e-12);
  EXPECT_NEAR(lin.minusWidthAt(0.9), 4, 1e-12);

  // Phantoms of 1, 1, 1, 0.
  const WidthProfile ph = fitWidthProfile({1, 1, 1, 0}, {0, 1.0 / 3, 2.0 / 3, 1}, {1, 1, 1, 0},
                                          {0, 1.0 / 3, 2.0 / 3, 1});
  ASSERT_GE(ph.plusPositions.size(), 6u);
  EXPECT_NEAR(ph.plusPositions.front(), -1.0 / 3, 1e-15);
  EXPECT_NEAR(ph.plusPositions.back(), 4.0 / 3, 1e-15);
  EXPECT_NEAR(ph.plusWidths.front(), 1.2, 1e-12);
  EXPECT_NEAR(ph.plusWidths.back(), -3.8, 1e-12);
  // A rise and fall between two positive samples gets a sample at its peak.
  const WidthProfile peak = fitWidthProfile({1, 4, 4, 1}, {0, 0.3, 0.7, 1}, {1, 1}, {0, 1});
  EXPECT_GT(peak.plusPositions.size(), 6u);
}

// Points of a subpath densely sampled.
std::vector<GeomPoint> samples(const BezierSubpath& s) {
  std::vector<GeomPoint> out;
  for (std::size_t i = 0; i < s.segmentCount(); ++i)
    for (int k = 0; k <= 20; ++k) out.push_back(s.segment(i).evaluate(k / 20.0));
  return out;
}

TEST(WidthProfileTest, LinearProfileOnStraightSpineGivesTrapezoid) {
  const BezierSubpath spine = makeLineSubpath({0, 0}, {100, 0});
  const ArchitectPathInfo info = buildArchitectPathInfo(spine);
  const WidthProfile p = fitWidthProfile({2, 10}, {0, 1}, {2, 10}, {0, 1});
  const BezierSubpath right = offsetSubpathByWidthProfile(spine, info, p, 1);
  const BezierSubpath left = offsetSubpathByWidthProfile(spine, info, p, -1);
  ASSERT_GT(right.segmentCount(), 0u);
  for (const GeomPoint& q : samples(right)) EXPECT_NEAR(q.y, -(2 + 0.08 * q.x), 0.5) << q.x;
  for (const GeomPoint& q : samples(left)) EXPECT_NEAR(q.y, 2 + 0.08 * q.x, 0.5) << q.x;
  EXPECT_NEAR(right.firstPoint().y, -2, 1e-9);
  EXPECT_NEAR(right.lastPoint().y, -10, 1e-9);
  // The whole outline, as the styled ends assemble it: the trapezoid.
  BezierSubpath outline = appendSubpath(left, makeLineSubpath(left.lastPoint(), right.lastPoint()));
  outline = appendSubpath(outline, reverseSubpath(right));
  outline = appendSubpath(outline, makeLineSubpath(outline.lastPoint(), outline.firstPoint()));
  EXPECT_NEAR(std::fabs(subpathSignedArea(outline)), (4 + 20) / 2.0 * 100, 6);
  // A profile of zero width leaves the spine as it is.
  const WidthProfile zero = fitWidthProfile({0, 0}, {0, 1}, {0, 0}, {0, 1});
  EXPECT_EQ(compareSubpaths(offsetSubpathByWidthProfile(spine, info, zero, 1), spine), 1);
}

TEST(WidthProfileTest, JoinKindsAndUTurn) {
  const CubicBezier a = makeStraightCubic({0, 0}, {50, 0});
  const CubicBezier down = makeStraightCubic({50, 0}, {50, -50}),
                    up = makeStraightCubic({50, 0}, {50, 50});
  EXPECT_EQ(classifyOutlineJoin(a, down, {50, -3}, {47, 0}, -3, 1.0),
            2);  // clockwise turn, +1 side
  EXPECT_EQ(classifyOutlineJoin(a, up, {50, -3}, {53, 0}, -3, 1.0), 1);
  EXPECT_EQ(classifyOutlineJoin(a, up, {50, -3}, {50.5, -3}, -3, 1.0), 0);

  // A U-turn of the spine with a constant width of 3: the join goes round
  // the end of the spine, a half circle of radius 3 from one offset end to
  // the other through the point 3 ahead of the corner.
  BezierSubpath spine;
  appendBezierToSubpath(SubpathBuilder(spine), a);
  appendBezierToSubpath(SubpathBuilder(spine), makeStraightCubic({50, 0}, {0, 0}));
  const ArchitectPathInfo info = buildArchitectPathInfo(spine);
  const WidthProfile p = fitWidthProfile({3, 3}, {0, 1}, {3, 3}, {0, 1});
  EXPECT_EQ(classifyOutlineJoin(spine.segment(0), spine.segment(1), {50, -3}, {50, 3}, -3, 1.0), 1);
  for (int side : {1, -1}) {
    SCOPED_TRACE(side);
    const BezierSubpath j = buildArcJoin(spine, p, info, 0, side, 3);
    ASSERT_EQ(j.segmentCount(), 2u);
    EXPECT_NEAR(j.firstPoint().x, 50, 1e-9);
    EXPECT_NEAR(j.firstPoint().y, -3.0 * side, 1e-9);
    EXPECT_NEAR(j.lastPoint().y, 3.0 * side, 1e-9);
    EXPECT_NEAR(j.anchors[1].point.x, 53, 1e-9);
    EXPECT_NEAR(j.anchors[1].point.y, 0, 1e-9);
    for (const GeomPoint& q : samples(j)) {
      EXPECT_NEAR(length(q - GeomPoint{50, 0}), 3, 0.01);
      EXPECT_GE(q.x, 50 - 1e-9);
    }
  }
  // The whole side runs 3 from the spine, round its end.
  const BezierSubpath side = offsetSubpathByWidthProfile(spine, info, p, 1);
  for (const GeomPoint& q : samples(side)) {
    const double dist = q.x <= 50 ? std::fabs(q.y) : length(q - GeomPoint{50, 0});
    EXPECT_NEAR(dist, 3, 0.5) << q.x << " " << q.y;
  }
  EXPECT_NEAR(side.firstPoint().y, -3, 1e-9);
  EXPECT_NEAR(side.lastPoint().y, 3, 1e-9);
}

}  // namespace
}  // namespace qxgeom
