// The paint colour rules with a test adjuster that halves every ink (a closed form): spot
// tints, registration, global swatches, the ignore options, Safe CMYK, rich black, the
// overprint modes, and the walk over a group of paths.
#include <gtest/gtest.h>

#include <optional>

#include "AdjustFixture.h"
#include "HostColors.h"
#include "TestAdjuster.h"
#include "host/ColorSuites.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/PaintColors.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Text.h"

namespace {

using adjusttest::cmyk;
using adjusttest::gray;
using adjusttest::rgb;
using adjusttest::TestAdjuster;
namespace doc = qxhost::doc;

class ColorRulesTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, paintRows()), 0);
    adjuster.halveInk = true;
    adjuster.walkArt = true;
    adjuster.beginGo();
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, paintRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> paintRows() {
    return {
        {HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
         hostSuiteSlot(&sAICustomColor)},
        {HostGradientSuite::kName, HostGradientSuite::kVersion, hostSuiteSlot(&sAIGradient)},
        {HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
         hostSuiteSlot(&sAIColorConversion)},
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)},
        {HostPatternSuite::kName, HostPatternSuite::kVersion, hostSuiteSlot(&sAIPattern)},
    };
  }
  HostColor custom(const char* name, HostCustomColor definition, double tint = 0) {
    return adjusttest::customColor(name, definition, tint);
  }

  qxadjust::AdjustContext context;
  TestAdjuster adjuster{context};
};

TEST_F(ColorRulesTest, CustomColours) {
  // A full-strength black spot halved: largest ink 0.5 of the definition's 1, tint 0.5;
  // the paint keeps its swatch.
  HostColor spot =
      custom("Spot K", {hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 0, 0, 1}});
  const HostCustomColorHandle handle = spot.c.custom.color;
  ASSERT_TRUE(adjuster.adjustColor(spot));
  EXPECT_EQ(spot.kind, colorkind::kCustom);
  EXPECT_EQ(spot.c.custom.color, handle);
  EXPECT_DOUBLE_EQ(spot.c.custom.tint, 0.5);

  // An RGB spot (0.2, 0.6, 1) at tint 0: lightest channel 0.2 becomes 0.6, tint
  // (0.6 - 0.2) / (1 - 0.2) = 0.5.
  HostColor light =
      custom("Spot RGB", {hostpaint::kCustomThreeColor, hostpaint::kSpotColor, {0.2, 0.6, 1.0, 0}});
  ASSERT_TRUE(adjuster.adjustColor(light));
  EXPECT_DOUBLE_EQ(light.c.custom.tint, 0.5);

  HostColor registration =
      custom("Registration", {hostpaint::kCustomFourColor,
                              hostpaint::kSpotColor | hostpaint::kRegistrationColor,
                              {1, 1, 1, 1}});
  EXPECT_FALSE(adjuster.adjustColor(registration));
  EXPECT_EQ(registration.c.custom.tint, 0.0);

  // A global process swatch becomes a plain process colour at its strength, halved.
  HostColor global = custom("Global", {hostpaint::kCustomFourColor, 0, {0.4, 0.8, 0, 0}}, 0.5);
  ASSERT_TRUE(adjuster.adjustColor(global));
  ASSERT_EQ(global.kind, colorkind::kFour);
  EXPECT_DOUBLE_EQ(global.c.four.cyan, 0.1);
  EXPECT_DOUBLE_EQ(global.c.four.magenta, 0.2);

  adjuster.options.ignoreSpots = 1;
  HostColor ignored =
      custom("Ignored", {hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 0, 0}});
  EXPECT_FALSE(adjuster.adjustColor(ignored));
}

