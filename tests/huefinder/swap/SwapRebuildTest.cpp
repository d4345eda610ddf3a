// Images whose channels change: rebuilt into N-channel images named after their inks,
// deleted when no ink is left, left alone for a colorant the document does not know;
// colourised grey images and one-bit images brought to the colours the rows give them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "SwapFixture.h"
#include "huefinder/swap/SwapChannels.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "plugin_base/TextHelpers.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/RasterRecord.h"

namespace {

using huefinder::SSwapChannelsAdjuster;
namespace target = huefinder::swaptarget;
namespace hr = hostraster;

// Each test makes art in the fixture's document through the host suites, sets the swap's rows with
// targets() and addSpot(), calls run() and reads the image back as bytes. run() may put another
// handle in its argument, so a test that compares old with new keeps the old handle and the source
// bytes beforehand.
class SwapRebuildTest : public huefindertest::SwapTest {
 protected:
  // The base comes first because the suite is acquired through gBasicSuite; the adjuster's code
  // and the helpers below then share one global pointer to the colour space suite.
  void SetUp() override {
    SwapTest::SetUp();
    const void* p = nullptr;
    ASSERT_EQ(
        gBasicSuite->AcquireSuite(HostColorSpaceSuite::kName, HostColorSpaceSuite::kVersion, &p),
        0);
    huefinder::sHuefinderColorSpace = static_cast<const HostColorSpaceSuite*>(p);
  }
  // Undoes SetUp in reverse: the suite is released and its global cleared before the base tears
  // down, so no later test finds a pointer left over from this one.
  void TearDown() override {
    gBasicSuite->ReleaseSuite(HostColorSpaceSuite::kName, HostColorSpaceSuite::kVersion);
    huefinder::sHuefinderColorSpace = nullptr;
    SwapTest::TearDown();
  }
  // An image whose every byte differs by pixel and channel; `inks` names an N-channel one.
  HostArtHandle image(int32_t w, int32_t h, int16_t space, int16_t channels,
                      const std::vector<HostColorant>& inks = {}) {
    HostArtHandle raster = nullptr;
    EXPECT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &raster), 0);
    // The channel count includes alpha when the space has the kAlpha bit. Rows are unpadded with 8
    // bits a channel: grey with alpha at 40 pixels wide gives 80 bytes a row and 16 bits a pixel.
    const HostRasterRecord info{
        0, {0, 0, w, h}, channels * w, space, static_cast<int16_t>(8 * channels), -1};
    EXPECT_EQ(sAIRaster->SetRasterInfo(raster, &info), 0);
    // An N-channel record does not say which inks its channels hold; the colour space object does.
    // The list holds inks alone, and alpha is passed as a separate flag.
    if (!inks.empty()) {
      HostColorSpaceRef cs = nullptr;
      EXPECT_EQ(
          huefinder::sHuefinderColorSpace->NewNChannelSpace(
              inks.data(), static_cast<int32_t>(inks.size()), (space & hr::kAlpha) ? 1 : 0, &cs),
          0);
      EXPECT_EQ(sAIRaster->SetRasterColorSpace(raster, cs), 0);
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * channels);
    // Values wrap at 256: pixel 3, channel 2 holds 3 * 7 + 2 * 61 = 143. As 7 is odd, a channel
    // repeats a value only after 256 pixels, so a block of pixels written to the wrong place, or a
    // swapped channel, shows up.
    for (size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<uint8_t>((i / channels) * 7 + (i % channels) * 61);
    tile(raster, bytes, true);
    return raster;
  }
  // Asks the host afresh on each call, since a run can change the space and the channel count
  // behind a handle.
  static HostRasterRecord infoOf(HostArtHandle raster) {
    HostRasterRecord info{};
    EXPECT_EQ(sAIRaster->GetRasterInfo(raster, &info), 0);
    return info;
  }
  // Moves the whole image in one call, in either direction, with its size taken from the image's
  // own record. It needs whole bytes per pixel: a one-bit image would give n = 0, so the one-bit
  // tests build their tiles by hand.
  static void tile(HostArtHandle raster, std::vector<uint8_t>& bytes, bool write) {
    const HostRasterRecord info = infoOf(raster);
    const int32_t n = info.bitsPerPixel / 8;
    // Sizes the empty buffer for a read; on a write from image() the buffer already has this
    // length.
    bytes.resize(static_cast<size_t>(info.bounds.right) * info.bounds.bottom * n);
    // A slice lists bottom before right, while the bounds in a raster record list right before
    // bottom.
    HostSlice all{0, 0, info.bounds.bottom, info.bounds.right, 0, n};
    // Bytes are interleaved, n to a pixel, and the channel map is the identity, so buffer offset n
    // * pixel + c is channel c of the image.
    HostTile t{bytes.data(), all, n * info.bounds.right, n, {0, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(write ? sAIRaster->SetRasterTile(raster, &all, &t, &all)
                    : sAIRaster->GetRasterTile(raster, &all, &t, &all),
              0);
  }
  // The stride of the result is the image's present channel count, so bytes read before and after
  // a rebuild may need different strides.
  static std::vector<uint8_t> pixels(HostArtHandle raster) {
    std::vector<uint8_t> bytes;
    tile(raster, bytes, false);
    return bytes;
  }
  // Names come in channel order without the alpha, so an image with one ink and alpha gives one
  // name.
  std::vector<std::u16string> colorantNames(HostArtHandle raster) {
    HostColorSpaceRef cs = nullptr;
    int32_t n = 0;
    EXPECT_EQ(sAIRaster->GetRasterColorSpace(raster, &cs), 0);
    EXPECT_EQ(huefinder::sHuefinderColorSpace->CountColorants(cs, &n), 0);
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < n; ++i) {
      pluginbase::HostString text = pluginbase::HostString::fromUTF16(u"");
      EXPECT_EQ(huefinder::sHuefinderColorSpace->GetNthColorantName(cs, i, text.get()), 0);
      const char16_t* units = nullptr;
      int32_t length = 0;
      EXPECT_EQ(sAIUnicodeString->GetUTF16(text.get(), &units, &length), 0);
      // The units are copied by length while the host string they were read from is still in
      // scope; it ends with this pass of the loop.
      names.emplace_back(units, static_cast<size_t>(length));
    }
    return names;
  }
  // The handle is passed by reference because adjustRaster can replace the art, or set the handle
  // to null when it deletes it. The result is true when the art was changed, deletion included.
  bool run(HostArtHandle& raster) {
    SSwapChannelsAdjuster f(swap);
    // The adjuster has its own inversion flag, so the test's setting is handed over here, before
    // the call that uses it.
    f.invertAlpha = swap.invertAlpha;
    return f.adjustRaster(raster, infoOf(raster));
  }
};

TEST_F(SwapRebuildTest, BlackIntoASpotMakesAnNChannelImageInTheOldPlace) {
  addSpot(u"Signal", target::colour(0));
  // Cyan, magenta and yellow keep their places and black goes to the first spot row. No CMYK image
  // can hold that set of inks, hence the N-channel result.
  targets(0, 1, 2, target::colour(0));
  HostArtHandle raster = image(100, 70, hr::kCMYK, 4);  // more than one tile
  // A path made after the image lies directly above it, which gives the stacking check below a
  // neighbour to find.
  HostArtHandle over = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &over), 0);
  // Unequal scales and offsets, so that a matrix left at its default or with entries exchanged
  // fails the comparison.
  const HostRealMatrix placed{0.5, 0, 0, 2, 30, 140};
  ASSERT_EQ(sAIRaster->SetRasterMatrix(raster, &placed), 0);
  const HostArtHandle before = raster;
  const std::vector<uint8_t> source = pixels(raster);
  ASSERT_TRUE(run(raster));
  ASSERT_NE(raster, before);
  // The old art must be gone, not left beneath its replacement.
  EXPECT_FALSE(sAIArt->ValidArt(before, 0));
  HostRealMatrix now{};
  ASSERT_EQ(sAIRaster->GetRasterMatrix(raster, &now), 0);
  EXPECT_EQ(std::vector<double>({now.a, now.b, now.c, now.d, now.tx, now.ty}),
            std::vector<double>({0.5, 0, 0, 2, 30, 140}));
  HostArtHandle next = nullptr;
  ASSERT_EQ(sAIArt->GetArtPriorSibling(raster, &next), 0);  // the art above it
  EXPECT_EQ(next, over);
  const HostRasterRecord info = infoOf(raster);
  EXPECT_EQ(info.colorSpace, hr::kNChannel);
  EXPECT_EQ(colorantNames(raster),
            (std::vector<std::u16string>{u"Cyan", u"Magenta", u"Yellow", u"Signal"}));
  EXPECT_EQ(pixels(raster), source);  // black's ink now the spot's, channel for channel
}

