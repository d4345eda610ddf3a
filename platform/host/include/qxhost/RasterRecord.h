// The pixels of raster art as the model keeps them, shared by the raster suites (which
// make and edit them) and the renderer and drawing files (which show and save them).
//
// Raster art's record (Model::Record): `width` x `height` pixels, the extent
// {0, 0, width, -height} (pixel column x at x, row y at -y: rows run downward), and the
// matrix from there to the page. That matrix is the raster matrix modules see: pixel
// (column x, row y) lies at (a x - c y + tx, b x - d y + ty). `bitmap` holds the bytes;
// it is shared between copies of the art and replaced, never changed, when pixels change.
#pragma once

#include <cstdint>
#include <vector>

#include "host/HostTypes.h"

namespace qxhost::doc {
class Model;
template <class Tag>
struct Ref;
using ArtRef = Ref<struct ArtTag>;
}  // namespace qxhost::doc

namespace qxhost::raster {

// Rows from the top, channels interleaved with alpha first, 8 bits each, colour not
// premultiplied; `space` is a host colour space code (host/ColorSuites.h) other than Lab.
struct Bitmap {
  int32_t space = 0;
  int channels = 0;
  int width = 0, height = 0;
  uint32_t flags = 0;  // the record's flags as a module set them
  // 1 for a one-bit grey raster: kept a byte a pixel (255 for a set bit, ink, 0 for a
  // clear one) and handed to modules packed, most significant bit first.
  int bits = 8;
  std::vector<uint8_t> bytes;
  uint8_t* pixel(int x, int y) {
    return bytes.data() + (static_cast<size_t>(y) * width + x) * channels;
  }
  const uint8_t* pixel(int x, int y) const {
    return bytes.data() + (static_cast<size_t>(y) * width + x) * channels;
  }
};

// Gives raster art new pixels (a blank of the size and space: transparent with alpha,
// paper white without) and the record to match; the matrix stays. kBadParameter for
// other art, a bad space, or more than 16384 pixels a side.
HostErr setRasterSize(doc::Model& m, doc::ArtRef a, int width, int height, int32_t space,
                      uint32_t flags);
// The pixels of raster art; null when it has none (or is no raster art).
const Bitmap* rasterBitmap(const doc::Model& m, doc::ArtRef a);
// Replaces the pixels of raster art with `b` (of the same size and space).
HostErr setRasterBitmap(doc::Model& m, doc::ArtRef a, Bitmap b);

}  // namespace qxhost::raster