TEST_F(ColorRulesTest, IgnoreOptions) {
  struct Case {
    HostColor color;
    int ignoreWhite, ignorePureBlack, ignoreBlack;
    bool left;
    int32_t status;
  };
  const Case cases[] = {
      {gray(0), 1, 0, 0, true, qxadjust::colorstatus::kLeftExact},
      {cmyk(0, 0, 0, 0), 1, 0, 0, true, qxadjust::colorstatus::kLeftExact},
      {rgb(1, 1, 1), 1, 0, 0, true, qxadjust::colorstatus::kLeftConverted},
      {cmyk(0, 0, 0, 1), 0, 1, 0, true, qxadjust::colorstatus::kLeftExact},
      {cmyk(0, 0, 0, 1), 0, 0, 1, false, qxadjust::colorstatus::kAdjusted},  // pure K: exact test
      {gray(0.4), 1, 1, 0, false, qxadjust::colorstatus::kAdjusted},
  };
  for (const Case& c : cases) {
    adjuster.options.ignoreWhite = c.ignoreWhite;
    adjuster.options.ignorePureBlack = c.ignorePureBlack;
    adjuster.options.ignoreBlack = c.ignoreBlack;
    adjuster.options.ignoreBlackValue = 0.95;
    HostFillStyle paint{c.color, 0};
    const bool changed = adjuster.adjustColorEntry(paint);
    EXPECT_EQ(changed, !c.left);
    EXPECT_EQ(context.run.colorStatus, c.status);
  }

  // A rich black whose grey ink reaches 95 % is left by Ignore Rich Black (the oracle is
  // the host's own grey of it).
  const HostColor rich = cmyk(0.6, 0.4, 0.4, 1.0);
  const auto ink = qxadjust::grayInkOf(rich, false);
  ASSERT_TRUE(ink);
  adjuster.options.ignoreWhite = adjuster.options.ignorePureBlack = 0;
  adjuster.options.ignoreBlack = 1;
  adjuster.options.ignoreBlackValue = std::min(*ink, 1.0);
  HostColor copy = rich;
  EXPECT_FALSE(adjuster.adjustColor(copy));
  EXPECT_EQ(context.run.colorStatus, qxadjust::colorstatus::kLeftConverted);
}

TEST_F(ColorRulesTest, SafeCmykAndRichBlack) {
  adjuster.options.safeCMYK = 1;
  adjuster.options.safeCMYKignorePureBlack = 1;
  adjuster.beginGo();
  // Pure K stays out of the round trip: only halved.
  HostColor k = cmyk(0, 0, 0, 0.8);
  ASSERT_TRUE(adjuster.adjustColor(k));
  EXPECT_EQ(k.c.four.black, 0.4);
  // A colour with process ink goes to RGB and back, as the host converts it.
  HostColor c = cmyk(0.6, 0.2, 0, 0.2);
  float v[4] = {0.3f, 0.1f, 0.0f, 0.1f}, rgbv[3], back[4];
  const HostColorConvertOptions o{hostcolor::kPurposeExport};
  ASSERT_EQ(sAIColorConversion->ConvertSampleColor(hostcolor::kCMYK, v, hostcolor::kRGB, rgbv, &o,
                                                   nullptr),
            0);
  ASSERT_EQ(sAIColorConversion->ConvertSampleColor(hostcolor::kRGB, rgbv, hostcolor::kCMYK, back,
                                                   &o, nullptr),
            0);
  ASSERT_TRUE(adjuster.adjustColor(c));
  EXPECT_EQ(c.c.four.cyan, back[0]);
  EXPECT_EQ(c.c.four.black, back[3]);

  // Rich black: a dark rich colour becomes the target (pure black in a CMYK document);
  // pure K is never converted.
  adjuster.options.safeCMYK = 0;
  adjuster.options.convertRichBlack = 1;
  adjuster.options.convertRichBlackValue = 0.9;
  adjuster.halveInk = false;
  adjuster.beginGo();
  HostPathStyle style{};
  HostArtHandle path = newPath({{0, 0}, {10, 0}, {10, 10}}, true);
  style.fillPaint = 1;
  style.fill = {cmyk(1, 1, 1, 1), 0};
  style.strokePaint = 1;
  style.stroke.color = cmyk(0, 0, 0, 1);
  style.stroke.width = 1;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(path, &style), 0);
  EXPECT_TRUE(adjuster.adjustArt(path));
  HostPathStyle after{};
  ASSERT_EQ(sAIPathStyle->GetPathStyle(path, &after, nullptr), 0);
  EXPECT_EQ(after.fill.color.kind, colorkind::kFour);
  EXPECT_EQ(after.fill.color.c.four.cyan, 0.0);
  EXPECT_EQ(after.fill.color.c.four.black, 1.0);
  EXPECT_EQ(after.stroke.color.c.four.black, 1.0);
}

