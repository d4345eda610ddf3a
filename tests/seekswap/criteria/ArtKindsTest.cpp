// The art kinds, the shared classifiers and the touch test of art against a rectangle, on
// the headless host's drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "SharedTierSuiteRows.h"
#include "host/SuiteRow.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "seekswap/Seekswap.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/ArtKinds.h"
#include "seekswap/criteria/ArtTouches.h"
#include "seekswap/criteria/SearchArtQueries.h"
#include "seekswap/criteria/SearchColors.h"
#include "plugin_base/TextHelpers.h"
#include "host/PaintSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Text.h"

namespace seekswap {
namespace {

class ArtKindsTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
    openDocument("kinds", 400, 400);
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, rows());
    qxtest::HostSuiteTest::TearDown();
  }
  static std::vector<HostSuiteRow> rows() {
    std::vector<HostSuiteRow> r = qxtest::sharedTierSuiteRows();
    r.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    r.push_back(
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)});
    r.push_back({HostGroupSuite::kName, HostGroupSuite::kVersion, hostSuiteSlot(&sAIGroup)});
    r.push_back({HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
                 hostSuiteSlot(&sAICustomColor)});
    r.push_back({HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
                 hostSuiteSlot(&sAIColorConversion)});
    r.push_back(
        {HostHardSoftSuite::kName, HostHardSoftSuite::kVersion, hostSuiteSlot(&sAIHardSoft)});
    r.push_back({HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion,
                 hostSuiteSlot(&sAIPluginGroup)});
    return r;
  }

  // Plug-in art of the named group (the group is registered once per process).
  HostArtHandle pluginArt(const char* group) {
    HostPluginGroupHandle entry = nullptr;
    int32_t count = 0;
    sAIPluginGroup->CountAIPluginGroups(&count);
    for (int32_t i = 0; i < count && !entry; ++i) {
      HostPluginGroupHandle e = nullptr;
      const char* name = nullptr;
      sAIPluginGroup->GetNthAIPluginGroup(i, &e);
      if (sAIPluginGroup->GetAIPluginGroupName(e, &name) == 0 && std::string(name) == group)
        entry = e;
    }
    if (!entry) EXPECT_EQ(sAIPluginGroup->AddAIPluginGroup(nullptr, group, nullptr, 0, &entry), 0);
    HostArtHandle art = newArt(hostart::kPluginGroup);
    EXPECT_EQ(sAIPluginGroup->UseAIPluginGroup(art, entry), 0);
    return art;
  }
  HostArtHandle guide(HostArtHandle path) {
    sAIPath->SetPathGuide(path, 1);
    return path;
  }
  // A straight guide between two hard (canvas) points, its out handle pulled by `pull`.
  HostArtHandle hardGuide(HostRealPoint a, HostRealPoint b, double pull = 0) {
    HostRealPoint sa{}, sb{};
    sAIHardSoft->SoftenPoint(&a, &sa);
    sAIHardSoft->SoftenPoint(&b, &sb);
    HostArtHandle p = newPathOfSegments({{sa, sa, {sa.h + pull, sa.v}, 1}, {sb, sb, sb, 1}}, false);
    return guide(p);
  }
};

