// The arithmetic of the Opacity Brush's mask rasters and of the brushes' mask commands,
// without the host: the raster's resolution entry, the canvas a stroke works on, the growth
// that keeps a raster over its art, the base value, and how a copied mask is laid onto
// another.
#pragma once

#include <cstdint>
#include <vector>

namespace mottlex {

// The dictionary key that marks an Opacity Brush raster and holds the resolution it was
// made at (pixels per inch).
inline constexpr const char* kOpacityBrushResolutionKey = "QXOBRes";
// No side of a brush canvas or raster is larger (a larger ask lowers the resolution).
inline constexpr int64_t kMaxBrushCanvasSide = 16000;

// Whether a stored resolution entry names a brush raster: 1 to 2400.
bool isOpacityBrushResolution(int64_t value);

// The byte a new, reset or extended mask is filled with: trunc(255 (1 - baseOpacity) + 0.5),
// `baseOpacity` held to 0..1 (not a number as 0).
uint8_t baseOpacityByte(double baseOpacity);

// A new stroke canvas over bounds of `width` x `height` points: the resolution
// trunc(setting x scale) lowered so that no side passes the cap, and the pixel size
// ceil(length / p) with p = 72 / resolution (at least 1 pixel).
struct BrushCanvasSize {
  double resolution = 0;
  int64_t width = 0, height = 0;
};
BrushCanvasSize newBrushCanvasSize(double width, double height, int32_t setting,
                                   double documentScale);

// Pixels added on each side of a raster so that it covers the art: ceil of how far the art
// sticks out divided by p (points a pixel), 0 where it does not; together never past the
// cap (the sides first named keep their growth).
struct RealBox {
  double left, top, right, bottom;  // top above bottom
};
struct MaskGrowth {
  int64_t left = 0, top = 0, right = 0, bottom = 0;
  bool none() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};
MaskGrowth maskGrowth(const RealBox& raster, const RealBox& art, double p, int64_t width,
                      int64_t height);

// The old pixels (width x height, rows top down) at column growth.left, row growth.top of a
// larger buffer filled with `fill`.
std::vector<uint8_t> growMaskPixels(const uint8_t* pixels, int64_t width, int64_t height,
                                    const MaskGrowth& growth, uint8_t fill);

// How a copied mask is laid onto a target of another size: copied when the sizes match,
// scaled up bilinearly when the copy is narrower or lower than the target, else averaged
// over areas.
enum class MaskPaste { Copy, Bilinear, AreaAverage };
MaskPaste maskPasteKind(int32_t fromWidth, int32_t fromHeight, int32_t toWidth, int32_t toHeight);

// The texture effects the Texture Brush's commands act on, picked from each selected art's
// instances (topmost first) by the brush's target: 0 every visible one, 1 the first visible
// one, 2 the chosen one (kept while it is a visible instance of the art, else the art's
// first visible one is chosen).
struct TargetInstance {
  int32_t id = 0;
  bool visible = true;
};
std::vector<int32_t> pickTargetInstances(const std::vector<std::vector<TargetInstance>>& entries,
                                         int32_t targetTexture, int32_t& chosen);

}  // namespace mottlex
