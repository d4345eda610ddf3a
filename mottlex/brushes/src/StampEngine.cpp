#include "mottlex/brushes/StampEngine.h"

#include "DabKernels.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "mottlex/brushes/SplitTimer.h"
#include "mottlex/brushes/WorkerPool.h"


namespace mottlex {

namespace {

using namespace dab;  // the kernels the engine runs

// Beyond the outer radius the fall-off is below 1/255: -ln(1/255).
const double kLn255 = std::log(255.0);
// A rectangle is split over the workers only when each tile is worth a wake-up.
constexpr int64_t kDirectMaxSide = 15, kDirectMaxPixels = 15000;

uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

// A generator of its own for one tile, seeded from the module's at this dab.
qxshared::JkissState tileGenerator(qxshared::JkissState& from) {
  qxshared::JkissState s;
  s.x = qxshared::nextJkiss(from);
  s.y = qxshared::nextJkiss(from);
  if (s.y == 0) s.y = qxshared::kJkissNonZeroY;
  s.z = qxshared::nextJkiss(from);
  s.c = qxshared::nextJkiss(from);
  return s;
}

}  // namespace

double coreRadiusFactor(double h) {
  return 5.66108e-6 * h * h * h - 0.00221708 * h * h + 0.414069 * h;
}

double falloffVarianceFactor(double h) {
  return 0.0550975 * h * h - 1.527e-4 * h * h * h - 6.58041 * h + 259.766;
}

DabRadii dabRadii(double o, double hardness) {
  DabRadii r;
  r.core = coreRadiusFactor(hardness) * o / 50;
  r.variance = falloffVarianceFactor(hardness) * o * o / 2500 + 0.25;
  r.outer = std::sqrt(kLn255 * r.variance) + r.core + 0.5;
  return r;
}

namespace {

// A noisy tile of at most this many columns (whose core is short) is worked in one pass.
constexpr size_t kOnePassMostColumns = 160;
// A noisy row's core gets a pass of its own from this many columns on.
constexpr size_t kOwnCoreFromColumns = 48;
// Row spans pay for themselves from this many columns on.
constexpr int64_t kSpansFromColumns = 32;
// Cells pay for themselves from this many pixels on.
constexpr int64_t kCellsFromPixels = 2048;
constexpr size_t kCellCount = 4096;

// Whether a dab's radii are those of the last dab stamped on this thread (which they
// become).
bool sameRadiiAsLastDab(double core, double variance, double outer, double p) {
  struct Radii {
    double core = -1, variance = -1, outer = -1, p = -1;
  };
  thread_local Radii last;
  const bool same =
      last.core == core && last.variance == variance && last.outer == outer && last.p == p;
  last = {core, variance, outer, p};
  return same;
}

}  // namespace

void stampTile(const PixelRange& range, const RasterCanvas& canvas, const BrushStamp& stamp,
               double core, double variance, double outer, uint8_t floor, double noiseAmplitude,
               qxshared::JkissState& noise) {
  if (range.empty() || canvas.pixels == nullptr) return;
  const double p = 72.0 / canvas.resolution;
  const bool round = stamp.roundness == 1;
  // An ellipse is turned into the dab's frame; a roundness of 0 would divide by zero.
  const double roundness = std::clamp(stamp.roundness, kMinDabRoundness, 1.0);
  // (A round dab needs no turn.)
  const double cosA = round ? 1 : std::cos(-stamp.angle), sinA = round ? 0 : std::sin(-stamp.angle);
  const double clampedOpacity = std::clamp(stamp.opacity, 0.0, 1.0);
  const PixelRule rule{core,
                       variance,
                       outer,
                       -1 / variance,
                       floor,
                       clampedOpacity == 1,
                       static_cast<float>(clampedOpacity)};
  const size_t width = static_cast<size_t>(canvas.width);
  const auto squared = [&](double dx, double dy) {
    double ex = dx, ey = dy;
    if (!round) {
      ex = cosA * dx - sinA * dy;
      ey = (sinA * dx + cosA * dy) / roundness;
    }
    return ex * ex + ey * ey;
  };
  // Large tiles look the fall-off up by distance (only where the fall-off's ring holds
  // enough pixels to pay for the cells); so do smaller ones from the second dab of the same
  // radii on this thread on, as a stroke of one size makes them, the cells being kept.
  FalloffCells* cells = nullptr;
  const double ring = std::numbers::pi * (outer * outer - core * core);
  const bool repeated = sameRadiiAsLastDab(core, variance, outer, p);
  if ((range.columns() * range.rows() >= kCellsFromPixels && ring >= kCellsFromPixels) ||
      repeated) {
    cells = &falloffCells();
    buildFalloffCells(*cells, ring >= 4 * kCellCount ? 4 * kCellCount : kCellCount, core, variance,
                      outer, p, noiseAmplitude == 0);
  }
  // The loops read the cells and the generator through locals: every pixel byte written
  // could alias them, which would reload them (and store the generator) at each pixel.
  const int16_t* const cellData = cells != nullptr ? cells->cells.data() : nullptr;
  const size_t cellCount = cells != nullptr ? cells->cells.size() : 0;
  const double cellsPerUnit = cells != nullptr ? cells->perUnit : 0;
  const auto cellAt = [&](double u) {
    const size_t k = static_cast<size_t>(u * cellsPerUnit);
    return k < cellCount ? cellData[k] : FalloffCells::kFormula;
  };
  // A row's columns the dab can reach and those surely inside its core, each span one
  // column wider (narrower) than the roots give, far beyond their rounding. Narrow tiles
  // test every pixel (the two roots a row would cost more than they save).
  const bool spans = range.columns() >= kSpansFromColumns;
  const double centreColumn = (stamp.x - canvas.left) / p - 0.5;
  // Along an ellipse's row the squared distance is the quadratic a dx^2 + 2 b dx + c; its
  // bound is widened (narrowed) by far more than the rounding of its coefficients, so a
  // pixel the test below the bound lets in always lies between the roots.
  const double inverseSquare = 1 / (roundness * roundness);
  const double quadratic = cosA * cosA + sinA * sinA * inverseSquare;
  const double linear = sinA * cosA * (inverseSquare - 1);
  const double constant = sinA * sinA + cosA * cosA * inverseSquare;
  // The row's columns (offsets from the centre's) where the squared distance may lie below
  // `bound`; false when none may.
  const auto rowInterval = [&](double dy, double bound, bool outward, double& left, double& right) {
    if (round) {
      if (bound - dy * dy <= 0) return false;
      right = std::sqrt(bound - dy * dy) / p;
      left = -right;
      return true;
    }
    const double b = linear * dy, c = constant * dy * dy - bound * (outward ? 1 + 1e-6 : 1 - 1e-6);
    const double discriminant = b * b - quadratic * c;
    if (discriminant <= 0) return false;
    const double root = std::sqrt(discriminant);
    left = (-b - root) / quadratic / p;
    right = (-b + root) / quadratic / p;
    return true;
  };
  const auto column = [&](double c) {
    return static_cast<int32_t>(std::clamp(c, static_cast<double>(range.firstColumn) - 2,
                                           static_cast<double>(range.lastColumn) + 2));
  };
  // The columns' x offsets and the dab's frame, the same for every row of either pass.
  std::vector<double>& dxs = columnOffsets();
  dxs.resize(static_cast<size_t>(range.columns()));
  for (int32_t i = range.firstColumn; i <= range.lastColumn; ++i)
    dxs[static_cast<size_t>(i - range.firstColumn)] = canvas.left + (i + 0.5) * p - stamp.x;
  const double* const columnDx = dxs.data();
  NoisyRow line;
  line.p = p;
  line.cosA = cosA;
  line.sinA = sinA;
  line.roundness = roundness;
  line.round = round;
  line.dx = columnDx;
  if (noiseAmplitude != 0) {
    // Every pixel above the floor draws its number from its column's generator, whatever
    // its distance; the bounds allow for the largest draw either way. Each column's draws
    // follow its rows, so the tile is worked along memory, a row at a time: the row's
    // pixels above the floor step their columns' generators (sixteen side by side where
    // the processor has the lanes), then the row's distances are taken at once.
    const SquaredBounds bounds =
        squaredBounds(core - noiseAmplitude / 2, outer + noiseAmplitude / 2, p);
    NoisyScratch& scratch = noisyScratch();
    const size_t columns = static_cast<size_t>(range.columns());
    const size_t rows = static_cast<size_t>(range.rows());
    const size_t first = static_cast<size_t>(range.firstColumn);
    seedColumnGenerators(noise, columns, scratch);
    scratch.squared.resize(columns);
    scratch.radii.resize(columns);
    line.amplitude = noiseAmplitude;
    line.draws = scratch.rowDraws.data();
    line.squared = scratch.squared.data();
    line.radii = scratch.radii.data();
    const double* const squaredAt = line.squared;
    const double* const radiusAt = line.radii;
    const NoisyRadiiFunction radiiOf = noisyRadiiFunction();
#if defined(QX_BRUSH_DAB_LANES)
    const bool ringInLanes = widestLanes();
    const RingRule ringRule =
        ringRuleOf(rule, bounds.inside, bounds.outside, outer, cellsPerUnit, cells, false);
#endif
    // The row's reach and core (for a round dab or a wide ellipse; else every column),
    // relative to the tile's first column, ends exclusive; false when the dab misses it.
    const auto rowSpan = [&](double dy, size_t& from, size_t& to, size_t& coreFrom,
                             size_t& coreTo) {
      from = 0;
      to = coreFrom = coreTo = columns;
      if (!spans) return true;
      double left = 0, right = 0;
      if (!rowInterval(dy, bounds.outside, true, left, right)) return false;
      const int32_t c0 = (std::max)(range.firstColumn, column(std::floor(centreColumn + left) - 1));
      const int32_t c1 = (std::min)(range.lastColumn, column(std::ceil(centreColumn + right) + 1));
      if (c0 > c1) return false;
      from = static_cast<size_t>(c0 - range.firstColumn);
      to = coreFrom = coreTo = static_cast<size_t>(c1 - range.firstColumn) + 1;
      if (rowInterval(dy, bounds.inside, false, left, right)) {
        const int32_t k0 = (std::max)(c0, column(std::ceil(centreColumn + left) + 1));
        const int32_t k1 = (std::min)(c1, column(std::floor(centreColumn + right) - 1));
        if (k0 <= k1) {
          coreFrom = static_cast<size_t>(k0 - range.firstColumn);
          coreTo = static_cast<size_t>(k1 - range.firstColumn) + 1;
        }
      }
      return true;
    };
#if defined(QX_BRUSH_DAB_LANES)
    // A small tile whose core is short on every row: every row's draws and span first, then
    // all its rows in one pass of the lanes (which blend the core as coreLanes would).
    const double coreColumns = 2 * std::sqrt(bounds.inside) / p + 4;
    if (ringInLanes && columns <= kOnePassMostColumns &&
        (!spans || coreColumns < static_cast<double>(kOwnCoreFromColumns))) {
      const size_t stride = scratch.rowDraws.size();
      scratch.tileDraws.resize(stride * rows);
      scratch.dys.resize(rows);
      scratch.ends.resize(2 * rows);
      uint8_t* const top = canvas.pixels + static_cast<size_t>(range.firstRow) * width + first;
      for (size_t r = 0; r < rows; ++r) {
        uint32_t* const ends = scratch.ends.data() + 2 * r;
        ends[0] = ends[1] = 0;
        if (!drawRowLanes(top + r * width, columns, floor, scratch,
                          scratch.tileDraws.data() + r * stride))
          continue;
        const double dy =
            canvas.top - (static_cast<double>(range.firstRow + static_cast<int32_t>(r)) + 0.5) * p -
            stamp.y;
        scratch.dys[r] = dy;
        size_t from = 0, to = 0, coreFrom = 0, coreTo = 0;
        if (!rowSpan(dy, from, to, coreFrom, coreTo)) continue;
        ends[0] = static_cast<uint32_t>(from);
        ends[1] = static_cast<uint32_t>(to);
      }
      line.draws = scratch.tileDraws.data();
      ringLanes(top, line, 0, columns, ringRule, rows, width, scratch.dys.data(), stride,
                scratch.ends.data());
      return;
    }
#endif
    for (size_t r = 0; r < rows; ++r) {
      uint8_t* const row = canvas.pixels +
                           static_cast<size_t>(range.firstRow + static_cast<int32_t>(r)) * width +
                           first;
      bool drawn = false;
#if defined(QX_BRUSH_DAB_LANES)
      if (ringInLanes) drawn = drawRowLanes(row, columns, floor, scratch, scratch.rowDraws.data());
      else
#endif
        drawn = drawRowPlainly(row, columns, floor, scratch);
      if (!drawn) continue;
      line.dy = canvas.top -
                (static_cast<double>(range.firstRow + static_cast<int32_t>(r)) + 0.5) * p - stamp.y;
      size_t from = 0, to = 0, coreFrom = 0, coreTo = 0;
      if (!rowSpan(line.dy, from, to, coreFrom, coreTo)) continue;
#if defined(QX_BRUSH_DAB_LANES)
      // A short core is left to the ring's lanes, which blend it as coreLanes would: one
      // pass over the row in place of three.
      if (ringInLanes && coreTo - coreFrom < kOwnCoreFromColumns) {
        ringLanes(row, line, from, to, ringRule);
        continue;
      }
      if (ringInLanes) coreLanes(row, coreFrom, coreTo, rule);
      else
#endif
        for (size_t c = coreFrom; c < coreTo; ++c)
          if (row[c] > floor) row[c] = blendPixel(0, row[c], rule);
      const auto ring = [&](size_t a, size_t b) {
        if (a >= b) return;
#if defined(QX_BRUSH_DAB_LANES)
        if (ringInLanes) {
          ringLanes(row, line, a, b, ringRule);
          return;
        }
#endif
        radiiOf(line, a, b);
        for (size_t c = a; c < b; ++c) {
          uint8_t& pixel = row[c];
          if (pixel <= floor) continue;
          const double x = squaredAt[c];
          if (x >= bounds.outside) continue;
          if (x < bounds.inside) {
            pixel = blendPixel(0, pixel, rule);
            continue;
          }
          const double radius = radiusAt[c];
          if (cellData != nullptr && radius >= 0 && radius < outer) {
            const int16_t t = cellAt(radius);
            if (t == FalloffCells::kUnchanged) continue;
            if (t != FalloffCells::kFormula) {
              pixel = blendPixel(t, pixel, rule);
              continue;
            }
          }
          stampPixel(radius, pixel, rule);
        }
      };
      ring(from, coreFrom);
      ring(coreTo, to);
    }
    return;
  }
  // Without noise no pixel depends on another's turn: rows outer, along memory.
  const SquaredBounds bounds = squaredBounds(core, outer, p);
#if defined(QX_BRUSH_DAB_LANES)
  // In lanes where the processor has them: the ring's pass of the noisy dabs, its cells by
  // squared distance.
  const bool ringInLanes = widestLanes();
  const RingRule ringRule =
      ringRuleOf(rule, bounds.inside, bounds.outside, std::numeric_limits<double>::infinity(),
                 cellsPerUnit, cells, true);
#endif
  for (int32_t j = range.firstRow; j <= range.lastRow; ++j) {
    const double dy = canvas.top - (j + 0.5) * p - stamp.y;
    uint8_t* row = canvas.pixels + static_cast<size_t>(j) * width;
    int32_t from = range.firstColumn, to = range.lastColumn, coreFrom = 0, coreTo = -1;
    if (spans) {
      // (A round dab's squared distance is never below dy^2: rounding is monotone.)
      double left = 0, right = 0;
      if (!rowInterval(dy, bounds.outside, true, left, right)) continue;
      from = (std::max)(from, column(std::floor(centreColumn + left) - 1));
      to = (std::min)(to, column(std::ceil(centreColumn + right) + 1));
      if (rowInterval(dy, bounds.inside, false, left, right)) {
        coreFrom = (std::max)(from, column(std::ceil(centreColumn + left) + 1));
        coreTo = (std::min)(to, column(std::floor(centreColumn + right) - 1));
      }
    }
#if defined(QX_BRUSH_DAB_LANES)
    if (ringInLanes) {
      if (from > to) continue;
      uint8_t* const base = row + range.firstColumn;
      const size_t a = static_cast<size_t>(from - range.firstColumn);
      const size_t b = static_cast<size_t>(to - range.firstColumn) + 1;
      line.dy = dy;
      if (coreFrom > coreTo || static_cast<size_t>(coreTo - coreFrom) + 1 < kOwnCoreFromColumns) {
        if (a < b) ringLanes(base, line, a, b, ringRule);
        continue;
      }
      const size_t ca = static_cast<size_t>(coreFrom - range.firstColumn);
      const size_t cb = static_cast<size_t>(coreTo - range.firstColumn) + 1;
      coreLanes(base, ca, cb, rule);
      if (a < ca) ringLanes(base, line, a, ca, ringRule);
      if (cb < b) ringLanes(base, line, cb, b, ringRule);
      continue;
    }
#endif
    if (coreFrom > coreTo) coreFrom = coreTo = to + 1;
    else {
      for (int32_t i = coreFrom; i <= coreTo; ++i)
        if (row[i] > floor) row[i] = blendPixel(0, row[i], rule);
      ++coreTo;
    }
    for (int32_t i = from; i <= to; ++i) {
      if (i == coreFrom) i = coreTo;
      if (i > to) break;
      uint8_t& pixel = row[i];
      if (pixel <= floor) continue;
      const double x = squared(columnDx[i - range.firstColumn], dy);
      if (x >= bounds.outside) continue;
      if (x < bounds.inside) {
        pixel = blendPixel(0, pixel, rule);
        continue;
      }
      if (cellData != nullptr) {
        const int16_t t = cellAt(x);
        if (t == FalloffCells::kUnchanged) continue;
        if (t != FalloffCells::kFormula) {
          pixel = blendPixel(t, pixel, rule);
          continue;
        }
      }
      stampPixel(std::sqrt(x) / p, pixel, rule);
    }
  }
}

TileGrid tileGridFor(size_t n) {
  switch (n) {
    case 2:
    case 4:
    case 6:
    case 8:
    case 10: return {2, static_cast<int32_t>(n / 2)};
    case 9:
    case 12:
    case 15: return {3, static_cast<int32_t>(n / 3)};
    case 16: return {4, 4};
    default: return {static_cast<int32_t>(std::max<size_t>(n, 1)), 1};
  }
}

bool stampsDirectly(const PixelRange& range, size_t processors) {
  return processors <= 1 || range.columns() <= kDirectMaxSide || range.rows() <= kDirectMaxSide ||
         range.columns() * range.rows() < kDirectMaxPixels;
}

std::vector<PixelRange> splitIntoTiles(const PixelRange& range, size_t processors) {
  const TileGrid grid = tileGridFor(std::min(processors, kMaxBrushWorkers));
  const auto bands = [](int32_t first, int64_t count, int32_t parts) {
    std::vector<std::pair<int32_t, int32_t>> out;
    const int64_t base = count / parts, extra = count % parts;
    int64_t at = first;
    for (int32_t k = 0; k < parts; ++k) {
      const int64_t size = base + (k < extra ? 1 : 0);
      out.emplace_back(static_cast<int32_t>(at), static_cast<int32_t>(at + size - 1));
      at += size;
    }
    return out;
  };
  std::vector<PixelRange> tiles;
  if (range.empty()) return tiles;
  const auto rows = bands(range.firstRow, range.rows(), grid.rows);
  const auto columns = bands(range.firstColumn, range.columns(), grid.columns);
  for (const auto& r : rows)
    for (const auto& c : columns) tiles.push_back({c.first, c.second, r.first, r.second});
  return tiles;
}

bool stampBrushStroke(const BrushStamp& stamp, double hardness, int32_t noise,
                      const RasterCanvas& canvas, StampContext& context) {
  if (canvas.pixels == nullptr || canvas.width <= 0 || canvas.height <= 0 ||
      !(canvas.resolution > 0))
    return false;
  const double p = 72.0 / canvas.resolution;
  const double scale = context.documentScale > 0 ? context.documentScale : 1;
  const DabRadii radii = dabRadii(stamp.size / scale / p, hardness);
  const double reach = radii.outer * p;
  if (!(stamp.x >= canvas.left - reach && stamp.x <= canvas.right + reach &&
        stamp.y >= canvas.bottom - reach && stamp.y <= canvas.top + reach))
    return false;

  const double column =
      std::trunc((stamp.x - canvas.left) / (canvas.right - canvas.left) * canvas.width);
  const double row =
      std::trunc((canvas.top - stamp.y) / (canvas.top - canvas.bottom) * canvas.height);
  const double reachPixels = std::trunc(radii.outer);
  PixelRange range;
  range.firstColumn = static_cast<int32_t>(std::max(0.0, column - reachPixels));
  range.lastColumn = static_cast<int32_t>(std::min<double>(canvas.width - 1, column + reachPixels));
  range.firstRow = static_cast<int32_t>(std::max(0.0, row - reachPixels));
  range.lastRow = static_cast<int32_t>(std::min<double>(canvas.height - 1, row + reachPixels));
  const uint8_t floor =
      static_cast<uint8_t>(255 - toByte(std::trunc(255 * std::clamp(stamp.opacity, 0.0, 1.0))));
  const double amplitude = (radii.outer - radii.core) * std::clamp(noise, 0, 100) / 1000.0;

  qxshared::JkissState own;
  qxshared::JkissState& generator = context.noise != nullptr ? *context.noise : own;
  const size_t n = context.pool != nullptr ? std::min(context.processors, kMaxBrushWorkers) : 1;
  if (stampsDirectly(range, n)) {
    stampTile(range, canvas, stamp, radii.core, radii.variance, radii.outer, floor, amplitude,
              generator);
    return true;
  }
  // The pool or the caller alone, whichever finished dabs of this size sooner under the
  // machine's present load. Without noise both give the same bytes; with noise the caller
  // draws from one generator as a one-core machine does, the pool's tiles from their own.
  SplitTimer& timer = context.timer != nullptr ? *context.timer : brushSplitTimer();
  const int64_t pixels = range.columns() * range.rows();
  const SplitTimer::Runner runner = timer.choose(pixels);
  const size_t startedBefore = context.pool->threadsStarted();
  const auto began = std::chrono::steady_clock::now();
  if (runner == SplitTimer::Runner::kCaller) {
    stampTile(range, canvas, stamp, radii.core, radii.variance, radii.outer, floor, amplitude,
              generator);
  } else {
    const std::vector<PixelRange> tiles = splitIntoTiles(range, n);
    // Each tile draws its noise from a generator of its own, so no draw races another.
    std::vector<qxshared::JkissState> generators(tiles.size());
    if (amplitude != 0)
      for (qxshared::JkissState& g : generators) g = tileGenerator(generator);
    context.pool->run(tiles.size(), [&](size_t k) {
      stampTile(tiles[k], canvas, stamp, radii.core, radii.variance, radii.outer, floor, amplitude,
                generators[k]);
    });
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
  // A job that started the pool's threads tells nothing of the jobs after it.
  if (context.pool->threadsStarted() == startedBefore) timer.record(pixels, runner, took.count());
  return true;
}

uint8_t mergeStrokeByte(uint8_t m, uint8_t s, bool erase) {
  if (s == 255) return m;
  const float sq = static_cast<float>(s) / 255.0f, mq = static_cast<float>(m) / 255.0f;
  if (!erase) {
    if (m == 0) return m;
    if (m == 255) return s;
    return static_cast<uint8_t>(255 - static_cast<int>((1.0f - sq * mq) * 255.0f + kRoundingBias));
  }
  if (m == 255) return m;
  if (m == 0) return static_cast<uint8_t>(255 - s);
  return static_cast<uint8_t>(255 - static_cast<int>((1.0f - mq) * sq * 255.0f + kRoundingBias));
}

namespace {

// The merge's results for every (mask, stroke) pair, painting and erasing, made once from
// the formula above.
struct MergeTables {
  std::array<std::array<uint8_t, 256 * 256>, 2> byErase{};
  MergeTables() {
    for (int e = 0; e < 2; ++e)
      for (int m = 0; m < 256; ++m)
        for (int s = 0; s < 256; ++s)
          byErase[size_t(e)][size_t(m * 256 + s)] = mergeStrokeByte(uint8_t(m), uint8_t(s), e != 0);
  }
};

const std::array<uint8_t, 256 * 256>& mergeTable(bool erase) {
  static const MergeTables tables;
  return tables.byErase[erase ? 1 : 0];
}

}  // namespace

void combineStrokeIntoMaskByFormula(const uint8_t* stroke, uint8_t* mask, size_t count,
                                    bool erase) {
  for (size_t k = 0; k < count; ++k) mask[k] = mergeStrokeByte(mask[k], stroke[k], erase);
}

void combineStrokeIntoMask(const uint8_t* stroke, uint8_t* mask, size_t count, bool erase) {
  const uint8_t* table = mergeTable(erase).data();
  for (size_t k = 0; k < count; ++k) mask[k] = table[size_t(mask[k]) << 8 | stroke[k]];
}

void combineStrokeIntoMask(const RasterCanvas& stroke, RasterCanvas& mask, bool erase) {
  if (stroke.pixels == nullptr || mask.pixels == nullptr || stroke.width != mask.width ||
      stroke.height != mask.height || stroke.width <= 0 || stroke.height <= 0)
    return;
  combineStrokeIntoMask(stroke.pixels, mask.pixels,
                        static_cast<size_t>(stroke.width) * static_cast<size_t>(stroke.height),
                        erase);
}

}  // namespace mottlex
