// Shifting a colour's hue, saturation and lightness by slider amounts in the HSL model:
// hue in degrees (-180..180), saturation and lightness in percent (-100..100). Grey, and a
// four-colour colour of black ink alone in a CMYK document, take only the lightness, as
// more or less ink; every other colour is worked as RGB and comes back as three-colour.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

// The colour as three-colour components: RGB copied, a custom colour by its 16-bit RGB,
// any other kind converted by the host; false when it has no RGB form.
bool toThreeColor(const ColorRecord& colour, double rgb[3]);

// `documentColorModel`: 1 RGB, 2 CMYK. Only kind and components change. With `useHsluv`
// (the plug-in's "GFUseHSLuv" switch) the colour is worked in HSLuv: hue plus the change,
// wrapped into 0..360; saturation and lightness moved by the change in percent of the way
// toward 100 (positive) or 0 (negative); back to RGB clamped to 0..1.
void adjustColorHsl(ColorRecord& colour, int32_t hue, int32_t saturation, int32_t lightness,
                    int32_t documentColorModel, bool useHsluv = false);

// The same HSL shift over `count` colours of packed three-colour components (r, g, b, r, g,
// b, ...) in place: for each colour the very numbers `adjustColorHsl` gives a three-colour
// record, worked without a record, so that many colours go at the speed of the arithmetic.
void adjustRgbColorsHsl(double* rgb, size_t count, int32_t hue, int32_t saturation,
                        int32_t lightness);
// The same from `source` into `target` (the same row, or rows that do not overlap).
void adjustRgbColorsHsl(const double* source, double* target, size_t count, int32_t hue,
                        int32_t saturation, int32_t lightness);

}  // namespace tracewise
