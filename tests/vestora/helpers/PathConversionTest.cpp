// Host paths read into Vestora's geometry, through the host's C tables as the module
// calls them.
#include <gtest/gtest.h>

#include "host/AIError.h"
#include "HostSuiteFixture.h"
#include "vestora/helpers/PathConversion.h"
#include "plugin_base/ProductSuites.h"

namespace vestora {
namespace {

class PathConversion : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("paths");
    acquire(sAIArt);
    acquire(sAIPath);
    acquire(sAIPathStyle);
  }
  HostArtHandle path(std::vector<HostPathSegment> segs, bool closed,
                     HostArtHandle inside = nullptr) {
    return newPathOfSegments(std::move(segs), closed, inside);
  }
  static HostPathSegment corner(double x, double y) { return {{x, y}, {x, y}, {x, y}, 1}; }
};

TEST_F(PathConversion, OpenPathWithAndWithoutClosing) {
  HostArtHandle a = path({{{0, 0}, {-5, 0}, {5, 5}, 0}, {{20, 0}, {15, 5}, {25, 0}, 1}}, false);
  CompoundPath open, closed;
  EXPECT_EQ(appendArtToCompoundPath(a, {false, &open}), 1);
  ASSERT_EQ(open.subpaths.size(), 1u);
  const BezierSubpath& o = open.subpaths[0];
  EXPECT_FALSE(o.closed);
  EXPECT_EQ(o.anchors[0].in, (GeomPoint{-5, 0}));  // host handles kept
  EXPECT_EQ(o.anchors[0].out, (GeomPoint{5, 5}));
  EXPECT_FALSE(o.anchors[0].corner);
  EXPECT_TRUE(o.anchors[1].corner);

  EXPECT_EQ(appendArtToCompoundPath(a, {true, &closed}), 1);
  const BezierSubpath& c = closed.subpaths[0];
  EXPECT_TRUE(c.closed);
  EXPECT_EQ(c.anchors[0].in, c.anchors[0].point);
  EXPECT_EQ(c.anchors[1].out, c.anchors[1].point);
  EXPECT_EQ(c.anchors[0].out, (GeomPoint{5, 5}));
}

TEST_F(PathConversion, CompoundPathMembersComeLastFirst) {
  HostArtHandle compound = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kCompoundPath, hostart::kPlaceAboveAll, nullptr, &compound), 0);
  // Members in child order: first, second, third (each added at the bottom).
  for (double x : {0.0, 10.0, 20.0})
    path({corner(x, 0), corner(x + 5, 0), corner(x + 5, 5)}, true, compound);
  CompoundPath cp;
  EXPECT_EQ(appendArtToCompoundPath(compound, {false, &cp}), 3);
  ASSERT_EQ(cp.subpaths.size(), 3u);
  EXPECT_EQ(cp.subpaths[0].anchors[0].point.x, 20);
  EXPECT_EQ(cp.subpaths[1].anchors[0].point.x, 10);
  EXPECT_EQ(cp.subpaths[2].anchors[0].point.x, 0);

  // The fill rule comes from the art's style.
  for (bool evenOdd : {true, false}) {
    HostPathStyle style{};
    HostBool advanced = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(compound, &style, &advanced), 0);
    style.evenOdd = evenOdd;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(compound, &style), 0);
    CompoundPath read;
    readArtIntoCompoundPath(compound, read, false);
    EXPECT_EQ(read.fillRule, evenOdd ? qxgeom::FillRule::evenOdd : qxgeom::FillRule::nonZero);
  }

  // Other art appends nothing; a dead handle throws the host's code.
  HostArtHandle group = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  EXPECT_EQ(appendArtToCompoundPath(group, {false, &cp}), 0);
  ASSERT_EQ(sAIArt->DisposeArt(group), 0);
  EXPECT_THROW(getArtTypeOrThrow(group), ai::Error);

  // Segment lists and bounds over every member.
  std::vector<BezierList> lists;
  readPathSegmentLists(compound, lists);
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_TRUE(lists[0].closed);
  EXPECT_EQ(lists[0].cubics.size(), 3u);
  double b[4];
  ASSERT_TRUE(getArtTightBounds(compound, b));
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[1], 25);
  EXPECT_EQ(b[2], 5);
  EXPECT_EQ(b[3], 0);
}

TEST_F(PathConversion, BezierListsBecomeSubpaths) {
  CompoundPath cp;
  BezierList one;
  one.cubics.push_back(CubicBezier(0, 0, 1, 2, 3, 2, 4, 0));
  appendBezierListToCompoundPath(one, cp);
  const BezierSubpath& s = cp.subpaths[0];
  ASSERT_EQ(s.anchors.size(), 2u);
  EXPECT_FALSE(s.closed);
  EXPECT_EQ(s.anchors[0].in, (GeomPoint{0, 0}));
  EXPECT_EQ(s.anchors[0].out, (GeomPoint{1, 2}));
  EXPECT_EQ(s.anchors[1].in, (GeomPoint{3, 2}));
  EXPECT_EQ(s.anchors[1].out, (GeomPoint{0, 0}));

  // A closed triangle: three anchors, the closing handle moved to the first anchor and
  // snapped onto it when within rounding.
  BezierList tri;
  tri.closed = true;
  tri.cubics = {CubicBezier(0, 0, 0, 0, 10, 0, 10, 0), CubicBezier(10, 0, 10, 0, 5, 8, 5, 8),
                CubicBezier(5, 8, 5, 8, 1e-9, 0, 0, 0)};
  appendBezierListToCompoundPath(tri, cp);
  const BezierSubpath& t = cp.subpaths[1];
  ASSERT_EQ(t.anchors.size(), 3u);
  EXPECT_TRUE(t.closed);
  EXPECT_EQ(t.anchors[0].in, (GeomPoint{0, 0}));
  EXPECT_EQ(t.anchors[1].in, (GeomPoint{10, 0}));
}

TEST_F(PathConversion, ZeroLengthAndSegments) {
  HostArtHandle dot = path({corner(5, 5), corner(5, 5)}, false);
  EXPECT_TRUE(isZeroLengthArt(dot));
  HostArtHandle tiny = path({corner(5, 5), corner(5.001, 5)}, false);
  EXPECT_TRUE(isZeroLengthPath(tiny));
  HostArtHandle shortLine = path({corner(5, 5), corner(5.01, 5)}, false);
  EXPECT_FALSE(isZeroLengthPath(shortLine));
  // An open path is judged by its own segments only, not by a closing one.
  HostArtHandle open = path({corner(0, 0), corner(0, 0), corner(0, 0)}, false);
  EXPECT_TRUE(isZeroLengthPath(open));

  HostArtHandle square = path({corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10)}, true);
  std::vector<std::vector<PathSegmentRecord>> segs;
  appendPathArtSegments(square, segs);
  ASSERT_EQ(segs[0].size(), 5u);  // closed: the first segment again at the end
  EXPECT_EQ(segs[0].back().point, segs[0].front().point);
  std::vector<CubicBezier> cubics;
  getPathBeziers(square, cubics, false);
  EXPECT_EQ(cubics.size(), 4u);
  GeomPoint p;
  double angle = 0;
  pathPointAtParameter(square, 1.5, p, angle);
  EXPECT_EQ(p, (GeomPoint{10, 5}));
  EXPECT_NEAR(angle, std::numbers::pi / 2, 1e-12);
}

}  // namespace
}  // namespace vestora
