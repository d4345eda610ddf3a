// Compound paths written back into the host document, and host segment records.
#include <gtest/gtest.h>

#include "plugin_base/ProductSuites.h"
#include "HostSuiteFixture.h"
#include "vestora/helpers/ArtCreation.h"
#include "plugin_base/ArtQueries.h"
#include "vestora/helpers/PathConversion.h"

namespace vestora {
namespace {

BezierSubpath polygon(std::vector<qxgeom::GeomPoint> pts, bool closed) {
  BezierSubpath s;
  for (auto p : pts) s.anchors.push_back({p, p, p, true});
  s.closed = closed;
  return s;
}

class ArtCreation : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("create");
    acquire(sAIArt);
    acquire(sAIPath);
    acquire(sAIPathStyle);
  }
  bool evenOdd(HostArtHandle art) {
    HostPathStyle style{};
    HostBool advanced = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(art, &style, &advanced), 0);
    return style.evenOdd != 0;
  }
};

TEST_F(ArtCreation, SegmentRecords) {
  // A rectangle with retracted handles: no corner is marked (its handles lie on it).
  auto rect = hostSegmentRecords(polygon({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true));
  ASSERT_EQ(rect.size(), 4u);
  for (const auto& r : rect) EXPECT_EQ(r.corner, 0);
  // An open two-anchor line: its free handles retracted, both ends corners.
  BezierSubpath line = polygon({{0, 0}, {10, 0}}, false);
  line.anchors[0].in = {-3, 1};
  line.anchors[1].out = {13, 1};
  auto open = hostSegmentRecords(line);
  EXPECT_EQ(open[0].in.h, 0);
  EXPECT_EQ(open[1].out.h, 10);
  EXPECT_EQ(open[0].corner, 1);
  EXPECT_EQ(open[1].corner, 1);
  // A smooth anchor off its handle line is a corner.
  BezierSubpath bent = polygon({{0, 0}, {5, 5}, {10, 0}}, true);
  bent.anchors[1].in = {3, 3};
  bent.anchors[1].out = {7, 3};
  EXPECT_EQ(hostSegmentRecords(bent)[1].corner, 1);

  CompoundPath cp;
  cp.subpaths = {polygon({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true),
                 polygon({{0, 0}, {10, 0}, {0, 0}}, false), polygon({{0, 0}, {1, 1}}, false)};
  std::vector<std::vector<PathSegmentRecord>> lists;
  toHostSegmentLists(cp, lists);
  ASSERT_EQ(lists.size(), 1u);  // out-and-back and two-anchor paths give none
  EXPECT_EQ(lists[0].size(), 5u);
}

TEST_F(ArtCreation, CompoundPathsBecomeArtInListOrder) {
  CompoundPath empty;
  HostArtHandle art = reinterpret_cast<HostArtHandle>(0x1);
  EXPECT_EQ(createArt(empty, hostart::kPlaceAboveAll, nullptr, art), 0);
  EXPECT_EQ(art, reinterpret_cast<HostArtHandle>(0x1));  // not written

  CompoundPath one;
  one.subpaths = {polygon({{0, 0}, {10, 0}, {10, 10}}, true)};
  ASSERT_EQ(createArt(one, hostart::kPlaceAboveAll, nullptr, art), 0);
  EXPECT_EQ(getArtTypeOrThrow(art), hostart::kPath);
  HostBool closed = 0;
  sAIPath->GetPathClosed(art, &closed);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(evenOdd(art));  // fill rule 1
  one.fillRule = qxgeom::FillRule::nonZero;
  ASSERT_EQ(createArt(one, hostart::kPlaceAboveAll, nullptr, art), 0);
  EXPECT_FALSE(evenOdd(art));
  HostArtHandle group = newArt(hostart::kGroup);
  ASSERT_EQ(createPathArtFromSubpath(one.subpaths[0], group, art), 0);
  EXPECT_TRUE(evenOdd(art));  // always even-odd
  EXPECT_EQ(pluginbase::artParent(art), group);

  CompoundPath three;
  for (double x : {0.0, 20.0, 40.0})
    three.subpaths.push_back(polygon({{x, 0}, {x + 10, 0}, {x + 10, 10}}, true));
  ASSERT_EQ(createArt(three, hostart::kPlaceAboveAll, nullptr, art), 0);
  EXPECT_EQ(getArtTypeOrThrow(art), hostart::kCompoundPath);
  std::vector<BezierList> lists;
  readPathSegmentLists(art, lists);
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0].cubics[0].p0.x, 0);  // top to bottom in list order
  EXPECT_EQ(lists[2].cubics[0].p0.x, 40);
}

}  // namespace
}  // namespace vestora
