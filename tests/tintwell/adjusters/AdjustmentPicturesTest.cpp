// The colour adjusters on whole pictures (the drawing of AdjustmentPictures.h), rendered
// before and after each adjustment as a live effect and as a filter.
// The after picture is checked against the adjustment's light transfer written out here
// from its definition, applied pixel by pixel to the before picture.
#include <gsl/gsl_errno.h>
#include <gsl/gsl_spline.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdjustmentPictures.h"
#include "tintwell/adjusters/BrightnessContrast.h"
#include "tintwell/adjusters/ColorShift.h"
#include "tintwell/adjusters/Curves.h"
#include "tintwell/adjusters/Exposure.h"
#include "tintwell/adjusters/Levels.h"
#include "tintwell/adjusters/SwitchAdjusters.h"
#include "tintwell/adjusters/TemperatureTint.h"

namespace {

using adjusttest::Light;

// The transfers of the adjusters as their definitions give them, on light values 0..1.
double brightnessContrast(double v, double b, double c) {
  double r = 0;
  if (c >= 1) r = v + b >= 0.5 ? 1 : 0;
  else if (c > 0) r = (v + b - 0.5) / (1 - c) + 0.5;
  else if (c < 0) r = (c + 1) * (v - 0.5) + 0.5 + b;
  else r = v + b;
  return std::clamp(r, 0.0, 1.0);
}
double exposure(double v, double stops, double offset, double gamma) {
  const double u = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  const double x = std::pow((std::max)(0.0, std::exp2(stops) * u + offset), 1 / gamma);
  const double y = x <= 0.0031308049535603713 ? 12.92 * x : 1.055 * std::pow(x, 1 / 2.4) - 0.055;
  return std::clamp(y, 0.0, 1.0);
}

// A Levels record's transfer: the input range stretched to the full range, the gamma, the
// output range.
double levels(double v, double inFloor, double inCeiling, double outFloor, double outCeiling,
              double gamma) {
  v = std::clamp((v - inFloor / 255) / (inCeiling / 255 - inFloor / 255), 0.0, 1.0);
  v = std::pow(v, 1 / gamma);
  return std::clamp(v * (outCeiling / 255 - outFloor / 255) + outFloor / 255, 0.0, 1.0);
}

// Temperature +60 (stored 0.6), tint 0: blue raised by the power 1 + t, red lowered the
// same way, each with the term (1 - x^2) gain x scale; t and the gain in single precision.
Light warmer(const Light& c) {
  const double t = static_cast<float>(0.6);
  const double gain = static_cast<float>(static_cast<float>(0.6) * static_cast<float>(t));
  const double exponent = 1 + t, scale = 1 / ((1 + t) * (1 + t));
  const auto term = [&](double x) { return (1 - x * x) * gain * x * scale; };
  return {1 - std::pow(1 - c[0], exponent) - term(c[0]), c[1],
          std::pow(c[2], exponent) + term(c[2])};
}

// A natural cubic spline through control points (0..255 both ways), by GSL, clamped.
std::function<double(double)> naturalSpline(const std::vector<std::array<double, 2>>& points) {
  std::vector<double> xs, ys;
  for (const auto& p : points) {
    xs.push_back(p[0] / 255);
    ys.push_back(p[1] / 255);
  }
  return [xs, ys](double v) {
    gsl_set_error_handler_off();
    gsl_interp* spline = gsl_interp_alloc(gsl_interp_cspline, xs.size());
    gsl_interp_init(spline, xs.data(), ys.data(), xs.size());
    const double y =
        gsl_interp_eval(spline, xs.data(), ys.data(), std::clamp(v, 0.0, 1.0), nullptr);
    gsl_interp_free(spline);
    return std::clamp(y, 0.0, 1.0);
  };
}

using adjusttest::AdjustmentPictures;

struct Case {
  const char* name;
  std::function<std::unique_ptr<qxadjust::SAdjustment>(qxadjust::AdjustContext&)> make;
  std::function<Light(const Light&)> transfer;
  // The largest channel difference allowed: a level or two of rounding (tables of 256
  // bytes, the renderer's), or, where a gradient is refined with added stops, the
  // refinement's own bound (it stops once a segment's squared colour distance is at most
  // 0.0009, a distance of 0.03, that is 7.65 levels).
  double maxLimit = 3.5;
  // The mean difference over the picture's channels; refined gradients add their residue.
  double meanLimit = 0.35;
};

std::vector<Case> cases() {
  auto perChannel = [](std::function<double(double)> f) {
    return [f](const Light& c) { return Light{f(c[0]), f(c[1]), f(c[2])}; };
  };
  return {
      {"invert",
       [](qxadjust::AdjustContext& c) {
         auto a = std::make_unique<tintwell::SInvert>(c);
         a->parametersChanged(false);
         return a;
       },
       perChannel([](double v) { return 1 - v; })},
      {"brightness-contrast",
       [](qxadjust::AdjustContext& c) {
         auto a = std::make_unique<tintwell::SBrightnessContrast>(c);
         a->parametersChanged(false);
         a->brightness = 40 / 255.0;
         a->contrast = 0.25;
         // Clamped light: a gradient follows it only through stops added between its own.
         a->options.accurateGradient = 1;
         a->options.accurateGradientStops = 100;
         return a;
       },
       perChannel([](double v) { return brightnessContrast(v, 40 / 255.0, 0.25); }), 8.5},
      {"contrast-down",
       [](qxadjust::AdjustContext& c) {
         auto a = std::make_unique<tintwell::SBrightnessContrast>(c);
         a->parametersChanged(false);
         a->brightness = -30 / 255.0;
         a->contrast = -0.4;
         return a;
       },
       perChannel([](double v) { return brightnessContrast(v, -30 / 255.0, -0.4); })},
      {"exposure",
       [](qxadjust::AdjustContext& c) {
         auto a = std::make_unique<tintwell::SExposure>(c);
         a->parametersChanged(false);
         a->exposure = 0.7;
         a->offset = 0.01;
         a->gamma = 1.2;
         a->options.accurateGradient = 1;
         a->options.accurateGradientStops = 100;
         return a;
       },
       perChannel([](double v) { return exposure(v, 0.7, 0.01, 1.2); })},
      {"levels",
       [](qxadjust::AdjustContext& c) {
         auto a = std::make_unique<tintwell::SLevels>(c);
         a->parametersChanged(false);
         a->levels[1] = {20, 230, 0, 255, 120};  // the composite
         a->levels[2] = {0, 255, 10, 240, 100};  // red
         a->options.accurateGradient = 1;
         a->options.accurateGradientStops = 100;
         return a;
       },
       [](const Light& v) {
         auto composite = [](double x) { return levels(x, 20, 230, 0, 255, 1.2); };
         return Light{composite(levels(v[0], 0, 255, 10, 240, 1)), composite(v[1]),
                      composite(v[2])};
       },
       8.5},
      {"curves",
       [](qxadjust::AdjustContext& c) {
         auto a = std::make_unique<tintwell::SCurves>(c);
         a->parametersChanged(true);
         a->curves[1].count = 3;  // the composite
         a->curves[1].points = {{{0, 0}, {64, 140}, {255, 255}}};
         a->options.accurateGradient = 1;
         a->options.accurateGradientStops = 100;
         return a;
       },
       perChannel(naturalSpline({{0, 0}, {64, 140}, {255, 255}})), 8.5, 0.6},
      {"temperature",
       [](qxadjust::AdjustContext& c) {
         auto a = std::make_unique<tintwell::STemperatureTint>(c);
         a->parametersChanged(false);
         a->temperature = 0.6;
         a->options.accurateGradient = 1;
         a->options.accurateGradientStops = 100;
         return a;
       },
       warmer, 8.5, 0.6},
      {"shift-to-color",
       [](qxadjust::AdjustContext& c) {
         auto a = std::make_unique<tintwell::SColorShift>(c);
         a->parametersChanged(false);  // towards pure red
         a->shift = 0.35;
         return a;
       },
       [](const Light& v) {
         return Light{0.65 * v[0] + 0.35, 0.65 * v[1], 0.65 * v[2]};
       }},
  };
}

TEST_F(AdjustmentPictures, EachAdjustmentShowsItsTransferOfTheBeforePicture) {
  for (const Case& k : cases())
    for (bool filter : {false, true}) {
      std::unique_ptr<qxadjust::SAdjustment> adjuster = k.make(context);
      EXPECT_TRUE(showsTransfer(std::string(k.name) + (filter ? "-filter" : "-effect"), *adjuster,
                                filter, k.transfer, k.meanLimit, k.maxLimit));
    }
}

}  // namespace
