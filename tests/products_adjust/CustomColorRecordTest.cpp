// The colour record against a document's custom colours: filled from colours and paints,
// found and linked again by name, made anew, tints brought to process colours, and the
// rich-black target kept linked by validation and made before a run. Values are checked
// against the definitions and the closed forms of grey and tints.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "AdjustFixture.h"
#include "HostColors.h"
#include "TestAdjuster.h"
#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/TextHelpers.h"
#include "TempFolder.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/SwatchLibraries.h"

namespace {

using qxadjust::AdjustmentColorRecord;
using qxadjust::DocumentColorModel;
namespace flag = qxadjust::colorflag;

class CustomColorRecord : public adjusttest::AdjustTest {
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
    return {
        {HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
         hostSuiteSlot(&sAICustomColor)},
        {HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
         hostSuiteSlot(&sAIColorConversion)},
    };
  }
  static HostCustomColorHandle make(const std::u16string& name, HostCustomColor d) {
    HostCustomColorHandle h = nullptr;
    pluginbase::HostString n = pluginbase::HostString::fromUTF16(name.c_str());
    EXPECT_EQ(sAICustomColor->NewCustomColor(&d, n.get(), &h), 0);
    return h;
  }
  static AdjustmentColorRecord named(const std::u16string& name, uint16_t flags, HostColor color) {
    AdjustmentColorRecord r;
    r.flags = flags;
    r.color = color;
    std::copy(name.begin(), name.end(), r.name);
    return r;
  }
};

constexpr HostCustomColor kGoldSpot{
    hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 0.2, 0.8, 0.1}};

TEST_F(CustomColorRecord, FilledFromADocumentColourByItsDefinition) {
  // The sRGB of Lab L* with a = b = 0 (D50 white maps to white): Y = ((L + 16) / 116)^3,
  // then the sRGB curve.
  const double y = std::pow((50.0 + 16.0) / 116.0, 3.0);
  const double grey50 = 1.055 * std::pow(y, 1 / 2.4) - 0.055;
  struct Case {
    HostCustomColor definition;
    int32_t kind;
    double values[4];
    uint16_t flags;
  } cases[] = {
      {kGoldSpot, colorkind::kFour, {0, 0.2, 0.8, 0.1}, 0x0011},
      {{hostpaint::kCustomThreeColor, 0, {0.3, 0.6, 0.9, 0}},
       colorkind::kThree,
       {0.3, 0.6, 0.9},
       0x0010},
      {{hostpaint::kCustomFourColor,
        hostpaint::kSpotColor | hostpaint::kRegistrationColor,
        {1, 1, 1, 1}},
       colorkind::kFour,
       {1, 1, 1, 1},
       0x0013},
      {{hostpaint::kCustomLab, 0, {50, 0, 0, 0}},
       colorkind::kThree,
       {grey50, grey50, grey50},
       0x0010},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    HostCustomColorHandle h = make(u"Colour " + std::u16string(1, u'A' + n++), c.definition);
    AdjustmentColorRecord r;
    r.flags = 0x3004;  // the owner's bits stay, the other bits go
    qxadjust::customColorToAdjustmentColorRecord(r, h);
    EXPECT_EQ(r.customColor, h);
    EXPECT_EQ(r.color.kind, c.kind);
    EXPECT_EQ(r.flags, 0x3000 | c.flags);
    const double tolerance = c.definition.kind == hostpaint::kCustomLab ? 3e-3 : 0;
    const double* v = reinterpret_cast<const double*>(&r.color.c);
    for (int i = 0; i < (c.kind == colorkind::kFour ? 4 : 3); ++i)
      EXPECT_NEAR(v[i], c.values[i], tolerance) << i;
    EXPECT_EQ(r.name[0], 0);  // the name is another operation's
  }
}

