// Scaling 8-bit rasters (rows from the top, each right after the previous one) of one or
// four channels to another pixel size. The arithmetic is single precision with positions
// accumulated by repeated addition and sums truncated as they grow: the same input gives
// the same bytes everywhere, which the stored brush masks and the library rely on.
#pragma once

#include <cstdint>

namespace mottlex {

// Copy for equal sizes, bilinear when either direction grows, else the area average.
void resampleGray(uint8_t* dst, int32_t dstWidth, int32_t dstHeight, const uint8_t* src,
                  int32_t srcWidth, int32_t srcHeight);
// The pixels [x, x + width) x [y, y + height) of what resampleGray makes, as rows of width
// pixels: the same bytes as the whole image's, for work that follows the window's size
// (and each row's and column's position, added up from the image's edge). A window that
// does not lie inside the target writes nothing.
void resampleGrayWindow(uint8_t* dst, int32_t dstWidth, int32_t dstHeight, const uint8_t* src,
                        int32_t srcWidth, int32_t srcHeight, int32_t x, int32_t y, int32_t width,
                        int32_t height);
void resampleRgba(uint8_t* dst, int32_t dstWidth, int32_t dstHeight, const uint8_t* src,
                  int32_t srcWidth, int32_t srcHeight);

// Bilinear interpolation without a half-pixel offset: target (0, 0) samples source (0, 0).
void resampleGrayBilinear(uint8_t* dst, int32_t dstWidth, int32_t dstHeight, const uint8_t* src,
                          int32_t srcWidth, int32_t srcHeight);
void resampleRgbaBilinear(uint8_t* dst, int32_t dstWidth, int32_t dstHeight, const uint8_t* src,
                          int32_t srcWidth, int32_t srcHeight);
// The average of the source rectangle each target pixel covers, partial rows and columns
// weighted, divided by the nominal area.
void resampleGrayAreaAverage(uint8_t* dst, int32_t dstWidth, int32_t dstHeight, const uint8_t* src,
                             int32_t srcWidth, int32_t srcHeight);
void resampleRgbaAreaAverage(uint8_t* dst, int32_t dstWidth, int32_t dstHeight, const uint8_t* src,
                             int32_t srcWidth, int32_t srcHeight);

}  // namespace mottlex
