// The tile rule and the scratch blocks of the pixel passes.
#include "products/shared/adjust/RasterTiles.h"

#include <algorithm>

#include "plugin_base/ProductSuites.h"

namespace qxadjust {

// A raster of at most kRasterTilePixels is a single tile. A larger one is cut into full-width
// strips where such a strip fits the budget, otherwise into blocks kRasterTileSide wide. The
// products are formed in 64 bits, since two int32_t sides can overflow 32.
TileSize rasterTileSize(int32_t width, int32_t height) {
  if (static_cast<int64_t>(height) * width <= kRasterTilePixels) return {height, width};
  const int32_t rows = (std::min)(height, kRasterTileSide);
  const int32_t columns =
      static_cast<int64_t>(width) * rows <= kRasterTilePixels ? width : kRasterTileSide;
  return {rows, columns};
}

std::vector<RasterTile> rasterTiles(int32_t width, int32_t height) {
  std::vector<RasterTile> tiles;
  forEachRasterTile(width, height, [&](const RasterTile& t) { tiles.push_back(t); });
  return tiles;
}

void* growScratchBlock(void*& block, size_t& capacity, size_t size, size_t limit) {
  if (block != nullptr && capacity >= size) return block;
  if (sAIBlock == nullptr) return nullptr;
  if (size > limit - (kScratchGranule - 1)) return nullptr;  // the rounding would pass it
  // Rounding up to whole granules lets small later growths reuse the block.
  const size_t rounded = (size + kScratchGranule - 1) / kScratchGranule * kScratchGranule;
  void* grown = nullptr;
  const HostErr err = block != nullptr ? sAIBlock->ReallocateBlock(block, rounded, &grown)
                                       : sAIBlock->AllocateBlock(rounded, &grown);
  // On failure block and capacity stay as they were, so the caller still owns the old block.
  if (err != 0 || grown == nullptr) return nullptr;
  block = grown;
  capacity = rounded;
  return grown;
}

}  // namespace qxadjust