TEST_F(SwapRebuildTest, InksMoveIntoOtherInksOrAreDropped) {
  const HostCustomColorHandle s = addSpot(u"Signal", 0);  // the spot into cyan
  // Source channel 0 is magenta and channel 1 is the spot. The rebuilt image lists cyan first, so
  // the two channels change places as well as one changing its ink.
  const std::vector<HostColorant> inks = {{hr::kCMYK, 1, nullptr}, {0, -1, s}};
  HostArtHandle raster = image(30, 20, hr::kNChannel, 2, inks);
  const std::vector<uint8_t> source = pixels(raster);
  ASSERT_TRUE(run(raster));
  EXPECT_EQ(colorantNames(raster), (std::vector<std::u16string>{u"Cyan", u"Magenta"}));
  const std::vector<uint8_t> got = pixels(raster);
  for (size_t p = 0; p < got.size() / 2; ++p) {
    ASSERT_EQ(got[2 * p], source[2 * p + 1]);  // cyan: the spot's ink
    ASSERT_EQ(got[2 * p + 1], source[2 * p]);  // magenta stays
  }
  // Every ink removed: the image goes.
  swap.spotRows()[0].target = target::kRemove;
  // The image holds magenta and the spot alone, so the rows for cyan, yellow and black have no
  // effect on it.
  targets(0, 5, 2, 3);
  HostArtHandle gone = image(10, 10, hr::kNChannel, 2, inks);
  // run() sets its argument to null on deletion, so the handle is kept to ask the host whether the
  // art still exists.
  const HostArtHandle old = gone;
  // A deletion reports success with a null handle; a caller must test the handle before using it
  // again.
  ASSERT_TRUE(run(gone));
  EXPECT_EQ(gone, nullptr);
  EXPECT_FALSE(sAIArt->ValidArt(old, 0));
}

