/*
 * Accepts only 8-bit grey rasters placed without rotation or skew, at one positive, finite scale.
 */
#include "mottlex/brushes/BrushTargets.h"

#include <cmath>

namespace mottlex {

bool isConvertibleGreyRaster(const HostRasterRecord& r, const HostRealMatrix& m) {
  return r.colorSpace == hostraster::kGrey && r.bitsPerPixel == 8 && m.b == 0 && m.c == 0 &&
         m.a == m.d && std::isfinite(m.a) && m.a > 0;
}

}  // namespace mottlex
