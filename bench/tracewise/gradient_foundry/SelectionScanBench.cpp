// The shared selection scan (collectSelectedGradientArt) over 10^3, 10^4 and 10^5 targeted
// squares with gradient fills, half of them sharing one gradient and the others one each:
// the "already listed" tests as hash sets beside the plain form's scans of the lists,
// interleaved in one binary (run with --benchmark_repetitions=5 or more and the median; the
// hashed scan against itself is the noise floor). Both give the same lists (checked before
// timing; the tests compare them case by case: tests/tracewise/gradient_foundry/
// SelectionScanTest.cpp).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "GradientTriangles.h"
#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/gradient_foundry/SelectionScan.h"

namespace {

using tracewise::RampwrightState;

struct Drawing {
  qxhost::Host host;

  template <class Suite>
  void take(const Suite*& pointer, const char* name = Suite::kName,
            int32_t version = Suite::kVersion) {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(name, version, &p) != 0) std::abort();
    pointer = static_cast<const Suite*>(p);
  }
  HostGradientHandle newGradient() {
    HostGradientHandle g = nullptr;
    if (sAIGradient->NewGradient(&g) != 0) std::abort();
    return g;
  }

  explicit Drawing(int64_t n) {
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument("scan", {0, 40000, 40000, 0});
    take(sAIArt);
    take(sAIArtSet);
    take(sAIPath);
    take(sAIPathStyle);
    take(sAIArtStyle);
    take(sAIArtStyleParser);
    take(sAIGradient);
    take(sAIDictionary);
    take(sAICountedObject);
    take(sAICustomColor);
    take(sAIColorConversion);
    const HostGradientHandle shared = newGradient();
    for (int64_t i = 0; i < n; ++i) {
      HostArtHandle a =
          tracewise_bench::newGradientTriangle(i, i % 2 == 0 ? shared : newGradient());
      sAIArt->SetArtUserAttr(a, hostart::kTargeted, hostart::kTargeted);
    }
  }
};

// One drawing at a time (the host keeps one document model).
Drawing& drawing(int64_t n) {
  static std::unique_ptr<Drawing> d;
  static int64_t made = -1;
  if (made != n) {
    d.reset();
    d = std::make_unique<Drawing>(n);
    made = n;
  }
  return *d;
}

void scan(benchmark::State& state, bool listScans) {
  const int64_t n = state.range(0);
  drawing(n);
  RampwrightState hashed, plain;
  tracewise::collectSelectedGradientArt(hashed, false);
  tracewise::collectSelectedGradientArt(plain, true);
  if (hashed.targets != plain.targets || hashed.gradientArt != plain.gradientArt ||
      hashed.targets.size() != static_cast<size_t>(n) || !hashed.fillGradientsMixed)
    state.SkipWithError("the two scans differ");
  RampwrightState st;
  for (auto _ : state) {
    tracewise::collectSelectedGradientArt(st, listScans);
    benchmark::DoNotOptimize(st.gradientArt.data());
  }
  state.counters["objects/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
void BM_ScanHashed(benchmark::State& s) { scan(s, false); }
void BM_ScanHashedAgain(benchmark::State& s) { scan(s, false); }
void BM_ScanListScans(benchmark::State& s) { scan(s, true); }

}  // namespace

BENCHMARK(BM_ScanHashed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanHashedAgain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanListScans)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
