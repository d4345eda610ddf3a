// Each vector kernel of the brushes against its plain reference, bit for bit: the core's
// blend against blendPixel, the noisy radii against squaredOf and noisyRadius, a noisy
// ring (with and without the fall-off's cells) against stampPixel pixel by pixel, a row's
// draws and the column generators' seeding against their plain loops. Runs of every
// length around the lanes' widths, several floors and opacities; where the processor lacks
// a kernel's lanes the test says so and checks nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "DabKernels.h"

namespace mottlex::dab {
namespace {

#if defined(QX_BRUSH_DAB_LANES)

bool widest() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
         __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
}

std::vector<uint8_t> bytes(size_t n, uint32_t seed) {
  qxshared::JkissState g{seed, 987654321u, 43219876u, 6543217u};
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t v = qxshared::nextJkiss(g);
    b[i] = (v & 7) == 0 ? 255 : static_cast<uint8_t>(v >> 24);  // untouched pixels too
  }
  return b;
}

PixelRule ruleOf(double core, double variance, double outer, uint8_t floor, float opacity) {
  return {core, variance, outer, -1 / variance, floor, opacity == 1.0f, opacity};
}

TEST(DabKernels, TheCoresLanesAreBlendPixelOfZero) {
  if (!widest()) GTEST_SKIP() << "no 512-bit lanes";
  for (uint8_t floor : {uint8_t{0}, uint8_t{100}, uint8_t{254}})
    for (float opacity : {1.0f, 0.5f, 0.003f})
      for (size_t n = 0; n <= 37; ++n) {
        const PixelRule k = ruleOf(3, 4, 9, floor, opacity);
        std::vector<uint8_t> lanes = bytes(n + 3, static_cast<uint32_t>(n * 31 + floor));
        std::vector<uint8_t> plain = lanes;
        coreLanes(lanes.data(), 1, n + 1, k);
        for (size_t c = 1; c < n + 1; ++c)
          if (plain[c] > floor) plain[c] = blendPixel(0, plain[c], k);
        ASSERT_EQ(lanes, plain) << "floor " << int(floor) << " opacity " << opacity << " n " << n;
      }
}

NoisyRow rowOf(bool round, std::vector<double>& dx, std::vector<uint32_t>& draws,
               std::vector<double>& squared, std::vector<double>& radii, size_t n) {
  dx.resize(n);
  // The draws are read eight at a time past the row's end, as the scratch pads them.
  draws.resize((n + 15) / 16 * 16 + 16);
  squared.assign(n, -1);
  radii.assign(n, -1);
  qxshared::JkissState g{11u, 22u, 33u, 44u};
  for (size_t i = 0; i < n; ++i) {
    dx[i] = (static_cast<double>(i) - static_cast<double>(n) / 2) * 0.37 + 0.013;
    draws[i] = qxshared::nextJkiss(g);
  }
  NoisyRow b;
  b.dy = 0.1;  // rows through the core, the fall-off and beyond
  b.p = 0.24;
  b.amplitude = 1.3;
  b.round = round;
  b.cosA = round ? 1 : 0.8;
  b.sinA = round ? 0 : 0.6;
  b.roundness = round ? 1 : 0.45;
  b.dx = dx.data();
  b.draws = draws.data();
  b.squared = squared.data();
  b.radii = radii.data();
  return b;
}

TEST(DabKernels, TheNoisyRadiiLanesAreThePlainRadii) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no 256-bit lanes";
  for (bool round : {true, false})
    for (size_t n = 0; n <= 21; ++n)
      for (size_t from : {size_t{0}, size_t{1}, size_t{3}}) {
        if (from > n) continue;
        std::vector<double> dx, sq1, r1, sq2, r2;
        std::vector<uint32_t> draws;
        NoisyRow a = rowOf(round, dx, draws, sq1, r1, n);
        NoisyRow b = a;
        sq2 = sq1;
        r2 = r1;
        b.squared = sq2.data();
        b.radii = r2.data();
        noisyRadiiWide(a, from, n);
        noisyRadiiPlain(b, from, n);
        if (n == 0) continue;  // (no bytes to compare, and no buffer)
        ASSERT_EQ(std::memcmp(sq1.data(), sq2.data(), n * sizeof(double)), 0) << round << " " << n;
        ASSERT_EQ(std::memcmp(r1.data(), r2.data(), n * sizeof(double)), 0) << round << " " << n;
      }
}

// The ring's rule pixel by pixel: beyond the outer bound left, within the inner bound the
// core's blend, else the pixel at its noisy radius.
void plainRing(uint8_t* row, const NoisyRow& b, size_t from, size_t to, const PixelRule& k,
               const SquaredBounds& bounds) {
  for (size_t c = from; c < to; ++c) {
    if (row[c] <= k.floor) continue;
    const double x = squaredOf(b, b.dx[c]);
    if (x >= bounds.outside) continue;
    if (x < bounds.inside) {
      row[c] = blendPixel(0, row[c], k);
      continue;
    }
    stampPixel(noisyRadius(x, b.draws[c], b), row[c], k);
  }
}

