// Translated copies of outlines, the nearest free anchor and the closed members of compound
// paths, on art built through the host's tables with hand-placed coordinates.
#include <gtest/gtest.h>

#include "TextFixture.h"

namespace pathmend {
namespace {

class PathmendShapeTests : public PathmendTextTest {
 protected:
  // A compound path of a square and a triangle at (x, y), the triangle's first handle
  // pulled out by `pull`.
  HostArtHandle compound(double x, double y, double pull = 0) {
    HostArtHandle c = newArt(hostart::kCompoundPath);
    newSquare(x, y, 10, c);
    newPathOfSegments({{{x + 20, y}, {x + 20, y}, {x + 20 + pull, y}, 0},
                       {{x + 30, y}, {x + 30, y}, {x + 30, y}, 1},
                       {{x + 25, y + 8}, {x + 25, y + 8}, {x + 25, y + 8}, 1}},
                      true, c);
    return c;
  }
};

TEST_F(PathmendShapeTests, ShiftedCopiesCompareEqualWithinTolerance) {
  HostArtHandle a = compound(0, 0);
  HostRealPoint offset{};
  ASSERT_TRUE(sameShapeShifted(a, compound(10, -5), offset));
  EXPECT_DOUBLE_EQ(offset.h, 10);
  EXPECT_DOUBLE_EQ(offset.v, -5);
  EXPECT_TRUE(sameShapeShifted(a, compound(10, -5, 0.005), offset));
  EXPECT_FALSE(sameShapeShifted(a, compound(10, -5, 0.007), offset));
  // Turned a quarter about its first anchor it is another shape.
  HostArtHandle turned = compound(0, 0);
  turn(turned, 90, {0, 0});
  EXPECT_FALSE(sameShapeShifted(a, turned, offset));
  // A plain path is never a compound path's copy.
  EXPECT_FALSE(sameShapeShifted(a, newSquare(0, 0, 10), offset));
}

TEST_F(PathmendShapeTests, NearestFreeAnchorSkipsTakenSpots) {
  const HostPathSegment s[] = {{{0, 0}, {0, 0}, {0, 0}, 1},
                               {{5, 5}, {5, 5}, {5, 5}, 1},
                               {{5, 5}, {5, 5}, {5, 5}, 1},
                               {{9, 9}, {9, 9}, {9, 9}, 1}};
  EXPECT_EQ(nearestFreeAnchor({5, 4}, s, 4, {}), 1);
  // Anchor 2 lies where the taken anchor 1 lies.
  EXPECT_EQ(nearestFreeAnchor({5, 4}, s, 4, {1}), 0);
  EXPECT_EQ(nearestFreeAnchor({8, 8}, s, 4, {1}), 3);
  EXPECT_EQ(nearestFreeAnchor({8, 8}, s, 4, {0, 1, 3}), 0) << "every anchor taken";
  EXPECT_EQ(nearestFreeAnchor({8, 8}, s, 0, {}), 0);
}

TEST_F(PathmendShapeTests, CompoundMembersOpenOnesFail) {
  HostArtHandle c = newArt(hostart::kCompoundPath);
  HostArtHandle square = newSquare(0, 0, 10, c);
  newPath({{20, 0}, {30, 0}, {25, 8}}, false, c);
  HostArtHandle triangle = newPath({{40, 0}, {50, 0}, {45, 8}}, true, c);
  std::vector<SubpathEntry> members;
  EXPECT_FALSE(collectCompoundMembers(c, members));
  ASSERT_EQ(members.size(), 2u);
  // The last child comes first off the stack.
  EXPECT_EQ(members[0].art, triangle);
  EXPECT_EQ(members[0].anchorCount, 3);
  EXPECT_EQ(members[1].art, square);
  EXPECT_EQ(members[1].anchorCount, 4);
  members.clear();
  EXPECT_TRUE(collectCompoundMembers(compound(0, 0), members));
  EXPECT_EQ(members.size(), 2u);
  members.clear();
  EXPECT_TRUE(collectCompoundMembers(newSquare(0, 0, 5), members)) << "a plain path";
  EXPECT_TRUE(members.empty());
}

}  // namespace
}  // namespace pathmend
