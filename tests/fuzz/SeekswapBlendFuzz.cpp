// Seekswap's blend rows over plug-in data of any length: fewer than 34 bytes meet neither
// row and are never read past; otherwise the settings are the bytes at 0, 12 and 32.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "seekswap/match/ArtMatching.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact copy, so that a read past the input's end is a sanitizer's finding.
  std::vector<uint8_t> bytes(data, data + size);
  seekswap::BlendSettings b;
  const bool read = seekswap::readBlendSettings(bytes.data(), bytes.size(), b);
  if (read != (size >= 34)) std::abort();
  seekswap::SearchCriteria c;
  c.blend_spacing_type = 1;
  c.blend_spacing_stepmode = size % 3;
  c.blend_spacing_stepcount = 20;
  for (int32_t id : {53, 54}) {
    const bool passes = seekswap::blendRowPasses(c, id, bytes.data(), bytes.size());
    if (!read && passes) std::abort();
  }
  if (read) {
    uint16_t spacing = 0, steps = 0, spline = 0;
    std::memcpy(&spacing, data, 2);
    std::memcpy(&steps, data + 12, 2);
    std::memcpy(&spline, data + 32, 2);
    if (b.spacing != spacing || b.steps != steps || b.spline != (spline != 0)) std::abort();
  }
  return 0;
}