TEST_F(ArtKindsTest, EachArtBelongsToItsKindAndToAny) {
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle path = newSquare(0, 0, 10);
  HostArtHandle compound = newArt(hostart::kCompoundPath);
  newSquare(0, 0, 5, compound);
  HostArtHandle guideCompound = newArt(hostart::kCompoundPath);
  guide(newSquare(0, 0, 5, guideCompound));
  HostArtHandle plainGuide = guide(newSquare(20, 20, 5));
  HostArtHandle blend = pluginArt("Adobe Path Blends");
  HostArtHandle mosaic = pluginArt("BrivelTMPUG");
  HostArtHandle stranger = pluginArt("Some Other Group");
  HostArtHandle raster = newArt(hostart::kRaster);
  HostArtHandle placed = newArt(hostart::kPlaced);
  HostArtHandle symbol = newArt(hostart::kSymbol);
  HostArtHandle text = newArt(12);  // a text frame
  HostArtHandle mesh = newArt(11);
  HostArtHandle livePaint = pluginArt("Adobe Planar Group");
  HostArtHandle envelope = pluginArt("Adobe Deform Plugin");
  HostArtHandle symbolSet = pluginArt("Adobe Symbolism");
  HostArtHandle compoundShape = pluginArt("Pathfinder Suite");
  HostArtHandle girthPrint = pluginArt("BrivelGPPUG");
  HostArtHandle nearName = pluginArt("Adobe Path Blend");  // one byte short of a kind's name
  struct Case {
    const char* what;
    HostArtHandle art;
    int32_t kind;  // the one kind besides any
    int32_t member;
  };
  const Case cases[] = {
      {"group", group, kGroupKind, -1},
      {"path", path, kPathKind, 0},
      {"compound path", compound, kPathKind, 0},
      {"compound path whose first child is a guide", guideCompound, kGuideKind, 1},
      {"guide", plainGuide, kGuideKind, 1},
      {"blend", blend, kBlendKind, 7},
      {"tile mosaic", mosaic, kTileMosaicKind, 12},
      {"plug-in art of another group", stranger, kAnyKind, -1},
      {"raster", raster, kRasterKind, 2},
      {"placed", placed, kLinkedKind, 3},
      {"symbol instance", symbol, kSymbolKind, 4},
      {"text frame", text, kTextKind, 5},
      {"mesh", mesh, kMeshKind, 6},
      {"live paint", livePaint, kLivePaintKind, 8},
      {"envelope", envelope, kEnvelopeKind, 9},
      {"symbol set", symbolSet, kSymbolSetKind, 10},
      {"compound shape", compoundShape, kCompoundShapeKind, 11},
      {"girth print", girthPrint, kGirthPrintKind, 13},
      {"a group name one byte short", nearName, kAnyKind, -1},
  };
  for (const Case& c : cases) {
    for (int32_t kind = 0; kind < kArtKindCount; ++kind) {
      EXPECT_EQ(artIsOfKind(kind, c.art), kind == kAnyKind || kind == c.kind)
          << c.what << ", kind " << kind;
    }
    EXPECT_TRUE(artIsOfKind(99, c.art)) << c.what;
    EXPECT_EQ(classifyMemberKind(c.art), c.member) << c.what;
  }
}

TEST_F(ArtKindsTest, RulerGuidesSpanTheCanvasStraight) {
  struct Case {
    const char* what;
    HostArtHandle art;
    int32_t type;
  };
  const Case cases[] = {
      {"vertical", hardGuide({120, 0}, {120, 16383}), kVerticalRulerGuide},
      {"horizontal", hardGuide({0, 300}, {16383, 300}), kHorizontalRulerGuide},
      {"diagonal", hardGuide({0, 0}, {16383, 16383}), kNonRulerGuide},
      {"a handle pulled out", hardGuide({120, 0}, {120, 16383}, 3), kNonRulerGuide},
      {"ending short of the edge", hardGuide({120, 0}, {120, 16000}), kNonRulerGuide},
      {"drawn the other way", hardGuide({120, 16383}, {120, 0}), kNonRulerGuide},
  };
  for (const Case& c : cases) EXPECT_EQ(guideTypeOf(c.art), c.type) << c.what;
  // The same straight line that is no guide is no ruler guide.
  HostRealPoint a{120, 0}, b{120, 16383}, sa{}, sb{};
  sAIHardSoft->SoftenPoint(&a, &sa);
  sAIHardSoft->SoftenPoint(&b, &sb);
  EXPECT_FALSE(isVerticalRulerGuide(newPath({sa, sb}, false)));
}

