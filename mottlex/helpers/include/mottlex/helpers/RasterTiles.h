// One 8-bit plane of raster art moved in and out of a module buffer: the first channel of
// the pixel rectangle a raster record's bounds give, rows top to bottom, one byte a pixel.
#pragma once

#include <cstdint>

#include "host/RasterSuites.h"

namespace mottlex {

// Reads the plane into `buffer` (width x height bytes); with `invert` every byte becomes
// 255 - v. False on a host error.
bool readRasterTile(HostArtHandle raster, const HostRasterRecord& record, uint8_t* buffer,
                    bool invert);
// Writes `buffer` into the plane; the host's result.
HostErr writeRasterTile(HostArtHandle raster, const HostRasterRecord& record,
                        const uint8_t* buffer);

}  // namespace mottlex
