// The preview strip's animation: positions, the glyph's column, and the pixels of a frame
// blended by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scatterly/engine/PreviewStrip.h"

namespace scatterly {
namespace {

TEST(PreviewStrip, PositionsRunToAndFro) {
  struct Case {
    int32_t position, next, column;
  };
  for (const Case& c : {Case{0, 2, 0}, Case{185, 187, 185}, Case{187, 189, 187},
                        Case{188, 190, 186}, Case{372, 1, 2}, Case{371, 1, 3}, Case{1, 3, 1}}) {
    EXPECT_EQ(advanceStripPosition(c.position), c.next) << c.position;
    EXPECT_EQ(stripGlyphColumn(c.position), c.column) << c.position;
  }
}

// Every pixel of a frame: the one-pixel border as it was, the interior the opaque band, and
// the glyph's white blended in at its column with the byte rule 255 - round((255 - c) x
// (1 - a / 255)).
TEST(PreviewStrip, AFrameIsTheBandWithTheWhiteGlyphBlendedIn) {
  const uint8_t band[4] = {0x00, 0x53, 0xFF, 0xFF};
  for (const int32_t position : {200, 187, 1}) {
    SCOPED_TRACE(position);
    const int32_t column = position < 188 ? position : 374 - position;
    std::vector<uint8_t> pixels(kStripWidth * kStripHeight * 4, 7);
    drawStripFrame(pixels.data(), position);
    bool sawPartial = false, sawFull = false;
    int32_t wrong = 0;
    for (int32_t y = 0; y < kStripHeight; ++y)
      for (int32_t x = 0; x < kStripWidth; ++x) {
        const bool border = x == 0 || y == 0 || x == kStripWidth - 1 || y == kStripHeight - 1;
        const int32_t a = border ? 0 : stripGlyphCoverage(x - column, y - kStripGlyphTop);
        sawPartial = sawPartial || (a > 0 && a < 255);
        sawFull = sawFull || a == 255;
        for (int k = 0; k < 4; ++k) {
          int32_t want = border ? 7 : band[k];
          if (k < 3 && a > 0)
            want = 255 - static_cast<int32_t>(std::lround((255 - want) * (1 - a / 255.0)));
          const int32_t got = pixels[size_t((y * kStripWidth + x) * 4 + k)];
          if (got != want && ++wrong <= 5)
            ADD_FAILURE() << "pixel " << x << "," << y << " byte " << k << ": " << got << " for "
                          << want;
        }
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(sawPartial && sawFull) << "an antialiased glyph";
  }
}

}  // namespace
}  // namespace scatterly