void setFilled(HostArtHandle path, bool filled) {
  HostPathStyle style{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(path, &style, &advanced);
  style.fillPaint = filled;
  style.fill.color.kind = filled ? colorkind::kGray : colorkind::kNone;
  sAIPathStyle->SetPathStyle(path, &style);
}

TEST_F(ArtKindsTest, TouchCases) {
  // An open arc from (0, 0) to (100, 0) rising to 75; its chord is the implied fill's edge.
  const auto arc = [&](bool filled) {
    HostArtHandle a = newPathOfSegments(
        {{{0, 0}, {0, 0}, {0, 100}, 1}, {{100, 0}, {100, 100}, {100, 0}, 1}}, false);
    setFilled(a, filled);
    return a;
  };
  HostArtHandle group = newArt(hostart::kGroup);
  newSquare(0, 0, 50, group);
  struct Case {
    const char* what;
    HostArtHandle art;
    HostRealRect rect;  // left, top, right, bottom
    bool touches;
  };
  const Case cases[] = {
      {"a rectangle inside a large shape", newSquare(0, 0, 300), {100, 120, 120, 100}, true},
      {"a filled arc whose chord crosses", arc(true), {40, 5, 60, -5}, true},
      {"the same arc unfilled", arc(false), {40, 5, 60, -5}, false},
      {"the arc's curve through the rectangle", arc(false), {45, 80, 55, 70}, true},
      {"just above the arc's top", arc(false), {45, 80, 55, 75.1}, false},
      {"a diagonal crossing with both anchors outside",
       newPath({{0, 0}, {100, 100}}, false),
       {40, 55, 60, 45},
       true},
      {"a diagonal passing by", newPath({{0, 0}, {100, 100}}, false), {90, 60, 110, 40}, false},
      {"a group answers for itself only", group, {40, 60, 60, 40}, false},
      {"far away", newSquare(0, 0, 10), {200, 220, 220, 200}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(artTouchesRect(c.art, c.rect), c.touches) << c.what;
}

TEST_F(ArtKindsTest, RectanglesLinesGroupsAndClipBounds) {
  // Rectangles turned by 30 degrees about (50, 50): a 20 x 10 one points along its first,
  // longer side; a square, whose first two sides tie, along its second.
  const double a = std::numbers::pi / 6;
  const auto turned = [&](double w, double h) {
    std::vector<HostRealPoint> c;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}}) {
      c.push_back({50 + x * std::cos(a) - y * std::sin(a), 50 + x * std::sin(a) + y * std::cos(a)});
    }
    return c;
  };
  double angle = 0, side = 0;
  ASSERT_TRUE(isRectanglePath(newPath(turned(20, 10), true), angle, side));
  EXPECT_NEAR(angle, a, 1e-12);
  EXPECT_NEAR(side, 20, 1e-12);
  const std::vector<HostRealPoint> corners = turned(10, 10);
  ASSERT_TRUE(isRectanglePath(newPath(corners, true), angle, side));
  EXPECT_NEAR(angle, a + std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(side, 10, 1e-12);
  // A rhombus: equal sides, unequal diagonals.
  EXPECT_FALSE(
      isRectanglePath(newPath({{0, 0}, {10, 0}, {15, 8.66}, {5, 8.66}}, true), angle, side));
  EXPECT_FALSE(isRectanglePath(newPath(corners, false), angle, side));

  double length = 0;
  ASSERT_TRUE(isStraightLinePath(newPath({{0, 0}, {-3, -4}}, false), angle, length));
  EXPECT_EQ(length, 5);
  EXPECT_NEAR(angle, std::atan2(-4.0, -3.0) + 2 * std::numbers::pi, 1e-12);
  EXPECT_FALSE(isStraightLinePath(
      newPathOfSegments({{{0, 0}, {0, 0}, {1, 3}, 1}, {{5, 0}, {5, 0}, {5, 0}, 1}}, false), angle,
      length));
  EXPECT_FALSE(isStraightLinePath(newPath({{2, 2}, {2, 2}}, false), angle, length));

  HostArtHandle paths = newArt(hostart::kGroup);
  newSquare(0, 0, 5, paths);
  HostArtHandle compound = newArt(hostart::kCompoundPath, paths);
  newSquare(10, 0, 5, compound);
  EXPECT_TRUE(isGroupOfPaths(paths));
  HostArtHandle mixed = newArt(hostart::kGroup);
  newSquare(0, 0, 5, mixed);
  newArt(hostart::kPluginGroup, mixed);
  EXPECT_FALSE(isGroupOfPaths(mixed));
  EXPECT_FALSE(isGroupOfPaths(newArt(hostart::kGroup)));
  EXPECT_TRUE(isDescendantOf(paths, pluginbase::artFirstChild(compound)));
  EXPECT_FALSE(isDescendantOf(compound, paths));

  // A clip group whose clipping path is a compound path: its bounds are the compound's.
  HostArtHandle clip = newArt(hostart::kGroup);
  HostArtHandle content = newSquare(0, 0, 100, clip);
  HostArtHandle mask = newArt(hostart::kCompoundPath, clip);
  newSquare(20, 20, 10, mask);
  newSquare(50, 50, 10, mask);
  sAIArt->SetArtUserAttr(mask, hostart::kClipMask, hostart::kClipMask);
  ASSERT_EQ(sAIGroup->SetGroupClipped(clip, 1), 0);
  const HostRealRect own = artBoundsForSearch(clip, false);
  const HostRealRect clipped = artBoundsForSearch(clip, true);
  EXPECT_EQ(clipped.left, 20);
  EXPECT_EQ(clipped.right, 60);
  EXPECT_EQ(own.right, 60) << "the host's bounds of a clip group are its clip paths'";
  const HostRealRect inside = artBoundsForSearch(content, true);
  EXPECT_EQ(inside.left, 20);
  EXPECT_EQ(inside.top, 60);
}

// The colour record against the host's custom colours and conversions.
TEST_F(ArtKindsTest, SearchColorsFromTheHost) {
  const auto custom = [](const char16_t* name, int32_t kind, uint32_t flags,
                         std::array<double, 4> c) {
    HostCustomColor def{kind, flags, {c[0], c[1], c[2], c[3]}};
    HostCustomColorHandle h = nullptr;
    EXPECT_EQ(
        sAICustomColor->NewCustomColor(&def, pluginbase::HostString::fromUTF16(name).get(), &h), 0);
    return h;
  };
  const ColorEnvironment cmyk{'.', false}, rgb{'.', true};
  // A red spot colour at the host's tint 0.25: its record's tint is 0.75, flags 17.
  HostCustomColorHandle red =
      custom(u"Signal Red", hostpaint::kCustomThreeColor, hostpaint::kSpotColor, {1, 0, 0, 0});
  HostColor host{};
  host.kind = colorkind::kCustom;
  host.c.custom = {red, 0.25};
  SearchColor r;
  r.flags = static_cast<int16_t>(0x3000 | colorflag::kRegistration);
  setSearchColorFromHost(r, host, true, cmyk);
  EXPECT_EQ(r.customColor, red);
  EXPECT_EQ(r.tint, 0.75);
  EXPECT_EQ(r.flags, 0x3000 | colorflag::kFromCustom | colorflag::kSpot);
  EXPECT_EQ(std::u16string(r.name.data()), u"Signal Red");
  EXPECT_EQ(r.color.kind, colorkind::kThree);
  // A spot colour keeps its appearance when converted.
  convertSearchColorToRGB(r, rgb);
  EXPECT_EQ(r.color.c.three.green, 0.0);

  // A process custom colour at half strength: 1 - (1 - v) x tint on each channel, in 16 bits.
  HostCustomColorHandle soft = custom(u"Soft", hostpaint::kCustomThreeColor, 0, {1, 0, 0, 0});
  host.c.custom = {soft, 0.5};
  SearchColor s;
  setSearchColorFromHost(s, host, true, cmyk);
  convertSearchColorToRGB(s, rgb);
  EXPECT_EQ(s.customColor, soft);
  EXPECT_EQ(s.color.c.three.red, 1.0);
  EXPECT_EQ(s.color.c.three.green, std::trunc(0.5 * 65535) / 65535);
  EXPECT_EQ(std::u16string(s.name.data()), u"R=255 G=127 B=127");

  // Grey into a CMYK document is black ink alone, into an RGB one 1 - grey on each channel;
  // the carried flag bits stay, the others go.
  HostColor grey{};
  grey.kind = colorkind::kGray;
  grey.c.gray = 0.25;
  SearchColor g;
  g.flags = static_cast<int16_t>(0x1000 | colorflag::kSpot);
  setSearchColorFromHost(g, grey, true, cmyk);
  EXPECT_EQ(g.color.kind, colorkind::kFour);
  EXPECT_EQ(g.color.c.four.black, 0.25);
  EXPECT_EQ(g.flags, 0x1000);
  EXPECT_EQ(std::u16string(g.name.data()), u"C=0 M=0 Y=0 K=25");
  setSearchColorFromHost(g, grey, true, rgb);
  EXPECT_EQ(g.color.kind, colorkind::kThree);
  EXPECT_EQ(g.color.c.three.blue, 0.75);
  // RGB into CMYK through the host's conversion: pure red has no cyan.
  HostColor three{};
  three.kind = colorkind::kThree;
  three.c.three = {1, 0, 0};
  setSearchColorFromHost(g, three, true, cmyk);
  EXPECT_EQ(g.color.kind, colorkind::kFour);
  EXPECT_LT(g.color.c.four.cyan, 0.05);
  EXPECT_GT(g.color.c.four.magenta, 0.8);
}

// A process custom colour of a CMYK definition takes its tint on the inks before it turns
// into RGB: the same as the plain CMYK colour of those inks, to 16 bits. Conversion to
// CMYK leaves every custom colour (one read from a file too) as it is.
TEST_F(ArtKindsTest, CustomColoursAndTheirConversions) {
  const ColorEnvironment cmyk{'.', false}, rgb{'.', true};
  HostCustomColor def{hostpaint::kCustomFourColor, 0, {0, 1, 0.4, 0}};
  HostCustomColorHandle plum = nullptr;
  ASSERT_EQ(
      sAICustomColor->NewCustomColor(&def, pluginbase::HostString::fromUTF16(u"Plum").get(), &plum),
      0);
  HostColor host{};
  host.kind = colorkind::kCustom;
  host.c.custom = {plum, 0.5};  // the host's tint: half strength
  SearchColor custom;
  setSearchColorFromHost(custom, host, true, cmyk);
  ASSERT_EQ(custom.tint, 0.5);
  SearchColor kept = custom;
  convertSearchColorToCMYK(kept, cmyk);
  EXPECT_EQ(kept.color.kind, colorkind::kFour);
  EXPECT_EQ(kept.color.c.four.magenta, 1.0) << "the definition's inks, not converted";
  convertSearchColorToRGB(custom, rgb);
  EXPECT_EQ(custom.customColor, plum);
  HostColor inks{};
  inks.kind = colorkind::kFour;
  inks.c.four = {0, 0.5, 0.2, 0};
  SearchColor plain;
  setSearchColorFromHost(plain, inks, true, rgb);
  ASSERT_EQ(plain.color.kind, colorkind::kThree);
  const auto bits16 = [](double v) { return std::trunc(v * 65535) / 65535; };
  EXPECT_EQ(custom.color.c.three.red, bits16(plain.color.c.three.red));
  EXPECT_EQ(custom.color.c.three.green, bits16(plain.color.c.three.green));
  EXPECT_EQ(custom.color.c.three.blue, bits16(plain.color.c.three.blue));
  // A custom colour read from a file (its handle a placeholder) stays as read.
  SearchColor read;
  read.customColor = reinterpret_cast<HostCustomColorHandle>(uintptr_t{1});
  read.color.kind = colorkind::kThree;
  read.color.c.three = {0.2, 0.4, 0.6};
  convertSearchColorToCMYK(read, cmyk);
  EXPECT_EQ(read.color.kind, colorkind::kThree);
  EXPECT_EQ(read.color.c.three.green, 0.4);
}

TEST(ArtTouchesTest, CurvesAgainstDenseSampling) {
  // A quarter circle of radius 100 as one cubic; rectangles of side 2 on a grid, checked
  // against 20000 samples of the curve (no rectangle lies within the flattening's reach of
  // the curve without touching it: the grid misses by far more than 0.01).
  const double k = 0.5522847498 * 100;
  const HostRealBezier quarter{{100, 0}, {100, k}, {k, 100}, {0, 100}};
  int touched = 0;
  for (double x = -5; x < 110; x += 7.3) {
    for (double y = -5; y < 110; y += 7.3) {
      const HostRealRect r{x, y + 2, x + 2, y};
      bool sampled = false;
      double nearest = 1e9;
      for (int i = 0; i <= 20000; ++i) {
        const double t = i / 20000.0, u = 1 - t;
        const double px = u * u * u * quarter.p0.h + 3 * u * u * t * quarter.p1.h +
                          3 * u * t * t * quarter.p2.h + t * t * t * quarter.p3.h;
        const double py = u * u * u * quarter.p0.v + 3 * u * u * t * quarter.p1.v +
                          3 * u * t * t * quarter.p2.v + t * t * t * quarter.p3.v;
        const double dx = std::max({r.left - px, 0.0, px - r.right});
        const double dy = std::max({r.bottom - py, 0.0, py - r.top});
        nearest = std::min(nearest, std::hypot(dx, dy));
        sampled = sampled || (dx == 0 && dy == 0);
      }
      if (!sampled && nearest < 0.05) continue;  // too close to call at the flattening's size
      EXPECT_EQ(beziersTouchRect({quarter}, r, false), sampled) << x << ", " << y;
      touched += sampled;
    }
  }
  EXPECT_GE(touched, 5);
  // Straight chords: clipped x range, then the y range.
  EXPECT_TRUE(segmentTouchesRect({0, 0}, {10, 10}, {4, 6, 6, 4}));
  EXPECT_FALSE(segmentTouchesRect({0, 0}, {10, 10}, {6, 4, 8, 2}));
  EXPECT_TRUE(segmentTouchesRect({5, -10}, {5, 10}, {4, 1, 6, -1}));  // vertical
  EXPECT_FALSE(segmentTouchesRect({5, -10}, {5, 10}, {6, 1, 8, -1}));
}

// The touch test of text frames and symbol instances against an oracle of their own: the
// outline each should be tested by, built by hand from the host's bounds and the known
// matrices, sampled densely. Rectangles on a grid around the art; a rectangle that lies
// within the bounds, or holds them, touches whatever the outline (the documented rule).
class ArtTouchesTextAndSymbols : public ArtKindsTest {
 protected:
  void SetUp() override {
    ArtKindsTest::SetUp();
    gTextEngineSuite<HostATETextFrameSuite> = acquire<HostATETextFrameSuite>();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, extraRows()), 0);
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, extraRows());
    gTextEngineSuite<HostATETextFrameSuite> = nullptr;
    ArtKindsTest::TearDown();
  }
  static std::vector<HostSuiteRow> extraRows() {
    std::vector<HostSuiteRow> r = qxartkit::artkitSuiteRows();
    r.push_back(
        {HostRealMathSuite::kName, HostRealMathSuite::kVersion, hostSuiteSlot(&sAIRealMath)});
    return r;
  }
  // Gives a frame its characters (an empty frame has empty bounds).
  static void tell(HostArtHandle frame, const std::u32string& chars) {
    qxhost::text::Story s;
    s.chars = chars;
    EXPECT_EQ(qxhost::text::setStory(qxhost::doc::Model::current(),
                                     qxhost::color::refOf<qxhost::doc::ArtRef>(frame), s),
              0);
  }
  HostArtHandle pointText(const std::u32string& chars, HostRealPoint at) {
    namespace doc = qxhost::doc;
    doc::Model& m = doc::Model::current();
    doc::ArtRef frame;
    EXPECT_EQ(qxhost::text::newPointText(m, doc::PaintOrder::AboveAll, {}, 0, {at.h, at.v}, frame),
              0);
    HostArtHandle handle = reinterpret_cast<HostArtHandle>(frame.bits());
    tell(handle, chars);
    return handle;
  }
  // A symbol of a copy of `art`, and its definition.
  static void newSymbol(HostArtHandle art, const char* name, HostPatternHandle& symbol,
                        HostArtHandle& definition) {
    pluginbase::HostString text = pluginbase::HostString::fromPlatform(name);
    ASSERT_EQ(qxartkit::sAISymbol->NewSymbol(art, text.get(), &symbol), 0);
    ASSERT_EQ(qxartkit::sAISymbol->GetSymbolDefinition(symbol, &definition), 0);
  }
  static HostRealPoint map(const HostRealMatrix& m, HostRealPoint p) {
    return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
  }
  static std::vector<HostRealPoint> boxOutline(const HostRealRect& r, const HostRealMatrix& m) {
    return {map(m, {r.left, r.top}), map(m, {r.right, r.top}), map(m, {r.right, r.bottom}),
            map(m, {r.left, r.bottom}), map(m, {r.left, r.top})};
  }

  // What the grid found, by the oracle's answer for rectangles that overlap the bounds
  // without lying within them or holding them (where the outline decides).
  struct Tally {
    int outlineTouches = 0, outlineMisses = 0;
  };
  // Compares artTouchesRect with the oracle over a grid of 3 x 3 rectangles around the
  // bounds. `outlines`: closed or open polylines (the outline's pieces), sampled 4000 times
  // per edge; empty means every overlapping rectangle touches (text on a path).
  // `region`: the bounds of an outline that stands for an area (area text's path), which a
  // rectangle touches by lying within them too.
  Tally compare(HostArtHandle art, const std::vector<std::vector<HostRealPoint>>& outlines,
                const char* what, std::optional<HostRealRect> region = std::nullopt) {
    HostRealRect b{};
    EXPECT_EQ(sAIArt->GetArtBounds(art, &b), 0);
    Tally tally;
    constexpr double kSide = 3, kStep = 2.3, kMargin = 6;
    for (double x = b.left - kMargin; x < b.right + kMargin; x += kStep) {
      for (double y = b.bottom - kMargin; y < b.top + kMargin; y += kStep) {
        const HostRealRect r{x, y + kSide, x + kSide, y};
        const bool overlapsBounds =
            !(b.left > r.right || r.left > b.right || b.top < r.bottom || b.bottom > r.top);
        const bool within =
            r.left >= b.left && r.right <= b.right && r.bottom >= b.bottom && r.top <= b.top;
        bool sampled = outlines.empty();
        double nearest = 1e9;
        for (const std::vector<HostRealPoint>& line : outlines) {
          for (size_t i = 0; i + 1 < line.size() && !sampled; ++i) {
            for (int k = 0; k <= 4000; ++k) {
              const double t = k / 4000.0;
              const double px = line[i].h + t * (line[i + 1].h - line[i].h);
              const double py = line[i].v + t * (line[i + 1].v - line[i].v);
              const double dx = std::max({r.left - px, 0.0, px - r.right});
              const double dy = std::max({r.bottom - py, 0.0, py - r.top});
              nearest = std::min(nearest, std::hypot(dx, dy));
              if (dx == 0 && dy == 0) {
                sampled = true;
                break;
              }
            }
          }
        }
        if (!overlapsBounds) {
          EXPECT_FALSE(artTouchesRect(art, r)) << what << " at " << x << ", " << y;
          continue;
        }
        if (within) {
          EXPECT_TRUE(artTouchesRect(art, r)) << what << " at " << x << ", " << y;
          continue;
        }
        if (region && r.left >= region->left && r.right <= region->right &&
            r.bottom >= region->bottom && r.top <= region->top)
          sampled = true;
        if (!sampled && nearest < 0.05) continue;  // too close to call by sampling
        EXPECT_EQ(artTouchesRect(art, r), sampled) << what << " at " << x << ", " << y;
        ++(sampled ? tally.outlineTouches : tally.outlineMisses);
      }
    }
    return tally;
  }
};

