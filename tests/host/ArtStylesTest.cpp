// Art styles and their parser through the C suites: parsed order, insertion and removal
// that keep every other entry, new styles set on art running their effects in style order,
// the current style and its "mixed" flag, and the style test.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <functional>
#include <limits>
#include <set>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "EffectFixture.h"
#include "qxhost/ColorResources.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostAppSuites.h"
#include "host/PaintRecords.h"
#include "host/StyleSuites.h"

namespace {

HostArtHandle h(doc::ArtRef a) {
  return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
}

class ArtStyles : public LiveEffects {
 protected:
  void SetUp() override {
    LiveEffects::SetUp();
    styles = acquire<HostArtStyleSuite>(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion);
    parser = acquire<HostArtStyleParserSuite>(HostArtStyleParserSuite::kName,
                                              HostArtStyleParserSuite::kVersion);
    dict = acquire<HostDictionarySuite>(HostDictionarySuite::kName, HostDictionarySuite::kVersion);
    const auto* effects =
        acquire<HostLiveEffectSuite>(HostLiveEffectSuite::kName, HostLiveEffectSuite::kVersion);
    for (int i = 0; i < 3; ++i) effects->GetNthLiveEffect(fx::kHostEffectCount + i, &known[i]);
  }
  // A parser over the art's style.
  HostStyleParser parse(doc::ArtRef a) {
    HostArtStyleHandle s = nullptr;
    EXPECT_EQ(styles->GetArtStyle(h(a), &s), 0);
    HostStyleParser p = nullptr;
    EXPECT_EQ(parser->NewParser(&p), 0);
    EXPECT_EQ(parser->ParseStyle(p, s), 0);
    return p;
  }
  HostParserLiveEffect entry(int effect, double dx = 0) {
    HostDictionaryRef params = nullptr;
    EXPECT_EQ(dict->CreateDictionary(&params), 0);
    dict->SetRealEntry(params, dict->Key("dx"), dx);
    HostParserLiveEffect e = nullptr;
    EXPECT_EQ(parser->NewParserLiveEffect(known[effect], params, &e), 0);
    const auto* counted = acquire<HostCountedObjectSuite>(HostCountedObjectSuite::kName,
                                                          HostCountedObjectSuite::kVersion);
    counted->Release(params);
    return e;
  }
  // "name:dx" of every effect in parsed order: pre | fields | post.
  std::string order(HostStyleParser p) {
    auto one = [&](HostParserLiveEffect e) {
      const char* name = nullptr;
      EXPECT_EQ(parser->GetLiveEffectNameAndVersion(e, &name, nullptr, nullptr), 0);
      HostDictionaryRef params = nullptr;
      double dx = -1;
      if (parser->GetLiveEffectParams(e, &params) == 0) {
        dict->GetRealEntry(params, dict->Key("dx"), &dx);
        acquire<HostCountedObjectSuite>(HostCountedObjectSuite::kName,
                                        HostCountedObjectSuite::kVersion)
            ->Release(params);
      }
      return std::string(name).substr(8) + ":" + std::to_string(static_cast<int>(dx)) + " ";
    };
    std::string s;
    HostParserLiveEffect e = nullptr;
    for (int i = 0; i < parser->CountPreEffects(p); ++i)
      if (parser->GetNthPreEffect(p, i, &e) == 0) s += one(e);
    s += "| ";
    for (int f = 0; f < parser->CountPaintFields(p); ++f) {
      HostParserPaintField field = nullptr;
      parser->GetNthPaintField(p, f, &field);
      for (int i = 0; i < parser->CountEffectsOfPaintField(field); ++i)
        if (parser->GetNthEffectOfPaintField(field, i, &e) == 0) s += one(e);
    }
    s += "| ";
    for (int i = 0; i < parser->CountPostEffects(p); ++i)
      if (parser->GetNthPostEffect(p, i, &e) == 0) s += one(e);
    return s;
  }

  const HostArtStyleSuite* styles = nullptr;
  const HostArtStyleParserSuite* parser = nullptr;
  const HostDictionarySuite* dict = nullptr;
  HostLiveEffectHandle known[3] = {};  // Offset, Plain, Pre
};

TEST_F(ArtStyles, InsertAndRemoveKeepEveryOtherEntryAndNeverTouchTheParsedStyle) {
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(1, 0), false), 0);
  HostStyleParser p = parse(square);
  ASSERT_TRUE(parser->IsStyleParseable(p));
  EXPECT_TRUE(parser->ContainsEffects(p));
  ASSERT_EQ(parser->CountPaintFields(p), 2);
  EXPECT_EQ(parser->GetGroupContentsPosition(p), 2);
  HostParserPaintField stroke = nullptr, fill = nullptr;
  ASSERT_EQ(parser->GetFocusStroke(p, &stroke), 0);
  ASSERT_EQ(parser->GetFocusFill(p, &fill), 0);
  EXPECT_TRUE(parser->IsStroke(stroke));
  EXPECT_TRUE(parser->IsFill(fill));
  EXPECT_EQ(order(p), "| | Offset:1 ");

  HostParserLiveEffect plain2 = entry(1, 2), plain3 = entry(1, 3), pre4 = entry(2, 4);
  ASSERT_EQ(parser->InsertNthPostEffect(p, 0, plain2), 0);
  ASSERT_EQ(parser->InsertNthPostEffect(p, -1, plain3), 0);
  ASSERT_EQ(parser->InsertNthPreEffect(p, -1, pre4), 0);
  ASSERT_EQ(parser->InsertNthEffectOfPaintField(fill, 0, entry(1, 5)), 0);
  EXPECT_EQ(order(p), "Pre:4 | Plain:5 | Plain:2 Offset:1 Plain:3 ");
  // An entry already placed, or an index past the end, is refused.
  EXPECT_NE(parser->InsertNthPostEffect(p, 0, plain3), 0);
  EXPECT_NE(parser->InsertNthPostEffect(p, 9, entry(1, 6)), 0);

  // Removing without deleting keeps the entry for another place; deleting ends it.
  ASSERT_EQ(parser->RemovePostEffect(p, plain2, 0), 0);
  EXPECT_EQ(order(p), "Pre:4 | Plain:5 | Offset:1 Plain:3 ");
  ASSERT_EQ(parser->InsertNthPostEffect(p, -1, plain2), 0);
  EXPECT_EQ(order(p), "Pre:4 | Plain:5 | Offset:1 Plain:3 Plain:2 ");
  ASSERT_EQ(parser->RemovePostEffect(p, plain3, 1), 0);
  EXPECT_EQ(order(p), "Pre:4 | Plain:5 | Offset:1 Plain:2 ");
  EXPECT_NE(parser->GetLiveEffectNameAndVersion(plain3, nullptr, nullptr, nullptr), 0);
  EXPECT_NE(parser->RemovePreEffect(p, plain2, 1), 0);  // not a pre-effect

  // The art's style is untouched until a new style is set on it.
  HostStyleParser again = parse(square);
  EXPECT_EQ(order(again), "| | Offset:1 ");
  HostArtStyleHandle made = nullptr;
  ASSERT_EQ(parser->CreateNewStyle(p, &made), 0);
  ASSERT_EQ(styles->SetArtStyle(h(square), made), 0);
  // In style order; the last "Plain" takes no group, which is what Offset leaves.
  EXPECT_EQ(goes(), (std::vector<std::string>{"QX Test Offset", "QX Test Pre", "QX Test Plain",
                                              "QX Test Offset"}));
  std::vector<fx::Instance> list = fx::instances(square);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].name, "QX Test Pre");
  EXPECT_EQ(list[1].field, 1);  // the fill's effect
  EXPECT_EQ(list[3].name, "QX Test Plain");
  HostStyleParser reparsed = parse(square);
  EXPECT_EQ(order(reparsed), "Pre:4 | Plain:5 | Offset:1 Plain:2 ");
  for (HostStyleParser q : {p, again, reparsed}) EXPECT_EQ(parser->DisposeParser(q), 0);
  EXPECT_NE(parser->DisposeParser(p), 0);
}

