// The Rampwright, side by side in one binary (run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true and take the medians; each "Again" row times
// the same thing twice: the noise floor).
// - BM_MapHash / BM_MapList: a stop command's look-ups over N objects sharing G gradients
//   (object i paints gradient i mod G): the old gradient looked up, and a new one recorded
//   when none was made yet, through GradientMap's hash and through a scan of the pairs made
//   so far. Both give the same pairs and the same new gradient for every object (checked).
// - BM_Refresh: gatherRampwrightValues over N targeted squares with linear gradient fills
//   (ten gradients) in the headless host. "Same": every paint alike, so nothing is mixed and
//   the walk visits every object; "Mixed": origins, lengths and angles differ and every
//   tenth object is a radial, of aspect 0.5 and 1 by turns, so whichever end the walk starts
//   from it ends within about twenty objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSuites.h"
#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/gradient_foundry/SelectionScan.h"
#include "tracewise/rampwright/GradientStops.h"
#include "tracewise/rampwright/RampwrightEdits.h"

namespace {

using tracewise::GradientMap;

HostGradientHandle handle(int64_t k) {
  return reinterpret_cast<HostGradientHandle>(static_cast<uintptr_t>(64 * (k + 1)));
}

// The new gradient of every object, in object order.
using Assignment = std::vector<HostGradientHandle>;

void runHash(int64_t n, int64_t g, std::vector<std::array<void*, 2>>& pairs, Assignment& out) {
  static const std::vector<HostGradientStop> kNoStops;
  GradientMap map(pairs);
  map.clear();
  out.clear();
  int64_t made = 0;
  for (int64_t i = 0; i < n; ++i) {
    const HostGradientHandle old = handle(i % g);
    HostGradientHandle fresh = map.newFor(old);
    if (fresh == nullptr) {
      fresh = handle(1000000 + made++);
      map.add(old, fresh, 0, kNoStops);
    }
    out.push_back(fresh);
  }
}

void runList(int64_t n, int64_t g, std::vector<std::array<void*, 2>>& pairs, Assignment& out) {
  pairs.clear();
  out.clear();
  int64_t made = 0;
  for (int64_t i = 0; i < n; ++i) {
    void* old = handle(i % g);
    const auto it = std::find_if(pairs.begin(), pairs.end(),
                                 [&](const std::array<void*, 2>& p) { return p[0] == old; });
    HostGradientHandle fresh = nullptr;
    if (it != pairs.end()) {
      fresh = static_cast<HostGradientHandle>((*it)[1]);
    } else {
      fresh = handle(1000000 + made++);
      pairs.push_back({old, fresh});
    }
    out.push_back(fresh);
  }
}

void mapBench(benchmark::State& state, bool hash) {
  const int64_t n = state.range(0), g = std::min(state.range(1), n);
  std::vector<std::array<void*, 2>> pairs, checkPairs;
  Assignment out, check;
  (hash ? runList : runHash)(n, g, checkPairs, check);
  for (auto _ : state) {
    (hash ? runHash : runList)(n, g, pairs, out);
    benchmark::DoNotOptimize(out.data());
  }
  if (out != check || pairs != checkPairs) state.SkipWithError("the two forms differ");
  state.counters["gradients"] = static_cast<double>(pairs.size());
  state.counters["objects/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
void BM_MapHash(benchmark::State& s) { mapBench(s, true); }
void BM_MapHashAgain(benchmark::State& s) { mapBench(s, true); }
void BM_MapList(benchmark::State& s) { mapBench(s, false); }

// ---- The refresh in the headless host

struct Session {
  qxhost::Host host;
  Session() {
    host.setCallLogging(false);
    tracewise_bench::acquireOrAbort(host, sAIArt);
    tracewise_bench::acquireOrAbort(host, sAIArtSet);
    tracewise_bench::acquireOrAbort(host, sAIArtStyle);
    tracewise_bench::acquireOrAbort(host, sAIArtStyleParser);
    tracewise_bench::acquireOrAbort(host, sAIPathStyle);
    tracewise_bench::acquireOrAbort(host, sAIGradient);
    tracewise_bench::acquireOrAbort(host, sAIDictionary);
    tracewise_bench::acquireOrAbort(host, sAICountedObject);
    tracewise_bench::acquireOrAbort(host, sAICustomColor);
    tracewise_bench::acquireOrAbort(host, sAIColorConversion);
    tracewise_bench::acquireOrAbort(host, sAIPath);
  }
};

Session& session() {
  static Session* s = new Session;
  return *s;
}

HostArtHandle square(double x, double y, double side) {
  HostArtHandle a = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a) != 0) std::abort();
  const HostPathSegment s[4] = {
      {{x, y}, {x, y}, {x, y}, 1},
      {{x + side, y}, {x + side, y}, {x + side, y}, 1},
      {{x + side, y + side}, {x + side, y + side}, {x + side, y + side}, 1},
      {{x, y + side}, {x, y + side}, {x, y + side}, 1}};
  sAIPath->SetPathSegmentCount(a, 4);
  sAIPath->SetPathSegments(a, 0, 4, s);
  sAIPath->SetPathClosed(a, 1);
  return a;
}

struct Drawing {
  tracewise::RampwrightState state;
  Drawing(int64_t n, bool mixed) {
    session();
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument("refresh-" + std::to_string(n), {0, 4000, 4000, 0});
    std::vector<HostGradientHandle> gradients;
    for (int k = 0; k < 10; ++k) {
      HostGradientHandle g = nullptr;
      if (sAIGradient->NewGradient(&g) != 0) std::abort();
      sAIGradient->SetGradientType(g, mixed && k == 1 ? 1 : 0);
      gradients.push_back(g);
    }
    std::vector<HostArtHandle> all;
    for (int64_t i = 0; i < n; ++i) {
      const HostArtHandle a = square(static_cast<double>(i % 200) * 20, (i / 200) % 200 * 20.0, 10);
      HostPathStyle st{};
      HostBool adv = 0;
      sAIPathStyle->GetPathStyle(a, &st, &adv);
      st.fillPaint = 1;
      st.fill.color.kind = colorkind::kGradient;
      HostGradientStyle& gs = st.fill.color.c.gradient;
      gs.gradient = gradients[static_cast<size_t>(i % 10)];
      gs.matrix = {1, 0, 0, mixed && i % 20 == 1 ? 0.5 : 1, 0, 0};
      gs.length = mixed ? 100.0 + static_cast<double>(i) : 100;
      gs.angle = mixed ? static_cast<double>(i % 90) : 0;
      gs.origin = {mixed ? static_cast<double>(i) : 5, mixed ? static_cast<double>(i) : 6};
      st.strokePaint = 0;
      if (sAIPathStyle->SetPathStyle(a, &st) != 0) std::abort();
      all.push_back(a);
    }
    if (sAIArt->ModifyTargetedArtSet(all.data(), static_cast<int32_t>(all.size()),
                                     hostart::kTargetReplace) != 0)
      std::abort();
    tracewise::collectSelectedGradientArt(state);
    if (static_cast<int64_t>(state.gradientArt.size()) != n) std::abort();
  }
};

void refresh(benchmark::State& state, bool mixed) {
  static std::unique_ptr<Drawing> d;
  static int64_t drawn = -1;
  const int64_t key = state.range(0) * 2 + (mixed ? 1 : 0);
  if (!d || drawn != key) {
    d.reset();
    d = std::make_unique<Drawing>(state.range(0), mixed);
    drawn = key;
  }
  tracewise::RampwrightShown shown;
  for (auto _ : state) {
    shown = tracewise::gatherRampwrightValues(d->state);
    benchmark::DoNotOptimize(shown);
  }
  const tracewise::RampwrightState& s = d->state;
  const bool allMixed =
      s.originXMixed && s.originYMixed && s.lengthMixed && s.angleMixed && s.aspectMixed;
  if (!shown.somethingToEdit || allMixed != mixed ||
      (!mixed && (s.originX != 5 || s.originY != 6 || s.length != 100 || s.angle != 0)))
    state.SkipWithError("the refresh showed the wrong values");
  state.counters["objects/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
// The selection scan the refresh follows (collectSelectedGradientArt), over the same
// drawing of paints alike: every square listed once as a target and as gradient art.
void scan(benchmark::State& state) {
  static std::unique_ptr<Drawing> d;
  static int64_t drawn = -1;
  if (!d || drawn != state.range(0)) {
    d.reset();
    d = std::make_unique<Drawing>(state.range(0), false);
    drawn = state.range(0);
  }
  for (auto _ : state) {
    tracewise::collectSelectedGradientArt(d->state);
    benchmark::DoNotOptimize(d->state.gradientArt.data());
  }
  if (static_cast<int64_t>(d->state.targets.size()) != state.range(0) ||
      d->state.gradientArt.size() != d->state.targets.size() || !d->state.fillGradientsMixed)
    state.SkipWithError("the scan listed the wrong art");
  state.counters["objects/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
void BM_SelectionScan(benchmark::State& s) { scan(s); }
void BM_SelectionScanAgain(benchmark::State& s) { scan(s); }

void BM_RefreshSame(benchmark::State& s) { refresh(s, false); }
void BM_RefreshSameAgain(benchmark::State& s) { refresh(s, false); }
void BM_RefreshMixed(benchmark::State& s) { refresh(s, true); }

}  // namespace

#define MAP_SIZES \
  ->ArgsProduct({{1000, 10000, 100000}, {10, 1000, 10000}})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_MapHash) MAP_SIZES;
BENCHMARK(BM_MapHashAgain) MAP_SIZES;
BENCHMARK(BM_MapList) MAP_SIZES;

#define REFRESH_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_RefreshSame) REFRESH_SIZES;
BENCHMARK(BM_RefreshSameAgain) REFRESH_SIZES;
BENCHMARK(BM_RefreshMixed) REFRESH_SIZES;
BENCHMARK(BM_SelectionScan) REFRESH_SIZES;
BENCHMARK(BM_SelectionScanAgain) REFRESH_SIZES;

BENCHMARK_MAIN();
