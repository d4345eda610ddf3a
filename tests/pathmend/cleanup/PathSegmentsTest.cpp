// Segment lists read and written through the host, the geometry comparisons and the
// end-point test, against segments written out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "HostSuiteFixture.h"
#include "pathmend/cleanup/PathSegments.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {
namespace {

// Builds a smooth segment (corner 0) in the host's field order: anchor, in handle, out handle,
// corner. The dx values are offsets from the anchor, so curved(10, 0, -3, 4) has its in handle at
// (7, 1) and its out handle at (14, -1). The opposite y offsets let a test tell the two handles
// apart.
HostPathSegment curved(double x, double y, double inDx, double outDx) {
  return {{x, y}, {x + inDx, y + 1}, {x + outDx, y - 1}, 0};
}

// Takes the host tables that its helpers and the tests call through before each test body starts,
// with a document already open.
class PathmendSegments : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("segments");
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIPath);
  }
  // Reads through the host's table rather than through readPathSegments, so a write is checked
  // independently of the reader tested above. An empty path skips the second call, as there is no
  // buffer to fill.
  std::vector<HostPathSegment> hostSegments(HostArtHandle path) {
    int16_t n = 0;
    EXPECT_EQ(sAIPath->GetPathSegmentCount(path, &n), 0);
    std::vector<HostPathSegment> s(static_cast<size_t>(n));
    if (n) {
      EXPECT_EQ(sAIPath->GetPathSegments(path, 0, n, s.data()), 0);
    }
    return s;
  }
  bool exists(HostArtHandle art) { return sAIArt->ValidArt(art, 1) != 0; }
};

TEST_F(PathmendSegments, ReadsForwardsAndReversed) {
  const std::vector<HostPathSegment> s = {
      curved(0, 0, -1, 2), curved(10, 0, -3, 4), {{20, 5}, {20, 5}, {20, 5}, 1}};
  HostArtHandle path = newPathOfSegments(s, false);
  // The record already in the list must survive, so the path's three segments land at indexes 1 to
  // 3, and list[2] is the anchor at x = 10 with handles at 10 - 3 = 7 and 10 + 4 = 14.
  std::vector<SegmentRecord> list{{1, 2, 3, 4, 5, 6, true}};  // appended to
  readPathSegments(path, list, false);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[2].x, 10);
  EXPECT_EQ(list[2].inX, 7);
  EXPECT_EQ(list[2].outX, 14);
  EXPECT_FALSE(list[2].corner);
  EXPECT_TRUE(list[3].corner);

  std::vector<SegmentRecord> back;
  readPathSegments(path, back, true);
  ASSERT_EQ(back.size(), 3u);
  // Reversed by hand: last anchor first, each one's handles swapped.
  EXPECT_EQ(back[0].x, 20);
  EXPECT_TRUE(back[0].corner);
  EXPECT_EQ(back[1].x, 10);
  // Forwards this anchor has in (7, 1) and out (14, -1); walked backwards, the two change places,
  // y values included.
  EXPECT_EQ(back[1].inX, 14);
  EXPECT_EQ(back[1].inY, -1);
  EXPECT_EQ(back[1].outX, 7);
  EXPECT_EQ(back[1].outY, 1);
  // The path's first anchor comes last, and its in handle at 0 - 1 = -1 is now the out handle.
  EXPECT_EQ(back[2].outX, -1);
}

