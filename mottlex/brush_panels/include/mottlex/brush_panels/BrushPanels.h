// The Opacity Brush and Texture Brush panels: twins showing their brush's settings (size on
// a logarithmic slider, hardness, opacity, noise, roundness, angle, the pen controls), the
// Base Opacity with Reset Mask and the invert button, and a flyout menu of the mask
// commands, compact/expand and the brush's preferences. The Texture Brush's panel also
// chooses the texture effects it paints ("Target Texture"). While the brush's tool is not
// selected a panel shows only a line that selects it.
#pragma once

#include <string>

#include "QXDM/ADMTypes.h"
#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {

namespace brushitem {
inline constexpr int32_t kReadout = 1, kSizeSlider = 3, kSize = 4, kHardnessSlider = 6,
                         kHardness = 7, kOpacitySlider = 9, kOpacity = 10, kNoiseSlider = 12,
                         kNoise = 13, kRoundness = 15, kAngle = 17, kSizeControl = 20,
                         kOpacityControl = 22, kRoundnessAngleControl = 24, kBaseOpacity = 26,
                         kConnector = 27, kResetMask = 28, kInvertMask = 30, kTargetLabel = 32,
                         kTargetPopup = 33, kNotice = 98, kMenu = -5;
// The line that selects the tool: 31 in the Opacity Brush panel, 34 in the Texture Brush's.
inline constexpr int32_t kOpacitySelectLine = 31, kTextureSelectLine = 34;
}  // namespace brushitem

inline constexpr int32_t kOpacityBrushMenu = 700, kTextureBrushMenu = 701;
// What item 98 says while the plug-in is disabled (the core plug-in is missing).
inline constexpr const char* kDisabledNotice =
    "Needs QX Hub: install or enable it and restart to use this brush";

// The panel of the Opacity Brush (true) or the Texture Brush; null while it does not exist.
ADMDialogRef brushPanel(bool opacityBrush);

// Shows the controls (the tool selected) or the select-tool line, and the mask buttons'
// enabling.
void enableBrushPanel(bool opacityBrush, bool show);
void updateBrushMaskButtons(bool opacityBrush);
// Writes the brush's values into the sliders and fields (after a change elsewhere).
void refreshBrushPanelValues(bool opacityBrush);
// The document's ruler units on the size field (precision 2 for inches, centimetres, feet
// and inches, metres, yards and feet, else 1) and on the hidden readout item (4 or 3).
void setBrushPanelUnits(bool opacityBrush);
// A length in points as the panel's readout item writes it in the ruler units.
std::string setBrushPanelReadout(bool opacityBrush, double points);
// Rebuilds the Texture Brush's "Target Texture" popup from the selection.
void fillTargetTexturePopup();

void installBrushPanels(MottlexPlugin& plugin);

}  // namespace mottlex
