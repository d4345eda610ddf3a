// Swap Channels on the headless host's art: image channels read back pixel by pixel against
// the source image moved as the targets say, the alpha composited by its closed form, and
// the overlays that vector art gets for inks that follow other inks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "SwapFixture.h"
#include "host/PluginGroupSuites.h"
#include "huefinder/swap/SwapChannels.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "plugin_base/TextHelpers.h"

namespace {

using huefinder::SSwapChannels;
using huefinder::SSwapChannelsAdjuster;
namespace target = huefinder::swaptarget;

// Builds art on the headless host, runs the swap on it and reads the outcome back through the same
// suites. The swap settings, the targets call and addSpot come from the base fixture, so what a
// test sets stays in force for its later steps until it is set again.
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
    // The cast makes the whole product size_t, so it isn't worked out in 32 bits.
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * channels);
    // Bytes wrap at 256. In a five-channel image, pixel 3 channel 2 holds 3 * 7 + 2 * 61 = 143.
    // The steps of 61 keep the channels of one pixel distinct, so a channel read from the wrong
    // place shows up. The pattern along one channel repeats after 256 pixels.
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
  // Describes the whole image as one tile over the caller's buffer. Right and bottom serve as
  // width and height because image() puts the bounds at 0, 0. The tile only points into bytes, so
  // the buffer must already have its full size and must not be resized before the host call is
  // done. Channels map one to one.
  static HostTile wholeTile(std::vector<uint8_t>& bytes, const HostRasterRecord& info,
                            HostSlice& all) {
    const int32_t n = info.bitsPerPixel / 8;
    all = {0, 0, info.bounds.bottom, info.bounds.right, 0, n};
    return {bytes.data(), all, n * info.bounds.right, n, {0, 1, 2, 3, 4, 5, 6, 7}};
  }
  // Returns void because ASSERT_EQ needs that. A failure here leaves put() only, and the calling
  // test goes on with the failure recorded.
  static void put(HostArtHandle raster, std::vector<uint8_t>& bytes) {
    const HostRasterRecord info = infoOf(raster);
    HostSlice all{};
    HostTile tile = wholeTile(bytes, info, all);
    ASSERT_EQ(sAIRaster->SetRasterTile(raster, &all, &tile, &all), 0);
  }
  // Gives the pixels as tightly packed interleaved bytes, the layout the tests index by hand. For
  // images with alpha the alpha is the first byte of each pixel and the colours follow it.
  static std::vector<uint8_t> pixels(HostArtHandle raster) {
    const HostRasterRecord info = infoOf(raster);
    std::vector<uint8_t> bytes(static_cast<size_t>(info.bounds.right) * info.bounds.bottom *
                               (info.bitsPerPixel / 8));
    HostSlice all{};
    HostTile tile = wholeTile(bytes, info, all);
    EXPECT_EQ(sAIRaster->GetRasterTile(raster, &all, &tile, &all), 0);
    return bytes;
  }
  // Drives the image adjuster directly instead of through swap.functor(), so invertAlpha is passed
  // on by hand. The handle goes in by reference because the adjuster may put another art in its
  // place: afterwards it can name the same image, a rebuilt one or a group. False means nothing
  // was changed.
  bool run(HostArtHandle& raster) {
    SSwapChannelsAdjuster f(swap);
    f.invertAlpha = swap.invertAlpha;
    return f.adjustRaster(raster, infoOf(raster));
  }
  // Makes a closed triangle with a fill and no stroke, so a swap has one paint to deal with. Each
  // segment repeats its point three times, which keeps the sides straight.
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
    // Reads the host's style first so that the fields not set below keep the values the host gave
    // them.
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
    // Indexed by source channel: where each of cyan, magenta, yellow and black goes. 5 removes the
    // channel, and 1024 plus a channel number makes it a copy of that channel.
    std::array<int16_t, 4> targets;
    // The same move seen from the output side, so it is the inverse of targets. Targets {1, 2, 0,
    // 3} send cyan to magenta, magenta to yellow and yellow to cyan, so output cyan reads source 2
    // and from is {2, 0, 1, 3}. With {5, 1, 2, 0} black lands in cyan and nothing reaches black,
    // hence the -1.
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
    // Taken before the run, because the adjuster writes into this same image.
    const std::vector<uint8_t> source = pixels(raster);
    ASSERT_TRUE(run(raster));
    EXPECT_EQ(raster, before);  // the same art
    const std::vector<uint8_t> got = pixels(raster);
    for (size_t i = 0; i < got.size(); i += 4)
      for (size_t ch = 0; ch < 4; ++ch) {
        const int f = c.from[ch];
        // The index is cast only in the branch where f isn't negative; -1 would otherwise become a
        // huge offset.
        ASSERT_EQ(got[i + ch], f < 0 ? 0 : source[i + static_cast<size_t>(f)])
            << "pixel " << i / 4 << " channel " << ch;
      }
  }
  // Black into a spot colour, without the suites an image rebuild needs: black's ink moves
  // into a grey overlay of the spot under the image's alpha, in a group with the image.
  const HostCustomColorHandle s = addSpot(u"S", target::colour(0));
  // Cyan and magenta trade places in the same run, which shows that the process channels are still
  // moved when another ink leaves for an overlay.
  targets(1, 0, 2, target::colour(0));
  HostArtHandle spotBound = image(20, 20, hostraster::kCMYK | hostraster::kAlpha, 5);
  // Kept because run() replaces spotBound with the group, while the image must live on as the
  // group's bottom child.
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
    // Alpha first, then cyan and magenta exchanged, yellow as it was, and black emptied because
    // its ink now sits in the overlay.
    const std::array<uint8_t, 5> want{was[0], was[2], was[1], was[3], 0};
    for (size_t c = 0; c < 5; ++c) ASSERT_EQ(inked[5 * p + c], want[c]) << p << " " << c;
    ASSERT_EQ(grey[2 * p], was[0]);
    // Grey holds light and black holds ink, so the byte is inverted: black 244 gives grey 11.
    ASSERT_EQ(grey[2 * p + 1], 255 - was[4]);  // dark where black's ink was
  }
  // An RGB image in a CMYK document is not the plan's.
  targets(1, 0, 2, 3);
  HostArtHandle rgbImage = image(20, 20, hostraster::kRGB, 3);
  const std::vector<uint8_t> rgbBefore = pixels(rgbImage);
  // Refusal has two parts: the false result, and pixels left as they were.
  EXPECT_FALSE(run(rgbImage));
  EXPECT_EQ(pixels(rgbImage), rgbBefore);
}

