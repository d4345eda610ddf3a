#include "mottlex/brushes/StampEngine.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "mottlex/brushes/SplitTimer.h"
#include "mottlex/brushes/WorkerPool.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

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

namespace {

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
const FalloffSteps kFalloffSteps;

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
SquaredBounds squaredBounds(double inner, double outerRadius, double p) {
  constexpr double kMargin = 1e-9;
  const double in = std::max(0.0, inner) * p, out = outerRadius * p;
  return {in * in * (1 - kMargin), out * out * (1 + kMargin)};
}

// Per-thread scratch for the columns' x offsets.
std::vector<double>& columnOffsets() {
  thread_local std::vector<double> offsets;
  return offsets;
}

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

std::vector<double>& fallOffPlaces() {
  thread_local std::vector<double> places;
  return places;
}

void buildFalloffCells(FalloffCells& f, size_t count, double core, double variance, double outer,
                       double p, bool squared) {
  // A stroke's dabs mostly share their radii: the last cells made on this thread are kept.
  if (f.count == count && f.core == core && f.variance == variance && f.outer == outer &&
      f.p == p && f.squared == squared && !f.cells.empty())
    return;
  f.count = count;
  f.core = core;
  f.variance = variance;
  f.outer = outer;
  f.p = p;
  const auto measure = [&](double r) { return squared ? (r * p) * (r * p) : r; };
  std::vector<double>& places = fallOffPlaces();
  places.clear();
  // Ascending: the core's edge (m = 255), then m = 254 down to 1, then the outer radius.
  for (int m = 255; m >= 1; --m)
    places.push_back(measure(core + std::sqrt(variance * -kFalloffSteps.at[size_t(m)])));
  places.push_back(measure(outer));
  const double end = measure(outer);
  f.squared = squared;
  f.cells.assign(count, FalloffCells::kFormula);
  f.perUnit = static_cast<double>(count) / end;
  const double width = end / static_cast<double>(count);
  // Far wider than the rounding of the distances and of the places themselves.
  const double margin = width * 1e-3 + end * 1e-12;
  size_t q = 0;
  for (size_t k = 0; k < count; ++k) {
    const double low = static_cast<double>(k) * width - margin;
    const double high = static_cast<double>(k + 1) * width + margin;
    while (q < places.size() && places[q] < low) ++q;
    if (q < places.size() && places[q] <= high) continue;  // a change inside: the formula
    // q places lie below the cell: within the core for 0, strength q up to 254, beyond.
    f.cells[k] = q <= 254 ? static_cast<int16_t>(q) : FalloffCells::kUnchanged;
  }
  f.wideCells.assign(f.cells.begin(), f.cells.end());
  // A cell whose only change lies well inside it is split there. The zone around the place
  // is twice the margin (in cell widths) and the place's rounding to kSplitBits bits.
  constexpr double kSplitSteps = double(1 << FalloffCells::kSplitBits);
  f.splitZone = 2 * margin * f.perUnit + 1 / kSplitSteps;
  q = 0;
  for (size_t k = 0; k < count; ++k) {
    const double low = static_cast<double>(k) * width - margin;
    const double high = static_cast<double>(k + 1) * width + margin;
    while (q < places.size() && places[q] < low) ++q;
    if (f.cells[k] != FalloffCells::kFormula || q + 1 >= places.size() || places[q + 1] <= high ||
        q >= 255)
      continue;
    const double at = places[q] * f.perUnit - static_cast<double>(k);
    if (!(at > f.splitZone && at < 1 - f.splitZone)) continue;
    const int32_t fraction = static_cast<int32_t>(at * kSplitSteps);
    f.wideCells[k] = FalloffCells::kSplit | (fraction << 9) | static_cast<int32_t>(q);
  }
}

// A noisy tile of at most this many columns (whose core is short) is worked in one pass.
constexpr size_t kOnePassMostColumns = 160;
// A noisy row's core gets a pass of its own from this many columns on.
constexpr size_t kOwnCoreFromColumns = 48;
// Row spans pay for themselves from this many columns on.
constexpr int64_t kSpansFromColumns = 32;
// Cells pay for themselves from this many pixels on.
constexpr int64_t kCellsFromPixels = 2048;
constexpr size_t kCellCount = 4096;

FalloffCells& falloffCells() {
  thread_local FalloffCells cells;
  return cells;
}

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
NoisyScratch& noisyScratch() {
  thread_local NoisyScratch scratch;
  return scratch;
}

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
void noisyRadiiPlain(NoisyRow& b, size_t from, size_t n) {
  for (size_t k = from; k < n; ++k) {
    b.squared[k] = squaredOf(b, b.dx[k]);
    b.radii[k] = noisyRadius(b.squared[k], b.draws[k], b);
  }
}

#if defined(__GNUC__) && defined(__x86_64__)
#define QX_BRUSH_DAB_LANES 1
#define QX_BRUSH_WIDEST "avx512f,avx512dq,avx512vl,avx512bw"
// Four doubles a lane group (no fused operations: the bytes must be the plain rule's).
__attribute__((target("avx2"))) void noisyRadiiWide(NoisyRow& b, size_t from, size_t n) {
  const __m256d dy = _mm256_set1_pd(b.dy), p = _mm256_set1_pd(b.p);
  const __m256d amplitude = _mm256_set1_pd(b.amplitude), half = _mm256_set1_pd(0.5);
  const __m256d top = _mm256_set1_pd(4294967295.0), bias = _mm256_set1_pd(2147483648.0);
  const __m256d cosA = _mm256_set1_pd(b.cosA), sinA = _mm256_set1_pd(b.sinA);
  const __m256d roundness = _mm256_set1_pd(b.roundness);
  const __m128i flip = _mm_set1_epi32(static_cast<int32_t>(0x80000000u));
  const __m256d dy2 = _mm256_mul_pd(dy, dy);
  const __m256d cosDy = _mm256_mul_pd(cosA, dy), sinDy = _mm256_mul_pd(sinA, dy);
  size_t k = from;
  for (; k + 4 <= n; k += 4) {
    const __m256d dx = _mm256_loadu_pd(b.dx + k);
    __m256d x;
    if (b.round) x = _mm256_add_pd(_mm256_mul_pd(dx, dx), dy2);
    else {
      const __m256d ex = _mm256_sub_pd(_mm256_mul_pd(cosA, dx), sinDy);
      const __m256d ey = _mm256_div_pd(_mm256_add_pd(_mm256_mul_pd(sinA, dx), cosDy), roundness);
      x = _mm256_add_pd(_mm256_mul_pd(ex, ex), _mm256_mul_pd(ey, ey));
    }
    _mm256_storeu_pd(b.squared + k, x);
    // An unsigned draw as a double: flip its top bit, convert as signed, add 2^31 back.
    const __m128i draws = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.draws + k));
    const __m256d d = _mm256_add_pd(_mm256_cvtepi32_pd(_mm_xor_si128(draws, flip)), bias);
    const __m256d noiseTerm = _mm256_mul_pd(_mm256_sub_pd(_mm256_div_pd(d, top), half), amplitude);
    _mm256_storeu_pd(b.radii + k, _mm256_add_pd(_mm256_div_pd(_mm256_sqrt_pd(x), p), noiseTerm));
  }
  noisyRadiiPlain(b, k, n);
}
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

