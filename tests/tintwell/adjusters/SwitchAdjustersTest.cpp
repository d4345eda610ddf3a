// Invert and Desaturate: their numbers worked out by hand, their sample passes against the
// colour arithmetic over every byte value (and the host's own conversion for Invert's
// appearance mode), and their one flag through every parameter form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ConversionFixture.h"
#include "HostColors.h"
#include "tintwell/adjusters/SwitchAdjusters.h"

namespace {

using adjusttest::cmyk;
using adjusttest::gray;
using adjusttest::rgb;
using tintwell::SDesaturate;
using tintwell::SInvert;

// Invert and Desaturate are driven along two routes that must agree: single colours through
// adjustColorValues, and byte buffers through rasterColorSpace and adjustPixels. Where the mode
// changes what a run needs, the tests set the flag, call beginGo and then look at the run state in
// the shared context. The last test treats both adjusters through their common base and sends the
// one flag through action, dictionary and stream, each time into a second object holding the
// opposite value.
class SwitchAdjustersTest : public tintwelltest::ConversionTest {
 protected:
  tintwell::AdjustContext context;
};

// The fatal check on the kind leaves this helper before the ink fields are read from a colour of
// another kind, but the calling test goes on.
void expectFour(const HostColor& c, double cy, double m, double y, double k,
                double tolerance = 1e-12) {
  ASSERT_EQ(c.kind, colorkind::kFour);
  EXPECT_NEAR(c.c.four.cyan, cy, tolerance);
  EXPECT_NEAR(c.c.four.magenta, m, tolerance);
  EXPECT_NEAR(c.c.four.yellow, y, tolerance);
  EXPECT_NEAR(c.c.four.black, k, tolerance);
}

TEST_F(SwitchAdjustersTest, InvertColours) {
  SInvert a(context);
  HostColor c = rgb(0.2, 0.5, 1.0);
  ASSERT_TRUE(a.adjustColorValues(c));
  EXPECT_NEAR(c.c.three.red, 0.8, 1e-12);
  EXPECT_NEAR(c.c.three.green, 0.5, 1e-12);
  EXPECT_NEAR(c.c.three.blue, 0.0, 1e-12);
  HostColor g = gray(0.3);
  ASSERT_TRUE(a.adjustColorValues(g));
  EXPECT_NEAR(g.c.gray, 0.7, 1e-12);
  // In channel mode black ink is complemented like the other three, so plain black becomes full
  // cyan, magenta and yellow with no black.
  HostColor black = cmyk(0, 0, 0, 1);
  ASSERT_TRUE(a.adjustColorValues(black));
  expectFour(black, 1, 1, 1, 0);

  // Appearance: black goes to RGB, each light value is complemented and the result comes
  // back, each conversion asked of the host directly.
  a.channels = 0;
  HostColor appearance = cmyk(0, 0, 0, 1);
  ASSERT_TRUE(a.adjustColorValues(appearance));
  const float inks[4] = {0, 0, 0, 1};
  float light[3] = {}, expected[4] = {};
  // The expected values match only if these hand-made calls use the same purpose and the same two
  // steps as the adjuster, CMYK to RGB and back.
  const HostColorConvertOptions o{hostcolor::kPurposeExport};
  ASSERT_EQ(sAIColorConversion->ConvertSampleColor(hostcolor::kCMYK, inks, hostcolor::kRGB, light,
                                                   &o, nullptr),
            0);
  for (float& v : light) v = 1.0f - v;
  ASSERT_EQ(sAIColorConversion->ConvertSampleColor(hostcolor::kRGB, light, hostcolor::kCMYK,
                                                   expected, &o, nullptr),
            0);
  // The conversions go through single precision.
  expectFour(appearance, expected[0], expected[1], expected[2], expected[3], 1e-6);
  // The channel complement would give cyan 1 here, so this proves that the mode switch took effect
  // and that the match above is no accident.
  EXPECT_LT(appearance.c.four.cyan, 0.5);  // near white, far from the channel complement

  // A spot colour has its own entry point, which complements the tint and leaves the ink
  // conversions out of it.
  HostColor spot{colorkind::kCustom, {}};
  spot.c.custom.tint = 0.3;
  ASSERT_TRUE(a.adjustSpotColorDirect(spot));
  EXPECT_NEAR(spot.c.custom.tint, 0.7, 1e-12);
  HostColor none{colorkind::kNone, {}};
  EXPECT_FALSE(a.adjustColorValues(none));
}

TEST_F(SwitchAdjustersTest, InvertSamples) {
  SInvert a(context);
  a.beginGo();
  // The argument goes in as the image's space and comes back as the space to work in, so both the
  // result and the code are checked.
  for (int16_t space : {0, 1, 2, -2}) {
    int16_t asked = space;
    EXPECT_TRUE(a.rasterColorSpace(asked));
    EXPECT_EQ(asked, space);
  }
  // One-bit images are answered with 0, the grey code, while -2 above keeps its own code.
  int16_t oneBit = -3;
  EXPECT_TRUE(a.rasterColorSpace(oneBit));
  EXPECT_EQ(oneBit, 0);

  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  // The pixel count is 64 for every space, although 64 one-byte or three-byte pixels do not fill
  // 256 bytes. All 256 bytes must still be complemented, so the byte length decides how far this
  // pass goes.
  for (int32_t space : {1, 2, 4}) {
    std::vector<uint8_t> s = all;
    ASSERT_TRUE(a.adjustPixels(space, s.data(), 256 / 4, s.size(), 0));
    for (int i = 0; i < 256; ++i) EXPECT_EQ(s[i] + i, 255) << space << " " << i;
  }

  // Appearance mode on CMYK samples against the host's conversion done by hand; RGB
  // samples are still complemented byte by byte.
  a.channels = 0;
  // beginGo runs again because the run state in the context has to follow the new mode.
  a.beginGo();
  EXPECT_FALSE(context.run.safeCMYK);
  const std::vector<uint8_t> inks = {0, 0, 0, 255, 51, 127, 229, 25, 200, 10, 0, 0};
  // Three pixels take 12 bytes as inks and 9 as light values.
  std::vector<uint8_t> light(9), back(12);
  const HostColorConvertOptions o{hostcolor::kPurposeExport};
  ASSERT_EQ(sAIColorConversion->ConvertImageColor(hostcolor::kCMYK, inks.data(), hostcolor::kRGB,
                                                  light.data(), 3, &o, nullptr),
            0);
  for (uint8_t& b : light) b = static_cast<uint8_t>(255 - b);
  ASSERT_EQ(sAIColorConversion->ConvertImageColor(hostcolor::kRGB, light.data(), hostcolor::kCMYK,
                                                  back.data(), 3, &o, nullptr),
            0);
  std::vector<uint8_t> s = inks;
  ASSERT_TRUE(a.adjustPixels(4, s.data(), 3, s.size(), 0));
  EXPECT_EQ(s, back);
  std::vector<uint8_t> r = {10, 20, 30};
  ASSERT_TRUE(a.adjustPixels(2, r.data(), 1, 3, 0));
  EXPECT_EQ(r, (std::vector<uint8_t>{245, 235, 225}));
}

TEST_F(SwitchAdjustersTest, DesaturateColours) {
  SDesaturate a(context);
  HostColor c = rgb(0.2, 0.5, 0.9);
  ASSERT_TRUE(a.adjustColorValues(c));
  // The level is the mean of the largest and smallest channel, (0.9 + 0.2) / 2 = 0.55; the middle
  // value 0.5 plays no part.
  for (double v : {c.c.three.red, c.c.three.green, c.c.three.blue}) EXPECT_NEAR(v, 0.55, 1e-12);
  HostColor level = rgb(0.4, 0.4, 0.4);
  // False means that nothing had to change: the channels are already equal. Grey below gives the
  // same answer.
  EXPECT_FALSE(a.adjustColorValues(level));
  HostColor g = gray(0.3);
  EXPECT_FALSE(a.adjustColorValues(g));
  EXPECT_EQ(g.c.gray, 0.3);

  HostColor inks = cmyk(0.2, 0.5, 0.9, 0.1);
  ASSERT_TRUE(a.adjustColorValues(inks));
  expectFour(inks, 0.55, 0.55, 0.55, 0.1);
  HostColor levelInks = cmyk(0.3, 0.3, 0.3, 0.2);
  EXPECT_FALSE(a.adjustColorValues(levelInks));

  a.toblack = 1;
  a.beginGo();
  EXPECT_FALSE(context.run.safeCMYK);
  HostColor tone = cmyk(0.2, 0.5, 0.9, 0.1);
  ASSERT_TRUE(a.adjustColorValues(tone));
  // The ink level 0.55 moves into black and combines with the 0.1 already there: 1 - (1 - 0.55) x
  // (1 - 0.1) = 1 - 0.405 = 0.595.
  expectFour(tone, 0, 0, 0, 0.595);
}

TEST_F(SwitchAdjustersTest, DesaturateSamplesOverEveryByte) {
  SDesaturate a(context);
  struct Space {
    int16_t asked, answered;
    bool result;
  };
  for (int toblack : {0, 1}) {
    a.toblack = toblack;
    // Grey, -2 and one-bit images are refused with their code untouched. Code 1 is taken over as
    // grey, and code 2 is too when toblack is set, since the result then needs one channel.
    const Space spaces[] = {{0, 0, false},
                            {-2, -2, false},
                            {-3, -3, false},
                            {1, 0, true},
                            {2, static_cast<int16_t>(toblack ? 0 : 2), true},
                            {5, 5, true}};
    for (const Space& s : spaces) {
      // Each case starts a new run, so that lookupTablesBuilt reflects this space and not one
      // accepted earlier.
      a.beginGo();
      int16_t code = s.asked;
      EXPECT_EQ(a.rasterColorSpace(code), s.result) << s.asked;
      EXPECT_EQ(code, s.answered) << s.asked << " " << toblack;
      EXPECT_EQ(context.run.lookupTablesBuilt, s.result);
    }
  }

  // The pixel at hand: min 51, max 229, black 255 - floor(230 x 230 + 255) / 510 = 151.
  a.toblack = 1;
  // Traced: 510 - (51 + 229) = 230 and 255 - 25 = 230, then 230 x 230 + 255 = 53155, which divided
  // by 510 gives 104, and 255 - 104 = 151.
  std::vector<uint8_t> p = {51, 127, 229, 25};
  ASSERT_TRUE(a.adjustPixels(4, p.data(), 1, 4, 0));
  EXPECT_EQ(p, (std::vector<uint8_t>{0, 0, 0, 151}));

  // Every pair of extreme inks against the colour path, the middle ink between them, at
  // every 17th black.
  for (int toblack : {0, 1}) {
    a.toblack = toblack;
    std::vector<uint8_t> px;
    // There are 32896 pairs with lo <= hi and 16 black values, so the buffer holds 526336 pixels.
    for (int lo = 0; lo < 256; ++lo)
      for (int hi = lo; hi < 256; ++hi)
        for (int k = 0; k < 256; k += 17) {
          const uint8_t c[4] = {static_cast<uint8_t>(hi), static_cast<uint8_t>((lo + hi) / 2),
                                static_cast<uint8_t>(lo), static_cast<uint8_t>(k)};
          px.insert(px.end(), c, c + 4);
        }
    std::vector<uint8_t> out = px;
    ASSERT_TRUE(a.adjustPixels(4, out.data(), px.size() / 4, out.size(), 0));
    for (size_t i = 0; i < px.size(); i += 4) {
      HostColor c = cmyk(px[i] / 255.0, px[i + 1] / 255.0, px[i + 2] / 255.0, px[i + 3] / 255.0);
      // The result is ignored on purpose: for level inks it may be false, and the colour left as
      // it was is then the expected value.
      a.adjustColorValues(c);
      const auto at = [&](int j) {
        return ::testing::Message()
               << int(px[i]) << " " << int(px[i + 2]) << " " << int(px[i + 3]) << " channel " << j;
      };
      // Each byte is the colour's ink rounded: to the nearest with Gray Tone, down otherwise.
      const double want[4] = {c.c.four.cyan * 255, c.c.four.magenta * 255, c.c.four.yellow * 255,
                              c.c.four.black * 255};
      // Fatal checks stop at the first wrong byte instead of reporting up to two million. Rounding
      // down loses at most half a step because the level is half of a whole sum: inks 0 and 1 want
      // 0.5 and give 0.
      for (int j = 0; j < 4; ++j) {
        if (toblack) ASSERT_LE(std::abs(out[i + j] - want[j]), 0.5 + 1e-9) << at(j);
        else
          ASSERT_TRUE(out[i + j] <= want[j] + 1e-9 && want[j] - out[i + j] <= 0.5 + 1e-9) << at(j);
      }
    }
  }
  // toblack is still 1 from the loop, yet RGB pixels become plain grey: (51 + 229) / 2 = 140.
  std::vector<uint8_t> light = {51, 229, 127, 10, 10, 10};
  ASSERT_TRUE(a.adjustPixels(2, light.data(), 2, 6, 0));
  EXPECT_EQ(light, (std::vector<uint8_t>{140, 140, 140, 10, 10, 10}));
  std::vector<uint8_t> grey = {3, 200};
  // The sample pass accepts grey and returns true with the bytes unchanged, unlike the colour
  // path, which returns false.
  ASSERT_TRUE(a.adjustPixels(1, grey.data(), 2, 2, 0));
  EXPECT_EQ(grey, (std::vector<uint8_t>{3, 200}));
}

TEST_F(SwitchAdjustersTest, FlagThroughEveryForm) {
  // Invert's action shows the inverse of `channels`; Desaturate's shows `toblack`.
  struct Case {
    bool invert;
    int32_t flag;
    bool shown;
  };
  for (const Case c :
       {Case{true, 0, true}, Case{true, 1, false}, Case{false, 1, true}, Case{false, 0, false}}) {
    std::unique_ptr<tintwell::SSwitchAdjustment> a, b;
    if (c.invert) a = std::make_unique<SInvert>(context), b = std::make_unique<SInvert>(context);
    else a = std::make_unique<SDesaturate>(context), b = std::make_unique<SDesaturate>(context);
    a->flag = c.flag;
    // The receiver starts with the opposite flag before each read, so a read that did nothing
    // would fail.
    b->flag = 1 - c.flag;
    HostActionParamValue value = nullptr;
    ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
    ASSERT_EQ(a->writeActionParams(value), 0);
    HostBool shown = 0;
    ASSERT_EQ(
        sAIActionManager->GetBoolean(value, hostActionCode(c.invert ? "InvA" : "DstK"), &shown), 0);
    EXPECT_EQ(shown != 0, c.shown);
    ASSERT_EQ(b->readActionParams(value), 0);
    sAIActionManager->DeleteActionParamValue(value);
    EXPECT_EQ(b->flag, c.flag);

    HostDictionaryRef d = nullptr;
    ASSERT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    ASSERT_EQ(a->writeDictionary(d), 0);
    HostBool entry = 0;
    ASSERT_EQ(sAIDictionary->GetBooleanEntry(d, key(c.invert ? "channels" : "toblack"), &entry), 0);
    // The dictionary keeps the flag as it is, so Invert's entry is not turned round as it is in
    // the action.
    EXPECT_EQ(entry, c.flag);
    b->flag = 1 - c.flag;
    ASSERT_EQ(b->readDictionary(d), 0);
    EXPECT_EQ(b->flag, c.flag);
    sAICountedObject->Release(d);

    // The stream: the 280 common bytes, then the flag as four bytes of this machine.
    std::vector<uint8_t> bytes(400);
    qxartkit::PMemory out;
    out.attach(bytes.data(), bytes.size());
    ASSERT_EQ(a->writeStream(out), 0);
    ASSERT_EQ(out.position(), 284u);
    int32_t stored = -1;
    std::memcpy(&stored, bytes.data() + 280, 4);
    EXPECT_EQ(stored, c.flag);
    qxartkit::PMemory in;
    in.attach(bytes.data(), 284);
    b->flag = 1 - c.flag;
    ASSERT_EQ(b->readStream(in), 0);
    EXPECT_EQ(b->flag, c.flag);
    qxartkit::PMemory cut;
    // At 282 bytes only two of the flag's four are there, and the read must report an error.
    cut.attach(bytes.data(), 282);
    EXPECT_NE(b->readStream(cut), 0);
  }

  // Defaults, and a foreign value clamped.
  SInvert inv(context);
  SDesaturate des(context);
  inv.parametersChanged(false);
  des.parametersChanged(false);
  EXPECT_EQ(inv.channels, 1);
  EXPECT_EQ(des.toblack, 0);
  // Values outside 0 to 1 go to the nearer end: 7 becomes 1 and -4 becomes 0.
  inv.channels = 7;
  des.toblack = -4;
  ASSERT_EQ(inv.validateParameters(), 0);
  ASSERT_EQ(des.validateParameters(), 0);
  EXPECT_EQ(inv.channels, 1);
  EXPECT_EQ(des.toblack, 0);
}

}  // namespace
