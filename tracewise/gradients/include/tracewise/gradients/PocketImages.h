// The Gradient Foundry's small images drawn pixel by pixel: the frame of the colour sliders'
// backgrounds and the pockets' thumbnails with their stop marks. Pixels are four bytes,
// blue, green, red, alpha; `ui` is the interface colour's grey (255 on a dark interface, 0 on
// a light one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "tracewise/gradients/GradientModel.h"
#include "tracewise/gradients/TwisterReals.h"

namespace tracewise {

struct ImagePixels {
  uint8_t* rows = nullptr;
  size_t stride = 0;  // bytes from one row to the next
  int32_t width = 0, height = 0;
};

// Composites (r, g, b) at alpha `a` (never 0) over the pixel, in 8-bit integers.
void blendPixel(uint8_t* pixel, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// The dither's reals of 0..1 handed out a block at a time: `fill(out, n)` writes the next n
// draws, in the order they are drawn. One call a block instead of one a draw.
using DrawBlock = std::function<void(double* out, size_t n)>;

// A block of draws from a source of one real a call (the same reals in the same order).
DrawBlock drawsOf(const std::function<double()>& random);

// A block of draws straight from a random engine and a distribution of reals (typically a
// Twister and a uniform distribution over 0..1): the same reals as calling
// `distribution(engine)` once a draw, without a call through a function object each.
template <class Engine, class Distribution>
DrawBlock drawsFrom(Engine& engine, Distribution& distribution) {
  return [&engine, &distribution](double* out, size_t n) {
    for (size_t i = 0; i < n; ++i) out[i] = distribution(engine);
  };
}
// The same for the usual pair, a 32-bit Twister and a uniform distribution of doubles: the
// reals are made a block at a time without the distribution's per-draw set-up (see
// TwisterReals.h), equal to the distribution's draw for draw.
inline DrawBlock drawsFrom(std::mt19937& engine,
                           std::uniform_real_distribution<double>& distribution) {
  return [&engine, &distribution](double* out, size_t n) {
    drawUniformReals(engine, distribution.a(), distribution.b(), out, n);
  };
}
// The same from a block copy of the engine kept over many pictures (see TwisterBlocks).
inline DrawBlock drawsFrom(TwisterBlocks& words,
                           std::uniform_real_distribution<double>& distribution) {
  return [&words, &distribution](double* out, size_t n) {
    drawUniformReals(words, distribution.a(), distribution.b(), out, n);
  };
}

// A slider background (107 x 13): cleared, with the frame of columns 3..104, rows 0..5.
void drawSliderFrame(const ImagePixels& image, uint8_t ui);
// An empty pocket (106 x 22): cleared, with the band's frame in black.
void clearPocketThumbnail(const ImagePixels& image);
// A pocket's gradient as 100 dithered samples in the band (`random` gives reals in 0..1,
// three a pixel), and its stops' and midpoints' marks into `marks`. A gradient without
// stops gives the empty thumbnail and no marks.
void renderPocketThumbnail(const ImagePixels& thumbnail, const ImagePixels& marks,
                           const GradientModel& model, const std::function<double()>& random,
                           uint8_t ui);
void renderPocketThumbnail(const ImagePixels& thumbnail, const ImagePixels& marks,
                           const GradientModel& model, const DrawBlock& draws, uint8_t ui);

// A preview strip of the gradient (linear, or radial for type 1) inside a one-pixel frame of
// grey 0x1A; with `dither`, each inner pixel's channels move by trunc(u x 192 - 96) of 16 bits
// (three draws of `random` a pixel). A model of fewer than two stops leaves the image as it is.
void renderGradientPreview(const ImagePixels& image, const GradientModel& model,
                           const std::function<double()>& random, bool dither);
void renderGradientPreview(const ImagePixels& image, const GradientModel& model,
                           const DrawBlock& draws, bool dither);

}  // namespace tracewise

namespace tracewise {

// What the stop colour editor's slider ramps read: its colour model (0 grey, 1 RGB, 2 HSB,
// 3 HSLuv, 4 CMYK, 5 tint), the current colour's four components 0..1 (hue / 360 for HSB and
// HSLuv), the custom colour at full ink as 16-bit RGB for the tint ramp, and the host's
// CMYK to RGB conversion.
struct SliderRampInput {
  int32_t model = 1;
  double values[4] = {0, 0, 0, 0};
  uint16_t tintRGB16[3] = {0, 0, 0};
  std::function<void(const double cmyk[4], double rgb[3])> cmykToRgb;
};

// The ramp of one component row inside its slider frame (107 x 13): 100 pixels from column 4
// of row 1, each the colour with that component at (j + 1) / 100, copied to rows 2 to 4. A
// component the model does not have leaves the image as it is.
void renderChannelSliderRamp(const ImagePixels& image, const SliderRampInput& input, int component);

}  // namespace tracewise

namespace tracewise {

// A swatch-grid entry as its chip shows it: the colour as 16-bit RGB, and whether it is a
// custom (global) colour and a spot colour.
struct SwatchChip {
  uint16_t rgb16[3] = {0, 0, 0};
  bool custom = false, spot = false;
};

// The 13 x 13 chip at pixel (x, y): the colour, a custom colour with a white corner
// triangle under a black edge, a spot colour with a black dot in it.
void drawSwatchChip(const ImagePixels& image, int32_t x, int32_t y, const SwatchChip& chip);
// The chip of a swatch being dragged: the 13 x 13 image (row stride 13 pixels) holds the
// chip alone.
inline constexpr int32_t kDragChipSize = 13;
void renderDragChip(const ImagePixels& image, const SwatchChip& chip);
// The swatch grid (198 x 44, 14 chips a row, three rows) from entry scrollRow x 14 on, and
// the disabled grid's cover of the same cells (grey 66 on a dark interface, 220 on a light
// one, at alpha 191).
void renderSwatchGrid(const ImagePixels& grid, const ImagePixels& disabled,
                      const std::vector<SwatchChip>& entries, size_t scrollRow, bool darkUI);

}  // namespace tracewise
