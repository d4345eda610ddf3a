// The Gradient Foundry's small images against pixels written out here: the slider frame,
// the empty pocket, the marks of stops at both ends of the ramp and a midpoint, and the
// band's samples with and without the dither's offsets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tracewise/gradients/ColorModels.h"
#include "tracewise/gradients/PocketImages.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;
using tracewise::ImagePixels;

using Rgba = std::array<uint8_t, 4>;
using Pixels = std::map<std::pair<int, int>, Rgba>;  // (x, y) -> r, g, b, a; others 0

struct Image {
  Image(int w, int h) : bytes(static_cast<size_t>(w * h * 4), 0xAB), w(w), h(h) {}
  ImagePixels pixels() { return {bytes.data(), static_cast<size_t>(w) * 4, w, h}; }
  Rgba at(int x, int y) const {
    const uint8_t* p = &bytes[static_cast<size_t>((y * w + x) * 4)];
    return {p[2], p[1], p[0], p[3]};
  }
  // Every pixel equals `want` where it names one, and is clear elsewhere.
  void expect(const Pixels& want) const {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        auto it = want.find({x, y});
        const Rgba expected = it == want.end() ? Rgba{0, 0, 0, 0} : it->second;
        ASSERT_EQ(at(x, y), expected) << x << ", " << y;
      }
  }
  std::vector<uint8_t> bytes;
  int w, h;
};

TEST(PocketImages, SliderFrameAndEmptyPocket) {
  Image slider(107, 13);
  tracewise::drawSliderFrame(slider.pixels(), 255);
  Pixels frame;
  for (int x = 3; x <= 104; ++x) frame[{x, 0}] = frame[{x, 5}] = {255, 255, 255, 10};
  for (int y = 1; y <= 4; ++y) frame[{3, y}] = frame[{104, y}] = {255, 255, 255, 10};
  slider.expect(frame);

  Image pocket(106, 22);
  tracewise::clearPocketThumbnail(pocket.pixels());
  Pixels band;
  for (int x = 2; x <= 103; ++x) band[{x, 2}] = band[{x, 9}] = {0, 0, 0, 76};
  for (int y = 3; y <= 8; ++y) band[{2, y}] = band[{103, y}] = {0, 0, 0, 76};
  pocket.expect(band);
}

GradientModel blackToRed() {
  GradientModel m;
  GradientStop a, b;
  a.reset();
  b.reset();
  b.rampPoint = 1000;
  b.displayColor[0] = 65535;
  m.stops = {a, b};
  return m;
}

TEST(PocketImages, MarksOfStopsAtBothEndsAndTheMidpoint) {
  Image thumb(106, 22), marks(106, 22);
  tracewise::renderPocketThumbnail(
      thumb.pixels(), marks.pixels(), blackToRed(), [] { return 0.5; }, 0);
  const Rgba ui51{0, 0, 0, 51}, black{0, 0, 0, 255}, red{255, 0, 0, 255};
  Pixels want;
  want[{52, 0}] = ui51;  // the midpoint halfway: column 50 + 2
  want[{51, 1}] = want[{53, 1}] = ui51;
  want[{52, 1}] = {0, 0, 0, 204};
  for (const auto& [c, colour] : {std::pair{0, black}, std::pair{100, red}}) {
    for (int row : {10, 11}) {
      want[{c + 1, row}] = want[{c + 3, row}] = ui51;
      want[{c + 2, row}] = colour;
    }
    for (int row : {12, 13}) {
      want[{c, row}] = want[{c + 4, row}] = ui51;
      for (int col = c + 1; col <= c + 3; ++col) want[{col, row}] = colour;
    }
  }
  marks.expect(want);
  // The band: sample a is the red of a / 99 of the ramp, in bytes; no offset at 0.5.
  for (int a = 0; a < 100; ++a) {
    const double red16 = std::trunc(65535.0 * a / 99);
    const Rgba expected{static_cast<uint8_t>(red16 / 65535 * 255), 0, 0, 255};
    for (int y = 3; y <= 8; ++y) ASSERT_EQ(thumb.at(3 + a, y), expected) << a;
  }
  EXPECT_EQ(thumb.at(2, 5), (Rgba{0, 0, 0, 76}));
}