// blendPixel for eight pixels at once, the same single-precision operations in turn; only
// the lanes in `which` are used.
__attribute__((target(QX_BRUSH_WIDEST))) inline __m256i blendLanes(__m256i t, __m256i g,
                                                                   const PixelRule& k,
                                                                   __mmask8 which) {
  // (A full-opacity dab gives an untouched pixel its strength: nothing to work out.)
  const __mmask8 untouched = _mm256_cmpeq_epi32_mask(g, _mm256_set1_epi32(255));
  if (k.fullOpacity && (untouched | static_cast<__mmask8>(~which)) == 0xFF) return t;
  const __m256 byteScale = _mm256_set1_ps(255.0f), one = _mm256_set1_ps(1.0f);
  const __m256 fractionT = _mm256_div_ps(_mm256_cvtepi32_ps(t), byteScale);
  const __m256 fractionG = _mm256_div_ps(_mm256_cvtepi32_ps(g), byteScale);
  const __m256 s = _mm256_sub_ps(one, fractionT);
  const __m256 keep = _mm256_sub_ps(one, _mm256_mul_ps(s, _mm256_set1_ps(k.opacity)));
  const __m256 value =
      _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(one, _mm256_mul_ps(keep, fractionG)), byteScale),
                    _mm256_set1_ps(kRoundingBias));
  __m256i v = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_cvttps_epi32(value));
  v = _mm256_max_epi32(v, _mm256_set1_epi32(k.floor));
  if (k.fullOpacity) v = _mm256_mask_blend_epi32(untouched, v, t);
  return v;
}

// Eight bytes of a row (fewer at its end, `lanes` set): whole eight-byte loads and stores
// where they fit, because a masked store blocks the next masked load of its sixteen bytes
// until it leaves the store buffer (it cannot forward), which made each group of a row
// wait for the one before.
__attribute__((target(QX_BRUSH_WIDEST))) inline __m128i loadEight(const uint8_t* at,
                                                                  __mmask8 lanes) {
  if (lanes == 0xFF) return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
  return _mm_maskz_loadu_epi8(lanes, at);
}
// `values`' bytes where `which` is set over the loaded `bytes`, written back.
__attribute__((target(QX_BRUSH_WIDEST))) inline void storeEight(uint8_t* at, __mmask8 lanes,
                                                                __m128i bytes, __mmask8 which,
                                                                __m256i values) {
  const __m128i narrow = _mm256_maskz_cvtepi32_epi8(0xFF, values);
  if (lanes == 0xFF)
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_mask_blend_epi8(which, bytes, narrow));
  else _mm_mask_storeu_epi8(at, which, narrow);
}

// The core's pixels of a row above the floor, eight at a time.
__attribute__((target(QX_BRUSH_WIDEST))) void coreLanes(uint8_t* row, size_t a, size_t b,
                                                        const PixelRule& k) {
  const __m256i floor = _mm256_set1_epi32(k.floor), zero = _mm256_setzero_si256();
  for (size_t c = a; c < b; c += 8) {
    const __mmask8 lanes = b - c >= 8 ? __mmask8(0xFF) : __mmask8((1u << (b - c)) - 1);
    const __m128i bytes = loadEight(row + c, lanes);
    const __m256i g = _mm256_maskz_cvtepu8_epi32(0xFF, bytes);
    const __mmask8 above = _mm256_mask_cmpgt_epu32_mask(lanes, g, floor);
    if (above == 0) continue;
    storeEight(row + c, lanes, bytes, above, blendLanes(zero, g, k, above));
  }
}

