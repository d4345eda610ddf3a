// The image recolouring's HSL rules several pixels at once: sixteen or eight at a time where
// the processor has AVX-512 or AVX2 (each width built in a file of its own), else four at a
// time with SSE2, which every x86-64 processor has. Every width gives the same bytes as the
// integer rules one pixel at a time (PixelHslLanes_p.h).
#include "PixelHsl_p.h"

#include "PixelHslLanes_p.h"

namespace scatterly::effects {

bool pixelHslWidthRuns(int width) {
  switch (width) {
#if defined(__SSE2__) || defined(_M_X64)
    case 4: return true;
#endif
#if defined(QX_PIXEL_HSL_WIDE)
    case 8: return __builtin_cpu_supports("avx2");
    case 16: return __builtin_cpu_supports("avx512f");
#endif
    default: return false;
  }
}

size_t changeRgbPixelsByFour(uint8_t* px, size_t count, size_t stride, bool inverted,
                             const PixelHslChange& change) {
#if defined(__SSE2__) || defined(_M_X64)
  return Lanes<4>::changePixels(px, count, stride, inverted, change);
#else
  (void)px, (void)count, (void)stride, (void)inverted, (void)change;
  return 0;  // one pixel at a time
#endif
}

#if !defined(QX_PIXEL_HSL_WIDE)
size_t changeRgbPixelsByEight(uint8_t*, size_t, size_t, bool, const PixelHslChange&) { return 0; }
size_t changeRgbPixelsBySixteen(uint8_t*, size_t, size_t, bool, const PixelHslChange&) { return 0; }
#endif

size_t changeRgbPixelsWide(uint8_t* px, size_t count, size_t stride, bool inverted,
                           const ColorChange& change, const ImageTables& tables) {
  const PixelHslChange c{change.hue, change.saturation, change.lightness, tables.hueOffset};
#if defined(QX_PIXEL_HSL_WIDE)
  static const int width = pixelHslWidthRuns(16) ? 16 : pixelHslWidthRuns(8) ? 8 : 4;
  if (width == 16) return changeRgbPixelsBySixteen(px, count, stride, inverted, c);
  if (width == 8) return changeRgbPixelsByEight(px, count, stride, inverted, c);
#endif
  return changeRgbPixelsByFour(px, count, stride, inverted, c);
}

}  // namespace scatterly::effects
