// HSV to RGB by the textbook sector index and fraction: the second method that colour tests
// check the randomiser's HSB conversions against.
#pragma once

#include <algorithm>
#include <cmath>

namespace qxtest {

// Hue in degrees (clamped to 0..360, 360 the same as 0), saturation and value 0..1.
inline void hsvToRgbOracle(double h, double s, double v, double out[3]) {
  h = std::fmod(std::clamp(h, 0.0, 360.0), 360.0) / 60;
  const int i = static_cast<int>(std::floor(h)) % 6;
  const double f = h - std::floor(h);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  const double table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  for (int k = 0; k < 3; ++k) out[k] = table[i][k];
}

}  // namespace qxtest
