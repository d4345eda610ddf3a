// The plates' colour functors on flat colours, spot colours and images; every expected
// value is worked out by hand from the rules (ink moved, ink into black, one ink kept,
// the patch inks re-marked).
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "HuefinderFixture.h"
#include "huefinder/separations/SeparationAdjusters.h"
#include "plugin_base/TextHelpers.h"

namespace {

using namespace huefinder;

// Components follow the channel numbers the adjusters take: 0 cyan, 1 magenta, 2 yellow, 3 black.
HostColor cmyk(double c, double m, double y, double k) {
  HostColor out{colorkind::kFour, {}};
  out.c.four = {c, m, y, k};
  return out;
}
// A colour of another kind is reported here but still read, so the comparison that follows can
// fail as well.
std::array<double, 4> valuesOf(const HostColor& c) {
  EXPECT_EQ(c.kind, colorkind::kFour);
  return {c.c.four.cyan, c.c.four.magenta, c.c.four.yellow, c.c.four.black};
}

class SeparationAdjustersTest : public huefindertest::HuefinderTest {
 protected:
  // Every colour made here gets the same ink definition, so the tests tell them apart by handle
  // and by flags (spot or registration), not by their inks.
  HostCustomColorHandle colour(const char16_t* name, uint32_t flags) {
    const HostCustomColor def{hostpaint::kCustomFourColor, flags, {0.1, 0.9, 0.2, 0}};
    HostCustomColorHandle c = nullptr;
    EXPECT_EQ(
        sAICustomColor->NewCustomColor(&def, pluginbase::HostString::fromUTF16(name).get(), &c), 0);
    return c;
  }
  // A CMYK image with alpha, 3 x 2 pixels, channel c of pixel i holding 10 * c + i.
  HostArtHandle alphaImage(HostRasterRecord& info) {
    HostArtHandle raster = nullptr;
    EXPECT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &raster), 0);
    info = {};
    info.bounds = {0, 0, 3, 2};
    info.colorSpace = 0x12;
    // Five channels of 8 bits; a row is therefore 3 * 5 = 15 bytes and the whole image 30.
    info.bitsPerPixel = 40;
    info.byteWidth = 15;
    EXPECT_EQ(sAIRaster->SetRasterInfo(raster, &info), 0);
    // Read back so that the caller passes adjustRaster the record as the host holds it, not just
    // the fields set here.
    EXPECT_EQ(sAIRaster->GetRasterInfo(raster, &info), 0);
    std::vector<uint8_t> bytes(30);
    for (size_t i = 0; i < 6; ++i)
      for (size_t c = 0; c < 5; ++c) bytes[i * 5 + c] = static_cast<uint8_t>(10 * c + i);
    // A slice gives bottom before right (2 rows, 3 columns), the reverse of the bounds above; the
    // last pair is the channel range.
    const HostSlice all{0, 0, 2, 3, 0, 5};
    HostTile tile{bytes.data(), all, 15, 5, {0, 1, 2, 3, 4, 0, 0, 0}};
    EXPECT_EQ(sAIRaster->SetRasterTile(raster, &all, &tile, &all), 0);
    return raster;
  }
  // The size comes from the raster's record but the channel count from the caller, who must match
  // the raster's present layout: 5 for CMYK with alpha, 2 once it has become grey with alpha.
  std::vector<uint8_t> samples(HostArtHandle raster, int channels) {
    HostRasterRecord info{};
    EXPECT_EQ(sAIRaster->GetRasterInfo(raster, &info), 0);
    const int32_t w = info.bounds.right - info.bounds.left,
                  h = info.bounds.bottom - info.bounds.top;
    std::vector<uint8_t> bytes(static_cast<size_t>(w * h * channels));
    const HostSlice all{0, 0, h, w, 0, channels};
    HostTile tile{bytes.data(), all, w * channels, channels, {0, 1, 2, 3, 4, 0, 0, 0}};
    EXPECT_EQ(sAIRaster->GetRasterTile(raster, &all, &tile, &all), 0);
    return bytes;
  }
};

