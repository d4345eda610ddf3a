/*
 * Fills, tests, remaps and sums single 8-bit channels of a raster through the host's tile calls,
 * without holding the whole image in memory. Writing and testing go tile by tile through eachTile,
 * which hands a packed buffer to a callback. Summing reads wider bands with up to eight channels
 * interleaved and adds them both to a per-pixel coverage and to a total for each channel. Both
 * ways use the scratch buffer and skip a part that the host cannot read, so a true result means
 * that at least one part succeeded.
 */
#include "huefinder/preview/RasterChannels.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/preview/InkCoverage.h"
#include "plugin_base/ProductSuites.h"

namespace huefinder {

namespace {

// Sizes the one buffer that eachTile uses again for each tile.
constexpr size_t kTileBytes = qxadjust::kRasterTilePixels;  // a byte a pixel of a tile

// Calls `work` with each tile of the channel, read first when `read` is set; `work`
// answers whether the tile is to be written back, `stop` ends the walk. Answers whether
// any tile was read (or written).
bool eachTile(HostArtHandle raster, int32_t channel, const HostRasterRecord& info, bool read,
              const std::function<bool(uint8_t*, size_t, const CoverageTile&, bool&)>& work) {
  const int32_t width = info.bounds.right - info.bounds.left;
  const int32_t height = info.bounds.bottom - info.bounds.top;
  auto* buffer = static_cast<uint8_t*>(getScratchBuffer(kTileBytes, 0));
  // The channel must lie within the whole bytes of a pixel: 32 bits allow channels 0 to 3, and a
  // one-bit image gives 1 / 8 = 0 channels and is refused.
  if (raster == nullptr || sAIRaster == nullptr || buffer == nullptr || channel < 0 ||
      channel >= info.bitsPerPixel / 8)
    return false;
  bool any = false;
  for (const CoverageTile& t : coverageTiles(width, height)) {
    // Tiles are counted from 0, while the host wants raster coordinates, so the bounds' origin is
    // added. `into` describes the same area within the buffer, with rows of `w` bytes and no
    // padding.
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
    // A written tile counts only if the host took it. A tile that was just read counts as it is.
    if (write) {
      if (sAIRaster->SetRasterTile(raster, &art, &tile, &into) == 0) any = true;
    } else if (read) {
      any = true;
    }
    // The test comes after the write, so a callback can ask for its last tile to be stored and
    // then stop.
    if (stop) break;
  }
  return any;
}

}  // namespace

bool fillRasterChannel(HostArtHandle raster, int32_t channel, const HostRasterRecord& info,
                       uint8_t value) {
  // The old bytes are not read, since each one is overwritten.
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
             // One byte other than 0 settles the answer, so the walk stops there and the remaining
             // tiles are not read.
             if (std::any_of(bytes, bytes + count, [](uint8_t b) { return b != 0; }))
               empty = false, stop = true;
             return false;
           });
  return empty;
}