TEST_F(ArtTouchesTextAndSymbols, TextFramesTouchByTheirQuadTheirAreaOrTheirBounds) {
  // Point text turned by 35 degrees: its quad is the unturned frame's bounds, turned.
  HostArtHandle point = pointText(U"Seek and swap", {40, 60});
  HostRealRect flat{};
  ASSERT_EQ(sAIArt->GetArtBounds(point, &flat), 0);
  const double a = 35 * std::numbers::pi / 180;
  const HostRealMatrix turn{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0};
  const HostTransformArtSuite* transform = acquire<HostTransformArtSuite>();
  ASSERT_EQ(transform->TransformArt(point, &turn, 1, 1 | 64), 0);
  const Tally quad = compare(point, {boxOutline(flat, turn)}, "turned point text");
  EXPECT_GT(quad.outlineTouches, 0);
  EXPECT_GT(quad.outlineMisses, 0) << "no rectangle in the bounds' corners tried";

  // Area text in a triangle: its path decides, by the path's own bounds and edges.
  const std::vector<HostRealPoint> triangle{{200, 100}, {300, 100}, {200, 200}, {200, 100}};
  HostArtHandle area = nullptr;
  ASSERT_EQ(qxartkit::sAITextFrame->NewInPathText(
                hostart::kPlaceAboveAll, nullptr, 0,
                newPath({triangle[0], triangle[1], triangle[2]}, true), &area),
            0);
  tell(area, U"A search for art of a kind in a scope, at a fraction");
  const Tally inPath = compare(area, {triangle}, "area text", HostRealRect{200, 200, 300, 100});
  // The glyphs lie inside the triangle: past the frame's bounds every rectangle is within
  // the path's, and none misses.
  EXPECT_GT(inPath.outlineTouches, 0);

  // Text on a path: an overlap of the bounds is enough.
  HostArtHandle onPath = nullptr;
  ASSERT_EQ(qxartkit::sAITextFrame->NewOnPathText(hostart::kPlaceAboveAll, nullptr, 0,
                                                  newPath({{20, 300}, {120, 380}}, false), &onPath),
            0);
  tell(onPath, U"Along the line");
  const Tally along = compare(onPath, {}, "text on a path");
  EXPECT_GT(along.outlineTouches, 0);
}

