/*
 * Paints the frames of a small animation into a pixel buffer: an orange band over which a white
 * glyph runs to the right and back to the left. No state is kept here; the caller holds the
 * position, moves it on with advanceStripPosition and passes it to drawStripFrame. Each frame
 * fills the band anew before the glyph is blended in, which wipes out the glyph of the frame
 * before.
 */
#include "scatterly/engine/PreviewStrip.h"

#include <cmath>

namespace scatterly {
namespace {

constexpr int32_t kBytesPerPixel = 4;
// The band's colour bytes (blue, green, red, alpha): opaque orange.
constexpr uint8_t kBand[kBytesPerPixel] = {0x00, 0x53, 0xFF, 0xFF};
// Where the glyph turns back: positions from here on run leftwards.
constexpr int32_t kTurn = 188;
// Twice 187, the last column before the turn, so the way back joins without a jump: position 187
// is column 187 and position 188 is column 186.
constexpr int32_t kMirror = 374;

// The glyph: a die between two chevrons, coverage 0..255 row by row (drawn at four by four
// samples a pixel).
constexpr uint8_t kGlyph[kStripGlyphHeight][kStripGlyphWidth] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 143, 239, 255, 255, 255, 255, 255,
     255, 255, 255, 255, 239, 143, 0, 0, 0, 0, 0,   0,   0,   0,   0,   0},
    {0,   0,   0,   0,   0,   0,   0,   0, 0, 143, 255, 191, 128, 128, 128, 128, 128,
     128, 128, 128, 128, 191, 255, 143, 0, 0, 0,   0,   0,   0,   0,   0,   0},
    {0, 0, 0, 0, 0, 0,   0,   0, 0, 239, 191, 0, 32, 64, 0, 0, 0,
     0, 0, 0, 0, 0, 191, 239, 0, 0, 0,   0,   0, 0,  0,  0, 0},
    {0, 0, 0, 0, 16, 128, 0,   0, 0, 255, 128, 32, 239, 255, 159, 0, 0,
     0, 0, 0, 0, 0,  128, 255, 0, 0, 0,   128, 16, 0,   0,   0,   0},
    {0, 0, 0, 16, 207, 207, 0,   0, 0, 255, 128, 64,  255, 255, 223, 0, 0,
     0, 0, 0, 0,  0,   128, 255, 0, 0, 0,   207, 207, 16,  0,   0,   0},
    {0, 0, 0, 207, 207, 16,  0,   0, 0, 255, 128, 0,   159, 223, 96, 0, 0,
     0, 0, 0, 0,   0,   128, 255, 0, 0, 0,   16,  207, 207, 0,   0,  0},
    {0,   0, 0, 207, 16, 0,   0,   0, 0, 255, 128, 0,  0,   0, 0, 175, 255,
     175, 0, 0, 0,   0,  128, 255, 0, 0, 0,   0,   16, 207, 0, 0, 0},
    {0,   0, 0, 32, 0, 0,   0,   0, 0, 255, 128, 0, 0,  0, 0, 255, 255,
     255, 0, 0, 0,  0, 128, 255, 0, 0, 0,   0,   0, 32, 0, 0, 0},
    {0,   0, 0, 207, 16, 0,   0,   0, 0, 255, 128, 0,  0,   0, 0, 175, 255,
     175, 0, 0, 0,   0,  128, 255, 0, 0, 0,   0,   16, 207, 0, 0, 0},
    {0, 0,  0,   207, 207, 16,  0,   0, 0, 255, 128, 0,   0,   0, 0, 0, 0,
     0, 96, 223, 159, 0,   128, 255, 0, 0, 0,   16,  207, 207, 0, 0, 0},
    {0, 0,   0,   16,  207, 207, 0,   0, 0, 255, 128, 0,   0,  0, 0, 0, 0,
     0, 223, 255, 255, 64,  128, 255, 0, 0, 0,   207, 207, 16, 0, 0, 0},
    {0, 0,   0,   0,   16, 128, 0,   0, 0, 255, 128, 0,  0, 0, 0, 0, 0,
     0, 159, 255, 239, 32, 128, 255, 0, 0, 0,   128, 16, 0, 0, 0, 0},
    {0, 0, 0,  0,  0, 0,   0,   0, 0, 239, 191, 0, 0, 0, 0, 0, 0,
     0, 0, 64, 32, 0, 191, 239, 0, 0, 0,   0,   0, 0, 0, 0, 0},
    {0,   0,   0,   0,   0,   0,   0,   0, 0, 143, 255, 191, 128, 128, 128, 128, 128,
     128, 128, 128, 128, 191, 255, 143, 0, 0, 0,   0,   0,   0,   0,   0,   0},
    {0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 143, 239, 255, 255, 255, 255, 255,
     255, 255, 255, 255, 239, 143, 0, 0, 0, 0, 0,   0,   0,   0,   0,   0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

// Moves two positions at a time and starts over at 1 past the end, so a run begun at 1 stays on
// odd positions.
int32_t advanceStripPosition(int32_t position) {
  const int32_t next = position + 2;
  return next > kStripLastPosition ? 1 : next;
}

// Folds the position into a column: 100 stays 100, while 200 lies on the way back and gives 174.
int32_t stripGlyphColumn(int32_t position) {
  return position < kTurn ? position : kMirror - position;
}

// Points outside the glyph count as uncovered, so a caller may ask for any coordinates.
uint8_t stripGlyphCoverage(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= kStripGlyphWidth || y >= kStripGlyphHeight) return 0;
  return kGlyph[y][x];
}

// The buffer must hold kStripWidth times kStripHeight pixels of four bytes, with no padding
// between rows. The band leaves out the outermost pixel on each side, so a border painted there by
// the caller is not overwritten by the fill.
void drawStripFrame(uint8_t* pixels, int32_t position) {
  for (int32_t y = 1; y < kStripHeight - 1; ++y)
    for (int32_t x = 1; x < kStripWidth - 1; ++x)
      for (int32_t k = 0; k < kBytesPerPixel; ++k)
        pixels[(y * kStripWidth + x) * kBytesPerPixel + k] = kBand[k];
  const int32_t left = stripGlyphColumn(position);
  for (int32_t gy = 0; gy < kStripGlyphHeight; ++gy)
    for (int32_t gx = 0; gx < kStripGlyphWidth; ++gx) {
      const uint8_t a = kGlyph[gy][gx];
      // Only x is clipped to the strip; the glyph's rows must fit into its height at
      // kStripGlyphTop.
      const int32_t x = left + gx, y = kStripGlyphTop + gy;
      if (a == 0 || x < 0 || x >= kStripWidth) continue;
      uint8_t* p = pixels + (y * kStripWidth + x) * kBytesPerPixel;
      // Shrinks each colour's distance to white by the coverage and leaves the alpha byte alone.
      // For green 83 and coverage 128, the distance 172 becomes 86, which gives 169.
      for (int32_t k = 0; k < 3; ++k)
        p[k] = a == 255 ? 255
                        : static_cast<uint8_t>(
                              255 - std::lround((255 - p[k]) * (1 - static_cast<double>(a) / 255)));
    }
}

}  // namespace scatterly