TEST_F(ColorRulesTest, OverprintModes) {
  const HostColor spotInk =
      custom("Spot M", {hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 0, 0}});
  struct Case {
    int32_t mode;
    int overprintSpots, overprintPureBlack;
    HostColor color;
    HostBool flagIn, flagOut;
  };
  const Case cases[] = {
      {3, 0, 0, cmyk(0.2, 0, 0, 0), 1, 1},  // ignore overprinted colours: left whole
      {1, 0, 0, cmyk(0.2, 0, 0, 0), 1, 0},  // remove
      {1, 0, 0, spotInk, 1, 1},  // ... except on spots while Spot Colors is off
      {1, 1, 0, spotInk, 1, 0},
      {2, 0, 0, cmyk(0.2, 0, 0, 0), 1, 1},  // remove when white: not white
      {2, 0, 0, cmyk(0, 0, 0, 0), 1, 0},  // white (halving keeps it white)
      {0, 0, 0, cmyk(0.2, 0, 0, 0), 1, 1},  // keep
      {0, 0, 1, cmyk(0, 0, 0, 1), 0, 1},  // pure black (halved to 0.5, threshold 0.5)
      {1, 0, 1, cmyk(0, 0, 0, 1), 0, 0},  // not while removing
  };
  for (const Case& c : cases) {
    adjuster.options.Overprint = c.mode;
    adjuster.options.overprintSpots = c.overprintSpots;
    adjuster.options.overprintPureBlack = c.overprintPureBlack;
    adjuster.options.overprintPureBlackValue = 0.5;
    context.run.overprintBlackActive = c.overprintPureBlack != 0;
    HostFillStyle paint{c.color, c.flagIn};
    adjuster.adjustColorEntry(paint);
    EXPECT_EQ(paint.overprint, c.flagOut) << c.mode << " " << c.color.kind;
    if (c.mode == 3) {
      EXPECT_EQ(paint.color.c.four.cyan, 0.2);
    }
  }
}

TEST_F(ColorRulesTest, GroupOfPathsAndApplyTo) {
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle a = newPath({{0, 0}, {10, 0}, {10, 10}}, true, group);
  HostArtHandle b = newPath({{20, 0}, {30, 0}, {30, 10}}, true, group);
  for (HostArtHandle p : {a, b}) {
    HostPathStyle s{};
    s.fillPaint = s.strokePaint = 1;
    s.fill = {gray(0.8), 0};
    s.stroke.color = rgb(0, 0, 0);
    s.stroke.width = 2;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(p, &s), 0);
  }
  adjuster.options.adjustStroke = 0;
  EXPECT_TRUE(adjuster.adjustArt(group));
  for (HostArtHandle p : {a, b}) {
    HostPathStyle s{};
    ASSERT_EQ(sAIPathStyle->GetPathStyle(p, &s, nullptr), 0);
    EXPECT_DOUBLE_EQ(s.fill.color.c.gray, 0.4);
    EXPECT_EQ(s.stroke.color.c.three.red, 0.0);
  }
}

TEST_F(ColorRulesTest, SharedGradientRebuiltOnce) {
  HostGradientHandle source = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&source), 0);  // white to black
  HostGradientStop middle{50, 40, rgb(0.2, 0.4, 0.6), 1.0};
  ASSERT_EQ(sAIGradient->InsertGradientStop(source, 1, &middle), 0);
  int32_t before = 0;
  sAIGradient->CountGradients(&before);

  HostArtHandle group = newArt(hostart::kGroup);
  std::vector<HostArtHandle> paths;
  for (int i = 0; i < 2; ++i) {
    HostArtHandle p =
        newPath({{20.0 * i, 0}, {20.0 * i + 10, 0}, {20.0 * i + 10, 10}}, true, group);
    HostPathStyle s{};
    s.fillPaint = 1;
    s.fill.color.kind = colorkind::kGradient;
    s.fill.color.c.gradient.gradient = source;
    s.fill.color.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
    ASSERT_EQ(sAIPathStyle->SetPathStyle(p, &s), 0);
    paths.push_back(p);
  }
  context.run.richBlackActive = true;
  EXPECT_TRUE(adjuster.adjustArt(group));
  int32_t after = 0;
  sAIGradient->CountGradients(&after);
  EXPECT_EQ(after, before + 1);

  HostPathStyle first{}, second{};
  sAIPathStyle->GetPathStyle(paths[0], &first, nullptr);
  sAIPathStyle->GetPathStyle(paths[1], &second, nullptr);
  const HostGradientHandle rebuilt = first.fill.color.c.gradient.gradient;
  EXPECT_NE(rebuilt, source);
  EXPECT_EQ(second.fill.color.c.gradient.gradient, rebuilt);

  // The stops in their order, halved: white stays, black to half, the middle stop's light
  // l to 1 - (1 - l) / 2; the ramp points and midpoints stay.
  int16_t n = 0;
  ASSERT_EQ(sAIGradient->GetGradientStopCount(rebuilt, &n), 0);
  ASSERT_EQ(n, 3);
  const double expected[3][3] = {{1, 1, 1}, {0.6, 0.7, 0.8}, {0.5, 0.5, 0.5}};
  for (int16_t i = 0; i < n; ++i) {
    HostGradientStop stop{}, old{};
    sAIGradient->GetNthGradientStop(rebuilt, i, &stop);
    sAIGradient->GetNthGradientStop(source, i, &old);
    ASSERT_EQ(stop.color.kind, colorkind::kThree);
    EXPECT_NEAR(stop.color.c.three.red, expected[i][0], 1e-6) << i;
    EXPECT_NEAR(stop.color.c.three.green, expected[i][1], 1e-6) << i;
    EXPECT_NEAR(stop.color.c.three.blue, expected[i][2], 1e-6) << i;
    EXPECT_EQ(stop.rampPoint, old.rampPoint);
  }
  // The source is left as it was.
  HostGradientStop kept{};
  sAIGradient->GetNthGradientStop(source, 1, &kept);
  EXPECT_NEAR(kept.color.c.three.red, 0.2, 1e-6);
}

