// Blocks laid out by hand in the tests: 16-bit values, high byte first.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace adjusttest {

inline std::vector<uint8_t> be16(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) {
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
  }
  return out;
}

}  // namespace adjusttest
