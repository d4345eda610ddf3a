// The Dirodava Rido Vod panel's rules that need no host: the stop count's text and its
// warning's tip area, the buttons' enabling, what each setting's change runs again, the pocket
// a save goes to, and the colour palette's layout and labels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tracewise/gradients/Pockets.h"

namespace tracewise {

// The host renders only this many stops of a gradient.
inline constexpr size_t kRenderedStopLimit = 256;

// "1 stop", "2 stops".
std::string stopCountText(size_t stops);
// True over the warning image (296..304 by 4..12 of the count item) while there are more
// stops than the host renders.
bool overStopCountWarning(size_t stops, int32_t x, int32_t y);

struct SamplingButtons {
  bool pocket = false, swatch = false, apply = false;
};
// The pocket and swatch buttons need a line of two nodes and no recalculation waiting; the
// apply button also needs selected art.
SamplingButtons samplingButtons(size_t nodes, bool pending, bool selection);

// What a changed setting runs: nothing, the sampling again from the raster held, or a new
// capture first.
enum class SamplingRedo { kNone, kResample, kRecapture };
// For panel items 5 and 8 to 12 (Fidelity, Smoothness, transparency, grey, cropping,
// node-only), with the sampled gradient's stop count; grey captures again only in an RGB
// document (the raster's type changes there).
SamplingRedo samplingRedoFor(int32_t item, size_t stops, bool rgbDocument);

// The pocket a save fills: the first empty one; when all are filled, the last one with Alt or
// when `overwriteLast` answers true, else -1 (nothing saved).
int32_t pocketForSave(const PocketArray& pockets, bool alt,
                      const std::function<bool()>& overwriteLast);

// The colour palette of n stops around a centre (points, y upwards): a white backdrop of
// 20 (n - 1) + 150 n + 40 by 140 and one 150 by 100 swatch a stop, 20 apart, with its label
// anchored 3 right and 10 below the swatch's top left corner.
struct PaletteRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};
struct ColorPaletteLayout {
  PaletteRect backdrop;
  std::vector<PaletteRect> swatches;
  std::vector<std::pair<double, double>> labels;
};
ColorPaletteLayout colorPaletteLayout(size_t stops, double centreX, double centreY);

// "\nHex: rrggbb" of an RGB colour in 0..1 (each channel x 255 truncated, modulo 256).
std::string paletteHexText(double red, double green, double blue);
// A label is white on a swatch whose grey (0 black, 1 white) is below one half.
inline bool paletteLabelIsWhite(double grey) { return grey < 0.5; }

}  // namespace tracewise
