// Hue/Saturation on the headless host: the range weights and the float path against
// values worked out by hand (HSL by its definition), the integer pixel path against the
// float path over a grid, and the "HStr" block against its bytes laid out here.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "AdjustFixture.h"
#include "HostColors.h"
#include "tintwell/adjusters/HueSaturation.h"
#include "tintwell/adjusters/ToneChannels.h"

namespace {

using tintwell::SHueSaturation;

class HueSaturationTest : public adjusttest::AdjustTest {
 protected:
  tintwell::AdjustContext context;
};

TEST(HueSaturationRanges, WeightsAndValidation) {
  const auto ranges = tintwell::defaultHueRanges();
  const auto& reds = ranges[0];
  struct Case {
    float hue, weight;
  };
  for (const Case& c : {Case{330, 0.5f}, Case{350, 1}, Case{0, 1}, Case{30, 0.5f}, Case{45, 0},
                        Case{315, 0}, Case{100, 0}})
    EXPECT_FLOAT_EQ(tintwell::hueRangeWeight(reds, c.hue), c.weight) << c.hue;
  EXPECT_FLOAT_EQ(tintwell::hueRangeWeight(ranges[4], 240), 1);  // Blues
  // Angles out of the circle come back into it; an endRamp before endSustain is raised.
  tintwell::HueSatRange r{-45, 375, 30, 20, 200, -300, 150};
  tintwell::validateHueRange(r);
  EXPECT_EQ(r.beginSustain, 15);
  EXPECT_EQ(r.endSustain, 30);
  EXPECT_EQ(r.endRamp, 30);
  EXPECT_EQ(r.beginRamp, 315);
  EXPECT_EQ(r.hue, 180);
  EXPECT_EQ(r.saturation, -100);
  EXPECT_EQ(r.lightness, 100);
}

TEST_F(HueSaturationTest, FloatPathCases) {
  SHueSaturation a(context);
  a.parametersChanged(true);
  a.beginGo();
  HostColor c = adjusttest::rgb(0.3, 0.5, 0.7);
  EXPECT_FALSE(a.adjustColorValues(c));
  HostColor k = adjusttest::cmyk(0.3, 0.5, 0.7, 0.1);
  EXPECT_FALSE(a.adjustColorValues(k));
  int16_t space = 1;
  EXPECT_FALSE(a.rasterColorSpace(space));

  auto rgbAfter = [&](double r, double g, double b) {
    HostColor x = adjusttest::rgb(r, g, b);
    a.beginGo();
    EXPECT_TRUE(a.adjustColorValues(x));
    return std::array<double, 3>{x.c.three.red, x.c.three.green, x.c.three.blue};
  };
  auto near = [](std::array<double, 3> got, std::array<double, 3> want) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
  };
  a.masterLightness = 100;
  near(rgbAfter(0.3, 0.5, 0.7), {1, 1, 1});
  a.masterLightness = -100;
  near(rgbAfter(0.3, 0.5, 0.7), {0, 0, 0});
  a.masterLightness = 0;
  a.masterSaturation = 100;  // saturation 0.2 (L = 0.5) times 255 caps at 1: pure red
  near(rgbAfter(0.6, 0.4, 0.4), {1, 0, 0});
  a.masterSaturation = -100;  // grey at its lightness
  near(rgbAfter(0.6, 0.4, 0.2), {0.4, 0.4, 0.4});
  a.masterSaturation = 0;
  a.masterHue = 180;
  near(rgbAfter(1, 0, 0), {0, 1, 1});
  // A grey is changed by the master lightness only: v + 0.5 (1 - v).
  a.masterHue = 0;
  a.ranges[0].saturation = 50;
  HostColor grey = adjusttest::rgb(0.4, 0.4, 0.4);
  a.beginGo();
  EXPECT_FALSE(a.adjustColorValues(grey));
  a.masterLightness = 50;
  ASSERT_TRUE(a.adjustColorValues(grey));
  EXPECT_NEAR(grey.c.three.green, 0.7, 1e-12);
}

