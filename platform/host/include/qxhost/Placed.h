// Placed art: an image file's pixels in the art's record, kept like raster art's
// (qxhost/RasterRecord.h: extent {0, 0, width, -height}, one point a pixel before the
// matrix) with the file in the record's source.
#pragma once

#include <filesystem>
#include <vector>

#include "qxhost/Document.h"
#include "qxhost/RasterRecord.h"

namespace qxhost::raster {

// Reads a PNG, JPEG (grey or RGB) or TIFF file into alpha-RGB; hosterr::kFileError for
// anything but a regular file, a file that cannot be read, of another kind, or whose
// header claims more than 16384 pixels a side or 64 million in all (refused before any
// pixels are allocated).
HostErr readImageFile(const std::filesystem::path& file, Bitmap& out);
// The same for a PNG or JPEG held in memory.
HostErr readImageBytes(const std::vector<uint8_t>& bytes, Bitmap& out);

// Links placed art to an image file: its pixels, source and extent change, its matrix
// stays. kBadParameter for other art; the file's error otherwise (the art unchanged).
HostErr setPlacedFile(doc::Model& m, doc::ArtRef a, const std::filesystem::path& file);

}  // namespace qxhost::raster
