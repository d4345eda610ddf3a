// Guide Through Points over n selected anchors on one closed path: each cyclic pair asks
// whether its guide exists, then joins the existing guides. The grid of 0.004 cells beside
// the plain list of the guides made so far, for n = 10^3 to 10^5 (the list only to 10^4: it
// grows with n squared). Both make the same guides (checked before timing). Run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true and take the
// medians; the grid timed twice is the noise floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "tracewise/snapacts/GuideThroughPoints.h"

namespace {

using namespace tracewise::snapacts;

const HostRealRect kCanvas{-1000, 1000, 1000, -1000};

std::vector<HostRealPoint> anchors(size_t n) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(-900, 900);
  std::vector<HostRealPoint> out(n);
  for (HostRealPoint& p : out) p = {place(random), place(random)};
  return out;
}

size_t withList(const std::vector<HostRealPoint>& x) {
  std::vector<GuideLine> guides;
  for (size_t k = 0; k < x.size(); ++k) {
    const auto g = makeGuideThroughPoints(x[k], x[(k + 1) % x.size()], kCanvas);
    if (g && !guideExists(*g, guides)) guides.push_back(*g);
  }
  return guides.size();
}

size_t withGrid(const std::vector<HostRealPoint>& x) {
  GuideIndex guides;
  for (size_t k = 0; k < x.size(); ++k) {
    const auto g = makeGuideThroughPoints(x[k], x[(k + 1) % x.size()], kCanvas);
    if (g && !guides.exists(*g)) guides.add(*g);
  }
  return guides.size();
}

void checkSame(size_t n) {
  const auto x = anchors(n);
  if (withList(x) != withGrid(x)) std::abort();
}

void BM_GuidesGrid(benchmark::State& state) {
  const auto x = anchors(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(withGrid(x));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_GuidesGridAgain(benchmark::State& state) { BM_GuidesGrid(state); }
void BM_GuidesList(benchmark::State& state) {
  const auto x = anchors(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(withList(x));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_GuidesGrid)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuidesGridAgain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuidesList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (size_t n : {1000u, 10000u}) checkSame(n);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
