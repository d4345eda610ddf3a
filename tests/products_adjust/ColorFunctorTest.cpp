// The colour functors' walk with a functor whose rule is a closed form (halving every ink,
// squaring RGB light, or nothing): art styles before path styles, groups, images, custom
// colours, the gradient cache keyed by the handle after the rebuild, the refinement's
// stop limit, patterns, plug-in groups' colours and text runs whose fill becomes none.
#include <gtest/gtest.h>

#include <vector>

#include "AdjustFixture.h"
#include "HostColors.h"
#include "HostLog.h"
#include "RasterImages.h"
#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/SAdjuster.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Text.h"

namespace {

using adjusttest::cmyk;
using adjusttest::gray;
using adjusttest::rgb;
namespace doc = qxhost::doc;

class Functor : public qxadjust::SAdjuster {
 public:
  enum class Rule { Halve, Square, Keep, None };
  using SAdjuster::SAdjuster;

  bool adjustColor(HostColor& c, void* first, void* second) override {
    states.push_back(state);
    switch (c.kind) {
      case colorkind::kGray:
      case colorkind::kFour:
      case colorkind::kThree: return process(c);
      default: return adjustPatternOrGradient(c, first, second);
    }
  }
  bool adjustArt(HostArtHandle& art) override { return adjustArtPaint(art); }
  bool adjustRaster(HostArtHandle& raster, HostRasterRecord& r) override {
    rasters.push_back(raster);
    record = r;
    return false;
  }

  Rule rule = Rule::Halve;
  std::vector<uint32_t> states;  // the state word at every colour
  std::vector<HostArtHandle> rasters;
  HostRasterRecord record{};

