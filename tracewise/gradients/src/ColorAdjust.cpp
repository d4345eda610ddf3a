#include "tracewise/gradients/ColorAdjust.h"

#include <algorithm>
#include <cmath>

#include "products/shared/Hsluv.h"
#include "products/shared/artkit/ArtRelations.h"

namespace tracewise {

namespace {

// More ink for a negative amount, less for a positive one.
double shiftInk(double v, int32_t l) {
  if (l < 0) return v - l / 100.0 * (1 - v);
  if (l > 0) return v - l / 100.0 * v;
  return v;
}

double lighten(double x, int32_t l) {
  if (l > 0) return x + (1 - x) * l / 100.0;
  if (l < 0) return x * (l + 100) / 100.0;
  return x;
}

void adjustRgbHsl(double rgb[3], int32_t h, int32_t s, int32_t l) {
  double& r = rgb[0];
  double& g = rgb[1];
  double& b = rgb[2];
  if (r == g && g == b) {
    if (l == 0) return;
    r = g = b = lighten(r, l);
    return;
  }
  const double mx = (std::max)({r, g, b}), mn = (std::min)({r, g, b});
  double hue = 0;
  if (r == mx && r > b) {
    hue = g >= b ? (g - b) / (r - b) * 60 : (g - b) / (r - g) * 60 + 360;
  } else if (g == mx && g > b && g > r) {
    hue = (b - r) / (g - mn) * 60 + 120;
  } else {
    hue = (r - g) / (b - mn) * 60 + 240;
  }
  const double hi = lighten(mx, l), lo = lighten(mn, l);
  const double sum = hi + lo;
  double sat = 0;
  if (sum < 2) sat = sum <= 1 ? (hi - lo) / sum : (hi - lo) / (2 - sum);
  const double light = sum / 2;
  if (s > 0) {
    const int32_t q = (s * 254 + 50) / 100;
    sat *= 255.0 / (255 - q);
  } else if (s < 0) {
    sat *= (s + 100) / 100.0;
  }
  if (sat <= 0) {
    r = g = b = light;
    return;
  }
  hue += h;
  if (hue > 360) hue -= 360;
  else if (hue < 0) hue += 360;
  const double sc = (std::min)(1.0, sat);
  const double m2 = light < 0.5 ? (sc + 1) * light : light + sc - light * sc;
  const double m1 = 2 * light - m2;
  r = qxartkit::hueToChannel(m1, m2, hue + 120);
  g = qxartkit::hueToChannel(m1, m2, hue);
  b = qxartkit::hueToChannel(m1, m2, hue - 120);
}

// Moves a 0..100 value by `change` percent of the way toward 100 or toward 0.
double towardEnd(double v, int32_t change) {
  if (change > 0) return v + (100 - v) * change / 100.0;
  if (change < 0) return v * (100 + change) / 100.0;
  return v;
}

void adjustRgbHsluv(double rgb[3], int32_t h, int32_t s, int32_t l) {
  qxshared::Hsluv c = qxshared::rgbToHsluv(rgb[0], rgb[1], rgb[2]);
  c.hue = std::fmod(c.hue + h, 360.0);
  if (c.hue < 0) c.hue += 360;
  c.saturation = towardEnd(c.saturation, s);
  c.lightness = towardEnd(c.lightness, l);
  qxshared::hsluvToRgb(c, rgb);
  for (int i = 0; i < 3; ++i) rgb[i] = std::clamp(rgb[i], 0.0, 1.0);
}

}  // namespace

bool toThreeColor(const ColorRecord& colour, double rgb[3]) {
  if (colour.kind == colorkind::kThree) {
    for (int i = 0; i < 3; ++i) rgb[i] = colour.component(i);
    return true;
  }
  if (colour.hasCustomColor()) {
    uint16_t c[3] = {0, 0, 0};
    if (!pluginbase::colorToRGB16(colour, c)) return false;
    for (int i = 0; i < 3; ++i) rgb[i] = c[i] / 65535.0;
    return true;
  }
  ColorRecord three;
  three.kind = colorkind::kThree;
  if (colour.convertTo(three) != 0) return false;
  for (int i = 0; i < 3; ++i) rgb[i] = three.component(i);
  return true;
}

void adjustColorHsl(ColorRecord& colour, int32_t h, int32_t s, int32_t l,
                    int32_t documentColorModel, bool useHsluv) {
  if (h == 0 && s == 0 && l == 0) return;
  if (colour.kind == colorkind::kGray) {
    colour.setComponent(0, shiftInk(colour.component(0), l));
    return;
  }
  if (documentColorModel == 2 && colour.kind == colorkind::kFour && colour.component(0) == 0 &&
      colour.component(1) == 0 && colour.component(2) == 0) {
    colour.setComponent(3, shiftInk(colour.component(3), l));
    return;
  }
  double rgb[3] = {0, 0, 0};
  if (!toThreeColor(colour, rgb)) return;
  if (useHsluv) adjustRgbHsluv(rgb, h, s, l);
  else adjustRgbHsl(rgb, h, s, l);
  colour.kind = colorkind::kThree;
  for (int i = 0; i < 3; ++i) colour.setComponent(i, rgb[i]);
}

}  // namespace tracewise
