#include "huefinder/preview/RasterChannels.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/preview/InkCoverage.h"
#include "plugin_base/ProductSuites.h"

namespace huefinder {

namespace {

constexpr size_t kTileBytes = 4096;

// Calls `work` with each tile of the channel, read first when `read` is set; `work`
// answers whether the tile is to be written back, `stop` ends the walk. Answers whether
// any tile was read (or written).
bool eachTile(HostArtHandle raster, int32_t channel, const HostRasterRecord& info, bool read,
              const std::function<bool(uint8_t*, size_t, const CoverageTile&, bool&)>& work) {
  const int32_t width = info.bounds.right - info.bounds.left;
  const int32_t height = info.bounds.bottom - info.bounds.top;
  auto* buffer = static_cast<uint8_t*>(getScratchBuffer(kTileBytes, 0));
  if (raster == nullptr || sAIRaster == nullptr || buffer == nullptr || channel < 0 ||
      channel >= info.bitsPerPixel / 8)
    return false;
  bool any = false;
  for (const CoverageTile& t : coverageTiles(width, height)) {
    const HostSlice art{t.top + info.bounds.top,
                        t.left + info.bounds.left,
                        t.bottom + info.bounds.top,
                        t.right + info.bounds.left,
                        channel,
                        channel + 1};
    const int32_t w = t.right - t.left, h = t.bottom - t.top;
    const HostSlice into{0, 0, h, w, 0, 1};
    HostTile tile{buffer, into, w, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    if (read && sAIRaster->GetRasterTile(raster, &art, &tile, &into) != 0) continue;
    bool stop = false;
    const size_t count = static_cast<size_t>(w) * h;
    const bool write = work(buffer, count, t, stop);
    if (write) {
      if (sAIRaster->SetRasterTile(raster, &art, &tile, &into) == 0) any = true;
    } else if (read) {
      any = true;
    }
    if (stop) break;
  }
  return any;
}

}  // namespace

bool fillRasterChannel(HostArtHandle raster, int32_t channel, const HostRasterRecord& info,
                       uint8_t value) {
  return eachTile(raster, channel, info, false,
                  [value](uint8_t* bytes, size_t count, const CoverageTile&, bool&) {
                    std::memset(bytes, value, count);
                    return true;
                  });
}

bool rasterChannelIsEmpty(HostArtHandle raster, int32_t channel, const HostRasterRecord& info) {
  bool empty = true;
  eachTile(raster, channel, info, true,
           [&empty](uint8_t* bytes, size_t count, const CoverageTile&, bool& stop) {
             if (std::any_of(bytes, bytes + count, [](uint8_t b) { return b != 0; }))
               empty = false, stop = true;
             return false;
           });
  return empty;
}

bool accumulateRasterChannel(HostArtHandle raster, int32_t channel, const HostRasterRecord& info,
                             std::span<uint16_t> coverage, uint64_t& sum) {
  const int32_t width = info.bounds.right - info.bounds.left;
  return eachTile(raster, channel, info, true,
                  [&](uint8_t* bytes, size_t count, const CoverageTile& t, bool&) {
                    sum += accumulateTile({bytes, count}, t, width, coverage);
                    return false;
                  });
}

bool mapRasterChannel(HostArtHandle raster, int32_t channel, const HostRasterRecord& info,
                      std::span<const uint8_t, 256> table) {
  return eachTile(raster, channel, info, true,
                  [table](uint8_t* bytes, size_t count, const CoverageTile&, bool&) {
                    for (size_t i = 0; i < count; ++i) bytes[i] = table[bytes[i]];
                    return true;
                  });
}

}  // namespace huefinder
