// HSLuv against values of the reference implementation (its npm package "hsluv" 1.0.1,
// computed once by hand; the build runs no node), and a round trip over the 8-bit cube.
#include <gtest/gtest.h>

#include <cmath>

#include "scatterly/colour/Hsluv.h"

namespace scatterly::colour {
namespace {

// Inputs are 8-bit channels, divided by 255 before the call; hue is in degrees, saturation and
// lightness run from 0 to 100. The reference overshoots 100 by about 2e-12 at full saturation,
// which the 1e-9 tolerance absorbs.
struct Reference {
  int red, green, blue;
  double hue, saturation, lightness;
};
// Hues of greys are not compared: the reference leaves them at 0, any hue is right.
constexpr Reference kForward[] = {
    {0, 0, 0, 0.0, 0.0, 0.0},
    {255, 255, 255, 0.0, 0.0, 100.0},
    {255, 0, 0, 12.177050630061776, 100.00000000000220, 53.237115595429330},
    {0, 255, 0, 127.71501294924047, 100.00000000000222, 87.735519109659734},
    {0, 0, 255, 265.87432021817790, 100.00000000000082, 32.300872903980022},
    {128, 128, 128, 0.0, 0.0, 53.585013452168866},
    {51, 102, 153, 246.94244026181201, 78.451174456481851, 42.009163494482195},
    {200, 30, 90, 359.85967821687183, 90.701313115969157, 44.158589320727856},
    {12, 240, 200, 165.40973355764174, 99.428412493604895, 85.283953286224090},
    {255, 128, 0, 30.106974727743498, 100.00000000000216, 67.052528723005850},
    {10, 20, 30, 243.45044938316559, 59.655090088559383, 5.9487392238647550},
    {250, 240, 230, 54.285865077479940, 61.608427052756468, 95.311365384999391},
};

TEST(Hsluv, RgbGivesTheReferenceValues) {
  for (const Reference& r : kForward) {
    const Hsluv c = rgbToHsluv(r.red / 255.0, r.green / 255.0, r.blue / 255.0);
    // Decided by the reference's saturation, not the computed one, so a wrong result for a grey
    // cannot change which rows are compared. Nine of the twelve rows have their hue checked.
    if (r.saturation > 1e-6) EXPECT_NEAR(c.hue, r.hue, 1e-9) << r.red << " " << r.green;
    EXPECT_NEAR(c.saturation, r.saturation, 1e-9) << r.red << " " << r.green << " " << r.blue;
    EXPECT_NEAR(c.lightness, r.lightness, 1e-9) << r.red << " " << r.green << " " << r.blue;
  }
}

// Fixed inputs test the inverse on its own; a round trip alone would miss errors that cancel out
// between the two directions.
TEST(Hsluv, HsluvGivesTheReferenceRgb) {
  struct Back {
    double hue, saturation, lightness, red, green, blue;
  } const cases[] = {
      {0, 100, 50, 0.91752254668374689, 6.8078355452971806e-14, 0.39385147528204201},
      {120, 50, 60, 0.44802806977458570, 0.60975317728736189, 0.39307892263032068},
      {250, 80, 30, 0.13265656905240225, 0.28207959581395575, 0.45697691062137663},
      {300, 20, 90, 0.90452108929586972, 0.88005473388735567, 0.91061090431318326},
      {40, 70, 100, 1, 1, 1},
      {40, 70, 0, 0, 0, 0},
  };
  // The last two rows keep hue 40 and saturation 70 at lightness 100 and 0: the result must still
  // be pure white and pure black.
  for (const Back& b : cases) {
    double rgb[3];
    hsluvToRgb({b.hue, b.saturation, b.lightness}, rgb);
    EXPECT_NEAR(rgb[0], b.red, 1e-9) << b.hue;
    EXPECT_NEAR(rgb[1], b.green, 1e-9) << b.hue;
    EXPECT_NEAR(rgb[2], b.blue, 1e-9) << b.hue;
  }
}

TEST(Hsluv, EveryEightBitColourComesBack) {
  // Holds the largest channel error over all 16,777,216 colours, so there is one expectation at
  // the end instead of about 50 million.
  double worst = 0;
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int b = 0; b < 256; ++b) {
        const double in[3] = {r / 255.0, g / 255.0, b / 255.0};
        double out[3];
        hsluvToRgb(rgbToHsluv(in[0], in[1], in[2]), out);
        for (int i = 0; i < 3; ++i) worst = std::fmax(worst, std::fabs(out[i] - in[i]));
      }
  // One 8-bit step is about 0.0039, so an error below 1e-9 cannot move a channel to another byte
  // value.
  EXPECT_LT(worst, 1e-9);
}

}  // namespace
}  // namespace scatterly::colour
