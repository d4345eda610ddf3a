// The swatches' preview images: the grey ramp of the default gradient, a gradient's ramp
// from its samples, and rasters copied centred into a preview (any raster bounds, only
// 32-bit rasters).
#include <gtest/gtest.h>

#include <vector>

#include "OffsetPanelFixture.h"
#include "qxhost/Document.h"
#include "vestora/offset/panels/OffsetPanel.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {
namespace {

// Feeds the preview builders known pixels and checks single bytes of what they write, first on
// plain buffers, then on host images and host art. The buffers are tightly packed rows of four
// bytes a pixel in the order blue, green, red, alpha, and pixelAt turns a column and row into the
// byte to look at. The two fixtures fetch the host suites and open a fresh document before any art
// is made. Image pixels are read between beginPreviewPixels and endPreviewPixels, and an image is
// destroyed only after that pair is closed.
constexpr size_t kBytes = kGradientPreviewSide * kGradientPreviewSide * 4;

// The row is widened to size_t before the multiplication. The result points at the blue byte, so
// index 2 is red and index 3 alpha; nothing checks that x and y lie inside the preview.
const uint8_t* pixelAt(const std::vector<uint8_t>& p, int x, int y) {
  return &p[(static_cast<size_t>(y) * kGradientPreviewSide + x) * 4];
}

TEST(SwatchPreview, GreyRampAndGradientRamp) {
  std::vector<uint8_t> p(kBytes);
  makeGreyRampPixels(p.data());
  EXPECT_EQ(pixelAt(p, 0, 0)[0], 255);
  EXPECT_EQ(pixelAt(p, 39, 39)[2], 7);
  EXPECT_EQ(pixelAt(p, 39, 39)[3], 255);

  // 200 samples over the preview's 40 columns make five samples a column, so column 0 averages
  // samples 0 to 4 and column 10 averages samples 50 to 54.
  double colours[200][3], opacities[200];
  for (int k = 0; k < 200; ++k) {
    colours[k][0] = k < 100 ? 1 : 0;  // red, then blue
    colours[k][1] = 0;
    colours[k][2] = k < 100 ? 0 : 1;
    opacities[k] = k % 5 == 0 ? 0 : 1;  // each column averages to 0.8
  }
  makeRampPixels(colours, opacities, p.data());
  // Red stays at 255 although the column's opacity is 0.8: the colour is not multiplied by the
  // alpha.
  EXPECT_EQ(pixelAt(p, 0, 20)[2], 255);
  EXPECT_EQ(pixelAt(p, 0, 20)[0], 0);
  EXPECT_EQ(pixelAt(p, 39, 0)[0], 255);
  // One of the five samples is transparent, so the alpha is 4 / 5 * 255 = 204. The checks use rows
  // 0, 20 and 39 because the ramp runs across the columns only.
  EXPECT_EQ(pixelAt(p, 10, 39)[3], 204);
}

TEST(SwatchPreview, RasterCopiedCentredOnlyAt32Bits) {
  struct Case {
    int side;
    int offset;  // where the raster's first pixel lands
  };
  // A side of 30 leaves 10 spare pixels, 5 before the raster and 5 after it. Side 40 fits exactly,
  // and side 41 is larger than the preview yet still starts at its first pixel.
  for (const Case& c : {Case{41, 0}, Case{30, 5}, Case{40, 0}}) {
    std::vector<uint8_t> raster(static_cast<size_t>(c.side) * c.side * 4, 9);
    const uint8_t argb[4] = {255, 200, 100, 50};
    std::copy(argb, argb + 4, raster.begin());
    // The preview starts filled with 77, so a byte that the copy neither writes nor clears would
    // show.
    std::vector<uint8_t> p(kBytes, 77);
    ASSERT_TRUE(copyRasterToPreviewPixels(raster.data(), 32, c.side, c.side, c.side * 4, p.data()));
    const uint8_t* first = pixelAt(p, c.offset, c.offset);
    // The raster holds alpha, red, green, blue and the preview the reverse, so 255, 200, 100, 50
    // arrives as 50, 100, 200, 255.
    EXPECT_EQ(std::vector<uint8_t>(first, first + 4), (std::vector<uint8_t>{50, 100, 200, 255}));
    EXPECT_EQ(pixelAt(p, 0, 0)[0], c.offset ? 0 : 50);  // the margin is cleared
  }
  std::vector<uint8_t> rgb(30 * 30 * 3, 9), p(kBytes, 77);
  EXPECT_FALSE(copyRasterToPreviewPixels(rgb.data(), 24, 30, 30, 90, p.data()));
  // A refused raster still clears the preview: the 77s are gone although the call returned false.
  EXPECT_EQ(p, std::vector<uint8_t>(kBytes, 0));
}

class RasterPreview : public PanelTest {};

TEST_F(RasterPreview, HostRasterWithBoundsAwayFromTheOrigin) {
  getSuite(HostRasterSuite::kName, HostRasterSuite::kVersion, sAIRaster);
  getSuite(HostArtSuite::kName, HostArtSuite::kVersion, sAIArt);
  qxhost::doc::Model::current().clear();
  qxhost::doc::Model::current().newDocument("preview", {0, 100, 100, 0});
  HostArtHandle art = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &art), 0);
  // 30 x 30 pixels whose bounds start at (10, 10): the size is right - left, bottom - top.
  HostRasterRecord info{0, {10, 10, 40, 40}, 0, hostraster::kRGB | hostraster::kAlpha, 32, 0};
  // If the host refuses bounds away from the origin, the same 30 by 30 size is set at the origin,
  // so the rest of the test holds either way.
  if (sAIRaster->SetRasterInfo(art, &info) != 0) {
    info.bounds = {0, 0, 30, 30};
    ASSERT_EQ(sAIRaster->SetRasterInfo(art, &info), 0);
  }
  std::vector<uint8_t> pixels(30 * 30 * 4, 0);
  pixels[0] = 255, pixels[1] = 200, pixels[2] = 100, pixels[3] = 50;  // alpha, red, green, blue
  HostSlice work{0, 0, 30, 30, 0, 4};
  // A row takes 30 * 4 = 120 bytes, and the channel order 0 to 3 passes the four bytes through
  // unchanged.
  HostTile tile{pixels.data(), work, 120, 4, {0, 1, 2, 3}};
  ASSERT_EQ(sAIRaster->SetRasterTile(art, &work, &tile, &work), 0);

  ADMImageRef image = admImageSuite->Create(20, 20, 3);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(copyRasterToPreviewImage(art, image));
  const uint8_t* p = beginPreviewPixels(image);
  ASSERT_NE(p, nullptr);
  // The 30-pixel raster is centred as in the plain-buffer test, so its first pixel is at column 5,
  // row 5, whatever the bounds' origin was.
  const uint8_t* at = p + (5 * kGradientPreviewSide + 5) * 4;
  EXPECT_EQ(std::vector<uint8_t>(at, at + 4), (std::vector<uint8_t>{50, 100, 200, 255}));
  EXPECT_EQ(p[0], 0);
  endPreviewPixels(image);

  // Three bytes a pixel: nothing is copied.
  HostRasterRecord rgb{0, {0, 0, 30, 30}, 0, hostraster::kRGB, 24, 0};
  // The same art gets a new record of three bytes a pixel; the art kind alone does not make it
  // copyable.
  ASSERT_EQ(sAIRaster->SetRasterInfo(art, &rgb), 0);
  EXPECT_FALSE(copyRasterToPreviewImage(art, image));
  admImageSuite->Destroy(image);
  qxhost::doc::Model::current().clear();
}

}  // namespace
}  // namespace vestora

