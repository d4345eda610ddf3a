// The preview strip (renderGradientPreview) of a gradient of 2 or 32 stops, linear and
// radial, at 304 x 48 and at 1000 x 1000 pixels, beside cairo painting a linear or radial
// pattern of the same stops into an image surface of the same size, in one binary (run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true and the medians;
// cairo timed twice is the noise floor). The strip also dithers each pixel, three draws of
// the Twister a pixel; the undithered strip shows the sampling alone.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "tracewise/gradients/PocketImages.h"
#include "tracewise/gradients/RampWidget.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;

GradientModel stops(int n, int16_t type) {
  GradientModel m;
  m.type = type;
  std::mt19937 random(7);
  for (int i = 0; i < n; ++i) {
    GradientStop s;
    s.reset();
    s.rampPoint = 1000.0 * i / (n - 1);
    for (uint16_t& c : s.displayColor) c = static_cast<uint16_t>(random() & 0xFFFF);
    m.stops.push_back(s);
  }
  return m;
}

void preview(benchmark::State& state, bool dither) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const GradientModel m =
      stops(static_cast<int>(state.range(2)), static_cast<int16_t>(state.range(3)));
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  std::mt19937 twister(5489);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const tracewise::DrawBlock random = tracewise::drawsFrom(twister, unit);
  for (auto _ : state) {
    tracewise::renderGradientPreview({pixels.data(), static_cast<size_t>(w) * 4, w, h}, m, random,
                                     dither);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["pixels"] = static_cast<double>(w) * h;
}

void BM_Preview(benchmark::State& state) { preview(state, true); }
void BM_PreviewUndithered(benchmark::State& state) { preview(state, false); }