TEST_F(HueSaturationTest, ColorizeColoursAndGreyRasters) {
  SHueSaturation a(context);
  a.parametersChanged(true);
  a.colorize = 1;
  a.colorizeHue = 120;
  a.colorizeSaturation = 100;
  a.beginGo();
  // L of (0.2, 0.6, 0.4) is 0.4: green at full saturation, m2 = 0.8, m1 = 0.
  HostColor c = adjusttest::rgb(0.2, 0.6, 0.4);
  ASSERT_TRUE(a.adjustColorValues(c));
  EXPECT_NEAR(c.c.three.red, 0, 1e-12);
  EXPECT_NEAR(c.c.three.green, 0.8, 1e-12);
  EXPECT_NEAR(c.c.three.blue, 0, 1e-12);
  // Saturation 0 in CMYK: black only, 1 - L.
  a.colorizeSaturation = 0;
  HostColor k = adjusttest::cmyk(0.2, 0.4, 0.6, 0);
  ASSERT_TRUE(a.adjustColorValues(k));
  EXPECT_NEAR(k.c.four.cyan, 0, 1e-12);
  EXPECT_NEAR(k.c.four.black, 1 - (0.8 + 0.4) / 2, 1e-12);
  // Grey rasters: unchanged at 0 / 0, kept grey at saturation 0, converted at 25.
  a.colorizeLightness = 0;
  int16_t grey = 0;
  EXPECT_FALSE(a.rasterColorSpace(grey));
  a.colorizeLightness = 20;
  grey = -2;
  EXPECT_TRUE(a.rasterColorSpace(grey));
  EXPECT_EQ(grey, 0);
  a.colorizeSaturation = 25;
  a.beginGo();
  grey = 0;
  EXPECT_TRUE(a.rasterColorSpace(grey));
  EXPECT_EQ(grey, 2);  // the CMYK document's model
}

// Colorize of a CMYK colour at a saturation above 0: the hue's RGB colour at the colour's
// lightness, its inks by the largest light E over the larger of E and 0.25 (both branches),
// worked by hand from the lightness/saturation/hue model.
TEST_F(HueSaturationTest, ColorizeCmykInksOverTheLargestLightOrAQuarter) {
  SHueSaturation a(context);
  a.parametersChanged(true);
  a.colorize = 1;
  a.colorizeHue = 120;
  a.colorizeSaturation = 50;
  a.beginGo();
  struct Case {
    std::array<double, 4> in, out;
  };
  for (const Case& c : {
           // L = 0.6: the colour (0.4, 0.8, 0.4), E = 0.8.
           Case{{0.2, 0.4, 0.6, 0}, {0.5, 0, 0.5, 0.2}},
           // L = 0.6 x 0.2 = 0.12: (0.06, 0.18, 0.06), E = 0.18, divided by 0.25.
           Case{{0.2, 0.4, 0.6, 0.8}, {0.48, 0, 0.48, 0.82}},
       }) {
    HostColor k = adjusttest::cmyk(c.in[0], c.in[1], c.in[2], c.in[3]);
    ASSERT_TRUE(a.adjustColorValues(k));
    const std::array<double, 4> got{k.c.four.cyan, k.c.four.magenta, k.c.four.yellow,
                                    k.c.four.black};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.out[i], 1e-12) << c.in[3] << " " << i;
  }
}

TEST_F(HueSaturationTest, IntegerPathFollowsTheFloatPath) {
  struct Setting {
    int hue, saturation, lightness;
    bool ranges;
  };
  int worst = 0;
  for (const Setting& s :
       {Setting{30, 0, 0, false}, Setting{-60, 40, -20, false}, Setting{0, -50, 30, false},
        Setting{30, 0, 0, true}, Setting{-20, 20, 10, true}}) {
    SHueSaturation a(context);
    a.parametersChanged(true);
    a.masterHue = static_cast<int16_t>(s.hue);
    a.masterSaturation = static_cast<int16_t>(s.saturation);
    a.masterLightness = static_cast<int16_t>(s.lightness);
    if (s.ranges) {
      a.ranges[0].saturation = -40;
      a.ranges[2].hue = 30;
      a.ranges[4].lightness = 25;
    }
    a.beginGo();
    int16_t space = 1;
    ASSERT_TRUE(a.rasterColorSpace(space));
    for (int r = 0; r < 256; r += 17)
      for (int g = 0; g < 256; g += 17)
        for (int b = 0; b < 256; b += 17) {
          uint8_t px[3] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                           static_cast<uint8_t>(b)};
          ASSERT_TRUE(a.adjustPixels(2, px, 1, 3, 0));
          double fr = r / 255.0, fg = g / 255.0, fb = b / 255.0;
          a.adjustRgb(fr, fg, fb);
          for (auto [got, want] :
               {std::pair{px[0], fr}, std::pair{px[1], fg}, std::pair{px[2], fb}}) {
            const int d =
                std::abs(got - static_cast<int>(std::lround(std::clamp(want, 0.0, 1.0) * 255)));
            worst = (std::max)(worst, d);
            EXPECT_LE(d, 3) << r << "," << g << "," << b << " setting " << s.hue;
          }
        }
  }
  RecordProperty("largest_difference", worst);
}

