// The colour record against the headless host's colour conversion: labels, conversions,
// comparison, the settings text form, and the small colour helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "HostSuiteFixture.h"
#include "host/HostAppSuites.h"

namespace pluginbase {
namespace {

std::string utf8(const char16_t* text) {
  std::string out;
  for (; *text; ++text) out.push_back(static_cast<char>(*text));
  return out;
}

ParamColor cmyk(double c, double m, double y, double k) {
  ParamColor p;
  p.kind = colorkind::kFour;
  const double v[] = {c, m, y, k};
  for (int i = 0; i < 4; ++i) p.setComponent(i, v[i]);
  return p;
}
ParamColor rgb(double r, double g, double b) {
  ParamColor p;
  p.kind = colorkind::kThree;
  const double v[] = {r, g, b};
  for (int i = 0; i < 3; ++i) p.setComponent(i, v[i]);
  return p;
}
ParamColor gray(double g) {
  ParamColor p;
  p.kind = colorkind::kGray;
  p.setComponent(0, g);
  return p;
}

class ParamColorTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    acquire(sAIColorConversion);
    colorEnvironment() = {};
    dir = std::filesystem::temp_directory_path() / ("qx_color_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    HostSuiteTest::TearDown();
  }

  // Writes with `write`, then reads back with `read` through a settings file.
  template <class W, class R>
  void throughFile(W write, R read) {
    HostFilePath path = nullptr;
    ASSERT_EQ(sAIFilePath->NewFilePath((dir / "colour.txt").c_str(), &path), 0);
    {
      QXFile out;
      ASSERT_TRUE(out.openForWrite(path));
      write(out);
    }
    QXFile in;
    ASSERT_TRUE(in.openForRead(path));
    read(in);
    sAIFilePath->DisposeFilePath(path);
  }
  bool readText(const std::string& text, ParamColor& c, bool whole = false) {
    std::ofstream(dir / "colour.txt", std::ios::binary) << text;
    HostFilePath path = nullptr;
    EXPECT_EQ(sAIFilePath->NewFilePath((dir / "colour.txt").c_str(), &path), 0);
    QXFile in;
    EXPECT_TRUE(in.openForRead(path));
    bool ok = whole ? readColorSettingWhole(in, c) : readColorSetting(in, c);
    sAIFilePath->DisposeFilePath(path);
    return ok;
  }

