// Swap Channels on the headless host's art: image channels read back pixel by pixel against
// the source image moved as the targets say, the alpha composited by its closed form, and
// the overlays that vector art gets for inks that follow other inks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "SwapFixture.h"
#include "huefinder/swap/SwapChannels.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "plugin_base/TextHelpers.h"

namespace {

using huefinder::SSwapChannels;
using huefinder::SSwapChannelsAdjuster;
namespace target = huefinder::swaptarget;

class SwapArtTest : public huefindertest::SwapTest {
 protected:
  // An image of w x h pixels whose every byte differs by pixel and channel.
  HostArtHandle image(int32_t w, int32_t h, int16_t space, int16_t channels) {
    HostArtHandle raster = nullptr;
    EXPECT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &raster), 0);
    HostRasterRecord info{};
    info.bounds = {0, 0, w, h};
    info.colorSpace = space;
    info.bitsPerPixel = static_cast<int16_t>(8 * channels);
    info.byteWidth = channels * w;
    EXPECT_EQ(sAIRaster->SetRasterInfo(raster, &info), 0);
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * channels);
    for (size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<uint8_t>((i / channels) * 7 + (i % channels) * 61);
    put(raster, bytes);
    return raster;
  }
  static HostRasterRecord infoOf(HostArtHandle raster) {
    HostRasterRecord info{};
    EXPECT_EQ(sAIRaster->GetRasterInfo(raster, &info), 0);
    return info;
  }
  static HostTile wholeTile(std::vector<uint8_t>& bytes, const HostRasterRecord& info,
                            HostSlice& all) {
    const int32_t n = info.bitsPerPixel / 8;
    all = {0, 0, info.bounds.bottom, info.bounds.right, 0, n};
    return {bytes.data(), all, n * info.bounds.right, n, {0, 1, 2, 3, 4, 5, 6, 7}};
  }
  static void put(HostArtHandle raster, std::vector<uint8_t>& bytes) {
    const HostRasterRecord info = infoOf(raster);
    HostSlice all{};
    HostTile tile = wholeTile(bytes, info, all);
    ASSERT_EQ(sAIRaster->SetRasterTile(raster, &all, &tile, &all), 0);
  }
  static std::vector<uint8_t> pixels(HostArtHandle raster) {
    const HostRasterRecord info = infoOf(raster);
    std::vector<uint8_t> bytes(static_cast<size_t>(info.bounds.right) * info.bounds.bottom *
                               (info.bitsPerPixel / 8));
    HostSlice all{};
    HostTile tile = wholeTile(bytes, info, all);
    EXPECT_EQ(sAIRaster->GetRasterTile(raster, &all, &tile, &all), 0);
    return bytes;
  }
  bool run(HostArtHandle& raster) {
    SSwapChannelsAdjuster f(swap);
    f.invertAlpha = swap.invertAlpha;
    return f.adjustRaster(raster, infoOf(raster));
  }
  HostArtHandle path(const HostColor& fill) {
    HostArtHandle art = nullptr;
    EXPECT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &art), 0);
    HostPathSegment s[3]{};
    const HostRealPoint p[3] = {{10, 10}, {60, 10}, {60, 40}};
    for (int i = 0; i < 3; ++i) s[i] = {p[i], p[i], p[i], 1};
    EXPECT_EQ(sAIPath->SetPathSegmentCount(art, 3), 0);
    EXPECT_EQ(sAIPath->SetPathSegments(art, 0, 3, s), 0);
    EXPECT_EQ(sAIPath->SetPathClosed(art, 1), 0);
    HostPathStyle style{};
    sAIPathStyle->GetPathStyle(art, &style, nullptr);
    style.fillPaint = 1;
    style.strokePaint = 0;
    style.fill.color = fill;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(art, &style), 0);
    return art;
  }
  static HostPathStyle styleOf(HostArtHandle art) {
    HostPathStyle style{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(art, &style, nullptr), 0);
    return style;
  }
};

