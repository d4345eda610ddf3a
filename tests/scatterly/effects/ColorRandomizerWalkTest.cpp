// The Color Randomizer's walk over images, text, patterns and symbols: the integer tables'
// pixels against the same change worked out in double precision (textbook HLS on the
// lightness-mapped extremes), the tile order, and on the headless host: colour channels
// changed with alpha untouched, a gray image colorized by a spot colour keeping its pixels,
// text runs, a pattern made anew, a symbol instance expanded in its place, a free-form
// gradient's colour points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "host/MeshSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/TextHelpers.h"
#include "qxhost/Color.h"
#include "qxhost/Document.h"
#include "scatterly/effects/ColorRandomizer.h"
#include "scatterly/effects/ImageRecolor.h"
#include "PixelHslLanes_p.h"
#include "PixelHsl_p.h"

namespace scatterly::effects {
namespace {

ColorChange change(int32_t hue, int32_t saturation, int32_t lightness) {
  ColorChange c;
  c.hue = hue, c.saturation = saturation, c.lightness = lightness;
  return c;
}

// The change in doubles: the extremes through the lightness rule, the saturation of the
// result through the saturation rule, the hue turned, back through HLS.
double hlsChannel(double m1, double m2, double h) {
  h -= std::floor(h);
  if (h < 1.0 / 6) return m1 + (m2 - m1) * h * 6;
  if (h < 0.5) return m2;
  if (h < 2.0 / 3) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
  return m1;
}
void oracle(const ColorChange& c, const uint8_t in[3], double out[3]) {
  const double r = in[0], g = in[1], b = in[2];
  const auto light = [&](double v) {
    return c.lightness < 0 ? v * (c.lightness + 100) / 100 : v + (255 - v) * c.lightness / 100;
  };
  const auto satur = [&](double v) {
    if (c.saturation >= 1) return (std::min)(255.0, v * 255 / (255 - 254.0 * c.saturation / 100));
    return v * (c.saturation + 100) / 100;
  };
  const double hi = (std::max)({r, g, b}), lo = (std::min)({r, g, b});
  if (hi == lo) {
    out[0] = out[1] = out[2] = light(r);
    return;
  }
  double h = 0;
  if (hi == r) h = (g - b) / (hi - lo);
  else if (hi == g) h = 2 + (b - r) / (hi - lo);
  else h = 4 + (r - g) / (hi - lo);
  h = h / 6 + c.hue / 360.0;
  const double l0 = light(lo), h0 = light(hi), f = l0 + h0;
  const double d = f <= 255 ? f : 510 - f;
  const double s = d <= 0 ? 0 : satur((h0 - l0) * 255 / d) / 255;
  const double l = f / 2 / 255;
  const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s, m1 = 2 * l - m2;
  out[0] = 255 * hlsChannel(m1, m2, h + 1.0 / 3);
  out[1] = 255 * hlsChannel(m1, m2, h);
  out[2] = 255 * hlsChannel(m1, m2, h - 1.0 / 3);
}

TEST(ImageRecolor, IntegerTablesFollowTheDoublePrecisionChange) {
  for (const ColorChange& c : {change(120, 0, 0), change(-45, 30, 0), change(200, -40, 20),
                               change(10, 60, -35), change(0, 0, 70)}) {
    ImageTables t;
    int32_t code = 1;
    ASSERT_TRUE(prepareImageTables(code, c, t));
    double worst = 0;
    for (int r = 0; r < 256; r += 4)
      for (int g = 0; g < 256; g += 4)
        for (int b = 0; b < 256; b += 4) {
          uint8_t px[3] = {uint8_t(r + r / 64), uint8_t(g + g / 64), uint8_t(b + b / 64)};
          double want[3];
          oracle(c, px, want);
          changePixels(2, px, 1, c, t);
          for (int k = 0; k < 3; ++k) worst = (std::max)(worst, std::fabs(px[k] - want[k]));
        }
    // Whole-number tables and divisions: a few levels at most (the strong saturation's
    // divisor is a whole number, 103 for 102.6).
    EXPECT_LE(worst, 5.0) << c.hue << " " << c.saturation << " " << c.lightness;
  }
}

// The integer rules written out again step by step, in their own words: the tables, the
// hue position on the 1530-step circle, the lightness and saturation looked up, the hue
// turned and the three channels read off the circle. Every RGB colour must come out to the
// level (the double-precision test above allows a few levels; this one allows none).
struct IntegerRules {
  int32_t hueOffset;
  int32_t saturationTable[256], lightnessTable[256];
  explicit IntegerRules(const ColorChange& c) {
    hueOffset = c.hue * 255 / 60;
    for (int32_t i = 0; i < 256; ++i) {
      if (c.saturation >= 1) {
        const int32_t k = 255 - (254 * c.saturation + 50) / 100;
        saturationTable[i] = std::min(255, i * 255 / k);
      } else {
        saturationTable[i] = (i * (c.saturation + 100) + 50) / 100;
      }
      lightnessTable[i] = c.lightness < 0 ? (i * (c.lightness + 100) + 50) / 100
                                          : i + ((255 - i) * c.lightness + 50) / 100;
    }
  }
  static int32_t onCircle(int32_t x, int32_t m1, int32_t m2, int32_t range) {
    if (x < 255) return m1 + (range * x + 127) / 255;
    if (x < 765) return m2;
    if (x < 1020) return m1 + ((1020 - x) * range + 127) / 255;
    return m1;
  }
  void apply(int32_t r, int32_t g, int32_t b, int32_t out[3]) const {
    if (r == g && g == b) {
      out[0] = out[1] = out[2] = lightnessTable[r];
      return;
    }
    int32_t min = 0, max = 0, p = 0;
    if (r > g && r > b) {
      min = std::min(g, b), max = r;
      p = (g - b) * 255 / (r - min) + (g < b ? 1530 : 0);
    } else if (r <= g && g > b) {
      min = std::min(r, b), max = g;
      p = (b - r) * 255 / (g - min) + 510;
    } else {
      min = r > g ? g : r, max = b;
      p = (r - g) * 255 / (b - min) + 1020;
    }
    const int32_t lo = lightnessTable[min], hi = lightnessTable[max], f = lo + hi;
    const int32_t ell = f / 2;
    if (f >= 510 || f == 0) {
      out[0] = out[1] = out[2] = f >= 510 ? 255 : 0;
      return;
    }
    const int32_t d = f <= 255 ? f : 510 - f;
    const int32_t s = saturationTable[(hi - lo) * 255 / d];
    if (s == 0) {
      out[0] = out[1] = out[2] = ell;
      return;
    }
    p += hueOffset;
    if (p > 1530) p -= 1530;
    else if (p < 0) p += 1530;
    const int32_t m2 = f >= 255 ? ell + s - ell * s / 255 : f * (s + 255) / 510;
    const int32_t m1 = f - m2, range = m2 - m1;
    const int32_t red = p + 510 > 1530 ? p - 1020 : p + 510;
    const int32_t blue = red - 1020 < 0 ? red + 510 : red - 1020;
    out[0] = onCircle(red, m1, m2, range);
    out[1] = onCircle(p, m1, m2, range);
    out[2] = onCircle(blue, m1, m2, range);
  }
};

TEST(ImageRecolor, EveryRgbColourFollowsTheIntegerRulesToTheLevel) {
  for (const ColorChange& c : {change(66, 20, -10), change(-180, -40, 35), change(180, 100, 0),
                               change(-45, 1, -100), change(1, -100, 100)}) {
    ImageTables t;
    int32_t code = 1;
    ASSERT_TRUE(prepareImageTables(code, c, t));
    const IntegerRules rules(c);
    std::vector<uint8_t> px(3u << 16);
    int wrong = 0;
    for (int32_t r = 0; r < 256; ++r) {
      for (int32_t g = 0; g < 256; ++g)
        for (int32_t b = 0; b < 256; ++b) {
          uint8_t* q = &px[3 * size_t(g * 256 + b)];
          q[0] = uint8_t(r), q[1] = uint8_t(g), q[2] = uint8_t(b);
        }
      changePixels(2, px.data(), 1u << 16, c, t);
      for (int32_t g = 0; g < 256; ++g)
        for (int32_t b = 0; b < 256; ++b) {
          int32_t want[3];
          rules.apply(r, g, b, want);
          const uint8_t* q = &px[3 * size_t(g * 256 + b)];
          if (q[0] != want[0] || q[1] != want[1] || q[2] != want[2])
            if (++wrong <= 3)
              ADD_FAILURE() << c.hue << " " << c.saturation << " " << c.lightness << ": (" << r
                            << ", " << g << ", " << b << ") gave (" << int(q[0]) << ", "
                            << int(q[1]) << ", " << int(q[2]) << "), not (" << want[0] << ", "
                            << want[1] << ", " << want[2] << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
    // CMYK's first three inks are the same pixels inverted, its black untouched.
    int32_t four = 2;
    ASSERT_TRUE(prepareImageTables(four, c, t));
    std::vector<uint8_t> inks(4u << 16);
    for (int32_t r = 0; r < 256; r += 15) {
      for (int32_t i = 0; i < 1 << 16; ++i) {
        uint8_t* q = &inks[4 * size_t(i)];
        q[0] = uint8_t(255 - r), q[1] = uint8_t(255 - (i >> 8)), q[2] = uint8_t(255 - (i & 255));
        q[3] = uint8_t(i * 7);
      }
      changePixels(4, inks.data(), 1u << 16, c, t);
      for (int32_t i = 0; i < 1 << 16; ++i) {
        int32_t want[3];
        rules.apply(r, i >> 8, i & 255, want);
        const uint8_t* q = &inks[4 * size_t(i)];
        if (255 - q[0] != want[0] || 255 - q[1] != want[1] || 255 - q[2] != want[2] ||
            q[3] != uint8_t(i * 7))
          if (++wrong <= 3) ADD_FAILURE() << "CMYK " << r << " " << i;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Each width the processor runs, called alone, against the integer rules on every RGB
// colour (the effect itself takes the widest, which the test above checks through it).
TEST(ImageRecolor, EveryWidthGivesEveryRgbColourTheIntegerRulesBytes) {
  using Width = size_t (*)(uint8_t*, size_t, size_t, bool, const PixelHslChange&);
  const std::pair<int, Width> widths[] = {
      {4, changeRgbPixelsByFour}, {8, changeRgbPixelsByEight}, {16, changeRgbPixelsBySixteen}};
  for (const auto& [width, run] : widths) {
    if (!pixelHslWidthRuns(width)) continue;
    for (const ColorChange& c : {change(66, 20, -10), change(-180, -40, 35), change(180, 100, 0),
                                 change(-45, 1, -100), change(1, -100, 100)}) {
      const IntegerRules rules(c);
      const PixelHslChange wide{c.hue, c.saturation, c.lightness, rules.hueOffset};
      std::vector<uint8_t> px(3u << 16);
      int wrong = 0;
      for (int32_t r = 0; r < 256; ++r) {
        for (int32_t i = 0; i < 1 << 16; ++i) {
          uint8_t* q = &px[3 * size_t(i)];
          q[0] = uint8_t(r), q[1] = uint8_t(i >> 8), q[2] = uint8_t(i & 255);
        }
        ASSERT_EQ(run(px.data(), 1u << 16, 3, false, wide), 1u << 16) << width;
        for (int32_t i = 0; i < 1 << 16; ++i) {
          int32_t want[3];
          rules.apply(r, i >> 8, i & 255, want);
          const uint8_t* q = &px[3 * size_t(i)];
          if ((q[0] != want[0] || q[1] != want[1] || q[2] != want[2]) && ++wrong <= 3)
            ADD_FAILURE() << width << " wide, " << c.hue << " " << c.saturation << " "
                          << c.lightness << ": (" << r << ", " << (i >> 8) << ", " << (i & 255)
                          << ") gave (" << int(q[0]) << ", " << int(q[1]) << ", " << int(q[2])
                          << ")";
        }
      }
      EXPECT_EQ(wrong, 0) << width << " wide";
    }
  }
}

TEST(ImageRecolor, TheCasesOfTheTables) {
  ImageTables t;
  int32_t code = 1;
  ASSERT_TRUE(prepareImageTables(code, change(120, 0, 0), t));
  uint8_t red[3] = {255, 0, 0};
  changePixels(2, red, 1, change(120, 0, 0), t);
  EXPECT_EQ(red[0], 0);
  EXPECT_EQ(red[1], 255);
  EXPECT_EQ(red[2], 0);
  // A gray image: no lightness change, nothing to do; +50 lifts 0 to (255 x 50 + 50) / 100.
  int32_t gray = 0;
  EXPECT_FALSE(prepareImageTables(gray, change(90, 40, 0), t));
  ASSERT_TRUE(prepareImageTables(gray, change(0, 0, 50), t));
  uint8_t v = 0;
  changePixels(1, &v, 1, change(0, 0, 50), t);
  EXPECT_EQ(v, 128);
  // A 1-bit image is worked as gray once its lightness changes.
  int32_t bits = -2;
  EXPECT_FALSE(prepareImageTables(bits, change(30, 0, 0), t));
  EXPECT_TRUE(prepareImageTables(bits, change(0, 0, -20), t));
  EXPECT_EQ(bits, 0);
  // CMYK keeps its black; HSLuv leaves CMYK pixels alone.
  uint8_t cmyk[4] = {0, 255, 255, 77};
  int32_t four = 2;
  ASSERT_TRUE(prepareImageTables(four, change(120, 0, 0), t));
  changePixels(4, cmyk, 1, change(120, 0, 0), t);
  EXPECT_EQ((std::vector<int>{cmyk[0], cmyk[1], cmyk[2], cmyk[3]}),
            (std::vector<int>{255, 0, 255, 77}));
  ColorChange hsluv = change(120, 0, 0);
  hsluv.useHsluv = 1;
  changePixels(4, cmyk, 1, hsluv, t);
  EXPECT_EQ(cmyk[0], 255);
}

TEST(ImageRecolor, TilesOfAHundredSquareImage) {
  const std::vector<HostSlice> tiles = imageTiles({0, 0, 100, 100});
  ASSERT_EQ(tiles.size(), 4u);
  const int32_t sizes[4][2] = {{64, 64}, {36, 64}, {64, 36}, {36, 36}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(tiles[k].right - tiles[k].left, sizes[k][0]) << k;
    EXPECT_EQ(tiles[k].bottom - tiles[k].top, sizes[k][1]) << k;
  }
  EXPECT_EQ(tiles[1].left, 64);
  EXPECT_EQ(tiles[2].top, 64);
  EXPECT_EQ(imageTiles({0, 0, 64, 64}).size(), 1u);
  EXPECT_EQ(imageTiles({0, 0, 20, 300}).size(), 5u) << "whole rows, 64 high";
}

class ImageGo : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    enginetest::EngineTest::SetUp();
    acquire(sAIRaster);
    acquire(sAIBlendStyle);
  }
  HostArtHandle image(int16_t space, int16_t bits, int32_t w, int32_t h,
                      const std::vector<uint8_t>& pixels) {
    HostArtHandle r = newArt(hostart::kRaster);
    const int32_t channels = bits / 8;
    const HostRasterRecord info{0, {0, 0, w, h}, w * channels, space, bits, 0};
    EXPECT_EQ(sAIRaster->SetRasterInfo(r, &info), 0);
    HostSlice s{0, 0, h, w, 0, channels};
    HostTile t{
        const_cast<uint8_t*>(pixels.data()), s, w * channels, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(sAIRaster->SetRasterTile(r, &s, &t, &s), 0);
    return r;
  }
  // A plain red fill.
  void paintRed(HostArtHandle art) {
    HostPathStyle style{};
    HostBool adv = false;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(art, &style, &adv), 0);
    style.fillPaint = true;
    style.fill.color.kind = colorkind::kThree;
    style.fill.color.c.three = {1, 0, 0};
    ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &style), 0);
  }
  std::vector<uint8_t> pixels(HostArtHandle r, int32_t w, int32_t h, int32_t channels) {
    std::vector<uint8_t> out(size_t(w * h * channels));
    HostSlice s{0, 0, h, w, 0, channels};
    HostTile t{out.data(), s, w * channels, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(sAIRaster->GetRasterTile(r, &s, &t, &s), 0);
    return out;
  }
};

TEST_F(ImageGo, ColourChannelsChangeAndAlphaStays) {
  // 70 x 70 RGB with alpha (alpha first): pure red everywhere, alpha counting up.
  constexpr int32_t w = 70, h = 70;
  std::vector<uint8_t> in(size_t(w * h * 4));
  for (size_t p = 0; p < size_t(w * h); ++p) {
    in[4 * p] = uint8_t(p % 251);
    in[4 * p + 1] = 255, in[4 * p + 2] = 0, in[4 * p + 3] = 0;
  }
  HostArtHandle r = image(hostraster::kRGB | hostraster::kAlpha, 32, w, h, in);
  ASSERT_TRUE(walkColorRandomizerArt(r, change(120, 0, 0)));
  const std::vector<uint8_t> out = pixels(r, w, h, 4);
  for (size_t p = 0; p < size_t(w * h); ++p) {
    ASSERT_EQ(out[4 * p], in[4 * p]) << "alpha at " << p;
    ASSERT_EQ(out[4 * p + 1], 0) << p;
    ASSERT_EQ(out[4 * p + 2], 255) << p;
    ASSERT_EQ(out[4 * p + 3], 0) << p;
  }
}

TEST_F(ImageGo, AGrayImageColorizedByASpotKeepsItsPixels) {
  HostCustomColor ink{hostpaint::kCustomThreeColor, 1, {0.2, 0.4, 0.8, 0}};
  HostCustomColorHandle spot = nullptr;
  const pluginbase::HostString name = pluginbase::HostString::fromPlatform("Ink");
  ASSERT_EQ(sAICustomColor->NewCustomColor(&ink, name.get(), &spot), 0);
  const std::vector<uint8_t> in{0, 60, 120, 250};
  HostArtHandle r = image(hostraster::kGrey, 8, 2, 2, in);
  HostPathStyle style{};
  HostBool adv = false;
  ASSERT_EQ(sAIPathStyle->GetPathStyle(r, &style, &adv), 0);
  style.fillPaint = true;
  style.fill.color.kind = colorkind::kCustom;
  style.fill.color.c.custom = {spot, 0.5};
  ASSERT_EQ(sAIPathStyle->SetPathStyle(r, &style), 0);
  ASSERT_TRUE(walkColorRandomizerArt(r, change(0, 0, 40)));
  EXPECT_EQ(pixels(r, 2, 2, 1), in);
  ASSERT_EQ(sAIPathStyle->GetPathStyle(r, &style, &adv), 0);
  EXPECT_EQ(style.fill.color.c.custom.color, spot) << "the same ink";
  EXPECT_GT(style.fill.color.c.custom.tint, 0.5) << "lighter: less ink";
}

// Plug-in art shows its result art: the walk recolours all of it, an image (which the
// host's colour visitor never reaches) as well as a path, whose red turns green once (twice
// would make it blue). Without the plug-in group suite plug-in art keeps its colours.
TEST_F(ImageGo, PluginArtsResultArtIsRecolouredOnce) {
  for (const bool offered : {true, false}) {
    sScatterlyPluginGroup = offered ? acquire<HostPluginGroupSuite>() : nullptr;
    qxhost::doc::Model& m = qxhost::doc::Model::current();
    qxhost::doc::ArtRef made;
    ASSERT_EQ(m.newArtIn(m.currentDocument(), qxhost::doc::ArtType::PluginGroup,
                         qxhost::doc::PaintOrder::AboveAll, {}, made),
              0);
    const auto plugin = reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(made.bits()));
    const HostArtHandle result = newArt(hostart::kGroup, plugin);
    const HostArtHandle square = newSquare(10, 10, 20, result);
    paintRed(square);
    const std::vector<uint8_t> red{255, 0, 0, 255, 0, 0};
    const HostArtHandle img = image(hostraster::kRGB, 24, 2, 1, red);
    ASSERT_EQ(sAIArt->ReorderArt(img, hostart::kPlaceInsideOnTop, result), 0);

    EXPECT_EQ(walkColorRandomizerArt(plugin, change(120, 0, 0)), offered);
    HostPathStyle style{};
    HostBool adv = false;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(square, &style, &adv), 0);
    const auto& rgb = style.fill.color.c.three;
    EXPECT_EQ((std::vector<double>{rgb.red, rgb.green, rgb.blue}),
              (offered ? std::vector<double>{0, 1, 0} : std::vector<double>{1, 0, 0}));
    HostArtHandle shown = nullptr;  // the image, or the one made in its place
    for (HostArtHandle a : pluginbase::artChildren(result))
      if (pluginbase::artType(a) == hostart::kRaster) shown = a;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(pixels(shown, 2, 1, 3), (offered ? std::vector<uint8_t>{0, 255, 0, 0, 255, 0} : red));
  }
  sScatterlyPluginGroup = nullptr;
}

// An RGB image in a CMYK document becomes CMYK before any change (none drawn here), a CMYK
// one in an RGB document RGB after it: a new image in the old one's place, with its opacity
// and its alpha. The pixels against the host's own conversion of the source pixels.
TEST_F(ImageGo, ImagesEndInTheDocumentsColourModelWithTheirAttributes) {
  struct Case {
    int16_t from, to;  // the image's model and the document's: 1 RGB, 2 CMYK
  };
  for (const Case c : {Case{1, 2}, Case{2, 1}}) {
    HostArtHandle group = newArt(hostart::kGroup);
    HostArtHandle before = newArt(hostart::kRaster, group);
    HostArtHandle after = newArt(hostart::kRaster, group);
    constexpr int32_t w = 70, h = 3;
    const int32_t inColours = c.from == 1 ? 3 : 4, outColours = c.to == 1 ? 3 : 4;
    std::vector<uint8_t> in(size_t(w * h * (inColours + 1)));
    for (size_t i = 0; i < in.size(); ++i) in[i] = uint8_t((i * 37 + 11) % 256);
    const int16_t space =
        int16_t((c.from == 1 ? hostraster::kRGB : hostraster::kCMYK) | hostraster::kAlpha);
    HostArtHandle img = image(space, int16_t(8 * (inColours + 1)), w, h, in);
    ASSERT_EQ(sAIArt->ReorderArt(img, hostart::kPlaceAbove, after), 0);
    ASSERT_EQ(sAIBlendStyle->SetOpacity(img, 0.25), 0);
    ASSERT_EQ(qxhost::doc::Model::current().setColorModel(
                  qxhost::doc::Model::current().currentDocument(), c.to),
              0);

    ASSERT_TRUE(walkColorRandomizerArt(group, change(0, 0, 0)));
    const std::vector<HostArtHandle> now = pluginbase::artChildren(group);
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0], before);
    EXPECT_EQ(now[2], after);
    HostArtHandle made = now[1];
    EXPECT_NE(made, img);
    HostRasterRecord info{};
    ASSERT_EQ(sAIRaster->GetRasterInfo(made, &info), 0);
    EXPECT_EQ(info.colorSpace,
              (c.to == 1 ? hostraster::kRGB : hostraster::kCMYK) | hostraster::kAlpha);
    EXPECT_EQ(info.bitsPerPixel, 8 * (outColours + 1));
    EXPECT_DOUBLE_EQ(sAIBlendStyle->GetOpacity(made), 0.25);
    std::vector<uint8_t> want(size_t(w * h * (outColours + 1)));
    const auto spaceOf = [](int16_t model) {
      return model == 1 ? hostcolor::kAlphaRGB : hostcolor::kAlphaCMYK;
    };
    ASSERT_EQ(
        qxhost::color::convertPixels(spaceOf(c.from), in.data(), spaceOf(c.to), want.data(), w * h),
        0);
    EXPECT_EQ(pixels(made, w, h, outColours + 1), want);
    for (size_t p = 0; p < size_t(w * h); ++p)
      ASSERT_EQ(want[p * size_t(outColours + 1)], in[p * size_t(inColours + 1)]) << "alpha";
    // Back in the image's own model nothing is converted.
    ASSERT_EQ(qxhost::doc::Model::current().setColorModel(
                  qxhost::doc::Model::current().currentDocument(), c.to == 1 ? 1 : 2),
              0);
    EXPECT_FALSE(walkColorRandomizerArt(made, change(0, 0, 0)));
    EXPECT_EQ(pluginbase::artChildren(group)[1], made);
  }
}

// A multi-ink image of cyan and the RGB spot ink "Signal" (with alpha). Lightness -100 makes
// every process colour black: the spot's new tint is then full (0), so its channel becomes
// 255 everywhere; cyan in a CMYK document becomes full too (255 - black's 0), and in an RGB
// document stays. A turn of the hue keeps the ink's lightest share and so its tints: in an
// RGB document nothing changes. Alpha never changes.
TEST_F(ImageGo, MultiInkImagesChangeTheirSpotAndProcessChannels) {
  const void* p = nullptr;
  ASSERT_EQ(
      gBasicSuite->AcquireSuite(HostColorSpaceSuite::kName, HostColorSpaceSuite::kVersion, &p), 0);
  sScatterlyColorSpace = static_cast<const HostColorSpaceSuite*>(p);
  HostCustomColor signal{hostpaint::kCustomThreeColor, 1, {0.2, 0.4, 0.8, 0}};
  HostCustomColorHandle ink = nullptr;
  const pluginbase::HostString name = pluginbase::HostString::fromPlatform("Signal");
  ASSERT_EQ(sAICustomColor->NewCustomColor(&signal, name.get(), &ink), 0);
  const HostColorant inks[2] = {{hostraster::kCMYK, 0, nullptr}, {hostraster::kCMYK, -1, ink}};
  struct Case {
    int16_t document;
    ColorChange c;
    bool cyanFull, spotFull;
  };
  const Case cases[] = {{2, change(0, 0, -100), true, true},
                        {1, change(0, 0, -100), false, true},
                        {1, change(120, 0, 0), false, false}};
  for (const Case& k : cases) {
    constexpr int32_t w = 70, h = 70;
    std::vector<uint8_t> in(size_t(w * h * 3));
    for (size_t i = 0; i < in.size(); ++i) in[i] = uint8_t((i * 29 + 3) % 256);
    HostArtHandle r = image(hostraster::kNChannel | hostraster::kAlpha, 24, w, h, in);
    HostColorSpaceRef space = nullptr;
    ASSERT_EQ(sScatterlyColorSpace->NewNChannelSpace(inks, 2, 1, &space), 0);
    ASSERT_EQ(sAIRaster->SetRasterColorSpace(r, space), 0);
    ASSERT_EQ(qxhost::doc::Model::current().setColorModel(
                  qxhost::doc::Model::current().currentDocument(), k.document),
              0);
    EXPECT_EQ(walkColorRandomizerArt(r, k.c), k.cyanFull || k.spotFull) << k.document;
    const std::vector<uint8_t> out = pixels(r, w, h, 3);
    for (size_t q = 0; q < size_t(w * h); ++q) {
      ASSERT_EQ(out[3 * q], in[3 * q]) << "alpha at " << q;
      ASSERT_EQ(out[3 * q + 1], k.cyanFull ? 255 : in[3 * q + 1]) << "cyan at " << q;
      ASSERT_EQ(out[3 * q + 2], k.spotFull ? 255 : in[3 * q + 2]) << "spot at " << q;
    }
  }
  gBasicSuite->ReleaseSuite(HostColorSpaceSuite::kName, HostColorSpaceSuite::kVersion);
  sScatterlyColorSpace = nullptr;
}

}  // namespace
}  // namespace scatterly::effects

