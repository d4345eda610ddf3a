// The Stipple settings against the headless host's dictionaries: defaults, clamps, the
// unit-dependent dot size, the older form of the curve, and a write-read round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "dotsmith/params/StippleParams.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace dotsmith {
namespace {

class DotsmithParams : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("stipple");
    acquire(sAIDictionary);
    acquire(sAIEntry);
    acquire(sAICountedObject);
    acquire(sAIArray);
    acquire(sAICustomColor);
    context.defaultFill = defaultStippleFill();
  }
  HostDictionaryRef newDictionary() {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    return d;
  }
  HostDictKey key(const char* k) { return sAIDictionary->Key(k); }
  void setPoints(HostDictionaryRef d, const std::vector<int32_t>& values) {
    HostArrayRef a = nullptr;
    ASSERT_EQ(sAIArray->CreateArray(&a), 0);
    for (int32_t v : values) {
      HostEntryRef e = sAIEntry->FromInteger(v);
      sAIArray->AppendEntry(a, e);
      sAIEntry->Release(e);
    }
    sAIDictionary->SetArrayEntry(d, key("dotsizecurvepts"), a);
    sAICountedObject->Release(a);
  }
  StippleParams read(HostDictionaryRef d) {
    StippleParams r;
    readStippleParameters(r, d, context);
    return r;
  }
  ParamContext context;
};

TEST_F(DotsmithParams, EmptyDictionaryGivesDefaults) {
  const StippleParams r = read(newDictionary());
  EXPECT_EQ(r.seed, 0u);
  EXPECT_EQ(r.density, 25.0);
  EXPECT_EQ(r.quality, 3.0);
  EXPECT_EQ(r.cliptoobject, 0);
  EXPECT_EQ(r.tonecontrolsdensity, 1);
  EXPECT_EQ(r.colorsampled, 0);
  EXPECT_EQ(r.scalebytone, 0);
  EXPECT_EQ(r.dotround, 100);
  EXPECT_EQ(r.dotdetail, 0);
  EXPECT_EQ(r.ignorewarn, 0);
  EXPECT_EQ(r.dotsizecurve, DotSizeCurve());
  for (int i = 0; i < 256; ++i) ASSERT_EQ(r.dotSizeTable[i], i);
  // A new instance's colour is black ink that overprints.
  EXPECT_EQ(r.color.fill.color.kind, colorkind::kFour);
  EXPECT_EQ(r.color.fill.color.c.four.black, 1.0);
  EXPECT_EQ(r.color.fill.overprint, 1);
}

TEST_F(DotsmithParams, DotSizeOfAnInstanceWithoutOneFollowsTheRulers) {
  struct Case {
    int32_t unit;
    double scale, expected;
  } cases[] = {
      {2, 1, 0.08 * 72},  // inches
      {3, 1, 2 / 25.4 * 72},  // millimetres
      {4, 1, 2 / 25.4 * 72},  // centimetres
      {4, 10, 2 / 25.4 * 72 / 10},  // a document drawn at a tenth
      {0, 1, 6},  // points
      {5, 1, 6},  // picas
  };
  for (const Case& c : cases) {
    context.rulerUnitCode = c.unit;
    context.documentScale = c.scale;
    EXPECT_DOUBLE_EQ(read(newDictionary()).dotsize, c.expected) << c.unit << " " << c.scale;
  }
  EXPECT_EQ(defaultDotSize(4, 10), 0.5669291338582677);
}

