// The Opacity Brush's mask arithmetic against hand-worked values.
#include "mottlex/brushes/OpacityMasks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mottlex {
namespace {

TEST(OpacityMasks, ResolutionEntryAndBaseByte) {
  for (auto [value, ok] : {std::pair<int64_t, bool>{0, false},
                           {1, true},
                           {72, true},
                           {2400, true},
                           {2401, false},
                           {-5, false}})
    EXPECT_EQ(isOpacityBrushResolution(value), ok) << value;
  // trunc(255 (1 - b) + 0.5): 0.25 -> 191.75 -> 191; 0.7 -> 77; the ends 255 and 0.
  for (auto [base, byte] : {std::pair<double, int>{0.25, 191},
                            {0.7, 77},
                            {0, 255},
                            {1, 0},
                            {-1, 255},
                            {2, 0},
                            {std::nan(""), 255}})
    EXPECT_EQ(baseOpacityByte(base), byte) << base;
}

TEST(OpacityMasks, CanvasSizesAndTheSideCap) {
  // 480 x 200 points at 72 ppi: one pixel a point; at 150 ppi and scale 2: trunc(300),
  // ceil(480 x 300 / 72) = 2000 by ceil(200 x 300 / 72) = 834 (833.33).
  BrushCanvasSize s = newBrushCanvasSize(480, 200, 72, 1);
  EXPECT_EQ(s.resolution, 72);
  EXPECT_EQ(s.width, 480);
  EXPECT_EQ(s.height, 200);
  s = newBrushCanvasSize(480, 200, 150, 2);
  EXPECT_EQ(s.resolution, 300);
  EXPECT_EQ(s.width, 2000);
  EXPECT_EQ(s.height, 834);
  // 10,000 points at 2400 ppi would be 333,334 pixels: the resolution drops to
  // floor(16000 x 72 / 10000) = 115, giving ceil(10000 x 115 / 72) = 15973 pixels.
  s = newBrushCanvasSize(10000, 50, 2400, 1);
  EXPECT_EQ(s.resolution, 115);
  EXPECT_EQ(s.width, 15973);
  EXPECT_LE(s.width, kMaxBrushCanvasSide);
  EXPECT_EQ(s.height, 80);  // ceil(50 x 115 / 72) = ceil(79.86)
}

TEST(OpacityMasks, GrowthPerSideAndTheCap) {
  // A raster over 0..100 x 0..-50 at p 0.5; the art 100 points to the right: 200 columns
  // on the right only.
  const RealBox raster{0, 0, 100, -50};
  MaskGrowth g = maskGrowth(raster, {100, 0, 200, -50}, 0.5, 200, 100);
  EXPECT_EQ(g.left, 0);
  EXPECT_EQ(g.right, 200);
  EXPECT_EQ(g.top, 0);
  EXPECT_EQ(g.bottom, 0);
  // Out on every side by fractions of a pixel: ceil on each.
  g = maskGrowth(raster, {-0.2, 0.7, 100.1, -51.3}, 0.5, 200, 100);
  EXPECT_EQ(g.left, 1);
  EXPECT_EQ(g.top, 2);
  EXPECT_EQ(g.right, 1);
  EXPECT_EQ(g.bottom, 3);
  EXPECT_TRUE(maskGrowth(raster, {10, -10, 90, -40}, 0.5, 200, 100).none());
  // Past the cap: the first side keeps its growth, the second gets what room is left.
  g = maskGrowth(raster, {-5000, 0, 10000, -50}, 1, 15000, 50);
  EXPECT_EQ(g.left, 1000);
  EXPECT_EQ(g.right, 0);

  const uint8_t old[6] = {1, 2, 3, 4, 5, 6};  // 3 x 2
  const std::vector<uint8_t> grown = growMaskPixels(old, 3, 2, {1, 1, 0, 0}, 9);
  const std::vector<uint8_t> expected = {9, 9, 9, 9, 9, 1, 2, 3, 9, 4, 5, 6};  // 4 x 3
  EXPECT_EQ(grown, expected);
}

TEST(OpacityMasks, PasteKindsAndTargetInstances) {
  EXPECT_EQ(maskPasteKind(100, 50, 200, 200), MaskPaste::Bilinear);
  EXPECT_EQ(maskPasteKind(100, 50, 50, 25), MaskPaste::AreaAverage);
  EXPECT_EQ(maskPasteKind(100, 50, 100, 50), MaskPaste::Copy);
  EXPECT_EQ(maskPasteKind(100, 50, 100, 60), MaskPaste::Bilinear);

  // Two arts of two visible effects each, a hidden one first on the second.
  const std::vector<std::vector<TargetInstance>> entries = {{{1, true}, {2, true}},
                                                            {{3, false}, {4, true}, {5, true}}};
  int32_t chosen = -1;
  EXPECT_EQ(pickTargetInstances(entries, 0, chosen), (std::vector<int32_t>{1, 2, 4, 5}));
  EXPECT_EQ(pickTargetInstances(entries, 1, chosen), (std::vector<int32_t>{1, 4}));
  // A chosen instance: kept on its own art, replaced by the first visible one elsewhere.
  chosen = 2;
  EXPECT_EQ(pickTargetInstances({entries[0]}, 2, chosen), (std::vector<int32_t>{2}));
  chosen = 3;  // hidden: the art's first visible one is taken instead
  EXPECT_EQ(pickTargetInstances({entries[1]}, 2, chosen), (std::vector<int32_t>{4}));
  EXPECT_EQ(chosen, 4);
  chosen = 1;
  EXPECT_EQ(pickTargetInstances({{}}, 2, chosen), (std::vector<int32_t>{}));
  EXPECT_EQ(chosen, -1);
}

}  // namespace
}  // namespace mottlex