#include "plugin_base/ArtQueries.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/Text.h"
#include "scatterly/engine/ColorRandomizer.h"

namespace scatterly::effects {
namespace {

// Text runs: every run's fill takes the change (black lifted by lightness +50 to the grey
// the lightness rule gives, 0 + (1 - 0) x 50 / 100 of the way to white).
class TextRunColors : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    acquireEngine<HostATETextRangeSuite>();
    acquireEngine<HostATETextRunsIteratorSuite>();
    acquireEngine<HostATEStorySuite>();
    acquireEngine<HostATECharFeaturesSuite>();
    acquireEngine<HostTextEnginePaintSuite>();
    acquireEngine<HostATEApplicationPaintSuite>();
    acquire(qxartkit::sAITextFrame);
  }
  template <class Suite>
  void acquireEngine() {
    gTextEngineSuite<Suite> = acquire<Suite>();
  }
};

TEST_F(TextRunColors, EveryRunsFillTakesTheChange) {
  namespace doc = qxhost::doc;
  doc::Model& m = doc::Model::current();
  doc::ArtRef ref;
  ASSERT_EQ(qxhost::text::newPointText(m, doc::PaintOrder::AboveAll, {}, 0, {20, 100}, ref), 0);
  qxhost::text::Story story;
  story.chars = U"runs";
  ASSERT_EQ(qxhost::text::setStory(m, ref, story), 0);
  HostArtHandle frame = reinterpret_cast<HostArtHandle>(ref.bits());
  const auto fills = [&] {
    HostATETextRangeRef range = nullptr;
    EXPECT_EQ(qxartkit::sAITextFrame->GetATETextRange(frame, &range), 0);
    KindSettings s;
    s.kind = kColor;
    s.color_affect_strokes = 0;
    std::vector<HostColor> colours;
    collectCharacterColors(range, s, colours);
    static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>)
        ->Release(range);
    return colours;
  };
  const std::vector<HostColor> before = fills();
  ASSERT_EQ(before.size(), 4u);
  ASSERT_TRUE(walkColorRandomizerArt(frame, change(0, 0, 50)));
  for (const HostColor& after : fills()) {
    ASSERT_EQ(after.kind, before.front().kind);
    if (after.kind == colorkind::kGray) {
      EXPECT_DOUBLE_EQ(before.front().c.gray, 1) << "black ink";
      EXPECT_DOUBLE_EQ(after.c.gray, 0.5);
    } else {
      ASSERT_EQ(after.kind, colorkind::kThree);
      EXPECT_DOUBLE_EQ(after.c.three.red, 0.5);
      EXPECT_DOUBLE_EQ(after.c.three.green, 0.5);
      EXPECT_DOUBLE_EQ(after.c.three.blue, 0.5);
    }
  }
}

}  // namespace
}  // namespace scatterly::effects