TEST_F(ArtStyles, ParametersPaintsAndVisibilityGoThroughANewStyle) {
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(100, -30), false), 0);
  doc::Rect before;
  ASSERT_EQ(m.artBounds(fx::appearance(square), doc::bounds::kNoStroke, before), 0);
  HostStyleParser p = parse(square);
  HostParserLiveEffect offset = nullptr;
  ASSERT_EQ(parser->GetNthPostEffect(p, 0, &offset), 0);
  HostDictionaryRef params = nullptr;
  ASSERT_EQ(parser->GetLiveEffectParams(offset, &params), 0);
  ASSERT_EQ(dict->SetRealEntry(params, dict->Key("dx"), 50), 0);
  acquire<HostCountedObjectSuite>(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion)
      ->Release(params);
  HostParserPaintField fill = nullptr;
  ASSERT_EQ(parser->GetFocusFill(p, &fill), 0);
  HostFillStyle red{};
  red.color.kind = colorkind::kThree;
  red.color.c.three = {1, 0, 0};
  ASSERT_EQ(parser->SetFill(fill, &red), 0);
  HostDictionaryRef attrs = nullptr;
  ASSERT_EQ(parser->GetPaintFieldTransparency(fill, &attrs), 0);
  ASSERT_EQ(dict->SetRealEntry(attrs, dict->Key("Opacity"), 0.5), 0);
  ASSERT_EQ(parser->SetPaintFieldTransparency(fill, attrs), 0);
  acquire<HostCountedObjectSuite>(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion)
      ->Release(attrs);
  HostArtStyleHandle made = nullptr;
  ASSERT_EQ(parser->CreateNewStyle(p, &made), 0);
  ASSERT_EQ(styles->SetArtStyle(h(square), made), 0);

  doc::Style s;
  ASSERT_EQ(m.style(square, s), 0);
  EXPECT_EQ(s.fill.color, (doc::Rgb{1, 0, 0}));
  EXPECT_EQ(s.fillOpacity, 0.5);
  doc::Rect after;
  ASSERT_EQ(m.artBounds(fx::appearance(square), doc::bounds::kNoStroke, after), 0);
  EXPECT_EQ(after.right, before.right - 50);

  // A hidden effect is kept but not rendered.
  ASSERT_EQ(parser->SetEffectVisible(offset, 0), 0);
  ASSERT_EQ(parser->CreateNewStyle(p, &made), 0);
  ASSERT_EQ(styles->SetArtStyle(h(square), made), 0);
  ASSERT_EQ(fx::instances(square).size(), 1u);
  EXPECT_FALSE(fx::instances(square)[0].visible);
  ASSERT_EQ(m.artBounds(fx::appearance(square), doc::bounds::kNoStroke, after), 0);
  EXPECT_EQ(after, bounds(square));
  parser->DisposeParser(p);
}

TEST_F(ArtStyles, CurrentStyleIsMixedWhenTheSelectionDisagrees) {
  doc::ArtRef other = path({{120, 80}, {160, 80}, {160, 40}, {120, 40}});
  for (doc::ArtRef a : {square, other})
    m.setUserAttrs(a, doc::attr::kSelected, doc::attr::kSelected);
  HostArtStyleHandle cur = nullptr;
  HostBool mixed = 1;
  ASSERT_EQ(styles->GetCurrentArtStyle(&cur, &mixed), 0);
  EXPECT_EQ(mixed, 0);
  EXPECT_TRUE(styles->IsDefaultArtStyle(cur));
  ASSERT_EQ(fx::applyEffect(square, "QX Test Plain", {}, false), 0);
  ASSERT_EQ(styles->GetCurrentArtStyle(&cur, &mixed), 0);
  EXPECT_EQ(mixed, 1);
  // Setting the current style gives every selected art that style.
  HostArtStyleHandle styled = nullptr;
  ASSERT_EQ(styles->GetArtStyle(h(square), &styled), 0);
  EXPECT_FALSE(styles->IsDefaultArtStyle(styled));
  ASSERT_EQ(styles->SetCurrentArtStyle(styled), 0);
  EXPECT_EQ(fx::instances(other).size(), 1u);
  ASSERT_EQ(styles->GetCurrentArtStyle(&cur, &mixed), 0);
  EXPECT_EQ(mixed, 0);
}

// A group with no look of its own has the default style; an effect or a blending mode
// gives it one.
TEST_F(ArtStyles, APlainGroupHasTheDefaultStyle) {
  doc::ArtRef group;
  ASSERT_EQ(m.newArt(doc::ArtType::Group, doc::PaintOrder::AboveAll, {}, group), 0);
  HostArtStyleHandle style = nullptr;
  ASSERT_EQ(styles->GetArtStyle(h(group), &style), 0);
  EXPECT_TRUE(styles->IsDefaultArtStyle(style));
  // Paint a group's record carries does not show.
  doc::Style painted;
  ASSERT_EQ(m.style(group, painted), 0);
  painted.fill.kind = doc::Paint::Kind::Color;
  painted.fill.color.r = 0.2;
  ASSERT_EQ(m.setStyle(group, painted), 0);
  ASSERT_EQ(styles->GetArtStyle(h(group), &style), 0);
  EXPECT_TRUE(styles->IsDefaultArtStyle(style));
  painted.opacity = 0.5;
  ASSERT_EQ(m.setStyle(group, painted), 0);
  ASSERT_EQ(styles->GetArtStyle(h(group), &style), 0);
  EXPECT_FALSE(styles->IsDefaultArtStyle(style));
  painted.opacity = 1;
  ASSERT_EQ(m.setStyle(group, painted), 0);
  ASSERT_EQ(fx::applyEffect(group, "QX Test Plain", {}, false), 0);
  ASSERT_EQ(styles->GetArtStyle(h(group), &style), 0);
  EXPECT_FALSE(styles->IsDefaultArtStyle(style));
}

// A style has attributes when its fill or its stroke paints or when it carries an effect.
TEST_F(ArtStyles, AStyleHasAttributesWhenItPaintsOrHasEffects) {
  auto has = [&] {
    HostArtStyleHandle s = nullptr;
    HostBool yes = 7;
    EXPECT_EQ(styles->GetArtStyle(h(square), &s), 0);
    EXPECT_EQ(styles->ArtStyleHasAttributes(s, &yes), 0);
    return yes;
  };
  doc::Style s;
  ASSERT_EQ(m.style(square, s), 0);
  s.fill.kind = doc::Paint::Kind::None;
  s.stroke.kind = doc::Paint::Kind::None;
  ASSERT_EQ(m.setStyle(square, s), 0);
  EXPECT_EQ(has(), 0);
  s.stroke.kind = doc::Paint::Kind::Color;
  ASSERT_EQ(m.setStyle(square, s), 0);
  EXPECT_EQ(has(), 1);
  s.stroke.kind = doc::Paint::Kind::None;
  ASSERT_EQ(m.setStyle(square, s), 0);
  ASSERT_EQ(fx::applyEffect(square, "QX Test Plain", {}, false), 0);
  EXPECT_EQ(has(), 1);
  HostBool yes = 0;
  EXPECT_NE(styles->ArtStyleHasAttributes(nullptr, &yes), 0);
}

