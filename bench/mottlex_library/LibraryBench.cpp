// The library's resampling against pixman's filters on one channel: the area average of
// 16000 x 16000 to 224 x 224 (a thumbnail of the largest texture) and the bilinear
// 4000 x 4000 to 16000 x 16000. Pixman runs twice under two names: their difference is the
// noise floor. Pixman is timed for speed only (its bytes differ; ours are byte-exact).
// Then the noise texture: its pixels alone, and the PNG that holds them.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mottlex/library/NoiseTexture.h"
#include "mottlex/library/TexturePng.h"
#include "mottlex/raster/Resample.h"

namespace {

struct Case {
  int32_t srcSide, dstSide;
};
constexpr Case kDown{16000, 224}, kUp{4000, 16000};

const std::vector<uint8_t>& source(int32_t side) {
  static std::vector<uint8_t> down, up;
  std::vector<uint8_t>& s = side == kDown.srcSide ? down : up;
  if (s.empty()) {
    s.resize(static_cast<size_t>(side) * side);
    uint32_t x = 2463534242u;
    for (uint8_t& b : s) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      b = static_cast<uint8_t>(x);
    }
  }
  return s;
}

void report(benchmark::State& state, const Case& c) {
  state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(c.dstSide) * c.dstSide *
                                                   static_cast<double>(state.iterations()) / 1e6,
                                               benchmark::Counter::kIsRate);
}

void ours(benchmark::State& state, const Case& c) {
  const std::vector<uint8_t>& src = source(c.srcSide);
  std::vector<uint8_t> dst(static_cast<size_t>(c.dstSide) * c.dstSide);
  for (auto _ : state) {
    if (c.dstSide < c.srcSide)
      mottlex::resampleGrayAreaAverage(dst.data(), c.dstSide, c.dstSide, src.data(), c.srcSide,
                                       c.srcSide);
    else
      mottlex::resampleGrayBilinear(dst.data(), c.dstSide, c.dstSide, src.data(), c.srcSide,
                                    c.srcSide);
    benchmark::DoNotOptimize(dst.data());
  }
  report(state, c);
}

// Pixman's a8 images (rows padded to four bytes; both sides here are multiples of four).
void pixman(benchmark::State& state, const Case& c) {
  std::vector<uint8_t> src = source(c.srcSide);
  std::vector<uint8_t> dst(static_cast<size_t>(c.dstSide) * c.dstSide);
  pixman_image_t* from = pixman_image_create_bits(
      PIXMAN_a8, c.srcSide, c.srcSide, reinterpret_cast<uint32_t*>(src.data()), c.srcSide);
  pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8, c.dstSide, c.dstSide,
                                                reinterpret_cast<uint32_t*>(dst.data()), c.dstSide);
  pixman_transform_t t;
  const double scale = static_cast<double>(c.srcSide) / c.dstSide;
  pixman_transform_init_scale(&t, pixman_double_to_fixed(scale), pixman_double_to_fixed(scale));
  pixman_image_set_transform(from, &t);
  if (c.dstSide < c.srcSide) {
    // A box filter as wide as the scale: the area average's counterpart.
    int params = 0;
    pixman_fixed_t* kernel = pixman_filter_create_separable_convolution(
        &params, pixman_double_to_fixed(scale), pixman_double_to_fixed(scale),
        PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 1, 1);
    pixman_image_set_filter(from, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, kernel, params);
    free(kernel);
  } else {
    pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, c.dstSide,
                             c.dstSide);
    benchmark::DoNotOptimize(dst.data());
  }
  pixman_image_unref(from);
  pixman_image_unref(to);
  report(state, c);
}

void BM_AreaAverageOurs(benchmark::State& s) { ours(s, kDown); }
void BM_AreaAveragePixman(benchmark::State& s) { pixman(s, kDown); }
void BM_AreaAveragePixmanAgain(benchmark::State& s) { pixman(s, kDown); }
void BM_BilinearOurs(benchmark::State& s) { ours(s, kUp); }
void BM_BilinearPixman(benchmark::State& s) { pixman(s, kUp); }
void BM_BilinearPixmanAgain(benchmark::State& s) { pixman(s, kUp); }

void BM_NoisePixels(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mottlex::noiseTexturePixels());
}
void BM_NoisePng(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mottlex::noiseTexturePng());
}

BENCHMARK(BM_AreaAverageOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaAveragePixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaAveragePixmanAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BilinearOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BilinearPixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BilinearPixmanAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoisePixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoisePng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
