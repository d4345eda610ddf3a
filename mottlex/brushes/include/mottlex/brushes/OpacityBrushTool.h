// The Opacity Brush: strokes that paint or erase the real opacity mask of the targeted art.
// The brush's pixels live in one 8-bit grey raster inside the art's opacity mask, marked
// with "QXOBRes" (the resolution it was made at) and blended with Multiply over whatever
// else the mask holds. The first stroke makes the mask and the raster; later strokes work at
// the raster's own resolution and size. The drag, keys and annotation are the Texture
// Brush's.
#pragma once

#include <cstdint>

#include "host/DocumentTypes.h"
#include "host/RasterSuites.h"
#include "mottlex/helpers/Preferences.h"
#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {

// The art's brush raster and its stored resolution (null and 0 when it has none): the first
// raster among the mask art's leaves whose "QXOBRes" is 1 to 2400, of one 8-bit grey
// channel, neither turned nor skewed.
struct OpacityBrushRaster {
  HostArtHandle raster = nullptr;
  int32_t resolution = 0;
};
OpacityBrushRaster findOpacityBrushRaster(HostArtHandle art);

// A brush raster's pixels as mask bytes (255 shows the art, 0 hides it), and back. The
// host keeps a grey raster's bytes as ink (0 white), so each byte is turned over on the way.
bool readBrushRasterBytes(HostArtHandle raster, const HostRasterRecord& record, uint8_t* bytes);
HostErr writeBrushRasterBytes(HostArtHandle raster, const HostRasterRecord& record,
                              const uint8_t* bytes, size_t count);

// Whether the document has targeted art.
bool hasTargetedArt();

// Grows the raster so that it covers the art's bounds, the new pixels in the brush's base
// value; the old pixels stay where they were. False when nothing changed.
bool autoExtendOpacityMask(HostArtHandle raster, HostArtHandle art, const BrushSettings& brush);
// The same for every targeted art that has a brush raster.
void extendOpacityBrushMasks(const BrushSettings& brush);

// The handlers, over the plug-in's Opacity Brush row, and the selection step that extends
// the masks while "OBAutoExtendMasks" is on.
void installOpacityBrush(MottlexPlugin& plugin);

}  // namespace mottlex
