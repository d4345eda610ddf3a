// Rasterizing art: the pixels come back alpha first, the raster matrix places them on the
// art's bounds, gradients follow their stops, and CMYK and grey rasters carry the
// profile's conversion of the drawn colour.
#include <gtest/gtest.h>

#include "ColorFixture.h"

#include <array>
#include <cmath>

#include "host/ColorSuites.h"
#include "qxhost/Color.h"
#include "qxhost/Document.h"
#include "qxhost/Raster.h"

namespace {

using namespace qxhost::doc;
using qxhost::raster::Image;
using qxhost::raster::rasterize;
namespace hc = hostcolor;

class Rasterize : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    d = m.newDocument("raster", {0, 200, 200, 0});
  }
  void TearDown() override { m.clear(); }

  ArtRef rect(Rect r, Paint fill) { return qxtest::rectArt(m, d, r, fill); }

  Model& m = Model::current();
  DocRef d;
};

TEST_F(Rasterize, ARedRectangleReadsBackRedAlphaFirstWithTheMatrixOnItsBounds) {
  ArtRef a = rect({10, 50, 40, 30}, {Paint::Kind::Color, {1, 0, 0}, -1});
  for (double ppi : {72.0, 144.0, 300.0}) {
    Image img;
    ASSERT_EQ(rasterize(m, a, ppi, hc::kAlphaRGB, img), 0);
    const double scale = ppi / 72;
    EXPECT_EQ(img.width, static_cast<int>(std::ceil(30 * scale)));
    EXPECT_EQ(img.height, static_cast<int>(std::ceil(20 * scale)));
    EXPECT_EQ(img.channels, 4);
    for (int y = 0; y < img.height; y += 3)
      for (int x = 0; x < img.width; x += 3) {
        const uint8_t* p = img.pixel(x, y);
        ASSERT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}),
                  (std::array<int, 4>{255, 255, 0, 0}))
            << x << "," << y << " at " << ppi;
      }
    // Rows run downward: pixel corner (0, 0) is the top left of the bounds.
    Point tl = img.matrix.apply({0, 0});
    Point br = img.matrix.apply({static_cast<double>(img.width), static_cast<double>(img.height)});
    EXPECT_DOUBLE_EQ(tl.x, 10);
    EXPECT_DOUBLE_EQ(tl.y, 50);
    EXPECT_NEAR(br.x, 40, 1 / scale);
    EXPECT_NEAR(br.y, 30, 1 / scale);
  }
  // Outside the shape the raster is transparent, not black: a triangle's empty corner.
  ArtRef tri;
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, tri), 0);
  Segment s[3] = {
      {{0, 0}, {0, 0}, {0, 0}}, {{100, 0}, {100, 0}, {100, 0}}, {{0, 100}, {0, 100}, {0, 100}}};
  ASSERT_EQ(m.setSegmentCount(tri, 3), 0);
  ASSERT_EQ(m.setSegments(tri, 0, 3, s), 0);
  ASSERT_EQ(m.setClosed(tri, true), 0);
  Image img;
  ASSERT_EQ(rasterize(m, tri, 72, hc::kAlphaRGB, img), 0);
  EXPECT_EQ(img.pixel(95, 5)[0], 0);  // top right: empty
  EXPECT_EQ(img.pixel(5, 95)[0], 255);  // bottom left: the black fill
  EXPECT_EQ(img.pixel(5, 95)[1], 0);
  Image paper;
  ASSERT_EQ(rasterize(m, tri, 72, hc::kRGB, paper), 0);
  EXPECT_EQ(paper.pixel(95, 5)[0], 255);  // without alpha: white paper
}

TEST_F(Rasterize, AGradientFilledRectangleFollowsItsStops) {
  Gradient g;
  g.id = "g";
  g.stops = {{0, {1, 0, 0}, 1}, {0.5, {0, 0, 1}, 1}, {1, {0, 1, 0}, 1}};
  m.gradients(d)->push_back(g);
  ArtRef a = rect({0, 10, 100, 0}, {Paint::Kind::Gradient, {}, 0});
  Image img;
  ASSERT_EQ(rasterize(m, a, 72, hc::kAlphaRGB, img), 0);
  ASSERT_EQ(img.width, 100);
  // Pixel centres at x + 0.5 along a 0..1 ramp over 100 points.
  for (int x : {0, 10, 25, 49, 50, 60, 75, 99}) {
    double t = (x + 0.5) / 100;
    double r = t < 0.5 ? 1 - 2 * t : 0, b = t < 0.5 ? 2 * t : 2 - 2 * t,
           gr = t < 0.5 ? 0 : 2 * t - 1;
    const uint8_t* p = img.pixel(x, 5);
    EXPECT_EQ(p[0], 255);
    EXPECT_NEAR(p[1], r * 255, 3) << x;
    EXPECT_NEAR(p[2], gr * 255, 3) << x;
    EXPECT_NEAR(p[3], b * 255, 3) << x;
  }
}

TEST_F(Rasterize, CMYKAndGreyRastersCarryTheProfilesConversion) {
  const Rgb colour{0.2, 0.6, 0.4};
  ArtRef a = rect({0, 20, 20, 0}, {Paint::Kind::Color, colour, -1});
  Image argb;
  ASSERT_EQ(rasterize(m, a, 72, hc::kAlphaRGB, argb), 0);
  const uint8_t* drawn = argb.pixel(10, 10);
  for (auto [space, plain] : {std::pair{hc::kCMYK, hc::kCMYK},
                              {hc::kAlphaCMYK, hc::kCMYK},
                              {hc::kGrey, hc::kGrey},
                              {hc::kAlphaGrey, hc::kGrey}}) {
    Image img;
    ASSERT_EQ(rasterize(m, a, 72, space, img), 0);
    ASSERT_EQ(img.channels, hc::componentCount(space));
    uint8_t want[4];
    ASSERT_EQ(qxhost::color::convertPixels(hc::kRGB, drawn + 1, plain, want, 1), 0);
    const uint8_t* p = img.pixel(10, 10);
    int first = space == plain ? 0 : 1;
    if (first) EXPECT_EQ(p[0], 255);
    for (int c = 0; c < hc::componentCount(plain); ++c)
      EXPECT_EQ(p[first + c], want[c]) << space << c;
    // Not a naive formula: the cyan of a green-blue colour differs from 1 - red.
    if (plain == hc::kCMYK) EXPECT_GT(std::abs(int(p[first]) - int(255 - drawn[1])), 3);
  }
  Image bad;
  EXPECT_NE(rasterize(m, a, 72, hc::kLab, bad), 0);
  EXPECT_NE(rasterize(m, a, 0, hc::kRGB, bad), 0);
  EXPECT_NE(rasterize(m, ArtRef{}, 72, hc::kRGB, bad), 0);
}

}  // namespace
