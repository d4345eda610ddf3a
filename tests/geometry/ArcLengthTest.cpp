/*
 * Builds length information for small subpaths and checks the two lookups that read it, one
 * turning a segment and parameter into a fraction of the total length, the other going back. The
 * inputs run from a lone anchor through a rectangle with known sides to a path containing a
 * degenerate segment.
 */
#include <gtest/gtest.h>

#include "qxgeom/ArcLength.h"
#include "qxgeom/Subpath.h"

using namespace qxgeom;

TEST(ArcLength, SingleAnchorHasNoSegments) {
  BezierSubpath s;
  s.anchors.push_back(BezierAnchor{{0, 0}, {1, 1}, {0, 0}, 1});
  ArchitectPathInfo info = buildArchitectPathInfo(s);
  EXPECT_TRUE(info.segmentLengths.empty());
  EXPECT_EQ(info.totalLength, 0);
  // Starting at 7 proves that both outputs are written even when there is no segment to find.
  int seg = 7;
  double t = 7;
  segmentParameterAtLengthFraction(info, 0.5, &seg, &t);
  EXPECT_EQ(seg, 0);
  EXPECT_EQ(t, 0);
}

TEST(ArcLength, RectangleLengthsAndRoundTrip) {
  ArchitectPathInfo info = buildArchitectPathInfo(makeRectangleSubpath(0, 0, 10, 5));
  ASSERT_EQ(info.segmentLengths.size(), 4u);
  const double lengths[4] = {10, 5, 10, 5}, cumulative[4] = {10, 15, 25, 30};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(info.segmentLengths[static_cast<std::size_t>(i)], lengths[i], 1e-9);
    EXPECT_NEAR(info.cumulativeLengths[static_cast<std::size_t>(i)], cumulative[i], 1e-9);
  }
  EXPECT_NEAR(info.totalLength, 30, 1e-9);
  // Segment 1 starts at length 10 and is 5 long, so its middle lies at 12.5 of 30.
  EXPECT_NEAR(pathLengthFractionAt(info, 1, 0.5), 12.5 / 30, 1e-9);

  int seg = -1;
  double t = -1;
  segmentParameterAtLengthFraction(info, -0.1, &seg, &t);
  EXPECT_EQ(seg, 0);
  EXPECT_EQ(t, 0);
  // The full length must give the end of the last segment, not index 4.
  segmentParameterAtLengthFraction(info, 1.0, &seg, &t);
  EXPECT_EQ(seg, 3);
  EXPECT_EQ(t, 1);
  // Times 30 these are 1.5, 9, 12.3, 23.1 and 28.5, so every side is hit.
  for (double x : {0.05, 0.3, 0.41, 0.77, 0.95}) {
    segmentParameterAtLengthFraction(info, x, &seg, &t);
    EXPECT_NEAR(pathLengthFractionAt(info, seg, t), x, 1e-9) << x;
  }
}

TEST(ArcLength, TablesAreNormalisedAndMonotone) {
  BezierSubpath s = makeLineSubpath({0, 0}, {10, 0});
  // Normalising by this segment's own length would be 0/0, yet its table must still run from 0 to
  // 1.
  appendBezierToSubpath(SubpathBuilder(s), CubicBezier(10, 0, 10, 0, 10, 0, 10, 0));  // zero length
  appendBezierToSubpath(SubpathBuilder(s), CubicBezier(10, 0, 20, 10, 0, 30, 10, 40));
  ArchitectPathInfo info = buildArchitectPathInfo(s);
  for (const SegmentArcTable& t : info.tables) {
    EXPECT_EQ(t.count, 101);
    EXPECT_EQ(t.s[0], 0);
    EXPECT_DOUBLE_EQ(t.s[100], 1);
    for (int k = 1; k < 101; ++k) EXPECT_GE(t.s[k], t.s[k - 1]);
  }
}