// A noisy row's pixels from a to b: their squared distances and noisy radii (the plain
// rule's operations in turn, eight doubles a group, the radii only where a pixel needs
// them), then those within the core and those whose cell holds their strength blended in
// lanes, the rest through the formula one by one.
//
// Several rows may be given at once (`rows` of them, `rowStride` bytes apart, each with its
// dy and its draws `drawStride` apart): a small tile's rows then go through one loop, whose
// groups overlap in the processor where separate calls would wait for each other.
__attribute__((target(QX_BRUSH_WIDEST))) void ringLanes(uint8_t* row, const NoisyRow& b,
                                                        size_t from, size_t to, const RingRule& r,
                                                        size_t rows = 1, size_t rowStride = 0,
                                                        const double* dys = nullptr,
                                                        size_t drawStride = 0,
                                                        const uint32_t* rowEnds = nullptr) {
  const PixelRule& k = *r.rule;
  const __m256i floor = _mm256_set1_epi32(k.floor);
  const __m512d inside = _mm512_set1_pd(r.inside), outside = _mm512_set1_pd(r.outside);
  const __m512d outer = _mm512_set1_pd(r.outer), zero = _mm512_setzero_pd();
  const __m512d perUnit = _mm512_set1_pd(r.cellsPerUnit);
  const __m256i count = _mm256_set1_epi32(static_cast<int32_t>(r.cellCount));
  const __m256i formulaCell = _mm256_set1_epi32(FalloffCells::kFormula);
  const __m256i unchangedCell = _mm256_set1_epi32(FalloffCells::kUnchanged);
  const __m256i splitCell = _mm256_set1_epi32(FalloffCells::kSplit);
  const __m512d splitZone = _mm512_set1_pd(r.splitZone);
  const __m512d splitStep = _mm512_set1_pd(1.0 / (1 << FalloffCells::kSplitBits));
  const __m512d p = _mm512_set1_pd(b.p);
  const __m512d amplitude = _mm512_set1_pd(b.amplitude), half = _mm512_set1_pd(0.5);
  const __m512d top = _mm512_set1_pd(4294967295.0), inverseTop = _mm512_set1_pd(1 / 4294967295.0);
  const __m512d cosA = _mm512_set1_pd(b.cosA), sinA = _mm512_set1_pd(b.sinA);
  const __m512d roundness = _mm512_set1_pd(b.roundness);
  // (x / 1 is x: the division by a pixel of one point is left out.)
  const bool unitPixel = b.p == 1;
  for (size_t n = 0; n < rows; ++n, row += rowStride) {
    const __m512d dy = _mm512_set1_pd(dys != nullptr ? dys[n] : b.dy);
    const uint32_t* const rowDraws = b.draws + n * drawStride;
    const __m512d dy2 = _mm512_mul_pd(dy, dy);
    const __m512d cosDy = _mm512_mul_pd(cosA, dy), sinDy = _mm512_mul_pd(sinA, dy);
    if (rowEnds != nullptr) {
      from = rowEnds[2 * n];
      to = rowEnds[2 * n + 1];
    }
    for (size_t c = from; c < to; c += 8) {
      const __mmask8 lanes = to - c >= 8 ? __mmask8(0xFF) : __mmask8((1u << (to - c)) - 1);
      const __m128i bytes = loadEight(row + c, lanes);
      const __m256i g = _mm256_maskz_cvtepu8_epi32(0xFF, bytes);
      __mmask8 active = _mm256_mask_cmpgt_epu32_mask(lanes, g, floor);
      if (active == 0) continue;
      const __m512d dx = _mm512_maskz_loadu_pd(active, b.dx + c);
      __m512d x;
      if (b.round) x = _mm512_add_pd(_mm512_mul_pd(dx, dx), dy2);
      else {
        const __m512d ex = _mm512_sub_pd(_mm512_mul_pd(cosA, dx), sinDy);
        const __m512d ey = _mm512_div_pd(_mm512_add_pd(_mm512_mul_pd(sinA, dx), cosDy), roundness);
        x = _mm512_add_pd(_mm512_mul_pd(ex, ex), _mm512_mul_pd(ey, ey));
      }
      active &= static_cast<__mmask8>(~_mm512_cmp_pd_mask(x, outside, _CMP_GE_OQ));
      const __mmask8 core = _mm512_mask_cmp_pd_mask(active, x, inside, _CMP_LT_OQ);
      const __mmask8 rest = active & static_cast<__mmask8>(~core);
      __mmask8 formula = rest, blend = core;
      __m256i t = _mm256_setzero_si256();
      __m512d radius = zero;
      // (Without noise the cells are by squared distance: no root, no draw.)
      if (r.squared) radius = x;
      else if (rest != 0) {
        // (A whole load: the row's draws were just stored sixteen at a time.)
        const __m256i draws = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rowDraws + c));
        const __m512d d = _mm512_maskz_cvtepu32_pd(0xFF, draws);
        // d / (2^32 - 1) without the division: the reciprocal's product corrected by its
        // exact remainder gives the quotient's own double for every one of the 2^32 draws.
        const __m512d guess = _mm512_mul_pd(d, inverseTop);
        const __m512d quotient =
            _mm512_fmadd_pd(_mm512_fnmadd_pd(guess, top, d), inverseTop, guess);
        const __m512d noiseTerm = _mm512_mul_pd(_mm512_sub_pd(quotient, half), amplitude);
        const __m512d root = _mm512_maskz_sqrt_pd(0xFF, x);
        radius = _mm512_add_pd(unitPixel ? root : _mm512_div_pd(root, p), noiseTerm);
      }
      if (rest != 0 && r.cells != nullptr) {
        __mmask8 inCells = _mm512_mask_cmp_pd_mask(rest, radius, zero, _CMP_GE_OQ);
        inCells = _mm512_mask_cmp_pd_mask(inCells, radius, outer, _CMP_LT_OQ);
        // (At or beyond the outer radius the formula leaves a pixel alone.)
        const __mmask8 beyond = _mm512_mask_cmp_pd_mask(rest, radius, outer, _CMP_GE_OQ);
        const __m512d scaled = _mm512_mul_pd(radius, perUnit);
        const __m256i at = _mm512_maskz_cvttpd_epi32(inCells, scaled);
        inCells = _mm256_mask_cmplt_epu32_mask(inCells, at, count);
        t = _mm256_mmask_i32gather_epi32(_mm256_setzero_si256(), inCells, at, r.cells, 4);
        __mmask8 byFormula = _mm256_mask_cmpeq_epi32_mask(inCells, t, formulaCell);
        const __mmask8 split =
            _mm256_mask_test_epi32_mask(inCells & static_cast<__mmask8>(~byFormula), t, splitCell);
        if (split != 0) {
          // Which side of its cell's place a distance lies: the strength below, or one more
          // above (nothing left past 254); near the place, the formula.
          const __m512d within = _mm512_sub_pd(scaled, _mm512_maskz_cvtepi32_pd(0xFF, at));
          const __m256i fraction = _mm256_maskz_srli_epi32(0xFF, t, 9);
          const __m512d place = _mm512_mul_pd(
              _mm512_maskz_cvtepi32_pd(
                  0xFF,
                  _mm256_maskz_and_epi32(0xFF, fraction,
                                         _mm256_set1_epi32((1 << FalloffCells::kSplitBits) - 1))),
              splitStep);
          const __mmask8 below =
              _mm512_mask_cmp_pd_mask(split, within, _mm512_sub_pd(place, splitZone), _CMP_LT_OQ);
          const __mmask8 above =
              _mm512_mask_cmp_pd_mask(split, within, _mm512_add_pd(place, splitZone), _CMP_GT_OQ);
          const __m256i before = _mm256_maskz_and_epi32(0xFF, t, _mm256_set1_epi32(511));
          const __m256i one = _mm256_set1_epi32(1);
          __m256i after = _mm256_add_epi32(before, one);
          after = _mm256_mask_add_epi32(
              after, _mm256_cmpeq_epi32_mask(after, _mm256_set1_epi32(255)), after, one);
          t = _mm256_mask_mov_epi32(t, below, before);
          t = _mm256_mask_mov_epi32(t, above, after);
          byFormula |= split & static_cast<__mmask8>(~(below | above));
        }
        const __mmask8 unchanged = _mm256_mask_cmpeq_epi32_mask(inCells, t, unchangedCell);
        formula = (rest & static_cast<__mmask8>(~(inCells | beyond))) | byFormula;
        blend |= inCells & static_cast<__mmask8>(~(byFormula | unchanged));
      }
      if (blend != 0) storeEight(row + c, lanes, bytes, blend, blendLanes(t, g, k, blend));
      if (formula != 0) {
        alignas(64) double radii[8];
        if (r.squared) {
          const __m512d root = _mm512_maskz_sqrt_pd(0xFF, x);
          _mm512_store_pd(radii, unitPixel ? root : _mm512_div_pd(root, p));
        } else _mm512_store_pd(radii, radius);
        for (unsigned m = formula; m != 0; m &= m - 1) {
          const unsigned i = static_cast<unsigned>(__builtin_ctz(m));
          stampPixel(radii[i], row[c + i], k);
        }
      }
    }
  }
}
#endif

