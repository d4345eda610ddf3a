// The JKISS generator of D. Jones (a 32-bit congruential step, a 32-bit xorshift and a
// 64-bit multiply-with-carry, summed), which the products draw their seeds from, and its
// seeding from the C library's generator.
#pragma once

#include <cstdint>
#include <functional>

namespace qxshared {

// The four words; y is never 0 (an all-zero xorshift stays 0).
struct JkissState {
  uint32_t x = 123456789u;
  uint32_t y = 362436000u;
  uint32_t z = 521288629u;
  uint32_t c = 7654321u;
  bool operator==(const JkissState&) const = default;
};

// The xorshift word a zero draw is replaced by.
inline constexpr uint32_t kJkissNonZeroY = 362436000u;

// One step; the sum of the three words (all arithmetic modulo 2^32 but the product).
inline uint32_t nextJkiss(JkissState& s) {
  s.x = 314527869u * s.x + 1234567u;
  s.y ^= s.y << 5;
  s.y ^= s.y >> 7;
  s.y ^= s.y << 22;
  const uint64_t t = 4294584393ull * s.z + s.c;
  s.c = static_cast<uint32_t>(t >> 32);
  s.z = static_cast<uint32_t>(t);
  return s.x + s.y + s.z;
}

// Each word from three draws r1 * r2 + r3 (wrapping), in the order x, y, z, c; a y of 0
// becomes kJkissNonZeroY.
inline JkissState jkissFromDraws(const std::function<uint32_t()>& draw) {
  const auto word = [&] {
    const uint32_t r1 = draw();
    const uint32_t r2 = draw();
    const uint32_t r3 = draw();
    return r1 * r2 + r3;
  };
  JkissState s;
  s.x = word();
  s.y = word();
  if (s.y == 0) s.y = kJkissNonZeroY;
  s.z = word();
  s.c = word();
  return s;
}

}  // namespace qxshared
