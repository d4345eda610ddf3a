// The structure clean-ups on documents built through the host's tables: each count names
// exactly what the fix then changes and changes nothing itself; the result is read back
// through the art tree and the path styles, not through the clean-ups' own walks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "CleanupFixture.h"
#include "HostLog.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/PathSegments.h"
#include "pathmend/cleanup/PointCleanups.h"
#include "pathmend/cleanup/StructureCleanups.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"

namespace pathmend {
namespace {

class PathmendStructureCleanups : public PathmendCleanupTest {
 protected:
  void SetUp() override {
    PathmendCleanupTest::SetUp();
    acquire(sAIMask);
    ASSERT_EQ(sAILayer->GetCurrentLayer(&layer), 0);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    PathmendCleanupTest::TearDown();
  }
  bool exists(HostArtHandle a) { return sAIArt->ValidArt(a, 1) != 0; }
  HostArtHandle parentOf(HostArtHandle a) {
    HostArtHandle p = nullptr;
    EXPECT_EQ(sAIArt->GetArtParent(a, &p), 0);
    return p;
  }
  // The layer's art from the bottom up, read through sibling links.
  std::vector<HostArtHandle> layerChildrenBottomUp() {
    HostArtHandle group = nullptr, child = nullptr;
    EXPECT_EQ(sAIArt->GetFirstArtOfLayer(layer, &group), 0);
    std::vector<HostArtHandle> top;
    for (sAIArt->GetArtFirstChild(group, &child); child != nullptr;) {
      top.push_back(child);
      HostArtHandle next = nullptr;
      sAIArt->GetArtSibling(child, &next);
      child = next;
    }
    return {top.rbegin(), top.rend()};
  }
  int32_t counted(const IssueList& issues) { return static_cast<int32_t>(issues.size()); }

  HostLayerHandle layer = nullptr;
};

TEST_F(PathmendStructureCleanups, OneMemberCompoundPathsBecomePlainPaths) {
  const HostArtHandle single = newArt(hostart::kCompoundPath);
  const HostArtHandle member = newSquare(0, 0, 10, single);
  ASSERT_EQ(sAIArt->SetArtUserAttr(member, hostart::kPartOfCompound, hostart::kPartOfCompound), 0);
  paint(single, true, false);
  const HostArtHandle pair = newArt(hostart::kCompoundPath);
  for (double x : {50.0, 53.0}) {
    const HostArtHandle m = newSquare(x, 50, 10 - 2 * (x - 50), pair);
    ASSERT_EQ(sAIArt->SetArtUserAttr(m, hostart::kPartOfCompound, hostart::kPartOfCompound), 0);
  }
  const HostArtHandle plain = newSquare(100, 100, 5);
  const HostArtSet set = setOf({single, pair, plain});

  IssueList issues;
  EXPECT_EQ(removeUnnecessaryCompoundPaths(set, issues, true), 1);
  ASSERT_EQ(counted(issues), 1);
  EXPECT_EQ(issues[0].art, single);
  EXPECT_TRUE(exists(single));

  EXPECT_EQ(removeUnnecessaryCompoundPaths(set, issues, false), 1);
  EXPECT_FALSE(exists(single));
  EXPECT_TRUE(exists(pair));
  ASSERT_TRUE(exists(member));
  int16_t type = 0;
  ASSERT_EQ(sAIArt->GetArtType(parentOf(member), &type), 0);
  EXPECT_EQ(type, hostart::kGroup);  // the layer's group
  HostBool layerGroup = 0;
  ASSERT_EQ(sAIArt->IsArtLayerGroup(parentOf(member), &layerGroup), 0);
  EXPECT_NE(layerGroup, 0);
  // The compound path's grey fill is the member's now.
  HostPathStyle style{};
  HostBool advanced = 0;
  ASSERT_EQ(sAIPathStyle->GetPathStyle(member, &style, &advanced), 0);
  EXPECT_TRUE(style.fillPaint);
  EXPECT_EQ(style.fill.color.kind, colorkind::kGray);
  // Where the compound path stood: below the pair and the plain square.
  const std::vector<HostArtHandle> order = layerChildrenBottomUp();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], member);
  EXPECT_EQ(order[1], pair);
  EXPECT_EQ(order[2], plain);
}