TEST_F(SwapArtTest, TheAlphaIsRemovedOverPaperOrInverted) {
  swap.alphaTarget = target::kRemove;
  for (const int16_t space : {hostraster::kCMYK, hostraster::kRGB}) {
    const int16_t colours = space == hostraster::kCMYK ? 4 : 3;
    // The document model has to follow the image's space, since an image in a foreign space is
    // refused, as the RGB image in a CMYK document is in the test above.
    huefinder::context().adjust.documentColorModel = space == hostraster::kCMYK
                                                         ? qxadjust::DocumentColorModel::Cmyk
                                                         : qxadjust::DocumentColorModel::Rgb;
    HostArtHandle raster =
        image(90, 50, static_cast<int16_t>(space | hostraster::kAlpha), colours + 1);
    const HostArtHandle before = raster;
    const std::vector<uint8_t> source = pixels(raster);
    ASSERT_TRUE(run(raster));
    // Without alpha a pixel has one byte less, so the image is rebuilt. The caller's handle must
    // name the new art, and the old one must be gone from the document.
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
  // Set back from kRemove, which the loop above relied on; otherwise the alpha would be dropped
  // and not inverted.
  swap.alphaTarget = target::kAlphaUnchanged;
  swap.invertAlpha = 1;
  HostArtHandle raster = image(30, 30, hostraster::kCMYK | hostraster::kAlpha, 5);
  const std::vector<uint8_t> source = pixels(raster);
  ASSERT_TRUE(run(raster));
  const std::vector<uint8_t> got = pixels(raster);
  // Every fifth byte is the alpha and is the only one to change; the inks aren't recomputed for
  // the inverted alpha.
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
    // Pixel 3 has alpha 21, which as black ink becomes 255 - 21 = 234 of light. The alpha itself
    // stays.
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
    // A negative factor takes the byte whole. Others act as a share limited to 1, so 7.0 leaves 10
    // at 10, and NaN counts as 0.
    double factor;
    // light means the output holds light instead of ink; written means an earlier source has
    // already put a value there.
    bool light, written;
    // v is the incoming byte, o the byte already in the output, want the result.
    uint8_t v, o, want;
  };
  // Ink truncates and adds up to a cap: 201 * 0.5 gives 100, and 100 + 200 stops at 255. Light
  // takes the scaled ink from 255, so 200 at 0.5 gives 155. Over an earlier value light
  // multiplies: 155 * 128 / 255 = 77. A whole byte isn't inverted for light, so 200 over 128 gives
  // 200 * 128 / 255 = 100.
  const std::vector<Case> cases = {
      {-1, false, false, 200, 0, 200},   {0.5, false, false, 201, 0, 100},
      {0.5, true, false, 200, 0, 155},   {-1, true, false, 77, 0, 77},
      {0.5, false, true, 200, 200, 255}, {0.5, false, true, 100, 20, 70},
      {0.5, true, true, 200, 128, 77},   {-1, true, true, 200, 128, 100},
      {7.0, false, false, 10, 0, 10},    {std::nan(""), false, false, 200, 0, 0},
  };
  for (const Case& c : cases) {
    const std::array<uint8_t, 256> table = huefinder::transferTable(c.factor);
    // The table carries the scaling only. The sign of the factor goes in as its own flag, which
    // tells transferByte to use v itself.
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
  // Comes after the targets and spots are set and before functor() is used; each new set of
  // targets in these tests gets its own beginGo.
  swap.beginGo();
  HostArtHandle art = path(cyan);
  // applyChannelMask swaps the handle for the new group, so the path's own handle is saved to find
  // it again as the bottom child.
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
  // The spot colour itself carries no amount; the 0.6 of cyan is found in the mask's grey.
  EXPECT_EQ(overlay.fill.color.c.custom.tint, 0);
  EXPECT_FALSE(overlay.fill.overprint);
  EXPECT_EQ(huefinder::sHuefinderBlendStyle->GetBlendingMode(top), 8);
  HostMaskRef mask = nullptr;
  ASSERT_EQ(huefinder::sHuefinderMask->GetMask(top, &mask), 0);
  ASSERT_NE(mask, nullptr);
  // Grey counts as ink here, so a larger amount is darker. Inversion makes the dark parts show the
  // overlay, and 0.6 of cyan lets 0.6 of the spot through.
  EXPECT_TRUE(huefinder::sHuefinderMask->GetInverted(mask));
  HostArtHandle copy = nullptr;
  sAIArt->GetArtFirstChild(huefinder::sHuefinderMask->GetArt(mask), &copy);
  ASSERT_NE(copy, nullptr);
  const HostPathStyle grey = styleOf(copy);
  ASSERT_EQ(grey.fill.color.kind, colorkind::kGray);
  EXPECT_EQ(grey.fill.color.c.gray, 0.6);
  // GetMask hands out a reference that the caller gives back.
  huefinder::sHuefinderMask->Release(mask);

  // Magenta a copy of cyan, overprinting: process magenta over grey 0.3, normal blending.
  swap.spotRows()[0].target = target::colour(0);
  targets(0, target::kCopyProcess, 2, 3);
  swap.overprintOverlays = 1;
  swap.beginGo();
  HostColor mixed{colorkind::kFour, {}};
  // The two amounts differ on purpose: a mask of 0.3 can only come from cyan, while 0.5 would mean
  // that magenta masked itself.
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

// The grey copy inside the overlay's inverted mask, by the overlay rectangle.
HostArtHandle maskCopyOf(HostArtHandle overlay) {
  HostMaskRef mask = nullptr;
  HostArtHandle copy = nullptr;
  EXPECT_EQ(huefinder::sHuefinderMask->GetMask(overlay, &mask), 0);
  if (mask == nullptr) return nullptr;
  sAIArt->GetArtFirstChild(huefinder::sHuefinderMask->GetArt(mask), &copy);
  huefinder::sHuefinderMask->Release(mask);
  return copy;
}

TEST_F(SwapArtTest, MaskCopiesTurnGradientsPatternsAndSymbolsGrey) {
  ASSERT_EQ(sAIDocument->SetDocumentColorModel(2), 0);  // stops kept as ink
  addSpot(u"S", target::colour(0));
  targets(target::colour(0), 1, 2, 3);  // cyan into S, masked by the cyan amount
  swap.beginGo();
  auto cmyk = [](double c, double m) {
    HostColor colour{colorkind::kFour, {}};
    colour.c.four = {c, m, 0, 0};
    return colour;
  };
  // The argument is a reference because the art turns into a group; the overlay is that group's
  // first child, with the art below it.
  auto overlayOf = [&](HostArtHandle& art) {
    EXPECT_TRUE(swap.functor()->applyChannelMask(art));
    HostArtHandle top = nullptr;
    sAIArt->GetArtFirstChild(art, &top);
    return top;
  };

  // A gradient from cyan 0.8 to 0.2 over magenta 0.5: the copy's own gradient in grey
  // runs 0.8 to 0.2, and the art keeps a gradient of its own.
  HostGradientHandle g = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&g), 0);
  // Both stops share magenta 0.5, which must leave no trace in the mask: only cyan's 0.8 and 0.2
  // count.
  const HostGradientStop first{50, 0, cmyk(0.8, 0.5), 1}, last{50, 100, cmyk(0.2, 0.5), 1};
  ASSERT_EQ(sAIGradient->SetNthGradientStop(g, 0, &first), 0);
  ASSERT_EQ(sAIGradient->SetNthGradientStop(g, 1, &last), 0);
  HostColor paint{colorkind::kGradient, {}};
  paint.c.gradient = {g, {10, 10}, 0, 50, {1, 0, 0, 1, 0, 0}, 0, 0};
  HostArtHandle art = path(paint);
  HostGradientStop sourceStop{};
  ASSERT_EQ(sAIGradient->GetNthGradientStop(g, 0, &sourceStop), 0);
  // Saved before the swap so that the source gradient can be compared afterwards.
  const HostColor sourceColour = sourceStop.color;
  const HostArtHandle copy = maskCopyOf(overlayOf(art));
  ASSERT_NE(copy, nullptr);
  const HostPathStyle grey = styleOf(copy);
  ASSERT_EQ(grey.fill.color.kind, colorkind::kGradient);
  const HostGradientHandle greyGradient = grey.fill.color.c.gradient.gradient;
  // Gradients are shared by handle. Greying g itself would recolour all art that uses it, so the
  // copy needs its own.
  EXPECT_NE(greyGradient, g);
  int16_t count = 0;
  ASSERT_EQ(sAIGradient->GetGradientStopCount(greyGradient, &count), 0);
  ASSERT_EQ(count, 2);
  for (int16_t i = 0; i < 2; ++i) {
    HostGradientStop stop{};
    ASSERT_EQ(sAIGradient->GetNthGradientStop(greyGradient, i, &stop), 0);
    const double want = i == 0 ? 0.8 : 0.2;
    ASSERT_EQ(stop.color.kind, colorkind::kGray);
    EXPECT_EQ(stop.color.c.gray, want);
  }
  ASSERT_EQ(sAIGradient->GetNthGradientStop(g, 0, &sourceStop), 0);  // the source as it was
  EXPECT_EQ(sourceStop.color.kind, sourceColour.kind);
  EXPECT_EQ(std::memcmp(&sourceStop.color.c, &sourceColour.c, sizeof(HostColorValues)), 0);

  // A pattern of cyan 0.6 art: the copy is filled with a new pattern whose art is grey 0.6;
  // the source pattern's art keeps its cyan.
  HostArtHandle tile = path(cmyk(0.6, 0));
  HostPatternHandle p = nullptr;
  ASSERT_EQ(sAIPattern->NewPattern(tile, pluginbase::HostString::fromUTF16(u"Dots").get(), &p), 0);
  // The pattern is used after this, so it has to hold art of its own and not the path it was made
  // from.
  sAIArt->DisposeArt(tile);
  HostColor patterned{colorkind::kPattern, {}};
  patterned.c.pattern.pattern = p;
  patterned.c.pattern.scale = {100, 100};
  patterned.c.pattern.transform = {1, 0, 0, 1, 0, 0};
  HostArtHandle patternArt = path(patterned);
  const HostArtHandle patternCopy = maskCopyOf(overlayOf(patternArt));
  ASSERT_NE(patternCopy, nullptr);
  const HostPathStyle patternGrey = styleOf(patternCopy);
  ASSERT_EQ(patternGrey.fill.color.kind, colorkind::kPattern);
  const HostPatternHandle made = patternGrey.fill.color.c.pattern.pattern;
  ASSERT_NE(made, p);
  HostArtHandle madeArt = nullptr, sourceArt = nullptr;
  ASSERT_EQ(sAIPattern->GetPatternArt(made, &madeArt), 0);
  ASSERT_EQ(sAIPattern->GetPatternArt(p, &sourceArt), 0);
  // Walks down first children until it meets a path, since pattern and symbol art may wrap the
  // path in groups. If a level has no children it returns the art it stopped at, and the colour
  // checks that follow then fail.
  auto firstPath = [](HostArtHandle a) {
    int16_t type = 0;
    while (sAIArt->GetArtType(a, &type) == 0 && type != hostart::kPath) {
      HostArtHandle child = nullptr;
      if (sAIArt->GetArtFirstChild(a, &child) != 0 || child == nullptr) break;
      a = child;
    }
    return a;
  };
  const HostPathStyle tileGrey = styleOf(firstPath(madeArt));
  ASSERT_EQ(tileGrey.fill.color.kind, colorkind::kGray);
  EXPECT_EQ(tileGrey.fill.color.c.gray, 0.6);
  EXPECT_EQ(styleOf(firstPath(sourceArt)).fill.color.c.four.cyan, 0.6);

  // A symbol instance: the mask holds its definition as plain art, in grey.
  HostArtHandle definition = path(cmyk(0.4, 0.9));
  HostPatternHandle symbol = nullptr;
  ASSERT_EQ(qxartkit::sAISymbol->NewSymbol(definition, nullptr, &symbol), 0);
  sAIArt->DisposeArt(definition);
  const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
  HostArtHandle instance = nullptr;
  ASSERT_EQ(qxartkit::sAISymbol->PlaceSymbol(symbol, &identity, &instance), 0);
  const HostArtHandle symbolCopy = maskCopyOf(overlayOf(instance));
  ASSERT_NE(symbolCopy, nullptr);
  int16_t type = 0;
  sAIArt->GetArtType(symbolCopy, &type);
  EXPECT_NE(type, hostart::kSymbol);
  const HostPathStyle symbolGrey = styleOf(firstPath(symbolCopy));
  ASSERT_EQ(symbolGrey.fill.color.kind, colorkind::kGray);
  EXPECT_EQ(symbolGrey.fill.color.c.gray, 0.4);
}

