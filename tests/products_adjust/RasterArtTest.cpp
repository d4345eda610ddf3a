// Raster art through the engine with an adjuster whose pixel work is a closed form
// (light inverted, or left alone): tiles, conversions to the document's model, colourised
// grey images, a spot fill's own curve and one-bit masks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <lodepng.h>

#include "AdjustFixture.h"
#include "HostColors.h"
#include "RasterImages.h"
#include "TempFolder.h"
#include "TestAdjuster.h"
#include "host/ColorSuites.h"
#include "host/EffectSuites.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/RasterArt.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Placed.h"

namespace {

using qxadjust::DocumentColorModel;
using qxadjust::rasterTileSize;

// Inverts light in every space (CMYK ink likewise), or leaves pixels as they are; keeps
// the spaces and tiles it was handed.
class PixelAdjuster : public adjusttest::TestAdjuster {
 public:
  using TestAdjuster::TestAdjuster;
  bool rasterColorSpace(int16_t& code) override {
    if (code == qxadjust::rastercode::kMaskBitmap && maskToGray) code = qxadjust::rastercode::kGray;
    asked.push_back(code);
    return accept;
  }
  bool adjustPixels(int32_t space, uint8_t* pixels, size_t count, size_t bytes, int32_t) override {
    if (pixels == nullptr) return true;
    spaces.push_back(space);
    tiles.push_back(count);
    seen.insert(seen.end(), pixels, pixels + bytes);
    if (invert)
      for (size_t i = 0; i < bytes; ++i) pixels[i] = static_cast<uint8_t>(255 - pixels[i]);
    return true;
  }
  bool adjustSpotTint(HostCustomColorHandle, double&) override { return spotCurve; }
  // Four-colour inks squared (a curve no straight line follows), or all inks taken away.
  bool adjustColorValues(HostColor& c) override {
    if (c.kind != colorkind::kFour) return TestAdjuster::adjustColorValues(c);
    auto& f = c.c.four;
    if (noInk) f = {0, 0, 0, 0};
    else f = {f.cyan * f.cyan, f.magenta * f.magenta, f.yellow * f.yellow, f.black * f.black};
    return true;
  }
  bool accept = true, invert = true, maskToGray = false, spotCurve = false, noInk = false;
  std::vector<int16_t> asked;
  std::vector<int32_t> spaces;
  std::vector<size_t> tiles;
  std::vector<uint8_t> seen;  // the bytes handed to adjustPixels, tile after tile
};

class RasterArtTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
    adjuster.walkArt = true;
    adjuster.beginGo();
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
        {HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
         hostSuiteSlot(&sAIColorConversion)},
    };
  }
  // An image whose pixel i (rows from the top) holds pixel(i) (the host's bytes: grey as ink).
  template <class Pixel>
  HostArtHandle image(int32_t w, int32_t h, int16_t space, int16_t bytes, Pixel pixel,
                      HostArtHandle inside = nullptr) {
    HostArtHandle r = newArt(hostart::kRaster, inside);
    adjusttest::fillRaster(r, w, h, space, bytes,
                           [&](int32_t x, int32_t y, uint8_t* p) { pixel(y * w + x, p); });
    return r;
  }
  std::vector<uint8_t> pixels(HostArtHandle r) {
    HostRasterRecord record{};
    EXPECT_EQ(sAIRaster->GetRasterInfo(r, &record), 0);
    const int32_t w = record.bounds.right, h = record.bounds.bottom, n = record.bitsPerPixel / 8;
    std::vector<uint8_t> data(static_cast<size_t>(w) * h * n);
    const HostSlice slice{0, 0, h, w, 0, n};
    HostTile tile{data.data(), slice, w * n, n, {0, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(sAIRaster->GetRasterTile(r, &slice, &tile, &slice), 0);
    return data;
  }
  int16_t spaceOf(HostArtHandle r) {
    HostRasterRecord record{};
    EXPECT_EQ(sAIRaster->GetRasterInfo(r, &record), 0);
    return record.colorSpace;
  }
  void fill(HostArtHandle art, const HostColor& color, bool overprint = false) {
    HostPathStyle style{};
    ASSERT_EQ(sAIPathStyle->GetPathStyle(art, &style, nullptr), 0);
    style.fillPaint = 1;
    style.fill.color = color;
    style.fill.overprint = overprint;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &style), 0);
  }
  HostColor fillOf(HostArtHandle art) {
    HostPathStyle style{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(art, &style, nullptr), 0);
    return style.fillPaint ? style.fill.color : HostColor{colorkind::kNone, {}};
  }
  HostColor spot(const char* name, double tint) {
    return adjusttest::customColor(
        name, {hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 0, 0}}, tint);
  }
  // The host's own conversion of one run of pixels, the oracle of converted images.
  std::vector<uint8_t> converted(int32_t from, const std::vector<uint8_t>& in, int32_t to,
                                 int32_t count) {
    std::vector<uint8_t> out(static_cast<size_t>(count) * hostcolor::componentCount(to));
    const HostColorConvertOptions o{hostcolor::kPurposeExport};
    EXPECT_EQ(
        sAIColorConversion->ConvertImageColor(from, in.data(), to, out.data(), count, &o, nullptr),
        0);
    return out;
  }

  qxadjust::AdjustContext context;
  PixelAdjuster adjuster{context};
};

