// The Flat Color to Gradient dialog's rules on values, checked against hand-worked cases:
// the opening copy, the RGB popup's indexes, the anchor pair, the black change's sign, the
// angle widget, the preview's angle and positions, and the preview's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tracewise/conversions/FctgDialogRules.h"

namespace {

using namespace tracewise;

TEST(FctgDialogRules, AlterBlackOpensAsCustomInRgbOnly) {
  FctgSettings s;
  s.mode0 = fctgmode::kAlterBlack, s.alterBlackChange0 = 30.7, s.hueChange0 = 12;
  const FctgSettings rgb = openingWorkingCopy(s, 1);
  EXPECT_EQ(rgb.mode0, fctgmode::kCustom);
  EXPECT_EQ(rgb.hueChange0, 0);
  EXPECT_EQ(rgb.saturationChange0, 0);
  EXPECT_EQ(rgb.lightnessChange0, -30);
  EXPECT_EQ(popupIndexOfRecipe(rgb.mode0, 1), 5) << "Custom is the sixth entry of menu 711";
  EXPECT_EQ(openingWorkingCopy(s, 2), s) << "unchanged in CMYK";
}

TEST(FctgDialogRules, RgbPopupIndexes) {
  EXPECT_EQ(recipeOfPopupIndex(2, 1), fctgmode::kDarken);
  EXPECT_EQ(recipeOfPopupIndex(4, 1), fctgmode::kDesaturate);
  EXPECT_EQ(recipeOfPopupIndex(3, 2), fctgmode::kAlterBlack);
  for (int32_t recipe : {0, 1, 2, 4, 5, 6})
    EXPECT_EQ(recipeOfPopupIndex(popupIndexOfRecipe(recipe, 1), 1), recipe);
}

TEST(FctgDialogRules, FieldsKeepTheRecordSound) {
  FctgSettings s;
  s.angleRelativeFromAnchorIndex = 7, s.angleRelativeToAnchorIndex = 8;
  enterFromAnchorIndex(s, 8);
  EXPECT_EQ(s.angleRelativeToAnchorIndex, 9);
  s.angleRelativeToAnchorIndex = 31999;
  enterFromAnchorIndex(s, 31999);
  EXPECT_EQ(s.angleRelativeToAnchorIndex, 0);
  enterToAnchorIndex(s, 31999);
  EXPECT_EQ(s.angleRelativeToAnchorIndex, 0);
  s.affectFills = true, s.affectStrokes = false;
  enterAffectFills(s, false);
  EXPECT_TRUE(s.affectStrokes);
  enterAffectStrokes(s, false);
  EXPECT_TRUE(s.affectFills);
  s.alterBlackChange1 = 0;
  enterBlackMagnitude(s, 1, 15, true);
  EXPECT_EQ(s.alterBlackChange1, -15);
  enterBlackDirection(s, 1, false);
  EXPECT_EQ(s.alterBlackChange1, 15);
}

TEST(FctgDialogRules, AngleWidgetAndPreviewAngles) {
  EXPECT_EQ(angleWidgetAngle(40, 28, 28, 28, false), 0);
  EXPECT_EQ(angleWidgetAngle(28, 10, 28, 28, false), 90);
  EXPECT_EQ(angleWidgetAngle(28, 40, 28, 28, false), -90);
  EXPECT_EQ(angleWidgetAngle(28, 10, 28, 28, true), 0);
  EXPECT_EQ(angleWidgetAngle(38, 18.5, 28, 28, false), 44) << "atan2(9.5, 10) = 43.53 degrees";
  FctgSettings s;
  s.angleMode = fctgangle::kRelative;
  s.angleRelativeFromAnchorIndex = 0, s.angleRelativeToAnchorIndex = 2;
  EXPECT_NEAR(fctgPreviewAngle(s, {}), 360 + std::atan2(-64.0, 208.0) * 180 / M_PI, 1e-12);
  EXPECT_NEAR(fctgPreviewAngle(s, {}), 342.897, 1e-3);
  s.angleRelativeFromAnchorIndex = 5, s.angleRelativeToAnchorIndex = 9;
  EXPECT_EQ(fctgPreviewAngle(s, {}), 0);
  s.angleMode = fctgangle::kRandom;
  EXPECT_EQ(fctgPreviewAngle(s, [] { return 0.75; }), 90);
  EXPECT_EQ(fctgPreviewPosition(0, 10, 0), 0);
  EXPECT_EQ(fctgPreviewPosition(207, 10, 0), 207.0 / 208);
  // At 90 degrees the position is the height above the bottom edge over 64.
  EXPECT_NEAR(fctgPreviewPosition(100, 0, 90), 1, 1e-12);
  EXPECT_NEAR(fctgPreviewPosition(3, 63, 90), 1.0 / 64, 1e-12);
}

TEST(FctgDialogRules, PreviewPixelsOfABlackToWhiteRamp) {
  GradientModel g;
  GradientStop a, b;
  a.rampPoint = 0, b.rampPoint = 1000;
  for (int c = 0; c < 3; ++c) a.displayColor[c] = 0, b.displayColor[c] = 65535;
  b.opacity = 0.5;
  g.stops = {a, b};
  std::vector<uint8_t> pixels(kFctgPreviewWidth * kFctgPreviewHeight * 4);
  // u = 0.5 makes every dither 0.
  renderFctgPreview(
      g, 0, [] { return 0.5; }, pixels.data());
  const auto at = [&](int row, int column) {
    return &pixels[(row * kFctgPreviewWidth + column) * 4];
  };
  // Column 104: t = 0.5, the colour 32767 (cut), the byte 127; opacity halfway 0.75 -> 191.
  EXPECT_EQ(at(5, 104)[0], 127);
  EXPECT_EQ(at(5, 104)[2], 127);
  EXPECT_EQ(at(5, 104)[3], 191);
  EXPECT_EQ(at(0, 0)[1], 0);
  EXPECT_EQ(at(0, 0)[3], 255);
  // The largest dither (u near 1) adds 95 to 0: byte 95 / 65535 x 255 = 0.37, cut to 0; at
  // column 207 (t = 207/208: 65219) it lifts the value to 65314: byte 254.
  renderFctgPreview(
      g, 0, [] { return 0.999; }, pixels.data());
  EXPECT_EQ(at(1, 0)[0], 0);
  EXPECT_EQ(at(1, 207)[0], 254);
}

// The preview pixel by pixel as the rules state it (each position, colour, three dither
// draws in order and the opacity at that position), compared byte for byte with the
// rendering, at several angles, translucent and not, with one random sequence for both.
TEST(FctgDialogRules, PreviewEqualsThePixelByPixelRule) {
  GradientModel g;
  GradientStop a, b, c;
  a.rampPoint = 0, b.rampPoint = 400, c.rampPoint = 1000;
  b.midPoint = 300;
  for (int k = 0; k < 3; ++k)
    a.displayColor[k] = 1000 * k, b.displayColor[k] = 50000 - 7000 * k, c.displayColor[k] = 65535;
  g.stops = {a, b, c};
  const size_t n = static_cast<size_t>(kFctgPreviewWidth) * kFctgPreviewHeight * 4;
  for (double opacity : {1.0, 0.25})
    for (double angle : {0.0, 30.0, 137.5, -90.0, 180.0}) {
      g.stops[2].opacity = opacity;
      uint32_t seed = 7;
      const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0;
      };
      std::vector<uint8_t> want(n), got(n);
      for (int i = 0; i < kFctgPreviewHeight; ++i)
        for (int j = 0; j < kFctgPreviewWidth; ++j) {
          const double t = fctgPreviewPosition(j, i, angle);
          uint16_t rgb[3] = {0, 0, 0};
          g.displayColorAt(t, rgb);
          uint8_t bytes[3];
          for (int k = 0; k < 3; ++k) {
            const double v = std::clamp(rgb[k] + std::trunc(next() * 192 - 96), 0.0, 65535.0);
            bytes[k] = static_cast<uint8_t>(v / 65535 * 255);
          }
          uint8_t* p = &want[(static_cast<size_t>(i) * kFctgPreviewWidth + j) * 4];
          p[0] = bytes[2], p[1] = bytes[1], p[2] = bytes[0];
          p[3] = opacity == 1 ? 255 : static_cast<uint8_t>(g.opacityAt(t) * 255);
        }
      seed = 7;
      renderFctgPreview(g, angle, next, got.data());
      EXPECT_EQ(want, got) << "angle " << angle << ", opacity " << opacity;
    }
}