 private:
  bool process(HostColor& c) const {
    switch (rule) {
      case Rule::Keep: return false;
      case Rule::None: c.kind = colorkind::kNone; return true;
      case Rule::Square:
        if (c.kind != colorkind::kThree) return false;
        c.c.three = {c.c.three.red * c.c.three.red, c.c.three.green * c.c.three.green,
                     c.c.three.blue * c.c.three.blue};
        return true;
      case Rule::Halve: break;
    }
    if (c.kind == colorkind::kGray) c.c.gray *= 0.5;
    if (c.kind == colorkind::kFour)
      c.c.four = {c.c.four.cyan / 2, c.c.four.magenta / 2, c.c.four.yellow / 2, c.c.four.black / 2};
    if (c.kind == colorkind::kThree)
      c.c.three = {1 - (1 - c.c.three.red) / 2, 1 - (1 - c.c.three.green) / 2,
                   1 - (1 - c.c.three.blue) / 2};
    return true;
  }
};

class ColorFunctorTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, paintRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
  }
  void TearDown() override {
    // Every host position the walk reached is built.
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    releaseSuiteRows(gBasicSuite, paintRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> paintRows() { return adjusttest::paintSuiteRows(); }
  HostArtHandle painted(const HostColor& fill, const HostColor* stroke = nullptr,
                        HostArtHandle inside = nullptr) {
    HostArtHandle p = newPath({{0, 0}, {10, 0}, {10, 10}}, true, inside);
    HostPathStyle s{};
    s.fillPaint = 1;
    s.fill = {fill, 0};
    if (stroke != nullptr) {
      s.strokePaint = 1;
      s.stroke.color = *stroke;
      s.stroke.width = 1;
    }
    EXPECT_EQ(sAIPathStyle->SetPathStyle(p, &s), 0);
    return p;
  }
  static HostPathStyle styleOf(HostArtHandle p) {
    HostPathStyle s{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(p, &s, nullptr), 0);
    return s;
  }
  static int32_t gradients() {
    int32_t n = 0;
    EXPECT_EQ(sAIGradient->CountGradients(&n), 0);
    return n;
  }
  static HostColor gradientPaint(HostGradientHandle g) {
    HostColor c{colorkind::kGradient, {}};
    c.c.gradient.gradient = g;
    c.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
    return c;
  }

  qxadjust::AdjustContext context;
  Functor functor{context};
};

// Through the art style, fill and stroke are each adjusted once and the path style step
// does not run again; without the style flag the path style step does the same work.
TEST_F(ColorFunctorTest, ArtStyleFieldsFirstThenPathStyleOnlyWithoutThem) {
  const HostColor black = rgb(0, 0, 0);
  HostArtHandle path = painted(gray(0.8), &black);
  ASSERT_TRUE(functor.adjustArt(path));
  EXPECT_EQ(functor.states.size(), 2u);
  EXPECT_DOUBLE_EQ(styleOf(path).fill.color.c.gray, 0.4);
  EXPECT_DOUBLE_EQ(styleOf(path).stroke.color.c.three.red, 0.5);

  functor.states.clear();
  functor.flags &= ~qxadjust::adjusterflag::kArtStyle;
  functor.flags &= ~qxadjust::adjusterflag::kStroke;
  ASSERT_TRUE(functor.adjustArt(path));
  EXPECT_EQ(functor.states.size(), 1u);
  EXPECT_DOUBLE_EQ(styleOf(path).fill.color.c.gray, 0.2);
  EXPECT_DOUBLE_EQ(styleOf(path).stroke.color.c.three.red, 0.5);

  // Neither fill nor stroke: the path is not read.
  functor.flags &= ~qxadjust::adjusterflag::kFill;
  EXPECT_FALSE(functor.adjustArt(path));
}

// A group's two children are each adjusted; an image never goes through the art style
// step and reaches adjustRaster with the host's record.
TEST_F(ColorFunctorTest, GroupsAndImages) {
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle a = painted(gray(0.6), nullptr, group);
  HostArtHandle b = painted(cmyk(0.2, 0.4, 0.6, 0.8), nullptr, group);
  ASSERT_TRUE(functor.adjustArt(group));
  EXPECT_DOUBLE_EQ(styleOf(a).fill.color.c.gray, 0.3);
  EXPECT_DOUBLE_EQ(styleOf(b).fill.color.c.four.black, 0.4);

  HostArtHandle image = newArt(hostart::kRaster);
  adjusttest::fillRaster(image, 4, 3, hostraster::kRGB, 3,
                         [](int32_t, int32_t, uint8_t* p) { p[0] = p[1] = p[2] = 9; });
  functor.states.clear();
  EXPECT_FALSE(functor.adjustArt(image));
  EXPECT_TRUE(functor.states.empty());
  ASSERT_EQ(functor.rasters.size(), 1u);
  EXPECT_EQ(functor.record.bounds.right, 4);
  EXPECT_EQ(functor.record.bounds.bottom, 3);
  EXPECT_EQ(functor.record.colorSpace, hostraster::kRGB);
  functor.flags &= ~qxadjust::adjusterflag::kRaster;
  functor.adjustArt(image);
  EXPECT_EQ(functor.rasters.size(), 1u);
}

// Spot colours are left to adjustSpotColor (none here), registration is never touched,
// and a global process colour becomes its process equivalent, adjusted, without the swatch.
TEST_F(ColorFunctorTest, CustomColours) {
  HostColor spot = adjusttest::customColor(
      "Spot", {hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 0, 0}}, 0.25);
  const HostColor spotBefore = spot;
  EXPECT_FALSE(functor.adjustColor(spot, nullptr, nullptr));
  EXPECT_EQ(spot.c.custom.color, spotBefore.c.custom.color);
  EXPECT_EQ(spot.c.custom.tint, 0.25);

  HostColor registration = adjusttest::customColor(
      "Registration", {hostpaint::kCustomFourColor,
                       hostpaint::kSpotColor | hostpaint::kRegistrationColor,
                       {1, 1, 1, 1}});
  EXPECT_FALSE(functor.adjustColor(registration, nullptr, nullptr));

  // (0.4, 0.8, 0, 0) at tint 0.5 is (0.2, 0.4, 0, 0); halved (0.1, 0.2, 0, 0).
  HostColor global =
      adjusttest::customColor("Global", {hostpaint::kCustomFourColor, 0, {0.4, 0.8, 0, 0}}, 0.5);
  ASSERT_TRUE(functor.adjustColor(global, nullptr, nullptr));
  ASSERT_EQ(global.kind, colorkind::kFour);
  EXPECT_DOUBLE_EQ(global.c.four.cyan, 0.1);
  EXPECT_DOUBLE_EQ(global.c.four.magenta, 0.2);

  functor.flags &= ~qxadjust::adjusterflag::kCustom;
  HostColor global2 =
      adjusttest::customColor("Global 2", {hostpaint::kCustomFourColor, 0, {0.4, 0, 0, 0}}, 0);
  EXPECT_FALSE(functor.adjustColor(global2, nullptr, nullptr));
  EXPECT_EQ(global2.kind, colorkind::kCustom);
}

