// The Stipple generator's phases on an A4 page of tone (595.28 x 841.89 points, a diagonal
// ramp from light to dark with a dark disc) at dot sizes 6 and 2 points, the default
// density and quality: the dot count, scattering the sites, scattering the samples (the
// 2^quality a dot), the capacity-constrained relaxation, and the dot paths. Each phase's
// seconds are a counter of one run; "Again" is the same run once more (the noise floor).
// The host's share of a run (rasterizing the art, making the paths) is not in here.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "dotsmith/stipple/DotPath.h"
#include "dotsmith/stipple/Scatter.h"

namespace {

using namespace dotsmith;
using Clock = std::chrono::steady_clock;

struct Quiet : StippleProgress {
  bool cancelled() override { return false; }
  void update(int64_t, int64_t) override {}
};

constexpr double kPageWidth = 595.2755905511812, kPageHeight = 841.8897637795276;
constexpr double kDensity = 25, kQuality = 3;

double seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

void phases(benchmark::State& state) {
  const double dotsize = static_cast<double>(state.range(0));
  const double ppi = stippleResolution(dotsize, false);
  const auto w = static_cast<int64_t>(std::ceil(kPageWidth * ppi / 72));
  const auto h = static_cast<int64_t>(std::ceil(kPageHeight * ppi / 72));
  std::vector<uint8_t> tone(static_cast<size_t>(w * h));
  for (int64_t r = 0; r < h; ++r)
    for (int64_t c = 0; c < w; ++c) {
      const double dx = static_cast<double>(c) / static_cast<double>(w) - 0.5,
                   dy = static_cast<double>(r) / static_cast<double>(h) - 0.4;
      const int64_t ramp = 20 + 200 * (c + r) / (w + h);
      tone[static_cast<size_t>(r * w + c)] =
          static_cast<uint8_t>(dx * dx + dy * dy < 0.04 ? 240 : ramp);
    }
  const ToneRaster raster{tone.data(), w, h, 0, kPageHeight, kPageWidth, kPageHeight};
  double tCount = 0, tSites = 0, tSamples = 0, tRelax = 0, tPaths = 0;
  int64_t dots = 0, samples = 0;
  for (auto _ : state) {
    StippleRandom random;
    random.reseed(1);
    Quiet quiet;
    auto t = Clock::now();
    dots = estimateDotCount(raster, dotsize, kDensity, false);
    samples = stippleSampleCount(kQuality, dots);
    tCount = seconds(t);
    t = Clock::now();
    std::vector<StippleSite> sites = scatterSites(raster, dots, samples, random);
    tSites = seconds(t);
    t = Clock::now();
    std::vector<StipplePoint> points;
    scatterSamples(raster, samples, dots, random, quiet, points);
    tSamples = seconds(t);
    t = Clock::now();
    assignSamplesToSites(points, sites, quiet);
    tRelax = seconds(t);
    t = Clock::now();
    size_t segments = 0;
    for (const StippleSite& s : sites)
      segments += dotSegments({s.x, s.y}, dotsize * 0.5, 100, 0, random).size();
    tPaths = seconds(t);
    benchmark::DoNotOptimize(segments);
  }
  state.counters["dots"] = static_cast<double>(dots);
  state.counters["samples"] = static_cast<double>(samples);
  state.counters["pixels"] = static_cast<double>(w * h);
  state.counters["count_s"] = tCount;
  state.counters["sites_s"] = tSites;
  state.counters["samples_s"] = tSamples;
  state.counters["relax_s"] = tRelax;
  state.counters["paths_s"] = tPaths;
}

BENCHMARK(phases)->Name("Phases")->Arg(6)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(phases)
    ->Name("PhasesAgain")
    ->Arg(6)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