TEST_F(ColorRulesTest, GradientCacheKeepsTheStatusAndTheRichBlackFlag) {
  HostGradientHandle source = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&source), 0);
  adjuster.halveInk = false;  // nothing changes: no replacement
  adjuster.beginGo();
  HostColor paint{colorkind::kGradient, {}};
  paint.c.gradient.gradient = source;
  context.run.richBlackActive = true;
  EXPECT_FALSE(adjuster.adjustColor(paint));
  EXPECT_TRUE(context.run.richBlackActive);
  ASSERT_EQ(context.gradientCache.size(), 1u);
  const int32_t status = context.run.colorStatus;
  EXPECT_EQ(status, qxadjust::colorstatus::kAdjusted);

  // The second paint is served from the cache with the same status.
  context.run.colorStatus = 7;
  EXPECT_FALSE(adjuster.adjustColor(paint));
  EXPECT_EQ(context.run.colorStatus, status);
  EXPECT_EQ(paint.c.gradient.gradient, source);
  EXPECT_EQ(context.gradientCache.size(), 1u);
}

TEST_F(ColorRulesTest, MeshVerticesAndTheEffectTree) {
  ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
  ASSERT_NE(sAIMesh, nullptr);
  ASSERT_NE(sAIMeshVertex, nullptr);
  constexpr int16_t kMeshArt = 11;
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle mesh = newArt(kMeshArt, group);
  const HostRealRect bounds{0, 40, 40, 0};
  const HostColor start = cmyk(0.2, 0.4, 0.6, 1.0);
  ASSERT_EQ(sAIMesh->InitCartesian(mesh, 2, 2, &bounds, &start), 0);
  // Rich black stays off for meshes even when asked for.
  adjuster.options.convertRichBlack = 1;
  adjuster.options.convertRichBlackValue = 0.9;
  adjuster.beginGo();
  HostLiveEffectGoMessage go{};
  go.art = group;
  EXPECT_EQ(adjuster.adjustArtTree(&go), 1);
  int32_t columns = 0, rows = 0;
  ASSERT_EQ(sAIMesh->GetSize(mesh, &columns, &rows), 0);
  for (int32_t i = 0; i <= columns; ++i) {
    for (int32_t j = 0; j <= rows; ++j) {
      HostMeshVertex v{};
      HostColor c{};
      if (sAIMesh->GetVertex(mesh, i, j, &v) != 0) continue;
      ASSERT_EQ(sAIMeshVertex->GetColor(v, &c), 0);
      ASSERT_EQ(c.kind, colorkind::kFour);
      EXPECT_DOUBLE_EQ(c.c.four.cyan, 0.1);
      EXPECT_DOUBLE_EQ(c.c.four.black, 0.5);
    }
  }
  // Fills off: the vertices stay.
  adjuster.options.adjustFill = 0;
  EXPECT_EQ(adjuster.adjustArtTree(&go), 0);
  releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
}

