// The Flat Color to Gradient preview (208 x 64, two stops, dithered) at the angles 0, 30 and
// Relative from anchor 0 to 2, beside cairo painting a linear pattern across an image surface
// of that size at the same angle; and the visible-pixel mean of Gradient to Flat Color over
// 10^3 rasters of 10^2 to 10^5 pixels each, beside OpenCV's cv::mean with a mask of the
// counting pixels (made beforehand, outside the timing). One binary; run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true and read the
// medians; cairo and cv::mean timed twice give the noise floor.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <opencv2/core.hpp>
#include <random>
#include <vector>

#include "tracewise/conversions/FctgDialogRules.h"
#include "tracewise/conversions/GradientConversions.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;

constexpr int kW = tracewise::kFctgPreviewWidth, kH = tracewise::kFctgPreviewHeight;

GradientModel twoStops() {
  GradientModel m;
  for (int i = 0; i < 2; ++i) {
    GradientStop s;
    s.reset();
    s.rampPoint = 1000.0 * i;
    const uint16_t c[2][3] = {{0xEFEF, 0x8888, 0x8888}, {0x7E7E, 0x1C1C, 0x1C1C}};
    for (int k = 0; k < 3; ++k) s.displayColor[k] = c[i][k];
    m.stops.push_back(s);
  }
  return m;
}

// 0, 30 degrees, and the Relative angle from corner 0 to corner 2 of the preview.
double angleOf(int64_t mode) {
  if (mode < 2) return mode == 0 ? 0 : 30;
  tracewise::FctgSettings s;
  s.angleMode = tracewise::fctgangle::kRelative;
  s.angleRelativeFromAnchorIndex = 0;
  s.angleRelativeToAnchorIndex = 2;
  return tracewise::fctgPreviewAngle(s, {});
}

// The dialog's form: the plug-in's Twister and distribution handed out a block at a time.
void BM_FctgPreview(benchmark::State& state) {
  const GradientModel m = twoStops();
  const double angle = angleOf(state.range(0));
  std::mt19937 twister(5);
  std::uniform_real_distribution<double> reals(0.0, 1.0);
  const tracewise::DrawBlock draws = tracewise::drawsFrom(twister, reals);
  std::vector<uint8_t> pixels(static_cast<size_t>(kW) * kH * 4);
  for (auto _ : state) {
    tracewise::renderFctgPreview(m, angle, draws, pixels.data());
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["angle"] = angle;
}

// The same pixels with one call of the distribution a draw, as the preview drew before.
void BM_FctgPreviewOneDrawACall(benchmark::State& state) {
  const GradientModel m = twoStops();
  const double angle = angleOf(state.range(0));
  std::mt19937 twister(5);
  std::uniform_real_distribution<double> reals(0.0, 1.0);
  const std::function<double()> uniform = [&] { return reals(twister); };
  std::vector<uint8_t> pixels(static_cast<size_t>(kW) * kH * 4);
  for (auto _ : state) {
    tracewise::renderFctgPreview(m, angle, uniform, pixels.data());
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["angle"] = angle;
}

// The same projection: along (cos a, sin a) with y up, from the lowest corner to the highest.
void cairoLinear(benchmark::State& state) {
  const GradientModel m = twoStops();
  const double a = angleOf(state.range(0)) * std::numbers::pi / 180;
  const double c = std::cos(a), s = std::sin(a);
  double lo = 1e300, hi = -1e300;
  for (double x : {0.0, double(kW)})
    for (double y : {0.0, double(kH)}) {
      lo = std::min(lo, x * c + y * s);
      hi = std::max(hi, x * c + y * s);
    }
  // Screen y points down: a point at projection p sits at (p c, H - p s).
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* p = cairo_pattern_create_linear(lo * c, kH - lo * s, hi * c, kH - hi * s);
  for (const GradientStop& st : m.stops)
    cairo_pattern_add_color_stop_rgba(p, st.rampPoint / 1000, st.displayColor[0] / 65535.0,
                                      st.displayColor[1] / 65535.0, st.displayColor[2] / 65535.0,
                                      st.opacity);
  for (auto _ : state) {
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  cairo_pattern_destroy(p);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
void BM_CairoLinear(benchmark::State& state) { cairoLinear(state); }
void BM_CairoLinearAgain(benchmark::State& state) { cairoLinear(state); }

// Alpha-first RGB rasters: opaque pixels of random colours, about a tenth empty and a tenth
// in the key colour (253, 0, 255), which neither mean counts.
constexpr uint8_t kKey[3] = {253, 0, 255};
constexpr int kObjects = 1000;
struct Raster {
  std::vector<uint8_t> argb;
  cv::Mat bgr, mask;
};
Raster raster(size_t n) {
  Raster r;
  r.argb.resize(n * 4);
  r.bgr.create(1, static_cast<int>(n), CV_8UC3);
  r.mask.create(1, static_cast<int>(n), CV_8UC1);
  std::mt19937 random(static_cast<uint32_t>(n));
  for (size_t k = 0; k < n; ++k) {
    uint8_t* p = &r.argb[k * 4];
    const uint32_t roll = random() % 10;
    p[0] = roll == 0 ? 0 : 255;
    for (int c = 0; c < 3; ++c) p[1 + c] = roll == 1 ? kKey[c] : static_cast<uint8_t>(random());
    cv::Vec3b& v = r.bgr.at<cv::Vec3b>(0, static_cast<int>(k));
    v = cv::Vec3b(p[1], p[2], p[3]);
    r.mask.at<uint8_t>(0, static_cast<int>(k)) = (roll == 0 || roll == 1) ? 0 : 255;
  }
  return r;
}

void BM_MeanRaster(benchmark::State& state) {
  const Raster r = raster(static_cast<size_t>(state.range(0)));
  double mean[4] = {0, 0, 0, 0};
  // Both means agree before either is timed.
  tracewise::meanRasterColor(r.argb.data(), r.argb.size() / 4, 3, kKey, mean);
  const cv::Scalar cv = cv::mean(r.bgr, r.mask);
  for (int c = 0; c < 3; ++c)
    if (std::fabs(mean[c] * 255 - cv[c]) > 1e-9) {
      std::fprintf(stderr, "the means differ: %g and %g\n", mean[c] * 255, cv[c]);
      std::abort();
    }
  for (auto _ : state)
    for (int k = 0; k < kObjects; ++k) {
      tracewise::meanRasterColor(r.argb.data(), r.argb.size() / 4, 3, kKey, mean);
      benchmark::DoNotOptimize(mean);
    }
}

void cvMean(benchmark::State& state) {
  const Raster r = raster(static_cast<size_t>(state.range(0)));
  for (auto _ : state)
    for (int k = 0; k < kObjects; ++k) {
      cv::Scalar m = cv::mean(r.bgr, r.mask);
      benchmark::DoNotOptimize(m);
    }
}
void BM_CvMean(benchmark::State& state) { cvMean(state); }
void BM_CvMeanAgain(benchmark::State& state) { cvMean(state); }

BENCHMARK(BM_FctgPreview)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FctgPreviewOneDrawACall)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CairoLinear)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CairoLinearAgain)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeanRaster)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvMean)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvMeanAgain)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