TEST_F(CustomColorRecord, NamesAreCutTo63UnitsAndAMissingColourIsNone) {
  const std::u16string longName(70, u'x');
  HostCustomColorHandle h = make(longName, kGoldSpot);
  AdjustmentColorRecord r;
  ASSERT_TRUE(qxadjust::customColorRecordWithName(r, h));
  EXPECT_EQ(std::u16string(r.name), longName.substr(0, 63));

  HostColor found{};
  ASSERT_TRUE(qxadjust::findCustomColorByName(longName.c_str(), found));
  EXPECT_EQ(found.kind, colorkind::kCustom);
  EXPECT_EQ(found.c.custom.color, h);
  EXPECT_EQ(found.c.custom.tint, 0.0);
  EXPECT_FALSE(qxadjust::findCustomColorByName(u"Nowhere", found));
  EXPECT_EQ(found.kind, colorkind::kNone);
}

TEST_F(CustomColorRecord, FilledFromPaints) {
  HostCustomColorHandle gold = make(u"Gold", kGoldSpot);
  struct Case {
    HostColor paint;
    DocumentColorModel model;
    HostColor want;
  } cases[] = {
      // Grey by its closed forms; a paint of the document's kind copied.
      {adjusttest::gray(0.25), DocumentColorModel::Cmyk, adjusttest::cmyk(0, 0, 0, 0.25)},
      {adjusttest::gray(0.25), DocumentColorModel::Rgb, adjusttest::rgb(0.75, 0.75, 0.75)},
      {adjusttest::rgb(0.1, 0.2, 0.3), DocumentColorModel::Rgb, adjusttest::rgb(0.1, 0.2, 0.3)},
      {adjusttest::cmyk(0.1, 0.2, 0.3, 0.4), DocumentColorModel::Gray,
       adjusttest::cmyk(0.1, 0.2, 0.3, 0.4)},
      {HostColor{colorkind::kNone, {}}, DocumentColorModel::Cmyk, HostColor{colorkind::kNone, {}}},
  };
  for (const Case& c : cases) {
    AdjustmentColorRecord r = named(u"Old", 0x3013, adjusttest::rgb(1, 1, 1));
    r.customColor = gold;
    qxadjust::colorRecordFromPaint(r, c.paint, c.model);
    AdjustmentColorRecord want;
    want.color = c.want;
    EXPECT_TRUE(qxadjust::colorRecordsEqual(r, want)) << c.paint.kind << " " << c.want.kind;
    EXPECT_EQ(r.customColor, nullptr);
    EXPECT_EQ(r.flags, 0x3000);
    EXPECT_EQ(std::u16string(r.name), u"Old");
  }
  // A custom paint: its colour and name, the tint not looked at.
  HostColor paint{colorkind::kCustom, {}};
  paint.c.custom = {gold, 0.5};
  AdjustmentColorRecord r;
  qxadjust::colorRecordFromPaint(r, paint, DocumentColorModel::Rgb);
  EXPECT_EQ(r.customColor, gold);
  EXPECT_EQ(r.color.kind, colorkind::kFour);
  EXPECT_EQ(r.color.c.four.yellow, 0.8);
  EXPECT_EQ(std::u16string(r.name), u"Gold");
}

