// What the raster steps of Swap Channels share: the record read, channel tiles of two
// images walked side by side, and new raster art taking an old one's place.
#pragma once

#include <cstdint>
#include <functional>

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

// New raster art above `beside` with the record (its pixels blank); null on failure.
HostArtHandle newRasterAbove(HostArtHandle beside, const HostRasterRecord& info);
// `made` takes the raster matrix and all art attributes of `from`.
void takePlace(HostArtHandle from, HostArtHandle made);
// ... and `from` is disposed of; the handle points at `made`.
void replaceRaster(HostArtHandle& raster, HostArtHandle made);

}  // namespace huefinder::swapraster