// Text: every run's shown fill and stroke, halved as any paint is, with the run's other
// features and the overprint it had; a filter leaves a partly selected frame's characters
// alone.
// A live effect unlocks a locked object and adjusts it; a symbol instance leaves its
// symbol's definition alone (every other instance shows it).
TEST_F(ColorRulesTest, LockedArtIsUnlockedAndSymbolDefinitionsStay) {
  auto filled = [](HostArtHandle path, double grey) {
    HostPathStyle s{};
    s.fillPaint = 1;
    s.fill = {gray(grey), 0};
    return sAIPathStyle->SetPathStyle(path, &s);
  };
  auto fillOf = [](HostArtHandle path) {
    HostPathStyle s{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(path, &s, nullptr), 0);
    return s.fill.color.c.gray;
  };
  HostArtHandle locked = newPath({{0, 0}, {10, 0}, {10, 10}}, true);
  ASSERT_EQ(filled(locked, 0.8), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(locked, hostart::kLocked, hostart::kLocked), 0);
  context.run.runningAsFilter = false;
  EXPECT_TRUE(adjuster.adjustArt(locked));
  int32_t attr = -1;
  ASSERT_EQ(sAIArt->GetArtUserAttr(locked, hostart::kLocked, &attr), 0);
  EXPECT_EQ(attr & hostart::kLocked, 0);
  EXPECT_DOUBLE_EQ(fillOf(locked), 0.4);

  namespace color = qxhost::color;
  doc::Model& m = doc::Model::current();
  HostArtHandle shape = newPath({{0, 0}, {5, 0}, {5, 5}}, true);
  ASSERT_EQ(filled(shape, 0.6), 0);
  color::SymbolRef symbol;
  ASSERT_EQ(color::Resources::current().newSymbol(m.currentDocument(), "Dot",
                                                  color::refOf<doc::ArtRef>(shape), symbol),
            0);
  doc::ArtRef instance;
  ASSERT_EQ(color::Resources::current().placeSymbol(symbol, {1, 0, 0, 1, 20, 20}, instance), 0);
  EXPECT_FALSE(adjuster.adjustArt(color::handleOf<HostArtHandle>(instance)));
  const doc::ArtRef definition = color::Resources::current().symbolDefinition(symbol);
  ASSERT_TRUE(m.valid(definition));
  EXPECT_DOUBLE_EQ(fillOf(color::handleOf<HostArtHandle>(definition)), 0.6);
}

TEST_F(ColorRulesTest, TextRunsCarryTheirAdjustedColours) {
  ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
  ASSERT_NE(sAdjustTextFrame, nullptr);
  namespace text = qxhost::text;
  doc::Model& m = doc::Model::current();
  HostArtHandle frame = nullptr;
  ASSERT_EQ(sAdjustTextFrame->NewPointText(static_cast<int16_t>(doc::PaintOrder::AboveAll), nullptr,
                                           0, {10, 10}, &frame),
            0);
  const doc::ArtRef ref = qxhost::color::refOf<doc::ArtRef>(frame);
  text::Story story;
  story.chars = U"abcd";
  text::CharFeatures blue, red;
  blue.fill = {doc::Paint::Kind::Color, {0.2, 0.4, 0.6}, -1};
  red.fill = {doc::Paint::Kind::Color, {0.8, 0.2, 0.0}, -1};
  red.size = 20;
  red.strokeOn = true;
  red.strokeOverprint = true;
  red.stroke = {doc::Paint::Kind::Color, {0.0, 0.0, 0.0}, -1};
  story.features = {blue, blue, red, red};
  ASSERT_EQ(text::setStory(m, ref, story), 0);
  auto light = [](double l) { return 1 - (1 - l) * 0.5; };
  auto features = [&](int i) {
    text::Story now;
    EXPECT_EQ(text::story(m, ref, now), 0);
    return now.features.at(static_cast<size_t>(i));
  };

  // Text off: nothing.
  adjuster.options.adjustText = 0;
  EXPECT_FALSE(adjuster.adjustArt(frame));
  EXPECT_EQ(features(0).fill.color.r, 0.2);
  // A filter on a frame whose text is not all selected: the characters stay.
  adjuster.options.adjustText = 1;
  context.run.runningAsFilter = true;
  EXPECT_FALSE(adjuster.adjustArt(frame));
  EXPECT_EQ(features(3).fill.color.r, 0.8);

  context.run.runningAsFilter = false;
  ASSERT_TRUE(adjuster.adjustArt(frame));
  for (int i : {0, 1}) {
    const text::CharFeatures f = features(i);
    EXPECT_DOUBLE_EQ(f.fill.color.r, light(0.2)) << i;
    EXPECT_DOUBLE_EQ(f.fill.color.b, light(0.6)) << i;
    EXPECT_FALSE(f.strokeOn) << i;
  }
  const text::CharFeatures last = features(3);
  EXPECT_DOUBLE_EQ(last.fill.color.r, light(0.8));
  EXPECT_DOUBLE_EQ(last.stroke.color.g, light(0.0));
  EXPECT_TRUE(last.strokeOverprint);
  EXPECT_EQ(last.size, 20);
  // A filter on a frame with all its text selected adjusts it again.
  context.run.runningAsFilter = true;
  ASSERT_EQ(sAIArt->SetArtUserAttr(frame, hostart::kSelected | hostart::kFullySelected,
                                   hostart::kSelected | hostart::kFullySelected),
            0);
  ASSERT_TRUE(adjuster.adjustArt(frame));
  EXPECT_DOUBLE_EQ(features(0).fill.color.r, light(light(0.2)));
  context.run.runningAsFilter = false;
  releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
}