// Asked again while nothing changed, art answers the same style; after its paint changed,
// after an undo of that and once it is gone, what it is then.
TEST_F(ArtStyles, AnArtsStyleFollowsItsPaintWhenAskedAgain) {
  const auto styleOf = [&](doc::ArtRef a, HostArtStyleHandle& s) {
    s = nullptr;
    return styles->GetArtStyle(h(a), &s);
  };
  HostArtStyleHandle first = nullptr, again = nullptr, red = nullptr, back = nullptr;
  ASSERT_EQ(styleOf(square, first), 0);
  ASSERT_EQ(styleOf(square, again), 0);
  EXPECT_EQ(again, first);
  const auto before = m.snapshot();
  doc::Style s;
  ASSERT_EQ(m.style(square, s), 0);
  s.fill = doc::Paint{doc::Paint::Kind::Color, doc::Rgb{1, 0, 0}, -1};
  ASSERT_EQ(m.setStyle(square, s), 0);
  ASSERT_EQ(styleOf(square, red), 0);
  EXPECT_NE(red, first);
  m.restore(*before);
  ASSERT_EQ(styleOf(square, back), 0);
  EXPECT_EQ(back, first);
  ASSERT_EQ(m.disposeArt(square), 0);
  EXPECT_NE(styleOf(square, back), 0);
}

// What changes no clock of the model still shows in the style asked again: an effect's
// parameters changed in place; and art not placed yet answers its new paint.
TEST_F(ArtStyles, AStyleAskedAgainShowsParametersChangedInPlaceAndArtNotPlacedYet) {
  const auto dxOf = [&](doc::ArtRef a) {
    HostStyleParser p = parse(a);
    HostParserLiveEffect e = nullptr;
    HostDictionaryRef params = nullptr;
    double dx = -1;
    EXPECT_EQ(parser->GetNthPostEffect(p, 0, &e), 0);
    EXPECT_EQ(parser->GetLiveEffectParams(e, &params), 0);
    dict->GetRealEntry(params, dict->Key("dx"), &dx);
    parser->DisposeParser(p);
    return dx;
  };
  fx::Instance plain;
  plain.name = "QX Test Plain";
  plain.params = m.newDictionary();
  ASSERT_EQ(m.set(plain.params, "dx", 2.0), 0);
  ASSERT_EQ(fx::setInstances(square, {plain}), 0);
  EXPECT_EQ(dxOf(square), 2.0);
  ASSERT_EQ(m.set(fx::instances(square)[0].params, "dx", 7.0), 0);
  EXPECT_EQ(dxOf(square), 7.0);

  doc::ArtRef loose;
  ASSERT_EQ(m.newDetachedArt(d, doc::ArtType::Path, loose), 0);
  doc::Style s;
  ASSERT_EQ(m.style(loose, s), 0);
  HostArtStyleHandle red = nullptr, blue = nullptr, blueAgain = nullptr;
  s.fill = doc::Paint{doc::Paint::Kind::Color, doc::Rgb{1, 0, 0}, -1};
  ASSERT_EQ(m.setStyle(loose, s), 0);
  ASSERT_EQ(styles->GetArtStyle(h(loose), &red), 0);
  s.fill = doc::Paint{doc::Paint::Kind::Color, doc::Rgb{0, 0, 1}, -1};
  ASSERT_EQ(m.setStyle(loose, s), 0);
  ASSERT_EQ(styles->GetArtStyle(h(loose), &blue), 0);
  EXPECT_NE(blue, red);
  ASSERT_EQ(styles->GetArtStyle(h(loose), &blueAgain), 0);
  EXPECT_EQ(blueAgain, blue);
}

TEST_F(ArtStyles, TheStyleTestFailsForEffectsWithoutARunningModule) {
  HostArtStyleHandle s = nullptr;
  HostBool ok = 0, has = 1;
  ASSERT_EQ(styles->GetArtStyle(h(square), &s), 0);
  ASSERT_EQ(styles->ArtStyleHasEffects(s, &has), 0);
  EXPECT_EQ(has, 0);
  ASSERT_EQ(fx::applyEffect(square, "QX Test Plain", {}, false), 0);
  ASSERT_EQ(styles->GetArtStyle(h(square), &s), 0);
  ASSERT_EQ(styles->IsArtStyleFullyAvailable(s, &ok), 0);
  EXPECT_EQ(ok, 1);
  fx::Instance missing;
  missing.name = "QX Nobody's Effect";
  ASSERT_EQ(fx::setInstances(square, {fx::instances(square)[0], missing}), 0);
  ASSERT_EQ(styles->GetArtStyle(h(square), &s), 0);
  ASSERT_EQ(styles->IsArtStyleFullyAvailable(s, &ok), 0);
  EXPECT_EQ(ok, 0);
  // The parser still names it, with no version.
  HostStyleParser p = parse(square);
  HostParserLiveEffect e = nullptr;
  ASSERT_EQ(parser->GetNthPostEffect(p, 1, &e), 0);
  const char* name = nullptr;
  int32_t major = 9;
  ASSERT_EQ(parser->GetLiveEffectNameAndVersion(e, &name, &major, nullptr), 0);
  EXPECT_STREQ(name, "QX Nobody's Effect");
  EXPECT_EQ(major, 0);
  HostLiveEffectHandle none = nullptr;
  EXPECT_EQ(parser->GetLiveEffectHandle(e, &none), hosterr::kNotFound);
  parser->DisposeParser(p);
}

}  // namespace

namespace {

TEST_F(ArtStyles, FocalAttributesSwapThroughNewStyles) {
  const auto* blend =
      acquire<HostBlendStyleSuite>(HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion);
  doc::Style s;
  ASSERT_EQ(m.style(square, s), 0);
  s.fillOpacity = 0.25;
  s.strokeOpacity = 1;
  ASSERT_EQ(m.setStyle(square, s), 0);
  HostArtStyleHandle style = nullptr;
  ASSERT_EQ(styles->GetArtStyle(h(square), &style), 0);
  HostDictionaryRef fill = nullptr, stroke = nullptr;
  ASSERT_EQ(dict->CreateDictionary(&fill), 0);
  ASSERT_EQ(dict->CreateDictionary(&stroke), 0);
  ASSERT_EQ(blend->GetFocalFillAttrs(style, fill), 0);
  ASSERT_EQ(blend->GetFocalStrokeAttrs(style, stroke), 0);
  HostArtStyleHandle swapped = nullptr, both = nullptr;
  ASSERT_EQ(blend->SetFocalFillAttrs(style, stroke, &swapped), 0);
  ASSERT_EQ(blend->SetFocalStrokeAttrs(swapped, fill, &both), 0);
  ASSERT_EQ(styles->SetArtStyle(h(square), both), 0);
  ASSERT_EQ(m.style(square, s), 0);
  EXPECT_EQ(s.fillOpacity, 1);
  EXPECT_EQ(s.strokeOpacity, 0.25);
  const auto* counted = acquire<HostCountedObjectSuite>(HostCountedObjectSuite::kName,
                                                        HostCountedObjectSuite::kVersion);
  counted->Release(fill);
  counted->Release(stroke);
}

}  // namespace

