/*
 * Copies large blocks with SSE2 stores that bypass the caches, and everything else with plain
 * memcpy.
 */
#include "envoy/StreamingCopy.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace envoy {

void copyPastCaches(char* dst, const char* src, std::size_t n) {
#if defined(__SSE2__)
  if (n >= kStreamingFrom) {
    // Up to the start of the destination's first whole line as usual, then a line (64
    // bytes) at a time.
    const std::size_t head = (64 - (reinterpret_cast<std::uintptr_t>(dst) & 63)) & 63;
    // The streaming stores need a 16-byte aligned destination: a dst 10 bytes past a line boundary
    // gives a head of 54, an aligned one 0.
    std::memcpy(dst, src, head);
    std::size_t i = head;
    for (; n - i >= 64; i += 64) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 16));
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 32));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 48));
      _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i), a);
      _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i + 16), b);
      _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i + 32), c);
      _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i + 48), d);
    }
    // Streaming stores are weakly ordered; without the fence another thread could see a later
    // "ready" store before the copied bytes.
    _mm_sfence();
    std::memcpy(dst + i, src + i, n - i);
    return;
  }
#endif
  std::memcpy(dst, src, n);
}

}  // namespace envoy
