// Halftone's settings text: the factory lines, the reader's cases (older keys, numbers,
// curves, colours, separations), the dictionary round trip and the blend step.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "AdjustFixture.h"
#include "HostLog.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjusterNames.h"
#include "products/shared/artkit/Outlines.h"
#include "tintwell/halftone/HalftoneSettings.h"

namespace {

using tintwell::DocumentColorModel;
using tintwell::HalftoneParameters;
using tintwell::HalftoneSeparation;

class HalftoneSettingsTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, extraRows()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    releaseSuiteRows(gBasicSuite, extraRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> extraRows() {
    return {
        {HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
         hostSuiteSlot(&sAICustomColor)},
        {HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
         hostSuiteSlot(&sAIColorConversion)},
        {HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
         hostSuiteSlot(&sAICharacterEncoding)},
        {HostSymbolSuite::kName, HostSymbolSuite::kVersion, hostSuiteSlot(&qxartkit::sAISymbol)}};
  }
  static HostCustomColorHandle spot(const std::u16string& name) {
    HostCustomColor d{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 0.5, 1, 0}};
    HostCustomColorHandle h = nullptr;
    pluginbase::HostString n = pluginbase::HostString::fromUTF16(name.c_str());
    EXPECT_EQ(sAICustomColor->NewCustomColor(&d, n.get(), &h), 0);
    return h;
  }
  static HalftoneParameters factory(DocumentColorModel model = DocumentColorModel::Cmyk) {
    HalftoneParameters p;
    tintwell::resetHalftoneParameters(p, model, true, false);
    return p;
  }
  static std::string text(const HalftoneParameters& p) {
    qxartkit::PMemory count;
    count.attach(nullptr, UINT64_MAX);
    EXPECT_EQ(tintwell::writeHalftoneSettings(p, count), 0);
    std::string bytes(static_cast<size_t>(count.position()), '\0');
    qxartkit::PMemory out;
    out.attach(bytes.data(), bytes.size());
    EXPECT_EQ(tintwell::writeHalftoneSettings(p, out), 0);
    return bytes;
  }
  static void read(HalftoneParameters& p, std::string t,
                   DocumentColorModel model = DocumentColorModel::Cmyk) {
    qxartkit::PMemory in;
    in.attach(t.data(), t.size());
    EXPECT_EQ(tintwell::readHalftoneSettings(p, in, model), 0);
  }
  static std::vector<std::string> lines(const std::string& t) {
    std::vector<std::string> out;
    std::istringstream in(t);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  static std::vector<std::u16string> names(const HalftoneParameters& p) {
    std::vector<std::u16string> out;
    for (const auto& s : p.separations) out.push_back(s.name);
    return out;
  }
  qxadjust::AdjustContext context;
};

TEST_F(HalftoneSettingsTest, FactoryTextLineByLine) {
  const std::vector<std::string> got = lines(text(factory()));
  ASSERT_EQ(got.size(), 29u);
  // Black CMYK: 64 zero name units, the flags and kind words, then 0, 0, 0 and 1.0f.
  const std::string& color = got[18];
  ASSERT_EQ(color.rfind("dot color: ", 0), 0u);
  const std::string hex = color.substr(11);
  ASSERT_EQ(hex.size(), 2 * 148u);
  EXPECT_EQ(hex.substr(0, 256), std::string(256, '0'));
  EXPECT_EQ(hex.substr(264), std::string(24, '0') + "3F800000");
  const std::vector<std::string> expected = {"type: 0",
                                             "pattern: 0",
                                             "method: 0",
                                             "DPI: 12.000000",
                                             "global angle: 0.000000",
                                             "global origin x: 0.000000",
                                             "global origin y: 0.000000",
                                             "alignment h: 0",
                                             "alignment v: 0",
                                             "relative: 1",
                                             "dot type v2: 0",
                                             "dot scale width: 1.000000",
                                             "dot scale height: 1.000000",
                                             "dot tint adjustment: 3",
                                             "dot angle: 0.000000",
                                             "dot angle relative: 0",
                                             "dot blend: 0",
                                             "symbol colorize: 0",
                                             color,
                                             "dot gain curve linear: 0",
                                             "dot gain curve: 00020000000000FF00FF",
                                             "undercoat: 0",
                                             "clip to object: 0",
                                             "new algorithm: 1",
                                             "except edges: 1",
                                             "include variants: 0",
                                             "variant mode: 0",
                                             "dot roundness: 100",
                                             "dot roundness detail: 0"};
  EXPECT_EQ(got, expected);
  // The legacy preference gives the older placement.
  HalftoneParameters legacy;
  tintwell::resetHalftoneParameters(legacy, DocumentColorModel::Cmyk, true, true);
  EXPECT_EQ(legacy.newAlgorithm, 0);
}

TEST_F(HalftoneSettingsTest, FactorySeparationsByModel) {
  const HalftoneParameters cmyk = factory();
  EXPECT_EQ(names(cmyk), (std::vector<std::u16string>{u"Cyan", u"Magenta", u"Yellow", u"Black"}));
  const double cmykAngles[] = {71.5651, 18.4349, 0, 45};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(cmyk.separations[i].ink, i + 1);
    EXPECT_EQ(cmyk.separations[i].angle, cmykAngles[i]);
    EXPECT_TRUE(cmyk.separations[i].active());
  }
  const HalftoneParameters rgb = factory(DocumentColorModel::Rgb);
  EXPECT_EQ(names(rgb), (std::vector<std::u16string>{u"Red", u"Green", u"Blue"}));
  EXPECT_EQ(rgb.separations[2].angle, 45);
  EXPECT_EQ(rgb.dotColor.color.kind, colorkind::kThree);
  EXPECT_EQ(rgb.undercoatColor.color.c.three.red, 1);
  // Separated text: a sub-record per ink, the sample-tint line after the type.
  HalftoneParameters sep = cmyk;
  sep.type = 1;
  sep.separations[1].offsetX = 2.5;
  const std::vector<std::string> got = lines(text(sep));
  EXPECT_EQ(got[1], "sample tint: 0");
  const auto at = std::find(got.begin(), got.end(), "separation: Magenta");
  ASSERT_NE(at, got.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 7),
            (std::vector<std::string>{"separation: Magenta", "\tactive: 1", "\tangle: 18.434900",
                                      "\torigin x: 0.000000", "\torigin y: 0.000000",
                                      "\toffset x: 2.500000", "\toffset y: 0.000000"}));
  EXPECT_EQ(std::count_if(got.begin(), got.end(),
                          [](const std::string& l) { return l.rfind("dot color", 0) == 0; }),
            0);
}

