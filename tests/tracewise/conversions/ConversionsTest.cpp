// The Rampwright conversions in the headless host: flat colours into two-stop gradients by
// the recipes (against the HSL closed form worked by hand and HSLuv through the shared
// model), gradients into flat colours by a stop, the stops' mean and the visible pixels, and
// gradient fills into lines (positions from the ramp points); the menu's texts, alerts,
// recorded blocks and the swatches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HostLog.h"
#include "host/ActionSuites.h"
#include "host/CanvasSuites.h"
#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/Hsluv.h"
#include "toolbase/ToolbaseHost.h"
#include "tracewise/conversions/GradientConversions.h"
#include "tracewise/conversions/RampwrightMenu.h"
#include "tracewise/shell/Preferences.h"

namespace {

using namespace tracewise;

HostColor rgb(double r, double g, double b) {
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {r, g, b};
  return c;
}
HostColor cmyk(double c0, double m, double y, double k) {
  HostColor c{};
  c.kind = colorkind::kFour;
  c.c.four = {c0, m, y, k};
  return c;
}

// Fixture for the tests that need a host. It fills the global suite pointers the conversions call
// through, and its helpers build artwork that is already selected and targeted, so a collection
// made straight afterwards finds it.
class Conversions : public qxtest::ToolbaseHostTest {
 protected:
  void SetUp() override {
    ToolbaseHostTest::SetUp();
    sAIPathStyle = acquire<HostPathStyleSuite>();
    sAIArtStyleParser = acquire<HostArtStyleParserSuite>();
    sAIDictionary = acquire<HostDictionarySuite>();
    sAICountedObject = acquire<HostCountedObjectSuite>();
    sAIGradient = acquire<HostGradientSuite>();
    sAICustomColor = acquire<HostCustomColorSuite>();
    sAIColorConversion = acquire<HostColorConversionSuite>();
    sAISwatchList = acquire<HostSwatchListSuite>();
    sAIRaster = acquire<HostRasterSuite>();
    sAIActionManager = acquire<HostActionManagerSuite>();
    sAIUndo = acquire<HostUndoSuite>();
    sAIUnicodeString =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    // These suites live in a slot table, not in named globals. TearDown walks the same six slots
    // to clear them, so a suite added here needs its slot added there too.
    gHeldSuites[kRasterizeSlot] = acquire<HostRasterizeSuite>();
    gHeldSuites[kMaskSlot] = acquire<HostMaskSuite>();
    gHeldSuites[kSwatchGroupSlot] = acquire<HostSwatchGroupSuite>();
    gHeldSuites[kSwatchLibrariesSlot] = acquire<HostSwatchLibrariesSuite>();
    gHeldSuites[kSymbolSlot] = acquire<HostSymbolSuite>();
    gHeldSuites[kPluginGroupSlot] = acquire<HostPluginGroupSuite>();
    // Alerts land in a vector instead of a dialog, which lets a test check both the text and how
    // many were shown.
    conversions.alert = [this](const char* text) { alerts.push_back(text); };
    // Tests start in model 1, where colours are three-component. Those that need four-colour or
    // grey call setModel again themselves.
    setModel(1);
  }
  void TearDown() override {
    // The slots are emptied before the base class tears down, so no pointer from this test carries
    // over into the next one.
    for (int slot : {kRasterizeSlot, kMaskSlot, kSwatchGroupSlot, kSwatchLibrariesSlot, kSymbolSlot,
                     kPluginGroupSlot})
      gHeldSuites[slot] = nullptr;
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    ToolbaseHostTest::TearDown();
  }