namespace {

TEST_F(ArtStyles, PaintDataReportsGradientsAndTheLargestDoubleForTheRest) {
  namespace color = qxhost::color;
  color::Resources& res = color::Resources::current();
  color::GradientRef g;
  ASSERT_EQ(res.newGradient(d, g), 0);
  doc::DocRef of;
  int index = 0;
  ASSERT_EQ(res.gradientIndex(g, of, index), 0);
  HostStyleParser p = parse(square);
  HostParserPaintField fill = nullptr, stroke = nullptr;
  ASSERT_EQ(parser->GetFocusFill(p, &fill), 0);
  ASSERT_EQ(parser->GetFocusStroke(p, &stroke), 0);
  HostFillStyle f{};
  f.color.kind = colorkind::kGradient;
  f.color.c.gradient = {
      color::handleOf<HostGradientHandle>(g), {3, 4}, 0, 10, {2, 0, 0, 3, 0, 0}, 0, 0};
  ASSERT_EQ(parser->SetFill(fill, &f), 0);
  HostArtStyleHandle made = nullptr;
  ASSERT_EQ(parser->CreateNewStyle(p, &made), 0);

  constexpr double kMax = std::numeric_limits<double>::max();
  const std::vector<double> none{kMax, kMax, kMax, kMax};
  auto halves = [](const HostArtStylePaintData& data) {
    return std::pair{std::vector<double>(data.fill, data.fill + 4),
                     std::vector<double>(data.stroke, data.stroke + 4)};
  };
  for (bool radial : {false, true}) {
    (*m.gradients(d))[static_cast<size_t>(index)].radial = radial;
    const std::vector<double> gradient{3, 4, 1, radial ? 1.5 : 1};
    HostArtStylePaintData data{};  // whatever the caller left in it
    HostFillStyle gotFill{};
    ASSERT_EQ(parser->GetFill(fill, &gotFill, &data), 0);
    EXPECT_EQ(halves(data), std::pair(gradient, none));
    HostStrokeStyle gotStroke{};
    ASSERT_EQ(parser->GetStroke(stroke, &gotStroke, &data), 0);  // no stroke paint
    EXPECT_EQ(halves(data), std::pair(none, none));
    // A field that does not paint reads as the colour none, one that does as its paint.
    EXPECT_EQ(gotStroke.color.kind, colorkind::kNone);
    EXPECT_EQ(gotFill.color.kind, colorkind::kGradient);
    HostPathStyle ps{};
    data = {};
    ASSERT_EQ(styles->GetPaintAttributes(made, &ps, nullptr, &data), 0);
    EXPECT_EQ(halves(data), std::pair(gradient, none));
  }
  EXPECT_EQ(parser->GetFill(fill, nullptr, nullptr), hosterr::kBadParameter);
  parser->DisposeParser(p);
  res.clear();
}

}  // namespace

namespace {

class NamedStyles : public ArtStyles {
 protected:
  HostUnicodeString text(const std::string& s) {
    HostUnicodeString u = nullptr;
    EXPECT_EQ(strings->NewFromUTF8(s.c_str(), -1, &u), 0);
    made.push_back(u);
    return u;
  }
  std::string nameOf(HostArtStyleHandle style) {
    HostUnicodeString u = text("?");
    HostBool isDefault = 1;
    EXPECT_EQ(styles->GetArtStyleName(style, u, &isDefault), 0);
    char buf[128];
    size_t len = 0;
    strings->GetUTF8(u, buf, sizeof buf, &len);
    return std::string(buf, len);
  }
  HostArtStyleHandle styleOf(doc::ArtRef a) {
    HostArtStyleHandle s = nullptr;
    EXPECT_EQ(styles->GetArtStyle(h(a), &s), 0);
    return s;
  }
  void TearDown() override {
    for (HostUnicodeString u : made) strings->Dispose(u);
    ArtStyles::TearDown();
  }
  const HostUnicodeStringSuite* strings =
      acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  std::vector<HostUnicodeString> made;
};

TEST_F(NamedStyles, CreatedFoundCountedAppliedAndSavedWithTheDrawing) {
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(100, -30), false), 0);
  HostArtStyleHandle shadowed = styleOf(square), named = nullptr;
  ASSERT_EQ(styles->CreateNewNamedArtStyle(text("Shifted"), shadowed, &named), 0);
  HostArtStyleHandle again = nullptr;
  EXPECT_EQ(styles->CreateNewNamedArtStyle(text("Shifted"), shadowed, &again),
            hosterr::kBadParameter);
  EXPECT_EQ(styles->CreateNewNamedArtStyle(text(""), shadowed, &again), hosterr::kBadParameter);
  int32_t count = 0;
  ASSERT_EQ(styles->CountNamedArtStyles(&count), 0);
  EXPECT_EQ(count, 1);
  HostArtStyleHandle found = nullptr;
  ASSERT_EQ(styles->GetNthNamedArtStyle(0, &found), 0);
  EXPECT_EQ(found, named);
  ASSERT_EQ(styles->GetNamedArtStyle(text("Shifted"), &found), 0);
  EXPECT_EQ(found, named);
  EXPECT_EQ(styles->GetNamedArtStyle(text("Nothing"), &found), hosterr::kNotFound);
  EXPECT_EQ(nameOf(named), "Shifted");
  EXPECT_EQ(nameOf(shadowed), "");  // the same value, another handle: no name...
  // ...but art wearing the value reports the named style, as an art style is a value.
  EXPECT_EQ(styleOf(square), named);

  // Applied to other art, which then renders the style's effect.
  doc::ArtRef other = path({{100, 100}, {120, 100}, {120, 80}});
  ASSERT_EQ(styles->SetArtStyle(h(other), named), 0);
  EXPECT_EQ(styleOf(other), named);
  EXPECT_EQ(bounds(fx::appearance(other)), (doc::Rect{100, 100, 220, 50}));

  // Kept with the drawing.
  std::vector<std::string> warnings;
  std::string error;
  doc::DocRef opened = doc::openSvgText(m, doc::svgText(m, d), "again", warnings, error);
  ASSERT_TRUE(opened) << error;
  ASSERT_EQ(m.setCurrentDocument(opened), 0);
  ASSERT_EQ(styles->CountNamedArtStyles(&count), 0);
  ASSERT_EQ(count, 1);
  HostArtStyleHandle reopened = nullptr;
  ASSERT_EQ(styles->GetNamedArtStyle(text("Shifted"), &reopened), 0);
  EXPECT_NE(reopened, named);  // the other document's
  EXPECT_EQ(nameOf(reopened), "Shifted");
  doc::ArtRef fresh;
  ASSERT_EQ(m.newArtIn(opened, doc::ArtType::Path, doc::PaintOrder::AboveAll, {}, fresh), 0);
  ASSERT_EQ(styles->SetArtStyle(h(fresh), reopened), 0);
  ASSERT_EQ(fx::instances(fresh).size(), 1u);
  EXPECT_EQ(fx::instances(fresh)[0].name, "QX Test Offset");
  EXPECT_EQ(real(fx::instances(fresh)[0].params, "dx"), 100);
}