TEST_F(PathmendStructureCleanups, UnnecessaryGroupsDissolveInPlace) {
  const HostArtHandle below = newSquare(0, 0, 5);
  // A group holding one group holding one path: both go.
  const HostArtHandle outer = newArt(hostart::kGroup);
  const HostArtHandle inner = newArt(hostart::kGroup, outer);
  const HostArtHandle deep = newSquare(10, 10, 5, inner);
  const HostArtHandle above = newSquare(20, 20, 5);
  // Two children, or one child and a look of its own: kept.
  const HostArtHandle pair = newArt(hostart::kGroup);
  newSquare(30, 30, 5, pair);
  newSquare(40, 40, 5, pair);
  const HostArtHandle faded = newArt(hostart::kGroup);
  newSquare(50, 50, 5, faded);
  ASSERT_EQ(sAIBlendStyle->SetBlendingMode(faded, 1), 0);
  // Empty.
  const HostArtHandle empty = newArt(hostart::kGroup);

  IssueList issues;
  EXPECT_EQ(removeUnnecessaryGroups(issues, true, false, true), 3);
  std::vector<HostArtHandle> named;
  for (const CheckupIssue& i : issues) named.push_back(i.art);
  EXPECT_EQ(named.size(), 3u);
  for (HostArtHandle g : {outer, inner, empty})
    EXPECT_NE(std::find(named.begin(), named.end(), g), named.end());
  EXPECT_TRUE(exists(outer) && exists(inner) && exists(empty));

  EXPECT_EQ(removeUnnecessaryGroups(issues, true, false, false), 3);
  for (HostArtHandle g : {outer, inner, empty}) EXPECT_FALSE(exists(g));
  EXPECT_TRUE(exists(pair));
  EXPECT_TRUE(exists(faded));
  EXPECT_EQ(parentOf(parentOf(deep)), nullptr);  // straight in the layer's group
  const std::vector<HostArtHandle> order = layerChildrenBottomUp();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], below);
  EXPECT_EQ(order[1], deep);
  EXPECT_EQ(order[2], above);
}

// While a checkup's reuse lives, its counts parse each art style once (art of one style
// shares the answer) and count what they count alone: two styles of a fill at opacity 0,
// painted and unpainted squares.
TEST_F(PathmendStructureCleanups, ACheckupsCountsParseEachStyleOnce) {
  const auto zeroFill = [&](HostArtHandle a) {
    paint(a, true, true);
    qxshared::ParsedStyle style(a, qxshared::ParsedStyle::Of::ArtOnly);
    ASSERT_TRUE(style.parsed());
    HostParserPaintField fill = nullptr;
    ASSERT_EQ(sAIArtStyleParser->GetFocusFill(style.parser(), &fill), 0);
    HostDictionaryRef attrs = nullptr;
    ASSERT_EQ(sAIArtStyleParser->GetPaintFieldTransparency(fill, &attrs), 0);
    ASSERT_EQ(sAIDictionary->SetRealEntry(attrs, sAIDictionary->Key("Opacity"), 0.0), 0);
    ASSERT_EQ(sAIArtStyleParser->SetPaintFieldTransparency(fill, attrs), 0);
    sAICountedObject->Release(attrs);
    ASSERT_TRUE(style.apply());
  };
  std::vector<HostArtHandle> painted, zero, unpainted;
  for (int i = 0; i < 3; ++i) {
    painted.push_back(newSquare(10.0 * i, 0, 5));
    paint(painted.back(), true, true);
    zero.push_back(newSquare(10.0 * i, 20, 5));
    zeroFill(zero.back());
    unpainted.push_back(newSquare(10.0 * i, 40, 5));
    paint(unpainted.back(), false, false);
  }
  const HostArtSet set = setOf({painted[0], zero[0], unpainted[0], painted[1], zero[1],
                                unpainted[1], painted[2], zero[2], unpainted[2]});
  const auto arts = [](const IssueList& issues) {
    std::set<HostArtHandle> out;
    for (const CheckupIssue& i : issues) out.insert(i.art);
    return out;
  };
  IssueList issues;
  const int before = qxtest::logCount(host, "ParseStyle");
  ASSERT_EQ(removeZeroOpacities(set, issues, true), 3);
  EXPECT_EQ(arts(issues), std::set<HostArtHandle>(zero.begin(), zero.end()));
  ASSERT_EQ(removeUnpaintedPaths(set, false, issues, true), 3);
  EXPECT_EQ(arts(issues), std::set<HostArtHandle>(unpainted.begin(), unpainted.end()));
  const int alone = qxtest::logCount(host, "ParseStyle") - before;
  ASSERT_GT(alone, 0);
  {
    const OperationSetReuse reuse;
    const int from = qxtest::logCount(host, "ParseStyle");
    EXPECT_EQ(removeZeroOpacities(set, issues, true), 3);
    EXPECT_EQ(arts(issues), std::set<HostArtHandle>(zero.begin(), zero.end()));
    EXPECT_EQ(removeUnpaintedPaths(set, false, issues, true), 3);
    EXPECT_EQ(arts(issues), std::set<HostArtHandle>(unpainted.begin(), unpainted.end()));
    EXPECT_LT(qxtest::logCount(host, "ParseStyle") - from, alone);
  }
}

