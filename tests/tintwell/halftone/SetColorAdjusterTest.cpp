// Halftone's one-colour repaint on the headless host: paths flat in the colour, hidden art
// untouched, and images replaced by rectangles of the colour that keep their transparency
// (an alpha channel, the set bits of a one-bit image mask, an opacity mask of their own).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "AdjustFixture.h"
#include "HostLog.h"
#include "host/ArtSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Text.h"
#include "tintwell/halftone/SetColorAdjuster.h"

namespace {

using tintwell::SSetColorAdjuster;

// Adds the path, path style, raster and adjust suites to what the base fixture provides. The tests
// build a new adjuster for each repaint from the shared context and colour, so no adjuster state
// passes from one call to the next.
class SetColorAdjusterTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    // A failed assertion here ends SetUp and keeps the test body from running, so the tests can
    // use the suite pointers without checking them.
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, extraRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
    red.kind = colorkind::kThree;
    red.c.three = {1, 0, 0};
  }
  void TearDown() override {
    // Checked after the test body and before the base is torn down, so one such log line from
    // anywhere in the test fails it, with the whole log printed.
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    // Released in the reverse of the order in which SetUp acquired them.
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    releaseSuiteRows(gBasicSuite, extraRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> extraRows() {
    return {{HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)},
            {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)},
            {HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)}};
  }
  // An image of w x h pixels of the record's space, its bytes given row by row (packed
  // rows, most significant bit first, for one bit a pixel), placed at (x, y) at 72 ppi.
  HostArtHandle image(int w, int h, int16_t space, int16_t bits, uint16_t flags,
                      const std::vector<uint8_t>& bytes, double x, double y) {
    HostArtHandle a = newArt(hostart::kRaster);
    // The bounds give width before height, while the slice below gives height before width.
    // Swapping them would still compile and would go unnoticed on a square image.
    const HostRasterRecord r{flags, {0, 0, w, h}, 0, space, bits, space};
    EXPECT_EQ(sAIRaster->SetRasterInfo(a, &r), 0);
    // More than one bit a pixel is taken as eight bits a channel: 32 bits give 4 channels, so a
    // row 3 pixels wide takes 12 bytes. At one bit, a row of 10 pixels rounds up to (10 + 7) / 8 =
    // 2 bytes.
    const int channels = bits == 1 ? 1 : bits / 8;
    const int rowBytes = bits == 1 ? (w + 7) / 8 : w * channels;
    const HostSlice slice{0, 0, h, w, 0, channels};
    // The tile has the same pointer field that maskBytes has the host write through, so it can't
    // point at the caller's const bytes. The copy has to live until SetRasterTile returns.
    std::vector<uint8_t> data = bytes;
    const HostTile tile{data.data(), slice, rowBytes, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(sAIRaster->SetRasterTile(a, &slice, &tile, &slice), 0);
    // The translation is the image's top left corner, since rows run downwards from it. An image 2
    // high placed at y = 10 gets 12 here and then spans 10 to 12.
    const HostRealMatrix m{1, 0, 0, 1, x, y + h};
    EXPECT_EQ(sAIRaster->SetRasterMatrix(a, &m), 0);
    return a;
  }
  // The grey bytes of the mask raster inside the art's opacity mask (empty without one).
  static std::vector<uint8_t> maskBytes(HostArtHandle art, HostMaskRef* keep = nullptr) {
    // Without keep, the mask reference is released here; with it, the reference passes to the
    // caller, who must release it. When there is no mask, keep is left unwritten.
    HostMaskRef mask = nullptr;
    if (sAdjustMask->GetMask(art, &mask) != 0 || mask == nullptr) return {};
    HostArtHandle raster = nullptr;
    sAIArt->GetArtFirstChild(sAdjustMask->GetArt(mask), &raster);
    std::vector<uint8_t> out;
    HostRasterRecord r{};
    // Looks at the mask's first child alone. If that is missing or is not a raster, the result is
    // empty too, just as without a mask.
    if (raster != nullptr && sAIRaster->GetRasterInfo(raster, &r) == 0) {
      EXPECT_EQ(r.colorSpace, hostraster::kGrey);
      EXPECT_EQ(r.bitsPerPixel, 8);
      const int w = r.bounds.right - r.bounds.left, h = r.bounds.bottom - r.bounds.top;
      out.resize(static_cast<size_t>(w) * h);
      const HostSlice slice{0, 0, h, w, 0, 1};
      HostTile tile{out.data(), slice, w, 1, {0, 1, 2, 3, 4, 5, 6, 7}};
      EXPECT_EQ(sAIRaster->GetRasterTile(raster, &slice, &tile, &slice), 0);
    }
    if (keep != nullptr) *keep = mask;
    else sAdjustMask->Release(mask);
    return out;
  }
  static HostRealRect bounds(HostArtHandle a) {
    HostRealRect r{};
    EXPECT_EQ(sAIArt->GetArtBounds(a, &r), 0);
    return r;
  }
  HostColor red{};
  qxadjust::AdjustContext context;
};