TEST_F(SwapRebuildTest, InksMetInOneLightChannelDarkenIt) {
  // In an RGB document a spot sent to red takes its ink out of green and blue: green, met a
  // second time, is darkened by the spot's ink; blue, met only by the spot, is its light.
  huefinder::context().adjust.documentColorModel = qxadjust::DocumentColorModel::Rgb;
  // Target 0 is the document's first channel: red here, cyan in the CMYK tests.
  const HostCustomColorHandle s = addSpot(u"Signal", 0);
  const std::vector<HostColorant> inks = {
      {hr::kRGB, 0, nullptr}, {hr::kRGB, 1, nullptr}, {0, -1, s}};
  HostArtHandle raster = image(70, 70, hr::kNChannel, 3, inks);  // more than one tile
  const std::vector<uint8_t> source = pixels(raster);
  ASSERT_TRUE(run(raster));
  EXPECT_EQ(infoOf(raster).colorSpace, hr::kRGB);
  const std::vector<uint8_t> got = pixels(raster);
  ASSERT_EQ(got.size(), source.size());
  for (size_t p = 0; p < got.size() / 3; ++p) {
    const int r = source[3 * p], g = source[3 * p + 1], ink = source[3 * p + 2];
    // Light channels multiply where inks add. Pixel 0 has r = 0, g = 61 and ink = 122, so the spot
    // leaves 255 - 122 = 133 of the light: green becomes 133 * 61 / 255 = 31, rounded down, and
    // blue is 133. Red is untouched because the spot's ink now prints as red.
    const std::array<int, 3> want{r, (255 - ink) * g / 255, 255 - ink};
    for (size_t c = 0; c < 3; ++c) ASSERT_EQ(got[3 * p + c], want[c]) << p << " " << c;
  }
}