TEST_F(SeparationAdjustersTest, ProcessInksMoveIntoBlackAndBack) {
  struct Case {
    std::array<double, 4> in;
    int32_t from, to;
    std::array<double, 4> out;
  };
  // The third case shows that the target is replaced, not added to: cyan 0.3 over black 0.5 gives
  // 0.3, not 0.8. The source ink always ends at 0.
  const Case cases[] = {
      {{0.3, 0.2, 0.1, 0}, 0, 3, {0, 0.2, 0.1, 0.3}},
      {{0, 0.2, 0.1, 0.3}, 3, 0, {0.3, 0.2, 0.1, 0}},  // back exactly: black was 0
      {{0.3, 0.2, 0.1, 0.5}, 0, 3, {0, 0.2, 0.1, 0.3}},  // the old black is overwritten
      {{0.1, 0.7, 0.4, 0}, 1, 3, {0.1, 0, 0.4, 0.7}},
  };
  for (const Case& c : cases) {
    SMoveChannelAdjuster move(c.from, c.to);
    HostColor colour = cmyk(c.in[0], c.in[1], c.in[2], c.in[3]);
    EXPECT_TRUE(move.adjustColor(colour, nullptr, nullptr));
    // Compared exactly, without a tolerance, because a moved ink has to arrive as the same double.
    EXPECT_EQ(valuesOf(colour), c.out);
  }
  // A colour that is not CMYK has no ink channels to move: the answer is false and the value
  // stays.
  HostColor grey{colorkind::kGray, {}};
  grey.c.gray = 0.4;
  SMoveChannelAdjuster move(0, 3);
  EXPECT_FALSE(move.adjustColor(grey, nullptr, nullptr));
  EXPECT_EQ(grey.c.gray, 0.4);
}

TEST_F(SeparationAdjustersTest, OneInkBecomesBlackAndOnlyItsOwnSpotConverts) {
  const HostCustomColorHandle spot = colour(u"Signal", hostpaint::kSpotColor);
  const HostCustomColorHandle other = colour(u"Other", hostpaint::kSpotColor);
  SSpotToBlackAdjuster magenta(nullptr, 1);
  HostColor c = cmyk(0.2, 0.6, 0, 0.1);
  EXPECT_TRUE(magenta.adjustColor(c, nullptr, nullptr));
  // Magenta's 0.6 takes the place of the old black 0.1 and leaves magenta at 0; cyan, which is not
  // the chosen ink, stays at 0.2.
  EXPECT_EQ(valuesOf(c), (std::array<double, 4>{0.2, 0, 0, 0.6}));

  SSpotToBlackAdjuster toBlack(spot, 3);
  c = cmyk(0.2, 0.6, 0, 0.1);
  EXPECT_FALSE(toBlack.adjustColor(c, nullptr, nullptr));  // channel 3: CMYK unchanged
  EXPECT_EQ(valuesOf(c), (std::array<double, 4>{0.2, 0.6, 0, 0.1}));
  HostColor s{colorkind::kCustom, {}};
  // The second value is a tint counted down from full strength: 0 is solid ink, so 0.25 becomes
  // black 1 - 0.25 = 0.75.
  s.c.custom = {spot, 0.25};
  EXPECT_TRUE(toBlack.adjustColor(s, nullptr, nullptr));
  EXPECT_EQ(valuesOf(s), (std::array<double, 4>{0, 0, 0, 0.75}));
  s.c.custom = {other, 0.25};
  // The conversion above turned s into a CMYK colour, so the kind has to be set again before the
  // other spot can be tried.
  s.kind = colorkind::kCustom;
  EXPECT_FALSE(toBlack.adjustColor(s, nullptr, nullptr));
  EXPECT_EQ(s.kind, colorkind::kCustom);
}

TEST_F(SeparationAdjustersTest, IsolatingKeepsOneProcessInkAndLeavesRegistrationAlone) {
  const HostCustomColorHandle reg = colour(u"Reg", hostpaint::kRegistrationColor);
  struct Case {
    int32_t channel;
    bool asBlack;
    std::array<double, 4> out;
  };
  // Channel -1 keeps no ink, so asBlack makes no difference there. With yellow (2) as black, its
  // 0.3 lands in black and the colour's own black 0.4 is lost; without asBlack it stays in yellow.
  const Case cases[] = {{-1, false, {0, 0, 0, 0}},
                        {-1, true, {0, 0, 0, 0}},
                        {2, false, {0, 0, 0.3, 0}},
                        {2, true, {0, 0, 0, 0.3}},
                        {3, false, {0, 0, 0, 0.4}}};
  for (const Case& k : cases) {
    SIsolateAsBlackChannelAdjuster keep(k.channel, k.asBlack);
    HostColor c = cmyk(0.1, 0.2, 0.3, 0.4);
    // True is expected even where every ink ends at 0: the answer says the colour was handled, not
    // that any ink is left.
    EXPECT_TRUE(keep.adjustColor(c, nullptr, nullptr));
    EXPECT_EQ(valuesOf(c), k.out) << k.channel << k.asBlack;
    HostColor r{colorkind::kCustom, {}};
    // Registration colour is meant to print on every plate, so isolating one ink must leave it a
    // custom colour and answer false.
    r.c.custom = {reg, 0.5};
    EXPECT_FALSE(keep.adjustColor(r, nullptr, nullptr));
    EXPECT_EQ(r.kind, colorkind::kCustom);
  }
}

