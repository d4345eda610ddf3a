// Art relations, the accumulated rotation, raster kinds and the hue step, on the headless
// host's art tree and by hand-worked values.
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "ArtKitFixture.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/artkit/ArtRelations.h"
#include "qxhost/LiveEffects.h"

namespace qxartkit {
namespace {

class ArtRelations : public artkittest::ArtKitTest {
 protected:
  void SetUp() override {
    ArtKitTest::SetUp();
    openDocument();
  }
  // The colourised-raster test over a table of raster records and fills of one art.
  void checkColorizedRasters() {
    HostCustomColor spotDef{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 0, 0}};
    HostCustomColor processDef{hostpaint::kCustomFourColor, 0, {0, 1, 0, 0}};
    HostCustomColorHandle spot = nullptr, process = nullptr;
    pluginbase::HostString a = pluginbase::HostString::fromPlatform("Spot");
    pluginbase::HostString b = pluginbase::HostString::fromPlatform("Process");
    ASSERT_EQ(sAICustomColor->NewCustomColor(&spotDef, a.get(), &spot), 0);
    ASSERT_EQ(sAICustomColor->NewCustomColor(&processDef, b.get(), &process), 0);
    enum Fill { kRGB, kGrey, kSpot, kProcess, kNoFill };
    struct Case {
      int16_t space, bits;
      uint16_t flags;
      Fill fill;
      bool colorized;
    };
    const int16_t grey = hostraster::kGrey, greyAlpha = hostraster::kGrey | hostraster::kAlpha;
    const Case cases[] = {
        {hostraster::kRGB, 24, 0, kRGB, false},
        {grey, 8, 0, kRGB, true},
        {greyAlpha, 8, 0, kRGB, false},
        {grey, 1, 0, kGrey, false},
        {grey, 1, 4, kGrey, true},
        {grey, 8, 0, kGrey, false},
        {grey, 8, 0, kNoFill, false},
        {greyAlpha, 8, 0, kSpot, true},
        {greyAlpha, 8, 0, kProcess, false},
        {grey, 8, 0, kProcess, true},
    };
    HostArtHandle art = newSquare(0, 0, 10);
    for (const Case& c : cases) {
      HostPathStyle style{};
      HostBool adv = false;
      ASSERT_EQ(sAIPathStyle->GetPathStyle(art, &style, &adv), 0);
      style.fillPaint = c.fill != kNoFill;
      HostColor& colour = style.fill.color;
      colour = HostColor{};
      switch (c.fill) {
        case kGrey: colour.kind = colorkind::kGray, colour.c.gray = 0.5; break;
        case kSpot: colour.kind = colorkind::kCustom, colour.c.custom = {spot, 0}; break;
        case kProcess: colour.kind = colorkind::kCustom, colour.c.custom = {process, 0}; break;
        default: colour.kind = colorkind::kThree, colour.c.three = {1, 0, 0}; break;
      }
      ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &style), 0);
      HostRasterRecord info{};
      info.colorSpace = c.space;
      info.bitsPerPixel = c.bits;
      info.flags = c.flags;
      HostPathStyle out{};
      HostCustomColor custom{};
      EXPECT_EQ(isColorizedGrayRaster(art, info, &out, &custom), c.colorized)
          << c.space << " " << c.bits << " " << c.flags << " " << c.fill;
      if (c.fill == kSpot) EXPECT_EQ(custom.flags, spotDef.flags) << "the custom colour copied out";
    }
  }
  void storeText(HostArtHandle art, const char* text) {
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(sAIArt->GetDictionary(art, &d), 0);
    pluginbase::HostString s = pluginbase::HostString::fromPlatform(text);
    ASSERT_EQ(
        sAIDictionary->SetUnicodeStringEntry(d, sAIDictionary->Key(kAccumRotationKey), s.get()), 0);
    sAICountedObject->Release(d);
  }
};