// A plug-in group: the host's walk over its result art (its callback passes gradients
// over) and its edit art walked as any art.
TEST_F(ColorRulesTest, PluginGroupsHaveTheirResultAndEditArtAdjusted) {
  ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
  ASSERT_NE(sAdjustPluginGroup, nullptr);
  const HostAddPluginGroupData data{1, 0, "adjusted"};
  HostPluginGroupHandle entry = nullptr;
  ASSERT_EQ(sAdjustPluginGroup->AddAIPluginGroup(nullptr, "Adjust Test Group", &data, 0, &entry),
            0);
  HostArtHandle group = newArt(hostart::kPluginGroup);
  ASSERT_EQ(sAdjustPluginGroup->UseAIPluginGroup(group, entry), 0);
  HostArtHandle result = nullptr, edit = nullptr;
  ASSERT_EQ(sAdjustPluginGroup->GetPluginArtResultArt(group, &result), 0);
  ASSERT_EQ(sAdjustPluginGroup->GetPluginArtEditArt(group, &edit), 0);
  auto filled = [&](HostArtHandle inside, const HostColor& c) {
    HostArtHandle path = newPath({{0, 0}, {10, 0}, {10, 10}}, true, inside);
    HostPathStyle style{};
    style.fillPaint = 1;
    style.fill = {c, 0};
    EXPECT_EQ(sAIPathStyle->SetPathStyle(path, &style), 0);
    return path;
  };
  auto fill = [](HostArtHandle path) {
    HostPathStyle style{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(path, &style, nullptr), 0);
    return style.fill.color;
  };
  HostArtHandle shown = filled(result, cmyk(0.2, 0.4, 0.6, 0.8));
  HostArtHandle source = filled(edit, rgb(0.2, 0.4, 0.6));
  ASSERT_TRUE(adjuster.adjustArt(group));
  EXPECT_DOUBLE_EQ(fill(shown).c.four.cyan, 0.1);
  EXPECT_DOUBLE_EQ(fill(shown).c.four.black, 0.4);
  EXPECT_DOUBLE_EQ(fill(source).c.three.red, 0.6);

  HostColor gradient{colorkind::kGradient, {}};
  HostErr error = 0;
  HostBool altered = 0;
  qxadjust::adjustPluginGroupColor(&gradient, &adjuster, &error, &altered);
  EXPECT_EQ(altered, 0);
  // Fills off: the walk passes none.
  adjuster.options.adjustFill = 0;
  EXPECT_FALSE(adjuster.adjustArt(group));
  EXPECT_DOUBLE_EQ(fill(shown).c.four.cyan, 0.1);
  releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
}

// The accurate gradient adjustment under squared light, against the closed form (1 - t)^2
// of a white-to-black ramp: one stop mends the middle, enough stops keep every point
// within the limit, and an adjustment that keeps straight runs straight adds none.
TEST_F(ColorRulesTest, AccurateGradientsFollowTheAdjustedSource) {
  auto rebuilt = [&](int32_t stops) {
    HostGradientHandle source = nullptr;
    EXPECT_EQ(sAIGradient->NewGradient(&source), 0);  // white to black
    adjuster.options.accurateGradient = 1;
    adjuster.options.accurateGradientStops = stops;
    adjuster.beginGo();
    HostColor paint{colorkind::kGradient, {}};
    paint.c.gradient.gradient = source;
    EXPECT_TRUE(adjuster.adjustColor(paint));
    return paint.c.gradient.gradient;
  };
  auto count = [](HostGradientHandle g) {
    int16_t n = 0;
    EXPECT_EQ(sAIGradient->GetGradientStopCount(g, &n), 0);
    return n;
  };
  adjuster.halveInk = false;
  adjuster.squareLight = true;
  HostGradientHandle one = rebuilt(1);
  ASSERT_EQ(count(one), 3);
  HostGradientStop middle{};
  ASSERT_EQ(sAIGradient->GetNthGradientStop(one, 1, &middle), 0);
  EXPECT_DOUBLE_EQ(middle.rampPoint, 50);
  EXPECT_DOUBLE_EQ(middle.color.c.three.red, 0.25);
  EXPECT_EQ(middle.midPoint, 50);

  HostGradientHandle fine = rebuilt(100);
  EXPECT_GT(count(fine), 3);
  EXPECT_LE(count(fine), 102);
  double worst = 0;
  for (int k = 0; k <= 1000; ++k) {
    const double at = k / 10.0;
    HostColor shown{};
    ASSERT_EQ(sAIGradient->GetGradientColorAt(fine, at, &shown), 0);
    const double want = (1 - at / 100) * (1 - at / 100);
    const double e = 3 * (shown.c.three.red - want) * (shown.c.three.red - want);
    worst = (std::max)(worst, e);
  }
  EXPECT_LE(worst, 0.0011);  // the limit 0.0009 at the samples, a little more between them

  adjuster.squareLight = false;
  adjuster.halveInk = true;
  EXPECT_EQ(count(rebuilt(100)), 2);
}

