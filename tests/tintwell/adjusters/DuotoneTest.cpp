// Duotone on the headless host: the mask tables of the three preset curves by their closed
// forms, the structure that replaces the art (rectangles over the bounds, inverted masks
// holding the grey copy, spot inks on top with overprint, process inks multiplied below
// in ink order, the undercoat's opaque silhouette at the bottom), text left out of an ink,
// no ink at all, spot art left alone, and the parameters through the dictionary and the
// stream, and the whole picture: the ink shows with the art's darkness, never in its gaps.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "AdjustFixture.h"
#include "HostColors.h"
#include "HostLog.h"
#include "PictureOracle.h"
#include "host/ColorSuites.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/PaintColors.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Text.h"
#include "tintwell/adjusters/Duotone.h"

namespace {

using adjusttest::gray;
using adjusttest::rgb;
using tintwell::SDuotone;
namespace doc = qxhost::doc;

constexpr int32_t kMultiply = 1;

class DuotoneTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, paintRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
    ASSERT_NE(sAdjustMask, nullptr);
    ASSERT_NE(sAdjustBlendStyle, nullptr);
    context.documentColorModel = qxadjust::DocumentColorModel::Rgb;
    duotone.parametersChanged(false);
    duotone.beginGo();
  }
  void TearDown() override {
    // Every host position the walk reached is built.
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    releaseSuiteRows(gBasicSuite, paintRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> paintRows() {
    std::vector<HostSuiteRow> rows = adjusttest::paintSuiteRows();
    rows.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    rows.push_back({kHostUserSuite, kHostUserSuiteVersion, hostSuiteSlot(&sAIUser)});
    return rows;
  }
  HostArtHandle painted(double x, const HostColor& fill, HostArtHandle inside) {
    HostArtHandle p = newPath({{x, 10}, {x + 20, 10}, {x + 20, 40}, {x, 40}}, true, inside);
    HostPathStyle s{};
    s.fillPaint = 1;
    s.fill = {fill, 0};
    EXPECT_EQ(sAIPathStyle->SetPathStyle(p, &s), 0);
    return p;
  }
  static std::vector<HostArtHandle> children(HostArtHandle group) {
    std::vector<HostArtHandle> out;
    HostArtHandle c = nullptr;
    if (sAIArt->GetArtFirstChild(group, &c) != 0) return out;
    for (; c != nullptr; sAIArt->GetArtSibling(c, &c)) out.push_back(c);
    return out;
  }
  static HostPathStyle styleOf(HostArtHandle p) {
    HostPathStyle s{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(p, &s, nullptr), 0);
    return s;
  }
  // The mask's art of an ink rectangle, whether the mask is inverted and whether it clips.
  static HostArtHandle maskArt(HostArtHandle art, bool* inverted = nullptr,
                               bool* clipping = nullptr) {
    HostMaskRef m = nullptr;
    EXPECT_EQ(sAdjustMask->GetMask(art, &m), 0);
    if (m == nullptr) return nullptr;
    if (inverted) *inverted = sAdjustMask->GetInverted(m) != 0;
    if (clipping) *clipping = sAdjustMask->GetClipping(m) != 0;
    HostArtHandle a = sAdjustMask->GetArt(m);
    sAdjustMask->Release(m);
    return a;
  }
  // The grey fills of the paths under a mask's art, in paint order.
  static std::vector<double> maskGreys(HostArtHandle art) {
    std::vector<double> out;
    std::vector<HostArtHandle> todo{art};
    while (!todo.empty()) {
      HostArtHandle a = todo.back();
      todo.pop_back();
      int16_t type = 0;
      sAIArt->GetArtType(a, &type);
      if (type == hostart::kGroup) {
        std::vector<HostArtHandle> kids = children(a);
        todo.insert(todo.end(), kids.rbegin(), kids.rend());
      } else if (type == hostart::kPath) {
        const HostPathStyle s = styleOf(a);
        EXPECT_EQ(s.fill.color.kind, colorkind::kGray);
        out.push_back(s.fill.color.c.gray);
      }
    }
    return out;
  }
  // A group of two paths (grey 0.25 and white) run as the live effect; the result.
  HostArtHandle runOnGroup(HostRealRect* bounds = nullptr) {
    HostArtHandle group = newArt(hostart::kGroup);
    painted(10, gray(0.25), group);
    painted(50, rgb(1, 1, 1), group);
    if (bounds) EXPECT_EQ(sAIArt->GetArtBounds(group, bounds), 0);
    HostLiveEffectGoMessage message{};
    message.art = group;
    EXPECT_EQ(duotone.adjustArtTree(&message), 1);
    return message.art;
  }

  qxadjust::AdjustContext context;
  SDuotone duotone{context};
};

// T[j] = j, 255 - j and 255 turned for the inverted mask: table[i] = 255 - T[255 - i],
// so identity, inversion and all black; the grey they give follows from them.
TEST_F(DuotoneTest, MaskTablesOfThePresetCurves) {
  const auto identity =
      tintwell::duotoneMaskTable({0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1000});
  const auto inverse =
      tintwell::duotoneMaskTable({1000, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0});
  const auto full =
      tintwell::duotoneMaskTable({1000, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1000});
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(identity[i], i);
    EXPECT_EQ(inverse[i], 255 - i);
    EXPECT_EQ(full[i], 0);
  }
  tintwell::SDuotoneMapAdjuster map(context);
  for (double g : {0.0, 0.1, 0.25, 0.5, 0.9, 1.0}) {
    map.table = identity;
    EXPECT_NEAR(map.mapGray(g), g, 1e-12) << g;
    map.table = inverse;
    EXPECT_NEAR(map.mapGray(g), 1 - g, 1e-12) << g;
    map.table = full;
    EXPECT_EQ(map.mapGray(g), 1.0) << g;
  }
}

