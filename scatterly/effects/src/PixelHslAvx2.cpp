// The HSL pixel rules eight pixels at a time: this file alone is built with AVX2, and runs
// only on processors that have it (PixelHsl.cpp asks).
#include "PixelHslLanes_p.h"

namespace scatterly::effects {

size_t changeRgbPixelsByEight(uint8_t* px, size_t count, size_t stride, bool inverted,
                              const PixelHslChange& change) {
  return Lanes<8>::changePixels(px, count, stride, inverted, change);
}

}  // namespace scatterly::effects
