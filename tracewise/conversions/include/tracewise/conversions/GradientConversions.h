// Gradient to Flat Color (one colour for each gradient fill and stroke: a stop's, the
// stops' mean or the mean of the pixels the paint shows) and Gradient Fill to Lines (a
// group of stroked lines, one a stop, across the object).
#pragma once

#include <cstdint>
#include <vector>

#include "host/DocumentTypes.h"
#include "host/PaintRecords.h"
#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

namespace gtfcmethod {
inline constexpr int32_t kSingleStop = 0, kAverageStops = 1, kAveragePixels = 2;
}

// Which stops count for an average: a stop hidden by a neighbour at the same end or place
// does not (see the definition in the source).
std::vector<bool> countingStops(const GradientModel& model);

// A stop's colour as a paint: custom colours with the host's tint, grey as grey, every
// other colour in the document's process model.
HostColor stopPaintColor(const GradientStop& stop, int32_t documentColorModel);

// Methods 0 and 1 on a gradient paint (other paints stay): the stop at `stopIndex` (cut to
// the stops), or the mean of the counting stops: in RGB blended with white by their
// opacity, otherwise as CMYK times their opacity. False when nothing was changed.
bool flattenGradientColor(HostColor& paint, int32_t method, int32_t stopIndex,
                          int32_t documentColorModel);

// The mean visible colour of one fill or stroke (its paint field `fieldIndex`) of `art`,
// from a key-coloured duplicate rasterized at 72 ppi. False, with the paint unchanged, when
// the duplicate or its raster cannot be made or no pixel shows the paint.
bool meanVisiblePixelColor(HostArtHandle art, int32_t fieldIndex, bool stroke, HostColor& paint,
                           int32_t documentColorModel);

// The mean of an alpha-first raster's pixels, the key colour and empty pixels skipped: RGB
// (three channels) blended with white by alpha, or CMYK (four) scaled by it. False when no
// pixel counts.
bool meanRasterColor(const uint8_t* pixels, size_t pixelCount, int channels,
                     const uint8_t* keyColor, double mean[4]);

// Converts the gradient fill and stroke of one object; true when its path style changed.
bool convertArtGradients(HostArtHandle art, int32_t method, int32_t stopIndex, bool affectFills,
                         bool affectStrokes, int32_t documentColorModel);

// Replaces an object's gradient fill by a group of lines above it (the object kept and
// deselected with `keepObject`, else deleted). True when a line was made; with none the
// group is removed again and the object stays as it was.
bool gradientFillToLines(HostArtHandle art, bool keepObject, int32_t documentColorModel);

// One line of a stop: its two ends, given the gradient vector P0 -> P1, the lines' direction
// psi (degrees), the half-length, the stop's ramp point and its share of a place that `shared`
// stops hold (share `share` of them).
struct StopLine {
  HostRealPoint from, to;
};
StopLine stopLine(HostRealPoint p0, HostRealPoint p1, double psiDegrees, double halfLength,
                  double rampPoint, int share, int shared);

}  // namespace tracewise