  // A targeted closed rectangle filled with `fill` (and stroked with `stroke` when given).
  HostArtHandle rect(double l, double b, double r, double t, const HostColor& fill,
                     const HostColor* stroke = nullptr, double width = 1) {
    HostArtHandle a = newPath({{l, b}, {r, b}, {r, t}, {l, t}}, true);
    paint(a, &fill, stroke, width);
    return a;
  }
  // Reads the present style first and changes only the paint flags, colours and stroke width, so
  // the other style fields keep the values the host gave them. A null fill or stroke switches that
  // side off. The path also ends up selected and targeted.
  void paint(HostArtHandle a, const HostColor* fill, const HostColor* stroke, double width = 1) {
    HostPathStyle s{};
    HostBool adv = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &s, &adv), 0);
    s.fillPaint = fill != nullptr;
    if (fill) s.fill.color = *fill;
    s.strokePaint = stroke != nullptr;
    if (stroke) s.stroke.color = *stroke, s.stroke.width = width;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
    target(a);
  }
  void target(HostArtHandle a) {
    // The same two bits are passed as mask and as value, which sets both and leaves the other
    // attributes alone. Passing 0 as the value clears them instead, as the flat rectangle in the
    // Gradient Fill to Lines test does.
    EXPECT_EQ(sAIArt->SetArtUserAttr(a, hostart::kSelected | hostart::kTargeted,
                                     hostart::kSelected | hostart::kTargeted),
              0);
  }
  HostPathStyle style(HostArtHandle a) {
    HostPathStyle s{};
    HostBool adv = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &s, &adv), 0);
    return s;
  }
  // A linear gradient of the given (ramp percent, colour, opacity) stops.
  struct Stop {
    double at;
    HostColor colour;
    double opacity = 1;
  };
  // Builds a gradient paint at the origin with length 1 and an identity matrix. Tests that depend
  // on where the ramp lies overwrite origin and length before painting with it. Copies of the
  // returned colour share one gradient handle.
  HostColor gradient(const std::vector<Stop>& stops) {
    HostGradientHandle g = nullptr;
    EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
    for (size_t i = 0; i < stops.size(); ++i) {
      HostGradientStop s{50, stops[i].at, stops[i].colour, stops[i].opacity};
      // The first two stops are overwritten and later ones inserted, because a new gradient is
      // taken to hold two stops already. Pass at least two stops, or one of the originals remains.
      if (i < 2) EXPECT_EQ(sAIGradient->SetNthGradientStop(g, static_cast<int16_t>(i), &s), 0);
      else EXPECT_EQ(sAIGradient->InsertGradientStop(g, static_cast<int16_t>(i), &s), 0);
    }
    HostColor c{};
    c.kind = colorkind::kGradient;
    c.c.gradient.gradient = g;
    c.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
    c.c.gradient.length = 1;
    return c;
  }
  // Reads the stops back from the host by handle, so the checks see what was stored and not what
  // was asked for. The paint must be a gradient, as the kind is not tested here.
  std::vector<HostGradientStop> stopsOf(const HostColor& paint) {
    std::vector<HostGradientStop> out;
    int16_t n = 0;
    EXPECT_EQ(sAIGradient->GetGradientStopCount(paint.c.gradient.gradient, &n), 0);
    for (int16_t i = 0; i < n; ++i) {
      HostGradientStop s{};
      EXPECT_EQ(sAIGradient->GetNthGradientStop(paint.c.gradient.gradient, i, &s), 0);
      out.push_back(s);
    }
    return out;
  }
  // The model is kept in three places that have to agree: the fixture's own value, the host
  // document and the plugin's colour environment. The environment has only two values here, so
  // grey (0) is entered as 2, just like CMYK.
  void setModel(int16_t model) {
    colorModel = model;
    auto& m = qxhost::doc::Model::current();
    ASSERT_EQ(m.setColorModel(m.currentDocument(), model), 0);
    pluginbase::colorEnvironment().documentColorModel = model == 1 ? 1 : 2;
  }

  // Members are initialised in declaration order, and the conversions object is built from the
  // three before it, so it has to stay below them.
  TracewisePreferences prefs;
  int16_t colorModel = 1;
  double draw = 0.25;
  // The random source reads the member at each call, so a test can change the draw after
  // construction.
  RampwrightConversions conversions{prefs, colorModel, [this] { return draw; }};
  std::vector<std::string> alerts;
};

void expectRgb(const HostColor& c, double r, double g, double b, double tolerance = 1e-12) {
  // The kind is asserted before any channel is read, because the channels mean something only for
  // a three-component colour. A failed ASSERT leaves this helper, not the calling test.
  ASSERT_EQ(c.kind, colorkind::kThree);
  EXPECT_NEAR(c.c.three.red, r, tolerance);
  EXPECT_NEAR(c.c.three.green, g, tolerance);
  EXPECT_NEAR(c.c.three.blue, b, tolerance);
}

// ---------------------------------------------------------------- Flat Color to Gradient

TEST_F(Conversions, LightenAndDarkenGiveTheTwoStopsOfTheHslClosedForm) {
  // Red (1, 0, 0): Lighten 40 moves the smallest component 40 % toward 1, Darken -40 scales
  // the largest by 0.6 (HSL lightness on the extremes, by hand).
  const HostArtHandle a = rect(0, 0, 100, 50, rgb(1, 0, 0));
  FctgSettings s;
  // The settings hold the midpoint in tenths of a percent, while the host stop holds percent: 300
  // here reads back as 30 below. The two recipes stay at their defaults, Lighten 40 and Darken
  // -40.
  s.midPoint = 300, s.opacity1 = 0.5, s.angleAbsoluteVal = 30;
  // The run works from the lists and not from the live selection, so they have to be collected
  // first. Without this call it would find nothing flat.
  collectConvertibleArt(conversions.lists);
  ASSERT_TRUE(conversions.runFlatColorToGradient(s));
  const HostPathStyle after = style(a);
  ASSERT_EQ(after.fill.color.kind, colorkind::kGradient);
  // The expected length is the rectangle's extent along the 30 degree direction: 100 x cos 30 + 50
  // x sin 30, about 86.6 + 25 = 111.6.
  EXPECT_DOUBLE_EQ(after.fill.color.c.gradient.angle, 30);
  // The paint asks for length -1, which the host lays across the 100 x 50 rectangle.
  EXPECT_NEAR(after.fill.color.c.gradient.length, 100 * std::cos(M_PI / 6) + 50 * 0.5, 1e-9);
  // The same recipe is run again on a loose colour that is never put on a path, so the length,
  // origin and matrix can be seen as the conversion wrote them, before the host lays the gradient
  // out. No art is needed because the angle is absolute.
  HostColor made = rgb(1, 0, 0);
  ConversionContext context;
  ASSERT_TRUE(makeFlatColorGradient(made, s, nullptr, context));
  EXPECT_EQ(made.c.gradient.length, -1);
  EXPECT_EQ(made.c.gradient.origin.h, 0);
  EXPECT_EQ(made.c.gradient.matrix.a, 1);
  const auto stops = stopsOf(after.fill.color);
  ASSERT_EQ(stops.size(), 2u);
  expectRgb(stops[0].color, 1, 0.4, 0.4);
  expectRgb(stops[1].color, 0.6, 0, 0);
  EXPECT_DOUBLE_EQ(stops[0].midPoint, 30);
  EXPECT_DOUBLE_EQ(stops[0].opacity, 1);
  // Only the second stop was given an opacity, so the first has to keep its default of 1. Together
  // the two checks show that the values are not swapped.
  EXPECT_DOUBLE_EQ(stops[1].opacity, 0.5);
  EXPECT_TRUE(alerts.empty());
}

