#include "mottlex/helpers/RasterTiles.h"

#include "plugin_base/ProductSuites.h"

namespace mottlex {

namespace {

HostSlice planeOf(const HostRasterRecord& record) {
  const HostPixelRect& b = record.bounds;
  return {b.top, b.left, b.bottom, b.right, 0, 1};
}

HostTile tileOver(uint8_t* buffer, const HostSlice& slice) {
  return {buffer, slice, slice.right - slice.left, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
}

}  // namespace

bool readRasterTile(HostArtHandle raster, const HostRasterRecord& record, uint8_t* buffer,
                    bool invert) {
  if (sAIRaster == nullptr || buffer == nullptr) return false;
  const HostSlice slice = planeOf(record);
  HostTile tile = tileOver(buffer, slice);
  if (sAIRaster->GetRasterTile(raster, &slice, &tile, &slice) != 0) return false;
  if (invert) {
    const int64_t n = static_cast<int64_t>(slice.right - slice.left) * (slice.bottom - slice.top);
    for (int64_t i = 0; i < n; ++i) buffer[i] = static_cast<uint8_t>(255 - buffer[i]);
  }
  return true;
}

HostErr writeRasterTile(HostArtHandle raster, const HostRasterRecord& record,
                        const uint8_t* buffer) {
  if (sAIRaster == nullptr || buffer == nullptr) return hosterr::kBadParameter;
  const HostSlice slice = planeOf(record);
  // The host only reads the buffer of a write.
  const HostTile tile = tileOver(const_cast<uint8_t*>(buffer), slice);
  return sAIRaster->SetRasterTile(raster, &slice, &tile, &slice);
}

}  // namespace mottlex
