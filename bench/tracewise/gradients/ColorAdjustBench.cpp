// The stop adjuster's shift (adjustColorHsl: hue +40, saturation -30) over 10^3, 10^4 and
// 10^5 three-colour stop colours, in HSL and in HSLuv, beside OpenCV converting the same
// colours (one row of float RGB) to HLS, shifting hue by 40 degrees and scaling saturation
// by 0.7, and converting back. One binary; run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true and read the medians; BM_CvHlsAgain is the
// noise floor. Before timing, the HSL results are checked to agree with OpenCV's to float
// precision (the binary aborts otherwise). Each iteration shifts the same colours: the records
// are put back from the source first (timed), the packed row and OpenCV's go from the source
// row to another row (a colour shifted again and again drifts to grey, which would time
// something else).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <vector>

#include "tracewise/gradients/ColorAdjust.h"

namespace {

using tracewise::ColorRecord;

constexpr int32_t kHue = 40, kSaturation = -30;

std::vector<double> randomRgb(int64_t n) {
  std::mt19937 twister(17);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> v(static_cast<size_t>(n) * 3);
  for (double& x : v) x = unit(twister);
  return v;
}

std::vector<ColorRecord> records(const std::vector<double>& rgb) {
  std::vector<ColorRecord> out(rgb.size() / 3);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i].kind = colorkind::kThree;
    for (int k = 0; k < 3; ++k) out[i].setComponent(k, rgb[3 * i + k]);
  }
  return out;
}

cv::Mat row(const std::vector<double>& rgb) {
  cv::Mat m(1, static_cast<int>(rgb.size() / 3), CV_32FC3);
  auto* p = m.ptr<float>(0);
  for (size_t i = 0; i < rgb.size(); ++i) p[i] = static_cast<float>(rgb[i]);
  return m;
}

void cvShift(const cv::Mat& rgb, cv::Mat& hls, cv::Mat& out) {
  cv::cvtColor(rgb, hls, cv::COLOR_RGB2HLS);
  auto* p = hls.ptr<float>(0);
  const int n = hls.cols;
  for (int i = 0; i < n; ++i) {
    float h = p[3 * i] + kHue;
    if (h >= 360) h -= 360;
    p[3 * i] = h;
    p[3 * i + 2] *= (100 + kSaturation) / 100.0f;
  }
  cv::cvtColor(hls, out, cv::COLOR_HLS2RGB);
}

// Both forms on the same colours, once, before any timing.
void checkAgreement() {
  const std::vector<double> rgb = randomRgb(10000);
  std::vector<ColorRecord> ours = records(rgb);
  for (ColorRecord& c : ours) tracewise::adjustColorHsl(c, kHue, kSaturation, 0, 1, false);
  cv::Mat source = row(rgb), hls, peer;
  cvShift(source, hls, peer);
  const auto* p = peer.ptr<float>(0);
  double worst = 0;
  for (size_t i = 0; i < ours.size(); ++i)
    for (int k = 0; k < 3; ++k)
      worst = std::max(worst, std::fabs(ours[i].component(k) - p[3 * i + k]));
  if (!(worst < 1e-5)) {
    std::fprintf(stderr, "the HSL shift differs from OpenCV's by %g\n", worst);
    std::abort();
  }
  // The packed form gives the records' very numbers.
  std::vector<double> packed = rgb;
  tracewise::adjustRgbColorsHsl(packed.data(), packed.size() / 3, kHue, kSaturation, 0);
  for (size_t i = 0; i < ours.size(); ++i)
    for (int k = 0; k < 3; ++k)
      if (packed[3 * i + k] != ours[i].component(k)) {
        std::fprintf(stderr, "the packed HSL shift differs from the records' at colour %zu\n", i);
        std::abort();
      }
}

void adjust(benchmark::State& state, bool hsluv) {
  const std::vector<double> source = randomRgb(state.range(0));
  std::vector<ColorRecord> colours = records(source);
  for (auto _ : state) {
    for (size_t i = 0; i < colours.size(); ++i)
      for (int k = 0; k < 3; ++k) colours[i].setComponent(k, source[3 * i + k]);
    for (ColorRecord& c : colours) tracewise::adjustColorHsl(c, kHue, kSaturation, 0, 1, hsluv);
    benchmark::DoNotOptimize(colours.data());
  }
  state.counters["colours/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
void BM_AdjustHsl(benchmark::State& s) { adjust(s, false); }

// The packed form: the same colours as one row of doubles, shifted from the source row into
// another, as OpenCV's are.
void BM_AdjustRowHsl(benchmark::State& state) {
  const std::vector<double> source = randomRgb(state.range(0));
  std::vector<double> rgb(source.size());
  for (auto _ : state) {
    tracewise::adjustRgbColorsHsl(source.data(), rgb.data(), rgb.size() / 3, kHue, kSaturation, 0);
    benchmark::DoNotOptimize(rgb.data());
  }
  state.counters["colours/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
void BM_AdjustHsluv(benchmark::State& s) { adjust(s, true); }

void BM_CvHls(benchmark::State& state) {
  const cv::Mat rgb = row(randomRgb(state.range(0)));
  cv::Mat hls, out;
  for (auto _ : state) {
    cvShift(rgb, hls, out);
    benchmark::DoNotOptimize(out.data);
  }
  state.counters["colours/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
void BM_CvHlsAgain(benchmark::State& s) { BM_CvHls(s); }

}  // namespace

#define ADJUST_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_AdjustHsl) ADJUST_SIZES;
BENCHMARK(BM_AdjustHsluv) ADJUST_SIZES;
BENCHMARK(BM_AdjustRowHsl) ADJUST_SIZES;
BENCHMARK(BM_CvHls) ADJUST_SIZES;
BENCHMARK(BM_CvHlsAgain) ADJUST_SIZES;

int main(int argc, char** argv) {
  checkAgreement();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
