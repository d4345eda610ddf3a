// Trim Open Paths' search for cutting paths: 100 selected open paths among n visible ones
// (n = 10^3 to 10^5), each asking every visible path's bounds (the plain walk) beside a
// Boost.Geometry R-tree over the bounds that hands out only the paths whose boxes meet,
// in their order. Both give the same hits in the same order (checked before timing); the
// R-tree timed twice is the noise floor. Then the crossings of the same piece pairs beside
// lib2geom's: the counts that agree are reported as "agree" (of "pairs"). Run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true and take the
// medians.
#include <benchmark/benchmark.h>

#include <2geom/bezier-curve.h>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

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
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BoxPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<BoxPoint>;
using Entry = std::pair<Box, size_t>;
using Tree = bgi::rtree<Entry, bgi::quadratic<16>>;

constexpr size_t kSelected = 100;

struct Scene {
  std::vector<CuttingPath> paths;  // every visible path
  Tree tree;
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
  std::vector<Entry> entries;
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
    entries.push_back({Box({q.bounds.left, q.bounds.bottom}, {q.bounds.right, q.bounds.top}), i});
    s.paths.push_back(std::move(q));
  }
  s.tree = Tree(entries.begin(), entries.end());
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

// The same with the cutting paths the R-tree hands out for the grown bounds, in order.
std::vector<PieceHits> indexed(Scene& s, size_t selected, twgeom::GeometryContext& context) {
  const HostRealRect b = s.paths[selected].bounds;
  std::vector<Entry> found;
  s.tree.query(
      bgi::intersects(Box({b.left - 0.01, b.bottom - 0.01}, {b.right + 0.01, b.top + 0.01})),
      std::back_inserter(found));
  std::vector<size_t> order;
  for (const Entry& e : found) order.push_back(e.second);
  std::sort(order.begin(), order.end());
  std::vector<CuttingPath> cutters;
  cutters.reserve(order.size());
  for (size_t i : order) {
    cutters.push_back(s.paths[i]);
    cutters.back().self = i == selected;
  }
  return collectPieceHits(s.paths[selected].pieces, b, cutters, context);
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
  for (size_t i = 0; i < kSelected; ++i) {
    const auto a = walk(s, i, context), b = indexed(s, i, context);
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
void BM_TrimRTree(benchmark::State& state) {
  Scene& s = sceneOf(static_cast<size_t>(state.range(0)));
  twgeom::GeometryContext context;
  for (auto _ : state)
    for (size_t i = 0; i < kSelected; ++i) benchmark::DoNotOptimize(indexed(s, i, context));
}
void BM_TrimRTreeAgain(benchmark::State& state) { BM_TrimRTree(state); }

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
BENCHMARK(BM_TrimRTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrimRTreeAgain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossingsOwn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossingsOwnAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossingsLib2geom)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