namespace vestora {
namespace {

class GradientPicker : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    getSuite(HostRasterSuite::kName, HostRasterSuite::kVersion, sAIRaster);
    getSuite(HostRasterizeSuite::kName, HostRasterizeSuite::kVersion, sAIRasterize);
    getSuite(HostArtSuite::kName, HostArtSuite::kVersion, sAIArt);
    getSuite(HostArtSetSuite::kName, HostArtSetSuite::kVersion, sAIArtSet);
    getSuite(HostPathSuite::kName, HostPathSuite::kVersion, sAIPath);
    getSuite(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, sAIPathStyle);
    getSuite(HostLayerSuite::kName, HostLayerSuite::kVersion, sAILayer);
    getSuite(HostSwatchListSuite::kName, HostSwatchListSuite::kVersion, sAISwatchList);
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument("picker", {0, 100, 100, 0});
  }
  // The picker's images are destroyed before the base fixture is torn down, because the panel
  // itself, a member, is destroyed only after TearDown has returned.
  void TearDown() override {
    panel.destroyPickerImages();
    qxhost::doc::Model::current().clear();
    PanelTest::TearDown();
  }
  // A linear gradient from red to blue, kept as a swatch of the document.
  HostColor redToBlue() {
    HostGradientHandle g = nullptr;
    EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
    for (int16_t n = 0; n < 2; ++n) {
      HostGradientStop stop{};
      // Each stop is read before it is changed, so the fields not set here keep the values the
      // host gave the new gradient.
      EXPECT_EQ(sAIGradient->GetNthGradientStop(g, n, &stop), 0);
      stop.color.kind = colorkind::kThree;
      stop.color.c.three =
          n == 0 ? decltype(stop.color.c.three){1, 0, 0} : decltype(stop.color.c.three){0, 0, 1};
      stop.opacity = 1;
      EXPECT_EQ(sAIGradient->SetNthGradientStop(g, n, &stop), 0);
    }
    HostColor c{};
    c.kind = colorkind::kGradient;
    c.c.gradient.gradient = g;
    c.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
    HostSwatchListRef list = nullptr;
    HostSwatchRef swatch = nullptr;
    EXPECT_EQ(sAISwatchList->GetSwatchList(nullptr, &list), 0);
    // The list test expects swatches in the order of these calls: the first gradient at entry 0,
    // the second at entry 1.
    EXPECT_EQ(sAISwatchList->InsertNthSwatch(list, -1, &swatch), 0);
    EXPECT_EQ(sAISwatchList->SetAIColor(swatch, &c), 0);
    return c;
  }
  OffsetPanel panel;
};