// The patch "CM" re-inked through the three visibility states in turn.
TEST_F(SeparationAdjustersTest, PatchInksAreReMarkedByThePlatesShown) {
  // A hidden patch ink is tiny but not 0. That difference records which inks belong to the patch,
  // so they can be brought back later while an ink at exactly 0 stays out.
  const double in = kPatchInk, out = kHiddenPatchInk;
  // Both constants are single-precision values widened to double, so the plain literals 0.999 and
  // 0.0001 would not compare equal to them.
  EXPECT_EQ(in, 0.9990000128746033);
  EXPECT_EQ(out, 0.00009999999747378752);
  // The same colour runs through all three states, so each adjuster starts from what the one
  // before it left.
  HostColor cm = cmyk(in, in, 0, 0);
  SColorMarkAdjuster magentaYellow;
  magentaYellow.visible = {false, true, true, false};
  // lastVisible is the index of the last true entry in visible and has to be set along with it.
  magentaYellow.lastVisible = 2;
  EXPECT_TRUE(magentaYellow.adjustColor(cm, nullptr, nullptr));
  // Cyan is hidden and drops to the small value; yellow is shown but stays 0 because the patch
  // never had it.
  EXPECT_EQ(valuesOf(cm), (std::array<double, 4>{out, in, 0, 0}));

  SColorMarkAdjuster cyanAlone;
  cyanAlone.visible = {true, false, false, false};
  cyanAlone.lastVisible = 0;
  cyanAlone.singleVisible = true;
  EXPECT_TRUE(cyanAlone.adjustColor(cm, nullptr, nullptr));
  // With a single plate shown its ink is drawn as black 1, and even the cyan that is shown carries
  // the hidden value. Cyan arrived here already hidden, so a hidden ink still counts as part of
  // the patch.
  EXPECT_EQ(valuesOf(cm), (std::array<double, 4>{out, out, 0, 1}));

  SColorMarkAdjuster all;
  all.visible = {true, true, true, true};
  all.lastVisible = 3;
  EXPECT_TRUE(all.adjustColor(cm, nullptr, nullptr));
  // The black 1 added for the single plate is taken out again, and both small values return to
  // full patch ink.
  EXPECT_EQ(valuesOf(cm), (std::array<double, 4>{in, in, 0, 0}));

  // A patch without the one ink shown ("M" with cyan alone) only loses its marks: no black.
  HostColor m = cmyk(0, in, 0, 0);
  EXPECT_TRUE(cyanAlone.adjustColor(m, nullptr, nullptr));
  EXPECT_EQ(valuesOf(m), (std::array<double, 4>{0, out, 0, 0}));

  // The patch "K" with only black shown keeps black as its own ink.
  HostColor k = cmyk(0, 0, 0, in);
  SColorMarkAdjuster blackAlone;
  blackAlone.visible = {false, false, false, true};
  blackAlone.lastVisible = 3;
  blackAlone.singleVisible = true;
  EXPECT_TRUE(blackAlone.adjustColor(k, nullptr, nullptr));
  // Black keeps the patch value here, not the 1 that stands in for another ink shown alone.
  EXPECT_EQ(valuesOf(k), (std::array<double, 4>{0, 0, 0, in}));
}

TEST_F(SeparationAdjustersTest, ImageChannelsMoveAndAnInkBecomesAGreyImage) {
  HostRasterRecord info{};
  HostArtHandle raster = alphaImage(info);
  SMoveChannelAdjuster move(1, 3);
  ASSERT_TRUE(move.adjustRaster(raster, info));
  std::vector<uint8_t> bytes = samples(raster, 5);
  // Alpha is stored first, so ink channel n sits at byte n + 1. Pixel 2 goes from 2, 12, 22, 32,
  // 42 to 2, 12, 0, 32, 22.
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(bytes[i * 5 + 0], i);  // alpha
    EXPECT_EQ(bytes[i * 5 + 1], 10 + i);
    EXPECT_EQ(bytes[i * 5 + 2], 0);  // magenta cleared
    EXPECT_EQ(bytes[i * 5 + 3], 30 + i);
    EXPECT_EQ(bytes[i * 5 + 4], 20 + i);  // black took magenta
  }

  // A fresh image is needed, as the first one has already lost its magenta.
  raster = alphaImage(info);
  SSpotToBlackAdjuster yellow(nullptr, 2);
  ASSERT_TRUE(yellow.adjustRaster(raster, info));
  HostRasterRecord grey{};
  // The record is read again from the art because the conversion changes the raster's layout: 16
  // bits per pixel are two 8-bit channels, alpha and then grey.
  ASSERT_EQ(sAIRaster->GetRasterInfo(raster, &grey), 0);
  EXPECT_EQ(grey.colorSpace, 0x10);
  EXPECT_EQ(grey.bitsPerPixel, 16);
  bytes = samples(raster, 2);
  // Ink counts up towards dark and grey up towards light, hence the inversion: pixel 2 has yellow
  // 32 and becomes grey 223.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(bytes[i * 2 + 1], 255 - (30 + i));  // ink inverted
}

}  // namespace
