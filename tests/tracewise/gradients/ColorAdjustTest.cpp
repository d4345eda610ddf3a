// The HSL adjustment against the Part's own cases and, for hue shifts, a textbook HSL
// conversion written here (hue from the channel differences, back through the six sectors).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "ColourRecords.h"
#include "tracewise/gradients/ColorAdjust.h"

namespace {

using tracewise::ColorRecord;

using qxtest::colour;

// Textbook HSL: hue in degrees, saturation and lightness 0..1.
void rgbToHsl(const double c[3], double& h, double& s, double& l) {
  const double mx = std::max({c[0], c[1], c[2]}), mn = std::min({c[0], c[1], c[2]});
  l = (mx + mn) / 2;
  const double d = mx - mn;
  // A grey has no spread, so its saturation is set to 0 directly; at black or white the divisor is
  // also 0 and the division would be 0 / 0. For (0.8, 0.2, 0.4), l is 0.5 and d is 0.6, so s is
  // 0.6.
  s = d == 0 ? 0 : d / (1 - std::abs(2 * l - 1));
  // Hue is undefined for a grey and is set to 0. Otherwise the largest channel picks the formula,
  // red winning ties. The + 6 keeps the red case from going negative: (0.7, 0.2, 0.7) gives -1 + 6
  // = 5, hue 300.
  if (d == 0) h = 0;
  else if (mx == c[0]) h = 60 * std::fmod((c[1] - c[2]) / d + 6, 6);
  else if (mx == c[1]) h = 60 * ((c[2] - c[0]) / d + 2);
  else h = 60 * ((c[0] - c[1]) / d + 4);
}
// Expects a hue of 0 or more: fmod keeps the sign, so a negative hue would fall into the first
// sector whatever its size. A hue of 360 wraps to 0 and comes out red.
void hslToRgb(double h, double s, double l, double out[3]) {
  const double ch = (1 - std::abs(2 * l - 1)) * s;
  const double hp = std::fmod(h, 360) / 60;
  // The middle channel rises from 0 to ch across one sector and falls back across the next. Hue 15
  // gives hp 0.25, so with ch 0.8 it is 0.2.
  const double x = ch * (1 - std::abs(std::fmod(hp, 2) - 1));
  double r = 0, g = 0, b = 0;
  if (hp < 1) r = ch, g = x;
  else if (hp < 2) r = x, g = ch;
  else if (hp < 3) g = ch, b = x;
  else if (hp < 4) g = x, b = ch;
  else if (hp < 5) r = x, b = ch;
  else r = ch, b = x;
  // Lifts all three channels by the smallest one, so that their mean of largest and smallest is l.
  // With l 0.5 and ch 0.8, m is 0.1 and (0.8, 0.2, 0) becomes (0.9, 0.3, 0.1).
  const double m = l - ch / 2;
  out[0] = r + m, out[1] = g + m, out[2] = b + m;
}

TEST(ColorAdjust, ThePartsCases) {
  struct Case {
    const char* name;
    ColorRecord in;
    int32_t h, s, l, model;
    int32_t kind;
    std::vector<double> out;
  };
  // Grey and black components count ink, so lighter lowers them: 0.4 x (1 - 0.5) = 0.2, and 0.8 x
  // (1 - 0.25) = 0.6. Darker covers half of what is left, 0.4 + 0.6 x 0.5 = 0.7. RGB runs the
  // other way: lighter takes 0.5 to 0.5 + 0.5 x 0.5 = 0.75.
  const Case cases[] = {
      {"blue +120 is red",
       colour(colorkind::kThree, {0, 0, 1}),
       120,
       0,
       0,
       1,
       colorkind::kThree,
       {1, 0, 0}},
      {"grey 0.4 lighter", colour(colorkind::kGray, {0.4}), 0, 0, 50, 1, colorkind::kGray, {0.2}},
      {"grey 0.4 darker", colour(colorkind::kGray, {0.4}), 0, 0, -50, 1, colorkind::kGray, {0.7}},
      {"black ink alone in CMYK",
       colour(colorkind::kFour, {0, 0, 0, 0.8}),
       0,
       0,
       25,
       2,
       colorkind::kFour,
       {0, 0, 0, 0.6}},
      {"RGB grey keeps its hue",
       colour(colorkind::kThree, {0.5, 0.5, 0.5}),
       90,
       0,
       0,
       1,
       colorkind::kThree,
       {0.5, 0.5, 0.5}},
      {"RGB grey lighter",
       colour(colorkind::kThree, {0.5, 0.5, 0.5}),
       0,
       0,
       50,
       1,
       colorkind::kThree,
       {0.75, 0.75, 0.75}},
      {"nothing asked",
       colour(colorkind::kThree, {0.1, 0.2, 0.3}),
       0,
       0,
       0,
       1,
       colorkind::kThree,
       {0.1, 0.2, 0.3}},
      {"saturation -100 leaves the lightness",
       colour(colorkind::kThree, {0.8, 0.2, 0.4}),
       0,
       -100,
       0,
       1,
       colorkind::kThree,
       {0.5, 0.5, 0.5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The adjustment rewrites the record in place, so each case works on a copy.
    ColorRecord c = k.in;
    tracewise::adjustColorHsl(c, k.h, k.s, k.l, k.model);
    // Catches a result of the right colour handed back in another kind, such as a grey returned as
    // RGB.
    EXPECT_EQ(c.kind, k.kind);
    for (size_t i = 0; i < k.out.size(); ++i)
      EXPECT_NEAR(c.component(static_cast<int>(i)), k.out[i], 1e-12);
  }
}

// Hue shifts alone move the colour round the textbook HSL hue circle; saturation +100 (the
// factor 255) always ends fully saturated at the same hue and lightness.
TEST(ColorAdjust, HueShiftsFollowTheHslCircle) {
  // Three colours with a single largest channel and three where two channels tie for it, at hues
  // from 15 to 300. None is grey, so the hue is defined for each.
  const double colours[][3] = {{0.9, 0.3, 0.1}, {0.2, 0.7, 0.4}, {0.3, 0.1, 0.8},
                               {0.6, 0.6, 0.1}, {0.1, 0.5, 0.5}, {0.7, 0.2, 0.7}};
  for (const auto& rgb : colours)
    for (int32_t shift : {-180, -90, -1, 45, 120, 180}) {
      SCOPED_TRACE(std::to_string(rgb[0]) + " " + std::to_string(shift));
      ColorRecord c = colour(colorkind::kThree, {rgb[0], rgb[1], rgb[2]});
      tracewise::adjustColorHsl(c, shift, 0, 0, 1);
      double h = 0, s = 0, l = 0, want[3];
      rgbToHsl(rgb, h, s, l);
      // The 720 keeps the hue positive before fmod: hue 15 shifted by -180 becomes 555, then 195.
      hslToRgb(std::fmod(h + shift + 720, 360), s, l, want);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(c.component(i), want[i], 1e-12);

      // Starts again from the unshifted colour, so the result can be held against the h and l
      // found above.
      ColorRecord full = colour(colorkind::kThree, {rgb[0], rgb[1], rgb[2]});
      tracewise::adjustColorHsl(full, 0, 100, 0, 1);
      const double got[3] = {full.component(0), full.component(1), full.component(2)};
      double h2 = 0, s2 = 0, l2 = 0;
      rgbToHsl(got, h2, s2, l2);
      EXPECT_NEAR(s2, 1, 1e-12);
      EXPECT_NEAR(l2, l, 1e-12);
      // A plain difference is enough because no hue here lies near the 0 / 360 wrap. The tolerance
      // is wider since hue is in degrees, not 0..1.
      EXPECT_NEAR(h2, h, 1e-9);
    }
}

}  // namespace

namespace {

// The packed form of the shift gives, bit for bit, what the record form gives each colour:
// seeded random colours and a grid of ties, greys and ends, over shifts of every sign and
// size (a lightness of -100 included, where the record form meets 0 / 0).
TEST(ColorAdjust, PackedColoursShiftExactlyAsRecords) {
  std::vector<double> rgb;
  const double grid[] = {0.0, 0.25, 0.5, 0.75, 1.0};
  for (double r : grid)
    for (double g : grid)
      for (double b : grid) rgb.insert(rgb.end(), {r, g, b});
  // A fixed seed repeats the same colours on each run, so a reported mismatch can be reproduced.
  std::mt19937 twister(23);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 3000; ++i)
    rgb.insert(rgb.end(), {unit(twister), unit(twister), unit(twister)});
  struct Shift {
    int32_t h, s, l;
  };
  const Shift shifts[] = {{40, -30, 0},     {-180, 100, -100}, {120, 50, 50}, {0, 0, 25},
                          {-60, -100, -40}, {180, 1, -1},      {7, 0, 0},     {0, 80, 0},
                          {-1, -1, 100},    {0, 0, 0}};
  for (const Shift& k : shifts) {
    std::vector<double> packed = rgb;
    tracewise::adjustRgbColorsHsl(packed.data(), packed.size() / 3, k.h, k.s, k.l);
    // From one row into another: the same numbers, the source untouched.
    const std::vector<double> source = rgb;
    // Filled with -1, which is no channel value, so that a channel left unwritten shows up.
    std::vector<double> other(rgb.size(), -1.0);
    tracewise::adjustRgbColorsHsl(source.data(), other.data(), rgb.size() / 3, k.h, k.s, k.l);
    // Compares bytes, not values, because a NaN from 0 / 0 never equals itself under ==.
    ASSERT_EQ(std::memcmp(other.data(), packed.data(), other.size() * sizeof(double)), 0);
    ASSERT_EQ(source, rgb);
    for (size_t i = 0; i < rgb.size() / 3; ++i) {
      ColorRecord c = colour(colorkind::kThree, {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]});
      tracewise::adjustColorHsl(c, k.h, k.s, k.l, 1);
      for (int ch = 0; ch < 3; ++ch) {
        const double want = c.component(ch), got = packed[3 * i + ch];
        // The bits are compared as integers so that equal NaNs match and 0 differs from -0.
        uint64_t a = 0, b = 0;
        std::memcpy(&a, &want, 8);
        std::memcpy(&b, &got, 8);
        ASSERT_EQ(a, b) << "shift " << k.h << "/" << k.s << "/" << k.l << " colour (" << rgb[3 * i]
                        << ", " << rgb[3 * i + 1] << ", " << rgb[3 * i + 2] << ") channel " << ch
                        << ": " << want << " vs " << got;
      }
    }
  }
}

}  // namespace
