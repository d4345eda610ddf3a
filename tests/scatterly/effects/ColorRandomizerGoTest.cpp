// The Color Randomizer's go on a drawing: each art unit's hue change is the draw of a second
// Twister at the stored seed (plus its offset), carried through the textbook HLS shift
// written out here; units left out by the index filter keep their colours but still draw;
// a spot colour keeps its ink at the tint its changed colour reaches; a gradient becomes a
// new one with its stops in order; the dictionary reads over the defaults and blends.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "EngineFixture.h"
#include "plugin_base/TextHelpers.h"
#include "scatterly/effects/ColorRandomizer.h"

namespace scatterly::effects {
namespace {

class ColorGo : public enginetest::EngineTest {
 protected:
  void paint(HostArtHandle art, const HostColor& fill) {
    HostPathStyle style{};
    HostBool adv = false;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(art, &style, &adv), 0);
    style.fillPaint = true;
    style.fill.color = fill;
    style.strokePaint = false;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &style), 0);
  }
  static HostColor rgb(double r, double g, double b) {
    HostColor c{};
    c.kind = colorkind::kThree;
    c.c.three = {r, g, b};
    return c;
  }
  HostColor fillOf(HostArtHandle art) {
    HostPathStyle style{};
    HostBool adv = false;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(art, &style, &adv), 0);
    return style.fill.color;
  }
  // Red 0.8, green 0.3 and blue 0.2 turned by `degrees` (HLS: the hue moves, lightness and
  // saturation stay).
  static void turned(double degrees, double out[3]) {
    const double mx = 0.8, mn = 0.2, l = 0.5, s = (mx - mn) / (mx + mn);
    const double h = std::fmod((0.3 - 0.2) / (mx - mn) / 6 + degrees / 360 + 2, 1.0);
    const double m2 = l * (1 + s), m1 = 2 * l - m2;
    const auto v = [&](double x) {
      x = std::fmod(x + 2, 1.0);
      if (x < 1.0 / 6) return m1 + (m2 - m1) * x * 6;
      if (x < 0.5) return m2;
      if (x < 2.0 / 3) return m1 + (m2 - m1) * (2.0 / 3 - x) * 6;
      return m1;
    };
    out[0] = v(h + 1.0 / 3), out[1] = v(h), out[2] = v(h - 1.0 / 3);
  }
  ColorGenerators g;
};

TEST_F(ColorGo, EachUnitTurnsByItsOwnDrawAndTheFilterKeepsTheDraws) {
  for (const bool odd : {false, true}) {
    HostArtHandle group = newArt(hostart::kGroup);
    for (HostArtHandle s : fiveRectangles(group)) paint(s, rgb(0.8, 0.3, 0.2));
    ColorRandomizerParams p;
    p.huevariation = 60;
    p.hueseed = 3;
    p.filterbyindex = odd;
    colorRandomizerGo(group, p, g);
    const qxartkit::ArtList units = buildArtUnits(group, 3);
    ASSERT_EQ(units.size(), 5u);
    std::mt19937 reference(3 + 5);
    for (size_t i = 0; i < units.size(); ++i) {
      const double change = std::trunc(-60 + double(reference()) * 0x1p-32 * 120);
      const HostColor got = fillOf(units[i]);
      ASSERT_EQ(got.kind, colorkind::kThree);
      double want[3] = {0.8, 0.3, 0.2};
      if (!odd || i % 2 == 1) turned(change, want);
      EXPECT_NEAR(got.c.three.red, want[0], 1e-12) << i;
      EXPECT_NEAR(got.c.three.green, want[1], 1e-12) << i;
      EXPECT_NEAR(got.c.three.blue, want[2], 1e-12) << i;
    }
  }
}

TEST_F(ColorGo, ASpotKeepsItsInkAtANewTintAndAGlobalColourBecomesPlain) {
  HostCustomColor spotDef{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 1, 0}};
  HostCustomColor globalDef{hostpaint::kCustomFourColor, 0, {0, 1, 1, 0}};
  HostCustomColorHandle spot = nullptr, global = nullptr;
  pluginbase::HostString a = pluginbase::HostString::fromPlatform("Red Ink");
  pluginbase::HostString b = pluginbase::HostString::fromPlatform("Red Global");
  ASSERT_EQ(sAICustomColor->NewCustomColor(&spotDef, a.get(), &spot), 0);
  ASSERT_EQ(sAICustomColor->NewCustomColor(&globalDef, b.get(), &global), 0);
  HostColor c{};
  c.kind = colorkind::kCustom;
  c.c.custom = {spot, 0};
  // Lightness +50: CMY (0, 1, 1) is RGB (1, 0, 0), lightened to (1, 0.5, 0.5), CMY
  // (0, 0.5, 0.5); its largest ink 0.5 of the spot's 1 is the tint 0.5.
  ColorChange lighter;
  lighter.lightness = 50;
  ASSERT_TRUE(changeColor(c, lighter));
  EXPECT_EQ(c.kind, colorkind::kCustom);
  EXPECT_EQ(c.c.custom.color, spot);
  EXPECT_NEAR(c.c.custom.tint, 0.5, 1e-15);

  c.c.custom = {global, 0.5};
  ASSERT_TRUE(changeColor(c, lighter));
  ASSERT_EQ(c.kind, colorkind::kFour) << "a plain process colour";
  // At tint 0.5 the colour is (0, 0.5, 0.5, 0): RGB (1, 0.5, 0.5), lightened (1, 0.75, 0.75).
  EXPECT_NEAR(c.c.four.magenta, 0.25, 1e-15);
  EXPECT_NEAR(c.c.four.yellow, 0.25, 1e-15);
}

