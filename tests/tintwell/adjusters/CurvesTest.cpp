// Curves on the headless host: colours and sample tables against straight lines worked
// out by hand, spot channels linked to the document's swatches, and the dictionary,
// stream, action and settings-file forms against blocks built byte by byte here.
#include <gtest/gtest.h>

#include "BigEndianBytes.h"

#include <cmath>
#include <string>
#include <vector>

#include "AdjustFixture.h"
#include "HostColors.h"
#include "host/PaintSuites.h"
#include "plugin_base/TextHelpers.h"
#include "host/ColorSuites.h"
#include "tintwell/adjusters/Curves.h"

namespace {

using tintwell::CurveRecord;
using tintwell::SCurves;
namespace ch = tintwell::tonechannel;

class CurvesTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, paintRows()), 0);
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, paintRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> paintRows() {
    return {{HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
             hostSuiteSlot(&sAICustomColor)},
            {HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
             hostSuiteSlot(&sAIColorConversion)}};
  }
  static HostCustomColorHandle spot(const std::u16string& name) {
    HostCustomColor d{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 0.5, 1, 0}};
    HostCustomColorHandle h = nullptr;
    pluginbase::HostString n = pluginbase::HostString::fromUTF16(name.c_str());
    EXPECT_EQ(sAICustomColor->NewCustomColor(&d, n.get(), &h), 0);
    return h;
  }
  // A reset adjuster with the given spot channels named after (and linked to) swatches.
  void withSpots(SCurves& a, const std::vector<std::u16string>& names) {
    a.parametersChanged(true);
    ASSERT_TRUE(a.resizeChannels(ch::kStandard + static_cast<int32_t>(names.size())));
    for (size_t s = 0; s < names.size(); ++s) {
      auto& e = a.spotChannels[s];
      std::copy(names[s].begin(), names[s].end(), e.name.begin());
      e.customColor = spot(names[s]);
      a.curves[ch::kStandard + s] = CurveRecord::identity();
      a.maps[ch::kStandard + s] = tintwell::identityMap();
    }
  }
  std::vector<uint8_t> binary(const char* k) {
    size_t size = 0;
    if (sAIDictionary->GetBinaryEntry(dict, key(k), nullptr, &size) != 0) return {};
    std::vector<uint8_t> b(size);
    EXPECT_EQ(sAIDictionary->GetBinaryEntry(dict, key(k), b.data(), &size), 0);
    return b;
  }
  tintwell::AdjustContext context;
};

// Straight curves give closed forms: (0, 0)..(255, top) maps v to v x top / 255.
CurveRecord line(int16_t top) {
  CurveRecord c;
  c.points[1] = {255, top};
  return c;
}

using adjusttest::be16;

// Curve points are put in order before use: inputs rise by at least 4 and the last stays at
// most 255, outputs never change; fewer than two points give the identity. Worked by hand.
TEST(CurvePoints, InputsRiseByFourAndEndByTheLastLevel) {
  struct Case {
    int16_t count;
    std::vector<int16_t> inputs;  // the points' outputs are 10, 20, 30, ...
    int16_t countAfter;
    std::vector<int16_t> inputsAfter;
  };
  std::vector<int16_t> zeros(16, 0), fours, spread;
  for (int16_t i = 0; i < 16; ++i) {
    fours.push_back(static_cast<int16_t>(4 * i));
    spread.push_back(static_cast<int16_t>(17 * i));
  }
  const Case cases[] = {
      {3, {0, 2, 255}, 3, {0, 4, 255}},
      {16, zeros, 16, fours},  // 0, 4, 8, ..., 60
      {20, spread, 16, spread},  // at most 16 points, already in order
      {2, {-5, 255}, 2, {0, 255}},  // the first raised to 0
      {2, {254, 255}, 2, {251, 255}},  // the first at most 259 - 4n
      {3, {0, 254, 255}, 3, {0, 251, 255}},  // a middle one leaves room for the rest
      {4, {10, 9, 8, 7}, 4, {10, 14, 18, 22}},
  };
  for (const Case& c : cases) {
    CurveRecord curve{};
    curve.count = c.count;
    for (size_t i = 0; i < c.inputs.size(); ++i)
      curve.points[i] = {c.inputs[i], static_cast<int16_t>(10 * (i + 1))};
    tintwell::normalizeCurvePoints(curve);
    EXPECT_EQ(curve.count, c.countAfter) << c.count;
    for (size_t i = 0; i < c.inputsAfter.size(); ++i) {
      EXPECT_EQ(curve.points[i][0], c.inputsAfter[i]) << c.count << " point " << i;
      EXPECT_EQ(curve.points[i][1], 10 * static_cast<int>(i + 1)) << "outputs stay";
    }
  }
  for (int16_t count : {1, 0, -3}) {
    CurveRecord curve{};
    curve.count = count;
    curve.points[0] = {40, 90};
    tintwell::normalizeCurvePoints(curve);
    EXPECT_EQ(curve, CurveRecord::identity()) << count;
  }
}

