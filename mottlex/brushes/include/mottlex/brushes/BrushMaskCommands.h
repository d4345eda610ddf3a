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

namespace mottlex {

// The Texture Brush's commands on the masks of its targets (collectTargetTextures): remove
// them; fill with the base value or invert (a target without a mask gets one over its art,
// all 255, first); copy the first visible effect's mask of the selection (true when one was
// found: "Paste Mask" needs it); paste it onto every target, scaled to the target's size.
void removeTextureBrushMasks(const BrushSettings& brush);
void resetOrInvertTextureBrushMasks(const BrushSettings& brush, bool invert);
bool copyTextureBrushMask();
void pasteTextureBrushMask(const BrushSettings& brush);

}  // namespace mottlex
