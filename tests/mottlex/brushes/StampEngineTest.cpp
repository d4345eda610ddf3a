// The stamp engine against hand-worked dabs and merges, closed forms of the dab's shape
// (radii, floors, the ellipse's axes, a quarter turn as a transposition) and the pool's
// bytes against one thread's.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "mottlex/brushes/BrushTargets.h"
#include "mottlex/brushes/SplitTimer.h"
#include "mottlex/brushes/StampEngine.h"
#include "mottlex/brushes/WorkerPool.h"

namespace mottlex {
namespace {

// A canvas of w x h pixels at 72 ppi (one point a pixel) with its top-left at (0, h).
struct Canvas {
  std::vector<uint8_t> bytes;
  RasterCanvas canvas;
  Canvas(int32_t w, int32_t h, double resolution = 72) : bytes(size_t(w) * size_t(h), 255) {
    const double p = 72 / resolution;
    canvas = {0, h * p, w * p, 0, resolution, w, h, bytes.data()};
  }
  uint8_t at(int32_t i, int32_t j) const {
    return bytes[size_t(j) * size_t(canvas.width) + size_t(i)];
  }
  bool untouched() const {
    for (uint8_t b : bytes)
      if (b != 255) return false;
    return true;
  }
};

StampContext directContext(qxshared::JkissState& noise) { return {1, &noise, nullptr, 1}; }

TEST(StampEngine, RadiiOfAMiddleHardDabMatchTheHandWorkedValues) {
  // Size 20 at 72 ppi, hardness 50: 15.868385 x 20 / 50, 132.0035 x 400 / 2500 + 0.25.
  const DabRadii r = dabRadii(20, 50);
  EXPECT_NEAR(r.core, 6.3474, 1e-4);
  EXPECT_NEAR(r.variance, 8.1543, 1e-4);
  EXPECT_NEAR(r.outer, 13.5693, 1e-4);
  // Hardness 100: no variance left; hardness 0: no core.
  EXPECT_NEAR(falloffVarianceFactor(100), 0, 1e-9);
  EXPECT_NEAR(dabRadii(20, 100).variance, 0.25, 1e-9);
  EXPECT_NEAR(coreRadiusFactor(100), 24.89718, 1e-5);
  EXPECT_EQ(coreRadiusFactor(0), 0);
  EXPECT_NEAR(falloffVarianceFactor(0), 259.766, 1e-9);
}

TEST(StampEngine, ADabTouchesThirteenPixelsEachSideAndFallsOffAsTheGaussian) {
  qxshared::JkissState noise;
  StampContext context = directContext(noise);
  Canvas c(60, 60);
  // Centre on pixel (30, 29)'s centre.
  const BrushStamp dab{30.5, 60 - 29.5, 20, 1, 1, 0};
  ASSERT_TRUE(stampBrushStroke(dab, 50, 0, c.canvas, context));
  int32_t minI = 60, maxI = -1, minJ = 60, maxJ = -1;
  for (int32_t j = 0; j < 60; ++j)
    for (int32_t i = 0; i < 60; ++i)
      if (c.at(i, j) != 255) {
        minI = std::min(minI, i), maxI = std::max(maxI, i);
        minJ = std::min(minJ, j), maxJ = std::max(maxJ, j);
      }
  EXPECT_GE(minI, 30 - 13);
  EXPECT_LE(maxI, 30 + 13);
  EXPECT_GE(minJ, 29 - 13);
  EXPECT_LE(maxJ, 29 + 13);
  EXPECT_EQ(c.at(30, 29), 0);  // inside the core

  // A fresh pixel two pixels beyond the core: 255 - trunc(255 exp(-4 / 8.1543)) = 99.
  Canvas d(60, 60);
  const double u = dabRadii(20, 50).core;
  const BrushStamp off{10.5 - (u + 2), 60 - 29.5, 20, 1, 1, 0};
  ASSERT_TRUE(stampBrushStroke(off, 50, 0, d.canvas, context));
  EXPECT_EQ(d.at(10, 29), 99);
}

TEST(StampEngine, HalfOpacityFloorsAt128HoweverManyDabsOverlap) {
  qxshared::JkissState noise;
  StampContext context = directContext(noise);
  Canvas c(40, 40);
  for (int k = 0; k < 30; ++k)
    stampBrushStroke({20 + 0.1 * k, 20, 16, 0.5, 1, 0}, 80, 0, c.canvas, context);
  uint8_t least = 255;
  for (uint8_t b : c.bytes) least = std::min(least, b);
  EXPECT_EQ(least, 128);
  // One dab of 0.5 on a fresh core pixel: 255 - trunc((1 - 0.5) * 255 + 0.025) = 128.
  Canvas one(40, 40);
  stampBrushStroke({20.5, 19.5, 16, 0.5, 1, 0}, 80, 0, one.canvas, context);
  EXPECT_EQ(one.at(20, 20), 128);
}

TEST(StampEngine, ACentreWithinTheOuterRadiusOfTheEdgeStampsFartherDoesNot) {
  qxshared::JkissState noise;
  StampContext context = directContext(noise);
  const double H = dabRadii(20, 50).outer;  // 13.5693 pixels, a point each
  struct Row {
    double x;
    bool reaches;
  } const rows[] = {{-H + 0.5, true}, {-3, true}, {-H - 0.01, false}, {40 + H + 0.01, false}};
  for (const Row& row : rows) {
    Canvas c(40, 40);
    EXPECT_EQ(stampBrushStroke({row.x, 20, 20, 1, 1, 0}, 50, 0, c.canvas, context), row.reaches)
        << row.x;
    if (!row.reaches) {
      EXPECT_TRUE(c.untouched()) << row.x;
    }
  }
  // Within the grown rectangle the left column is painted.
  Canvas c(40, 40);
  ASSERT_TRUE(stampBrushStroke({-3, 20, 20, 1, 1, 0}, 50, 0, c.canvas, context));
  EXPECT_LT(c.at(0, 20), 255);
}

TEST(StampEngine, AnEllipseHasHalfTheHeightAndAQuarterTurnTransposesIt) {
  qxshared::JkissState noise;
  StampContext context = directContext(noise);
  Canvas wide(81, 81), tall(81, 81), round(81, 81), zero(81, 81), tenth(81, 81);
  stampBrushStroke({40.5, 40.5, 60, 1, 0.5, 0}, 100, 0, wide.canvas, context);
  stampBrushStroke({40.5, 40.5, 60, 1, 0.5, std::numbers::pi / 2}, 100, 0, tall.canvas, context);
  stampBrushStroke({40.5, 40.5, 60, 1, 1, 1.234}, 100, 0, round.canvas, context);
  auto painted = [](const Canvas& c, bool row) {
    int n = 0;
    for (int32_t k = 0; k < 81; ++k) n += (row ? c.at(k, 40) : c.at(40, k)) < 128;
    return n;
  };
  // Hardness 100: core radius 0.498 x 60 = 29.9 pixels wide, half of that high.
  EXPECT_NEAR(painted(wide, true), 60, 1);
  EXPECT_NEAR(painted(wide, false), 30, 1);
  for (int32_t j = 0; j < 81; ++j)
    for (int32_t i = 0; i < 81; ++i) ASSERT_NEAR(wide.at(i, j), tall.at(j, i), 1) << i << "," << j;
  // A circle at any angle is as wide as it is high.
  EXPECT_EQ(painted(round, true), painted(round, false));
  // Roundness 0 is stamped as the least roundness rather than divided by.
  stampBrushStroke({40.5, 40.5, 60, 1, 0, 0}, 100, 0, zero.canvas, context);
  stampBrushStroke({40.5, 40.5, 60, 1, kMinDabRoundness, 0}, 100, 0, tenth.canvas, context);
  EXPECT_EQ(zero.bytes, tenth.bytes);
}

TEST(StampEngine, NoiseZeroDrawsNothingAndNoiseMovesOnlyTheEdge) {
  qxshared::JkissState noise;
  const qxshared::JkissState before = noise;
  StampContext context = directContext(noise);
  Canvas plain(60, 60), noisy(60, 60);
  stampBrushStroke({30, 30, 40, 1, 1, 0}, 50, 0, plain.canvas, context);
  EXPECT_EQ(noise, before);
  stampBrushStroke({30, 30, 40, 1, 1, 0}, 50, 100, noisy.canvas, context);
  EXPECT_NE(noise, before);
  EXPECT_NE(plain.bytes, noisy.bytes);
  // +-5 % of (H - u) moves the distance by well under a pixel: the core stays solid.
  EXPECT_EQ(noisy.at(30, 30), 0);
}

TEST(StampEngine, MergesMatchTheHandWorkedValuesAndTheProductWithinOne) {
  struct Row {
    uint8_t mask, stroke;
    bool erase;
    uint8_t expected;
  } const rows[] = {{200, 100, false, 79},  {200, 100, true, 234}, {255, 100, false, 100},
                    {0, 100, false, 0},     {0, 100, true, 155},   {255, 100, true, 255},
                    {200, 255, false, 200}, {200, 255, true, 200}};
  for (const Row& r : rows) {
    uint8_t m = r.mask;
    combineStrokeIntoMask(&r.stroke, &m, 1, r.erase);
    EXPECT_EQ(m, r.expected) << int(r.mask) << " " << int(r.stroke) << " " << r.erase;
  }
  // Every pair against the real-valued product: painting M S / 255, erasing
  // 255 - (255 - M) S / 255, rounded up, never more than one away.
  for (int M = 0; M < 256; ++M)
    for (int S = 0; S < 256; ++S) {
      uint8_t paint = uint8_t(M), erase = uint8_t(M), s = uint8_t(S);
      combineStrokeIntoMask(&s, &paint, 1, false);
      combineStrokeIntoMask(&s, &erase, 1, true);
      ASSERT_NEAR(paint, M * S / 255.0, 1) << M << " " << S;
      ASSERT_NEAR(erase, 255 - (255 - M) * S / 255.0, 1) << M << " " << S;
    }
}

TEST(StampEngine, TheMergeTableGivesTheFormulasBytesForEveryPair) {
  // All 65,536 (mask, stroke) pairs in one buffer, painted and erased through the table and
  // through the formula run pair by pair.
  std::vector<uint8_t> strokes(65536), masks(65536);
  for (int k = 0; k < 65536; ++k) {
    masks[size_t(k)] = uint8_t(k >> 8);
    strokes[size_t(k)] = uint8_t(k & 255);
  }
  for (bool erase : {false, true}) {
    std::vector<uint8_t> table = masks, formula = masks;
    combineStrokeIntoMask(strokes.data(), table.data(), table.size(), erase);
    combineStrokeIntoMaskByFormula(strokes.data(), formula.data(), formula.size(), erase);
    EXPECT_EQ(table, formula) << erase;
  }
}

// Every (mask, stroke) pair against the merge rule written out here in single precision:
// paint leaves M = 0 or S = 255, M = 255 gives S, else 255 - trunc((1 - S/255 M/255) 255
// + 0.025); erase leaves M = 255 or S = 255, M = 0 gives 255 - S, else
// 255 - trunc((1 - M/255) S/255 255 + 0.025). Exact bytes: a slip of one level fails.
TEST(StampEngine, EveryPairMergesToTheSinglePrecisionRuleExactly) {
  auto rule = [](uint8_t m8, uint8_t s8, bool erase) -> uint8_t {
    const float M = m8, S = s8;
    if (s8 == 255) return m8;
    if (!erase) {
      if (m8 == 0) return 0;
      if (m8 == 255) return s8;
      return uint8_t(255 - int(std::trunc((1.0f - (S / 255.0f) * (M / 255.0f)) * 255.0f + 0.025f)));
    }
    if (m8 == 255) return 255;
    if (m8 == 0) return uint8_t(255 - s8);
    return uint8_t(255 - int(std::trunc((1.0f - M / 255.0f) * (S / 255.0f) * 255.0f + 0.025f)));
  };
  for (bool erase : {false, true})
    for (int M = 0; M < 256; ++M)
      for (int S = 0; S < 256; ++S) {
        uint8_t m = uint8_t(M);
        const uint8_t s = uint8_t(S);
        combineStrokeIntoMask(&s, &m, 1, erase);
        ASSERT_EQ(int(m), int(rule(uint8_t(M), s, erase))) << M << " " << S << " " << erase;
      }
}

TEST(StampEngine, TilesFollowTheProcessorCount) {
  struct Row {
    size_t processors;
    int32_t rows, columns;
  } const grids[] = {{1, 1, 1},   {2, 2, 1},   {3, 3, 1},  {4, 2, 2},  {5, 5, 1},   {6, 2, 3},
                     {7, 7, 1},   {8, 2, 4},   {9, 3, 3},  {10, 2, 5}, {11, 11, 1}, {12, 3, 4},
                     {13, 13, 1}, {14, 14, 1}, {15, 3, 5}, {16, 4, 4}};
  for (const Row& g : grids) {
    const TileGrid grid = tileGridFor(g.processors);
    EXPECT_EQ(grid.rows, g.rows) << g.processors;
    EXPECT_EQ(grid.columns, g.columns) << g.processors;
  }
  const PixelRange square{0, 199, 0, 199};
  const std::vector<PixelRange> sixteen = splitIntoTiles(square, 16);
  ASSERT_EQ(sixteen.size(), 16u);
  for (size_t k = 0; k < 16; ++k) {
    EXPECT_EQ(sixteen[k].columns(), 50);
    EXPECT_EQ(sixteen[k].rows(), 50);
    EXPECT_EQ(sixteen[k].firstColumn, int32_t(k % 4) * 50);
    EXPECT_EQ(sixteen[k].firstRow, int32_t(k / 4) * 50);
  }
  const std::vector<PixelRange> six = splitIntoTiles(square, 6);
  ASSERT_EQ(six.size(), 6u);
  const int64_t widths[] = {67, 67, 66};
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(six[k].rows(), 100);
    EXPECT_EQ(six[k].columns(), widths[k % 3]);
  }
  EXPECT_EQ(six[1].firstColumn, 67);
  EXPECT_EQ(six[2].firstColumn, 134);
  EXPECT_EQ(six[3].firstRow, 100);
  // Thin or small rectangles stay on the calling thread.
  EXPECT_TRUE(stampsDirectly({0, 14, 0, 1999}, 16));
  EXPECT_TRUE(stampsDirectly({0, 99, 0, 148}, 16));  // 14900 pixels
  EXPECT_FALSE(stampsDirectly({0, 99, 0, 149}, 16));
  EXPECT_TRUE(stampsDirectly({0, 999, 0, 999}, 1));
}

TEST(StampEngine, ThePoolStampsTheSameBytesAsOneThreadAndStartsOnce) {
  qxshared::JkissState noise;
  WorkerPool pool(16);
  StampContext direct = directContext(noise);
  StampContext pooled{1, &noise, &pool, 16};
  Canvas one(400, 300), many(400, 300);
  const BrushStamp dabs[] = {
      {200, 150, 250, 1, 1, 0}, {180, 140, 300, 0.6, 0.5, 0.7}, {230, 160, 200, 0.3, 0.8, 2.0}};
  for (const BrushStamp& d : dabs) {
    stampBrushStroke(d, 30, 0, one.canvas, direct);
    stampBrushStroke(d, 30, 0, many.canvas, pooled);
  }
  EXPECT_EQ(one.bytes, many.bytes);
  EXPECT_EQ(pool.threadsStarted(), 16u);
  for (int k = 0; k < 20; ++k) stampBrushStroke(dabs[0], 30, 0, many.canvas, pooled);
  EXPECT_EQ(pool.threadsStarted(), 16u);  // no thread per dab

  // A pool whose threads cannot start stamps on the calling thread, the same bytes.
  WorkerPool failing(8);
  failing.failNextStart();
  SplitTimer fresh;  // its first split dabs go to the pool
  StampContext fallback{1, &noise, &failing, 8, &fresh};
  Canvas alone(400, 300);
  for (const BrushStamp& d : dabs) stampBrushStroke(d, 30, 0, alone.canvas, fallback);
  EXPECT_TRUE(failing.runsInline());
  EXPECT_EQ(failing.threadsStarted(), 0u);
  EXPECT_EQ(alone.bytes, one.bytes);

  // With noise every tile draws from its own generator: still within the dab's reach.
  Canvas noisy(400, 300);
  EXPECT_TRUE(stampBrushStroke(dabs[0], 30, 100, noisy.canvas, pooled));
  EXPECT_EQ(noisy.at(200, 150), 0);
  EXPECT_EQ(noisy.at(0, 0), 255);
}

TEST(WorkerPool, RunsEveryTaskOnceAndPassesOnATasksError) {
  WorkerPool pool(4);
  std::vector<int> hits(100, 0);
  pool.run(hits.size(), [&](size_t k) { ++hits[k]; });
  for (int h : hits) EXPECT_EQ(h, 1);
  EXPECT_THROW(pool.run(8,
                        [](size_t k) {
                          if (k == 5) throw std::runtime_error("x");
                        }),
               std::runtime_error);
  pool.run(hits.size(), [&](size_t k) { ++hits[k]; });
  for (int h : hits) EXPECT_EQ(h, 2);
  pool.stop();
  pool.run(3, [&](size_t k) { ++hits[k]; });
  EXPECT_EQ(hits[0], 3);
  EXPECT_EQ(pool.threadsStarted(), 8u);  // started again after the stop
}

TEST(BrushTargets, OnlyUnturnedEightBitGreyRastersArePainted) {
  const HostRasterRecord grey{0, {0, 0, 10, 10}, 10, hostraster::kGrey, 8, hostraster::kGrey};
  HostRasterRecord rgb = grey;
  rgb.colorSpace = hostraster::kRGB;
  rgb.bitsPerPixel = 24;
  HostRasterRecord bits = grey;
  bits.bitsPerPixel = 1;
  struct Row {
    const HostRasterRecord* record;
    HostRealMatrix matrix;
    bool painted;
  } const rows[] = {
      {&grey, {1, 0, 0, 1, 5, 5}, true},
      {&grey, {0.24, 0, 0, 0.24, 0, 0}, true},
      {&grey, {0, 0, 0, 0, 0, 0}, false},  // a = 0 would divide
      {&grey, {-1, 0, 0, -1, 0, 0}, false},
      {&grey, {std::nan(""), 0, 0, std::nan(""), 0, 0}, false},
      {&grey, {0.7, 0.7, -0.7, 0.7, 0, 0}, false},  // turned
      {&grey, {1, 0, 0.2, 1, 0, 0}, false},  // skewed
      {&grey, {1, 0, 0, 2, 0, 0}, false},  // unequal scales
      {&rgb, {1, 0, 0, 1, 0, 0}, false},
      {&bits, {1, 0, 0, 1, 0, 0}, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(isConvertibleGreyRaster(*r.record, r.matrix), r.painted)
        << r.matrix.a << " " << r.matrix.b << " " << r.matrix.c << " " << r.matrix.d;
}

}  // namespace
}  // namespace mottlex

namespace mottlex {
namespace {

// The dab's rule written out plainly, pixel by pixel in column order with rows inner, one
// noise number for each pixel above the floor from its column's own generator: the bytes
// and the generators' states the engine must give, whatever shortcuts it takes. Column k's
// words are those of four draws of `noise` (x, y, z, c) plus k times 2654435769, through
// the 32-bit finaliser of MurmurHash3 (a y of 0 replaced). With noise the column
// generators as the dab left them go to `columnsAfter`.
void stampPlainly(const PixelRange& range, const RasterCanvas& canvas, const BrushStamp& stamp,
                  double core, double variance, double outer, uint8_t floor, double amplitude,
                  qxshared::JkissState& noise,
                  std::vector<qxshared::JkissState>* columnsAfter = nullptr) {
  const double p = 72.0 / canvas.resolution;
  const double roundness = std::clamp(stamp.roundness, kMinDabRoundness, 1.0);
  const double c = std::cos(-stamp.angle), s = std::sin(-stamp.angle);
  const float opacity = static_cast<float>(std::clamp(stamp.opacity, 0.0, 1.0));
  std::vector<qxshared::JkissState> columns;
  if (amplitude != 0) {
    uint32_t base[4];
    for (uint32_t& b : base) b = qxshared::nextJkiss(noise);
    const auto finalise = [](uint32_t h) {
      h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
      h = (h ^ (h >> 13)) * 0xC2B2AE35u;
      return h ^ (h >> 16);
    };
    for (uint32_t k = 0; k < uint32_t(range.columns()); ++k) {
      uint32_t w[4];
      for (int n = 0; n < 4; ++n) w[n] = finalise(base[n] + k * 2654435769u);
      columns.push_back({w[0], w[1] != 0 ? w[1] : qxshared::kJkissNonZeroY, w[2], w[3]});
    }
  }
  for (int32_t i = range.firstColumn; i <= range.lastColumn; ++i)
    for (int32_t j = range.firstRow; j <= range.lastRow; ++j) {
      uint8_t& g = canvas.pixels[size_t(j) * size_t(canvas.width) + size_t(i)];
      if (g <= floor) continue;
      double ex = canvas.left + (i + 0.5) * p - stamp.x, ey = canvas.top - (j + 0.5) * p - stamp.y;
      if (stamp.roundness != 1) {
        const double x = ex;
        ex = c * x - s * ey;
        ey = (s * x + c * ey) / roundness;
      }
      double r = std::sqrt(ex * ex + ey * ey) / p;
      if (amplitude != 0) {
        qxshared::JkissState& g = columns[size_t(i - range.firstColumn)];
        r += (qxshared::nextJkiss(g) / 4294967295.0 - 0.5) * amplitude;
      }
      if (r >= outer) continue;
      int t = 0;
      if (r > core) {
        const double d = r - core;
        const int k = static_cast<int>(255 * std::exp(-d * d / variance));
        if (k == 0) continue;
        t = 255 - k;
      }
      if (g == 255 && opacity == 1.0f) {
        g = static_cast<uint8_t>(t);
        continue;
      }
      const float keep = 1.0f - (1.0f - static_cast<float>(t) / 255.0f) * opacity;
      const float value = (1.0f - keep * (static_cast<float>(g) / 255.0f)) * 255.0f + 0.025f;
      g = static_cast<uint8_t>(std::max<int>(floor, 255 - static_cast<int>(value)));
    }
  if (columnsAfter != nullptr) *columnsAfter = columns;
}

// Dabs small and large (the large ones past the size where the engine looks its fall-off
// up), soft to hard, with and without noise, round, elliptical, turned and clamped, at two
// resolutions, over white and over an earlier stroke's bytes.
TEST(StampEngine, EveryDabGivesThePlainRulesBytesAndNoiseDraws) {
  struct Case {
    double size, hardness;
    int32_t noise;
    double roundness, angle, opacity, resolution;
  };
  // Then noisy round dabs wider than one strip of columns, one at a floor, and ellipses
  // whose rows' spans come from their quadratic (axis-aligned, a quarter turn, thin).
  const Case cases[] = {
      {20, 50, 0, 1, 0, 1, 72},
      {50, 50, 0, 1, 0, 1, 72},
      {120, 0, 0, 1, 0, 1, 72},
      {120, 100, 0, 1, 0, 1, 72},
      {90, 37, 10, 1, 0, 1, 72},
      {90, 50, 100, 1, 0, 0.5, 72},
      {80, 50, 0, 0.5, 0.7, 1, 72},
      {80, 75, 10, 0.25, 2.1, 0.8, 150},
      {70, 50, 0, 0, 0.3, 1, 72},
      {60, 20, 0, 1, 0, 0.03, 300},
      {200, 60, 3, 0.6, -1.2, 1, 72},
      {7, 50, 10, 1, 0, 1, 72},
      {300, 50, 10, 1, 0, 1, 72},
      {260, 40, 20, 1, 0, 0.6, 72},
      {120, 50, 0, 0.5, 0, 1, 72},
      {150, 50, 10, 0.3, std::numbers::pi / 2, 0.7, 72},
      {90, 100, 0, 0.15, -0.4, 1, 72},
      // Noisy dabs small enough, with a short enough core, to be worked in one pass.
      {40, 50, 10, 1, 0, 1, 72},
      {60, 20, 10, 0.5, 0.4, 0.8, 72},
  };
  // Every lane width the processor has must give the plain rule's bytes and draws.
  for (DabLanes lanes : {DabLanes::kWidest, DabLanes::k256Bits, DabLanes::kPlain})
    for (const Case& c : cases) {
      limitDabLanes(lanes);
      for (bool overStroke : {false, true}) {
        const double p = 72 / c.resolution;
        const int32_t side = static_cast<int32_t>(c.size / p * 1.6) + 9;
        Canvas ours(side, side, c.resolution), plain(side, side, c.resolution);
        if (overStroke) {
          qxshared::JkissState fill;
          for (uint8_t& b : ours.bytes) b = static_cast<uint8_t>(qxshared::nextJkiss(fill) >> 24);
          plain.bytes = ours.bytes;
        }
        const BrushStamp dab{side * p / 2 + 0.37 * p,
                             side * p / 2 - 0.21 * p,
                             c.size,
                             c.opacity,
                             c.roundness,
                             c.angle};
        const DabRadii radii = dabRadii(c.size / p, c.hardness);
        const uint8_t floor =
            static_cast<uint8_t>(255 - static_cast<int>(255 * std::clamp(c.opacity, 0.0, 1.0)));
        const double amplitude = (radii.outer - radii.core) * c.noise / 1000.0;
        const PixelRange all{0, side - 1, 0, side - 1};
        qxshared::JkissState a, b;
        std::vector<qxshared::JkissState> columns;
        stampTile(all, ours.canvas, dab, radii.core, radii.variance, radii.outer, floor, amplitude,
                  a);
        stampPlainly(all, plain.canvas, dab, radii.core, radii.variance, radii.outer, floor,
                     amplitude, b, &columns);
        EXPECT_EQ(ours.bytes, plain.bytes)
            << c.size << " " << c.hardness << " " << c.noise << " " << c.roundness << " "
            << overStroke << " lanes " << static_cast<int>(lanes);
        EXPECT_EQ(a, b) << c.size << " " << c.noise;
        if (amplitude != 0) {
          EXPECT_EQ(columnGeneratorsOfLastNoisyTile(), columns)
              << c.size << " " << c.noise << " " << overStroke << " lanes "
              << static_cast<int>(lanes);
        }
        EXPECT_FALSE(plain.untouched());
      }
    }
  limitDabLanes(DabLanes::kWidest);
}

// Noiseless dabs never draw, so their bytes do not depend on how the noise is laid out:
// the bytes of a fixed set of them (soft to hard, round and turned ellipses, two
// resolutions, over white and over each other, direct and on the pool) are pinned by their
// FNV-1a hash, taken from the engine before the noisy dabs' generators were split by column.
TEST(StampEngine, NoiselessDabsKeepTheirPinnedBytes) {
  qxshared::JkissState noise;
  const qxshared::JkissState before = noise;
  WorkerPool pool(6);
  StampContext direct = directContext(noise);
  StampContext pooled{1, &noise, &pool, 6};
  struct Dab {
    BrushStamp stamp;
    double hardness;
  } const dabs[] = {
      {{150.3, 140.2, 10, 1, 1, 0}, 50},       {{90.7, 120.1, 50, 1, 1, 0}, 0},
      {{160.2, 150.9, 120, 0.8, 1, 0}, 50},    {{140.5, 160.5, 200, 1, 0.5, 0.5}, 100},
      {{170.1, 130.3, 90, 0.6, 0.3, 2.2}, 70}, {{150, 150, 250, 1, 1, 0}, 30},
  };
  uint64_t hash = 1469598103934665603ull;
  for (double resolution : {72.0, 150.0})
    for (StampContext* context : {&direct, &pooled}) {
      Canvas c(int32_t(300 * resolution / 72), int32_t(300 * resolution / 72), resolution);
      for (const Dab& d : dabs) stampBrushStroke(d.stamp, d.hardness, 0, c.canvas, *context);
      for (uint8_t b : c.bytes) hash = (hash ^ b) * 1099511628211ull;
    }
  EXPECT_EQ(noise, before);
  EXPECT_EQ(hash, 10063993344480420197ull);
}

// A run of draws against as many single steps: the numbers and the state after them, for
// runs shorter and longer than the lanes pay for, filling the lanes exactly or not, and
// for states whose carry pair lies outside the range the jumps hold for (the last two stay
// there for ever).
TEST(StampEngine, ARunOfNoiseDrawsIsTheGeneratorsStepByStep) {
  qxshared::JkissState seeded;
  for (int k = 0; k < 5; ++k) qxshared::nextJkiss(seeded);
  const qxshared::JkissState starts[] = {
      {},
      seeded,
      {1u, 2u, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {7u, 9u, 0xFFFFFFFFu, 4294584392u},
      {5u, 3u, 0u, 0u},
  };
  const size_t lengths[] = {0, 1, 1023, 1024, 1025, 4096, 4097, 16384, 70001, 300007};
  for (DabLanes lanes : {DabLanes::kWidest, DabLanes::kPlain}) {
    limitDabLanes(lanes);
    for (const qxshared::JkissState& start : starts)
      for (size_t n : lengths) {
        qxshared::JkissState ours = start, steps = start;
        std::vector<uint32_t> run(n + 1, 0xA5A5A5A5u), expected(n + 1, 0xA5A5A5A5u);
        fillNoiseDraws(ours, run.data(), n);
        for (size_t k = 0; k < n; ++k) expected[k] = qxshared::nextJkiss(steps);
        EXPECT_EQ(run, expected) << n << " lanes " << static_cast<int>(lanes);
        EXPECT_EQ(ours, steps) << n << " lanes " << static_cast<int>(lanes);
      }
    // Taken column by column into rows (a wider stride than the columns).
    struct Block {
      size_t columns, rows;
    };
    for (const qxshared::JkissState& start : starts)
      for (Block b : {Block{1, 1}, Block{17, 70}, Block{128, 301}, Block{5, 2000}, Block{33, 31}}) {
        const size_t stride = b.columns + 3;
        qxshared::JkissState ours = start, steps = start;
        std::vector<uint32_t> placed(stride * b.rows, 0xA5A5A5A5u), expected = placed;
        fillNoiseDrawsByColumns(ours, placed.data(), b.columns, b.rows, stride);
        for (size_t c = 0; c < b.columns; ++c)
          for (size_t r = 0; r < b.rows; ++r) expected[r * stride + c] = qxshared::nextJkiss(steps);
        EXPECT_EQ(placed, expected) << b.columns << "x" << b.rows;
        EXPECT_EQ(ours, steps) << b.columns << "x" << b.rows;
      }
  }
  limitDabLanes(DabLanes::kWidest);
}

}  // namespace
}  // namespace mottlex
