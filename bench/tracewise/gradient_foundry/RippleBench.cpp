// One ripple step of a drag (rippleUnselectedStops) on 2 to 32,767 stops with two selected
// stops near the start moved right: the unselected stops' nearest selected neighbours taken
// from two passes over the stops' order before the drag (`BM_RippleIndexed`), beside a search
// from every stop along that order (`BM_RippleSearch`, timed twice: `BM_RippleSearchAgain`
// is the noise floor). Both must move the stops alike (checked once before timing). Run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true and take medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tracewise/gradient_foundry/RampEditing.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;

GradientModel ramp(int n) {
  GradientModel g;
  for (int i = 0; i < n; ++i) {
    GradientStop s;
    s.reset();
    s.rampPoint = s.startRampPoint = n == 1 ? 0 : 1000.0 * i / (n - 1);
    s.orderIndex = static_cast<uint64_t>(i);
    s.selected = n > 2 && (i == 1 || i == 2);
    if (s.selected) s.rampPoint += 0.25 * (1000.0 / (n - 1));
    g.stops.push_back(s);
  }
  return g;
}

// The search from every stop: back and forth along the order to the nearest selected stop.
void rippleBySearch(GradientModel& edited, const GradientModel& beforeDrag) {
  const size_t n = beforeDrag.stops.size();
  std::vector<int> byOrder(n, -1);
  for (size_t i = 0; i < edited.stops.size(); ++i)
    if (edited.stops[i].orderIndex < n) byOrder[edited.stops[i].orderIndex] = static_cast<int>(i);
  for (GradientStop& stop : edited.stops) {
    if (stop.selected || stop.startRampPoint == 0 || stop.startRampPoint == 1000) continue;
    double g = 0, f = 0, h = 1000, o = 1000;
    const auto order = static_cast<int64_t>(stop.orderIndex);
    for (int64_t k = std::min<int64_t>(order, static_cast<int64_t>(n)) - 1; k >= 0; --k) {
      const int i = byOrder[static_cast<size_t>(k)];
      if (i >= 0 && edited.stops[static_cast<size_t>(i)].selected) {
        g = edited.stops[static_cast<size_t>(i)].startRampPoint;
        f = edited.stops[static_cast<size_t>(i)].rampPoint;
        break;
      }
    }
    for (int64_t k = order + 1; k < static_cast<int64_t>(n); ++k) {
      const int i = byOrder[static_cast<size_t>(k)];
      if (i >= 0 && edited.stops[static_cast<size_t>(i)].selected) {
        h = edited.stops[static_cast<size_t>(i)].startRampPoint;
        o = edited.stops[static_cast<size_t>(i)].rampPoint;
        break;
      }
    }
    if (f != o && h != g) stop.rampPoint = (stop.startRampPoint - g) / (h - g) * (o - f) + f;
    else stop.rampPoint = f;
  }
}

void sameStops(int n) {
  const GradientModel start = ramp(n);
  GradientModel a = start, b = start;
  tracewise::rippleUnselectedStops(a, start);
  rippleBySearch(b, start);
  for (size_t i = 0; i < a.stops.size(); ++i)
    if (a.stops[i].rampPoint != b.stops[i].rampPoint) {
      std::fprintf(stderr, "the two ripples differ at stop %zu of %d\n", i, n);
      std::abort();
    }
}

void run(benchmark::State& state, bool indexed) {
  const int n = static_cast<int>(state.range(0));
  sameStops(n);
  const GradientModel start = ramp(n);
  GradientModel g = start;
  for (auto _ : state) {
    if (indexed) tracewise::rippleUnselectedStops(g, start);
    else rippleBySearch(g, start);
    benchmark::DoNotOptimize(g.stops.data());
  }
}

void BM_RippleIndexed(benchmark::State& state) { run(state, true); }
void BM_RippleSearch(benchmark::State& state) { run(state, false); }
void BM_RippleSearchAgain(benchmark::State& state) { run(state, false); }

}  // namespace

BENCHMARK(BM_RippleIndexed)->Arg(2)->Arg(100)->Arg(1000)->Arg(10000)->Arg(32767);
BENCHMARK(BM_RippleSearch)->Arg(2)->Arg(100)->Arg(1000)->Arg(10000)->Arg(32767);
BENCHMARK(BM_RippleSearchAgain)->Arg(2)->Arg(100)->Arg(1000)->Arg(10000)->Arg(32767);
BENCHMARK_MAIN();