TEST_F(CurvesTest, ColoursThroughChannelAndCompositeCurves) {
  SCurves a(context);
  a.parametersChanged(true);
  a.curves[ch::kComposite] = line(128);
  a.beginGo();
  const double half = 128.0 / 255.0;
  // CMYK inks are adjusted as light values: ink 1 - (1 - ink) x half.
  HostColor c = adjusttest::cmyk(0.2, 0.4, 0.6, 0.8);
  ASSERT_TRUE(a.adjustColorValues(c));
  EXPECT_NEAR(c.c.four.cyan, 1 - 0.8 * half, 1.0 / 255);
  EXPECT_NEAR(c.c.four.black, 1 - 0.2 * half, 1.0 / 255);
  HostColor r = adjusttest::rgb(0.2, 0.4, 1.0);
  ASSERT_TRUE(a.adjustColorValues(r));
  EXPECT_NEAR(r.c.three.green, 0.4 * half, 1.0 / 255);
  HostColor g = adjusttest::gray(0.5);
  ASSERT_TRUE(a.adjustColorValues(g));
  EXPECT_EQ(g.kind, colorkind::kGray);

  // A cyan curve: a grey comes back as CMYK in a CMYK document, as RGB in an RGB one.
  a.parametersChanged(false);
  a.curves[ch::kFirstProcess] = line(0);
  a.beginGo();
  HostColor k = adjusttest::gray(0.25);
  ASSERT_TRUE(a.adjustColorValues(k));
  ASSERT_EQ(k.kind, colorkind::kFour);
  EXPECT_NEAR(k.c.four.cyan, 1.0, 1e-9);
  EXPECT_NEAR(k.c.four.black, 0.25, 1e-6);
  context.documentColorModel = qxadjust::DocumentColorModel::Rgb;
  HostColor rg = adjusttest::gray(0.25);
  ASSERT_TRUE(a.adjustColorValues(rg));
  ASSERT_EQ(rg.kind, colorkind::kThree);
  EXPECT_NEAR(rg.c.three.red, 0.0, 1e-9);
  EXPECT_NEAR(rg.c.three.green, 0.75, 1e-6);

  // Nothing active: no colour changes.
  a.parametersChanged(false);
  a.beginGo();
  HostColor same = adjusttest::cmyk(0.1, 0.2, 0.3, 0.4);
  EXPECT_FALSE(a.adjustColorValues(same));
}