namespace {

// Bands of whole rows of at most this many bytes are read at once.
constexpr size_t kBandBytes = size_t{256} * 1024;
// Per-channel row sums are carried in 32 bits over runs of at most this many pixels.
constexpr int32_t kRunPixels = 1 << 16;

// Adds `count` pixels of N interleaved channels into the coverage (held at 0xFFFF) and
// each channel's lane.
template <int N>
void sumRun(const uint8_t* bytes, uint16_t* coverage, int32_t count, uint32_t* lanes) {
  // Sums are kept in a local array and added to `lanes` once at the end. A run of 65536 pixels at
  // 255 comes to 16711680, well within 32 bits.
  uint32_t lane[N] = {};
  for (int32_t x = 0; x < count; ++x, bytes += N) {
    uint32_t total = coverage[x];
    for (int k = 0; k < N; ++k) {
      lane[k] += bytes[k];
      total += bytes[k];
    }
    // The coverage stops at 65535 instead of wrapping, so 65500 plus 200 stays 65535. The lanes
    // still take the full bytes, so channel sums are not cut by this.
    coverage[x] = static_cast<uint16_t>((std::min)(total, uint32_t{0xFFFF}));
  }
  for (int k = 0; k < N; ++k) lanes[k] += lane[k];
}

// Picks the version with the channel count fixed at compile time. `n` must be 1 to 8, as anything
// else would be read as 8 channels; sumChannels keeps to this by its groups.
void sumRunOf(int32_t n, const uint8_t* bytes, uint16_t* coverage, int32_t count, uint32_t* lanes) {
  switch (n) {
    case 1: return sumRun<1>(bytes, coverage, count, lanes);
    case 2: return sumRun<2>(bytes, coverage, count, lanes);
    case 3: return sumRun<3>(bytes, coverage, count, lanes);
    case 4: return sumRun<4>(bytes, coverage, count, lanes);
    case 5: return sumRun<5>(bytes, coverage, count, lanes);
    case 6: return sumRun<6>(bytes, coverage, count, lanes);
    case 7: return sumRun<7>(bytes, coverage, count, lanes);
    default: return sumRun<8>(bytes, coverage, count, lanes);
  }
}

// Sums channels front..back (end exclusive) in groups of at most 8, each group read in
// bands of whole rows with its channels interleaved. Pixels past the end of `coverage` are
// left out of both the coverage and the sums.
bool sumChannels(HostArtHandle raster, const HostRasterRecord& info, int32_t front, int32_t back,
                 std::span<uint16_t> coverage, uint64_t* sums) {
  const int32_t width = info.bounds.right - info.bounds.left;
  const int32_t height = info.bounds.bottom - info.bounds.top;
  if (raster == nullptr || sAIRaster == nullptr || width <= 0 || height <= 0 || front < 0 ||
      back > info.bitsPerPixel / 8 || front >= back)
    return false;
  bool any = false;
  // Ten channels make two groups, 0 to 7 and then 8 to 9. Each group reads the rows again and adds
  // to the same coverage.
  for (int32_t first = front; first < back; first += 8) {
    const int32_t n = (std::min)(8, back - first);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(n);
    // A row of 4000 pixels with 8 channels takes 32000 bytes, so a band has 262144 / 32000 = 8
    // rows. The clamp gives at least one row when a row is larger than the band size, and no more
    // than the image has.
    const int32_t band = static_cast<int32_t>(
        std::clamp<size_t>(kBandBytes / rowBytes, 1, static_cast<size_t>(height)));
    auto* buffer = static_cast<uint8_t*>(getScratchBuffer(rowBytes * band, 0));
    if (buffer == nullptr || rowBytes > static_cast<size_t>(INT32_MAX)) return any;
    uint32_t lanes[8] = {};
    for (int32_t top = 0; top < height; top += band) {
      const int32_t bottom = (std::min)(height, top + band);
      const HostSlice art{top + info.bounds.top,
                          info.bounds.left,
                          bottom + info.bounds.top,
                          info.bounds.right,
                          first,
                          first + n};
      const HostSlice into{0, 0, bottom - top, width, 0, n};
      HostTile tile{buffer, into, static_cast<int32_t>(rowBytes), n, {0, 1, 2, 3, 4, 5, 6, 7}};
      // A band that cannot be read adds nothing, and the following bands are still tried.
      if (sAIRaster->GetRasterTile(raster, &art, &tile, &into) != 0) continue;
      any = true;
      for (int32_t y = top; y < bottom; ++y) {
        const size_t start = static_cast<size_t>(y) * static_cast<size_t>(width);
        if (start >= coverage.size()) break;
        // The last row may fit only in part: with a width of 100 and 250 entries, row 2 starts at
        // 200 and has 50 valid pixels.
        const auto valid =
            static_cast<int32_t>((std::min)(coverage.size() - start, static_cast<size_t>(width)));
        const uint8_t* row = buffer + static_cast<size_t>(y - top) * rowBytes;
        // A row of 70000 pixels is summed as runs of 65536 and 4464, and the lanes are emptied
        // after each so that they cannot overflow.
        for (int32_t x = 0; x < valid; x += kRunPixels) {
          const int32_t count = (std::min)(kRunPixels, valid - x);
          sumRunOf(n, row + static_cast<size_t>(x) * n, coverage.data() + start + x, count, lanes);
          for (int32_t k = 0; k < n; ++k) {
            // Totals are 64-bit and indexed from `front`, so a single channel lands in entry 0.
            // They are added to what is there, so the caller sets the starting values.
            sums[first - front + k] += lanes[k];
            lanes[k] = 0;
          }
        }
      }
    }
  }
  return any;
}

}  // namespace

// `sum` and `coverage` are added to and not reset, so calls for several channels or images can
// build on each other.
bool accumulateRasterChannel(HostArtHandle raster, int32_t channel, const HostRasterRecord& info,
                             std::span<uint16_t> coverage, uint64_t& sum) {
  return sumChannels(raster, info, channel, channel + 1, coverage, &sum);
}

bool accumulateRasterChannels(HostArtHandle raster, const HostRasterRecord& info,
                              std::span<uint16_t> coverage, std::span<uint64_t> sums) {
  const int32_t channels = info.bitsPerPixel / 8;
  // One sum is needed for each channel of the pixel, an alpha included; a shorter span is refused
  // before anything is read, which keeps sumChannels from writing past its end.
  if (channels <= 0 || sums.size() < static_cast<size_t>(channels)) return false;
  return sumChannels(raster, info, 0, channels, coverage, sums.data());
}

bool mapRasterChannel(HostArtHandle raster, int32_t channel, const HostRasterRecord& info,
                      std::span<const uint8_t, 256> table) {
  return eachTile(raster, channel, info, true,
                  [table](uint8_t* bytes, size_t count, const CoverageTile&, bool&) {
                    // The table has an entry for each value a byte can take, so the lookup needs
                    // no range check. The tile is written back even when the table changes
                    // nothing.
                    for (size_t i = 0; i < count; ++i) bytes[i] = table[bytes[i]];
                    return true;
                  });
}

}  // namespace huefinder
