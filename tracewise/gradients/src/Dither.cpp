#include "tracewise/gradients/Dither.h"

#include <algorithm>

namespace tracewise {

namespace {

#if defined(__GNUC__)
#define QX_DITHER_INLINE inline __attribute__((always_inline))
#else
#define QX_DITHER_INLINE inline
#endif

// One channel; the loop over many is written so that the compiler takes them in lanes.
QX_DITHER_INLINE void ditherLoop(const uint16_t* values, const double* reals, uint8_t* bytes,
                                 size_t n) {
  for (size_t i = 0; i < n; ++i) {
    bytes[i] =
        byteOf16Bits(std::clamp(values[i] + static_cast<int32_t>(reals[i] * 192 - 96), 0, 65535));
  }
}

#if defined(__GNUC__) && defined(__x86_64__)
#define QX_TRACEWISE_DITHER_WIDE 1
__attribute__((target("avx2"))) void ditherWide(const uint16_t* values, const double* reals,
                                                uint8_t* bytes, size_t n) {
  ditherLoop(values, reals, bytes, n);
}
bool wideLanes() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

void ditherChannels(const uint16_t* values, const double* reals, uint8_t* bytes, size_t n) {
#if defined(QX_TRACEWISE_DITHER_WIDE)
  if (wideLanes()) {
    ditherWide(values, reals, bytes, n);
    return;
  }
#endif
  ditherLoop(values, reals, bytes, n);
}

void ditherPixels(const uint16_t* values, const double* reals, const uint8_t* alpha, uint8_t* out,
                  size_t count) {
  // The channels in chunks, a byte each in lanes, then laid out as pixels (one pass over both
  // at once takes longer: the channels' order in and out differs).
  constexpr size_t kChunk = 768;
  uint8_t bytes[kChunk];
  const size_t n = count * 3;
  for (size_t from = 0; from < n; from += kChunk) {
    const size_t run = (std::min)(kChunk, n - from);
    ditherChannels(values + from, reals + from, bytes, run);
    const uint8_t* a = alpha + from / 3;
    for (size_t i = 0, k = 0; i < run; i += 3, ++k, out += 4) {
      out[0] = bytes[i + 2];
      out[1] = bytes[i + 1];
      out[2] = bytes[i];
      out[3] = a[k];
    }
  }
}

}  // namespace tracewise
