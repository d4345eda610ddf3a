// One channel of raster art read, tested and written in tiles of at most 4096 pixels
// through scratch slot 0; coverage sums read bands of whole rows through the same slot.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "host/HostTypes.h"
#include "host/RasterSuites.h"

namespace huefinder {

// Sets every sample of the channel (0 is the alpha of a space with alpha) to `value`; true
// when at least one tile was written.
bool fillRasterChannel(HostArtHandle raster, int32_t channel, const HostRasterRecord& info,
                       uint8_t value);
// Whether every sample of the channel is 0 (tiles that cannot be read are skipped).
bool rasterChannelIsEmpty(HostArtHandle raster, int32_t channel, const HostRasterRecord& info);
// Adds the channel's samples into the per-pixel coverage (held at 0xFFFF) and `sum`; true
// when at least one tile was read.
bool accumulateRasterChannel(HostArtHandle raster, int32_t channel, const HostRasterRecord& info,
                             std::span<uint16_t> coverage, uint64_t& sum);
// Adds every channel's samples into the per-pixel coverage (held at 0xFFFF) and each
// channel's entry of `sums` (as many as the raster has channels); true when at least one
// band was read.
bool accumulateRasterChannels(HostArtHandle raster, const HostRasterRecord& info,
                              std::span<uint16_t> coverage, std::span<uint64_t> sums);
// Maps the channel's samples through a 256-entry table; true when a tile was written.
bool mapRasterChannel(HostArtHandle raster, int32_t channel, const HostRasterRecord& info,
                      std::span<const uint8_t, 256> table);

}  // namespace huefinder