TEST_F(GradientPicker, PreviewIsTheRasterisedGradient) {
  const HostColor c = redToBlue();
  ADMImageRef image = admImageSuite->Create(20, 20, 3);
  renderGradientPreview(c, image, panel.skipNextSelectionRefresh);
  const uint8_t* p = beginPreviewPixels(image);
  ASSERT_NE(p, nullptr);
  // Columns 1 and 38 lie just inside the two ends. The colours there are already slightly blended,
  // hence limits such as 200 and 60 instead of exact values.
  const uint8_t* left = p + (20 * kGradientPreviewSide + 1) * 4;
  const uint8_t* right = p + (20 * kGradientPreviewSide + 38) * 4;
  EXPECT_GT(left[2], 200);  // red
  EXPECT_LT(left[0], 60);
  EXPECT_GT(right[0], 200);  // blue
  EXPECT_LT(right[2], 60);
  EXPECT_EQ(left[3], 255);
  endPreviewPixels(image);

  // Without a gradient: transparent; the temporary art is gone either way.
  HostColor none = c;
  none.c.gradient.gradient = nullptr;
  // The image still holds the ramp from the first call, so zeros throughout show that the call
  // without a gradient clears it.
  renderGradientPreview(none, image, panel.skipNextSelectionRefresh);
  p = beginPreviewPixels(image);
  EXPECT_EQ(std::vector<uint8_t>(p, p + kBytes), std::vector<uint8_t>(kBytes, 0));
  endPreviewPixels(image);
  admImageSuite->Destroy(image);
  HostLayerHandle layer = nullptr;
  HostArtHandle group = nullptr, child = nullptr;
  ASSERT_EQ(sAILayer->GetFirstLayer(&layer), 0);
  ASSERT_EQ(sAIArt->GetFirstArtOfLayer(layer, &group), 0);
  // The layer's first art is its own group. The handle starts as null and must still be null, as a
  // leftover temporary object would be the group's child.
  sAIArt->GetArtFirstChild(group, &child);
  EXPECT_EQ(child, nullptr);
}

TEST_F(GradientPicker, ListHoldsTheGradientSwatches) {
  const HostColor a = redToBlue();
  const HostColor b = redToBlue();
  ADMDialogRef d = makeDialog(2, 360, 220);
  ADMItemRef box = make(d, "ADM List Box Type", ADMRect{10, 10, 330, 175}, 4);
  ADMListRef list = admItemSuite->GetList(box);
  // A current gradient that is no swatch: the first entry is chosen.
  panel.fillGradientPickerList(list, 0x1234);
  ASSERT_EQ(admListSuite->NumberOfEntries(list), 2);
  EXPECT_EQ(panel.pickerImages.size(), 2u);
  EXPECT_EQ(panel.pickerSelection, reinterpret_cast<uintptr_t>(a.c.gradient.gradient));
  // The second fill replaces the first: there are still two images, not four, and the entry of the
  // given gradient is selected.
  panel.fillGradientPickerList(list, reinterpret_cast<uintptr_t>(b.c.gradient.gradient));
  EXPECT_TRUE(admEntrySuite->IsSelected(admListSuite->IndexEntry(list, 1)));
  EXPECT_EQ(panel.pickerImages.size(), 2u);
}

}  // namespace
}  // namespace vestora
