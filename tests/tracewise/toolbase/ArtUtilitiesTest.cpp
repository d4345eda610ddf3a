// The art answers of the tool framework in a headless host: visible bounds through clip
// groups (a copy stripped to the clipping path, or left whole when the clipping path is
// named with the marker) with the document unchanged afterwards, the KISS step, point-list
// bounds and the box's reference points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin_base/ArtQueries.h"

#include "ToolbaseHost.h"
#include "tracewise/toolbase/ArtUtilities.h"

namespace {

using namespace tracewise;

class ArtUtilities : public qxtest::ToolbaseHostTest {
 protected:
  void SetUp() override {
    ToolbaseHostTest::SetUp();
    sAIUnicodeString =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  }
  void name(HostArtHandle art, const char* text) {
    HostUnicodeString s = nullptr;
    ASSERT_EQ(sAIUnicodeString->NewFromUTF8(text, -1, &s), 0);
    ASSERT_EQ(sAIArt->SetArtName(art, s), 0);
    sAIUnicodeString->Dispose(s);
  }
  size_t artCount(HostArtHandle root) {
    size_t n = 0;
    for (HostArtHandle c : pluginbase::artChildren(root)) n += 1 + artCount(c);
    return n;
  }
  // A group holding a clip group (a 50-point clipping square over a 200-point square) and
  // a small square beside it.
  HostArtHandle clippedDrawing(HostArtHandle& clip) {
    HostArtHandle outer = newArt(hostart::kGroup);
    HostArtHandle group = newArt(hostart::kGroup, outer);
    newSquare(-50, -50, 200, group);
    clip =
        newPath({{0, 0}, {50, 0}, {50, 50}, {0, 50}}, true, group, hostart::kPlaceInsideOnBottom);
    EXPECT_EQ(sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask), 0);
    EXPECT_EQ(sAIGroup->SetGroupClipped(group, 1), 0);
    newSquare(300, 0, 10, outer);
    return outer;
  }
};

TEST_F(ArtUtilities, VisibleBoundsFollowTheClippingPathUnlessItIsMarked) {
  struct Case {
    const char* clipName;  // null: no name
    HostRealRect want;
  };
  const Case cases[] = {
      {nullptr, {0, 50, 310, 0}},
      {"frame", {0, 50, 310, 0}},
      // Left whole; the headless host's bounds (option 8) clip by the clipping path
      // themselves, so the whole group measures the same.
      {"frame QXIgnore", {0, 50, 310, 0}},
  };
  for (const Case& k : cases) {
    openDocument("bounds", 400, 400);
    HostArtHandle clip = nullptr;
    HostArtHandle art = clippedDrawing(clip);
    if (k.clipName) name(clip, k.clipName);
    HostArtHandle layer = pluginbase::artParent(art);
    const size_t before = artCount(layer);
    const HostRealRect r = getArtVisibleBounds(art);
    EXPECT_EQ(r.left, k.want.left) << (k.clipName ? k.clipName : "unnamed");
    EXPECT_EQ(r.top, k.want.top);
    EXPECT_EQ(r.right, k.want.right);
    EXPECT_EQ(r.bottom, k.want.bottom);
    EXPECT_EQ(artCount(layer), before) << "the stripped copy is gone";
    EXPECT_TRUE(containsClipGroup(art));
  }
  // Art without a clip group: its own bounds.
  HostArtHandle plain = newSquare(5, 6, 7);
  EXPECT_FALSE(containsClipGroup(plain));
  EXPECT_EQ(getArtVisibleBounds(plain).right, 12);
}

