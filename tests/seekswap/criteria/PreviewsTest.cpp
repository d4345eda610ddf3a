// The geometry chip's drawing against pixel positions worked out by hand from the chip's
// mapping (93 pixels for the larger extent, centred in 96, y turned downward), the
// flattening against dense samples of the curve, and the raster copy's centring, byte
// order and near-white answer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "seekswap/criteria/CriteriaPreviews.h"

namespace {

using namespace seekswap;

PreviewCubic line(double x0, double y0, double x1, double y1) {
  return {HostRealPoint{x0, y0}, HostRealPoint{x0, y0}, HostRealPoint{x1, y1},
          HostRealPoint{x1, y1}};
}

std::vector<std::pair<int, int>> lit(const PanelImage& image) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.pixels[static_cast<size_t>(y * image.width + x)] != 0) out.push_back({x, y});
  return out;
}

TEST(GeometryChip, AHorizontalLineCrossesRow48) {
  PanelImage white, dark;
  renderGeometryPreview({{line(0, 0, 100, 0)}}, white, dark);
  ASSERT_EQ(white.width, 96);
  const auto pixels = lit(white);
  ASSERT_FALSE(pixels.empty());
  for (const auto& [x, y] : pixels) EXPECT_EQ(y, 48);
  // x = 93 t + 1.5 from t = 0 to 1: columns 1 (1.5 truncated) to 94 (94.5 truncated).
  EXPECT_EQ(pixels.front().first, 1);
  EXPECT_EQ(pixels.back().first, 94);
  EXPECT_EQ(pixels.size(), 94u);
  EXPECT_EQ(white.pixels[48 * 96 + 50], 0xFF000000u);
  EXPECT_EQ(dark.pixels[48 * 96 + 50], 0xFFFFFFFFu);
  EXPECT_EQ(dark.pixels[10 * 96 + 50] >> 24, 0u);  // transparent elsewhere
}

TEST(GeometryChip, ASquareOfSideTenIsItsOutline) {
  PanelImage white, dark;
  renderGeometryPreview(
      {{line(0, 0, 10, 0), line(10, 0, 10, 10), line(10, 10, 0, 10), line(0, 10, 0, 0)}}, white,
      dark);
  const auto pixels = lit(white);
  // Both axes map 9.3 v + 1.5: the outline of columns and rows 1 to 94.
  EXPECT_EQ(pixels.size(), 4u * 94 - 4);
  for (const auto& [x, y] : pixels) {
    EXPECT_TRUE(x == 1 || x == 94 || y == 1 || y == 94) << x << "," << y;
    EXPECT_TRUE(x >= 1 && x <= 94 && y >= 1 && y <= 94) << x << "," << y;
  }
}

TEST(GeometryChip, APointOrNothingLeavesBothChipsClear) {
  for (const auto& geometry : {std::vector<std::vector<PreviewCubic>>{},
                               std::vector<std::vector<PreviewCubic>>{{line(5, 5, 5, 5)}},
                               std::vector<std::vector<PreviewCubic>>{{}}}) {
    PanelImage white, dark;
    renderGeometryPreview(geometry, white, dark);
    EXPECT_TRUE(lit(white).empty());
    EXPECT_TRUE(lit(dark).empty());
    EXPECT_EQ(dark.pixels.size(), 96u * 96);
  }
}

// The pieces' polyline stays within half a pixel of the curve (dense samples, a second
// evaluation of the cubic by de Casteljau's construction).
TEST(GeometryChip, FlatteningKeepsWithinHalfAPixel) {
  const PreviewCubic arc{HostRealPoint{0, 0}, HostRealPoint{0, 50}, HostRealPoint{40, 90},
                         HostRealPoint{90, 90}};
  std::vector<double> ts{0};
  flattenBezierSegment(arc, 0, 1, 10, ts, 0.5);
  ASSERT_GT(ts.size(), 3u);
  EXPECT_EQ(ts.back(), 1.0);
  const auto casteljau = [&arc](double t) {
    auto lerp = [t](HostRealPoint a, HostRealPoint b) {
      return HostRealPoint{a.h + t * (b.h - a.h), a.v + t * (b.v - a.v)};
    };
    const HostRealPoint a = lerp(arc[0], arc[1]), b = lerp(arc[1], arc[2]),
                        c = lerp(arc[2], arc[3]);
    return lerp(lerp(a, b), lerp(b, c));
  };
  for (size_t i = 1; i < ts.size(); ++i) {
    const HostRealPoint p = casteljau(ts[i - 1]), q = casteljau(ts[i]);
    for (int k = 0; k <= 50; ++k) {
      const double t = ts[i - 1] + (ts[i] - ts[i - 1]) * k / 50;
      const HostRealPoint c = casteljau(t);
      const double dx = q.h - p.h, dy = q.v - p.v;
      const double len = std::hypot(dx, dy);
      const double d = len == 0 ? std::hypot(c.h - p.h, c.v - p.v)
                                : std::fabs(dy * (c.h - p.h) - dx * (c.v - p.v)) / len;
      EXPECT_LE(d, 0.5);
    }
  }
}

TEST(RasterCopy, PixelsGoCentredWithTheirBytesTurnedAround) {
  // Two by two pixels, A R G B each: opaque red, opaque white; transparent black, white.
  const uint8_t raster[] = {255, 255, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255};
  PanelImage image;
  EXPECT_FALSE(copyPixelsToPreview(raster, 2, 2, 8, image, 4));
  ASSERT_EQ(image.pixels.size(), 16u);
  EXPECT_EQ(image.pixels[1 * 4 + 1], 0xFFFF0000u);
  EXPECT_EQ(image.pixels[1 * 4 + 2], 0xFFFFFFFFu);
  EXPECT_EQ(image.pixels[2 * 4 + 1], 0u);
  EXPECT_EQ(image.pixels[0], 0u);
  EXPECT_EQ(image.pixels[15], 0u);
  // White and transparent pixels alone are near white; a larger raster is cut to the edge.
  const uint8_t light[] = {255, 255, 255, 254, 0, 10, 10, 10};
  EXPECT_TRUE(copyPixelsToPreview(light, 2, 1, 8, image, 1));
  EXPECT_EQ(image.pixels.size(), 1u);
  EXPECT_EQ(image.pixels[0], 0xFFFFFFFEu);
  // The line lies at R + G + B = 756: at it near white, one below it not; a pixel's alpha
  // of 1 already counts.
  const uint8_t at[] = {255, 252, 252, 252};
  const uint8_t below[] = {1, 251, 252, 252};
  EXPECT_TRUE(copyPixelsToPreview(at, 1, 1, 4, image, 1));
  EXPECT_FALSE(copyPixelsToPreview(below, 1, 1, 4, image, 1));
  // An odd room is halved down: one pixel in an edge of 4 goes to column and row 1.
  EXPECT_FALSE(copyPixelsToPreview(raster, 1, 1, 4, image, 4));
  EXPECT_EQ(image.pixels[1 * 4 + 1], 0xFFFF0000u);
}

}  // namespace
