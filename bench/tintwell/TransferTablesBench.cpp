// Brightness/Contrast's, Exposure's and Temperature/Tint's table passes over RGB samples
// beside libvips, one thread, at 1, 4 and 16 megapixels. Each adjuster's three tables go
// through vips_maplut as one table of three bands; Temperature/Tint also beside its own curves
// written as libvips band arithmetic on floats (pow, multiply, linear, cast). The first
// libvips table pass runs twice under two names: their difference is the noise floor. Every
// pass is checked once before it is timed: the adjuster's against the transfer functions in
// closed form, libvips' against the adjuster's result.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include "BenchSamples.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tintwell/adjusters/BrightnessContrast.h"
#include "tintwell/adjusters/Exposure.h"
#include "tintwell/adjusters/TemperatureTint.h"

namespace {

using tintwellbench::pixelsOf;
std::vector<uint8_t> samples(size_t bytes) { return tintwellbench::samples(bytes, 777); }

constexpr double kTemperature = 0.6;  // +60 on the dialog's scale

qxadjust::AdjustContext& context() {
  static qxadjust::AdjustContext c;
  return c;
}

void startVips() {
  static const bool started = [] {
    if (VIPS_INIT("transfer-bench") != 0) std::abort();
    vips_concurrency_set(1);
    vips_cache_set_max(0);
    return true;
  }();
  static_cast<void>(started);
}

uint8_t byteOf(double v) {
  return static_cast<uint8_t>(std::floor(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5));
}

// What each adjuster must give an RGB channel, worked from its curves, not from its tables.
using Expected = std::array<std::array<uint8_t, 256>, 3>;

Expected brightnessContrastExpected() {
  // brightness +20, contrast +30: the line through mid-grey steepened by 1 / (1 - 0.3),
  // moved by 20 / 255
  Expected e{};
  for (int i = 0; i < 256; ++i)
    e[0][i] = e[1][i] = e[2][i] = byteOf((i / 255.0 + 20.0 / 255.0 - 0.5) / 0.7 + 0.5);
  return e;
}

// Exposure +1: twice the light in linear sRGB, encoded again.
Expected exposureExpected() {
  auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  auto encoded = [](double x) {
    return x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1 / 2.4) - 0.055;
  };
  Expected e{};
  for (int i = 0; i < 256; ++i)
    e[0][i] = e[1][i] = e[2][i] = byteOf(encoded(2 * linear(i / 255.0)));
  return e;
}

// Temperature > 0, tint 0: blue lifted by x^e + (1 - x^2) g x s, red lowered by
// 1 - (1 - x)^e - (1 - x^2) g x s, green kept; e = 1 + t, g = 0.6 t (single precision),
// s = 1 / (1 + t)^2.
struct WarmCurve {
  double e = 1.0 + kTemperature, g = 0.6f * static_cast<float>(kTemperature),
         s = 1.0 / ((1.0 + kTemperature) * (1.0 + kTemperature));
  double term(double x) const { return (1 - x * x) * g * x * s; }
  double red(double x) const { return 1 - std::pow(1 - x, e) - term(x); }
  double blue(double x) const { return std::pow(x, e) + term(x); }
};

Expected temperatureExpected() {
  Expected e{};
  const WarmCurve w;
  for (int i = 0; i < 256; ++i) {
    const double x = i / 255.0;
    e[0][i] = byteOf(w.red(x));
    e[1][i] = static_cast<uint8_t>(i);
    e[2][i] = byteOf(w.blue(x));
  }
  return e;
}

struct Prepared {
  qxadjust::SAdjustment* adjuster;
  Expected expected;
};

template <class A, class Set>
Prepared make(Set set, Expected expected) {
  auto* a = new A(context());
  a->parametersChanged(true);
  set(*a);
  return {a, expected};
}

Prepared& brightnessContrast() {
  static Prepared p = make<tintwell::SBrightnessContrast>(
      [](tintwell::SBrightnessContrast& a) {
        a.brightness = 20.0 / 255.0;
        a.contrast = 0.3;
      },
      brightnessContrastExpected());
  return p;
}
Prepared& exposure() {
  static Prepared p = make<tintwell::SExposure>([](tintwell::SExposure& a) { a.exposure = 1.0; },
                                                exposureExpected());
  return p;
}
Prepared& temperature() {
  static Prepared p = make<tintwell::STemperatureTint>(
      [](tintwell::STemperatureTint& a) { a.temperature = kTemperature; }, temperatureExpected());
  return p;
}

