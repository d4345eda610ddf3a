// Painting generated art in one colour: every fill and stroke of a tree, whatever art
// carries it, and raster art replaced by a rectangle of the colour that shows through the
// raster's transparency. Overprint flags of the art are never changed.
#pragma once

#include <cstdint>
#include <vector>

#include "dotsmith/shell/ShellState.h"
#include "host/ArtSuites.h"
#include "host/PaintRecords.h"
#include "host/RasterSuites.h"

namespace dotsmith {

void recolorArt(ShellState& state, HostArtHandle art, const HostFillStyle& colour);
// Replaces the raster art by the recoloured rectangle; `raster` then names it.
void recolorRaster(ShellState& state, HostArtHandle& raster, const HostRasterRecord& info,
                   const HostFillStyle& colour);

// The tiles the raster copies go through, of at most 4096 pixels: the whole raster when it
// is that small, else bands of up to 64 rows, cut into 64 columns when a band is too wide;
// band by band from the top, left to right.
std::vector<HostSlice> rasterCopyTiles(int32_t width, int32_t height);
// The alpha of a raster (channel 0) into an 8-bit grey raster of the same size, through
// the scratch block.
void copyRasterAlphaTiles(ShellState& state, HostArtHandle source, HostArtHandle destination,
                          const HostRasterRecord& info);
// A one-bit raster's pixels as bytes: a set bit 255, a clear bit 0, the most significant
// bit first; rows are packed to whole bytes.
void expandBitmapTiles(ShellState& state, HostArtHandle source, HostArtHandle destination,
                       const HostRasterRecord& info);
void expandBits(const uint8_t* packed, int32_t width, int32_t rows, int32_t packedRowBytes,
                uint8_t* out);

}  // namespace dotsmith