TEST_F(SwapRebuildTest, AColorantTheDocumentDoesNotKnowLeavesTheImage) {
  const HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {1, 0, 0, 0}};
  HostCustomColorHandle lost = nullptr;
  ASSERT_EQ(
      sAICustomColor->NewCustomColor(&def, pluginbase::HostString::fromUTF16(u"Lost").get(), &lost),
      0);
  HostArtHandle raster = image(8, 8, hr::kNChannel, 1, {{0, -1, lost}});
  // The order matters: the image has to be built while the colour exists, and the colour deleted
  // afterwards, so that its colour space names a colorant the document no longer has.
  ASSERT_EQ(sAICustomColor->DeleteCustomColor(lost), 0);
  // Exchanging cyan and magenta gives the swap real work, so the false result below comes from the
  // unknown colorant and not from rows that change nothing.
  targets(1, 0, 2, 3);
  const HostArtHandle before = raster;
  const std::vector<uint8_t> source = pixels(raster);
  EXPECT_FALSE(run(raster));
  // A refusal has to leave the same art with the same bytes, not a half-built replacement.
  EXPECT_EQ(raster, before);
  EXPECT_EQ(pixels(raster), source);
}

TEST_F(SwapRebuildTest, ColourisedGreyImagesTakeTheirSpotsNewColour) {
  const HostCustomColorHandle s = addSpot(u"Signal", 1);  // the spot into magenta
  HostColor fill{};
  fill.kind = colorkind::kCustom;
  // A tint of 0.0 is the full spot colour, which is why the converted fill below has magenta at
  // 1.0.
  fill.c.custom = {s, 0.0};
  HostPathStyle style{};
  // Without alpha the image keeps its pixels and takes the new colour as its fill.
  HostArtHandle flat = image(12, 12, hr::kGrey, 1);
  ASSERT_EQ(sAIPathStyle->GetPathStyle(flat, &style, nullptr), 0);
  // The grey image is coloured by its path style's fill, so the fill has to be switched on as well
  // as given a colour.
  style.fillPaint = 1;
  style.fill.color = fill;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(flat, &style), 0);
  const HostArtHandle flatBefore = flat;
  ASSERT_TRUE(run(flat));
  EXPECT_EQ(flat, flatBefore);
  ASSERT_EQ(sAIPathStyle->GetPathStyle(flat, &style, nullptr), 0);
  ASSERT_EQ(style.fill.color.kind, colorkind::kFour);
  EXPECT_EQ(style.fill.color.c.four.magenta, 1.0);
  EXPECT_EQ(style.fill.color.c.four.cyan, 0.0);
  // With alpha it becomes a CMYK image of that colour: magenta ink where the grey is dark.
  HostArtHandle raster = image(40, 30, hr::kGrey | hr::kAlpha, 2);
  // The style now holds the converted fill read back from the first image, so the spot colour is
  // put in again; the fill is still switched on.
  style.fill.color = fill;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(raster, &style), 0);
  const std::vector<uint8_t> source = pixels(raster);
  ASSERT_TRUE(run(raster));
  EXPECT_EQ(infoOf(raster).colorSpace, hr::kCMYK | hr::kAlpha);
  const std::vector<uint8_t> got = pixels(raster);
  for (size_t p = 0; p < source.size() / 2; ++p) {
    // Alpha is the first byte of a pixel in both images. Pixel 0 is alpha 0 and grey 61, so it
    // becomes alpha 0, magenta 255 - 61 = 194 and no other ink.
    const std::array<uint8_t, 5> want{source[2 * p], 0,
                                      static_cast<uint8_t>(255 - source[2 * p + 1]), 0, 0};
    for (size_t c = 0; c < 5; ++c) ASSERT_EQ(got[5 * p + c], want[c]) << p << " " << c;
  }
}

