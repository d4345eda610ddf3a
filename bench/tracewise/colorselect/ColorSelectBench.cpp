// The colour tools' sampling, side by side with the plain forms and a peer, in one binary (run
// with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true and take the
// medians; each "Again" row times the same thing twice: the noise floor).
// - BM_SeenHash / BM_SeenScan: the objects in view, each top-level object once (three visible
//   members each, interleaved), through appendEachOnce's hash set and through a scan of the
//   list of those judged already; both give the same list (checked once per run).
// - BM_Reduce: sampleGradientFromArt (401 samples) and reduceSampledStops on a row of 2,000
//   pixels of bands and ramps with a little noise, at Smoothness 0, 3 and 100 and Fidelity 1
//   and 10; BM_BoostSimplify: boost::geometry::simplify of the same 401 samples as points
//   (position 0..1, r, g, b) at the same tolerance (11 - Fidelity) / 255. Counters: the stops
//   or points kept and the worst colour error over the samples (absolute, 0..1, by the bench's
//   own linear interpolation).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <boost/geometry.hpp>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/gradient_from_art/ColorSelect.h"
#include "tracewise/gradient_from_art/SampledGradient.h"

namespace {

namespace bg = boost::geometry;
using tracewise::LinePoint;
using tracewise::SamplingRaster;
using tracewise::SamplingSettings;

std::vector<HostArtHandle> visibleTops(int64_t n) {
  std::vector<HostArtHandle> tops;
  for (int64_t member = 0; member < 3; ++member)
    for (int64_t i = 0; i < n; ++i)
      tops.push_back(reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(16 * (i + 1))));
  return tops;
}

bool inView(HostArtHandle a) { return (reinterpret_cast<uintptr_t>(a) / 16) % 5 != 0; }

void scanOnce(const std::vector<HostArtHandle>& tops, std::vector<HostArtHandle>& list) {
  std::vector<HostArtHandle> judged;
  for (HostArtHandle a : tops) {
    if (std::find(judged.begin(), judged.end(), a) != judged.end()) continue;
    judged.push_back(a);
    if (inView(a)) list.push_back(a);
  }
}

void BM_SeenHash(benchmark::State& state) {
  const std::vector<HostArtHandle> tops = visibleTops(state.range(0));
  std::vector<HostArtHandle> list, scanned;
  scanOnce(tops, scanned);
  for (auto _ : state) {
    list.clear();
    tracewise::appendEachOnce(tops, list, inView);
    benchmark::DoNotOptimize(list.data());
  }
  if (list != scanned) state.SkipWithError("the two forms differ");
  state.counters["objects"] = static_cast<double>(list.size());
}
void BM_SeenHashAgain(benchmark::State& state) { BM_SeenHash(state); }

