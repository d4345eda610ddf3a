// The joint test shows two consecutive segments apart by their control
// points: at the edges of the number range, a handle that is not a number and
// coordinates so large that the projections' sums overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CrossingTable_p.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/Tolerances.h"
#include "TestPaths.h"

namespace qxgeom {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A straight segment from p to q with its handles at the thirds.
CubicBezier straight(GeomPoint p, GeomPoint q) {
  return CubicBezier(p, p + (q - p) * (1.0 / 3), p + (q - p) * (2.0 / 3), q);
}

// The segment with one of its eight coordinates replaced.
CubicBezier withCoordinate(CubicBezier c, int which, double value) {
  GeomPoint* points[4] = {&c.p0, &c.p1, &c.p2, &c.p3};
  GeomPoint& p = *points[which / 2];
  (which % 2 ? p.y : p.x) = value;
  return c;
}

// Two sides of a corner, or of a straight run, meet only at their shared
// anchor. Where a handle is not a number the segment has no place, so the
// joint test may not show it (the anchor stays a number, so that the two
// still share it), whichever coordinate it is and whichever side.
TEST(BooleanApartValues, NotANumberShowsNoJointApart) {
  struct Row {
    const char* name;
    CubicBezier a, b;
  };
  const Row rows[] = {
      {"corner", straight({-10, 0}, {0, 0}), straight({0, 0}, {0, 10})},
      {"straight run", straight({-10, 0}, {0, 0}), straight({0, 0}, {10, 0})},
      {"curved corner", CubicBezier({-10, -4}, {-6, 3}, {-2, 1}, {0, 0}),
       CubicBezier({0, 0}, {1, 3}, {3, 6}, {2, 10})},
      // Far out, where the pair's gap depends on its sides.
      {"corner far out", straight({1e6 - 10, 1e6}, {1e6, 1e6}),
       straight({1e6, 1e6}, {1e6, 1e6 + 10})},
  };
  // The same pair as the first two segments of a ring of three, both ways.
  auto inRing = [](const CubicBezier& a, const CubicBezier& b) {
    const CompoundPath path = ringOfThree(a, b);
    const bool forward = jointOnlyContact(path, SegmentPair{0, 0, 0, 0, 0, 1}, a, b);
    EXPECT_EQ(jointOnlyContact(path, SegmentPair{0, 0, 1, 0, 0, 0}, b, a), forward);
    return forward;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double gap = jointSearchGap(r.a, r.b);
    ASSERT_TRUE(meetOnlyAtJoint(r.a, r.b, gap));
    ASSERT_TRUE(meetOnlyAtJointInFull(r.a, r.b, gap));
    ASSERT_TRUE(inRing(r.a, r.b));
    for (int which = 2; which < 6; ++which) {
      SCOPED_TRACE(which);
      for (const auto& [x, y] : {std::pair{withCoordinate(r.a, which, kNaN), r.b},
                                 std::pair{r.a, withCoordinate(r.b, which, kNaN)}}) {
        EXPECT_FALSE(meetOnlyAtJoint(x, y, gap));
        EXPECT_FALSE(meetOnlyAtJointInFull(x, y, gap));
        EXPECT_FALSE(inRing(x, y));
      }
    }
  }
}

// Near the largest finite coordinate the projections are still numbers but
// their sums overflow, and infinities of both signs cancel to a value that is
// not a number: two halves of the x axis that meet at the origin, each
// reaching out to 1e308, still meet only there.
TEST(BooleanApartValues, HugeCoordinatesStillShowTheJoint) {
  const double far = 1e308;
  const CubicBezier left = straight({-far, 0}, {0, 0});
  const CubicBezier right = straight({0, 0}, {far, 0});
  const CubicBezier down = straight({0, 0}, {0, -far});
  for (const auto& [a, b] : {std::pair{left, right}, std::pair{left, down}}) {
    for (const double gap : {kBooleanTolerance, 1.0, 1e100}) {
      SCOPED_TRACE(gap);
      EXPECT_TRUE(meetOnlyAtJoint(a, b, gap));
      EXPECT_TRUE(meetOnlyAtJointInFull(a, b, gap));
    }
  }
  // Where the second one turns back along the first, they overlap.
  const CubicBezier back = straight({0, 0}, {-far, 0});
  EXPECT_FALSE(meetOnlyAtJoint(left, back, 1.0));
  EXPECT_FALSE(meetOnlyAtJointInFull(left, back, 1.0));
}

}  // namespace
}  // namespace qxgeom
