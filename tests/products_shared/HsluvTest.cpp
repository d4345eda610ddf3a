// HSLuv against a second computation of its definition written here: the sRGB matrix as
// the standard prints it (four digits), CIE LUV, and the largest in-gamut chroma found by
// bisection along the hue's ray instead of solved; and a round trip over the 8-bit cube.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "products/shared/Hsluv.h"

namespace qxshared {
namespace {

constexpr double kPi = 3.14159265358979323846;
// IEC 61966-2-1's linear sRGB to XYZ, as printed, and its inverse as printed.
constexpr double kToXyz[3][3] = {
    {0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};
constexpr double kToRgb[3][3] = {
    {3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}};
constexpr double kWhiteX = 0.9505, kWhiteY = 1.0, kWhiteZ = 1.0890;

double linear(double c) { return c > 0.04045 ? std::pow((c + 0.055) / 1.055, 2.4) : c / 12.92; }
double uPrime(double x, double y, double z) { return 4 * x / (x + 15 * y + 3 * z); }
double vPrime(double x, double y, double z) { return 9 * y / (x + 15 * y + 3 * z); }

// Linear RGB of lightness l, chroma c and hue h (degrees) in LCh(uv).
void lchToLinear(double l, double c, double h, double rgb[3]) {
  const double un = uPrime(kWhiteX, kWhiteY, kWhiteZ), vn = vPrime(kWhiteX, kWhiteY, kWhiteZ);
  const double u = c * std::cos(h * kPi / 180), v = c * std::sin(h * kPi / 180);
  const double up = u / (13 * l) + un, vp = v / (13 * l) + vn;
  const double y = l > 8 ? std::pow((l + 16) / 116, 3) : l * 27 / 24389;
  const double x = y * 9 * up / (4 * vp), z = y * (12 - 3 * up - 20 * vp) / (4 * vp);
  for (int i = 0; i < 3; ++i) rgb[i] = kToRgb[i][0] * x + kToRgb[i][1] * y + kToRgb[i][2] * z;
}

// The largest chroma at (l, h) whose colour stays in the cube, by bisection.
double largestChroma(double l, double h) {
  double lo = 0, hi = 400;
  for (int k = 0; k < 80; ++k) {
    const double mid = (lo + hi) / 2;
    double rgb[3];
    lchToLinear(l, mid, h, rgb);
    const bool inside = rgb[0] >= -1e-12 && rgb[0] <= 1 + 1e-12 && rgb[1] >= -1e-12 &&
                        rgb[1] <= 1 + 1e-12 && rgb[2] >= -1e-12 && rgb[2] <= 1 + 1e-12;
    (inside ? lo : hi) = mid;
  }
  return lo;
}

struct Lch {
  double l, c, h;
};
Lch lchOf(int r, int g, int b) {
  const double lin[3] = {linear(r / 255.0), linear(g / 255.0), linear(b / 255.0)};
  double xyz[3];
  for (int i = 0; i < 3; ++i)
    xyz[i] = kToXyz[i][0] * lin[0] + kToXyz[i][1] * lin[1] + kToXyz[i][2] * lin[2];
  const double y = xyz[1];
  const double l = y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389 / 27;
  if (l == 0) return {0, 0, 0};
  const double un = uPrime(kWhiteX, kWhiteY, kWhiteZ), vn = vPrime(kWhiteX, kWhiteY, kWhiteZ);
  const double u = 13 * l * (uPrime(xyz[0], xyz[1], xyz[2]) - un);
  const double v = 13 * l * (vPrime(xyz[0], xyz[1], xyz[2]) - vn);
  double h = std::atan2(v, u) * 180 / kPi;
  if (h < 0) h += 360;
  return {l, std::hypot(u, v), h};
}

// The printed matrix carries four digits: the two computations agree to about 1e-2.
TEST(Hsluv, RgbGivesTheDefinitionsLightnessChromaShareAndHue) {
  const int colours[][3] = {{255, 0, 0},     {0, 255, 0},     {0, 0, 255},   {51, 102, 153},
                            {200, 30, 90},   {12, 240, 200},  {255, 128, 0}, {10, 20, 30},
                            {250, 240, 230}, {128, 128, 128}, {90, 200, 40}, {30, 30, 220}};
  for (const auto& c : colours) {
    const Lch o = lchOf(c[0], c[1], c[2]);
    const Hsluv got = rgbToHsluv(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0);
    EXPECT_NEAR(got.lightness, o.l, 1e-2) << c[0] << " " << c[1] << " " << c[2];
    if (o.c > 1e-3) {
      EXPECT_NEAR(got.hue, o.h, 1e-2) << c[0] << " " << c[1] << " " << c[2];
      EXPECT_NEAR(got.saturation, o.c / largestChroma(o.l, o.h) * 100, 5e-2)
          << c[0] << " " << c[1] << " " << c[2];
    } else {
      EXPECT_NEAR(got.saturation, 0, 1e-3);
    }
  }
  // Colours with a channel at 0 and one at 255 lie on the gamut's surface: saturation 100.
  for (const auto& c : {std::array<int, 3>{255, 0, 0},
                        {0, 255, 0},
                        {0, 0, 255},
                        {255, 128, 0},
                        {0, 90, 255},
                        {255, 0, 255}})
    EXPECT_NEAR(rgbToHsluv(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0).saturation, 100, 1e-6);
  // Black and white have no chroma.
  EXPECT_EQ(rgbToHsluv(0, 0, 0).lightness, 0);
  EXPECT_NEAR(rgbToHsluv(1, 1, 1).lightness, 100, 1e-9);
  EXPECT_NEAR(rgbToHsluv(1, 1, 1).saturation, 0, 1e-9);
}

TEST(Hsluv, HsluvGivesTheDefinitionsRgb) {
  const double cases[][3] = {{0, 100, 50},  {120, 50, 60}, {250, 80, 30},
                             {300, 20, 90}, {40, 70, 75},  {200, 100, 20}};
  for (const auto& c : cases) {
    double rgb[3];
    hsluvToRgb({c[0], c[1], c[2]}, rgb);
    double lin[3];
    lchToLinear(c[2], largestChroma(c[2], c[0]) * c[1] / 100, c[0], lin);
    for (int i = 0; i < 3; ++i) {
      const double encoded =
          lin[i] <= 0.0031308 ? 12.92 * lin[i] : 1.055 * std::pow(lin[i], 1 / 2.4) - 0.055;
      EXPECT_NEAR(rgb[i], encoded, 2e-3) << c[0] << " " << c[1] << " " << c[2] << " " << i;
    }
  }
  double rgb[3];
  hsluvToRgb({40, 70, 100}, rgb);
  for (double v : rgb) EXPECT_NEAR(v, 1, 1e-9);
  hsluvToRgb({40, 70, 0}, rgb);
  for (double v : rgb) EXPECT_NEAR(v, 0, 1e-9);
}

TEST(Hsluv, EveryEightBitColourComesBack) {
  double worst = 0;
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int b = 0; b < 256; ++b) {
        const double in[3] = {r / 255.0, g / 255.0, b / 255.0};
        double out[3];
        hsluvToRgb(rgbToHsluv(in[0], in[1], in[2]), out);
        for (int i = 0; i < 3; ++i) worst = std::fmax(worst, std::fabs(out[i] - in[i]));
      }
  EXPECT_LT(worst, 1e-9);
}

}  // namespace
}  // namespace qxshared
