/*
 * Scales 8-bit images of one or four interleaved channels into a buffer the caller supplies.
 * select copies when the sizes match, blends four neighbouring pixels when either side grows, and
 * otherwise averages the source area under each target pixel; the Bilinear and AreaAverage entry
 * points skip that choice. Both methods walk the source with float positions built by repeated
 * addition, so a window comes out equal to the same cut of the whole image. Output rows are packed
 * at the window's width, without padding.
 */
#include "mottlex/raster/Resample.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace mottlex {

namespace {

// Each factor is widened before the multiplication: 30000 x 30000 x 4 is 3,600,000,000, more than
// an int32_t holds. With a row index as the height it gives that row's byte offset.
size_t bytesOf(int32_t width, int32_t height, int channels) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels);
}

uint8_t clampByte(int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Float positions accumulated over 16000 steps can reach the source size: a position is
// held to the last pixel (the same pixel wherever it is in range).
int32_t holdIndex(int32_t i, int32_t size) { return i >= size ? size - 1 : (i < 0 ? 0 : i); }

// A position after n steps, added up one step at a time as a whole row or column is: a
// window of the target starts at the very value the whole image reaches there.
float positionAfter(int32_t n, float step) {
  float s = 0.0f;
  // A product n * step rounds once while this sum rounds at each addition, so replacing the loop
  // could shift a window against the whole image.
  for (int32_t i = 0; i < n; ++i) s += step;
  return s;
}

// The target's pixels [wx, wx + ww) x [wy, wy + wh) of the whole dw x dh image, written
// as rows of ww pixels.
struct Window {
  int32_t x, y, width, height;
};

// Target pixel 0 lies exactly on source pixel 0, with no half-pixel shift. Doubling the width of a
// row 10, 20 at unchanged height gives positions 0, 0.5, 1 and 1.5 and the values 10, 15, 20, 20.
template <int C>
void bilinear(uint8_t* dst, int32_t dw, int32_t dh, const uint8_t* src, int32_t sw, int32_t sh,
              Window w) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  const float stepX = static_cast<float>(sw) / static_cast<float>(dw);
  const float stepY = static_cast<float>(sh) / static_cast<float>(dh);
  const float lastX = static_cast<float>(sw - 1), lastY = static_cast<float>(sh - 1);
  const float startX = positionAfter(w.x, stepX);
  float sy = positionAfter(w.y, stepY);
  for (int32_t y = w.y; y < w.y + w.height; ++y, sy += stepY) {
    const int32_t iy = holdIndex(static_cast<int32_t>(sy), sh);
    const float fy = sy - static_cast<float>(static_cast<int32_t>(sy));
    // The last row has no neighbour below and is used twice, so the fraction then only splits one
    // value in two.
    const int32_t lower = sy < lastY ? holdIndex(iy + 1, sh) : iy;
    const uint8_t* row0 = src + bytesOf(sw, iy, C);
    const uint8_t* row1 = src + bytesOf(sw, lower, C);
    // Source positions count from the whole target's top, but output rows count from the window's.
    uint8_t* out = dst + bytesOf(w.width, y - w.y, C);
    float sx = startX;
    for (int32_t x = 0; x < w.width; ++x, sx += stepX) {
      const int32_t ix = holdIndex(static_cast<int32_t>(sx), sw);
      const float fx = sx - static_cast<float>(static_cast<int32_t>(sx));
      const int32_t right = sx < lastX ? holdIndex(ix + 1, sw) : ix;
      for (int c = 0; c < C; ++c) {
        const float p00 = row0[static_cast<size_t>(ix) * C + c];
        const float p01 = row0[static_cast<size_t>(right) * C + c];
        const float p10 = row1[static_cast<size_t>(ix) * C + c];
        const float p11 = row1[static_cast<size_t>(right) * C + c];
        // The running value is truncated after each of the four terms, so their order is part of
        // the result: four pixels of 10 at fx = fy = 0.5 run through 2, 4, 6 and 8.
        int32_t v = static_cast<int32_t>(p00 * (1.0f - fx) * (1.0f - fy));
        v = static_cast<int32_t>(static_cast<float>(v) + p01 * fx * (1.0f - fy));
        v = static_cast<int32_t>(static_cast<float>(v) + p10 * (1.0f - fx) * fy);
        v = static_cast<int32_t>(static_cast<float>(v) + p11 * fx * fy);
        out[static_cast<size_t>(x) * C + c] = clampByte(v);
      }
    }
  }
}

// The source pixels a target span [from, to) covers: the first with its partial weight,
// the full ones, and the last with its partial weight.
struct Span {
  int32_t first;
  float firstWeight;
  int32_t full;  // full pixels after the first
  float lastWeight;
};

// Reducing 5 pixels to 2 has a step of 2.5. The span [0, 2.5) weighs pixels 0, 1, 2 by 1, 1, 0.5,
// and [2.5, 5) weighs pixels 2, 3, 4 by 0.5, 1, 1; both add up to the step.
Span spanOf(float from, float to, float step) {
  Span s{};
  s.first = static_cast<int32_t>(from);
  s.firstWeight = std::ceil(from) - from;
  if (s.firstWeight == 0.0f) s.firstWeight = 1.0f;
  s.lastWeight = to - std::floor(to);
  // An end on a pixel boundary means the last pixel is covered whole. With a step of 1 the first
  // pixel already is the whole span, so the last one keeps weight 0.
  if (s.lastWeight == 0.0f && step != 1.0f) s.lastWeight = 1.0f;
  for (int32_t i = s.first + 1; static_cast<float>(i) < to - 1.0f; ++i) ++s.full;
  return s;
}

