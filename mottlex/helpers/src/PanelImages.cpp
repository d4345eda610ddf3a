#include "mottlex/helpers/PanelImages.h"

#include <cstddef>

namespace mottlex {

void fillCheckerboard(uint8_t* pixels, int32_t width, int32_t height) {
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* p = pixels + (static_cast<size_t>(y) * width + x) * 4;
      const uint8_t v = ((x >> 3) & 1) != ((y >> 3) & 1) ? 203 : 255;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
}

void fillStrip(uint8_t* pixels, int32_t width, int32_t height, uint8_t value, uint8_t alpha) {
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    uint8_t* p = pixels + i * 4;
    p[0] = p[1] = p[2] = value;
    p[3] = alpha;
  }
}

}  // namespace mottlex