DabLanes gDabLanes = DabLanes::kWidest;

using NoisyRadiiFunction = void (*)(NoisyRow&, size_t, size_t);
#if defined(QX_BRUSH_DAB_LANES)
// Whether the widest lanes are there and allowed.
bool widestLanes() {
  static const bool widest =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
  return widest && gDabLanes == DabLanes::kWidest;
}
#endif

NoisyRadiiFunction noisyRadiiFunction() {
#if defined(QX_BRUSH_DAB_LANES)
  // (The widest lanes make a row's radii within its ring's pass: see ringLanes.)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide && gDabLanes != DabLanes::kPlain) return noisyRadiiWide;
#endif
  return noisyRadiiPlain;
}

}  // namespace

void limitDabLanes(DabLanes lanes) { gDabLanes = lanes; }
DabLanes dabLanes() { return gDabLanes; }

namespace {

// (Through a local: the stores could alias the words of `noise`.)
void fillNoiseDrawsPlainly(qxshared::JkissState& noise, uint32_t* out, size_t n) {
  qxshared::JkissState generator = noise;
  for (size_t k = 0; k < n; ++k) out[k] = qxshared::nextJkiss(generator);
  noise = generator;
}

// The generator's constants (its congruential factor and step, its multiply-with-carry
// factor).
constexpr uint32_t kCongruentialFactor = 314527869u, kCongruentialStep = 1234567u;
constexpr uint64_t kCarryFactor = 4294584393ull;

#if defined(QX_BRUSH_DAB_LANES)
// Each of 16 lanes makes a stretch of 2^k draws of the run. A lane starts from the
// generator jumped ahead by whole stretches: the congruential word by its composed factor
// and step, the xorshift word by its bit matrix (linear over two elements), and the
// multiply-with-carry pair v = c 2^32 + z, which steps as v -> a v modulo a 2^32 - 1 as long
// as 0 < v < that modulus (where it then stays), by one product modulo it.
constexpr uint64_t kCarryModulus = (kCarryFactor << 32) - 1;
constexpr int kStretchBits = 24;
constexpr size_t kLaneCount = 16;
constexpr size_t kOffsetBits = 4, kStretchOffset = size_t(1) << kOffsetBits;
// Below this many draws the lanes' start costs more than they save.
constexpr size_t kLanesFromDraws = 1024;

__extension__ typedef unsigned __int128 WideProduct;
uint64_t productModulo(uint64_t a, uint64_t b) {
  return static_cast<uint64_t>(static_cast<WideProduct>(a) * b % kCarryModulus);
}
// v f modulo the carry modulus (0 < v < it), given f 2^64 modulo it: since a 2^32 is 1 there,
// folding t = q 2^32 + r into q + a r multiplies by a, and two folds undo the 2^64 while
// bringing the product below 2^65.
uint64_t jumpCarry(uint64_t v, uint64_t factorTimes64) {
  WideProduct t = static_cast<WideProduct>(v) * factorTimes64;
  t = (t >> 32) + static_cast<WideProduct>(static_cast<uint32_t>(t)) * kCarryFactor;
  t = (t >> 32) + static_cast<WideProduct>(static_cast<uint32_t>(t)) * kCarryFactor;
  while (t >= kCarryModulus) t -= kCarryModulus;
  return static_cast<uint64_t>(t);
}

using BitMatrix = std::array<uint32_t, 32>;  // column j: the image of bit j
uint32_t applyBits(const BitMatrix& m, uint32_t y) {
  uint32_t r = 0;
  for (; y != 0; y &= y - 1) r ^= m[size_t(__builtin_ctz(y))];
  return r;
}

struct GeneratorJumps {
  std::array<uint32_t, kStretchBits> factor{}, step{};
  std::array<BitMatrix, kStretchBits> bits{};
  std::array<uint64_t, kStretchBits> carry{};  // times 2^64 (see jumpCarry)
  GeneratorJumps() {
    factor[0] = kCongruentialFactor;
    step[0] = kCongruentialStep;
    for (int j = 0; j < 32; ++j) {
      uint32_t y = 1u << j;
      y ^= y << 5;
      y ^= y >> 7;
      y ^= y << 22;
      bits[0][size_t(j)] = y;
    }
    carry[0] = kCarryFactor;
    for (size_t k = 1; k < size_t(kStretchBits); ++k) {
      factor[k] = factor[k - 1] * factor[k - 1];
      step[k] = factor[k - 1] * step[k - 1] + step[k - 1];
      for (size_t j = 0; j < 32; ++j) bits[k][j] = applyBits(bits[k - 1], bits[k - 1][j]);
      carry[k] = productModulo(carry[k - 1], carry[k - 1]);
    }
    times64 = static_cast<uint64_t>((static_cast<WideProduct>(1) << 64) % kCarryModulus);
    for (uint64_t& f : carry) f = productModulo(f, times64);
  }
  uint64_t times64 = 0;  // 2^64 modulo the carry modulus
};
const GeneratorJumps& generatorJumps() {
  static const GeneratorJumps jumps;
  return jumps;
}

uint64_t carryPair(const qxshared::JkissState& s) { return (uint64_t{s.c} << 32) | s.z; }
bool carryJumps(const qxshared::JkissState& s) {
  const uint64_t v = carryPair(s);
  return v != 0 && v < kCarryModulus;
}

__attribute__((target(QX_BRUSH_WIDEST))) inline void keepLanes(uint32_t* xs, uint32_t* ys,
                                                               uint64_t* vs, __m512i x, __m512i y,
                                                               __m512i vLow, __m512i vHigh) {
  _mm512_store_si512(xs, x);
  _mm512_store_si512(ys, y);
  _mm512_store_si512(vs, vLow);
  _mm512_store_si512(vs + 8, vHigh);
}

// One step of sixteen generators side by side (the words x, y and the carry pair of each,
// the pairs split into two halves of eight): their next draws.
__attribute__((target(QX_BRUSH_WIDEST))) inline __m512i stepLanes(__m512i& x, __m512i& y,
                                                                  __m512i& vLow, __m512i& vHigh) {
  const __m512i factor = _mm512_set1_epi32(static_cast<int32_t>(kCongruentialFactor));
  const __m512i step = _mm512_set1_epi32(static_cast<int32_t>(kCongruentialStep));
  const __m512i carryFactor = _mm512_set1_epi64(static_cast<int64_t>(kCarryFactor));
  // (All lanes kept in the masked forms: they spare false warnings of the compiler's headers.)
  constexpr __mmask16 kAll = 0xFFFF;
  constexpr __mmask8 kHalf = 0xFF;
  x = _mm512_add_epi32(_mm512_mullo_epi32(x, factor), step);
  y = _mm512_xor_si512(y, _mm512_maskz_slli_epi32(kAll, y, 5));
  y = _mm512_xor_si512(y, _mm512_maskz_srli_epi32(kAll, y, 7));
  y = _mm512_xor_si512(y, _mm512_maskz_slli_epi32(kAll, y, 22));
  vLow = _mm512_add_epi64(_mm512_maskz_mul_epu32(kHalf, vLow, carryFactor),
                          _mm512_maskz_srli_epi64(kHalf, vLow, 32));
  vHigh = _mm512_add_epi64(_mm512_maskz_mul_epu32(kHalf, vHigh, carryFactor),
                           _mm512_maskz_srli_epi64(kHalf, vHigh, 32));
  const __m512i z = _mm512_maskz_inserti64x4(
      kHalf, _mm512_castsi256_si512(_mm512_maskz_cvtepi64_epi32(kHalf, vLow)),
      _mm512_maskz_cvtepi64_epi32(kHalf, vHigh), 1);
  return _mm512_add_epi32(_mm512_add_epi32(x, y), z);
}

// n draws in lanes of a stretch of 2^bits (or, when `half`, 1.5 x 2^bits) plus 16 each:
// the 16 more keep the lanes' stores from all falling into the same cache sets.
__attribute__((target(QX_BRUSH_WIDEST))) void fillNoiseDrawsWidest(qxshared::JkissState& noise,
                                                                   uint32_t* out, size_t n,
                                                                   int bits, bool half) {
  const GeneratorJumps& jumps = generatorJumps();
  const size_t k = static_cast<size_t>(bits);
  const size_t stretch = (size_t(1) << k) + (half ? size_t(1) << (k - 1) : 0) + kStretchOffset;
  alignas(64) uint32_t xs[kLaneCount], ys[kLaneCount], starts[kLaneCount];
  alignas(64) uint64_t vs[kLaneCount];
  qxshared::JkissState lane = noise;
  for (size_t i = 0; i < kLaneCount; ++i) {
    xs[i] = lane.x;
    ys[i] = lane.y;
    vs[i] = carryPair(lane);
    starts[i] = static_cast<uint32_t>(i * stretch);
    if (i + 1 == kLaneCount) break;
    const size_t jumpsOfStretch[3] = {k, half ? k - 1 : kOffsetBits, kOffsetBits};
    for (size_t j = 0; j < (half ? 3u : 2u); ++j) {
      const size_t jump = jumpsOfStretch[j];
      lane.x = jumps.factor[jump] * lane.x + jumps.step[jump];
      lane.y = applyBits(jumps.bits[jump], lane.y);
      const uint64_t v = jumpCarry(carryPair(lane), jumps.carry[jump]);
      lane.z = static_cast<uint32_t>(v);
      lane.c = static_cast<uint32_t>(v >> 32);
    }
  }
  __m512i x = _mm512_load_si512(xs), y = _mm512_load_si512(ys);
  __m512i vLow = _mm512_load_si512(vs), vHigh = _mm512_load_si512(vs + 8);
  const __m512i firsts = _mm512_load_si512(starts);
  const __m512i count = _mm512_set1_epi32(static_cast<int32_t>(n));
  // The generator after the run: lane n / stretch after n mod stretch steps (lane 15 at
  // its end when the lanes make exactly n).
  const size_t lastLane = n / stretch, lastStep = lastLane < kLaneCount ? n % stretch : stretch;
  for (size_t t = 0; t < stretch; ++t) {
    if (t == lastStep) keepLanes(xs, ys, vs, x, y, vLow, vHigh);
    const __m512i draws = stepLanes(x, y, vLow, vHigh);
    const __mmask16 inside = _mm512_cmplt_epu32_mask(
        _mm512_add_epi32(firsts, _mm512_set1_epi32(static_cast<int32_t>(t))), count);
    _mm512_mask_i32scatter_epi32(out + t, inside, firsts, draws, 4);
  }
  if (lastStep == stretch) keepLanes(xs, ys, vs, x, y, vLow, vHigh);
  const size_t at = lastLane < kLaneCount ? lastLane : kLaneCount - 1;
  noise.x = xs[at];
  noise.y = ys[at];
  noise.z = static_cast<uint32_t>(vs[at]);
  noise.c = static_cast<uint32_t>(vs[at] >> 32);
}

// A jump by any number of draws below 2^24, composed from the table's.
struct GeneratorJump {
  uint32_t factor = 1, step = 0;
  BitMatrix bits{};
  uint64_t carry = 0;
};
GeneratorJump jumpBy(size_t n) {
  const GeneratorJumps& jumps = generatorJumps();
  GeneratorJump j;
  for (size_t b = 0; b < 32; ++b) j.bits[b] = 1u << b;
  j.carry = jumps.times64;
  for (size_t b = 0; b < size_t(kStretchBits); ++b) {
    if (((n >> b) & 1) == 0) continue;
    j.step = jumps.factor[b] * j.step + jumps.step[b];
    j.factor = jumps.factor[b] * j.factor;
    BitMatrix m{};
    for (size_t c = 0; c < 32; ++c) m[c] = applyBits(jumps.bits[b], j.bits[c]);
    j.bits = m;
    j.carry = jumpCarry(j.carry, jumps.carry[b]);
  }
  return j;
}
void jump(qxshared::JkissState& s, const GeneratorJump& j) {
  s.x = j.factor * s.x + j.step;
  s.y = applyBits(j.bits, s.y);
  const uint64_t v = jumpCarry(carryPair(s), j.carry);
  s.z = static_cast<uint32_t>(v);
  s.c = static_cast<uint32_t>(v >> 32);
}

// Sixteen columns at a time, a lane each (each lane's start jumped by `rows` from its
// neighbour's), so that a step gives sixteen neighbouring places of a row.
__attribute__((target(QX_BRUSH_WIDEST))) void fillNoiseDrawsByColumnsWidest(
    qxshared::JkissState& noise, uint32_t* out, size_t columns, size_t rows, size_t stride) {
  const GeneratorJump byColumn = jumpBy(rows);
  alignas(64) uint32_t xs[kLaneCount], ys[kLaneCount];
  alignas(64) uint64_t vs[kLaneCount];
  for (size_t c0 = 0; c0 < columns; c0 += kLaneCount) {
    const size_t lanes = (std::min)(kLaneCount, columns - c0);
    qxshared::JkissState lane = noise;
    for (size_t i = 0; i < kLaneCount; ++i) {
      if (i > 0 && i < lanes) jump(lane, byColumn);
      xs[i] = lane.x;
      ys[i] = lane.y;
      vs[i] = carryPair(lane);
    }
    __m512i x = _mm512_load_si512(xs), y = _mm512_load_si512(ys);
    __m512i vLow = _mm512_load_si512(vs), vHigh = _mm512_load_si512(vs + 8);
    const __mmask16 used = static_cast<__mmask16>((1u << lanes) - 1);
    uint32_t* at = out + c0;
    for (size_t r = 0; r < rows; ++r, at += stride) {
      _mm512_mask_storeu_epi32(at, used, stepLanes(x, y, vLow, vHigh));
    }
    keepLanes(xs, ys, vs, x, y, vLow, vHigh);
    noise.x = xs[lanes - 1];
    noise.y = ys[lanes - 1];
    noise.z = static_cast<uint32_t>(vs[lanes - 1]);
    noise.c = static_cast<uint32_t>(vs[lanes - 1] >> 32);
  }
}
#endif

// One step of a column's generator (the words as nextJkiss steps them): its draw.
inline uint32_t stepColumn(uint32_t& x, uint32_t& y, uint64_t& v) {
  x = kCongruentialFactor * x + kCongruentialStep;
  y ^= y << 5;
  y ^= y >> 7;
  y ^= y << 22;
  v = kCarryFactor * static_cast<uint32_t>(v) + (v >> 32);
  return x + y + static_cast<uint32_t>(v);
}

// A noisy row's draws: each pixel above the floor steps its column's generator once and
// takes the draw (the other places keep what they held); false when no pixel draws.
bool drawRowPlainly(const uint8_t* row, size_t columns, uint8_t floor, NoisyScratch& s) {
  bool any = false;
  for (size_t c = 0; c < columns; ++c) {
    if (row[c] <= floor) continue;
    s.rowDraws[c] = stepColumn(s.xs[c], s.ys[c], s.carries[c]);
    any = true;
  }
  return any;
}

#if defined(QX_BRUSH_DAB_LANES)
// The same, sixteen columns' generators stepped side by side.
__attribute__((target(QX_BRUSH_WIDEST))) bool drawRowLanes(const uint8_t* row, size_t columns,
                                                           uint8_t floor, NoisyScratch& s,
                                                           uint32_t* draws) {
  const __m512i floorLanes = _mm512_set1_epi32(floor);
  uint32_t* const xs = s.xs.data();
  uint32_t* const ys = s.ys.data();
  uint64_t* const vs = s.carries.data();
  unsigned any = 0;
  for (size_t c = 0; c < columns; c += kLaneCount) {
    const __mmask16 lanes =
        columns - c >= kLaneCount ? __mmask16(0xFFFF) : __mmask16((1u << (columns - c)) - 1);
    const __m128i bytes = lanes == 0xFFFF
                              ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + c))
                              : _mm_maskz_loadu_epi8(lanes, row + c);
    const __m512i g = _mm512_maskz_cvtepu8_epi32(0xFFFF, bytes);
    const __mmask16 above = _mm512_mask_cmpgt_epu32_mask(lanes, g, floorLanes);
    if (above == 0) continue;
    any |= above;
    const __mmask8 low = static_cast<__mmask8>(above), high = static_cast<__mmask8>(above >> 8);
    // Whole loads and stores (the words are padded to sixteen): the next row reads these
    // words back at once, and a masked store could not hand them on.
    const __m512i x0 = _mm512_loadu_si512(xs + c), y0 = _mm512_loadu_si512(ys + c);
    const __m512i vLow0 = _mm512_loadu_si512(vs + c), vHigh0 = _mm512_loadu_si512(vs + c + 8);
    __m512i x = x0, y = y0, vLow = vLow0, vHigh = vHigh0;
    const __m512i d = stepLanes(x, y, vLow, vHigh);
    _mm512_storeu_si512(xs + c, _mm512_mask_blend_epi32(above, x0, x));
    _mm512_storeu_si512(ys + c, _mm512_mask_blend_epi32(above, y0, y));
    _mm512_storeu_si512(vs + c, _mm512_mask_blend_epi64(low, vLow0, vLow));
    _mm512_storeu_si512(vs + c + 8, _mm512_mask_blend_epi64(high, vHigh0, vHigh));
    _mm512_storeu_si512(draws + c, d);
  }
  return any != 0;
}
#endif

