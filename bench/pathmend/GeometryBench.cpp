// Pathmend's curve geometry beside lib2geom, on the same inputs in one binary:
//   Distance*   the distance from a point to a segment, 1,000 pairs an iteration (ours,
//               lib2geom's nearest_time, lib2geom again for the noise floor);
//   Intersect*  the intersections of two segments, 1,000 pairs an iteration (ours, and
//               lib2geom's Bezier clipping), with the number of intersections found;
//   Fit*        one segment fitted to runs of 2 to 20 segments of a traced outline (ours
//               from a guess with the run's end tangents; lib2geom's fitter given the
//               run's dense samples, those tangents, the point removal's threshold and
//               one cubic), with the largest deviation of any fit from its run measured
//               by one sampler for both.
#include <benchmark/benchmark.h>

#include <2geom/basic-intersection.h>
#include <2geom/bezier-utils.h>
#include <2geom/bezier.h>
#include <2geom/d2.h>
#include <2geom/nearest-time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "pathmend/geometry/CurveFit.h"
#include "pathmend/geometry/SegmentGeometry.h"

namespace {

using pathmend::geometry::CubicBezier;
using pathmend::geometry::GeomPoint;

// The eight numbers are drawn into an array first because the order in which function arguments
// are evaluated is unspecified; drawing them inside the constructor call could give other curves
// with another compiler.
CubicBezier randomSegment(std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-100, 100);
  double v[8];
  for (double& x : v) x = u(rng);
  return CubicBezier(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
}

// lib2geom keeps a plane curve as one Bezier polynomial per coordinate, so the four control points
// are regrouped into their x values and their y values.
Geom::D2<Geom::Bezier> toGeom(const CubicBezier& s) {
  return Geom::D2<Geom::Bezier>(Geom::Bezier(s.p0.x, s.p1.x, s.p2.x, s.p3.x),
                                Geom::Bezier(s.p0.y, s.p1.y, s.p2.y, s.p3.y));
}

// The three lists run in parallel: segments[i] is measured against points[i] and intersected with
// others[i].
struct Pairs {
  std::vector<CubicBezier> segments, others;
  std::vector<GeomPoint> points;
};

// Built once from a fixed seed, so all distance and intersection rows work on the same input
// whichever of them runs first.
const Pairs& pairs() {
  static const Pairs p = [] {
    Pairs r;
    std::mt19937 rng(17);
    // The points spread wider than the control points, which stay within 100 of zero on both axes,
    // so some of them lie well away from their curve.
    std::uniform_real_distribution<double> u(-150, 150);
    for (int i = 0; i < 1000; ++i) {
      r.segments.push_back(randomSegment(rng));
      r.others.push_back(randomSegment(rng));
      r.points.push_back({u(rng), u(rng)});
    }
    return r;
  }();
  return p;
}

void BM_DistanceOurs(benchmark::State& st) {
  const Pairs& p = pairs();
  double sum = 0;
  for (auto _ : st) {
    // Starting again from zero makes the counter the sum of one pass, whatever number of
    // iterations the library chooses. It can be held against the sum of the lib2geom rows, which
    // measure the same pairs.
    sum = 0;
    for (std::size_t i = 0; i < p.points.size(); ++i)
      sum += pathmend::geometry::distanceToPoint(p.segments[i], p.points[i]);
    benchmark::DoNotOptimize(sum);
  }
  st.counters["sum"] = sum;
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * p.points.size()));
}

void distanceLib2geom(benchmark::State& st) {
  const Pairs& p = pairs();
  // The conversion to lib2geom's form is done before the loop, so its cost is not timed.
  std::vector<Geom::D2<Geom::Bezier>> g;
  for (const CubicBezier& s : p.segments) g.push_back(toGeom(s));
  double sum = 0;
  for (auto _ : st) {
    sum = 0;
    for (std::size_t i = 0; i < p.points.size(); ++i) {
      const Geom::Point q(p.points[i].x, p.points[i].y);
      // nearest_time gives a curve parameter, not a distance. Evaluating the curve there and
      // measuring to the point belong to the timed work, since the call it is compared with
      // returns the distance itself.
      const double t = Geom::nearest_time(q, g[i]);
      sum += Geom::distance(g[i](t), q);
    }
    benchmark::DoNotOptimize(sum);
  }
  st.counters["sum"] = sum;
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * p.points.size()));
}
void BM_DistanceLib2geom(benchmark::State& st) { distanceLib2geom(st); }
void BM_DistanceLib2geomAgain(benchmark::State& st) { distanceLib2geom(st); }

void BM_IntersectOurs(benchmark::State& st) {
  const Pairs& p = pairs();
  int found = 0;
  for (auto _ : st) {
    found = 0;
    // One result object serves all pairs of a pass; the sum is taken from the returned counts.
    pathmend::geometry::SegmentIntersections r;
    for (std::size_t i = 0; i < p.segments.size(); ++i)
      found += pathmend::geometry::clipIntersections(p.segments[i], p.others[i], r, false);
    benchmark::DoNotOptimize(found);
  }
  st.counters["found"] = found;
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * p.segments.size()));
}

