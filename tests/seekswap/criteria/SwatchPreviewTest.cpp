// The swatches of gradients, patterns and colours rendered through the headless host's
// document: the ramps against their closed forms, the pattern square's half-size, and the
// document left as it was (layer lock and visibility, modified state, undo history, art).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "HostSuiteFixture.h"
#include "SharedTierSuiteRows.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "seekswap/Seekswap.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/CriteriaPreviews.h"

namespace seekswap {
namespace {

// Renders host colours with renderSwatchPreview and reads the resulting PanelImage pixel by pixel.
// SetUp points the suite globals at the headless host and opens a document; TearDown hands the
// suites back before the base fixture ends. The helpers build gradient and pattern colours through
// those suites, so they work only between the two. The tests compare pixels with values computed
// here, and the document's state before and after a rendering.
class SwatchPreviewTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
    openDocument("swatch", 400, 400);
  }
  void TearDown() override {
    // rows() is built anew here, but it lists the same names, versions and slots as in SetUp, so
    // what was acquired is what is released, while the host is still up.
    releaseSuiteRows(gBasicSuite, rows());
    qxtest::HostSuiteTest::TearDown();
  }
  static std::vector<HostSuiteRow> rows() {
    std::vector<HostSuiteRow> r = qxtest::sharedTierSuiteRows();
    const auto add = [&](const char* name, int32_t version, auto* slot) {
      r.push_back({name, version, hostSuiteSlot(slot)});
    };
    add(HostPathSuite::kName, HostPathSuite::kVersion, &sAIPath);
    add(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, &sAIPathStyle);
    add(HostUndoSuite::kName, HostUndoSuite::kVersion, &sAIUndo);
    add(HostLayerSuite::kName, HostLayerSuite::kVersion, &sAILayer);
    add(HostGradientSuite::kName, HostGradientSuite::kVersion, &sAIGradient);
    add(HostPatternSuite::kName, HostPatternSuite::kVersion, &sAIPattern);
    add(HostRasterSuite::kName, HostRasterSuite::kVersion, &sAIRaster);
    add(HostRasterizeSuite::kName, HostRasterizeSuite::kVersion, &sAIRasterize);
    return r;
  }
  static HostColor white() {
    HostColor c{};
    c.kind = colorkind::kFour;
    return c;
  }
  // A gradient of the host's default ramp (white to black) of the given type.
  static HostColor gradient(int16_t type) {
    HostColor c{};
    c.kind = colorkind::kGradient;
    // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and cannot stand
    // in a function that returns one.
    EXPECT_EQ(sAIGradient->NewGradient(&c.c.gradient.gradient), 0);
    EXPECT_EQ(sAIGradient->SetGradientType(c.c.gradient.gradient, type), 0);
    return c;
  }
  void paint(HostArtHandle art, bool red) {
    HostPathStyle style{};
    HostBool advanced = false;
    // The style is read first and written back with only fill and stroke changed, so its other
    // fields keep the values the host gave. With red false neither fill nor stroke is painted, and
    // the square only takes up room.
    sAIPathStyle->GetPathStyle(art, &style, &advanced);
    style.fillPaint = red;
    style.strokePaint = false;
    style.fill.color.kind = colorkind::kThree;
    style.fill.color.c.three = {1, 0, 0};
    sAIPathStyle->SetPathStyle(art, &style);
  }
  // A pattern whose tile of `side` points holds a red square of half the side in its lower
  // left corner and nothing else.
  HostColor pattern(double side) {
    HostArtHandle group = newArt(hostart::kGroup);
    // The unpainted square spans the whole tile and the red one half of each side: for side 150
    // that is 75 by 75 of 150 by 150, a quarter of the area.
    paint(newSquare(0, 0, side, group), false);
    paint(newSquare(0, 0, side / 2, group), true);
    HostColor c{};
    c.kind = colorkind::kPattern;
    // The counter goes up before it is used, so a test's first pattern is "tile b" and the next
    // "tile c"; the patterns made in one test get different titles.
    const std::u16string title = u"tile " + std::u16string(1, char16_t(u'a' + ++made));
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(title.c_str());
    EXPECT_EQ(sAIPattern->NewPattern(group, name.get(), &c.c.pattern.pattern), 0);
    sAIArt->DisposeArt(group);
    // A zeroed colour would carry a scale of 0 and a matrix that maps every point to the origin,
    // so the scale and an identity matrix are written out.
    c.c.pattern.scale = {100, 100};
    c.c.pattern.transform = {1, 0, 0, 1, 0, 0};
    return c;
  }
  int made = 0;
  // Counts the direct children of the layer's first art object, not what lies nested inside them.
  // GetArtSibling reads and overwrites the same handle, and the walk ends when it becomes null.
  static int32_t artCount() {
    HostLayerHandle layer = nullptr;
    HostArtHandle first = nullptr, a = nullptr;
    sAILayer->GetCurrentLayer(&layer);
    sAIArt->GetFirstArtOfLayer(layer, &first);
    sAIArt->GetArtFirstChild(first, &a);
    int32_t n = 0;
    for (; a != nullptr; sAIArt->GetArtSibling(a, &a)) ++n;
    return n;
  }
  // Shift 24 gives alpha, 16 red, 8 green and 0 blue: 0xFFFF0000 at shift 16 gives 255.
  static uint32_t channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }
  static uint32_t at(const PanelImage& image, int32_t x, int32_t y) {
    return image.pixels[static_cast<size_t>(y * image.width + x)];
  }
};

