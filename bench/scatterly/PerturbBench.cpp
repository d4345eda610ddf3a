// Perturb at crinkle 100 with Ignore Grouping over a group of 10,000 small paths in the
// headless host (this process): the grids of 1,024 x 1,024 values are drawn lazily, and
// between paths "DrawnCells" clears only the cells the last path drew, "WholeGrids" both
// whole grids (16 MiB a path). Before timing both must move every anchor alike.
// "DrawnCells/again" is the noise floor. As context, "LibnoiseValueNoise" moves the same
// anchors by libnoise's coherent value noise (two seeds, one per axis, at a frequency of
// about a hundred cells across the drawing) and writes them back through the same host.
#include <benchmark/benchmark.h>

#include <libnoise/noisegen.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchSuiteRows.h"
#include "host/SuiteRow.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "scatterly/effects/Perturb.h"
#include "scatterly/engine/Randomize.h"

namespace {

using scatterly::effects::PerturbParams;

constexpr int kPaths = 10000;

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "scatterly_perturb_bench: %s\n", why);
  std::exit(1);
}

HostArtHandle smallPaths() {
  HostArtHandle group = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group) != 0) fail("group");
  for (int k = 0; k < kPaths; ++k) {
    const double x = 5.0 * (k % 100), y = 5.0 * (k / 100);
    std::vector<HostPathSegment> s;
    for (HostRealPoint p : {HostRealPoint{x, y}, HostRealPoint{x + 3, y},
                            HostRealPoint{x + 3, y + 3}, HostRealPoint{x, y + 3}})
      s.push_back({p, p, p, 1});
    HostArtHandle path = nullptr;
    if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnBottom, group, &path) != 0 ||
        sAIPath->SetPathSegmentCount(path, 4) != 0 ||
        sAIPath->SetPathSegments(path, 0, 4, s.data()) != 0 || sAIPath->SetPathClosed(path, 1))
      fail("drawing");
  }
  return group;
}

std::vector<HostPathSegment> allSegments(HostArtHandle group) {
  std::vector<HostPathSegment> out;
  for (HostArtHandle path : pluginbase::artChildren(group)) {
    HostPathSegment s[4];
    if (sAIPath->GetPathSegments(path, 0, 4, s) != 0) fail("segments");
    out.insert(out.end(), s, s + 4);
  }
  return out;
}

struct World {
  qxhost::Host host;
  boost::random::mt19937 engine;
  HostArtHandle group = nullptr;
  HostArtHandle noiseGroup = nullptr;  // the same drawing for libnoise's moves
  PerturbParams p;
  World() {
    gBasicSuite = host.basicSuite();
    if (acquireSuiteRows(gBasicSuite, scatterlybench::suiteRows()) != 0) fail("suites");
    qxhost::doc::Model::current().newDocument("perturb", {0, 600, 600, 0});
    p.distance = 2;
    p.crinkle = 100;
    p.seed = 11;
    p.ignoregrouping = true;
    host.setCallLogging(false);  // the host's bookkeeping, not the effect's
    HostArtHandle a = smallPaths(), b = smallPaths();
    scatterly::effects::perturbGo(a, p, engine, false);
    scatterly::effects::perturbGo(b, p, engine, true);
    const std::vector<HostPathSegment> sa = allSegments(a), sb = allSegments(b);
    for (size_t i = 0; i < sa.size(); ++i)
      if (sa[i].p.h != sb[i].p.h || sa[i].p.v != sb[i].p.v) fail("the two forms move apart");
    group = a;
    noiseGroup = b;
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

void BM_Perturb(benchmark::State& state, bool wholeGrids) {
  World& w = world();
  for (auto _ : state) scatterly::effects::perturbGo(w.group, w.p, w.engine, wholeGrids);
  state.counters["paths"] = kPaths;
}

// Every path's anchors (and their handles) moved by distance x value noise in [-1, 1].
void BM_LibnoiseValueNoise(benchmark::State& state) {
  World& w = world();
  const double frequency = 100.0 / 600, distance = w.p.distance;
  const std::vector<HostArtHandle> paths = pluginbase::artChildren(w.noiseGroup);
  for (auto _ : state) {
    for (HostArtHandle path : paths) {
      HostPathSegment s[4];
      if (sAIPath->GetPathSegments(path, 0, 4, s) != 0) fail("segments");
      for (HostPathSegment& g : s) {
        const double x = g.p.h * frequency, y = g.p.v * frequency;
        const double dx = distance * noise::ValueCoherentNoise3D(x, y, 0, 11);
        const double dy = distance * noise::ValueCoherentNoise3D(x, y, 0, 12);
        for (HostRealPoint* q : {&g.p, &g.in, &g.out}) q->h += dx, q->v += dy;
      }
      if (sAIPath->SetPathSegments(path, 0, 4, s) != 0) fail("write");
    }
  }
  state.counters["paths"] = kPaths;
}

// The host calls a go makes without the field: the group's paths and their clipping
// attribute, and for every path its type, bounds, segment count, segments read and written
// back unchanged. What Perturb adds to these is its own work.
void BM_PerturbHostCalls(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    qxartkit::ArtList all;
    qxartkit::collectPathArt(w.group, all, false);
    int32_t attr = 0;
    for (HostArtHandle a : all) sAIArt->GetArtUserAttr(a, hostart::kClipMask, &attr);
    std::vector<HostPathSegment> s;
    for (HostArtHandle path : all) {
      HostRealRect r{};
      int16_t type = 0, count = 0;
      sAIArt->GetArtType(path, &type);
      sAIArt->GetArtTransformBounds(path, nullptr, 6, &r);
      if (sAIPath->GetPathSegmentCount(path, &count) != 0) fail("count");
      s.resize(size_t(count));
      if (sAIPath->GetPathSegments(path, 0, count, s.data()) != 0) fail("segments");
      if (sAIPath->SetPathSegments(path, 0, count, s.data()) != 0) fail("write");
    }
    benchmark::DoNotOptimize(attr);
  }
  state.counters["paths"] = kPaths;
}

BENCHMARK_CAPTURE(BM_Perturb, DrawnCells, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Perturb, DrawnCells_again, false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibnoiseValueNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibnoiseValueNoise)
    ->Name("BM_LibnoiseValueNoise/again")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerturbHostCalls)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Perturb, WholeGrids, true)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
