#include "mottlex/brushes/StampEngine.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "mottlex/brushes/WorkerPool.h"

namespace mottlex {

namespace {

// Beyond the outer radius the fall-off is below 1/255: -ln(1/255).
const double kLn255 = std::log(255.0);
// The bias added before a stamped or merged value is cut to a byte.
constexpr float kRoundingBias = 0.025f;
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

void stampTile(const PixelRange& range, const RasterCanvas& canvas, const BrushStamp& stamp,
               double core, double variance, double outer, uint8_t floor, double noiseAmplitude,
               qxshared::JkissState& noise) {
  if (range.empty() || canvas.pixels == nullptr) return;
  const double p = 72.0 / canvas.resolution;
  const bool round = stamp.roundness == 1;
  // An ellipse is turned into the dab's frame; a roundness of 0 would divide by zero.
  const double roundness = std::clamp(stamp.roundness, kMinDabRoundness, 1.0);
  const double cosA = std::cos(-stamp.angle), sinA = std::sin(-stamp.angle);
  const double clampedOpacity = std::clamp(stamp.opacity, 0.0, 1.0);
  const bool fullOpacity = clampedOpacity == 1;
  const float opacity = static_cast<float>(clampedOpacity);
  const size_t width = static_cast<size_t>(canvas.width);
  for (int32_t i = range.firstColumn; i <= range.lastColumn; ++i) {
    const double dx = canvas.left + (i + 0.5) * p - stamp.x;
    for (int32_t j = range.firstRow; j <= range.lastRow; ++j) {
      uint8_t& pixel = canvas.pixels[static_cast<size_t>(j) * width + static_cast<size_t>(i)];
      const uint8_t g = pixel;
      if (g <= floor) continue;
      const double dy = canvas.top - (j + 0.5) * p - stamp.y;
      double ex = dx, ey = dy;
      if (!round) {
        ex = cosA * dx - sinA * dy;
        ey = (sinA * dx + cosA * dy) / roundness;
      }
      double r = std::sqrt(ex * ex + ey * ey) / p;
      if (noiseAmplitude != 0)
        r += (qxshared::nextJkiss(noise) / 4294967295.0 - 0.5) * noiseAmplitude;
      if (r >= outer) continue;
      int t = 0;
      if (r > core) {
        const double d = r - core;
        const int k = static_cast<int>(255 * std::exp(-d * d / variance));
        if (k == 0) continue;
        t = 255 - k;
      }
      if (g == 255 && fullOpacity) {
        pixel = static_cast<uint8_t>(t);
        continue;
      }
      // Single precision, as stored strokes were always made: the remaining value times
      // (1 - strength x opacity), rounded up after the bias.
      const float s = 1.0f - static_cast<float>(t) / 255.0f;
      const float keep = 1.0f - s * opacity;
      const float value = (1.0f - keep * (static_cast<float>(g) / 255.0f)) * 255.0f + kRoundingBias;
      const int v = 255 - static_cast<int>(value);
      pixel = static_cast<uint8_t>(std::max<int>(floor, v));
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
  const std::vector<PixelRange> tiles = splitIntoTiles(range, n);
  // Each tile draws its noise from a generator of its own, so no draw races another.
  std::vector<qxshared::JkissState> generators(tiles.size());
  if (amplitude != 0)
    for (qxshared::JkissState& g : generators) g = tileGenerator(generator);
  context.pool->run(tiles.size(), [&](size_t k) {
    stampTile(tiles[k], canvas, stamp, radii.core, radii.variance, radii.outer, floor, amplitude,
              generators[k]);
  });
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