TEST_F(CustomColorRecord, ANameOnlyRecordIsLinkedAgainOrMadeAnew) {
  // Not linked again: no named-colour flag, an empty name, no such colour.
  AdjustmentColorRecord plain = named(u"Gold", 0, adjusttest::cmyk(0, 0, 0, 1));
  AdjustmentColorRecord empty = named(u"", flag::kNamedCustom, adjusttest::cmyk(0, 0, 0, 1));
  AdjustmentColorRecord absent = named(u"Gold", flag::kNamedCustom, adjusttest::cmyk(0, 0, 0, 1));
  for (AdjustmentColorRecord* r : {&plain, &empty, &absent}) r->resolveSpotReference();
  for (AdjustmentColorRecord* r : {&plain, &empty, &absent}) EXPECT_EQ(r->customColor, nullptr);

  // Made: the record's values, spot bit and name; then found by that name.
  AdjustmentColorRecord spot =
      named(u"Gold", flag::kNamedCustom | flag::kSpot | 0x1000, adjusttest::cmyk(0, 0.2, 0.8, 0.1));
  spot.createCustomColor();
  ASSERT_NE(spot.customColor, nullptr);
  HostCustomColor d{};
  ASSERT_EQ(sAICustomColor->GetCustomColor(spot.customColor, &d), 0);
  EXPECT_EQ(d.kind, hostpaint::kCustomFourColor);
  EXPECT_EQ(d.flags, hostpaint::kSpotColor);
  EXPECT_EQ(d.c[1], 0.2);
  EXPECT_EQ(d.c[2], 0.8);
  const HostCustomColorHandle made = spot.customColor;
  spot.createCustomColor();  // linked: nothing more is made
  EXPECT_EQ(spot.customColor, made);

  absent.resolveSpotReference();
  EXPECT_EQ(absent.customColor, made);
  EXPECT_EQ(absent.color.c.four.magenta, 0.2);  // refilled from the document's colour
  EXPECT_EQ(absent.flags, flag::kNamedCustom | flag::kSpot);

  // An RGB record makes a three-colour definition; kind none makes nothing.
  AdjustmentColorRecord light = named(u"Sky", flag::kNamedCustom, adjusttest::rgb(0.2, 0.4, 0.9));
  light.createCustomColor();
  ASSERT_EQ(sAICustomColor->GetCustomColor(light.customColor, &d), 0);
  EXPECT_EQ(d.kind, hostpaint::kCustomThreeColor);
  EXPECT_EQ(d.c[2], 0.9);
  AdjustmentColorRecord none = named(u"Void", flag::kNamedCustom, HostColor{colorkind::kNone, {}});
  none.createCustomColor();
  EXPECT_EQ(none.customColor, nullptr);
}

TEST_F(CustomColorRecord, TintsBecomeProcessColoursOfTheDocument) {
  HostColor c{};
  // Strength 1 - tint: CMYK inks scale, RGB moves from white.
  ASSERT_TRUE(qxadjust::tintColorToProcess(kGoldSpot, 0.25, c, DocumentColorModel::Cmyk));
  EXPECT_EQ(c.kind, colorkind::kFour);
  EXPECT_DOUBLE_EQ(c.c.four.magenta, 0.2 * 0.75);
  EXPECT_DOUBLE_EQ(c.c.four.yellow, 0.8 * 0.75);
  const HostCustomColor sky{hostpaint::kCustomThreeColor, 0, {0.2, 0.4, 1.0, 0}};
  ASSERT_TRUE(qxadjust::tintColorToProcess(sky, 0.5, c, DocumentColorModel::Rgb));
  EXPECT_EQ(c.kind, colorkind::kThree);
  EXPECT_DOUBLE_EQ(c.c.three.red, 0.6);
  EXPECT_DOUBLE_EQ(c.c.three.green, 0.7);
  EXPECT_DOUBLE_EQ(c.c.three.blue, 1.0);
  // A CMYK colour at tint 1 is paper: white in an RGB document.
  ASSERT_TRUE(qxadjust::tintColorToProcess(kGoldSpot, 1.0, c, DocumentColorModel::Rgb));
  EXPECT_EQ(c.kind, colorkind::kThree);
  EXPECT_NEAR(c.c.three.red, 1.0, 2e-3);
  EXPECT_NEAR(c.c.three.blue, 1.0, 2e-3);
  EXPECT_FALSE(qxadjust::tintColorToProcess({hostpaint::kCustomLab, 0, {50, 0, 0, 0}}, 0, c,
                                            DocumentColorModel::Rgb));
}

