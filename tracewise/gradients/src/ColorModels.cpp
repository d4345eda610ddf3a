/*
 * Converts colours between red, green and blue components and hue in degrees with saturation and
 * brightness.
 */
#include "tracewise/gradients/ColorModels.h"

#include <algorithm>
#include <cmath>

namespace tracewise {

void hsbToRgb(double hue, double saturation, double brightness, double rgb[3]) {
  // The double fmod brings negative hues into 0 to 360: -30 becomes 330, so h is 5.5, sector 5 and
  // f 0.5.
  const double h = std::fmod(std::fmod(hue, 360) + 360, 360) / 60;
  const int sector = static_cast<int>(std::floor(h)) % 6;
  const double f = h - std::floor(h);
  const double v = brightness, p = v * (1 - saturation), q = v * (1 - saturation * f),
               t = v * (1 - saturation * (1 - f));
  const double table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  for (int i = 0; i < 3; ++i) rgb[i] = table[sector][i];
}

void rgbToHsb(double red, double green, double blue, double& hue, double& saturation,
              double& brightness) {
  const double high = (std::max)({red, green, blue}), low = (std::min)({red, green, blue});
  const double delta = high - low;
  double sector = 0;
  if (delta != 0) {
    // fmod keeps the dividend's sign, so this is negative when blue exceeds green. Red 1, green 0,
    // blue 0.5 gives -0.5, hence -30 degrees, which the later correction turns into 330.
    if (high == red) sector = std::fmod((green - blue) / delta, 6.0);
    else if (high == green) sector = (blue - red) / delta + 2;
    else sector = (red - green) / delta + 4;
  }
  hue = sector * 60;
  if (hue < 0) hue += 360;
  saturation = high == 0 ? 0 : delta / high;
  brightness = high;
}

}  // namespace tracewise