namespace scatterly::effects {
namespace {

// A pattern fill: a new pattern of a copy of the tile's art, whose colours take the change;
// the old pattern and its art stay as they were.
TEST_F(ImageGo, APatternIsMadeAnewWithItsArtChanged) {
  acquire(sAIPattern);
  HostArtHandle tile = newSquare(0, 0, 10);
  paintRed(tile);
  HostPathStyle style{};
  HostBool adv = false;
  HostPatternHandle pattern = nullptr;
  const pluginbase::HostString name = pluginbase::HostString::fromPlatform("Dots");
  ASSERT_EQ(sAIPattern->NewPattern(tile, name.get(), &pattern), 0);
  HostArtHandle filled = newSquare(50, 50, 40);
  ASSERT_EQ(sAIPathStyle->GetPathStyle(filled, &style, &adv), 0);
  style.fillPaint = true;
  style.fill.color = {};
  style.fill.color.kind = colorkind::kPattern;
  style.fill.color.c.pattern.pattern = pattern;
  style.fill.color.c.pattern.scale = {100, 100};
  ASSERT_EQ(sAIPathStyle->SetPathStyle(filled, &style), 0);

  ASSERT_TRUE(walkColorRandomizerArt(filled, change(120, 0, 0)));
  ASSERT_EQ(sAIPathStyle->GetPathStyle(filled, &style, &adv), 0);
  ASSERT_EQ(style.fill.color.kind, colorkind::kPattern);
  const HostPatternHandle made = style.fill.color.c.pattern.pattern;
  EXPECT_NE(made, pattern);
  const auto fillOfArt = [&](HostPatternHandle p) {
    HostArtHandle art = nullptr;
    EXPECT_EQ(sAIPattern->GetPatternArt(p, &art), 0);
    HostPathStyle s{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(art, &s, &adv), 0);
    return s.fill.color.c.three;
  };
  const auto turned = fillOfArt(made);
  EXPECT_NEAR(turned.red, 0, 1e-12);
  EXPECT_NEAR(turned.green, 1, 1e-12);
  EXPECT_NEAR(turned.blue, 0, 1e-12);
  EXPECT_NEAR(fillOfArt(pattern).red, 1, 1e-12) << "the old pattern keeps its art";
}

}  // namespace
}  // namespace scatterly::effects

