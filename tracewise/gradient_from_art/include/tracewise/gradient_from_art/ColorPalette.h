// The sampled gradient laid out in the document as a colour palette: a white backdrop, and
// for each stop a swatch of its colour with an 8 pt label of its name and hexadecimal value,
// white on dark swatches, all in one group on top of the current layer (or of a new layer
// above it when the insertion point cannot be edited).
#pragma once

#include <string>

#include "host/ArtSuites.h"
#include "host/TextEngineSuites.h"
#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

// The host suites the palette needs beyond the art, path and path style suites.
struct PaletteSuites {
  const HostLayerSuite* layers = nullptr;
  const HostTextFrameSuite* frames = nullptr;
  const HostATETextRangeSuite* ranges = nullptr;
  const HostATECharFeaturesSuite* features = nullptr;
  const HostTextEnginePaintSuite* paint = nullptr;
  const HostATEApplicationPaintSuite* paints = nullptr;
};

// A stop's label: its colour's name, then "\nHex: rrggbb" of the colour in RGB.
std::u16string paletteLabel(const ColorRecord& colour);

// The colour's lightness for the label rule (0 black, 1 white).
double paletteLightness(const ColorRecord& colour);

// Builds the palette of the gradient's stops centred on (centreX, centreY); the group made,
// or the host's error of the step that failed (what was made so far stays).
HostErr createColorPalette(const PaletteSuites& suites, const GradientModel& gradient,
                           double centreX, double centreY, HostArtHandle* group);

}  // namespace tracewise
