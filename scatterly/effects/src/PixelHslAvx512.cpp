// The HSL pixel rules sixteen pixels at a time: this file alone is built with AVX-512, and
// runs only on processors that have it (PixelHsl.cpp asks).
#include "PixelHslLanes_p.h"

namespace scatterly::effects {

size_t changeRgbPixelsBySixteen(uint8_t* px, size_t count, size_t stride, bool inverted,
                                const PixelHslChange& change) {
  return Lanes<16>::changePixels(px, count, stride, inverted, change);
}

}  // namespace scatterly::effects
