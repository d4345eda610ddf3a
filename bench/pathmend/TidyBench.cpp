// Align Close Points, Axis-Align Paths and Rejoin Paths over 10^3 to 10^5 short paths, the
// candidates found by the R-tree of the paths' boxes and by the walk over every box (the walk
// only up to 10^4: it grows with the square of the count). Documents: paths of two to four
// anchors at a constant density, scattered over one square, or clustered in squares of 50
// paths each, with ends on a grid and jittered below the tolerances so that many meet.
// The tree is timed twice: the two rows' ratio is the run's noise floor. Counters: the
// operation's result (the same for both searches) and the paths.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "pathmend/pathops/PathRejoin.h"
#include "pathmend/pathops/PathTidying.h"

namespace {

using pathmend::CandidateSearch;
using pathmend::SegmentRecord;
using pathmend::TidyPath;

SegmentRecord corner(double x, double y) { return {x, y, x, y, x, y, true}; }

std::vector<TidyPath> document(int count, bool clustered) {
  std::mt19937 rng(static_cast<unsigned>(count) * 2 + (clustered ? 1 : 0));
  std::uniform_real_distribution<double> unit(0, 1), near(-0.004, 0.004), tilt(-0.02, 0.02);
  // About one path per 100 square points either way; a cluster is 50 paths in 70 × 70.
  const double side = std::sqrt(count * 100.0);
  const int clusters = (std::max)(1, count / 50);
  std::vector<std::pair<double, double>> centres;
  for (int c = 0; c < clusters; ++c)
    centres.emplace_back(unit(rng) * side * 3, unit(rng) * side * 3);
  std::vector<TidyPath> paths(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    double x, y;
    if (clustered) {
      const auto& c = centres[static_cast<size_t>(i % clusters)];
      x = c.first + unit(rng) * 70, y = c.second + unit(rng) * 70;
    } else {
      x = unit(rng) * side, y = unit(rng) * side;
    }
    x = std::round(x / 5) * 5 + near(rng);
    y = std::round(y / 5) * 5 + near(rng);
    TidyPath& p = paths[static_cast<size_t>(i)];
    const int n = 2 + static_cast<int>(rng() % 3);
    for (int k = 0; k < n; ++k) {
      p.segments.push_back(corner(x, y));
      if (rng() % 2) x += 5, y += tilt(rng);
      else y += 5, x += tilt(rng);
      x += near(rng);
    }
  }
  return paths;
}

const std::vector<TidyPath>& cached(int count, bool clustered) {
  static std::vector<TidyPath> docs[2][6];
  const int exponent = static_cast<int>(std::lround(std::log10(count)));
  std::vector<TidyPath>& d = docs[clustered ? 1 : 0][exponent];
  if (d.empty()) d = document(count, clustered);
  return d;
}

// 0 the tree, 1 the walk, 2 the tree again (the run's noise floor).
CandidateSearch searchOf(int64_t v) {
  return v == 1 ? CandidateSearch::walk : CandidateSearch::rtree;
}

void BM_AlignClosePoints(benchmark::State& state) {
  const auto& base = cached(static_cast<int>(state.range(0)), state.range(1) != 0);
  std::vector<pathmend::TidyFinding> findings;
  int32_t result = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<TidyPath> paths = base;
    state.ResumeTiming();
    result =
        pathmend::alignClosePointsIn(paths, 0.01, 1, false, findings, {}, searchOf(state.range(2)));
    benchmark::DoNotOptimize(result);
  }
  state.counters["result"] = result;
  state.counters["paths"] = static_cast<double>(base.size());
}

void BM_AxisAlignPaths(benchmark::State& state) {
  const auto& base = cached(static_cast<int>(state.range(0)), state.range(1) != 0);
  std::vector<pathmend::TidyFinding> findings;
  int32_t result = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<TidyPath> paths = base;
    state.ResumeTiming();
    result = pathmend::axisAlignPathsIn(paths, 0.5 * 0.017453292519943295, 0.01, 1, false, findings,
                                        searchOf(state.range(2)));
    benchmark::DoNotOptimize(result);
  }
  state.counters["result"] = result;
  state.counters["paths"] = static_cast<double>(base.size());
}

void BM_RejoinPaths(benchmark::State& state) {
  const auto& base = cached(static_cast<int>(state.range(0)), state.range(1) != 0);
  std::vector<pathmend::RejoinEntry> entries;
  for (const TidyPath& p : base) {
    pathmend::RejoinEntry e;
    e.segments = p.segments;
    entries.push_back(e);
  }
  int32_t result = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<pathmend::RejoinEntry> work = entries;
    state.ResumeTiming();
    result = pathmend::rejoinEntries(work, {0.1, 1, false, true}, searchOf(state.range(2)));
    benchmark::DoNotOptimize(result);
  }
  state.counters["result"] = result;
  state.counters["paths"] = static_cast<double>(base.size());
}

// count, clustered, search (0 the tree, 1 the walk, 2 the tree again).
void sizes(benchmark::internal::Benchmark* b) {
  for (int clustered : {0, 1}) {
    for (int count : {1000, 10000, 100000}) {
      b->Args({count, clustered, 0});
      b->Args({count, clustered, 2});
      if (count <= 10000) b->Args({count, clustered, 1});
    }
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_AlignClosePoints)->Apply(sizes);
BENCHMARK(BM_AxisAlignPaths)->Apply(sizes);
BENCHMARK(BM_RejoinPaths)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