TEST_F(HalftoneSettingsTest, ReaderCases) {
  struct Case {
    const char* text;
    int32_t HalftoneParameters::*member;
    int32_t expected;
  };
  // Older numbering of "dot type" (the later of two keys wins), booleans, method limits
  // by pattern, keys outside the table, a colon-less line glued to the next key.
  const Case cases[] = {
      {"dot type: 1\n", &HalftoneParameters::dotType, 2},
      {"dot type: 0\n", &HalftoneParameters::dotType, 0},
      {"dot type: 7\n", &HalftoneParameters::dotType, 0},
      {"dot type: 3\n", &HalftoneParameters::dotType, 4},
      {"dot type v2: 1\n", &HalftoneParameters::dotType, 1},
      {"dot type v2: 1\ndot type: 2\n", &HalftoneParameters::dotType, 3},
      {"undercoat: 7\n", &HalftoneParameters::undercoat, 1},
      {"pattern: 0\nmethod: 6\n", &HalftoneParameters::method, 1},
      {"pattern: 2\nmethod: 1\n", &HalftoneParameters::method, 5},
      {"DPI2: 5\nfoo: bar\ntype: 2\n", &HalftoneParameters::type, 2},
      {"relative 0\ntype: 2\n", &HalftoneParameters::type, 0},
      {"type: 1.9\n", &HalftoneParameters::type, 1},
      {"new algorithm: 1\nexcept edges: 0\n", &HalftoneParameters::exceptEdges, 0},
      {"type: 2\n", &HalftoneParameters::newAlgorithm, 0},
      {"type: 2\n", &HalftoneParameters::exceptEdges, 1},
      {"new algorithm: 1\n", &HalftoneParameters::newAlgorithm, 1},
  };
  for (const Case& c : cases) {
    HalftoneParameters p = factory();
    p.exceptEdges = 0;
    read(p, c.text);
    tintwell::validateHalftoneParameters(p, DocumentColorModel::Cmyk);
    EXPECT_EQ(p.*(c.member), c.expected) << c.text;
  }
  struct RealCase {
    const char* text;
    double expected;
  };
  const RealCase dpis[] = {{"DPI: 0.001\n", 0.01}, {"DPI: 900\n", 600},   {"DPI: 12 \n", 33},
                           {"DPI:\n", 0.01},       {"DPI: 7.25\n", 7.25}, {"DPI: nan\n", 33}};
  for (const RealCase& c : dpis) {
    HalftoneParameters p = factory();
    p.dpi = 33;
    read(p, c.text);
    tintwell::validateHalftoneParameters(p, DocumentColorModel::Cmyk);
    EXPECT_EQ(p.dpi, c.expected) << c.text;
  }
  // Text values keep their trailing blank.
  HalftoneParameters p = factory();
  read(p, "characters: Alphabet SOUP \n");
  EXPECT_EQ(p.characters, u"Alphabet SOUP ");
  // A text read and written again in FM loses its global angle line, not the value.
  p = factory();
  read(p, "pattern: 1\nglobal angle: 30\n");
  EXPECT_EQ(p.globalAngle, 30);
  const std::string again = text(p);
  EXPECT_EQ(again.find("global angle"), std::string::npos);
}