TEST_F(CurvesTest, SampleTablesAgreeWithTheColourPath) {
  SCurves a(context);
  a.parametersChanged(true);
  a.curves[ch::kComposite].count = 3;
  a.curves[ch::kComposite].points = {{{0, 0}, {64, 140}, {255, 255}}};
  a.curves[ch::kFirstProcess + 1] = line(200);
  a.curves[ch::kAlpha] = line(100);
  a.beginGo();
  int16_t space = 2;
  ASSERT_TRUE(a.rasterColorSpace(space));
  std::vector<uint8_t> cmyk(1024), rgb(768);
  for (int i = 0; i < 256; ++i) {
    for (int j = 0; j < 4; ++j) cmyk[4 * i + j] = static_cast<uint8_t>(i);
    for (int j = 0; j < 3; ++j) rgb[3 * i + j] = static_cast<uint8_t>(i);
  }
  ASSERT_TRUE(a.adjustPixels(4, cmyk.data(), 256, cmyk.size(), 0));
  ASSERT_TRUE(a.adjustPixels(2, rgb.data(), 256, rgb.size(), 0));
  // The colour path interpolates where the tables compose whole entries: within a level
  // or two of each other.
  for (int i = 0; i < 256; ++i) {
    HostColor c = adjusttest::cmyk(i / 255.0, i / 255.0, i / 255.0, i / 255.0);
    a.adjustColorValues(c);
    EXPECT_NEAR(cmyk[4 * i + 1], c.c.four.magenta * 255, 2.0) << i;
    EXPECT_NEAR(cmyk[4 * i + 3], c.c.four.black * 255, 2.0) << i;
    HostColor r = adjusttest::rgb(i / 255.0, i / 255.0, i / 255.0);
    a.adjustColorValues(r);
    EXPECT_NEAR(rgb[3 * i + 1], r.c.three.green * 255, 2.0) << i;
    EXPECT_NEAR(rgb[3 * i], r.c.three.red * 255, 2.0) << i;
  }
  std::vector<uint8_t> alpha{0, 51, 255};
  ASSERT_TRUE(a.adjustExtraChannel(alpha.data(), alpha.size(), alpha.size(), 0));
  EXPECT_EQ(alpha, (std::vector<uint8_t>{0, 20, 100}));  // 51 x 100 / 255 = 20

  // Grey rasters: the composite alone keeps them grey, a process curve asks for the
  // document's model.
  int16_t grey = 0;
  ASSERT_TRUE(a.rasterColorSpace(grey));
  EXPECT_EQ(grey, 2);
  a.curves[ch::kFirstProcess + 1] = CurveRecord::identity();
  a.beginGo();
  int16_t bitmap = -2;
  ASSERT_TRUE(a.rasterColorSpace(bitmap));
  EXPECT_EQ(bitmap, 0);
  // Only image alpha: colours are left alone, alpha is mapped.
  a.parametersChanged(false);
  a.curves[ch::kAlpha] = line(100);
  a.beginGo();
  HostColor untouched = adjusttest::rgb(0.5, 0.5, 0.5);
  EXPECT_FALSE(a.adjustColorValues(untouched));
  int16_t rgbSpace = 1;
  EXPECT_TRUE(a.rasterColorSpace(rgbSpace));
  uint8_t px[3] = {10, 20, 30};
  EXPECT_FALSE(a.adjustPixels(2, px, 1, 3, 0));
}

TEST_F(CurvesTest, SpotTintsThroughTheirChannel) {
  SCurves a(context);
  withSpots(a, {u"Gold", u"Teal"});
  a.curves[ch::kStandard + 1] = line(51);
  a.beginGo();
  double tint = 0.5;
  EXPECT_FALSE(a.adjustSpotTint(a.spotChannels[0].customColor, tint));  // identity map
  EXPECT_EQ(tint, 0.5);
  ASSERT_TRUE(a.adjustSpotTint(a.spotChannels[1].customColor, tint));
  EXPECT_NEAR(tint, 0.5 * 51 / 255, 1.0 / 255);
  EXPECT_EQ(a.cachedSpotIndex, 1);
}

TEST_F(CurvesTest, DictionaryHoldsTheBlocksOfItsMode) {
  SCurves a(context);
  withSpots(a, {u"Gold", u"Teal"});
  a.curves[ch::kComposite] = line(200);
  a.curves[ch::kAlpha].count = 3;
  a.curves[ch::kAlpha].points = {{{0, 10}, {128, 64}, {255, 250}}};
  ASSERT_EQ(a.writeDictionary(dict), 0);
  // Seven curves of two points: composite first, output before input.
  std::vector<uint8_t> crvs = be16({4, 7, 2, 0, 0, 200, 255});
  for (int c = 0; c < 6; ++c) {
    const auto more = be16({2, 0, 0, 255, 255});
    crvs.insert(crvs.end(), more.begin(), more.end());
  }
  EXPECT_EQ(binary("Crvs"), crvs);
  EXPECT_EQ(binary("CrvA"), be16({4, 1, 3, 10, 0, 64, 128, 250, 255}));
  std::vector<uint8_t> spotBlock = be16({2});
  for (const char16_t* n : {u"Gold", u"Teal"}) {
    std::vector<int> units(64, 0);
    for (int i = 0; n[i] != 0; ++i) units[i] = n[i];
    for (int u : units) {
      spotBlock.push_back(static_cast<uint8_t>(u >> 8));
      spotBlock.push_back(static_cast<uint8_t>(u));
    }
  }
  EXPECT_EQ(binary("Spot"), spotBlock);
  EXPECT_FALSE(sAIDictionary->IsKnown(dict, key("Maps")));

  SCurves b(context);
  b.parametersChanged(true);
  ASSERT_EQ(b.readDictionary(dict), 0);
  b.validateParameters();
  a.validateParameters();
  EXPECT_EQ(b.channelCount, 8);
  EXPECT_EQ(b.spotChannels[1].customColor, a.spotChannels[1].customColor);  // by name
  EXPECT_TRUE(tintwell::sameCurvesParams(a, b));

  // Pencil mode replaces the curve entries by maps.
  a.mode = 0;
  a.maps[ch::kComposite][7] = 99;
  ASSERT_EQ(a.writeDictionary(dict), 0);
  EXPECT_FALSE(sAIDictionary->IsKnown(dict, key("Crvs")));
  EXPECT_FALSE(sAIDictionary->IsKnown(dict, key("CrvA")));
  EXPECT_EQ(binary("Maps").size(), 7u * 256);
  EXPECT_EQ(binary("Maps")[7], 99);
  EXPECT_EQ(binary("MapA").size(), 256u);
  SCurves m(context);
  m.parametersChanged(true);
  ASSERT_EQ(m.readDictionary(dict), 0);
  EXPECT_EQ(m.mode, 0);
  EXPECT_TRUE(tintwell::sameCurvesParams(a, m));
}

