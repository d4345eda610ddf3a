// The Curvature Visualizer's colour scheme: up to eight colour stops with positions and
// midpoints. Stored whole (preferences and the effect's dictionary), so its byte layout
// is a file format.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugin_base/ParamColor.h"

namespace vestora {

using pluginbase::ParamColor;

struct GradientRamp {
  static constexpr int kMaxStops = 8;
  // Size of the panel preview image, in pixels.
  static constexpr int kPreviewWidth = 292;
  static constexpr int kPreviewHeight = 28;

  int32_t type;  // 1 is the only type
  int32_t count;  // stops in use, 2..8
  double midpoints[kMaxStops];  // percent of the span to the next stop, 13..87
  double positions[kMaxStops];  // percent of the ramp, 0..100
  ParamColor stops[kMaxStops];

  GradientRamp();
  // Green, yellow, red at 0, 50 and 100.
  void reset();
  // Repairs a ramp read from storage; a ramp that breaks a rule becomes the default.
  void normalize();
  // Colour at a position 0..1.
  ParamColor colorAt(double x) const;
  bool differs(const GradientRamp& other) const;
};

static_assert(sizeof(GradientRamp) == 2888);
static_assert(offsetof(GradientRamp, midpoints) == 8);
static_assert(offsetof(GradientRamp, positions) == 72);
static_assert(offsetof(GradientRamp, stops) == 136);

// Draws the ramp into a 292 x 28 image of 4-byte pixels (blue, green, red, 255) with the
// given row stride.
void renderGradientRamp(const GradientRamp& ramp, uint8_t* pixels, size_t rowStride);

}  // namespace vestora
