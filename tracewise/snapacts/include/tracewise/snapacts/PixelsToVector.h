// Pixels To Vector: every selected raster image turned into one four-sided filled path a
// pixel, placed where the pixel is drawn, grouped above the image.
#pragma once

#include <cstdint>
#include <optional>

#include "host/DocumentTypes.h"
#include "host/PaintRecords.h"
#include "host/RasterSuites.h"

namespace tracewise::snapacts {

// Above this many pixels in all the user is asked first.
inline constexpr uint64_t kPixelWarningThreshold = 100000;

// Bytes a pixel: bits / 8, at least 1 (1-bit images) and at most 5.
int32_t componentsOf(const HostRasterRecord& r);
// The buffer one image's pixels need: every row at the larger of the record's byte width
// and width x components, in 64 bits.
uint64_t pixelBufferBytes(const HostRasterRecord& r);

// The image's placed corners TR, BR, BL, TL and a point at fractions (u across, w down).
struct PlacedCorners {
  HostRealPoint tr, br, bl, tl;
};
HostRealPoint cornerPoint(const PlacedCorners& c, double u, double w);
// The four anchors of pixel (column, row) of a width x height image.
void pixelQuad(const PlacedCorners& c, int32_t column, int32_t row, int32_t width, int32_t height,
               HostRealPoint out[4]);

// One pixel's colour and alpha from its bytes (alpha first in the spaces with alpha):
// grey ink v/255 (the host's grey pixels are ink), RGB and CMYK as fractions. Nothing for spaces
// not read here.
struct PixelPaint {
  HostColor color;
  double alpha;
};
std::optional<PixelPaint> pixelPaint(int16_t colorSpace, const uint8_t* bytes);

// The colour of a colorized grey pixel with `ink` (0 none, 1 full; this host's grey pixels
// are ink) in the image's colour: a custom colour at tint 1 - ink (0 is full colour), RGB
// channels 1 - (1 - channel) x ink, CMYK components and grey x ink. Nothing for colours
// that are no plain colour (patterns, gradients, none).
std::optional<HostColor> colorizedInk(const HostColor& colour, double ink);

// The command: `keepImages` keeps the sources under their groups; `confirm` is asked the
// total pixel count above the threshold and answers whether to go on. Answers whether it
// ran (false: refused or no memory).
bool pixelsToVector(bool keepImages, bool (*confirm)(uint64_t total, void* context), void* context);

}  // namespace tracewise::snapacts
