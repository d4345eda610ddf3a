// Pixels of placed and raster art (ImageArt.cpp): decoding image files and data URIs,
// encoding raster art for a saved drawing, and drawing either under the art's matrix.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "qxhost/Document.h"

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
// The pixels as a PNG data address; empty when they cannot be encoded.
std::string pngDataUri(int width, int height, const std::vector<uint8_t>& rgba);

// Draws placed art (its linked file, relative to the document's file) or raster art (its
// pixels): the pixel grid fills the record's extent (the pixel size when it has none)
// under the record's matrix. Art whose pixels cannot be had draws nothing.
void drawImageArt(cairo_t* cr, Model& m, ArtRef a);

}  // namespace qxhost::doc
