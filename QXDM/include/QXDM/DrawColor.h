// The normalised colour with which the dialog manager paints: alpha, red, green and
// blue, each clamped into 0..1 when the colour is made.
#pragma once

struct DrawColor {
  double alpha = 0, red = 0, green = 0, blue = 0;

  DrawColor() = default;
  DrawColor(double a, double r, double g, double b)
      : alpha(clamp(a)), red(clamp(r)), green(clamp(g)), blue(clamp(b)) {}

  // (1 - f) * a + f * b per component, f clamped into 0..1, the result clamped.
  static DrawColor blend(const DrawColor& a, const DrawColor& b, double factor) {
    double f = clamp(factor);
    return DrawColor((1 - f) * a.alpha + f * b.alpha, (1 - f) * a.red + f * b.red,
                     (1 - f) * a.green + f * b.green, (1 - f) * a.blue + f * b.blue);
  }

  static double clamp(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
};