void intersectLib2geom(benchmark::State& st) {
  const Pairs& p = pairs();
  // The clipping call takes its curves as lists of control points, which are built here, outside
  // the timing.
  std::vector<std::vector<Geom::Point>> a, b;
  for (std::size_t i = 0; i < p.segments.size(); ++i) {
    const CubicBezier &s = p.segments[i], &o = p.others[i];
    a.push_back({{s.p0.x, s.p0.y}, {s.p1.x, s.p1.y}, {s.p2.x, s.p2.y}, {s.p3.x, s.p3.y}});
    b.push_back({{o.p0.x, o.p0.y}, {o.p1.x, o.p1.y}, {o.p2.x, o.p2.y}, {o.p3.x, o.p3.y}});
  }
  std::size_t found = 0;
  std::vector<std::pair<double, double>> xs;
  for (auto _ : st) {
    found = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The list is emptied before each pair so that its size is the count for that pair alone.
      // Clearing keeps the capacity, which spares allocations in later pairs.
      xs.clear();
      Geom::find_intersections_bezier_clipping(xs, a[i], b[i], 1e-6);
      found += xs.size();
    }
    benchmark::DoNotOptimize(found);
  }
  st.counters["found"] = static_cast<double>(found);
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * a.size()));
}
void BM_IntersectLib2geom(benchmark::State& st) { intersectLib2geom(st); }
void BM_IntersectLib2geomAgain(benchmark::State& st) { intersectLib2geom(st); }

// A traced outline: a wobbly closed curve as 400 smooth segments (tangents from the
// neighbouring samples), cut into runs of 2 to 20.
struct Run {
  // Neighbouring segments share their joint: the end point of one is the start point of the next.
  std::vector<CubicBezier> segments;
  // A single cubic with the run's end points and end tangents; the fit starts from it.
  CubicBezier guess;
  // Grows with the square root of the arc length. For an arc of 100 it is 89.44 / 100 * 10, about
  // 8.9.
  double threshold = 0;
};

const std::vector<Run>& runs() {
  static const std::vector<Run> all = [] {
    constexpr int n = 400;
    std::vector<GeomPoint> pts;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * std::numbers::pi * i / n;
      // The three waves add up to at most 47, so the radius stays between 153 and 247 and the
      // outline never reaches the centre. The first sample, at angle 0, is (212, 0).
      const double r = 200 + 30 * std::sin(3 * a) + 12 * std::cos(7 * a) + 5 * std::sin(19 * a);
      pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    std::vector<CubicBezier> segs;
    for (int i = 0; i < n; ++i) {
      // Adding n before the remainder keeps the index of the previous sample from going negative:
      // for i = 0 it is 399.
      const GeomPoint p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n],
                      p3 = pts[(i + 2) % n];
      // The handles are a sixth of the chord between the neighbouring samples. At a joint the
      // incoming and the outgoing handle come from the same chord, so the outline has no corner
      // there.
      segs.emplace_back(p1, p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    std::vector<Run> out;
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> len(2, 20);
    // The bound leaves room for the longest run: the last possible start is 379, and 379 + 20 =
    // 399 is still within the 400 segments. Whatever is left behind the last run is not used.
    for (int at = 0; at + 20 < n;) {
      Run r;
      const int k = len(rng);
      r.segments.assign(segs.begin() + at, segs.begin() + at + k);
      at += k;
      const CubicBezier &first = r.segments.front(), &last = r.segments.back();
      const double chord = qxgeom::length(last.p3 - first.p0);
      // t0 points forward from the start and t1 backward from the end, both into the run. Their
      // lengths are divisors below, so neither handle may be empty. A chord of 30 gives handles 10
      // long.
      const GeomPoint t0 = first.p1 - first.p0, t1 = last.p2 - last.p3;
      r.guess = CubicBezier(first.p0, first.p0 + t0 * (chord / 3 / qxgeom::length(t0)),
                            last.p3 + t1 * (chord / 3 / qxgeom::length(t1)), last.p3);
      double arc = 0;
      for (const CubicBezier& s : r.segments) pathmend::geometry::bezierArcLength(s, 12, arc, 25);
      // The point removal's acceptance threshold at tolerance 20.
      r.threshold = std::pow(20.0, 1.5) / 100 * std::sqrt(arc);
      out.push_back(std::move(r));
    }
    return out;
  }();
  return all;
}

// The largest distance from the fit's points to the run's polyline of dense samples.
double deviation(const CubicBezier& fit, const std::vector<CubicBezier>& run) {
  // A joint enters the polyline twice, as the end of one segment and the start of the next, which
  // leaves pieces of no length or nearly none between them.
  std::vector<GeomPoint> line;
  for (const CubicBezier& s : run)
    for (int i = 0; i <= 50; ++i) line.push_back(s.pointAt(i / 50.0));
  double worst = 0;
  for (int i = 0; i <= 200; ++i) {
    const GeomPoint p = fit.pointAt(i / 200.0);
    double best = INFINITY;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      const GeomPoint a = line[k], d = line[k + 1] - a;
      const double l2 = qxgeom::dot(d, d);
      // Projects the point onto the piece and clamps to its ends. For a = (0, 0), d = (2, 0) and p
      // = (3, 1) the ratio is 6 / 4, clamped to 1, so the distance is taken to (2, 0). A piece
      // without length uses its start and avoids a division by zero.
      const double t = l2 > 0 ? std::clamp(qxgeom::dot(p - a, d) / l2, 0.0, 1.0) : 0;
      best = std::min(best, qxgeom::length(p - (a + d * t)));
    }
    // The measure goes one way, from 201 points of the fit to the run.
    worst = std::max(worst, best);
  }
  return worst;
}

