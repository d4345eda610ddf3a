// Raster art as the adjustment engine works on it (the tile rule of its pixel passes is
// RasterTiles.h): the white test of a colourised image, and conversion of an image into a new
// raster of another colour space (a colourised grey image carrying its fill's colour).
#pragma once

#include <cstdint>
#include <vector>

#include "host/HostTypes.h"
#include "host/RasterSuites.h"
#include "products/shared/adjust/AdjustContext.h"
#include "products/shared/adjust/RasterTiles.h"

namespace qxadjust {

// Record flags of raster art the engine reads: a one-bit mask (its clear bits show what
// lies below), one-bit values inverted, grey values stored inverted (as ink).
namespace rasterflag {
inline constexpr uint16_t kMask = 0x2;
inline constexpr uint16_t kBitsInverted = 0x4;
inline constexpr uint16_t kGrayInverted = 0x8;
}  // namespace rasterflag

// Raster codes of the engine and the adjusters' rasterColorSpace.
namespace rastercode {
inline constexpr int16_t kMaskBitmap = -3, kBitmap = -2, kAlpha = -1, kGray = 0, kRGB = 1,
                         kCMYK = 2, kOneInk = 5;
}  // namespace rastercode

// Pixel spaces handed to adjustPixels.
namespace pixelspace {
inline constexpr int32_t kBitmap = 0, kGray = 1, kRGB = 2, kCMYK = 4;
}  // namespace pixelspace

// The listed art rasterized together over their bounds into a new raster placed at
// (order, prep), with the settings' padding; -1 without the suites or art.
HostErr rasterizeArts(const AutoRasterizeSettings& settings, const std::vector<HostArtHandle>& arts,
                      int16_t order, HostArtHandle prep, HostArtHandle& raster);

// Resets the settings and reads the document's "AI Auto Rasterize" over them.
void readAutoRasterizeSettings(AutoRasterizeSettings& settings);

// Every examined pixel white: grey images all light 255, alpha grey where not transparent;
// RGB and CMYK images are not examined (true); one-bit images and failures false.
bool rasterIsWhite(AdjustContext& context, HostArtHandle raster);

// A new raster above the image holding its pixels in the target code (grey, RGB, CMYK, or
// one ink: the custom colour of a grey image's fill, its levels at the fill's tint), with
// alpha when the image has it or is a one-bit mask; a colourised grey image, or a one-bit
// mask (black), maps its levels through its colour. 0 with the new art, else the host's
// code (-1 for an unsupported target or no conversion, "!MEM" without a buffer).
HostErr convertRasterColorSpace(AdjustContext& context, HostArtHandle image, HostArtHandle* out,
                                int16_t target);

}  // namespace qxadjust
