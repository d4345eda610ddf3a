// The Curvature Visualizer's colour scheme: up to eight colour stops with positions and
// midpoints. Stored whole (preferences and the effect's dictionary), so its byte layout
// is a file format.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QXDM/ADMProcs.h"
#include "QXDM/ADMTypes.h"
#include "host/PaintSuites.h"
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
  // The same colour's components for painting only: its equivalents in the other colour
  // models are not worked out.
  ParamColor paintAt(double x) const;
  bool differs(const GradientRamp& other) const;
  // Takes the stops of a host gradient in RGB (model 1) or CMYK (any other model); stops
  // that are not opaque are mixed toward white. A null gradient, or one of more than eight
  // stops, gives the default ramp.
  void setFromGradient(HostGradientHandle gradient, int32_t model);
};

static_assert(sizeof(GradientRamp) == 2888);
static_assert(offsetof(GradientRamp, midpoints) == 8);
static_assert(offsetof(GradientRamp, positions) == 72);
static_assert(offsetof(GradientRamp, stops) == 136);

// Draws the ramp into a 292 x 28 image of 4-byte pixels (blue, green, red, 255) with the
// given row stride.
void renderGradientRamp(const GradientRamp& ramp, uint8_t* pixels, size_t rowStride);
// Renders the ramp into a preview image of at least 292 x 28 pixels of four bytes (false,
// and the image untouched, for any other image), then redraws `previewItem` unless
// `keepItem` is set (while the colour-scheme picker is open).
bool drawGradientPreview(const GradientRamp& ramp, ADMImageRef image, ADMItemRef previewItem,
                         bool keepItem);

// Shows a colour's name in a dialog item, as its text and its tip: a gradient's name
// (" [as linear]" added for a radial one, "Default Gradient" without a gradient), else
// the label with the tint of a custom colour.
void showGradientName(ADMItemRef item, const ParamColor& colour);

}  // namespace vestora
