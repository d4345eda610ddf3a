// Paints a whole piece of art in one colour: Halftone's undercoat, the silhouette of
// "Except Edges" and coloured symbol dots. Every colour of the art becomes the colour with
// the given overprint; an image becomes a rectangle of the colour over its pixel area.
#pragma once

#include "host/HostTypes.h"
#include "host/PaintRecords.h"
#include "host/RasterSuites.h"
#include "products/shared/adjust/AdjustContext.h"
#include "products/shared/adjust/SAdjuster.h"

namespace tintwell {

// The set bits of a one-bit image as 255 (clear bits 0) into a grey raster of its size, and
// one channel of an image into a grey raster of its size, tile by tile.
void bitmapToMaskRaster(HostArtHandle image, HostArtHandle mask, const HostRasterRecord& record);
void copyRasterChannel(HostArtHandle source, HostArtHandle destination, int channel,
                       const HostRasterRecord& record);

// A colour functor on the framework's walk: every colour it meets (fills, strokes, text
// runs, gradient and pattern paints, mesh vertices, plug-in groups' colours, art-style
// paint fields) becomes the colour, and every art it walks normal and fully opaque.
class SSetColorAdjuster : public qxadjust::SAdjuster {
 public:
  SSetColorAdjuster(qxadjust::AdjustContext& context, const HostColor& c, bool overprinted)
      : SAdjuster(context), color(c), overprint(overprinted) {}

  // The overprint output takes the functor's overprint; a given colour becomes the colour.
  bool adjustPaint(HostColor* paint, bool& overprintOut, void* extra) override;
  // Copies the colour over, kind included: a gradient or pattern paint becomes flat.
  bool adjustColor(HostColor& paint, void* first, void* second) override;
  // A spot colour is a colour like any other here.
  bool adjustSpotColor(HostColor& paint, const HostCustomColor&) override {
    return adjustColor(paint, nullptr, nullptr);
  }
  // False for hidden art (left as it was); otherwise normal blending at full opacity, then
  // the walk. The handle follows an image replaced by its rectangle.
  bool adjustArt(HostArtHandle& art) override;
  bool adjustRaster(HostArtHandle& image, HostRasterRecord& record) override;
  // The image's transparency on its rectangle: its own opacity mask moved over, or a grey
  // mask of its set bits (a one-bit image mask) or of its alpha.
  void keepTransparency(HostArtHandle image, HostArtHandle rect, const HostRasterRecord& r,
                        const HostRealMatrix& m);

  HostColor color;
  bool overprint;
};

}  // namespace tintwell