TEST(DabKernels, TheRingLanesAreStampPixelAtEachNoisyRadius) {
  if (!widest()) GTEST_SKIP() << "no 512-bit lanes";
  for (bool round : {true, false})
    for (bool withCells : {false, true})
      for (float opacity : {1.0f, 0.4f})
        for (size_t n : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{40}, size_t{83}}) {
          std::vector<double> dx, sq, radii;
          std::vector<uint32_t> draws;
          NoisyRow b = rowOf(round, dx, draws, sq, radii, n);
          const double core = 2.5, variance = 30,
                       outer = std::sqrt(std::log(255.0) * variance) + core + 0.5;
          const PixelRule k = ruleOf(core, variance, outer, 20, opacity);
          const SquaredBounds bounds =
              squaredBounds(core - b.amplitude / 2, outer + b.amplitude / 2, b.p);
          FalloffCells cells;
          if (withCells) buildFalloffCells(cells, 4096, core, variance, outer, b.p, false);
          const RingRule r = ringRuleOf(k, bounds.inside, bounds.outside, outer, cells.perUnit,
                                        withCells ? &cells : nullptr, false);
          std::vector<uint8_t> lanes = bytes(n, static_cast<uint32_t>(n * 7 + round));
          std::vector<uint8_t> plain = lanes;
          ringLanes(lanes.data(), b, 0, n, r);
          plainRing(plain.data(), b, 0, n, k, bounds);
          ASSERT_EQ(lanes, plain) << "round " << round << " cells " << withCells << " opacity "
                                  << opacity << " n " << n;
        }
}

// A scratch with `columns` generators seeded plainly from fixed bases.
NoisyScratch scratchOf(size_t columns) {
  NoisyScratch s;
  const size_t padded = (columns + 15) / 16 * 16;
  s.columns = columns;
  s.xs.resize(padded);
  s.ys.resize(padded);
  s.carries.resize(padded);
  s.rowDraws.assign(padded + 16, 0);
  const uint32_t bases[4] = {0x12345678u, 0u, 0x9abcdef0u, 77u};
  seedColumnsPlainly(bases, padded, s);
  return s;
}

TEST(DabKernels, TheSeedingLanesAreThePlainSeeds) {
  if (!widest()) GTEST_SKIP() << "no 512-bit lanes";
  const uint32_t bases[4] = {0x12345678u, 0u, 0x9abcdef0u, 77u};  // a y base of 0 too
  for (size_t padded : {size_t{16}, size_t{32}, size_t{160}}) {
    NoisyScratch lanes = scratchOf(padded), plain = scratchOf(padded);
    std::fill(lanes.xs.begin(), lanes.xs.end(), 0);
    std::fill(lanes.ys.begin(), lanes.ys.end(), 0);
    std::fill(lanes.carries.begin(), lanes.carries.end(), 0);
    seedColumnsInLanes(bases, padded, lanes);
    seedColumnsPlainly(bases, padded, plain);
    EXPECT_EQ(lanes.xs, plain.xs) << padded;
    EXPECT_EQ(lanes.ys, plain.ys) << padded;
    EXPECT_EQ(lanes.carries, plain.carries) << padded;
  }
}

TEST(DabKernels, TheRowDrawLanesAreThePlainDraws) {
  if (!widest()) GTEST_SKIP() << "no 512-bit lanes";
  for (uint8_t floor : {uint8_t{0}, uint8_t{128}, uint8_t{255}})
    for (size_t columns :
         {size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{63}, size_t{100}}) {
      NoisyScratch lanes = scratchOf(columns), plain = scratchOf(columns);
      for (int row = 0; row < 3; ++row) {
        const std::vector<uint8_t> pixels = bytes(columns, static_cast<uint32_t>(columns + row));
        const bool a = drawRowLanes(pixels.data(), columns, floor, lanes, lanes.rowDraws.data());
        const bool b = drawRowPlainly(pixels.data(), columns, floor, plain);
        ASSERT_EQ(a, b) << int(floor) << " " << columns;
        for (size_t c = 0; c < columns; ++c) {
          if (pixels[c] <= floor) continue;
          ASSERT_EQ(lanes.rowDraws[c], plain.rowDraws[c])
              << int(floor) << " " << columns << " " << c;
        }
        for (size_t c = 0; c < columns; ++c) {
          ASSERT_EQ(lanes.xs[c], plain.xs[c]) << c;
          ASSERT_EQ(lanes.ys[c], plain.ys[c]) << c;
          ASSERT_EQ(lanes.carries[c], plain.carries[c]) << c;
        }
      }
    }
}

#else

TEST(DabKernels, NoLanesOnThisProcessor) { GTEST_SKIP() << "the plain loops only"; }

#endif

}  // namespace
}  // namespace mottlex::dab