// A pattern: rebuilt once for every paint that shares it, its art adjusted in the copy
// and the source's art left as it was; its overprint never touched.
TEST_F(ColorRulesTest, PatternsAreRebuiltOnceWithTheirArtAdjusted) {
  HostArtHandle tile = newPath({{0, 0}, {10, 0}, {10, 10}}, true);
  HostPathStyle style{};
  style.fillPaint = 1;
  style.fill = {rgb(0.2, 0.4, 0.6), 0};
  ASSERT_EQ(sAIPathStyle->SetPathStyle(tile, &style), 0);
  HostPatternHandle source = nullptr;
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"Dots");
  ASSERT_EQ(sAIPattern->NewPattern(tile, name.get(), &source), 0);
  HostArtHandle group = newArt(hostart::kGroup);
  HostFillStyle patterned{HostColor{colorkind::kPattern, {}}, 1};
  patterned.color.c.pattern.pattern = source;
  for (int i = 0; i < 2; ++i) {
    HostArtHandle path = newPath({{0, 0}, {50, 0}, {50, 50}}, true, group);
    HostPathStyle s{};
    s.fillPaint = 1;
    s.fill = patterned;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(path, &s), 0);
  }
  adjuster.options.Overprint = qxadjust::overprint::kRemove;
  adjuster.beginGo();
  ASSERT_TRUE(adjuster.adjustArt(group));
  std::vector<HostPathStyle> after;
  HostArtHandle child = nullptr;
  sAIArt->GetArtFirstChild(group, &child);
  for (; child != nullptr; sAIArt->GetArtSibling(child, &child)) {
    after.emplace_back();
    ASSERT_EQ(sAIPathStyle->GetPathStyle(child, &after.back(), nullptr), 0);
  }
  ASSERT_EQ(after.size(), 2u);
  const HostPatternHandle made = after[0].fill.color.c.pattern.pattern;
  EXPECT_NE(made, source);
  EXPECT_EQ(after[1].fill.color.c.pattern.pattern, made);
  EXPECT_EQ(after[0].fill.overprint, 1);
  auto tileFill = [](HostPatternHandle p) {
    HostArtHandle art = nullptr;
    EXPECT_EQ(sAIPattern->GetPatternArt(p, &art), 0);
    HostPathStyle s{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(art, &s, nullptr), 0);
    return s.fill.color;
  };
  EXPECT_DOUBLE_EQ(tileFill(made).c.three.red, 0.6);
  EXPECT_DOUBLE_EQ(tileFill(source).c.three.red, 0.2);
}

// The cache's index against the scan it stands in for: the same entry for every source,
// the first one kept for a source added twice, none for an absent one.
TEST(GradientCache, IndexFindsWhatTheScanFinds) {
  auto handle = [](uintptr_t n) { return reinterpret_cast<HostGradientHandle>(n * 16); };
  qxadjust::GradientCache cache;
  for (uintptr_t n = 1; n <= 200; ++n) cache.add({handle(n), handle(n + 1000), int32_t(n % 3)});
  cache.add({handle(7), nullptr, 2});  // a second entry for a source is not taken
  EXPECT_EQ(cache.size(), 200u);
  for (uintptr_t n = 0; n <= 201; ++n) {
    const auto* byIndex = cache.find(handle(n));
    const auto* byScan = cache.findByScan(handle(n));
    EXPECT_EQ(byIndex, byScan) << n;
  }
  EXPECT_EQ(cache.find(handle(7))->replacement, handle(1007));
  cache.clear();
  EXPECT_EQ(cache.find(handle(7)), nullptr);
}

}  // namespace