TEST_F(PathmendStructureCleanups, ZeroOpacities) {
  const HostArtHandle gone = newSquare(0, 0, 5);
  ASSERT_EQ(sAIBlendStyle->SetOpacity(gone, 0), 0);
  const HostArtHandle seen = newSquare(10, 0, 5);
  ASSERT_EQ(sAIBlendStyle->SetOpacity(seen, 0.01), 0);
  // Under knockout a see-through object still cuts the others out.
  const HostArtHandle knockout = newArt(hostart::kGroup);
  ASSERT_EQ(sAIBlendStyle->SetKnockout(knockout, hostblend::kKnockoutOn), 0);
  const HostArtHandle cutter = newSquare(20, 0, 5, knockout);
  ASSERT_EQ(sAIBlendStyle->SetOpacity(cutter, 0), 0);
  newSquare(22, 0, 5, knockout);
  // A fill at opacity 0 beside a visible stroke.
  const HostArtHandle halfPainted = newSquare(30, 0, 5);
  paint(halfPainted, true, true);
  {
    qxshared::ParsedStyle style(halfPainted, qxshared::ParsedStyle::Of::ArtOnly);
    ASSERT_TRUE(style.parsed());
    HostParserPaintField fill = nullptr;
    ASSERT_EQ(sAIArtStyleParser->GetFocusFill(style.parser(), &fill), 0);
    HostDictionaryRef attrs = nullptr;
    ASSERT_EQ(sAIArtStyleParser->GetPaintFieldTransparency(fill, &attrs), 0);
    ASSERT_EQ(sAIDictionary->SetRealEntry(attrs, sAIDictionary->Key("Opacity"), 0.0), 0);
    ASSERT_EQ(sAIArtStyleParser->SetPaintFieldTransparency(fill, attrs), 0);
    sAICountedObject->Release(attrs);
    ASSERT_TRUE(style.apply());
  }
  // A second layer whose group is at opacity 0 goes whole.
  HostLayerHandle faint = nullptr;
  ASSERT_EQ(sAILayer->AddLayer(nullptr, hostart::kPlaceAboveAll, &faint), 0);
  HostArtHandle faintGroup = nullptr;
  ASSERT_EQ(sAIArt->GetFirstArtOfLayer(faint, &faintGroup), 0);
  ASSERT_EQ(sAILayer->SetCurrentLayer(faint), 0);
  const HostArtHandle onFaint = newSquare(40, 0, 5);
  ASSERT_EQ(sAIBlendStyle->SetOpacity(onFaint, 0), 0);
  ASSERT_EQ(sAIBlendStyle->SetOpacity(faintGroup, 0), 0);
  const HostArtSet set = setOf({gone, seen, knockout, cutter, halfPainted, faintGroup, onFaint});

  IssueList issues;
  // The count sees the faint layer's art too: it deletes nothing that would hide it.
  EXPECT_EQ(removeZeroOpacities(set, issues, true), 4);
  EXPECT_TRUE(exists(gone));
  HostPathStyle style{};
  HostBool advanced = 0;
  ASSERT_EQ(sAIPathStyle->GetPathStyle(halfPainted, &style, &advanced), 0);
  EXPECT_EQ(style.fill.color.kind, colorkind::kGray);

  EXPECT_EQ(removeZeroOpacities(set, issues, false), 3);
  EXPECT_FALSE(exists(gone));
  EXPECT_TRUE(exists(seen));
  EXPECT_TRUE(exists(cutter));
  EXPECT_FALSE(exists(onFaint));
  int32_t layers = 0;
  ASSERT_EQ(sAILayer->CountLayers(&layers), 0);
  EXPECT_EQ(layers, 1);
  ASSERT_TRUE(exists(halfPainted));
  ASSERT_EQ(sAIPathStyle->GetPathStyle(halfPainted, &style, &advanced), 0);
  EXPECT_EQ(style.fill.color.kind, colorkind::kNone);
  EXPECT_EQ(style.stroke.color.kind, colorkind::kGray);
  EXPECT_TRUE(style.strokePaint);
  EXPECT_FALSE(clearZeroOpacityPaints(halfPainted, true));  // the fill is back at 1
}

