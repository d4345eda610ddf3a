// Pixels of placed and raster art (ImageArt.cpp): decoding image files and data URIs,
// encoding raster art for a saved drawing, and drawing either under the art's matrix.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qxhost/Document.h"
#include "qxhost/RasterRecord.h"

namespace qxhost::doc {

// RGBA rows from the top, alpha not premultiplied.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// A PNG, JPEG or TIFF file; false for anything else, a damaged file or one over 16384
// pixels a side.
bool decodeImageFile(const std::filesystem::path& file, RgbaImage& out);
// A "data:image/...;base64," address holding a PNG or JPEG.
bool decodeDataUri(std::string_view uri, RgbaImage& out);
// Raster art's bitmap as RGBA (other colour spaces through the colour profiles); an empty
// image when it cannot be converted.
RgbaImage rgbaOf(const raster::Bitmap& bitmap);
// RGBA pixels as a bitmap of the alpha-RGB space.
std::shared_ptr<const raster::Bitmap> bitmapOf(const RgbaImage& image);
// The pixels as a PNG data address; empty when they cannot be encoded.
std::string pngDataUri(int width, int height, const std::vector<uint8_t>& rgba);

// Raster art's pixels as a PNG data address; empty when it has none.
std::string rasterDataUri(const Model::Record& rec);
// A bitmap exactly as kept (colour space, flags and bytes) as text, for what a PNG cannot
// hold (grey and CMYK, no alpha, flags); and back: null unless the text holds a bitmap of
// that size.
std::string bitmapText(const raster::Bitmap& b);
std::shared_ptr<const raster::Bitmap> bitmapFromText(std::string_view text, int width, int height);

// Draws placed art (its linked file, relative to the document's file) or raster art (its
// pixels): the pixel grid fills the record's extent (the pixel size when it has none)
// under the record's matrix. A linked file is decoded once and kept while it stays the
// same; placed art whose file cannot be read shows a missing-image placeholder over its
// extent, raster art without pixels draws nothing.
void drawImageArt(cairo_t* cr, Model& m, ArtRef a);

}  // namespace qxhost::doc