TEST_F(CurvesTest, ForeignBlocksLargerThanTheChannelsAndAbsurdSpotCounts) {
  // Thirty 16-point curves (more bytes than six channels of maps): the channels there
  // are filled, the rest passed over.
  std::vector<uint8_t> crvs = be16({4, 30});
  for (int c = 0; c < 30; ++c) {
    auto n = be16({16});
    crvs.insert(crvs.end(), n.begin(), n.end());
    for (int p = 0; p < 16; ++p) {
      auto pt = be16({c, p * 17});
      crvs.insert(crvs.end(), pt.begin(), pt.end());
    }
  }
  ASSERT_GT(crvs.size(), 6u * 256);
  ASSERT_EQ(sAIDictionary->SetBinaryEntry(dict, key("Crvs"), crvs.data(), crvs.size()), 0);
  // A spot count of 32767 with no names behind it.
  const auto spots = be16({32767});
  ASSERT_EQ(sAIDictionary->SetBinaryEntry(dict, key("Spot"), spots.data(), spots.size()), 0);
  SCurves a(context);
  a.parametersChanged(true);
  a.readDictionary(dict);
  EXPECT_EQ(a.channelCount, 6);
  EXPECT_EQ(a.curves[5].count, 16);
  EXPECT_EQ(a.curves[5].points[3][1], 4);  // channel 5 holds the block's fifth curve
  // Two names announced, one there: that channel stays, the other is not made.
  std::vector<uint8_t> one = be16({2});
  one.resize(2 + 128, 0);
  one[3] = 'X';
  qxartkit::PMemory in;
  in.attach(one.data(), one.size());
  EXPECT_EQ(a.readSpotBlock(in), qxadjust::code::kInvalid);
  EXPECT_EQ(a.channelCount, 7);
  EXPECT_EQ(a.spotChannels.size(), 1u);
  EXPECT_EQ(a.spotChannels[0].name[0], u'X');
}

TEST_F(CurvesTest, StreamWithAndWithoutTheOptionalSections) {
  SCurves a(context);
  withSpots(a, {u"Gold"});
  a.curves[ch::kStandard] = line(30);
  a.curves[ch::kAlpha] = line(60);
  std::vector<uint8_t> bytes(8192);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(a.writeStream(out), 0);
  SCurves b(context);
  b.parametersChanged(true);
  qxartkit::PMemory in;
  in.attach(bytes.data(), out.position());
  ASSERT_EQ(b.readStream(in), 0);
  EXPECT_EQ(in.position(), out.position());
  EXPECT_TRUE(tintwell::sameCurvesParams(a, b));

  // An older writer's stream ends after the five process curves: alpha stays.
  SCurves old(context);
  old.parametersChanged(true);
  old.curves[ch::kComposite] = line(90);
  qxartkit::PMemory full;
  full.attach(bytes.data(), bytes.size());
  ASSERT_EQ(old.writeStream(full), 0);
  const size_t alphPart = 4 + 4 + 2 + 4 * 2;  // "Alph", header, one 2-point curve
  SCurves c(context);
  c.parametersChanged(true);
  c.curves[ch::kAlpha] = line(7);
  qxartkit::PMemory shorter;
  shorter.attach(bytes.data(), full.position() - alphPart);
  ASSERT_EQ(c.readStream(shorter), 0);
  EXPECT_EQ(c.curves[ch::kComposite], line(90));
  EXPECT_EQ(c.curves[ch::kAlpha], line(7));
}

