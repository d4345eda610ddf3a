// What an art tree holds (its types and colour content) and an image's histograms, on
// images whose pixels are written here so that every bin's count is known.
#include <gtest/gtest.h>

#include <vector>

#include "AdjustFixture.h"
#include "RasterImages.h"
#include "host/ColorSuites.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/ArtContents.h"

namespace {

using qxadjust::Histograms;
namespace content = qxadjust::content;

// Runs the content classifier and the histogram reader on art built in the test, so the expected
// bins and flag words can be worked out by hand. The fixture opens a document through its base,
// then acquires the adjust suites and the few paint suites needed here. The image helper creates
// raster art and fills it pixel by pixel, optionally inside a group. Tests pass that art and the
// shared context to the classifier, then compare the type mask, the colour mask and the context's
// list of used spot colours, which grows across calls within one test.
class ArtContents : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
  }
  // Releases in the reverse order of SetUp. The base goes last because it releases the framework
  // suites and closes down the host fixture.
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, rows());
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    AdjustTest::TearDown();
  }
  // Hides the base class's rows() without replacing it: both are static, so AdjustTest::SetUp and
  // TearDown still use the framework rows, and only this class's own calls get these.
  static std::vector<HostSuiteRow> rows() {
    return {
        {HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)},
        {HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
         hostSuiteSlot(&sAICustomColor)},
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)},
    };
  }
  // An image of the space whose pixel (x, y) holds pixel(x, y) (bytes in stored order).
  template <class Pixel>
  HostArtHandle image(int32_t w, int32_t h, int16_t space, int16_t bytes, Pixel pixel,
                      HostArtHandle inside = nullptr) {
    HostArtHandle r = newArt(hostart::kRaster, inside);
    adjusttest::fillRaster(r, w, h, space, bytes, pixel);
    return r;
  }

  qxadjust::AdjustContext context;
};

TEST_F(ArtContents, HistogramsCountEveryChannelsValues) {
  // 100 x 100 (read in tiles): red is the column, green the row, blue 7.
  HostArtHandle rgb = image(100, 100, hostraster::kRGB, 3, [](int32_t x, int32_t y, uint8_t* p) {
    p[0] = static_cast<uint8_t>(x);
    p[1] = static_cast<uint8_t>(y);
    p[2] = 7;
  });
  Histograms h{};
  ASSERT_TRUE(qxadjust::rasterHistogram(context, rgb, h));
  // One pixel in each of the 100 rows lies in column 42, so red value 42 is counted 100 times.
  EXPECT_EQ(h[1][42], 100);
  EXPECT_EQ(h[2][99], 100);
  EXPECT_EQ(h[3][7], 10000);
  // Columns run from 0 to 99, so no pixel has red 100.
  EXPECT_EQ(h[1][100], 0);
  // Channel 0 is the sum of the colour channels at the same value: column 7 gives 100 reds, row 7
  // gives 100 greens, and every pixel has blue 7, 10200 in all.
  EXPECT_EQ(h[0][7], 100 + 100 + 10000);
  // An RGB image has three colour channels, so the fourth ink's histogram stays empty.
  EXPECT_EQ(h[4][7], 0);

  // CMYK counts ink; alpha weighs a pixel, and a transparent one is not counted.
  HostArtHandle cmyk =
      image(10, 10, hostraster::kCMYK | hostraster::kAlpha, 5, [](int32_t x, int32_t, uint8_t* p) {
        // Alpha is the first stored byte. 51 / 255 is 0.2, and the left half is fully transparent.
        p[0] = x < 5 ? 0 : 51;  // alpha 0 or 0.2
        p[1] = 10;
        p[2] = p[3] = p[4] = 0;
      });
  ASSERT_TRUE(qxadjust::rasterHistogram(context, cmyk, h));
  // Ink is counted inverted: byte 10 lands in bin 255 - 10 = 245. Only the 50 pixels with x >= 5
  // count, each with weight 0.2, which makes 10.
  EXPECT_NEAR(h[1][245], 50 * 0.2, 1e-9);
  EXPECT_NEAR(h[4][255], 50 * 0.2, 1e-9);
  // The three inks without coverage all fall in bin 255, so the combined channel holds 3 * 10 = 30
  // there.
  EXPECT_NEAR(h[0][255], 3 * 50 * 0.2, 1e-9);
  // The same h held 100 in this bin after the RGB image. Zero shows both that earlier counts are
  // cleared and that ink is not filed under its raw byte.
  EXPECT_EQ(h[1][10], 0);

  HostArtHandle clear =
      image(60, 60, hostraster::kRGB | hostraster::kAlpha, 4,
            [](int32_t, int32_t, uint8_t* p) { p[0] = 0, p[1] = p[2] = p[3] = 9; });
  // h still holds the CMYK counts, so the zeros below also require a reset when no pixel has any
  // weight.
  ASSERT_TRUE(qxadjust::rasterHistogram(context, clear, h));
  for (const auto& channel : h)
    for (double bin : channel) ASSERT_EQ(bin, 0);
}