TEST_F(ArtRelations, TopLevelAncestorStopsBelowTheLayer) {
  HostArtHandle top = newSquare(0, 0, 10);
  EXPECT_EQ(findTopLevelAncestor(top), top) << "its parent is the layer";
  HostArtHandle outer = newGroup();
  HostArtHandle inner = newGroup(outer);
  HostArtHandle deep = newSquare(0, 0, 1, inner);
  EXPECT_EQ(findTopLevelAncestor(deep), outer);
  HostArtHandle second = newSquare(5, 5, 1, inner);
  EXPECT_TRUE(hasNextSibling(deep) != hasNextSibling(second)) << "one of the two is last";
}

TEST_F(ArtRelations, ClippingGroupsClipAllButTheirOwnMask) {
  auto clipGroup = [&](HostArtHandle inside) {
    HostArtHandle g = newGroup(inside);
    EXPECT_EQ(sAIGroup->SetGroupClipped(g, true), 0);
    return g;
  };
  auto mask = [&](HostArtHandle group) {
    HostArtHandle m = newSquare(0, 0, 10, group);
    EXPECT_EQ(sAIPath->SetPathIsClip(m, true), 0);
    EXPECT_EQ(sAIArt->SetArtUserAttr(m, hostart::kClipMask, hostart::kClipMask), 0);
    return m;
  };
  HostArtHandle outerGroup = clipGroup(nullptr);
  HostArtHandle outerMask = mask(outerGroup);
  HostArtHandle beside = newSquare(2, 2, 2, outerGroup);
  HostArtHandle innerGroup = clipGroup(outerGroup);
  HostArtHandle innerMask = mask(innerGroup);
  HostArtHandle free = newSquare(50, 50, 2);
  struct Case {
    HostArtHandle art;
    bool clipped;
    const char* what;
  };
  for (const Case& c :
       {Case{outerMask, false, "the only group's own mask"}, Case{beside, true, "beside the mask"},
        Case{innerMask, true, "an inner mask inside an outer clip"},
        Case{free, false, "no clipping group"}})
    EXPECT_EQ(isClippedByGroup(c.art), c.clipped) << c.what;
  EXPECT_TRUE(hasParentGroupWithClip(innerMask));
  EXPECT_FALSE(hasParentGroupWithClip(free));
}

TEST_F(ArtRelations, AccumulatedRotationReadsIntoOneTurn) {
  HostArtHandle art = newSquare(0, 0, 10);
  double angle = 42;
  EXPECT_FALSE(readAccumRotation(art, angle));
  EXPECT_EQ(angle, 42) << "no entry: untouched";
  struct Case {
    const char* text;
    double expected;
  };
  constexpr double kTurn = 2 * std::numbers::pi;
  const Case cases[] = {
      {"-1.5707963267948966", -1.5707963267948966 + kTurn},
      {"7", 7 - kTurn},
      {"0", 0},
      {"6.283185307179586", 0},  // exactly a turn
      {"inf", 0},
      {"nan", 0},
      {"no number", 0},
      {"1e300", std::fmod(1e300, kTurn)},  // a loop of whole turns would never end
      {"-20", -20 + 4 * kTurn},
  };
  for (const Case& c : cases) {
    storeText(art, c.text);
    ASSERT_TRUE(readAccumRotation(art, angle)) << c.text;
    EXPECT_DOUBLE_EQ(angle, c.expected) << c.text;
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, kTurn);
  }
  EXPECT_DOUBLE_EQ(-1.5707963267948966 + kTurn, 4.71238898038469);
  writeAccumRotation(art, 1.25);
  ASSERT_TRUE(readAccumRotation(art, angle));
  EXPECT_EQ(angle, 1.25);
}

