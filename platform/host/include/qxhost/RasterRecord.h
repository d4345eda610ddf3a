// The pixels of raster art as the model keeps them, shared by the raster suites (which
// make and edit them) and the renderer and drawing files (which show and save them).
//
// Raster art's record (Model::Record): `width` x `height` pixels, the extent
// {0, 0, width, -height} (pixel column x at x, row y at -y: rows run downward), and the
// matrix from there to the page. That matrix is the raster matrix modules see: pixel
// (column x, row y) lies at (a x - c y + tx, b x - d y + ty). `bitmap` holds the bytes;
// it is shared between copies of the art and undo steps, and replaced when pixels change
// while anything shares it (a tile write changes the art's own bytes where they lie).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostTypes.h"

namespace qxhost::doc {
class Model;
template <class Tag>
struct Ref;
using ArtRef = Ref<struct ArtTag>;
}  // namespace qxhost::doc

namespace qxhost::raster {

// `Bitmap::space` of an N-channel raster (one channel an ink, see `Ink`), with and without
// alpha; the host colour space codes stop below them. A separation raster is an N-channel
// raster of one ink that modules see as a family of its own (hostraster::kSeparation).
inline constexpr int32_t kNChannel = 100, kAlphaNChannel = 101, kSeparation = 102,
                         kAlphaSeparation = 103;

// One channel of an N-channel raster: a process channel (`process` 0..3 of `family`,
// host/RasterSuites.h's kRGB or kCMYK) or a custom colour (`process` -1), named as the
// Color Space suite names it. Its bytes are ink (255 full) but for the light channels of
// the RGB family; `rgb` is its appearance at full ink, which multiplies what lies below.
struct Ink {
  std::u16string name;
  int16_t family = -1;
  int16_t process = -1;
  float rgb[3] = {0, 0, 0};
  bool operator==(const Ink&) const = default;
};

// Rows from the top, channels interleaved with alpha first, 8 bits each, colour not
// premultiplied; `space` is a host colour space code (host/ColorSuites.h) other than Lab,
// or kNChannel / kAlphaNChannel with one `inks` entry a colour channel.
struct Bitmap {
  int32_t space = 0;
  int channels = 0;
  int width = 0, height = 0;
  uint32_t flags = 0;  // the record's flags as a module set them
  // 1 for a one-bit grey raster: kept a byte a pixel (255 for a set bit, ink, 0 for a
  // clear one) and handed to modules packed, most significant bit first.
  int bits = 8;
  std::vector<uint8_t> bytes;
  std::vector<Ink> inks;
  bool nChannel() const { return space >= kNChannel && space <= kAlphaSeparation; }
  bool separation() const { return space == kSeparation || space == kAlphaSeparation; }
  // Whether an N-channel (or separation) raster has alpha.
  bool inkAlpha() const { return space == kAlphaNChannel || space == kAlphaSeparation; }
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
// The same for an N-channel raster of `inkCount` colour channels, every ink unnamed and
// empty (no ink; transparent with alpha) until `setRasterInks` names them; with
// `separation` (one ink) a separation raster.
HostErr setNChannelRasterSize(doc::Model& m, doc::ArtRef a, int width, int height, int inkCount,
                              bool alpha, uint32_t flags, bool separation = false);
// Names the channels of an N-channel raster (as many inks as it has colour channels).
HostErr setRasterInks(doc::Model& m, doc::ArtRef a, std::vector<Ink> inks);
// The page's appearance of an N-channel bitmap: alpha, red, green, blue a pixel (the
// process channels through the colour profiles, each spot ink multiplying them).
bool nChannelArgb(const Bitmap& b, std::vector<uint8_t>& argb);
// The pixels of raster art; null when it has none (or is no raster art).
const Bitmap* rasterBitmap(const doc::Model& m, doc::ArtRef a);
// Replaces the pixels of raster art with `b` (of the same size and space).
HostErr setRasterBitmap(doc::Model& m, doc::ArtRef a, Bitmap b);

// The bytes of raster art's pixels (`rasterBitmap`'s layout), to be changed where they lie:
// the art's own when nothing else shares its bitmap, else a copy first put in its place,
// so copies of the art and undo steps keep what they had. The art counts as changed. Null
// for other art or art without pixels.
uint8_t* rasterBytesToChange(doc::Model& m, doc::ArtRef a);

}  // namespace qxhost::raster
