// What the raster steps of Swap Channels share: the record read, channel tiles of two
// images walked side by side, and new raster art taking an old one's place.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/ArtSuites.h"
#include "host/RasterSuites.h"

namespace huefinder::swapraster {

inline constexpr uint64_t kAllAttributes = hostart::kTransferPaint |
                                           hostart::kTransferTransparency |
                                           hostart::kTransferDictionary | hostart::kTransferNote;
// Record flag: a one-bit image whose bits mean the opposite (a clear bit black).
inline constexpr uint16_t kInvertedBits = 0x4;

bool rasterInfo(HostArtHandle raster, HostRasterRecord& info);
inline int32_t channelsOf(const HostRasterRecord& info) { return info.bitsPerPixel / 8; }
inline bool hasAlpha(const HostRasterRecord& info) {
  return (info.colorSpace & hostraster::kAlpha) != 0;
}
inline int32_t widthOf(const HostRasterRecord& info) {
  return info.bounds.right - info.bounds.left;
}
inline int32_t heightOf(const HostRasterRecord& info) {
  return info.bounds.bottom - info.bounds.top;
}

// Reads one channel of `from` and (when `readTo`) one of `to` into two tiles of scratch
// slot 0, lets `work` change the second (and, for a swap, the first), and writes back what
// `work` asks for. The two images must have the same pixel bounds.
bool eachTilePair(HostArtHandle from, HostArtHandle to, int32_t fromChannel, int32_t toChannel,
                  bool readTo, bool writeFrom,
                  const std::function<void(uint8_t*, uint8_t*, size_t)>& work);

// Reads channels [fromFront, fromBack) of `from` and, when `readTo`, channels
// [toFront, toBack) of `to` into two pixel-interleaved tiles of scratch slot 0 (one host
// call each), lets `work(source, destination, pixels)` change the second and writes it
// back in one call. The two images must have the same pixel bounds.
bool eachTileSpan(HostArtHandle from, HostArtHandle to, int32_t fromFront, int32_t fromBack,
                  int32_t toFront, int32_t toBack, bool readTo,
                  const std::function<void(const uint8_t*, uint8_t*, size_t)>& work);

// x / 255 (rounded down) for 0 <= x < 65535, without the division.
inline constexpr uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// One step of a channel program run over every tile: destination channel `to` takes
// `table` of source channel `from`, combined with the destination's byte o when `written`
// (light: c * o / 255, ink: min(255, c + o)), or `value` when `from` is negative.
struct ChannelStep {
  int32_t from;
  int32_t to;
  std::array<uint8_t, 256> table;
  bool light, written;
  uint8_t value;
};
ChannelStep copyStep(int32_t from, int32_t to, bool invert);
ChannelStep fillStep(int32_t to, uint8_t value);
ChannelStep transferStep(int32_t from, int32_t to, bool written, bool light, double factor,
                         bool invertSource);
// Runs the steps in order, tile by tile, reading every channel of `from` and writing every
// channel of `to` once a tile (`to`'s bytes are read first only when a step combines with
// them or a channel is left to keep). False when a step names a channel the images lack or
// no tile could be written.
bool runChannelSteps(HostArtHandle from, HostArtHandle to, const std::vector<ChannelStep>& steps);

// New raster art above `beside` with the record (its pixels blank); null on failure.
HostArtHandle newRasterAbove(HostArtHandle beside, const HostRasterRecord& info);
// `made` takes the raster matrix and all art attributes of `from`.
void takePlace(HostArtHandle from, HostArtHandle made);
// ... and `from` is disposed of; the handle points at `made`.
void replaceRaster(HostArtHandle& raster, HostArtHandle made);

}  // namespace huefinder::swapraster
