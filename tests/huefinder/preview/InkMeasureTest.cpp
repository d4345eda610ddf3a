// Ink coverage measured over the headless host's printing plates: the channels, their names
// and sums against the squares' geometric areas, the coverage of a pixel by hand, the
// document left as it was, and the heat map's bytes worked out from the level set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "HuefinderFixture.h"
#include "huefinder/preview/InkCoverage.h"
#include "huefinder/preview/InkLevels.h"
#include "huefinder/preview/InkMeasure.h"
#include "huefinder/preview/OutputPreview.h"
#include "plugin_base/TextHelpers.h"

namespace {

class InkMeasureTest : public huefindertest::HuefinderTest {
 protected:
  void SetUp() override {
    HuefinderTest::SetUp();
    acquire(huefinder::sHuefinderColorSpace);
    acquire(sAIRealMath);
    acquire(sAIUndo);
  }
  void TearDown() override {
    huefinder::sHuefinderColorSpace = nullptr;
    sAIRealMath = nullptr;
    sAIUndo = nullptr;
    HuefinderTest::TearDown();
  }
  HostArtHandle square(double x, double y, double side, const HostColor& fill, bool overprint) {
    HostArtHandle a = newSquare(x, y, side);
    HostPathStyle style{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &style, nullptr), 0);
    style.fillPaint = 1;
    style.strokePaint = 0;
    style.fill.color = fill;
    style.fill.overprint = overprint ? 1 : 0;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &style), 0);
    return a;
  }
  static HostColor cmyk(double c, double m, double y, double k) {
    HostColor out{colorkind::kFour, {}};
    out.c.four = {c, m, y, k};
    return out;
  }
  int32_t layerCount() {
    int32_t n = 0;
    EXPECT_EQ(huefinder::sHuefinderLayer->CountLayers(&n), 0);
    return n;
  }
  // The 200 x 200 page: cyan and black on the lower left square, the spot on the upper
  // right one, magenta overprinting paper on the lower right.
  HostCustomColorHandle paintPage() {
    const HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 0.5, 0}};
    EXPECT_EQ(sAICustomColor->NewCustomColor(
                  &def, pluginbase::HostString::fromUTF16(u"Signal").get(), &signal),
              0);
    HostColor spot{colorkind::kCustom, {}};
    spot.c.custom = {signal, 0};
    square(0, 0, 100, cmyk(1, 0, 0, 1), false);
    square(100, 100, 100, spot, false);
    square(150, 0, 50, cmyk(0, 1, 0, 0), true);
    return signal;
  }

  huefinder::SOutputPreview preview;
  HostCustomColorHandle signal = nullptr;
};

TEST_F(InkMeasureTest, EveryPlateIsSummedNamedAndTheDocumentLeftAsItWas) {
  paintPage();
  const int32_t layersBefore = layerCount();
  ASSERT_TRUE(huefinder::measureInkCoverage(preview, -1, true));
  const huefinder::CoverageMeasurement& m = preview.measurement();
  // 200 points square is under 512: ceil(512 / 200 x 72) = 185 pixels an inch, read back
  // from the raster's matrix.
  EXPECT_NEAR(m.resolution, 185, 1e-9);
  const double scale = 185.0 / 72;  // pixels a point
  EXPECT_EQ(m.width(), static_cast<int32_t>(std::ceil(200 * scale)));
  EXPECT_EQ(m.height(), m.width());
  EXPECT_EQ(m.totalUnits, static_cast<uint64_t>(m.width()) * m.height() * 255);
  EXPECT_EQ(preview.levelsOfProfile()[3], 5.0);
  ASSERT_EQ(m.channels.size(), 5u);
  const char16_t* names[] = {u"Process Cyan", u"Process Magenta", u"Process Yellow",
                             u"Process Black", u"Signal"};
  // Square points of full ink per plate (255 units a pixel).
  const double areas[] = {10000, 2500, 0, 10000, 10000};
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(m.channels[k].name, names[k]);
    const double area = m.channels[k].sum / 255.0 / (scale * scale);
    // Pixels are taken at their centres: at most one pixel row more or less on each side.
    const double side = std::sqrt(areas[k]);
    EXPECT_NEAR(area, areas[k], side > 0 ? 2 * side / scale + 1 : 0) << k;
    EXPECT_EQ(m.channels[k].sum % 255, 0u) << k;  // no antialiasing: whole ink
  }
  EXPECT_EQ(m.channels[4].custom, signal);
  EXPECT_EQ(m.channels[0].custom, nullptr);
  // Cyan and black on one pixel: 510 units.
  const auto at = [&](double x, double y) {
    const size_t col = static_cast<size_t>(x * scale), row = static_cast<size_t>((200 - y) * scale);
    return m.coverage[row * static_cast<size_t>(m.width()) + col];
  };
  EXPECT_EQ(at(50, 50), 510);
  EXPECT_EQ(at(150, 150), 255);
  EXPECT_EQ(at(175, 25), 255);
  EXPECT_EQ(at(50, 150), 0);
  // No layer and no raster left behind.
  EXPECT_EQ(layerCount(), layersBefore);

  // One channel only: black.
  ASSERT_TRUE(huefinder::measureInkCoverage(preview, 3, false));
  EXPECT_EQ(preview.measurement().channels.size(), 5u);
  EXPECT_EQ(at(50, 50), 255);
  EXPECT_EQ(at(150, 150), 0);
}

