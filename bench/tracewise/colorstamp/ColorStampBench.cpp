// Create Color Stamp's averages, side by side with a peer in one binary (run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true and take the medians;
// the "Again" row times the same thing twice: the noise floor).
// - BM_StampMaskMean: stampMaskMean of each shape's mask (a disc in a 30 x 30 grey mask) over
//   an opaque 4000 x 2500 ARGB source (10^7 pixels), for 10^2, 10^3 and 10^4 shapes spread over
//   the source;
// - BM_OpenCVMaskedMean: cv::mean of the same source pixels under the same masks (the mask's
//   covered pixels as 255).
// Both give the same means (checked once per size before timing). Counter: covered pixels a
// second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "tracewise/gradient_from_art/ColorStamp.h"

namespace {

using tracewise::SampleColor;
using tracewise::SamplingRaster;

constexpr int32_t kWidth = 4000, kHeight = 2500, kSide = 30;
constexpr double kPointsPerPixel = 0.5;  // 144 pixels an inch

const SamplingRaster& source() {
  static const SamplingRaster s = [] {
    SamplingRaster r;
    r.width = kWidth;
    r.height = kHeight;
    r.bytesPerPixel = 4;
    r.pointsPerPixel = kPointsPerPixel;
    r.pixels.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    uint32_t state = 12345;
    for (size_t i = 0; i < r.pixels.size(); i += 4) {
      state = state * 1664525u + 1013904223u;
      r.pixels[i] = 255;
      r.pixels[i + 1] = static_cast<uint8_t>(state >> 24);
      r.pixels[i + 2] = static_cast<uint8_t>(state >> 16);
      r.pixels[i + 3] = static_cast<uint8_t>(state >> 8);
    }
    return r;
  }();
  return s;
}

struct Shape {
  int32_t x = 0, y = 0;  // the mask's top left pixel in the source
  SamplingRaster mask;  // grey, 0 covered
  cv::Mat cvMask;  // 255 covered
};

std::vector<Shape> shapes(int64_t n) {
  std::vector<Shape> out;
  const int32_t columns = (kWidth - kSide) / 7, rows = (kHeight - kSide) / 7;
  for (int64_t k = 0; k < n; ++k) {
    Shape s;
    s.x = static_cast<int32_t>((k * 37) % columns) * 7;
    s.y = static_cast<int32_t>((k * 101) % rows) * 7;
    s.mask.width = s.mask.height = kSide;
    s.mask.bytesPerPixel = 1;
    s.mask.left = s.x * kPointsPerPixel;
    s.mask.top = -s.y * kPointsPerPixel;
    s.mask.pixels.assign(kSide * kSide, 255);
    s.cvMask = cv::Mat::zeros(kSide, kSide, CV_8UC1);
    for (int32_t i = 0; i < kSide; ++i)
      for (int32_t j = 0; j < kSide; ++j) {
        const double dx = j + 0.5 - kSide / 2.0, dy = i + 0.5 - kSide / 2.0;
        if (dx * dx + dy * dy > (kSide / 2.0) * (kSide / 2.0)) continue;
        s.mask.pixels[static_cast<size_t>(i) * kSide + j] = 0;
        s.cvMask.at<uint8_t>(i, j) = 255;
      }
    out.push_back(std::move(s));
  }
  return out;
}

int64_t coveredPixels(const std::vector<Shape>& all) {
  int64_t n = 0;
  for (const Shape& s : all) n += cv::countNonZero(s.cvMask);
  return n;
}

cv::Mat sourceMat() {
  const SamplingRaster& r = source();
  return cv::Mat(kHeight, kWidth, CV_8UC4, const_cast<uint8_t*>(r.pixels.data()));
}

// The same means from both, to within rounding of the sums.
bool sameMeans(const std::vector<Shape>& all) {
  const cv::Mat src = sourceMat();
  for (const Shape& s : all) {
    bool covered = false;
    const SampleColor ours = tracewise::stampMaskMean(s.mask, source(), 1, covered);
    const cv::Scalar theirs = cv::mean(src(cv::Rect(s.x, s.y, kSide, kSide)), s.cvMask);
    for (int c = 0; c < 3; ++c)
      if (!covered || std::fabs(ours.components[c] - theirs[c + 1] / 255) > 1e-9) return false;
  }
  return true;
}

void BM_StampMaskMean(benchmark::State& state) {
  const std::vector<Shape> all = shapes(state.range(0));
  if (!sameMeans(all)) {
    state.SkipWithError("the means differ from OpenCV's");
    return;
  }
  for (auto _ : state)
    for (const Shape& s : all) {
      bool covered = false;
      benchmark::DoNotOptimize(tracewise::stampMaskMean(s.mask, source(), 1, covered));
    }
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(coveredPixels(all)) *
                                                    static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void BM_OpenCVMaskedMean(benchmark::State& state) {
  const std::vector<Shape> all = shapes(state.range(0));
  const cv::Mat src = sourceMat();
  for (auto _ : state)
    for (const Shape& s : all)
      benchmark::DoNotOptimize(cv::mean(src(cv::Rect(s.x, s.y, kSide, kSide)), s.cvMask));
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(coveredPixels(all)) *
                                                    static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_StampMaskMean)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StampMaskMean)
    ->Name("BM_StampMaskMeanAgain")
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCVMaskedMean)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