void BM_FitOurs(benchmark::State& st) {
  const std::vector<Run>& all = runs();
  std::vector<CubicBezier> fits(all.size());
  for (auto _ : st)
    for (std::size_t i = 0; i < all.size(); ++i) {
      // The fit works in place, so the guess is put back before each call; otherwise later
      // iterations would start from a curve already fitted.
      fits[i] = all[i].guess;
      benchmark::DoNotOptimize(pathmend::geometry::fitBezierRun(fits[i], all[i].segments, false));
    }
  double worst = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    worst = std::max(worst, deviation(fits[i], all[i].segments));
  // The fits' bits, folded (FNV-1a over every coordinate): a change of the kernels that
  // keeps the results keeps this number.
  uint64_t h = 1469598103934665603ull;
  // The two inner control points are folded in; the end points are not part of the number.
  for (const CubicBezier& f : fits)
    for (double v : {f.p1.x, f.p1.y, f.p2.x, f.p2.y}) {
      uint64_t b = 0;
      // The bits are copied rather than the value converted, so a difference in the last place, or
      // between 0.0 and -0.0, changes the hash.
      std::memcpy(&b, &v, sizeof b);
      for (int k = 0; k < 8; ++k) h = (h ^ ((b >> (8 * k)) & 0xff)) * 1099511628211ull;
    }
  st.counters["max_deviation"] = worst;
  // Dropping 12 bits leaves 52, which a double holds exactly, so the counter carries no rounding.
  st.counters["fits_hash"] = static_cast<double>(h >> 12);
  st.counters["fits"] = static_cast<double>(all.size());
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * all.size()));
}

void fitLib2geom(benchmark::State& st) {
  const std::vector<Run>& all = runs();
  std::vector<std::vector<Geom::Point>> data(all.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    for (const CubicBezier& s : all[i].segments)
      for (int k = 0; k < 8; ++k) {
        // Eight samples a segment, without its end, which is the next segment's start. The run's
        // last point is added afterwards, so a run of 2 segments gives 17 points and one of 20
        // gives 161.
        const GeomPoint p = s.pointAt(k / 8.0);
        data[i].emplace_back(p.x, p.y);
      }
  for (std::size_t i = 0; i < all.size(); ++i)
    data[i].emplace_back(all[i].segments.back().p3.x, all[i].segments.back().p3.y);
  std::vector<CubicBezier> fits(all.size());
  for (auto _ : st)
    for (std::size_t i = 0; i < all.size(); ++i) {
      // Room for the four control points of one cubic, matching the limit of 1 passed as the last
      // argument.
      Geom::Point out[4];
      int splits[1];
      const CubicBezier& g = all[i].guess;
      // The tangents are passed as unit vectors, the second pointing back into the run, and the
      // threshold is passed squared.
      const GeomPoint t0 = g.p1 - g.p0, t1 = g.p2 - g.p3;
      const double l0 = qxgeom::length(t0), l1 = qxgeom::length(t1);
      const int n = Geom::bezier_fit_cubic_full(
          out, splits, data[i].data(), static_cast<int>(data[i].size()),
          Geom::Point(t0.x / l0, t0.y / l0), Geom::Point(t1.x / l1, t1.y / l1),
          all[i].threshold * all[i].threshold, 1);
      benchmark::DoNotOptimize(out);
      // Without a cubic there is nothing to read from `out`, so the entry keeps its former value.
      if (n >= 1)
        fits[i] = CubicBezier(out[0][0], out[0][1], out[1][0], out[1][1], out[2][0], out[2][1],
                              out[3][0], out[3][1]);
    }
  double worst = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    worst = std::max(worst, deviation(fits[i], all[i].segments));
  st.counters["max_deviation"] = worst;
  st.counters["fits"] = static_cast<double>(all.size());
  st.SetItemsProcessed(static_cast<int64_t>(st.iterations() * all.size()));
}
void BM_FitLib2geom(benchmark::State& st) { fitLib2geom(st); }
void BM_FitLib2geomAgain(benchmark::State& st) { fitLib2geom(st); }

// The time shown is that of a whole pass over 1,000 pairs, so a microsecond in the row is a
// nanosecond a pair.
BENCHMARK(BM_DistanceOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DistanceLib2geom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DistanceLib2geomAgain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntersectOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntersectLib2geom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntersectLib2geomAgain)->Unit(benchmark::kMicrosecond);
// An iteration of the fit rows covers all runs; divide by the `fits` counter for the time of one
// fit.
BENCHMARK(BM_FitOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitLib2geom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitLib2geomAgain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
