// The stop colour editor against hand-worked values: HSB and HSLuv of red (HSLuv's
// published value for sRGB red), whole degrees of hue, the linked drags worked by hand, the
// rows' positions for the four banner and pocket cases, and colours written into the
// stops, in a CMYK document checked by converting back through the host.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "HostSuiteFixture.h"
#include "host/ColorSuites.h"
#include "host/HostAppSuites.h"
#include "host/PaintRecords.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_foundry/StopColorEditor.h"

namespace {

using tracewise::ColorRecord;
using tracewise::GradientModel;
using tracewise::GradientStop;
using tracewise::StopColorEditor;
namespace cm = tracewise::colormodel;

ColorRecord colour(int32_t kind, std::initializer_list<double> values) {
  ColorRecord c;
  c.kind = kind;
  int i = 0;
  for (double v : values) c.setComponent(i++, v);
  return c;
}

GradientModel gradientOf(std::initializer_list<ColorRecord> colours) {
  GradientModel g;
  double at = 0;
  for (const ColorRecord& c : colours) {
    GradientStop s;
    s.reset();
    s.rampPoint = s.startRampPoint = at;
    at += 500;
    s.color = c;
    s.selected = true;
    g.stops.push_back(s);
  }
  return g;
}

StopColorEditor loaded(const GradientModel& g) {
  StopColorEditor e;
  tracewise::loadStopColorEditor(e, g, nullptr, 1);
  e.shownModel = e.editorModel;
  return e;
}

TEST(StopColorEditor, RedInHsbAndHsluv) {
  GradientModel g = gradientOf({colour(colorkind::kThree, {1, 0, 0})});
  StopColorEditor e = loaded(g);
  EXPECT_EQ(e.editorModel, cm::kRGB);
  EXPECT_TRUE(e.popupEnabled);
  ASSERT_TRUE(tracewise::chooseColorModel(e, cm::kHSB));
  EXPECT_DOUBLE_EQ(e.componentValues[0], 0);
  EXPECT_DOUBLE_EQ(e.componentValues[1], 1);
  EXPECT_DOUBLE_EQ(e.componentValues[2], 1);
  e.shownModel = cm::kHSB;
  ASSERT_TRUE(tracewise::chooseColorModel(e, cm::kHSLuv));
  EXPECT_NEAR(e.componentValues[0] * 360, 12.177, 0.005);
  EXPECT_NEAR(e.componentValues[1] * 100, 100, 0.01);
  EXPECT_NEAR(e.componentValues[2] * 100, 53.237, 0.005);
  // Choosing the model already shown does nothing.
  e.shownModel = cm::kHSLuv;
  const auto before = e.componentValues;
  EXPECT_FALSE(tracewise::chooseColorModel(e, cm::kHSLuv));
  EXPECT_EQ(e.componentValues, before);
}

TEST(StopColorEditor, ReloadKeepsTheChosenHueModel) {
  // Blue chosen in HSB, then read again from its stop: still HSB (240, 100, 100), until a
  // grey stop forces grayscale.
  GradientModel g = gradientOf({colour(colorkind::kThree, {0, 0, 1})});
  StopColorEditor e;
  e.previousModel = cm::kHSB;
  tracewise::loadStopColorEditor(e, g, nullptr, 1);
  EXPECT_EQ(e.editorModel, cm::kHSB);
  EXPECT_DOUBLE_EQ(e.componentValues[0] * 360, 240);
  EXPECT_DOUBLE_EQ(e.componentValues[1], 1);
  g.stops[0].color = colour(colorkind::kGray, {0.25});
  tracewise::loadStopColorEditor(e, g, nullptr, 1);
  EXPECT_EQ(e.editorModel, cm::kGray);
  EXPECT_DOUBLE_EQ(e.componentValues[0], 0.25);
  // Two stops of different blues in HSB: every hue row blank.
  GradientModel h =
      gradientOf({colour(colorkind::kThree, {0, 0, 1}), colour(colorkind::kThree, {0, 0, 0.5})});
  StopColorEditor f;
  f.previousModel = cm::kHSLuv;
  tracewise::loadStopColorEditor(f, h, nullptr, 1);
  EXPECT_EQ(f.editorModel, cm::kHSLuv);
  EXPECT_TRUE(f.componentDiffers[0] && f.componentDiffers[1] && f.componentDiffers[2]);
}

TEST(StopColorEditor, HsbHuesByHand) {
  struct Case {
    double r, g, b, hue, saturation, brightness;
  };
  const Case cases[] = {
      {0, 1, 0, 120, 1, 1},
      {0, 0, 1, 240, 1, 1},
      {1, 0, 1, 300, 1, 1},
      {1, 0.5, 0, 30, 1, 1},
      {0.5, 0.5, 0.5, 0, 0, 0.5},
      {0, 0, 0, 0, 0, 0},
      {0.2, 0.4, 0.8, 220, 0.75, 0.8},
  };
  for (const Case& c : cases) {
    const auto v = tracewise::hsbValues(c.r, c.g, c.b);
    EXPECT_NEAR(v[0] * 360, c.hue, 1e-12) << c.r << " " << c.g << " " << c.b;
    EXPECT_NEAR(v[1], c.saturation, 1e-12);
    EXPECT_NEAR(v[2], c.brightness, 1e-12);
  }
}

TEST(StopColorEditor, HueSliderStoresWholeDegrees) {
  GradientModel g = gradientOf({colour(colorkind::kThree, {1, 0, 0})});
  StopColorEditor e = loaded(g);
  tracewise::chooseColorModel(e, cm::kHSB);
  e.shownModel = cm::kHSB;
  tracewise::pressComponentSlider(e, 0);
  EXPECT_FALSE(e.linkedDrag);
  tracewise::dragComponentSlider(e, 0, 50.3, false);
  EXPECT_DOUBLE_EQ(e.componentValues[0], 181.0 / 360);
  // Written back: hue 181, full saturation and brightness is (0, 1, 1) less a degree of red.
  tracewise::applyEditorToStops(e, g, 0, 1);
  const ColorRecord& c = g.stops[0].color;
  EXPECT_EQ(c.kind, colorkind::kThree);
  EXPECT_NEAR(c.component(0), 0, 1e-12);
  EXPECT_NEAR(c.component(1), 1 - 1.0 / 60, 1e-12);
  EXPECT_NEAR(c.component(2), 1, 1e-12);
}

TEST(StopColorEditor, LinkedDrags) {
  // Shift in RGB: each component keeps its distance to 1 in proportion.
  GradientModel g = gradientOf({colour(colorkind::kThree, {0.5, 0.5, 0})});
  StopColorEditor e = loaded(g);
  tracewise::pressComponentSlider(e, 0);
  ASSERT_TRUE(e.linkedDrag);
  EXPECT_TRUE(tracewise::dragComponentSlider(e, 0, 75, true));
  EXPECT_DOUBLE_EQ(e.componentValues[0], 0.75);
  EXPECT_DOUBLE_EQ(e.componentValues[1], 0.75);
  EXPECT_DOUBLE_EQ(e.componentValues[2], 0.5);
  // Downward B already stands at 0, so neither G nor B moves.
  tracewise::dragComponentSlider(e, 0, 25, true);
  EXPECT_DOUBLE_EQ(e.componentValues[0], 0.25);
  EXPECT_DOUBLE_EQ(e.componentValues[1], 0.5);
  EXPECT_DOUBLE_EQ(e.componentValues[2], 0);
  // Without the modifier only the dragged component moves.
  tracewise::dragComponentSlider(e, 0, 90, false);
  EXPECT_DOUBLE_EQ(e.componentValues[1], 0.5);

  // Ctrl in CMYK: in proportion to the start values, the largest reaching 1 at most.
  GradientModel k = gradientOf({colour(colorkind::kFour, {0.2, 0.4, 0.1, 0.5})});
  StopColorEditor f = loaded(k);
  ASSERT_EQ(f.editorModel, cm::kCMYK);
  tracewise::pressComponentSlider(f, 0);
  ASSERT_TRUE(f.linkedDrag);
  tracewise::dragComponentSlider(f, 0, 30, true);  // d = 0.1: ratios 2, 0.5, 2.5
  EXPECT_NEAR(f.componentValues[1], 0.6, 1e-12);
  EXPECT_NEAR(f.componentValues[2], 0.15, 1e-12);
  EXPECT_NEAR(f.componentValues[3], 0.75, 1e-12);
  tracewise::dragComponentSlider(f, 0, 100, true);  // d limited to (1 - 0.5) / 2.5 = 0.2
  EXPECT_NEAR(f.componentValues[1], 0.8, 1e-12);
  EXPECT_NEAR(f.componentValues[2], 0.2, 1e-12);
  EXPECT_NEAR(f.componentValues[3], 1, 1e-12);
  // A component at its end (R at 1) gives no linked drag.
  GradientModel w = gradientOf({colour(colorkind::kThree, {1, 0.5, 0})});
  StopColorEditor h = loaded(w);
  tracewise::pressComponentSlider(h, 0);
  EXPECT_FALSE(h.linkedDrag);
}

TEST(StopColorEditor, MixedSelections) {
  // A grey and an RGB stop: every field blank, the popup disabled, the model kept.
  GradientModel g =
      gradientOf({colour(colorkind::kGray, {0.5}), colour(colorkind::kThree, {1, 0, 0})});
  StopColorEditor e;
  e.previousModel = cm::kHSB;
  tracewise::loadStopColorEditor(e, g, nullptr, 1);
  EXPECT_TRUE(e.mixedKinds);
  EXPECT_EQ(e.editorModel, cm::kHSB);
  EXPECT_FALSE(e.popupEnabled);
  for (bool d : e.componentDiffers) EXPECT_TRUE(d);
  // Two RGB stops differing in G only: that field blank.
  GradientModel h =
      gradientOf({colour(colorkind::kThree, {1, 0, 0}), colour(colorkind::kThree, {1, 0.5, 0})});
  StopColorEditor f = loaded(h);
  EXPECT_FALSE(f.mixedKinds);
  EXPECT_FALSE(f.componentDiffers[0]);
  EXPECT_TRUE(f.componentDiffers[1]);
  EXPECT_FALSE(f.componentDiffers[2]);
  EXPECT_FALSE(f.popupEnabled);
  // Writing G gives both stops the editor's G and keeps their R and B.
  f.componentValues[1] = 0.25;
  EXPECT_EQ(tracewise::applyEditorToStops(f, h, 1, 1), 2u);
  for (const GradientStop& s : h.stops) {
    EXPECT_DOUBLE_EQ(s.color.component(0), 1);
    EXPECT_DOUBLE_EQ(s.color.component(1), 0.25);
    EXPECT_DOUBLE_EQ(s.color.component(2), 0);
  }
  // Nothing selected: the previous model, popup off.
  for (GradientStop& s : h.stops) s.selected = false;
  StopColorEditor n;
  n.previousModel = cm::kCMYK;
  tracewise::loadStopColorEditor(n, h, nullptr, 1);
  EXPECT_EQ(n.editorModel, cm::kCMYK);
  EXPECT_FALSE(n.popupEnabled);
}

TEST(StopColorEditor, RowsByModelAndLayout) {
  // Rows from base 68 (less 16 without banners, less 52 without the pocket rows); four rows
  // 24 apart, otherwise 31.
  struct Case {
    bool banners, pockets;
    int32_t firstLabelTop;
  };
  for (const Case& c : {Case{true, true, 411}, Case{false, true, 395}, Case{true, false, 359},
                        Case{false, false, 343}}) {
    const auto three = tracewise::componentRows(cm::kRGB, false, c.banners, c.pockets);
    EXPECT_EQ(three[0].labelTop, c.firstLabelTop);
    EXPECT_EQ(three[1].labelTop, c.firstLabelTop + 31);
    EXPECT_EQ(three[2].sliderTop, c.firstLabelTop + 2 + 62);
    EXPECT_EQ(three[2].fieldTop, c.firstLabelTop - 4 + 62);
    EXPECT_EQ(three[2].fieldBottom, c.firstLabelTop + 2 + 62 + 13);
    EXPECT_FALSE(three[3].visible);
    const auto four = tracewise::componentRows(cm::kCMYK, false, c.banners, c.pockets);
    EXPECT_EQ(four[3].labelTop, c.firstLabelTop + 72);
    EXPECT_TRUE(four[3].visible);
  }
  EXPECT_FALSE(tracewise::componentRows(cm::kCMYK, true, true, true)[0].visible);
  EXPECT_TRUE(tracewise::componentRows(cm::kTint, false, true, true)[0].visible);
  EXPECT_FALSE(tracewise::componentRows(cm::kTint, false, true, true)[1].visible);
  EXPECT_STREQ(tracewise::componentLabel(cm::kHSLuv, 2), "L");
  EXPECT_STREQ(tracewise::componentUnit(cm::kHSB, 0), "\xC2\xB0");
  EXPECT_STREQ(tracewise::componentUnit(cm::kRGB, 1), "");
  EXPECT_STREQ(tracewise::componentUnit(cm::kCMYK, 3), "%");
}

TEST(StopColorEditor, TextsAndUndoNames) {
  EXPECT_EQ(tracewise::stopColorUndoText(1, false), "Set Gradient Stop Color");
  EXPECT_EQ(tracewise::stopColorUndoText(3, false), "Set Gradient Stop Colors");
  EXPECT_EQ(tracewise::stopColorUndoText(1, true), "Set Global Gradient Stop Color");
  EXPECT_EQ(tracewise::stopColorUndoText(2, true), "Set Global Gradient Stop Colors");
  EXPECT_STREQ(tracewise::componentInfoText(66, cm::kHSLuv),
               "Changes the lightness of the color of the selected stop(s).");
  EXPECT_STREQ(tracewise::componentInfoText(57, cm::kTint),
               "Changes the tint of the color of the selected stop(s).");
  EXPECT_STREQ(tracewise::componentInfoText(70, cm::kRGB),
               "Changes the black component of the color of the selected stop(s).");
  EXPECT_EQ(tracewise::componentInfoText(61, cm::kGray), nullptr);
  EXPECT_EQ(tracewise::componentInfoText(59, cm::kRGB), nullptr);  // a unit label
}

// Conversions through the host's colour engine.
class StopColorEditorHost : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("editor");
    acquire(sAIColorConversion);
  }
  void TearDown() override {
    sAIColorConversion = nullptr;
    HostSuiteTest::TearDown();
  }
};