TEST_F(PathmendSegments, WritesInOneCallAndRefusesMoreThanTheHostCounts) {
  // Starts with two anchors while the list holds three, so the write has to change the segment
  // count as well as the values.
  HostArtHandle path = newPath({{0, 0}, {10, 0}}, false);
  std::vector<SegmentRecord> list = {
      {0, 0, 0, 0, 0, 0, true}, {5, 5, 4, 5, 6, 5, false}, {9, 0, 9, 0, 9, 0, true}};
  EXPECT_EQ(writePathSegments(path, list), WriteResult::Written);
  const std::vector<HostPathSegment> written = hostSegments(path);
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[1].in.h, 4);
  EXPECT_EQ(written[1].out.h, 6);
  EXPECT_EQ(written[1].corner, 0);
  EXPECT_EQ(written[2].corner, 1);

  // One segment too many: refused, the path keeps its three segments.
  std::vector<SegmentRecord> huge(static_cast<size_t>(kMaxPathSegments) + 1);
  // Each anchor's x is its index, so the last one read back shows whether the whole list arrived.
  for (size_t i = 0; i < huge.size(); ++i) huge[i].x = huge[i].inX = huge[i].outX = double(i);
  EXPECT_EQ(writePathSegments(path, huge), WriteResult::TooManySegments);
  EXPECT_EQ(hostSegments(path).size(), 3u);
  // The count alone would not show an overwritten start: the refused list has x = 1 at this index,
  // the earlier one 5.
  EXPECT_EQ(hostSegments(path)[1].p.h, 5);
  // The most the host counts is written whole.
  huge.pop_back();
  EXPECT_EQ(writePathSegments(path, huge), WriteResult::Written);
  const std::vector<HostPathSegment> all = hostSegments(path);
  ASSERT_EQ(all.size(), static_cast<size_t>(kMaxPathSegments));
  EXPECT_EQ(all.back().p.h, kMaxPathSegments - 1);

  // An empty list deletes the path instead of leaving one without segments, so the caller must not
  // use the handle after this result.
  EXPECT_EQ(writePathSegments(path, {}), WriteResult::Disposed);
  EXPECT_FALSE(exists(path));
}

