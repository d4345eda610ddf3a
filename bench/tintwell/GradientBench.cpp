// The run's gradient cache over N gradients: every gradient looked up once in insertion
// order, by the hash index and, beside it, by the scan of the list (run twice under two
// names: their difference is the noise floor). Both must find the same entries; the run
// stops with an error when they do not.
//
// Then the art walk over N paths filled with N / 10 shared gradients in the headless host,
// with Brightness/Contrast: every gradient is rebuilt once, every path repainted.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "tintwell/adjusters/BrightnessContrast.h"

namespace {

HostGradientHandle handle(size_t n) { return reinterpret_cast<HostGradientHandle>((n + 1) * 16); }

tintwell::GradientCache& cacheOf(size_t n) {
  static std::map<size_t, std::unique_ptr<tintwell::GradientCache>> caches;
  auto& c = caches[n];
  if (!c) {
    c = std::make_unique<tintwell::GradientCache>();
    for (size_t i = 0; i < n; ++i) c->add({handle(i), handle(i + n), 0});
  }
  return *c;
}

// Lookups per iteration: all of them up to 10^4; above, a spread sample of that many, so
// that the scan's quadratic total stays measurable.
constexpr size_t kMaxLookups = 10000;

template <bool kIndex>
void lookups(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  tintwell::GradientCache& cache = cacheOf(n);
  const size_t count = std::min(n, kMaxLookups);
  const size_t step = n / count;
  for (auto _ : state) {
    for (size_t k = 0; k < count; ++k) {
      const auto* e = kIndex ? cache.find(handle(k * step)) : cache.findByScan(handle(k * step));
      benchmark::DoNotOptimize(e);
    }
  }
  for (size_t k = 0; k < count; ++k)
    if (cache.find(handle(k * step)) != cache.findByScan(handle(k * step)))
      state.SkipWithError("the index and the scan disagree");
  state.counters["lookups/s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}
void BM_GradientCacheIndex(benchmark::State& s) { lookups<true>(s); }
void BM_GradientCacheScan(benchmark::State& s) { lookups<false>(s); }
void BM_GradientCacheScanAgain(benchmark::State& s) { lookups<false>(s); }

BENCHMARK(BM_GradientCacheIndex)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_GradientCacheScan)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_GradientCacheScanAgain)->Arg(1000)->Arg(10000)->Arg(100000);

// ---- the art walk

qxhost::Host& host() {
  static qxhost::Host* h = [] {
    auto* made = new qxhost::Host;
    gBasicSuite = made->basicSuite();
    std::vector<HostSuiteRow> rows = {
        {HostArtSuite::kName, HostArtSuite::kVersion, hostSuiteSlot(&sAIArt)},
        {HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)},
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)},
        {HostGradientSuite::kName, HostGradientSuite::kVersion, hostSuiteSlot(&sAIGradient)},
        {HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
         hostSuiteSlot(&sAIColorConversion)},
    };
    for (const HostSuiteRow& r : tintwell::adjustSuiteRows()) rows.push_back(r);
    acquireSuiteRows(gBasicSuite, rows);
    qxhost::doc::Model::current().clear();
    return made;
  }();
  return *h;
}

constexpr int kPathsPerGradient = 10;

struct Drawing {
  HostArtHandle root = nullptr;
  explicit Drawing(int paths) {
    host();
    qxhost::doc::Model::current().newDocument("bench", {0, 1000, 1000, 0});
    sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &root);
    HostGradientHandle g = nullptr;
    for (int i = 0; i < paths; ++i) {
      if (i % kPathsPerGradient == 0) sAIGradient->NewGradient(&g);
      HostArtHandle path = nullptr;
      sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnBottom, root, &path);
      HostPathStyle s{};
      s.fillPaint = 1;
      s.fill.color.kind = colorkind::kGradient;
      s.fill.color.c.gradient.gradient = g;
      s.fill.color.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
      sAIPathStyle->SetPathStyle(path, &s);
    }
  }
};

void BM_ArtWalkSharedGradients(benchmark::State& state) {
  static std::map<int64_t, std::unique_ptr<Drawing>> drawings;
  auto& d = drawings[state.range(0)];
  if (!d) d = std::make_unique<Drawing>(static_cast<int>(state.range(0)));
  tintwell::AdjustContext context;
  tintwell::SBrightnessContrast adjuster(context);
  adjuster.brightness = 10.0 / 255.0;
  for (auto _ : state) {
    // Each run starts again from the drawing as it is; the caches are the run's.
    adjuster.beginGo();
    benchmark::DoNotOptimize(adjuster.adjustArt(d->root));
  }
  if (context.gradientCache.size() !=
      static_cast<size_t>((state.range(0) + kPathsPerGradient - 1) / kPathsPerGradient))
    state.SkipWithError("a shared gradient was not rebuilt exactly once");
  state.counters["paths/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
// One walk a repetition; the check below holds the rebuilt gradients to one each.
BENCHMARK(BM_ArtWalkSharedGradients)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