namespace scatterly::effects {
namespace {

// A symbol instance in a group becomes plain art in its place, recoloured; the walk goes on
// with the instance's next sibling.
TEST_F(ImageGo, ASymbolInstanceIsExpandedAndWalked) {
  acquire(qxartkit::sAISymbol);
  HostArtHandle definition = newSquare(0, 0, 10);
  paintRed(definition);
  HostPatternHandle symbol = nullptr;
  const pluginbase::HostString name = pluginbase::HostString::fromPlatform("Dot");
  ASSERT_EQ(qxartkit::sAISymbol->NewSymbol(definition, name.get(), &symbol), 0);
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle instance = nullptr;
  const HostRealMatrix at{1, 0, 0, 1, 100, 100};
  ASSERT_EQ(qxartkit::sAISymbol->PlaceSymbol(symbol, &at, &instance), 0);
  ASSERT_EQ(sAIArt->ReorderArt(instance, hostart::kPlaceInsideOnTop, group), 0);
  HostArtHandle after = newSquare(200, 0, 10, group);  // at the bottom: after the instance
  paintRed(after);

  ASSERT_TRUE(walkColorRandomizerArt(group, change(120, 0, 0)));
  std::vector<int16_t> types;
  std::vector<double> greens;
  for (HostArtHandle child : pluginbase::artChildren(group)) {
    types.push_back(pluginbase::artType(child));
    qxartkit::ArtList leaves{child};
    qxartkit::collectLeafArt(child, leaves);
    for (HostArtHandle leaf : leaves) {
      HostPathStyle s{};
      HostBool adv = false;
      if (pluginbase::artType(leaf) == hostart::kPath &&
          sAIPathStyle->GetPathStyle(leaf, &s, &adv) == 0)
        greens.push_back(s.fill.color.c.three.green);
    }
  }
  EXPECT_EQ(std::count(types.begin(), types.end(), hostart::kSymbol), 0) << "expanded";
  ASSERT_EQ(greens.size(), 2u);
  for (double g : greens) EXPECT_NEAR(g, 1, 1e-12);
}

}  // namespace
}  // namespace scatterly::effects