TEST_F(ArtTouchesTextAndSymbols, SymbolInstancesTouchByTheirDefinitionUnderTheirMatrices) {
  // A definition of a triangle and a point text: the triangle's edges and the text's box
  // decide, both under the instance's matrix; a second symbol holds an instance of the
  // first, so its own matrix comes on top of the inner one.
  HostArtHandle group = newArt(hostart::kGroup);
  newPath({{0, 0}, {40, 0}, {0, 30}}, true, group);
  HostArtHandle label = pointText(U"Box", {50, 10});
  ASSERT_EQ(sAIArt->ReorderArt(label, hostart::kPlaceInsideOnTop, group), 0);
  HostPatternHandle marks = nullptr;
  HostArtHandle definition = nullptr;
  ASSERT_NO_FATAL_FAILURE(newSymbol(group, "Marks", marks, definition));
  // The definition's own pieces, read back from the host: the copy may have moved them.
  std::vector<HostRealPoint> path;
  HostRealRect text{};
  for (HostArtHandle child : pluginbase::artChildren(definition)) {
    int16_t type = -1;
    sAIArt->GetArtType(child, &type);
    if (type == hostart::kPath) {
      int16_t count = 0;
      sAIPath->GetPathSegmentCount(child, &count);
      std::vector<HostPathSegment> segments(static_cast<size_t>(count));
      sAIPath->GetPathSegments(child, 0, count, segments.data());
      for (const HostPathSegment& g : segments) path.push_back(g.p);
      path.push_back(path.front());
    } else {
      ASSERT_EQ(sAIArt->GetArtBounds(child, &text), 0);
    }
  }
  ASSERT_EQ(path.size(), 4u);
  ASSERT_LT(text.left, text.right);
  const auto mapped = [](const std::vector<HostRealPoint>& line, const HostRealMatrix& m) {
    std::vector<HostRealPoint> out;
    for (HostRealPoint p : line) out.push_back(map(m, p));
    return out;
  };
  // Mirrored and stretched but not turned: the host bounds an instance by its definition's
  // bounds under the matrix, which a turn would loosen until no rectangle past them could
  // reach the text's box.
  const HostRealMatrix inner{-1.5, 0, 0, 1.25, 250, 150};
  HostArtHandle instance = nullptr;
  ASSERT_EQ(qxartkit::sAISymbol->PlaceSymbol(marks, &inner, &instance), 0);
  const Tally once = compare(instance, {mapped(path, inner), boxOutline(text, inner)}, "instance");
  EXPECT_GT(once.outlineTouches, 0);
  EXPECT_GT(once.outlineMisses, 0);

  HostArtHandle holder = newArt(hostart::kGroup);
  ASSERT_EQ(sAIArt->ReorderArt(instance, hostart::kPlaceInsideOnTop, holder), 0);
  HostPatternHandle nested = nullptr;
  HostArtHandle outerDefinition = nullptr;
  ASSERT_NO_FATAL_FAILURE(newSymbol(holder, "Nested", nested, outerDefinition));
  // The copied inner instance keeps its matrix, or the copy says where it went.
  HostRealMatrix copied = inner;
  for (HostArtHandle child : pluginbase::artChildren(outerDefinition)) {
    ASSERT_EQ(qxartkit::sAISymbol->GetInstanceMatrix(child, &copied), 0);
  }
  const HostRealMatrix outer{0.5, 0, 0, -0.75, 20, 320};  // halved, flipped, moved
  const auto both = [&](HostRealPoint p) { return map(outer, map(copied, p)); };
  std::vector<HostRealPoint> triangle, box;
  for (HostRealPoint p : path) triangle.push_back(both(p));
  for (HostRealPoint p : boxOutline(text, {1, 0, 0, 1, 0, 0})) box.push_back(both(p));
  HostArtHandle twice = nullptr;
  ASSERT_EQ(qxartkit::sAISymbol->PlaceSymbol(nested, &outer, &twice), 0);
  const Tally deep = compare(twice, {triangle, box}, "nested instance");
  EXPECT_GT(deep.outlineTouches, 0);
  EXPECT_GT(deep.outlineMisses, 0);
}

