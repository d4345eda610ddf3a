// The fuzz targets' reader of their input: bytes in order, then zeros once it runs out, and
// values of any type taken from as many bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qxfuzz {

struct Bytes {
  const uint8_t* data;
  size_t size, at = 0;
  bool more() const { return at < size; }
  uint8_t byte() { return at < size ? data[at++] : 0; }
  template <class T>
  T raw() {
    T v{};
    uint8_t b[sizeof(T)] = {};
    for (uint8_t& x : b) x = byte();
    std::memcpy(&v, b, sizeof(T));
    return v;
  }
};

}  // namespace qxfuzz