// The dialog's Twister handed out in blocks gives the pixels of the plain rule, pixel by pixel
// with one distribution call a draw from a second Twister of the same seed, and leaves the
// engine where those calls leave it. The colours sit on a byte's edge (257 x 100) so that
// every draw's sign shows; the end near white crosses the clamp. Two previews in a row: the
// second starts mid-sequence.
TEST(FctgDialogRules, BlocksOfTwisterDrawsGiveThePlainRulesPixels) {
  GradientModel g;
  GradientStop a, b;
  a.rampPoint = 0, b.rampPoint = 1000;
  for (int k = 0; k < 3; ++k) a.displayColor[k] = 25700, b.displayColor[k] = 65500;
  const size_t n = static_cast<size_t>(kFctgPreviewWidth) * kFctgPreviewHeight * 4;
  for (double opacity : {1.0, 0.4})
    for (double angle : {0.0, 30.0, 342.9}) {
      g.stops = {a, b};
      g.stops[1].opacity = opacity;
      std::mt19937 blocks(5489), calls(5489);
      std::uniform_real_distribution<double> unit(0.0, 1.0), unitCalls(0.0, 1.0);
      for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint8_t> want(n), got(n);
        for (int i = 0; i < kFctgPreviewHeight; ++i)
          for (int j = 0; j < kFctgPreviewWidth; ++j) {
            const double t = fctgPreviewPosition(j, i, angle);
            uint16_t rgb[3] = {0, 0, 0};
            g.displayColorAt(t, rgb);
            uint8_t* p = &want[(static_cast<size_t>(i) * kFctgPreviewWidth + j) * 4];
            for (int k = 0; k < 3; ++k) {
              const double u = unitCalls(calls);
              const double v = std::clamp(rgb[k] + std::trunc(u * 192 - 96), 0.0, 65535.0);
              p[2 - k] = static_cast<uint8_t>(v / 65535 * 255);
            }
            p[3] = opacity == 1 ? 255 : static_cast<uint8_t>(g.opacityAt(t) * 255);
          }
        renderFctgPreview(g, angle, drawsFrom(blocks, unit), got.data());
        ASSERT_EQ(want, got) << "angle " << angle << ", opacity " << opacity << ", pass " << pass;
      }
      EXPECT_EQ(blocks(), calls()) << "angle " << angle;
    }
}

}  // namespace
