// The HSL pixel rules of the image recolouring several pixels at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scatterly/effects/ColorRandomizer.h"
#include "scatterly/effects/ImageRecolor.h"

namespace scatterly::effects {

struct PixelHslChange;  // PixelHslLanes_p.h

// Changes the first pixels of `count` RGB pixels `stride` bytes apart, taken as 255 - v
// when `inverted` (CMYK's first three inks), exactly as the integer rules do one pixel at a
// time, as many at a time as the processor takes; answers how many it changed (a multiple
// of that width: the rest is the caller's).
size_t changeRgbPixelsWide(uint8_t* pixels, size_t count, size_t stride, bool inverted,
                           const ColorChange& change, const ImageTables& tables);

// Each width alone, for the processors that have it (pixelHslWidthRuns): four at a time
// with SSE2 (none without it), eight with AVX2, sixteen with AVX-512.
bool pixelHslWidthRuns(int width);
size_t changeRgbPixelsByFour(uint8_t* pixels, size_t count, size_t stride, bool inverted,
                             const PixelHslChange& change);
size_t changeRgbPixelsByEight(uint8_t* pixels, size_t count, size_t stride, bool inverted,
                              const PixelHslChange& change);
size_t changeRgbPixelsBySixteen(uint8_t* pixels, size_t count, size_t stride, bool inverted,
                                const PixelHslChange& change);

}  // namespace scatterly::effects
