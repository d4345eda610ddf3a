// The pictures of the criteria: the geometry chip's line drawing of the reference geometry
// and a raster's pixels copied into a square preview image.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "seekswap/Seekswap.h"
#include "seekswap/criteria/GeometryCriterion.h"

namespace seekswap {

inline constexpr int32_t kGeometryChipSide = 96;
inline constexpr int32_t kSwatchPreviewSide = 40;

// Appends the parameters ending the pieces of an adaptive halving of the segment between
// t0 and t1, each piece flat within `tolerance` (the horizontal plus vertical distance of
// each inner control point from the points a third and two thirds along its chord), at
// most `depth` halvings deep.
void flattenBezierSegment(const PreviewCubic& b, double t0, double t1, int32_t depth,
                          std::vector<double>& out, double tolerance);
// The exact bounds of a cubic segment (left, top = max y, right, bottom = min y).
HostRealRect cubicBounds(const PreviewCubic& b);
// Both chips (96 x 96, 0xAARRGGBB): opaque black lines for a white background, the same
// lines white for a dark one; both clear without geometry or with a single point. The
// larger extent spans 93 pixels, centred, y turned downward.
void renderGeometryPreview(const std::vector<std::vector<PreviewCubic>>& geometry,
                           PanelImage& forWhite, PanelImage& forDark);

// The swatch of a colour, gradient or pattern (40 x 40, 0xAARRGGBB) as the document paints
// it: temporary squares drawn into the current layer, rasterised and removed again. The
// layer's lock and visibility, the document's modified state and the undo history are left
// as they were. A gradient or pattern without a handle gives a clear image; when the square
// cannot be drawn the image is left as it was. Every kind but a gradient shows on a square
// of `background` below it.
void renderSwatchPreview(const HostColor& colour, PanelImage& image, const HostColor& background);
// The half-size of the swatch's square: 54 points, or for a pattern half its tile's larger
// side kept within 54 and 108.
double swatchHalfSize(const HostColor& colour);

// The raster's pixels centred in a square image of `edge` pixels, the rest clear; answers
// whether every painted pixel is near white (R + G + B of 756 or more). A raster of another
// depth than 32 bits a pixel, or one whose pixels cannot be read, leaves the image clear.
bool copyRasterToPreview(HostArtHandle raster, PanelImage& image, int32_t edge);
// The copy itself over pixels read as rows of `rowBytes`, 4 bytes a pixel (A, R, G, B).
bool copyPixelsToPreview(const uint8_t* pixels, int32_t width, int32_t height, int32_t rowBytes,
                         PanelImage& image, int32_t edge);

}  // namespace seekswap