TEST_F(CurvesTest, ActionParametersRoundTrip) {
  SCurves a(context);
  a.parametersChanged(true);
  a.curves[ch::kFirstProcess + 2] = line(40);
  HostActionParamValue value = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
  ASSERT_EQ(a.writeActionParams(value), 0);
  const char* name = nullptr;
  int32_t mode = -1;
  ASSERT_EQ(sAIActionManager->GetEnumerated(value, hostActionCode("mode"), &name, &mode), 0);
  EXPECT_EQ(mode, 1);
  EXPECT_STREQ(name, "Curves");
  uint32_t type = 0;
  sAIActionManager->GetValueType(value, hostActionCode("Maps"), &type);
  EXPECT_EQ(type, 0u);
  SCurves b(context);
  b.parametersChanged(true);
  ASSERT_EQ(b.readActionParams(value), 0);
  EXPECT_TRUE(tintwell::sameCurvesParams(a, b));
  sAIActionManager->DeleteActionParamValue(value);
}

TEST_F(CurvesTest, ActionCurveBlockHoldingFewerPointsThanItClaimsIsAnError) {
  // A recorded step whose curve block claims five points and holds two answers 'INVD',
  // so that its replay is refused and not run as a straight line.
  SCurves a(context);
  a.parametersChanged(true);
  HostActionParamValue value = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
  ASSERT_EQ(a.writeActionParams(value), 0);
  const std::vector<uint8_t> crvs = be16({4, 1, 5, 0, 0, 200, 255});
  ASSERT_EQ(sAIActionManager->SetRawData(value, hostActionCode("Crvs"),
                                         static_cast<uint32_t>(crvs.size()), crvs.data()),
            0);
  SCurves b(context);
  b.parametersChanged(true);
  EXPECT_EQ(b.readActionParams(value), qxadjust::code::kInvalid);
  sAIActionManager->DeleteActionParamValue(value);
}

TEST_F(CurvesTest, SettingsFilesByModeChannelAndExtension) {
  SCurves a(context);
  a.parametersChanged(true);
  a.curves[ch::kAlpha].count = 3;
  a.curves[ch::kAlpha].points = {{{0, 0}, {100, 50}, {255, 255}}};
  a.fileChannel = ch::kAlpha;
  std::vector<uint8_t> bytes(4096);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  ASSERT_EQ(a.writeSettingsFile(out, nullptr), 0);
  EXPECT_EQ(out.position(), 2u + 2 + 2 + 4 * 3);
  // A map file saved under the proposed lower-case name reads as maps.
  std::vector<uint8_t> map(256 * 5);
  for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<uint8_t>(255 - i % 256);
  SCurves b(context);
  b.parametersChanged(true);
  qxartkit::PMemory in;
  in.attach(map.data(), map.size());
  ASSERT_EQ(b.readSettingsFile(in, "amp"), 0);
  EXPECT_EQ(b.mode, 0);
  EXPECT_EQ(b.maps[ch::kComposite][0], 255);
  EXPECT_EQ(b.maps[5][255], 0);
  // A damaged curve file leaves the mode as it was.
  qxartkit::PMemory bad;
  bad.attach(map.data(), 3);
  EXPECT_EQ(b.readSettingsFile(bad, "ACV"), qxadjust::code::kInvalid);
  EXPECT_EQ(b.mode, 0);
  // Save offers the current mode's kind, Load both, curves first.
  struct Filter {
    int32_t mode;
    bool loading;
    const char* text;
  };
  for (const Filter& f :
       {Filter{0, false, "Map Settings (*.AMP):*.AMP:"}, Filter{1, false, "Curves (*.ACV):*.ACV:"},
        Filter{0, true, "Curves (*.ACV):*.ACV:Map Settings (*.AMP):*.AMP:"},
        Filter{1, true, "Curves (*.ACV):*.ACV:Map Settings (*.AMP):*.AMP:"}}) {
    b.mode = f.mode;
    std::string filter = "Earlier:*.X:";
    b.getSettingsFileFilter(filter, f.loading);
    EXPECT_EQ(filter, std::string("Earlier:*.X:") + f.text) << f.mode << f.loading;
  }
}

}  // namespace
