// Trim Open Paths' search for cutting paths: 100 selected open paths among n visible ones
// (n = 10^3 to 10^5). The shipped search (CuttingPathIndex, built once from every visible
// path as the command does, then asked for each selected path) beside the plain walk that
// tests every visible path's bounds for every selected one. Both give the same hits in the
// same order (checked before timing); the shipped search timed twice is the noise floor.
// Then the crossings of the same piece pairs beside lib2geom's: the counts that agree are
// reported as "agree" (of "pairs"). Run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true and take the medians.
#include <benchmark/benchmark.h>

#include <2geom/bezier-curve.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "tracewise/geometry/SegmentPairs.h"
#include "tracewise/snapacts/TrimOpenPaths.h"

namespace {

using namespace tracewise::snapacts;

constexpr size_t kSelected = 100;

struct Scene {
  std::vector<CuttingPath> paths;  // every visible path
};

HostRealRect boundsOf(const std::vector<CubicBezier>& pieces) {
  HostRealRect r{pieces[0].p0.x, pieces[0].p0.y, pieces[0].p0.x, pieces[0].p0.y};
  for (const CubicBezier& c : pieces)
    for (const GeomPoint& p : {c.p0, c.p1, c.p2, c.p3}) {
      r.left = std::min(r.left, p.x);
      r.right = std::max(r.right, p.x);
      r.bottom = std::min(r.bottom, p.y);
      r.top = std::max(r.top, p.y);
    }
  return r;
}

// Short curved open paths of two pieces spread over a square whose side grows with n, so
// that a path meets about as many others at every n.
Scene scene(size_t n) {
  std::mt19937 random(7);
  const double side = 40 * std::sqrt(static_cast<double>(n));
  std::uniform_real_distribution<double> place(0, side), step(-25, 25);
  Scene s;
  for (size_t i = 0; i < n; ++i) {
    GeomPoint a{place(random), place(random)};
    std::vector<CubicBezier> pieces;
    for (int k = 0; k < 2; ++k) {
      const GeomPoint b{a.x + step(random), a.y + step(random)};
      const GeomPoint c{a.x + step(random), a.y + step(random)};
      const GeomPoint d{a.x + step(random), a.y + step(random)};
      pieces.emplace_back(a, b, c, d);
      a = d;
    }
    CuttingPath q;
    q.pieces = std::move(pieces);
    q.anchorCount = 3;
    q.bounds = boundsOf(q.pieces);
    s.paths.push_back(std::move(q));
  }
  return s;
}

// The selected path's hits with the walk over every visible path.
std::vector<PieceHits> walk(Scene& s, size_t selected, twgeom::GeometryContext& context) {
  CuttingPath& self = s.paths[selected];
  self.self = true;
  std::vector<PieceHits> out = collectPieceHits(self.pieces, self.bounds, s.paths, context);
  self.self = false;
  return out;
}

// The shipped search: the index made once from every visible path, then each selected
// path's hits (the command makes it once per run).
std::vector<PieceHits> indexed(const CuttingPathIndex& index, size_t selected,
                               twgeom::GeometryContext& context) {
  const CuttingPath& self = index.paths()[selected];
  return index.hitsOf(self.pieces, self.bounds, selected, context);
}

bool same(const std::vector<PieceHits>& a, const std::vector<PieceHits>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].piece != b[i].piece || a[i].parameters != b[i].parameters) return false;
  return true;
}

Scene& sceneOf(size_t n) {
  static std::map<size_t, std::unique_ptr<Scene>> made;
  if (auto it = made.find(n); it != made.end()) return *it->second;
  Scene& s = *(made[n] = std::make_unique<Scene>(scene(n)));
  twgeom::GeometryContext context;
  size_t hits = 0;
  const CuttingPathIndex index(s.paths);
  for (size_t i = 0; i < kSelected; ++i) {
    const auto a = walk(s, i, context), b = indexed(index, i, context);
    if (!same(a, b)) std::abort();
    hits += a.size();
  }
  if (hits == 0) std::abort();  // the paths must meet
  return s;
}

void BM_TrimBoundsWalk(benchmark::State& state) {
  Scene& s = sceneOf(static_cast<size_t>(state.range(0)));
  twgeom::GeometryContext context;
  for (auto _ : state)
    for (size_t i = 0; i < kSelected; ++i) benchmark::DoNotOptimize(walk(s, i, context));
}
// The command's search: the index built from the visible paths, then 100 selected paths.
void BM_TrimShipped(benchmark::State& state) {
  Scene& s = sceneOf(static_cast<size_t>(state.range(0)));
  twgeom::GeometryContext context;
  for (auto _ : state) {
    const CuttingPathIndex index(s.paths);
    for (size_t i = 0; i < kSelected; ++i) benchmark::DoNotOptimize(indexed(index, i, context));
  }
}
void BM_TrimShippedAgain(benchmark::State& state) { BM_TrimShipped(state); }

// The piece pairs whose control boxes meet, between the selected paths and all others.
std::vector<std::pair<CubicBezier, CubicBezier>> crossingPairs() {
  Scene& s = sceneOf(10000);
  std::vector<std::pair<CubicBezier, CubicBezier>> pairs;
  for (size_t i = 0; i < kSelected; ++i)
    for (size_t j = 0; j < s.paths.size(); ++j) {
      if (i == j) continue;
      for (const CubicBezier& a : s.paths[i].pieces)
        for (const CubicBezier& b : s.paths[j].pieces)
          if (boxesMeet(boundsOf({a}), boundsOf({b}))) pairs.push_back({a, b});
    }
  return pairs;
}

Geom::CubicBezier peer(const CubicBezier& c) {
  return Geom::CubicBezier(Geom::Point(c.p0.x, c.p0.y), Geom::Point(c.p1.x, c.p1.y),
                           Geom::Point(c.p2.x, c.p2.y), Geom::Point(c.p3.x, c.p3.y));
}

void BM_CrossingsOwn(benchmark::State& state) {
  static const auto pairs = crossingPairs();
  twgeom::GeometryContext context;
  for (auto _ : state)
    for (const auto& [a, b] : pairs) {
      twgeom::intersectWith(a, b, false, context);
      benchmark::DoNotOptimize(context.intersections.count);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
}
void BM_CrossingsOwnAgain(benchmark::State& state) { BM_CrossingsOwn(state); }
void BM_CrossingsLib2geom(benchmark::State& state) {
  static const auto pairs = crossingPairs();
  std::vector<std::pair<Geom::CubicBezier, Geom::CubicBezier>> curves;
  for (const auto& [a, b] : pairs) curves.emplace_back(peer(a), peer(b));
  for (auto _ : state)
    for (const auto& [a, b] : curves) benchmark::DoNotOptimize(a.intersect(b).size());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
  // How often the two agree on the number of crossings.
  twgeom::GeometryContext context;
  size_t agree = 0;
  for (size_t k = 0; k < pairs.size(); ++k) {
    twgeom::intersectWith(pairs[k].first, pairs[k].second, false, context);
    agree += static_cast<size_t>(context.intersections.count) ==
                     curves[k].first.intersect(curves[k].second).size()
                 ? 1
                 : 0;
  }
  state.counters["pairs"] = static_cast<double>(pairs.size());
  state.counters["agree"] = static_cast<double>(agree);
}

}  // namespace

BENCHMARK(BM_TrimBoundsWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrimShipped)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrimShippedAgain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossingsOwn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossingsOwnAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossingsLib2geom)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
