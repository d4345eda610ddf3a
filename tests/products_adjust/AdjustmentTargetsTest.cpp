// A filter run's targets gathered from the selection: a fully selected group whole, the
// selected members of a partly selected one, nothing unselected, every layer with
// selected art; and the contents of the targets classified when both flag words are asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AdjustFixture.h"
#include "RasterImages.h"
#include "TestAdjuster.h"
#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/ArtContents.h"

namespace {

namespace content = qxadjust::content;

// Refuses groups asked as layers, as the adjusters that build art of their own do.
class NoLayersAdjuster : public adjusttest::TestAdjuster {
 public:
  using TestAdjuster::TestAdjuster;
  bool supportsArtType(HostArtHandle art, int16_t type, bool countsAsLayer) override {
    ++asked;
    return !countsAsLayer && TestAdjuster::supportsArtType(art, type, countsAsLayer);
  }
  int asked = 0;
};

class AdjustmentTargets : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, adjusttest::paintSuiteRows()), 0);
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, adjusttest::paintSuiteRows());
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    AdjustTest::TearDown();
  }
  static void mark(HostArtHandle art, int32_t attrs) {
    constexpr int32_t kBoth = hostart::kSelected | hostart::kFullySelected;
    ASSERT_EQ(sAIArt->SetArtUserAttr(art, kBoth, attrs), 0);
  }
  std::vector<HostArtHandle> targets(qxadjust::SAdjustmentCore& adjuster, uint16_t* types = nullptr,
                                     uint16_t* colors = nullptr) {
    HostArtSet set = nullptr;
    EXPECT_EQ(adjuster.collectAdjustmentTargets(set, types, colors), 0);
    std::vector<HostArtHandle> out;
    if (set == nullptr) return out;
    size_t n = 0;
    sAIArtSet->CountArtSet(set, &n);
    for (size_t i = 0; i < n; ++i) {
      HostArtHandle a = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &a) == 0) out.push_back(a);
    }
    sAIArtSet->DisposeArtSet(&set);
    return out;
  }

  qxadjust::AdjustContext context;
};

TEST_F(AdjustmentTargets, GroupsWholeOrByTheirSelectedMembers) {
  constexpr int32_t kBoth = hostart::kSelected | hostart::kFullySelected;
  // Selected the way the user selects all of the layer: every object, groups and their
  // members alike, marked selected and fully selected.
  HostArtHandle whole = newArt(hostart::kGroup);
  HostArtHandle a = newSquare(0, 0, 10, whole);
  HostArtHandle b = newSquare(20, 0, 10, whole);
  HostArtHandle partly = newArt(hostart::kGroup);
  HostArtHandle c = newSquare(40, 0, 10, partly);
  HostArtHandle d = newSquare(60, 0, 10, partly);
  HostArtHandle picked = newArt(hostart::kGroup);  // picked as a whole, members unmarked
  HostArtHandle e = newSquare(80, 0, 10, picked);
  HostArtHandle loose = newSquare(100, 0, 10);
  HostArtHandle unselected = newSquare(120, 0, 10);
  for (HostArtHandle art : {whole, a, b}) mark(art, kBoth);
  mark(partly, hostart::kSelected);
  mark(d, kBoth);
  mark(picked, hostart::kSelected);
  mark(loose, kBoth);
  static_cast<void>(c), static_cast<void>(e), static_cast<void>(unselected);

  NoLayersAdjuster adjuster(context);
  // Each object once: the whole group, not its members again (a filter applied twice to
  // them would, for an inversion, undo itself).
  const std::vector<HostArtHandle> expected = {whole, d, picked, loose};
  std::vector<HostArtHandle> got = targets(adjuster);
  std::sort(got.begin(), got.end());
  std::vector<HostArtHandle> want = expected;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);

  // A group the adjuster refuses is walked into; the layer's own group is asked as a layer.
  class NoGroups : public NoLayersAdjuster {
   public:
    using NoLayersAdjuster::NoLayersAdjuster;
    bool supportsArtType(HostArtHandle art, int16_t type, bool layer) override {
      return type != hostart::kGroup && NoLayersAdjuster::supportsArtType(art, type, layer);
    }
  } noGroups(context);
  got = targets(noGroups);
  std::sort(got.begin(), got.end());
  want = {a, b, d, loose};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want) << "the picked group's members are not selected";

  // Nothing selected: an empty set.
  for (HostArtHandle art : {whole, a, b, partly, d, picked, loose}) mark(art, 0);
  EXPECT_TRUE(targets(adjuster).empty());
}

TEST_F(AdjustmentTargets, EveryLayerWithSelectedArtAndTheTargetsContents) {
  constexpr int32_t kBoth = hostart::kSelected | hostart::kFullySelected;
  HostLayerHandle first = nullptr, second = nullptr;
  ASSERT_EQ(sAdjustLayer->GetFirstLayer(&first), 0);
  ASSERT_EQ(sAdjustLayer->AddLayer(first, hostart::kPlaceBelow, &second), 0);
  HostArtHandle top = newSquare(0, 0, 10);
  ASSERT_EQ(sAdjustLayer->SetCurrentLayer(second), 0);
  HostArtHandle image = newArt(hostart::kRaster);
  adjusttest::fillRaster(image, 2, 2, hostraster::kRGB, 3,
                         [](int32_t, int32_t, uint8_t* p) { p[0] = p[1] = p[2] = 9; });
  mark(top, kBoth);
  mark(image, kBoth);

  adjusttest::TestAdjuster adjuster(context);
  int colourObject = 0;
  context.usedSpotColors.push_back(reinterpret_cast<HostCustomColorHandle>(&colourObject));
  uint16_t types = 0, colors = 0;
  const std::vector<HostArtHandle> got = targets(adjuster, &types, &colors);
  EXPECT_EQ(got, (std::vector<HostArtHandle>{top, image}));
  EXPECT_EQ(types, (1u << (hostart::kPath - 1)) | (1u << (hostart::kRaster - 1)));
  EXPECT_EQ(colors, content::kRgbImage);
  EXPECT_TRUE(context.usedSpotColors.empty()) << "emptied before the targets are classified";

  // Without the flag words nothing is classified and the list stays.
  context.usedSpotColors.push_back(reinterpret_cast<HostCustomColorHandle>(&colourObject));
  EXPECT_EQ(targets(adjuster).size(), 2u);
  EXPECT_EQ(context.usedSpotColors.size(), 1u);
}

}  // namespace