// The defaults: one orange ink, multiplied, over the art's bounds, its inverted mask
// holding the art in grey (white stays white, grey stays itself).
TEST_F(DuotoneTest, DefaultInkIsOneMultipliedRectangleOverTheGreyArt) {
  HostRealRect bounds{};
  HostArtHandle result = runOnGroup(&bounds);
  const std::vector<HostArtHandle> inks = children(result);
  ASSERT_EQ(inks.size(), 1u);
  HostRealRect r{};
  ASSERT_EQ(sAIArt->GetArtBounds(inks[0], &r), 0);
  EXPECT_DOUBLE_EQ(r.left, bounds.left);
  EXPECT_DOUBLE_EQ(r.right, bounds.right);
  EXPECT_DOUBLE_EQ(r.top, bounds.top);
  EXPECT_DOUBLE_EQ(r.bottom, bounds.bottom);
  const HostPathStyle s = styleOf(inks[0]);
  ASSERT_EQ(s.fill.color.kind, colorkind::kThree);
  EXPECT_DOUBLE_EQ(s.fill.color.c.three.red, 0.95);
  EXPECT_DOUBLE_EQ(s.fill.color.c.three.blue, 0.192);
  EXPECT_EQ(s.fill.overprint, 0);
  EXPECT_EQ(sAdjustBlendStyle->GetBlendingMode(inks[0]), kMultiply);
  bool inverted = false, clipping = false;
  HostArtHandle inside = maskArt(inks[0], &inverted, &clipping);
  ASSERT_NE(inside, nullptr);
  EXPECT_TRUE(inverted);
  EXPECT_TRUE(clipping);
  const std::vector<double> greys = maskGreys(inside);
  ASSERT_EQ(greys.size(), 2u);
  EXPECT_DOUBLE_EQ(greys[0], 0.25);
  EXPECT_NEAR(greys[1], 0.0, 1e-6);
}

