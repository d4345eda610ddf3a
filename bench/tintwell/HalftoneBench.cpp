// Halftone's dot layouts, timed (README.md): the FM screens over planes of 1, 4 and 16
// megapixels beside ImageMagick's ordered and Floyd-Steinberg dithers (one thread), the
// Grid measurement of the current placement over 10^3 to 10^5 cells, and the pixel
// coverage decided by corners first beside 100 samples for every pixel.
#include <benchmark/benchmark.h>

#include <Magick++.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tintwell/halftone/HalftoneLayout.h"

namespace {

using tintwell::HalftoneBounds;
using tintwell::HalftonePoint;
using tintwell::TonePlane;

// A plane of side n with a diagonal ramp and a ripple, so that both dithers work.
std::vector<uint8_t> plane(int n) {
  std::vector<uint8_t> p(static_cast<size_t>(n) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      p[static_cast<size_t>(y) * n + x] = static_cast<uint8_t>(
          (x + y) * 255 / (2 * n) + 40 * std::sin(x * 0.05) * std::sin(y * 0.03) + 40);
  return p;
}

int side(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void fm(benchmark::State& state, int method) {
  const int n = side(state);
  const auto bytes = plane(n);
  for (auto _ : state) {
    auto dots = tintwell::fmDotPixels({bytes.data(), n, n}, method);
    benchmark::DoNotOptimize(dots.data());
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
void BM_FMBayer(benchmark::State& state) { fm(state, 1); }
void BM_FMBayerAgain(benchmark::State& state) { fm(state, 1); }  // the noise floor
void BM_FMFloydSteinberg(benchmark::State& state) { fm(state, 0); }

Magick::Image magickPlane(int n) {
  const auto bytes = plane(n);
  Magick::Image image(static_cast<size_t>(n), static_cast<size_t>(n), "I", Magick::CharPixel,
                      bytes.data());
  return image;
}
void BM_MagickOrdered(benchmark::State& state) {
  const int n = side(state);
  const Magick::Image source = magickPlane(n);
  for (auto _ : state) {
    state.PauseTiming();
    Magick::Image image = source;
    image.modifyImage();
    state.ResumeTiming();
    image.orderedDither("o8x8");
    benchmark::DoNotOptimize(image.getConstPixels(0, 0, 1, 1));
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}
void BM_MagickFloydSteinberg(benchmark::State& state) {
  const int n = side(state);
  const Magick::Image source = magickPlane(n);
  for (auto _ : state) {
    state.PauseTiming();
    Magick::Image image = source;
    image.modifyImage();
    image.quantizeColorSpace(Magick::GRAYColorspace);
    image.quantizeColors(2);
    image.quantizeDither(true);
    image.quantizeDitherMethod(Magick::FloydSteinbergDitherMethod);
    state.ResumeTiming();
    image.quantize();
    benchmark::DoNotOptimize(image.getConstPixels(0, 0, 1, 1));
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

// The Grid's current placement: every cell measured over the pixels its square covers,
// four pixels to a cell edge, the screen turned by 15 degrees.
void BM_GridCells(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  const int perSide = static_cast<int>(std::lround(std::sqrt(cells)));
  const int n = perSide * 4;
  const auto bytes = plane(n);
  const double cell = 6;
  const HalftoneBounds b{0, perSide * cell, perSide * cell, 0};
  const TonePlane p{bytes.data(), n, n};
  const auto m = tintwell::CellMatrix::make(cell, 15, {b.right / 2, b.top / 2});
  const auto centres = tintwell::gridCellCentres(tintwell::cellIndexRange(b, m), 0, m);
  const double angle = 15 * 3.141592653589793 / 180;
  for (auto _ : state) {
    unsigned sum = 0;
    for (const HalftonePoint c : centres)
      sum += tintwell::measureSquareCell(p, b, c, cell, angle).tone;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(centres.size()));
}

// The coverage of the pixels of one cell's window: corners first, and 100 samples for
// every pixel as the peer.
double sampledCoverage(int k, int l, const HalftoneBounds& b, double p, HalftonePoint c,
                       double side, double angle) {
  int hits = 0;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      hits += tintwell::cornerInRotatedSquare(
                  {b.left + k * p + p / 20 + i * p / 10, b.top - l * p - p / 20 - j * p / 10}, c,
                  side, angle)
                  ? 1
                  : 0;
  return hits / 100.0;
}
template <bool Sampled>
void coverage(benchmark::State& state) {
  const HalftoneBounds b{0, 400, 400, 0};
  const double p = 1.5, side = 6, angle = 0.3;
  int64_t pixels = 0;
  for (auto _ : state) {
    double sum = 0;
    for (int cell = 0; cell < 100; ++cell) {
      const HalftonePoint c{20 + cell * 3.7, 380 - cell * 3.1};
      const int k0 = static_cast<int>(c.x / p), l0 = static_cast<int>((400 - c.y) / p);
      for (int l = l0 - 3; l <= l0 + 3; ++l)
        for (int k = k0 - 3; k <= k0 + 3; ++k) {
          sum += Sampled ? sampledCoverage(k, l, b, p, c, side, angle)
                         : tintwell::squarePixelCoverage(k, l, b, p, c, side, angle);
          ++pixels;
        }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(pixels);
}
void BM_CoverageCornersFirst(benchmark::State& state) { coverage<false>(state); }
void BM_CoverageAllSamples(benchmark::State& state) { coverage<true>(state); }

}  // namespace

BENCHMARK(BM_FMBayer)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FMBayerAgain)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickOrdered)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FMFloydSteinberg)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MagickFloydSteinberg)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridCells)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoverageCornersFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoverageAllSamples)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  Magick::InitializeMagick(*argv);
  // One thread for ImageMagick, as the layouts run on one.
  MagickCore::SetMagickResourceLimit(MagickCore::ThreadResource, 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
