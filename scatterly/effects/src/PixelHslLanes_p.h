// The image recolouring's HSL rules on N pixels at once, written once over GCC's vector
// types and compiled for each width in its own file (PixelHsl.cpp four wide with SSE2,
// PixelHslWide.cpp eight and sixteen wide with AVX2 and AVX-512), so that each instruction
// set stays in the file built for it. Each pixel's values are small whole numbers (below
// 2^17) held in single precision, so sums and products are exact; a quotient of such numbers
// by a divisor of at most 510, truncated, is the integer division's, as a quotient that is
// not whole lies at least 1/510 away from the next whole number, far more than the
// division's rounding. Every branch of the rules is a select of values worked out on both
// sides; every lane's operations are the same IEEE single-precision ones at any width, so
// every width gives the same bytes.
//
// Nothing here comes from the standard library: a function of it compiled in the wide
// files could stand in, at link time, for the one the rest of the module calls.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scatterly::effects {

// The change as plain numbers (the lightness and saturation tables of prepareImageTables
// as formulas).
struct PixelHslChange {
  int32_t hue = 0, saturation = 0, lightness = 0, hueOffset = 0;
};

namespace {

// N floats, and N lane masks (-1 true, 0 false).
template <int N>
struct LaneTypes;
template <>
struct LaneTypes<4> {
  typedef float V __attribute__((vector_size(16)));
  typedef int32_t M __attribute__((vector_size(16)));
};
template <>
struct LaneTypes<8> {
  typedef float V __attribute__((vector_size(32)));
  typedef int32_t M __attribute__((vector_size(32)));
};
template <>
struct LaneTypes<16> {
  typedef float V __attribute__((vector_size(64)));
  typedef int32_t M __attribute__((vector_size(64)));
};

template <int N>
struct Lanes {
  using V = typename LaneTypes<N>::V;
  using M = typename LaneTypes<N>::M;

  static V number(float v) { return V{} + v; }
  static V select(M mask, V a, V b) { return mask ? a : b; }
  static V truncated(V v) { return __builtin_convertvector(__builtin_convertvector(v, M), V); }
  static V quotient(V n, V d) { return truncated(n / d); }
  static V least(V a, V b) { return a < b ? a : b; }
  static V most(V a, V b) { return a > b ? a : b; }

  struct Rules {
    bool darker, stronger;
    V lightness, lightnessPlus100, saturationPlus100, strongDivisor, hueOffset;
    explicit Rules(const PixelHslChange& c)
        : darker(c.lightness < 0),
          stronger(c.saturation >= 1),
          lightness(number(float(c.lightness))),
          lightnessPlus100(number(float(c.lightness + 100))),
          saturationPlus100(number(float(c.saturation + 100))),
          strongDivisor(number(float(255 - (254 * c.saturation + 50) / 100))),
          hueOffset(number(float(c.hueOffset))) {}
    V lightnessOf(V i) const {
      if (darker) return quotient(i * lightnessPlus100 + 50, number(100));
      return i + quotient((255 - i) * lightness + 50, number(100));
    }
    V saturationOf(V i) const {
      if (stronger) return least(number(255), quotient(i * 255, strongDivisor));
      return quotient(i * saturationPlus100 + 50, number(100));
    }
  };

  // A channel at x on the 1530-step hue circle: rising over the first 255 steps, at m2 up
  // to 765, falling to 1020, at m1 after.
  static V channelAt(V x, V m1, V m2, V range) {
    const V rising = m1 + quotient(range * x + 127, number(255));
    const V falling = m1 + quotient((1020 - x) * range + 127, number(255));
    return select(x < 255, rising, select(x < 765, m2, select(x < 1020, falling, m1)));
  }

  static void change(V& r, V& g, V& b, const Rules& k) {
    const V hi = most(r, most(g, b)), lo = least(r, least(g, b));
    const M gray = hi == lo;
    // The sector of the largest channel (red on ties with neither, then green) and the hue
    // position in it.
    const M redTop = (r > g) & (r > b);
    const M greenTop = ~redTop & (g > b);
    const V n = select(redTop, g - b, select(greenTop, b - r, r - g));
    const V base = select(redTop, select(g < b, number(1530), number(0)),
                          select(greenTop, number(510), number(1020)));
    const V spread = select(gray, number(1), hi - lo);
    V p = quotient(n * 255, spread) + base;
    // Lightness and saturation.
    const V l0 = k.lightnessOf(lo), h0 = k.lightnessOf(hi), f = l0 + h0;
    const V ell = truncated(f * 0.5f);
    const V d = most(select(f <= 255, f, 510 - f), number(1));
    const V s = k.saturationOf(quotient((h0 - l0) * 255, d));
    // The hue turned, onto the circle again.
    p = p + k.hueOffset;
    p = select(p > 1530, p - 1530, select(p < 0, p + 1530, p));
    const V m2light = (ell + s) - quotient(ell * s, number(255));
    const V m2dark = quotient(f * (s + 255), number(510));
    const V m2 = select(f >= 255, m2light, m2dark);
    const V m1 = f - m2, range = m2 - m1;
    const V ahead = p + 510;
    const V rt = select(ahead > 1530, p - 1020, ahead);
    const V rtBack = rt - 1020;
    const V bt = select(rtBack < 0, rt + 510, rtBack);
    // Grays take the lightness table; white, black and colours without saturation their
    // lightness.
    const M white = f >= 510, black = f == 0;
    const V flat = select(gray, l0, select(white, number(255), select(black, number(0), ell)));
    const M isFlat = gray | white | black | (s == 0);
    r = select(isFlat, flat, channelAt(rt, m1, m2, range));
    g = select(isFlat, flat, channelAt(p, m1, m2, range));
    b = select(isFlat, flat, channelAt(bt, m1, m2, range));
  }

  // The first pixels of `count` (a multiple of N of them), `stride` bytes apart, taken as
  // 255 - v when `inverted`; answers how many it changed.
  static size_t changePixels(uint8_t* px, size_t count, size_t stride, bool inverted,
                             const PixelHslChange& c) {
    const Rules k(c);
    const auto turn = [inverted](V v) { return inverted ? 255 - v : v; };
    const size_t whole = count / N * N;
    for (size_t at = 0; at < whole; at += N) {
      uint8_t* q = px + at * stride;
      V r, g, b;
      for (int i = 0; i < N; ++i) {
        const uint8_t* o = q + size_t(i) * stride;
        r[i] = o[0], g[i] = o[1], b[i] = o[2];
      }
      r = turn(r), g = turn(g), b = turn(b);
      change(r, g, b, k);
      const M outR = __builtin_convertvector(turn(r), M);
      const M outG = __builtin_convertvector(turn(g), M);
      const M outB = __builtin_convertvector(turn(b), M);
      for (int i = 0; i < N; ++i) {
        uint8_t* o = q + size_t(i) * stride;
        o[0] = uint8_t(outR[i]), o[1] = uint8_t(outG[i]), o[2] = uint8_t(outB[i]);
      }
    }
    return whole;
  }
};

}  // namespace

}  // namespace scatterly::effects
