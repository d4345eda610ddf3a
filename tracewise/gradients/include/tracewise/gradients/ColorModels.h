// Hue, saturation and brightness (hue in degrees 0..360, the others 0..1) to and from RGB
// (0..1), as the stop colour editor's HSB model shows a colour.
#pragma once

namespace tracewise {

void hsbToRgb(double hue, double saturation, double brightness, double rgb[3]);
// Hue 0 for a grey; saturation 0 for black.
void rgbToHsb(double red, double green, double blue, double& hue, double& saturation,
              double& brightness);

}  // namespace tracewise