TEST_F(PathmendSegments, SameGeometryInEitherDirection) {
  const std::vector<HostRealPoint> open = {{0, 0}, {10, 3}, {20, 0}};
  const std::vector<HostRealPoint> openBack = {{20, 0}, {10, 3}, {0, 0}};
  const std::vector<HostRealPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<HostRealPoint> squareRotated = {{10, 0}, {10, 10}, {0, 10}, {0, 0}};
  const std::vector<HostRealPoint> squareBack = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  // reversedCopy is the answer expected from isReversedPathCopy, which accepts only the opposite
  // direction; same is the one from artsHaveSameGeometry, which accepts either direction.
  struct Case {
    const char* name;
    std::vector<HostRealPoint> a, b;
    bool closed, reversedCopy, same;
  };
  // A closed path is compared from its stored first anchor only, so the rotated square fails both
  // tests. The tolerance shows in the middle anchor's y: 5e-7 off still matches, 1e-5 off does
  // not.
  const std::vector<Case> cases = {
      {"same direction", open, open, false, false, true},
      {"last anchor first", open, openBack, false, true, true},
      {"closed, other start", square, squareRotated, true, false, false},
      {"closed, reversed", square, squareBack, true, true, true},
      {"moved anchor", open, {{20, 0}, {10, 3.00001}, {0, 0}}, false, false, false},
      {"within 1e-6", open, {{20, 0}, {10, 3 + 5e-7}, {0, 0}}, false, true, true},
      {"other count", open, {{20, 0}, {0, 0}}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostArtHandle a = newPath(c.a, c.closed);
    HostArtHandle b = newPath(c.b, c.closed);
    EXPECT_EQ(isReversedPathCopy(a, b), c.reversedCopy);
    EXPECT_EQ(artsHaveSameGeometry(a, b), c.same);
  }
  // Art of two different kinds is unequal before any anchors are compared.
  EXPECT_FALSE(artsHaveSameGeometry(newPath(open, false), newArt(hostart::kCompoundPath)));
}

TEST_F(PathmendSegments, CompoundPathsCompareMemberByMember) {
  // Builds a compound path whose members are all closed, made in the order given.
  auto compoundOf = [&](const std::vector<std::vector<HostRealPoint>>& members) {
    HostArtHandle c = newArt(hostart::kCompoundPath);
    for (const auto& m : members) newPath(m, true, c);
    return c;
  };
  const std::vector<HostRealPoint> outer = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
  const std::vector<HostRealPoint> outerBack = {{0, 30}, {30, 30}, {30, 0}, {0, 0}};
  const std::vector<HostRealPoint> hole = {{10, 10}, {20, 10}, {20, 20}};
  const std::vector<HostRealPoint> holeBack = {{20, 20}, {20, 10}, {10, 10}};
  HostArtHandle a = compoundOf({outer, hole});
  EXPECT_TRUE(artsHaveSameGeometry(a, compoundOf({outer, hole})));
  EXPECT_TRUE(artsHaveSameGeometry(a, compoundOf({outerBack, holeBack})));
  // Each member has a counterpart here, but in the other order: members are paired by position, so
  // the outer square meets the triangle and fails.
  EXPECT_FALSE(artsHaveSameGeometry(a, compoundOf({holeBack, outerBack})));
  EXPECT_FALSE(artsHaveSameGeometry(a, compoundOf({outerBack, holeBack, holeBack})));
  EXPECT_TRUE(artsHaveSameGeometry(compoundOf({}), compoundOf({})));
}

TEST_F(PathmendSegments, PathsMatchWithinFromAnyStartButNotReversed) {
  const std::vector<HostRealPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The first path is always the closed square; b and closedB describe the second. Unlike
  // artsHaveSameGeometry, this comparison tries other starting anchors on closed paths but never
  // the reverse direction. Its limit of 0.002 is inclusive: 0.002 matches, 0.0021 does not.
  struct Case {
    const char* name;
    std::vector<HostRealPoint> b;
    bool closedB, match;
  };
  // 0.002 and 0.0021 are written as offsets from 0 so that they stand exactly.
  const std::vector<Case> cases = {
      {"same", square, true, true},
      {"started one further", {{10, 0}, {10, 10}, {0, 10}, {0, 0}}, true, true},
      {"started three further", {{0, 10}, {0, 0}, {10, 0}, {10, 10}}, true, true},
      {"reversed", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, true, false},
      {"0.002 off", {{0.002, 0}, {10, 0}, {10, 10}, {0, 10}}, true, true},
      {"0.0021 off", {{0.0021, 0}, {10, 0}, {10, 10}, {0, 10}}, true, false},
      {"open copy", square, false, false},
      {"one anchor fewer", {{0, 0}, {10, 0}, {10, 10}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pathsMatchWithin(newPath(square, true), newPath(c.b, c.closedB)), c.match);
  }
  // An open path is not tried from another anchor.
  EXPECT_FALSE(pathsMatchWithin(newPath({{0, 0}, {5, 0}, {5, 5}}, false),
                                newPath({{5, 0}, {5, 5}, {0, 0}}, false)));
}

TEST_F(PathmendSegments, RejoinEndpoint) {
  // answer says whether the path's anchors stand on exactly two places without handles;
  // openTwoPoint is expected to be true only for an open path of two anchors.
  struct Case {
    const char* name;
    std::vector<HostPathSegment> segments;
    bool closed, answer, openTwoPoint;
  };
  auto corner = [](double x, double y) { return HostPathSegment{{x, y}, {x, y}, {x, y}, 1}; };
  // In the doubled row (0, 0.0005) counts as the same place as (0, 0), so four anchors make two
  // places: the answer is true, yet the path is not a two-point one.
  const std::vector<Case> cases = {
      {"open line", {corner(0, 0), corner(10, 0)}, false, true, true},
      {"closed two anchors", {corner(0, 0), corner(10, 0)}, true, true, false},
      {"three places", {corner(0, 0), corner(10, 0), corner(5, 5)}, false, false, false},
      {"doubled anchors",
       {corner(0, 0), corner(10, 0), corner(0, 0.0005), corner(10, 0)},
       false,
       true,
       false},
      {"a handle", {corner(0, 0), curved(10, 0, -1, 1)}, false, false, false},
      {"all on one place", {corner(3, 3), corner(3, 3)}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostArtHandle path = newPathOfSegments(c.segments, c.closed);
    HostRealPoint first{-1, -1}, second{-1, -1};
    // Starts as the opposite of the expected value, so the check below passes only if the function
    // wrote the flag.
    bool openTwoPoint = !c.openTwoPoint;
    EXPECT_EQ(checkRejoinEndpoint(path, first, second, openTwoPoint), c.answer);
    // The outputs are checked only after a true answer; for the other rows the table's
    // openTwoPoint is merely the starting value turned round.
    if (c.answer) {
      EXPECT_EQ(openTwoPoint, c.openTwoPoint);
      EXPECT_EQ(first.h, c.segments[0].p.h);
      EXPECT_EQ(second.h, 10);
    }
  }
  HostRealPoint first{-1, -1}, second{-1, -1};
  bool flag = false;
  EXPECT_FALSE(checkRejoinEndpoint(newPath({{4, 4}}, false), first, second, flag));
  EXPECT_EQ(first.h, -1);  // one anchor: nothing written
}

TEST_F(PathmendSegments, SegmentTestsAndControlBounds) {
  // NaN is unequal even to itself, so a segment made of it does not count as free of handles. The
  // comparison is exact: a difference of 0.0000001 is already a handle.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(segmentHasNoHandles({{1, 2}, {1, 2}, {1, 2}, 0}));
  EXPECT_FALSE(segmentHasNoHandles({{1, 2}, {1, 2}, {1, 2.0000001}, 0}));
  EXPECT_FALSE(segmentHasNoHandles({{nan, 2}, {nan, 2}, {nan, 2}, 0}));

  const std::vector<SegmentRecord> a = {{0, 0, 1, 1, 2, 2, true}};
  std::vector<SegmentRecord> b = {{0.5, 0, 1, 1, 2, 2.5, false}};
  // The largest differences are 0.5, in x and in the out handle's y, so a tolerance of 0.5 passes
  // and 0.49 fails. The corner flags differ and are not compared.
  EXPECT_TRUE(segmentListsMatch(a, b, 0.5));
  EXPECT_FALSE(segmentListsMatch(a, b, 0.49));
  b.push_back(b[0]);
  // Lists of different lengths never match, however wide the tolerance.
  EXPECT_FALSE(segmentListsMatch(a, b, 10));

  HostRealRect r{};
  // The box spans all four control points, not the curve. The y axis points up, so top is the
  // largest y (7) and bottom the smallest (-3).
  bezierControlBounds(HostRealBezier{{5, 1}, {-2, 7}, {9, -3}, {4, 2}}, r);
  EXPECT_EQ(r.left, -2);
  EXPECT_EQ(r.right, 9);
  EXPECT_EQ(r.top, 7);
  EXPECT_EQ(r.bottom, -3);

  // Any nonzero host corner value becomes true and is written back as 1, so the 7 does not survive
  // the round trip, while the coordinates do.
  const HostPathSegment host{{1, 2}, {3, 4}, {5, 6}, 7};
  const SegmentRecord record = toSegmentRecord(host);
  EXPECT_TRUE(record.corner);
  const HostPathSegment back = toHostSegment(record);
  EXPECT_EQ(back.corner, 1);
  EXPECT_EQ(back.out.v, 6);
  EXPECT_EQ(back.in.h, 3);
}

TEST_F(PathmendSegments, AnOpenTwoAnchorGuideIsMarkedByItsControlPoints) {
  // The handles at (-3, 5) and (12, -4) reach beyond both anchors and set all four sides of the
  // expected box.
  const std::vector<HostPathSegment> line = {{{0, 0}, {0, 0}, {-3, 5}, 0},
                                             {{10, 0}, {12, -4}, {10, 0}, 0}};
  const HostArtHandle guide = newPathOfSegments(line, false);
  ASSERT_EQ(sAIPath->SetPathGuide(guide, 1), 0);
  HostRealRect r{};
  ASSERT_TRUE(readStraightLinePath(guide, r));
  EXPECT_EQ(r.left, -3);
  EXPECT_EQ(r.right, 12);
  EXPECT_EQ(r.top, 5);
  EXPECT_EQ(r.bottom, -4);

  // Not a guide, or a closed guide: the host's own bounds.
  const HostArtHandle plain = newPathOfSegments(line, false);
  const HostArtHandle closedGuide = newPathOfSegments(line, true);
  ASSERT_EQ(sAIPath->SetPathGuide(closedGuide, 1), 0);
  // Each of these two lacks one condition: the first is open but no guide, the second a guide but
  // closed.
  for (HostArtHandle art : {plain, closedGuide}) {
    HostRealRect host{}, mine{};
    ASSERT_EQ(sAIArt->GetArtBounds(art, &host), 0);
    ASSERT_TRUE(readStraightLinePath(art, mine));
    EXPECT_EQ(mine.left, host.left);
    EXPECT_EQ(mine.top, host.top);
    EXPECT_EQ(mine.right, host.right);
    EXPECT_EQ(mine.bottom, host.bottom);
    EXPECT_LT(mine.top, 5);  // the curve stays inside its control points
  }
}

}  // namespace
}  // namespace pathmend
