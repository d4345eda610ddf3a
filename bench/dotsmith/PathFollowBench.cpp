// Symbol Stipple's path following: for every site, the nearest of 100 candidate paths of
// 50 curved segments each (a random walk over a 1,000-point square, seed 3), at 1,000 and
// 10,000 sites. "Literal" tries every candidate for every site in list order, as the
// placement's loop reads; "Indexed" asks the effect's index (an R-tree of the segments'
// control boxes, built once a run and counted in its time) and tries only candidates
// within reach. Before timing, both are run over every site and must name the same winner
// with the same distance and parameter. "LiteralAgain" is the literal loop once more: the
// noise floor. Runs in the headless host in this process (the paths are host art).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "dotsmith/symbols/NearestPathIndex.h"
#include "dotsmith/symbols/NearestPoint.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

using namespace dotsmith;

constexpr double kFar = 9999999.0;

struct World {
  qxhost::Host host;
  std::vector<HostArtHandle> paths;
  std::vector<HostRealPoint> sites;
  World() {
    const void* p = nullptr;
    host.basicSuite()->AcquireSuite(HostArtSuite::kName, HostArtSuite::kVersion, &p);
    sAIArt = static_cast<const HostArtSuite*>(p);
    host.basicSuite()->AcquireSuite(HostPathSuite::kName, HostPathSuite::kVersion, &p);
    sAIPath = static_cast<const HostPathSuite*>(p);
    qxhost::doc::Model::current().newDocument("paths", {0, 1000, 1000, 0});
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> coord(0, 1000), step(-25, 25);
    for (int k = 0; k < 100; ++k) {
      std::vector<HostPathSegment> anchors;
      HostRealPoint at{coord(gen), coord(gen)};
      for (int i = 0; i <= 50; ++i) {
        at = {at.h + step(gen), at.v + step(gen)};
        anchors.push_back({at,
                           {at.h + step(gen) / 2, at.v + step(gen) / 2},
                           {at.h + step(gen) / 2, at.v + step(gen) / 2},
                           0});
      }
      HostArtHandle a = nullptr;
      sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
      sAIPath->SetPathSegmentCount(a, static_cast<int16_t>(anchors.size()));
      sAIPath->SetPathSegments(a, 0, static_cast<int16_t>(anchors.size()), anchors.data());
      sAIPath->SetPathClosed(a, 0);
      paths.push_back(a);
    }
    for (int i = 0; i < 10000; ++i) sites.push_back({coord(gen), coord(gen)});
  }
};

World& world() {
  static World w;
  return w;
}

struct Answer {
  int winner = -1;
  double distance = 0, parameter = 0;
  bool operator==(const Answer&) const = default;
};

Answer literal(const World& w, HostRealPoint q, ClosestCandidates& scratch) {
  Answer a;
  double best = kFar;
  for (size_t k = 0; k < w.paths.size(); ++k) {
    HostRealPoint at{};
    double t = 0;
    const double d = nearestPointOnPath(w.paths[k], q, at, t, scratch);
    if (d < best) best = d, a.parameter = t, a.winner = static_cast<int>(k);
  }
  a.distance = best;
  return a;
}

void checkSameWinners() {
  World& w = world();
  const NearestPathIndex index(w.paths);
  ClosestCandidates scratch;
  for (const HostRealPoint& q : w.sites) {
    Answer b;
    b.winner = index.nearest(q, kFar, b.distance, b.parameter, scratch);
    if (b.winner < 0) b.distance = kFar;
    if (!(literal(w, q, scratch) == b)) {
      std::fprintf(stderr, "the indexed search named another winner at (%g, %g)\n", q.h, q.v);
      std::exit(1);
    }
  }
}

void runLiteral(benchmark::State& state) {
  World& w = world();
  const auto n = static_cast<size_t>(state.range(0));
  ClosestCandidates scratch;
  for (auto _ : state)
    for (size_t i = 0; i < n; ++i) benchmark::DoNotOptimize(literal(w, w.sites[i], scratch));
  state.counters["sites"] = static_cast<double>(n);
}

void Literal(benchmark::State& state) { runLiteral(state); }
void LiteralAgain(benchmark::State& state) { runLiteral(state); }

void Indexed(benchmark::State& state) {
  World& w = world();
  const auto n = static_cast<size_t>(state.range(0));
  ClosestCandidates scratch;
  for (auto _ : state) {
    const NearestPathIndex index(w.paths);
    for (size_t i = 0; i < n; ++i) {
      double d = 0, t = 0;
      benchmark::DoNotOptimize(index.nearest(w.sites[i], kFar, d, t, scratch));
    }
  }
  state.counters["sites"] = static_cast<double>(n);
}

BENCHMARK(Literal)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Indexed)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LiteralAgain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  checkSameWinners();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
