// The image recolouring's HSL rules on four pixels at once (SSE2, which every x86-64
// processor has). Each pixel's values are small whole numbers (below 2^17) held in single
// precision, so sums and products are exact; a quotient of such numbers by a divisor of at
// most 510, truncated, is the integer division's, as a quotient that is not whole lies at
// least 1/510 away from the next whole number, far more than the division's rounding. Every
// branch of the rules is a select of values worked out on both sides.
#include "PixelHsl_p.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QX_PIXEL_HSL_SSE2 1
#endif

namespace scatterly::effects {

#ifdef QX_PIXEL_HSL_SSE2

namespace {

using V = __m128;


V number(float v) { return _mm_set1_ps(v); }
V select(V mask, V a, V b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }
V truncated(V v) { return _mm_cvtepi32_ps(_mm_cvttps_epi32(v)); }
V quotient(V n, V d) { return truncated(_mm_div_ps(n, d)); }

// The lightness and saturation tables of prepareImageTables as formulas.
struct Rules {
  bool darker, stronger;
  V lightness, lightnessPlus100, saturationPlus100, strongDivisor, hueOffset;
  explicit Rules(const ColorChange& c, const ImageTables& t)
      : darker(c.lightness < 0),
        stronger(c.saturation >= 1),
        lightness(number(float(c.lightness))),
        lightnessPlus100(number(float(c.lightness + 100))),
        saturationPlus100(number(float(c.saturation + 100))),
        strongDivisor(number(float(255 - (254 * c.saturation + 50) / 100))),
        hueOffset(number(float(t.hueOffset))) {}
  V lightnessOf(V i) const {
    if (darker)
      return quotient(_mm_add_ps(_mm_mul_ps(i, lightnessPlus100), number(50)), number(100));
    const V up = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(number(255), i), lightness), number(50));
    return _mm_add_ps(i, quotient(up, number(100)));
  }
  V saturationOf(V i) const {
    if (stronger)
      return _mm_min_ps(number(255), quotient(_mm_mul_ps(i, number(255)), strongDivisor));
    return quotient(_mm_add_ps(_mm_mul_ps(i, saturationPlus100), number(50)), number(100));
  }
};

// A channel at x on the 1530-step hue circle: rising over the first 255 steps, at m2 up to
// 765, falling to 1020, at m1 after.
V channelAt(V x, V m1, V m2, V range) {
  const V rising =
      _mm_add_ps(m1, quotient(_mm_add_ps(_mm_mul_ps(range, x), number(127)), number(255)));
  const V falling = _mm_add_ps(
      m1, quotient(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(number(1020), x), range), number(127)),
                   number(255)));
  return select(
      _mm_cmplt_ps(x, number(255)), rising,
      select(_mm_cmplt_ps(x, number(765)), m2, select(_mm_cmplt_ps(x, number(1020)), falling, m1)));
}