void cairoPattern(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const GradientModel m = stops(static_cast<int>(state.range(2)), 0);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* p = state.range(3) == 1
                           ? cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0,
                                                         std::hypot(w, h) / 2 / std::sqrt(2.0))
                           : cairo_pattern_create_linear(1, 0, w - 1, 0);
  for (const GradientStop& s : m.stops)
    cairo_pattern_add_color_stop_rgba(p, s.rampPoint / 1000, s.displayColor[0] / 65535.0,
                                      s.displayColor[1] / 65535.0, s.displayColor[2] / 65535.0,
                                      s.opacity);
  for (auto _ : state) {
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  state.counters["pixels"] = static_cast<double>(w) * h;
  cairo_pattern_destroy(p);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
void BM_Cairo(benchmark::State& state) { cairoPattern(state); }
void BM_CairoAgain(benchmark::State& state) { cairoPattern(state); }

// The ramp widget's bar (500 x height, three draws a pixel) and a stop marker (13 x 21);
// arguments: height, stops.
void BM_RampBar(benchmark::State& state) {
  const int h = static_cast<int>(state.range(0));
  const GradientModel m = stops(static_cast<int>(state.range(1)), 0);
  std::vector<uint8_t> pixels(static_cast<size_t>(500) * h * 4);
  std::mt19937 twister(5489);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto random = [&] { return unit(twister); };
  for (auto _ : state) {
    tracewise::ramp::renderRampImage(m, {pixels.data(), 500 * 4, 500, h}, random, {});
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["pixels"] = 500.0 * h;
}
// The same bar with its draws a row at a time from the Twister.
void BM_RampBarBlocks(benchmark::State& state) {
  const int h = static_cast<int>(state.range(0));
  const GradientModel m = stops(static_cast<int>(state.range(1)), 0);
  std::vector<uint8_t> pixels(static_cast<size_t>(500) * h * 4);
  std::mt19937 twister(5489);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const tracewise::DrawBlock draws = tracewise::drawsFrom(twister, unit);
  for (auto _ : state) {
    tracewise::ramp::renderRampImage(m, {pixels.data(), 500 * 4, 500, h}, draws, {});
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["pixels"] = 500.0 * h;
}
BENCHMARK(BM_RampBar)->Args({20, 2})->Args({20, 32})->Args({40, 2})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RampBarBlocks)
    ->Args({20, 2})
    ->Args({20, 32})
    ->Args({40, 2})
    ->Unit(benchmark::kMicrosecond);

void BM_StopMarker(benchmark::State& state) {
  const GradientModel m = stops(2, 0);
  std::vector<uint8_t> pixels(13 * 21 * 4);
  for (auto _ : state) {
    tracewise::ramp::renderStopMarker(m.stops[1], {pixels.data(), 13 * 4, 13, 21}, true);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_StopMarker)->Unit(benchmark::kMicrosecond);

// Sixty pocket thumbnails (a 100 x 6 dithered band each, with its marks) beside cairo
// painting sixty 100 x 6 linear patterns; argument: stops.
void BM_Thumbnails(benchmark::State& state) {
  const GradientModel m = stops(static_cast<int>(state.range(0)), 0);
  std::vector<uint8_t> thumb(106 * 22 * 4), marks(106 * 22 * 4);
  std::mt19937 twister(5489);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (auto _ : state) {
    // As the pockets' redraw does: a block copy of the Twister over the sixty, handed back.
    tracewise::TwisterBlocks words(twister);
    const tracewise::DrawBlock random = tracewise::drawsFrom(words, unit);
    for (int i = 0; i < 60; ++i)
      tracewise::renderPocketThumbnail({thumb.data(), 106 * 4, 106, 22},
                                       {marks.data(), 106 * 4, 106, 22}, m, random, 255);
    words.store(twister);
    benchmark::DoNotOptimize(thumb.data());
  }
}
void cairoThumbnails(benchmark::State& state) {
  const GradientModel m = stops(static_cast<int>(state.range(0)), 0);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 6);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 99, 0);
  for (const GradientStop& s : m.stops)
    cairo_pattern_add_color_stop_rgba(p, s.rampPoint / 1000, s.displayColor[0] / 65535.0,
                                      s.displayColor[1] / 65535.0, s.displayColor[2] / 65535.0,
                                      s.opacity);
  for (auto _ : state) {
    for (int i = 0; i < 60; ++i) {
      cairo_set_source(cr, p);
      cairo_paint(cr);
    }
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  cairo_pattern_destroy(p);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
void BM_CairoThumbnails(benchmark::State& state) { cairoThumbnails(state); }
void BM_CairoThumbnailsAgain(benchmark::State& state) { cairoThumbnails(state); }
BENCHMARK(BM_Thumbnails)->Arg(2)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CairoThumbnails)->Arg(2)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CairoThumbnailsAgain)->Arg(2)->Arg(32)->Unit(benchmark::kMicrosecond);

// The Twister alone: the draws the dither takes, three a pixel, in blocks into a buffer (argument:
// the number of reals; 108,000 for sixty thumbnails, 3 x 998 x 998 for a 1000 x 1000 strip). The
// dither can cost no less than this.
void BM_TwisterDraws(benchmark::State& state) {
  std::vector<double> reals(static_cast<size_t>(state.range(0)));
  std::mt19937 twister(5489);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const tracewise::DrawBlock draws = tracewise::drawsFrom(twister, unit);
  for (auto _ : state) {
    draws(reals.data(), reals.size());
    benchmark::DoNotOptimize(reals.data());
  }
}
// The same reals one call of the distribution a draw, as the dither took them before.
void BM_DistributionDraws(benchmark::State& state) {
  std::vector<double> reals(static_cast<size_t>(state.range(0)));
  std::mt19937 twister(5489);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (auto _ : state) {
    for (double& r : reals) r = unit(twister);
    benchmark::DoNotOptimize(reals.data());
  }
}
BENCHMARK(BM_TwisterDraws)->Arg(108000)->Arg(3 * 998 * 998)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DistributionDraws)->Arg(108000)->Arg(3 * 998 * 998)->Unit(benchmark::kMicrosecond);

// width, height, stops, type (0 linear, 1 radial)
void sizes(benchmark::internal::Benchmark* b) {
  for (int type : {0, 1})
    for (int n : {2, 32}) {
      b->Args({304, 48, n, type});
      b->Args({70, 16, n, type});
      b->Args({1000, 1000, n, type});
    }
}

// Growth in pixels and in stops: 10^3 to 10^6 pixels, 2 to 32,767 stops, undithered.
void BM_GrowthStrip(benchmark::State& state) { preview(state, false); }
void BM_GrowthCairo(benchmark::State& state) { cairoPattern(state); }
void BM_GrowthCairoAgain(benchmark::State& state) { cairoPattern(state); }
void growth(benchmark::internal::Benchmark* b) {
  for (int type : {0, 1})
    for (int n : {2, 256, 32767})
      for (auto [w, h] :
           {std::pair{100, 10}, std::pair{100, 100}, std::pair{1000, 100}, std::pair{1000, 1000}})
        b->Args({w, h, n, type});
}
BENCHMARK(BM_GrowthStrip)->Apply(growth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrowthCairo)->Apply(growth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrowthCairoAgain)->Apply(growth)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_Preview)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewUndithered)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cairo)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CairoAgain)->Apply(sizes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
