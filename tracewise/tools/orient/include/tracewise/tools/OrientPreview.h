// The outlines the orientation tools preview: the art's paths (or the corner quads of
// images and symbols, else its bounds) mapped to where a turn or a transformation puts them.
#pragma once

#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"

namespace tracewise {

// The outlines an orientation tool previews: cubics in document coordinates.
struct OrientPreview {
  std::vector<HostRealBezier> curves;
  void clear() { curves.clear(); }
};
// The art's outline turned by `radians` about `centre` appended to the preview: a path's
// (or a compound path's or group's paths') cubics, the corner quad of placed, raster and
// symbol art, else the art's bounds.
void addArtPreview(OrientPreview& preview, HostArtHandle art, const HostRealPoint& centre,
                   double radians);
// The same outline mapped by a matrix.
void addTransformedPreview(OrientPreview& preview, HostArtHandle art, const HostRealMatrix& m);
// A point mapped by a matrix (x' = a x + c y + tx, y' = b x + d y + ty).
HostRealPoint mapPoint(const HostRealMatrix& m, const HostRealPoint& p);
// The centre of the art's orientation bounds: the exact bounds of a path's curves, of a
// group's members, else the host's bounds.
HostRealPoint orientationCentre(HostArtHandle art);

}  // namespace tracewise
