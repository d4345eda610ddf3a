// Convert Raster Art to Texture: each selected raster art object rasterized as it shows
// (its live effects included) at 72 ppi, cut to its visible pixels and added to the library
// as a PNG with its side file, unless the library already holds the same pixels; the Texture
// Manager then opens over the new textures.
#pragma once

#include "host/ArtSuites.h"
#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {

// The command of the Texture panel's menu.
void convertRasterArtToTextures(MottlexPlugin& plugin);
// Converts one raster: true when a texture was added; false with `duplicate` set when the
// library has its pixels, false with `duplicate` untouched on any other failure. The
// document is left as it was either way.
bool convertRasterToTexture(HostArtHandle raster, bool& duplicate);
// The selection holds raster art.
bool selectionHasRasterArt();

void installRasterConversion(MottlexPlugin& plugin);

}  // namespace mottlex
