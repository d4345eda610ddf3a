// The colour adjusters on whole pictures: a drawing of flat fills, a gradient in page units
// and one laid across its shape, a clipped group, a group under a luminance mask and an
// RGB image, rendered before and after each adjustment as a live effect and as a filter.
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

#include "AdjustFixture.h"
#include "HostColors.h"
#include "HostLog.h"
#include "PictureOracle.h"
#include "RasterImages.h"
#include "host/PaintSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "qxhost/Document.h"
#include "tintwell/adjusters/BrightnessContrast.h"
#include "tintwell/adjusters/ColorShift.h"
#include "tintwell/adjusters/Curves.h"
#include "tintwell/adjusters/Exposure.h"
#include "tintwell/adjusters/Levels.h"
#include "tintwell/adjusters/SwitchAdjusters.h"
#include "tintwell/adjusters/TemperatureTint.h"

namespace {

using adjusttest::rgb;
namespace doc = qxhost::doc;
using Light = std::array<double, 3>;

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

class AdjustmentPictures : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, paintRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
    context.documentColorModel = qxadjust::DocumentColorModel::Rgb;
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    releaseSuiteRows(gBasicSuite, paintRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> paintRows() {
    std::vector<HostSuiteRow> rows = adjusttest::paintSuiteRows();
    rows.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    rows.push_back({HostGroupSuite::kName, HostGroupSuite::kVersion, hostSuiteSlot(&sAIGroup)});
    return rows;
  }
  HostArtHandle filled(double x, double y, double w, double h, const HostColor& fill,
                       HostArtHandle inside) {
    HostArtHandle p = newPath({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true, inside);
    HostPathStyle s{};
    s.fillPaint = 1;
    s.fill = {fill, 0};
    EXPECT_EQ(sAIPathStyle->SetPathStyle(p, &s), 0);
    return p;
  }
  HostColor gradient(const Light& from, const Light& to, HostRealPoint origin, double length) {
    HostGradientHandle g = nullptr;
    EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
    HostGradientStop stop{};
    for (int16_t i = 0; i < 2; ++i) {
      EXPECT_EQ(sAIGradient->GetNthGradientStop(g, i, &stop), 0);
      const Light& c = i == 0 ? from : to;
      stop.color = rgb(c[0], c[1], c[2]);
      EXPECT_EQ(sAIGradient->SetNthGradientStop(g, i, &stop), 0);
    }
    HostColor paint{colorkind::kGradient, {}};
    paint.c.gradient.gradient = g;
    paint.c.gradient.origin = origin;
    paint.c.gradient.length = length;
    paint.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
    return paint;
  }
  // The drawing, all on whole points so that no edge is shared by two colours; the group
  // that holds it.
  HostArtHandle drawing() {
    openDocument("pictures", 120, 80);
    HostArtHandle group = newArt(hostart::kGroup);
    filled(4, 4, 20, 20, rgb(0.8, 0.3, 0.2), group);
    filled(28, 4, 20, 20, rgb(0.1, 0.6, 0.9), group);
    filled(52, 4, 20, 20, rgb(0.5, 0.5, 0.5), group);
    // A gradient along the page and one across its own shape.
    filled(4, 28, 68, 12, gradient({0.9, 0.9, 0.2}, {0.2, 0.1, 0.5}, {4, 34}, 68), group);
    filled(4, 44, 68, 12, gradient({0.1, 0.8, 0.4}, {0.95, 0.3, 0.7}, {0, 0}, -1), group);
    // A clipped group: a large square seen through a smaller one.
    HostArtHandle clipped = newArt(hostart::kGroup, group);
    HostArtHandle clip = filled(80, 4, 16, 16, rgb(0, 0, 0), clipped);
    filled(76, 0, 30, 30, rgb(0.3, 0.7, 0.3), clipped);
    EXPECT_EQ(sAIArt->ReorderArt(clip, hostart::kPlaceInsideOnTop, clipped), 0);
    EXPECT_EQ(sAIGroup->SetGroupClipped(clipped, 1), 0);
    EXPECT_EQ(sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask), 0);
    // A square under a white luminance mask over its left half (the right half hidden).
    HostArtHandle masked = filled(80, 28, 20, 20, rgb(0.9, 0.6, 0.1), group);
    HostMaskRef mask = nullptr;
    EXPECT_EQ(sAdjustMask->CreateMask(masked), 0);
    EXPECT_EQ(sAdjustMask->GetMask(masked, &mask), 0);
    if (mask != nullptr) {
      filled(80, 28, 10, 20, rgb(1, 1, 1), sAdjustMask->GetArt(mask));
      sAdjustMask->Release(mask);
    }
    // An RGB image of 24 x 24 pixels whose top left corner is at (80, 76).
    HostArtHandle image = newArt(hostart::kRaster, group);
    adjusttest::fillRaster(image, 24, 24, hostraster::kRGB, 3,
                           [](int32_t x, int32_t y, uint8_t* p) {
                             p[0] = static_cast<uint8_t>(x * 10);
                             p[1] = static_cast<uint8_t>(y * 10);
                             p[2] = static_cast<uint8_t>(255 - (x + y) * 5);
                           });
    const HostRealMatrix at{1, 0, 0, 1, 80, 76};
    EXPECT_EQ(sAIRaster->SetRasterMatrix(image, &at), 0);
    return group;
  }
  // The group's members as a filter's set, or the group as a live effect's input.
  void run(qxadjust::SAdjustment& adjuster, HostArtHandle group, bool filter) {
    adjuster.beginGo();
    if (filter) {
      HostArtSet set = nullptr;
      ASSERT_EQ(sAIArtSet->NewArtSet(&set), 0);
      HostArtHandle c = nullptr;
      for (sAIArt->GetArtFirstChild(group, &c); c != nullptr; sAIArt->GetArtSibling(c, &c))
        sAIArtSet->AddArtToArtSet(set, c);
      EXPECT_TRUE(adjuster.adjustArtSet(set));
      sAIArtSet->DisposeArtSet(&set);
    } else {
      HostLiveEffectGoMessage message{};
      message.art = group;
      EXPECT_EQ(adjuster.adjustArtTree(&message), 1);
    }
  }

  qxadjust::AdjustContext context;
};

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
  doc::Model& m = doc::Model::current();
  for (const Case& k : cases())
    for (bool filter : {false, true}) {
      const std::string name = std::string(k.name) + (filter ? "-filter" : "-effect");
      HostArtHandle group = drawing();
      const doc::Pixels before = doc::renderPixels(m, m.currentDocument(), 2);
      std::unique_ptr<qxadjust::SAdjustment> adjuster = k.make(context);
      adjuster->validateParameters();
      run(*adjuster, group, filter);
      const doc::Pixels after = doc::renderPixels(m, m.currentDocument(), 2);
      const qxtest::RgbPicture expected =
          qxtest::expectedFrom(before, [&](const qxtest::Coverage& c) {
            const Light out = c.alpha > 0 ? k.transfer(c.color) : Light{1, 1, 1};
            Light shown{};
            for (int i = 0; i < 3; ++i)
              shown[i] = 255 * (c.alpha * std::clamp(out[i], 0.0, 1.0) + (1 - c.alpha));
            return shown;
          });
      EXPECT_TRUE(qxtest::picturesAgree(name, qxtest::overWhite(before), qxtest::overWhite(after),
                                        expected, k.meanLimit, k.maxLimit));
    }
}

}  // namespace
