// One channel of the headless host's raster art filled, tested, summed and mapped tile by
// tile, checked against the whole image read back in one piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "HuefinderFixture.h"
#include "huefinder/preview/PreviewAdjusters.h"
#include "huefinder/preview/RasterChannels.h"

namespace {

// Builds raster art in the host, runs the channel functions and preview adjusters on it, and
// compares the outcome with samples fetched through one host call or with an independent loop. The
// fixture supplies the two ends of that path: image() creates the art and fills the record that
// the channel functions need, and pixels() returns the interleaved samples. State carries over
// within a test, since each step works on what the previous one left in the raster, so the order
// of calls matters.
class RasterChannelsTest : public huefindertest::HuefinderTest {
 protected:
  // A CMYK image of w x h pixels (no ink), larger than one tile.
  HostArtHandle image(int32_t w, int32_t h, HostRasterRecord& info) {
    HostArtHandle raster = nullptr;
    EXPECT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &raster), 0);
    info = {};
    info.bounds = {0, 0, w, h};
    info.colorSpace = 2;
    info.bitsPerPixel = 32;
    info.byteWidth = 4 * w;
    EXPECT_EQ(sAIRaster->SetRasterInfo(raster, &info), 0);
    // Reading the record back leaves the caller with the host's own version of it, which is then
    // passed to every channel call.
    EXPECT_EQ(sAIRaster->GetRasterInfo(raster, &info), 0);
    return raster;
  }
  // Every sample of every channel, read in one piece.
  std::vector<uint8_t> pixels(HostArtHandle raster, const HostRasterRecord& info) {
    // The right and bottom edges serve as width and height only because image() puts the origin at
    // 0, 0.
    const int32_t w = info.bounds.right, h = info.bounds.bottom;
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 4);
    // Slices give rows before columns, then a half-open channel range, so h comes before w here,
    // unlike in the bounds.
    const HostSlice all{0, 0, h, w, 0, 4};
    HostTile tile{bytes.data(), all, 4 * w, 4, {0, 1, 2, 3, 0, 0, 0, 0}};
    EXPECT_EQ(sAIRaster->GetRasterTile(raster, &all, &tile, &all), 0);
    return bytes;
  }
};

TEST_F(RasterChannelsTest, AChannelIsFilledTestedSummedAndMappedAlone) {
  HostRasterRecord info{};
  const HostArtHandle raster = image(100, 70, info);  // 7000 pixels: more than one tile
  EXPECT_TRUE(huefinder::rasterChannelIsEmpty(raster, 1, info));
  ASSERT_TRUE(huefinder::fillRasterChannel(raster, 1, info, 200));
  std::vector<uint8_t> bytes = pixels(raster, info);
  // Samples are interleaved, so index modulo 4 is the channel: 1, 5, 9 and so on hold 200, and a
  // write that strayed into a neighbouring channel would show here.
  for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], i % 4 == 1 ? 200 : 0) << i;
  EXPECT_FALSE(huefinder::rasterChannelIsEmpty(raster, 1, info));
  EXPECT_TRUE(huefinder::rasterChannelIsEmpty(raster, 2, info));

  std::vector<uint16_t> coverage(7000, 0);
  uint64_t sum = 0;
  ASSERT_TRUE(huefinder::accumulateRasterChannel(raster, 1, info, coverage, sum));
  // The second call must add to both results instead of restarting them: coverage goes from 200 to
  // 400, past what a byte holds, and the sum reaches 2,800,000.
  ASSERT_TRUE(huefinder::accumulateRasterChannel(raster, 1, info, coverage, sum));
  EXPECT_EQ(sum, 2u * 200 * 7000);
  for (uint16_t c : coverage) ASSERT_EQ(c, 400);

  std::array<uint8_t, 256> half{};
  // The table is indexed by the old sample and yields the new one, so 200 becomes 100.
  for (int i = 0; i < 256; ++i) half[static_cast<size_t>(i)] = static_cast<uint8_t>(i / 2);
  ASSERT_TRUE(huefinder::mapRasterChannel(raster, 1, info, half));
  bytes = pixels(raster, info);
  for (size_t i = 1; i < bytes.size(); i += 4) ASSERT_EQ(bytes[i], 100) << i;
  // A channel the image does not have is left alone.
  EXPECT_FALSE(huefinder::fillRasterChannel(raster, 4, info, 1));
}