TEST_F(CustomColorRecord, ValidationKeepsTheRichBlackTargetLinked) {
  HostCustomColorHandle first = make(u"Deep", kGoldSpot);
  qxadjust::CommonAdjustmentOptions options;
  AdjustmentColorRecord& target = options.convertRichBlackColor;
  ASSERT_TRUE(qxadjust::customColorRecordWithName(target, first));
  // The document's colour changes: the linked record follows it.
  HostCustomColor changed = kGoldSpot;
  changed.c[3] = 0.9;
  ASSERT_EQ(sAICustomColor->SetCustomColor(first, &changed), 0);
  qxadjust::validateCommonOptions(options);
  EXPECT_EQ(target.color.c.four.black, 0.9);
  // The colour is deleted and another of its name made: the old link is dropped and the
  // record found again by name.
  ASSERT_EQ(sAICustomColor->DeleteCustomColor(first), 0);
  HostCustomColorHandle second =
      make(u"Deep", {hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0.5, 0.5, 0.5, 0.5}});
  qxadjust::validateCommonOptions(options);
  EXPECT_EQ(target.customColor, second);
  EXPECT_EQ(target.color.c.four.cyan, 0.5);
}

TEST_F(CustomColorRecord, ARunMakesTheNamedRichBlackTargetFirst) {
  qxadjust::AdjustContext context;
  adjusttest::TestAdjuster adjuster{context};
  adjuster.options.convertRichBlack = 1;
  adjuster.options.convertRichBlackColor =
      named(u"Rich", flag::kNamedCustom | flag::kSpot, adjusttest::cmyk(0.6, 0.4, 0.4, 1));
  context.run.adjusterDialogRunning = 1;  // a dialog's preview makes nothing
  adjuster.beginGo();
  EXPECT_EQ(adjuster.options.convertRichBlackColor.customColor, nullptr);
  context.run.adjusterDialogRunning = 0;
  adjuster.beginGo();
  HostColor found{};
  ASSERT_TRUE(qxadjust::findCustomColorByName(u"Rich", found));
  EXPECT_EQ(adjuster.options.convertRichBlackColor.customColor, found.c.custom.color);
}

}  // namespace