TEST_F(StopColorEditorHost, RgbInCmykDocumentIsStoredAsFourColour) {
  GradientModel g = gradientOf({colour(colorkind::kThree, {0.2, 0.6, 0.4})});
  StopColorEditor e = loaded(g);
  e.componentValues[0] = 0.8;
  tracewise::applyEditorToStops(e, g, 0, 2);
  const ColorRecord& c = g.stops[0].color;
  ASSERT_EQ(c.kind, colorkind::kFour);
  // Converted back, the colour is the edited RGB within the profile's round trip.
  ColorRecord back;
  back.kind = colorkind::kThree;
  ASSERT_EQ(c.convertTo(back), 0);
  EXPECT_NEAR(back.component(0), 0.8, 0.03);
  EXPECT_NEAR(back.component(1), 0.6, 0.03);
  EXPECT_NEAR(back.component(2), 0.4, 0.03);
}

TEST_F(StopColorEditorHost, GreyFromRgbIsInk) {
  struct Case {
    double rgb, ink;
  };
  for (const Case& k : {Case{1, 0}, Case{0, 1}}) {
    GradientModel g = gradientOf({colour(colorkind::kThree, {k.rgb, k.rgb, k.rgb})});
    StopColorEditor e = loaded(g);
    ASSERT_TRUE(tracewise::chooseColorModel(e, cm::kGray));
    EXPECT_NEAR(e.componentValues[0], k.ink, 1e-3);
    EXPECT_EQ(e.editorColor.kind, colorkind::kGray);
    e.shownModel = cm::kGray;
    tracewise::applyEditorToStops(e, g, 99, 1);
    EXPECT_EQ(g.stops[0].color.kind, colorkind::kGray);
  }
}

}  // namespace

