// Favourite previews and colour chips rendered through the headless host's rasteriser.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FakeEditor.h"
#include "HostSuiteFixture.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/settings/DocumentRaster.h"
#include "vestora/settings/Favorites.h"

namespace vestora {
namespace {

// Renders favourite previews and colour chips from a real square in an open document and checks
// single bytes of the pixels, which lie in the order blue, green, red, alpha. SetUp acquires the
// host suites first, since the document, the square, its style and the raster settings are all
// made through them. The resulting RenderSetup carries the rasteriser and the preview style into
// the calls under test, and a test may change its own copy or fields.
class Preview : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIPath);
    acquire(sAIPathStyle);
    acquire(sAIArtStyle);
    acquire(sAIArtStyleParser);
    acquire(sAIRaster);
    acquire(sAIDocument);
    acquire(sAIDocumentList);
    acquire(sAIDictionary);
    acquire(sAICountedObject);
    acquire(sAIColorConversion);
    setup.rasterize = acquire<HostRasterizeSuite>();
    openDocument("preview", 400, 400);
    art = newSquare(100, 100, 50);
    // The preview style: a black fill.
    HostPathStyle style{};
    HostBool advanced = 0;
    // The style is read before it is changed, so the fields not set below keep the square's own
    // values.
    ASSERT_EQ(sAIPathStyle->GetPathStyle(art, &style, &advanced), 0);
    style.fillPaint = 1;
    style.strokePaint = 0;
    style.fill.color.kind = colorkind::kThree;
    style.fill.color.c.three = {0, 0, 0};
    ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &style), 0);
    // Taken only after the black fill is set, so that the preview style includes it.
    ASSERT_EQ(sAIArtStyle->GetArtStyle(art, &setup.previewStyle), 0);
    // The document's raster settings.
    HostDictionaryRef doc = nullptr, entry = nullptr;
    ASSERT_EQ(sAIDocument->GetDictionary(&doc), 0);
    ASSERT_EQ(sAIDictionary->CreateDictionary(&entry), 0);
    ASSERT_EQ(
        sAIDictionary->SetDictionaryEntry(doc, sAIDictionary->Key("AI Auto Rasterize"), entry), 0);
    sAICountedObject->Release(entry);
    sAICountedObject->Release(doc);
    // Needs the entry made above. The 10 is what the preview test expects to find again after
    // rendering.
    setDocumentRasterPadding(10, 1);
  }
  void TearDown() override {
    sAIDocumentList = nullptr;
    qxtest::HostSuiteTest::TearDown();
  }
  RenderSetup setup;
  HostArtHandle art = nullptr;
};

TEST_F(Preview, SquaresOfNoSizeHaveNoResolution) {
  EXPECT_DOUBLE_EQ(*squareResolution(36, 48), 48 - 0.0001);
  // 1e-320 is positive and finite, but so small that dividing by it overflows to infinity, so it
  // is refused like zero.
  for (double h : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN(), 1e-320})
    EXPECT_FALSE(squareResolution(h, 48)) << h;
}

TEST_F(Preview, ThePreviewIsTheStyledSquareAndThePaddingComesBack) {
  UserFavorite favorite;
  auto blur = std::make_shared<test::FakeEditor>(7, 0);
  favorite.editors.push_back(blur);
  ASSERT_EQ(favorite.makePreview(art, setup), 0);
  // Row 24, column 24 of the 48 x 48 preview: 24 x 192 + 24 x 4 = byte 4704. A new preview is
  // transparent white, so opaque black here can only come from the rendering.
  const uint8_t* centre = favorite.preview.data() + 24 * kPreviewRowBytes + 24 * 4;
  EXPECT_EQ(centre[0], 0);  // blue
  EXPECT_EQ(centre[2], 0);  // red
  EXPECT_EQ(centre[3], 255);  // alpha
  EXPECT_EQ(getDocumentRasterPadding(1), 10);
  // Without a rasteriser nothing is drawn and the pixels stay.
  favorite.clearPreview();
  RenderSetup none = setup;
  none.rasterize = nullptr;
  EXPECT_EQ(favorite.makePreview(art, none), 0);
  EXPECT_EQ(favorite.preview[3], 0);
}

TEST_F(Preview, ChipsOfPlainColoursAreFilledWithTheirRGB) {
  HostFillStyle fill{};
  fill.color.kind = colorkind::kThree;
  fill.color.c.three = {1, 0.5, 0};
  uint8_t pixels[kChipBytes] = {};
  ASSERT_TRUE(renderColorChip(art, fill, setup, pixels));
  EXPECT_EQ(pixels[0], 0);  // blue
  EXPECT_EQ(pixels[1], 127);  // green: the high byte of 0.5 x 65535 (32767)
  EXPECT_EQ(pixels[2], 255);  // red
  // The last byte is the last pixel's alpha; the buffer began as zeros, so the fill reached the
  // end.
  EXPECT_EQ(pixels[kChipBytes - 1], 255);
}

TEST_F(Preview, GradientChipsAreRenderedAndTheirArtRemoved) {
  acquire(sAIGradient);
  HostGradientHandle gradient = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&gradient), 0);
  HostFillStyle fill{};
  fill.color.kind = colorkind::kGradient;
  fill.color.c.gradient.gradient = gradient;
  // From -54 over a length of 108 the gradient runs to 54, centred on 0.
  fill.color.c.gradient.origin = {-54, 0};
  fill.color.c.gradient.length = 108;
  fill.color.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
  // Counts from 0; the chip's rendering is expected to add 2.
  int32_t ignore = 0;
  setup.selectionNotificationsToIgnore = &ignore;
  HostArtHandle next = nullptr;
  // The neighbour is noted before rendering, so that art left behind next to the square would show
  // as a different handle afterwards.
  ASSERT_EQ(sAIArt->GetArtPriorSibling(art, &next), 0);
  uint8_t pixels[kChipBytes] = {};
  ASSERT_TRUE(renderColorChip(art, fill, setup, pixels));
  EXPECT_EQ(ignore, 2);
  EXPECT_EQ(pixels[10 * kChipSide * 4 + 10 * 4 + 3], 255);  // opaque in the middle
  HostArtHandle after = nullptr;
  ASSERT_EQ(sAIArt->GetArtPriorSibling(art, &after), 0);
  EXPECT_EQ(after, next);  // the temporary squares and the raster are gone
}

}  // namespace
}  // namespace vestora
