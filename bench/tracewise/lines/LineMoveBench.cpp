// One cursor move of TracewiseNeo's line tools between two closed outlines of 200 curved
// segments each: the common normal (Perpendicular Line) and the common tangent (Tangent
// Line) nearest the start point and the cursor's point, chosen with the segment pairs
// pruned by their boxes, beside listing every pair's lines and taking the nearest, in one
// binary (run with --benchmark_repetitions=5 or more and the median; the full list timed
// twice is the noise floor). Counter: the share of moves whose two answers agree (the
// tests check them equal on random documents).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "BenchSuites.h"
#include "host/HostUISuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/tools/LineGeometry.h"

namespace {

using namespace tracewise;

constexpr int kSegments = 200;
constexpr int kMoves = 16;

struct Drawing {
  qxhost::Host host;
  HostArtHandle first = nullptr, second = nullptr;
  std::vector<HostRealPoint> starts, cursors;


  // A wavy closed outline about (cx, cy): radius r + w sin(9θ), smooth anchors with
  // handles along the tangent a third of the step long.
  HostArtHandle outline(double cx, double cy, double r, double w) {
    std::vector<HostPathSegment> s;
    const double step = 2 * std::numbers::pi / kSegments;
    for (int i = 0; i < kSegments; ++i) {
      const double a = i * step, rr = r + w * std::sin(9 * a), dr = 9 * w * std::cos(9 * a);
      const HostRealPoint p{cx + rr * std::cos(a), cy + rr * std::sin(a)};
      const HostRealPoint d{(dr * std::cos(a) - rr * std::sin(a)) * step / 3,
                            (dr * std::sin(a) + rr * std::cos(a)) * step / 3};
      s.push_back({p, {p.h - d.h, p.v - d.v}, {p.h + d.h, p.v + d.v}, 0});
    }
    HostArtHandle art = nullptr;
    sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &art);
    sAIPath->SetPathSegmentCount(art, static_cast<int16_t>(s.size()));
    sAIPath->SetPathSegments(art, 0, static_cast<int16_t>(s.size()), s.data());
    sAIPath->SetPathClosed(art, true);
    return art;
  }

  Drawing() {
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument("bench", {0, 1000, 1000, 0});
    tracewise_bench::acquireOrAbort(host, sAIArt);
    tracewise_bench::acquireOrAbort(host, sAIPath);
    first = outline(300, 500, 150, 12);
    second = outline(700, 500, 160, 10);
    for (int k = 0; k < kMoves; ++k) {
      const double a = 2 * std::numbers::pi * k / kMoves;
      starts.push_back({300 + 150 * std::cos(a), 500 + 150 * std::sin(a)});
      cursors.push_back({700 - 160 * std::cos(a), 500 + 160 * std::sin(a)});
    }
  }
};

Drawing& drawing() {
  static Drawing d;
  return d;
}

// The line of one move by either method.
LineCandidate chooseLine(const Drawing& d, bool tangent, bool pruned, const HostRealPoint& a,
                         const HostRealPoint& b, twgeom::GeometryContext& context) {
  LineCandidate got;
  if (pruned) {
    if (tangent) chooseTangentLine(d.first, d.second, a, b, context, got);
    else choosePerpendicularLine(d.first, 0, 0.5, d.second, a, b, context, got);
    return got;
  }
  std::vector<LineCandidate> list;
  if (tangent) tangentLineCandidates(d.first, d.second, context, list);
  else perpendicularLineCandidates(d.first, 0, 0.5, d.second, context, list);
  const int k = chooseNearestCandidate(list, a, b);
  if (k >= 0) got = list[static_cast<size_t>(k)];
  return got;
}

void move(benchmark::State& state, bool tangent, bool pruned) {
  Drawing& d = drawing();
  twgeom::GeometryContext context, check;
  size_t i = 0, agree = 0, count = 0;
  for (auto _ : state) {
    const HostRealPoint &a = d.starts[i % kMoves], &b = d.cursors[i % kMoves];
    ++i;
    const LineCandidate got = chooseLine(d, tangent, pruned, a, b, context);
    benchmark::DoNotOptimize(got);
    state.PauseTiming();
    // The other method's answer for the same move.
    const LineCandidate other = chooseLine(d, tangent, !pruned, a, b, check);
    agree += other.startT == got.startT && other.endT == got.endT &&
             other.startSegment == got.startSegment && other.endSegment == got.endSegment;
    ++count;
    state.ResumeTiming();
  }
  state.counters["agree"] = static_cast<double>(agree) / static_cast<double>(count);
}

void BM_NormalFullList(benchmark::State& s) { move(s, false, false); }
void BM_NormalPruned(benchmark::State& s) { move(s, false, true); }
void BM_TangentFullList(benchmark::State& s) { move(s, true, false); }
void BM_TangentPruned(benchmark::State& s) { move(s, true, true); }

BENCHMARK(BM_NormalFullList)->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(BM_NormalFullList)
    ->Name("BM_NormalFullListAgain")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);
BENCHMARK(BM_NormalPruned)->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(BM_TangentFullList)->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(BM_TangentFullList)
    ->Name("BM_TangentFullListAgain")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);
BENCHMARK(BM_TangentPruned)->Unit(benchmark::kMillisecond)->Iterations(16);

}  // namespace

BENCHMARK_MAIN();
