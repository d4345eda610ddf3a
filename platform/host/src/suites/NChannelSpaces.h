// The N-channel colour spaces the Color Space suite hands out: each a list of inks with or
// without alpha, kept for the session and handed out again for an equal list.
#pragma once

#include <vector>

#include "host/RasterSuites.h"
#include "qxhost/RasterRecord.h"

namespace qxhost::detail {

struct NChannelSpace {
  bool alpha = false;
  std::vector<raster::Ink> inks;
  bool separation = false;  // the space of a separation raster: family hostraster::kSeparation
};

// The space behind a handle; null for any other handle (the record-code spaces).
const NChannelSpace* nChannelSpace(HostColorSpaceRef h);
// The handle of the space of these inks.
HostColorSpaceRef nChannelHandle(bool alpha, const std::vector<raster::Ink>& inks,
                                 bool separation = false);

HostErr newNChannelSpace(const HostColorant* colorants, int32_t count, HostBool alpha,
                         HostColorSpaceRef* space);
HostErr setRasterColorSpace(HostArtHandle raster, HostColorSpaceRef space);

}  // namespace qxhost::detail
