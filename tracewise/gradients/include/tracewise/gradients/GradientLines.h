// The selected straight stroked lines that "Build Gradient From Lines" turns into stops: each
// line's stroke colour and opacity, placed on the ramp by its midpoint's x, the leftmost at 0
// and the rightmost at 1000.
#pragma once

#include <vector>

#include "host/ArtSuites.h"
#include "host/PaintRecords.h"
#include "host/StyleSuites.h"

namespace tracewise {

struct GradientLine {
  HostArtHandle path = nullptr;
  double x = 0;  // the anchors' mid x; after collection the position 0..1000
  double top = 0;  // the higher anchor's y
  HostColor stroke{};
  double opacity = 1;  // the object's opacity times its focus stroke's
};

// Two-anchor paths without handles whose style strokes them, guides left out, sorted by x
// (then by top); a single line is listed twice. `blendStyle` gives the objects' opacity.
void collectGradientLines(const HostBlendStyleSuite* blendStyle, std::vector<GradientLine>& lines);

}  // namespace tracewise
