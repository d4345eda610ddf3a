// Why a Texture Brush stroke shows nothing: a texture blended in a mode that keeps black as
// black, over art whose every fill is black, looks the same whatever its mask holds. The
// brush says so beside the cursor and in the host's log once the stroke is written.
#pragma once

#include <cstdint>
#include <string>

#include "host/ArtSuites.h"
#include "host/PaintRecords.h"

namespace mottlex {

// Whether a texture blended in `mode` (0-15, the host's order) over black leaves black:
// Multiply, Overlay, Soft Light, Color Dodge, Color Burn, Darken, Hue, Saturation and Color.
bool blendModeKeepsBlack(int32_t mode);
// Whether a fill colour is full black: grey ink 1, RGB 0, 0, 0 or CMYK black ink 1 (any
// other kind, a pattern, a gradient or a custom colour: false).
bool isBlackFill(const HostColor& color);
// Whether the art has a painted fill and every painted fill of it (a group's leaves) is
// black (strokes lie above the texture and never show it); art that is no path: false.
bool artIsAllBlack(HostArtHandle art);
// The notice for a texture of `mode` over black art ("" when the mode shows on black).
std::string hiddenTextureNotice(int32_t mode);

}  // namespace mottlex
