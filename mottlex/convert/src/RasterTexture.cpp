/*
 * Finds the visible part of an alpha plane, encodes 8-bit pixels as a PNG, picks an unused texture
 * name and words the messages shown after a conversion. The functions share no state and do not
 * call one another, so the caller carries each result to the next. An absent box, an empty PNG or
 * an absent message means there is nothing to use or show.
 */
#include "mottlex/convert/RasterTexture.h"

#include <algorithm>
#include <cstdio>

#include "lodepng.h"
#include "mottlex/raster/PngDeflate.h"

namespace mottlex {

// Right and bottom are exclusive. In a 4 x 3 plane whose only nonzero alpha is at x 2, y 1, the
// box is left 2, top 1, right 3, bottom 2.
std::optional<VisibleBox> visibleBox(const uint8_t* alpha, int32_t width, int32_t height) {
  VisibleBox box{width, height, 0, 0};
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = alpha + static_cast<size_t>(y) * static_cast<size_t>(width);
    int32_t first = 0;
    while (first < width && row[first] == 0) ++first;
    if (first == width) continue;
    // The scan from the right needs no bound: this row has a nonzero pixel at `first`, where it
    // stops at the latest.
    int32_t last = width - 1;
    while (row[last] == 0) --last;
    box.left = std::min(box.left, first);
    box.right = std::max(box.right, last + 1);
    box.top = std::min(box.top, y);
    box.bottom = y + 1;
  }
  // A row with visible pixels sets the bottom to at least 1, so 0 means that none was found, also
  // when a side is 0.
  if (box.bottom == 0) return std::nullopt;
  return box;
}

bool boxOpaque(const uint8_t* alpha, int32_t width, const VisibleBox& box) {
  for (int32_t y = box.top; y < box.bottom; ++y)
    for (int32_t x = box.left; x < box.right; ++x)
      if (alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] !=
          255)
        return false;
  return true;
}

std::vector<uint8_t> convertedTexturePng(const std::vector<uint8_t>& pixels, uint32_t width,
                                         uint32_t height, bool grey, bool opaque) {
  std::vector<uint8_t> png;
  // The size_t factor comes first so that the product is not computed in 32 bits.
  const size_t bytes = size_t{width} * height * (grey ? 2 : 4);
  if (width == 0 || height == 0 || pixels.size() < bytes) return png;
  lodepng::State state;
  state.info_raw.colortype = grey ? LCT_GREY_ALPHA : LCT_RGBA;
  state.info_raw.bitdepth = 8;
  // The raw pixels carry alpha in both layouts; for opaque art the encoder drops it from the PNG.
  state.info_png.color.colortype =
      grey ? (opaque ? LCT_GREY : LCT_GREY_ALPHA) : (opaque ? LCT_RGB : LCT_RGBA);
  state.info_png.color.bitdepth = 8;
  // Without this the library may choose a smaller colour type than the one set above.
  state.encoder.auto_convert = 0;
  state.encoder.text_compression = 0;  // the chunk's text as it is, as the library writes it
  useFastTextureEncoding(state.encoder);
  if (lodepng_add_itext(&state.info_png, "category", "", "category", "Converted Raster Art") != 0 ||
      lodepng::encode(png, pixels.data(), width, height, state) != 0)
    png.clear();
  return png;
}

std::u16string convertedTextureName(const TextureLibraryState& library,
                                    const std::function<bool(const std::u16string&)>& fileTaken) {
  std::u16string name = u"Converted";
  // Each name taken rules out one number, and so does each file; the loop ends.
  for (uint32_t n = 1; !isTextureNameFree(library, name.c_str()) || (fileTaken && fileTaken(name));
       ++n) {
    // The longest text, " [4294967295]", takes 14 characters with its terminator.
    char number[16] = {};
    std::snprintf(number, sizeof number, " [%u]", n);
    name = u"Converted";
    for (const char* c = number; *c != 0; ++c) name += static_cast<char16_t>(*c);
  }
  return name;
}

std::optional<std::string> conversionSummary(const ConversionCounts& c) {
  // `failures` has to include the duplicates, or this case would miss them: 3 candidates, 3
  // failures and 1 duplicate give the last of its messages.
  if (c.candidates > 0 && c.failures == c.candidates) {
    if (c.candidates == 1)
      return c.duplicates > 0 ? "The raster art was not converted because a texture with the "
                                "exact same appearance already exists in your library."
                              : "The raster art could not be converted.";
    return c.duplicates == 0
               ? "None of the raster art objects could be converted."
               : "None of the raster art objects could be converted, or were not converted "
                 "because textures with the exact same appearances already exist in your "
                 "library.";
  }
  if (c.duplicates > 0)
    return "One or more of the raster art objects were not converted because textures with "
           "the exact same appearances already exist in your library.";
  if (c.failures > 0) return "One or more of the raster art objects could not be converted.";
  return std::nullopt;
}

std::optional<std::string> tooLargeAlert(size_t rasters, size_t tooLarge) {
  if (tooLarge == 0) return std::nullopt;
  return tooLarge == rasters
             ? "Because textures cannot exceed 16,000 pixels on a side, all of the selected "
               "raster art objects were ignored."
             : "Because textures cannot exceed 16,000 pixels on a side, some of the selected "
               "raster art objects were ignored.";
}

}  // namespace mottlex
