// The version another product replies with, from any bytes: -1 or a number of three
// digits' worth (0..999), never a read beyond the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "seekswap/Seekswap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int32_t v = seekswap::parseVersionReply(text.c_str());
  if (v < -1 || v > 999) std::abort();
  return 0;
}
