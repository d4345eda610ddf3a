// Remove Opacity Masks and Completely Ungroup on documents built through the host's tables:
// the result texts as a user reads them, and the art tree read back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CleanupFixture.h"
#include "HostLog.h"
#include "pathmend/cleanup/MaskAndUngroup.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {
namespace {

class PathmendMaskAndUngroup : public PathmendCleanupTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    PathmendCleanupTest::TearDown();
  }
  bool exists(HostArtHandle a) { return sAIArt->ValidArt(a, 1) != 0; }
  void select(HostArtHandle a) {
    ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected), 0);
  }
  // A square with an opacity mask drawn by a second square; answers the mask's square.
  HostArtHandle masked(HostArtHandle art) {
    EXPECT_EQ(sAIMask->CreateMask(art), 0);
    HostMaskRef mask = nullptr;
    EXPECT_EQ(sAIMask->GetMask(art, &mask), 0);
    return newSquare(0, 0, 50, sAIMask->GetArt(mask));
  }
  bool hasMask(HostArtHandle art) {
    HostMaskRef mask = nullptr;
    return sAIMask->GetMask(art, &mask) == 0 && mask != nullptr;
  }
  bool inLayer(HostArtHandle a) {
    HostArtHandle parent = nullptr;
    HostBool layerGroup = 0;
    return sAIArt->GetArtParent(a, &parent) == 0 &&
           sAIArt->IsArtLayerGroup(parent, &layerGroup) == 0 && layerGroup != 0;
  }
  std::string text;
};

TEST_F(PathmendMaskAndUngroup, OpacityMasksOfTheSelection) {
  const HostArtHandle a = newSquare(0, 0, 10);
  const HostArtHandle b = newSquare(20, 0, 10);
  const HostArtHandle c = newSquare(40, 0, 10);
  const HostArtHandle maskA = masked(a);
  const HostArtHandle maskB = masked(b);
  masked(c);
  EXPECT_EQ(removeOpacityMasks(text), 0);  // nothing selected
  EXPECT_EQ(text, "No opacity masks found");
  select(a);
  select(b);
  EXPECT_EQ(removeOpacityMasks(text), 2);
  EXPECT_EQ(text, "2 opacity masks removed");
  EXPECT_FALSE(hasMask(a) || hasMask(b));
  EXPECT_FALSE(exists(maskA) || exists(maskB));  // deleted, not let into the document
  EXPECT_TRUE(hasMask(c));
  ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kSelected, 0), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(b, hostart::kSelected, 0), 0);
  select(c);
  EXPECT_EQ(removeOpacityMasks(text), 1);
  EXPECT_EQ(text, "1 opacity mask removed");
}

TEST_F(PathmendMaskAndUngroup, CompletelyUngroupWithItsWarning) {
  const auto never = [] {
    ADD_FAILURE() << "no warning expected";
    return kCancelUngroup;
  };
  EXPECT_EQ(completelyUngroup(true, false, false, never, text), 0);
  EXPECT_EQ(text, "No groups found");
  const HostArtHandle loose = newSquare(300, 300, 5);
  select(loose);
  EXPECT_EQ(completelyUngroup(true, false, false, never, text), 0);
  EXPECT_EQ(text, "No groups found in selection");
  ASSERT_EQ(sAIArt->SetArtUserAttr(loose, hostart::kSelected, 0), 0);

  // A group holding a group; a group in multiply mode; a clip group.
  const HostArtHandle outer = newArt(hostart::kGroup);
  const HostArtHandle inner = newArt(hostart::kGroup, outer);
  const HostArtHandle deep = newSquare(0, 0, 5, inner);
  const HostArtHandle beside = newSquare(10, 0, 5, outer);
  const HostArtHandle multiply = newArt(hostart::kGroup);
  ASSERT_EQ(sAIBlendStyle->SetBlendingMode(multiply, 1), 0);
  const HostArtHandle shaded = newSquare(20, 0, 5, multiply);
  const HostArtHandle clipGroup = newArt(hostart::kGroup);
  ASSERT_EQ(sAIGroup->SetGroupClipped(clipGroup, 1), 0);
  const HostArtHandle clipped = newSquare(40, 0, 5, clipGroup);
  const HostArtHandle clip = newSquare(38, -2, 9, clipGroup);
  ASSERT_EQ(sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask), 0);

  // Cancel leaves everything as it was, the text too.
  text = "before";
  int32_t asked = 0;
  EXPECT_EQ(completelyUngroup(
                true, false, false, [&] { return ++asked, kCancelUngroup; }, text),
            -1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(text, "before");
  EXPECT_TRUE(exists(outer) && exists(inner) && exists(multiply));

  // "Skip These Groups": the multiply group keeps its look, the clip group stays whole.
  EXPECT_EQ(completelyUngroup(
                true, false, false, [] { return kSkipTheseGroups; }, text),
            2);
  EXPECT_EQ(text, "2 groups removed");
  EXPECT_FALSE(exists(outer) || exists(inner));
  EXPECT_TRUE(inLayer(deep) && inLayer(beside));
  EXPECT_TRUE(exists(multiply) && exists(clipGroup));

  // Without the warning the rest goes, clip groups and their clipping paths included.
  EXPECT_EQ(completelyUngroup(false, true, true, never, text), 2);
  EXPECT_EQ(text, "2 groups removed (effects lost)");
  EXPECT_FALSE(exists(multiply) || exists(clipGroup) || exists(clip));
  EXPECT_TRUE(inLayer(shaded) && inLayer(clipped));
}

TEST_F(PathmendMaskAndUngroup, AGroupsMaskBecomesArtAboveIt) {
  const HostArtHandle group = newArt(hostart::kGroup);
  const HostArtHandle member = newSquare(0, 0, 10, group);
  masked(group);
  int32_t counter = 0;
  ungroupRecursive(group, false, false, false, counter, 0);
  EXPECT_EQ(counter, 1);
  EXPECT_FALSE(exists(group));
  EXPECT_TRUE(inLayer(member));
  // The mask's square is now ordinary art of the layer, above the member.
  HostArtHandle top = nullptr, layerGroup = nullptr;
  HostLayerHandle layer = nullptr;
  ASSERT_EQ(sAILayer->GetCurrentLayer(&layer), 0);
  ASSERT_EQ(sAIArt->GetFirstArtOfLayer(layer, &layerGroup), 0);
  ASSERT_EQ(sAIArt->GetArtFirstChild(layerGroup, &top), 0);
  ASSERT_NE(top, member);
  HostRealRect r{};
  ASSERT_EQ(sAIArt->GetArtBounds(top, &r), 0);
  EXPECT_EQ(r.right, 50);
}

}  // namespace
}  // namespace pathmend
