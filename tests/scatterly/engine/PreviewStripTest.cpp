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

TEST(PreviewStrip, AFrameIsTheBandWithTheWhiteGlyphBlendedIn) {
  std::vector<uint8_t> pixels(kStripWidth * kStripHeight * 4, 7);
  const int32_t position = 200;  // column 174
  drawStripFrame(pixels.data(), position);
  auto at = [&](int32_t x, int32_t y, int k) { return pixels[(y * kStripWidth + x) * 4 + k]; };
  EXPECT_EQ(at(0, 0, 0), 7) << "the frame stays";
  EXPECT_EQ(at(221, 31, 2), 7);
  EXPECT_EQ(at(1, 1, 0), 0x00);
  EXPECT_EQ(at(1, 1, 1), 0x53);
  EXPECT_EQ(at(1, 1, 2), 0xFF);
  EXPECT_EQ(at(1, 1, 3), 0xFF);
  bool sawPartial = false, sawFull = false;
  const uint8_t band[3] = {0x00, 0x53, 0xFF};
  for (int32_t gy = 0; gy < kStripGlyphHeight; ++gy)
    for (int32_t gx = 0; gx < kStripGlyphWidth; ++gx) {
      const double a = stripGlyphCoverage(gx, gy) / 255.0;
      sawPartial = sawPartial || (a > 0 && a < 1);
      sawFull = sawFull || a == 1;
      for (int k = 0; k < 3; ++k) {
        // White over the band at coverage a: the band's distance to white shrinks by a.
        const double want = 255 - (255 - band[k]) * (1 - a);
        EXPECT_NEAR(at(174 + gx, kStripGlyphTop + gy, k), want, 0.5) << gx << "," << gy;
      }
      EXPECT_EQ(at(174 + gx, kStripGlyphTop + gy, 3), 0xFF);
    }
  EXPECT_TRUE(sawPartial && sawFull) << "an antialiased glyph";
}

}  // namespace
}  // namespace scatterly
