// The brush previews: ring counts, radii and opacities against the listed values, the
// band split of the full preview, and the PNG bands decoded (LodePNG) against the canvas
// pixels they were made from.
#include <gtest/gtest.h>

#include <lodepng.h>

#include <vector>

#include "mottlex/brushes/BrushPreview.h"
#include "mottlex/brushes/WorkerPool.h"

namespace mottlex {
namespace {

TEST(BrushPreview, RingsFollowTheHardness) {
  // Hardness 100: one opaque disc of (size / 2 + 0.5).
  const std::vector<PreviewRing> hard = previewRings(20, 100, 1, false);
  ASSERT_EQ(hard.size(), 1u);
  EXPECT_DOUBLE_EQ(hard[0].radius, 10.5);
  EXPECT_EQ(hard[0].opacity, 1);
  // Hardness 0: no core, so the innermost of the 12 rings (radius 0) is left out.
  const std::vector<PreviewRing> soft = previewRings(20, 0, 1, false);
  ASSERT_EQ(soft.size(), 11u);
  const DabRadii r = dabRadii(20, 0);
  EXPECT_DOUBLE_EQ(soft[0].radius, r.outer);
  EXPECT_NEAR(soft[10].radius, r.outer / 11, 1e-12);  // (F - 0)(1 - 10/11)
  const double listed[] = {0.004, 0.01, 0.014, 0.04, 0.066, 0.093, 0.15, 0.204, 0.261, 0.41, 0.666};
  for (size_t k = 0; k < soft.size(); ++k) EXPECT_DOUBLE_EQ(soft[k].opacity, listed[k]) << k;
  // Hardness 50 keeps its core ring, opaque.
  const std::vector<PreviewRing> middle = previewRings(20, 50, 2, true);
  ASSERT_EQ(middle.size(), 12u);
  EXPECT_EQ(middle[0].opacity, 0.01);  // an ellipse starts at 0.01
  EXPECT_NEAR(middle[11].radius, dabRadii(20, 50).core / 2, 1e-12);
  EXPECT_EQ(middle[11].opacity, 1);
  // Hardness 80: 8 rings, each next adding (j/8)^2 x 0.12672, plus 0.04 from the third.
  const std::vector<PreviewRing> eight = previewRings(20, 80, 1, false);
  ASSERT_EQ(eight.size(), 8u);
  EXPECT_NEAR(eight[1].opacity, 0.004 + 4.0 / 64 * 0.12672, 1e-12);
  EXPECT_NEAR(eight[2].opacity, eight[1].opacity + 9.0 / 64 * 0.12672 + 0.04, 1e-12);
  EXPECT_EQ(eight[7].opacity, 1);
  // Hardness 95: 4 rings with 0.1 more each step.
  const std::vector<PreviewRing> four = previewRings(20, 95, 1, false);
  ASSERT_EQ(four.size(), 4u);
  EXPECT_NEAR(four[1].opacity, 0.004 + 4.0 / 16 * 0.12672 + 0.1, 1e-12);
  // The ring counts change at exactly 75 and 95 (and the one disc at exactly 100); the
  // extra 0.04 of the eight rings starts at their third ring.
  const struct {
    double hardness;
    size_t rings;
  } counts[] = {{74.99, 12}, {75, 8}, {94.99, 8}, {95, 4}, {99.99, 4}, {100, 1}};
  for (const auto& c : counts)
    EXPECT_EQ(previewRings(20, c.hardness, 1, false).size(), c.rings) << c.hardness;
  const std::vector<PreviewRing> at75 = previewRings(20, 75, 1, false);
  EXPECT_NEAR(at75[1].opacity, 0.004 + 4.0 / 64 * 0.12672, 1e-12);
  EXPECT_NEAR(at75[3].opacity, at75[2].opacity + 16.0 / 64 * 0.12672 + 0.04, 1e-12);
}

TEST(BrushPreview, BandsNeedTwentyRowsEach) {
  EXPECT_EQ(previewBandRows(400, 8), std::vector<int32_t>(8, 50));
  EXPECT_EQ(previewBandRows(150, 8), std::vector<int32_t>{150});
  EXPECT_EQ(previewBandRows(1000, 1), std::vector<int32_t>{1000});
  const std::vector<int32_t> odd = previewBandRows(163, 8);  // 8 x 20 rows at least
  ASSERT_EQ(odd.size(), 8u);
  EXPECT_EQ(odd[0], 20);
  EXPECT_EQ(odd[7], 23);  // the last takes what the division leaves
}

// A canvas with a painted diagonal band between empty rows.
struct Painted {
  std::vector<uint8_t> bytes;
  RasterCanvas canvas;
  Painted(int32_t w, int32_t h) : bytes(size_t(w) * size_t(h), 255) {
    canvas = {0, double(h), double(w), 0, 72, w, h, bytes.data()};
    for (int32_t j = 30; j < h - 40; ++j)
      for (int32_t i = 0; i < w; ++i)
        bytes[size_t(j) * size_t(w) + size_t(i)] = uint8_t((i * 7 + j * 3) % 256);
  }
};

TEST(BrushPreview, TheDecodedBandsEqualTheCanvas) {
  Painted p(120, 400);
  WorkerPool pool(8);
  for (const auto& [colour, medium] : {std::pair{0, false}, {4, false}, {1, true}}) {
    const PixelRange all{0, 119, 0, 399};
    const PreviewImage image = previewImage(p.canvas, all, colour, medium);
    const int32_t rep = medium ? 2 : 1;
    ASSERT_EQ(image.firstRow, 30 * rep);  // the empty rows above are left out
    ASSERT_EQ(image.height, (400 - 40 - 30) * rep);
    const std::vector<PreviewBand> bands = encodePreviewBands(image, &pool, 8);
    // One band a worker, 330 or 660 rows each split into 8, and together they cover
    // every row once, in order.
    EXPECT_EQ(bands.size(), 8u);
    int32_t nextRow = 0;
    for (const PreviewBand& band : bands) {
      ASSERT_FALSE(band.png.empty());
      std::vector<uint8_t> rgba;
      unsigned w = 0, h = 0;
      ASSERT_EQ(lodepng::decode(rgba, w, h, band.png), 0u);
      ASSERT_EQ(w, unsigned(120 * rep));
      EXPECT_EQ(band.row, nextRow);
      EXPECT_EQ(h, unsigned(image.height / 8 + (&band == &bands.back() ? image.height % 8 : 0)));
      nextRow = band.row + int32_t(h);
      for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
          const int32_t j = 30 + (band.row + int32_t(y)) / rep, i = int32_t(x) / rep;
          const uint8_t v = p.bytes[size_t(j) * 120 + size_t(i)];
          const uint8_t* px = &rgba[(size_t(y) * w + x) * 4];
          const auto& c = kPreviewColours[size_t(colour)];
          ASSERT_EQ(px[3], 255 - v) << x << "," << y;
          ASSERT_EQ(px[0], c[0]);
          ASSERT_EQ(px[1], c[1]);
          ASSERT_EQ(px[2], c[2]);
        }
    }
  }
  // A short image is one band: too few rows to be worth splitting.
  const PreviewImage thin = previewImage(p.canvas, {0, 119, 30, 40}, 0, false);
  EXPECT_EQ(encodePreviewBands(thin, &pool, 8).size(), 1u);
  // An area without a painted pixel gives no image.
  EXPECT_TRUE(previewImage(p.canvas, {0, 119, 0, 29}, 0, false).empty());
}

TEST(BrushPreview, ReadoutsOfTheBrush) {
  BrushSettings b;
  b.size = 20;
  b.hardness = 50;
  b.opacity = 1;
  b.noise = 0;
  const std::array<std::string, 4> expected = {"S: 20", "H: 50", "O: 100", "N: 0"};
  EXPECT_EQ(brushReadouts(b), expected);
}

}  // namespace
}  // namespace mottlex
