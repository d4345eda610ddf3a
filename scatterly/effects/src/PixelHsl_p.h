// The HSL pixel rules of the image recolouring four pixels at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scatterly/effects/ColorRandomizer.h"
#include "scatterly/effects/ImageRecolor.h"

namespace scatterly::effects {

// Changes the first pixels of `count` (a multiple of four of them) of RGB pixels `stride`
// bytes apart, taken as 255 - v when `inverted` (CMYK's first three inks), exactly as the
// integer rules do one pixel at a time; answers how many it changed (the rest is the
// caller's).
size_t changeRgbPixelsByFour(uint8_t* pixels, size_t count, size_t stride, bool inverted,
                             const ColorChange& change, const ImageTables& tables);

}  // namespace scatterly::effects