TEST_F(Conversions, RecipesByCase) {
  struct Case {
    const char* what;
    int16_t model;
    HostColor colour;
    int32_t mode;
    double black;
    HostColor expected;
  };
  // Alter Black amounts are percentages. In CMYK they shift K alone, so 0.5 + 0.30 gives 0.8,
  // while 0.5 - 0.80 would fall below zero and is held at 0. In RGB, +20 multiplies by 0.8, which
  // takes (0.5, 0.25, 1) to (0.4, 0.2, 0.8).
  const Case cases[] = {
      {"Retain copies the colour", 1, rgb(0.2, 0.3, 0.4), fctgmode::kRetain, 0, rgb(0.2, 0.3, 0.4)},
      {"Lighten keeps white white", 1, rgb(1, 1, 1), fctgmode::kLighten, 0, rgb(1, 1, 1)},
      // K-only ink: lightness -40 on black alone, v - (1 - v) x -0.4.
      {"Darken of black ink stays four-colour", 2, cmyk(0, 0, 0, 0.5), fctgmode::kDarken, 0,
       cmyk(0, 0, 0, 0.7)},
      {"Alter Black adds to K in CMYK", 2, cmyk(0.1, 0.2, 0.3, 0.5), fctgmode::kAlterBlack, 30,
       cmyk(0.1, 0.2, 0.3, 0.8)},
      {"Alter Black clamps K", 2, cmyk(0.1, 0.2, 0.3, 0.5), fctgmode::kAlterBlack, -80,
       cmyk(0.1, 0.2, 0.3, 0)},
      // RGB +20: lightness -20 scales the extremes by 0.8.
      {"Alter Black +20 in RGB darkens as lightness -20", 1, rgb(0.5, 0.25, 1),
       fctgmode::kAlterBlack, 20, rgb(0.4, 0.2, 0.8)},
      {"Alter Black in grey leaves it", 0, rgb(0.5, 0.25, 1), fctgmode::kAlterBlack, 20,
       rgb(0.5, 0.25, 1)},
  };
  for (const Case& c : cases) {
    setModel(c.model);
    FctgSettings s;
    s.mode0 = c.mode, s.alterBlackChange0 = c.black;
    ConversionContext context;
    // The model goes into the context as well as the host, since the recipe is handed the context
    // directly. That is how the same Alter Black recipe can change an RGB colour in model 1 and
    // leave it alone in model 0.
    context.documentColorModel = c.model;
    const HostColor out = recipeStopColor(c.colour, s, 0, context);
    // A wrong kind ends the test, because the number of channels compared below is chosen from it:
    // four for a four-colour result, otherwise three.
    ASSERT_EQ(out.kind, c.expected.kind) << c.what;
    for (int k = 0; k < (out.kind == colorkind::kFour ? 4 : 3); ++k)
      EXPECT_NEAR((&out.c.four.cyan)[k], (&c.expected.c.four.cyan)[k], 1e-12) << c.what << k;
  }
}

TEST_F(Conversions, EachStopTakesItsOwnHsluvSwitchAndTheSwitchIsRestored) {
  prefs.GRFCTGLightenUseHSLuv = true;
  prefs.GRFCTGDarkenUseHSLuv = false;
  // The shared switch starts out true while the darkened stop has to be worked out with it off. If
  // it were left at the stop's own setting, the restore check below would read false.
  prefs.GFUseHSLuv = true;
  const HostArtHandle a = rect(0, 0, 10, 10, rgb(0.2, 0.5, 0.3));
  collectConvertibleArt(conversions.lists);
  ASSERT_TRUE(conversions.runFlatColorToGradient(FctgSettings{}));
  EXPECT_TRUE(prefs.GFUseHSLuv) << "restored";
  const auto stops = stopsOf(style(a).fill.color);
  // Oracle for stop 1: lightness moved 40 % toward 100 in the shared HSLuv model.
  qxshared::Hsluv h = qxshared::rgbToHsluv(0.2, 0.5, 0.3);
  // HSLuv lightness runs from 0 to 100, so 40 % of the remaining distance is added. A lightness of
  // 50 would become 70.
  h.lightness += (100 - h.lightness) * 0.4;
  double want[3];
  qxshared::hsluvToRgb(h, want);
  // The tolerance is wider than the default because this path goes through the nonlinear HSLuv
  // conversion and back. The HSL stop below needs only a scaling and keeps the tight one.
  expectRgb(stops[0].color, want[0], want[1], want[2], 1e-9);
  // Stop 2 in HSL by hand: the extremes 0.5 and 0.2 scaled by 0.6, hue and saturation kept.
  expectRgb(stops[1].color, 0.12, 0.3, 0.18, 1e-12);
}

