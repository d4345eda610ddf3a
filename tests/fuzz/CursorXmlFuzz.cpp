// Cursor descriptions: the hot spot read from a small XML property list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "QXDM/Cursors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int64_t spot = QXDM::readCursorHotSpot(reinterpret_cast<const char*>(data), size);
  // -1, or the two coordinates packed (a negative y makes the whole value negative).
  if (spot < -1 && static_cast<int32_t>(spot >> 32) >= 0) std::abort();
  return 0;
}