TEST_F(RasterChannelsTest, ThePreviewsKeepOneInkOfAnImageOrDimIt) {
  HostRasterRecord info{};
  const HostArtHandle raster = image(80, 60, info);
  // Ink in all four channels gives the isolation something to remove; on an empty channel its
  // zeros would prove nothing.
  for (int32_t c = 0; c < 4; ++c) ASSERT_TRUE(huefinder::fillRasterChannel(raster, c, info, 100));
  huefinder::SIsolateChannelAdjuster magenta(1);
  EXPECT_TRUE(magenta.adjustRaster(raster));
  std::vector<uint8_t> bytes = pixels(raster, info);
  for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], i % 4 == 1 ? 100 : 0) << i;

  huefinder::SOverprintPreviewAdjuster preview;
  HostColor highlight{colorkind::kFour, {}};
  preview.setup(highlight, highlight, 0.5);
  // Dims the already isolated image, so channel 1 is the one still holding ink.
  EXPECT_TRUE(preview.adjustRaster(raster));
  bytes = pixels(raster, info);
  for (size_t i = 1; i < bytes.size(); i += 4) ASSERT_EQ(bytes[i], 50) << i;  // (100 x 128) >> 8

  // A grey image is paper in every plate but black.
  HostArtHandle grey = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &grey), 0);
  HostRasterRecord g{};
  g.bounds = {0, 0, 10, 10};
  g.colorSpace = 0;
  g.bitsPerPixel = 8;
  g.byteWidth = 10;
  ASSERT_EQ(sAIRaster->SetRasterInfo(grey, &g), 0);
  ASSERT_TRUE(huefinder::fillRasterChannel(grey, 0, g, 30));
  huefinder::SIsolateChannelAdjuster black(3);
  // Black goes first because the cyan adjuster below overwrites the samples. False here goes with
  // an image that still has its content.
  EXPECT_FALSE(black.adjustRaster(grey));
  EXPECT_FALSE(huefinder::rasterChannelIsEmpty(grey, 0, g));
  huefinder::SIsolateChannelAdjuster cyan(0);
  EXPECT_TRUE(cyan.adjustRaster(grey));
  std::vector<uint8_t> greyBytes(100);
  const HostSlice all{0, 0, 10, 10, 0, 1};
  HostTile tile{greyBytes.data(), all, 10, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
  ASSERT_EQ(sAIRaster->GetRasterTile(grey, &all, &tile, &all), 0);
  // Paper is 255 in grey but 0 in CMYK, so blanking a grey image means filling it, not clearing
  // it.
  for (uint8_t b : greyBytes) ASSERT_EQ(b, 255);
}


