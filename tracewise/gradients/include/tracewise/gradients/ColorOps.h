// What the gradients ask of a colour record beyond the shared operations: equality as the
// stops compare colours, the 16-bit colour a stop is drawn with, and labels in whole
// percentages.
#pragma once

#include <cstdint>

#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

// A custom colour: the same handle and tints within 0.00005. Otherwise the same kind and:
// grey and four-colour values within 0.00005, three-colour components equal at 8 bits
// (x 255, rounded), none always, pattern and gradient by their handle.
bool colorsEqual(const ColorRecord& a, const ColorRecord& b);

// The colour to draw: a process colour's own; a colour known only by name (the marker 1) its
// process values lightened by the tint; a document custom colour at its tint. False for a
// colour of no RGB form.
bool toDisplayRGB16(const ColorRecord& colour, uint16_t rgb[3]);

// "K=%d", "C=%d M=%d Y=%d K=%d" (values x 100, rounded) and "R=%d G=%d B=%d"; gradients and
// patterns by their name.
void updateIntegerLabel(ColorRecord& colour);

// The swatch name of a tinted custom colour: its name, " [", the tint in percent, "%]".
inline void formatSwatchNameWithTint(const ColorRecord& colour, char16_t* out256) {
  pluginbase::formatTintSuffix(colour, out256);
}

}  // namespace tracewise