// A style read once is answered again only while the art is as it was: each change after
// the read gives the style a second art of the new look answers (styles are values), and
// a named style of the same value answers once made.
TEST_F(NamedStyles, AnArtsStyleFollowsEveryChangeAfterItWasRead) {
  const doc::ArtRef twin = path({{200, 0}, {240, 0}, {240, 40}});
  auto setWidth = [&](doc::ArtRef a, double width) {
    doc::Style st;
    ASSERT_EQ(m.style(a, st), 0);
    st.strokeWidth = width;
    ASSERT_EQ(m.setStyle(a, st), 0);
  };
  struct Case {
    const char* change;
    std::function<void()> apply;  // to the square
    std::function<void()> twinLook;  // the twin made to look the same
  };
  const std::vector<Case> cases = {
      {"stroke width", [&] { setWidth(square, 7); }, [&] { setWidth(twin, 7); }},
      {"selected, then the stroke width",
       [&] {
         m.setUserAttrs(square, doc::attr::kSelected, doc::attr::kSelected);
         EXPECT_NE(styleOf(square), nullptr);
         setWidth(square, 3);
       },
       [&] { setWidth(twin, 3); }},
      {"an effect added",
       [&] { ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(5, 5), false), 0); },
       [&] { ASSERT_EQ(fx::applyEffect(twin, "QX Test Offset", offsetParams(5, 5), false), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const HostArtStyleHandle before = styleOf(square);
    EXPECT_EQ(styleOf(square), before);  // read twice, unchanged
    c.apply();
    c.twinLook();
    EXPECT_NE(styleOf(square), before);
    EXPECT_EQ(styleOf(square), styleOf(twin));
  }
  // A named style of the square's value answers for it from then on.
  const doc::ArtRef plain = path({{300, 0}, {340, 0}, {340, 40}});
  const HostArtStyleHandle read = styleOf(plain);
  HostArtStyleHandle named = nullptr;
  ASSERT_EQ(styles->CreateNewNamedArtStyle(text("Plain"), read, &named), 0);
  EXPECT_NE(named, read);
  EXPECT_EQ(styleOf(plain), named);
}

TEST_F(NamedStyles, RenamedRedefinedAndRemoved) {
  HostArtStyleHandle plain = styleOf(square), named = nullptr;
  ASSERT_EQ(styles->CreateNewNamedArtStyle(text("Plain"), plain, &named), 0);
  doc::ArtRef other = path({{100, 100}, {120, 100}, {120, 80}});
  ASSERT_EQ(styles->CreateNewNamedArtStyle(text("Other"), plain, &plain), 0);
  EXPECT_EQ(styles->SetArtStyleName(named, text("Other")), hosterr::kBadParameter);
  ASSERT_EQ(styles->SetArtStyleName(named, text("Base")), 0);
  EXPECT_EQ(nameOf(named), "Base");

  // Redefined: the art wearing it follows.
  ASSERT_EQ(fx::applyEffect(other, "QX Test Offset", offsetParams(5, 0), false), 0);
  ASSERT_EQ(styles->RedefineNamedArtStyle(named, styleOf(other), 1), 0);
  ASSERT_EQ(fx::instances(square).size(), 1u);
  EXPECT_EQ(real(fx::instances(square)[0].params, "dx"), 5);

  // Removed: the art keeps its look; the handle is no named style any more.
  ASSERT_EQ(styles->RemoveNamedArtStyle(named), 0);
  EXPECT_EQ(styles->RemoveNamedArtStyle(named), hosterr::kBadParameter);
  int32_t count = 0;
  ASSERT_EQ(styles->CountNamedArtStyles(&count), 0);
  EXPECT_EQ(count, 1);
  HostArtStyleHandle found = nullptr;
  EXPECT_EQ(styles->GetNamedArtStyle(text("Base"), &found), hosterr::kNotFound);
  EXPECT_EQ(nameOf(named), "");
  EXPECT_EQ(fx::instances(square).size(), 1u);
}

// Styles are values: among many art, equal values share one handle and different values
// never do; a named style answers before the plain handle of its value, and once it is
// removed the plain handle made first answers again.
TEST_F(NamedStyles, EqualValuesShareOneHandleAmongManyStyles) {
  std::vector<std::pair<int, doc::ArtRef>> worn;
  for (int k = 0; k < 300; ++k) {
    const double x = 10 + (k % 30) * 6.0, y = 10 + (k / 30) * 6.0;
    doc::ArtRef a = path({{x, y}, {x + 4, y}, {x + 4, y + 4}});
    const int value = k % 100;
    ASSERT_EQ(fx::applyEffect(a, "QX Test Offset", offsetParams(value, 0), false), 0);
    worn.push_back({value, a});
  }
  std::map<int, HostArtStyleHandle> byValue;
  std::set<HostArtStyleHandle> handles;
  for (const auto& [value, a] : worn) {
    const HostArtStyleHandle s = styleOf(a);
    auto [it, fresh] = byValue.emplace(value, s);
    EXPECT_EQ(it->second, s) << value;
    if (fresh) EXPECT_TRUE(handles.insert(s).second) << "value " << value << " shares a handle";
  }
  EXPECT_EQ(handles.size(), 100u);

  const HostArtStyleHandle plain = styleOf(square);
  HostArtStyleHandle named = nullptr;
  ASSERT_EQ(styles->CreateNewNamedArtStyle(text("Square"), plain, &named), 0);
  EXPECT_EQ(styleOf(square), named);
  ASSERT_EQ(styles->RemoveNamedArtStyle(named), 0);
  EXPECT_EQ(styleOf(square), plain);
  EXPECT_EQ(styleOf(worn[7].second), byValue[7]);
}

}  // namespace

namespace {

TEST_F(ArtStyles, StylesDifferingOnlyInNestedParametersStayApart) {
  doc::ArtRef other = path({{100, 100}, {120, 100}, {120, 80}});
  doc::ArtRef third = path({{150, 100}, {170, 100}, {170, 80}});
  auto withCurve = [&](doc::ArtRef a, double last) {
    doc::DictRef p = offsetParams(1, 1);
    doc::ArrayRef curve = m.newArray();
    m.insertAt(curve, 0, 0.0);
    m.insertAt(curve, 1, last);
    m.set(p, "curve", curve);
    ASSERT_EQ(fx::applyEffect(a, "QX Test Offset", p, false), 0);
  };
  withCurve(square, 0.25);
  withCurve(other, 0.75);
  HostArtStyleHandle first = nullptr, second = nullptr;
  ASSERT_EQ(styles->GetArtStyle(h(square), &first), 0);
  ASSERT_EQ(styles->GetArtStyle(h(other), &second), 0);
  EXPECT_NE(first, second);
  ASSERT_EQ(styles->SetArtStyle(h(third), second), 0);
  const doc::Value* curve = m.get(fx::instances(third)[0].params, "curve");
  ASSERT_TRUE(curve && std::holds_alternative<doc::ArrayRef>(*curve));
  EXPECT_EQ(*m.at(std::get<doc::ArrayRef>(*curve), 1), doc::Value(0.75));
  // The same content gives the same handle.
  HostArtStyleHandle again = nullptr;
  ASSERT_EQ(styles->GetArtStyle(h(third), &again), 0);
  EXPECT_EQ(again, second);
}

}  // namespace

