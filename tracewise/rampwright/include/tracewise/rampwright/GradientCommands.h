// One Rampwright command on one art object: its focus fill's and focus stroke's gradient
// paints edited as they look on the artboard (the geometry) or given new gradients (the
// stops), then written back to the art.
#pragma once

#include <cstdint>
#include <random>

#include "host/ArtSuites.h"
#include "host/PaintRecords.h"
#include "tracewise/gradient_foundry/SelectionScan.h"
#include "tracewise/rampwright/GradientGeometry.h"
#include "tracewise/rampwright/GradientStops.h"

namespace tracewise {

// What a command run shares over its art objects: the panel's state and the plug-in's
// shared generator; the gradient map is emptied before and after the run.
struct GradientCommandRun {
  GradientCommandRun(RampwrightState& s, std::mt19937& r)
      : state(s), random(r), map(s.gradientMap) {
    map.clear();
  }
  ~GradientCommandRun() { map.clear(); }
  GradientCommandRun(const GradientCommandRun&) = delete;
  GradientCommandRun& operator=(const GradientCommandRun&) = delete;

  RampwrightState& state;
  std::mt19937& random;
  GradientMap map;
};

// The state's shown values as a command applies them.
GeometryValues geometryValuesOf(const RampwrightState& state);

// Edits the paints that take part (a switch set, the paint painted and a gradient; the fill
// first) and writes the art's path style. A paint to be given the smallest legal length
// gets it and the other paint keeps its length; a new aspect ratio is written into the
// radial paint's matrix, whose second column the host reads it from.
void applyGradientCommand(GradientCommandRun& run, HostArtHandle art, int32_t command, bool fill,
                          bool stroke);

bool isRadialGradient(HostGradientHandle gradient);

// An art's path style with the paint data its art style reports (preset to the largest
// finite double) and the host's advanced-fill answer.
struct ArtPaints {
  HostPathStyle style{};
  HostArtStylePaintData data{};
  bool advancedFill = false;
};
// False when the art has no art style or either read fails.
bool readArtPaints(HostArtHandle art, ArtPaints& out);
// A paint's aspect ratio and length factor from its four reals: 1 for one not reported.
double paintAspectRatio(const double (&half)[4]);
double paintLengthFactor(const double (&half)[4]);

}  // namespace tracewise