TEST_F(SwapRebuildTest, AGreyImageInASpotBecomesThatSpotsChannelWhenTheAlphaActs) {
  // The spot keeps its row; the alpha row acting asks for channels: the image becomes a
  // one-ink image of the spot, whose ink is the grey's light turned over, alpha kept.
  const HostCustomColorHandle s = addSpot(u"Signal", target::colour(0));
  // Copying the alpha onto itself changes no value, but it makes the alpha row act, which is
  // enough to force the rebuild into channels.
  swap.alphaTarget = target::kCopyAlpha;
  HostArtHandle raster = image(70, 70, hr::kGrey | hr::kAlpha, 2);
  HostPathStyle style{};
  ASSERT_EQ(sAIPathStyle->GetPathStyle(raster, &style, nullptr), 0);
  style.fillPaint = 1;
  style.fill.color.kind = colorkind::kCustom;
  style.fill.color.c.custom = {s, 0.0};
  ASSERT_EQ(sAIPathStyle->SetPathStyle(raster, &style), 0);
  const std::vector<uint8_t> source = pixels(raster);
  ASSERT_TRUE(run(raster));
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(infoOf(raster).colorSpace, hr::kNChannel | hr::kAlpha);
  EXPECT_EQ(colorantNames(raster), (std::vector<std::u16string>{u"Signal"}));
  const std::vector<uint8_t> got = pixels(raster);
  ASSERT_EQ(got.size(), source.size());
  for (size_t p = 0; p < got.size() / 2; ++p) {
    // The stride stays 2, alpha then one channel. Alpha passes through, while the second byte
    // turns from light into ink: grey 61 becomes ink 194.
    ASSERT_EQ(got[2 * p], source[2 * p]) << p;
    ASSERT_EQ(got[2 * p + 1], 255 - source[2 * p + 1]) << p;
  }
}

// A grey image coloured with a process colour of the other model (RGB in this CMYK
// document) is brought into the document's model through the host's colour conversion when
// the alpha row acts: it ends as the image coloured with that conversion's CMYK ends.
TEST_F(SwapRebuildTest, AnImageColouredInTheOtherModelIsConvertedWhenTheAlphaActs) {
  swap.alphaTarget = target::kCopyAlpha;
  HostColor red{};
  red.kind = colorkind::kThree;
  red.c.three = {0.9, 0.2, 0.1};
  // The conversion suite takes float samples, so the same colour is written out a second time
  // beside the fill's own record.
  const float rgb[3] = {0.9f, 0.2f, 0.1f};
  float cmyk[4] = {};
  const HostColorConvertOptions options{hostcolor::kPurposeExport};
  ASSERT_NE(sAIColorConversion, nullptr);
  ASSERT_EQ(sAIColorConversion->ConvertSampleColor(hostcolor::kRGB, rgb, hostcolor::kCMYK, cmyk,
                                                   &options, nullptr),
            0);
  HostColor converted{};
  converted.kind = colorkind::kFour;
  converted.c.four = {cmyk[0], cmyk[1], cmyk[2], cmyk[3]};
  // Both images get identical bytes and differ in their fill alone, so any difference in the
  // results comes from how the fill was converted.
  auto coloured = [&](const HostColor& fill) {
    HostArtHandle raster = image(30, 20, hr::kGrey | hr::kAlpha, 2);
    HostPathStyle style{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(raster, &style, nullptr), 0);
    style.fillPaint = 1;
    style.fill.color = fill;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(raster, &style), 0);
    EXPECT_TRUE(run(raster));
    return raster;
  };
  const HostArtHandle fromRgb = coloured(red), fromCmyk = coloured(converted);
  ASSERT_NE(fromRgb, nullptr);
  ASSERT_NE(fromCmyk, nullptr);
  // Guards the comparisons that follow: two images both left grey would agree with each other
  // without any conversion having taken place.
  EXPECT_NE(infoOf(fromCmyk).colorSpace & ~hr::kAlpha, hr::kGrey);
  EXPECT_EQ(infoOf(fromRgb).colorSpace, infoOf(fromCmyk).colorSpace);
  EXPECT_EQ(pixels(fromRgb), pixels(fromCmyk));
}

