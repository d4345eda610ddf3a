// What an art tree holds, as the adjuster dialogs' warnings and the effect's information
// runs need to know it: its art types and colour content, and the histogram of an image.
#pragma once

#include <array>
#include <cstdint>

#include "host/HostTypes.h"
#include "products/shared/adjust/AdjustContext.h"

namespace qxadjust {

// Colour-content flags of an art tree.
namespace content {
inline constexpr uint16_t kSpotColor = 0x0001;
inline constexpr uint16_t kAlphaImage = 0x0040;
inline constexpr uint16_t kOverprint = 0x3000;
inline constexpr uint16_t kCmykImage = 0x4000;
inline constexpr uint16_t kRgbImage = 0x8000;
}  // namespace content

// Adds the art's types (type t sets bit t - 1) and its content flags: the custom colours
// and overprinting the host reports for the whole tree (the custom colours also go to
// the context's used spot colours), a group's children, a text frame's selected path and
// the kind of each image. Bits are only added.
void classifyArtContents(AdjustContext& context, HostArtHandle art, uint16_t& types,
                         uint16_t& colors);

// Five histograms of 256 bins: the composite, then each colour channel. CMYK values count
// as ink (bin 255 - v); a pixel counts by its alpha / 255, a transparent one not at all.
using Histograms = std::array<std::array<double, 256>, 5>;
// An RGB or CMYK image's histograms, read in tiles of at most 4096 pixels through scratch
// buffer 0; false when the image cannot be read.
bool rasterHistogram(AdjustContext& context, HostArtHandle raster, Histograms& out);

}  // namespace qxadjust
