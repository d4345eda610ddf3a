// Rasterizing art: the pixels of an art as the renderer draws it, in one of the host's
// colour spaces (host/ColorSuites.h), with the matrix that places the pixels on the page.
#pragma once

#include <cstdint>
#include <vector>

#include "qxhost/Document.h"

namespace qxhost::raster {

// Pixels in rows from the top, channels interleaved with alpha first (alpha, red, green,
// blue; alpha, cyan, magenta, yellow, black; alpha, grey ink), colour not premultiplied.
struct Image {
  int width = 0, height = 0;
  int32_t space = 0;  // hostcolor space code
  int channels = 0;  // bytes per pixel
  std::vector<uint8_t> pixels;
  doc::Rect bounds;  // the art's bounds that the pixels cover
  // Pixel coordinates (column, row counted downward) to document coordinates: the pixel
  // grid's corner (0, 0) is the bounds' top left, (width, height) its bottom right.
  doc::Matrix matrix;
  const uint8_t* pixel(int x, int y) const {
    return pixels.data() + (static_cast<size_t>(y) * width + x) * channels;
  }
};

// Rasterizes `a` at `ppi` pixels per inch (72 is one pixel per point) into `space`:
// grey, RGB or CMYK with or without alpha. Without alpha the art lies on white paper.
// Grey and CMYK go through the host's colour profiles. Answers kBadParameter for a dead
// art, a bad space or resolution, and for an empty art or one over 16384 pixels a side.
HostErr rasterize(doc::Model& m, doc::ArtRef a, double ppi, int32_t space, Image& out);
// How the pixels are made: `smooth` edges (antialiased) or each pixel as the art at its
// centre; with `alignToGrid` the raster covers the area grown to whole pixels of the
// resolution's grid (pixel edges at multiples of 72 / ppi points from the page's origin),
// otherwise its top left pixel starts at the area's top left.
struct Options {
  bool smooth = true;
  bool alignToGrid = false;
  bool spotsApart = false;  // spot paints show paper (their ink kept on plates of their own)
};
// The same for several arts of one document over `area`: each is drawn alone and they lie
// over one another in the document's paint order.
HostErr rasterize(doc::Model& m, const std::vector<doc::ArtRef>& arts, const doc::Rect& area,
                  double ppi, int32_t space, Image& out, const Options& options = {});

// New raster art holding the image's pixels, its matrix placing them where they were
// rasterized; placed at (order, prep) as the Art suite's NewArt places art.
HostErr newRasterArt(doc::Model& m, doc::DocRef d, Image img, doc::PaintOrder order,
                     doc::ArtRef prep, doc::ArtRef& out);

// Ends the making of raster art `a` (`e` what the making gave so far): `matrix`, which maps
// (column, row), becomes the art's own matrix, which maps (column, -row), and `a` is handed
// out; on any failure `a` is disposed of and the error returned.
HostErr placeRasterArt(doc::Model& m, doc::ArtRef a, const doc::Matrix& matrix, HostErr e,
                       doc::ArtRef& out);

// The document's settings for raster effects: the dictionary entry "AI Auto Rasterize" of
// its document dictionary, which a new document gets with the defaults below and modules
// read and write ("colr" integer rasterize type, "dpi." integer resolution, "alis" boolean
// antialiasing, "mask" boolean, "padd" real padding in points, "spot" boolean).
inline constexpr const char* kAutoRasterizeKey = "AI Auto Rasterize";
struct RasterSettings {
  int32_t type = 0;  // hostraster::kRasterizeRGB
  double resolution = 72;  // pixels an inch
  bool antialias = true, mask = false, spot = false;
  double padding = 36;  // points around the art
};
void addRasterSettings(doc::Model& m, doc::DocRef d);
// The settings as stored; a missing or unreadable entry or key reads as the default, a
// resolution outside 1..2400 or a padding outside 0..720 as the nearest limit.
RasterSettings rasterSettings(doc::Model& m, doc::DocRef d);
// Rasterizes art as the document's raster effects do: its bounds grown by the padding, at
// the resolution, with alpha, into new raster art placed above `a`.
HostErr rasterizeForEffect(doc::Model& m, doc::ArtRef a, doc::ArtRef& out);

}  // namespace qxhost::raster