// The dither moves each 16-bit channel by trunc(u x 192 - 96): at u = 0 by -96, clamped.
TEST(PocketImages, TheDitherOffsetsEachChannel) {
  Image thumb(106, 22), marks(106, 22);
  GradientModel grey;
  GradientStop s;
  s.reset();
  s.displayColor[0] = s.displayColor[1] = s.displayColor[2] = 1000;
  GradientStop e = s;
  e.rampPoint = 1000;
  e.opacity = 0.5;
  grey.stops = {s, e};
  tracewise::renderPocketThumbnail(
      thumb.pixels(), marks.pixels(), grey, [] { return 0.0; }, 255);
  const uint8_t v = static_cast<uint8_t>((1000.0 - 96) / 65535 * 255);
  EXPECT_EQ(thumb.at(3, 3), (Rgba{v, v, v, 255}));
  EXPECT_EQ(thumb.at(102, 8), (Rgba{v, v, v, 128}));  // opacity 0.5 at the end
  // The transparent end stop's mark has its band below: rows 14 and 15, columns 101..103.
  EXPECT_EQ(marks.at(102, 14), (Rgba{255, 255, 255, 127}));
}

// A stop's mark moved down by its row offset (13 / 3.25: four rows), with the custom colour's
// grey corner and the translucent band, written out by hand; two stops close enough that
// the second mark's left edge falls on the first one's right edge (51 over 51, the sums
// worked by hand: alpha 51 x 204 / 255 + 51 = 91, grey 255 x 51 x 204 / 255 + 255 x
// 51 = 23409, / 91 = 257, held at 255). Cut by the image's edge, the mark keeps the pixels
// that remain.
TEST(PocketImages, MarksMovedDownOverlappingAndCutByTheEdge) {
  GradientModel m;
  GradientStop a;
  a.reset();
  a.rampPoint = 500;  // column 250 / 5 = 50
  a.rowOffset = 13;
  a.opacity = 0.5;
  a.color.customColor = 1;
  a.displayColor[0] = 0xFFFF;  // red 255
  a.displayColor[1] = 257 * 40;
  a.displayColor[2] = 0;
  GradientStop b = a;
  b.rampPoint = 540;  // column 270 / 5 = 54: its left edge is a's right edge
  b.rowOffset = 0;
  b.opacity = 1;
  b.color.customColor = 0;
  m.stops = {a, b};
  Image thumb(106, 22), marks(106, 22);
  tracewise::renderPocketThumbnail(
      thumb.pixels(), marks.pixels(), m, [] { return 0.5; }, 255);
  const Rgba ui51{255, 255, 255, 51}, colour{255, 40, 0, 255};
  Pixels want;
  want[{54, 0}] = ui51;  // the midpoint at 520 / 1000: column 52 + 2
  want[{53, 1}] = want[{55, 1}] = ui51;
  want[{54, 1}] = {255, 255, 255, 204};
  for (const auto& [c, top] : {std::pair{50, 14}, std::pair{54, 10}}) {
    for (int row : {top, top + 1}) {
      want[{c + 1, row}] = want[{c + 3, row}] = ui51;
      want[{c + 2, row}] = colour;
    }
    for (int row : {top + 2, top + 3}) {
      want[{c, row}] = want[{c + 4, row}] = ui51;
      for (int col = c + 1; col <= c + 3; ++col) want[{col, row}] = colour;
    }
  }
  want[{53, 17}] = {226, 226, 226, 255};  // the custom colour's corner
  for (int row : {18, 19})
    for (int col = 51; col <= 53; ++col) want[{col, row}] = {255, 255, 255, 127};
  marks.expect(want);

  // b moved down to a's rows: its left edge lands on a's right edge.
  b.rowOffset = 13;
  m.stops = {a, b};
  Image marks2(106, 22);
  tracewise::renderPocketThumbnail(
      thumb.pixels(), marks2.pixels(), m, [] { return 0.5; }, 255);
  // Rows 16 and 17: b's left edge (column 54) over a's right edge.
  EXPECT_EQ(marks2.at(54, 16), (Rgba{255, 255, 255, 91}));
  EXPECT_EQ(marks2.at(54, 17), (Rgba{255, 255, 255, 91}));
  EXPECT_EQ(marks2.at(58, 16), ui51);
  EXPECT_EQ(marks2.at(53, 17), (Rgba{226, 226, 226, 255}));

  // Cut: 19 rows keep a's band's first row only; 56 columns cut b at its colour.
  for (const auto& [w, h] : {std::pair{106, 19}, std::pair{56, 22}, std::pair{53, 16}}) {
    Image thumb3(w, h), cut(w, h);
    tracewise::renderPocketThumbnail(
        thumb3.pixels(), cut.pixels(), m, [] { return 0.5; }, 255);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(cut.at(x, y), marks2.at(x, y)) << w << " " << x << ", " << y;
  }
}