// A settings file must hold at least one line of a known key: one that holds none (another
// kind of file, an empty one) answers "INVD" and changes nothing, not even the algorithm
// that a text without its key would fall back to; one known line among unknown ones reads.
TEST_F(HalftoneSettingsTest, AFileWithoutAKnownLineIsRefusedWhole) {
  struct Case {
    std::string text;
    int32_t result;
  };
  for (const Case& c :
       {Case{std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), qxadjust::code::kInvalid},
        Case{"", qxadjust::code::kInvalid},
        Case{"colour: red\nsize: 3\n", qxadjust::code::kInvalid},
        Case{"colour: red\nDPI: 40\n", 0}}) {
    HalftoneParameters p = factory();
    p.dpi = 33;
    std::string bytes = c.text;
    qxartkit::PMemory in;
    in.attach(bytes.data(), bytes.size());
    EXPECT_EQ(tintwell::readHalftoneSettingsFile(p, in, DocumentColorModel::Cmyk), c.result)
        << c.text;
    EXPECT_EQ(p.dpi, c.result == 0 ? 40 : 33) << c.text;
    EXPECT_EQ(p.newAlgorithm, c.result == 0 ? 0 : 1) << c.text;
  }
}

TEST_F(HalftoneSettingsTest, CurvesAndColours) {
  HalftoneParameters p = factory();
  read(p, "dot gain curve: 0001\n");
  EXPECT_EQ(p.dotGainCurve, tintwell::CurveRecord::identity());
  // 20 points announced, 20 given: the first 16 are kept.
  std::string curve = "dot gain curve: 0014";
  char pair[16];
  for (int i = 0; i < 20; ++i) {
    std::snprintf(pair, sizeof pair, "%04X%04X", i * 12, 255 - i * 12);
    curve += pair;
  }
  read(p, curve + "\n");
  ASSERT_EQ(p.dotGainCurve.count, 16);
  EXPECT_EQ(p.dotGainCurve.points[15][0], 180);
  EXPECT_EQ(p.dotGainCurve.points[15][1], 75);
  read(p, "dot gain curve: 00010080\n");
  EXPECT_EQ(p.dotGainCurve.count, 1);
  tintwell::validateHalftoneParameters(p, DocumentColorModel::Cmyk);
  EXPECT_EQ(p.dotGainCurve, tintwell::CurveRecord::identity());

  // A colour of 100 bytes is ignored; the 148-byte form of another record replaces it.
  HalftoneParameters other = factory();
  other.dotColor.color.c.four = {0.25, 0.5, 0.75, 0};
  const std::string full = lines(text(other))[18];
  read(p, "dot color: " + std::string(200, 'A') + "\n");
  EXPECT_EQ(p.dotColor.color.c.four.black, 1);
  read(p, full + "\n");
  EXPECT_EQ(p.dotColor.color.c.four.cyan, 0.25);
  EXPECT_EQ(p.dotColor.color.c.four.black, 0);
}

