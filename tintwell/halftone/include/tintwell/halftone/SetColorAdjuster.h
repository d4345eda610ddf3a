// Paints a whole piece of art in one colour: Halftone's undercoat. Every painted fill and
// stroke of its paths becomes the colour (a gradient or pattern paint included) with the
// given overprint; an image becomes a rectangle of the colour over its pixel area.
#pragma once

#include "host/HostTypes.h"
#include "host/PaintRecords.h"

namespace tintwell {

class SSetColorAdjuster {
 public:
  SSetColorAdjuster(const HostColor& c, bool overprinted) : color(c), overprint(overprinted) {}

  // False for hidden art (left as it was); the handle follows an image replaced by its
  // rectangle.
  bool adjustArt(HostArtHandle& art);
  // A painted fill or stroke becomes the colour.
  bool adjustPaint(HostColor& paint, HostBool* overprintOut) const;
  bool adjustRaster(HostArtHandle& image);

  HostColor color;
  bool overprint;
};

}  // namespace tintwell
