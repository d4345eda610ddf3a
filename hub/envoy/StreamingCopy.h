// Copying bytes that another thread reads next into memory that thread read before.
#pragma once

#include <cstddef>

namespace envoy {

// Copies n bytes from src to dst (which must not overlap) with stores that go past the
// writing core's caches where the processor has them. Writing over a line that another
// core has read means first taking the line from that core, which makes an ordinary copy
// into a recycled buffer several times slower than one into a buffer the writer alone
// uses; these stores take no line from anywhere. The reader then finds the bytes in
// memory. Short copies (below kStreamingFrom bytes) are ordinary ones. The stores are
// ordered before any later store of the calling thread (a lock's release, say).
void copyPastCaches(char* dst, const char* src, std::size_t n);

inline constexpr std::size_t kStreamingFrom = 4096;

}  // namespace envoy