// Source-over in whole numbers: a case worked by hand; the sums' plain division; exactly the
// fresh colour when it is opaque or the pixel below is empty; over a pixel of alpha 128 and
// more, within two steps of the real compositing (the sums truncate; the alpha within one).
TEST(PocketImages, BlendPixelComposites) {
  uint8_t worked[4] = {100, 50, 0, 128};  // blue, green, red, alpha
  tracewise::blendPixel(worked, 200, 200, 200, 51);
  EXPECT_EQ(std::vector<int>(worked, worked + 4), (std::vector<int>{133, 100, 66, 153}));
  const uint8_t colours[3][3] = {{0, 0, 0}, {255, 255, 255}, {17, 140, 233}};
  for (int below = 0; below < 256; ++below)
    for (int a = 1; a < 256; ++a)
      for (const auto& under : colours) {
        uint8_t p[4] = {under[0], under[1], under[2], static_cast<uint8_t>(below)};
        const uint8_t fresh[3] = {233, 9, 120};  // blue, green, red
        tracewise::blendPixel(p, fresh[2], fresh[1], fresh[0], static_cast<uint8_t>(a));
        const double ab = below / 255.0, af = a / 255.0, out = af + ab * (1 - af);
        ASSERT_NEAR(p[3], out * 255, 1.0) << below << " " << a;
        for (int c = 0; c < 3; ++c) {
          const double exact = (fresh[c] * af + under[c] * ab * (1 - af)) / out;
          // The sums in whole numbers with a plain division.
          const int alpha = std::min(255, below * (255 - a) / 255 + a);
          const int plain =
              std::min(255, (under[c] * below * (255 - a) / 255 + fresh[c] * a) / alpha);
          ASSERT_EQ(p[c], plain) << below << " " << a << " " << c;
          if (a == 255 || below == 0) ASSERT_EQ(p[c], fresh[c]) << below << " " << a;
          else if (below >= 128) ASSERT_NEAR(p[c], exact, 2.0) << below << " " << a << " " << c;
        }
      }
}

}  // namespace