// Prepares a run's tables and answers the three RGB tables as they were built.
Expected prepare(Prepared& p) {
  context().run = {};
  p.adjuster->beginGo();
  int16_t space = 1;
  if (!p.adjuster->rasterColorSpace(space)) std::abort();
  Expected t{};
  for (int c = 0; c < 3; ++c)
    t[static_cast<size_t>(c)] =
        context().tables[static_cast<size_t>(qxadjust::LookupTable::Red) + static_cast<size_t>(c)];
  return t;
}

void tablePass(benchmark::State& state, Prepared& p) {
  prepare(p);
  const size_t n = pixelsOf(state);
  const std::vector<uint8_t> source = samples(3 * n);
  std::vector<uint8_t> work = source;
  if (!p.adjuster->adjustPixels(2, work.data(), n, work.size(), 0)) std::abort();
  for (size_t i = 0; i < 4096 * 3; ++i)
    if (std::abs(work[i] - p.expected[i % 3][source[i]]) > 1) {
      state.SkipWithError("the pass differs from the curves");
      return;
    }
  for (auto _ : state) {
    state.PauseTiming();
    work = source;
    state.ResumeTiming();
    p.adjuster->adjustPixels(2, work.data(), n, work.size(), 0);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * work.size()));
}

VipsImage* rgbImage(const std::vector<uint8_t>& source) {
  return vips_image_new_from_memory(source.data(), source.size(), 1000,
                                    static_cast<int>(source.size() / 3000), 3, VIPS_FORMAT_UCHAR);
}

// Writes the result, checks it once against the adjuster's own tables, releases it.
bool takeResult(VipsImage* out, const std::vector<uint8_t>& source, const Expected& tables,
                bool& checked, int tolerance) {
  size_t size = 0;
  void* bytes = vips_image_write_to_memory(out, &size);
  if (bytes == nullptr || size != source.size()) std::abort();
  bool ok = true;
  if (!checked) {
    const auto* o = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < 4096 * 3; ++i)
      if (std::abs(o[i] - tables[i % 3][source[i]]) > tolerance) ok = false;
    checked = true;
  }
  benchmark::DoNotOptimize(bytes);
  g_free(bytes);
  return ok;
}