TEST(RasterTiles, TileRule) {
  struct Case {
    int32_t w, h, rows, columns;
  } cases[] = {
      {64, 64, 64, 64},  // 4096 pixels: one tile
      {100, 50, 50, 64},  // 5000: rows of 50, 64 columns (and a rest of 36)
      {40, 200, 64, 40},  // a band of 64 x 40 fits
      {4000, 1, 1, 4000},  // one row of 4000: one tile
      {5000, 1, 1, 64},  // a row too long for a tile
  };
  for (const Case& c : cases) {
    const qxadjust::TileSize t = rasterTileSize(c.w, c.h);
    EXPECT_EQ(t.rows, c.rows) << c.w << "x" << c.h;
    EXPECT_EQ(t.columns, c.columns) << c.w << "x" << c.h;
  }
}

// The walk over the tiles, counted pixel by pixel: every pixel once, no tile past 4096
// pixels or 64 a side (when the image has more than 4096), rows of tiles from the top and
// each row from the left.
TEST(RasterTiles, TheWalkCoversEveryPixelOnceInOrder) {
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1},    {64, 64},  {65, 64},  {64, 65},
                                               {100, 50}, {40, 200}, {5000, 1}, {130, 129},
                                               {4096, 1}, {1, 4097}};
  for (auto [w, h] : sizes) {
    std::vector<int> hits(static_cast<size_t>(w) * h, 0);
    int32_t lastTop = -1, lastLeft = -1;
    for (const qxadjust::RasterTile& t : qxadjust::rasterTiles(w, h)) {
      EXPECT_LE(t.pixels(), 4096) << w << "x" << h;
      if (static_cast<int64_t>(w) * h > 4096) {
        EXPECT_LE(t.width(), 64) << w << "x" << h;
        EXPECT_LE(t.height(), 64) << w << "x" << h;
      }
      EXPECT_TRUE(t.top > lastTop || (t.top == lastTop && t.left > lastLeft)) << w << "x" << h;
      lastTop = t.top;
      lastLeft = t.left;
      for (int32_t y = t.top; y < t.bottom; ++y)
        for (int32_t x = t.left; x < t.right; ++x) ++hits[static_cast<size_t>(y) * w + x];
    }
    EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), static_cast<long>(hits.size()))
        << w << "x" << h;
  }
  EXPECT_TRUE(qxadjust::rasterTiles(0, 10).empty());
  EXPECT_TRUE(qxadjust::rasterTiles(10, -1).empty());
}

TEST_F(RasterArtTest, GreyTilesOfAHundredByFiftyAreReadAsLight) {
  // The host's grey is ink; the adjuster sees light and inverts it.
  HostArtHandle art = image(100, 50, hostraster::kGrey, 1,
                            [](int32_t i, uint8_t* p) { p[0] = static_cast<uint8_t>(i % 7); });
  context.documentColorModel = DocumentColorModel::Rgb;
  ASSERT_TRUE(adjuster.adjustArt(art));
  EXPECT_EQ(adjuster.tiles, (std::vector<size_t>{64 * 50, 36 * 50}));
  EXPECT_EQ(adjuster.spaces, (std::vector<int32_t>{1, 1}));
  const std::vector<uint8_t> after = pixels(art);
  for (int32_t i = 0; i < 100 * 50; ++i) ASSERT_EQ(after[i], 255 - i % 7) << i;
}