namespace {

GradientModel blackToWhite(double endOpacity = 1) {
  GradientModel m;
  GradientStop a, b;
  a.reset();
  b.reset();
  b.rampPoint = 1000;
  b.displayColor[0] = b.displayColor[1] = b.displayColor[2] = 65535;
  b.opacity = endOpacity;
  m.stops = {a, b};
  return m;
}

TEST(GradientPreview, ALinearStripInsideItsFrame) {
  Image image(304, 48);
  tracewise::renderGradientPreview(
      image.pixels(), blackToWhite(), [] { return 0.5; }, true);
  const Rgba frame{0x1A, 0x1A, 0x1A, 0xFF};
  for (int x = 0; x < 304; ++x) ASSERT_EQ(image.at(x, 0), frame) << x;
  for (int y = 0; y < 48; ++y) ASSERT_EQ(image.at(303, y), frame) << y;
  for (int y = 1; y < 47; ++y) {
    ASSERT_EQ(image.at(1, y), (Rgba{0, 0, 0, 255}));
    ASSERT_EQ(image.at(302, y), (Rgba{255, 255, 255, 255}));
  }
  // The end's opacity 0.5: the alpha follows the opacity along the strip.
  tracewise::renderGradientPreview(
      image.pixels(), blackToWhite(0.5), [] { return 0.5; }, false);
  EXPECT_EQ(image.at(1, 10)[3], 255);
  EXPECT_EQ(image.at(302, 10)[3], 128);
  EXPECT_EQ(image.at(152, 10)[3], static_cast<uint8_t>((1 - 0.5 * 151 / 301.0) * 255 + 0.5));
  // One stop leaves the image as it was.
  GradientModel one = blackToWhite();
  one.stops.pop_back();
  Image untouched(70, 16);
  tracewise::renderGradientPreview(
      untouched.pixels(), one, [] { return 0.5; }, true);
  EXPECT_EQ(untouched.at(5, 5), (Rgba{0xAB, 0xAB, 0xAB, 0xAB}));
}

// Undithered, a linear strip equals the dithered one whose draws all give offset 0, pixel for
// pixel, frame included, at several sizes and with a transparent end.
TEST(GradientPreview, UnditheredStripEqualsTheZeroOffsetDither) {
  for (const auto& [w, h] : {std::pair{304, 48}, std::pair{70, 16}, std::pair{9, 4}}) {
    for (double end : {1.0, 0.3}) {
      Image plain(w, h), dithered(w, h);
      tracewise::renderGradientPreview(
          plain.pixels(), blackToWhite(end), [] { return 0.5; }, false);
      tracewise::renderGradientPreview(
          dithered.pixels(), blackToWhite(end), [] { return 0.5; }, true);
      EXPECT_EQ(plain.bytes, dithered.bytes) << w << " x " << h << " end " << end;
    }
  }
}

// A gradient of one colour (both stops alike), so every inner pixel's colour is known here.
GradientModel flat(int16_t type, uint16_t r, uint16_t g, uint16_t b) {
  GradientModel m;
  m.type = type;
  GradientStop s;
  s.reset();
  s.displayColor[0] = r;
  s.displayColor[1] = g;
  s.displayColor[2] = b;
  GradientStop e = s;
  e.rampPoint = 1000;
  m.stops = {s, e};
  return m;
}

// The dither written plainly: channel value plus trunc(u x 192 - 96), kept in 0..65535, as
// a byte by v / 65535 x 255.
uint8_t plainDither(uint16_t value, double u) {
  double v = value + std::trunc(u * 192 - 96);
  v = std::min(65535.0, std::max(0.0, v));
  return static_cast<uint8_t>(v / 65535 * 255);
}

// The Twister's draws handed out in blocks give the same bytes as the plain rule applied
// pixel by pixel, row by row, three draws a pixel (red first), with draws from a second
// Twister of the same seed; the one-draw-a-call form gives them too. Red and green sit on a
// byte's edge (257 x 100, 257 x 50), so every draw's sign shows; blue near the top crosses
// the clamp.
TEST(GradientPreview, BlocksOfTwisterDrawsDitherAsThePlainRule) {
  const uint16_t colour[3] = {25700, 12850, 65500};
  for (int16_t type : {int16_t{0}, int16_t{1}})
    // The draws come a few rows at a time: 304 x 48 in blocks of 9 rows and a last one of 1.
    for (const auto& [w, h] :
         {std::pair{304, 48}, std::pair{70, 16}, std::pair{5, 3}, std::pair{1000, 100}}) {
      std::mt19937 twister(5489), again(5489), third(5489);
      std::uniform_real_distribution<double> unit(0.0, 1.0), unitAgain(0.0, 1.0),
          unitThird(0.0, 1.0);
      const GradientModel m = flat(type, colour[0], colour[1], colour[2]);
      Image blocks(w, h), single(w, h);
      tracewise::renderGradientPreview(blocks.pixels(), m, tracewise::drawsFrom(twister, unit),
                                       true);
      tracewise::renderGradientPreview(
          single.pixels(), m, [&] { return unitThird(third); }, true);
      EXPECT_EQ(blocks.bytes, single.bytes);
      for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
          Rgba want{0, 0, 0, 255};
          for (int i = 0; i < 3; ++i) want[i] = plainDither(colour[i], unitAgain(again));
          ASSERT_EQ(blocks.at(x, y), want) << type << ": " << x << ", " << y;
        }
      // Both engines are at the same place in their sequences afterwards.
      EXPECT_EQ(twister(), again()) << type << " " << w << " x " << h;
    }
}

// Sixty thumbnails drawn from one Twister in blocks: each band pixel as the plain rule.
TEST(PocketImages, BlocksOfTwisterDrawsDitherThumbnailsAsThePlainRule) {
  const uint16_t colour[3] = {65535, 90, 12345};
  const GradientModel m = flat(0, colour[0], colour[1], colour[2]);
  // Straight from the engine, and from a block copy of it kept over the sixty and handed back.
  for (bool kept : {false, true}) {
    std::mt19937 twister(77), again(77);
    std::uniform_real_distribution<double> unit(0.0, 1.0), unitAgain(0.0, 1.0);
    tracewise::TwisterBlocks words(twister);
    const tracewise::DrawBlock draws =
        kept ? tracewise::drawsFrom(words, unit) : tracewise::drawsFrom(twister, unit);
    for (int pocket = 0; pocket < 60; ++pocket) {
      Image thumb(106, 22), marks(106, 22);
      tracewise::renderPocketThumbnail(thumb.pixels(), marks.pixels(), m, draws, 255);
      for (int y = 3; y <= 8; ++y)
        for (int x = 3; x <= 102; ++x) {
          Rgba want{0, 0, 0, 255};
          for (int i = 0; i < 3; ++i) want[i] = plainDither(colour[i], unitAgain(again));
          ASSERT_EQ(thumb.at(x, y), want) << kept << " " << pocket << ": " << x << ", " << y;
        }
    }
    if (kept) words.store(twister);
    EXPECT_EQ(twister(), again()) << kept;
  }
}