TEST_F(ArtContents, TypesAndColourContentOfATree) {
  HostArtHandle group = newArt(hostart::kGroup);
  auto opaque = [](int32_t, int32_t, uint8_t* p) { p[0] = p[1] = p[2] = 128; };
  image(4, 4, hostraster::kRGB, 3, opaque, group);
  image(4, 4, hostraster::kRGB, 3, opaque, group);
  uint16_t types = 0, colors = 0;
  qxadjust::classifyArtContents(context, group, types, colors);
  // Type t sets bit t - 1. Two images set the raster bit once, and the group itself is reported
  // along with its members.
  EXPECT_EQ(types, (1u << (hostart::kGroup - 1)) | (1u << (hostart::kRaster - 1)));
  EXPECT_EQ(colors, content::kRgbImage);

  // A compound path is not looked into; a spot colour painted inside a group is reported
  // and kept once among the used spot colours.
  HostArtHandle compound = newArt(hostart::kCompoundPath);
  newPath({{0, 0}, {10, 0}, {10, 10}}, true, compound);
  types = colors = 0;
  qxadjust::classifyArtContents(context, compound, types, colors);
  // The path inside would add the kPath bit if the compound path were walked into.
  EXPECT_EQ(types, 1u << (hostart::kCompoundPath - 1));

  const HostCustomColor gold{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 0.2, 0.8, 0}};
  HostCustomColorHandle spot = nullptr;
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"Gold");
  ASSERT_EQ(sAICustomColor->NewCustomColor(&gold, name.get(), &spot), 0);
  HostArtHandle painted = newArt(hostart::kGroup);
  // Two paths share one spot colour, so the list below must hold one entry rather than two.
  for (int i = 0; i < 2; ++i) {
    HostArtHandle path = newPath({{0, 0}, {10, 0}, {10, 10}}, true, painted);
    HostPathStyle style{};
    style.fillPaint = 1;
    style.fill.color.kind = colorkind::kCustom;
    style.fill.color.c.custom = {spot, 0};
    ASSERT_EQ(sAIPathStyle->SetPathStyle(path, &style), 0);
  }
  types = colors = 0;
  qxadjust::classifyArtContents(context, painted, types, colors);
  // Masked, so this only requires the spot flag and leaves other colour flags unchecked.
  EXPECT_EQ(colors & content::kSpotColor, content::kSpotColor);
  EXPECT_EQ(types, (1u << (hostart::kGroup - 1)) | (1u << (hostart::kPath - 1)));
  ASSERT_EQ(context.usedSpotColors.size(), 1u);
  EXPECT_EQ(context.usedSpotColors[0], spot);
}

}  // namespace

