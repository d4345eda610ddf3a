// The colour palette made in the headless host: three stops around (300, 400) give a white
// backdrop of 530 x 140 and swatches 20, 190 and 360 points from its left edge, each in a
// group of its own with an 8 pt label of its name and hex value, white only on a dark
// swatch; and a locked current layer sends the palette to a new layer above it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_from_art/ColorPalette.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;

class ColorPalette : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("palette", 600, 800);
    acquire(sAIArt);
    acquire(sAIPath);
    acquire(sAIPathStyle);
    acquire(sAIColorConversion);
    acquire(sAICustomColor);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(suites.layers);
    acquire(suites.frames);
    acquire(suites.ranges);
    acquire(suites.features);
    acquire(suites.paint);
    acquire(suites.paints);
    pluginbase::colorEnvironment().documentColorModel = 1;
  }
  void TearDown() override {
    sAIArt = nullptr;
    sAIPath = nullptr;
    sAIPathStyle = nullptr;
    sAIColorConversion = nullptr;
    sAICustomColor = nullptr;
    sAIUnicodeString = nullptr;
    HostSuiteTest::TearDown();
  }
  static GradientStop rgbStop(double r, double g, double b) {
    GradientStop s;
    s.color.kind = colorkind::kThree;
    s.color.setComponent(0, r);
    s.color.setComponent(1, g);
    s.color.setComponent(2, b);
    s.color.markNotComputed();
    s.color.updateCachedEquivalents();
    return s;
  }
  std::vector<HostArtHandle> children(HostArtHandle a) {
    std::vector<HostArtHandle> out;
    HostArtHandle c = nullptr;
    sAIArt->GetArtFirstChild(a, &c);
    while (c) {
      out.push_back(c);
      sAIArt->GetArtSibling(c, &c);
    }
    return out;
  }
  HostRealRect boundsOf(HostArtHandle a) {
    HostRealRect r{};
    EXPECT_EQ(sAIArt->GetArtBounds(a, &r), 0);
    return r;
  }
  std::u16string textOf(HostArtHandle frame) {
    HostATETextRangeRef range = nullptr;
    EXPECT_EQ(suites.frames->GetATETextRange(frame, &range), 0);
    char16_t buffer[512] = {};
    int32_t length = 0;
    EXPECT_EQ(suites.ranges->GetContents(range, buffer, 512, &length), 0);
    suites.ranges->Release(range);
    return std::u16string(buffer, static_cast<size_t>(length));
  }
  // The label's size and whether its fill is white (grey ink 0).
  void labelLook(HostArtHandle frame, double& size, bool& white) {
    HostATETextRangeRef range = nullptr;
    ASSERT_EQ(suites.frames->GetATETextRange(frame, &range), 0);
    HostATECharFeaturesRef f = nullptr;
    ASSERT_EQ(suites.ranges->GetUniqueCharFeatures(range, &f), 0);
    HostBool assigned = 0;
    size = 0;
    suites.features->GetFontSize(f, &assigned, &size);
    HostATEApplicationPaintRef paint = nullptr;
    white = false;
    if (suites.features->GetFillColor(f, &assigned, &paint) == 0 && assigned && paint) {
      HostColor c{};
      if (suites.paint->GetAIColor(paint, &c) == 0)
        white = c.kind == colorkind::kGray ? c.c.gray == 0
                : c.kind == colorkind::kThree
                    ? c.c.three.red == 1 && c.c.three.green == 1 && c.c.three.blue == 1
                    : false;
      suites.paints->Release(paint);
    }
    suites.features->Release(f);
    suites.ranges->Release(range);
  }
  tracewise::PaletteSuites suites;
};