TEST_F(Conversions, EligibilitySpotsAndSides) {
  // Spot and global colours are both custom colours and differ here in the kSpotColor flag. That
  // flag, not the custom kind, is what convertSpotColors acts on.
  HostCustomColor spotDef{hostpaint::kCustomThreeColor, hostpaint::kSpotColor, {0, 0, 1, 0}};
  HostCustomColor globalDef{hostpaint::kCustomThreeColor, 0, {0, 1, 0, 0}};
  HostCustomColorHandle spot = nullptr, global = nullptr;
  pluginbase::HostString spotName = pluginbase::HostString::fromPlatform("Ink");
  pluginbase::HostString globalName = pluginbase::HostString::fromPlatform("Leaf");
  ASSERT_EQ(sAICustomColor->NewCustomColor(&spotDef, spotName.get(), &spot), 0);
  ASSERT_EQ(sAICustomColor->NewCustomColor(&globalDef, globalName.get(), &global), 0);
  HostColor spotPaint{}, globalPaint{};
  spotPaint.kind = globalPaint.kind = colorkind::kCustom;
  spotPaint.c.custom = {spot, 0};
  globalPaint.c.custom = {global, 0};
  FctgSettings s;
  s.convertSpotColors = false;
  EXPECT_FALSE(isEligibleFlatColor(spotPaint, s));
  EXPECT_TRUE(isEligibleFlatColor(globalPaint, s));
  s.convertSpotColors = true;
  EXPECT_TRUE(isEligibleFlatColor(spotPaint, s));
  // A pattern is refused even with spot conversion on, since it has no single colour from which
  // stops could be made.
  HostColor pattern{};
  pattern.kind = colorkind::kPattern;
  EXPECT_FALSE(isEligibleFlatColor(pattern, s));

  // Strokes only when asked; the fill alone by default.
  const HostColor blue = rgb(0, 0, 1);
  const HostArtHandle a = rect(0, 0, 10, 10, rgb(1, 0, 0), &blue, 2);
  ConversionContext context;
  FctgSettings fills;
  ASSERT_TRUE(convertArtFlatColors(a, fills, context));
  EXPECT_EQ(style(a).fill.color.kind, colorkind::kGradient);
  EXPECT_EQ(style(a).stroke.color.kind, colorkind::kThree);
  // The sides are switched separately. The fill is already a gradient from the call above, so this
  // call has only the stroke to convert, and its true result comes from that side alone.
  FctgSettings strokes;
  strokes.affectFills = false, strokes.affectStrokes = true;
  ASSERT_TRUE(convertArtFlatColors(a, strokes, context));
  EXPECT_EQ(style(a).stroke.color.kind, colorkind::kGradient);
  EXPECT_FALSE(convertArtFlatColors(a, strokes, context)) << "nothing flat is left";
}

TEST_F(Conversions, AnglesRelativeRandomAndCompoundPaths) {
  ConversionContext context;
  context.uniform = [] { return 0.25; };
  FctgSettings s;
  s.angleMode = fctgangle::kRelative;
  const HostArtHandle three = newPath({{0, 0}, {50, 50}, {100, 0}}, false);
  // Anchor indexes past the end are cut to the last anchor. On this three-point path 5 and 6 both
  // become 2, so there is no direction between them and the angle falls back to 0.
  s.angleRelativeFromAnchorIndex = 5, s.angleRelativeToAnchorIndex = 6;
  EXPECT_DOUBLE_EQ(flatColorGradientAngle(s, three, context), 0) << "both cut to anchor 2";
  // The direction runs from anchor 0 at (0, 0) to anchor 1 at (50, 50), equal steps right and up,
  // hence 45 degrees.
  s.angleRelativeFromAnchorIndex = 0, s.angleRelativeToAnchorIndex = 1;
  EXPECT_DOUBLE_EQ(flatColorGradientAngle(s, three, context), 45);
  const HostArtHandle leftward = newPath({{100, 10}, {0, 10}}, false);
  EXPECT_DOUBLE_EQ(flatColorGradientAngle(s, leftward, context), 180);
  // Straight down is -90 degrees as an arctangent, and a full turn is added to reach 270. The
  // Random mode checked below is not brought into that range and may return a negative angle.
  const HostArtHandle down = newPath({{0, 10}, {0, 0}}, false);
  EXPECT_DOUBLE_EQ(flatColorGradientAngle(s, down, context), 270) << "in [0, 360)";
  // A null art handle gives 0 in Relative mode, since there are no anchors to measure.
  EXPECT_DOUBLE_EQ(flatColorGradientAngle(s, nullptr, context), 0);
  s.angleMode = fctgangle::kRandom;
  EXPECT_DOUBLE_EQ(flatColorGradientAngle(s, nullptr, context), -90);

  // Two members of one compound path: the compound path once, its Relative angle 0.
  const HostArtHandle compound = newArt(hostart::kCompoundPath);
  const HostArtHandle outer = newPath({{0, 0}, {90, 0}, {90, 90}}, true, compound);
  const HostArtHandle inner = newPath({{10, 10}, {20, 10}, {20, 20}}, true, compound);
  const HostColor green = rgb(0, 1, 0);
  // Both members are painted and targeted one by one, yet the collection must list their parent
  // once. Listing the members would convert the same compound path twice.
  paint(outer, &green, nullptr);
  paint(inner, &green, nullptr);
  ConvertibleArt lists;
  collectConvertibleArt(lists);
  ASSERT_EQ(lists.flatColors.size(), 1u);
  EXPECT_EQ(lists.flatColors[0], compound);
  s.angleMode = fctgangle::kRelative;
  EXPECT_DOUBLE_EQ(flatColorGradientAngle(s, compound, context), 0);
}

TEST_F(Conversions, NothingToConvertShowsTheAlert) {
  const HostColor g = gradient({{0, rgb(1, 0, 0)}, {100, rgb(0, 0, 1)}});
  rect(0, 0, 10, 10, g);
  collectConvertibleArt(conversions.lists);
  EXPECT_TRUE(conversions.lists.flatColors.empty());
  // The false result and the single alert belong together: an empty list is reported to the user
  // once and nothing is changed.
  EXPECT_FALSE(conversions.runFlatColorToGradient(FctgSettings{}));
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], rampwrightmessage::kNoFlatColors);
}