TEST_F(HalftoneSettingsTest, SeparationLines) {
  struct Case {
    const char* text;
    DocumentColorModel model;
    std::vector<std::u16string> order;
  };
  const Case cases[] = {
      {"separation: Magenta\nseparation: Cyan\n",
       DocumentColorModel::Cmyk,
       {u"Magenta", u"Cyan", u"Yellow", u"Black"}},
      // "Red" names the first process ink of a CMYK document.
      {"separation: Yellow\nseparation: Red\n",
       DocumentColorModel::Cmyk,
       {u"Yellow", u"Cyan", u"Magenta", u"Black"}},
      {"separation: Black\n\tactive: 0\n\tangle: 5\nseparation: Blue\n",
       DocumentColorModel::Rgb,
       {u"Blue", u"Red", u"Green"}},
      {"separation: Nowhere Ink\n\tangle: 9\n",
       DocumentColorModel::Cmyk,
       {u"Cyan", u"Magenta", u"Yellow", u"Black"}},
      {"separation: \n\tangle: 5\nseparation: Black\n",
       DocumentColorModel::Cmyk,
       {u"Black", u"Cyan", u"Magenta", u"Yellow"}},
  };
  for (const Case& c : cases) {
    HalftoneParameters p = factory(c.model);
    read(p, c.text, c.model);
    EXPECT_EQ(names(p), c.order) << c.text;
    for (const auto& s : p.separations) EXPECT_TRUE(s.active() && s.angle != 5 && s.angle != 9);
  }
  // A spot ink of the document joins inactive, and its own lines then apply.
  HostCustomColorHandle gold = spot(u"Gold");
  HalftoneParameters p = factory();
  read(p, "separation: Gold\nseparation: Cyan\n\tactive: 0\n");
  ASSERT_EQ(p.separations.size(), 5u);
  EXPECT_EQ(p.separations[0].name, u"Gold");
  EXPECT_EQ(p.separations[0].ink, reinterpret_cast<uint64_t>(gold));
  EXPECT_FALSE(p.separations[0].active());
  EXPECT_FALSE(p.separations[1].active());
  read(p, "separation: Gold\n\tactive: 1\n\tangle: 15\n\toffset y: -2\n");
  EXPECT_TRUE(p.separations[0].active());
  EXPECT_EQ(p.separations[0].angle, 15);
  EXPECT_EQ(p.separations[0].offsetY, -2);
}

TEST_F(HalftoneSettingsTest, DictionaryRoundTripAndFailedStream) {
  HalftoneParameters p = factory();
  p.type = 1;
  p.pattern = 2;
  p.method = 7;
  p.dpi = 3.5;
  p.dotType = 4;
  p.characters = u"\u00e9t\u00e9 42";
  p.characterFont = "DejaVuSans-Bold";
  p.undercoat = 1;
  p.undercoatColor.color.c.four = {0.1, 0.2, 0.3, 0.4};
  p.dotGainCurve.count = 3;
  p.dotGainCurve.points[2] = {255, 200};
  p.dotGainCurve.points[1] = {100, 60};
  p.separations[3].angle = -12.5;
  p.dotRoundness = 40;
  p.dotRoundnessDetail = 2;
  p.exceptEdges = 0;
  // An origin too long for six decimals in a number token still reads back.
  p.globalOriginX = -3.25e200;
  ASSERT_EQ(tintwell::writeHalftoneDictionary(context, p, dict), 0);
  EXPECT_FALSE(sAIDictionary->IsKnown(dict, key("dotSymbol")));
  HalftoneParameters back = factory();
  ASSERT_EQ(tintwell::readHalftoneDictionary(context, back, dict, DocumentColorModel::Cmyk), 0);
  EXPECT_EQ(text(back), text(p));
  EXPECT_EQ(back.separations, p.separations);
  EXPECT_EQ(back.characters, p.characters);
  EXPECT_EQ(back.undercoatColor.color.c.four.yellow, static_cast<double>(0.3f));
  EXPECT_EQ(back.dotGainCurve, p.dotGainCurve);
  EXPECT_EQ(back.globalOriginX, -3.25e200);

  // A stream too short for the text answers "INVD".
  char small[40];
  qxartkit::PMemory shortStream;
  shortStream.attach(small, sizeof small);
  EXPECT_EQ(tintwell::writeHalftoneSettings(p, shortStream), qxadjust::code::kInvalid);
}