TEST_F(SwapArtTest, APluginGroupsMaskCopyIsItsResultArtInGrey) {
  addSpot(u"S", target::colour(0));
  targets(target::colour(0), 1, 2, 3);
  swap.beginGo();
  const void* p = nullptr;
  ASSERT_EQ(
      gBasicSuite->AcquireSuite(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion, &p),
      0);
  const auto* groups = static_cast<const HostPluginGroupSuite*>(p);
  const HostAddPluginGroupData data{1, 0, "masked"};
  HostPluginGroupHandle entry = nullptr;
  ASSERT_EQ(groups->AddAIPluginGroup(nullptr, "Mask Test Group", &data, 0, &entry), 0);
  HostArtHandle group = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kPluginGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  ASSERT_EQ(groups->UseAIPluginGroup(group, entry), 0);
  HostArtHandle result = nullptr;
  ASSERT_EQ(groups->GetPluginArtResultArt(group, &result), 0);
  HostColor cyan{colorkind::kFour, {}};
  cyan.c.four = {0.7, 0, 0, 0};
  HostArtHandle shown = path(cyan);
  // path() places its art at the top of the document; it only becomes what the plugin group shows
  // once it is moved into the result art.
  ASSERT_EQ(sAIArt->ReorderArt(shown, hostart::kPlaceInsideOnTop, result), 0);

  HostArtHandle art = group;
  ASSERT_TRUE(swap.functor()->applyChannelMask(art));
  HostArtHandle top = nullptr;
  sAIArt->GetArtFirstChild(art, &top);
  const HostArtHandle copy = maskCopyOf(top);
  ASSERT_NE(copy, nullptr);
  // Plain art in the mask, down to a path in grey 0.7.
  HostArtHandle a = copy;
  int16_t type = 0;
  while (sAIArt->GetArtType(a, &type) == 0 && type != hostart::kPath) {
    // Checked at each level on the way down, so a plugin group nested deeper in the copy is caught
    // as well.
    EXPECT_NE(type, hostart::kPluginGroup);
    HostArtHandle child = nullptr;
    if (sAIArt->GetArtFirstChild(a, &child) != 0 || child == nullptr) break;
    a = child;
  }
  // Also fails when the walk ended early at an art without children.
  ASSERT_EQ(type, hostart::kPath);
  const HostPathStyle grey = styleOf(a);
  ASSERT_EQ(grey.fill.color.kind, colorkind::kGray);
  EXPECT_EQ(grey.fill.color.c.gray, 0.7);
  gBasicSuite->ReleaseSuite(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion);
}

