// The brush mask's pixels that one render of a textured group writes: 12 boxes of 20 x 10
// points over a 480 x 312-point group at 2400 ppi (a 16000 x 10400 mask grid), the stored
// mask 667 x 434. Two ways to the same bytes, side by side:
// - WholeGrid: the whole grid resampled for each box, then the box's cut taken out of it
//   (the effect's way before: the work of every box follows the group's size);
// - ElementCuts: only each box's cut resampled (the effect's way: the work follows the boxes).
// The Again rows repeat each: the noise floor. Before any timing the two give the same bytes,
// or the run fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mottlex/raster/Resample.h"

namespace {

constexpr int32_t W = 16000, H = 10400, kStoredW = 667, kStoredH = 434, kBoxes = 12;
constexpr double kPx = 72.0 / 2400;

struct Cut {
  int32_t x, y, width, height;
};

// Four columns and three rows of boxes spread over the group, as the grid indexes them.
const std::vector<Cut>& cuts() {
  static const std::vector<Cut> all = [] {
    std::vector<Cut> c;
    for (int k = 0; k < kBoxes; ++k) {
      const double left = (k % 4) * 153.33, top = (k / 4) * 151;  // points from the group's corner
      const int32_t x0 = static_cast<int32_t>(std::floor(left / kPx));
      const int32_t y0 = static_cast<int32_t>(std::floor(top / kPx));
      c.push_back({x0, y0, std::min<int32_t>(W - x0, static_cast<int32_t>(std::ceil(20 / kPx))),
                   std::min<int32_t>(H - y0, static_cast<int32_t>(std::ceil(10 / kPx)))});
    }
    return c;
  }();
  return all;
}

const std::vector<uint8_t>& stored() {
  static const std::vector<uint8_t> s = [] {
    std::vector<uint8_t> b(static_cast<size_t>(kStoredW) * kStoredH);
    uint64_t v = 0x9e3779b97f4a7c15ULL;
    for (uint8_t& x : b) {
      v = v * 6364136223846793005ULL + 1442695040888963407ULL;
      x = static_cast<uint8_t>(v >> 56);
    }
    return b;
  }();
  return s;
}

void wholeGrid(std::vector<uint8_t>& grid, std::vector<std::vector<uint8_t>>& out) {
  for (size_t k = 0; k < cuts().size(); ++k) {
    const Cut& c = cuts()[k];
    grid.assign(static_cast<size_t>(W) * H, 0);
    mottlex::resampleGray(grid.data(), W, H, stored().data(), kStoredW, kStoredH);
    out[k].resize(static_cast<size_t>(c.width) * c.height);
    for (int32_t y = 0; y < c.height; ++y)
      std::memcpy(out[k].data() + static_cast<size_t>(y) * c.width,
                  grid.data() + static_cast<size_t>(c.y + y) * W + c.x,
                  static_cast<size_t>(c.width));
  }
}

void elementCuts(std::vector<std::vector<uint8_t>>& out) {
  for (size_t k = 0; k < cuts().size(); ++k) {
    const Cut& c = cuts()[k];
    out[k].resize(static_cast<size_t>(c.width) * c.height);
    mottlex::resampleGrayWindow(out[k].data(), W, H, stored().data(), kStoredW, kStoredH, c.x, c.y,
                                c.width, c.height);
  }
}

void checkSame() {
  static bool checked = false;
  if (checked) return;
  std::vector<uint8_t> grid;
  std::vector<std::vector<uint8_t>> a(kBoxes), b(kBoxes);
  wholeGrid(grid, a);
  elementCuts(b);
  if (a != b) {
    std::fprintf(stderr, "mottlex_effect_mask_bench: the cuts differ from the whole grid's\n");
    std::exit(1);
  }
  checked = true;
}

void runWholeGrid(benchmark::State& state) {
  checkSame();
  std::vector<uint8_t> grid;
  std::vector<std::vector<uint8_t>> out(kBoxes);
  for (auto _ : state) {
    wholeGrid(grid, out);
    benchmark::DoNotOptimize(out.back().data());
  }
}
void runElementCuts(benchmark::State& state) {
  checkSame();
  std::vector<std::vector<uint8_t>> out(kBoxes);
  for (auto _ : state) {
    elementCuts(out);
    benchmark::DoNotOptimize(out.back().data());
  }
}

void BM_MaskWholeGrid(benchmark::State& s) { runWholeGrid(s); }
void BM_MaskWholeGridAgain(benchmark::State& s) { runWholeGrid(s); }
void BM_MaskElementCuts(benchmark::State& s) { runElementCuts(s); }
void BM_MaskElementCutsAgain(benchmark::State& s) { runElementCuts(s); }
BENCHMARK(BM_MaskWholeGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskWholeGridAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskElementCuts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskElementCutsAgain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
