// Curves' and Levels' table passes over 8-bit samples beside libvips' vips_maplut with a
// table of one band per channel, one thread, at 1, 4 and 16 megapixels: RGB samples
// through the three RGB tables, CMYK samples through the four CMYK tables, and the alpha
// plane through the alpha table. The libvips pass runs twice under two names: their
// difference is the noise floor. Every pass is checked against its table once.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include "BenchSamples.h"

#include <cstdlib>
#include <vector>

#include "tintwell/adjusters/Curves.h"
#include "tintwell/adjusters/Levels.h"

namespace {

namespace ch = tintwell::tonechannel;

using tintwellbench::pixelsOf;
std::vector<uint8_t> samples(size_t bytes) { return tintwellbench::samples(bytes, 12345); }

// One context serves both adjusters, so its tables belong to whichever was prepared last. Anything
// read from them must follow a prepare() for the adjuster and colour space in question.
qxadjust::AdjustContext& context() {
  static qxadjust::AdjustContext c;
  return c;
}

// An S curve on the composite, a curve on each process channel and on the alpha.
tintwell::SCurves& curves() {
  // Built on the first call and never deleted, so later benchmarks reuse it and no destructor runs
  // at exit.
  static tintwell::SCurves* a = [] {
    auto* c = new tintwell::SCurves(context());
    c->parametersChanged(true);
    c->curves[ch::kComposite].count = 4;
    c->curves[ch::kComposite].points = {{{0, 0}, {63, 40}, {191, 215}, {255, 255}}};
    for (int j = 0; j < 4; ++j) {
      c->curves[ch::kFirstProcess + j].count = 3;
      // The middle point maps 100, 110, 120 and 130 to 128 for j = 0 to 3. Each channel thus gets
      // its own curve, and a sample sent through a neighbour's table can show up in the check.
      c->curves[ch::kFirstProcess + j].points = {
          {{0, 0}, {static_cast<int16_t>(100 + 10 * j), 128}, {255, 255}}};
    }
    // Only the second point is replaced; the count and the first point stay as they stood.
    c->curves[ch::kAlpha].points[1] = {255, 200};
    return c;
  }();
  return *a;
}

tintwell::SLevels& levels() {
  static tintwell::SLevels* a = [] {
    auto* l = new tintwell::SLevels(context());
    l->parametersChanged(true);
    l->levels[ch::kComposite] = {20, 230, 0, 255, 120};
    // Only the first value varies by channel: 0, 5, 10, 15.
    for (int j = 0; j < 4; ++j)
      l->levels[ch::kFirstProcess + j] = {static_cast<int16_t>(5 * j), 250, 10, 245, 90};
    l->levels[ch::kAlpha] = {0, 255, 30, 255, 100};
    return l;
  }();
  return *a;
}

// Prepares a run and its tables for a colour space (1 RGB, 2 CMYK).
template <class Adjuster>
void prepare(Adjuster& a, int16_t space) {
  // The tables are read only after both calls. A refusal aborts in release builds too, where an
  // assert would vanish.
  a.beginGo();
  if (!a.rasterColorSpace(space)) std::abort();
}

template <class Adjuster>
void tablePass(benchmark::State& state, Adjuster& a, int32_t sampleSpace, size_t channels) {
  // Two numberings meet here: adjustPixels takes 2 for RGB and 4 for CMYK, while rasterColorSpace
  // takes 1 and 2.
  prepare(a, sampleSpace == 4 ? 2 : 1);
  const size_t n = pixelsOf(state);
  const std::vector<uint8_t> source = samples(n * channels);
  std::vector<uint8_t> work = source;
  // Checked once: every sample through its channel's table.
  if (!a.adjustPixels(sampleSpace, work.data(), n, work.size(), 0)) std::abort();
  const auto& t = context().tables;
  // The channels' tables must sit consecutively from this one. In RGB, sample 5 uses Red + 5 % 3,
  // two tables after Red; in CMYK it uses Cyan + 1.
  const size_t first = static_cast<size_t>(sampleSpace == 4 ? qxadjust::LookupTable::Cyan
                                                            : qxadjust::LookupTable::Red);
  // Compares the first 4096 samples: 1024 CMYK pixels, or 1365 RGB pixels and one sample more.
  for (size_t i = 0; i < 4096; ++i)
    if (work[i] != t[first + i % channels][source[i]]) std::abort();
  for (auto _ : state) {
    // The pass overwrites its input, so without this copy later iterations would map values
    // already mapped. The copy is kept off the clock.
    state.PauseTiming();
    work = source;
    state.ResumeTiming();
    a.adjustPixels(sampleSpace, work.data(), n, work.size(), 0);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * work.size()));
}

