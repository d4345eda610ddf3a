// Pattern paints: the tile art repeats across the filled shape, in the document's pixels
// and in rasterized art, under the paint's transform.
#include <gtest/gtest.h>

#include "ColorFixture.h"

#include <cstdint>

#include "host/ColorSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/Raster.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::Resources;

class PatternFill : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    res.clear();
    d = m.newDocument("patterns", {0, 64, 64, 0});
    // The tile: 8 x 8 points, its lower left quarter red and the rest empty (a square of
    // no paint sets the tile's size).
    ArtRef frame = qxtest::rectArt(m, d, {0, 8, 8, 0}, {});
    ArtRef red = qxtest::rectArt(m, d, {0, 4, 4, 0}, {Paint::Kind::Color, {1, 0, 0}, -1});
    ArtRef tile;
    ASSERT_EQ(m.newArtIn(d, ArtType::Group, PaintOrder::AboveAll, {}, tile), 0);
    ASSERT_EQ(m.reorderArt(frame, PaintOrder::InsideOnTop, tile), 0);
    ASSERT_EQ(m.reorderArt(red, PaintOrder::InsideOnTop, tile), 0);
    ASSERT_EQ(res.newPattern(d, "Quarter", tile, pattern), 0);
    ASSERT_EQ(m.disposeArt(tile), 0);
  }
  void TearDown() override {
    res.clear();
    m.clear();
  }
  // A square filled with the pattern under `transform`.
  ArtRef patterned(Rect r, HostRealMatrix transform) {
    ArtRef a = qxtest::rectArt(m, d, r, {});
    HostPathStyle s{};
    qxhost::paint::initialPathStyle(s);
    s.fillPaint = 1;
    s.strokePaint = 0;
    s.fill.color.kind = colorkind::kPattern;
    s.fill.color.c.pattern.pattern = qxhost::color::handleOf<HostPatternHandle>(pattern);
    s.fill.color.c.pattern.transform = transform;
    EXPECT_EQ(qxhost::paint::setPathStyle(a, s), 0);
    return a;
  }
  // The page's pixel at (x, y) points from the top left, as 0xAARRGGBB.
  uint32_t at(const Pixels& p, int x, int y) {
    return p.argb[static_cast<size_t>(y) * p.width + x];
  }

  Model& m = Model::current();
  Resources& res = Resources::current();
  DocRef d;
  qxhost::color::PatternRef pattern;
};

TEST_F(PatternFill, TheTileRepeatsAcrossTheShape) {
  patterned({0, 64, 64, 0}, {1, 0, 0, 1, 0, 0});
  Pixels p = renderPixels(m, d, 1);
  ASSERT_EQ(p.width, 64);
  // Page row y is document y = 64 - y - 0.5: the red quarters lie at x mod 8 < 4 and
  // document y mod 8 < 4, every tile alike.
  for (int ty = 0; ty < 8; ++ty)
    for (int tx = 0; tx < 8; ++tx) {
      const int x = tx * 8, y = 64 - ty * 8;
      EXPECT_EQ(at(p, x + 1, y - 2), 0xffff0000u) << tx << "," << ty;
      EXPECT_EQ(at(p, x + 6, y - 2) >> 24, 0u) << tx << "," << ty;
      EXPECT_EQ(at(p, x + 1, y - 6) >> 24, 0u) << tx << "," << ty;
    }
}

TEST_F(PatternFill, TheTransformMovesAndScalesTheTiles) {
  // Twice the size, shifted by 4 points: red where x - 4 mod 16 < 8.
  patterned({0, 64, 64, 0}, {2, 0, 0, 2, 4, 0});
  Pixels p = renderPixels(m, d, 1);
  EXPECT_EQ(at(p, 2, 62) >> 24, 0u);
  EXPECT_EQ(at(p, 5, 62), 0xffff0000u);
  EXPECT_EQ(at(p, 11, 62), 0xffff0000u);
  EXPECT_EQ(at(p, 13, 62) >> 24, 0u);
  EXPECT_EQ(at(p, 21, 62), 0xffff0000u);
}

TEST_F(PatternFill, RasterizedArtShowsThePattern) {
  ArtRef a = patterned({0, 16, 16, 0}, {0, 0, 0, 0, 0, 0});  // no transform: the tile as drawn
  qxhost::raster::Image img;
  ASSERT_EQ(qxhost::raster::rasterize(m, a, 144, hostcolor::kAlphaRGB, img), 0);
  ASSERT_EQ(img.width, 32);
  // Rows run down from the top (document y 16): the red quarter of the lower tile row is
  // at rows 24..31, columns 0..7 and 16..23.
  const uint8_t* red = img.pixel(3, 28);
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[1], 255);
  EXPECT_EQ(red[2], 0);
  EXPECT_EQ(img.pixel(19, 28)[1], 255);
  EXPECT_EQ(img.pixel(11, 28)[0], 0);
  EXPECT_EQ(img.pixel(3, 20)[0], 0);
}

TEST_F(PatternFill, APatternThatIsGonePaintsNothing) {
  patterned({0, 64, 64, 0}, {1, 0, 0, 1, 0, 0});
  ASSERT_EQ(res.deletePattern(pattern), 0);
  Pixels p = renderPixels(m, d, 1);
  for (uint32_t px : p.argb) ASSERT_EQ(px >> 24, 0u);
}

}  // namespace
