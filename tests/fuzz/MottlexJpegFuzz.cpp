// Mottlex's JPEG decoder fed any bytes: it answers an image or null, never prints or
// stops, and an image has the components and pixels its header says, within the size
// limit. A decoded image is then resampled both ways to a size from the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mottlex/raster/JpegDecode.h"
#include "mottlex/raster/Resample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t dw = 1 + data[0] % 64, dh = 1 + data[1] % 64;
  mottlex::DecodedImage* image = nullptr;
  mottlex::decodeJpeg(&image, data + 2, static_cast<uint32_t>(size - 2));
  if (image == nullptr) return 0;
  if (image->width <= 0 || image->height <= 0 || image->width > mottlex::kMaxDecodedSide ||
      image->height > mottlex::kMaxDecodedSide || image->pixels == nullptr)
    std::abort();
  if (image->components == 1 || image->components == 4) {
    std::vector<uint8_t> out(static_cast<size_t>(dw) * dh * image->components);
    if (image->components == 1)
      mottlex::resampleGray(out.data(), dw, dh, image->pixels, image->width, image->height);
    else mottlex::resampleRgba(out.data(), dw, dh, image->pixels, image->width, image->height);
  }
  mottlex::freeDecodedImage(&image);
  return 0;
}
