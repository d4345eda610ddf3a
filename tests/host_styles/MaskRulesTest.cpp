// The opacity mask's rule, pixel by pixel, under every combination of clipping and
// inversion: where the mask's art covers (alpha a, luminance L) the art shows by L, or by
// 1 - L inverted; outside the mask's art it shows fully without clipping and not at all
// with clipping, inverted or not. The expected picture is computed here from the shapes'
// own numbers, not by the renderer.
#include <gtest/gtest.h>

#include "StyleTestSupport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/StyleSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::handleOf;

class MaskRules : public qxtest::SuiteTest {
 protected:
  void SetUp() override {
    m.clear();
    d = m.newDocument("mask rules", {0, 100, 100, 0});
  }
  void TearDown() override { m.clear(); }
  ArtRef rect(double l, double b, double r, double t, Rgb c, ArtRef into = {}) {
    ArtRef a;
    EXPECT_EQ(into ? m.newArtIn(d, ArtType::Path, PaintOrder::InsideOnTop, into, a)
                   : m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, a),
              0);
    std::vector<Segment> s;
    for (Point p : {Point{l, b}, Point{r, b}, Point{r, t}, Point{l, t}})
      s.push_back({p, p, p, true});
    m.setSegmentCount(a, 4);
    m.setSegments(a, 0, 4, s.data());
    m.setClosed(a, true);
    Style st;
    st.fill = {Paint::Kind::Color, c, -1};
    m.setStyle(a, st);
    return a;
  }

  Model& m = Model::current();
  const HostMaskSuite* masks = acquire<HostMaskSuite>();
  const HostBlendStyleSuite* blend = acquire<HostBlendStyleSuite>();
  DocRef d;
};

// One strip of the mask's art: columns [from, to), its grey and its opacity.
struct Strip {
  int from, to;
  double grey, opacity;
};

TEST_F(MaskRules, EveryCombinationOfClippingAndInversionFollowsTheRule) {
  // The masked art: blue bands with a gap between them (rows 45 to 55 of the page).
  ArtRef group;
  ASSERT_EQ(m.newArtIn(d, ArtType::Group, PaintOrder::AboveAll, {}, group), 0);
  rect(0, 0, 100, 45, {0, 0, 1}, group);
  rect(0, 55, 100, 100, {0, 0, 1}, group);
  const HostArtHandle masked = handleOf<HostArtHandle>(group);
  ASSERT_EQ(masks->CreateMask(masked), 0);
  HostMaskRef mask = nullptr;
  ASSERT_EQ(masks->GetMask(masked, &mask), 0);
  ArtRef maskArt = ArtRef::fromBits(reinterpret_cast<uintptr_t>(masks->GetArt(mask)));
  ASSERT_TRUE(m.valid(maskArt));
  // The mask's art: white, mid grey, black and half-transparent white strips with gaps
  // between them (columns 20-30, 50-60 and 90-100 hold nothing).
  const std::vector<Strip> strips{
      {0, 20, 1, 1}, {30, 40, 0.5, 1}, {40, 50, 0, 1}, {60, 90, 1, 0.5}};
  for (const Strip& s : strips) {
    ArtRef r = rect(s.from, 0, s.to, 100, {s.grey, s.grey, s.grey}, maskArt);
    ASSERT_EQ(blend->SetOpacity(handleOf<HostArtHandle>(r), s.opacity), 0);
  }
  // The grey as the renderer's 8-bit channels hold it.
  auto byte = [](double v) { return std::round(v * 255) / 255; };

  for (bool clip : {true, false})
    for (bool inverted : {false, true}) {
      SCOPED_TRACE(testing::Message() << "clipping " << clip << " inverted " << inverted);
      ASSERT_EQ(masks->SetClipping(mask, clip), 0);
      ASSERT_EQ(masks->SetInverted(mask, inverted), 0);
      Pixels p = renderPixels(m, d, 1);
      ASSERT_EQ(p.width, 100);
      ASSERT_EQ(p.height, 100);
      int wrong = 0;
      for (int row = 0; row < 100; ++row)
        for (int col = 0; col < 100; ++col) {
          const double y = 99.5 - row;  // the pixel's centre on the page
          const bool inArt = y < 45 || y > 55;
          double a = 0, l = 0;
          for (const Strip& s : strips)
            if (col >= s.from && col < s.to) a = s.opacity, l = byte(s.grey);
          const double shown = a * (inverted ? 1 - l : l) + (1 - a) * (clip ? 0 : 1);
          const int expected = inArt ? static_cast<int>(std::lround(255 * shown)) : 0;
          const uint32_t px = p.argb[static_cast<size_t>(row) * p.width + col];
          const int alpha = static_cast<int>(px >> 24), blue = static_cast<int>(px & 0xff);
          if (std::abs(alpha - expected) > 2 || std::abs(blue - expected) > 2 ||
              (px & 0xffff00u) != 0) {
            if (++wrong <= 5)
              ADD_FAILURE() << "pixel " << col << "," << row << ": " << std::hex << px
                            << " where the rule gives alpha and blue " << std::dec << expected;
          }
        }
      EXPECT_EQ(wrong, 0);
    }
  masks->Release(mask);
}

}  // namespace