// Each column of a noisy tile draws from a generator of its own, seeded from the tile's:
// four draws of it (one a word, x, y, z and c in turn) are the bases, and column k's word
// is the base plus k times 2654435769, mixed (an invertible 32-bit mix, so no two columns
// share a word); a y of 0 is replaced as a seeded generator's is.
constexpr uint32_t kColumnSeedStep = 2654435769u;
inline uint32_t mixSeedWord(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}
void seedColumnsPlainly(const uint32_t* bases, size_t columns, NoisyScratch& s) {
  for (size_t k = 0; k < columns; ++k) {
    const uint32_t step = static_cast<uint32_t>(k) * kColumnSeedStep;
    s.xs[k] = mixSeedWord(bases[0] + step);
    const uint32_t y = mixSeedWord(bases[1] + step);
    s.ys[k] = y != 0 ? y : qxshared::kJkissNonZeroY;
    s.carries[k] = (uint64_t{mixSeedWord(bases[3] + step)} << 32) | mixSeedWord(bases[2] + step);
  }
}
#if defined(QX_BRUSH_DAB_LANES)
__attribute__((target(QX_BRUSH_WIDEST))) inline __m512i mixSeedLanes(__m512i h) {
  constexpr __mmask16 kAll = 0xFFFF;
  h = _mm512_xor_si512(h, _mm512_maskz_srli_epi32(kAll, h, 16));
  h = _mm512_mullo_epi32(h, _mm512_set1_epi32(static_cast<int32_t>(0x85EBCA6Bu)));
  h = _mm512_xor_si512(h, _mm512_maskz_srli_epi32(kAll, h, 13));
  h = _mm512_mullo_epi32(h, _mm512_set1_epi32(static_cast<int32_t>(0xC2B2AE35u)));
  return _mm512_xor_si512(h, _mm512_maskz_srli_epi32(kAll, h, 16));
}
// Sixteen pairs c 2^32 + z of the words in lanes, eight columns a half.
__attribute__((target(QX_BRUSH_WIDEST))) inline __m512i carryPairs(__m256i z, __m256i c) {
  return _mm512_or_si512(_mm512_maskz_cvtepu32_epi64(0xFF, z),
                         _mm512_maskz_slli_epi64(0xFF, _mm512_maskz_cvtepu32_epi64(0xFF, c), 32));
}
// The same sixteen columns at a time (over the padding too, which is never used).
__attribute__((target(QX_BRUSH_WIDEST))) void seedColumnsInLanes(const uint32_t* bases,
                                                                 size_t padded, NoisyScratch& s) {
  const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512i seedStep = _mm512_set1_epi32(static_cast<int32_t>(kColumnSeedStep));
  const __m512i nonZeroY = _mm512_set1_epi32(static_cast<int32_t>(qxshared::kJkissNonZeroY));
  for (size_t k = 0; k < padded; k += kLaneCount) {
    const __m512i step = _mm512_mullo_epi32(
        _mm512_add_epi32(lane, _mm512_set1_epi32(static_cast<int32_t>(k))), seedStep);
    __m512i words[4];
    for (int w = 0; w < 4; ++w)
      words[w] =
          mixSeedLanes(_mm512_add_epi32(_mm512_set1_epi32(static_cast<int32_t>(bases[w])), step));
    const __m512i y = words[1];
    _mm512_storeu_si512(s.xs.data() + k, words[0]);
    _mm512_storeu_si512(
        s.ys.data() + k,
        _mm512_mask_blend_epi32(_mm512_cmpeq_epi32_mask(y, _mm512_setzero_si512()), y, nonZeroY));
    const __m512i z = words[2], c = words[3];
    _mm512_storeu_si512(s.carries.data() + k,
                        carryPairs(_mm512_maskz_extracti64x4_epi64(0xF, z, 0),
                                   _mm512_maskz_extracti64x4_epi64(0xF, c, 0)));
    _mm512_storeu_si512(s.carries.data() + k + 8,
                        carryPairs(_mm512_maskz_extracti64x4_epi64(0xF, z, 1),
                                   _mm512_maskz_extracti64x4_epi64(0xF, c, 1)));
  }
}
#endif