// ---------------------------------------------------------------- Gradient to Flat Color

TEST(CountingStops, HiddenStopsAreLeftOut) {
  struct Case {
    std::vector<double> at;
    std::vector<bool> counts;
  };
  // Ramp points run from 0 to 1000. Of several stops at one place only those that border a visible
  // stretch count: the last at the start of the ramp, the first at its end, and the first and last
  // in the middle. So of three stops at 300 the one in between is left out, while a lone stop
  // counts wherever it lies.
  const Case cases[] = {
      {{0, 0, 500, 1000}, {false, true, true, true}},
      {{0, 300, 300, 300, 1000}, {true, true, false, true, true}},
      {{0, 1000, 1000}, {true, true, false}},
      {{400}, {true}},
  };
  for (const Case& c : cases) {
    GradientModel m;
    for (double at : c.at) {
      GradientStop s;
      s.rampPoint = at;
      m.stops.push_back(s);
    }
    EXPECT_EQ(countingStops(m), c.counts);
  }
}

TEST_F(Conversions, StopAndMeanMethods) {
  const HostColor three = gradient({{0, rgb(1, 0, 0)}, {50, rgb(0, 1, 0)}, {100, rgb(0, 0, 1)}});
  HostColor paint = three;
  // The stop index is cut to the valid range instead of failing: 7 becomes 2, the blue stop, and
  // -1 below becomes 0, the red one. The paint is rewritten in place, so each call starts again
  // from a copy.
  ASSERT_TRUE(flattenGradientColor(paint, gtfcmethod::kSingleStop, 7, 1));
  expectRgb(paint, 0, 0, 1);
  paint = three;
  ASSERT_TRUE(flattenGradientColor(paint, gtfcmethod::kSingleStop, -1, 1));
  expectRgb(paint, 1, 0, 0);
  // White at opacity 1 and black at opacity 0 (blended into white): white.
  paint = gradient({{0, rgb(1, 1, 1), 1}, {100, rgb(0, 0, 0), 0}});
  ASSERT_TRUE(flattenGradientColor(paint, gtfcmethod::kAverageStops, 0, 1));
  expectRgb(paint, 1, 1, 1);
  // In CMYK: K 1 at half opacity and no ink average to K 0.25.
  setModel(2);
  paint = gradient({{0, cmyk(0, 0, 0, 1), 0.5}, {100, cmyk(0, 0, 0, 0)}});
  // The model argument matches the document model set above, and the mean comes back as a
  // four-colour paint. Half opacity turns K 1 into 0.5 before averaging, so (0.5 + 0) / 2 gives
  // 0.25.
  ASSERT_TRUE(flattenGradientColor(paint, gtfcmethod::kAverageStops, 0, 2));
  ASSERT_EQ(paint.kind, colorkind::kFour);
  EXPECT_NEAR(paint.c.four.black, 0.25, 1e-6);
  EXPECT_NEAR(paint.c.four.cyan, 0, 1e-6);
  // A paint that is not a gradient is refused with false.
  HostColor flat = rgb(0.1, 0.2, 0.3);
  EXPECT_FALSE(flattenGradientColor(flat, gtfcmethod::kAverageStops, 0, 1));
}

TEST(MeanRasterColor, KeyAndEmptyPixelsAreSkippedAndAlphaBlends) {
  // The key colour marks pixels that do not belong to the paint being measured. It has one byte
  // per colour channel and no alpha.
  const uint8_t key[3] = {253, 0, 255};
  // Alpha first: an opaque (200, 100, 0), a key pixel, an empty one, and a half-covered
  // (0, 0, 0) that blends toward white as (255 - 0) x (1 - 51/255) = 204.
  const uint8_t pixels[] = {255, 200, 100, 0, 255, 253, 0, 255, 0, 9, 9, 9, 51, 0, 0, 0};
  double mean[4] = {};
  ASSERT_TRUE(tracewise::meanRasterColor(pixels, 4, 3, key, mean));
  // The divisor 510 is 2 x 255, for the two pixels that count. Skipped pixels add to neither the
  // sum nor the count, and the partly covered pixel weighs as much as the opaque one, because its
  // alpha has already gone into the blend with white.
  EXPECT_DOUBLE_EQ(mean[0], (200.0 + 204) / 510);
  EXPECT_DOUBLE_EQ(mean[1], (100.0 + 204) / 510);
  EXPECT_DOUBLE_EQ(mean[2], 204.0 / 510);
  const uint8_t onlyKey[] = {255, 253, 0, 255, 0, 1, 2, 3};
  // With no pixel left to count there is no mean, and the function returns false instead of
  // dividing by zero. Callers have to check this before using the result.
  EXPECT_FALSE(tracewise::meanRasterColor(onlyKey, 2, 3, key, mean));
  // CMYK: ink scaled by alpha ("no ink" under it).
  const uint8_t inkKey[4] = {1, 253, 1, 1};
  // One pixel with alpha 102 and full K: 255 x 102 / 255 = 102, and 102 / 255 = 0.4. Ink fades
  // toward 0 where RGB fades toward 255, since no ink is the white of CMYK.
  const uint8_t ink[] = {102, 0, 0, 0, 255};
  ASSERT_TRUE(tracewise::meanRasterColor(ink, 1, 4, inkKey, mean));
  EXPECT_DOUBLE_EQ(mean[3], 255 * 102 / 255.0 / 255);
}

