// The sampling panel's host-free rules against hand-worked values: the count's text and the
// warning's tip area, the buttons, what each setting runs again, the pocket a save takes and
// the colour palette's layout and hex labels.
#include <gtest/gtest.h>

#include "tracewise/gradient_from_art/SamplingPanel.h"

namespace {

using namespace tracewise;

TEST(SamplingPanel, StopCountTextAndWarningTipArea) {
  EXPECT_EQ(stopCountText(1), "1 stop");
  EXPECT_EQ(stopCountText(2), "2 stops");
  EXPECT_EQ(stopCountText(300), "300 stops");
  // Only over the image, and only above 256 stops.
  EXPECT_TRUE(overStopCountWarning(300, 296, 4));
  EXPECT_TRUE(overStopCountWarning(300, 304, 12));
  EXPECT_FALSE(overStopCountWarning(300, 295, 8));
  EXPECT_FALSE(overStopCountWarning(300, 300, 13));
  EXPECT_FALSE(overStopCountWarning(256, 300, 8));
  EXPECT_TRUE(overStopCountWarning(257, 300, 8));
}

TEST(SamplingPanel, ButtonsNeedTwoNodesNothingPendingAndForApplyASelection) {
  struct Case {
    size_t nodes;
    bool pending, selection, pocket, apply;
  } cases[] = {
      {0, false, true, false, false}, {1, false, true, false, false},
      {2, true, true, false, false},  {2, false, false, true, false},
      {2, false, true, true, true},   {256, false, true, true, true},
  };
  for (const Case& c : cases) {
    const SamplingButtons b = samplingButtons(c.nodes, c.pending, c.selection);
    EXPECT_EQ(b.pocket, c.pocket) << c.nodes << c.pending << c.selection;
    EXPECT_EQ(b.swatch, c.pocket) << c.nodes << c.pending << c.selection;
    EXPECT_EQ(b.apply, c.apply) << c.nodes << c.pending << c.selection;
  }
}

TEST(SamplingPanel, SettingsResampleOrCaptureAgain) {
  using R = SamplingRedo;
  struct Case {
    int32_t item;
    size_t stops;
    bool rgb;
    R redo;
  } cases[] = {
      {5, 2, true, R::kResample},   {8, 0, true, R::kResample},   {9, 2, true, R::kRecapture},
      {9, 1, true, R::kNone},       {10, 2, true, R::kRecapture}, {10, 2, false, R::kResample},
      {11, 2, false, R::kResample}, {11, 1, false, R::kNone},     {12, 3, false, R::kRecapture},
      {12, 0, false, R::kNone},     {13, 5, true, R::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(samplingRedoFor(c.item, c.stops, c.rgb), c.redo) << c.item << " " << c.stops;
}

TEST(SamplingPanel, SaveTakesTheFirstEmptyPocketElseTheLastOnlyWhenAllowed) {
  PocketArray pockets{};
  int asked = 0;
  auto no = [&] { return ++asked, false; };
  auto yes = [&] { return ++asked, true; };
  EXPECT_EQ(pocketForSave(pockets, false, no), 0);
  pockets[0].filled = pockets[1].filled = true;
  EXPECT_EQ(pocketForSave(pockets, false, no), 2);
  EXPECT_EQ(asked, 0);
  for (GradientPocket& p : pockets) p.filled = true;
  EXPECT_EQ(pocketForSave(pockets, true, no), 59);  // Alt: no question
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(pocketForSave(pockets, false, no), -1);  // Cancel
  EXPECT_EQ(pocketForSave(pockets, false, yes), 59);
  EXPECT_EQ(asked, 2);
}

TEST(SamplingPanel, PaletteOfThreeStopsHasSwatchesAt20190And360WithMarginsOf20) {
  const ColorPaletteLayout p = colorPaletteLayout(3, 1000, 500);
  // 20 + 150 + 20 + 150 + 20 + 150 + 20.
  EXPECT_EQ(p.backdrop.right - p.backdrop.left, 530);
  EXPECT_EQ(p.backdrop.top - p.backdrop.bottom, 140);
  EXPECT_EQ(p.backdrop.left, 735);
  EXPECT_EQ(p.backdrop.top, 570);
  ASSERT_EQ(p.swatches.size(), 3u);
  const double lefts[] = {20, 190, 360};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(p.swatches[i].left - p.backdrop.left, lefts[i]);
    EXPECT_EQ(p.swatches[i].right - p.swatches[i].left, 150);
    EXPECT_EQ(p.swatches[i].top, 550);
    EXPECT_EQ(p.swatches[i].bottom, 450);
    EXPECT_EQ(p.labels[i].first, p.swatches[i].left + 3);
    EXPECT_EQ(p.labels[i].second, 540);
  }
  // The last swatch ends 20 from the backdrop's right edge.
  EXPECT_EQ(p.backdrop.right - p.swatches[2].right, 20);
  EXPECT_EQ(colorPaletteLayout(1, 0, 0).backdrop.right, 95);  // 190 wide
}

TEST(SamplingPanel, HexLabelsTruncateEachChannel) {
  EXPECT_EQ(paletteHexText(1, 0, 0), "\nHex: ff0000");
  EXPECT_EQ(paletteHexText(0.5, 0.25, 1), "\nHex: 7f3fff");  // 127.5 -> 7f, 63.75 -> 3f
  EXPECT_EQ(paletteHexText(0.999, 0.004, 0.0039), "\nHex: fe0100");
  // A channel read back a hair under a whole step is that step: 26 / 255 as sampled, and
  // 6682 / 65535 carried in 16 bits (25.9998 x 1/255).
  EXPECT_EQ(paletteHexText(0.16862745098039222, 0.10196078431372545, 6682 / 65535.0),
            "\nHex: 2b1a1a");
  EXPECT_TRUE(paletteLabelIsWhite(0.2));
  EXPECT_FALSE(paletteLabelIsWhite(0.5));
}

}  // namespace