void seedColumnGenerators(qxshared::JkissState& noise, size_t columns, NoisyScratch& s) {
  uint32_t bases[4];
  for (uint32_t& b : bases) b = qxshared::nextJkiss(noise);
  // (Padded to whole groups of sixteen for the lanes; the padding is never used.)
  const size_t padded = (columns + 15) / 16 * 16;
  s.columns = columns;
  s.xs.resize(padded);
  s.ys.resize(padded);
  s.carries.resize(padded);
  s.rowDraws.resize(padded + 16);
#if defined(QX_BRUSH_DAB_LANES)
  if (widestLanes()) {
    seedColumnsInLanes(bases, padded, s);
    return;
  }
#endif
  seedColumnsPlainly(bases, columns, s);
}

}  // namespace

std::vector<qxshared::JkissState> columnGeneratorsOfLastNoisyTile() {
  const NoisyScratch& s = noisyScratch();
  std::vector<qxshared::JkissState> out(s.columns);
  for (size_t k = 0; k < out.size(); ++k)
    out[k] = {s.xs[k], s.ys[k], static_cast<uint32_t>(s.carries[k]),
              static_cast<uint32_t>(s.carries[k] >> 32)};
  return out;
}

void fillNoiseDrawsByColumns(qxshared::JkissState& noise, uint32_t* out, size_t columns,
                             size_t rows, size_t stride) {
#if defined(QX_BRUSH_DAB_LANES)
  static const bool widest =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
  if (widest && gDabLanes == DabLanes::kWidest && columns * rows >= kLanesFromDraws &&
      rows < (size_t(1) << kStretchBits) && carryJumps(noise)) {
    fillNoiseDrawsByColumnsWidest(noise, out, columns, rows, stride);
    return;
  }
#endif
  qxshared::JkissState generator = noise;
  for (size_t c = 0; c < columns; ++c)
    for (size_t r = 0; r < rows; ++r) out[r * stride + c] = qxshared::nextJkiss(generator);
  noise = generator;
}