namespace scatterly::effects {
namespace {

// A 1-bit image in a group: under a lightness change it becomes an 8-bit gray image in its
// place (set bits white, lowered by the lightness rule: 255 x 80 / 100 = 204); under none it
// stays as it was.
TEST_F(ImageGo, BitsBecomeGrayOnlyWhenTheLightnessChanges) {
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle bits = newArt(hostart::kRaster, group);
  constexpr int32_t w = 10, h = 2;
  const HostRasterRecord info{0, {0, 0, w, h}, 2, hostraster::kGrey, 1, 0};
  ASSERT_EQ(sAIRaster->SetRasterInfo(bits, &info), 0);
  // Row 0: the first five set; row 1: the last five.
  std::vector<uint8_t> packed{0xF8, 0x00, 0x07, 0xC0};
  HostSlice s{0, 0, h, w, 0, 1};
  HostTile t{packed.data(), s, 2, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
  ASSERT_EQ(sAIRaster->SetRasterTile(bits, &s, &t, &s), 0);

  EXPECT_FALSE(walkColorRandomizerArt(group, change(90, 30, 0)));
  ASSERT_EQ(pluginbase::artChildren(group), std::vector<HostArtHandle>{bits});

  ASSERT_TRUE(walkColorRandomizerArt(group, change(0, 0, -20)));
  const std::vector<HostArtHandle> now = pluginbase::artChildren(group);
  ASSERT_EQ(now.size(), 1u);
  HostRasterRecord gray{};
  ASSERT_EQ(sAIRaster->GetRasterInfo(now[0], &gray), 0);
  EXPECT_EQ(gray.colorSpace, hostraster::kGrey);
  EXPECT_EQ(gray.bitsPerPixel, 8);
  std::vector<uint8_t> want;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) want.push_back((y == 0) == (x < 5) ? 204 : 0);
  EXPECT_EQ(pixels(now[0], w, h, 1), want);
}

}  // namespace
}  // namespace scatterly::effects