TEST_F(ColorGo, AGradientIsMadeAnewWithItsStopsInOrder) {
  HostGradientHandle old = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&old), 0);
  const auto stopOf = [](double ramp, double r, double gr, double b) {
    HostGradientStop s{};
    s.midPoint = 50;
    s.rampPoint = ramp;
    s.color = rgb(r, gr, b);
    s.opacity = 1;
    return s;
  };
  const HostGradientStop stops[3] = {stopOf(0, 0.2, 0.3, 0.4), stopOf(40, 0.9, 0.1, 0.5),
                                     stopOf(100, 0.5, 0.5, 0.1)};
  ASSERT_EQ(sAIGradient->SetNthGradientStop(old, 0, &stops[0]), 0);
  ASSERT_EQ(sAIGradient->SetNthGradientStop(old, 1, &stops[2]), 0);
  ASSERT_EQ(sAIGradient->InsertGradientStop(old, 1, &stops[1]), 0);
  HostColor c{};
  c.kind = colorkind::kGradient;
  c.c.gradient.gradient = old;
  ColorChange lighter;
  lighter.lightness = 40;
  ASSERT_TRUE(changeColor(c, lighter));
  ASSERT_NE(c.c.gradient.gradient, old);
  int16_t count = 0;
  ASSERT_EQ(sAIGradient->GetGradientStopCount(c.c.gradient.gradient, &count), 0);
  ASSERT_EQ(count, 3);
  for (int16_t i = 0; i < 3; ++i) {
    HostGradientStop got{}, was{};
    ASSERT_EQ(sAIGradient->GetNthGradientStop(c.c.gradient.gradient, i, &got), 0);
    ASSERT_EQ(sAIGradient->GetNthGradientStop(old, i, &was), 0);
    EXPECT_EQ(got.rampPoint, stops[i].rampPoint);
    EXPECT_EQ(was.color.c.three.red, stops[i].color.c.three.red) << "the old one stays";
    EXPECT_NEAR(got.color.c.three.red, stops[i].color.c.three.red * 0.6 + 0.4, 1e-12);
  }
}

// Every render of a gradient makes a new one and leaves the earlier ones in the document:
// 100 renders of one gradient fill leave 100 more gradients.
TEST_F(ColorGo, EachRenderOfAGradientLeavesANewGradient) {
  HostGradientHandle g = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&g), 0);
  int32_t before = 0, after = 0;
  ASSERT_EQ(sAIGradient->CountGradients(&before), 0);
  HostArtHandle art = newSquare(10, 10, 20);
  HostColor fill{};
  fill.kind = colorkind::kGradient;
  fill.c.gradient.gradient = g;
  paint(art, fill);
  ColorRandomizerParams p;
  p.lightnessvariation = 30;
  for (int i = 0; i < 100; ++i) {
    paint(art, fill);  // the effect's input art: the original fill each time
    colorRandomizerGo(art, p, this->g);
  }
  ASSERT_EQ(sAIGradient->CountGradients(&after), 0);
  EXPECT_EQ(after - before, 100);
}

TEST_F(ColorGo, TheDictionaryReadsOverTheDefaultsAndBlendsItsSeeds) {
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&d), 0);
  ASSERT_EQ(sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("huevariation"), 500), 0);
  ASSERT_EQ(sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("huequantizeval"), 1), 0);
  ColorRandomizerParams read;
  read.lightnessseed = 42;
  readColorRandomizerParams(d, read);
  EXPECT_EQ(read.huevariation, 180);
  EXPECT_EQ(read.huequantizeval, 2);
  EXPECT_EQ(read.lightnessseed, 42) << "a key the dictionary lacks keeps the default";

  ColorRandomizerParams p;
  p.saturationvariation = 35, p.usehsluv = 1, p.filterindexrandomval = 33.25;
  p.filterindexpatternseed = -5, p.filtertypemesh = 0, p.lightnessvariationmode = 2;
  writeColorRandomizerParams(p, d);
  ColorRandomizerParams back;
  readColorRandomizerParams(d, back);
  EXPECT_EQ(back, p);

  HostDictionaryRef end = nullptr, out = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&end), 0);
  ASSERT_EQ(sAIDictionary->CreateDictionary(&out), 0);
  p.saturationvariation = 15, p.hueseed = 9, p.filterindexpatternseed = 4;
  writeColorRandomizerParams(p, end);
  int draws = 0;
  const HostLiveEffectInterpParamMessage m{{}, nullptr, d, end, out, 0.25};
  interpolateColorRandomizerParams(m, [&] { return -(++draws) * 100; });
  ColorRandomizerParams blended;
  readColorRandomizerParams(out, blended);
  EXPECT_EQ(blended.saturationvariation, 20) << "35 + 0.75 (15 - 35), truncated";
  EXPECT_EQ(blended.hueseed, 100) << "the differing hue seed renewed";
  EXPECT_EQ(draws, 1) << "the filter seed is not blended";
  EXPECT_EQ(blended.filterindexpatternseed, -5);
  for (HostDictionaryRef x : {d, end, out})
    if (sAICountedObject) sAICountedObject->Release(x);
}

}  // namespace
}  // namespace scatterly::effects