TEST_F(RasterArtTest, ImagesTakeTheDocumentsModel) {
  // An RGB image in a CMYK document becomes CMYK even when the adjuster changes nothing.
  const std::vector<uint8_t> rgbBytes = {200, 10, 60, 0, 255, 128};
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle rgb = image(
      2, 1, hostraster::kRGB, 3,
      [&](int32_t i, uint8_t* p) { std::copy_n(&rgbBytes[static_cast<size_t>(i) * 3], 3, p); },
      group);
  context.documentColorModel = DocumentColorModel::Cmyk;
  adjuster.accept = false;
  ASSERT_TRUE(adjuster.adjustArt(group));
  HostArtHandle now = nullptr;
  ASSERT_EQ(sAIArt->GetArtFirstChild(group, &now), 0);
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, rgb);
  HostArtHandle next = now;
  EXPECT_NE(sAIArt->GetArtSibling(now, &next) == 0 && next != nullptr, true);  // the image is gone
  EXPECT_EQ(spaceOf(now), hostraster::kCMYK);
  EXPECT_EQ(pixels(now), converted(hostcolor::kRGB, rgbBytes, hostcolor::kCMYK, 2));
  EXPECT_TRUE(adjuster.spaces.empty());

  // A CMYK image in an RGB document is adjusted in CMYK, then converted.
  const std::vector<uint8_t> cmykBytes = {10, 20, 30, 40, 250, 0, 100, 5};
  HostArtHandle cmyk = image(2, 1, hostraster::kCMYK, 4, [&](int32_t i, uint8_t* p) {
    std::copy_n(&cmykBytes[static_cast<size_t>(i) * 4], 4, p);
  });
  context.documentColorModel = DocumentColorModel::Rgb;
  adjuster.accept = true;
  HostArtHandle handle = cmyk;
  ASSERT_TRUE(adjuster.adjustRasterArt(handle));
  EXPECT_NE(handle, cmyk);
  EXPECT_EQ(adjuster.spaces, (std::vector<int32_t>{4}));
  std::vector<uint8_t> inverted = cmykBytes;
  for (uint8_t& b : inverted) b = static_cast<uint8_t>(255 - b);
  EXPECT_EQ(spaceOf(handle), hostraster::kRGB);
  EXPECT_EQ(pixels(handle), converted(hostcolor::kCMYK, inverted, hostcolor::kRGB, 2));
}

TEST_F(RasterArtTest, SafeCmykRoundTripsEachTileThroughRgb) {
  // Inks no RGB colour gives back unchanged: with Safe CMYK the tables' output (here the
  // pixels as they were) goes to RGB and back.
  const std::vector<uint8_t> inks = {255, 255, 255, 255, 200, 0, 180, 90, 10, 10, 10, 250};
  HostArtHandle art = image(3, 1, hostraster::kCMYK, 4, [&](int32_t i, uint8_t* p) {
    std::copy_n(&inks[static_cast<size_t>(i) * 4], 4, p);
  });
  adjuster.options.safeCMYK = 1;
  adjuster.beginGo();
  adjuster.invert = false;
  ASSERT_TRUE(adjuster.adjustArt(art));
  const std::vector<uint8_t> back = converted(
      hostcolor::kRGB, converted(hostcolor::kCMYK, inks, hostcolor::kRGB, 3), hostcolor::kCMYK, 3);
  ASSERT_NE(back, inks);
  EXPECT_EQ(pixels(art), back);
}

TEST_F(RasterArtTest, ColorizedGreyImages) {
  // Ink levels 0, 51, 255 under a process fill of 40 % cyan.
  const std::vector<uint8_t> ink = {0, 51, 255};
  HostColor cyan{colorkind::kFour, {}};
  cyan.c.four = {0.4, 0, 0, 0};
  HostArtHandle keep =
      image(3, 1, hostraster::kGrey, 1, [&](int32_t i, uint8_t* p) { p[0] = ink[i]; });
  fill(keep, cyan);
  adjuster.options.convertColGrayImg = 0;
  context.documentColorModel = DocumentColorModel::Cmyk;
  ASSERT_TRUE(adjuster.adjustArt(keep));
  EXPECT_EQ(pixels(keep), ink);  // the pixels stay, the fill is adjusted (ink squared)
  EXPECT_NEAR(fillOf(keep).c.four.cyan, 0.16, 1e-12);
  EXPECT_TRUE(adjuster.spaces.empty());

  // Converted: a CMYK image of coverage x cyan, then the tables; its fill removed.
  adjuster.options.convertColGrayImg = 1;
  adjuster.invert = false;
  HostArtHandle art =
      image(3, 1, hostraster::kGrey, 1, [&](int32_t i, uint8_t* p) { p[0] = ink[i]; });
  fill(art, cyan);
  HostArtHandle handle = art;
  ASSERT_TRUE(adjuster.adjustRasterArt(handle));
  ASSERT_NE(handle, art);
  EXPECT_EQ(spaceOf(handle), hostraster::kCMYK);
  const std::vector<uint8_t> out = pixels(handle);
  for (size_t i = 0; i < ink.size(); ++i) {
    EXPECT_EQ(out[4 * i], static_cast<uint8_t>(ink[i] * 0.4)) << i;
    EXPECT_EQ(out[4 * i + 1] + out[4 * i + 2] + out[4 * i + 3], 0) << i;
  }
  EXPECT_EQ(fillOf(handle).kind, colorkind::kNone);
  EXPECT_EQ(adjuster.spaces, (std::vector<int32_t>{4}));
}

