// The Color Randomizer on raster art: the image's pixels, or the spot colour that colorizes
// a gray image, take the unit's colour change. 8-bit pixels go through three integer
// tables (a hue offset on a circle of 1530 steps, saturation and lightness), or per pixel
// through HSLuv; the work is done in tiles of at most 4096 pixels, colour channels only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "host/RasterSuites.h"
#include "scatterly/effects/ColorRandomizer.h"

namespace scatterly::effects {

// The colour-space suite the multi-ink images are read through (the module imports it).
extern const HostColorSpaceSuite* sScatterlyColorSpace;

// The tables one image is changed with.
struct ImageTables {
  int32_t hueOffset = 0;  // in 1/255ths of 60 degrees
  std::array<uint8_t, 256> saturation{}, lightness{};
};

// Pixel models of the image work: 0 gray, 1 RGB, 2 CMYK, -2 a 1-bit image, -3 a 1-bit mask.
// False when pixels of that model need no change (a gray or 1-bit image under no lightness
// change, any image under no change at all); a 1-bit code becomes gray (0) when they do.
bool prepareImageTables(int32_t& code, const ColorChange& change, ImageTables& tables);

// Pixel buffers of colour channels only: mode 1 gray, 2 RGB, 4 CMYK (black kept).
void changePixels(int32_t mode, uint8_t* pixels, size_t count, const ColorChange& change,
                  const ImageTables& tables);

// The tiles of an image's bounds, row of tiles by row of tiles from the top left.
std::vector<HostSlice> imageTiles(const HostPixelRect& bounds);

// A multi-ink image: each spot ink's channel through the curve of its colour's new tints,
// the process channels gathered as CMYK (in a CMYK document), RGB (in an RGB one) and gray
// pixels and changed as such; true when a channel changed.
bool changeDeviceNImage(HostArtHandle image, const HostRasterRecord& info,
                        const ColorChange& change);

// The image branch of the colour walk; true when the image changed. An image that had to
// become a new one (another colour model, bits made gray) is replaced by it, its attributes
// carried over, and `image` names the new one.
bool recolorImage(HostArtHandle& image, const ColorChange& change);

}  // namespace scatterly::effects