template <class Adjuster>
void alphaPass(benchmark::State& state, Adjuster& a) {
  prepare(a, 1);
  const size_t n = pixelsOf(state);
  const std::vector<uint8_t> source = samples(n);
  std::vector<uint8_t> work = source;
  // With one byte per pixel, n is both the pixel count and the buffer size.
  if (!a.adjustExtraChannel(work.data(), n, n, 0)) std::abort();
  for (size_t i = 0; i < 4096; ++i)
    if (work[i] != a.alphaTable()[source[i]]) std::abort();
  for (auto _ : state) {
    state.PauseTiming();
    work = source;
    state.ResumeTiming();
    a.adjustExtraChannel(work.data(), n, n, 0);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}

// vips_maplut of an n-band image through an n-band table taken from the run's tables.
void vipsPass(benchmark::State& state, size_t bands) {
  // Runs once per process, however many libvips benchmarks follow. The operation cache is turned
  // off because a repeated vips_maplut on the same images could otherwise return the earlier
  // result without computing it.
  static const bool started = [] {
    if (VIPS_INIT("tone-bench") != 0) std::abort();
    vips_concurrency_set(1);
    vips_cache_set_max(0);
    return true;
  }();
  static_cast<void>(started);
  prepare(curves(), bands == 4 ? 2 : 1);
  const auto& t = context().tables;
  // A single band also takes the RGB branch, so it goes through the Red table.
  const size_t first =
      static_cast<size_t>(bands == 4 ? qxadjust::LookupTable::Cyan : qxadjust::LookupTable::Red);
  std::vector<uint8_t> lut(256 * bands);
  // Bands are interleaved as in a libvips pixel: with four bands, value 10 of band 2 lands at byte
  // 10 * 4 + 2 = 42.
  for (size_t i = 0; i < 256; ++i)
    for (size_t b = 0; b < bands; ++b) lut[i * bands + b] = t[first + b][i];
  const size_t n = pixelsOf(state);
  const std::vector<uint8_t> source = samples(n * bands);
  // The pixel count must be a multiple of 1000; a remainder would be cut off the height and the
  // size comparison below would abort.
  const int width = 1000, height = static_cast<int>(n / 1000);
  // libvips does not copy this memory, so lut and source must outlive the images wrapped around
  // them.
  VipsImage* table = vips_image_new_from_memory(lut.data(), lut.size(), 256, 1,
                                                static_cast<int>(bands), VIPS_FORMAT_UCHAR);
  VipsImage* in = vips_image_new_from_memory(source.data(), source.size(), width, height,
                                             static_cast<int>(bands), VIPS_FORMAT_UCHAR);
  bool checked = false;
  for (auto _ : state) {
    VipsImage* out = nullptr;
    if (vips_maplut(in, &out, table, nullptr) != 0) std::abort();
    size_t size = 0;
    // vips_maplut only sets up the operation; the pixels are computed here, into a newly allocated
    // buffer, so that allocation is timed as well.
    void* bytes = vips_image_write_to_memory(out, &size);
    if (bytes == nullptr || size != source.size()) std::abort();
    if (!checked) {
      const auto* o = static_cast<const uint8_t*>(bytes);
      for (size_t i = 0; i < 4096; ++i)
        if (o[i] != t[first + i % bands][source[i]]) std::abort();
      checked = true;
    }
    benchmark::DoNotOptimize(bytes);
    // The buffer comes from GLib's allocator and belongs to the caller. Freeing it and dropping
    // out in each iteration keeps memory from growing with the iteration count.
    g_free(bytes);
    g_object_unref(out);
  }
  g_object_unref(in);
  g_object_unref(table);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

void BM_CurvesRgb(benchmark::State& s) { tablePass(s, curves(), 2, 3); }
void BM_CurvesCmyk(benchmark::State& s) { tablePass(s, curves(), 4, 4); }
void BM_CurvesAlpha(benchmark::State& s) { alphaPass(s, curves()); }
void BM_LevelsRgb(benchmark::State& s) { tablePass(s, levels(), 2, 3); }
void BM_LevelsCmyk(benchmark::State& s) { tablePass(s, levels(), 4, 4); }
void BM_VipsMaplutRgb(benchmark::State& s) { vipsPass(s, 3); }
void BM_VipsMaplutRgbAgain(benchmark::State& s) { vipsPass(s, 3); }
void BM_VipsMaplutCmyk(benchmark::State& s) { vipsPass(s, 4); }
void BM_VipsMaplutAlpha(benchmark::State& s) { vipsPass(s, 1); }

}  // namespace

// Starts with an arrow because it continues the pointer expression that BENCHMARK(...) expands to.
// Real time makes the rates follow the wall clock rather than CPU time.
#define TONE_SIZES ->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_CurvesRgb) TONE_SIZES;
BENCHMARK(BM_VipsMaplutRgb) TONE_SIZES;
BENCHMARK(BM_VipsMaplutRgbAgain) TONE_SIZES;
BENCHMARK(BM_LevelsRgb) TONE_SIZES;
BENCHMARK(BM_CurvesCmyk) TONE_SIZES;
BENCHMARK(BM_VipsMaplutCmyk) TONE_SIZES;
BENCHMARK(BM_LevelsCmyk) TONE_SIZES;
BENCHMARK(BM_CurvesAlpha) TONE_SIZES;
BENCHMARK(BM_VipsMaplutAlpha) TONE_SIZES;

BENCHMARK_MAIN();
