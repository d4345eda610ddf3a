// The Quick Orient tool: one click turns an object back to the host's constrain angle (its
// accumulated rotation, or an image's edge direction, made equal to it); hovering shows the
// turned outline first. Alt orients to the path segment under the cursor, Shift takes the
// object's top-level group, Space adds an eighth of a turn, and a marquee over empty canvas
// turns every misoriented object it touches about its own centre.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

inline constexpr uint8_t kQuickOrientCode = 30;
inline constexpr const char* kQuickOrientUndo = "Quick Orient";
// Accumulated rotations this close to the constrain angle count as oriented.
inline constexpr double kOrientedTolerance = 0.000001;
inline constexpr int32_t kMarqueeCursor = 16035;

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
// The centre of the art's orientation bounds: the exact bounds of a path's curves, of a
// group's members, else the host's bounds.
HostRealPoint orientationCentre(HostArtHandle art);

void installQuickOrient(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
