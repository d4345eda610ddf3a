// The raster reader on pixels written here, one case a row: the three pixel layouts with
// and without transparency, inside and outside the raster; and the capture's resolution and
// block size against figures worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "host/PaintRecords.h"
#include "tracewise/gradient_from_art/RasterSamples.h"

namespace {

using tracewise::SampleColor;

// Every layout puts the alpha byte first and the colour bytes after it, so grey 128, 51 is ink
// 51/255 at alpha 128/255. With transparency off the pixel is laid over white: ink becomes 51/255
// * 128/255, while RGB, where white is 1, turns blue 51 at alpha 102 into 1 - 0.8 * 0.4 = 0.68.
TEST(RasterSamples, PixelsReadAsTheHostsColours) {
  // One 2 x 1 raster per layout; the first pixel is half transparent.
  const std::vector<uint8_t> grey = {128, 51, 255, 204};
  const std::vector<uint8_t> rgb = {102, 255, 0, 51, 255, 10, 20, 30};
  const std::vector<uint8_t> cmyk = {255, 0, 0, 0, 128, 255, 255, 0, 0, 0};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    const std::vector<uint8_t>* pixels;
    int bpp;
    bool transparency, forceGrey;
    double x, y;
    int kind;
    std::vector<double> expected;  // components, then alpha
  };
  // Grey counts ink, so 0 is white; that is why the composite over white is a plain product for
  // grey but 1 - (1 - v) * alpha for RGB.
  const double a0 = 128 / 255.0, ink0 = 51 / 255.0, ra = 102 / 255.0;
  // The raster is 2 x 1, so x = 1.5 is the second pixel while x = 2, y = 1 and x = -0.1 are
  // outside; cutting -0.1 towards zero would wrongly land on the first pixel. Outside reads white,
  // with alpha 0 when transparency is kept and 1 otherwise. Forced grey converts CMYK pixels
  // inside the raster, but an outside point keeps the four-component kind.
  const Case cases[] = {
      {"grey kept", &grey, 2, true, false, 0.5, 0.5, colorkind::kGray, {ink0, a0}},
      {"grey over white", &grey, 2, false, false, 0.9, 0.2, colorkind::kGray, {ink0 * a0, 1}},
      {"grey opaque", &grey, 2, false, false, 1.5, 0, colorkind::kGray, {204 / 255.0, 1}},
      {"grey outside kept", &grey, 2, true, false, 2, 0, colorkind::kGray, {0, 0}},
      {"grey outside", &grey, 2, false, false, -0.1, 0, colorkind::kGray, {0, 1}},
      {"rgb kept", &rgb, 4, true, false, 0, 0, colorkind::kThree, {1, 0, 51 / 255.0, ra}},
      {"rgb over white",
       &rgb,
       4,
       false,
       false,
       0,
       0,
       colorkind::kThree,
       {1, 1 - ra, 1 - (1 - 51 / 255.0) * ra, 1}},
      {"rgb outside kept", &rgb, 4, true, false, 0, 1, colorkind::kThree, {1, 1, 1, 0}},
      {"rgb NaN is outside", &rgb, 4, false, false, nan, 0, colorkind::kThree, {1, 1, 1, 1}},
      {"cmyk", &cmyk, 5, false, false, 0, 0, colorkind::kFour, {0, 0, 0, 128 / 255.0, 1}},
      {"cmyk outside", &cmyk, 5, true, false, 0, -1, colorkind::kFour, {0, 0, 0, 0, 0}},
      {"K 128 as grey", &cmyk, 5, false, true, 0, 0, colorkind::kGray, {128 / 255.0, 1}},
      {"cyan as grey", &cmyk, 5, false, true, 1, 0, colorkind::kGray, {0.5, 1}},
      {"infinity is outside",
       &cmyk,
       5,
       false,
       true,
       0,
       HUGE_VAL,
       colorkind::kFour,
       {0, 0, 0, 0, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SampleColor c;
    // Starts at a value no case expects, so a call that leaves alpha unset fails.
    double alpha = -1;
    tracewise::readRasterSample(k.pixels->data(), k.transparency, k.forceGrey, 2, 1, k.bpp, k.x,
                                k.y, c, alpha);
    EXPECT_EQ(c.kind, k.kind);
    // The last expected entry is the alpha, so only those before it are colour components.
    const size_t n = k.expected.size() - 1;
    for (size_t i = 0; i < n; ++i) EXPECT_NEAR(c.components[i], k.expected[i], 1e-12) << i;
    EXPECT_NEAR(alpha, k.expected[n], 1e-12);
  }
}

// The first colour's kind sets how many components count: (0.1 + 0.3 + 0) / 3 for RGB, with the
// differing fourth component ignored. Grey against RGB compares the first component alone, |0.25 -
// 0.1| = 0.15, without converting either colour.
TEST(RasterSamples, DistanceIsTheMeanDifferenceByTheFirstKind) {
  SampleColor rgb{colorkind::kThree, {0.1, 0.5, 0.9, 0.7}};
  SampleColor other{colorkind::kThree, {0.2, 0.2, 0.9, 0.0}};
  EXPECT_NEAR(tracewise::sampleColorDistance(rgb, other), 0.4 / 3, 1e-15);
  SampleColor grey{colorkind::kGray, {0.25, 0, 0, 0}};
  EXPECT_NEAR(tracewise::sampleColorDistance(grey, rgb), 0.15, 1e-15);
}

TEST(RasterSamples, CaptureResolutions) {
  const double inch = 72;
  const double side50k = std::sqrt(50000.0) * inch;  // 50,000 square inches
  struct Case {
    const char* name;
    bool nodeOnly;
    double width, height, length, sx, sy, expected;
  };
  // About 800 pixels along 100 pt is 800 / 100 * 72 = 576. The pixel cap wins over the lower limit
  // of 18: 50,000 square inches at 18 would be 16,200,000 pixels, at 14 it is 9,800,000. Node-only
  // capture starts from 144 and ignores the sign of a raster's scale.
  const Case cases[] = {
      {"about 800 pixels along 100 pt", false, 200, 100, 100, 0, 0, 576},
      {"short line held at 1200", false, 20, 20, 10, 0, 0, 1200},
      {"long line raised to 18", false, 100, 100, 1e6, 0, 0, 18},
      {"100 square inches", false, 10 * inch, 10 * inch, 100, 0, 0, 316},
      {"1,000 square inches", false, 10 * inch, 100 * inch, 100, 0, 0, 100},
      {"50,000 square inches stays under the cap", false, side50k, side50k, 1e5, 0, 0, 14},
      {"node-only", true, 200, 200, 50, 0, 0, 144},
      {"node-only over one raster at 72 ppi", true, 200, 200, 50, 1, -1, 72},
      {"node-only over a raster of a zero scale", true, 200, 200, 50, 0.25, 0, 144},
      {"node-only over a coarse raster", true, 200, 200, 50, 0.5, 2, 36},
      {"node-only under the cap", true, 100 * inch, 100 * inch, 50, 0, 0, 31},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const double r =
        tracewise::captureResolution(k.nodeOnly, k.width, k.height, k.length, k.sx, k.sy);
    EXPECT_EQ(r, k.expected);
    // The factor leaves room for rounding, since side50k comes from a square root and the 1,000
    // square inch case makes a full 10,000,000 pixels.
    EXPECT_LE(r * r * (k.width / inch) * (k.height / inch),
              tracewise::kCapturePixelCap * 1.0000001);
  }
}

TEST(RasterSamples, BlockSizesAreFormedWithoutOverflow) {
  size_t bytes = 0;
  EXPECT_TRUE(tracewise::rasterBlockSize(3000, 4000, 5, bytes));
  EXPECT_EQ(bytes, 60000000u);
  // The product is far beyond 64 bits and would wrap to 0, which an unchecked multiplication would
  // report as a small, valid size.
  EXPECT_FALSE(tracewise::rasterBlockSize(int64_t{1} << 40, int64_t{1} << 40, 4, bytes));
  EXPECT_FALSE(tracewise::rasterBlockSize(-1, 10, 4, bytes));
}

}  // namespace