void vipsMaplut(benchmark::State& state, Prepared& p) {
  startVips();
  const Expected tables = prepare(p);
  std::array<uint8_t, 256 * 3> lutBytes{};
  for (size_t i = 0; i < 256; ++i)
    for (size_t c = 0; c < 3; ++c) lutBytes[3 * i + c] = tables[c][i];
  VipsImage* lut =
      vips_image_new_from_memory(lutBytes.data(), lutBytes.size(), 256, 1, 3, VIPS_FORMAT_UCHAR);
  const std::vector<uint8_t> source = samples(3 * pixelsOf(state));
  VipsImage* in = rgbImage(source);
  bool checked = false;
  for (auto _ : state) {
    VipsImage* out = nullptr;
    if (vips_maplut(in, &out, lut, nullptr) != 0) std::abort();
    if (!takeResult(out, source, tables, checked, 0))
      state.SkipWithError("vips_maplut differs from the tables");
    g_object_unref(out);
  }
  g_object_unref(in);
  g_object_unref(lut);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

// The warm curve as band arithmetic: x = v / 255 in floats, then each channel's formula.
void vipsWarmArithmetic(benchmark::State& state) {
  startVips();
  const Expected tables = prepare(temperature());
  const std::vector<uint8_t> source = samples(3 * pixelsOf(state));
  VipsImage* in = rgbImage(source);
  const WarmCurve w;
  const double gs = w.g * w.s;
  bool checked = false;
  for (auto _ : state) {
    std::vector<VipsImage*> made;
    auto keep = [&](VipsImage* v) {
      if (v == nullptr) std::abort();
      made.push_back(v);
      return v;
    };
    auto linear = [&](VipsImage* a, double m, double b) {
      VipsImage* o = nullptr;
      if (vips_linear1(a, &o, m, b, nullptr)) std::abort();
      return keep(o);
    };
    auto binary = [&](VipsImage* a, VipsImage* b, bool multiply) {
      VipsImage* o = nullptr;
      if ((multiply ? vips_multiply(a, b, &o, nullptr) : vips_add(a, b, &o, nullptr)) != 0)
        std::abort();
      return keep(o);
    };
    auto power = [&](VipsImage* a) {
      VipsImage* o = nullptr;
      if (vips_pow_const1(a, &o, w.e, nullptr)) std::abort();
      return keep(o);
    };
    VipsImage *r = nullptr, *g = nullptr, *b = nullptr;
    if (vips_extract_band(in, &r, 0, nullptr) || vips_extract_band(in, &g, 1, nullptr) ||
        vips_extract_band(in, &b, 2, nullptr))
      std::abort();
    keep(r), keep(g), keep(b);
    auto termOf = [&](VipsImage* x) {  // (1 - x^2) g s x
      return binary(linear(binary(x, x, true), -1.0, 1.0), linear(x, gs, 0.0), true);
    };
    VipsImage* xr = linear(r, 1.0 / 255.0, 0.0);
    VipsImage* xb = linear(b, 1.0 / 255.0, 0.0);
    // 1 - (1 - x)^e - term, and x^e + term; both to bytes by floor(255 v + 0.5)
    VipsImage* red = binary(linear(power(linear(xr, -1.0, 1.0)), -1.0, 1.0),
                            linear(termOf(xr), -1.0, 0.0), false);
    VipsImage* blue = binary(power(xb), termOf(xb), false);
    VipsImage *rc = nullptr, *bc = nullptr, *out = nullptr;
    if (vips_cast_uchar(linear(red, 255.0, 0.5), &rc, nullptr) ||
        vips_cast_uchar(linear(blue, 255.0, 0.5), &bc, nullptr))
      std::abort();
    keep(rc), keep(bc);
    VipsImage* bands[] = {rc, g, bc};
    if (vips_bandjoin(bands, &out, 3, nullptr)) std::abort();
    keep(out);
    if (!takeResult(out, source, tables, checked, 1))
      state.SkipWithError("the band arithmetic differs from the tables");
    for (VipsImage* v : made) g_object_unref(v);
  }
  g_object_unref(in);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

void BM_BrightnessContrastRgb(benchmark::State& s) { tablePass(s, brightnessContrast()); }
void BM_VipsMaplutBrightnessContrast(benchmark::State& s) { vipsMaplut(s, brightnessContrast()); }
void BM_VipsMaplutBrightnessContrastAgain(benchmark::State& s) {
  vipsMaplut(s, brightnessContrast());
}
void BM_ExposureRgb(benchmark::State& s) { tablePass(s, exposure()); }
void BM_VipsMaplutExposure(benchmark::State& s) { vipsMaplut(s, exposure()); }
void BM_TemperatureTintRgb(benchmark::State& s) { tablePass(s, temperature()); }
void BM_VipsMaplutTemperatureTint(benchmark::State& s) { vipsMaplut(s, temperature()); }
void BM_VipsArithmeticTemperatureTint(benchmark::State& s) { vipsWarmArithmetic(s); }

}  // namespace

#define TRANSFER_SIZES ->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_BrightnessContrastRgb) TRANSFER_SIZES;
BENCHMARK(BM_VipsMaplutBrightnessContrast) TRANSFER_SIZES;
BENCHMARK(BM_VipsMaplutBrightnessContrastAgain) TRANSFER_SIZES;
BENCHMARK(BM_ExposureRgb) TRANSFER_SIZES;
BENCHMARK(BM_VipsMaplutExposure) TRANSFER_SIZES;
BENCHMARK(BM_TemperatureTintRgb) TRANSFER_SIZES;
BENCHMARK(BM_VipsMaplutTemperatureTint) TRANSFER_SIZES;
BENCHMARK(BM_VipsArithmeticTemperatureTint) TRANSFER_SIZES;

BENCHMARK_MAIN();
