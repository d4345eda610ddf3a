// Randomising colours: one host colour from the record's colour list or its hue,
// saturation and brightness ranges, and every fill and stroke colour of an art's style.
#pragma once

#include <vector>

#include "host/PaintRecords.h"
#include "scatterly/engine/Randomize.h"

namespace scatterly {

// An RGB triple above this in every channel is white (which the record may leave alone).
inline constexpr double kWhiteAbove = 0.999;

// Patterns and none never change; with an empty chosen list nothing changes. A colour
// randomised from the ranges comes back as RGB, whatever its kind.
void randomizeColor(HostColor& colour, const KindSettings& settings, RandomizeContext& context);
// A gradient: a new gradient of the same type whose stops are randomised in order (white
// stops copied unless whites are affected); the colour then refers to it, its placement
// unchanged.
void randomizeGradient(HostColor& colour, const KindSettings& settings, RandomizeContext& context);
// A colour of RGB equivalent `rgb` from the list or the HSB ranges (no white test).
void randomizeFromRGB(HostColor& colour, const double rgb[3], const KindSettings& settings,
                      RandomizeContext& context);

// Every fill and stroke colour of the art's style in paint-field order ("color_affect_fills",
// "color_affect_strokes"); `collected` (may be null) receives copies of the colours instead,
// and then nothing changes. Plug-in art goes through the host's colour visitor instead,
// its live effects' colours included; with both switches off it visits fills and strokes.
void randomizeArtColors(HostArtHandle art, const KindSettings& settings, RandomizeContext& context,
                        std::vector<HostColor>* collected = nullptr);

// The fill and stroke colours of each character of the range that are on and visible, as
// the record's affect switches ask.
void collectCharacterColors(HostATETextRangeRec* range, const KindSettings& settings,
                            std::vector<HostColor>& colours);
// The colours a Color run would change in the selection: the characters of the text being
// edited, else every selected art that is not a layer (text frames character by character
// with text as characters).
void collectSelectionColors(const KindSettings& settings, const RandomizeContext& context,
                            std::vector<HostColor>& colours);

// HSB of an RGB triple: hue in degrees [0, 360), saturation and brightness 0..1.
struct Hsb {
  double hue, saturation, brightness;
};
Hsb hsbOf(const double rgb[3]);

}  // namespace scatterly