void fillNoiseDraws(qxshared::JkissState& noise, uint32_t* out, size_t n) {
#if defined(QX_BRUSH_DAB_LANES)
  static const bool widest =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
  if (widest && gDabLanes == DabLanes::kWidest && n >= kLanesFromDraws) {
    // A carry pair outside the range the jumps hold for leaves it within a step or two,
    // or never (then every draw is made in turn).
    while (n > 0 && !carryJumps(noise) && carryPair(noise) != 0 &&
           carryPair(noise) != kCarryModulus) {
      *out++ = qxshared::nextJkiss(noise);
      --n;
    }
    if (carryJumps(noise)) {
      constexpr size_t kMostPerRun =
          kLaneCount * ((size_t(1) << (kStretchBits - 1)) + kStretchOffset);
      while (n >= kLanesFromDraws) {
        const size_t run = (std::min)(n, kMostPerRun);
        // The shortest stretch that covers the run (a quarter of the lanes' draws at most
        // wasted past it).
        int bits = static_cast<int>(kOffsetBits) + 1;
        bool half = false;
        const auto covered = [&] {
          const size_t power = size_t(1) << bits;
          return kLaneCount * (power + (half ? power / 2 : 0) + kStretchOffset) >= run;
        };
        while (!covered()) {
          if (half) ++bits;
          half = !half;
        }
        fillNoiseDrawsWidest(noise, out, run, bits, half);
        out += run;
        n -= run;
      }
    }
  }
#endif
  fillNoiseDrawsPlainly(noise, out, n);
}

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