TEST_F(ArtRelations, LiveEffectsOfAStyleWithTheirPlaces) {
  namespace doc = qxhost::doc;
  namespace fx = qxhost::fx;
  HostArtHandle art = newSquare(10, 10, 20);
  // The square's paint fields: find which is the stroke.
  HostStyleParser parser = nullptr;
  HostArtStyleHandle style = nullptr;
  ASSERT_EQ(sAIArtStyle->GetArtStyle(art, &style), 0);
  ASSERT_EQ(sAIArtStyleParser->NewParser(&parser), 0);
  ASSERT_EQ(sAIArtStyleParser->ParseStyle(parser, style), 0);
  int32_t strokeField = -1, fillField = -1;
  for (int32_t i = 0; i < sAIArtStyleParser->CountPaintFields(parser); ++i) {
    HostParserPaintField f = nullptr;
    ASSERT_EQ(sAIArtStyleParser->GetNthPaintField(parser, i, &f), 0);
    (sAIArtStyleParser->IsStroke(f) ? strokeField : fillField) = i;
  }
  sAIArtStyleParser->DisposeParser(parser);
  ASSERT_GE(strokeField, 0);
  ASSERT_GE(fillField, 0);
  EXPECT_EQ(countStrokePaintFields(art), 1);
  EXPECT_EQ(countStrokePaintFields(nullptr), 0);

  auto instance = effectInstance;
  ASSERT_EQ(fx::setInstances(doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(art)),
                             {instance("Adobe Roughen", liveeffect::kPreEffect, -1),
                              instance("Adobe Drop Shadow", liveeffect::kFillEffect, strokeField),
                              instance("Adobe Roughen", liveeffect::kFillEffect, strokeField),
                              instance("Adobe Inner Glow", liveeffect::kFillEffect, fillField),
                              instance("Adobe Outer Glow", liveeffect::kPostEffect, -1)}),
            0);
  std::vector<StyleEffectEntry> list;
  collectArtLiveEffects(art, list);
  std::vector<int32_t> places;
  for (const StyleEffectEntry& e : list) places.push_back(e.position);
  if (strokeField < fillField) EXPECT_EQ(places, (std::vector<int32_t>{0, 1, 1, 2, 3}));
  else EXPECT_EQ(places, (std::vector<int32_t>{0, 2, 1, 1, 3}));
  ASSERT_EQ(list.size(), 5u);
  EXPECT_STREQ(list[0].name, "Adobe Roughen");
  EXPECT_STREQ(list[4].name, "Adobe Outer Glow");
}

TEST_F(ArtRelations, ColorizedGreyRasters) { checkColorizedRasters(); }

TEST(ArtRelationsValues, RasterKindsAndHueSteps) {
  struct Raster {
    int16_t space, bits;
    int32_t kind;
  };
  for (const Raster& r :
       {Raster{hostraster::kGrey, 1, 0}, Raster{hostraster::kGrey, 8, 1},
        Raster{hostraster::kRGB, 24, 2}, Raster{hostraster::kRGB | hostraster::kAlpha, 32, 3},
        Raster{hostraster::kCMYK, 32, 4}, Raster{hostraster::kCMYK | hostraster::kAlpha, 40, 5},
        Raster{hostraster::kGrey | hostraster::kAlpha, 16, 6}, Raster{7, 8, 1}}) {
    HostRasterRecord info{};
    info.colorSpace = r.space;
    info.bitsPerPixel = r.bits;
    EXPECT_EQ(rasterKind(info), r.kind) << r.space << " " << r.bits;
  }
  struct Hue {
    double hue, expected;
  };
  const double m1 = 0.2, m2 = 0.8;
  for (const Hue& h : {Hue{420, m2}, Hue{-30, m1}, Hue{30, 0.5}, Hue{120, m2}, Hue{210, 0.5},
                       Hue{300, m1}, Hue{0, m1}})
    EXPECT_DOUBLE_EQ(hueToChannel(m1, m2, h.hue), h.expected) << h.hue;
}

}  // namespace
}  // namespace qxartkit