TEST(LinkedTypesTest, ExtensionsAndRasterFormats) {
  struct Extension {
    std::u16string_view extension;
    int32_t type;
  };
  const Extension extensions[] = {
      {u"ai", 0},  {u"AIT", 0},  {u"dcs", 1},  {u"eps", 2}, {u"epsf", 2},
      {u"ps", 2},  {u"gif", 3},  {u"jpg", 4},  {u"jpe", 4}, {u"JPEG", 4},
      {u"pdf", 5}, {u"png", 6},  {u"pns", 6},  {u"psd", 7}, {u"pdd", 7},
      {u"tif", 8}, {u"tiff", 8}, {u"svg", -1}, {u"", -1},   {u"jpegjpegjpegjpg", -1},  // 16 units
  };
  for (const Extension& e : extensions) {
    EXPECT_EQ(linkedTypeOfExtension(e.extension), e.type)
        << std::string(e.extension.begin(), e.extension.end());
  }
  struct Raster {
    int16_t space, bits;
    int32_t format;
  };
  const Raster rasters[] = {{0, 1, 0},    {0, 8, 1},   {16, 16, 2}, {1, 24, 3},  {17, 32, 4},
                            {2, 32, 5},   {18, 40, 6}, {5, 8, 7},   {21, 16, 8}, {6, 8, 9},
                            {22, 16, 10}, {3, 8, -1},  {4, 8, -1}};
  for (const Raster& r : rasters) {
    HostRasterRecord info{};
    info.colorSpace = r.space;
    info.bitsPerPixel = r.bits;
    EXPECT_EQ(rasterFormatOfInfo(info), r.format) << "space " << r.space;
  }
}

}  // namespace
}  // namespace seekswap