TEST_F(HueSaturationTest, HStrBlockBytes) {
  SHueSaturation a(context);
  a.parametersChanged(true);
  uint8_t block[100];
  a.writeBlock(block);
  const std::vector<uint8_t> head{0, 2,    0,    0,    0,    0, 0,    0x19, 0,    0, 0, 0, 0, 0, 0,
                                  0, 0x01, 0x3B, 0x01, 0x59, 0, 0x0F, 0,    0x2D, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(block, block + head.size()), head);
  EXPECT_EQ(block[16 + 14 * 5 + 6], 0x01);  // Magentas end ramp 345 = 01 59
  EXPECT_EQ(block[16 + 14 * 5 + 7], 0x59);
  // -30 as FF E2; a colorize byte of 7 reads as on and is written back as 01.
  a.masterHue = -30;
  a.writeBlock(block);
  EXPECT_EQ(block[10], 0xFF);
  EXPECT_EQ(block[11], 0xE2);
  block[2] = 7;
  block[99] = 9;  // the Magentas' lightness
  SHueSaturation b(context);
  b.parametersChanged(true);
  ASSERT_EQ(b.readBlock(block, 100), 0);
  EXPECT_EQ(b.colorize, 1);
  EXPECT_EQ(b.masterHue, -30);
  EXPECT_EQ(b.ranges[5].lightness, 9);
  uint8_t again[100];
  b.writeBlock(again);
  EXPECT_EQ(again[2], 1);
  // 99 bytes: all but the last value, and 'INVD'.
  SHueSaturation c(context);
  c.parametersChanged(true);
  EXPECT_EQ(c.readBlock(block, 99), qxadjust::code::kInvalid);
  EXPECT_EQ(c.masterHue, -30);
  EXPECT_EQ(c.ranges[5].saturation, 0);
  EXPECT_EQ(c.ranges[5].lightness, 0);
  // Another version changes nothing.
  block[1] = 1;
  SHueSaturation d(context);
  d.parametersChanged(true);
  EXPECT_EQ(d.readBlock(block, 100), qxadjust::code::kOtherVersion);
  EXPECT_EQ(d.colorize, 0);
  EXPECT_EQ(d.masterHue, 0);

  // The dictionary and the action carry the same block; the action shows the readable
  // keys of a changed range with the third angle under '1eRm'.
  a.ranges[0].saturation = -40;
  ASSERT_EQ(a.writeDictionary(dict), 0);
  SHueSaturation e(context);
  e.parametersChanged(true);
  ASSERT_EQ(e.readDictionary(dict), 0);
  EXPECT_EQ(e.masterHue, -30);
  EXPECT_EQ(e.ranges[0].saturation, -40);
  HostActionParamValue value = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
  ASSERT_EQ(a.writeActionParams(value), 0);
  int32_t v = 0;
  ASSERT_EQ(sAIActionManager->GetInteger(value, tintwell::actionKey("1eRm"), &v), 0);
  EXPECT_EQ(v, 15);
  ASSERT_EQ(sAIActionManager->GetInteger(value, tintwell::actionKey("1eSt"), &v), 0);
  EXPECT_EQ(v, 45);
  uint32_t type = 0;
  sAIActionManager->GetValueType(value, tintwell::actionKey("2HSL"), &type);
  EXPECT_EQ(type, 0u);
  SHueSaturation f(context);
  f.parametersChanged(true);
  ASSERT_EQ(f.readActionParams(value), 0);
  EXPECT_EQ(f.ranges[0].saturation, -40);
  sAIActionManager->DeleteActionParamValue(value);
  // The panel's master change keeps a value given as 999.
  ASSERT_TRUE(tintwell::setHueSaturationInStyle(dict, 999, 20, -5));
  SHueSaturation g(context);
  g.parametersChanged(true);
  ASSERT_EQ(g.readDictionary(dict), 0);
  EXPECT_EQ(g.masterHue, -30);
  EXPECT_EQ(g.masterSaturation, 20);
  EXPECT_EQ(g.masterLightness, -5);
}