TEST_F(RasterArtTest, ASpotFillWithItsOwnCurve) {
  // Spot at tint 0.5 (strength c = 0.5) with squared inks: strengths (k c)^2 for ink k,
  // the strongest c^2 = 0.25 becomes the fill's; the pixels carry k^2.
  adjuster.spotCurve = true;
  HostArtHandle art = image(256, 1, hostraster::kGrey, 1,
                            [](int32_t i, uint8_t* p) { p[0] = static_cast<uint8_t>(i); });
  fill(art, spot("Curve Spot", 0.5));
  ASSERT_TRUE(adjuster.adjustArt(art));
  EXPECT_NEAR(fillOf(art).c.custom.tint, 0.75, 1e-6);
  const std::vector<uint8_t> out = pixels(art);
  for (int k = 0; k < 256; ++k) {
    const double expected = 255.0 * (k / 255.0) * (k / 255.0);
    ASSERT_NEAR(out[static_cast<size_t>(k)], expected, 1.0) << k;
  }

  // Every tint adjusted to no ink: every pixel no ink, the fill at tint 1.
  adjuster.noInk = true;
  HostArtHandle gone = image(16, 1, hostraster::kGrey, 1,
                             [](int32_t i, uint8_t* p) { p[0] = static_cast<uint8_t>(i * 16); });
  fill(gone, spot("Empty Spot", 0.2));
  ASSERT_TRUE(adjuster.adjustArt(gone));
  EXPECT_EQ(fillOf(gone).c.custom.tint, 1.0);
  EXPECT_EQ(pixels(gone), std::vector<uint8_t>(16, 0));
}

TEST_F(RasterArtTest, OneBitMasksKeepTheirTransparency) {
  // A 10 x 1 mask, bits 1 at even columns: in grey it becomes alpha grey, black where set
  // and transparent elsewhere; the adjuster then inverts light and alpha is left.
  HostArtHandle art = newArt(hostart::kRaster);
  HostRasterRecord record{
      qxadjust::rasterflag::kMask, {0, 0, 10, 1}, 2, hostraster::kGrey, 1, hostraster::kGrey};
  ASSERT_EQ(sAIRaster->SetRasterInfo(art, &record), 0);
  std::vector<uint8_t> bits = {0xAA, 0x80};  // columns 0, 2, 4, 6, 8
  const HostSlice slice{0, 0, 1, 10, 0, 1};
  HostTile tile{bits.data(), slice, 2, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
  ASSERT_EQ(sAIRaster->SetRasterTile(art, &slice, &tile, &slice), 0);
  adjuster.maskToGray = true;
  HostArtHandle handle = art;
  ASSERT_TRUE(adjuster.adjustRasterArt(handle));
  ASSERT_NE(handle, art);
  EXPECT_EQ(spaceOf(handle), hostraster::kGrey | hostraster::kAlpha);
  EXPECT_EQ(adjuster.spaces, (std::vector<int32_t>{1}));
  const std::vector<uint8_t> out = pixels(handle);
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(out[2 * x], x % 2 == 0 ? 255 : 0) << x;  // alpha
    EXPECT_EQ(out[2 * x + 1], 0) << x;  // black (ink 255) inverted to white
  }
}

TEST_F(RasterArtTest, WhiteImages) {
  HostArtHandle white = image(70, 70, hostraster::kGrey, 1, [](int32_t, uint8_t* p) { p[0] = 0; });
  EXPECT_TRUE(qxadjust::rasterIsWhite(context, white));
  HostArtHandle dot =
      image(70, 70, hostraster::kGrey, 1, [](int32_t i, uint8_t* p) { p[0] = i == 4899 ? 1 : 0; });
  EXPECT_FALSE(qxadjust::rasterIsWhite(context, dot));
  // Ink under transparent pixels is not looked at.
  HostArtHandle clear =
      image(3, 1, hostraster::kGrey | hostraster::kAlpha, 2,
            [](int32_t i, uint8_t* p) { p[0] = i == 1 ? 0 : 255, p[1] = i == 1 ? 200 : 0; });
  EXPECT_TRUE(qxadjust::rasterIsWhite(context, clear));
}

}  // namespace

