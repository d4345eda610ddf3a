// The Color Randomizer's colour arithmetic against the textbook HSL conversions written out
// here (hue shifts and saturation scaling through HLS and back, lightness as the linear move
// of every channel towards white or black), its quantized draws against a second Twister,
// and its defaults text.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <cmath>
#include <array>
#include <random>
#include <set>

#include "products/shared/Hsluv.h"
#include "scatterly/effects/ColorRandomizer.h"

namespace scatterly::effects {
namespace {

// Reference conversions that stay independent of the code under test: toHls splits a colour, a
// test edits one coordinate, fromHls rebuilds the channels to compare with. l and s run from 0 to
// 1, and h needs no wrapping by the caller because channel folds it.
struct Hls {
  double h, l, s;  // h in turns
};
Hls toHls(const double c[3]) {
  const double mx = std::fmax(c[0], std::fmax(c[1], c[2]));
  const double mn = std::fmin(c[0], std::fmin(c[1], c[2]));
  const double l = (mx + mn) / 2;
  // A grey has mx equal to mn, so the divisions below would be by zero; it gets hue 0 and
  // saturation 0.
  if (mx == mn) return {0, l, 0};
  const double s = l <= 0.5 ? (mx - mn) / (mx + mn) : (mx - mn) / (2 - mx - mn);
  const double rc = (mx - c[0]) / (mx - mn), gc = (mx - c[1]) / (mx - mn),
               bc = (mx - c[2]) / (mx - mn);
  // The largest channel picks a third of the circle, counted in sixths from 0, 2 or 4. For {0.1,
  // 0.2, 0.7} blue leads: 4 + 0.833 - 1 = 3.833 sixths, or 0.639 of a turn.
  double h = c[0] == mx ? bc - gc : c[1] == mx ? 2 + rc - bc : 4 + gc - rc;
  // With red largest the value can be negative. Adding a whole turn first matters because fmod
  // keeps the sign of its argument: {0.55, 0.1, 0.45} gives -0.130, which becomes 0.870.
  h = std::fmod(h / 6 + 1, 1.0);
  return {h, l, s};
}
// One channel as a function of hue: it climbs from m1 to m2 over a sixth of a turn, holds m2 until
// a half, falls back by two thirds and then stays at m1.
double channel(double m1, double m2, double h) {
  h = std::fmod(h + 2, 1.0);
  if (h < 1.0 / 6) return m1 + (m2 - m1) * h * 6;
  if (h < 0.5) return m2;
  if (h < 2.0 / 3) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
  return m1;
}
void fromHls(const Hls& x, double out[3]) {
  if (x.s == 0) {
    out[0] = out[1] = out[2] = x.l;
    return;
  }
  // m2 and m1 are the highest and lowest channel levels of the result, and their mean is l. Pure
  // red has l = 0.5 and s = 1, which gives 1 and 0.
  const double m2 = x.l <= 0.5 ? x.l * (1 + x.s) : x.l + x.s - x.l * x.s, m1 = 2 * x.l - m2;
  // The three channels read the same curve a third of a turn apart. At h = 0 red reads the plateau
  // at 1/3, while green at 0 reads m1.
  out[0] = channel(m1, m2, x.h + 1.0 / 3);
  out[1] = channel(m1, m2, x.h);
  out[2] = channel(m1, m2, x.h - 1.0 / 3);
}

ColorChange changeOf(int32_t h, int32_t s, int32_t l, int32_t hsluv = 0) {
  ColorChange c;
  c.hue = h, c.saturation = s, c.lightness = l, c.useHsluv = hsluv;
  return c;
}

TEST(ColorRandomizer, HslChangesFollowTheTextbookConversions) {
  const double colours[][3] = {
      {1, 0, 0}, {0.2, 0.6, 0.3}, {0.9, 0.8, 0.1}, {0.1, 0.2, 0.7}, {0.55, 0.1, 0.45}};
  for (const auto& c : colours) {
    for (int32_t hue : {-150, -40, 90, 120, 179}) {
      // changeRGB writes its result into its arguments, so every round starts from a new copy of
      // the colour.
      double r = c[0], g = c[1], b = c[2];
      ASSERT_TRUE(changeRGB(r, g, b, changeOf(hue, 0, 0)));
      Hls x = toHls(c);
      x.h += hue / 360.0;
      double want[3];
      fromHls(x, want);
      EXPECT_NEAR(r, want[0], 1e-12) << hue;
      EXPECT_NEAR(g, want[1], 1e-12) << hue;
      EXPECT_NEAR(b, want[2], 1e-12) << hue;
    }
    for (int32_t light : {-100, -30, 45, 100}) {
      double r = c[0], g = c[1], b = c[2];
      ASSERT_TRUE(changeRGB(r, g, b, changeOf(0, 0, light)));
      // Positive values cover a share of the distance to 1, negative ones scale towards 0: 0.2
      // becomes 0.56 at +45 and 0.14 at -30.
      const auto moved = [&](double v) {
        return light > 0 ? v + (1 - v) * light / 100.0 : v * (100 + light) / 100.0;
      };
      EXPECT_NEAR(r, moved(c[0]), 1e-12) << light;
      EXPECT_NEAR(g, moved(c[1]), 1e-12) << light;
      EXPECT_NEAR(b, moved(c[2]), 1e-12) << light;
    }
    // Only reductions scale the saturation by (100 + sat) / 100; an increase follows another rule,
    // tried at the end of this test.
    for (int32_t sat : {-100, -50}) {
      double r = c[0], g = c[1], b = c[2];
      ASSERT_TRUE(changeRGB(r, g, b, changeOf(0, sat, 0)));
      Hls x = toHls(c);
      x.s *= (100 + sat) / 100.0;
      double want[3];
      fromHls(x, want);
      EXPECT_NEAR(r, want[0], 1e-12) << sat;
      EXPECT_NEAR(b, want[2], 1e-12) << sat;
    }
  }
  double r = 1, g = 0, b = 0;
  ASSERT_TRUE(changeRGB(r, g, b, changeOf(120, 0, 0)));
  EXPECT_NEAR(r, 0, 1e-15);
  EXPECT_NEAR(g, 1, 1e-15) << "red turned by 120 degrees is green";
  // Saturating: 0.25 of a half-saturated colour times 255 / 128 (S = 50).
  r = 0.625, g = 0.375, b = 0.375;
  ASSERT_TRUE(changeRGB(r, g, b, changeOf(0, 50, 0)));
  Hls x = toHls(std::array<double, 3>{0.625, 0.375, 0.375}.data());
  // The divisor 128 is also what IntegerRules in the walk test gets for 50: 255 - (254 x 50 + 50)
  // / 100. Saturation 0.25 becomes 0.498, so red should reach about 0.749.
  x.s *= double(255.0f / 128.0f);
  double want[3];
  fromHls(x, want);
  EXPECT_NEAR(r, want[0], 1e-12);
}

TEST(ColorRandomizer, ProcessColoursKeepWhatTheirKindKeeps) {
  HostColor grey{};
  grey.kind = colorkind::kThree;
  grey.c.three = {0.5, 0.5, 0.5};
  EXPECT_FALSE(changeProcessColor(grey, changeOf(90, 50, 0))) << "grey has no hue";
  EXPECT_EQ(grey.c.three.red, 0.5);
  grey.c.three = {0.5, 0.5, 0.5};
  EXPECT_TRUE(changeProcessColor(grey, changeOf(90, 50, 0, 1)));
  EXPECT_NE(grey.c.three.red, grey.c.three.blue) << "in HSLuv a grey takes colour";

  HostColor ink{};
  ink.kind = colorkind::kGray;
  ink.c.gray = 0.4;
  EXPECT_FALSE(changeProcessColor(ink, changeOf(120, 0, 0)));
  EXPECT_TRUE(changeProcessColor(ink, changeOf(0, 0, 50)));
  // Gray is stored as ink, with 1 as black, so lightness works on its complement: ink 0.4 is
  // lightness 0.6, half way to white is 0.8, and 0.2 of ink remains.
  EXPECT_NEAR(ink.c.gray, 1 - (0.6 + 0.4 * 0.5), 1e-15);
  EXPECT_TRUE(changeProcessColor(ink, changeOf(0, 0, -100)));
  EXPECT_EQ(ink.c.gray, 1) << "black";

  HostColor four{};
  four.kind = colorkind::kFour;
  four.c.four = {0, 1, 1, 0.3};
  EXPECT_TRUE(changeProcessColor(four, changeOf(120, 20, -10)));
  EXPECT_EQ(four.c.four.black, 0.3);
  four.c.four = {0.2, 0.5, 0.7, 0.3};
  EXPECT_TRUE(changeProcessColor(four, changeOf(0, 0, -100)));
  EXPECT_EQ(four.c.four.cyan, 1);
  EXPECT_EQ(four.c.four.yellow, 1);
  // This starts from the full inks left by the call before, so +100 has to clear all of the
  // magenta while black stays out of the change.
  EXPECT_TRUE(changeProcessColor(four, changeOf(0, 0, 100)));
  EXPECT_EQ(four.c.four.magenta, 0);
  EXPECT_EQ(four.c.four.black, 0.3);
}

TEST(ColorRandomizer, HsluvChangesMoveTheHsluvCoordinates) {
  double r = 0.2, g = 0.5, b = 0.3;
  const qxshared::Hsluv before = qxshared::rgbToHsluv(r, g, b);
  ASSERT_TRUE(changeRGB(r, g, b, changeOf(30, -50, 20, 1)));
  const qxshared::Hsluv after = qxshared::rgbToHsluv(r, g, b);
  // The expected hue is not wrapped, so the starting colour must lie more than 30 degrees before
  // the end of the circle.
  EXPECT_NEAR(after.hue, before.hue + 30, 1e-9);
  EXPECT_NEAR(after.saturation, before.saturation / 2, 1e-9);
  EXPECT_NEAR(after.lightness, before.lightness + (100 - before.lightness) * 0.2, 1e-9);
}

TEST(ColorRandomizer, QuantizedChangesAreTheEvenlySpacedValuesOfTheReferenceDraws) {
  ColorRandomizerParams p;
  p.huevariation = 80;
  p.huequantize = 1;
  p.huequantizeval = 5;
  p.hueseed = 7;
  p.saturationvariation = 40;
  p.saturationvariationmode = 2;
  ColorGenerators g;
  // Both sides must start from equal seeds (7 + 5 is the 12 below) and take one number per stream
  // in each round, or every later comparison would be out of step.
  g.hue.seed(7 + 5);
  g.saturation.seed(1000001);
  std::mt19937 hue(12), saturation(1000001);
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) {
    const ColorChange c = drawColorChange(p, g);
    const double u = double(hue()) * 0x1p-32;
    // Five values across -80 to 80 leave four steps of 40. A draw of 0.3 gives floor(1.7) = 1,
    // hence -40. Rounding to the nearest step gives the two end values half the share of the inner
    // ones.
    EXPECT_EQ(c.hue, -80 + 40 * int32_t(std::floor(u * 4 + 0.5))) << i;
    // Mode 2 draws to one side only here: u stays below 1, so truncation yields 0 to 39 and never
    // 40.
    EXPECT_EQ(c.saturation, int32_t(std::trunc(double(saturation()) * 0x1p-32 * 40))) << i;
    EXPECT_EQ(c.lightness, 0);
    seen.insert(c.hue);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{-80, -40, 0, 40, 80}));
}

