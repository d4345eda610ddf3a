#include "products/shared/Hsluv.h"

#include <cmath>
#include <limits>

namespace qxshared {

namespace {

struct Matrix {
  double m[3][3];
};
Matrix inverseOf(const Matrix& a) {
  Matrix r{};
  const double det = a.m[0][0] * (a.m[1][1] * a.m[2][2] - a.m[1][2] * a.m[2][1]) -
                     a.m[0][1] * (a.m[1][0] * a.m[2][2] - a.m[1][2] * a.m[2][0]) +
                     a.m[0][2] * (a.m[1][0] * a.m[2][1] - a.m[1][1] * a.m[2][0]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The cofactor of (j, i) over the determinant.
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      r.m[i][j] = (a.m[r0][c0] * a.m[r1][c1] - a.m[r0][c1] * a.m[r1][c0]) / det;
    }
  return r;
}

// Linear sRGB to CIE XYZ, worked out from the sRGB primaries' and the D65 white's
// chromaticities (IEC 61966-2-1): each primary's XYZ at Y = 1, scaled so that the three
// add up to the white at Y = 1.
Matrix rgbToXyz() {
  const double xy[3][2] = {{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
  const double wx = 0.3127, wy = 0.3290;
  Matrix p{};
  for (int c = 0; c < 3; ++c) {
    p.m[0][c] = xy[c][0] / xy[c][1];
    p.m[1][c] = 1;
    p.m[2][c] = (1 - xy[c][0] - xy[c][1]) / xy[c][1];
  }
  const Matrix inv = inverseOf(p);
  const double w[3] = {wx / wy, 1, (1 - wx - wy) / wy};
  Matrix r{};
  for (int c = 0; c < 3; ++c) {
    const double s = inv.m[c][0] * w[0] + inv.m[c][1] * w[1] + inv.m[c][2] * w[2];
    for (int i = 0; i < 3; ++i) r.m[i][c] = p.m[i][c] * s;
  }
  return r;
}
const Matrix& toXyz() {
  static const Matrix m = rgbToXyz();
  return m;
}
const Matrix& toRgb() {
  static const Matrix m = inverseOf(toXyz());
  return m;
}

// CIE's lightness curve: its joint and slope below it.
constexpr double kEpsilon = 216.0 / 24389, kKappa = 24389.0 / 27;
constexpr double kPi = 3.14159265358979323846;

// The white's chromaticity (u', v'): the XYZ of linear sRGB (1, 1, 1).
struct White {
  double u, v;
};
const White& white() {
  static const White w = [] {
    double xyz[3];
    for (int i = 0; i < 3; ++i) xyz[i] = toXyz().m[i][0] + toXyz().m[i][1] + toXyz().m[i][2];
    const double d = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
    return White{4 * xyz[0] / d, 9 * xyz[1] / d};
  }();
  return w;
}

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

// The largest chroma at lightness l and this hue whose colour stays inside the sRGB cube.
// Along the hue's ray u = C cos h, v = C sin h, so u' and v' grow linearly with C; with
// X = 9Y u' / 4v' and Z = Y (12 - 3u' - 20v') / 4v', a channel m . XYZ reaching the bound
// t (0 or 1) is one linear equation in C. The nearest positive crossing of the six wins.
double maxChroma(double l, double hue) {
  const double h = hue / 360 * 2 * kPi, cs = std::cos(h), sn = std::sin(h);
  const double y = yOfLightness(l);
  const White& w = white();
  double best = std::numeric_limits<double>::max();
  for (int c = 0; c < 3; ++c) {
    const double m1 = toRgb().m[c][0], m2 = toRgb().m[c][1], m3 = toRgb().m[c][2];
    for (int t = 0; t < 2; ++t) {
      // A u' + B v' + K = 0 on the bound.
      const double a = y * (9 * m1 - 3 * m3), b = y * (4 * m2 - 20 * m3) - 4.0 * t, k = 12 * y * m3;
      const double along = a * cs + b * sn;
      if (along == 0) continue;
      const double chroma = -(a * w.u + b * w.v + k) * 13 * l / along;
      if (chroma >= 0 && chroma < best) best = chroma;
    }
  }
  return best;
}

}  // namespace

Hsluv rgbToHsluv(double red, double green, double blue) {
  const double lin[3] = {toLinear(red), toLinear(green), toLinear(blue)};
  double xyz[3];
  for (int i = 0; i < 3; ++i)
    xyz[i] = toXyz().m[i][0] * lin[0] + toXyz().m[i][1] * lin[1] + toXyz().m[i][2] * lin[2];
  const double l = lightnessOfY(xyz[1]);
  double u = 0, v = 0;
  const double divider = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
  if (l != 0 && divider != 0) {
    u = 13 * l * (4 * xyz[0] / divider - white().u);
    v = 13 * l * (9 * xyz[1] / divider - white().v);
  }
  const double chroma = std::sqrt(u * u + v * v);
  double hue = 0;
  if (chroma >= 1e-8) {
    hue = std::atan2(v, u) * 180 / kPi;
    if (hue < 0) hue += 360;
  }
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
  if (l >= 1e-8) {
    const double varU = u / (13 * l) + white().u, varV = v / (13 * l) + white().v;
    const double y = yOfLightness(l);
    const double x = 9 * y * varU / (4 * varV);
    xyz[0] = x;
    xyz[1] = y;
    xyz[2] = (9 * y - 15 * varV * y - varV * x) / (3 * varV);
  }
  for (int i = 0; i < 3; ++i)
    rgb[i] =
        fromLinear(toRgb().m[i][0] * xyz[0] + toRgb().m[i][1] * xyz[1] + toRgb().m[i][2] * xyz[2]);
}

}  // namespace qxshared
