// The kernels of the brushes' stamping, apart from the engine that cuts dabs into tiles and
// rows: the pixel rule (one pixel's strength and blend, the plain reference of every
// kernel), the fall-off's cells, the per-thread scratch of noisy tiles, and the kernels
// that work many pixels or generators at once in vector lanes beside the plain loop each
// must give the same bytes as. Internal to the brushes (tests include it too).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "products/shared/Jkiss.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define QX_BRUSH_DAB_LANES 1
#define QX_BRUSH_WIDEST "avx512f,avx512dq,avx512vl,avx512bw"
#endif

namespace mottlex::dab {

// The bias added before a stamped or merged value is cut to a byte.
inline constexpr float kRoundingBias = 0.025f;

// What one dab does to a pixel, given its distance from the centre in pixels.
struct PixelRule {
  double core, variance, outer, negativeInverseVariance;
  uint8_t floor;
  bool fullOpacity;
  float opacity;
};

// A pixel of value g (above the floor) at strength t: the remaining value times
// (1 - strength x opacity) in single precision, as stored strokes were always made,
// rounded up after the bias.
// b / 255 in single precision for every byte b (the same quotients, without the division).
constexpr std::array<float, 256> kByteFractions = [] {
  std::array<float, 256> f{};
  for (int b = 0; b < 256; ++b) f[size_t(b)] = static_cast<float>(b) / 255.0f;
  return f;
}();

inline uint8_t blendPixel(int t, uint8_t g, const PixelRule& k) {
  if (g == 255 && k.fullOpacity) return static_cast<uint8_t>(t);
  const float s = 1.0f - kByteFractions[size_t(t)];
  const float keep = 1.0f - s * k.opacity;
  const float value = (1.0f - keep * kByteFractions[g]) * 255.0f + kRoundingBias;
  const int v = 255 - static_cast<int>(value);
  return static_cast<uint8_t>(std::max<int>(k.floor, v));
}

// The fall-off's byte int(255 e^a) changes where a = ln(m / 255), m = 1 to 255; entry m
// holds that exponent, entry 0 minus infinity and entry 256 plus infinity. Beside them
// e^(-i / 64) for the quick estimate of e^a over the fall-off's range (a >= -ln 255).
struct FalloffSteps {
  static constexpr int kPerUnit = 64, kEntries = 6 * kPerUnit + 2;
  std::array<double, 257> at{};
  std::array<double, kEntries> exps{};
  FalloffSteps() {
    at[0] = -std::numeric_limits<double>::infinity();
    for (int m = 1; m <= 255; ++m) at[size_t(m)] = std::log(m / 255.0);
    at[256] = std::numeric_limits<double>::infinity();
    for (int i = 0; i < kEntries; ++i) exps[size_t(i)] = std::exp(-double(i) / kPerUnit);
  }
};
inline const FalloffSteps kFalloffSteps;

// int(255 e^a) for -ln 255 <= a <= 0 (the exponent of a pixel inside the outer radius).
// An estimate of e^a (the table's step times three terms of the series, within about
// 1e-8) gives the byte, which the steps confirm; where a lies within `kNear` of a step
// (or the estimate is off) the formula's own exponential decides, so the answer is always
// the formula's. `exact` is the exponent as the formula computes it, `a` a close value.
inline int falloffByte(double a, double d, double variance) {
  constexpr double kNear = 1e-9;
  const FalloffSteps& t = kFalloffSteps;
  const double b = -a * FalloffSteps::kPerUnit;
  if (b >= 0 && b < FalloffSteps::kEntries - 1) {
    const int i = static_cast<int>(b);
    const double r = (static_cast<double>(i) - b) / FalloffSteps::kPerUnit;
    // (Only a guess, which the steps confirm: a product for the sixth will do.)
    constexpr double kSixth = 1.0 / 6;
    const double estimate = t.exps[size_t(i)] * (1 + r * (1 + r * (0.5 + r * kSixth)));
    const int m = std::clamp(static_cast<int>(255 * estimate), 0, 255);
    if (a - t.at[size_t(m)] >= kNear && t.at[size_t(m) + 1] - a >= kNear) return m;
  }
  return static_cast<int>(255 * std::exp(-d * d / variance));
}

// The pixel at distance r: false when the dab leaves it.
inline bool stampPixel(double r, uint8_t& pixel, const PixelRule& k) {
  if (r >= k.outer) return false;
  int t = 0;
  if (r > k.core) {
    const double d = r - k.core;
    const int e = falloffByte(d * d * k.negativeInverseVariance, d, k.variance);
    if (e == 0) return false;
    t = 255 - e;
  }
  pixel = blendPixel(t, pixel, k);
  return true;
}

// Squared distances (in document units) that settle the distance tests without the root:
// below `inside` a pixel is surely within the core, at or above `outside` surely beyond the
// outer radius (the margin is far wider than the rounding of the root and the division).
// Between them the distance is taken exactly as the rule states it.
struct SquaredBounds {
  double inside, outside;
};
inline SquaredBounds squaredBounds(double inner, double outerRadius, double p) {
  constexpr double kMargin = 1e-9;
  const double in = std::max(0.0, inner) * p, out = outerRadius * p;
  return {in * in * (1 - kMargin), out * out * (1 + kMargin)};
}

// Per-thread scratch for the columns' x offsets.
std::vector<double>& columnOffsets();

// A dab's fall-off by distance, for dabs with many pixels: the strength t a distance
// gives changes only where r = core + sqrt(variance x ln(255 / m)), m = 1 to 255 (the
// byte int(255 e^a) reaches m there), and at the outer radius. The distances are cut into
// cells; a cell that no such place comes near holds the strength of all its distances,
// the others send their pixels to the formula. Distances are r itself, or the squared
// distance in document units (r p)^2 when no noise is added, so that no root is needed.
struct FalloffCells {
  static constexpr int16_t kFormula = -1, kUnchanged = 256;
  std::vector<int16_t> cells;
  // The same a word each (for gathers), where a cell with one change inside is split at
  // its place: kSplit, the place's fraction of the cell in kSplitBits bits from bit 9 and
  // the strength below it; above it the strength is one more (or nothing left past 254).
  // A distance within `splitZone` (cell widths) of the place goes to the formula.
  static constexpr int32_t kSplit = int32_t(1) << 30;
  static constexpr int kSplitBits = 12;
  std::vector<int32_t> wideCells;
  double splitZone = 0;
  double perUnit = 0;
  bool squared = false;
  // What the cells were made for.
  size_t count = 0;
  double core = 0, variance = 0, outer = 0, p = 0;
  // Cell of distance u (0 <= u below the outer radius's): its strength, kUnchanged or
  // kFormula.
  int16_t at(double u) const {
    const size_t k = static_cast<size_t>(u * perUnit);
    return k < cells.size() ? cells[k] : kFormula;
  }
};

// The cells of a dab's radii (kept on this thread while the radii stay the same).
void buildFalloffCells(FalloffCells& f, size_t count, double core, double variance, double outer,
                       double p, bool squared);
FalloffCells& falloffCells();

// Per-thread scratch of a noisy tile: each column's generator (its congruential and
// xorshift words and its carry pair c 2^32 + z, side by side for the lanes), the seeds
// they are made from, and one row's draws, squared distances and noisy radii.
struct NoisyScratch {
  std::vector<uint32_t> xs, ys, seeds, rowDraws, tileDraws;
  std::vector<double> dys;
  std::vector<uint32_t> ends;
  std::vector<uint64_t> carries;
  size_t columns = 0;
  std::vector<double> squared, radii;
};
NoisyScratch& noisyScratch();

// One row of a noisy dab: the columns' offsets and the row's draws in, the squared
// distances (document units) and the noisy radii (pixels) out.
struct NoisyRow {
  double dy = 0, p = 1, amplitude = 0, cosA = 1, sinA = 0, roundness = 1;
  bool round = true;
  const double* dx = nullptr;  // the columns' offsets, made once per tile
  const uint32_t* draws = nullptr;
  double* squared = nullptr;
  double* radii = nullptr;
};

// The operations of the rule one by one, so the lanes below give the same doubles.
inline double squaredOf(const NoisyRow& b, double dx) {
  if (b.round) return dx * dx + b.dy * b.dy;
  const double ex = b.cosA * dx - b.sinA * b.dy;
  const double ey = (b.sinA * dx + b.cosA * b.dy) / b.roundness;
  return ex * ex + ey * ey;
}
inline double noisyRadius(double x, uint32_t draw, const NoisyRow& b) {
  return std::sqrt(x) / b.p + (draw / 4294967295.0 - 0.5) * b.amplitude;
}
// The plain reference of the noisy radii: squaredOf and noisyRadius for columns [from, n).
void noisyRadiiPlain(NoisyRow& b, size_t from, size_t n);
using NoisyRadiiFunction = void (*)(NoisyRow&, size_t, size_t);
// The noisy radii's kernel for this processor and the lanes allowed.
NoisyRadiiFunction noisyRadiiFunction();

// What the ring of a noisy row needs: the pixel rule, the distance bounds and the cells.
struct RingRule {
  const PixelRule* rule = nullptr;
  double inside = 0, outside = 0, outer = 0, cellsPerUnit = 0, splitZone = 0;
  // Whether the cells are by squared distance (a dab without noise): the formula then takes
  // the root of the squared distance over the pixel, and no draw is read.
  bool squared = false;
  const int32_t* cells = nullptr;  // null: every pixel of the fall-off through the formula
  size_t cellCount = 0;
};

// The ring's rule of a dab: its pixel rule, distance bounds and fall-off cells (null: none).
inline RingRule ringRuleOf(const PixelRule& rule, double inside, double outside, double outer,
                           double cellsPerUnit, const FalloffCells* cells, bool squared) {
  RingRule r;
  r.rule = &rule;
  r.inside = inside;
  r.outside = outside;
  r.outer = outer;
  r.cellsPerUnit = cellsPerUnit;
  r.cells = cells != nullptr ? cells->wideCells.data() : nullptr;
  r.cellCount = cells != nullptr ? cells->cells.size() : 0;
  r.splitZone = cells != nullptr ? cells->splitZone : 0;
  r.squared = squared;
  return r;
}

// A noisy row's draws (the plain reference): each pixel above the floor steps its column's
// generator once and takes the draw (the other places keep what they held); false when no
// pixel draws.
bool drawRowPlainly(const uint8_t* row, size_t columns, uint8_t floor, NoisyScratch& s);
// Column k's generator words from the four bases (the plain reference of the lanes').
void seedColumnsPlainly(const uint32_t* bases, size_t columns, NoisyScratch& s);
// A noisy tile's column generators seeded from four draws of `noise` (the scratch sized).
void seedColumnGenerators(qxshared::JkissState& noise, size_t columns, NoisyScratch& s);
// n draws of `noise` one after the other (the plain reference of fillNoiseDraws).
void fillNoiseDrawsPlainly(qxshared::JkissState& noise, uint32_t* out, size_t n);

#if defined(QX_BRUSH_DAB_LANES)
// Whether the widest lanes are there and allowed.
bool widestLanes();
// The kernels in lanes; each gives its plain reference's bytes (named beside it).
// noisyRadiiPlain, four doubles a group (AVX2).
__attribute__((target("avx2"))) void noisyRadiiWide(NoisyRow& b, size_t from, size_t n);
// The core's pixels of a row above the floor: blendPixel(0, pixel) eight at a time.
__attribute__((target(QX_BRUSH_WIDEST))) void coreLanes(uint8_t* row, size_t a, size_t b,
                                                        const PixelRule& k);
// A noisy row's ring from `from` to `to`: each pixel above the floor as stampPixel takes it
// at its radius (within the core blendPixel(0, pixel), beyond the outer radius left),
// `rows` rows at once when given. The draws are read in whole groups of eight: they must be
// readable up to the next multiple of eight past `to` (the noisy scratch pads them).
__attribute__((target(QX_BRUSH_WIDEST))) void ringLanes(uint8_t* row, const NoisyRow& b,
                                                        size_t from, size_t to, const RingRule& r,
                                                        size_t rows = 1, size_t rowStride = 0,
                                                        const double* dys = nullptr,
                                                        size_t drawStride = 0,
                                                        const uint32_t* rowEnds = nullptr);
// drawRowPlainly, sixteen columns' generators stepped side by side, the draws into `draws`.
__attribute__((target(QX_BRUSH_WIDEST))) bool drawRowLanes(const uint8_t* row, size_t columns,
                                                           uint8_t floor, NoisyScratch& s,
                                                           uint32_t* draws);
// seedColumnsPlainly over `padded` columns (a multiple of sixteen), sixteen at a time.
__attribute__((target(QX_BRUSH_WIDEST))) void seedColumnsInLanes(const uint32_t* bases,
                                                                 size_t padded, NoisyScratch& s);
#endif

}  // namespace mottlex::dab
