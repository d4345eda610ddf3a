// The sampled gradient on rasters the tests make. The reduction is checked against the
// samples themselves: read here pixel by pixel, smoothed by a Gaussian written here, and
// compared with the reduced stops evaluated by the test's own linear interpolation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "HostSuiteFixture.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_from_art/SampledGradient.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;
using tracewise::LinePoint;
using tracewise::SamplingRaster;
using tracewise::SamplingSettings;

// Alpha defaults to opaque, so a case that names three values describes a solid pixel.
struct Rgba {
  int r, g, b, a = 255;
};

// One row of `width` pixels, a point a pixel, the raster's top at y = 1.
SamplingRaster rowRaster(int width, const std::function<Rgba(int)>& pixel) {
  SamplingRaster r;
  r.width = width, r.height = 1, r.bytesPerPixel = 4;
  // Rows run downwards from top while y grows upwards, so with top = 1 the single row covers y 0
  // to 1 and a line at y = 0.5 passes through the pixel centres.
  r.left = 0, r.top = 1, r.pointsPerPixel = 1;
  for (int x = 0; x < width; ++x) {
    const Rgba p = pixel(x);
    // Alpha goes first, the byte order the raster reader takes for four-byte pixels.
    for (int v : {p.a, p.r, p.g, p.b}) r.pixels.push_back(static_cast<uint8_t>(v));
  }
  return r;
}

// A line along the row whose 401 samples fall on pixels 0 to 400.
const std::vector<LinePoint> kRowLine = {{0.5, 0.5}, {400.5, 0.5}};

class SampledGradient : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("sampling", 500, 500);
    acquire(sAIColorConversion);
    pluginbase::colorEnvironment().documentColorModel = 1;
  }
  void TearDown() override {
    // The suite pointer is a global, cleared before the base class tears down so that it doesn't
    // outlast this test.
    sAIColorConversion = nullptr;
    HostSuiteTest::TearDown();
  }
  static SamplingSettings settings(int fidelity, int smoothness, bool crop) {
    SamplingSettings s;
    s.fidelity = fidelity, s.smoothness = smoothness, s.autoCrop = crop;
    return s;
  }
  static std::array<double, 3> rgbOf(const GradientStop& s) {
    return {s.color.component(0), s.color.component(1), s.color.component(2)};
  }
  // The test's interpolation: straight lines between stops (all midpoints are 500 here).
  static std::array<double, 4> evaluate(const std::vector<GradientStop>& stops, double x) {
    // Starts at 1 so that stops[i - 1] exists; the caller must pass at least two stops. With stops
    // at 0, 440 and 1000, x = 600 moves i to 2 and mixes the last two.
    size_t i = 1;
    while (i + 1 < stops.size() && stops[i].rampPoint < x) ++i;
    const GradientStop &a = stops[i - 1], &b = stops[i];
    // The clamp holds the end colours beyond the first and last stop. Neighbouring stops need
    // different ramp points, or the division has a zero divisor.
    const double f = std::clamp((x - a.rampPoint) / (b.rampPoint - a.rampPoint), 0.0, 1.0);
    std::array<double, 4> out{};
    for (int c = 0; c < 3; ++c)
      out[c] = a.color.component(c) + f * (b.color.component(c) - a.color.component(c));
    out[3] = a.opacity + f * (b.opacity - a.opacity);
    return out;
  }
};

