// Quick Separations on the headless host: the ink list from a measurement, the eye clicks
// (hide, solo with Alt, a plain click ending a solo, the headers), and the overlays taking
// hidden plates out, checked on the plates the host rasterises afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "HuefinderFixture.h"
#include "huefinder/preview/InkMeasure.h"
#include "huefinder/preview/OutputPreview.h"
#include "huefinder/preview/PlateOverlays.h"
#include "plugin_base/TextHelpers.h"

namespace {

using huefinder::kInkShown;

class PlateOverlaysTest : public huefindertest::HuefinderTest {
 protected:
  void SetUp() override {
    HuefinderTest::SetUp();
    acquire(huefinder::sHuefinderColorSpace);
    acquire(sAIRealMath);
    acquire(sAIUndo);
  }
  void TearDown() override {
    huefinder::sHuefinderColorSpace = nullptr;
    sAIRealMath = nullptr;
    sAIUndo = nullptr;
    HuefinderTest::TearDown();
  }
  void square(double x, double y, double side, const HostColor& fill) {
    HostArtHandle a = newSquare(x, y, side);
    HostPathStyle style{};
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &style, nullptr), 0);
    style.fillPaint = 1;
    style.strokePaint = 0;
    style.fill.color = fill;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &style), 0);
  }
  // Which inks show: one letter per entry, '+' shown, '-' hidden.
  static std::string shown(const huefinder::InkList& l) {
    std::string s;
    for (const auto& r : l.inks) s += (r.flags & kInkShown) ? '+' : '-';
    return s;
  }
  // The plates' bytes at a point of the 200 x 200 page, at 72 ppi.
  std::vector<int> platesAt(double x, double y) {
    const HostRasterizeSettings s{hostraster::kRasterizeCMYK, 72, 0,
                                  hostraster::kRasterizeDocumentNChannel, 0};
    const HostRealRect page{0, 200, 200, 0};
    HostArtHandle art = nullptr;
    EXPECT_EQ(huefinder::sHuefinderRasterize->RasterizeDocument(&s, &page, hostart::kPlaceAboveAll,
                                                                nullptr, &art, nullptr),
              0);
    HostRasterRecord info{};
    EXPECT_EQ(sAIRaster->GetRasterInfo(art, &info), 0);
    const int32_t n = info.bitsPerPixel / 8;
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    const int32_t col = static_cast<int32_t>(x), row = static_cast<int32_t>(200 - y);
    const HostSlice one{row, col, row + 1, col + 1, 0, n};
    const HostSlice into{0, 0, 1, 1, 0, n};
    HostTile tile{bytes.data(), into, n, n, {0, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(sAIRaster->GetRasterTile(art, &one, &tile, &into), 0);
    sAIArt->DisposeArt(art);
    return std::vector<int>(bytes.begin(), bytes.end());
  }
};

TEST_F(PlateOverlaysTest, EyesHideAndSoloInksAndTheOverlaysTakeTheirPlatesOut) {
  const HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 0.5, 0}};
  HostCustomColorHandle signal = nullptr;
  ASSERT_EQ(sAICustomColor->NewCustomColor(&def, pluginbase::HostString::fromUTF16(u"Signal").get(),
                                           &signal),
            0);
  HostColor four{colorkind::kFour, {}};
  four.c.four = {0.2, 0.4, 0.6, 0.8};
  square(0, 0, 100, four);
  HostColor spot{colorkind::kCustom, {}};
  spot.c.custom = {signal, 0};
  square(100, 100, 100, spot);

  huefinder::SOutputPreview preview;
  ASSERT_TRUE(huefinder::measureInkCoverage(preview, -1, true));
  huefinder::InkList list = huefinder::buildInkList(preview.measurement());
  ASSERT_EQ(list.inks.size(), 5u);
  EXPECT_EQ(std::u16string(list.inks[4].name), u"Signal");
  EXPECT_EQ(list.inks[4].customColor, signal);
  EXPECT_EQ(shown(list), "+++++");

  // Black and the spot hidden, then cyan soloed with Alt; Alt again gives the eyes back.
  const struct {
    int32_t value;
    bool alt;
  } kClicks[] = {{3, false}, {4, false},  {0, true},   {0, true},   {0, true},
                 {1, false}, {-2, false}, {-1, false}, {-1, false}, {-2, false}};
  huefinder::InkList clicks = list;
  std::string trail;
  for (const auto& c : kClicks) {
    huefinder::clickInkEye(clicks, c.value, c.alt);
    trail += shown(clicks) + " ";
  }
  // Hide black, hide the spot, solo cyan, Alt again (the eyes back), solo again, a plain
  // click on magenta (the solo ends), the spot header off, the process header off and on,
  // the spot header on.
  EXPECT_EQ(trail, "+++-+ +++-- +---- +++-- +---- ++--- ++--- ----- ++++- +++++ ");

  // On the document: black and the spot hidden, cyan soloed.
  ASSERT_TRUE(huefinder::createPlateOverlays(list));
  huefinder::clickInkEye(list, 3, false);
  huefinder::clickInkEye(list, 4, false);
  huefinder::clickInkEye(list, 0, true);
  huefinder::applyPlateVisibility(list);
  // 0.2 cyan is 51 of 255; the other plates hold next to nothing (0.002 is 0 in a byte).
  EXPECT_EQ(platesAt(50, 50), (std::vector<int>{51, 0, 0, 0, 0}));
  EXPECT_EQ(platesAt(150, 150), (std::vector<int>{0, 0, 0, 0, 0}));
  // Alt again: cyan, magenta and yellow back; black and the spot still hidden.
  huefinder::clickInkEye(list, 0, true);
  huefinder::applyPlateVisibility(list);
  EXPECT_EQ(platesAt(50, 50), (std::vector<int>{51, 102, 153, 0, 0}));
  // Everything shown: the page's own plates.
  huefinder::clickInkEye(list, 3, false);
  huefinder::clickInkEye(list, 4, false);
  huefinder::applyPlateVisibility(list);
  EXPECT_EQ(platesAt(50, 50), (std::vector<int>{51, 102, 153, 204, 0}));
  EXPECT_EQ(platesAt(150, 150), (std::vector<int>{0, 0, 0, 0, 255}));
}

}  // namespace
