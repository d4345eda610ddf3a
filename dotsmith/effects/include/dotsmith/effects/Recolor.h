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
#include "host/TextEngineSuites.h"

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
// The steps of `recolorArt` for single kinds of art, each also usable alone.
// Every colour of plug-in art or a symbol instance through the host's colour visitor.
void recolorPluginArt(HostArtHandle art, const HostFillStyle& colour);
// Every vertex of a mesh that is still part of it.
void recolorMesh(HostArtHandle mesh, const HostFillStyle& colour);
// The runs of a text frame's text; a run's fill (stroke) takes the colour when it is on,
// and is turned off when the colour is of kind none.
void recolorTextFrame(HostArtHandle frame, const HostFillStyle& colour);
void recolorTextRuns(HostATETextRangeRef range, const HostFillStyle& colour);
// The fills and strokes of the art's art style; true when the restyled style was applied.
bool recolorArtStyle(HostArtHandle art, const HostFillStyle& colour);
// The colour (and, when `colorOnly` is 0, the overprint flag) of `source` into `color`;
// false when there is no destination.
bool copyFillColor(const HostFillStyle& source, HostColor* color, HostBool* overprint,
                   int32_t colorOnly);

void expandBits(const uint8_t* packed, int32_t width, int32_t rows, int32_t packedRowBytes,
                uint8_t* out);

}  // namespace dotsmith