TEST_F(HalftoneSettingsTest, SameParametersByField) {
  const HalftoneParameters base = factory();
  EXPECT_TRUE(tintwell::sameHalftoneParams(base, factory()));
  // One change at a time makes them differ; the symbol and points past the count do not.
  const std::vector<void (*)(HalftoneParameters&)> changes = {
      [](HalftoneParameters& p) { p.dpi = 12.000001; },
      [](HalftoneParameters& p) { p.method = 1; },
      [](HalftoneParameters& p) { p.characters = u"AB"; },
      [](HalftoneParameters& p) { p.separations[2].offsetY = 1; },
      [](HalftoneParameters& p) { p.separations.pop_back(); },
      [](HalftoneParameters& p) { p.dotColor.color.c.four.black = 0.5; },
      [](HalftoneParameters& p) {
        p.dotGainCurve.points[1] = {255, 254};
      },
      [](HalftoneParameters& p) { p.exceptEdges = 0; },
      [](HalftoneParameters& p) { p.dotRoundnessDetail = 2; },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    HalftoneParameters p = factory();
    changes[i](p);
    EXPECT_FALSE(tintwell::sameHalftoneParams(base, p)) << i;
  }
  HalftoneParameters p = factory();
  p.dotSymbol = reinterpret_cast<HostPatternHandle>(&p);
  p.dotGainCurve.points[5] = {9, 9};
  EXPECT_TRUE(tintwell::sameHalftoneParams(base, p));
}

TEST_F(HalftoneSettingsTest, BlendEnds) {
  HalftoneParameters start = factory(), end = factory();
  start.dpi = 10;
  end.dpi = 30;
  start.dotAngle = 0;
  end.dotAngle = 90;
  start.dotScaleWidth = 1;
  end.dotScaleWidth = 3;
  end.dotColor.color.c.four = {1, 0, 0, 0};
  start.method = 1;
  end.method = 0;
  HostDictionaryRef a = nullptr, b = nullptr, out = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&a), 0);
  ASSERT_EQ(sAIDictionary->CreateDictionary(&b), 0);
  ASSERT_EQ(sAIDictionary->CreateDictionary(&out), 0);
  ASSERT_EQ(tintwell::writeHalftoneDictionary(context, start, a), 0);
  ASSERT_EQ(tintwell::writeHalftoneDictionary(context, end, b), 0);
  struct Case {
    double fraction, dpi, angle, scale, cyan, black;
  };
  // Fraction 0 is the end's values, 1 the start's, a quarter three quarters of the way.
  for (const Case c :
       {Case{0, 30, 90, 3, 1, 0}, Case{1, 10, 0, 1, 0, 1}, Case{0.25, 25, 67.5, 2.5, 0.75, 0.25}}) {
    ASSERT_EQ(tintwell::interpolateHalftoneDictionaries(context, a, b, out, c.fraction,
                                                        DocumentColorModel::Cmyk),
              0);
    HalftoneParameters got = factory();
    ASSERT_EQ(tintwell::readHalftoneDictionary(context, got, out, DocumentColorModel::Cmyk), 0);
    EXPECT_NEAR(got.dpi, c.dpi, 1e-6);
    EXPECT_NEAR(got.dotAngle, c.angle, 1e-6);
    EXPECT_NEAR(got.dotScaleWidth, c.scale, 1e-6);
    EXPECT_NEAR(got.dotColor.color.c.four.cyan, c.cyan, 1e-6);
    EXPECT_NEAR(got.dotColor.color.c.four.black, c.black, 1e-6);
    EXPECT_EQ(got.method, 1);  // the start's
  }
  for (HostDictionaryRef d : {a, b, out}) sAICountedObject->Release(d);
}

}  // namespace
