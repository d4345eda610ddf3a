// The tile rule of every pass over a raster's pixels, and the scratch blocks the passes
// read tiles into. A tile holds at most 4096 pixels: an image up to that size is one tile,
// a larger one goes in bands of at most 64 rows, a band in one tile when it holds at most
// 4096 pixels, else in tiles of 64 columns (so never more than 64 x 64); rows of tiles
// from the top, each row from the left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace qxadjust {

inline constexpr int32_t kRasterTilePixels = 4096;
inline constexpr int32_t kRasterTileSide = 64;

struct TileSize {
  int32_t rows, columns;
};
// The rows and columns of the tiles of a width x height image (both at least 1).
TileSize rasterTileSize(int32_t width, int32_t height);

// A tile in pixels of its image, right and bottom exclusive.
struct RasterTile {
  int32_t left, top, right, bottom;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  int32_t pixels() const { return width() * height(); }
};

// Calls `visit(tile)` for each tile of a width x height image in order; nothing for an
// empty image. A visitor that answers bool stops the walk with false, which is answered.
template <class F>
bool forEachRasterTile(int32_t width, int32_t height, F&& visit) {
  if (width <= 0 || height <= 0) return true;
  const TileSize size = rasterTileSize(width, height);
  for (int32_t top = 0; top < height; top += size.rows)
    for (int32_t left = 0; left < width; left += size.columns) {
      const RasterTile t{left, top, left + size.columns < width ? left + size.columns : width,
                         top + size.rows < height ? top + size.rows : height};
      if constexpr (std::is_same_v<decltype(visit(t)), bool>) {
        if (!visit(t)) return false;
      } else {
        visit(t);
      }
    }
  return true;
}

// The tiles of a width x height image as a list, in the walk's order.
std::vector<RasterTile> rasterTiles(int32_t width, int32_t height);

// A scratch block that only grows, through the host's block service, in steps of
// `kScratchGranule` bytes: the block when it holds `size` bytes already, else the block
// grown (its capacity then the rounded size); none when the service is missing or refuses,
// or the rounded size would pass `limit` (the old block and capacity then stay). The steps
// keep a run of slightly larger requests (tile after tile) from reallocating each time.
inline constexpr size_t kScratchGranule = 64;
void* growScratchBlock(void*& block, size_t& capacity, size_t size,
                       size_t limit = (std::numeric_limits<size_t>::max)());

}  // namespace qxadjust