TEST_F(DotsmithParams, ClampsOnReading) {
  using Field = std::function<double(const StippleParams&)>;
  enum Kind { kReal, kInt };
  struct Case {
    const char* key;
    Kind kind;
    double stored, expected;
    Field field;
  };
  const Field density = [](const StippleParams& r) { return r.density; };
  const Field quality = [](const StippleParams& r) { return r.quality; };
  const Field dotsize = [](const StippleParams& r) { return r.dotsize; };
  const Field low = [](const StippleParams& r) { return r.dotsizecurve.min; };
  const Field high = [](const StippleParams& r) { return r.dotsizecurve.max; };
  const Field round = [](const StippleParams& r) { return r.dotround; };
  const Field detail = [](const StippleParams& r) { return r.dotdetail; };
  const Case cases[] = {
      {"density", kReal, 0, 0.01, density},
      {"density", kReal, 5000, 1000, density},
      {"density", kReal, 40, 40, density},
      {"quality", kReal, 0.5, 1, quality},
      {"quality", kReal, 12, 11, quality},
      {"quality", kReal, 4.5, 4.5, quality},
      {"dotsize", kReal, 0, 0.1, dotsize},
      {"dotsize", kReal, 1e6, 1000, dotsize},
      {"dotsizecurvemin", kReal, -1, 0, low},
      {"dotsizecurvemax", kReal, 20, 10, high},
      {"dotsizecurvemax", kReal, 2.5, 2.5, high},
      {"dotround", kInt, -5, 0, round},
      {"dotround", kInt, 250, 100, round},
      {"dotround", kInt, 37, 37, round},
      {"dotdetail", kInt, 7, 3, detail},
      {"dotdetail", kInt, -1, 0, detail},
      // A stored real that is no number keeps the field's default (the size the rulers').
      {"density", kReal, std::nan(""), 25, density},
      {"density", kReal, HUGE_VAL, 25, density},
      {"quality", kReal, -HUGE_VAL, 3, quality},
      {"dotsize", kReal, std::nan(""), 6, dotsize},
      {"dotsize", kReal, HUGE_VAL, 6, dotsize},
      {"dotsizecurvemin", kReal, std::nan(""), 0, low},
      {"dotsizecurvemax", kReal, HUGE_VAL, 1, high},
  };
  for (const Case& c : cases) {
    HostDictionaryRef d = newDictionary();
    if (c.kind == kReal) sAIDictionary->SetRealEntry(d, key(c.key), c.stored);
    else sAIDictionary->SetIntegerEntry(d, key(c.key), static_cast<int32_t>(c.stored));
    EXPECT_EQ(c.field(read(d)), c.expected) << c.key << " " << c.stored;
  }
}

TEST_F(DotsmithParams, OlderFormOfTheCurve) {
  // "dotsizeadjust" alone: scaling by tone with the fixed curve; stored curve keys ignored.
  HostDictionaryRef d = newDictionary();
  sAIDictionary->SetBooleanEntry(d, key("dotsizeadjust"), 1);
  sAIDictionary->SetRealEntry(d, key("dotsizecurvemax"), 4);
  setPoints(d, std::vector<int32_t>(33, 0));
  StippleParams r = read(d);
  DotSizeCurve legacy;
  legacy.setLegacy();
  EXPECT_EQ(r.scalebytone, 1);
  EXPECT_EQ(r.dotsizecurve, legacy);
  EXPECT_EQ(r.dotSizeTable[200], 0);
  // With "scalebytone" present the old key means nothing.
  sAIDictionary->SetBooleanEntry(d, key("scalebytone"), 0);
  r = read(d);
  EXPECT_EQ(r.scalebytone, 0);
  EXPECT_EQ(r.dotsizecurve.max, 4);
  EXPECT_EQ(r.dotsizecurve.count, 2);  // the stored count 0 normalises to the diagonal
}

TEST_F(DotsmithParams, CurveArraysOfTheWrongLengthGiveTheLinearPreset) {
  for (int n : {32, 34, 0}) {
    HostDictionaryRef d = newDictionary();
    std::vector<int32_t> values(n, 7);
    if (n) values[0] = 3;
    setPoints(d, values);
    const StippleParams r = read(d);
    EXPECT_EQ(r.dotsizecurve, DotSizeCurve()) << n;
    EXPECT_EQ(r.dotSizeTable[100], 100) << n;
  }
  // The 33 entries with heights off the grid: the heights are clamped, the xs normalised.
  HostDictionaryRef d = newDictionary();
  std::vector<int32_t> v(33, 0);
  v[0] = 3;
  v[1] = 0, v[2] = -40;
  v[3] = 2, v[4] = 300;
  v[5] = 255, v[6] = 255;
  setPoints(d, v);
  const StippleParams r = read(d);
  EXPECT_EQ(r.dotsizecurve.points[0].y, 0);
  EXPECT_EQ(r.dotsizecurve.points[1].x, 4);
  EXPECT_EQ(r.dotsizecurve.points[1].y, 255);
  EXPECT_EQ(r.dotSizeTable[4], 255);
}