TEST_F(SampledGradient, ReducedStopsStayWithinTheFidelityOfTheSmoothedSamples) {
  // Three differently shaped channels make the reduction work: red is a straight ramp, green has
  // two humps with a sharp corner at pixel 200, and blue eases from 40 to 200.
  auto pixel = [](int k) {
    const double pi = 3.14159265358979323846;
    return Rgba{static_cast<int>(std::lround(255.0 * k / 400)),
                static_cast<int>(std::lround(255 * std::abs(std::sin(pi * k / 200)))),
                static_cast<int>(std::lround(40 + 160 * (0.5 - 0.5 * std::cos(pi * k / 400))))};
  };
  const SamplingRaster raster = rowRaster(401, pixel);
  struct Case {
    int fidelity, smoothness;
  };
  size_t countAt1 = 0, countAt10 = 0;
  // Smoothness 0 tests the fitting alone, and 100 a window of 201 samples that runs past the ends
  // for many of the 401 samples.
  for (const Case& k : {Case{1, 0}, Case{10, 0}, Case{1, 3}, Case{10, 3}, Case{3, 100}}) {
    SCOPED_TRACE(testing::Message() << "fidelity " << k.fidelity << " smoothness " << k.smoothness);
    GradientModel model;
    tracewise::sampleGradientFromArt(model, raster, kRowLine,
                                     settings(k.fidelity, k.smoothness, false));
    ASSERT_GE(model.stops.size(), 2u);
    EXPECT_EQ(model.stops.front().rampPoint, 0);
    EXPECT_EQ(model.stops.back().rampPoint, 1000);
    // Only the two runs at smoothness 3 are recorded, so the counts compared at the end differ by
    // fidelity alone.
    if (k.smoothness == 3) (k.fidelity == 1 ? countAt1 : countAt10) = model.stops.size();
    // The samples as this test smooths them: a Gaussian of deviation a / 2 over 2a + 1
    // samples, the end samples repeated past the ends.
    const int a = k.smoothness;
    std::vector<std::array<double, 3>> smoothed(401);
    for (int i = 0; i <= 400; ++i) {
      double sum[3] = {0, 0, 0}, total = 0;
      for (int d = -a; d <= a; ++d) {
        // With a = 0 the exponent would be 0 / 0, so the single sample gets weight 1. For a = 3
        // the deviation is 1.5 and the outermost weight exp(-9 / 4.5), about 0.135.
        const double w = a == 0 ? 1 : std::exp(-(d * d) / (2 * (a / 2.0) * (a / 2.0)));
        const Rgba p = pixel(std::clamp(i + d, 0, 400));
        sum[0] += w * p.r / 255.0, sum[1] += w * p.g / 255.0, sum[2] += w * p.b / 255.0;
        total += w;
      }
      for (int c = 0; c < 3; ++c) smoothed[i][c] = sum[c] / total;
    }
    // The tolerance shrinks as fidelity grows: 10 levels of 255 at fidelity 1 and 1 level at
    // fidelity 10, each with one more level of slack.
    const double allowed = (11 - k.fidelity) / 255.0 + 1 / 255.0;
    double worst = 0;
    for (int i = 0; i <= 400; ++i) {
      // The 401 samples spread evenly over the ramp's 0 to 1000, 2.5 apart, so sample 200 sits at
      // 500.
      const auto v = evaluate(model.stops, i * 2.5);
      double diff = 0;
      // The error is the mean of the three channel differences, the same measure as
      // sampleColorDistance for RGB, so one channel may be off by more than the tolerance.
      for (int c = 0; c < 3; ++c) diff += std::abs(v[c] - smoothed[i][c]) / 3;
      worst = std::max(worst, diff);
      EXPECT_NEAR(v[3], 1, 1e-12);
    }
    EXPECT_LE(worst, allowed);
  }
  // A reduction that kept every sample would pass the error bound too; needing more stops at the
  // higher fidelity rules that out.
  EXPECT_GT(countAt10, countAt1);
}

