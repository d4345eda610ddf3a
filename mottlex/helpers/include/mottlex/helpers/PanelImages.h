// The pixels of the images made at start-up for the panels (four bytes a pixel, rows top
// to bottom): a white and light-grey checkerboard of 8-pixel cells behind previews, and
// the translucent strips over them.
#pragma once

#include <cstdint>

namespace mottlex {

inline constexpr int32_t kSwatchSide = 224, kStripWidth = 720, kStripHeight = 20;

// Every byte 255, except the first three of each pixel whose cell column parity differs
// from its cell row parity (bit 3 of x and of y), which get 203.
void fillCheckerboard(uint8_t* pixels, int32_t width, int32_t height);
// Every pixel value, value, value, alpha.
void fillStrip(uint8_t* pixels, int32_t width, int32_t height, uint8_t value, uint8_t alpha);

}  // namespace mottlex
