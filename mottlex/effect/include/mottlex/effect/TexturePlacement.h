// Where a texture raster goes over an element: the coverage margins of the art's extent in
// the texture's frame, a single image or a block of tiles, the crops on each side, the
// raster's matrix, and the pixels written (cut from the image or the tile block, inverted,
// alphas of a knockout scaled by the opacity). No host call: the renderer feeds it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/DocumentTypes.h"

namespace mottlex {

// A raster side the renderer writes at most.
inline constexpr int64_t kTextureRasterLimit = 16000;

// The art's extent relative to the texture centre in its rotated frame, y up (top > bottom),
// the padding already added.
struct TextureExtent {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct TextureLayout {
  bool tiled = false;
  int64_t columns = 1, rows = 1;  // C x R tiles (1 x 1 for a single image)
  double shiftX = 0, shiftY = 0;  // the block's shift X, Y from the single tile
  int64_t cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;
  // The raster's size: the image or block less the crops.
  int64_t width = 0, height = 0;
  // Nothing to write: the crops reach the image, or the raster would pass the limit.
  bool empty = false;
};

// The layout of a w x h texture at `scale` document units a pixel over the extent.
TextureLayout layoutTexture(const TextureExtent& extent, uint32_t w, uint32_t h, double scale,
                            bool repeating, bool crop);

// The raster matrix that puts the layout's pixels where the whole image (or block) centred
// on `centre` and turned by `rotation` puts them.
HostRealMatrix textureRasterMatrix(const TextureLayout& layout, uint32_t w, uint32_t h,
                                   double scale, double rotation, HostRealPoint centre);

// The raster's pixels as the host takes them (alpha first; grey as ink): `channels` 2
// (grey, alpha as decoded, grey as light) or 4 (RGBA as decoded). Only the kept rows and
// columns of the block are built, into `out` (grown, never shrunk; its first
// width x height x channels bytes are the raster).
struct TexturePixelOptions {
  bool invert = false;
  bool knockout = false;
  double opacity = 1;
};
void buildTexturePixels(const uint8_t* image, uint32_t w, uint32_t h, int channels,
                        const TextureLayout& layout, const TexturePixelOptions& options,
                        std::vector<uint8_t>& out);

// Keeps a texture covering its art. The art's bounds (left, top, right, bottom, y up), the
// padding added on every side; the centre as the effect keeps it (an offset from the
// bounds' centre, or a page point when absolute: `toPage` and `fromPage` convert it).
struct TextureCover {
  double centerX = 0, centerY = 0;
  bool absolute = false;
  double scale = 1, rotation = 0;
};
struct TextureArtBounds {
  double left = 0, top = 0, right = 0, bottom = 0;
};
// A repeating texture gets at least the scale that keeps its raster within 16000 pixels a
// side; a single one is enlarged until it reaches past the padded art on both axes, then
// moved until it covers it. True when the placement changed.
bool coverArtWithTexture(TextureCover& cover, const TextureArtBounds& art, double padding,
                         uint32_t w, uint32_t h, bool repeating,
                         HostRealPoint (*toPage)(HostRealPoint) = nullptr,
                         HostRealPoint (*fromPage)(HostRealPoint) = nullptr);

// How the document shows coordinates to the user: with artboard rulers the active
// artboard's left and top and its ruler origin, and whether the y axis points down.
struct RulerFrame {
  bool artboardRulers = false;
  double left = 0, top = 0, originX = 0, originY = 0;
  bool yDown = false;
};
// One coordinate as the user sees it (an absolute texture position) in hard coordinates;
// `harden` is the host's soft-to-hard point conversion (none: the identity).
double rulerToHard(double value, bool isX, const RulerFrame& frame,
                   HostRealPoint (*harden)(HostRealPoint) = nullptr);
// A hard point and the canvas corners (hard 0, 0 and 16383, 16383) in ruler coordinates;
// `soften` is the host's hard-to-soft conversion.
struct RulerPoints {
  HostRealPoint point{}, canvasLow{}, canvasHigh{};
};
RulerPoints hardToRuler(HostRealPoint point, const RulerFrame& frame,
                        HostRealPoint (*soften)(HostRealPoint) = nullptr);
}  // namespace mottlex