TEST(ColorRandomizer, TheDefaultsTextReadsBackAndClamps) {
  ColorRandomizerParams p;
  p.huevariation = 33, p.lightnessquantizeval = 17, p.usehsluv = 1, p.filterindexrandomval = 12.5;
  p.filterindexpatternseed = -9, p.saturationvariationmode = 2;
  const std::string text = writeColorRandomizerDefaults(p);
  EXPECT_NE(text.find("filterindexrandomval: 12.500000000000000\n"), std::string::npos);
  EXPECT_NE(text.find("filterindexseed: -9\n"), std::string::npos);
  EXPECT_EQ(text.find("variationmode"), std::string::npos) << "the modes are not kept";
  ColorRandomizerParams back;
  // This differs from the 2 in p, so the comparison below shows that reading leaves a mode as the
  // caller set it.
  back.saturationvariationmode = 1;
  readColorRandomizerDefaults(text, back);
  ColorRandomizerParams want = p;
  want.saturationvariationmode = 1;
  EXPECT_EQ(back, want);

  ColorRandomizerParams only;
  // One text covers four cases: an unknown key is passed over, a value in range is taken, values
  // outside are clamped (500 to 180, 1 to 2), and a key that is absent leaves its field alone.
  readColorRandomizerDefaults(
      "bogus: 12\ngroupinglevel: 7\nhuevariation: 500\n"
      "huequantizeval: 1\n",
      only);
  EXPECT_EQ(only.groupinglevel, 7);
  EXPECT_EQ(only.huevariation, 180);
  EXPECT_EQ(only.huequantizeval, 2);
  EXPECT_EQ(only.lightnessvariation, 0);
}