TEST_F(SampledGradient, CasesOfTheSampledLine) {
  struct Case {
    const char* name;
    std::function<Rgba(int)> pixel;
    std::vector<LinePoint> line;
    bool crop;
    // Expected stops: ramp point and 8-bit colour; empty expects none of white.
    std::vector<std::pair<double, Rgba>> stops;
  };
  auto white = [](int) { return Rgba{255, 255, 255}; };
  const Case cases[] = {
      {"uniform colour",
       [](int) {
         return Rgba{40, 80, 120};
       },
       kRowLine,
       true,
       {{0, {40, 80, 120}}, {1000, {40, 80, 120}}}},
      {"length 0 samples the first node",
       [](int k) {
         // Both nodes lie in pixel 7, the only one of this colour, so reading any other pixel
         // gives the red and fails.
         return k == 7 ? Rgba{10, 20, 30} : Rgba{200, 0, 0};
       },
       {{7.5, 0.5}, {7.5, 0.5}},
       true,
       {{0, {10, 20, 30}}, {1000, {10, 20, 30}}}},
      {"white ends cropped",
       [](int k) {
         // Cropping leaves samples 100 to 300, which are spread again over the full ramp: red must
         // arrive at 0 and blue at 1000.
         return k < 100 || k > 300 ? Rgba{255, 255, 255}
                                   : (k < 200 ? Rgba{255, 0, 0} : Rgba{0, 0, 255});
       },
       kRowLine,
       true,
       {{0, {255, 0, 0}}, {1000, {0, 0, 255}}}},
      {"one coloured sample is not cropped",
       [white](int k) {
         // Cropping here would leave a single sample, too few for a gradient, so the line stays
         // whole and both ends are white.
         return k == 200 ? Rgba{255, 0, 0} : white(k);
       },
       kRowLine,
       true,
       {{0, {255, 255, 255}}, {1000, {255, 255, 255}}}},
      {"no crop without Auto Crop",
       [](int k) {
         return k < 100 ? Rgba{255, 255, 255} : Rgba{0, 128, 0};
       },
       kRowLine,
       false,
       {{0, {255, 255, 255}}, {1000, {0, 128, 0}}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GradientModel model;
    tracewise::sampleGradientFromArt(model, rowRaster(401, k.pixel), k.line,
                                     settings(3, 0, k.crop));
    ASSERT_GE(model.stops.size(), 2u);
    EXPECT_EQ(model.stops.front().rampPoint, 0);
    EXPECT_EQ(model.stops.back().rampPoint, 1000);
    for (const auto& [ramp, rgb] : k.stops) {
      // Expected ramp points are only 0 or 1000, so each one picks an end stop; stops in between
      // aren't compared here.
      const GradientStop& s = ramp == 0 ? model.stops.front() : model.stops.back();
      const auto c = rgbOf(s);
      EXPECT_NEAR(c[0], rgb.r / 255.0, 1e-9);
      EXPECT_NEAR(c[1], rgb.g / 255.0, 1e-9);
      EXPECT_NEAR(c[2], rgb.b / 255.0, 1e-9);
    }
    // A line of one colour has nothing to fit, so just the two end stops may remain.
    if (std::string(k.name) == "uniform colour" || std::string(k.name).starts_with("length")) {
      EXPECT_EQ(model.stops.size(), 2u);
    }
    if (std::string(k.name) == "white ends cropped") {
      // Red and blue both have no green, so a stop with green near its maximum would be a white
      // sample the crop had left in.
      for (const GradientStop& s : model.stops) EXPECT_LT(s.displayColor[1], 65533);
    }
    for (const GradientStop& s : model.stops) EXPECT_FALSE(s.selected || s.marked);
  }
}

TEST_F(SampledGradient, ALongFlatRunKeepsTheStopAfterIt) {
  // Grey 0 at 0..44, then a straight line from the run's last stop to 1: at Fidelity 10 the
  // fitting keeps the run's ends and the last stop, and the stop after the run comes back.
  std::vector<GradientStop> stops;
  for (int j = 0; j <= 100; ++j) {
    GradientStop s;
    s.color.kind = colorkind::kGray;
    // The ramp starts from the run's last stop: j = 44 is still 0, j = 45 is 1/56 and j = 100
    // reaches 1.
    s.color.setComponent(0, j < 45 ? 0 : (j - 44) / 56.0);
    s.rampPoint = j * 10;
    stops.push_back(s);
  }
  tracewise::reduceSampledStops(stops, settings(10, 0, false));
  std::vector<double> points;
  for (const GradientStop& s : stops) points.push_back(s.rampPoint);
  // The stop at 450 lies exactly on the line from 440 to 1000, so the fitting alone has no need of
  // it; its presence shows the separate rule for long flat runs.
  EXPECT_EQ(points, (std::vector<double>{0, 440, 450, 1000}));
}

TEST_F(SampledGradient, TwoStopsPassUnchanged) {
  std::vector<GradientStop> stops(2);
  stops[0].color.kind = stops[1].color.kind = colorkind::kThree;
  stops[0].color.setComponent(0, 0.3);
  stops[1].rampPoint = 1000, stops[1].opacity = 0.4;
  const std::vector<GradientStop> before = stops;
  // Smoothness 3 would blend two such different stops into each other, so this also shows that
  // smoothing is skipped for a pair.
  tracewise::reduceSampledStops(stops, settings(10, 3, false));
  ASSERT_EQ(stops.size(), 2u);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(stops[i].equals(before[i]));
}

TEST_F(SampledGradient, ATransparentStartTakesTheFirstVisibleColour) {
  // The empty pixels are black under alpha 0; if that black reached the stops, the fade into red
  // would look dirty.
  auto pixel = [](int k) { return k < 50 ? Rgba{0, 0, 0, 0} : Rgba{255, 0, 0}; };
  SamplingSettings s = settings(3, 0, false);
  s.allowTransparency = true;
  GradientModel model;
  tracewise::sampleGradientFromArt(model, rowRaster(401, pixel), kRowLine, s);
  ASSERT_GE(model.stops.size(), 2u);
  // The transparent stop beside the first visible one fades in red, not the empty pixels'
  // black.
  size_t visible = 0;
  while (visible < model.stops.size() && model.stops[visible].opacity == 0) ++visible;
  // There must be a transparent stop before the first visible one, as visible - 1 is used as an
  // index below.
  ASSERT_TRUE(visible >= 1 && visible < model.stops.size());
  EXPECT_EQ(rgbOf(model.stops[visible - 1]), (std::array<double, 3>{1, 0, 0}));
  EXPECT_EQ(rgbOf(model.stops[visible]), (std::array<double, 3>{1, 0, 0}));
  EXPECT_EQ(model.stops[visible].opacity, 1);
  EXPECT_EQ(model.stops.back().opacity, 1);
}

TEST_F(SampledGradient, NodeOnlySamplingMakesAStopANode) {
  // A 3 x 3 block of pixels around (4, 1) and plain grey elsewhere; the raster 10 x 3.
  SamplingRaster r;
  // With top = 3, row 1 covers y 1 to 2, so the node at (4.5, 1.5) falls in pixel (4, 1), the
  // middle of the block.
  r.width = 10, r.height = 3, r.bytesPerPixel = 4, r.left = 0, r.top = 3, r.pointsPerPixel = 1;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 10; ++x) {
      const int v = (x >= 3 && x <= 5) ? ((x + y) % 2 ? 0 : 180) : 100;
      for (int b : {255, v, v, v}) r.pixels.push_back(static_cast<uint8_t>(b));
    }
  // The second and third nodes lie at the raster's edge, so part of their 3 x 3 block is outside.
  // Their expected mean is still exactly 100, so outside pixels are left out of an average and not
  // counted as white; only the node wholly outside gives white.
  const std::vector<LinePoint> line = {{4.5, 1.5}, {8.5, 0.5}, {0.5, 2.5}, {50, 50}};
  // Smoothness and Auto Crop are on to show that node-only sampling ignores both: the white last
  // node isn't cropped and neighbouring nodes don't blend.
  SamplingSettings s = settings(3, 3, true);
  s.nodeOnlySampling = true;
  for (bool averaging : {false, true}) {
    SCOPED_TRACE(averaging ? "averaging" : "one pixel");
    s.nodeAveraging = averaging;
    GradientModel model;
    tracewise::sampleGradientFromArt(model, r, line, s);
    ASSERT_EQ(model.stops.size(), 4u);
    // Stops are spaced evenly by node index, not by distance along the line, although the last
    // node is much farther away than the others.
    const double points[] = {0, 1000.0 / 3, 2000.0 / 3, 1000};
    // Node 0 on the block's middle pixel (x + y odd: 0), or the block's mean: four 180s of
    // nine. The last node lies outside: white.
    const double expected[] = {averaging ? 4 * 180 / 255.0 / 9 : 0, 100 / 255.0, 100 / 255.0, 1};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(model.stops[i].rampPoint, points[i], 1e-12);
      EXPECT_NEAR(model.stops[i].color.component(1), expected[i], 1e-12) << i;
      EXPECT_EQ(model.stops[i].opacity, 1);
    }
  }
}