namespace {

class AutoRasterizeTest : public RasterArtTest {
 protected:
  void SetUp() override {
    RasterArtTest::SetUp();
    adjuster.options.autoRasterize = 1;
    HostDictionaryRef document = nullptr;
    ASSERT_EQ(sAIDocument->GetDictionary(&document), 0);
    sAIDictionary->DeleteEntry(document, key("AI Auto Rasterize"));
    sAICountedObject->Release(document);
    adjuster.beginGo();
  }
  std::vector<HostArtHandle> children(HostArtHandle group) {
    std::vector<HostArtHandle> out;
    HostArtHandle c = nullptr;
    sAIArt->GetArtFirstChild(group, &c);
    while (c) {
      out.push_back(c);
      if (sAIArt->GetArtSibling(c, &c) != 0) break;
    }
    return out;
  }
  int16_t typeOf(HostArtHandle a) {
    int16_t t = -1;
    EXPECT_EQ(sAIArt->GetArtType(a, &t), 0);
    return t;
  }
};

TEST_F(AutoRasterizeTest, SettingsWithoutAndWithTheDocumentsEntry) {
  const qxadjust::AutoRasterizeSettings& s = context.rasterize;
  EXPECT_EQ(s.settings.type, 2);
  EXPECT_EQ(s.settings.resolution, 72.0);
  EXPECT_EQ(s.settings.antialiasing, 0);
  EXPECT_EQ(s.settings.options, 0x220);
  EXPECT_EQ(s.settings.colorConvert, 0);
  EXPECT_EQ(s.padding, 0.0);
  EXPECT_FALSE(s.createMask);
  EXPECT_TRUE(s.preserveSpots);

  HostDictionaryRef document = nullptr, entry = nullptr;
  ASSERT_EQ(sAIDocument->GetDictionary(&document), 0);
  ASSERT_EQ(sAIDictionary->CreateDictionary(&entry), 0);
  sAIDictionary->SetIntegerEntry(entry, key("colr"), 4);
  sAIDictionary->SetIntegerEntry(entry, key("dpi."), 150);
  sAIDictionary->SetBooleanEntry(entry, key("alis"), 1);
  sAIDictionary->SetRealEntry(entry, key("padd"), 12.5);
  sAIDictionary->SetBooleanEntry(entry, key("spot"), 0);
  ASSERT_EQ(sAIDictionary->SetDictionaryEntry(document, key("AI Auto Rasterize"), entry), 0);
  sAICountedObject->Release(entry);
  sAICountedObject->Release(document);
  adjuster.beginGo();
  EXPECT_EQ(s.settings.type, 4);
  EXPECT_EQ(s.settings.resolution, 150.0);
  EXPECT_EQ(s.settings.antialiasing, 2);
  EXPECT_EQ(s.padding, 12.5);
  EXPECT_FALSE(s.createMask);  // absent: stays off
  EXPECT_FALSE(s.preserveSpots);
}

TEST_F(AutoRasterizeTest, AFilterRasterizesEachObjectButNotALayersTopGroup) {
  // Two black squares on the layer; the filter reaches the layer's group first.
  HostArtHandle a = newSquare(10, 10, 10), b = newSquare(40, 40, 10);
  HostArtHandle layerGroup = nullptr;
  ASSERT_EQ(sAIArt->GetArtParent(a, &layerGroup), 0);
  context.run.runningAsFilter = true;
  ASSERT_TRUE(adjuster.adjustArt(layerGroup));
  std::vector<HostArtHandle> now = children(layerGroup);
  ASSERT_EQ(now.size(), 2u);
  for (HostArtHandle r : now) {
    ASSERT_EQ(typeOf(r), hostart::kRaster);
    EXPECT_NE(r, a);
    EXPECT_NE(r, b);
    // Grey with alpha (type 2, transparent), 72 ppi: 10 x 10 pixels of black, inverted.
    EXPECT_EQ(spaceOf(r), hostraster::kGrey | hostraster::kAlpha);
    const std::vector<uint8_t> px = pixels(r);
    ASSERT_EQ(px.size(), 200u);
    for (size_t i = 0; i < 100; ++i) {
      ASSERT_EQ(px[2 * i], 255) << i;
      ASSERT_EQ(px[2 * i + 1], 0) << i;  // white ink
    }
  }
}

TEST_F(AutoRasterizeTest, ALiveEffectRasterizesAGroupsContentsInside) {
  HostArtHandle group = newArt(hostart::kGroup);
  newSquare(10, 10, 10, group);
  newSquare(30, 10, 10, group);
  HostLiveEffectGoMessage message{};
  message.art = group;
  ASSERT_EQ(adjuster.adjustArtTree(&message), 1);
  const std::vector<HostArtHandle> now = children(group);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(typeOf(now[0]), hostart::kRaster);
  HostRasterRecord record{};
  ASSERT_EQ(sAIRaster->GetRasterInfo(now[0], &record), 0);
  EXPECT_EQ(record.bounds.right, 30);
  EXPECT_EQ(record.bounds.bottom, 10);
}

}  // namespace