// Calls f(index, weight) for each pixel of the span below `size`, in order.
template <class F>
void forSpan(const Span& s, int32_t size, F&& f) {
  // Accumulated rounding can carry a span past the source edge; indices there are dropped instead
  // of read.
  if (s.first >= size) return;
  f(s.first, s.firstWeight);
  int32_t i = s.first + 1;
  for (int32_t k = 0; k < s.full; ++k, ++i) {
    if (i >= size) return;
    f(i, 1.0f);
  }
  if (i < size) f(i, s.lastWeight);
}

// Each source pixel counts by its column weight times its row weight, and the sum is divided by
// the area of one target pixel in source pixels. Halving both sides gives an area of 4, so 10, 20,
// 30, 40 become 25.
template <int C>
void areaAverage(uint8_t* dst, int32_t dw, int32_t dh, const uint8_t* src, int32_t sw, int32_t sh,
                 Window w) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  const float stepX = static_cast<float>(sw) / static_cast<float>(dw);
  const float stepY = static_cast<float>(sh) / static_cast<float>(dh);
  const float area = stepX * stepY;
  const float startX = positionAfter(w.x, stepX);
  float y0 = positionAfter(w.y, stepY);
  for (int32_t y = w.y; y < w.y + w.height; ++y) {
    // The end of one span is reused as the start of the next, so neighbours meet without gap or
    // overlap.
    const float y1 = y0 + stepY;
    const Span rows = spanOf(y0, y1, stepY);
    uint8_t* out = dst + bytesOf(w.width, y - w.y, C);
    float x0 = startX;
    for (int32_t x = 0; x < w.width; ++x) {
      const float x1 = x0 + stepX;
      const Span cols = spanOf(x0, x1, stepX);
      float sum[C] = {};
      forSpan(rows, sh, [&](int32_t r, float wy) {
        const uint8_t* row = src + bytesOf(sw, r, C);
        forSpan(cols, sw, [&](int32_t col, float wx) {
          const float weight = wx * wy;
          for (int c = 0; c < C; ++c)
            sum[c] += static_cast<float>(row[static_cast<size_t>(col) * C + c]) * weight;
        });
      });
      for (int c = 0; c < C; ++c) {
        float v = sum[c] / area;
        // Rounding can lift a mean slightly above 255, and converting an out-of-range float to
        // uint8_t is undefined, so the clamp comes before the cast.
        v = v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v);
        out[static_cast<size_t>(x) * C + c] = static_cast<uint8_t>(v);
      }
      x0 = x1;
    }
    y0 = y1;
  }
}

Window whole(int32_t dw, int32_t dh) { return {0, 0, dw, dh}; }

template <int C>
void select(uint8_t* dst, int32_t dw, int32_t dh, const uint8_t* src, int32_t sw, int32_t sh,
            Window w) {
  // The source size needs no test here: the copy runs only when it equals the positive target
  // size, and both resamplers test it themselves.
  if (dw <= 0 || dh <= 0 || w.width <= 0 || w.height <= 0) return;
  if (dw == sw && dh == sh) {
    for (int32_t y = 0; y < w.height; ++y)
      std::memcpy(dst + bytesOf(w.width, y, C), src + bytesOf(sw, w.y + y, C) + bytesOf(w.x, 1, C),
                  bytesOf(w.width, 1, C));
    return;
  }
  // One growing side is enough for the blend: 100 x 100 to 200 x 50 goes to bilinear although its
  // height shrinks.
  if (dw > sw || dh > sh) bilinear<C>(dst, dw, dh, src, sw, sh, w);
  else areaAverage<C>(dst, dw, dh, src, sw, sh, w);
}

}  // namespace

void resampleGray(uint8_t* dst, int32_t dw, int32_t dh, const uint8_t* src, int32_t sw,
                  int32_t sh) {
  select<1>(dst, dw, dh, src, sw, sh, whole(dw, dh));
}
// The method is chosen from dw and dh, not from the window's size, so the result matches the same
// region of resampleGray. A window that is empty or reaches outside the target leaves dst
// untouched.
void resampleGrayWindow(uint8_t* dst, int32_t dw, int32_t dh, const uint8_t* src, int32_t sw,
                        int32_t sh, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x > dw - width || y > dh - height) return;
  select<1>(dst, dw, dh, src, sw, sh, {x, y, width, height});
}
void resampleRgba(uint8_t* dst, int32_t dw, int32_t dh, const uint8_t* src, int32_t sw,
                  int32_t sh) {
  select<4>(dst, dw, dh, src, sw, sh, whole(dw, dh));
}
// Blends at any ratio: in a strong reduction each target pixel still draws on at most four source
// pixels.
void resampleGrayBilinear(uint8_t* dst, int32_t dw, int32_t dh, const uint8_t* src, int32_t sw,
                          int32_t sh) {
  bilinear<1>(dst, dw, dh, src, sw, sh, whole(dw, dh));
}
void resampleRgbaBilinear(uint8_t* dst, int32_t dw, int32_t dh, const uint8_t* src, int32_t sw,
                          int32_t sh) {
  bilinear<4>(dst, dw, dh, src, sw, sh, whole(dw, dh));
}
void resampleGrayAreaAverage(uint8_t* dst, int32_t dw, int32_t dh, const uint8_t* src, int32_t sw,
                             int32_t sh) {
  areaAverage<1>(dst, dw, dh, src, sw, sh, whole(dw, dh));
}
void resampleRgbaAreaAverage(uint8_t* dst, int32_t dw, int32_t dh, const uint8_t* src, int32_t sw,
                             int32_t sh) {
  areaAverage<4>(dst, dw, dh, src, sw, sh, whole(dw, dh));
}

}  // namespace mottlex