// The whole picture: three shapes (greys 0.25 and 0.6 and white) with gaps between them,
// one orange ink multiplied over white paper through each of three tone curves. The ink
// shows with the art's darkness mapped through the curve, m = a T(d) (a the art's
// coverage, d its darkness in the before picture), and nowhere the art is not: the gaps
// inside the art's bounds stay paper white.
TEST_F(DuotoneTest, TheInkShowsWithTheArtsDarknessAndNotInItsGaps) {
  struct Case {
    const char* name;
    tintwell::DuotoneCurve curve;
    std::function<double(double)> tone;  // the curve as a closed form of the darkness
    bool filter = false, reopened = false;
  };
  const Case cases[] = {
      {"neutral",
       {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1000},
       [](double d) { return d; }},
      {"inverse",
       {1000, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0},
       [](double d) { return 1 - d; }},
      {"full",
       {1000, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1000},
       [](double) { return 1.0; }},
      {"filter",
       {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1000},
       [](double d) { return d; },
       true},
      {"reopened",
       {1000, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1000},
       [](double) { return 1.0; },
       false,
       true},
  };
  const std::array<double, 3> ink{0.95, 0.4, 0.192};
  doc::Model& m = doc::Model::current();
  for (const Case& k : cases) {
    openDocument("duotone", 100, 50);
    duotone.params.inks[0].curve = k.curve;
    duotone.beginGo();
    HostArtHandle group = newArt(hostart::kGroup);
    painted(10, gray(0.25), group);
    painted(40, gray(0.6), group);
    painted(70, rgb(1, 1, 1), group);
    const doc::Pixels before = doc::renderPixels(m, m.currentDocument(), 1);
    if (k.filter) {
      HostArtSet set = nullptr;
      ASSERT_EQ(sAIArtSet->NewArtSet(&set), 0);
      HostArtHandle c = nullptr;
      for (sAIArt->GetArtFirstChild(group, &c); c != nullptr; sAIArt->GetArtSibling(c, &c))
        sAIArtSet->AddArtToArtSet(set, c);
      ASSERT_TRUE(duotone.adjustArtSet(set)) << k.name;
      sAIArtSet->DisposeArtSet(&set);
    } else {
      HostLiveEffectGoMessage message{};
      message.art = group;
      ASSERT_EQ(duotone.adjustArtTree(&message), 1) << k.name;
    }
    doc::Pixels after = doc::renderPixels(m, m.currentDocument(), 1);
    if (k.reopened) {
      std::vector<std::string> warnings;
      std::string error;
      const doc::DocRef again =
          doc::openSvgText(m, doc::svgText(m, m.currentDocument()), "again", warnings, error);
      ASSERT_TRUE(m.valid(again)) << error;
      after = doc::renderPixels(m, again, 1);
    }
    const qxtest::RgbPicture expected =
        qxtest::expectedFrom(before, [&](const qxtest::Coverage& c) {
          const double dark = 1 - (0.2126 * c.color[0] + 0.7152 * c.color[1] + 0.0722 * c.color[2]);
          const double amount = c.alpha * k.tone(dark);
          return std::array<double, 3>{255 * (1 - amount * (1 - ink[0])),
                                       255 * (1 - amount * (1 - ink[1])),
                                       255 * (1 - amount * (1 - ink[2]))};
        });
    EXPECT_TRUE(qxtest::picturesAgree(std::string("duotone-") + k.name, qxtest::overWhite(before),
                                      qxtest::overWhite(after), expected, 0.5, 3));
  }
}