// A copied channel the image lacks, in a rebuild (the alpha row acts): an ink row copying
// an alpha that is not there takes full ink, the new alpha opaque; an alpha row copying a
// missing channel gives transparent, opaque inverted.
TEST_F(SwapRebuildTest, ACopyOfAMissingChannelFillsItsOutput) {
  // The cyan row asks for a copy of the alpha, which a plain CMYK image does not have.
  targets(target::kCopyAlpha, 1, 2, 3);
  swap.alphaTarget = target::kCopyAlpha;
  HostArtHandle inked = image(20, 10, hr::kCMYK, 4);
  const std::vector<uint8_t> source = pixels(inked);
  ASSERT_TRUE(run(inked));
  ASSERT_EQ(infoOf(inked).colorSpace, hr::kCMYK | hr::kAlpha);
  const std::vector<uint8_t> inks = pixels(inked);
  // Four channels become five: 200 pixels go from 800 bytes to 1000.
  ASSERT_EQ(inks.size(), source.size() / 4 * 5);
  for (size_t p = 0; p < source.size() / 4; ++p) {
    // The order is alpha, cyan, magenta, yellow, black. Pixel 0 is 0, 61, 122, 183 in the source
    // and becomes 255, 255, 61, 122, 183: opaque, full cyan, the other inks as they were.
    const std::array<uint8_t, 5> want{255, 255, source[4 * p + 1], source[4 * p + 2],
                                      source[4 * p + 3]};
    for (size_t c = 0; c < 5; ++c) ASSERT_EQ(inks[5 * p + c], want[c]) << p << " " << c;
  }

  // Puts the ink rows back to the identity, so that in this half the alpha row is the one that
  // acts.
  targets(0, 1, 2, 3);
  addSpot(u"Signal", target::colour(0));
  // The alpha is to copy the first spot's channel, which a plain CMYK image lacks although the
  // document has the spot.
  swap.alphaTarget = target::copyOfColour(0);
  for (const bool inverted : {false, true}) {
    SCOPED_TRACE(inverted);
    swap.invertAlpha = inverted;
    HostArtHandle raster = image(20, 10, hr::kCMYK, 4);
    const std::vector<uint8_t> colours = pixels(raster);
    ASSERT_TRUE(run(raster));
    ASSERT_EQ(infoOf(raster).colorSpace, hr::kCMYK | hr::kAlpha);
    const std::vector<uint8_t> got = pixels(raster);
    ASSERT_EQ(got.size(), colours.size() / 4 * 5);
    for (size_t p = 0; p < colours.size() / 4; ++p) {
      // A missing channel counts as no ink, hence alpha 0; inversion is applied after that and
      // turns it to 255. The four inks follow one byte later than in the source.
      ASSERT_EQ(got[5 * p], inverted ? 255 : 0) << p;
      for (size_t c = 0; c < 4; ++c) ASSERT_EQ(got[5 * p + 1 + c], colours[4 * p + c]) << p;
    }
  }
}

TEST_F(SwapRebuildTest, ColourisingTablesFollowTheirFormulas) {
  struct Case {
    bool light;
    double value;
    int grey;
    int want;
  };
  // The light cases fit grey + (255 - grey) * value, rounded: 0 at 0.5 gives 127.5, so 128. The
  // others fit (255 - grey) * value: 55 at 0.5 gives 100. A value that is not a number counts as
  // 0, and one above 1 is held at 1, so 5 at 2.0 gives 250 and not 500.
  const std::vector<Case> cases = {
      {true, 0.5, 0, 128},         {true, 1.0, 10, 255}, {true, 0.0, 10, 10},
      {false, 0.5, 55, 100},       {false, 1.0, 0, 255}, {false, 0.0, 0, 0},
      {false, std::nan(""), 0, 0}, {false, 2.0, 5, 250},
  };
  for (const Case& c : cases)
    EXPECT_EQ(huefinder::colouriseTable(c.light, c.value)[static_cast<size_t>(c.grey)], c.want)
        << c.light << " " << c.value << " " << c.grey;
}

