#include "DabKernels.h"
#include "mottlex/brushes/StampEngine.h"

namespace mottlex {

namespace {

DabLanes gDabLanes = DabLanes::kWidest;

}  // namespace

void limitDabLanes(DabLanes lanes) { gDabLanes = lanes; }
DabLanes dabLanes() { return gDabLanes; }

namespace dab {

#if defined(QX_BRUSH_DAB_LANES)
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
                                                        size_t rows, size_t rowStride,
                                                        const double* dys, size_t drawStride,
                                                        const uint32_t* rowEnds) {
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


}  // namespace dab
}  // namespace mottlex
