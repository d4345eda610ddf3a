// Hue/Saturation (master values, hue ranges, colorize), Desaturate and Prepress Correct on
// the whole drawing of AdjustmentPictures.h, as a live effect and as a filter. The expected
// pictures come from the textbook lightness/saturation/hue model, written here: a colour's
// hue angle, its lightness (max + min) / 2 and its saturation, changed as each adjustment
// defines the change, and turned back into red, green and blue.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdjustmentPictures.h"
#include "tintwell/adjusters/HueSaturation.h"
#include "tintwell/adjusters/PrepressCorrect.h"
#include "tintwell/adjusters/SwitchAdjusters.h"

namespace {

using adjusttest::AdjustmentPictures;
using adjusttest::Light;

struct Hsl {
  double hue = 0;  // degrees, 0..360
  double saturation = 0, lightness = 0;
};

// The hue angle of a colour that is not grey.
double hueOf(const Light& c) {
  const double hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
  const double d = hi - lo;
  double h = 0;
  if (hi == c[0]) h = 60 * (c[1] - c[2]) / d;
  else if (hi == c[1]) h = 60 * (c[2] - c[0]) / d + 120;
  else h = 60 * (c[0] - c[1]) / d + 240;
  return h < 0 ? h + 360 : h;
}

// Saturation and lightness of the extremes `lo`, `hi`.
Hsl fromExtremes(double hue, double lo, double hi) {
  const double l = (lo + hi) / 2;
  const double sum = lo + hi;
  double s = 0;
  if (sum < 2 && hi > lo) s = (hi - lo) / (sum <= 1 ? sum : 2 - sum);
  return {hue, s, l};
}

Light fromHsl(const Hsl& c) {
  const double s = std::min(c.saturation, 1.0), l = c.lightness;
  // Chroma and the hue's sextant, the usual way.
  const double chroma = (1 - std::abs(2 * l - 1)) * s;
  const double h = std::fmod(std::fmod(c.hue, 360) + 360, 360) / 60;
  const double x = chroma * (1 - std::abs(std::fmod(h, 2) - 1));
  Light rgb{};
  if (h < 1) rgb = {chroma, x, 0};
  else if (h < 2) rgb = {x, chroma, 0};
  else if (h < 3) rgb = {0, chroma, x};
  else if (h < 4) rgb = {0, x, chroma};
  else if (h < 5) rgb = {x, 0, chroma};
  else rgb = {chroma, 0, x};
  const double m = l - chroma / 2;
  return {rgb[0] + m, rgb[1] + m, rgb[2] + m};
}

// A lightness change in percent: towards white for a positive, towards black for a
// negative one.
double lighter(double v, double percent) {
  return percent >= 0 ? v + (1 - v) * percent / 100 : v * (100 + percent) / 100;
}
// A saturation change in percent: +100 multiplies by 255, -100 by 0.
double saturationFactor(double percent) {
  return percent > 0 ? 255 / (255 - std::floor((127 * percent + 25) / 50)) : (percent + 100) / 100;
}

// A hue range: its four angles (rising from the first to the second, full to the third,
// falling to the fourth) and its hue, saturation and lightness changes.
struct Range {
  int index;
  double b1, b2, b3, b4, hue, saturation, lightness;
};
// The range's weight at hue h, by the angles' positions along the circle from b1.
double weight(const Range& r, double h) {
  auto along = [&](double a) { return a < r.b1 ? a + 360 - r.b1 : a - r.b1; };
  const double o = along(h), rise = along(r.b2), fall = along(r.b3), span = along(r.b4);
  if (o >= span) return 0;
  if (o < rise) return o / rise;
  if (o > fall) return (span - o) / (span - fall);
  return 1;
}

struct Master {
  double hue = 0, saturation = 0, lightness = 0;
};

// Hue/Saturation's adjust mode on one colour.
Light adjusted(const Light& c, const Master& m, const std::vector<Range>& ranges) {
  double lo = std::min({c[0], c[1], c[2]}), hi = std::max({c[0], c[1], c[2]});
  if (hi == lo) {
    const double v = lighter(lo, m.lightness);
    return {v, v, v};
  }
  const double h = hueOf(c);
  double turned = h;
  if (!ranges.empty()) {
    double t = 0;
    for (const Range& r : ranges)
      if (weight(r, h) > 0) t = std::clamp(t + r.lightness * weight(r, h), -100.0, 100.0);
    if (t > 0) lo += (hi - lo) * t / 100;
    if (t < 0) hi -= (hi - lo) * -t / 100;
    double spread = 0;
    for (const Range& r : ranges) {
      const double w = weight(r, h);
      if (w <= 0) continue;
      turned += r.hue * w;
      spread += w * (hi - lo) * (saturationFactor(r.saturation) - 1) / 2;
    }
    lo -= spread;
    hi += spread;
  }
  lo = lighter(lo, m.lightness);
  hi = lighter(hi, m.lightness);
  Hsl out = fromExtremes(turned + m.hue, lo, hi);
  out.saturation *= saturationFactor(m.saturation);
  return fromHsl(out);
}

// Colorize: the colour's lightness changed, then the fixed hue and saturation.
Light colorized(const Light& c, double hue, double saturation, double lightness) {
  const double l = (std::min({c[0], c[1], c[2]}) + std::max({c[0], c[1], c[2]})) / 2;
  return fromHsl({hue, saturation / 100, lighter(l, lightness)});
}

struct Case {
  const char* name;
  std::function<std::unique_ptr<qxadjust::SAdjustment>(qxadjust::AdjustContext&)> make;
  std::function<Light(const Light&)> transfer;
  // A level or two of rounding (the images go through tables of 256 bytes and hue steps
  // of 1530 to the circle) or the gradient refinement's bound of 7.65 levels.
  double maxLimit = 3.5;
  double meanLimit = 0.35;
  bool changes = true;
  // The RGB image's pixels: a level of rounding; Hue/Saturation's byte arithmetic truncates
  // at each of its steps (the hue's 1530 steps, the saturation table, the two extremes) and
  // lands up to three levels from the exact model.
  double imageMean = 0.5, imageMax = 1.5;
};

std::unique_ptr<tintwell::SHueSaturation> hueSaturation(qxadjust::AdjustContext& c) {
  auto a = std::make_unique<tintwell::SHueSaturation>(c);
  a->parametersChanged(true);
  a->options.accurateGradient = 1;
  a->options.accurateGradientStops = 100;
  return a;
}

std::vector<Case> cases() {
  const Master master{40, 30, -10};
  // Reds turned, Blues paled, Greens lightened (each range at its default angles).
  const std::vector<Range> ranges = {{0, 315, 345, 15, 45, 30, 0, 0},
                                     {2, 75, 105, 135, 165, 0, 0, 20},
                                     {4, 195, 225, 255, 285, 0, -50, 0}};
  return {
      {"hue-saturation",
       [master](qxadjust::AdjustContext& c) {
         auto a = hueSaturation(c);
         a->masterHue = static_cast<int16_t>(master.hue);
         a->masterSaturation = static_cast<int16_t>(master.saturation);
         a->masterLightness = static_cast<int16_t>(master.lightness);
         return a;
       },
       [master](const Light& v) { return adjusted(v, master, {}); }, 8.5, 0.35, true, 0.75, 3},
      {"hue-saturation-ranges",
       [ranges](qxadjust::AdjustContext& c) {
         auto a = hueSaturation(c);
         for (const Range& r : ranges) {
           a->ranges[r.index].hue = static_cast<int16_t>(r.hue);
           a->ranges[r.index].saturation = static_cast<int16_t>(r.saturation);
           a->ranges[r.index].lightness = static_cast<int16_t>(r.lightness);
         }
         return a;
       },
       [ranges](const Light& v) { return adjusted(v, {}, ranges); }, 8.5, 0.35, true, 0.75, 3},
      {"colorize",
       [](qxadjust::AdjustContext& c) {
         auto a = hueSaturation(c);
         a->colorize = 1;
         a->colorizeHue = 200;
         a->colorizeSaturation = 60;
         a->colorizeLightness = 15;
         return a;
       },
       [](const Light& v) { return colorized(v, 200, 60, 15); }, 8.5, 0.35, true, 0.75, 3},
      {"desaturate",
       [](qxadjust::AdjustContext& c) {
         auto a = std::make_unique<tintwell::SDesaturate>(c);
         a->parametersChanged(false);
         // A gradient between two greys is not the grey of the colours between its stops.
         a->options.accurateGradient = 1;
         a->options.accurateGradientStops = 100;
         return a;
       },
       [](const Light& v) {
         const double l = (std::min({v[0], v[1], v[2]}) + std::max({v[0], v[1], v[2]})) / 2;
         return Light{l, l, l};
       },
       8.5},
      // With nothing in the drawing overprinted and no ink colour, Prepress Correct's
      // Safe CMYK and overprint removal leave every pixel as it was.
      {"prepress-correct",
       [](qxadjust::AdjustContext& c) {
         auto a = std::make_unique<tintwell::SPrepressCorrect>(c);
         a->parametersChanged(true);
         a->options.safeCMYK = 1;
         a->options.Overprint = qxadjust::overprint::kRemoveWhenWhite;
         return a;
       },
       [](const Light& v) { return v; }, 1e-9, 1e-9, false},
  };
}

TEST_F(AdjustmentPictures, HueAndSaturationAdjustmentsShowTheirModelOfTheBeforePicture) {
  for (const Case& k : cases())
    for (bool filter : {false, true}) {
      std::unique_ptr<qxadjust::SAdjustment> adjuster = k.make(context);
      EXPECT_TRUE(showsTransfer(std::string(k.name) + (filter ? "-filter" : "-effect"), *adjuster,
                                filter, k.transfer, k.meanLimit, k.maxLimit, k.changes, k.imageMean,
                                k.imageMax));
    }
}

}  // namespace