// The undercoat alone (no ink): an opaque silhouette of the art in its colour, the gaps
// between the shapes paper white.
TEST_F(DuotoneTest, TheUndercoatIsTheArtsSilhouetteAndNotItsBounds) {
  doc::Model& m = doc::Model::current();
  openDocument("undercoat", 100, 50);
  tintwell::DuotoneParams& p = duotone.params;
  p.inks[0].enabled = 0;
  p.undercoat = 1;
  qxadjust::colorRecordFromPaint(p.undercoatColor, rgb(0.9, 0.8, 0.1), context.documentColorModel);
  duotone.beginGo();
  HostArtHandle group = newArt(hostart::kGroup);
  painted(10, gray(0.25), group);
  painted(40, rgb(1, 1, 1), group);
  const doc::Pixels before = doc::renderPixels(m, m.currentDocument(), 1);
  HostLiveEffectGoMessage message{};
  message.art = group;
  ASSERT_EQ(duotone.adjustArtTree(&message), 1);
  const doc::Pixels after = doc::renderPixels(m, m.currentDocument(), 1);
  const qxtest::RgbPicture expected = qxtest::expectedFrom(before, [](const qxtest::Coverage& c) {
    const double a = c.alpha;
    return std::array<double, 3>{255 * (a * 0.9 + 1 - a), 255 * (a * 0.8 + 1 - a),
                                 255 * (a * 0.1 + 1 - a)};
  });
  EXPECT_TRUE(qxtest::picturesAgree("duotone-undercoat", qxtest::overWhite(before),
                                    qxtest::overWhite(after), expected, 0.5, 3));
}

// A process ink with the inverse curve, a spot ink and a white undercoat: from the top the
// spot ink (normal, overprinting its colour at full tint, the grey copy untouched), the
// process ink (multiplied, its mask's greys inverted), then the undercoat (normal, its
// mask's greys all black).
TEST_F(DuotoneTest, SpotOnTopProcessBelowUndercoatAtTheBottom) {
  HostColor spot = adjusttest::customColor(
      "Ink Blue", {hostpaint::kCustomFourColor, hostpaint::kSpotColor, {1, 0.5, 0, 0}});
  tintwell::DuotoneParams& p = duotone.params;
  p.inks[0].curve = {1000, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0};
  qxadjust::colorRecordFromPaint(p.inks[1].color, spot, context.documentColorModel);
  p.inks[1].enabled = 1;
  p.undercoat = 1;
  duotone.beginGo();
  HostArtHandle result = runOnGroup();
  const std::vector<HostArtHandle> inks = children(result);
  ASSERT_EQ(inks.size(), 3u);

  const HostPathStyle top = styleOf(inks[0]);
  ASSERT_EQ(top.fill.color.kind, colorkind::kCustom);
  EXPECT_EQ(top.fill.color.c.custom.color, spot.c.custom.color);
  EXPECT_EQ(top.fill.color.c.custom.tint, 0.0);
  EXPECT_EQ(top.fill.overprint, 1);
  EXPECT_EQ(sAdjustBlendStyle->GetBlendingMode(inks[0]), hostblend::kNormal);
  std::vector<double> greys = maskGreys(maskArt(inks[0]));
  ASSERT_EQ(greys.size(), 2u);
  EXPECT_DOUBLE_EQ(greys[0], 0.25);

  EXPECT_EQ(sAdjustBlendStyle->GetBlendingMode(inks[1]), kMultiply);
  EXPECT_EQ(styleOf(inks[1]).fill.color.kind, colorkind::kThree);
  greys = maskGreys(maskArt(inks[1]));
  ASSERT_EQ(greys.size(), 2u);
  EXPECT_NEAR(greys[0], 0.75, 1e-9);
  EXPECT_NEAR(greys[1], 1.0, 1e-6);

  const HostPathStyle under = styleOf(inks[2]);
  EXPECT_EQ(under.fill.overprint, 0);
  EXPECT_DOUBLE_EQ(under.fill.color.c.three.green, 1.0);
  EXPECT_EQ(sAdjustBlendStyle->GetBlendingMode(inks[2]), hostblend::kNormal);
  for (double g : maskGreys(maskArt(inks[2]))) EXPECT_EQ(g, 1.0);
}