// Every ranged value of the defaults text at both ends of its range: one below the lowest
// reads as the lowest, one above the highest as the highest, the ends themselves as they are.
TEST(ColorRandomizer, EveryRangeOfTheDefaultsTextHoldsAtBothEnds) {
  using P = ColorRandomizerParams;
  struct Range {
    const char* key;
    // A pointer to member lets one loop check every integer field through p.*r.field.
    int32_t P::*field;
    int32_t low, high;
  };
  const Range ranges[] = {
      {"huevariation", &P::huevariation, 0, 180},
      {"saturationvariation", &P::saturationvariation, 0, 100},
      {"lightnessvariation", &P::lightnessvariation, 0, 100},
      {"huedistribution", &P::huedistribution, 0, 1},
      {"saturationdistribution", &P::saturationdistribution, 0, 1},
      {"lightnessdistribution", &P::lightnessdistribution, 0, 1},
      {"huequantizeval", &P::huequantizeval, 2, 360},
      {"saturationquantizeval", &P::saturationquantizeval, 2, 200},
      {"lightnessquantizeval", &P::lightnessquantizeval, 2, 200},
      {"groupinglevel", &P::groupinglevel, 0, 29},
      {"filterindexmode", &P::filterindexmode, 0, 6},
      {"filterindexfirstcount", &P::filterindexfirstcount, 1, 99999},
      {"filterindexlastcount", &P::filterindexlastcount, 1, 99999},
      {"filterindexpatterninitskip", &P::filterindexpatterninitskip, 0, 99999},
      {"filterindexpatternmatch", &P::filterindexpatternmatch, 1, 99999},
      {"filterindexpatternskip", &P::filterindexpatternskip, 1, 99999},
  };
  // For huevariation the four rounds store -1, 0, 180 and 181 and expect 0, 0, 180 and 180.
  for (const Range& r : ranges)
    for (const auto& [stored, read] : {std::pair{r.low - 1, r.low}, std::pair{r.low, r.low},
                                       std::pair{r.high, r.high}, std::pair{r.high + 1, r.high}}) {
      P p;
      readColorRandomizerDefaults(std::string(r.key) + ": " + std::to_string(stored) + "\n", p);
      EXPECT_EQ(p.*r.field, read) << r.key << " " << stored;
    }
  // This field is a double, which the int32_t member pointer of Range cannot name, so it has its
  // own loop; half a unit outside each end must clamp.
  for (const auto& [stored, read] : {std::pair{-0.5, 0.0}, std::pair{100.5, 100.0}}) {
    P p;
    readColorRandomizerDefaults("filterindexrandomval: " + std::to_string(stored) + "\n", p);
    EXPECT_EQ(p.filterindexrandomval, read) << stored;
  }
}

}  // namespace
}  // namespace scatterly::effects