// A simple style is one visible fill and stroke at most, without effects of any kind.
TEST_F(ArtStyles, ASimpleStyleHasOnePlainFillAndStrokeAndNoEffects) {
  HostStyleParser fresh = nullptr;
  ASSERT_EQ(parser->NewParser(&fresh), 0);
  EXPECT_FALSE(parser->IsStyleSimple(fresh));  // nothing parsed yet
  parser->DisposeParser(fresh);
  EXPECT_FALSE(parser->IsStyleSimple(nullptr));

  HostStyleParser p = parse(square);
  EXPECT_TRUE(parser->IsStyleSimple(p));
  HostParserPaintField fill = nullptr;
  ASSERT_EQ(parser->GetFocusFill(p, &fill), 0);
  ASSERT_EQ(parser->SetPaintFieldVisible(fill, 0), 0);
  EXPECT_FALSE(parser->IsStyleSimple(p));
  ASSERT_EQ(parser->SetPaintFieldVisible(fill, 1), 0);
  ASSERT_EQ(parser->InsertNthEffectOfPaintField(fill, 0, entry(1, 2)), 0);
  EXPECT_FALSE(parser->IsStyleSimple(p));
  parser->DisposeParser(p);

  ASSERT_EQ(fx::applyEffect(square, "QX Test Plain", {}, false), 0);
  HostStyleParser withEffect = parse(square);
  EXPECT_FALSE(parser->IsStyleSimple(withEffect));
  parser->DisposeParser(withEffect);
}

TEST_F(ArtStyles, AFocusFieldSetByTheCallerAnswersWhileItIsInTheParser) {
  HostStyleParser p = parse(square), other = parse(square);
  HostParserPaintField first = nullptr, second = nullptr, fill = nullptr;
  ASSERT_EQ(parser->GetFocusStroke(p, &first), 0);
  ASSERT_EQ(parser->GetFocusFill(p, &fill), 0);
  // A second stroke, taken from another parser, below the first.
  ASSERT_EQ(parser->GetFocusStroke(other, &second), 0);
  ASSERT_EQ(parser->RemovePaintField(other, second, 0), 0);
  ASSERT_EQ(parser->InsertNthPaintField(p, -1, second), 0);
  HostParserPaintField focus = nullptr;
  ASSERT_EQ(parser->GetFocusStroke(p, &focus), 0);
  EXPECT_EQ(focus, first);
  ASSERT_EQ(parser->SetFocus(p, second), 0);
  ASSERT_EQ(parser->GetFocusStroke(p, &focus), 0);
  EXPECT_EQ(focus, second);
  // The fill's focus is its own.
  ASSERT_EQ(parser->GetFocusFill(p, &focus), 0);
  EXPECT_EQ(focus, fill);
  // A field of another parser is refused; a focus taken out of the parser answers no more.
  HostParserPaintField foreign = nullptr;
  ASSERT_EQ(parser->GetFocusFill(other, &foreign), 0);
  EXPECT_NE(parser->SetFocus(p, foreign), 0);
  EXPECT_NE(parser->SetFocus(nullptr, second), 0);
  ASSERT_EQ(parser->RemovePaintField(p, second, 1), 0);
  ASSERT_EQ(parser->GetFocusStroke(p, &focus), 0);
  EXPECT_EQ(focus, first);
  parser->DisposeParser(p);
  parser->DisposeParser(other);
}

// A style of two fills set on a path stays the path's: read back, it has both fills in their
// order, while the path paints with the topmost. Once the paint is changed another way the
// path's style is its paint's again.
TEST_F(ArtStyles, AStyleOfTwoFillsStaysWithTheArtUntilItsPaintChanges) {
  const auto fillOf = [&](HostParserPaintField f) {
    HostFillStyle fill{};
    EXPECT_EQ(parser->GetFill(f, &fill, nullptr), 0);
    return fill.color;
  };
  HostStyleParser p = parse(square), other = parse(square);
  HostParserPaintField top = nullptr, below = nullptr;
  ASSERT_EQ(parser->GetFocusFill(p, &top), 0);
  HostFillStyle red{};
  red.color.kind = colorkind::kThree;
  red.color.c.three = {1, 0, 0};
  ASSERT_EQ(parser->SetFill(top, &red), 0);
  ASSERT_EQ(parser->GetFocusFill(other, &below), 0);
  ASSERT_EQ(parser->RemovePaintField(other, below, 0), 0);
  HostFillStyle grey{};
  grey.color.kind = colorkind::kGray;
  grey.color.c.gray = 0.3;
  ASSERT_EQ(parser->SetFill(below, &grey), 0);
  ASSERT_EQ(parser->InsertNthPaintField(p, -1, below), 0);
  HostArtStyleHandle two = nullptr;
  ASSERT_EQ(parser->CreateNewStyle(p, &two), 0);
  parser->DisposeParser(p);
  parser->DisposeParser(other);
  ASSERT_EQ(styles->SetArtStyle(h(square), two), 0);

  HostArtStyleHandle read = nullptr;
  ASSERT_EQ(styles->GetArtStyle(h(square), &read), 0);
  EXPECT_EQ(read, two);
  HostStyleParser back = parse(square);
  ASSERT_EQ(parser->CountPaintFields(back), 3);  // the stroke, then the two fills
  std::vector<HostColor> fills;
  for (int i = 0; i < 3; ++i) {
    HostParserPaintField f = nullptr;
    ASSERT_EQ(parser->GetNthPaintField(back, i, &f), 0);
    if (parser->IsFill(f)) fills.push_back(fillOf(f));
  }
  parser->DisposeParser(back);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].kind, colorkind::kThree);
  EXPECT_EQ(fills[0].c.three.red, 1);
  EXPECT_EQ(fills[1].kind, colorkind::kGray);
  EXPECT_EQ(fills[1].c.gray, 0.3);
  // The path paints with the topmost fill.
  doc::Style painted;
  ASSERT_EQ(m.style(square, painted), 0);
  EXPECT_EQ(painted.fill.kind, doc::Paint::Kind::Color);
  EXPECT_EQ(painted.fill.color.r, 1);
  EXPECT_EQ(painted.fill.color.g, 0);

  // A duplicate carries the style too (each art's own from then on).
  doc::ArtRef copy;
  ASSERT_EQ(m.duplicateArt(square, doc::PaintOrder::Above, square, copy), 0);
  HostArtStyleHandle copied = nullptr;
  ASSERT_EQ(styles->GetArtStyle(h(copy), &copied), 0);
  EXPECT_EQ(copied, two);

  // Saved: viewers of the file see the fields stacked (grey fill under red fill; the
  // stroke paints nothing), the art itself hidden.
  const std::string svg = doc::svgText(m, d);
  {
    xmlDocPtr parsed = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "saved.svg", nullptr,
                                     XML_PARSE_NONET);
    ASSERT_NE(parsed, nullptr);
    xmlXPathContextPtr ctx = xmlXPathNewContext(parsed);
    xmlXPathRegisterNs(ctx, BAD_CAST "s", BAD_CAST "http://www.w3.org/2000/svg");
    auto attrsOf = [&](const char* query, const char* attr) {
      std::vector<std::string> out;
      xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST query, ctx);
      for (int i = 0; r && r->nodesetval && i < r->nodesetval->nodeNr; ++i) {
        xmlChar* v = xmlGetProp(r->nodesetval->nodeTab[i], BAD_CAST attr);
        out.push_back(v ? reinterpret_cast<char*>(v) : "");
        xmlFree(v);
      }
      xmlXPathFreeObject(r);
      return out;
    };
    const char* stacked = "//s:g[starts-with(@id,'qx-appearance')]/s:path";
    EXPECT_EQ(attrsOf("//s:path[@display='none']", "display").size(), 2u);
    const auto fills = attrsOf(stacked, "fill"), strokes = attrsOf(stacked, "stroke");
    ASSERT_EQ(fills.size(), 4u);  // the square and its duplicate
    for (size_t i : {0u, 2u}) {
      ASSERT_EQ(fills[i].size(), 7u);
      EXPECT_EQ(fills[i].substr(1, 2), fills[i].substr(3, 2));  // a grey
      EXPECT_EQ(fills[i].substr(1, 2), fills[i].substr(5, 2));
      EXPECT_NE(fills[i], "#000000");
      EXPECT_EQ(strokes[i], "none");
      EXPECT_EQ(fills[i + 1], "#ff0000");
      EXPECT_EQ(strokes[i + 1], "none");
    }
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(parsed);
  }
  // Reopened in a session that never saw the style (its token dropped): both fills again.
  std::vector<std::string> warnings;
  std::string error;
  doc::DocRef opened = doc::openSvgText(m, svg, "again", warnings, error);
  ASSERT_TRUE(opened) << error;
  std::vector<doc::ArtRef> reopened;
  m.forEachArt(opened, [&](doc::ArtRef a, int) {
    doc::ArtType t = doc::ArtType::Unknown;
    m.artType(a, t);
    if (t == doc::ArtType::Path) reopened.push_back(a);
  });
  ASSERT_EQ(reopened.size(), 2u);
  for (doc::ArtRef a : reopened) {
    m.extras(a)->erase("layeredStyle");
    HostStyleParser again = parse(a);
    ASSERT_EQ(parser->CountPaintFields(again), 3);
    std::vector<HostColor> read;
    for (int i = 0; i < 3; ++i) {
      HostParserPaintField f = nullptr;
      ASSERT_EQ(parser->GetNthPaintField(again, i, &f), 0);
      if (parser->IsFill(f)) read.push_back(fillOf(f));
    }
    parser->DisposeParser(again);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].kind, colorkind::kThree);
    EXPECT_EQ(read[0].c.three.red, 1);
    EXPECT_EQ(read[1].kind, colorkind::kGray);
    EXPECT_EQ(read[1].c.gray, 0.3);
    uint32_t hidden = 0;
    ASSERT_EQ(m.userAttrs(a, doc::attr::kHidden, hidden), 0);
    EXPECT_EQ(hidden, 0u);  // hidden from viewers only
    // Drawn as the topmost fill, as before saving.
    doc::Style own;
    ASSERT_EQ(m.style(a, own), 0);
    EXPECT_EQ(own.fill.color.r, 1);
    EXPECT_EQ(own.fill.color.g, 0);
  }
  ASSERT_EQ(m.setCurrentDocument(d), 0);

  // Selected (its art changes, not its paint): still both fills.
  ASSERT_EQ(m.setUserAttrs(square, doc::attr::kSelected, doc::attr::kSelected), 0);
  back = parse(square);
  EXPECT_EQ(parser->CountPaintFields(back), 3);
  parser->DisposeParser(back);
  // Painted blue through the model: one fill again, the blue one.
  painted.fill = doc::Paint{doc::Paint::Kind::Color, {0, 0, 1}, -1};
  ASSERT_EQ(m.setStyle(square, painted), 0);
  back = parse(square);
  EXPECT_EQ(parser->CountPaintFields(back), 2);
  HostParserPaintField fill = nullptr;
  ASSERT_EQ(parser->GetFocusFill(back, &fill), 0);
  EXPECT_EQ(fillOf(fill).c.three.blue, 1);
  parser->DisposeParser(back);
  // The duplicate, painted as it was, still answers both fills.
  back = parse(copy);
  EXPECT_EQ(parser->CountPaintFields(back), 3);
  parser->DisposeParser(back);
  // A style of one fill and one stroke is not kept: the paint answers.
  HostArtStyleHandle plain = nullptr;
  ASSERT_EQ(styles->GetArtStyle(h(path({{0, 0}, {5, 0}, {5, 5}})), &plain), 0);
  ASSERT_EQ(styles->SetArtStyle(h(square), plain), 0);
  back = parse(square);
  EXPECT_EQ(parser->CountPaintFields(back), 2);
  parser->DisposeParser(back);
}

