// Raster art of a given space whose pixels a test writes itself, through the raster suite.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/RasterSuites.h"
#include "plugin_base/ProductSuites.h"

namespace adjusttest {

// Gives the raster a record of w x h pixels of the space and fills pixel (x, y) with
// pixel(x, y, bytes) (the host's bytes in stored order).
template <class Pixel>
void fillRaster(HostArtHandle r, int32_t w, int32_t h, int16_t space, int16_t bytes, Pixel pixel) {
  const HostRasterRecord record{
      0, {0, 0, w, h}, w * bytes, space, static_cast<int16_t>(bytes * 8), space};
  EXPECT_EQ(sAIRaster->SetRasterInfo(r, &record), 0);
  std::vector<uint8_t> data(static_cast<size_t>(w) * h * bytes);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) pixel(x, y, &data[(static_cast<size_t>(y) * w + x) * bytes]);
  const HostSlice slice{0, 0, h, w, 0, bytes};
  HostTile tile{data.data(), slice, w * bytes, bytes, {0, 1, 2, 3, 4, 5, 6, 7}};
  EXPECT_EQ(sAIRaster->SetRasterTile(r, &slice, &tile, &slice), 0);
}

}  // namespace adjusttest
