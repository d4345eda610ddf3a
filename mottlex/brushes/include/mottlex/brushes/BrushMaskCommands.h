// The commands on the Opacity Brush's masks that paint nothing: remove the brush rasters
// from the targeted art's opacity masks, fill them with the base value, or invert them.
#pragma once

#include "mottlex/helpers/Preferences.h"

namespace mottlex {

// Whether a targeted art has a brush raster (the mask buttons' enabling).
bool selectionHasOpacityBrushMask();
// Disposes of every "QXOBRes" raster in the targeted art's opacity masks; a mask left
// with nothing else in it is deleted. One "Remove Opacity Brush Mask" step.
void removeOpacityBrushMasks();
// Fills each targeted art's brush raster with the base value of `brush`, or inverts it;
// one "Reset Mask" or "Invert Mask" step.
void resetOrInvertOpacityBrushMasks(const BrushSettings& brush, bool invert);

}  // namespace mottlex