namespace {

// A gradient pasted with a spot colour its text names but the document lacks: the colour is
// made with a swatch of that name; a second stop naming it links the same colour and adds no
// second swatch.
class NamedSpotColor : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("spots");
    acquire(sAICustomColor);
    acquire(sAISwatchList);
    acquire(sAIColorConversion);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  }
  void TearDown() override {
    sAICustomColor = nullptr;
    sAISwatchList = nullptr;
    sAIColorConversion = nullptr;
    sAIUnicodeString = nullptr;
    HostSuiteTest::TearDown();
  }
  int32_t swatches() {
    HostSwatchListRef list = nullptr;
    int32_t n = -1;
    EXPECT_EQ(sAISwatchList->GetSwatchList(nullptr, &list), 0);
    EXPECT_EQ(sAISwatchList->CountSwatches(list, &n), 0);
    return n;
  }
  static ColorRecord named(const char16_t* name) {
    ColorRecord c = colour(colorkind::kFour, {0, 1, 0, 0});
    c.customColor = pluginbase::kUnresolvedCustomColor;
    c.flags = pluginbase::colorflag::kSpot;
    c.setLabel(name);
    return c;
  }
};

TEST_F(NamedSpotColor, MadeOnceAndReused) {
  const int32_t before = swatches();
  ColorRecord first = named(u"Rubine");
  first.resolveCustomColor();
  ASSERT_TRUE(first.hasCustomColor());
  ASSERT_NE(first.customColor, pluginbase::kUnresolvedCustomColor);
  EXPECT_TRUE(first.isSpot());
  EXPECT_EQ(swatches(), before + 1);
  char16_t name[64] = {};
  ASSERT_TRUE(pluginbase::getCustomColorName(
      reinterpret_cast<HostCustomColorHandle>(first.customColor), name));
  EXPECT_EQ(std::u16string(name), u"Rubine");
  ColorRecord second = named(u"Rubine");
  second.resolveCustomColor();
  EXPECT_EQ(second.customColor, first.customColor);
  EXPECT_EQ(swatches(), before + 1);
}

}  // namespace