// A changed gradient shared by two objects is rebuilt for each of them (the entry is keyed
// by the replacement, which maps to itself when met again); an unchanged one leaves no
// new gradient and is answered from the cache the second time.
TEST_F(ColorFunctorTest, GradientCacheKeyedByTheHandleAfterwards) {
  HostGradientHandle source = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&source), 0);  // white to black
  HostGradientStop middle{50, 40, rgb(0.2, 0.4, 0.6), 1.0};
  ASSERT_EQ(sAIGradient->InsertGradientStop(source, 1, &middle), 0);
  HostArtHandle first = painted(gradientPaint(source));
  HostArtHandle second = painted(gradientPaint(source));
  const int32_t before = gradients();

  ASSERT_TRUE(functor.adjustArt(first));
  ASSERT_TRUE(functor.adjustArt(second));
  EXPECT_EQ(gradients(), before + 2);
  const HostGradientHandle g1 = styleOf(first).fill.color.c.gradient.gradient;
  const HostGradientHandle g2 = styleOf(second).fill.color.c.gradient.gradient;
  EXPECT_NE(g1, source);
  EXPECT_NE(g2, source);
  EXPECT_NE(g1, g2);
  // Each path's paint was met unmarked and its three stops with the gradient mark, which
  // is gone afterwards.
  ASSERT_EQ(functor.states.size(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(functor.states[i], i % 4 == 0 ? 0u : 0x1004u) << i;
  EXPECT_EQ(functor.state, 0u);
  HostGradientStop stop{};
  ASSERT_EQ(sAIGradient->GetNthGradientStop(g1, 1, &stop), 0);
  EXPECT_DOUBLE_EQ(stop.color.c.three.red, 0.6);
  EXPECT_DOUBLE_EQ(stop.rampPoint, 40);

  // The replacement met again: itself, no stop read again.
  functor.states.clear();
  HostColor paint = gradientPaint(g1);
  EXPECT_TRUE(functor.adjustColor(paint, nullptr, nullptr));
  EXPECT_EQ(paint.c.gradient.gradient, g1);
  EXPECT_TRUE(functor.states.empty() || functor.states.size() == 1u);
  ASSERT_EQ(context.gradientCache.size(), 2u);
  EXPECT_EQ(context.gradientCache.entries()[0].source, g1);
  EXPECT_EQ(context.gradientCache.entries()[0].status, 1);

  functor.rule = Functor::Rule::Keep;
  context.gradientCache.clear();
  HostGradientHandle plain = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&plain), 0);
  const int32_t count = gradients();
  HostColor kept = gradientPaint(plain);
  EXPECT_FALSE(functor.adjustColor(kept, nullptr, nullptr));
  EXPECT_EQ(gradients(), count);
  EXPECT_EQ(kept.c.gradient.gradient, plain);
  ASSERT_EQ(context.gradientCache.size(), 1u);
  EXPECT_EQ(context.gradientCache.entries()[0].replacement, nullptr);
  functor.states.clear();
  EXPECT_FALSE(functor.adjustColor(kept, nullptr, nullptr));
  EXPECT_EQ(functor.states.size(), 1u);  // the gradient paint itself, no stop
}

// Squared light against the closed form (1 - t)^2 of a white-to-black ramp: no stops with
// no passes, at most N stops with N passes, none when the rule keeps straight runs straight.
// A chord over a fraction h of the ramp strays from (1 - t)^2 by h^2 / 4 at most, three
// channels of it squared: 3 (1/16)^2 = 0.0117 over halves, 3 (1/64)^2 = 0.00073 over
// quarters, below the limit 0.0009, so five passes stop after three stops near 25, 50, 75.
TEST_F(ColorFunctorTest, RefinementAddsAtMostItsPasses) {
  auto stopsAfter = [&](Functor::Rule rule, int32_t passes) {
    context.gradientCache.clear();
    functor.rule = rule;
    functor.refinementPasses = passes;
    HostGradientHandle g = nullptr;
    EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
    HostColor paint = gradientPaint(g);
    EXPECT_TRUE(functor.adjustColor(paint, nullptr, nullptr));
    int16_t n = 0;
    EXPECT_EQ(sAIGradient->GetGradientStopCount(paint.c.gradient.gradient, &n), 0);
    return std::pair{n, paint.c.gradient.gradient};
  };
  EXPECT_EQ(stopsAfter(Functor::Rule::Square, 0).first, 2);
  const auto [one, g] = stopsAfter(Functor::Rule::Square, 1);
  ASSERT_EQ(one, 3);
  HostGradientStop mid{};
  ASSERT_EQ(sAIGradient->GetNthGradientStop(g, 1, &mid), 0);
  EXPECT_DOUBLE_EQ(mid.rampPoint, 50);
  EXPECT_DOUBLE_EQ(mid.color.c.three.red, 0.25);
  const auto [many, fine] = stopsAfter(Functor::Rule::Square, 5);
  ASSERT_EQ(many, 5);
  for (int16_t i = 0; i < many; ++i) {
    HostGradientStop stop{};
    ASSERT_EQ(sAIGradient->GetNthGradientStop(fine, i, &stop), 0);
    // The inner stops sit at the sample nearest the quarter (50 j / 51 of a half).
    EXPECT_NEAR(stop.rampPoint, 25.0 * i, 0.5);
    const double t = 1 - stop.rampPoint / 100;
    EXPECT_NEAR(stop.color.c.three.red, t * t, 1e-9);
  }
  EXPECT_EQ(stopsAfter(Functor::Rule::Halve, 50).first, 2);
}

