// Mottlex's TIFF reader fed any bytes as a file: it answers pixels of the format it names
// or null with format 0 and sizes -1, never more than the textures' limit a side.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "mottlex/raster/TiffRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (f == nullptr) return 0;
  int w = 0, h = 0, format = 0;
  uint8_t* pixels = mottlex::readTiffImage(f, &w, &h, &format);
  std::fclose(f);
  if (pixels == nullptr) {
    if (format != 0 || w != -1 || h != -1) std::abort();
    return 0;
  }
  if (w <= 0 || h <= 0 || w > 16000 || h > 16000) std::abort();
  const size_t per = format == mottlex::tiffformat::kRgb    ? 3
                     : format == mottlex::tiffformat::kCmyk ? 4
                     : format == mottlex::tiffformat::kGrey ? 1
                                                            : 0;
  if (per == 0) std::abort();
  volatile uint8_t last = pixels[static_cast<size_t>(w) * h * per - 1];
  (void)last;
  std::free(pixels);
  return 0;
}
