/*
 * Reduces 16-bit channels to bytes after shifting each by an offset taken from a matching array of
 * reals, either as plain channels or as four-byte pixels with alpha. Both public functions choose
 * at run time between loops built for 512-bit, 256-bit and baseline lanes, according to the
 * processor and a process-wide limit. The loop bodies are shared by these builds, so a change to
 * the arithmetic belongs in ditherLoop alone.
 */
#include "tracewise/gradients/Dither.h"

#include <algorithm>

namespace tracewise {

namespace {

// Read on each dither call without synchronisation, so it must not be changed while another thread
// is dithering.
LaneLimit gLaneLimit = LaneLimit::kWidest;

#if defined(__GNUC__)
// Forced inlining compiles the loop body inside each target-specific wrapper, with that wrapper's
// instruction set. A shared out-of-line copy would be built for the baseline only.
#define QX_DITHER_INLINE inline __attribute__((always_inline))
#else
#define QX_DITHER_INLINE inline
#endif

// One channel; the loop over many is written so that the compiler takes them in lanes.
QX_DITHER_INLINE void ditherLoop(const uint16_t* values, const double* reals, uint8_t* bytes,
                                 size_t n) {
  for (size_t i = 0; i < n; ++i) {
    // A real of 0 shifts the value by -96, 0.5 by nothing and 1 by 96. The sum is formed in 32
    // bits and clamped before narrowing, so 50 with a real of 0 gives -46 and then 0 instead of
    // wrapping round to a high value.
    bytes[i] =
        byteOf16Bits(std::clamp(values[i] + static_cast<int32_t>(reals[i] * 192 - 96), 0, 65535));
  }
}

// Pixels: the channels in chunks, a byte each in lanes, then laid out as pixels (one pass over
// both at once takes longer: the channels' order in and out differs).
QX_DITHER_INLINE void pixelLoop(const uint16_t* values, const double* reals, const uint8_t* alpha,
                                uint8_t* out, size_t count) {
  // The size must stay a multiple of 3. Each chunk then holds whole pixels, here 256, which keeps
  // from / 3 exact for alpha and bytes[i + 2] inside the run; the shorter last run is a multiple
  // of 3 as well.
  constexpr size_t kChunk = 768;
  uint8_t bytes[kChunk];
  const size_t n = count * 3;
  for (size_t from = 0; from < n; from += kChunk) {
    const size_t run = (std::min)(kChunk, n - from);
    ditherLoop(values + from, reals + from, bytes, run);
    const uint8_t* a = alpha + from / 3;
    // A pixel a word: blue in its lowest byte, alpha in its highest.
    for (size_t i = 0, k = 0; i < run; i += 3, ++k, out += 4) {
      const uint32_t pixel = uint32_t{bytes[i + 2]} | uint32_t{bytes[i + 1]} << 8 |
                             uint32_t{bytes[i]} << 16 | uint32_t{a[k]} << 24;
      // Storing the word byte by byte fixes the order in memory as third, second, first channel,
      // then alpha, whatever the machine's byte order.
      out[0] = static_cast<uint8_t>(pixel);
      out[1] = static_cast<uint8_t>(pixel >> 8);
      out[2] = static_cast<uint8_t>(pixel >> 16);
      out[3] = static_cast<uint8_t>(pixel >> 24);
    }
  }
}

#if defined(__GNUC__) && defined(__x86_64__)
#define QX_TRACEWISE_DITHER_WIDE 1
// The same operations in 256-bit and in 512-bit lanes, where the processor has them.
#define QX_DITHER_WIDEST "avx512f,avx512dq,avx512vl,avx512bw"
__attribute__((target("avx2"))) void ditherWide(const uint16_t* values, const double* reals,
                                                uint8_t* bytes, size_t n) {
  ditherLoop(values, reals, bytes, n);
}
__attribute__((target(QX_DITHER_WIDEST))) void ditherWidest(const uint16_t* values,
                                                            const double* reals, uint8_t* bytes,
                                                            size_t n) {
  ditherLoop(values, reals, bytes, n);
}
__attribute__((target("avx2"))) void pixelsWide(const uint16_t* values, const double* reals,
                                                const uint8_t* alpha, uint8_t* out, size_t count) {
  pixelLoop(values, reals, alpha, out, count);
}
__attribute__((target(QX_DITHER_WIDEST))) void pixelsWidest(const uint16_t* values,
                                                            const double* reals,
                                                            const uint8_t* alpha, uint8_t* out,
                                                            size_t count) {
  pixelLoop(values, reals, alpha, out, count);
}
bool wideLanes() {
  // The processor is queried once, but the limit is checked on every call, so limitLanes also
  // takes effect after the first dither.
  static const bool has = __builtin_cpu_supports("avx2");
  return has && gLaneLimit != LaneLimit::k128Bits;
}
bool widestLanes() {
  // All four features are required because the widest wrappers are compiled with all of them
  // enabled; running such code on a processor lacking one could hit an illegal instruction.
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                          __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
  return has && gLaneLimit == LaneLimit::kWidest;
}
#endif

}  // namespace

void limitLanes(LaneLimit limit) { gLaneLimit = limit; }
LaneLimit laneLimit() { return gLaneLimit; }

void ditherChannels(const uint16_t* values, const double* reals, uint8_t* bytes, size_t n) {
#if defined(QX_TRACEWISE_DITHER_WIDE)
  if (widestLanes()) return ditherWidest(values, reals, bytes, n);
  if (wideLanes()) return ditherWide(values, reals, bytes, n);
#endif
  ditherLoop(values, reals, bytes, n);
}

// For count pixels, values and reals hold 3 * count entries, alpha holds count and out receives 4
// * count bytes.
void ditherPixels(const uint16_t* values, const double* reals, const uint8_t* alpha, uint8_t* out,
                  size_t count) {
#if defined(QX_TRACEWISE_DITHER_WIDE)
  if (widestLanes()) return pixelsWidest(values, reals, alpha, out, count);
  if (wideLanes()) return pixelsWide(values, reals, alpha, out, count);
#endif
  pixelLoop(values, reals, alpha, out, count);
}

}  // namespace tracewise