namespace scatterly::effects {
namespace {

// A free-form gradient's colour points take the change, in order, where they were; the fill
// paint they cover is not the one shown and keeps its colour. Hand-worked: red turned by
// 120 degrees is green, blue is red, gray stays, the CMYK red keeps its black.
TEST_F(ImageGo, AFreeformGradientsPointsTakeTheChange) {
  const void* p = nullptr;
  ASSERT_EQ(gBasicSuite->AcquireSuite(HostSmoothShadingStyleSuite::kName,
                                      HostSmoothShadingStyleSuite::kVersion, &p),
            0);
  sScatterlySmoothShading = static_cast<const HostSmoothShadingStyleSuite*>(p);
  HostArtHandle square = newSquare(0, 0, 100);
  paintRed(square);
  std::vector<HostSmoothShadingPoint> points(4);
  points[0].at = {10, 10}, points[1].at = {90, 10}, points[2].at = {50, 90},
  points[3].at = {50, 50};
  points[0].color.kind = points[1].color.kind = colorkind::kThree;
  points[0].color.c.three = {1, 0, 0};
  points[1].color.c.three = {0, 0, 1};
  points[2].color.kind = colorkind::kGray;
  points[2].color.c.gray = 0.5;
  points[3].color.kind = colorkind::kFour;
  points[3].color.c.four = {0, 1, 1, 0.3};
  ASSERT_EQ(sScatterlySmoothShading->SetSmoothShading(square, points.data(), 4), 0);

  ColorChange strokesOnly = change(120, 0, 0);
  strokesOnly.affectFills = 0;
  EXPECT_FALSE(walkColorRandomizerArt(square, strokesOnly));
  HostSmoothShadingPoint q{};
  ASSERT_EQ(sScatterlySmoothShading->GetSmoothShadingPoint(square, 0, &q), 0);
  EXPECT_EQ(q.color.c.three.red, 1) << "fills not affected";

  ASSERT_TRUE(walkColorRandomizerArt(square, change(120, 0, 0)));
  int32_t count = 0;
  ASSERT_EQ(sScatterlySmoothShading->CountSmoothShadingPoints(square, &count), 0);
  ASSERT_EQ(count, 4);
  std::vector<HostSmoothShadingPoint> out(4);
  for (int32_t n = 0; n < 4; ++n)
    ASSERT_EQ(sScatterlySmoothShading->GetSmoothShadingPoint(square, n, &out[size_t(n)]), 0);
  const auto rgb = [](const HostSmoothShadingPoint& s) {
    return std::vector<double>{s.color.c.three.red, s.color.c.three.green, s.color.c.three.blue};
  };
  const auto near = [](const std::vector<double>& a, const std::vector<double>& b) {
    for (size_t i = 0; i < a.size(); ++i)
      if (std::fabs(a[i] - b[i]) > 1e-9) return false;
    return true;
  };
  ASSERT_EQ(out[0].color.kind, colorkind::kThree);
  EXPECT_TRUE(near(rgb(out[0]), {0, 1, 0}));
  EXPECT_TRUE(near(rgb(out[1]), {1, 0, 0}));
  ASSERT_EQ(out[2].color.kind, colorkind::kGray);
  EXPECT_NEAR(out[2].color.c.gray, 0.5, 1e-12);
  ASSERT_EQ(out[3].color.kind, colorkind::kFour);
  const auto& f = out[3].color.c.four;
  EXPECT_TRUE(near({f.cyan, f.magenta, f.yellow, f.black}, {1, 0, 1, 0.3}));
  for (size_t n = 0; n < 4; ++n) {
    EXPECT_NEAR(out[n].at.h, points[n].at.h, 1e-9) << n;
    EXPECT_NEAR(out[n].at.v, points[n].at.v, 1e-9) << n;
  }
  HostPathStyle style{};
  HostBool adv = false;
  ASSERT_EQ(sAIPathStyle->GetPathStyle(square, &style, &adv), 0);
  EXPECT_TRUE(near({style.fill.color.c.three.red, style.fill.color.c.three.green}, {1, 0}))
      << "the covered fill paint keeps its colour";
  gBasicSuite->ReleaseSuite(HostSmoothShadingStyleSuite::kName,
                            HostSmoothShadingStyleSuite::kVersion);
  sScatterlySmoothShading = nullptr;
}

}  // namespace
}  // namespace scatterly::effects
