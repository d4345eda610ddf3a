// A whole JPEG file held in memory decoded into one 8-bit buffer, silently: every error of
// the library comes back as a null result, nothing is printed and the process goes on.
#pragma once

#include <cstdint>

namespace mottlex {

// The library's default output for the file: grey, R G B, or C M Y K as stored (inverted
// Adobe CMYK stays inverted). Rows from the top, components interleaved, no gaps.
struct DecodedImage {
  int32_t width = 0;
  int32_t height = 0;
  uint8_t components = 0;
  uint8_t* pixels = nullptr;  // width x height x components bytes, owned
};

// The largest side the decoder accepts (the textures' limit); larger images are refused
// before anything is allocated.
inline constexpr int32_t kMaxDecodedSide = 16000;

// Releases what `image` holds, then decodes; the result is also stored in `image` (null
// on failure).
DecodedImage* decodeJpeg(DecodedImage** image, const uint8_t* bytes, uint32_t size);
// Releases the image and sets the pointer to null; a null pointer is left alone.
void freeDecodedImage(DecodedImage** image);

}  // namespace mottlex