// Images whose rows have a gap after them (a stride wider than the row): the thumbnail and the
// marks are the same pixels as in gapless images drawn from a Twister of the same seed, and the
// gaps are never written; whole and cut by the edge.
TEST(PocketImages, RowsWithGapsBetweenThemHoldTheSamePixels) {
  GradientModel m;
  for (int i = 0; i < 12; ++i) {
    GradientStop s;
    s.reset();
    s.rampPoint = 1000.0 * i / 11;
    s.midPoint = 300 + 40 * i;
    s.opacity = i % 3 == 0 ? 0.5 : 1.0;
    s.rowOffset = i % 4 == 1 ? 7 : 0;
    for (int c = 0; c < 3; ++c) s.displayColor[c] = static_cast<uint16_t>(5000 * (i + c) + 77);
    m.stops.push_back(s);
  }
  for (const auto& [w, h] : {std::pair{106, 22}, std::pair{50, 12}}) {
    const size_t gap = 12, stride = static_cast<size_t>(w) * 4 + gap;
    std::vector<uint8_t> thumb(stride * static_cast<size_t>(h), 0x5A), marks(thumb);
    Image plainThumb(w, h), plainMarks(w, h);
    std::mt19937 twister(31), again(31);
    std::uniform_real_distribution<double> unit(0.0, 1.0), unitAgain(0.0, 1.0);
    tracewise::renderPocketThumbnail({thumb.data(), stride, w, h}, {marks.data(), stride, w, h}, m,
                                     tracewise::drawsFrom(twister, unit), 200);
    tracewise::renderPocketThumbnail(plainThumb.pixels(), plainMarks.pixels(), m,
                                     tracewise::drawsFrom(again, unitAgain), 200);
    for (int y = 0; y < h; ++y) {
      const size_t row = static_cast<size_t>(y) * stride, plain = static_cast<size_t>(y * w) * 4;
      const auto rowOf = [&](const std::vector<uint8_t>& v, size_t from, size_t n) {
        return std::vector<uint8_t>(v.begin() + static_cast<ptrdiff_t>(from),
                                    v.begin() + static_cast<ptrdiff_t>(from + n));
      };
      const size_t bytes = static_cast<size_t>(w) * 4;
      EXPECT_EQ(rowOf(thumb, row, bytes), rowOf(plainThumb.bytes, plain, bytes)) << w << " " << y;
      EXPECT_EQ(rowOf(marks, row, bytes), rowOf(plainMarks.bytes, plain, bytes)) << w << " " << y;
      EXPECT_EQ(rowOf(thumb, row + bytes, gap), std::vector<uint8_t>(gap, 0x5A)) << w << " " << y;
      EXPECT_EQ(rowOf(marks, row + bytes, gap), std::vector<uint8_t>(gap, 0x5A)) << w << " " << y;
    }
  }
}

// Radial: the centre takes the start's colour, a pixel as far across as the radius the end's.
TEST(GradientPreview, ARadialPreviewReachesTheEndAtTheRadius) {
  Image image(70, 16);
  GradientModel m = blackToWhite();
  m.type = 1;
  tracewise::renderGradientPreview(
      image.pixels(), m, [] { return 0.5; }, false);
  // R = sqrt(68^2 + 14^2) / 2 / sqrt 2 = 24.55; the centre is column 34, row 7 (inner 33, 6).
  EXPECT_LT(image.at(34, 7)[0], 10);
  EXPECT_EQ(image.at(1, 7), (Rgba{255, 255, 255, 255}));  // |dx| = 33.5 >= R
  EXPECT_EQ(image.at(68, 1), (Rgba{255, 255, 255, 255}));
}

}  // namespace

