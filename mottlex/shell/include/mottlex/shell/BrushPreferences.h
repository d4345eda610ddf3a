// The brushes' modal preferences dialogs, "Opacity Brush Preferences" (layout 16004) and
// "Texture Brush Preferences" (layout 16005): mask resolution, preview type with its GPU
// warning, the preview's drawing and erasing colours and the behaviour switches, with a
// hint line under the pointer. OK stores the values in the brush's settings; Cancel keeps
// them.
#pragma once

#include <cstdint>

#include "QXDM/ADMTypes.h"

namespace mottlex {

class MottlexPlugin;
struct BrushSettings;

inline constexpr int32_t kOpacityBrushPreferencesLayout = 16004,
                         kTextureBrushPreferencesLayout = 16005;
inline constexpr const char* kOpacityBrushPreferencesHelp =
    "mlxd2:fbeb4d06-15b9-4970-aa8b-193be9c17f55";
inline constexpr const char* kTextureBrushPreferencesHelp =
    "mlxd2:d675495f-4810-4af3-aabd-76c535da9d0b";

// The preview's annotation colours (16-bit red, green, blue) by index.
inline constexpr ADMRGBColor kBrushPreviewColors[6] = {{65535, 0, 0},     {0, 32768, 65535},
                                                       {65535, 0, 65535}, {0, 65535, 0},
                                                       {0, 0, 0},         {65535, 65535, 65535}};

// The hint of a dialog item; null when the item has none.
const char* brushPreferenceHint(bool opacityBrush, int32_t item);

// Resets the hint and runs the dialog of the Opacity Brush (true) or the Texture Brush.
void openBrushPreferences(MottlexPlugin& plugin, bool opacityBrush);

}  // namespace mottlex
