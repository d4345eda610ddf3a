/*
 * Works out the pixel side of opacity masks: how large a mask canvas is, how far it must grow to
 * cover its art, how it is pasted at another size, and which instances a brush paints on. Lengths
 * are in points of 1/72 inch and p is the size of one pixel in them. maskGrowth gives the pixels
 * to add per side, and growMaskPixels then lays the old mask inside the larger one.
 */
#include "mottlex/brushes/OpacityMasks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mottlex {

bool isOpacityBrushResolution(int64_t value) { return value >= 1 && value <= 2400; }

uint8_t baseOpacityByte(double baseOpacity) {
  const double b = std::isnan(baseOpacity) ? 0 : std::clamp(baseOpacity, 0.0, 1.0);
  return static_cast<uint8_t>(std::trunc(255 * (1 - b) + 0.5));
}

namespace {

// A started pixel counts as a whole one: 100.2 points at p = 0.5 give 201. A zero or negative
// length still gets one pixel.
int64_t pixelsFor(double length, double p) {
  const double n = std::ceil(length / p);
  return n < 1 ? 1 : static_cast<int64_t>(std::min(n, double(kMaxBrushCanvasSide)));
}

}  // namespace

BrushCanvasSize newBrushCanvasSize(double width, double height, int32_t setting,
                                   double documentScale) {
  const double scale = documentScale > 0 && std::isfinite(documentScale) ? documentScale : 1;
  BrushCanvasSize out;
  // Truncation keeps the resolution whole, and the lower bound of 1 keeps a zero setting from
  // dividing by zero below.
  double resolution = std::max(1.0, std::trunc(setting * scale));
  const double longest = std::max(width, height);
  // The longest side at this resolution would pass the cap: the resolution is lowered
  // (whole pixels per inch, as the setting) so that it fits.
  if (longest > 0 && std::ceil(longest * resolution / 72) > double(kMaxBrushCanvasSide))
    resolution = std::max(1e-6, std::floor(double(kMaxBrushCanvasSide) * 72 / longest));
  out.resolution = resolution;
  const double p = 72 / resolution;
  out.width = pixelsFor(width, p);
  out.height = pixelsFor(height, p);
  return out;
}

namespace {

int64_t outBy(double distance, double p) {
  // Negated comparisons also turn NaN into no growth.
  if (!(distance > 0) || !(p > 0)) return 0;
  const double n = std::ceil(distance / p);
  return n >= double(kMaxBrushCanvasSide) ? kMaxBrushCanvasSide : static_cast<int64_t>(n);
}

// The two sides' growth cut so that size + first + second stays within the cap.
void fit(int64_t size, int64_t& first, int64_t& second) {
  // The first side is served before the second: with room for 10, wishes of 8 and 5 become 8 and
  // 2.
  const int64_t room = std::max<int64_t>(0, kMaxBrushCanvasSide - size);
  first = std::min(first, room);
  second = std::min(second, room - first);
}

}  // namespace

// Art that ends inside the raster on a side adds nothing there. Y points up, so the signs of top
// and bottom are swapped against left and right.
MaskGrowth maskGrowth(const RealBox& raster, const RealBox& art, double p, int64_t width,
                      int64_t height) {
  MaskGrowth g;
  g.left = outBy(raster.left - art.left, p);
  g.right = outBy(art.right - raster.right, p);
  g.top = outBy(art.top - raster.top, p);
  g.bottom = outBy(raster.bottom - art.bottom, p);
  fit(width, g.left, g.right);
  fit(height, g.top, g.bottom);
  return g;
}

std::vector<uint8_t> growMaskPixels(const uint8_t* pixels, int64_t width, int64_t height,
                                    const MaskGrowth& g, uint8_t fill) {
  // The source rows are packed without padding, and the growth must not be negative, or the copy
  // would leave the buffer.
  const int64_t w = width + g.left + g.right, h = height + g.top + g.bottom;
  std::vector<uint8_t> out(static_cast<size_t>(w * h), fill);
  for (int64_t y = 0; y < height; ++y)
    std::memcpy(out.data() + (y + g.top) * w + g.left, pixels + y * width,
                static_cast<size_t>(width));
  return out;
}

MaskPaste maskPasteKind(int32_t fromWidth, int32_t fromHeight, int32_t toWidth, int32_t toHeight) {
  if (fromWidth == toWidth && fromHeight == toHeight) return MaskPaste::Copy;
  // One growing side is enough: 100 x 50 to 80 x 60 is bilinear.
  if (fromWidth < toWidth || fromHeight < toHeight) return MaskPaste::Bilinear;
  return MaskPaste::AreaAverage;
}

// Texture 0 takes every visible instance, 1 the first visible one of each entry, and other values
// follow chosen, which is read and rewritten entry by entry.
std::vector<int32_t> pickTargetInstances(const std::vector<std::vector<TargetInstance>>& entries,
                                         int32_t targetTexture, int32_t& chosen) {
  std::vector<int32_t> out;
  for (const std::vector<TargetInstance>& entry : entries) {
    if (targetTexture == 0) {
      for (const TargetInstance& i : entry)
        if (i.visible) out.push_back(i.id);
    } else if (targetTexture == 1) {
      for (const TargetInstance& i : entry)
        if (i.visible) {
          out.push_back(i.id);
          break;
        }
    } else {
      if (entry.empty()) {
        chosen = -1;
        continue;
      }
      // Captures chosen by reference, so the second call below tests the replacement.
      const auto visibleChosen = [&] {
        return std::any_of(entry.begin(), entry.end(),
                           [&](const TargetInstance& i) { return i.visible && i.id == chosen; });
      };
      if (!visibleChosen()) {
        // If 7 was chosen but is hidden here, the first visible id takes over, and the next entry
        // is tested against that id.
        chosen = -1;
        for (const TargetInstance& i : entry)
          if (i.visible) {
            chosen = i.id;
            break;
          }
      }
      if (chosen >= 0 && visibleChosen()) out.push_back(chosen);
    }
  }
  return out;
}

}  // namespace mottlex
