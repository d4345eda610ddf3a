// What the brushes show of a stroke while it is painted: the hardness rings of a dab, the
// full preview's image of the stroke canvas (painted rows only, PNG-encoded in bands on
// the brushes' worker pool) and the readouts beside the cursor.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mottlex/brushes/StampEngine.h"
#include "mottlex/helpers/Preferences.h"

namespace mottlex {

class WorkerPool;

// The preview kinds of "previewQ".
inline constexpr int32_t kPreviewNone = 0, kPreviewRadius = 1, kPreviewRings = 2,
                         kPreviewFullMedium = 3, kPreviewFullHigh = 4;

// One ring of the hardness preview: its radius (points) and opacity, outermost first.
struct PreviewRing {
  double radius = 0, opacity = 1;
};
// The rings of a dab of `size` points at `hardness` (radii divided by the document scale):
// one opaque disc at hardness 100, else 4, 8 or 12 rings from the outer to the core radius
// with rising opacities, the last opaque; a ring of radius 0 is left out.
std::vector<PreviewRing> previewRings(double size, double hardness, double documentScale,
                                      bool ellipse);

// The row counts of the full preview's bands: n bands of rows / n (the last also taking the
// rest) when there are at least 20 x n rows and n > 1, else one band.
std::vector<int32_t> previewBandRows(int32_t rows, size_t processors);

// The full preview's image of a canvas area (columns x0..x1, rows y0..y1 inclusive, canvas
// pixels): alpha 255 - value in the colour of `colour` (RGBA for the four colours, grey and
// alpha for Black and White), each pixel 2 x 2 at medium resolution; the rows before the
// first and after the last painted one are left out.
struct PreviewImage {
  int32_t width = 0, height = 0;
  int32_t firstRow = 0;  // image row of the first kept row, from the area's top
  bool grey = false;  // grey and alpha, else RGBA
  std::vector<uint8_t> pixels;
  bool empty() const { return height == 0; }
};
PreviewImage previewImage(const RasterCanvas& canvas, const PixelRange& area, int32_t colour,
                          bool medium);

// One encoded band of a preview image: its first image row and the PNG (empty when the
// encoding failed; such a band is not drawn).
struct PreviewBand {
  int32_t row = 0;
  std::vector<uint8_t> png;
};
// Encodes the image in bands (previewBandRows), each on a worker of the pool (the calling
// thread without one).
std::vector<PreviewBand> encodePreviewBands(const PreviewImage& image, WorkerPool* pool,
                                            size_t processors);

// The four readouts beside the cursor: size, hardness, opacity in per cent and noise.
std::array<std::string, 4> brushReadouts(const BrushSettings& brush);

// The full-preview colours as pixels (RGB; Black and White are grey).
inline constexpr std::array<std::array<uint8_t, 3>, 6> kPreviewColours = {
    {{255, 0, 0}, {0, 127, 255}, {255, 0, 255}, {0, 255, 0}, {0, 0, 0}, {255, 255, 255}}};

}  // namespace mottlex
