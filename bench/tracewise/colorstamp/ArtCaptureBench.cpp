// A Dirodava Rido Vod recalculation of a 256-node line lying across 10^3, 10^4 and 10^5
// objects (squares in groups of four, every group under the line's band) in the headless
// host, in one binary (run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true and read the medians):
// - BM_CollectHashSet / BM_CollectList: the capture's choice of art, telling the top-level
//   objects judged already by a hash set or by walking the list of those judged so far (the
//   plain form); both are checked to choose the same art before timing (the binary aborts
//   otherwise). BM_CollectHashSetAgain is the noise floor.
// - BM_Recalculate: the whole recalculation the timer runs: the capture (the art chosen,
//   rasterized in the temporary layer and read) and the sampling of the gradient.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "BenchSuites.h"
#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "host/PaintSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/gradient_from_art/ArtCapture.h"

namespace {

using tracewise::LinePoint;

constexpr double kPage = 2000;

struct Session {
  qxhost::Host host;
  tracewise::RasterCaptureSuites suites;
  std::map<int64_t, qxhost::doc::DocRef> documents;
  Session() {
    host.setCallLogging(false);
    tracewise_bench::acquireOrAbort(host, sAIArt);
    tracewise_bench::acquireOrAbort(host, sAIArtSet);
    tracewise_bench::acquireOrAbort(host, sAIPath);
    tracewise_bench::acquireOrAbort(host, sAIPathStyle);
    tracewise_bench::acquireOrAbort(host, sAIRaster);
    tracewise_bench::acquireOrAbort(host, sAIUndo);
    tracewise_bench::acquireOrAbort(host, sAIColorConversion);
    tracewise_bench::acquireOrAbort(host, suites.layer);
    tracewise_bench::acquireOrAbort(host, suites.flattener);
    tracewise_bench::acquireOrAbort(host, suites.rasterize);
    tracewise_bench::acquireOrAbort(host, suites.blendStyle);
    pluginbase::colorEnvironment().documentColorModel = 1;
  }
  // The document of `n` squares, made once and made current.
  void use(int64_t n) {
    auto& model = qxhost::doc::Model::current();
    auto it = documents.find(n);
    if (it != documents.end()) {
      if (model.setCurrentDocument(it->second) != 0) std::abort();
      return;
    }
    documents[n] = model.newDocument("capture", {0, kPage, kPage, 0});
    const int64_t groups = n / 4;
    const auto side = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(groups))));
    const double cell = kPage / static_cast<double>(side);
    for (int64_t g = 0; g < groups; ++g) {
      HostArtHandle group = nullptr;
      if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group) != 0)
        std::abort();
      const double x0 = static_cast<double>(g % side) * cell,
                   y0 = static_cast<double>(g / side) * cell;
      for (int k = 0; k < 4; ++k) {
        const double x = x0 + (k % 2) * cell / 2, y = y0 + (k / 2) * cell / 2, s = cell / 2.5;
        HostArtHandle a = nullptr;
        if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnBottom, group, &a) != 0)
          std::abort();
        const HostRealPoint corners[4] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
        HostPathSegment segments[4];
        for (int i = 0; i < 4; ++i) segments[i] = {corners[i], corners[i], corners[i], 1};
        sAIPath->SetPathSegmentCount(a, 4);
        sAIPath->SetPathSegments(a, 0, 4, segments);
        sAIPath->SetPathClosed(a, 1);
        HostPathStyle style{};
        HostBool advanced = 0;
        sAIPathStyle->GetPathStyle(a, &style, &advanced);
        style.fillPaint = 1;
        style.fill.color.kind = colorkind::kThree;
        style.fill.color.c.three = {x / kPage, y / kPage, 0.5};
        style.strokePaint = 0;
        sAIPathStyle->SetPathStyle(a, &style);
      }
    }
  }
};

Session& session() {
  static Session* s = new Session;
  return *s;
}

// 256 nodes from the page's lower left to its upper right, zigzagging a little.
std::vector<LinePoint> line() {
  std::vector<LinePoint> out;
  for (int i = 0; i < 256; ++i) {
    const double t = i / 255.0;
    out.push_back({t * kPage, t * kPage + (i % 2 == 0 ? 10.0 : -10.0)});
  }
  return out;
}

void collect(benchmark::State& state, tracewise::JudgedTest test) {
  Session& s = session();
  s.use(state.range(0));
  const HostRealRect band = tracewise::samplingBand(line(), 1);
  const auto hashed = tracewise::collectArtMeetingBand(band, nullptr);
  if (hashed != tracewise::collectArtMeetingBand(band, nullptr, tracewise::JudgedTest::List) ||
      static_cast<int64_t>(hashed.size()) != state.range(0) / 4)
    std::abort();
  for (auto _ : state)
    benchmark::DoNotOptimize(tracewise::collectArtMeetingBand(band, nullptr, test));
  state.counters["objects"] = static_cast<double>(state.range(0));
}
void BM_CollectHashSet(benchmark::State& s) { collect(s, tracewise::JudgedTest::HashSet); }
void BM_CollectHashSetAgain(benchmark::State& s) { collect(s, tracewise::JudgedTest::HashSet); }
void BM_CollectList(benchmark::State& s) { collect(s, tracewise::JudgedTest::List); }

void BM_Recalculate(benchmark::State& state) {
  Session& s = session();
  s.use(state.range(0));
  const std::vector<LinePoint> nodes = line();
  tracewise::SamplingSettings settings;
  settings.documentColorModel = 1;
  for (auto _ : state) {
    tracewise::SamplingRaster raster;
    if (tracewise::captureSamplingRaster(s.suites, nodes, 1, settings, raster) != 0 ||
        raster.empty())
      std::abort();
    tracewise::GradientModel gradient;
    tracewise::sampleGradientFromArt(gradient, raster, nodes, settings);
    benchmark::DoNotOptimize(gradient.stops.data());
  }
  state.counters["objects"] = static_cast<double>(state.range(0));
}

}  // namespace

#define CAPTURE_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_CollectHashSet) CAPTURE_SIZES;
BENCHMARK(BM_CollectHashSetAgain) CAPTURE_SIZES;
BENCHMARK(BM_CollectList) CAPTURE_SIZES;
BENCHMARK(BM_Recalculate) CAPTURE_SIZES;

BENCHMARK_MAIN();