TEST(MeanRasterColor, OnlyTheWholeKeyColourIsSkipped) {
  // A pixel one step from the key in any single channel counts; the key itself does not.
  const uint8_t key[3] = {253, 0, 255};
  const uint8_t pixels[] = {255, 253, 0, 254, 255, 253, 1, 255, 255, 252, 0, 255, 255, 253, 0, 255};
  double mean[4] = {};
  ASSERT_TRUE(tracewise::meanRasterColor(pixels, 4, 3, key, mean));
  // Three of the four pixels count, which makes the divisor 3 x 255 = 765. A comparison that
  // skipped a pixel on one or two matching channels would lower both the sum and the divisor.
  EXPECT_DOUBLE_EQ(mean[0], (253.0 + 253 + 252) / 765);
  EXPECT_DOUBLE_EQ(mean[1], 1.0 / 765);
  EXPECT_DOUBLE_EQ(mean[2], (254.0 + 255 + 255) / 765);
}

TEST_F(Conversions, VisiblePixelsOfAFillUnderAThickStroke) {
  // Both stops one colour, so every visible fill pixel has it; the thick stroke covers the
  // rest in the key colour and the raster's mean is the colour to 8-bit precision.
  const HostColor g = gradient({{0, rgb(0.2, 0.6, 0.8)}, {100, rgb(0.2, 0.6, 0.8)}});
  const HostColor black = rgb(0, 0, 0);
  // A centred stroke of 30 covers 15 on each side of the outline, which leaves 30 x 10 of the 60 x
  // 40 fill in view.
  const HostArtHandle a = rect(0, 0, 60, 40, g, &black, 30);
  ASSERT_TRUE(convertArtGradients(a, gtfcmethod::kAveragePixels, 0, true, false, 1));
  // Half an 8-bit step is the most that rounding a channel to a byte can add, so the tolerance is
  // tied to the raster's depth.
  expectRgb(style(a).fill.color, 0.2, 0.6, 0.8, 0.5 / 255);
  EXPECT_EQ(style(a).stroke.color.kind, colorkind::kThree) << "the stroke stays";
  // The duplicate and its raster are gone again: only the object is in the layer.
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectVisibleArt(set, count);
  EXPECT_EQ(count, 1u);
  sAIArtSet->DisposeArtSet(&set);
}

TEST_F(Conversions, AGradientShowingNoPixelKeepsItsPaint) {
  // Both stops fully transparent: no pixel of the raster counts, and the fill stays the
  // gradient (not the all-zero colour).
  const HostColor g = gradient({{0, rgb(1, 0, 0), 0}, {100, rgb(0, 0, 1), 0}});
  const HostArtHandle a = rect(0, 0, 40, 40, g);
  // The false result and the unchanged handle below show that the paint is written only once a
  // mean has been found.
  EXPECT_FALSE(convertArtGradients(a, gtfcmethod::kAveragePixels, 0, true, true, 1));
  EXPECT_EQ(style(a).fill.color.kind, colorkind::kGradient);
  EXPECT_EQ(style(a).fill.color.c.gradient.gradient, g.c.gradient.gradient);
}

// ---------------------------------------------------------------- Gradient Fill to Lines

TEST(StopLines, SharedPlacesSplitTheirLine) {
  // A horizontal gradient from (0, 0) to (100, 0), lines vertical (psi 90), half-length 10.
  const StopLine full = stopLine({0, 0}, {100, 0}, 90, 10, 200, 0, 1);
  // Ramp point 200 of 1000 lies at x 20 on the 100 long gradient, and the half-length puts the
  // ends at -10 and 10.
  EXPECT_NEAR(full.from.h, 20, 1e-12);
  EXPECT_NEAR(full.from.v, -10, 1e-12);
  EXPECT_NEAR(full.to.v, 10, 1e-12);
  // The last two arguments are the stop's index among those sharing its place and their number.
  // Two stops at 500 divide the 20 long line into halves, -10 to 0 and 0 to 10, so that neither
  // covers the other.
  const StopLine first = stopLine({0, 0}, {100, 0}, 90, 10, 500, 0, 2);
  const StopLine second = stopLine({0, 0}, {100, 0}, 90, 10, 500, 1, 2);
  EXPECT_NEAR(first.from.v, -10, 1e-12);
  EXPECT_NEAR(first.to.v, 0, 1e-12);
  EXPECT_NEAR(second.from.v, 0, 1e-12);
  EXPECT_NEAR(second.to.v, 10, 1e-12);
}

TEST_F(Conversions, FourLinesForStopsAtTwentyAndEightyPercent) {
  HostColor g = gradient({{20, rgb(1, 0, 0)}, {80, rgb(0, 0, 1)}});
  // The gradient across the rectangle from x 0 to 100 at y 20.
  g.c.gradient.origin = {0, 20};
  g.c.gradient.length = 100;
  const HostArtHandle a = rect(0, 0, 100, 40, g);
  ASSERT_TRUE(gradientFillToLines(a, true, 1));
  HostArtHandle group = nullptr;
  // The lines arrive in a group next to the object, found here as its prior sibling. The object
  // has to survive for this lookup, which is why it is converted with keep set to true.
  ASSERT_EQ(sAIArt->GetArtPriorSibling(a, &group), 0);
  ASSERT_NE(group, nullptr);
  std::vector<HostArtHandle> lines = pluginbase::artChildren(group);
  ASSERT_EQ(lines.size(), 4u);
  // Children top first: the last stop's line was made last, on top.
  const double xs[] = {100, 80, 20, 0};
  const double reds[] = {0, 0, 1, 1};
  for (size_t i = 0; i < 4; ++i) {
    HostPathSegment s[2]{};
    ASSERT_EQ(sAIPath->GetPathSegments(lines[i], 0, 2, s), 0);
    EXPECT_NEAR(s[0].p.h, xs[i], 1e-9) << i;
    EXPECT_NEAR(s[1].p.h, xs[i], 1e-9) << i;
    // Half the height each way about y 20.
    EXPECT_NEAR(std::fabs(s[1].p.v - s[0].p.v), 40, 1e-9) << i;
    const HostPathStyle ls = style(lines[i]);
    EXPECT_FALSE(ls.fillPaint);
    EXPECT_TRUE(ls.strokePaint);
    EXPECT_NEAR(ls.stroke.color.c.three.red, reds[i], 1e-9) << i;
    EXPECT_EQ(ls.stroke.cap, 0);
    EXPECT_EQ(ls.stroke.join, 0);
    EXPECT_DOUBLE_EQ(ls.stroke.miterLimit, 10);
  }
  int32_t attr = 0;
  ASSERT_EQ(sAIArt->GetArtUserAttr(a, hostart::kSelected, &attr), 0);
  EXPECT_EQ(attr, 0) << "kept and deselected";
}