namespace {

TEST(SliderRamps, EachModelsRampAgainstItsColours) {
  using tracewise::SliderRampInput;
  auto input = [](int32_t model, std::array<double, 4> v) {
    SliderRampInput in;
    in.model = model;
    for (int i = 0; i < 4; ++i) in.values[i] = v[i];
    // A plain CMYK to RGB conversion, for the ramp to show.
    in.cmykToRgb = [](const double c[4], double rgb[3]) {
      for (int i = 0; i < 3; ++i) rgb[i] = (1 - c[i]) * (1 - c[3]);
    };
    in.tintRGB16[0] = 65535;
    return in;
  };
  const double redHue = 12.177050630061776 / 360, redLightness = 0.53237147235629;  // HSLuv red
  struct Case {
    const char* name;
    SliderRampInput in;
    int component, pixel;
    Rgba want;
  };
  const Case cases[] = {
      {"RGB red, first", input(1, {0.2, 0.4, 0.6, 0}), 0, 0, {3, 102, 153, 255}},
      {"RGB red, last", input(1, {0.2, 0.4, 0.6, 0}), 0, 99, {255, 102, 153, 255}},
      {"RGB blue", input(1, {0.2, 0.4, 0.6, 0}), 2, 49, {51, 102, 128, 255}},
      {"grey, first", input(0, {0, 0, 0, 0}), 0, 0, {252, 252, 252, 255}},
      {"grey, last", input(0, {0, 0, 0, 0}), 0, 99, {0, 0, 0, 255}},
      // Hue 118.8: sector 1, f = 0.98, red = 1 - 0.98.
      {"HSB hue", input(2, {0, 1, 1, 0}), 0, 32, {5, 255, 0, 255}},
      {"HSB brightness", input(2, {0.5, 1, 0, 0}), 2, 49, {0, 128, 128, 255}},
      {"HSLuv saturation to red", input(3, {redHue, 0, redLightness, 0}), 1, 99, {255, 0, 0, 255}},
      {"HSLuv full lightness", input(3, {0.3, 0.7, 0.5, 0}), 2, 99, {255, 255, 255, 255}},
      {"CMYK cyan", input(4, {0, 0.5, 0, 0.2}), 0, 99, {0, 102, 204, 255}},
      {"CMYK black", input(4, {0, 0, 0, 0}), 3, 49, {128, 128, 128, 255}},
      {"tint, white at 0", input(5, {0, 0, 0, 0}), 0, 0, {255, 255, 255, 255}},
      {"tint, 99 % at 99", input(5, {0, 0, 0, 0}), 0, 99, {255, 2, 2, 255}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Image image(107, 13);
    tracewise::renderChannelSliderRamp(image.pixels(), k.in, k.component);
    for (int y = 1; y <= 4; ++y) {
      const Rgba got = image.at(4 + k.pixel, y);
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(got[c], k.want[c], 1) << "row " << y << " channel " << c;
    }
    EXPECT_EQ(image.at(4 + k.pixel, 0), (Rgba{0xAB, 0xAB, 0xAB, 0xAB}));  // the frame's row
    EXPECT_EQ(image.at(3, 2), (Rgba{0xAB, 0xAB, 0xAB, 0xAB}));
  }
  // A component the model lacks draws nothing.
  Image untouched(107, 13);
  tracewise::renderChannelSliderRamp(untouched.pixels(), input(0, {0, 0, 0, 0}), 1);
  EXPECT_EQ(untouched.at(10, 2), (Rgba{0xAB, 0xAB, 0xAB, 0xAB}));
}

TEST(ColorModels, HsbAgainstTheTextbookAndBack) {
  struct Case {
    double r, g, b, h, s, v;
  };
  for (const Case& k : {Case{1, 0, 0, 0, 1, 1}, Case{0, 0, 1, 240, 1, 1}, Case{0, 0, 0, 0, 0, 0},
                        Case{0.5, 0.5, 0.5, 0, 0, 0.5}, Case{1, 0, 1, 300, 1, 1},
                        Case{1, 0.5, 0, 30, 1, 1}, Case{0.25, 0.5, 0.5, 180, 0.5, 0.5}}) {
    double h = -1, s = -1, v = -1;
    tracewise::rgbToHsb(k.r, k.g, k.b, h, s, v);
    EXPECT_NEAR(h, k.h, 1e-12) << k.r << " " << k.g << " " << k.b;
    EXPECT_NEAR(s, k.s, 1e-12);
    EXPECT_NEAR(v, k.v, 1e-12);
  }
  for (int r = 0; r <= 8; ++r)
    for (int g = 0; g <= 8; ++g)
      for (int b = 0; b <= 8; ++b) {
        double h, s, v, rgb[3];
        tracewise::rgbToHsb(r / 8.0, g / 8.0, b / 8.0, h, s, v);
        tracewise::hsbToRgb(h, s, v, rgb);
        EXPECT_NEAR(rgb[0], r / 8.0, 1e-12);
        EXPECT_NEAR(rgb[1], g / 8.0, 1e-12);
        EXPECT_NEAR(rgb[2], b / 8.0, 1e-12);
      }
}

}  // namespace

namespace {

// A chip drawn by hand: c the colour, b black, w white.
Pixels chipPixels(const std::vector<std::string>& rows, int x0, int y0, Rgba colour) {
  Pixels p;
  for (int r = 0; r < 13; ++r)
    for (int k = 0; k < 13; ++k) {
      const char what = rows[r][k];
      p[{x0 + k, y0 + r}] = what == 'c'   ? colour
                            : what == 'b' ? Rgba{0, 0, 0, 255}
                                          : Rgba{255, 255, 255, 255};
    }
  return p;
}

const std::vector<std::string> kPlainChip(13, "ccccccccccccc");
const std::vector<std::string> kCustomChip = {
    "ccccccccccccc", "ccccccccccccc", "ccccccccccccc", "ccccccccccccc", "ccccccccccccc",
    "ccccccccccccb", "cccccccccccbw", "ccccccccccbww", "cccccccccbwww", "ccccccccbwwww",
    "cccccccbwwwww", "ccccccbwwwwww", "cccccbwwwwwww"};
const std::vector<std::string> kSpotChip = {
    "ccccccccccccc", "ccccccccccccc", "ccccccccccccc", "ccccccccccccc", "ccccccccccccc",
    "ccccccccccccb", "cccccccccccbw", "ccccccccccbww", "cccccccccbwww", "ccccccccbwwww",
    "cccccccbwwbbw", "ccccccbwwwbbw", "cccccbwwwwwww"};

TEST(SwatchChips, PlainCustomAndSpotChips) {
  struct Case {
    const char* name;
    bool custom, spot;
    const std::vector<std::string>* rows;
  };
  for (const Case& k :
       {Case{"plain", false, false, &kPlainChip}, Case{"custom", true, false, &kCustomChip},
        Case{"spot", true, true, &kSpotChip}}) {
    SCOPED_TRACE(k.name);
    Image image(15, 15);
    std::fill(image.bytes.begin(), image.bytes.end(), 0);
    tracewise::SwatchChip chip;
    chip.rgb16[0] = 65535, chip.rgb16[1] = 32896, chip.rgb16[2] = 257;  // 255, 128, 1
    chip.custom = k.custom, chip.spot = k.spot;
    tracewise::drawSwatchChip(image.pixels(), 1, 2, chip);
    image.expect(chipPixels(*k.rows, 1, 2, {255, 128, 1, 255}));
    // The dragged chip's image holds the chip alone, whatever it held before.
    Image dragged(13, 13);
    std::fill(dragged.bytes.begin(), dragged.bytes.end(), 77);
    tracewise::renderDragChip(dragged.pixels(), chip);
    dragged.expect(chipPixels(*k.rows, 0, 0, {255, 128, 1, 255}));
  }
}

TEST(SwatchChips, AGridOfFiftyScrolledByOneRow) {
  std::vector<tracewise::SwatchChip> entries(50);
  for (size_t i = 0; i < entries.size(); ++i)
    entries[i].rgb16[0] = static_cast<uint16_t>(i * 257);  // red = the entry's index
  Image grid(198, 44), disabled(198, 44);
  tracewise::renderSwatchGrid(grid.pixels(), disabled.pixels(), entries, 1, true);
  Pixels want, cover;
  for (int k = 0; k < 36; ++k) {  // entries 14..49
    const int x = 14 * (k % 14) + 1, y = 14 * (k / 14);
    for (const auto& [at, rgba] :
         chipPixels(kPlainChip, x, y, {static_cast<uint8_t>(14 + k), 0, 0, 255})) {
      want[at] = rgba;
      cover[at] = {66, 66, 66, 191};
    }
  }
  grid.expect(want);
  disabled.expect(cover);
}

}  // namespace