TEST_F(SetColorAdjusterTest, ImagesBecomeRectanglesKeepingTheirTransparency) {
  // 3 x 2 RGB with alpha: the mask is the alpha channel, byte for byte.
  const std::vector<uint8_t> alphaRgb = {0,   9, 9, 9, 40,  9, 9, 9, 255, 9, 9, 9,
                                         128, 9, 9, 9, 200, 9, 9, 9, 7,   9, 9, 9};
  // Alpha comes first in each pixel: 0, 9, 9, 9 must give the mask byte 0. The colour bytes are a
  // constant 9, a value no alpha has, so reading the wrong channel would show.
  HostArtHandle a = image(3, 2, hostraster::kRGB | hostraster::kAlpha, 32, 0, alphaRgb, 10, 10);
  ASSERT_TRUE(SSetColorAdjuster(context, red, false).adjustArt(a));
  int16_t type = 0;
  // The variable that held the raster is read again: after the repaint it must name the path that
  // took the image's place.
  ASSERT_EQ(sAIArt->GetArtType(a, &type), 0);
  ASSERT_EQ(type, hostart::kPath);
  const HostRealRect r = bounds(a);
  EXPECT_NEAR(r.left, 10, 1e-9);
  EXPECT_NEAR(r.right, 13, 1e-9);
  EXPECT_NEAR(r.bottom, 10, 1e-9);
  EXPECT_NEAR(r.top, 12, 1e-9);
  EXPECT_EQ(maskBytes(a), (std::vector<uint8_t>{0, 40, 255, 128, 200, 7}));

  // A one-bit image mask of 10 x 2 (two bytes a row): 255 where a bit is set.
  const std::vector<uint8_t> bits = {0xA5, 0xC0, 0x0F, 0x40};
  HostArtHandle b =
      image(10, 2, hostraster::kGrey, 1, hostraster::kClearBitsTransparent, bits, 30, 10);
  ASSERT_TRUE(SSetColorAdjuster(context, red, false).adjustArt(b));
  std::vector<uint8_t> expected;
  // Row 0 is A5 C0, giving 255 0 255 0 0 255 0 255 and then 255 255. For x = 9, y = 1 the index is
  // 2 + 1 = 3, and 0x40 shifted right by 6 is 1, so 255. The last six bits of each row are padding
  // and yield no pixel.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 10; ++x)
      expected.push_back((bits[static_cast<size_t>(y) * 2 + x / 8] >> (7 - x % 8)) & 1 ? 255 : 0);
  EXPECT_EQ(maskBytes(b), expected);

  // An opaque RGB image: a rectangle without a mask.
  HostArtHandle c = image(2, 2, hostraster::kRGB, 24, 0, std::vector<uint8_t>(12, 50), 50, 10);
  ASSERT_TRUE(SSetColorAdjuster(context, red, false).adjustArt(c));
  HostMaskRef none = nullptr;
  // Having no mask is not an error: the call must succeed and report null.
  ASSERT_EQ(sAdjustMask->GetMask(c, &none), 0);
  EXPECT_EQ(none, nullptr);
}

TEST_F(SetColorAdjusterTest, AnImagesOwnMaskMovesToItsRectangle) {
  HostArtHandle a = image(2, 2, hostraster::kRGB, 24, 0, std::vector<uint8_t>(12, 50), 0, 0);
  ASSERT_EQ(sAdjustMask->CreateMask(a), 0);
  HostMaskRef mask = nullptr;
  ASSERT_EQ(sAdjustMask->GetMask(a, &mask), 0);
  // Set here and read back after the repaint, because the move has to carry the mask's settings as
  // well as its art.
  ASSERT_EQ(sAdjustMask->SetLinked(mask, 0), 0);
  ASSERT_EQ(sAdjustMask->SetClipping(mask, 1), 0);
  HostArtHandle first = newSquare(0, 0, 1, sAdjustMask->GetArt(mask));
  HostArtHandle second = newSquare(1, 1, 1, sAdjustMask->GetArt(mask));
  // The order is read from the mask instead of being assumed from the two newSquare calls, so the
  // test doesn't depend on where a new square is stacked. Handles are compared, so copies of the
  // squares would not pass.
  std::vector<HostArtHandle> before;
  HostArtHandle child = nullptr;
  sAIArt->GetArtFirstChild(sAdjustMask->GetArt(mask), &child);
  for (; child != nullptr; sAIArt->GetArtSibling(child, &child)) before.push_back(child);
  ASSERT_EQ(before.size(), 2u);
  // The test gives up its own reference before the repaint and looks the mask up again through the
  // art afterwards.
  sAdjustMask->Release(mask);
  ASSERT_TRUE(SSetColorAdjuster(context, red, false).adjustArt(a));
  HostMaskRef moved = nullptr;
  ASSERT_EQ(sAdjustMask->GetMask(a, &moved), 0);
  ASSERT_NE(moved, nullptr);
  EXPECT_FALSE(sAdjustMask->GetLinked(moved));
  EXPECT_TRUE(sAdjustMask->GetClipping(moved));
  std::vector<HostArtHandle> after;
  sAIArt->GetArtFirstChild(sAdjustMask->GetArt(moved), &child);
  for (; child != nullptr; sAIArt->GetArtSibling(child, &child)) after.push_back(child);
  EXPECT_EQ(after, before);  // the same arts in the same order
  sAdjustMask->Release(moved);
  static_cast<void>(first);
  static_cast<void>(second);
}

