// The texture raster's layout over an extent, its matrix and pixels, checked against a
// brute-force search for the tile seams, the geometry of texture pixels and a whole tile
// block built naively and then cut.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mottlex/effect/TexturePlacement.h"

namespace mottlex {
namespace {

// Where a raster pixel corner (x, y) lands under the host's raster matrix.
HostRealPoint corner(const HostRealMatrix& m, double x, double y) {
  return {m.a * x - m.c * y + m.tx, m.b * x - m.d * y + m.ty};
}

struct SingleCase {
  TextureExtent extent;
  uint32_t w, h;
  double scale;
};

TEST(TexturePlacement, ASingleImageIsCutToTheExtentWithinOnePixel) {
  const SingleCase cases[] = {
      {{-30, 20, 50, -40}, 100, 80, 2},
      {{-3.3, 1.25, 0.7, -9.9}, 64, 64, 0.5},
      {{-10, 10, 10, -10}, 7, 5, 4},  // larger than the texture: no crop on any side
      {{12, 30, 40, 20}, 50, 50, 1.5},  // off the centre
  };
  for (const SingleCase& c : cases) {
    const TextureLayout l = layoutTexture(c.extent, c.w, c.h, c.scale, false, true);
    ASSERT_FALSE(l.tiled);
    ASSERT_FALSE(l.empty);
    const double left = -static_cast<double>(c.w) * c.scale / 2 + l.cropLeft * c.scale;
    const double right = c.w * c.scale / 2 - l.cropRight * c.scale;
    const double top = c.h * c.scale / 2 - l.cropTop * c.scale;
    const double bottom = -static_cast<double>(c.h) * c.scale / 2 + l.cropBottom * c.scale;
    // Each cut side stays outside the extent by less than a texture pixel.
    auto check = [&](double kept, double wanted, int64_t crop, bool outward) {
      if (crop == 0) return;
      EXPECT_TRUE(outward ? kept >= wanted : kept <= wanted) << kept << " " << wanted;
      EXPECT_LT(std::abs(kept - wanted), c.scale);
    };
    check(left, c.extent.left, l.cropLeft, false);
    check(right, c.extent.right, l.cropRight, true);
    check(top, c.extent.top, l.cropTop, true);
    check(bottom, c.extent.bottom, l.cropBottom, false);
    EXPECT_EQ(l.width, c.w - l.cropLeft - l.cropRight);
    EXPECT_EQ(l.height, c.h - l.cropTop - l.cropBottom);
    const TextureLayout whole = layoutTexture(c.extent, c.w, c.h, c.scale, false, false);
    EXPECT_EQ(whole.width, c.w);
    EXPECT_EQ(whole.height, c.h);
  }
  // The first case by hand: margins 70, 50, 60 and 40 units at 2 units a pixel.
  const TextureLayout l = layoutTexture(cases[0].extent, 100, 80, 2, false, true);
  EXPECT_EQ(l.cropLeft, 35);
  EXPECT_EQ(l.cropRight, 25);
  EXPECT_EQ(l.cropTop, 30);
  EXPECT_EQ(l.cropBottom, 20);
}

TEST(TexturePlacement, ATextureFarFromTheArtWritesNothing) {
  EXPECT_TRUE(layoutTexture({300, 10, 320, -10}, 100, 100, 1, false, true).empty);
  EXPECT_FALSE(layoutTexture({300, 10, 320, -10}, 100, 100, 1, false, false).empty);
}

// The block's edges found by stepping seams outward from the single tile.
struct Seams {
  double left, right, top, bottom;
};
Seams seamsByStepping(const TextureExtent& e, double J, double K) {
  Seams s{-J / 2, 0, K / 2, 0};
  while (s.left > e.left) s.left -= J;
  while (s.left + J <= e.left) s.left += J;
  while (s.top < e.top) s.top += K;
  while (s.top - K >= e.top) s.top -= K;
  for (s.right = s.left + J; s.right < e.right;) s.right += J;
  for (s.bottom = s.top - K; s.bottom > e.bottom;) s.bottom -= K;
  return s;
}

TEST(TexturePlacement, TilesCoverTheExtentWithSeamsOnWholeTilesFromTheCentre) {
  const SingleCase cases[] = {
      {{-23, 17, 31, -12}, 10, 10, 1},
      {{-5, 44, 70, 30}, 8, 4, 2.5},  // the art above and right of the centre
      {{-200, -50, -120, -90}, 16, 16, 0.75},  // below and left
      {{-1000, 900, 1100, -950}, 512, 512, 0.125},
  };
  for (const SingleCase& c : cases) {
    const double J = c.w * c.scale, K = c.h * c.scale;
    const TextureLayout l = layoutTexture(c.extent, c.w, c.h, c.scale, true, false);
    ASSERT_TRUE(l.tiled);
    const Seams s = seamsByStepping(c.extent, J, K);
    const double u = -J / 2 + l.shiftX, o = K / 2 + l.shiftY;
    EXPECT_DOUBLE_EQ(u, s.left);
    EXPECT_DOUBLE_EQ(o, s.top);
    EXPECT_DOUBLE_EQ(u + l.columns * J, s.right);
    EXPECT_DOUBLE_EQ(o - l.rows * K, s.bottom);
    // With the crop the block is cut within one pixel of the extent.
    const TextureLayout cut = layoutTexture(c.extent, c.w, c.h, c.scale, true, true);
    EXPECT_LE(u + cut.cropLeft * c.scale, c.extent.left);
    EXPECT_GT(u + (cut.cropLeft + 1) * c.scale, c.extent.left);
    EXPECT_GE(o - cut.cropTop * c.scale, c.extent.top);
    EXPECT_LT(o - (cut.cropTop + 1) * c.scale, c.extent.top);
    EXPECT_EQ(cut.width, l.columns * c.w - cut.cropLeft - cut.cropRight);
    EXPECT_EQ(cut.height, l.rows * c.h - cut.cropTop - cut.cropBottom);
  }
  const TextureLayout first = layoutTexture(cases[0].extent, 10, 10, 1, true, false);
  EXPECT_EQ(first.columns, 6);
  EXPECT_EQ(first.rows, 4);
}

TEST(TexturePlacement, ATinyScaleOnARepeatingTextureStaysWithinTheLimit) {
  const TextureLayout l = layoutTexture({-50, 50, 50, -50}, 512, 512, 1e-9, true, false);
  EXPECT_TRUE(l.empty);
  EXPECT_GT(l.columns, 16000 / 512);
  // Just within: 16000 pixels at one unit a pixel.
  const TextureLayout edge = layoutTexture({-7999, 10, 7999, -10}, 16000, 100, 1, false, false);
  EXPECT_FALSE(edge.empty);
  EXPECT_TRUE(layoutTexture({-7999, 10, 7999, -10}, 16001, 100, 1, false, false).empty);
}

TEST(TexturePlacement, TheMatrixPutsEachPixelWhereTheWholeTexturePutsIt) {
  const HostRealPoint P{37.5, -12.25};
  for (double rotation : {0.0, 0.6, -2.1}) {
    const double c = std::cos(rotation), n = std::sin(rotation);
    auto place = [&](double x, double y) {  // a point of the texture's frame on the page
      return HostRealPoint{P.h + c * x - n * y, P.v + n * x + c * y};
    };
    {  // a single image, cropped: raster pixel (x, y) is texture pixel (x + left, y + top)
      const TextureLayout l = layoutTexture({-30, 20, 50, -40}, 100, 80, 2, false, true);
      const HostRealMatrix m = textureRasterMatrix(l, 100, 80, 2, rotation, P);
      for (auto [x, y] : {std::pair{0, 0}, {3, 7}, {39, 29}}) {
        const HostRealPoint want = place(-100 + (x + l.cropLeft) * 2.0, 80 - (y + l.cropTop) * 2.0);
        const HostRealPoint got = corner(m, x, y);
        EXPECT_NEAR(got.h, want.h, 1e-9);
        EXPECT_NEAR(got.v, want.v, 1e-9);
      }
    }
    {  // tiles: raster pixel (x, y) is block pixel (x + left, y + top), the block from (u, o)
      const TextureLayout l = layoutTexture({-23, 17, 31, -12}, 10, 10, 1, true, true);
      const HostRealMatrix m = textureRasterMatrix(l, 10, 10, 1, rotation, P);
      const double u = -5 + l.shiftX, o = 5 + l.shiftY;
      for (auto [x, y] : {std::pair{0, 0}, {11, 4}, {53, 28}}) {
        const HostRealPoint want = place(u + x + l.cropLeft, o - y - l.cropTop);
        const HostRealPoint got = corner(m, x, y);
        EXPECT_NEAR(got.h, want.h, 1e-9);
        EXPECT_NEAR(got.v, want.v, 1e-9);
      }
    }
  }
}

TEST(TexturePlacement, PixelsAreTheBlockBuiltWholeThenCut) {
  const uint32_t w = 5, h = 3;
  std::vector<uint8_t> rgba(w * h * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + 3);
  const TextureLayout l = layoutTexture({-23, 17, 31, -12}, w, h, 2, true, true);
  ASSERT_FALSE(l.empty);
  // The whole C x R block, as the host takes it (alpha first), then cut.
  const size_t bw = l.columns * w, bh = l.rows * h;
  std::vector<uint8_t> block(bw * bh * 4);
  for (size_t y = 0; y < bh; ++y)
    for (size_t x = 0; x < bw; ++x) {
      const uint8_t* p = &rgba[((y % h) * w + x % w) * 4];
      uint8_t* q = &block[(y * bw + x) * 4];
      q[0] = p[3], q[1] = p[0], q[2] = p[1], q[3] = p[2];
    }
  std::vector<uint8_t> out;
  buildTexturePixels(rgba.data(), w, h, 4, l, {}, out);
  ASSERT_GE(out.size(), static_cast<size_t>(l.width * l.height * 4));
  for (int64_t y = 0; y < l.height; ++y)
    for (int64_t x = 0; x < l.width; ++x)
      for (int k = 0; k < 4; ++k)
        ASSERT_EQ(out[(y * l.width + x) * 4 + k],
                  block[((y + l.cropTop) * bw + x + l.cropLeft) * 4 + k])
            << x << " " << y;
}

TEST(TexturePlacement, NarrowAndWideCutsWrapAtTheImageEdgeInBothChannelCounts) {
  const uint32_t w = 5, h = 3;
  // 2 x 2 tiles: a cut narrower than the image that wraps past its right edge (columns 3,
  // 4, 0; rows 2, 0, 1), and one wider than the image (columns 1 to 9).
  const TextureLayout layouts[] = {{true, 2, 2, 0, 0, 3, 4, 2, 1, 3, 3, false},
                                   {true, 2, 2, 0, 0, 1, 0, 0, 0, 9, 6, false}};
  for (const TextureLayout& l : layouts)
    for (int channels : {2, 4})
      for (bool invert : {false, true}) {
        const size_t ch = static_cast<size_t>(channels);
        std::vector<uint8_t> image(w * h * ch);
        for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 37 + 11);
        std::vector<uint8_t> out;
        buildTexturePixels(image.data(), w, h, channels, l, {invert, false, 1}, out);
        for (int64_t y = 0; y < l.height; ++y)
          for (int64_t x = 0; x < l.width; ++x) {
            const uint8_t* p = &image[(((y + l.cropTop) % h) * w + (x + l.cropLeft) % w) * ch];
            const uint8_t* q = &out[static_cast<size_t>(y * l.width + x) * ch];
            ASSERT_EQ(q[0], p[ch - 1]) << x << " " << y;
            if (ch == 2) {
              ASSERT_EQ(q[1], invert ? p[0] : 255 - p[0]) << x << " " << y;
            } else {
              for (size_t k = 0; k < 3; ++k)
                ASSERT_EQ(q[k + 1], invert ? 255 - p[k] : p[k]) << x << " " << y << " " << k;
            }
          }
      }
}

TEST(TexturePlacement, InversionLeavesAlphaAKnockoutScalesItByTheOpacity) {
  const TextureLayout one{false, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, false};
  struct Case {
    int channels;
    std::vector<uint8_t> pixel;
    TexturePixelOptions options;
    std::vector<uint8_t> host;  // alpha first, grey as ink
  };
  const Case cases[] = {
      {2, {200, 100}, {}, {100, 55}},
      {2, {200, 100}, {true, false, 1}, {100, 200}},
      {2, {200, 101}, {false, true, 0.5}, {50, 55}},
      {2, {200, 101}, {false, false, 0.5}, {101, 55}},  // the group's opacity does that
      {2, {200, 255}, {false, true, 1}, {255, 55}},
      {4, {10, 20, 30, 40}, {}, {40, 10, 20, 30}},
      {4, {10, 20, 30, 40}, {true, true, 0.25}, {10, 245, 235, 225}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    buildTexturePixels(c.pixel.data(), 1, 1, c.channels, one, c.options, out);
    out.resize(c.host.size());
    EXPECT_EQ(out, c.host);
  }
}

TEST(TextureCoverage, ASingleTextureIsEnlargedOnlyAsFarAsTheArtNeeds) {
  // 100 x 100 pixels at scale 1 centred on a 150 x 50 art without padding: 1.5, unmoved.
  TextureCover c;
  EXPECT_TRUE(coverArtWithTexture(c, {0, 50, 150, 0}, 0, 100, 100, false));
  EXPECT_DOUBLE_EQ(c.scale, 1.5);
  EXPECT_DOUBLE_EQ(c.centerX, 0);
  EXPECT_DOUBLE_EQ(c.centerY, 0);
  // Already covering: nothing changes.
  TextureCover big{0, 0, false, 2, 0};
  EXPECT_FALSE(coverArtWithTexture(big, {0, 50, 150, 0}, 0, 100, 100, false));
  EXPECT_EQ(big.scale, 2);
}

TEST(TextureCoverage, AnOffCentreTextureIsMovedUntilItCoversTheArt) {
  struct Case {
    TextureCover cover;
    TextureArtBounds art;
    double padding;
  };
  const Case cases[] = {
      {{30, 0, false, 1, 0}, {0, 50, 150, 0}, 0},
      {{-20, 45, false, 0.8, 0.4}, {-40, 10, 60, -30}, 3},
      {{500, 300, true, 2, -1.2}, {450, 320, 520, 260}, 1},
  };
  for (const Case& k : cases) {
    TextureCover c = k.cover;
    ASSERT_TRUE(coverArtWithTexture(c, k.art, k.padding, 100, 60, false));
    // Every corner of the padded art lies on the texture, seen from its own frame.
    const double cx = c.absolute ? c.centerX : (k.art.left + k.art.right) / 2 + c.centerX;
    const double cy = c.absolute ? c.centerY : (k.art.top + k.art.bottom) / 2 + c.centerY;
    for (double x : {k.art.left - k.padding, k.art.right + k.padding})
      for (double y : {k.art.bottom - k.padding, k.art.top + k.padding}) {
        const double dx = x - cx, dy = y - cy;
        const double u = std::cos(c.rotation) * dx + std::sin(c.rotation) * dy;
        const double v = -std::sin(c.rotation) * dx + std::cos(c.rotation) * dy;
        EXPECT_LE(std::abs(u), 100 * c.scale / 2 + 1e-9);
        EXPECT_LE(std::abs(v), 60 * c.scale / 2 + 1e-9);
      }
  }
}

TEST(TextureCoverage, ARepeatingTextureKeepsItsRasterWithinTheLimit) {
  TextureCover one{0, 0, false, 1, 0}, three{0, 0, false, 3, 0};
  EXPECT_TRUE(coverArtWithTexture(one, {0, 100, 32000, 0}, 0, 512, 512, true));
  EXPECT_DOUBLE_EQ(one.scale, 2);
  EXPECT_FALSE(coverArtWithTexture(three, {0, 100, 32000, 0}, 0, 512, 512, true));
  EXPECT_EQ(three.scale, 3);
}


// A host whose hard coordinates sit 100 right of and 50 below the soft ones.
HostRealPoint hardenShift(HostRealPoint p) { return {p.h + 100, p.v - 50}; }
HostRealPoint softenShift(HostRealPoint p) { return {p.h - 100, p.v + 50}; }

TEST(RulerCoordinates, ValuesShownToTheUserBecomeHardCoordinates) {
  const RulerFrame plain{};
  const RulerFrame artboard{true, 10, 500, 3, 7, false};
  const RulerFrame downwards{true, 10, 500, 3, 7, true};
  struct Case {
    const RulerFrame* frame;
    double value;
    bool isX;
    double hard;  // worked out by hand
  } const cases[] = {
      {&plain, 20, true, 120},      {&plain, 20, false, -30},
      {&artboard, 20, true, 133},  // 20 + 10 + 3, then + 100
      {&artboard, 20, false, 463},  // 20 + 500 - 7, then - 50
      {&downwards, 20, false, 423},  // -20 + 500 - 7, then - 50
      {&downwards, 20, true, 133},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(rulerToHard(c.value, c.isX, *c.frame, hardenShift), c.hard);
  }
}

TEST(RulerCoordinates, HardPointsComeBackAsTheValuesShown) {
  const RulerFrame downwards{true, 10, 500, 3, 7, true};
  const RulerPoints r = hardToRuler({133, 423}, downwards, softenShift);
  EXPECT_EQ(r.point.h, 20);
  EXPECT_EQ(r.point.v, 20);
  // The canvas corners: soft (-100, 50) and (16283, 16433), then the artboard and the flip.
  EXPECT_EQ(r.canvasLow.h, -113);
  EXPECT_EQ(r.canvasLow.v, 443);
  EXPECT_EQ(r.canvasHigh.h, 16270);
  EXPECT_EQ(r.canvasHigh.v, -15940);
  EXPECT_EQ(hardToRuler({5, 6}, RulerFrame{}).point.v, 6);
}

}  // namespace
}  // namespace mottlex
