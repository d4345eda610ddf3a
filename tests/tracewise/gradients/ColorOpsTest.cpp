// Colour records as the stops compare, draw and label them.
#include <gtest/gtest.h>

#include <string>

#include "ColourRecords.h"
#include "tracewise/gradients/ColorOps.h"

namespace {

using tracewise::ColorRecord;

using qxtest::colour;

TEST(ColorOps, EqualityByKind) {
  struct Case {
    const char* name;
    ColorRecord a, b;
    bool equal;
  };
  // The spot variants share their RGB components and differ only in tint or custom colour, so
  // those alone decide the outcome.
  ColorRecord spot = colour(colorkind::kThree, {1, 0, 0});
  spot.customColor = 0x40;
  spot.tint = 0.5;
  ColorRecord spotNear = spot, spotFar = spot, other = spot;
  spotNear.tint = 0.50004;
  spotFar.tint = 0.5001;
  other.customColor = 0x80;
  // In 8-bit steps 0.5 is 127.5 and 0.501 is 127.8, the same step, while 0.505 is 128.8, the next
  // one. Greys and tints are compared more finely: 0.00004 apart is equal, 0.0001 apart is not.
  // The two records of different kinds hold only zeros, so the kind alone separates them.
  const Case cases[] = {
      {"RGB equal at 8 bits", colour(colorkind::kThree, {0.5, 0, 0}),
       colour(colorkind::kThree, {0.501, 0, 0}), true},
      {"RGB one step apart", colour(colorkind::kThree, {0.5, 0, 0}),
       colour(colorkind::kThree, {0.505, 0, 0}), false},
      {"greys 0.5 and 0.5001", colour(colorkind::kGray, {0.5}), colour(colorkind::kGray, {0.5001}),
       false},
      {"greys 0.5 and 0.50004", colour(colorkind::kGray, {0.5}),
       colour(colorkind::kGray, {0.50004}), true},
      {"kinds differ", colour(colorkind::kGray, {0}), colour(colorkind::kFour, {0, 0, 0, 0}),
       false},
      {"none", colour(colorkind::kNone, {}), colour(colorkind::kNone, {}), true},
      {"spot, tints close", spot, spotNear, true},
      {"spot, tints apart", spot, spotFar, false},
      {"spot, other colour", spot, other, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(tracewise::colorsEqual(k.a, k.b), k.equal);
  }
}

// A colour known only by name is drawn as its process values lightened by the tint:
// 65535 - (65535 - c) x tint, truncated.
TEST(ColorOps, AColourKnownByNameIsDrawnLightenedByItsTint) {
  ColorRecord named = colour(colorkind::kThree, {1, 0.5, 0});
  named.customColor = pluginbase::kUnresolvedCustomColor;
  named.tint = 0.4;
  uint16_t rgb[3] = {};
  ASSERT_TRUE(tracewise::toDisplayRGB16(named, rgb));
  // Truncates 32767.5 to 32767, so green is expected at 65535 - 32768 x 0.4 = 52427.8, cut to
  // 52427. Red is already full and no tint can lighten it.
  const uint16_t half = static_cast<uint16_t>(0.5 * 65535);
  EXPECT_EQ(rgb[0], 65535);
  EXPECT_EQ(rgb[1], static_cast<uint16_t>(65535 - (65535 - half) * 0.4));
  EXPECT_EQ(rgb[2], static_cast<uint16_t>(65535 - 65535 * 0.4));
  // A record of no kind has nothing to draw, which is reported by the return value.
  EXPECT_FALSE(tracewise::toDisplayRGB16(colour(colorkind::kNone, {}), rgb));
}

TEST(ColorOps, LabelsInWholePercentagesAndTintedSwatchNames) {
  struct Case {
    ColorRecord c;
    std::u16string label;
  };
  // Values go to the nearest whole number: 25.4 to 25, 55.5 to 56 and, for RGB on 0..255, 127.5 to
  // 128.
  const Case cases[] = {
      {colour(colorkind::kGray, {0.254}), u"K=25"},
      {colour(colorkind::kFour, {0.1, 0, 0.555, 1}), u"C=10 M=0 Y=56 K=100"},
      {colour(colorkind::kThree, {1, 0.5, 0}), u"R=255 G=128 B=0"},
  };
  for (const Case& k : cases) {
    // The label is written into the record itself, hence the copy of the const case.
    ColorRecord c = k.c;
    tracewise::updateIntegerLabel(c);
    EXPECT_EQ(std::u16string(c.label), k.label);
  }
  ColorRecord sky = colour(colorkind::kThree, {0.4, 0.7, 1});
  sky.setLabel(u"Sky Blue");
  sky.customColor = 0x40;
  sky.tint = 0.5;
  char16_t name[256] = {};
  tracewise::formatSwatchNameWithTint(sky, name);
  EXPECT_EQ(std::u16string(name), u"Sky Blue [50%]");
  // Full tint adds no suffix. The same buffer is used again, so the shorter name must end with its
  // own terminator or the old " [50%]" would still show.
  sky.tint = 1.0;
  tracewise::formatSwatchNameWithTint(sky, name);
  EXPECT_EQ(std::u16string(name), u"Sky Blue");
}

}  // namespace