namespace {

// A fill painted by a smooth shading holds several colours: the art-style step adjusts each
// of them (ink halved, by hand) and writes them back into the shading; the field takes no
// plain fill step and the path style is not read after the new style was set.
TEST_F(ColorRulesTest, EveryColourOfAShadedFillIsAdjusted) {
  const void* found = nullptr;
  ASSERT_EQ(gBasicSuite->AcquireSuite(HostSmoothShadingStyleSuite::kName,
                                      HostSmoothShadingStyleSuite::kVersion, &found),
            0);
  const auto* shading = static_cast<const HostSmoothShadingStyleSuite*>(found);
  HostArtHandle path = newPath({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, true);
  HostPathStyle style{};
  style.fillPaint = style.strokePaint = 1;
  style.fill = {gray(0.8), 0};
  style.stroke.color = rgb(0, 0, 0);
  style.stroke.width = 1;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(path, &style), 0);
  const HostSmoothShadingPoint points[3] = {
      {{0, 0}, rgb(0.2, 0.4, 0.6)}, {{40, 0}, cmyk(0.2, 0.4, 0.6, 0.8)}, {{20, 40}, gray(0.5)}};
  ASSERT_EQ(shading->SetSmoothShading(path, points, 3), 0);

  ASSERT_TRUE(adjuster.adjustArt(path));
  HostSmoothShadingPoint p{};
  ASSERT_EQ(shading->GetSmoothShadingPoint(path, 0, &p), 0);
  ASSERT_EQ(p.color.kind, colorkind::kThree);
  EXPECT_DOUBLE_EQ(p.color.c.three.red, 0.6);  // 1 - (1 - 0.2) / 2
  EXPECT_DOUBLE_EQ(p.color.c.three.green, 0.7);
  EXPECT_DOUBLE_EQ(p.color.c.three.blue, 0.8);
  EXPECT_EQ(p.at.h, 0);
  ASSERT_EQ(shading->GetSmoothShadingPoint(path, 1, &p), 0);
  ASSERT_EQ(p.color.kind, colorkind::kFour);
  EXPECT_DOUBLE_EQ(p.color.c.four.cyan, 0.1);
  EXPECT_DOUBLE_EQ(p.color.c.four.black, 0.4);
  EXPECT_EQ(p.at.h, 40);
  ASSERT_EQ(shading->GetSmoothShadingPoint(path, 2, &p), 0);
  ASSERT_EQ(p.color.kind, colorkind::kGray);
  EXPECT_DOUBLE_EQ(p.color.c.gray, 0.25);
  HostPathStyle now{};
  ASSERT_EQ(sAIPathStyle->GetPathStyle(path, &now, nullptr), 0);
  EXPECT_DOUBLE_EQ(now.fill.color.c.gray, 0.8);  // the set stood for the fill
  EXPECT_DOUBLE_EQ(now.stroke.color.c.three.red, 0.5);

  // Fills off: the shading stays, the stroke goes on.
  adjuster.options.adjustFill = 0;
  ASSERT_TRUE(adjuster.adjustArt(path));
  ASSERT_EQ(shading->GetSmoothShadingPoint(path, 2, &p), 0);
  EXPECT_DOUBLE_EQ(p.color.c.gray, 0.25);
  ASSERT_EQ(sAIPathStyle->GetPathStyle(path, &now, nullptr), 0);
  EXPECT_DOUBLE_EQ(now.stroke.color.c.three.red, 0.75);
}

// Which colours of a set are visited: flagged entries of the list, every group entry.
TEST(ColorSetColors, FlaggedEntriesAndEveryGroupEntryAreVisited) {
  using Entry = qxadjust::PaintFieldColorSet::Entry;
  qxadjust::PaintFieldColorSet set;
  set.entries = {
      {{gray(0.2), 0}, 1, false}, {{gray(0.4), 0}, 0, false}, {{gray(0.6), 0}, 0x100, false}};
  set.groups = {
      {{{gray(0.1), 0}, 0, false}}, {}, {{{gray(0.3), 0}, 0, false}, {{gray(0.5), 0}, 0, false}}};
  std::vector<double> seen;
  auto halve = [&](HostFillStyle& f) {
    seen.push_back(f.color.c.gray);
    f.color.c.gray /= 2;
    return f.color.c.gray != 0.25;  // 0.5 halved counts as unchanged here
  };
  ASSERT_TRUE(qxadjust::adjustColorSetColors(set, halve));
  EXPECT_EQ(seen, (std::vector<double>{0.2, 0.6, 0.1, 0.3, 0.5}));
  const std::vector<bool> entriesChanged = {set.entries[0].changed, set.entries[1].changed,
                                            set.entries[2].changed};
  EXPECT_EQ(entriesChanged, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(set.entries[1].fill.color.c.gray, 0.4);
  EXPECT_TRUE(set.groups[0][0].changed);
  EXPECT_TRUE(set.groups[2][0].changed);
  EXPECT_FALSE(set.groups[2][1].changed);
  qxadjust::PaintFieldColorSet none;
  none.entries = {Entry{{gray(0.2), 0}, 0, false}};
  EXPECT_FALSE(qxadjust::adjustColorSetColors(none, halve));
}

}  // namespace