namespace {

// Paint colours by kind: the flag each kind adds, spot colours kept once among the used
// spot colours, gradients by their stops, patterns by their art only with a type mask.
TEST_F(ArtContents, PaintColoursAddTheirKindsFlags) {
  // Adds gradients, colour conversion and patterns to the suites the fixture already holds. The
  // release at the end of the test balances this acquire.
  ASSERT_EQ(acquireSuiteRows(gBasicSuite, adjusttest::paintSuiteRows()), 0);
  auto custom = [](HostCustomColorHandle handle) {
    HostColor c{};
    c.kind = colorkind::kCustom;
    c.c.custom = {handle, 0};
    return c;
  };
  // Makes a custom colour whose flags alone decide between spot and global process. It checks with
  // EXPECT because gtest's ASSERT macros return without a value, which a lambda returning a handle
  // cannot do.
  auto named = [](const char16_t* name, uint32_t flags) {
    const HostCustomColor d{hostpaint::kCustomFourColor, flags, {0.1, 0.2, 0.3, 0}};
    HostCustomColorHandle h = nullptr;
    pluginbase::HostString text = pluginbase::HostString::fromUTF16(name);
    EXPECT_EQ(sAICustomColor->NewCustomColor(&d, text.get(), &h), 0);
    return h;
  };
  HostCustomColorHandle spot = named(u"Signal", hostpaint::kSpotColor);
  HostCustomColorHandle process = named(u"Teal", 0);
  HostCustomColorHandle registration = nullptr;
  ASSERT_EQ(sAICustomColor->GetRegistrationColor(&registration), 0);
  HostGradientHandle gradient = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&gradient), 0);
  HostColor grey{}, cmyk{}, rgb{}, none{}, ramp{};
  grey.kind = colorkind::kGray;
  cmyk.kind = colorkind::kFour;
  rgb.kind = colorkind::kThree;
  none.kind = colorkind::kNone;
  ramp.kind = colorkind::kGradient;
  ramp.c.gradient.gradient = gradient;
  // The address of a local variable stands in as a handle the host never issued: not null, yet
  // matching no custom colour.
  HostColor unknown = custom(reinterpret_cast<HostCustomColorHandle>(&registration));

  const struct {
    const char* what;
    HostColor color;
    uint16_t flags;
  } cases[] = {
      {"grey", grey, content::kGrayColor},
      {"CMYK", cmyk, content::kCmykColor},
      {"RGB", rgb, content::kRgbColor},
      {"none", none, 0},
      {"spot", custom(spot), content::kSpotColor},
      {"process custom", custom(process), content::kGlobalProcessColor},
      {"registration", custom(registration), content::kRegistrationColor},
      {"a colour the host does not know", unknown, 0},
      // This host keeps gradient stops as RGB.
      {"gradient", ramp, content::kRgbColor},
  };
  for (const auto& c : cases) {
    uint16_t types = 0, colors = 0;
    qxadjust::classifyPaintColor(context, c.color, &types, colors);
    EXPECT_EQ(colors, c.flags) << c.what;
    // No paint in the table is a pattern, so the type mask stays 0 even though one is passed.
    EXPECT_EQ(types, 0) << c.what;
  }
  uint16_t colors = 0;
  qxadjust::classifyPaintColor(context, custom(spot), nullptr, colors);
  qxadjust::classifyPaintColor(context, custom(spot), nullptr, colors);
  // The spot was met once in the table and twice just now, yet is listed once. The registration
  // colour and the process colour are not listed at all.
  ASSERT_EQ(context.usedSpotColors.size(), 1u);
  EXPECT_EQ(context.usedSpotColors[0], spot);

  // A pattern of an RGB image: its art's contents with a type mask, nothing without.
  auto opaque = [](int32_t, int32_t, uint8_t* p) { p[0] = p[1] = p[2] = 9; };
  HostArtHandle tile = image(2, 2, hostraster::kRGB, 3, opaque);
  HostPatternHandle pattern = nullptr;
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"Dots");
  ASSERT_EQ(sAIPattern->NewPattern(tile, name.get(), &pattern), 0);
  HostColor tiles{};
  tiles.kind = colorkind::kPattern;
  tiles.c.pattern.pattern = pattern;
  uint16_t types = 0;
  colors = 0;
  qxadjust::classifyPaintColor(context, tiles, &types, colors);
  EXPECT_EQ(types, 1u << (hostart::kRaster - 1));
  EXPECT_EQ(colors, content::kRgbImage);
  // Same paint with a null type mask: the pattern's art is not examined, so the image flag seen
  // above does not appear.
  colors = 0;
  qxadjust::classifyPaintColor(context, tiles, nullptr, colors);
  EXPECT_EQ(colors, 0);
  releaseSuiteRows(gBasicSuite, adjusttest::paintSuiteRows());
}

TEST_F(ArtContents, TheContentReportsCallbackAddsSpotsAndOverprint) {
  // A local's address serves as a distinct, non-null handle. The test only compares it with what
  // ends up in the list.
  int colourObject = 0;
  auto* colour = reinterpret_cast<HostCustomColorHandle>(&colourObject);
  uint16_t colors = 0;
  qxadjust::ContentReport report{&context, &colors};
  const int one = 1;
  qxadjust::contentReportCallback(hostfo::kOverprint, nullptr, &report);
  EXPECT_EQ(colors, 0) << "an overprint of value 0";
  qxadjust::contentReportCallback(hostfo::kOverprint, const_cast<int*>(&one), &report);
  EXPECT_EQ(colors, content::kOverprint);
  qxadjust::contentReportCallback(hostfo::kCustomColor, colour, &report);
  qxadjust::contentReportCallback(hostfo::kCustomColor, colour, &report);
  // Flags are added to the word the report points at, so the overprint flag from the earlier call
  // remains beside the spot flag.
  EXPECT_EQ(colors, content::kOverprint | content::kSpotColor);
  ASSERT_EQ(context.usedSpotColors.size(), 1u);
  EXPECT_EQ(context.usedSpotColors[0], colour);
  // Cleared so that any flag set by the unknown kind 99 would show.
  colors = 0;
  qxadjust::contentReportCallback(99, colour, &report);
  EXPECT_EQ(colors, 0) << "another kind";
}

}  // namespace
