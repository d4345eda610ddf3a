// Which blend modes leave black art black, checked against the blend formulas themselves
// (each mode's result over a black backdrop for a spread of texture colours), and the
// fills that count as black.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "mottlex/brushes/HiddenTextureNotice.h"

namespace mottlex {
namespace {

using Rgb = std::array<double, 3>;

// The weights add up to 1, so adding the same amount to every channel moves the result by exactly
// that amount; setLum relies on this.
double lum(const Rgb& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }
// Shifts every channel by the missing luminosity, then pulls channels outside 0 to 1 towards the
// grey L, which keeps the luminosity. With l = 0, {0.2, 0.5, 0.9} has lum 0.454 and shifts to
// {-0.254, 0.046, 0.446}; L is then 0, so the n < 0 step scales every channel to 0.
Rgb setLum(Rgb c, double l) {
  const double d = l - lum(c);
  for (double& v : c) v += d;
  // Taken before the loop, which overwrites c: each channel must be scaled by the same L, n and x.
  const double L = lum(c), n = std::min({c[0], c[1], c[2]}), x = std::max({c[0], c[1], c[2]});
  for (double& v : c) {
    if (n < 0) v = L + (v - L) * L / (L - n);
    if (x > 1) v = L + (v - L) * (1 - L) / (x - L);
  }
  return c;
}
double sat(const Rgb& c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }
// Stretches the channels so the lowest lands on 0 and the highest on s. A grey has no spread to
// stretch and would divide by zero, so it becomes 0 throughout, as a black backdrop does in mode
// 13.
Rgb setSat(Rgb c, double s) {
  const double n = std::min({c[0], c[1], c[2]}), x = std::max({c[0], c[1], c[2]});
  for (double& v : c) v = x > n ? (v - n) * s / (x - n) : 0;
  return c;
}

// The blend of source s over backdrop b in the host's modes 0-15.
Rgb blend(int mode, const Rgb& b, const Rgb& s) {
  auto each = [&](auto f) { return Rgb{f(b[0], s[0]), f(b[1], s[1]), f(b[2], s[2])}; };
  auto hard = [](double cb, double cs) {
    return cs <= 0.5 ? cb * 2 * cs : 1 - (1 - cb) * (1 - (2 * cs - 1));
  };
  switch (mode) {
    case 0: return s;
    case 1: return each([](double cb, double cs) { return cb * cs; });
    case 2: return each([](double cb, double cs) { return cb + cs - cb * cs; });
    // The arguments are swapped against mode 5, so the backdrop picks the branch: black gives 0
    // for any texture, while mode 5 turns a 0.9 channel over black into 0.8.
    case 3: return each([&](double cb, double cs) { return hard(cs, cb); });
    case 4:
      return each([](double cb, double cs) {
        // The two curves meet at 0.25, where both give 0.5.
        const double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
        return cs <= 0.5 ? cb - (1 - 2 * cs) * cb * (1 - cb) : cb + (2 * cs - 1) * (d - cb);
      });
    case 5: return each(hard);
    case 6:
      return each([](double cb, double cs) {
        // The zero backdrop is tested first, so black stays black even under a channel of 1, where
        // the division would be 0 / 0.
        return cb == 0 ? 0 : cs >= 1 ? 1 : std::min(1.0, cb / (1 - cs));
      });
    case 7:
      return each([](double cb, double cs) {
        return cb >= 1 ? 1 : cs <= 0 ? 0 : 1 - std::min(1.0, (1 - cb) / cs);
      });
    case 8: return each([](double cb, double cs) { return std::min(cb, cs); });
    case 9: return each([](double cb, double cs) { return std::max(cb, cs); });
    case 10: return each([](double cb, double cs) { return std::abs(cb - cs); });
    case 11: return each([](double cb, double cs) { return cb + cs - 2 * cb * cs; });
    case 12: return setLum(setSat(s, sat(b)), lum(b));
    case 13: return setLum(setSat(b, sat(s)), lum(b));
    case 14: return setLum(s, lum(b));
    default: return setLum(b, lum(s));
  }
}

TEST(HiddenTextureNotice, AModeKeepsBlackExactlyWhenEveryTextureColourBlendsToBlack) {
  const Rgb black{0, 0, 0};
  // Mode 5 leaves channels up to 0.5 black, so the last grey alone could not tell it from a mode
  // that keeps black; the brighter channels do.
  const Rgb colours[] = {{0.2, 0.5, 0.9}, {0.75, 0.75, 0.75}, {1, 0.1, 0.3}, {0.5, 0.5, 0.5}};
  for (int mode = 0; mode < 16; ++mode) {
    bool stays = true;
    for (const Rgb& c : colours) {
      const Rgb out = blend(mode, black, c);
      // A tolerance, since the luminosity modes may leave rounding residue instead of an exact 0.
      stays = stays &&
              std::all_of(out.begin(), out.end(), [](double v) { return std::abs(v) < 1e-12; });
    }
    EXPECT_EQ(blendModeKeepsBlack(mode), stays) << "mode " << mode;
    EXPECT_EQ(hiddenTextureNotice(mode).empty(), !stays) << "mode " << mode;
  }
  // Knockout cuts the art, and modes beyond the table are no blend the notice knows.
  for (int mode : {16, -1, 17}) {
    EXPECT_FALSE(blendModeKeepsBlack(mode)) << mode;
    EXPECT_EQ(hiddenTextureNotice(mode), "") << mode;
  }
  EXPECT_EQ(hiddenTextureNotice(1), "No change shows: a Multiply texture on black art");
  EXPECT_EQ(hiddenTextureNotice(14), "No change shows: a Color texture on black art");
}

TEST(HiddenTextureNotice, BlackFillsOfEachColourKind) {
  struct Case {
    int32_t kind;
    double a, b, c, d;
    bool black;
  };
  // Gray is black at 1 but the three-channel kind at all zeros; with four channels the last alone
  // decides, so {1, 1, 1, 0.9} is not black. Kinds without a plain colour are never black, even
  // with zero values.
  const Case cases[] = {
      {colorkind::kGray, 1, 0, 0, 0, true},      {colorkind::kGray, 0.99, 0, 0, 0, false},
      {colorkind::kThree, 0, 0, 0, 0, true},     {colorkind::kThree, 0, 0, 0.01, 0, false},
      {colorkind::kThree, 0.01, 0, 0, 0, false}, {colorkind::kThree, 0, 0.01, 0, 0, false},
      {colorkind::kFour, 0, 0, 0, 1, true},      {colorkind::kFour, 0.5, 0.2, 0, 1, true},
      {colorkind::kFour, 1, 1, 1, 0.9, false},   {colorkind::kNone, 0, 0, 0, 0, false},
      {colorkind::kPattern, 0, 0, 0, 0, false},  {colorkind::kGradient, 0, 0, 0, 0, false},
  };
  for (const Case& k : cases) {
    HostColor c{};
    c.kind = k.kind;
    if (k.kind == colorkind::kGray) c.c.gray = k.a;
    if (k.kind == colorkind::kThree) c.c.three = {k.a, k.b, k.c};
    if (k.kind == colorkind::kFour) c.c.four = {k.a, k.b, k.c, k.d};
    EXPECT_EQ(isBlackFill(c), k.black)
        << k.kind << " " << k.a << " " << k.b << " " << k.c << " " << k.d;
  }
}

}  // namespace
}  // namespace mottlex