// Text is left out of an ink that does not apply to it, and only of that ink.
TEST_F(DuotoneTest, TextLeftOutOfOneInk) {
  duotone.params.inks[0].applyToText = 0;
  duotone.params.inks[1].enabled = 1;
  HostArtHandle group = newArt(hostart::kGroup);
  painted(10, gray(0.5), group);
  HostArtHandle frame = nullptr;
  ASSERT_EQ(sAdjustTextFrame->NewPointText(hostart::kPlaceInsideOnTop, group, 0, {10, 60}, &frame),
            0);
  doc::Model& m = doc::Model::current();
  qxhost::text::Story story;
  story.chars = U"ab";
  story.features.resize(2);
  ASSERT_EQ(qxhost::text::setStory(m, qxhost::color::refOf<doc::ArtRef>(frame), story), 0);
  HostLiveEffectGoMessage message{};
  message.art = group;
  ASSERT_EQ(duotone.adjustArtTree(&message), 1);
  const std::vector<HostArtHandle> inks = children(message.art);
  ASSERT_EQ(inks.size(), 2u);
  auto frames = [&](HostArtHandle ink) {
    HostArtHandle inside = maskArt(ink);
    int n = 0;
    std::vector<HostArtHandle> todo{inside};
    while (!todo.empty()) {
      HostArtHandle a = todo.back();
      todo.pop_back();
      int16_t type = 0;
      sAIArt->GetArtType(a, &type);
      if (type == 12) ++n;
      for (HostArtHandle c : children(a)) todo.push_back(c);
    }
    return n;
  };
  EXPECT_EQ(frames(inks[0]), 0);  // ink 1, multiplied on top of ink 2
  EXPECT_EQ(frames(inks[1]), 1);
}

// No enabled ink and no undercoat: an empty group takes the art's place, no rectangle is
// left behind; spot art with ignoreSpots on is left as it was.
TEST_F(DuotoneTest, NoInkGivesAnEmptyGroupAndSpotArtIsLeft) {
  duotone.params.inks[0].enabled = 0;
  HostArtHandle result = runOnGroup();
  EXPECT_TRUE(children(result).empty());
  HostArtHandle parent = nullptr;
  ASSERT_EQ(sAIArt->GetArtParent(result, &parent), 0);
  for (HostArtHandle a : children(parent)) {
    int16_t type = 0;
    sAIArt->GetArtType(a, &type);
    EXPECT_NE(type, hostart::kPath);
  }

  duotone.params.inks[0].enabled = 1;
  duotone.options.ignoreSpots = 1;
  HostColor spot = adjusttest::customColor(
      "Ink Red", {hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 1, 0}});
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle path = painted(10, spot, group);
  HostLiveEffectGoMessage message{};
  message.art = group;
  EXPECT_EQ(duotone.adjustArtTree(&message), 0);
  EXPECT_EQ(message.art, group);
  EXPECT_EQ(styleOf(path).fill.color.kind, colorkind::kCustom);
}

// The graph buttons' edits and a typed New Tint: defined values flipped to 1000 - v, the
// entries reversed; 120 % removes a middle point and tops an end point at 1000, a negative
// value floors an end point at 0, tenths are truncated.
TEST(DuotoneCurveEdits, FlipsAndTypedValues) {
  tintwell::DuotoneCurve c{0, -1, 100, -1, -1, 450, -1, -1, -1, -1, -1, 980, 1000};
  tintwell::flipDuotoneCurveVertically(c);
  EXPECT_EQ(c, (tintwell::DuotoneCurve{1000, -1, 900, -1, -1, 550, -1, -1, -1, -1, -1, 20, 0}));
  tintwell::flipDuotoneCurveHorizontally(c);
  EXPECT_EQ(c, (tintwell::DuotoneCurve{0, 20, -1, -1, -1, -1, -1, 550, -1, -1, 900, -1, 1000}));
  struct Case {
    size_t point;
    double percent;
    int16_t value;
  };
  // Outside 0..1000 on both sides: an end point takes the nearer end, a middle point goes.
  const Case cases[] = {{6, 120, -1},    {12, 120, 1000},  {0, -3, 0},      {4, -2, -1},
                        {0, 130, 1000},  {12, -1, 0},      {3, 50.55, 505}, {5, 0, 0},
                        {12, 100, 1000}, {7, 100.04, 1000}};
  for (const Case& k : cases) {
    tintwell::setDuotoneCurvePoint(c, k.point, k.percent);
    EXPECT_EQ(c[k.point], k.value) << k.point << " " << k.percent;
  }
}