// Measured in place, every drawing gives the stripped copy's rectangle, and nothing is
// made on the way.
TEST_F(ArtUtilities, VisibleBoundsInPlaceEqualTheStrippedCopys) {
  openDocument("in place", 600, 600);
  auto clipGroup = [&](HostArtHandle inside, double x, double side, const char* clipName) {
    HostArtHandle group = newArt(hostart::kGroup, inside);
    newSquare(x - 40, -40, side + 80, group);
    HostArtHandle clip = newPath({{x, 0}, {x + side, 0}, {x + side, side}, {x, side}}, true, group,
                                 hostart::kPlaceInsideOnBottom);
    EXPECT_EQ(sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask), 0);
    EXPECT_EQ(sAIGroup->SetGroupClipped(group, 1), 0);
    if (clipName) name(clip, clipName);
    return group;
  };
  std::vector<std::pair<const char*, HostArtHandle>> drawings;
  HostArtHandle unused = nullptr;
  drawings.push_back({"a group beside a clip group", clippedDrawing(unused)});
  {
    HostArtHandle outer = newArt(hostart::kGroup);
    HostArtHandle middle = newArt(hostart::kGroup, outer);
    clipGroup(middle, 0, 30, nullptr);
    clipGroup(middle, 100, 20, nullptr);
    newSquare(-70, 200, 5, outer);
    drawings.push_back({"clip groups two deep", outer});
  }
  {
    HostArtHandle outer = newArt(hostart::kGroup);
    clipGroup(outer, 0, 30, "keep QXIgnore");
    clipGroup(outer, 200, 10, nullptr);
    drawings.push_back({"one marked clipping path", outer});
  }
  {
    HostArtHandle outer = newArt(hostart::kGroup);
    newArt(hostart::kGroup, outer);  // empty
    HostArtHandle inner = clipGroup(outer, 50, 40, nullptr);
    // A clip group inside the clipped art: the stripped copy loses it with the rest.
    clipGroup(inner, 500, 10, nullptr);
    drawings.push_back({"an empty group and a clip group in the clipped art", outer});
  }
  drawings.push_back({"a clip group alone", clipGroup(nullptr, 10, 15, nullptr)});
  drawings.push_back({"a plain square", newSquare(3, 4, 5)});
  for (const auto& [what, art] : drawings) {
    HostArtHandle layer = pluginbase::artParent(art);
    while (pluginbase::artParent(layer) != nullptr) layer = pluginbase::artParent(layer);
    const size_t before = artCount(layer);
    const HostRealRect copy = getArtVisibleBounds(art);
    const HostRealRect here = getArtVisibleBoundsInPlace(art);
    EXPECT_EQ(here.left, copy.left) << what;
    EXPECT_EQ(here.top, copy.top) << what;
    EXPECT_EQ(here.right, copy.right) << what;
    EXPECT_EQ(here.bottom, copy.bottom) << what;
    EXPECT_EQ(artCount(layer), before) << what;
  }
}

TEST_F(ArtUtilities, KissPointsAndBoxes) {
  KissState s{0, 362436000, 0, 0};
  kissRandom(s);
  EXPECT_EQ(s.x, 1234567u);
  EXPECT_EQ(s.z, 0u);
  HostRealRect r{1, 2, 3, 4};
  EXPECT_FALSE(pointListBounds(std::vector<HostRealPoint>{}, 1, r));
  EXPECT_EQ(r.left, 1);
  const std::vector<HostRealPoint> points = {{0, 0}, {10, -4}};
  ASSERT_TRUE(pointListBounds(points, 2, r));
  EXPECT_EQ(r.left, -2);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 12);
  EXPECT_EQ(r.bottom, -6);
  const HostRealRect box{0, 10, 20, 0};
  struct Ref {
    int32_t index;
    double x, y;
  };
  const Ref refs[] = {{0, 0, 10}, {1, 10, 10}, {2, 20, 10}, {3, 0, 5},  {4, 10, 5}, {5, 20, 5},
                      {6, 0, 0},  {7, 10, 0},  {8, 20, 0},  {9, 10, 5}, {-1, 10, 5}};
  for (const Ref& k : refs) {
    const HostRealPoint p = boxReferencePoint(box, k.index);
    EXPECT_EQ(p.h, k.x) << k.index;
    EXPECT_EQ(p.v, k.y) << k.index;
  }
}

}  // namespace
