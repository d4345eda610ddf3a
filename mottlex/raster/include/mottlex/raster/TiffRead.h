// The first image of a TIFF file, read from the caller's stream (opened "rb", at the
// file's start) into 8-bit pixels. libtiff reads the directory, decompresses strips and
// tiles (none, CCITT, LZW, Deflate, PackBits) and undoes predictor 2; the reader checks
// the file, places strips, tiles and planes and turns samples into bytes. Buffers come
// from the C allocator (free them with free); nothing is printed.
#pragma once

#include <cstdint>
#include <cstdio>

namespace mottlex {

// Layouts of decodeTiff: R G B alpha; C M Y K; C M Y K alpha; grey alpha.
namespace tifflayout {
inline constexpr int kRgba = 1, kCmyk = 2, kCmyka = 3, kGreyAlpha = 4;
}
// Formats of readTiffImage: R G B (composited over white), C M Y K, grey.
namespace tiffformat {
inline constexpr int kCmyk = 2, kRgb = 5, kGrey = 6;
}

// Null with layout 0 on failure; width and height are set once the directory is valid.
uint8_t* decodeTiff(std::FILE* stream, int* width, int* height, int* layout);
// decodeTiff's pixels in the importer's formats; null with format 0 and width and height
// -1 on failure.
uint8_t* readTiffImage(std::FILE* stream, int* width, int* height, int* format);

// One YCbCr sample triple as the reader converts it (offset 127, the luma coefficients
// given), into R, G, B.
void ycbcrToRgb(int y, int cb, int cr, double lumaRed, double lumaGreen, double lumaBlue,
                uint8_t rgb[3]);

}  // namespace mottlex
