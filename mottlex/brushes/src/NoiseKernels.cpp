#include "DabKernels.h"
#include "mottlex/brushes/StampEngine.h"

namespace mottlex {
namespace dab {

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


}  // namespace dab

namespace {

using namespace dab;  // the generator kernels behind the public draws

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
  if (widest && dabLanes() == DabLanes::kWidest && columns * rows >= kLanesFromDraws &&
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
  if (widest && dabLanes() == DabLanes::kWidest && n >= kLanesFromDraws) {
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


}  // namespace mottlex