void BM_SeenScan(benchmark::State& state) {
  const std::vector<HostArtHandle> tops = visibleTops(state.range(0));
  std::vector<HostArtHandle> list;
  for (auto _ : state) {
    list.clear();
    scanOnce(tops, list);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["objects"] = static_cast<double>(list.size());
}

// A row of 2,000 pixels: ramps and flat bands with noise of a step or two.
SamplingRaster row() {
  SamplingRaster r;
  r.width = 2000, r.height = 1, r.bytesPerPixel = 4;
  r.left = 0, r.top = 1, r.pointsPerPixel = 1;
  std::mt19937 random(11);
  std::uniform_int_distribution<int> noise(-2, 2);
  for (int x = 0; x < r.width; ++x) {
    const double t = x / 1999.0;
    const int band = x / 250;
    const double rgb[3] = {band % 2 ? 0.9 : t, band % 3 ? 0.5 + 0.4 * std::sin(6 * t) : 0.2,
                           band % 2 ? 1 - t : 0.7};
    r.pixels.push_back(255);
    for (double c : rgb)
      r.pixels.push_back(static_cast<uint8_t>(
          std::clamp(static_cast<int>(std::lround(c * 255)) + noise(random), 0, 255)));
  }
  return r;
}
const std::vector<LinePoint> kLine = {{0.5, 0.5}, {1999.5, 0.5}};

// The 401 samples as (position 0..1, r, g, b), read from the row at the sampler's positions.
std::vector<std::array<double, 4>> samples(const SamplingRaster& r) {
  std::vector<std::array<double, 4>> out;
  SamplingSettings s;
  for (int i = 0; i <= 400; ++i) {
    tracewise::SampleColor c;
    double alpha = 1;
    r.sampleAt(0.5 + 1999.0 * i / 400, 0.5, s, c, alpha);
    out.push_back({i / 400.0, c.components[0], c.components[1], c.components[2]});
  }
  return out;
}

// The worst difference over the samples of the polyline through `kept` (x ascending).
double worstError(const std::vector<std::array<double, 4>>& kept,
                  const std::vector<std::array<double, 4>>& all) {
  double worst = 0;
  size_t k = 1;
  for (const auto& p : all) {
    while (k + 1 < kept.size() && kept[k][0] < p[0]) ++k;
    const auto &a = kept[k - 1], &b = kept[k];
    const double f = b[0] > a[0] ? std::clamp((p[0] - a[0]) / (b[0] - a[0]), 0.0, 1.0) : 0;
    for (int c = 1; c < 4; ++c) worst = std::max(worst, std::abs(a[c] + f * (b[c] - a[c]) - p[c]));
  }
  return worst;
}

// The sampler's stops take their colours through the host's colour conversion: a headless
// host with an RGB document, as the module has.
void ensureHost() {
  static qxhost::Host* host = [] {
    auto* h = new qxhost::Host;
    qxhost::doc::Model::current().newDocument("bench", {0, 100, 100, 0});
    const void* p = nullptr;
    h->basicSuite()->AcquireSuite(HostColorConversionSuite::kName,
                                  HostColorConversionSuite::kVersion, &p);
    sAIColorConversion = static_cast<const HostColorConversionSuite*>(p);
    pluginbase::colorEnvironment().documentColorModel = 1;
    return h;
  }();
  benchmark::DoNotOptimize(host);
}

void BM_Reduce(benchmark::State& state) {
  ensureHost();
  const SamplingRaster r = row();
  SamplingSettings s;
  s.smoothness = static_cast<int32_t>(state.range(0));
  s.fidelity = static_cast<int32_t>(state.range(1));
  s.autoCrop = false;
  tracewise::GradientModel model;
  for (auto _ : state) {
    tracewise::sampleGradientFromArt(model, r, kLine, s);
    benchmark::DoNotOptimize(model.stops.data());
  }
  std::vector<std::array<double, 4>> kept;
  for (const tracewise::GradientStop& stop : model.stops)
    kept.push_back({stop.rampPoint / 1000, stop.color.component(0), stop.color.component(1),
                    stop.color.component(2)});
  state.counters["stops"] = static_cast<double>(model.stops.size());
  state.counters["worst"] = kept.size() >= 2 ? worstError(kept, samples(r)) : 1;
}
void BM_ReduceAgain(benchmark::State& state) { BM_Reduce(state); }

void BM_BoostSimplify(benchmark::State& state) {
  using Point = bg::model::point<double, 4, bg::cs::cartesian>;
  const std::vector<std::array<double, 4>> all = samples(row());
  bg::model::linestring<Point> line, simple;
  for (const auto& p : all) {
    Point q;
    bg::set<0>(q, p[0]), bg::set<1>(q, p[1]), bg::set<2>(q, p[2]), bg::set<3>(q, p[3]);
    line.push_back(q);
  }
  const double tolerance = (11.0 - static_cast<double>(state.range(1))) / 255;
  for (auto _ : state) {
    simple.clear();
    bg::simplify(line, simple, tolerance);
    benchmark::DoNotOptimize(simple.data());
  }
  std::vector<std::array<double, 4>> kept;
  for (const Point& p : simple)
    kept.push_back({bg::get<0>(p), bg::get<1>(p), bg::get<2>(p), bg::get<3>(p)});
  state.counters["stops"] = static_cast<double>(kept.size());
  state.counters["worst"] = worstError(kept, all);
}

void seenSizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : {1000, 10000, 100000}) b->Arg(n);
}
void reduceCases(benchmark::internal::Benchmark* b) {
  for (int64_t smoothness : {0, 3, 100})
    for (int64_t fidelity : {1, 10}) b->Args({smoothness, fidelity});
}

BENCHMARK(BM_SeenHash)->Apply(seenSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeenHashAgain)->Apply(seenSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeenScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reduce)->Apply(reduceCases)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReduceAgain)->Args({3, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoostSimplify)->Args({0, 1})->Args({0, 10})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
