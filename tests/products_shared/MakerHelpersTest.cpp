// The maker's helpers: colours through the host's conversion suite, checked against the
// closed forms of grey and tinted RGB, and the maker's page addresses.
#include <gtest/gtest.h>

#include <cmath>

#include "ArtKitFixture.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/makerhelpers/ColorConversions.h"
#include "products/shared/makerhelpers/WebPages.h"

namespace {

using artkittest::ArtKitTest;
using qxmaker::Rgb16;

HostColor grey(double g) {
  HostColor c{};
  c.kind = colorkind::kGray;
  c.c.gray = g;
  return c;
}

uint16_t expected16(double v) { return static_cast<uint16_t>(std::trunc(v * 65535.0)); }

// Fixture for the colour tests. The base set-up has to run first, because it puts the host in
// place before a document is opened in it.
class MakerColors : public ArtKitTest {
 protected:
  void SetUp() override {
    ArtKitTest::SetUp();
    openDocument();
  }
  // Registers the definition under the given name and wraps the new handle in a custom colour.
  // Tint counts towards white: 0 is the full colour and 0.5 is halfway to white. A failed
  // registration is recorded but does not stop the test.
  HostColor customColor(const HostCustomColor& def, const char* name, double tint) {
    HostCustomColorHandle handle = nullptr;
    pluginbase::HostString n = pluginbase::HostString::fromPlatform(name);
    EXPECT_EQ(sAICustomColor->NewCustomColor(&def, n.get(), &handle), 0);
    HostColor c{};
    c.kind = colorkind::kCustom;
    c.c.custom = {handle, tint};
    return c;
  }
};

TEST_F(MakerColors, GreyConvertsWithoutTheHost) {
  struct Case {
    double g;
    int32_t kind;
    double want[4];
  } cases[] = {
      {0.25, colorkind::kThree, {0.75, 0.75, 0.75, 0}},
      {0.25, colorkind::kFour, {0, 0, 0, 0.25}},
      {1.0, colorkind::kThree, {0, 0, 0, 0}},
      {0.25, colorkind::kGray, {0.25, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    HostColor out{};
    // The kind of the output colour is also an input: it selects the space to convert to, so it
    // must be set before the call.
    out.kind = k.kind;
    ASSERT_EQ(qxmaker::convertColorToSpace(grey(k.g), out), 0);
    if (k.kind == colorkind::kGray) {
      EXPECT_EQ(out.c.gray, k.want[0]);
    } else if (k.kind == colorkind::kThree) {
      EXPECT_EQ(out.c.three.red, k.want[0]);
      EXPECT_EQ(out.c.three.blue, k.want[2]);
    } else {
      EXPECT_EQ(out.c.four.cyan, 0);
      EXPECT_EQ(out.c.four.black, k.want[3]);
    }
  }
  // Grey to another kind writes nothing.
  HostColor pattern{};
  pattern.kind = colorkind::kPattern;
  // A marker value. The call reports success for a kind it does not convert to, so only an
  // unchanged marker shows that nothing was written.
  pattern.c.gray = 0.125;
  EXPECT_EQ(qxmaker::convertColorToSpace(grey(0.5), pattern), 0);
  EXPECT_EQ(pattern.c.gray, 0.125);
}

TEST_F(MakerColors, Rgb16ByColourKind) {
  Rgb16 out{1, 2, 3};
  ASSERT_TRUE(qxmaker::colorToRgb16(grey(0.25), &out));
  // 1 - 0.25 = 0.75, and 0.75 * 65535 = 49151.25, truncated to 49151.
  EXPECT_EQ(out.red, 49151);
  EXPECT_EQ(out.green, 49151);
  EXPECT_EQ(out.blue, 49151);

  HostColor rgb{};
  rgb.kind = colorkind::kThree;
  rgb.c.three = {1, 0.5, 0};
  ASSERT_TRUE(qxmaker::colorToRgb16(rgb, &out));
  EXPECT_EQ(out.red, 65535);
  EXPECT_EQ(out.green, expected16(0.5));
  EXPECT_EQ(out.blue, 0);

  // A custom RGB colour at tint 0.5 lightens halfway to white: (1, 0.5, 0.5).
  const HostColor red =
      customColor({hostpaint::kCustomThreeColor, 0, {1, 0, 0, 0}}, "Tinted red", 0.5);
  ASSERT_TRUE(qxmaker::colorToRgb16(red, &out));
  EXPECT_EQ(out.red, 65535);
  EXPECT_EQ(out.green, expected16(0.5));
  EXPECT_EQ(out.blue, expected16(0.5));

  // A custom CMYK colour at full tint goes through the host as process CMYK does.
  const HostColor cyan = customColor({hostpaint::kCustomFourColor, 0, {1, 0, 0, 0}}, "Cyan", 0);
  HostColor process{};
  process.kind = colorkind::kFour;
  process.c.four = {1, 0, 0, 0};
  Rgb16 viaCustom{}, viaProcess{};
  ASSERT_TRUE(qxmaker::colorToRgb16(cyan, &viaCustom));
  ASSERT_TRUE(qxmaker::colorToRgb16(process, &viaProcess));
  // The expected value is the process colour's own result rather than a fixed number, so the test
  // holds whatever figures the host's conversion yields.
  EXPECT_EQ(viaCustom.red, viaProcess.red);
  EXPECT_EQ(viaCustom.green, viaProcess.green);
  EXPECT_LT(viaCustom.red, viaCustom.blue) << "cyan is blue-green";

  HostColor none{};
  none.kind = colorkind::kNone;
  // Fresh marker values: a colour that cannot be converted must return false and leave the
  // caller's output as it was.
  out = {7, 8, 9};
  EXPECT_FALSE(qxmaker::colorToRgb16(none, &out));
  EXPECT_EQ(out.red, 7);
  EXPECT_EQ(out.blue, 9);
  // The output pointer may be null, in which case the call only answers whether the colour can be
  // converted.
  EXPECT_TRUE(qxmaker::colorToRgb16(grey(0), nullptr));
}

TEST_F(MakerColors, WithoutTheConversionSuite) {
  // The suite pointer is a global shared with the other tests, so it is saved here and put back at
  // the end. The checks in between are EXPECT and not ASSERT, because an early return would skip
  // the restore.
  const HostColorConversionSuite* held = sAIColorConversion;
  sAIColorConversion = nullptr;
  HostColor cmyk{}, rgb{};
  cmyk.kind = colorkind::kFour;
  rgb.kind = colorkind::kThree;
  rgb.c.three = {0.1, 0.2, 0.3};
  EXPECT_EQ(qxmaker::convertColorToSpace(cmyk, rgb), hostCode("S!Fd"));
  // A failed conversion leaves the target's channels alone, so a caller still has its old colour.
  EXPECT_EQ(rgb.c.three.red, 0.1);
  EXPECT_FALSE(qxmaker::colorToRgb16(cmyk, nullptr));
  sAIColorConversion = held;
}

TEST(MakerPages, AddressOfAPage) {
  // The arguments land in this order: path, utm_medium, utm_content, and the number after "win-"
  // in utm_campaign. The first two strings differ here, so swapping them would show.
  EXPECT_EQ(qxmaker::makerPageAddress("/support", "help", "support", 29),
            "https://www.brivelgraphics.com/support?utm_source=illustrator&utm_campaign=win-29"
            "&utm_medium=help&utm_content=support");
}

}  // namespace
