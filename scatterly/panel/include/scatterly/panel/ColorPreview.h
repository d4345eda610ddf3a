// The colour section's preview strip (item 99): 22 colour cells a band, painted into the
// panel's 222 x 32 image (four bytes a pixel, blue, green, red, alpha). The list method and
// the range method with every component on show three bands of new random colours; the
// range method with a component off shows where the colours start (the selection's
// colours, or placeholders when nothing was sampled) above the same colours with the
// enabled components drawn anew.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/PaintRecords.h"
#include "scatterly/panel/ColorRamps.h"

namespace scatterly {
struct KindSettings;
class RandomDraws;
}  // namespace scatterly

namespace scatterly::panel {

inline constexpr int32_t kPreviewWidth = 222, kPreviewHeight = 32;
inline constexpr int32_t kPreviewCell = 10;

// The preview's colours and how they came: sampled from the selection or placeholders;
// whether the one orange that starts the strip's animation is the whole list.
struct ColorPreviewState {
  std::array<Rgb, kPreviewColors> colors{};
  bool sampled = false;
  bool animation = false;
};

// Hue in degrees 0..360, saturation and brightness 0..1 of an RGB triple.
Hsv rgbToHsv(const Rgb& rgb);

// Whether the record's list is exactly the orange (255, 83, 0) that starts the animation.
bool startsPreviewAnimation(const KindSettings& settings);

// Paints the image for the record; `cmykDocument` sends range colours and placeholders
// through CMYK so that they show what the document can hold. Rows 0 and 31 and the outer
// columns of the colour rows are left as they are.
void paintColorPreview(const KindSettings& settings, ColorPreviewState& state, RandomDraws& draws,
                       bool cmykDocument, uint8_t* pixels, size_t stride);

// The stops of a gradient's colours, in stop order (the host's gradient suite).
using GradientStops = std::function<std::vector<HostColor>(const HostColor& gradient)>;

// Takes up to 22 colours of the selection for the preview: patterns skipped, a gradient's
// stops each, whites only when the record affects whites, after the first only RGB colours
// at least 0.005 away from every one taken; they fill the 22 slots in runs. False (and not
// sampled) when none was taken.
bool sampleColorPreview(const KindSettings& settings, const std::vector<HostColor>& selection,
                        const GradientStops& stops, ColorPreviewState& state);

}  // namespace scatterly::panel
