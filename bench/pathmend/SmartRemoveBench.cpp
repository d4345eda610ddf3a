// Super Smart Remove Points on segment lists at 1, 2, 4 and 8 threads: many traced paths
// of 50 to 200 anchors (one path a worker at a time) and one long path (its runs fitted
// on the workers). Counters: anchors before and after.
#include <benchmark/benchmark.h>

#include <cmath>
#include <mutex>
#include <numbers>
#include <random>
#include <vector>

#include "pathmend/pathops/SuperSmartRemove.h"

namespace {

using pathmend::SegmentRecord;
using pathmend::SmartRemovePath;

// A traced wobbly ring of n anchors with smooth handles and 0.01 pt of noise.
SmartRemovePath tracedRing(std::mt19937& rng, int n, double r) {
  std::uniform_real_distribution<double> noise(-0.01, 0.01), phase(0, 6.28);
  const double p = phase(rng);
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    const double rr = r * (1 + 0.2 * std::sin(3 * a + p));
    pts.emplace_back(rr * std::cos(a) + noise(rng), rr * std::sin(a) + noise(rng));
  }
  SmartRemovePath path;
  path.closed = true;
  for (int i = 0; i < n; ++i) {
    const auto& a = pts[static_cast<size_t>((i + n - 1) % n)];
    const auto& b = pts[static_cast<size_t>((i + 1) % n)];
    const auto& c = pts[static_cast<size_t>(i)];
    const double tx = (b.first - a.first) / 6, ty = (b.second - a.second) / 6;
    path.segments.push_back(
        {c.first, c.second, c.first - tx, c.second - ty, c.first + tx, c.second + ty, false});
  }
  path.initialCount = n;
  return path;
}

std::vector<SmartRemovePath> manyPaths(int count) {
  std::mt19937 rng(41);
  std::uniform_int_distribution<int> anchors(50, 200);
  std::vector<SmartRemovePath> out;
  for (int i = 0; i < count; ++i) out.push_back(tracedRing(rng, anchors(rng), 40));
  return out;
}

void BM_ManyPaths(benchmark::State& st) {
  const std::vector<SmartRemovePath> base = manyPaths(static_cast<int>(st.range(0)));
  std::mutex m;
  long before = 0, after = 0;
  for (const SmartRemovePath& p : base) before += p.anchorCount();
  for (auto _ : st) {
    st.PauseTiming();
    std::vector<SmartRemovePath> items = base;
    st.ResumeTiming();
    pathmend::runSmartRemoveItems(
        items, 20, false, pathmend::SmartRemoveThreads{static_cast<unsigned>(st.range(1)), &m},
        nullptr);
    after = 0;
    for (const SmartRemovePath& p : items) after += p.anchorCount();
  }
  st.counters["before"] = static_cast<double>(before);
  st.counters["after"] = static_cast<double>(after);
}

void BM_OnePath(benchmark::State& st) {
  std::mt19937 rng(43);
  const SmartRemovePath base = tracedRing(rng, static_cast<int>(st.range(0)), 4000);
  std::mutex m;
  long after = 0;
  for (auto _ : st) {
    st.PauseTiming();
    std::vector<SmartRemovePath> items = {base};
    st.ResumeTiming();
    pathmend::runSmartRemoveItems(
        items, 20, false, pathmend::SmartRemoveThreads{static_cast<unsigned>(st.range(1)), &m},
        nullptr);
    after = items.front().anchorCount();
  }
  st.counters["before"] = static_cast<double>(base.anchorCount());
  st.counters["after"] = static_cast<double>(after);
}

BENCHMARK(BM_ManyPaths)
    ->ArgsProduct({{60, 120}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The sizes: 10^4 and 10^5 paths. One pass over 10^5 paths takes minutes at one
// thread, so these rows run one iteration a repetition; choose them with --benchmark_filter.
BENCHMARK(BM_ManyPaths)
    ->Name("BM_ManyPathsLarge")
    ->ArgsProduct({{10000, 100000}, {1, 2, 4, 8}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_OnePath)
    ->ArgsProduct({{32000}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