// Parsing the same art over and over (what a search over a large drawing does) keeps the
// host's parser records bounded: records are made again from ones long disposed, each
// starting empty, while a handle disposed recently is still refused.
TEST_F(ArtStyles, ParsersAndFieldsDisposedLongAgoAreMadeAgainEmpty) {
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(1, 0), false), 0);
  std::set<HostStyleParser> parsers;
  std::set<HostParserPaintField> fields;
  HostStyleParser recent = nullptr;
  for (int i = 0; i < 20000; ++i) {
    HostStyleParser fresh = nullptr;
    ASSERT_EQ(parser->NewParser(&fresh), 0);
    // A parser made again holds nothing of its last life.
    ASSERT_FALSE(parser->IsStyleParseable(fresh));
    ASSERT_EQ(parser->CountPaintFields(fresh), 0);
    HostArtStyleHandle made = nullptr;
    ASSERT_NE(parser->CreateNewStyle(fresh, &made), 0);
    ASSERT_EQ(parser->DisposeParser(fresh), 0);
    HostStyleParser p = parse(square);
    ASSERT_EQ(parser->CountPaintFields(p), 2);
    ASSERT_EQ(order(p), "| | Offset:1 ");
    HostParserPaintField field = nullptr;
    ASSERT_EQ(parser->GetNthPaintField(p, 1, &field), 0);
    ASSERT_TRUE(parser->IsFill(field));
    parsers.insert(p);
    parsers.insert(fresh);
    fields.insert(field);
    ASSERT_EQ(parser->DisposeParser(p), 0);
    if (i == 19000) recent = p;
  }
  // A thousand parsers later the one disposed then is still no parser.
  EXPECT_NE(parser->DisposeParser(recent), 0);
  EXPECT_FALSE(parser->IsStyleParseable(recent));
  // Forty thousand parsers and twenty thousand fill fields came from a few thousand records.
  EXPECT_LT(parsers.size(), 10000u);
  EXPECT_LT(fields.size(), 10000u);
}