// Automatic ink names from "New Color": the first number no ink has, written into the
// ink's name and nothing else.
TEST_F(DuotoneTest, AutomaticInkNamesSkipTheInksNames) {
  tintwell::DuotoneParams& p = duotone.params;
  const std::u16string first = u"New Color 1", third = u"New Color 3";
  std::copy(first.begin(), first.end(), p.inks[2].color.name);
  std::copy(third.begin(), third.end(), p.inks[3].color.name);
  ASSERT_TRUE(tintwell::autoNameDuotoneInk(p, 1));
  EXPECT_EQ(std::u16string(p.inks[1].color.name), u"New Color 2");
  ASSERT_TRUE(tintwell::autoNameDuotoneInk(p, 0));
  EXPECT_EQ(std::u16string(p.inks[0].color.name), u"New Color 4");
  EXPECT_EQ(std::u16string(p.inks[2].color.name), first);
  EXPECT_FALSE(tintwell::autoNameDuotoneInk(p, 4));
}

// The parameters through the dictionary and the stream: three shared options and the
// 846-byte block, read back into a fresh adjuster.
TEST_F(DuotoneTest, ParametersRoundTrip) {
  tintwell::DuotoneParams& p = duotone.params;
  p.inks[2].enabled = 1;
  p.inks[2].applyToText = 0;
  p.inks[2].curve = {0, 100, -1, -1, 300, -1, 500, -1, -1, -1, -1, 950, 1000};
  p.undercoat = 1;
  duotone.options.ignoreSpots = 1;
  duotone.options.accurateGradient = 1;
  duotone.options.accurateGradientStops = 7;
  ASSERT_EQ(duotone.writeDictionary(dict), 0);
  size_t size = 0;
  ASSERT_EQ(sAIDictionary->GetBinaryEntry(dict, sAIDictionary->Key("Duot"), nullptr, &size), 0);
  EXPECT_EQ(size, tintwell::kDuotoneBlockBytes);

  auto same = [](const SDuotone& a, const SDuotone& b) {
    EXPECT_EQ(a.options.ignoreSpots, b.options.ignoreSpots);
    EXPECT_EQ(a.options.accurateGradient, b.options.accurateGradient);
    EXPECT_EQ(a.options.accurateGradientStops, b.options.accurateGradientStops);
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(a.params.inks[k].enabled, b.params.inks[k].enabled) << k;
      EXPECT_EQ(a.params.inks[k].applyToText, b.params.inks[k].applyToText) << k;
      EXPECT_EQ(a.params.inks[k].curve, b.params.inks[k].curve) << k;
    }
    EXPECT_EQ(a.params.undercoat, b.params.undercoat);
  };
  SDuotone fromDictionary(context);
  fromDictionary.parametersChanged(false);
  ASSERT_EQ(fromDictionary.readDictionary(dict), 0);
  same(duotone, fromDictionary);

  std::vector<uint8_t> bytes(2000);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(duotone.writeStream(out), 0);
  ASSERT_EQ(out.position(), 12 + tintwell::kDuotoneBlockBytes);
  EXPECT_EQ(bytes[0], 1);  // little-endian 1
  EXPECT_EQ(bytes[8], 7);
  SDuotone fromStream(context);
  fromStream.parametersChanged(false);
  qxartkit::PMemory in;
  in.attach(bytes.data(), out.position());
  ASSERT_EQ(fromStream.readStream(in), 0);
  same(duotone, fromStream);
}

}  // namespace