TEST_F(Conversions, WithoutKeepTheObjectGoesAndFlatFillsAreSkipped) {
  HostColor g = gradient({{0, rgb(1, 0, 0)}, {100, rgb(0, 0, 1)}});
  g.c.gradient.length = 50;
  const HostColor stroke = rgb(0, 0, 0);
  const HostArtHandle a = rect(0, 0, 50, 50, g, &stroke, 3);
  const HostArtHandle flat = rect(60, 0, 90, 30, rgb(0, 1, 0));
  // The rect helper targets whatever it makes, so the flat rectangle is deselected by hand. It
  // should stay out of the lists and also be refused when passed in directly below.
  ASSERT_EQ(sAIArt->SetArtUserAttr(flat, hostart::kSelected | hostart::kTargeted, 0), 0);
  collectConvertibleArt(conversions.lists);
  ASSERT_EQ(conversions.lists.gradientFills.size(), 1u);
  ASSERT_TRUE(conversions.runGradientFillToLines(false));
  EXPECT_FALSE(sAIArt->ValidArt(a, 0));
  // An object that cannot be converted is left alive even though keep is false. Removal depends on
  // lines having been made.
  EXPECT_FALSE(gradientFillToLines(flat, false, 1));
  EXPECT_TRUE(sAIArt->ValidArt(flat, 0));
  // The lines take the object's stroke weight.
  HostArtSet set = nullptr;
  size_t count = 0;
  // The new lines are left selected, which is how the test finds them. There are two this time,
  // because the stops already sit at 0 and 100 and no end lines are added.
  pluginbase::getSelectedPathArtSet(set, count);
  ASSERT_EQ(count, 2u);
  HostArtHandle line = nullptr;
  ASSERT_EQ(sAIArtSet->IndexArtSet(set, 0, &line), 0);
  EXPECT_DOUBLE_EQ(style(line).stroke.width, 3);
  sAIArtSet->DisposeArtSet(&set);
}

// ---------------------------------------------------------------- the menu

TEST_F(Conversions, MenuTextsAndStates) {
  // The first argument is the Shift state. With it the commands run without a dialog and their
  // texts lose the trailing dots; compare the third text below, read without Shift.
  RampwrightMenuState shifted = conversions.prepareMenu(true, false);
  EXPECT_EQ(shifted.texts[1], "Flat Color to Gradient");
  EXPECT_EQ(shifted.texts[3], "Gradient Fill to Lines (Keep Original)");
  for (int e = 1; e <= 5; ++e) EXPECT_FALSE(shifted.enabled[e]) << e;
  rect(0, 0, 10, 10, rgb(1, 0, 0));
  RampwrightMenuState plain = conversions.prepareMenu(false, true);
  EXPECT_EQ(plain.texts[2], "Gradient to Flat Color...");
  EXPECT_TRUE(plain.enabled[1]);
  EXPECT_FALSE(plain.enabled[2]);
  EXPECT_TRUE(plain.enabled[4]);
  // The reset entry is enabled once a tip has been turned off, and running it clears the flag
  // again.
  prefs.GRSharedMatrixWarningDisabled = true;
  EXPECT_TRUE(conversions.prepareMenu(false, true).enabled[5]);
  conversions.onMenu(rampwrightentry::kResetTipDialogs);
  EXPECT_FALSE(prefs.GRSharedMatrixWarningDisabled);
  // With Shift, Flat Color to Gradient converts at once with the current settings.
  conversions.prepareMenu(true, true);
  conversions.onMenu(rampwrightentry::kFlatColorToGradient);
  EXPECT_EQ(conversions.lists.flatColors.size(), 1u);
  EXPECT_EQ(style(conversions.lists.flatColors[0]).fill.color.kind, colorkind::kGradient);
  // Gradient to Flat Color with nothing of a gradient selected... after the conversion the
  // fill is one, so it converts back by the preferences (visible pixels).
  conversions.prepareMenu(true, true);
  conversions.onMenu(rampwrightentry::kGradientToFlatColor);
  EXPECT_EQ(style(conversions.lists.gradients[0]).fill.color.kind, colorkind::kThree);
}

