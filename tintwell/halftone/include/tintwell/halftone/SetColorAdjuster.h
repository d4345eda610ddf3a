// Paints a whole piece of art in one colour: Halftone's undercoat. Every painted fill and
// stroke of its paths becomes the colour (a gradient or pattern paint included) with the
// given overprint; an image becomes a rectangle of the colour over its pixel area.
#pragma once

#include "host/HostTypes.h"
#include "host/PaintRecords.h"
#include "host/RasterSuites.h"

namespace tintwell {

// The set bits of a one-bit image as 255 (clear bits 0) into a grey raster of its size, and
// one channel of an image into a grey raster of its size, tile by tile.
void bitmapToMaskRaster(HostArtHandle image, HostArtHandle mask, const HostRasterRecord& record);
void copyRasterChannel(HostArtHandle source, HostArtHandle destination, int channel,
                       const HostRasterRecord& record);

class SSetColorAdjuster {
 public:
  SSetColorAdjuster(const HostColor& c, bool overprinted) : color(c), overprint(overprinted) {}

  // False for hidden art (left as it was); the handle follows an image replaced by its
  // rectangle.
  bool adjustArt(HostArtHandle& art);
  // A painted fill or stroke becomes the colour.
  bool adjustPaint(HostColor& paint, HostBool* overprintOut) const;
  bool adjustRaster(HostArtHandle& image);
  // The image's transparency on its rectangle: its own opacity mask moved over, or a grey
  // mask of its set bits (a one-bit image mask) or of its alpha.
  void keepTransparency(HostArtHandle image, HostArtHandle rect, const HostRasterRecord& r,
                        const HostRealMatrix& m);

  HostColor color;
  bool overprint;
};

}  // namespace tintwell