TEST_F(SwapArtTest, ProcessImagesMoveTheirChannelsInPlace) {
  struct Case {
    std::array<int16_t, 4> targets;
    std::array<int, 4> from;  // output channel c takes source channel from[c]; -1 empty
  };
  const std::vector<Case> cases = {
      {{1, 0, 2, 3}, {1, 0, 2, 3}},
      {{1, 2, 0, 3}, {2, 0, 1, 3}},
      {{5, 1, 2, 0}, {3, 1, 2, -1}},
      {{0, 1024, 2, 1026}, {0, 0, 2, 2}},
  };
  for (const Case& c : cases) {
    targets(c.targets[0], c.targets[1], c.targets[2], c.targets[3]);
    HostArtHandle raster = image(100, 70, hostraster::kCMYK, 4);  // more than one tile
    const HostArtHandle before = raster;
    const std::vector<uint8_t> source = pixels(raster);
    ASSERT_TRUE(run(raster));
    EXPECT_EQ(raster, before);  // the same art
    const std::vector<uint8_t> got = pixels(raster);
    for (size_t i = 0; i < got.size(); i += 4)
      for (size_t ch = 0; ch < 4; ++ch) {
        const int f = c.from[ch];
        ASSERT_EQ(got[i + ch], f < 0 ? 0 : source[i + static_cast<size_t>(f)])
            << "pixel " << i / 4 << " channel " << ch;
      }
  }
  // Black into a spot colour, without the suites an image rebuild needs: black's ink moves
  // into a grey overlay of the spot under the image's alpha, in a group with the image.
  const HostCustomColorHandle s = addSpot(u"S", target::colour(0));
  targets(1, 0, 2, target::colour(0));
  HostArtHandle spotBound = image(20, 20, hostraster::kCMYK | hostraster::kAlpha, 5);
  const HostArtHandle source = spotBound;
  const std::vector<uint8_t> spotBefore = pixels(spotBound);
  ASSERT_TRUE(run(spotBound));
  int16_t type = 0;
  sAIArt->GetArtType(spotBound, &type);
  ASSERT_EQ(type, hostart::kGroup);
  HostArtHandle top = nullptr, bottom = nullptr;
  sAIArt->GetArtFirstChild(spotBound, &top);
  sAIArt->GetArtLastChild(spotBound, &bottom);
  EXPECT_EQ(bottom, source);
  EXPECT_EQ(infoOf(top).colorSpace, hostraster::kGrey | hostraster::kAlpha);
  const HostPathStyle overlay = styleOf(top);
  ASSERT_EQ(overlay.fill.color.kind, colorkind::kCustom);
  EXPECT_EQ(overlay.fill.color.c.custom.color, s);
  EXPECT_EQ(huefinder::sHuefinderBlendStyle->GetBlendingMode(top), 8);
  const std::vector<uint8_t> inked = pixels(source), grey = pixels(top);
  for (size_t p = 0; p < 400; ++p) {
    const uint8_t* was = &spotBefore[5 * p];
    const std::array<uint8_t, 5> want{was[0], was[2], was[1], was[3], 0};
    for (size_t c = 0; c < 5; ++c) ASSERT_EQ(inked[5 * p + c], want[c]) << p << " " << c;
    ASSERT_EQ(grey[2 * p], was[0]);
    ASSERT_EQ(grey[2 * p + 1], 255 - was[4]);  // dark where black's ink was
  }
  // An RGB image in a CMYK document is not the plan's.
  targets(1, 0, 2, 3);
  HostArtHandle rgbImage = image(20, 20, hostraster::kRGB, 3);
  const std::vector<uint8_t> rgbBefore = pixels(rgbImage);
  EXPECT_FALSE(run(rgbImage));
  EXPECT_EQ(pixels(rgbImage), rgbBefore);
}

