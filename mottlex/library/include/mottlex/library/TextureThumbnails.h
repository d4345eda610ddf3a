// The two 224 x 224 thumbnails of a library texture (blue, green, red, alpha; rows from
// the top; uncovered pixels transparent): the crop thumbnail, a 1:1 window of the middle
// of the image, and the fit thumbnail, the whole image scaled to fit and centred.
#pragma once

#include <cstdint>
#include <vector>

namespace mottlex {

// Writes `out` (224 x 224 x 4 bytes): the image (2 bytes a pixel grey and alpha, or 4
// red, green, blue, alpha) at the offsets. A side of at most 224 is centred whatever its
// offset; a longer side shows 224 pixels from its offset (held within the image).
void buildTextureThumbnail(const uint8_t* pixels, int32_t width, int32_t height,
                           int32_t bytesPerPixel, int32_t offsetX, int32_t offsetY, uint8_t* out);

struct TextureThumbnails {
  int32_t cropX = 0, cropY = 0;
  std::vector<uint8_t> crop, fit;
};
// Both thumbnails and the crop offsets of an image.
TextureThumbnails computeTextureThumbnails(const uint8_t* pixels, int32_t width, int32_t height,
                                           int32_t bytesPerPixel);

}  // namespace mottlex