TEST_F(DotsmithParams, WriterRoundTrip) {
  StippleParams w;
  w.density = 61.5;
  w.quality = 5.25;
  w.cliptoobject = 1;
  w.tonecontrolsdensity = 0;
  w.colorsampled = 1;
  w.color.fill.color.kind = colorkind::kThree;
  w.color.fill.color.c.three = {0.25, 0.5, 0.75};
  w.color.fill.overprint = 0;
  w.dotsize = 3.5;
  w.scalebytone = 1;
  w.dotsizecurve.min = 0.5;
  w.dotsizecurve.max = 2.0;
  w.dotsizecurve.insertPoint(128, 200);
  w.dotround = 40;
  w.dotdetail = 2;
  w.ignorewarn = 1;
  HostDictionaryRef d = newDictionary();
  writeStippleParameters(w, d);
  const StippleParams r = read(d);
  EXPECT_EQ(r.density, w.density);
  EXPECT_EQ(r.quality, w.quality);
  EXPECT_EQ(r.cliptoobject, 1);
  EXPECT_EQ(r.tonecontrolsdensity, 0);
  EXPECT_EQ(r.colorsampled, 1);
  EXPECT_EQ(r.color.fill.color.kind, colorkind::kThree);
  EXPECT_EQ(r.color.fill.color.c.three.blue, 0.75);
  EXPECT_EQ(r.color.fill.overprint, 0);
  EXPECT_EQ(r.dotsize, 3.5);
  EXPECT_EQ(r.scalebytone, 1);
  EXPECT_EQ(r.dotsizecurve, w.dotsizecurve);
  EXPECT_EQ(r.dotSizeTable[128], 200);
  EXPECT_EQ(r.dotround, 40);
  EXPECT_EQ(r.dotdetail, 2);
  EXPECT_EQ(r.ignorewarn, 1);
  // The writer never stores the seed or the old key; the curve is 33 integers.
  EXPECT_FALSE(sAIDictionary->IsKnown(d, key("seed")));
  EXPECT_FALSE(sAIDictionary->IsKnown(d, key("dotsizeadjust")));
  HostArrayRef a = nullptr;
  ASSERT_EQ(sAIDictionary->GetArrayEntry(d, key("dotsizecurvepts"), &a), 0);
  EXPECT_EQ(sAIArray->Size(a), 33);
  sAICountedObject->Release(a);
}

// The swatch's colour as 16-bit RGB: RGB as it is, a custom colour's definition lightened
// by its tint, grey through the host's conversion, none without a colour.
TEST_F(DotsmithParams, ColoursGiveTheirSixteenBitRGB) {
  acquire(sAIColorConversion);
  acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  StippleColor c;
  uint16_t rgb[3] = {1, 2, 3};
  c.fill.color.kind = colorkind::kNone;
  EXPECT_FALSE(c.toRGB16(rgb));
  EXPECT_EQ(rgb[0], 1) << "nothing written";
  c.fill.color.kind = colorkind::kThree;
  c.fill.color.c.three = {1, 0.5, 0};
  ASSERT_TRUE(c.toRGB16(rgb));
  EXPECT_EQ(rgb[0], 65535);
  EXPECT_EQ(rgb[1], 32767);  // 0.5 x 0xFFFF, truncated
  EXPECT_EQ(rgb[2], 0);
  EXPECT_TRUE(c.toRGB16(nullptr));
  // Grey ink 1 (black) and 0 (white) through the host's profiles.
  c.fill.color.kind = colorkind::kGray;
  c.fill.color.c.gray = 1;
  ASSERT_TRUE(c.toRGB16(rgb));
  EXPECT_LT(rgb[0] + rgb[1] + rgb[2], 3 * 700);
  c.fill.color.c.gray = 0;
  ASSERT_TRUE(c.toRGB16(rgb));
  EXPECT_GT(rgb[0], 65000);

  // A custom colour of RGB (1, 0, 0) at the host's tint 0.5 keeps half its ink: (1, .5, .5).
  const HostCustomColor red{hostpaint::kCustomThreeColor, 0, {1, 0, 0, 0}};
  pluginbase::HostString name = pluginbase::HostString::fromPlatform("Signal Red");
  HostCustomColorHandle handle = nullptr;
  ASSERT_EQ(sAICustomColor->NewCustomColor(&red, name.get(), &handle), 0);
  c.fill.color.kind = colorkind::kCustom;
  c.fill.color.c.custom = {handle, 0.5};
  c.refreshCustomColor();
  EXPECT_EQ(c.customColor.kind, hostpaint::kCustomThreeColor);
  EXPECT_EQ(std::u16string(c.customName), u"Signal Red");
  ASSERT_TRUE(c.toRGB16(rgb));
  EXPECT_EQ(rgb[0], 65535);
  EXPECT_EQ(rgb[1], 32767);
  EXPECT_EQ(rgb[2], 32767);
  // A handle the host no longer knows leaves the copy as it was.
  ASSERT_EQ(sAICustomColor->DeleteCustomColor(handle), 0);
  c.customName[0] = u'X';
  c.refreshCustomColor();
  EXPECT_EQ(c.customName[0], u'X');
}

}  // namespace
}  // namespace dotsmith