// Every channel summed in one pass gives the coverage and the sums of a plain loop over the
// image read back whole: CMYK images and three- and eight-ink images, sizes that no band
// divides, coverage that starts near its ceiling, and a coverage buffer shorter
// than the image.
TEST_F(RasterChannelsTest, AllChannelsSummedAtOnceMatchAPlainLoop) {
  struct Case {
    int16_t space;
    int32_t channels, w, h;
  };
  for (const Case c :
       {Case{hostraster::kCMYK, 4, 301, 233}, Case{hostraster::kNChannel, 8, 97, 1201},
        Case{hostraster::kNChannel, 3, 500, 400}, Case{hostraster::kCMYK, 4, 16384, 5}}) {
    // Channels and width together make a distinct label for each case, such as 400301 for the
    // first.
    SCOPED_TRACE(c.channels * 100000 + c.w);
    HostArtHandle raster = nullptr;
    ASSERT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &raster), 0);
    HostRasterRecord info{
        0, {0, 0, c.w, c.h}, c.channels * c.w, c.space, static_cast<int16_t>(8 * c.channels), -1};
    ASSERT_EQ(sAIRaster->SetRasterInfo(raster, &info), 0);
    ASSERT_EQ(sAIRaster->GetRasterInfo(raster, &info), 0);
    ASSERT_EQ(info.bitsPerPixel, 8 * c.channels);
    const size_t pixels = static_cast<size_t>(c.w) * c.h, n = static_cast<size_t>(c.channels);
    std::vector<uint8_t> bytes(pixels * n);
    // A repeatable scatter of byte values taken from bits 24 to 31 of the product: index 1 gives
    // 158, index 2 gives 60.
    for (size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);
    // Full ink in every channel of each 37th pixel gives the largest possible total, 1020 with
    // four channels and 2040 with eight.
    for (size_t p = 0; p < pixels; p += 37) std::fill_n(bytes.begin() + p * n, n, 255);
    for (int32_t y = 0; y < c.h; ++y) {
      // Rows are written one at a time: the art slice moves down with y while the work slice stays
      // at row 0, because the tile's data pointer already advances by a row.
      const HostSlice art{y, 0, y + 1, c.w, 0, c.channels};
      const HostSlice work{0, 0, 1, c.w, 0, c.channels};
      HostTile tile{bytes.data() + static_cast<size_t>(y) * c.w * n,
                    work,
                    c.channels * c.w,
                    c.channels,
                    {0, 1, 2, 3, 4, 5, 6, 7}};
      ASSERT_EQ(sAIRaster->SetRasterTile(raster, &art, &tile, &work), 0);
    }
    // The shorter length drops the last row and five more pixels, so coverage ends in the middle
    // of a row: 69827 of 70133 pixels in the first case, 296 pixels into a row of 301.
    for (const size_t length : {pixels, pixels - static_cast<size_t>(c.w) - 5}) {
      std::vector<uint16_t> expected(length), got(length);
      // Starting at 0xFF00 leaves room for exactly 255 more. Pixel 0 also has full ink, so with
      // four channels it would reach 66300 and must stop at 65535.
      for (size_t p = 0; p < length; ++p)
        expected[p] = got[p] = static_cast<uint16_t>(p % 5 == 0 ? 0xFF00 : p % 300);
      std::vector<uint64_t> sums(n, 0), plain(n, 0);
      for (size_t p = 0; p < length; ++p) {
        uint32_t total = expected[p];
        for (size_t k = 0; k < n; ++k) {
          // Channel sums take the whole sample even where coverage is clamped, and pixels beyond
          // the coverage buffer count towards neither.
          plain[k] += bytes[p * n + k];
          total += bytes[p * n + k];
        }
        expected[p] = static_cast<uint16_t>(total > 0xFFFF ? 0xFFFF : total);
      }
      ASSERT_TRUE(huefinder::accumulateRasterChannels(raster, info, got, sums));
      EXPECT_EQ(sums, plain);
      ASSERT_EQ(got, expected);
      // One channel alone agrees with the same loop.
      std::vector<uint16_t> one(length, 0);
      uint64_t sum = 0;
      // Coverage starts at zero here, so each entry must equal the last channel's own sample.
      ASSERT_TRUE(huefinder::accumulateRasterChannel(raster, c.channels - 1, info, one, sum));
      EXPECT_EQ(sum, plain[n - 1]);
      for (size_t p = 0; p < length; p += 101) ASSERT_EQ(one[p], bytes[p * n + n - 1]) << p;
    }
    // One sum short of the channel count must be refused.
    std::vector<uint64_t> tooFew(n - 1, 0);
    std::vector<uint16_t> coverage(pixels, 0);
    EXPECT_FALSE(huefinder::accumulateRasterChannels(raster, info, coverage, tooFew));
  }
}

}  // namespace
