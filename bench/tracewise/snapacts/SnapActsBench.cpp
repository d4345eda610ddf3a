// Guide Through Points over n selected anchors on one closed path: each cyclic pair asks
// whether its guide exists, then joins the existing guides. The grid of 0.004 cells beside
// the plain list of the guides made so far, for n = 10^3 to 10^5 (the list only to 10^4: it
// grows with n squared). Both make the same guides (checked before timing). Run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true and take the
// medians; the grid timed twice is the noise floor.
//
// Distribute to Grid with minimum spacing over N objects in C = R = ceil(sqrt N) cells: the
// column widths and row heights in one pass beside a walk over all objects for every
// column and every row (N (C + R)), N = 10^3 to 10^5. Both give the same sizes (checked
// before timing); the pass timed twice is the noise floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "tracewise/snapacts/DistributeToGrid.h"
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

struct GridCase {
  DistributeToGridSettings settings;
  std::vector<HostRealRect> bounds;
};

GridCase gridCase(size_t n) {
  GridCase c;
  c.settings.fixedSpacing = 0;
  const auto side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  c.settings.columnCount = c.settings.rowCount = side;
  std::mt19937 random(5);
  std::uniform_real_distribution<double> size(1, 100);
  c.bounds.resize(n);
  for (HostRealRect& r : c.bounds) r = {0, size(random), size(random), 0};
  return c;
}

double onePass(const GridCase& c) {
  std::vector<double> w, h;
  gridSizes(c.settings, c.bounds, w, h);
  return w.back() + h.back();
}

// The sizes by walking every object for each column and each row.
void perColumnSizes(const GridCase& c, std::vector<double>& w, std::vector<double>& h) {
  w.assign(static_cast<size_t>(c.settings.columnCount), 0);
  h.assign(static_cast<size_t>(c.settings.rowCount), 0);
  for (int32_t i = 0; i < c.settings.columnCount; ++i)
    w[static_cast<size_t>(i)] = maxColumnWidth(i, c.settings, c.bounds) + c.settings.gapDistance;
  for (int32_t j = 0; j < c.settings.rowCount; ++j)
    h[static_cast<size_t>(j)] = maxRowHeight(j, c.settings, c.bounds) + c.settings.gapDistance;
}

double perColumn(const GridCase& c) {
  std::vector<double> w, h;
  perColumnSizes(c, w, h);
  return w.back() + h.back();
}

void checkSameGrid(size_t n) {
  const GridCase c = gridCase(n);
  std::vector<double> w1, h1, w2, h2;
  gridSizes(c.settings, c.bounds, w1, h1);
  perColumnSizes(c, w2, h2);
  if (w1 != w2 || h1 != h2) std::abort();
}

void BM_GridOnePass(benchmark::State& state) {
  const GridCase c = gridCase(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(onePass(c));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_GridOnePassAgain(benchmark::State& state) { BM_GridOnePass(state); }
void BM_GridPerColumn(benchmark::State& state) {
  const GridCase c = gridCase(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(perColumn(c));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_GridOnePass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridOnePassAgain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPerColumn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  for (size_t n : {1000u, 10000u}) checkSame(n);
  for (size_t n : {1000u, 10000u, 100000u}) checkSameGrid(n);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