// A pattern whose art changes is replaced by a copy (its art walked under the pattern
// mark); one whose art does not change leaves no pattern behind.
TEST_F(ColorFunctorTest, PatternsCopiedOnlyWhenChanged) {
  HostArtHandle tile = painted(rgb(0.2, 0.4, 0.6));
  HostPatternHandle source = nullptr;
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"Dots");
  ASSERT_EQ(sAIPattern->NewPattern(tile, name.get(), &source), 0);
  auto patterns = [] {
    int32_t n = 0;
    EXPECT_EQ(sAIPattern->CountPatterns(&n), 0);
    return n;
  };
  auto tileRed = [](HostPatternHandle p) {
    HostArtHandle art = nullptr;
    EXPECT_EQ(sAIPattern->GetPatternArt(p, &art), 0);
    return styleOf(art).fill.color.c.three.red;
  };
  const int32_t before = patterns();
  HostColor paint{colorkind::kPattern, {}};
  paint.c.pattern.pattern = source;
  ASSERT_TRUE(functor.adjustColor(paint, nullptr, nullptr));
  EXPECT_NE(paint.c.pattern.pattern, source);
  EXPECT_EQ(patterns(), before + 1);
  EXPECT_DOUBLE_EQ(tileRed(paint.c.pattern.pattern), 0.6);
  EXPECT_DOUBLE_EQ(tileRed(source), 0.2);
  EXPECT_EQ(functor.states.back() & 0x0008u, 0x0008u);
  EXPECT_EQ(functor.state, 0u);

  functor.rule = Functor::Rule::Keep;
  HostColor again{colorkind::kPattern, {}};
  again.c.pattern.pattern = source;
  EXPECT_FALSE(functor.adjustColor(again, nullptr, nullptr));
  EXPECT_EQ(again.c.pattern.pattern, source);
  EXPECT_EQ(patterns(), before + 1);
}

// Colours of a plug-in group's own walk are adjusted under the plug-in mark, which keeps
// gradients and patterns as they are; the result art is walked as any art.
// Art selected again after a preview is undone: every level of it, down through plug-in
// groups' result art, nested groups and compound paths.
TEST_F(ColorFunctorTest, ArtIsSelectedAgainAtEveryLevel) {
  const HostAddPluginGroupData data{1, 0, "walk"};
  HostPluginGroupHandle entry = nullptr;
  ASSERT_EQ(sAdjustPluginGroup->AddAIPluginGroup(nullptr, "Walked Group", &data, 0, &entry), 0);
  HostArtHandle outer = newArt(hostart::kGroup);
  HostArtHandle plugin = newArt(hostart::kPluginGroup, outer);
  ASSERT_EQ(sAdjustPluginGroup->UseAIPluginGroup(plugin, entry), 0);
  HostArtHandle result = nullptr;
  ASSERT_EQ(sAdjustPluginGroup->GetPluginArtResultArt(plugin, &result), 0);
  // (The host keeps only paths in a compound path: the nested group sits above it.)
  HostArtHandle inner = newArt(hostart::kGroup, result);
  HostArtHandle compound = newArt(hostart::kCompoundPath, inner);
  const std::vector<HostArtHandle> all = {outer,
                                          plugin,
                                          result,
                                          inner,
                                          compound,
                                          newArt(hostart::kPath, compound),
                                          newArt(hostart::kPath, compound),
                                          newArt(hostart::kPath, inner),
                                          newArt(hostart::kPath, outer)};
  for (HostArtHandle a : all) {
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kSelected, 0), 0);
  }
  HostArtHandle apart = newArt(hostart::kPath);
  qxadjust::walkGroupArt(outer);
  for (size_t i = 0; i < all.size(); ++i) {
    int32_t attr = 0;
    ASSERT_EQ(sAIArt->GetArtUserAttr(all[i], hostart::kSelected, &attr), 0);
    EXPECT_EQ(attr & hostart::kSelected, hostart::kSelected) << "art " << i;
  }
  int32_t attr = 0;
  ASSERT_EQ(sAIArt->GetArtUserAttr(apart, hostart::kSelected, &attr), 0);
  EXPECT_EQ(attr & hostart::kSelected, 0) << "art outside the tree";
}