void changeFour(V& r, V& g, V& b, const Rules& k) {
  const V hi = _mm_max_ps(r, _mm_max_ps(g, b)), lo = _mm_min_ps(r, _mm_min_ps(g, b));
  const V gray = _mm_cmpeq_ps(hi, lo);
  // The sector of the largest channel (red on ties with neither, then green) and the hue
  // position in it.
  const V redTop = _mm_and_ps(_mm_cmpgt_ps(r, g), _mm_cmpgt_ps(r, b));
  const V greenTop = _mm_andnot_ps(redTop, _mm_cmpgt_ps(g, b));
  const V n =
      select(redTop, _mm_sub_ps(g, b), select(greenTop, _mm_sub_ps(b, r), _mm_sub_ps(r, g)));
  const V base = select(redTop, select(_mm_cmplt_ps(g, b), number(1530), number(0)),
                        select(greenTop, number(510), number(1020)));
  const V spread = select(gray, number(1), _mm_sub_ps(hi, lo));
  V p = _mm_add_ps(quotient(_mm_mul_ps(n, number(255)), spread), base);
  // Lightness and saturation.
  const V l0 = k.lightnessOf(lo), h0 = k.lightnessOf(hi), f = _mm_add_ps(l0, h0);
  const V ell = truncated(_mm_mul_ps(f, number(0.5f)));
  const V d =
      _mm_max_ps(select(_mm_cmple_ps(f, number(255)), f, _mm_sub_ps(number(510), f)), number(1));
  const V s = k.saturationOf(quotient(_mm_mul_ps(_mm_sub_ps(h0, l0), number(255)), d));
  // The hue turned, onto the circle again.
  p = _mm_add_ps(p, k.hueOffset);
  p = select(_mm_cmpgt_ps(p, number(1530)), _mm_sub_ps(p, number(1530)),
             select(_mm_cmplt_ps(p, number(0)), _mm_add_ps(p, number(1530)), p));
  const V m2light = _mm_sub_ps(_mm_add_ps(ell, s), quotient(_mm_mul_ps(ell, s), number(255)));
  const V m2dark = quotient(_mm_mul_ps(f, _mm_add_ps(s, number(255))), number(510));
  const V m2 = select(_mm_cmpge_ps(f, number(255)), m2light, m2dark);
  const V m1 = _mm_sub_ps(f, m2), range = _mm_sub_ps(m2, m1);
  const V ahead = _mm_add_ps(p, number(510));
  const V rt = select(_mm_cmpgt_ps(ahead, number(1530)), _mm_sub_ps(p, number(1020)), ahead);
  const V rtBack = _mm_sub_ps(rt, number(1020));
  const V bt = select(_mm_cmplt_ps(rtBack, number(0)), _mm_add_ps(rt, number(510)), rtBack);
  // Grays take the lightness table; white, black and colours without saturation their
  // lightness.
  const V white = _mm_cmpge_ps(f, number(510)), black = _mm_cmpeq_ps(f, number(0));
  const V flat = select(gray, l0, select(white, number(255), select(black, number(0), ell)));
  const V isFlat = _mm_or_ps(_mm_or_ps(gray, white), _mm_or_ps(black, _mm_cmpeq_ps(s, number(0))));
  r = select(isFlat, flat, channelAt(rt, m1, m2, range));
  g = select(isFlat, flat, channelAt(p, m1, m2, range));
  b = select(isFlat, flat, channelAt(bt, m1, m2, range));
}

}  // namespace

size_t changeRgbPixelsByFour(uint8_t* px, size_t count, size_t stride, bool inverted,
                             const ColorChange& change, const ImageTables& tables) {
  const Rules k(change, tables);
  // Inverted inks: v and 255 - v, both ways.
  const V flip = inverted ? _mm_castsi128_ps(_mm_set1_epi32(-1)) : _mm_setzero_ps();
  const auto turn = [flip](V v) { return select(flip, _mm_sub_ps(number(255), v), v); };
  const size_t whole = count / 4 * 4;
  for (size_t at = 0; at < whole; at += 4) {
    uint8_t* q = px + at * stride;
    const size_t s1 = stride, s2 = 2 * stride, s3 = 3 * stride;
    V r = turn(_mm_setr_ps(q[0], q[s1], q[s2], q[s3]));
    V g = turn(_mm_setr_ps(q[1], q[s1 + 1], q[s2 + 1], q[s3 + 1]));
    V b = turn(_mm_setr_ps(q[2], q[s1 + 2], q[s2 + 2], q[s3 + 2]));
    changeFour(r, g, b, k);
    alignas(16) int32_t outR[4], outG[4], outB[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(outR), _mm_cvttps_epi32(turn(r)));
    _mm_store_si128(reinterpret_cast<__m128i*>(outG), _mm_cvttps_epi32(turn(g)));
    _mm_store_si128(reinterpret_cast<__m128i*>(outB), _mm_cvttps_epi32(turn(b)));
    for (size_t i = 0; i < 4; ++i) {
      q[i * stride] = uint8_t(outR[i]);
      q[i * stride + 1] = uint8_t(outG[i]);
      q[i * stride + 2] = uint8_t(outB[i]);
    }
  }
  return whole;
}

#else

size_t changeRgbPixelsByFour(uint8_t*, size_t, size_t, bool, const ColorChange&,
                             const ImageTables&) {
  return 0;  // one pixel at a time
}

#endif

}  // namespace scatterly::effects