TEST_F(SwapRebuildTest, OneBitImagesFollowTheirBitsMeaning) {
  // Black removed: a plain one-bit image is cleared (a set bit is black), one whose bits are
  // inverted is set; a mask becomes grey with its bits as the alpha, painted white.
  targets(0, 1, 2, target::kRemove);
  constexpr uint16_t kInverted = 0x0004;
  for (const uint16_t flags : {uint16_t{0}, kInverted, hr::kClearBitsTransparent}) {
    SCOPED_TRACE(flags);
    HostArtHandle raster = nullptr;
    ASSERT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &raster), 0);
    // At one bit a pixel, 20 pixels need 2.5 bytes, so a row takes 3 and the three rows take 9.
    const HostRasterRecord info{flags, {0, 0, 20, 3}, 3, hr::kGrey, 1, -1};
    ASSERT_EQ(sAIRaster->SetRasterInfo(raster, &info), 0);
    // 0xA5 is 10100101 in binary. It mixes set and clear bits, so both clearing the image and
    // setting it make a visible change.
    std::vector<uint8_t> bits(9, 0xA5);
    HostSlice all{0, 0, 3, 20, 0, 1};
    HostTile t{bits.data(), all, 3, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    ASSERT_EQ(sAIRaster->SetRasterTile(raster, &all, &t, &all), 0);
    ASSERT_TRUE(run(raster));
    if (flags != hr::kClearBitsTransparent) {
      ASSERT_EQ(sAIRaster->GetRasterTile(raster, &all, &t, &all), 0);
      const int row = flags == kInverted ? 0xFF : 0;
      for (size_t i = 0; i < 9; ++i) {
        // The third byte of a row holds pixels 16 to 19 in its upper four bits; the lower four are
        // padding and are left out of the comparison.
        const int used = i % 3 == 2 ? 0xF0 : 0xFF;
        EXPECT_EQ(bits[i] & used, row & used) << i;
      }
      // These two kinds are read back as one-bit tiles; the checks below are for the mask, which
      // now has two whole bytes a pixel.
      continue;
    }
    ASSERT_EQ(infoOf(raster).colorSpace, hr::kGrey | hr::kAlpha);
    const std::vector<uint8_t> got = pixels(raster);
    for (int x = 0; x < 20; ++x) {
      // The leftmost pixel is the highest bit. Of 0xA5, pixel 0 is set and pixel 1 clear, and the
      // pattern starts again at pixel 8.
      const bool set = (0xA5 >> (7 - x % 8)) & 1;
      // Set bits become opaque and clear bits transparent, and the grey beside them is white
      // throughout. The loop covers the first row; the three rows were written alike.
      EXPECT_EQ(got[2 * static_cast<size_t>(x)], set ? 255 : 0) << x;
      EXPECT_EQ(got[2 * static_cast<size_t>(x) + 1], 255) << x;
    }
  }
}

