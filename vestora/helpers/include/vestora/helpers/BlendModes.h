// The host's blend modes by the number its effects store ("blnd", "blendmode"): the names
// the on-canvas lists, the Block Shadow panel and the effect catalogue show for them.
#pragma once

#include <cstdint>

namespace vestora {

inline constexpr int32_t kBlendModeCount = 16;
inline constexpr const char* kBlendModeNames[kBlendModeCount] = {
    "Normal",      "Multiply",   "Screen", "Overlay",   "Soft Light", "Hard Light",
    "Color Dodge", "Color Burn", "Darken", "Lighten",   "Difference", "Exclusion",
    "Hue",         "Saturation", "Color",  "Luminosity"};

}  // namespace vestora
