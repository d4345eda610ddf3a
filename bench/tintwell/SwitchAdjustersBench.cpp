// Invert's and Desaturate's pixel passes over RGB samples beside libvips, one thread, at 1, 4
// and 16 megapixels: Invert (its channels) beside vips_invert, Desaturate beside the same
// band arithmetic in libvips (the lowest and highest band by vips_bandrank, their sum shifted
// right by one and cast to bytes). The libvips Invert runs twice under two names: their difference
// is the noise floor. Every pass is checked against its closed form once before it is timed.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include "BenchSamples.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tintwell/adjusters/SwitchAdjusters.h"

namespace {

using tintwellbench::pixelsOf;
std::vector<uint8_t> samples(size_t bytes) { return tintwellbench::samples(bytes, 4242); }

qxadjust::AdjustContext& context() {
  static qxadjust::AdjustContext c;
  return c;
}

void startVips() {
  static const bool started = [] {
    if (VIPS_INIT("switch-bench") != 0) std::abort();
    vips_concurrency_set(1);
    vips_cache_set_max(0);
    return true;
  }();
  static_cast<void>(started);
}

uint8_t grayOf(const uint8_t* p) {
  return static_cast<uint8_t>(((std::min)({p[0], p[1], p[2]}) + (std::max)({p[0], p[1], p[2]})) /
                              2);
}

template <class Adjuster>
void pass(benchmark::State& state, bool invert) {
  Adjuster a(context());
  a.parametersChanged(true);
  a.beginGo();
  int16_t space = 1;
  if (!a.rasterColorSpace(space)) std::abort();
  const size_t n = pixelsOf(state);
  const std::vector<uint8_t> source = samples(3 * n);
  std::vector<uint8_t> work = source;
  if (!a.adjustPixels(2, work.data(), n, work.size(), 0)) std::abort();
  for (size_t i = 0; i < 4096 * 3; ++i)
    if (work[i] != (invert ? 255 - source[i] : grayOf(&source[i - i % 3]))) std::abort();
  for (auto _ : state) {
    state.PauseTiming();
    work = source;
    state.ResumeTiming();
    a.adjustPixels(2, work.data(), n, work.size(), 0);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * work.size()));
}

void vipsInvert(benchmark::State& state) {
  startVips();
  const size_t n = pixelsOf(state);
  const std::vector<uint8_t> source = samples(3 * n);
  VipsImage* in = vips_image_new_from_memory(source.data(), source.size(), 1000,
                                             static_cast<int>(n / 1000), 3, VIPS_FORMAT_UCHAR);
  bool checked = false;
  for (auto _ : state) {
    VipsImage* out = nullptr;
    if (vips_invert(in, &out, nullptr) != 0) std::abort();
    size_t size = 0;
    void* bytes = vips_image_write_to_memory(out, &size);
    if (bytes == nullptr || size != source.size()) std::abort();
    if (!checked) {
      const auto* o = static_cast<const uint8_t*>(bytes);
      for (size_t i = 0; i < 4096; ++i)
        if (o[i] != 255 - source[i]) std::abort();
      checked = true;
    }
    benchmark::DoNotOptimize(bytes);
    g_free(bytes);
    g_object_unref(out);
  }
  g_object_unref(in);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

void vipsGray(benchmark::State& state) {
  startVips();
  const size_t n = pixelsOf(state);
  const std::vector<uint8_t> source = samples(3 * n);
  VipsImage* in = vips_image_new_from_memory(source.data(), source.size(), 1000,
                                             static_cast<int>(n / 1000), 3, VIPS_FORMAT_UCHAR);
  bool checked = false;
  for (auto _ : state) {
    VipsImage *r = nullptr, *g = nullptr, *b = nullptr, *lo = nullptr, *hi = nullptr,
              *sum = nullptr, *shifted = nullptr, *half = nullptr, *out = nullptr;
    if (vips_extract_band(in, &r, 0, nullptr) || vips_extract_band(in, &g, 1, nullptr) ||
        vips_extract_band(in, &b, 2, nullptr))
      std::abort();
    VipsImage* bands[] = {r, g, b};
    if (vips_bandrank(bands, &lo, 3, "index", 0, nullptr) ||
        vips_bandrank(bands, &hi, 3, "index", 2, nullptr) || vips_add(lo, hi, &sum, nullptr) ||
        vips_rshift_const1(sum, &shifted, 1, nullptr) || vips_cast_uchar(shifted, &half, nullptr))
      std::abort();
    VipsImage* copies[] = {half, half, half};
    if (vips_bandjoin(copies, &out, 3, nullptr)) std::abort();
    size_t size = 0;
    void* bytes = vips_image_write_to_memory(out, &size);
    if (bytes == nullptr || size != source.size()) std::abort();
    if (!checked) {
      const auto* o = static_cast<const uint8_t*>(bytes);
      for (size_t i = 0; i < 4096 * 3; ++i)
        if (o[i] != grayOf(&source[i - i % 3])) std::abort();
      checked = true;
    }
    benchmark::DoNotOptimize(bytes);
    g_free(bytes);
    for (VipsImage* v : {r, g, b, lo, hi, sum, shifted, half, out}) g_object_unref(v);
  }
  g_object_unref(in);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

void BM_InvertRgb(benchmark::State& s) { pass<tintwell::SInvert>(s, true); }
void BM_VipsInvertRgb(benchmark::State& s) { vipsInvert(s); }
void BM_VipsInvertRgbAgain(benchmark::State& s) { vipsInvert(s); }
void BM_DesaturateRgb(benchmark::State& s) { pass<tintwell::SDesaturate>(s, false); }
void BM_VipsGrayRgb(benchmark::State& s) { vipsGray(s); }

}  // namespace

#define SWITCH_SIZES ->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_InvertRgb) SWITCH_SIZES;
BENCHMARK(BM_VipsInvertRgb) SWITCH_SIZES;
BENCHMARK(BM_VipsInvertRgbAgain) SWITCH_SIZES;
BENCHMARK(BM_DesaturateRgb) SWITCH_SIZES;
BENCHMARK(BM_VipsGrayRgb) SWITCH_SIZES;

BENCHMARK_MAIN();
