// Hue/Saturation's integer pass over RGB samples, without and with active ranges, beside a
// libvips HSV round trip (vips_sRGB2HSV, the hue turned and the saturation scaled by
// vips_linear, vips_HSV2sRGB), one thread, at 1, 4 and 16 megapixels. The libvips pass
// runs twice under two names: their difference is the noise floor.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include "BenchSamples.h"

#include <cstdlib>
#include <vector>

#include "tintwell/adjusters/HueSaturation.h"

namespace {

using tintwellbench::pixelsOf;
std::vector<uint8_t> samples(size_t bytes) { return tintwellbench::samples(bytes, 777); }

void integerPass(benchmark::State& state, bool withRanges) {
  static qxadjust::AdjustContext context;
  tintwell::SHueSaturation a(context);
  a.parametersChanged(true);
  a.masterHue = 30;
  a.masterSaturation = -20;
  if (withRanges) {
    a.ranges[0].saturation = -40;
    a.ranges[2].hue = 20;
    a.ranges[4].lightness = 15;
  }
  a.beginGo();
  int16_t space = 1;
  if (!a.rasterColorSpace(space)) std::abort();
  const size_t n = pixelsOf(state);
  const std::vector<uint8_t> source = samples(3 * n);
  std::vector<uint8_t> work = source;
  for (auto _ : state) {
    state.PauseTiming();
    work = source;
    state.ResumeTiming();
    a.adjustPixels(2, work.data(), n, work.size(), 0);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * work.size()));
}

void vipsPass(benchmark::State& state) {
  static const bool started = [] {
    if (VIPS_INIT("hue-bench") != 0) std::abort();
    vips_concurrency_set(1);
    vips_cache_set_max(0);
    return true;
  }();
  static_cast<void>(started);
  const size_t n = pixelsOf(state);
  const std::vector<uint8_t> source = samples(3 * n);
  VipsImage* in = vips_image_new_from_memory(source.data(), source.size(), 1000,
                                             static_cast<int>(n / 1000), 3, VIPS_FORMAT_UCHAR);
  in->Type = VIPS_INTERPRETATION_sRGB;
  // Hue in 0..255 turned by 30 degrees, saturation scaled by 0.8, value kept.
  double scale[3] = {1, 0.8, 1}, offset[3] = {30 * 255.0 / 360, 0, 0};
  for (auto _ : state) {
    VipsImage *hsv = nullptr, *moved = nullptr, *back = nullptr, *out = nullptr;
    if (vips_sRGB2HSV(in, &hsv, nullptr) != 0 ||
        vips_linear(hsv, &moved, scale, offset, 3, "uchar", TRUE, nullptr) != 0 ||
        vips_copy(moved, &back, "interpretation", VIPS_INTERPRETATION_HSV, nullptr) != 0 ||
        vips_HSV2sRGB(back, &out, nullptr) != 0)
      std::abort();
    size_t size = 0;
    void* bytes = vips_image_write_to_memory(out, &size);
    if (bytes == nullptr || size != source.size()) std::abort();
    benchmark::DoNotOptimize(bytes);
    g_free(bytes);
    for (VipsImage* i : {hsv, moved, back, out}) g_object_unref(i);
  }
  g_object_unref(in);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

void BM_HueSatMaster(benchmark::State& s) { integerPass(s, false); }
void BM_HueSatRanges(benchmark::State& s) { integerPass(s, true); }
void BM_VipsHsvRoundTrip(benchmark::State& s) { vipsPass(s); }
void BM_VipsHsvRoundTripAgain(benchmark::State& s) { vipsPass(s); }

}  // namespace

#define HUE_SIZES ->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_HueSatMaster) HUE_SIZES;
BENCHMARK(BM_HueSatRanges) HUE_SIZES;
BENCHMARK(BM_VipsHsvRoundTrip) HUE_SIZES;
BENCHMARK(BM_VipsHsvRoundTripAgain) HUE_SIZES;

BENCHMARK_MAIN();