namespace {

// A name the document lacks is looked up in the open swatch libraries: a swatch's colour
// first, then the libraries' named colours by their definitions.
TEST_F(CustomColorRecord, NamesTheDocumentLacksAreFoundInSwatchLibraries) {
  namespace qc = qxhost::color;
  const std::vector<HostSuiteRow> swatchRows = {
      {HostSwatchLibrariesSuite::kName, HostSwatchLibrariesSuite::kVersion,
       hostSuiteSlot(&sAdjustSwatchLibraries)},
      {HostSwatchListSuite::kName, HostSwatchListSuite::kVersion,
       hostSuiteSlot(&sAdjustSwatchList)},
  };
  ASSERT_EQ(acquireSuiteRows(gBasicSuite, swatchRows), 0);
  // The library's drawing: swatches Leaf (RGB) and Signal40 (a spot at tint 0.6); colours
  // Signal, Ocean (RGB) and Night (Lab) of its own.
  qxtest::TempFolder folder("adjust-library");
  qxhost::doc::Model& m = qxhost::doc::Model::current();
  qc::Resources& res = qc::Resources::current();
  const qxhost::doc::DocRef work = m.currentDocument();
  const qxhost::doc::DocRef d = m.newDocument("inks", {0, 100, 100, 0});
  auto colour = [&](const char* name, qc::CustomColor::Kind kind, std::array<double, 4> c,
                    uint32_t flags) {
    qc::CustomColor def;
    def.kind = kind;
    std::copy(c.begin(), c.end(), def.c);
    def.flags = flags;
    qc::CustomColorRef ref;
    EXPECT_EQ(res.newCustomColor(d, name, def, ref), 0);
    return ref;
  };
  const qc::CustomColorRef signal =
      colour("Signal", qc::CustomColor::Kind::CMYK, {0, 1, 0.5, 0}, qc::CustomColor::kSpot);
  colour("Ocean", qc::CustomColor::Kind::RGB, {0.1, 0.3, 0.6, 0}, 0);
  colour("Night", qc::CustomColor::Kind::Lab, {20, 5, -30, 0}, 0);
  auto swatch = [&](const char* name, const HostColor& c) {
    qc::SwatchRef s;
    ASSERT_EQ(res.insertSwatch(d, -1, s), 0);
    ASSERT_EQ(res.setSwatchName(s, name), 0);
    ASSERT_EQ(res.setSwatchColor(s, c), 0);
  };
  swatch("Leaf", adjusttest::rgb(0.2, 0.6, 0.2));
  HostColor tinted{colorkind::kCustom, {}};
  tinted.c.custom = {qc::handleOf<HostCustomColorHandle>(signal), 0.6};
  swatch("Signal40", tinted);
  std::string error;
  const auto file = folder.path() / "inks.svg";
  ASSERT_TRUE(qxhost::doc::saveSvg(m, d, file, error)) << error;
  ASSERT_EQ(m.closeDocument(d), 0);
  ASSERT_EQ(m.setCurrentDocument(work), 0);
  ASSERT_TRUE(qc::openSwatchLibrary(m, file, error)) << error;

  struct Case {
    const char16_t* name;
    bool found;
    int32_t kind;
    std::array<double, 4> values;
  } cases[] = {
      {u"Leaf", true, colorkind::kThree, {0.2, 0.6, 0.2, 0}},
      {u"Signal40", true, colorkind::kFour, {0, 0.4, 0.2, 0}},  // at strength 0.4
      {u"Signal", true, colorkind::kFour, {0, 1, 0.5, 0}},  // a named colour, no swatch
      {u"Ocean", true, colorkind::kThree, {0.1, 0.3, 0.6, 0}},
      {u"Night", true, colorkind::kNone, {}},  // Lab: found, but no process colour
      {u"Nowhere", false, colorkind::kNone, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    HostColor found = adjusttest::gray(0.5);
    EXPECT_EQ(qxadjust::findCustomColorByName(c.name, found), c.found);
    ASSERT_EQ(found.kind, c.kind);
    if (c.kind == colorkind::kFour) {
      EXPECT_NEAR(found.c.four.cyan, c.values[0], 1e-12);
      EXPECT_NEAR(found.c.four.magenta, c.values[1], 1e-12);
      EXPECT_NEAR(found.c.four.yellow, c.values[2], 1e-12);
      EXPECT_NEAR(found.c.four.black, c.values[3], 1e-12);
    } else if (c.kind == colorkind::kThree) {
      EXPECT_EQ(found.c.three.red, c.values[0]);
      EXPECT_EQ(found.c.three.green, c.values[1]);
      EXPECT_EQ(found.c.three.blue, c.values[2]);
    }
  }

  // The document's own colour of the name comes first.
  const HostCustomColorHandle leaf = make(u"Leaf", kGoldSpot);
  HostColor found{};
  ASSERT_TRUE(qxadjust::findCustomColorByName(u"Leaf", found));
  EXPECT_EQ(found.kind, colorkind::kCustom);
  EXPECT_EQ(found.c.custom.color, leaf);

  // A record known by name takes a library's colour; name, flags and link stay.
  AdjustmentColorRecord ocean = named(u"Ocean", flag::kNamedCustom, adjusttest::cmyk(0, 0, 0, 1));
  ocean.resolveSpotReference();
  EXPECT_EQ(ocean.customColor, nullptr);
  EXPECT_EQ(ocean.flags, flag::kNamedCustom);
  ASSERT_EQ(ocean.color.kind, colorkind::kThree);
  EXPECT_EQ(ocean.color.c.three.blue, 0.6);
  EXPECT_EQ(std::u16string(ocean.name), u"Ocean");

  qc::closeSwatchLibraries();
  releaseSuiteRows(gBasicSuite, swatchRows);
}

}  // namespace
