// What an art tree holds (its types and colour content) and an image's histograms, on
// images whose pixels are written here so that every bin's count is known.
#include <gtest/gtest.h>

#include <vector>

#include "AdjustFixture.h"
#include "RasterImages.h"
#include "host/ColorSuites.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/ArtContents.h"

namespace {

using qxadjust::Histograms;
namespace content = qxadjust::content;

class ArtContents : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, rows());
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> rows() {
    return {
        {HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)},
        {HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
         hostSuiteSlot(&sAICustomColor)},
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)},
    };
  }
  // An image of the space whose pixel (x, y) holds pixel(x, y) (bytes in stored order).
  template <class Pixel>
  HostArtHandle image(int32_t w, int32_t h, int16_t space, int16_t bytes, Pixel pixel,
                      HostArtHandle inside = nullptr) {
    HostArtHandle r = newArt(hostart::kRaster, inside);
    adjusttest::fillRaster(r, w, h, space, bytes, pixel);
    return r;
  }

  qxadjust::AdjustContext context;
};

TEST_F(ArtContents, HistogramsCountEveryChannelsValues) {
  // 100 x 100 (read in tiles): red is the column, green the row, blue 7.
  HostArtHandle rgb = image(100, 100, hostraster::kRGB, 3, [](int32_t x, int32_t y, uint8_t* p) {
    p[0] = static_cast<uint8_t>(x);
    p[1] = static_cast<uint8_t>(y);
    p[2] = 7;
  });
  Histograms h{};
  ASSERT_TRUE(qxadjust::rasterHistogram(context, rgb, h));
  EXPECT_EQ(h[1][42], 100);
  EXPECT_EQ(h[2][99], 100);
  EXPECT_EQ(h[3][7], 10000);
  EXPECT_EQ(h[1][100], 0);
  EXPECT_EQ(h[0][7], 100 + 100 + 10000);
  EXPECT_EQ(h[4][7], 0);

  // CMYK counts ink; alpha weighs a pixel, and a transparent one is not counted.
  HostArtHandle cmyk =
      image(10, 10, hostraster::kCMYK | hostraster::kAlpha, 5, [](int32_t x, int32_t, uint8_t* p) {
        p[0] = x < 5 ? 0 : 51;  // alpha 0 or 0.2
        p[1] = 10;
        p[2] = p[3] = p[4] = 0;
      });
  ASSERT_TRUE(qxadjust::rasterHistogram(context, cmyk, h));
  EXPECT_NEAR(h[1][245], 50 * 0.2, 1e-9);
  EXPECT_NEAR(h[4][255], 50 * 0.2, 1e-9);
  EXPECT_NEAR(h[0][255], 3 * 50 * 0.2, 1e-9);
  EXPECT_EQ(h[1][10], 0);

  HostArtHandle clear =
      image(60, 60, hostraster::kRGB | hostraster::kAlpha, 4,
            [](int32_t, int32_t, uint8_t* p) { p[0] = 0, p[1] = p[2] = p[3] = 9; });
  ASSERT_TRUE(qxadjust::rasterHistogram(context, clear, h));
  for (const auto& channel : h)
    for (double bin : channel) ASSERT_EQ(bin, 0);
}

TEST_F(ArtContents, TypesAndColourContentOfATree) {
  HostArtHandle group = newArt(hostart::kGroup);
  auto opaque = [](int32_t, int32_t, uint8_t* p) { p[0] = p[1] = p[2] = 128; };
  image(4, 4, hostraster::kRGB, 3, opaque, group);
  image(4, 4, hostraster::kRGB, 3, opaque, group);
  uint16_t types = 0, colors = 0;
  qxadjust::classifyArtContents(context, group, types, colors);
  EXPECT_EQ(types, (1u << (hostart::kGroup - 1)) | (1u << (hostart::kRaster - 1)));
  EXPECT_EQ(colors, content::kRgbImage);

  // A compound path is not looked into; a spot colour painted inside a group is reported
  // and kept once among the used spot colours.
  HostArtHandle compound = newArt(hostart::kCompoundPath);
  newPath({{0, 0}, {10, 0}, {10, 10}}, true, compound);
  types = colors = 0;
  qxadjust::classifyArtContents(context, compound, types, colors);
  EXPECT_EQ(types, 1u << (hostart::kCompoundPath - 1));

  const HostCustomColor gold{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 0.2, 0.8, 0}};
  HostCustomColorHandle spot = nullptr;
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"Gold");
  ASSERT_EQ(sAICustomColor->NewCustomColor(&gold, name.get(), &spot), 0);
  HostArtHandle painted = newArt(hostart::kGroup);
  for (int i = 0; i < 2; ++i) {
    HostArtHandle path = newPath({{0, 0}, {10, 0}, {10, 10}}, true, painted);
    HostPathStyle style{};
    style.fillPaint = 1;
    style.fill.color.kind = colorkind::kCustom;
    style.fill.color.c.custom = {spot, 0};
    ASSERT_EQ(sAIPathStyle->SetPathStyle(path, &style), 0);
  }
  types = colors = 0;
  qxadjust::classifyArtContents(context, painted, types, colors);
  EXPECT_EQ(colors & content::kSpotColor, content::kSpotColor);
  EXPECT_EQ(types, (1u << (hostart::kGroup - 1)) | (1u << (hostart::kPath - 1)));
  ASSERT_EQ(context.usedSpotColors.size(), 1u);
  EXPECT_EQ(context.usedSpotColors[0], spot);
}

}  // namespace
