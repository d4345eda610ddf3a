// Recolouring a 24-megapixel image with the Color Randomizer's pixel work: the integer HSL
// tables over RGB and CMYK, HSLuv per pixel over RGB, each in the 4096-pixel tiles the
// effect uses and in tiles of a megapixel (the same bytes: each tile copied out, changed and
// copied back, as the host's tile reads and writes do). The floor is a plain 8-bit table
// loop over the same bytes, run twice under two names: their gap is the noise floor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "scatterly/effects/ImageRecolor.h"

namespace {

using scatterly::effects::ColorChange;
using scatterly::effects::ImageTables;

constexpr size_t kPixels = 24u << 20;  // 24 megapixels

std::vector<uint8_t>& image(int channels) {
  static std::vector<uint8_t> rgb, cmyk;
  std::vector<uint8_t>& v = channels == 3 ? rgb : cmyk;
  if (v.empty()) {
    v.resize(kPixels * size_t(channels));
    uint32_t x = 2463534242u;
    for (uint8_t& b : v) {
      x ^= x << 13, x ^= x >> 17, x ^= x << 5;
      b = uint8_t(x >> 24);
    }
  }
  return v;
}

ColorChange shift(bool hsluv) {
  ColorChange c;
  c.hue = 66, c.saturation = 20, c.lightness = -10, c.useHsluv = hsluv ? 1 : 0;
  return c;
}

void recolor(benchmark::State& state, int channels, bool hsluv, size_t tilePixels, size_t pixels) {
  std::vector<uint8_t>& img = image(channels);
  const ColorChange c = shift(hsluv);
  ImageTables t;
  int32_t code = channels == 3 ? 1 : 2;
  scatterly::effects::prepareImageTables(code, c, t);
  std::vector<uint8_t> scratch(tilePixels * size_t(channels));
  for (auto _ : state) {
    for (size_t at = 0; at < pixels; at += tilePixels) {
      const size_t n = (std::min)(tilePixels, pixels - at);
      uint8_t* src = img.data() + at * size_t(channels);
      std::memcpy(scratch.data(), src, n * size_t(channels));
      scatterly::effects::changePixels(channels == 3 ? 2 : 4, scratch.data(), n, c, t);
      std::memcpy(src, scratch.data(), n * size_t(channels));
    }
    benchmark::ClobberMemory();
  }
  state.counters["MP/s"] = benchmark::Counter(double(pixels) / 1e6 * double(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

void tableLoop(benchmark::State& state) {
  std::vector<uint8_t>& img = image(3);
  uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = uint8_t(255 - i);
  for (auto _ : state) {
    for (uint8_t& b : img) b = table[b];
    benchmark::ClobberMemory();
  }
  state.counters["MP/s"] = benchmark::Counter(double(kPixels) / 1e6 * double(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

void BM_RgbHslTiles4096(benchmark::State& s) { recolor(s, 3, false, 4096, kPixels); }
void BM_RgbHslTiles1M(benchmark::State& s) { recolor(s, 3, false, 1u << 20, kPixels); }
void BM_CmykHslTiles4096(benchmark::State& s) { recolor(s, 4, false, 4096, kPixels); }
void BM_CmykHslTiles1M(benchmark::State& s) { recolor(s, 4, false, 1u << 20, kPixels); }
// HSLuv per pixel is some hundred times slower: one megapixel of the image stands for it.
void BM_RgbHsluvTiles4096(benchmark::State& s) { recolor(s, 3, true, 4096, 1u << 20); }
void BM_TableLoop(benchmark::State& s) { tableLoop(s); }
void BM_TableLoopAgain(benchmark::State& s) { tableLoop(s); }

}  // namespace

BENCHMARK(BM_RgbHslTiles4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RgbHslTiles1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CmykHslTiles4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CmykHslTiles1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RgbHsluvTiles4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableLoopAgain)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
