// The moving picture of the colour preview strip while the one-colour animation runs: an
// orange band with a white glyph that slides to and fro. The pixels are the strip image's
// (222 x 32, four bytes a pixel in blue, green, red, alpha order); the panel hands them over
// and redraws the item.
#pragma once

#include <cstdint>

namespace scatterly {

inline constexpr int32_t kStripWidth = 222;
inline constexpr int32_t kStripHeight = 32;
inline constexpr int32_t kStripGlyphWidth = 33;
inline constexpr int32_t kStripGlyphHeight = 17;
// The glyph's top row in the image.
inline constexpr int32_t kStripGlyphTop = 7;
// The animation's positions run 1..372 and back to 1; the glyph's column is the position
// up to 187 and 374 - position after it.
inline constexpr int32_t kStripLastPosition = 372;

// The next position: two steps on, from above the last back to 1.
int32_t advanceStripPosition(int32_t position);
// The glyph's left column at a position.
int32_t stripGlyphColumn(int32_t position);
// The coverage of the glyph at (x, y), 0..255.
uint8_t stripGlyphCoverage(int32_t x, int32_t y);
// Fills the interior (220 x 30 from (1, 1)) orange and draws the white glyph at the
// position's column: coverage a lightens each colour byte c to 255 - round((255 - c) x
// (1 - a / 255)). The frame of the image is left as it is.
void drawStripFrame(uint8_t* pixels, int32_t position);

}  // namespace scatterly