TEST(Descriptions, RecipesAnglesAndAffects) {
  FctgSettings s;
  s.mode0 = fctgmode::kAlterBlack, s.alterBlackChange0 = 12.5;
  s.mode1 = fctgmode::kAlterBlack, s.alterBlackChange1 = -3;
  // Alter Black shows an explicit plus sign and drops a zero fraction, so -3 has no decimals. The
  // last argument is the decimal separator and makes no difference to whole numbers.
  EXPECT_EQ(fctgRecipeDescription(s, 0, '.'), "Alter Black (+12.5%)");
  EXPECT_EQ(fctgRecipeDescription(s, 1, '.'), "Alter Black (-3%)");
  EXPECT_EQ(fctgRecipeDescription(s, 1, ','), "Alter Black (-3%)");
  s.mode0 = fctgmode::kCustom, s.hueChange0 = 5, s.saturationChange0 = -2;
  s.lightnessChange0 = 7, s.useHSLuv = true;
  EXPECT_EQ(fctgRecipeDescription(s, 0, '.'), "Custom (H: 5  S: -2  L: 7 in HSLuv)");
  s.angleAbsoluteVal = 45.25;
  // Angles keep up to two decimals here and lose trailing zeros: 45.25 stays, 90 has no separator
  // at all. The byte B0 is the degree sign in Latin-1.
  EXPECT_EQ(fctgAngleDescription(s, '.'), "Absolute, 45.25\xB0");
  s.angleAbsoluteVal = 90;
  EXPECT_EQ(fctgAngleDescription(s, ','), "Absolute, 90\xB0");
  s.angleAbsoluteVal = 22.5;
  EXPECT_EQ(fctgAngleDescription(s, ','), "Absolute, 22,5\xB0");
  s.angleMode = fctgangle::kRelative, s.angleRelativeFromAnchorIndex = 2;
  s.angleRelativeToAnchorIndex = 4;
  EXPECT_EQ(fctgAngleDescription(s, '.'), "Relative, point 2 to point 4");
  EXPECT_STREQ(affectDescription(true, true), "Fills & Strokes");
  EXPECT_STREQ(affectDescription(false, true), "Strokes Only");
}

TEST_F(Conversions, RecordedBlocksReadBackAndHideTheUnusedIndex) {
  FctgSettings s;
  s.mode0 = 6, s.hueChange0 = -7, s.saturationChange1 = 40, s.lightnessChange1 = -3;
  s.alterBlackChange1 = 12.5, s.opacity0 = 0.25, s.useHSLuv = true, s.midPoint = 620;
  s.angleMode = 1, s.angleAbsoluteVal = -33.5, s.angleRelativeFromAnchorIndex = 3;
  s.angleRelativeToAnchorIndex = 9, s.affectStrokes = true, s.convertSpotColors = false;
  HostActionParamValue v = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&v), 0);
  writeFctgAction(v, s);
  // The whole settings object is compared, so a field that is neither written nor read back shows
  // up when its value here differs from the default.
  EXPECT_EQ(fctgSettingsFromAction(v), s);
  ASSERT_EQ(sAIActionManager->DeleteActionParamValue(v), 0);
  for (int32_t method : {0, 2}) {
    ASSERT_EQ(sAIActionManager->NewActionParamValue(&v), 0);
    writeGtfcAction(v, {method, 4, false, true});
    HostBool visible = 0;
    // The stop index matters only to method 0, so for method 2 it is hidden in the recorded block.
    // It is still written, and 4 reads back in both cases.
    ASSERT_EQ(sAIActionManager->GetValueVisible(v, hostActionCode("stpi"), &visible), 0);
    EXPECT_EQ(visible != 0, method == 0);
    const GtfcSettings back = gtfcSettingsFromAction(v, {});
    EXPECT_EQ(back.method, method);
    EXPECT_EQ(back.stopIndex, 4);
    EXPECT_FALSE(back.affectFills);
    ASSERT_EQ(sAIActionManager->DeleteActionParamValue(v), 0);
  }
}

TEST_F(Conversions, GradientsOfTheSelectionBecomeSwatchesOnce) {
  const HostColor g = gradient({{0, rgb(1, 0, 0)}, {100, rgb(0, 0, 1)}});
  rect(0, 0, 10, 10, g);
  // A second gradient only inside a symbol's definition, reached through the instance.
  const HostColor h = gradient({{0, rgb(0, 1, 0)}, {100, rgb(1, 1, 0)}});
  const HostArtHandle art = rect(20, 0, 30, 10, h);
  const auto* symbols = static_cast<const HostSymbolSuite*>(gHeldSuites[kSymbolSlot]);
  HostPatternHandle symbol = nullptr;
  pluginbase::HostString name = pluginbase::HostString::fromPlatform("Tile");
  ASSERT_EQ(symbols->NewSymbol(art, name.get(), &symbol), 0);
  // With the original art gone, the second gradient can be reached only through the symbol's
  // definition, so finding two proves that the search goes into the instance.
  ASSERT_EQ(sAIArt->DisposeArt(art), 0);
  HostArtHandle instance = nullptr;
  const HostRealMatrix at{1, 0, 0, 1, 50, 0};
  ASSERT_EQ(symbols->PlaceSymbol(symbol, &at, &instance), 0);
  // The placed instance is targeted explicitly, because the search starts from the selection and
  // the rect helper marked only the art that has since been disposed of.
  target(instance);
  std::vector<HostGradientHandle> found;
  collectSelectedArtGradients(found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(std::find(found.begin(), found.end(), g.c.gradient.gradient), found.end());
  // The first run adds both gradients without an alert. The second finds them among the swatches,
  // adds none and shows the single alert checked below.
  EXPECT_EQ(conversions.runAddGradientsToSwatches(), 2u);
  EXPECT_EQ(conversions.runAddGradientsToSwatches(), 0u);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], rampwrightmessage::kAllAlreadySwatches);
}

}  // namespace