TEST_F(SwapArtTest, SmoothShadedArtIsSwappedAsAnImage) {
  // A path shaded from cyan to magenta points, its image rasterised beside it as the oracle.
  HostColor none{colorkind::kNone, {}};
  // No fill and no stroke, so the shading is the only source of colour.
  HostArtHandle art = path(none);
  HostColor c0{colorkind::kFour, {}}, c1{colorkind::kFour, {}};
  c0.c.four = {0.9, 0.1, 0, 0.2};
  c1.c.four = {0.1, 0.7, 0.3, 0};
  const HostSmoothShadingPoint points[2] = {{{10, 10}, c0}, {{60, 40}, c1}};
  ASSERT_EQ(huefinder::sHuefinderSmoothShading->SetSmoothShading(art, points, 2), 0);
  auto rasterOf = [](HostArtHandle a) {
    HostArtSet set = nullptr;
    EXPECT_EQ(sAIArtSet->NewArtSet(&set), 0);
    EXPECT_EQ(sAIArtSet->AddArtToArtSet(set, a), 0);
    HostRealRect b{};
    EXPECT_EQ(sAIArt->GetArtBounds(a, &b), 0);
    // The result is later compared with this image byte for byte, so these settings have to give
    // the same pixels as the swap's own rasterising. A change on one side needs the same change on
    // the other.
    const HostRasterizeSettings s{hostraster::kRasterizeAlphaCMYK, 72, 2, 0x220, 1};
    HostArtHandle r = nullptr;
    EXPECT_EQ(huefinder::sHuefinderRasterize->Rasterize(set, &s, &b, hostart::kPlaceAbove, a, &r,
                                                        nullptr),
              0);
    sAIArtSet->DisposeArtSet(&set);
    return r;
  };
  const HostArtHandle oracle = rasterOf(art);
  ASSERT_NE(oracle, nullptr);
  const std::vector<uint8_t> expected = pixels(oracle);
  // Removed before the swap runs, because the check below looks for images left next to the art
  // and would find this one.
  sAIArt->DisposeArt(oracle);

  // Nothing to change: the art stays, and no image is left beside it.
  targets(0, 1, 2, 3);
  swap.beginGo();
  HostArtHandle kept = art;
  EXPECT_FALSE(swap.functor()->applyChannelMask(kept));
  EXPECT_EQ(kept, art);
  HostArtHandle above = nullptr;
  sAIArt->GetArtSibling(art, &above);
  HostArtHandle before = nullptr;
  sAIArt->GetArtPriorSibling(art, &before);
  // Looks on both sides of the art. A missing neighbour leaves type at 0 and passes.
  for (HostArtHandle n : {above, before}) {
    int16_t type = 0;
    if (n != nullptr) sAIArt->GetArtType(n, &type);
    EXPECT_NE(type, hostart::kRaster);
  }

  // Cyan and magenta swapped: an image in the art's place, its channels swapped.
  targets(1, 0, 2, 3);
  swap.beginGo();
  HostArtHandle swapped = art;
  ASSERT_TRUE(swap.functor()->applyChannelMask(swapped));
  // The shaded path is used up: the image takes its place and doesn't join it in a group.
  EXPECT_FALSE(sAIArt->ValidArt(art, 0));
  int16_t type = 0;
  sAIArt->GetArtType(swapped, &type);
  ASSERT_EQ(type, hostart::kRaster);
  EXPECT_EQ(infoOf(swapped).colorSpace, hostraster::kCMYK | hostraster::kAlpha);
  const std::vector<uint8_t> got = pixels(swapped);
  ASSERT_EQ(got.size(), expected.size());
  size_t inked = 0;
  for (size_t i = 0; i < got.size(); i += 5) {
    // Alpha stays first and cyan and magenta change places; yellow and black are copied.
    const std::array<uint8_t, 5> want{expected[i], expected[i + 2], expected[i + 1],
                                      expected[i + 3], expected[i + 4]};
    for (size_t c = 0; c < 5; ++c) ASSERT_EQ(got[i + c], want[c]) << i / 5 << " " << c;
    // Counts pixels with some alpha. Without this, two fully clear images would match and the test
    // would prove nothing.
    inked += expected[i] > 0 ? 1 : 0;
  }
  EXPECT_GT(inked, 0u);
}

}  // namespace