namespace {
TEST_F(AutoRasterizeTest, WithAMaskAskedForThePathStaysAndClipsItsRaster) {
  // "mask" on: the square stays, as the clipping path of a group around its adjusted raster.
  HostDictionaryRef document = nullptr, entry = nullptr;
  ASSERT_EQ(sAIDocument->GetDictionary(&document), 0);
  ASSERT_EQ(sAIDictionary->CreateDictionary(&entry), 0);
  sAIDictionary->SetBooleanEntry(entry, key("mask"), 1);
  ASSERT_EQ(sAIDictionary->SetDictionaryEntry(document, key("AI Auto Rasterize"), entry), 0);
  sAICountedObject->Release(entry);
  sAICountedObject->Release(document);
  adjuster.beginGo();
  ASSERT_TRUE(context.rasterize.createMask);

  HostArtHandle square = newSquare(10, 10, 10);
  HostArtHandle layerGroup = nullptr;
  ASSERT_EQ(sAIArt->GetArtParent(square, &layerGroup), 0);
  context.run.runningAsFilter = true;
  ASSERT_TRUE(adjuster.adjustArt(square));
  const std::vector<HostArtHandle> now = children(layerGroup);
  ASSERT_EQ(now.size(), 1u);
  ASSERT_EQ(typeOf(now[0]), hostart::kGroup);
  const std::vector<HostArtHandle> inside = children(now[0]);
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_NE(std::find(inside.begin(), inside.end(), square), inside.end());
  EXPECT_TRUE(sAIArt->IsArtClipping(square));
  const HostArtHandle raster = inside[0] == square ? inside[1] : inside[0];
  ASSERT_EQ(typeOf(raster), hostart::kRaster);
  const std::vector<uint8_t> px = pixels(raster);
  ASSERT_EQ(px.size(), 200u);
  for (size_t i = 0; i < 100; ++i) ASSERT_EQ(px[2 * i + 1], 0) << i;  // adjusted: no ink
}

TEST_F(AutoRasterizeTest, AFilterRasterizesLinkedArtToo) {
  // A 4 x 4 black picture placed at 72 ppi becomes a raster of it, inverted to white.
  qxtest::TempFolder folder("raster-placed");
  const std::filesystem::path file = folder.path() / "black.png";
  const std::vector<unsigned char> black(4 * 4 * 4, 0), opaque = [&] {
    std::vector<unsigned char> p = black;
    for (size_t i = 3; i < p.size(); i += 4) p[i] = 255;
    return p;
  }();
  ASSERT_EQ(lodepng::encode(file.string(), opaque, 4, 4), 0u);
  HostArtHandle placed = newArt(hostart::kPlaced);
  ASSERT_EQ(qxhost::raster::setPlacedFile(qxhost::doc::Model::current(),
                                          qxhost::color::refOf<qxhost::doc::ArtRef>(placed), file),
            0);
  HostArtHandle layerGroup = nullptr;
  ASSERT_EQ(sAIArt->GetArtParent(placed, &layerGroup), 0);
  context.run.runningAsFilter = true;
  ASSERT_TRUE(adjuster.adjustArt(placed));
  const std::vector<HostArtHandle> now = children(layerGroup);
  ASSERT_EQ(now.size(), 1u);
  const HostArtHandle first = now[0];
  EXPECT_EQ(typeOf(first), hostart::kRaster);
  const std::vector<uint8_t> px = pixels(first);
  ASSERT_EQ(px.size(), 32u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(px[2 * i + 1], 0) << i;  // no ink left
}
}  // namespace

namespace {

// Separation and N-channel images, ink by ink: the document's model decides which process
// inks the tables see; every other ink follows what the adjuster does to its custom colour.
class ChannelRasterTest : public RasterArtTest {
 protected:
  void SetUp() override {
    RasterArtTest::SetUp();
    ASSERT_NE(sAdjustColorSpace, nullptr);
    adjuster.spotCurve = true;  // a spot's strength s becomes s * s
    sky = spot("Sky", 0).c.custom.color;
  }
  // A raster of 16 x 1 pixels with alpha (200 everywhere) and these inks; ink k of pixel x
  // holds byte(x, k).
  HostArtHandle inkImage(const std::vector<HostColorant>& inks) {
    HostArtHandle r = newArt(hostart::kRaster);
    const auto channels = static_cast<int16_t>(inks.size() + 1);
    const HostRasterRecord record{0,
                                  {0, 0, 16, 1},
                                  16 * channels,
                                  static_cast<int16_t>(hostraster::kNChannel | hostraster::kAlpha),
                                  static_cast<int16_t>(8 * channels),
                                  -1};
    EXPECT_EQ(sAIRaster->SetRasterInfo(r, &record), 0);
    HostColorSpaceRef space = nullptr;
    EXPECT_EQ(sAdjustColorSpace->NewNChannelSpace(inks.data(), static_cast<int32_t>(inks.size()), 1,
                                                  &space),
              0);
    EXPECT_EQ(sAIRaster->SetRasterColorSpace(r, space), 0);
    std::vector<uint8_t> data(16 * static_cast<size_t>(channels));
    for (int x = 0; x < 16; ++x) {
      data[static_cast<size_t>(x * channels)] = 200;
      for (int k = 0; k + 1 < channels; ++k)
        data[static_cast<size_t>(x * channels + k + 1)] = byte(x, k);
    }
    const HostSlice slice{0, 0, 1, 16, 0, channels};
    HostTile tile{data.data(), slice, 16 * channels, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(sAIRaster->SetRasterTile(r, &slice, &tile, &slice), 0);
    return r;
  }
  static uint8_t byte(int x, int k) { return static_cast<uint8_t>(x * 16 + 5 + k * 37); }
  HostCustomColorHandle sky = nullptr;
};

TEST_F(ChannelRasterTest, InksByNameInEachDocumentModel) {
  enum Expect { Same, Inverted, Squared };
  const HostColorant cyan{hostraster::kCMYK, 0, nullptr}, magenta{hostraster::kCMYK, 1, nullptr},
      yellow{hostraster::kCMYK, 2, nullptr}, black{hostraster::kCMYK, 3, nullptr},
      red{hostraster::kRGB, 0, nullptr}, green{hostraster::kRGB, 1, nullptr},
      blue{hostraster::kRGB, 2, nullptr}, spotInk{0, -1, nullptr};
  struct Case {
    const char* name;
    DocumentColorModel model;
    std::vector<HostColorant> inks;
    std::vector<Expect> expect;
    std::vector<int32_t> spaces;
  } cases[] = {
      // The second ink named "Cyan" is passed over.
      {"process and spot in CMYK",
       DocumentColorModel::Cmyk,
       {cyan, magenta, yellow, black, spotInk, cyan},
       {Inverted, Inverted, Inverted, Inverted, Squared, Same},
       {4}},
      {"process and spot in RGB",
       DocumentColorModel::Rgb,
       {cyan, magenta, yellow, black, spotInk, cyan},
       {Same, Same, Same, Same, Squared, Same},
       {}},
      {"light inks in RGB",
       DocumentColorModel::Rgb,
       {blue, spotInk, red, green},
       {Inverted, Squared, Inverted, Inverted},
       {2}},
      {"light inks in CMYK", DocumentColorModel::Cmyk, {red, green, blue}, {Same, Same, Same}, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (HostColorant& ink : c.inks)
      if (ink.process < 0) ink.custom = sky;
    context.documentColorModel = c.model;
    adjuster.spaces.clear();
    HostArtHandle art = inkImage(c.inks);
    HostArtHandle handle = art;
    const bool changes =
        std::any_of(c.expect.begin(), c.expect.end(), [](Expect e) { return e != Same; });
    EXPECT_EQ(adjuster.adjustRasterArt(handle), changes);
    EXPECT_EQ(handle, art);  // adjusted in place
    EXPECT_EQ(adjuster.spaces, c.spaces);
    const std::vector<uint8_t> out = pixels(art);
    const size_t n = c.inks.size() + 1;
    ASSERT_EQ(out.size(), 16 * n);
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(out[x * n], 200) << x;  // alpha untouched
      for (size_t k = 0; k < c.inks.size(); ++k) {
        const uint8_t was = byte(x, static_cast<int>(k)), now = out[x * n + k + 1];
        switch (c.expect[k]) {
          case Same: EXPECT_EQ(now, was) << "ink " << k << " pixel " << x; break;
          case Inverted: EXPECT_EQ(now, 255 - was) << "ink " << k << " pixel " << x; break;
          case Squared:
            EXPECT_NEAR(now, 255.0 * (was / 255.0) * (was / 255.0), 0.501)
                << "ink " << k << " pixel " << x;
            break;
        }
      }
    }
  }
}

TEST_F(ChannelRasterTest, AnInkNamedGrayIsSeenAsLight) {
  // A custom colour named "Gray" names its ink so: its bytes (ink) reach the tables as
  // light, in either model, and go back as ink.
  const HostCustomColorHandle grayInk =
      adjusttest::customColor("Gray",
                              {hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 0, 0, 1}})
          .c.custom.color;
  HostArtHandle art = inkImage({{0, -1, grayInk}});
  context.documentColorModel = DocumentColorModel::Rgb;
  ASSERT_TRUE(adjuster.adjustArt(art));
  EXPECT_EQ(adjuster.spaces, (std::vector<int32_t>{1}));
  ASSERT_EQ(adjuster.seen.size(), 16u);
  const std::vector<uint8_t> out = pixels(art);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(adjuster.seen[static_cast<size_t>(x)], 255 - byte(x, 0)) << x;
    EXPECT_EQ(out[static_cast<size_t>(2 * x + 1)], 255 - byte(x, 0)) << x;
  }
}

TEST_F(ChannelRasterTest, AGreyImageIntoOneInk) {
  // Ink levels 0, 64, 128, 255 under Sky at tint 0.25: one ink of strength 0.75, the
  // coverage times 0.75, truncated: 0, 48, 96, 191.
  const std::vector<uint8_t> ink = {0, 64, 128, 255};
  HostArtHandle art =
      image(4, 1, hostraster::kGrey, 1, [&](int32_t i, uint8_t* p) { p[0] = ink[i]; });
  HostColor fillColor{colorkind::kCustom, {}};
  fillColor.c.custom = {sky, 0.25};
  fill(art, fillColor);
  HostArtHandle made = nullptr;
  ASSERT_EQ(qxadjust::convertRasterColorSpace(context, art, &made, qxadjust::rastercode::kOneInk),
            0);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(spaceOf(made), hostraster::kNChannel);
  EXPECT_EQ(pixels(made), (std::vector<uint8_t>{0, 48, 96, 191}));
  HostColorSpaceRef space = nullptr;
  int32_t count = 0;
  ASSERT_EQ(sAIRaster->GetRasterColorSpace(made, &space), 0);
  ASSERT_EQ(sAdjustColorSpace->CountColorants(space, &count), 0);
  EXPECT_EQ(count, 1);
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
  ASSERT_EQ(sAdjustColorSpace->GetNthColorantName(space, 0, name.get()), 0);
  const char16_t* units = nullptr;
  int32_t length = 0;
  ASSERT_EQ(sAIUnicodeString->GetUTF16(name.get(), &units, &length), 0);
  EXPECT_EQ(std::u16string(units, static_cast<size_t>(length)), u"Sky");

  // A process fill names no ink: refused, and no raster is left behind.
  HostArtHandle other =
      image(4, 1, hostraster::kGrey, 1, [&](int32_t i, uint8_t* p) { p[0] = ink[i]; });
  fill(other, adjusttest::cmyk(0.5, 0, 0, 0));
  auto artCount = [&] {
    HostArtHandle layerGroup = nullptr, child = nullptr;
    EXPECT_EQ(sAIArt->GetArtParent(other, &layerGroup), 0);
    sAIArt->GetArtFirstChild(layerGroup, &child);
    int n = 0;
    for (; child != nullptr; ++n)
      if (sAIArt->GetArtSibling(child, &child) != 0) break;
    return n;
  };
  const int before = artCount();
  HostArtHandle none = nullptr;
  EXPECT_EQ(qxadjust::convertRasterColorSpace(context, other, &none, qxadjust::rastercode::kOneInk),
            -1);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(artCount(), before);
}

}  // namespace
