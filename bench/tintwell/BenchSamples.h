// The benchmarks' images: N megapixels from the argument, and samples of a fixed
// pseudo-random sequence.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tintwellbench {

inline size_t pixelsOf(const benchmark::State& state) {
  return static_cast<size_t>(state.range(0)) * 1000000;
}

inline std::vector<uint8_t> samples(size_t bytes, uint32_t seed) {
  std::vector<uint8_t> out(bytes);
  uint32_t x = seed;
  for (uint8_t& b : out) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 24);
  }
  return out;
}

}  // namespace tintwellbench
