/*
 * Shifts colours by hue, saturation and lightness amounts, either one colour record at a time or
 * over whole arrays of packed RGB reals. A record goes through `adjustColorHsl`, which moves greys
 * and black-only inks directly and turns other colours into three components for an HSL or HSLuv
 * shift. Arrays go through `adjustRgbColorsHsl`, which gives groups of eight to 512-bit lanes when
 * the processor has them, then pairs to SSE2 lanes, and the rest to a plain loop. The HSL
 * arithmetic therefore stands in four forms that must change together, or a colour's result would
 * depend on its place in the array.
 */
#include "tracewise/gradients/ColorAdjust.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "products/shared/Hsluv.h"
#include "products/shared/artkit/ArtRelations.h"

namespace tracewise {

namespace {

// More ink for a negative amount, less for a positive one.
double shiftInk(double v, int32_t l) {
  // The amount is a percentage of the room left: ink 0.2 at -50 gains half of the missing 0.8 and
  // becomes 0.6, while at +50 it loses half of itself and becomes 0.1. Amounts within -100..100
  // keep ink of 0..1 in that range.
  if (l < 0) return v - l / 100.0 * (1 - v);
  if (l > 0) return v - l / 100.0 * v;
  return v;
}

// Moves a channel toward 1 or toward 0 by a percentage of the distance: 0.4 becomes 0.7 at 50 and
// 0.2 at -50. An amount of 100 ends at white and -100 at exactly 0.
double lighten(double x, int32_t l) {
  if (l > 0) return x + (1 - x) * l / 100.0;
  if (l < 0) return x * (l + 100) / 100.0;
  return x;
}

// Works in place through references into `rgb`, so the extremes and the hue are taken before any
// channel is written. Expects channels in 0..1, s and l in -100..100 and h within one turn either
// way.
void adjustRgbHsl(double rgb[3], int32_t h, int32_t s, int32_t l) {
  double& r = rgb[0];
  double& g = rgb[1];
  double& b = rgb[2];
  // A grey has no hue, and the quotients below would divide zero by zero. Only the lightness can
  // move it; h and s are ignored.
  if (r == g && g == b) {
    if (l == 0) return;
    r = g = b = lighten(r, l);
    return;
  }
  const double mx = (std::max)({r, g, b}), mn = (std::min)({r, g, b});
  double hue = 0;
  // The test r > b sends a tie of red and blue at the top to the last case: (1, 0, 1) gives 1 / 1
  // x 60 + 240 = 300. With red on top and green lowest, the negative quotient is brought up by a
  // full turn, so (1, 0, 0.5) gives -30 + 360 = 330.
  if (r == mx && r > b) {
    hue = g >= b ? (g - b) / (r - b) * 60 : (g - b) / (r - g) * 60 + 360;
  } else if (g == mx && g > b && g > r) {
    hue = (b - r) / (g - mn) * 60 + 120;
  } else {
    hue = (r - g) / (b - mn) * 60 + 240;
  }
  // Lightness is applied to the two extremes, and the HSL saturation and lightness are then taken
  // from the moved pair. For (0.8, 0.4, 0.2) at l = 50 they become 0.9 and 0.6, so the sum is 1.5,
  // the saturation 0.3 / 0.5 = 0.6 and the lightness 0.75.
  const double hi = lighten(mx, l), lo = lighten(mn, l);
  const double sum = hi + lo;
  double sat = 0;
  // A sum of 2 means both extremes are white; skipping it avoids 0 / 0 and leaves the saturation
  // at zero.
  if (sum < 2) sat = sum <= 1 ? (hi - lo) / sum : (hi - lo) / (2 - sum);
  const double light = sum / 2;
  if (s > 0) {
    // The integer q reaches at most 254 at s = 100, so the divisor stays at 1 or more and the
    // factor tops out at 255. At s = 50, q is 127 and the factor 255 / 128, about 1.99.
    const int32_t q = (s * 254 + 50) / 100;
    sat *= 255.0 / (255 - q);
  } else if (s < 0) {
    sat *= (s + 100) / 100.0;
  }
  if (sat <= 0) {
    r = g = b = light;
    return;
  }
  hue += h;
  // One turn of correction is enough because the hue starts in 0..360 and h is at most one turn.
  // Exactly 360 is left as it is.
  if (hue > 360) hue -= 360;
  else if (hue < 0) hue += 360;
  // A raised saturation can pass 1 and is capped here. The argument order matters too: at l = -100
  // both extremes are 0 and the saturation is NaN, for which `std::min(1.0, sat)` answers 1, and
  // the zero lightness then gives black.
  const double sc = (std::min)(1.0, sat);
  // m2 is the highest channel value and m1 the lowest, with the lightness midway between them.
  // Continuing the example of 0.6 and 0.75, m2 = 0.75 + 0.6 - 0.45 = 0.9 and m1 = 0.6, the moved
  // extremes again, as s was 0.
  const double m2 = light < 0.5 ? (sc + 1) * light : light + sc - light * sc;
  const double m1 = 2 * light - m2;
  r = qxartkit::hueToChannel(m1, m2, hue + 120);
  g = qxartkit::hueToChannel(m1, m2, hue);
  b = qxartkit::hueToChannel(m1, m2, hue - 120);
}

// Moves a 0..100 value by `change` percent of the way toward 100 or toward 0.
double towardEnd(double v, int32_t change) {
  // For example, 30 becomes 65 at a change of 50 and 15 at -50.
  if (change > 0) return v + (100 - v) * change / 100.0;
  if (change < 0) return v * (100 + change) / 100.0;
  return v;
}

void adjustRgbHsluv(double rgb[3], int32_t h, int32_t s, int32_t l) {
  qxshared::Hsluv c = qxshared::rgbToHsluv(rgb[0], rgb[1], rgb[2]);
  // `fmod` keeps the sign of its first operand, so a hue of 20 shifted by -50 gives -30 and needs
  // the turn added below to become 330.
  c.hue = std::fmod(c.hue + h, 360.0);
  if (c.hue < 0) c.hue += 360;
  c.saturation = towardEnd(c.saturation, s);
  c.lightness = towardEnd(c.lightness, l);
  qxshared::hsluvToRgb(c, rgb);
  // Whatever the conversion back returns slightly outside the range is brought into 0..1 before
  // the caller stores it.
  for (int i = 0; i < 3; ++i) rgb[i] = std::clamp(rgb[i], 0.0, 1.0);
}

// One channel of an HSL colour, as `qxartkit::hueToChannel` works it, with the choices made
// by selection among values already worked, so that a row of colours runs without branches:
// the numerator is chosen before the one division, which is then the division the branching
// form makes.
inline double channelOfHue(double m1, double m2, double hue) {
  // Both corrections can be worked from the incoming hue: one above 360 turns positive when
  // reduced, so it never needs the second correction as well.
  const double up = hue - 360, down = hue + 360;
  hue = hue > 360 ? up : hue;
  hue = hue < 0 ? down : hue;
  const double d = m2 - m1;
  const double rising = d * hue, falling = d * (240 - hue);
  const double ramp = m1 + (hue < 60 ? rising : falling) / 60;
  double v = hue < 240 ? ramp : m1;
  // The selections run from the widest range to the narrowest, each overriding the one before: m1
  // from 240 up, the falling ramp from 180, m2 from 60, the rising ramp below 60. With m1 = 0.2
  // and m2 = 0.8, hues 30 and 210 both give 0.2 + 18 / 60 = 0.5.
  v = hue < 180 ? m2 : v;
  return hue < 60 ? ramp : v;
}

// `lighten` with the amount's case chosen by selection (the amount is the same for a row).
inline double lightenSelected(double x, int32_t l) {
  const double lighter = x + (1 - x) * l / 100.0, darker = x * (l + 100) / 100.0;
  return l > 0 ? lighter : (l < 0 ? darker : x);
}

// The shift of colours held as separate rows of red, green and blue; every value is worked
// and the answer chosen by selection, so that the compiler works several colours at once.
void adjustRgbRows(double* red, double* green, double* blue, size_t count, int32_t h,
                   double satFactor, int32_t l) {
  const double shift = h;
  for (size_t k = 0; k < count; ++k) {
    const double r = red[k], g = green[k], b = blue[k];
    const double mx = (std::max)((std::max)(r, g), b), mn = (std::min)((std::min)(r, g), b);
    // The hue's three cases as one quotient: (num / den) x 60 + turn.
    const bool redTop = (r == mx) & (r > b);
    // The single `&` evaluates every comparison, where `&&` would bring back branches. The order
    // of the cases is that of `adjustRgbHsl`: red first, then green, then the rest.
    const bool greenTop = !redTop & (g == mx) & (g > b) & (g > r);
    const bool redUp = g >= b;
    const double gb = g - b, br = b - r, rg = r - g, rb = r - b, gmn = g - mn, bmn = b - mn;
    const double num = redTop ? gb : (greenTop ? br : rg);
    const double den = redTop ? (redUp ? rb : rg) : (greenTop ? gmn : bmn);
    const double turn = redTop ? (redUp ? 0.0 : 360.0) : (greenTop ? 120.0 : 240.0);
    // For a grey this is 0 / 0. The NaN runs through the later lines harmlessly because the last
    // selection takes `greyValue` instead, which relies on ordinary IEEE comparisons and
    // divisions.
    const double q = num / den * 60, qTurned = q + turn;
    double hue = redTop & redUp ? q : qTurned;
    const double hi = lightenSelected(mx, l), lo = lightenSelected(mn, l);
    const double sum = hi + lo;
    const double sat0 = (hi - lo) / (sum <= 1 ? sum : 2 - sum);
    const double sat1 = (sum < 2 ? sat0 : 0.0) * satFactor;
    // A factor of exactly 1 stands for no saturation change, and the unmultiplied value is then
    // used, as in the single-colour form.
    const double sat = satFactor != 1 ? sat1 : (sum < 2 ? sat0 : 0.0);
    const double light = sum / 2;
    hue += shift;
    const double up = hue - 360, down = hue + 360;
    hue = hue > 360 ? up : (hue < 0 ? down : hue);
    const double sc = sat < 1.0 ? sat : 1.0;  // std::min(1.0, sat), NaN giving 1
    const double dark = (sc + 1) * light, bright = light + sc - light * sc;
    const double m2 = light < 0.5 ? dark : bright;
    const double m1 = 2 * light - m2;
    const double nr = channelOfHue(m1, m2, hue + 120), ng = channelOfHue(m1, m2, hue),
                 nb = channelOfHue(m1, m2, hue - 120);
    // A grey keeps its hue-less form: only the lightness moves it; so does a colour that
    // ends without saturation.
    const bool grey = (r == g) & (g == b);
    // Greyness is judged on the incoming channels and outranks `flat`, so the grey moves straight
    // from its own value and not through the halved sum of the extremes.
    const double greyValue = lightenSelected(r, l);
    const bool flat = sat <= 0;
    red[k] = grey ? greyValue : (flat ? light : nr);
    green[k] = grey ? greyValue : (flat ? light : ng);
    blue[k] = grey ? greyValue : (flat ? light : nb);
  }
}

#if defined(__SSE2__)
// Two colours at a time in SSE2 lanes: the same operations as `adjustRgbRows`, in the same
// order, each choice a mask. `maxOf(a, b)` and `minOf(a, b)` answer as std::max and std::min
// do (the first when equal).
inline __m128d choose(__m128d mask, __m128d yes, __m128d no) {
  // Works on bits, so each mask lane must be all ones or all zeros, as the SSE2 comparisons give.
  // `_mm_andnot_pd` inverts its first operand, so the mask has to stand first.
  return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
}
// The operands are swapped on purpose: the instruction returns its second operand for equal or NaN
// inputs, and `std::max(a, b)` returns a in those cases.
inline __m128d maxOf(__m128d a, __m128d b) { return _mm_max_pd(b, a); }
inline __m128d minOf(__m128d a, __m128d b) { return _mm_min_pd(b, a); }

// The amount is shared by both lanes, so an ordinary branch on it costs nothing per colour and no
// mask is needed.
inline __m128d lightenLanes(__m128d x, int32_t l) {
  if (l > 0)
    return _mm_add_pd(x, _mm_div_pd(_mm_mul_pd(_mm_sub_pd(_mm_set1_pd(1), x), _mm_set1_pd(l)),
                                    _mm_set1_pd(100.0)));
  if (l < 0) return _mm_div_pd(_mm_mul_pd(x, _mm_set1_pd(l + 100)), _mm_set1_pd(100.0));
  return x;
}

// Follows `channelOfHue` step by step, including the single division after the numerator is
// chosen. The final choice must stay last, since hues below 60 also pass the two comparisons
// before it.
inline __m128d channelLanes(__m128d m1, __m128d m2, __m128d hue) {
  const __m128d c360 = _mm_set1_pd(360), zero = _mm_setzero_pd();
  hue = choose(_mm_cmpgt_pd(hue, c360), _mm_sub_pd(hue, c360), hue);
  hue = choose(_mm_cmplt_pd(hue, zero), _mm_add_pd(hue, c360), hue);
  const __m128d d = _mm_sub_pd(m2, m1);
  const __m128d below60 = _mm_cmplt_pd(hue, _mm_set1_pd(60));
  const __m128d rising = _mm_mul_pd(d, hue),
                falling = _mm_mul_pd(d, _mm_sub_pd(_mm_set1_pd(240), hue));
  const __m128d ramp =
      _mm_add_pd(m1, _mm_div_pd(choose(below60, rising, falling), _mm_set1_pd(60)));
  __m128d v = choose(_mm_cmplt_pd(hue, _mm_set1_pd(240)), ramp, m1);
  v = choose(_mm_cmplt_pd(hue, _mm_set1_pd(180)), m2, v);
  return choose(below60, ramp, v);
}

// Colours k and k + 1 of the rows.
void adjustTwoColours(double* red, double* green, double* blue, int32_t h, double satFactor,
                      int32_t l) {
  // Unaligned loads are needed because the block arrays carry no alignment request. All three
  // channels are read before the stores at the end overwrite them.
  const __m128d r = _mm_loadu_pd(red), g = _mm_loadu_pd(green), b = _mm_loadu_pd(blue);
  const __m128d mx = maxOf(maxOf(r, g), b), mn = minOf(minOf(r, g), b);
  const __m128d redTop = _mm_and_pd(_mm_cmpeq_pd(r, mx), _mm_cmpgt_pd(r, b));
  const __m128d greenTop = _mm_andnot_pd(
      redTop, _mm_and_pd(_mm_and_pd(_mm_cmpeq_pd(g, mx), _mm_cmpgt_pd(g, b)), _mm_cmpgt_pd(g, r)));
  const __m128d redUp = _mm_cmpge_pd(g, b);
  const __m128d gb = _mm_sub_pd(g, b), br = _mm_sub_pd(b, r), rg = _mm_sub_pd(r, g),
                rb = _mm_sub_pd(r, b), gmn = _mm_sub_pd(g, mn), bmn = _mm_sub_pd(b, mn);
  const __m128d num = choose(redTop, gb, choose(greenTop, br, rg));
  const __m128d den = choose(redTop, choose(redUp, rb, rg), choose(greenTop, gmn, bmn));
  const __m128d turn = choose(redTop, choose(redUp, _mm_setzero_pd(), _mm_set1_pd(360)),
                              choose(greenTop, _mm_set1_pd(120), _mm_set1_pd(240)));
  const __m128d q = _mm_mul_pd(_mm_div_pd(num, den), _mm_set1_pd(60));
  __m128d hue = choose(_mm_and_pd(redTop, redUp), q, _mm_add_pd(q, turn));
  const __m128d hi = lightenLanes(mx, l), lo = lightenLanes(mn, l);
  const __m128d sum = _mm_add_pd(hi, lo);
  const __m128d one = _mm_set1_pd(1), two = _mm_set1_pd(2);
  const __m128d sat0 =
      _mm_div_pd(_mm_sub_pd(hi, lo), choose(_mm_cmple_pd(sum, one), sum, _mm_sub_pd(two, sum)));
  // The mask clears a lane whose sum has reached 2 to zero, which also removes the NaN that 0 / 0
  // leaves there for white.
  __m128d sat = _mm_and_pd(_mm_cmplt_pd(sum, two), sat0);
  if (satFactor != 1) sat = _mm_mul_pd(sat, _mm_set1_pd(satFactor));
  const __m128d light = _mm_div_pd(sum, two);
  hue = _mm_add_pd(hue, _mm_set1_pd(h));
  const __m128d c360 = _mm_set1_pd(360);
  hue = choose(_mm_cmpgt_pd(hue, c360), _mm_sub_pd(hue, c360),
               choose(_mm_cmplt_pd(hue, _mm_setzero_pd()), _mm_add_pd(hue, c360), hue));
  // A NaN saturation compares false and becomes 1, and is not `flat` either, so a colour darkened
  // by -100 comes out black as in the single-colour form.
  const __m128d sc = choose(_mm_cmplt_pd(sat, one), sat, one);
  const __m128d dark = _mm_mul_pd(_mm_add_pd(sc, one), light);
  const __m128d bright = _mm_sub_pd(_mm_add_pd(light, sc), _mm_mul_pd(light, sc));
  const __m128d m2 = choose(_mm_cmplt_pd(light, _mm_set1_pd(0.5)), dark, bright);
  const __m128d m1 = _mm_sub_pd(_mm_mul_pd(two, light), m2);
  const __m128d nr = channelLanes(m1, m2, _mm_add_pd(hue, _mm_set1_pd(120)));
  const __m128d ng = channelLanes(m1, m2, hue);
  const __m128d nb = channelLanes(m1, m2, _mm_sub_pd(hue, _mm_set1_pd(120)));
  const __m128d grey = _mm_and_pd(_mm_cmpeq_pd(r, g), _mm_cmpeq_pd(g, b));
  const __m128d greyValue = lightenLanes(r, l);
  const __m128d flat = _mm_cmple_pd(sat, _mm_setzero_pd());
  _mm_storeu_pd(red, choose(grey, greyValue, choose(flat, light, nr)));
  _mm_storeu_pd(green, choose(grey, greyValue, choose(flat, light, ng)));
  _mm_storeu_pd(blue, choose(grey, greyValue, choose(flat, light, nb)));
}

#if defined(__GNUC__) && defined(__x86_64__)
// Tells `adjustRgbColorsHsl` further down that the wide routines were compiled. The `target`
// attribute lets these functions use 512-bit instructions without building everything else for
// them, so they may run only after `wideLanes` has answered true.
#define QX_TRACEWISE_HSL_WIDE 1
// Eight colours at a time where the processor has 512-bit lanes: the operations of
// `adjustTwoColours`, lane for lane, each choice a mask (comparisons false for NaN, as
// there). Chosen at run time; no fused multiply-add, so the numbers stay the same.
__attribute__((target("avx512f"))) inline __m512d pick(__mmask8 mask, __m512d yes, __m512d no) {
  // The blend takes its last operand where a mask bit is set, hence `no` before `yes`.
  return _mm512_mask_blend_pd(mask, no, yes);
}

__attribute__((target("avx512f"))) inline __m512d lightenWide(__m512d x, int32_t l) {
  if (l > 0)
    return _mm512_add_pd(
        x, _mm512_div_pd(_mm512_mul_pd(_mm512_sub_pd(_mm512_set1_pd(1), x), _mm512_set1_pd(l)),
                         _mm512_set1_pd(100.0)));
  if (l < 0) return _mm512_div_pd(_mm512_mul_pd(x, _mm512_set1_pd(l + 100)), _mm512_set1_pd(100.0));
  return x;
}

__attribute__((target("avx512f"))) inline __m512d channelWide(__m512d m1, __m512d m2, __m512d hue) {
  const __m512d c360 = _mm512_set1_pd(360), zero = _mm512_setzero_pd();
  hue = pick(_mm512_cmp_pd_mask(hue, c360, _CMP_GT_OQ), _mm512_sub_pd(hue, c360), hue);
  hue = pick(_mm512_cmp_pd_mask(hue, zero, _CMP_LT_OQ), _mm512_add_pd(hue, c360), hue);
  const __m512d d = _mm512_sub_pd(m2, m1);
  const __mmask8 below60 = _mm512_cmp_pd_mask(hue, _mm512_set1_pd(60), _CMP_LT_OQ);
  const __m512d rising = _mm512_mul_pd(d, hue),
                falling = _mm512_mul_pd(d, _mm512_sub_pd(_mm512_set1_pd(240), hue));
  const __m512d ramp =
      _mm512_add_pd(m1, _mm512_div_pd(pick(below60, rising, falling), _mm512_set1_pd(60)));
  __m512d v = pick(_mm512_cmp_pd_mask(hue, _mm512_set1_pd(240), _CMP_LT_OQ), ramp, m1);
  v = pick(_mm512_cmp_pd_mask(hue, _mm512_set1_pd(180), _CMP_LT_OQ), m2, v);
  return pick(below60, ramp, v);
}

// The three channels of hue + 120, hue and hue - 120. Of the three, one lies on a ramp of
// the hue circle (0..60 or 180..240) in every lane but where rounding at a sector's edge, or a
// NaN, puts two or none there: then each channel is worked as `channelWide` works it; else the
// one ramp takes the one division it needs, the others are m2 or m1, the same numbers.
__attribute__((target("avx512f"))) inline void channelsWide(__m512d m1, __m512d m2, __m512d hue,
                                                            __m512d& nr, __m512d& ng, __m512d& nb) {
  const __m512d c360 = _mm512_set1_pd(360), zero = _mm512_setzero_pd();
  const __m512d d = _mm512_sub_pd(m2, m1);
  __m512d hues[3] = {_mm512_add_pd(hue, _mm512_set1_pd(120)), hue,
                     _mm512_sub_pd(hue, _mm512_set1_pd(120))};
  __mmask8 below60[3], below180[3], zone[3];
  __m512d num[3];
  for (int c = 0; c < 3; ++c) {
    __m512d x = hues[c];
    x = pick(_mm512_cmp_pd_mask(x, c360, _CMP_GT_OQ), _mm512_sub_pd(x, c360), x);
    x = pick(_mm512_cmp_pd_mask(x, zero, _CMP_LT_OQ), _mm512_add_pd(x, c360), x);
    hues[c] = x;
    below60[c] = _mm512_cmp_pd_mask(x, _mm512_set1_pd(60), _CMP_LT_OQ);
    below180[c] = _mm512_cmp_pd_mask(x, _mm512_set1_pd(180), _CMP_LT_OQ);
    const __mmask8 below240 = _mm512_cmp_pd_mask(x, _mm512_set1_pd(240), _CMP_LT_OQ);
    // Marks the lanes whose channel lies on a ramp. A hue of 30 gives channel hues 150, 30 and
    // 270: m2, a ramp and m1, so one division serves all three.
    zone[c] = static_cast<__mmask8>(below60[c] | (~below180[c] & below240));
    num[c] = pick(below60[c], _mm512_mul_pd(d, x),
                  _mm512_mul_pd(d, _mm512_sub_pd(_mm512_set1_pd(240), x)));
  }
  // `twice` collects lanes where two or more channels are on a ramp, `once` those with at least
  // one. The short way needs `twice` empty and all eight bits of `once` set, that is, exactly one
  // ramp in each lane.
  const unsigned twice = (zone[0] & zone[1]) | (zone[0] & zone[2]) | (zone[1] & zone[2]);
  const unsigned once = zone[0] | zone[1] | zone[2];
  // A hue of exactly 360 comes here: its channel hues are 120, 360 and 240, none on a ramp, and
  // the results are m2, m1 and m1. The hues passed on are already wrapped, and wrapping them again
  // changes nothing.
  if (twice != 0 || once != 0xFF) {
    nr = channelWide(m1, m2, hues[0]);
    ng = channelWide(m1, m2, hues[1]);
    nb = channelWide(m1, m2, hues[2]);
    return;
  }
  const __m512d ramp = _mm512_add_pd(
      m1, _mm512_div_pd(pick(zone[0], num[0], pick(zone[1], num[1], num[2])), _mm512_set1_pd(60)));
  __m512d* out[3] = {&nr, &ng, &nb};
  // The zone is tested first because hues below 60 are also below 180. What is left after both
  // tests is 240 or more, which takes m1.
  for (int c = 0; c < 3; ++c) *out[c] = pick(zone[c], ramp, pick(below180[c], m2, m1));
}

__attribute__((target("avx512f"))) inline void shiftEight(__m512d& r, __m512d& g, __m512d& b,
                                                          int32_t h, double satFactor, int32_t l) {
  // std::max(a, b) and std::min(a, b): the first when equal.
  const __m512d mx = _mm512_max_pd(b, _mm512_max_pd(g, r)),
                mn = _mm512_min_pd(b, _mm512_min_pd(g, r));
  // These comparisons are the ordered kind, false for NaN, which keeps the case choices equal to
  // those of the two-lane form.
  const __mmask8 redTop =
      _mm512_cmp_pd_mask(r, mx, _CMP_EQ_OQ) & _mm512_cmp_pd_mask(r, b, _CMP_GT_OQ);
  const __mmask8 greenTop = static_cast<__mmask8>(~redTop & _mm512_cmp_pd_mask(g, mx, _CMP_EQ_OQ) &
                                                  _mm512_cmp_pd_mask(g, b, _CMP_GT_OQ) &
                                                  _mm512_cmp_pd_mask(g, r, _CMP_GT_OQ));
  const __mmask8 redUp = _mm512_cmp_pd_mask(g, b, _CMP_GE_OQ);
  const __m512d gb = _mm512_sub_pd(g, b), br = _mm512_sub_pd(b, r), rg = _mm512_sub_pd(r, g),
                rb = _mm512_sub_pd(r, b), gmn = _mm512_sub_pd(g, mn), bmn = _mm512_sub_pd(b, mn);
  const __m512d num = pick(redTop, gb, pick(greenTop, br, rg));
  const __m512d den = pick(redTop, pick(redUp, rb, rg), pick(greenTop, gmn, bmn));
  const __m512d turn = pick(redTop, pick(redUp, _mm512_setzero_pd(), _mm512_set1_pd(360)),
                            pick(greenTop, _mm512_set1_pd(120), _mm512_set1_pd(240)));
  const __m512d q = _mm512_mul_pd(_mm512_div_pd(num, den), _mm512_set1_pd(60));
  __m512d hue = pick(static_cast<__mmask8>(redTop & redUp), q, _mm512_add_pd(q, turn));
  const __m512d hi = lightenWide(mx, l), lo = lightenWide(mn, l);
  const __m512d sum = _mm512_add_pd(hi, lo);
  const __m512d one = _mm512_set1_pd(1), two = _mm512_set1_pd(2), zero = _mm512_setzero_pd();
  const __m512d sat0 =
      _mm512_div_pd(_mm512_sub_pd(hi, lo),
                    pick(_mm512_cmp_pd_mask(sum, one, _CMP_LE_OQ), sum, _mm512_sub_pd(two, sum)));
  __m512d sat = pick(_mm512_cmp_pd_mask(sum, two, _CMP_LT_OQ), sat0, zero);
  if (satFactor != 1) sat = _mm512_mul_pd(sat, _mm512_set1_pd(satFactor));
  const __m512d light = _mm512_mul_pd(sum, _mm512_set1_pd(0.5));  // exactly sum / 2
  hue = _mm512_add_pd(hue, _mm512_set1_pd(h));
  const __m512d c360 = _mm512_set1_pd(360);
  hue = pick(_mm512_cmp_pd_mask(hue, c360, _CMP_GT_OQ), _mm512_sub_pd(hue, c360),
             pick(_mm512_cmp_pd_mask(hue, zero, _CMP_LT_OQ), _mm512_add_pd(hue, c360), hue));
  const __m512d sc = pick(_mm512_cmp_pd_mask(sat, one, _CMP_LT_OQ), sat, one);
  const __m512d dark = _mm512_mul_pd(_mm512_add_pd(sc, one), light);
  const __m512d bright = _mm512_sub_pd(_mm512_add_pd(light, sc), _mm512_mul_pd(light, sc));
  const __m512d m2 = pick(_mm512_cmp_pd_mask(light, _mm512_set1_pd(0.5), _CMP_LT_OQ), dark, bright);
  const __m512d m1 = _mm512_sub_pd(_mm512_mul_pd(two, light), m2);
  __m512d nr, ng, nb;
  channelsWide(m1, m2, hue, nr, ng, nb);
  const __mmask8 grey = _mm512_cmp_pd_mask(r, g, _CMP_EQ_OQ) & _mm512_cmp_pd_mask(g, b, _CMP_EQ_OQ);
  const __m512d greyValue = lightenWide(r, l);
  const __mmask8 flat = _mm512_cmp_pd_mask(sat, zero, _CMP_LE_OQ);
  const __m512d r2 = pick(grey, greyValue, pick(flat, light, nr));
  const __m512d g2 = pick(grey, greyValue, pick(flat, light, ng));
  b = pick(grey, greyValue, pick(flat, light, nb));
  r = r2;
  g = g2;
}

// Lanes chosen from a and b by `first`, then from that and c by `second`.
__attribute__((target("avx512f"))) inline __m512d take(__m512d a, __m512d b, __m512d c,
                                                       __m512i first, __m512i second) {
  // In each index, 0..7 names a lane of the first operand and 8..15 a lane of the other. The
  // second step reads the first step's result as 0..7 and c as 8..15.
  return _mm512_permutex2var_pd(_mm512_permutex2var_pd(a, first, b), second, c);
}

// Eight packed colours (24 reals, r g b r g b ...) taken apart into lanes, shifted and put
// back in place.
__attribute__((target("avx512f"))) inline void adjustEightPacked(const double* in, double* p,
                                                                 int32_t h, double satFactor,
                                                                 int32_t l) {
  // All 24 reals are loaded before anything is stored, so `in` and `p` may be the same array.
  const __m512d v0 = _mm512_loadu_pd(in), v1 = _mm512_loadu_pd(in + 8),
                v2 = _mm512_loadu_pd(in + 16);
  // The reds stand at 0, 3, 6 up to 21. The first step gathers the six in v0 and v1, and the
  // second adds 18 and 21 from v2 as indices 10 and 13. The trailing zeros of the first index only
  // fill lanes that the second replaces.
  __m512d r = take(v0, v1, v2, _mm512_setr_epi64(0, 3, 6, 9, 12, 15, 0, 0),
                   _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 10, 13));
  __m512d g = take(v0, v1, v2, _mm512_setr_epi64(1, 4, 7, 10, 13, 0, 0, 0),
                   _mm512_setr_epi64(0, 1, 2, 3, 4, 8, 11, 14));
  __m512d b = take(v0, v1, v2, _mm512_setr_epi64(2, 5, 8, 11, 14, 0, 0, 0),
                   _mm512_setr_epi64(0, 1, 2, 3, 4, 9, 12, 15));
  shiftEight(r, g, b, h, satFactor, l);
  // Puts r0 g0 b0 r1 g1 b1 r2 g2 back together: the first step lays out red and green with gaps,
  // and the second fills lanes 2 and 5 with b0 and b1. The next two stores continue the same
  // sequence from b2 and from g5.
  _mm512_storeu_pd(p, take(r, g, b, _mm512_setr_epi64(0, 8, 0, 1, 9, 0, 2, 10),
                           _mm512_setr_epi64(0, 1, 8, 3, 4, 9, 6, 7)));
  _mm512_storeu_pd(p + 8, take(r, g, b, _mm512_setr_epi64(0, 3, 11, 0, 4, 12, 0, 5),
                               _mm512_setr_epi64(10, 1, 2, 11, 4, 5, 12, 7)));
  _mm512_storeu_pd(p + 16, take(r, g, b, _mm512_setr_epi64(13, 0, 6, 14, 0, 7, 15, 0),
                                _mm512_setr_epi64(0, 13, 2, 3, 14, 5, 6, 15)));
}

// Whole groups of eight colours, `groups` of them, from `in` into `out`.
__attribute__((target("avx512f"))) void adjustPackedWide(const double* in, double* out,
                                                         size_t groups, int32_t h, double satFactor,
                                                         int32_t l) {
  for (size_t k = 0; k < groups; ++k) adjustEightPacked(in + 24 * k, out + 24 * k, h, satFactor, l);
}

bool wideLanes() {
  // The processor is asked once, and the answer is kept for later calls.
  static const bool has = __builtin_cpu_supports("avx512f");
  return has;
}
#endif

#endif

}  // namespace

