// New art from the construction tools' segments and anchors added to segments, in a
// headless host: a split keeps the curve (both pieces checked against the original cubic
// at the matching parameters), the closing segment's anchor goes last, the rejected cases
// change nothing; paths, pairs and groups at the insertion point and below the selection
// in draw-behind mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ToolbaseHost.h"
#include "plugin_base/ArtQueries.h"
#include "tracewise/toolbase/PathCreation.h"

namespace {

using namespace tracewise;

HostRealPoint cubicAt(const HostRealPoint (&p)[4], double t) {
  const double s = 1 - t;
  auto f = [&](double a, double b, double c, double d) {
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
  };
  return {f(p[0].h, p[1].h, p[2].h, p[3].h), f(p[0].v, p[1].v, p[2].v, p[3].v)};
}

class PathCreation : public qxtest::ToolbaseHostTest {
 protected:
  std::vector<HostPathSegment> read(HostArtHandle path) {
    int16_t n = 0;
    sAIPath->GetPathSegmentCount(path, &n);
    std::vector<HostPathSegment> s(static_cast<size_t>(n));
    if (n) sAIPath->GetPathSegments(path, 0, n, s.data());
    return s;
  }
  std::vector<HostArtHandle> children(HostArtHandle parent) {
    std::vector<HostArtHandle> out;
    HostArtHandle a = nullptr;
    for (sAIArt->GetArtFirstChild(parent, &a); a; sAIArt->GetArtSibling(a, &a)) out.push_back(a);
    return out;
  }
};

TEST_F(PathCreation, ASplitAnchorKeepsTheCurve) {
  const HostRealPoint c[4] = {{0, 0}, {30, 90}, {120, -60}, {150, 40}};
  HostArtHandle path = newPathOfSegments({{c[0], c[0], c[1], 0}, {c[3], c[2], c[3], 0}}, false);
  const double t = 0.37;
  ASSERT_TRUE(insertAnchorOnSegment(path, 0, t, std::nullopt));
  const std::vector<HostPathSegment> s = read(path);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1].corner, 0);
  const HostRealPoint first[4] = {s[0].p, s[0].out, s[1].in, s[1].p};
  const HostRealPoint second[4] = {s[1].p, s[1].out, s[2].in, s[2].p};
  for (double u : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    const HostRealPoint a = cubicAt(first, u), b = cubicAt(c, t * u);
    EXPECT_NEAR(a.h, b.h, 1e-9);
    EXPECT_NEAR(a.v, b.v, 1e-9);
    const HostRealPoint d = cubicAt(second, u), e = cubicAt(c, t + (1 - t) * u);
    EXPECT_NEAR(d.h, e.h, 1e-9);
    EXPECT_NEAR(d.v, e.v, 1e-9);
  }
}

TEST_F(PathCreation, AnchorsOnStraightAndClosingSegmentsAndGivenPoints) {
  // A straight segment halved: a smooth anchor at the midpoint, its handles on the line.
  HostArtHandle line = newPath({{0, 0}, {100, 50}}, false);
  ASSERT_TRUE(insertAnchorOnSegment(line, 0, 0.5, std::nullopt));
  std::vector<HostPathSegment> s = read(line);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1].p.h, 50);
  EXPECT_EQ(s[1].p.v, 25);
  for (const HostRealPoint& h : {s[1].in, s[1].out}) EXPECT_NEAR(h.v, h.h / 2, 1e-12);
  // The closing segment of a closed square: the new anchor is appended last.
  HostArtHandle square = newSquare(0, 0, 10);
  ASSERT_TRUE(insertAnchorOnSegment(square, 3, 0.5, HostRealPoint{0, 5}));
  s = read(square);
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[4].p.h, 0);
  EXPECT_EQ(s[4].p.v, 5);
  EXPECT_EQ(s[4].corner, 1);
  EXPECT_EQ(s[4].in.v, 5);  // retracted handles on the given point
  EXPECT_EQ(s[0].p.v, 0);  // the neighbours unchanged
}

TEST_F(PathCreation, RejectedInsertionsChangeNothing) {
  HostArtHandle open = newPath({{0, 0}, {10, 0}, {20, 5}}, false);
  HostArtHandle single = newPath({{5, 5}}, false);
  HostArtHandle dot = newPath({{7, 7}, {7, 7}}, false);
  struct Case {
    HostArtHandle path;
    int32_t segment;
    double t;
  };
  const Case cases[] = {
      {open, 0, 1e-8},  {open, 0, 0.99999999}, {open, 2, 0.5},  // no segment after the last
      {single, 0, 0.5}, {dot, 0, 0.5},  // one anchor; one point
  };
  for (const Case& k : cases) {
    const size_t before = read(k.path).size();
    EXPECT_FALSE(insertAnchorOnSegment(k.path, k.segment, k.t, std::nullopt)) << k.t;
    EXPECT_EQ(read(k.path).size(), before);
  }
}

TEST_F(PathCreation, PathsPairsAndGroupsAtTheInsertionPointAndBehindTheSelection) {
  const std::vector<HostPathSegment> four = {{{0, 0}, {0, 0}, {0, 0}, 1},
                                             {{10, 0}, {10, 0}, {10, 0}, 1},
                                             {{10, 10}, {10, 10}, {10, 10}, 1},
                                             {{0, 10}, {0, 10}, {0, 10}, 1},
                                             {{5, 5}, {5, 5}, {5, 5}, 1}};  // odd: dropped in pairs
  HostArtHandle path = createPathFromSegments(nullptr, four, true, false, false);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(read(path).size(), 5u);
  EXPECT_TRUE(pluginbase::hasUserAttribute(path, hostart::kSelected));
  HostArtHandle layer = pluginbase::artParent(path);
  const size_t before = children(layer).size();
  createPathFromSegments(nullptr, four, false, true, false);
  EXPECT_EQ(children(layer).size(), before + 2);
  HostArtHandle group = createPathFromSegments(nullptr, four, false, true, true);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(pluginbase::artType(group), hostart::kGroup);
  EXPECT_EQ(children(group).size(), 2u);
  EXPECT_EQ(createPathFromSegments(nullptr, {}, true, false, false), nullptr);

  // Draw-behind: below the outermost group of the last selected art.
  sAIMatchingArt->DeselectAll();
  HostArtHandle outer = newArt(hostart::kGroup);
  HostArtHandle inner = newArt(hostart::kGroup, outer);
  HostArtHandle target = newSquare(50, 50, 20, inner);
  sAIArt->SetArtUserAttr(target, hostart::kSelected, hostart::kSelected);
  ASSERT_EQ(sAIDocumentView->SetDrawingMode(kHostDrawBehind), 0);
  HostArtHandle insertion = nullptr;
  resolveInsertionArt(insertion);
  EXPECT_EQ(insertion, outer);
  EXPECT_EQ(createPathFromSegments(nullptr, four, true, false, false), nullptr)
      << "draw-behind without insertion art makes nothing";
  HostArtHandle behind = createPathFromSegments(insertion, four, true, false, false);
  ASSERT_NE(behind, nullptr);
  const std::vector<HostArtHandle> order = children(layer);
  const auto at = [&](HostArtHandle a) { return std::find(order.begin(), order.end(), a); };
  EXPECT_EQ(at(behind) - at(outer), 1) << "directly below the group";
}

}  // namespace