TEST_F(SetColorAdjusterTest, HiddenArtIsLeftAlone) {
  HostArtHandle a = newSquare(0, 0, 10);
  HostPathStyle s{};
  HostBool advanced = 0;
  // Reading the style first keeps the square's other paint settings; just the fill is changed.
  ASSERT_EQ(sAIPathStyle->GetPathStyle(a, &s, &advanced), 0);
  s.fillPaint = 1;
  s.fill.color.kind = colorkind::kGray;
  s.fill.color.c.gray = 0.5;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kHidden, hostart::kHidden), 0);
  // False reports that nothing was repainted. The style is read again because the return value
  // alone wouldn't prove it.
  EXPECT_FALSE(SSetColorAdjuster(context, red, false).adjustArt(a));
  ASSERT_EQ(sAIPathStyle->GetPathStyle(a, &s, &advanced), 0);
  EXPECT_EQ(s.fill.color.kind, colorkind::kGray);
  EXPECT_EQ(s.fill.color.c.gray, 0.5);
}

// Everything the walk meets takes the colour and is made normal and opaque: a member at
// half opacity under Multiply, a text frame's characters; a hidden member stays as it was.
TEST_F(SetColorAdjusterTest, MembersAndTextTakeTheColourNormalAndOpaque) {
  namespace doc = qxhost::doc;
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle faded = newSquare(10, 10, 20, group);
  HostPathStyle green{};
  green.fillPaint = 1;
  green.fill.color.kind = colorkind::kThree;
  green.fill.color.c.three = {0, 1, 0};
  ASSERT_EQ(sAIPathStyle->SetPathStyle(faded, &green), 0);
  ASSERT_EQ(sAdjustBlendStyle->SetOpacity(faded, 0.5), 0);
  ASSERT_EQ(sAdjustBlendStyle->SetBlendingMode(faded, 1), 0);  // Multiply
  // Has the same fill and opacity as the faded square, so that its hidden flag accounts for the
  // different outcome.
  HostArtHandle hidden = newSquare(40, 10, 20, group);
  ASSERT_EQ(sAIPathStyle->SetPathStyle(hidden, &green), 0);
  ASSERT_EQ(sAdjustBlendStyle->SetOpacity(hidden, 0.5), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(hidden, hostart::kHidden, hostart::kHidden), 0);
  HostArtHandle frame = nullptr;
  ASSERT_EQ(sAdjustTextFrame->NewPointText(hostart::kPlaceInsideOnTop, group, 0, {10, 60}, &frame),
            0);
  doc::Model& m = doc::Model::current();
  qxhost::text::Story story;
  story.chars = U"ab";
  // One feature record for each character of the text; both start out blue.
  story.features.resize(2);
  for (auto& f : story.features) f.fill = doc::Paint{doc::Paint::Kind::Color, {0, 0, 1}};
  ASSERT_EQ(qxhost::text::setStory(m, qxhost::color::refOf<doc::ArtRef>(frame), story), 0);

  // A single call on the group must reach its members, and it returns true although the hidden one
  // is skipped.
  ASSERT_TRUE(SSetColorAdjuster(context, red, false).adjustArt(group));
  HostPathStyle s{};
  ASSERT_EQ(sAIPathStyle->GetPathStyle(faded, &s, nullptr), 0);
  EXPECT_EQ(s.fill.color.kind, colorkind::kThree);
  EXPECT_EQ(s.fill.color.c.three.red, 1.0);
  EXPECT_EQ(s.fill.color.c.three.green, 0.0);
  EXPECT_EQ(sAdjustBlendStyle->GetOpacity(faded), 1.0);
  EXPECT_EQ(sAdjustBlendStyle->GetBlendingMode(faded), hostblend::kNormal);
  // Fetched after the repaint, so it shows the text as the adjuster left it.
  const qxhost::text::Story* after =
      qxhost::text::storyOf(m, qxhost::color::refOf<doc::ArtRef>(frame));
  ASSERT_NE(after, nullptr);
  ASSERT_EQ(after->features.size(), 2u);
  for (const auto& f : after->features) EXPECT_EQ(f.fill.color, (doc::Rgb{1, 0, 0}));
  // The style variable still holds the repainted square's green of 0, so the 1.0 expected below
  // has to come from this read.
  ASSERT_EQ(sAIPathStyle->GetPathStyle(hidden, &s, nullptr), 0);
  EXPECT_EQ(s.fill.color.c.three.green, 1.0);
  EXPECT_EQ(sAdjustBlendStyle->GetOpacity(hidden), 0.5);
}

}  // namespace