// `count` is in colours, three reals each. Source and target may be the same array or separate
// ones; a target starting partway into the source would overwrite colours not yet read.
void adjustRgbColorsHsl(const double* source, double* target, size_t count, int32_t h, int32_t s,
                        int32_t l) {
  // With nothing to shift, the values are copied bit for bit, sparing them the rounding of a trip
  // through HSL.
  if (h == 0 && s == 0 && l == 0) {
    if (source != target && count > 0) std::memmove(target, source, count * 3 * sizeof(double));
    return;
  }
  // The saturation's factor is the same for every colour.
  double satFactor = 1;
  // The same integer rounding as in `adjustRgbHsl`, with s = 100 giving 255 and s = -100 giving 0,
  // which turns every colour into a grey of its lightness.
  if (s > 0) satFactor = 255.0 / (255 - (s * 254 + 50) / 100);
  else if (s < 0) satFactor = (s + 100) / 100.0;
  size_t from = 0;
#if defined(QX_TRACEWISE_HSL_WIDE)
  if (wideLanes()) {
    adjustPackedWide(source, target, count / 8, h, satFactor, l);
    // Only whole groups of eight are done here. Of 21 colours, 16 are finished in the wide lanes
    // and the loop below starts at 16 with five left: two pairs and a single one.
    from = count / 8 * 8;
  }
#endif
  // Fixed blocks keep the three channel rows on the stack with no allocation, whatever the count:
  // 600 colours without the wide lanes run as 256, 256 and 88.
  constexpr size_t kBlock = 256;
  double red[kBlock], green[kBlock], blue[kBlock];
  for (; from < count; from += kBlock) {
    const size_t n = (std::min)(kBlock, count - from);
    const double* in = source + 3 * from;
    double* p = target + 3 * from;
    for (size_t k = 0; k < n; ++k) {
      red[k] = in[3 * k];
      green[k] = in[3 * k + 1];
      blue[k] = in[3 * k + 2];
    }
    size_t done = 0;
#if defined(__SSE2__)
    for (; done + 2 <= n; done += 2)
      adjustTwoColours(red + done, green + done, blue + done, h, satFactor, l);
#endif
    // Takes the odd colour left by the pairs, or the whole block where SSE2 is not compiled in. A
    // remaining count of zero does nothing.
    adjustRgbRows(red + done, green + done, blue + done, n - done, h, satFactor, l);
    for (size_t k = 0; k < n; ++k) {
      p[3 * k] = red[k];
      p[3 * k + 1] = green[k];
      p[3 * k + 2] = blue[k];
    }
  }
}

