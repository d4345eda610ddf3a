// Colour entries: HSB to RGB against the textbook sector formula, the two list orders, the
// list sort and the preview match.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ArtKitFixture.h"
#include "HsvOracle.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/artkit/ColorEntries.h"

namespace qxartkit {
namespace {

// Builds a three-component entry; all fields besides the kind and components keep the defaults of
// ColorChoice.
ColorChoice rgb(double r, double g, double b) {
  ColorChoice c;
  c.kind = colorkind::kThree;
  c.setComponent(0, r);
  c.setComponent(1, g);
  c.setComponent(2, b);
  return c;
}

TEST(ColorEntries, HsbToRgbAgreesWithTheSectorFormula) {
  // The hues sit on and beside the sector edges, such as 59.5 and 60, where a wrong comparison
  // picks the neighbouring formula. They also include 360, 420 and -15, which lie outside the
  // usual range.
  for (double h : {0.0, 30.0, 59.5, 60.0, 119.0, 180.0, 200.0, 240.0, 299.0, 300.0, 330.0, 359.9,
                   360.0, 420.0, -15.0})
    for (double s : {0.0, 0.25, 1.0})
      for (double v : {0.0, 0.6, 1.0}) {
        ColorChoice c;
        hsbToColorChoice(h, s, v, c);
        double want[3];
        qxtest::hsvToRgbOracle(h, s, v, want);
        EXPECT_EQ(c.kind, colorkind::kThree);
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(c.component(k), want[k], 1e-12) << h << " " << s << " " << v;
      }
  ColorChoice grey;
  // Without saturation the hue must not matter at all: the components equal the brightness
  // exactly, so no tolerance is used.
  hsbToColorChoice(200, 0, 0.4, grey);
  EXPECT_EQ(grey.component(0), 0.4);
  EXPECT_EQ(grey.component(2), 0.4);
}

TEST(ColorEntries, OrdersAndTheListSort) {
  // The hue is left negative and not wrapped to 330: with red highest, 60 * (0 - 0.5) / 1 = -30,
  // which sorts before pure red at 0.
  EXPECT_TRUE(colorHueOrder(rgb(1, 0, 0.5), rgb(1, 0, 0))) << "hue -30 comes first";
  EXPECT_FALSE(colorHueOrder(rgb(1, 0, 0), rgb(1, 0, 0.5)));
  // Equal entries must compare false, as must the swapped pair above; a standard sort has
  // undefined behaviour with an order that breaks this.
  EXPECT_FALSE(colorHueOrder(rgb(0.2, 0.4, 0.6), rgb(0.2, 0.4, 0.6)));
  EXPECT_FALSE(colorBrightnessLess(rgb(0.2, 0.4, 0.6), rgb(0.2, 0.4, 0.6)));
  // Brightness is the largest component, 0.5 against 0.6. By the sum of the components, 1.1
  // against 0.8, the order would be the other way round.
  EXPECT_TRUE(colorBrightnessLess(rgb(0.2, 0.4, 0.5), rgb(0.6, 0.1, 0.1)));
  EXPECT_TRUE(colorHueOrder(rgb(1, 0.5, 0.5), rgb(1, 0, 0))) << "equal hue: then saturation";
  EXPECT_TRUE(colorHueOrder(rgb(0.5, 0, 0), rgb(1, 0, 0))) << "then brightness";

  std::vector<ColorChoice> list{rgb(1, 0, 0),       rgb(0.5, 0.5, 0.5), rgb(0, 1, 0),
                                rgb(0.1, 0.1, 0.1), rgb(0, 0, 1),       rgb(1, 0, 0.5),
                                rgb(0.12, 0.1, 0.1)};
  // Greys come first by brightness, then the colours by hue: -30, 0, 120, 240. The entry (0.12,
  // 0.1, 0.1) has hue 0 but differs by only 0.02 between components, so it sorts with the greys
  // and not beside red.
  sortColorList(list);
  const double expected[][3] = {{0.1, 0.1, 0.1}, {0.12, 0.1, 0.1}, {0.5, 0.5, 0.5}, {1, 0, 0.5},
                                {1, 0, 0},       {0, 1, 0},        {0, 0, 1}};
  ASSERT_EQ(list.size(), std::size(expected));
  for (size_t i = 0; i < list.size(); ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(list[i].component(k), expected[i][k]) << i;
  std::vector<ColorChoice> one{rgb(0.3, 0.2, 0.1)};
  sortColorList(one);
  EXPECT_EQ(one[0].component(0), 0.3);
}

TEST(ColorEntries, ListConversionsKeepCustomColoursAndTakeKnownCaches) {
  ColorChoice red = rgb(1, 0, 0);
  const double cmyk[4] = {0, 1, 1, 0};
  // The cache is filled by hand so that the conversion has known values to take. The comparison is
  // exact because cached numbers are copied, not calculated again.
  std::copy(cmyk, cmyk + 4, red.cachedCMYK);
  toCMYKKeepingCustom(red);
  ASSERT_EQ(red.kind, colorkind::kFour);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(red.component(k), cmyk[k]) << "the cache, exactly";

  ColorChoice process = rgb(0.2, 0.4, 0.6);  // a global process colour, not spot
  process.customColor = 0x1234;
  toCMYKKeepingCustom(process);
  // After the trip to CMYK and back the middle component is exactly 0.4 again, with no rounding
  // drift from converting twice.
  toRGBKeepingCustom(process);
  EXPECT_EQ(process.kind, colorkind::kThree);
  EXPECT_EQ(process.component(1), 0.4);
}

// Linking by name looks up colours defined in a document, so these tests need the host, unlike the
// plain ones above.
class StoredColors : public artkittest::ArtKitTest {
 protected:
  void SetUp() override {
    ArtKitTest::SetUp();
    openDocument();
  }
};

TEST_F(StoredColors, HandlesOfAnEarlierRunAreClearedAndLinkedAgainByName) {
  ColorChoice gold = rgb(0.9, 0.7, 0.1);
  gold.customColor = 0xDEAD0000;  // a handle of the run that stored it
  gold.setLabel(u"Gold");
  gold.cachedRGB[0] = 0.5;
  // The handle and the cached value are set to something recognisable first, so that clearing them
  // is visible. The label has to survive, because relinkByName has nothing else to find the colour
  // by.
  clearStoredReferences(gold);
  EXPECT_EQ(gold.customColor, pluginbase::kUnresolvedCustomColor);
  EXPECT_EQ(gold.cachedRGB[0], -1);
  EXPECT_EQ(std::u16string(gold.label), u"Gold");

  HostCustomColor definition{hostpaint::kCustomThreeColor, 0, {0.9, 0.7, 0.1, 0}};
  HostCustomColorHandle handle = nullptr;
  pluginbase::HostString name = pluginbase::HostString::fromPlatform("Gold");
  ASSERT_EQ(sAICustomColor->NewCustomColor(&definition, name.get(), &handle), 0);
  // False reports that the colour did not change, not that linking failed: the handle is updated
  // all the same, as the next check shows.
  EXPECT_FALSE(relinkByName(gold)) << "the same colour";
  EXPECT_EQ(gold.customColor, reinterpret_cast<uintptr_t>(handle));

  ColorChoice pattern;
  pattern.kind = colorkind::kPattern;
  pattern.setReference(0xBEEF);
  // A pattern is nothing without its reference, so the entry cannot just lose it: it becomes plain
  // black and takes black's label.
  clearStoredReferences(pattern);
  EXPECT_TRUE(pattern.isBlack());
  EXPECT_EQ(std::u16string(pattern.label), u"C=0 M=0 Y=0 K=100");

  ColorChoice grey;
  grey.kind = colorkind::kGray;
  grey.setComponent(0, 0.5);
  // Only an empty label is rebuilt, here from the grey value 0.5 as K=50; the label Gold above was
  // left alone.
  clearStoredReferences(grey);
  EXPECT_EQ(std::u16string(grey.label), u"K=50") << "an empty label is rebuilt";
  EXPECT_EQ(grey.component(0), 0.5);
}

TEST(ColorEntries, PreviewMatch) {
  HostColor preview[3]{};
  for (HostColor& p : preview) p.kind = colorkind::kThree;
  // Only the second preview colour is filled; the first and third remain all zero.
  preview[1].c.three = {0.5, 0.25, 1};
  struct Case {
    ColorChoice entry;
    size_t n;
    bool match;
  };
  ColorChoice cmyk;
  cmyk.kind = colorkind::kFour;
  // The number counts from 1, so n = 2 compares with preview[1] and n = 1 with the zeroed
  // preview[0]. A difference of 0.004 matches and 0.006 does not. With n = 22, beyond the three
  // previews, and for a CMYK entry, the answer is true whatever the colours are, while n = 0 does
  // not match.
  for (const Case& c : {Case{rgb(0.5, 0.25, 1), 0, false}, Case{rgb(0.504, 0.246, 0.996), 2, true},
                        Case{rgb(0.506, 0.25, 1), 2, false}, Case{rgb(0.5, 0.25, 1), 1, false},
                        Case{rgb(0.9, 0.9, 0.9), 22, true}, Case{cmyk, 1, true}})
    EXPECT_EQ(matchesPreviewColor(c.entry, preview, c.n), c.match) << c.n;
}

}  // namespace
}  // namespace qxartkit