TEST_F(InkMeasureTest, TheHeatMapColoursEachPixelByItsBand) {
  paintPage();
  ASSERT_TRUE(huefinder::measureInkCoverage(preview, -1, true));
  const int32_t layersBefore = layerCount();
  const huefinder::InkLevelSet set = huefinder::defaultInkLevels().composite;
  ASSERT_TRUE(huefinder::drawCoverageHeatMap(preview, set, false));
  EXPECT_EQ(layerCount(), layersBefore + 1);
  HostLayerHandle top = nullptr;
  HostArtHandle group = nullptr, art = nullptr;
  ASSERT_EQ(huefinder::sHuefinderLayer->GetFirstLayer(&top), 0);
  ASSERT_EQ(sAIArt->GetFirstArtOfLayer(top, &group), 0);
  ASSERT_EQ(sAIArt->GetArtFirstChild(group, &art), 0);
  HostRasterRecord info{};
  ASSERT_EQ(sAIRaster->GetRasterInfo(art, &info), 0);
  const huefinder::CoverageMeasurement& m = preview.measurement();
  ASSERT_EQ(info.bounds.right, m.width());
  ASSERT_EQ(info.bitsPerPixel, 32);
  const double scale = 185.0 / 72;
  const auto pixel = [&](double x, double y) {
    const int32_t col = static_cast<int32_t>(x * scale),
                  row = static_cast<int32_t>((200 - y) * scale);
    uint8_t bytes[4] = {};
    const HostSlice one{row, col, row + 1, col + 1, 0, 4};
    const HostSlice into{0, 0, 1, 1, 0, 4};
    HostTile tile{bytes, into, 4, 4, {0, 1, 2, 3, 0, 0, 0, 0}};
    EXPECT_EQ(sAIRaster->GetRasterTile(art, &one, &tile, &into), 0);
    return std::vector<int>(bytes, bytes + 4);
  };
  // 510 units under the first level (2.5 x 255 = 637): entry 510 x 255 / 637 = 204 of band
  // 0, which runs from no ink to black trunc(0.5 x 255) = 127: 204 x 127 / 256 = 101.
  EXPECT_EQ(pixel(50, 50), (std::vector<int>{0, 0, 0, 101}));
  // 255 units: entry 102, black 102 x 127 / 256 = 50.
  EXPECT_EQ(pixel(150, 150), (std::vector<int>{0, 0, 0, 50}));
  EXPECT_EQ(pixel(50, 150), (std::vector<int>{0, 0, 0, 0}));
}

// Every pixel of the heat map is its coverage's entry of the table, whatever tile it falls
// in: one tile (50 x 40), and tiles of 64 columns over 200 x 100 pixels; coverage from paper
// to over 400 % and the held 0xFFFF, the levels' colours plain and blended.
TEST_F(InkMeasureTest, EveryHeatMapPixelTakesItsCoveragesEntry) {
  const huefinder::InkLevelSet set = huefinder::defaultInkLevels().composite;
  const huefinder::HeatMapThresholds t = huefinder::heatMapThresholds(set);
  for (const auto& [w, h, blend] : {std::tuple{50, 40, false}, std::tuple{200, 100, true}}) {
    huefinder::CoverageMeasurement& m = preview.measurement();
    m.bounds = HostPixelRect{0, 0, w, h};
    m.matrix = HostRealMatrix{1, 0, 0, -1, 0, 200};
    m.coverage.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < m.coverage.size(); ++i)
      m.coverage[i] = i % 97 == 0 ? 0xFFFF : static_cast<uint16_t>((i * 2654435761u >> 20) % 1300);
    ASSERT_TRUE(huefinder::drawCoverageHeatMap(preview, set, blend));
    HostLayerHandle top = nullptr;
    HostArtHandle group = nullptr, art = nullptr;
    ASSERT_EQ(huefinder::sHuefinderLayer->GetFirstLayer(&top), 0);
    ASSERT_EQ(sAIArt->GetFirstArtOfLayer(top, &group), 0);
    ASSERT_EQ(sAIArt->GetArtFirstChild(group, &art), 0);
    std::vector<uint8_t> bytes(m.coverage.size() * 4);
    const HostSlice all{0, 0, h, w, 0, 4};
    HostTile tile{bytes.data(), all, w * 4, 4, {0, 1, 2, 3, 0, 0, 0, 0}};
    ASSERT_EQ(sAIRaster->GetRasterTile(art, &all, &tile, &all), 0);
    const auto table = huefinder::heatMapTable(set, blend);
    size_t wrong = 0;
    for (size_t i = 0; i < m.coverage.size() && wrong < 5; ++i) {
      const auto& want = table[huefinder::heatMapEntry(m.coverage[i], t)];
      if (!std::equal(want.begin(), want.end(), bytes.begin() + static_cast<long>(i * 4))) {
        ADD_FAILURE() << w << " x " << h << ": pixel " << i << " of coverage " << m.coverage[i];
        ++wrong;
      }
    }
    ASSERT_EQ(huefinder::sHuefinderLayer->DeleteLayer(top), 0);
  }
}

}  // namespace