TEST_F(SwatchPreviewTest, GradientsRunAsTheirClosedForms) {
  for (int16_t type : {hostpaint::kLinearGradient, hostpaint::kRadialGradient}) {
    PanelImage image;
    renderSwatchPreview(gradient(type), image, white());
    ASSERT_EQ(image.width, kSwatchPreviewSide);
    ASSERT_EQ(image.height, kSwatchPreviewSide);
    for (int32_t y = 0; y < kSwatchPreviewSide; y += 3)
      for (int32_t x = 0; x < kSwatchPreviewSide; ++x) {
        // The ramp's place at the pixel's centre: across from the left edge, or out from
        // the middle over the half-side; white (255) to black (0) along it.
        const double cx = x + 0.5, cy = y + 0.5, half = kSwatchPreviewSide / 2.0;
        // On a side of 40, the leftmost pixel of the linear ramp has t = 0.5 / 40 = 0.0125, a red
        // of about 252. In the radial one the corner pixel lies 27.6 from the middle, 1.38
        // half-sides, and is held at 1, which is black.
        const double t = type == hostpaint::kLinearGradient
                             ? cx / kSwatchPreviewSide
                             : (std::min)(std::hypot(cx - half, cy - half) / half, 1.0);
        const uint32_t p = at(image, x, y);
        EXPECT_EQ(channel(p, 24), 255u) << type << " " << x << "," << y;
        EXPECT_NEAR(static_cast<double>(channel(p, 16)), 255 * (1 - t), 8)
            << type << " " << x << "," << y;
        EXPECT_EQ(channel(p, 16), channel(p, 0));
      }
  }
}

TEST_F(SwatchPreviewTest, AGradientOrPatternWithoutAHandleIsClear) {
  for (int32_t kind : {colorkind::kGradient, colorkind::kPattern}) {
    HostColor none{};
    none.kind = kind;
    // Starts with the wrong size and non-zero pixels, so the test fails if the image comes back
    // untouched or with old pixels in it.
    PanelImage image{2, 2, {1, 2, 3, 4}};
    renderSwatchPreview(none, image, white());
    EXPECT_EQ(image.width, kSwatchPreviewSide);
    EXPECT_EQ(image.pixels, std::vector<uint32_t>(kSwatchPreviewSide * kSwatchPreviewSide, 0));
  }
}

TEST_F(SwatchPreviewTest, APatternsSquareFollowsItsTileWithinItsLimits) {
  struct Case {
    double tile, half;
  };
  // Half the tile's side, held between 54 and 108: 10 gives 5 and is raised to 54, 150 gives 75 as
  // it is, 300 gives 150 and is cut to 108. Only for 150 is the tile as large as the square, so
  // only there is the red area measured.
  for (const Case c : {Case{10, 54}, Case{150, 75}, Case{300, 108}}) {
    const HostColor p = pattern(c.tile);
    EXPECT_DOUBLE_EQ(swatchHalfSize(p), c.half) << c.tile;
    PanelImage image;
    renderSwatchPreview(p, image, white());
    ASSERT_EQ(image.pixels.size(), static_cast<size_t>(kSwatchPreviewSide * kSwatchPreviewSide));
    // Opaque throughout: the tile's empty three quarters show the white square behind.
    size_t red = 0, whitePixels = 0;
    for (uint32_t px : image.pixels) {
      EXPECT_EQ(channel(px, 24), 255u);
      if (channel(px, 16) > 240 && channel(px, 8) < 15) ++red;
      if (channel(px, 16) > 240 && channel(px, 8) > 240) ++whitePixels;
    }
    EXPECT_GT(red, 0u) << c.tile;
    EXPECT_GT(whitePixels, 0u) << c.tile;
    // A tile as large as the square: its red quarter is a quarter of the swatch.
    if (c.tile == 2 * c.half) EXPECT_NEAR(red, 400.0, 40.0);
  }
  EXPECT_DOUBLE_EQ(swatchHalfSize(gradient(hostpaint::kLinearGradient)), 54);
}

TEST_F(SwatchPreviewTest, TheDocumentIsLeftAsItWas) {
  HostColor red{};
  red.kind = colorkind::kThree;
  red.c.three = {1, 0, 0};
  newSquare(10, 10, 20);
  HostLayerHandle layer = nullptr;
  ASSERT_EQ(sAILayer->GetCurrentLayer(&layer), 0);
  struct Case {
    HostBool editable, visible, modified;
  };
  for (const Case c :
       {Case{false, false, false}, Case{true, true, true}, Case{false, true, false}}) {
    sAILayer->SetLayerEditable(layer, c.editable);
    sAILayer->SetLayerVisible(layer, c.visible);
    sAIDocument->SetDocumentModified(c.modified);
    // Counted after the set-up above, so only what the rendering itself does can change the
    // numbers.
    int32_t past = 0, future = 0;
    sAIUndo->CountTransactions(&past, &future);
    const int32_t before = artCount();
    PanelImage image;
    renderSwatchPreview(red, image, white());
    // The colour itself: opaque red in every pixel.
    for (uint32_t px : image.pixels) ASSERT_EQ(px, 0xFFFF0000u) << c.editable << c.visible;
    HostBool editable = 2, visible = 2, modified = 2;
    sAILayer->GetLayerEditable(layer, &editable);
    sAILayer->GetLayerVisible(layer, &visible);
    sAIDocument->GetDocumentModified(&modified);
    EXPECT_EQ(editable, c.editable);
    EXPECT_EQ(visible, c.visible);
    EXPECT_EQ(modified, c.modified);
    EXPECT_EQ(artCount(), before);
    int32_t pastAfter = 0, futureAfter = 0;
    sAIUndo->CountTransactions(&pastAfter, &futureAfter);
    // A transaction left behind would raise the past count; undone steps lost would lower the
    // future one.
    EXPECT_EQ(pastAfter, past);
    EXPECT_EQ(futureAfter, future);
  }
}

}  // namespace
}  // namespace seekswap