TEST_F(SampledGradient, WithoutARasterTheStopsAreWhite) {
  struct Case {
    bool transparency, nodeOnly;
    size_t nodes, stops;
    double opacity;
  };
  // A normal line gives two end stops however many nodes it has, while node-only sampling gives
  // one per node. Keeping transparency makes the white fully transparent.
  for (const Case& k : {Case{false, false, 3, 2, 1}, Case{true, false, 3, 2, 0},
                        Case{false, true, 3, 3, 1}, Case{false, true, 1, 1, 1}}) {
    SamplingSettings s = settings(3, 3, true);
    s.allowTransparency = k.transparency, s.nodeOnlySampling = k.nodeOnly;
    GradientModel model;
    tracewise::sampleGradientFromArt(model, SamplingRaster{}, std::vector<LinePoint>(k.nodes), s);
    ASSERT_EQ(model.stops.size(), k.stops);
    for (const GradientStop& stop : model.stops) {
      EXPECT_EQ(rgbOf(stop), (std::array<double, 3>{1, 1, 1}));
      EXPECT_EQ(stop.opacity, k.opacity);
      // Spacing by index / (count - 1) would be 0 / 0 for the lone node of the last case, which
      // must sit at ramp point 0.
      EXPECT_TRUE(std::isfinite(stop.rampPoint));
    }
    EXPECT_EQ(model.stops.back().rampPoint, k.stops == 1 ? 0 : 1000);
  }
}

}  // namespace
