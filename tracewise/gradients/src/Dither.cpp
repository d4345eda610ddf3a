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
    const int32_t move = static_cast<int32_t>(reals[i] * 192 - 96);
    const int32_t moved = std::clamp(values[i] + move, 0, 65535);
    bytes[i] = byteOf16Bits(moved);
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

}  // namespace tracewise
