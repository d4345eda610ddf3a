// HSLuv: CIE LCh(uv) under the D65 white with the chroma given as a percentage of the
// largest chroma that stays inside the sRGB gamut at that lightness and hue. Hue in degrees
// [0, 360), saturation and lightness 0..100; RGB components are sRGB-encoded 0..1. Written
// here from that definition (no system package carries it): the matrices from the sRGB
// primaries and D65, the gamut's bounds solved per channel.
#pragma once

namespace qxshared {

struct Hsluv {
  double hue, saturation, lightness;
};

Hsluv rgbToHsluv(double red, double green, double blue);
// Components may fall a little outside 0..1 for lightness or saturation beyond the gamut.
void hsluvToRgb(const Hsluv& hsluv, double rgb[3]);

}  // namespace qxshared