TEST_F(ColorPalette, ThreeStopsLaidOutWithLabels) {
  GradientModel g;
  g.stops = {rgbStop(1, 0, 0), rgbStop(0, 0, 0.2), rgbStop(1, 1, 1)};
  HostArtHandle group = nullptr;
  ASSERT_EQ(tracewise::createColorPalette(suites, g, 300, 400, &group), 0);
  ASSERT_NE(group, nullptr);
  const std::vector<HostArtHandle> parts = children(group);
  ASSERT_EQ(parts.size(), 4u);  // the backdrop, then one group a stop (the last on top)
  // Children run from the top of the stacking order down.
  HostArtHandle backdrop = parts.back();
  const HostRealRect b = boundsOf(backdrop);
  // 20 (n - 1) + 150 n + 40 = 40 + 450 + 40: a 20-point margin each side of the swatches.
  EXPECT_DOUBLE_EQ(b.right - b.left, 530);
  EXPECT_DOUBLE_EQ(b.top - b.bottom, 140);
  EXPECT_DOUBLE_EQ(b.left, 35);
  EXPECT_DOUBLE_EQ(b.top, 470);
  HostPathStyle style{};
  ASSERT_EQ(sAIPathStyle->GetPathStyle(backdrop, &style, nullptr), 0);
  EXPECT_TRUE(style.fillPaint);
  EXPECT_FALSE(style.strokePaint);
  const char16_t* names[3] = {u"R=255 G=0 B=0\nHex: ff0000", u"R=0 G=0 B=51\nHex: 000033",
                              u"R=255 G=255 B=255\nHex: ffffff"};
  const bool whiteLabel[3] = {false, true, false};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::vector<HostArtHandle> stop = children(parts[static_cast<size_t>(2 - i)]);
    ASSERT_EQ(stop.size(), 2u);  // the label above its swatch
    int16_t type = 0;
    ASSERT_EQ(sAIArt->GetArtType(stop[0], &type), 0);
    EXPECT_NE(type, hostart::kPath);  // a text frame
    const HostRealRect s = boundsOf(stop[1]);
    EXPECT_DOUBLE_EQ(s.left - b.left, 20 + 170 * i);
    EXPECT_DOUBLE_EQ(s.right - s.left, 150);
    EXPECT_DOUBLE_EQ(s.top, 450);
    EXPECT_DOUBLE_EQ(s.bottom, 350);
    EXPECT_EQ(textOf(stop[0]), names[i]);
    double size = 0;
    bool white = false;
    labelLook(stop[0], size, white);
    EXPECT_DOUBLE_EQ(size, 8);
    EXPECT_EQ(white, whiteLabel[i]);
  }
}

TEST_F(ColorPalette, ALockedLayerSendsThePaletteToANewLayerAbove) {
  HostLayerHandle first = nullptr;
  ASSERT_EQ(suites.layers->GetCurrentLayer(&first), 0);
  ASSERT_EQ(suites.layers->SetLayerEditable(first, 0), 0);
  int32_t before = 0;
  ASSERT_EQ(suites.layers->CountLayers(&before), 0);
  GradientModel g;
  g.stops = {rgbStop(0, 0, 0), rgbStop(0.5, 0.5, 0.5)};
  HostArtHandle group = nullptr;
  ASSERT_EQ(tracewise::createColorPalette(suites, g, 0, 0, &group), 0);
  int32_t after = 0;
  ASSERT_EQ(suites.layers->CountLayers(&after), 0);
  EXPECT_EQ(after, before + 1);
  HostLayerHandle current = nullptr;
  ASSERT_EQ(suites.layers->GetCurrentLayer(&current), 0);
  EXPECT_NE(current, first);
  HostLayerHandle top = nullptr;
  ASSERT_EQ(suites.layers->GetNthLayer(0, &top), 0);
  EXPECT_EQ(top, current);  // above the locked one
  HostLayerHandle holder = nullptr;
  ASSERT_EQ(sAIArt->GetLayerOfArt(group, &holder), 0);
  EXPECT_EQ(holder, current);
  // Two stops: 20 + 300 + 40 = 360 wide.
  const HostRealRect b = boundsOf(children(group).back());
  EXPECT_DOUBLE_EQ(b.right - b.left, 360);
}

}  // namespace
