// Super Smart Remove Points on segment lists at 1, 2, 4 and 8 threads: many traced paths
// of 50 to 200 anchors (one path a worker at a time) and one long path (its runs fitted
// on the workers). Counters: anchors before and after. Beside them, on one thread, 100
// traced outlines of 100 anchors each thinned, and lib2geom's bezier_fit_cubic_full of the
// same anchors to the error the thinning left (the largest distance of an anchor from the
// thinned outline), run twice under two names for the noise floor.
#include <2geom/bezier-utils.h>
#include <2geom/point.h>
#include <benchmark/benchmark.h>

#include <algorithm>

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

// The distance from p to the outline, sampled at 64 points a segment.
double distanceToOutline(double px, double py, const SmartRemovePath& path) {
  double best = INFINITY;
  const size_t n = path.segments.size();
  for (size_t i = 0; i < n; ++i) {
    const SegmentRecord &a = path.segments[i], &b = path.segments[(i + 1) % n];
    for (int k = 0; k <= 64; ++k) {
      const double t = k / 64.0, u = 1 - t;
      const double x =
          u * u * u * a.x + 3 * u * u * t * a.outX + 3 * u * t * t * b.inX + t * t * t * b.x;
      const double y =
          u * u * u * a.y + 3 * u * u * t * a.outY + 3 * u * t * t * b.inY + t * t * t * b.y;
      best = (std::min)(best, std::hypot(x - px, y - py));
    }
  }
  return best;
}

struct Outlines {
  std::vector<SmartRemovePath> paths;
  std::vector<std::vector<Geom::Point>> points;  // each outline's anchors, closed
  std::vector<double> error;  // what the thinning left, squared
};

// 100 traced outlines of 100 anchors (rings of 20 to 60 pt radius), and the error each
// keeps once thinned.
const Outlines& outlinesOf100() {
  static const Outlines o = [] {
    Outlines out;
    std::mt19937 rng(47);
    std::uniform_real_distribution<double> radius(20, 60);
    for (int i = 0; i < 100; ++i) {
      SmartRemovePath p = tracedRing(rng, 100, radius(rng));
      std::vector<Geom::Point> pts;
      for (const SegmentRecord& r : p.segments) pts.emplace_back(r.x, r.y);
      pts.push_back(pts.front());
      SmartRemovePath thinned = p;
      thinned.smartRemove(20, false);
      double worst = 0;
      for (const SegmentRecord& r : p.segments)
        worst = (std::max)(worst, distanceToOutline(r.x, r.y, thinned));
      out.paths.push_back(std::move(p));
      out.points.push_back(std::move(pts));
      out.error.push_back((std::max)(worst * worst, 1e-6));
    }
    return out;
  }();
  return o;
}

void BM_ThinOutlinesOf100(benchmark::State& st) {
  const Outlines& o = outlinesOf100();
  long after = 0;
  for (auto _ : st) {
    after = 0;
    for (const SmartRemovePath& base : o.paths) {
      SmartRemovePath p = base;
      p.smartRemove(20, false);
      after += p.anchorCount();
    }
  }
  st.counters["anchors_after"] = static_cast<double>(after);
  st.counters["per_outline_us"] = benchmark::Counter(static_cast<double>(o.paths.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert,
                                                     benchmark::Counter::kIs1000);
}

void lib2geomFit(benchmark::State& st) {
  const Outlines& o = outlinesOf100();
  std::vector<Geom::Point> out(4 * 200);
  std::vector<int> splits(200);
  long segments = 0;
  for (auto _ : st) {
    segments = 0;
    for (size_t i = 0; i < o.points.size(); ++i) {
      const int n = Geom::bezier_fit_cubic_full(
          out.data(), splits.data(), o.points[i].data(), static_cast<int>(o.points[i].size()),
          Geom::Point(0, 0), Geom::Point(0, 0), o.error[i], 200);
      benchmark::DoNotOptimize(out.data());
      segments += n;
    }
  }
  st.counters["segments"] = static_cast<double>(segments);
  st.counters["per_outline_us"] = benchmark::Counter(static_cast<double>(o.points.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert,
                                                     benchmark::Counter::kIs1000);
}
void BM_Lib2geomFitOutlinesOf100(benchmark::State& st) { lib2geomFit(st); }
void BM_Lib2geomFitOutlinesOf100Again(benchmark::State& st) { lib2geomFit(st); }

BENCHMARK(BM_ThinOutlinesOf100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lib2geomFitOutlinesOf100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lib2geomFitOutlinesOf100Again)->Unit(benchmark::kMillisecond);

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