TEST_F(ColorFunctorTest, PluginGroupColoursLeaveGradientsAndPatterns) {
  const HostAddPluginGroupData data{1, 0, "functor"};
  HostPluginGroupHandle entry = nullptr;
  ASSERT_EQ(sAdjustPluginGroup->AddAIPluginGroup(nullptr, "Functor Group", &data, 0, &entry), 0);
  HostArtHandle group = newArt(hostart::kPluginGroup);
  ASSERT_EQ(sAdjustPluginGroup->UseAIPluginGroup(group, entry), 0);
  HostArtHandle result = nullptr;
  ASSERT_EQ(sAdjustPluginGroup->GetPluginArtResultArt(group, &result), 0);
  HostArtHandle shown = painted(gray(0.8), nullptr, result);
  ASSERT_TRUE(functor.adjustArt(group));
  EXPECT_DOUBLE_EQ(styleOf(shown).fill.color.c.gray, 0.4);

  HostGradientHandle g = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&g), 0);
  HostColor gradient = gradientPaint(g);
  HostErr error = 0;
  HostBool altered = 0;
  const int32_t count = gradients();
  functor.states.clear();
  qxadjust::adjustPluginGroupColorOf(&gradient, &functor, &error, &altered);
  EXPECT_EQ(altered, 0);
  EXPECT_EQ(gradient.c.gradient.gradient, g);
  EXPECT_EQ(gradients(), count);
  ASSERT_EQ(functor.states.size(), 1u);
  EXPECT_EQ(functor.states[0], 0x0040u);
  EXPECT_EQ(functor.state, 0u);
  HostColor grey = gray(0.5);
  qxadjust::adjustPluginGroupColorOf(&grey, &functor, &error, &altered);
  EXPECT_EQ(altered, 1);
  EXPECT_DOUBLE_EQ(grey.c.gray, 0.25);
  // An error already reported: nothing.
  error = 1;
  altered = 0;
  qxadjust::adjustPluginGroupColorOf(&grey, &functor, &error, &altered);
  EXPECT_EQ(altered, 0);
}

// Text runs: halved under the text-run mark; a fill made none switches the run's fill off.
TEST_F(ColorFunctorTest, TextRunsAndAFillMadeNone) {
  namespace text = qxhost::text;
  doc::Model& m = doc::Model::current();
  HostArtHandle frame = nullptr;
  ASSERT_EQ(sAdjustTextFrame->NewPointText(static_cast<int16_t>(doc::PaintOrder::AboveAll), nullptr,
                                           0, {10, 10}, &frame),
            0);
  const doc::ArtRef ref = qxhost::color::refOf<doc::ArtRef>(frame);
  text::Story story;
  story.chars = U"ab";
  text::CharFeatures blue;
  blue.fill = {doc::Paint::Kind::Color, {0.2, 0.4, 0.6}, -1};
  story.features = {blue, blue};
  ASSERT_EQ(text::setStory(m, ref, story), 0);
  auto features = [&] {
    text::Story now;
    EXPECT_EQ(text::story(m, ref, now), 0);
    return now.features.at(0);
  };
  functor.flags &= ~qxadjust::adjusterflag::kArtStyle;
  ASSERT_TRUE(functor.adjustArt(frame));
  EXPECT_DOUBLE_EQ(features().fill.color.r, 0.6);
  ASSERT_FALSE(functor.states.empty());
  EXPECT_EQ(functor.states[0] & 0x0010u, 0x0010u);
  functor.flags &= ~qxadjust::adjusterflag::kText;
  EXPECT_FALSE(functor.adjustArt(frame));

  functor.flags |= qxadjust::adjusterflag::kText;
  functor.rule = Functor::Rule::None;
  ASSERT_TRUE(functor.adjustArt(frame));
  EXPECT_FALSE(features().fillOn);
  EXPECT_DOUBLE_EQ(features().fill.color.r, 0.6);
}

}  // namespace