TEST_F(SwapArtTest, TheAlphaIsRemovedOverPaperOrInverted) {
  swap.alphaTarget = target::kRemove;
  for (const int16_t space : {hostraster::kCMYK, hostraster::kRGB}) {
    const int16_t colours = space == hostraster::kCMYK ? 4 : 3;
    huefinder::context().adjust.documentColorModel = space == hostraster::kCMYK
                                                         ? qxadjust::DocumentColorModel::Cmyk
                                                         : qxadjust::DocumentColorModel::Rgb;
    HostArtHandle raster =
        image(90, 50, static_cast<int16_t>(space | hostraster::kAlpha), colours + 1);
    const HostArtHandle before = raster;
    const std::vector<uint8_t> source = pixels(raster);
    ASSERT_TRUE(run(raster));
    ASSERT_NE(raster, before);
    EXPECT_FALSE(sAIArt->ValidArt(before, 0));
    const HostRasterRecord info = infoOf(raster);
    EXPECT_EQ(info.colorSpace, space);
    const std::vector<uint8_t> got = pixels(raster);
    const size_t in = static_cast<size_t>(colours) + 1;
    for (size_t p = 0; p < got.size() / colours; ++p) {
      const double a = source[p * in];
      for (size_t c = 0; c < static_cast<size_t>(colours); ++c) {
        const double v = source[p * in + 1 + c];
        // Ink shows in proportion to the alpha; light lets white through where it is clear.
        const double want = space == hostraster::kCMYK ? std::ceil(v * a / 255)
                                                       : 255 - std::ceil((255 - v) * a / 255);
        ASSERT_EQ(got[p * colours + c], want) << p << " " << c;
      }
    }
  }
  // Alpha kept but inverted.
  huefinder::context().adjust.documentColorModel = qxadjust::DocumentColorModel::Cmyk;
  swap.alphaTarget = target::kAlphaUnchanged;
  swap.invertAlpha = 1;
  HostArtHandle raster = image(30, 30, hostraster::kCMYK | hostraster::kAlpha, 5);
  const std::vector<uint8_t> source = pixels(raster);
  ASSERT_TRUE(run(raster));
  const std::vector<uint8_t> got = pixels(raster);
  for (size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(got[i], i % 5 == 0 ? 255 - source[i] : source[i]) << i;
}

TEST_F(SwapArtTest, GreyImagesLoseOrGainTheirBlack) {
  // Black removed: paper white.
  targets(0, 1, 2, 5);
  HostArtHandle g = image(70, 70, hostraster::kGrey, 1);
  ASSERT_TRUE(run(g));
  for (uint8_t b : pixels(g)) ASSERT_EQ(b, 255);
  // Black a copy of the alpha: the alpha as black ink (grey holds light).
  targets(0, 1, 2, target::kCopyAlpha);
  HostArtHandle ga = image(40, 40, hostraster::kGrey | hostraster::kAlpha, 2);
  const std::vector<uint8_t> source = pixels(ga);
  ASSERT_TRUE(run(ga));
  const std::vector<uint8_t> got = pixels(ga);
  for (size_t i = 0; i < got.size(); i += 2) {
    ASSERT_EQ(got[i], source[i]);
    ASSERT_EQ(got[i + 1], 255 - source[i]);
  }
  // Black kept: left as it is.
  targets(1, 0, 2, 3);
  HostArtHandle kept = image(10, 10, hostraster::kGrey, 1);
  const std::vector<uint8_t> keptBefore = pixels(kept);
  EXPECT_FALSE(run(kept));
  EXPECT_EQ(pixels(kept), keptBefore);
}

TEST_F(SwapArtTest, TransferBytesFollowTheirFormulas) {
  struct Case {
    double factor;
    bool light, written;
    uint8_t v, o, want;
  };
  const std::vector<Case> cases = {
      {-1, false, false, 200, 0, 200},   {0.5, false, false, 201, 0, 100},
      {0.5, true, false, 200, 0, 155},   {-1, true, false, 77, 0, 77},
      {0.5, false, true, 200, 200, 255}, {0.5, false, true, 100, 20, 70},
      {0.5, true, true, 200, 128, 77},   {-1, true, true, 200, 128, 100},
      {7.0, false, false, 10, 0, 10},    {std::nan(""), false, false, 200, 0, 0},
  };
  for (const Case& c : cases) {
    const std::array<uint8_t, 256> table = huefinder::transferTable(c.factor);
    EXPECT_EQ(huefinder::transferByte(c.v, table[c.v], c.factor < 0, c.light, c.written, c.o),
              c.want)
        << c.factor << " " << c.light << c.written << " " << int(c.v);
  }
}

TEST_F(SwapArtTest, InksMovedIntoSpotColoursBecomeMaskedOverlays) {
  const HostCustomColorHandle s = addSpot(u"S", target::colour(0));

  HostColor cyan{colorkind::kFour, {}};
  cyan.c.four = {0.6, 0, 0, 0};
  targets(target::colour(0), 1, 2, 3);
  swap.beginGo();
  HostArtHandle art = path(cyan);
  const HostArtHandle original = art;
  ASSERT_TRUE(swap.functor()->applyChannelMask(art));
  int16_t type = 0;
  sAIArt->GetArtType(art, &type);
  ASSERT_EQ(type, hostart::kGroup);
  HostArtHandle top = nullptr, bottom = nullptr;
  sAIArt->GetArtFirstChild(art, &top);
  sAIArt->GetArtLastChild(art, &bottom);
  EXPECT_EQ(bottom, original);
  const HostPathStyle drawn = styleOf(original);
  EXPECT_EQ(drawn.fill.color.c.four.cyan, 0);  // cyan gone from the art
  const HostPathStyle overlay = styleOf(top);
  ASSERT_EQ(overlay.fill.color.kind, colorkind::kCustom);
  EXPECT_EQ(overlay.fill.color.c.custom.color, s);
  EXPECT_EQ(overlay.fill.color.c.custom.tint, 0);
  EXPECT_FALSE(overlay.fill.overprint);
  EXPECT_EQ(huefinder::sHuefinderBlendStyle->GetBlendingMode(top), 8);
  HostMaskRef mask = nullptr;
  ASSERT_EQ(huefinder::sHuefinderMask->GetMask(top, &mask), 0);
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(huefinder::sHuefinderMask->GetInverted(mask));
  HostArtHandle copy = nullptr;
  sAIArt->GetArtFirstChild(huefinder::sHuefinderMask->GetArt(mask), &copy);
  ASSERT_NE(copy, nullptr);
  const HostPathStyle grey = styleOf(copy);
  ASSERT_EQ(grey.fill.color.kind, colorkind::kGray);
  EXPECT_EQ(grey.fill.color.c.gray, 0.6);
  huefinder::sHuefinderMask->Release(mask);

  // Magenta a copy of cyan, overprinting: process magenta over grey 0.3, normal blending.
  swap.spotRows()[0].target = target::colour(0);
  targets(0, target::kCopyProcess, 2, 3);
  swap.overprintOverlays = 1;
  swap.beginGo();
  HostColor mixed{colorkind::kFour, {}};
  mixed.c.four = {0.3, 0.5, 0, 0};
  HostArtHandle second = path(mixed);
  ASSERT_TRUE(swap.functor()->applyChannelMask(second));
  sAIArt->GetArtFirstChild(second, &top);
  const HostPathStyle magenta = styleOf(top);
  ASSERT_EQ(magenta.fill.color.kind, colorkind::kFour);
  EXPECT_EQ(magenta.fill.color.c.four.magenta, 1);
  EXPECT_EQ(magenta.fill.color.c.four.cyan, 0);
  EXPECT_TRUE(magenta.fill.overprint);
  EXPECT_EQ(huefinder::sHuefinderBlendStyle->GetBlendingMode(top), 0);
  ASSERT_EQ(huefinder::sHuefinderMask->GetMask(top, &mask), 0);
  sAIArt->GetArtFirstChild(huefinder::sHuefinderMask->GetArt(mask), &copy);
  EXPECT_EQ(styleOf(copy).fill.color.c.gray, 0.3);
  huefinder::sHuefinderMask->Release(mask);
}

}  // namespace