// The whole default block, every byte: version 2, colorize off at 0 / 25 / 0, the master
// values 0, then the six ranges' angles (each 60 degrees on from the one before) and their
// zero changes, big-endian.
TEST_F(HueSaturationTest, DefaultBlockEveryByte) {
  SHueSaturation a(context);
  a.parametersChanged(true);
  std::vector<uint8_t> want{0, 2, 0, 0, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0};
  const int angles[6][4] = {{315, 345, 15, 45},   {15, 45, 75, 105},    {75, 105, 135, 165},
                            {135, 165, 195, 225}, {195, 225, 255, 285}, {255, 285, 315, 345}};
  for (const auto& r : angles) {
    for (int v : r)
      want.insert(want.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
    want.insert(want.end(), 6, 0);
  }
  ASSERT_EQ(want.size(), 100u);
  uint8_t block[100];
  a.writeBlock(block);
  EXPECT_EQ(std::vector<uint8_t>(block, block + 100), want);
}

// Blending two live-effect instances: the six colorize and master values go from the start
// by (end - start) x (1 - fraction), truncated towards zero; the colorize flag and the
// ranges stay the start's.
TEST_F(HueSaturationTest, InterpolationBlendsTheSixValuesAndKeepsTheStartsRanges) {
  SHueSaturation start(context), end(context);
  start.parametersChanged(true);
  end.parametersChanged(true);
  start.masterHue = 10;
  end.masterHue = 50;
  start.masterSaturation = -10;
  end.masterSaturation = -25;
  start.masterLightness = 7;
  end.masterLightness = 7;
  start.colorizeHue = 100;
  end.colorizeHue = 0;
  start.colorizeSaturation = 25;
  end.colorizeSaturation = 80;
  start.colorizeLightness = -3;
  end.colorizeLightness = 60;
  start.ranges[1].hue = 20;
  end.ranges[1].hue = -90;
  end.colorize = 1;
  HostDictionaryRef from = nullptr, to = nullptr, out = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&from), 0);
  ASSERT_EQ(sAIDictionary->CreateDictionary(&to), 0);
  ASSERT_EQ(sAIDictionary->CreateDictionary(&out), 0);
  ASSERT_EQ(start.writeDictionary(from), 0);
  ASSERT_EQ(end.writeDictionary(to), 0);
  HostLiveEffectInterpParamMessage message{};
  message.startParameters = from;
  message.endParameters = to;
  message.outputParameters = out;
  message.percent = 0.5;
  SHueSaturation blend(context);
  blend.parametersChanged(true);
  ASSERT_EQ(blend.interpolateParameters(&message), 0);
  SHueSaturation got(context);
  got.parametersChanged(true);
  ASSERT_EQ(got.readDictionary(out), 0);
  EXPECT_EQ(got.masterHue, 30);  // 10 + 40 x 0.5
  EXPECT_EQ(got.masterSaturation, -17);  // -10 - 7.5, towards zero
  EXPECT_EQ(got.masterLightness, 7);
  EXPECT_EQ(got.colorizeHue, 50);
  EXPECT_EQ(got.colorizeSaturation, 52);  // 25 + 27.5
  EXPECT_EQ(got.colorizeLightness, 28);  // -3 + 31.5
  EXPECT_EQ(got.colorize, 0);
  EXPECT_EQ(got.ranges[1].hue, 20);
  // A quarter of the way: three quarters of the difference.
  message.percent = 0.25;
  ASSERT_EQ(blend.interpolateParameters(&message), 0);
  ASSERT_EQ(got.readDictionary(out), 0);
  EXPECT_EQ(got.masterHue, 40);
  EXPECT_EQ(got.colorizeHue, 25);
  for (HostDictionaryRef d : {from, to, out}) sAICountedObject->Release(d);
}

}  // namespace
