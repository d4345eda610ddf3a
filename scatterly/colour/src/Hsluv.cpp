/*
 * Converts between RGB channels in 0..1 and HSLuv by way of linear RGB, CIE XYZ and the (u, v)
 * plane. Both directions scale saturation by the same bound, maxChroma, the distance from grey to
 * the nearest gamut edge at that lightness and hue. rgbToHsluv divides by it and hsluvToRgb
 * multiplies, so a change to the edges or the constants has to serve both.
 */
#include "scatterly/colour/Hsluv.h"

#include <cmath>
#include <limits>

namespace scatterly::colour {

namespace {

// Linear sRGB to CIE XYZ (D65) and back.
constexpr double kToRgb[3][3] = {
    {3.240969941904521, -1.537383177570093, -0.498610760293},
    {-0.96924363628087, 1.87596750150772, 0.041555057407175},
    {0.055630079696993, -0.20397695888897, 1.056971514242878},
};
// The middle row sums to 1, so white has Y = 1 and lightness 116 * 1 - 16 = 100.
constexpr double kToXyz[3][3] = {
    {0.41239079926595, 0.35758433938387, 0.18048078840183},
    {0.21263900587151, 0.71516867876775, 0.072192315360733},
    {0.019330818715591, 0.11919477979462, 0.95053215224966},
};
// The white's chromaticity and the CIE lightness curve's joint.
constexpr double kRefU = 0.19783000664283, kRefV = 0.46831999493879;
// kKappa * kEpsilon is 8, which is why yOfLightness changes branch at l = 8 while lightnessOfY
// changes at kEpsilon.
constexpr double kKappa = 903.2962962, kEpsilon = 0.0088564516;
constexpr double kPi = 3.14159265358979323846;

double toLinear(double c) { return c > 0.04045 ? std::pow((c + 0.055) / 1.055, 2.4) : c / 12.92; }
double fromLinear(double c) {
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

double lightnessOfY(double y) { return y <= kEpsilon ? y * kKappa : 116 * std::cbrt(y) - 16; }
double yOfLightness(double l) {
  if (l <= 8) return l / kKappa;
  const double t = (l + 16) / 116;
  return t * t * t;
}

// The six gamut edges (each channel at 0 and at 1) as lines chroma = slope x + intercept
// in the (u, v) plane's polar form at lightness l.
struct Line {
  double slope, intercept;
};
void gamutEdges(double l, Line lines[6]) {
  // 1560896 is 116 cubed, so this is the cubic branch of yOfLightness; the next line takes the
  // linear one below the joint.
  const double sub1 = (l + 16) * (l + 16) * (l + 16) / 1560896;
  const double sub2 = sub1 > kEpsilon ? sub1 : l / kKappa;
  for (int c = 0; c < 3; ++c) {
    const double m1 = kToRgb[c][0], m2 = kToRgb[c][1], m3 = kToRgb[c][2];
    for (int t = 0; t < 2; ++t) {
      const double top1 = (284517 * m1 - 94839 * m3) * sub2;
      const double top2 = (838422 * m3 + 769860 * m2 + 731718 * m1) * l * sub2 - 769860.0 * t * l;
      const double bottom = (632260 * m3 - 126452 * m2) * sub2 + 126452.0 * t;
      lines[2 * c + t] = {top1 / bottom, top2 / bottom};
    }
  }
}

// Each length is where the ray at this hue meets an edge line. A negative one lies behind the
// origin, and a parallel edge gives an infinity that fails the comparison.
double maxChroma(double l, double hue) {
  const double h = hue / 360 * 2 * kPi;
  Line lines[6];
  gamutEdges(l, lines);
  double best = std::numeric_limits<double>::max();
  for (const Line& line : lines) {
    const double length = line.intercept / (std::sin(h) - line.slope * std::cos(h));
    if (length >= 0 && length < best) best = length;
  }
  return best;
}

}  // namespace

Hsluv rgbToHsluv(double red, double green, double blue) {
  const double lin[3] = {toLinear(red), toLinear(green), toLinear(blue)};
  double xyz[3];
  for (int i = 0; i < 3; ++i)
    xyz[i] = kToXyz[i][0] * lin[0] + kToXyz[i][1] * lin[1] + kToXyz[i][2] * lin[2];
  const double l = lightnessOfY(xyz[1]);
  double u = 0, v = 0;
  const double divider = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
  // Black makes the divider 0, which would turn u and v into NaN.
  if (l != 0 && divider != 0) {
    u = 13 * l * (4 * xyz[0] / divider - kRefU);
    v = 13 * l * (9 * xyz[1] / divider - kRefV);
  }
  const double chroma = std::sqrt(u * u + v * v);
  double hue = 0;
  if (chroma >= 1e-8) {
    hue = std::atan2(v, u) * 180 / kPi;
    if (hue < 0) hue += 360;
  }
  // Both ends return before the division below, since the edges close in on grey there and
  // maxChroma goes to 0.
  if (l > 99.9999999) return {hue, 0, 100};
  if (l < 1e-8) return {hue, 0, 0};
  return {hue, chroma / maxChroma(l, hue) * 100, l};
}

void hsluvToRgb(const Hsluv& c, double rgb[3]) {
  // At the ends of the lightness scale every saturation is the grey.
  const double l = c.lightness > 99.9999999 ? 100 : c.lightness;
  double chroma = 0;
  if (l >= 1e-8 && l <= 99.9999999) chroma = maxChroma(l, c.hue) / 100 * c.saturation;
  const double h = c.hue / 360 * 2 * kPi;
  const double u = std::cos(h) * chroma, v = std::sin(h) * chroma;
  double xyz[3] = {0, 0, 0};
  // Skipped for black, where 13 * l would divide by zero; xyz then stays 0.
  if (l >= 1e-8) {
    const double varU = u / (13 * l) + kRefU, varV = v / (13 * l) + kRefV;
    const double y = yOfLightness(l);
    const double x = 9 * y * varU / (4 * varV);
    xyz[0] = x;
    xyz[1] = y;
    xyz[2] = (9 * y - 15 * varV * y - varV * x) / (3 * varV);
  }
  for (int i = 0; i < 3; ++i)
    rgb[i] = fromLinear(kToRgb[i][0] * xyz[0] + kToRgb[i][1] * xyz[1] + kToRgb[i][2] * xyz[2]);
}

}  // namespace scatterly::colour
