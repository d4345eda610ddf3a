// Which art the brushes paint into directly: selected raster art of one 8-bit grey channel
// whose matrix neither turns nor skews it and scales both ways alike.
#pragma once

#include "host/DocumentTypes.h"
#include "host/RasterSuites.h"

namespace mottlex {

// One 8-bit grey channel, b = c = 0 and a = d finite and above 0 (a scale of 0 would give a
// stroke buffer of infinite resolution).
bool isConvertibleGreyRaster(const HostRasterRecord& record, const HostRealMatrix& matrix);

}  // namespace mottlex