void adjustRgbColorsHsl(double* rgb, size_t count, int32_t h, int32_t s, int32_t l) {
  adjustRgbColorsHsl(rgb, rgb, count, h, s, l);
}

// Reads a colour as three reals and leaves `rgb` untouched when it returns false, since each
// failure returns before the first write.
bool toThreeColor(const ColorRecord& colour, double rgb[3]) {
  if (colour.kind == colorkind::kThree) {
    for (int i = 0; i < 3; ++i) rgb[i] = colour.component(i);
    return true;
  }
  // Custom colours go through the 16-bit RGB form, where 65535 is full, so a channel of 13107
  // becomes 0.2.
  if (colour.hasCustomColor()) {
    uint16_t c[3] = {0, 0, 0};
    if (!pluginbase::colorToRGB16(colour, c)) return false;
    for (int i = 0; i < 3; ++i) rgb[i] = c[i] / 65535.0;
    return true;
  }
  ColorRecord three;
  three.kind = colorkind::kThree;
  // A non-zero result is an error and ends the conversion.
  if (colour.convertTo(three) != 0) return false;
  for (int i = 0; i < 3; ++i) rgb[i] = three.component(i);
  return true;
}

void adjustColorHsl(ColorRecord& colour, int32_t h, int32_t s, int32_t l,
                    int32_t documentColorModel, bool useHsluv) {
  if (h == 0 && s == 0 && l == 0) return;
  // A grey's single component is treated as ink, so a positive amount lowers it. It keeps its
  // kind, and h, s and `useHsluv` have no effect on it.
  if (colour.kind == colorkind::kGray) {
    colour.setComponent(0, shiftInk(colour.component(0), l));
    return;
  }
  // When the document model is 2, a four-component colour with only its last component in use has
  // that component alone shifted: 0.8 at l = 50 becomes 0.4. The general path would turn it into a
  // three-component colour.
  if (documentColorModel == 2 && colour.kind == colorkind::kFour && colour.component(0) == 0 &&
      colour.component(1) == 0 && colour.component(2) == 0) {
    colour.setComponent(3, shiftInk(colour.component(3), l));
    return;
  }
  double rgb[3] = {0, 0, 0};
  // A colour that cannot be read as three components is left unchanged, and the caller is not
  // told.
  if (!toThreeColor(colour, rgb)) return;
  if (useHsluv) adjustRgbHsluv(rgb, h, s, l);
  else adjustRgbHsl(rgb, h, s, l);
  // From here the colour is a three-component one whatever kind it came in as, so a custom colour
  // that is shifted does not stay custom.
  colour.kind = colorkind::kThree;
  for (int i = 0; i < 3; ++i) colour.setComponent(i, rgb[i]);
}

}  // namespace tracewise