// One clip group per case: what the count names, and what the fix leaves in the layer.
TEST_F(PathmendStructureCleanups, ClipGroupsReleasedOrRemoved) {
  struct Built {
    HostArtHandle group = nullptr;
    HostArtHandle keep = nullptr;  // art that must stay after the fix (may be null)
  };
  struct Case {
    const char* name;
    std::function<Built()> build;
    int32_t count;
    bool groupStays;
  };
  const auto clipGroup = [&]() {
    const HostArtHandle g = newArt(hostart::kGroup);
    EXPECT_EQ(sAIGroup->SetGroupClipped(g, 1), 0);
    return g;
  };
  const auto clipOf = [&](HostArtHandle path) {
    EXPECT_EQ(sAIArt->SetArtUserAttr(path, hostart::kClipMask, hostart::kClipMask), 0);
    paint(path, false, false);
    return path;
  };
  const std::vector<Case> cases = {
      {"a one-anchor clip takes its content with it",
       [&]() {
         const HostArtHandle g = clipGroup();
         newSquare(10, 10, 5, g);
         clipOf(newPath({{5, 5}}, false, g));
         return Built{g, nullptr};
       },
       1, false},
      {"no clipping path: the content is let out",
       [&]() {
         const HostArtHandle g = clipGroup();
         return Built{g, newSquare(10, 10, 5, g)};
       },
       1, false},
      {"an unpainted rectangle around all content",
       [&]() {
         const HostArtHandle g = clipGroup();
         const HostArtHandle inside = newSquare(10, 10, 20, g);
         newSquare(0.004, 0.004, 99.99, g);  // within 0.006 of the clip everywhere
         clipOf(newSquare(0, 0, 100, g));
         return Built{g, inside};
       },
       1, false},
      {"content reaching 0.01 beyond the clip",
       [&]() {
         const HostArtHandle g = clipGroup();
         newSquare(-0.01, 10, 20, g);
         clipOf(newSquare(0, 0, 100, g));
         return Built{g, nullptr};
       },
       0, true},
      {"content wholly beside the clip",
       [&]() {
         const HostArtHandle g = clipGroup();
         newSquare(200, 200, 5, g);
         clipOf(newSquare(0, 0, 100, g));
         return Built{g, nullptr};
       },
       1, false},
      {"clipped again by the same shape",
       [&]() {
         const HostArtHandle g = clipGroup();
         const HostArtHandle inner = newArt(hostart::kGroup, g);
         EXPECT_EQ(sAIGroup->SetGroupClipped(inner, 1), 0);
         newPath({{-10, -10}, {70, -10}, {30, 70}}, true, inner);  // the inner clip is needed
         clipOf(newSquare(0, 0, 50, inner));
         clipOf(newSquare(0, 0, 50, g));
         return Built{g, inner};
       },
       1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openDocument("clips", 400, 400);
    const Built built = c.build();
    IssueList issues;
    bool outlines = false;
    EXPECT_EQ(removeUnnecessaryClipGroups(false, issues, true, false, outlines, true), c.count);
    EXPECT_EQ(counted(issues), c.count);
    if (c.count > 0) {
      EXPECT_EQ(issues[0].art, built.group);
    }
    EXPECT_TRUE(exists(built.group));
    EXPECT_EQ(removeUnnecessaryClipGroups(false, issues, true, false, outlines, false), c.count);
    EXPECT_EQ(exists(built.group), c.groupStays);
    if (built.keep != nullptr) {
      ASSERT_TRUE(exists(built.keep));
      HostBool layerGroup = 0;
      ASSERT_EQ(sAIArt->IsArtLayerGroup(parentOf(built.keep), &layerGroup), 0);
      EXPECT_NE(layerGroup, 0);
    }
  }
}

TEST_F(PathmendStructureCleanups, ACoveringRectangleIsCutToTheClip) {
  const HostArtHandle g = newArt(hostart::kGroup);
  ASSERT_EQ(sAIGroup->SetGroupClipped(g, 1), 0);
  const HostArtHandle cover = newSquare(-5, -5, 110, g);
  paint(cover, true, false);
  const HostArtHandle line = newPath({{-3, 50}, {104, 50}}, false, g);
  const HostArtHandle clip = newSquare(0, 0, 100, g);
  ASSERT_EQ(sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask), 0);
  paint(clip, false, false);
  const HostRealRect c{0, 100, 100, 0};
  EXPECT_TRUE(clipCoversContent(cover, c, true));
  EXPECT_TRUE(clipCoversContent(line, c, true));
  EXPECT_FALSE(clipCoversContent(line, {0, 100, 105, 0}, true));  // one end short of it
  IssueList issues;
  bool outlines = false;
  EXPECT_EQ(removeUnnecessaryClipGroups(false, issues, true, false, outlines, false), 1);
  EXPECT_FALSE(exists(clip));
  HostRealRect r{};
  ASSERT_EQ(sAIArt->GetArtBounds(cover, &r), 0);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.bottom, 0);
  HostPathSegment s[2]{};
  ASSERT_EQ(sAIPath->GetPathSegments(line, 0, 2, s), 0);
  EXPECT_EQ(s[0].p.h, 0);
  EXPECT_EQ(s[1].p.h, 100);
  EXPECT_EQ(s[1].p.v, 50);
}