// A group's own fill and stroke: set through its style, answered by it, drawn with every
// path among the members (over them, or under them when the style orders it so), and kept
// by a saved drawing, which also shows them to viewers.
TEST_F(ArtStyles, AGroupsOwnPaintIsAnsweredDrawnAndSaved) {
  const auto fillOf = [&](HostParserPaintField f) {
    HostFillStyle fill{};
    EXPECT_EQ(parser->GetFill(f, &fill, nullptr), 0);
    return fill.color;
  };
  // Members: the blue square (20..60 x 40..80) and an unpainted one (100..140 x 40..80).
  doc::Style blue;
  ASSERT_EQ(m.style(square, blue), 0);
  blue.fill = doc::Paint{doc::Paint::Kind::Color, {0, 0, 1}, -1};
  blue.stroke.kind = doc::Paint::Kind::None;
  ASSERT_EQ(m.setStyle(square, blue), 0);
  doc::ArtRef bare = path({{100, 80}, {140, 80}, {140, 40}, {100, 40}});
  doc::Style none = blue;
  none.fill.kind = doc::Paint::Kind::None;
  ASSERT_EQ(m.setStyle(bare, none), 0);
  doc::ArtRef group;
  ASSERT_EQ(m.newArtIn(d, doc::ArtType::Group, doc::PaintOrder::AboveAll, {}, group), 0);
  ASSERT_EQ(m.reorderArt(square, doc::PaintOrder::InsideOnTop, group), 0);
  ASSERT_EQ(m.reorderArt(bare, doc::PaintOrder::InsideOnTop, group), 0);
  doc::Style groupOwn;
  ASSERT_EQ(m.style(group, groupOwn), 0);

  // A red fill taken from a path's parsed style into the group's.
  HostStyleParser from = parse(square), into = parse(group);
  ASSERT_EQ(parser->CountPaintFields(into), 0);
  HostParserPaintField fill = nullptr;
  ASSERT_EQ(parser->GetFocusFill(from, &fill), 0);
  ASSERT_EQ(parser->RemovePaintField(from, fill, 0), 0);
  HostFillStyle red{};
  red.color.kind = colorkind::kThree;
  red.color.c.three = {1, 0, 0};
  ASSERT_EQ(parser->SetFill(fill, &red), 0);
  ASSERT_EQ(parser->InsertNthPaintField(into, 0, fill), 0);
  HostArtStyleHandle painted = nullptr;
  ASSERT_EQ(parser->CreateNewStyle(into, &painted), 0);
  parser->DisposeParser(from);
  parser->DisposeParser(into);
  ASSERT_EQ(styles->SetArtStyle(h(group), painted), 0);

  HostArtStyleHandle read = nullptr;
  ASSERT_EQ(styles->GetArtStyle(h(group), &read), 0);
  HostBool has = 0;
  ASSERT_EQ(styles->HasFillStyle(read, &has), 0);
  EXPECT_TRUE(has);
  EXPECT_FALSE(styles->IsDefaultArtStyle(read));
  HostStyleParser back = parse(group);
  ASSERT_EQ(parser->CountPaintFields(back), 1);
  EXPECT_EQ(parser->GetGroupContentsPosition(back), 1);  // the fill over the members
  HostParserPaintField focus = nullptr;
  ASSERT_EQ(parser->GetFocusFill(back, &focus), 0);
  EXPECT_EQ(fillOf(focus).c.three.red, 1);
  EXPECT_EQ(fillOf(focus).c.three.blue, 0);
  parser->DisposeParser(back);
  // The group's record and its members' paint are left as they were.
  doc::Style now;
  ASSERT_EQ(m.style(group, now), 0);
  EXPECT_TRUE(now == groupOwn);
  ASSERT_EQ(m.style(square, now), 0);
  EXPECT_EQ(now.fill.color.b, 1);

  // The path style suite reads and writes the group's topmost fill and stroke.
  const auto* ps =
      acquire<HostPathStyleSuite>(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion);
  HostPathStyle record{};
  HostBool adv = 0;
  ASSERT_EQ(ps->GetPathStyle(h(group), &record, &adv), 0);
  EXPECT_TRUE(record.fillPaint);
  EXPECT_FALSE(record.strokePaint);
  EXPECT_EQ(record.fill.color.c.three.red, 1);
  record.fill.color.c.three = {0, 1, 0};
  ASSERT_EQ(ps->SetPathStyle(h(group), &record), 0);
  back = parse(group);
  ASSERT_EQ(parser->CountPaintFields(back), 1);
  ASSERT_EQ(parser->GetFocusFill(back, &focus), 0);
  EXPECT_EQ(fillOf(focus).c.three.green, 1);
  parser->DisposeParser(back);
  ASSERT_EQ(m.style(group, now), 0);
  EXPECT_TRUE(now == groupOwn);
  record.fill.color.c.three = {1, 0, 0};
  ASSERT_EQ(ps->SetPathStyle(h(group), &record), 0);

  // Pixels (page y up, 200 high): inside each square, and between them.
  const auto at = [&](doc::DocRef doc, int x, int y) {
    const doc::Pixels px = doc::renderPixels(m, doc, 1);
    return px.argb[static_cast<size_t>(200 - y) * px.width + x];
  };
  constexpr uint32_t kRed = 0xffff0000u, kBlue = 0xff0000ffu;
  EXPECT_EQ(at(d, 40, 60), kRed);  // over the blue member
  EXPECT_EQ(at(d, 120, 60), kRed);
  EXPECT_EQ(at(d, 80, 60) >> 24, 0u);  // nothing between the members

  // Saved and reopened: the field again, drawn alike; viewers see one path a member.
  const std::string svg = doc::svgText(m, d);
  size_t shown = 0;
  for (size_t p = svg.find("fill=\"#ff0000\""); p != std::string::npos;
       p = svg.find("fill=\"#ff0000\"", p + 1))
    ++shown;
  EXPECT_EQ(shown, 2u);
  std::vector<std::string> warnings;
  std::string error;
  doc::DocRef opened = doc::openSvgText(m, svg, "again", warnings, error);
  ASSERT_TRUE(opened) << error;
  std::vector<doc::ArtRef> groups, paths;
  m.forEachArt(opened, [&](doc::ArtRef a, int) {
    doc::ArtType t = doc::ArtType::Unknown;
    m.artType(a, t);
    if (t == doc::ArtType::Path) paths.push_back(a);
    if (t == doc::ArtType::Group && !m.isLayerGroup(a)) groups.push_back(a);
  });
  EXPECT_EQ(paths.size(), 2u);  // the appearance is not read back as art
  ASSERT_EQ(groups.size(), 1u) << doc::dumpTree(m, opened);
  back = parse(groups[0]);
  ASSERT_EQ(parser->CountPaintFields(back), 1);
  ASSERT_EQ(parser->GetFocusFill(back, &focus), 0);
  EXPECT_EQ(fillOf(focus).c.three.red, 1);
  parser->DisposeParser(back);
  EXPECT_EQ(at(opened, 40, 60), kRed);
  EXPECT_EQ(at(opened, 120, 60), kRed);
  ASSERT_EQ(m.setCurrentDocument(d), 0);

  // Under the members: the blue square covers it, the unpainted one shows it.
  auto& extras = *m.extras(group);
  std::string text = extras.at("groupPaint");
  ASSERT_EQ(text.substr(0, 3), "f1o");
  text[2] = 'u';
  extras["groupPaint"] = text;
  back = parse(group);
  EXPECT_EQ(parser->GetGroupContentsPosition(back), 0);
  parser->DisposeParser(back);
  EXPECT_EQ(at(d, 40, 60), kBlue);
  EXPECT_EQ(at(d, 120, 60), kRed);
  // Hidden, the field paints nothing.
  text[1] = '0';
  extras["groupPaint"] = text;
  EXPECT_EQ(at(d, 120, 60) >> 24, 0u);

  // A style without fields takes the group's own paint away.
  HostStyleParser cleared = parse(group);
  ASSERT_EQ(parser->GetNthPaintField(cleared, 0, &focus), 0);
  ASSERT_EQ(parser->RemovePaintField(cleared, focus, 1), 0);
  HostArtStyleHandle plain = nullptr;
  ASSERT_EQ(parser->CreateNewStyle(cleared, &plain), 0);
  parser->DisposeParser(cleared);
  ASSERT_EQ(styles->SetArtStyle(h(group), plain), 0);
  EXPECT_EQ(m.extras(group)->count("groupPaint"), 0u);
  EXPECT_EQ(at(d, 120, 60) >> 24, 0u);
}
