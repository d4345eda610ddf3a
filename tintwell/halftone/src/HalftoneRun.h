// What the generator's steps share between Halftone.cpp and HalftoneGeneration.cpp: the
// channel handed to the layout and two walks over art.
#pragma once

#include <vector>

#include "tintwell/halftone/Halftone.h"

namespace tintwell {

// One channel handed to the layout: its tone plane over the raster's bounds, the screen,
// the paint and the group that receives the dots.
struct SHalftone::Channel {
  TonePlane plane;
  HalftoneBounds bounds;
  HalftonePoint origin, offset;
  double angle = 0;  // degrees
  HostColor paint{};
  HostArtHandle group = nullptr;
  bool edgeRun = false;
  SampledPlanes sampled;  // a Sampled run's colour planes
};

namespace halftoneart {

// Normal blending at full opacity, unless the art is hidden; false for hidden art.
bool opaqueUnlessHidden(HostArtHandle art);
// Every art below the art.
void collectMembers(HostArtHandle art, std::vector<HostArtHandle>& out);

}  // namespace halftoneart

}  // namespace tintwell