TEST_F(PathmendStructureCleanups, DuplicatesDirectlyAboveEachOther) {
  const auto square = [&](HostArtHandle inside = nullptr, double at = 0) {
    const HostArtHandle a = newSquare(at, at, 10, inside);
    paint(a, true, false);
    return a;
  };
  // Straight above each other: the upper one goes.
  const HostArtHandle low = square();
  const HostArtHandle high = square();
  // With a third object between them they are not duplicates.
  const HostArtHandle apart = square(nullptr, 100);
  newSquare(50, 50, 3);
  const HostArtHandle apart2 = square(nullptr, 100);
  // In a two-object group the copy goes and so does the group.
  const HostArtHandle pair = newArt(hostart::kGroup);
  square(pair);
  const HostArtHandle lower = square(pair);  // placed at the group's bottom
  // Reversed copies are the same geometry only in geometry-only mode.
  const HostArtHandle forth = newPath({{200, 0}, {210, 0}, {210, 10}}, true);
  const HostArtHandle back = newPath({{210, 10}, {210, 0}, {200, 0}}, true);
  HostArtSet set = nullptr;
  uint64_t n = 0;
  collectDocumentArt(set, n, false);
  sets.push_back(set);

  IssueList issues;
  EXPECT_EQ(removeDuplicateArt(set, issues, false, true), 2);
  ASSERT_EQ(counted(issues), 2);
  EXPECT_EQ(issues[0].art, high);
  EXPECT_EQ(removeDuplicateArt(set, issues, false, false), 2);
  EXPECT_TRUE(exists(low));
  EXPECT_FALSE(exists(high));
  EXPECT_TRUE(exists(apart) && exists(apart2));
  EXPECT_FALSE(exists(pair));
  ASSERT_TRUE(exists(lower));
  HostBool layerGroup = 0;
  ASSERT_EQ(sAIArt->IsArtLayerGroup(parentOf(lower), &layerGroup), 0);
  EXPECT_NE(layerGroup, 0);
  EXPECT_TRUE(exists(forth) && exists(back));

  // Every path with the same shape as a later one: the lowest square (like the one left of
  // the pair), `apart` and the lower of the reversed pair.
  sAIArtSet->DisposeArtSet(&sets.back());
  collectDocumentArt(sets.back(), n, false);
  EXPECT_EQ(removeDuplicateArt(sets.back(), issues, true, true), 3);
}

