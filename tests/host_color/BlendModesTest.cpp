// Every blending mode the model holds, drawn by the renderer and rasterized into RGB, grey
// and CMYK, against the compositing formulas worked out here on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "ColorFixture.h"
#include "host/ColorSuites.h"
#include "qxhost/Color.h"
#include "qxhost/Document.h"
#include "qxhost/Raster.h"

namespace {

using namespace qxhost::doc;
using Rgb3 = std::array<double, 3>;

// The separable modes channel by channel (backdrop b, source s).
double separable(int mode, double b, double s) {
  // Modes 12 to 15 mix the channels and are settled in blend() before it gets here; a number
  // without a case gives the plain source, as mode 0 does.
  switch (mode) {
    case 0: return s;
    case 1: return b * s;
    case 2: return b + s - b * s;
    case 3: return separable(5, s, b);  // overlay: hard light with the layers swapped
    case 4: {
      // The two curves meet at b = 0.25, where both give 0.5, so soft light has no step there.
      const double d = b <= 0.25 ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
      return s <= 0.5 ? b - (1 - 2 * s) * b * (1 - b) : b + (2 * s - 1) * (d - b);
    }
    // Doubling s splits it into a multiply half and a screen half. With b = 0.2 and s = 0.8 it
    // screens 0.2 with 0.6 and gives 0.68.
    case 5: return s <= 0.5 ? b * 2 * s : separable(2, b, 2 * s - 1);
    // The order of the tests matters: a black backdrop stays black even under a full source, and s
    // >= 1 is caught before it would divide by zero.
    case 6: return b == 0 ? 0 : s >= 1 ? 1 : std::min(1.0, b / (1 - s));
    case 7: return b >= 1 ? 1 : s <= 0 ? 0 : 1 - std::min(1.0, (1 - b) / s);
    case 8: return std::min(b, s);
    case 9: return std::max(b, s);
    case 10: return std::fabs(b - s);
    case 11: return b + s - 2 * b * s;
  }
  return s;
}

double lum(const Rgb3& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }
Rgb3 clipColor(Rgb3 c) {
  const double l = lum(c), n = std::min({c[0], c[1], c[2]}), x = std::max({c[0], c[1], c[2]});
  // Pulls the channels towards the luminosity l, which leaves l itself unchanged, until the lowest
  // reaches 0 or the highest 1. l, n and x are taken before the loop, so every channel is scaled
  // by the same factor.
  for (double& v : c) {
    if (n < 0) v = l + (v - l) * l / (l - n);
    if (x > 1) v = l + (v - l) * (1 - l) / (x - l);
  }
  return c;
}
Rgb3 setLum(Rgb3 c, double l) {
  const double d = l - lum(c);
  for (double& v : c) v += d;
  return clipColor(c);
}
double sat(const Rgb3& c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }
Rgb3 setSat(Rgb3 c, double s) {
  const double n = std::min({c[0], c[1], c[2]}), x = std::max({c[0], c[1], c[2]});
  // Stretches the channels so that the lowest becomes 0 and the highest s: {0.8, 0.4, 0.2} with s
  // = 0.6 gives {0.6, 0.2, 0}. A grey has no spread to divide by and becomes black; setLum then
  // restores its lightness.
  for (double& v : c) v = x > n ? (v - n) * s / (x - n) : 0;
  return c;
}

Rgb3 blend(int mode, const Rgb3& b, const Rgb3& s) {
  switch (mode) {
    case 12: return setLum(setSat(s, sat(b)), lum(b));  // hue
    case 13: return setLum(setSat(b, sat(s)), lum(b));  // saturation
    case 14: return setLum(s, lum(b));  // colour
    case 15: return setLum(b, lum(s));  // luminosity
  }
  return {separable(mode, b[0], s[0]), separable(mode, b[1], s[1]), separable(mode, b[2], s[2])};
}

TEST(BlendModes, EveryModeDrawsAndRasterizesByItsFormula) {
  Model& m = Model::current();
  m.clear();
  const DocRef d = m.newDocument("blend", {0, 20, 20, 0});
  // Colours on the 8-bit grid, so that the drawing's rounding is the only difference.
  const Rgb3 back{0.2, 0.6, 0.8}, front{0.8, 0.4, 0.2};
  auto paint = [](const Rgb3& c) { return Paint{Paint::Kind::Color, {c[0], c[1], c[2]}, -1}; };
  ArtRef group;
  ASSERT_EQ(m.newArtIn(d, ArtType::Group, PaintOrder::AboveAll, {}, group), 0);
  const ArtRef below = qxtest::rectArt(m, d, {0, 20, 20, 0}, paint(back));
  const ArtRef above = qxtest::rectArt(m, d, {0, 20, 20, 0}, paint(front));
  // Each move puts the art on top inside the group, so below has to go in first for above to cover
  // it. The group gives rasterize() one art that holds both layers.
  ASSERT_EQ(m.reorderArt(below, PaintOrder::InsideOnTop, group), 0);
  ASSERT_EQ(m.reorderArt(above, PaintOrder::InsideOnTop, group), 0);
  for (int mode = 0; mode < 16; ++mode) {
    SCOPED_TRACE(mode);
    Style st;
    // The style is read back and only its mode changed, so the fill survives each round.
    ASSERT_EQ(m.style(above, st), 0);
    st.blendMode = mode;
    ASSERT_EQ(m.setStyle(above, st), 0);
    const Rgb3 want = blend(mode, back, front);

    const Pixels px = renderPixels(m, d, 1);
    // The pixel at (10, 10) lies well inside both squares, away from edge smoothing. Multiply, for
    // one, should give red 0.2 * 0.8 * 255 = 40.8 here.
    const uint32_t v = px.argb[static_cast<size_t>(10) * px.width + 10];
    EXPECT_NEAR((v >> 16) & 0xff, want[0] * 255, 1.5);
    EXPECT_NEAR((v >> 8) & 0xff, want[1] * 255, 1.5);
    EXPECT_NEAR(v & 0xff, want[2] * 255, 1.5);

    // Rasterized, the same colour in RGB, and through the profiles in grey and CMYK.
    qxhost::raster::Image rgb, grey, cmyk;
    ASSERT_EQ(qxhost::raster::rasterize(m, group, 72, hostcolor::kRGB, rgb), 0);
    ASSERT_EQ(qxhost::raster::rasterize(m, group, 72, hostcolor::kGrey, grey), 0);
    ASSERT_EQ(qxhost::raster::rasterize(m, group, 72, hostcolor::kCMYK, cmyk), 0);
    const uint8_t* p = rgb.pixel(10, 10);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], want[k] * 255, 1.5);
    uint8_t expectGrey = 0, expectCmyk[4] = {};
    // Grey and CMYK are expected from the rasterized RGB bytes, not from want: starting from the
    // same rounded bytes, the conversion can be compared exactly, without a tolerance.
    ASSERT_EQ(qxhost::color::convertPixels(hostcolor::kRGB, p, hostcolor::kGrey, &expectGrey, 1),
              0);
    ASSERT_EQ(qxhost::color::convertPixels(hostcolor::kRGB, p, hostcolor::kCMYK, expectCmyk, 1), 0);
    EXPECT_EQ(grey.pixel(10, 10)[0], expectGrey);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(cmyk.pixel(10, 10)[k], expectCmyk[k]);
  }
}

}  // namespace