TEST_F(SwapRebuildTest, AOneBitMaskLosesItsTransparencyWhenTheAlphaIsRemoved) {
  // Over paper a mask's clear bits turn white: the same bits as a plain one-bit image, in
  // the mask's place, with its matrix.
  swap.alphaTarget = target::kRemove;
  HostArtHandle raster = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &raster), 0);
  const HostRasterRecord info{hr::kClearBitsTransparent, {0, 0, 20, 3}, 3, hr::kGrey, 1, -1};
  ASSERT_EQ(sAIRaster->SetRasterInfo(raster, &info), 0);
  const HostRealMatrix matrix{2, 0, 0, 3, 5, 7};
  ASSERT_EQ(sAIRaster->SetRasterMatrix(raster, &matrix), 0);
  std::vector<uint8_t> bits(9);
  // The nine bytes all differ, so rows or bytes that changed places while the bits were copied
  // would be noticed.
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(0x5A + 37 * i);
  HostSlice all{0, 0, 3, 20, 0, 1};
  HostTile t{bits.data(), all, 3, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
  ASSERT_EQ(sAIRaster->SetRasterTile(raster, &all, &t, &all), 0);
  const HostArtHandle before = raster;
  ASSERT_TRUE(run(raster));
  // The transparency goes by building new art, so the matrix set above has to be carried over to
  // it.
  ASSERT_NE(raster, before);
  EXPECT_FALSE(sAIArt->ValidArt(before, 0));
  const HostRasterRecord got = infoOf(raster);
  EXPECT_EQ(got.flags, 0);
  EXPECT_EQ(got.colorSpace, hr::kGrey);
  EXPECT_EQ(got.bitsPerPixel, 1);
  HostRealMatrix m{};
  ASSERT_EQ(sAIRaster->GetRasterMatrix(raster, &m), 0);
  EXPECT_EQ(m.a, 2);
  EXPECT_EQ(m.tx, 5);
  // A separate buffer, because bits still holds the source that the result is compared with.
  std::vector<uint8_t> read(9, 0);
  HostTile r{read.data(), all, 3, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
  ASSERT_EQ(sAIRaster->GetRasterTile(raster, &all, &r, &all), 0);
  // The last byte of a row holds 4 pixels.
  for (size_t i = 0; i < 9; ++i)
    EXPECT_EQ(read[i] & (i % 3 == 2 ? 0xF0 : 0xFF), bits[i] & (i % 3 == 2 ? 0xF0 : 0xFF)) << i;
}

TEST_F(SwapRebuildTest, LinkedImagesAreMadeNativeOnlyAsALiveEffectWhenAsked) {
  const void* p = nullptr;
  ASSERT_EQ(gBasicSuite->AcquireSuite(HostPlacedSuite::kName, HostPlacedSuite::kVersion, &p), 0);
  // Placed art needs a suite that SetUp does not acquire, so this test sets the global pointer
  // itself and clears it at the end.
  sAIPlaced = static_cast<const HostPlacedSuite*>(p);
  using namespace qxhost::doc;
  Model& m = Model::current();
  // Builds placed art straight in the document model, with a 3 x 2 bitmap behind it. The record is
  // read, altered and written back, so fields not named here keep what the host gave them.
  auto linked = [&] {
    ArtRef a;
    EXPECT_EQ(m.newArtIn(m.currentDocument(), ArtType::Placed, PaintOrder::AboveAll, {}, a), 0);
    Model::Record rec;
    EXPECT_EQ(m.record(a, rec), 0);
    auto b = std::make_shared<qxhost::raster::Bitmap>();
    b->space = hostcolor::kAlphaCMYK;
    b->channels = 5;
    b->width = 3;
    b->height = 2;
    // Five channels of six pixels make 30 bytes. The largest is 29 * 8 = 232, so no value wraps
    // and each byte is unique.
    for (int i = 0; i < 30; ++i) b->bytes.push_back(static_cast<uint8_t>(i * 8));
    rec.width = 3;
    rec.height = 2;
    rec.extent = {0, 0, 3, -2};
    rec.bitmap = b;
    EXPECT_EQ(m.setRecord(a, rec), 0);
    return qxhost::color::handleOf<HostArtHandle>(a);
  };
  targets(1, 0, 2, 3);
  struct Case {
    int32_t embed;
    bool filter;
    bool native;
  };
  // The art becomes native when embedding is asked for and the swap is not running as a filter;
  // the second and third cases each break one of those conditions.
  for (const Case& c : {Case{1, false, true}, Case{0, false, false}, Case{1, true, false}}) {
    SCOPED_TRACE(c.embed * 10 + c.filter);
    HostArtHandle art = linked();
    const HostArtHandle before = art;
    // The run mode is read from the shared context, not from the adjuster. It is set for this run
    // and cleared right after it, before the first assertion that could leave the test early.
    huefinder::context().adjust.run.runningAsFilter = c.filter;
    SSwapChannelsAdjuster f(swap);
    f.embedLinked = c.embed;
    // Goes in by applyChannelMask, since run() reads a raster record and this art is still placed
    // art. The handle is passed by reference and is the raster's when the art was made native.
    const bool changed = f.applyChannelMask(art);
    huefinder::context().adjust.run.runningAsFilter = false;
    int16_t type = 0;
    ASSERT_EQ(sAIArt->GetArtType(art, &type), 0);
    EXPECT_EQ(type, c.native ? hostart::kRaster : hostart::kPlaced);
    EXPECT_EQ(changed, c.native);
    if (!c.native) {
      EXPECT_EQ(art, before);
      continue;
    }
    // The native image's cyan and magenta exchanged.
    const std::vector<uint8_t> got = pixels(art);
    for (size_t px = 0; px < 6; ++px) {
      // Channel 0 is alpha, so cyan is byte 1 and magenta byte 2. Pixel 1 starts as 40, 48, 56,
      // 64, 72 and must end with 56 in cyan and 48 in magenta.
      EXPECT_EQ(got[5 * px + 1], (5 * px + 2) * 8);
      EXPECT_EQ(got[5 * px + 2], (5 * px + 1) * 8);
    }
  }
  gBasicSuite->ReleaseSuite(HostPlacedSuite::kName, HostPlacedSuite::kVersion);
  sAIPlaced = nullptr;
}

}  // namespace