  std::filesystem::path dir;
};

TEST_F(ParamColorTest, Labels) {
  ParamColor black;
  black.resetToBlack();
  EXPECT_EQ(utf8(black.label), "C=0 M=0 Y=0 K=100");
  struct Case {
    ParamColor colour;
    const char* label;
  };
  for (Case c : {Case{cmyk(0.5, 0.123, 0, 1), "C=50 M=12.3 Y=0 K=100"},
                 Case{rgb(1, 0.5, 0), "R=255 G=128 B=0"}, Case{gray(0.25), "K=25"}}) {
    c.colour.updateLabel();
    EXPECT_EQ(utf8(c.colour.label), c.label);
  }
  colorEnvironment().decimalSeparator = ',';
  ParamColor comma = gray(0.123);
  comma.updateLabel();
  EXPECT_EQ(utf8(comma.label), "K=12,3");

  ParamColor gold = cmyk(0, 0.2, 0.8, 0);
  gold.setLabel(u"Gold");
  gold.customColor = 0x1234;
  gold.tint = 0.5;
  char16_t out[256];
  formatTintSuffix(gold, out);
  EXPECT_EQ(utf8(out), "Gold [50%]");
  gold.tint = 1;
  formatTintSuffix(gold, out);
  EXPECT_EQ(utf8(out), "Gold");
}

TEST_F(ParamColorTest, Conversions) {
  ParamColor g = gray(0.2);
  g.toCMYK();
  EXPECT_EQ(g.kind, colorkind::kGray);  // grey stays grey
  g.toRGB();
  ASSERT_EQ(g.kind, colorkind::kThree);
  EXPECT_DOUBLE_EQ(g.component(0), 0.8);

  ParamColor spot = cmyk(0, 0, 1, 0);
  spot.customColor = 0x99;
  spot.flags = colorflag::kSpot;
  spot.toRGB();
  EXPECT_EQ(spot.kind, colorkind::kFour);

  // Through the host: cyan converts to a blue-green, and the cache fills.
  ParamColor c = cmyk(1, 0, 0, 0);
  c.toRGB();
  ASSERT_EQ(c.kind, colorkind::kThree);
  EXPECT_LT(c.component(0), 0.3);
  EXPECT_GT(c.component(2), 0.7);
  EXPECT_EQ(c.cachedRGB[0], c.component(0));
  EXPECT_EQ(utf8(c.label).substr(0, 2), "R=");

  ParamColor quarter = gray(0.25), toC, toR;
  toC.kind = colorkind::kFour;
  toR.kind = colorkind::kThree;
  EXPECT_EQ(quarter.convertTo(toC), 0);
  EXPECT_EQ(toC.component(3), 0.25);
  EXPECT_EQ(quarter.convertTo(toR), 0);
  EXPECT_EQ(toR.component(1), 0.75);

  ParamColor a = rgb(0, 0, 0), b = rgb(1, 1, 1);
  a.blendToward(b, 0.25);
  EXPECT_DOUBLE_EQ(a.component(0), 0.25);
  EXPECT_DOUBLE_EQ(a.cachedRGB[0], 0.25);  // caches refilled
  ParamColor none;
  none.blendToward(b, 0.5);
  EXPECT_EQ(none.kind, colorkind::kNone);

  ParamColor tinted = rgb(0, 0, 0);
  tinted.customColor = 5;
  tinted.tint = 0.5;
  tinted.applyTint();
  EXPECT_EQ(tinted.component(0), 0.5);
  ParamColor tintedC = cmyk(1, 1, 1, 1);
  tintedC.customColor = 5;
  tintedC.tint = 0.5;
  tintedC.applyTint();
  EXPECT_EQ(tintedC.component(3), 0.5);
}

TEST_F(ParamColorTest, Comparison) {
  ParamColor none1, none2;
  struct Case {
    ParamColor a, b;
    bool differ;
  };
  for (const Case& c :
       {Case{cmyk(0.5, 0, 0, 0), cmyk(0.50004, 0, 0, 0), false},
        Case{cmyk(0.5, 0, 0, 0), cmyk(0.5001, 0, 0, 0), true}, Case{none1, none2, false},
        Case{gray(1), cmyk(0, 0, 0, 1), true}, Case{rgb(0, 0, 0), rgb(0, 0, 0.1), true}})
    EXPECT_EQ(colorsDiffer(c.a, c.b), c.differ);
  ParamColor u1 = rgb(1, 0, 0), u2 = rgb(0, 1, 0);
  u1.customColor = u2.customColor = kUnresolvedCustomColor;
  EXPECT_FALSE(colorsDiffer(u1, u2));  // only the link is compared
}

TEST_F(ParamColorTest, SettingsTextRoundTrip) {
  ParamColor written = rgb(0.1, 0.25, 1.0 / 3);
  written.flags = 0x8001;
  ParamColor read;
  throughFile([&](QXFile& f) { writeColorSetting(f, written); },
              [&](QXFile& f) { ASSERT_TRUE(readColorSetting(f, read)); });
  EXPECT_EQ(read.kind, colorkind::kThree);
  EXPECT_NEAR(read.component(2), 1.0 / 3, 1e-15);
  EXPECT_EQ(read.flags, 0x8001);
  EXPECT_EQ(read.cachedRGB[0], -1);
  EXPECT_EQ(utf8(read.label), "R=26 G=64 B=85");  // its own components, not black's

  // A custom colour: its name comes back in the label, unresolved.
  ParamColor custom = cmyk(0, 0.5, 1, 0);
  custom.setLabel(u"Sunset Orange");
  custom.customColor = 0x42;
  custom.tint = 0.75;
  throughFile([&](QXFile& f) { writeColorSetting(f, custom); },
              [&](QXFile& f) { ASSERT_TRUE(readColorSetting(f, read)); });
  EXPECT_EQ(utf8(read.label), "Sunset Orange");  // not left over from the black label
  EXPECT_EQ(read.customColor, kUnresolvedCustomColor);
  EXPECT_EQ(read.tint, 0.75);
  EXPECT_EQ(read.kind, colorkind::kFour);
  EXPECT_EQ(read.component(1), 0.5);

  ParamColor c;
  EXPECT_TRUE(readText(
      "\tcolor_type: cmyk\n\tblack: 1\n\tyellow: 0.5\n\tmagenta: 0.25\n\tcyan: 0\n\tcolor_flags: 2\n",
      c));
  EXPECT_EQ(c.component(3), 1);
  EXPECT_EQ(c.component(1), 0.25);
  EXPECT_EQ(c.flags, 2);
  EXPECT_FALSE(readText("\tcolor_type: lab\n\tl: 50\n", c));
  EXPECT_FALSE(readText("\tcolor_type: rgb\n\tred: 1\n\tcyan: 1\n\tblue: 0\n", c));
  EXPECT_TRUE(readText("\tcolor_type: gray\n\tgray: 0.5\n", c));  // flags are optional
  EXPECT_EQ(c.flags, 0);
}

// A damaged or hand-edited file may hold any number: components and the tint are kept to
// 0..1 (the label then names the colour within range), and a value that is not a number
// leaves the one the reader started from.
TEST_F(ParamColorTest, SettingsTextOutOfRange) {
  struct Case {
    const char* text;
    double components[3];
    double tint;
    const char* label;  // nullptr: a custom colour, named by its file
  };
  const Case cases[] = {
      {"\tcolor_type: rgb\n\tred: 1e38\n\tgreen: -5\n\tblue: 0.5\n",
       {1, 0, 0.5},
       1,
       "R=255 G=0 B=128"},
      {"\tcolor_type: rgb\n\tred: inf\n\tgreen: -inf\n\tblue: nan\n",
       {1, 0, 0},
       1,
       "R=255 G=0 B=0"},
      {"\tcolor_type: gray\n\tgray: 4000000000\n", {1, 0, 0}, 1, "K=100"},
      {"\tcolor_type: custom\n\tccolor_name: 4100\n\tccolor_tint: 7\n"
       "\tscreen_color_type: gray\n\tgray: -1\n",
       {0, 0, 0},
       1,
       nullptr},
      {"\tcolor_type: custom\n\tccolor_name: 4100\n\tccolor_tint: -0.5\n"
       "\tscreen_color_type: gray\n\tgray: 0.5\n",
       {0.5, 0, 0},
       0,
       nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    ParamColor c;
    ASSERT_TRUE(readText(k.text, c));
    const int count = c.kind == colorkind::kThree ? 3 : 1;
    for (int i = 0; i < count; ++i) EXPECT_EQ(c.component(i), k.components[i]) << i;
    EXPECT_EQ(c.tint, k.tint);
    if (!k.label) continue;
    c.updateLabel();
    EXPECT_EQ(utf8(c.label), k.label);
  }
}

// Read whole, a record takes only finite numbers: a tint or component that is infinite, not
// a number or no number at all refuses it, where the plain reading keeps the value it
// started from (or the bound); finite values out of range are clamped by both.
TEST_F(ParamColorTest, SettingsTextReadWholeTakesOnlyFiniteNumbers) {
  const std::string spot = "\tcolor_type: custom\n\tccolor_name: 4100\n\tccolor_tint: ";
  struct Case {
    std::string text;
    bool whole;  // what the whole reading answers; the plain one always reads
  } cases[] = {
      {"\tcolor_type: rgb\n\tred: 1e38\n\tgreen: -5\n\tblue: 0.5\n", true},
      {"\tcolor_type: rgb\n\tred: inf\n\tgreen: 0\n\tblue: 0\n", false},
      {"\tcolor_type: rgb\n\tred: 0\n\tgreen: -inf\n\tblue: 0\n", false},
      {"\tcolor_type: rgb\n\tred: 0\n\tgreen: 0\n\tblue: nan\n", false},
      {"\tcolor_type: rgb\n\tred: 0\n\tgreen: red\n\tblue: 0\n", false},
      {spot + "7\n\tscreen_color_type: gray\n\tgray: 0.5\n", true},
      {spot + "nan\n\tscreen_color_type: gray\n\tgray: 0.5\n", false},
      {spot + "half\n\tscreen_color_type: gray\n\tgray: 0.5\n", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    ParamColor plain, whole;
    EXPECT_TRUE(readText(k.text, plain));
    EXPECT_EQ(readText(k.text, whole, true), k.whole);
    if (!k.whole) continue;
    EXPECT_EQ(whole.kind, plain.kind);
    EXPECT_EQ(whole.tint, plain.tint);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(whole.component(i), plain.component(i)) << i;
  }
}

TEST_F(ParamColorTest, SmallHelpers) {
  uint16_t out[3];
  ParamColor fresh;
  EXPECT_FALSE(colorToRGB16(fresh, out));
  ASSERT_TRUE(colorToRGB16(rgb(1, 0.5, 0), out));
  EXPECT_EQ(out[0], 65535);
  EXPECT_EQ(out[1], 32767);
  EXPECT_EQ(out[2], 0);
  uint16_t white[3], in[3] = {0, 1000, 65535};
  lightenRGB16(white, in, 0);
  EXPECT_EQ(white[0], 65535);
  EXPECT_EQ(white[1], 65535);

  DrawColor a(1, 0, 0, 0), b(0.5, 1, 1, 1);
  DrawColor m = DrawColor::blend(a, b, 2);
  EXPECT_EQ(m.red, 1);
  EXPECT_EQ(m.alpha, 0.5);
  EXPECT_EQ(DrawColor(2, -1, 0.5, 0).alpha, 1);

  ContourPoint points[4] = {{0, 0}, {100, 100}};
  int16_t count = 2;
  EXPECT_EQ(insertContourPoint(count, points, 4, 50, 60), 1);
  EXPECT_EQ(insertContourPoint(count, points, 4, 75, 10), 2);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(points[3].x, 100);
  EXPECT_EQ(insertContourPoint(count, points, 4, 10, 10), -1);  // full: refused
  EXPECT_EQ(count, 4);
}

TEST_F(ParamColorTest, CustomColoursSwatchesAndHostValues) {
  openDocument("colours");
  acquire(sAICustomColor);
  acquire(sAISwatchList);
  acquire(sAIGradient);
  acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  colorEnvironment().documentColorModel = 2;  // CMYK

  HostCustomColor gold{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 0.2, 0.8, 0.1}};
  HostCustomColorHandle handle = nullptr;
  {
    HostString name = HostString::fromPlatform("Gold");
    ASSERT_EQ(sAICustomColor->NewCustomColor(&gold, name.get(), &handle), 0);
  }
  // A host custom colour value: the definition, the name and the tint (host tint 0.25).
  HostColor value{};
  value.kind = colorkind::kCustom;
  value.c.custom = {handle, 0.25};
  ParamColor c;
  c.assignFromAIColor(value);
  EXPECT_EQ(c.kind, colorkind::kFour);
  EXPECT_EQ(c.component(2), 0.8);
  EXPECT_EQ(utf8(c.label), "Gold");
  EXPECT_TRUE(c.isSpot());
  EXPECT_TRUE(c.flags & colorflag::kFromCustomColor);
  EXPECT_DOUBLE_EQ(c.tint, 0.75);
  HostColor back{};
  c.toAIColor(back, false);
  EXPECT_EQ(back.kind, colorkind::kCustom);
  EXPECT_EQ(back.c.custom.color, handle);
  EXPECT_DOUBLE_EQ(back.c.custom.tint, 0.25);
  c.toAIColor(back, true);  // as its process colour
  EXPECT_EQ(back.kind, colorkind::kFour);

  // Read from a settings text: unresolved until linked by its name again.
  ParamColor read;
  ASSERT_TRUE(
      readText("\tcolor_type: custom\n\tccolor_name: 47006F006C006400\n"
               "\tccolor_tint: 1\n\tscreen_color_type: cmyk\n\tcyan: 0\n"
               "\tmagenta: 0.2\n\tyellow: 0.8\n\tblack: 0.1\n",
               read));
  EXPECT_EQ(read.customColor, kUnresolvedCustomColor);
  EXPECT_FALSE(read.findMatchingSwatch());  // the same components
  EXPECT_EQ(read.customColor, reinterpret_cast<uintptr_t>(handle));

  // A name the document lacks stays unresolved, and writing it creates the colour and a
  // swatch of that name at the end of the swatch list.
  ParamColor missing = read;
  missing.setLabel(u"Sunset");
  missing.customColor = kUnresolvedCustomColor;
  EXPECT_FALSE(missing.findMatchingSwatch());
  EXPECT_EQ(missing.customColor, kUnresolvedCustomColor);
  HostSwatchListRef list = nullptr;
  int32_t before = 0, after = 0;
  ASSERT_EQ(sAISwatchList->GetSwatchList(nullptr, &list), 0);
  sAISwatchList->CountSwatches(list, &before);
  missing.resolveCustomColor();
  sAISwatchList->CountSwatches(list, &after);
  EXPECT_EQ(after, before + 1);
  HostCustomColorHandle sunset = nullptr;
  {
    HostString name = HostString::fromPlatform("Sunset");
    ASSERT_EQ(sAICustomColor->GetCustomColorByName(name.get(), &sunset), 0);
  }
  EXPECT_EQ(missing.customColor, reinterpret_cast<uintptr_t>(sunset));
  // Another entry naming the colour now in the document links it: no second colour, no
  // second swatch; once linked, resolving does nothing.
  ParamColor again = read;
  again.setLabel(u"Sunset");
  again.customColor = kUnresolvedCustomColor;
  again.resolveCustomColor();
  EXPECT_EQ(again.customColor, reinterpret_cast<uintptr_t>(sunset));
  again.resolveCustomColor();
  int32_t last = 0;
  sAISwatchList->CountSwatches(list, &last);
  EXPECT_EQ(last, after);

  // A host custom colour as 16-bit RGB: three-colour definitions lighten with the tint.
  HostCustomColor red{hostpaint::kCustomThreeColor, 0, {1, 0, 0, 0}};
  HostCustomColorHandle redHandle = nullptr;
  {
    HostString name = HostString::fromPlatform("Red");
    ASSERT_EQ(sAICustomColor->NewCustomColor(&red, name.get(), &redHandle), 0);
  }
  ParamColor hostCustom;
  hostCustom.kind = colorkind::kCustom;
  hostCustom.setReference(reinterpret_cast<uintptr_t>(redHandle));
  hostCustom.setComponent(1, 0.5);  // host tint: half way to paper
  uint16_t rgb[3];
  ASSERT_TRUE(colorToRGB16(hostCustom, rgb));
  EXPECT_EQ(rgb[0], 65535);
  EXPECT_EQ(rgb[1], 32767);

  // Gradient colours are named after the document's gradient.
  HostGradientHandle gradient = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&gradient), 0);
  {
    HostString name = HostString::fromPlatform("Dusk");
    ASSERT_EQ(sAIGradient->SetGradientName(gradient, name.get()), 0);
  }
  ParamColor g;
  g.kind = colorkind::kGradient;
  g.setReference(reinterpret_cast<uintptr_t>(gradient));
  g.updateLabel();
  EXPECT_EQ(utf8(g.label), "Dusk");

  HostColor a{}, b{}, out{};
  a.kind = b.kind = colorkind::kThree;
  a.c.three = {0, 0, 0};
  b.c.three = {1, 0.5, 0};
  EXPECT_EQ(interpolateHostColor(a, b, 0.25, out), colorkind::kThree);
  EXPECT_EQ(out.c.three.red, 0.25);
  EXPECT_EQ(out.c.three.green, 0.125);
}

}  // namespace
}  // namespace pluginbase