// Geometry alone: copies a hair's breadth apart across a whole point (the reach is a
// millionth), reversed compound paths, a path whose anchors are not numbers, and a crowd of
// near misses; the paths counted are those the plain scan of every later object finds.
TEST_F(PathmendStructureCleanups, GeometryCopiesAreThoseEveryLaterObjectWouldShow) {
  std::set<HostArtHandle> expected;
  // Anchors 8e-7 apart, on either side of x = 1: the lower one is a copy.
  const HostArtHandle edge = newPath({{1 - 4e-7, 5}, {1 - 4e-7, 30}, {1 - 4e-7, 55}}, false);
  newPath({{1 + 4e-7, 55}, {1 + 4e-7, 30}, {1 + 4e-7, 5}}, false);
  expected.insert(edge);
  // 2e-6 apart is no copy.
  newPath({{40, 5}, {40, 30}, {60, 30}}, false);
  newPath({{40 + 2e-6, 5}, {40 + 2e-6, 30}, {60 + 2e-6, 30}}, false);
  // A compound path and its copy with each member reversed.
  const auto compound = [&](bool reversed) {
    const HostArtHandle c = newArt(hostart::kCompoundPath);
    if (reversed) {
      newPath({{100, 10}, {110, 10}, {110, 0}, {100, 0}}, true, c);
      newPath({{102, 8}, {108, 8}, {108, 2}, {102, 2}}, true, c);
    } else {
      newPath({{100, 0}, {110, 0}, {110, 10}, {100, 10}}, true, c);
      newPath({{102, 2}, {108, 2}, {108, 8}, {102, 8}}, true, c);
    }
    return c;
  };
  expected.insert(compound(false));
  newSquare(300, 300, 4);  // between them does not matter in this mode
  compound(true);
  // Anchors that are not numbers compare as near to anything of their count.
  const double nan = std::nan("");
  newPath({{500, 500}, {510, 500}, {520, 520}, {500, 520}, {505, 505}}, false);
  newPath({{nan, nan}, {nan, nan}, {nan, nan}, {nan, nan}, {nan, nan}}, false);
  // Many squares on one spot of slightly different sizes, every fifth one repeated later.
  for (int i = 0; i < 60; ++i) newSquare(200, 200, 10 + (i % 20) * 1e-3);
  HostArtSet set = nullptr;
  uint64_t n = 0;
  collectDocumentArt(set, n, false);
  sets.push_back(set);

  // The plain scan: an object is a copy when any later object of its type matches it.
  std::vector<HostArtHandle> stack;
  collectStackedArt(stack);
  std::set<HostArtHandle> scanned;
  for (size_t i = 0; i + 1 < stack.size(); ++i) {
    const int16_t type = pluginbase::artType(stack[i]);
    if (type != hostart::kPath && type != hostart::kCompoundPath) continue;
    for (size_t j = i + 1; j < stack.size(); ++j)
      if (pluginbase::artType(stack[j]) == type && artsHaveSameGeometry(stack[i], stack[j])) {
        scanned.insert(stack[i]);
        break;
      }
  }
  IssueList issues;
  const int32_t count = removeDuplicateArt(set, issues, true, true);
  std::set<HostArtHandle> found;
  for (const CheckupIssue& issue : issues) found.insert(issue.art);
  EXPECT_EQ(found, scanned);
  EXPECT_EQ(count, static_cast<int32_t>(scanned.size()));
  for (HostArtHandle a : expected) EXPECT_EQ(found.count(a), 1u);
  // 40 repeated squares, the edge pair, the compound and the path the non-number one meets.
  EXPECT_EQ(count, 40 + 1 + 1 + 1);
}

}  // namespace
}  // namespace pathmend
