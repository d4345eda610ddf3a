// The Gradient Foundry panel's swatch strip as a user sees it in TracewiseNeo.aip: each
// chip fills its 13 x 13 cell from the cell's top row (cells 14 pixels apart, the first at
// column 1), and a panel without stops shows every chip under the disabled cover: grey 220
// (light interface) or 66 (dark) at alpha 191, composited by hand here.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"

namespace {

class FoundrySwatchStrip : public qxtest::TracewiseToolTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
};

// Where the ramp's frame (0x1A1A1A, 502 x 22, from (19, 22) of the ramp item) lies in the
// picture, as the ramp item's origin; {-1, -1} without one.
std::pair<int, int> rampItemOrigin(cairo_surface_t* image) {
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const auto at = [&](int x, int y) {
    uint32_t px = 0;
    std::memcpy(&px, data + y * stride + x * 4, 4);
    return px & 0xFFFFFF;
  };
  for (int y = 0; y + 21 < h; ++y)
    for (int x = 0; x + 501 < w; ++x)
      if (at(x, y) == 0x1A1A1A && at(x + 501, y) == 0x1A1A1A && at(x, y + 21) == 0x1A1A1A &&
          at(x + 501, y + 21) == 0x1A1A1A && at(x + 1, y + 1) != 0x1A1A1A)
        return {x - 19, y - 22};
  return {-1, -1};
}

// 8-bit "over" of grey `cover` at alpha 191 on an opaque channel, divisions truncating.
uint32_t covered(uint32_t channel, uint32_t cover) {
  return (channel * 255 * (255 - 191) / 255 + cover * 191) / 255;
}

TEST_F(FoundrySwatchStrip, ChipsFillTheirCellsFromTheTopRowAndTheCoverDimsThemWithoutStops) {
  start();
  const auto* swatches = acquire<HostSwatchListSuite>();
  HostSwatchListRef list = nullptr;
  ASSERT_EQ(swatches->GetSwatchList(nullptr, &list), 0);
  const uint32_t colours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
  for (int k = 2; k >= 0; --k) {
    HostSwatchRef swatch = nullptr;
    ASSERT_EQ(swatches->InsertNthSwatch(list, 0, &swatch), 0);
    HostColor colour{};
    colour.kind = colorkind::kThree;
    colour.c.three = {k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0};
    ASSERT_EQ(swatches->SetAIColor(swatch, &colour), 0);
  }
  const auto* theme = acquire<HostThemeSuite>(kHostThemeSuite, kHostThemeSuiteVersion);
  const uint32_t grey = theme->IsDarkUI() ? 66 : 220;
  // The ramp item's origin, found in the first picture (the panel does not move after).
  std::pair<int, int> origin{-1, -1};
  // The first row of the strip, the three chips and the gaps around them: the pixels
  // unlike what the cells should show.
  const auto wrongPixels = [&](const char* name, bool withoutStops) {
    const std::string file = (appData.path() / name).string();
    EXPECT_TRUE(run("Orient Tool",
                    std::string(origin.first < 0 ? "menu Gradient Foundry Panel Menu Item\n" : "") +
                        "broadcast AI Art Selection Changed Notifier\n"
                        "save-panel Gradient Foundry | " +
                        file + "\n"))
        << failures;
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    if (origin.first < 0) origin = rampItemOrigin(image);
    EXPECT_GE(origin.first, 0) << "the ramp in the picture";
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const auto at = [&](int x, int y) {
      uint32_t px = 0;
      std::memcpy(&px, data + (origin.second + 167 + y) * stride + (origin.first + 313 + x) * 4, 4);
      return px & 0xFFFFFF;
    };
    int wrong = 0;
    for (int y = 0; y <= 13; ++y)
      for (int x = 0; x < 42 && origin.first >= 0; ++x) {
        const int k = x / 14;
        const bool inChip = x % 14 != 0 && y < 13;
        uint32_t want = colours[k];
        if (withoutStops) {
          want = 0;
          for (int shift : {16, 8, 0}) want |= covered((colours[k] >> shift) & 0xFF, grey) << shift;
        }
        if (inChip ? at(x, y) != want : at(x, y) == want) ++wrong;
      }
    cairo_surface_destroy(image);
    return wrong;
  };
  gradientSquare(0, redToBlue(1));
  EXPECT_EQ(wrongPixels("enabled.png", false), 0) << "the chips in their colours";
  // A second shape of another gradient: the panel shows no stops, the strip its cover.
  gradientSquare(100, redToBlue(0.5));
  EXPECT_EQ(wrongPixels("without-stops.png", true), 0) << "the chips under the cover";
}

// Scrolled down one row, the strip shows from the second row on: the chip that stood at the
// start of the second row stands at the start of the first, the third row's in the second.
TEST_F(FoundrySwatchStrip, AScrolledStripStartsAtItsFirstVisibleRow) {
  start();
  const auto* swatches = acquire<HostSwatchListSuite>();
  HostSwatchListRef list = nullptr;
  ASSERT_EQ(swatches->GetSwatchList(nullptr, &list), 0);
  for (int k = 44; k >= 0; --k) {
    HostSwatchRef swatch = nullptr;
    ASSERT_EQ(swatches->InsertNthSwatch(list, 0, &swatch), 0);
    HostColor colour{};
    colour.kind = colorkind::kThree;
    colour.c.three = {k / 44.0, 1 - k / 44.0, (k % 3) / 2.0};
    ASSERT_EQ(swatches->SetAIColor(swatch, &colour), 0);
  }
  gradientSquare(0, redToBlue(1));
  std::pair<int, int> origin{-1, -1};
  // The colours at the centres of the first chip of each visible row.
  const auto rowStarts = [&](const char* name, const std::string& steps) {
    const std::string file = (appData.path() / name).string();
    std::vector<uint32_t> colours;
    EXPECT_TRUE(run("Orient Tool", steps + "save-panel Gradient Foundry | " + file + "\n"))
        << failures;
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    if (origin.first < 0) origin = rampItemOrigin(image);
    EXPECT_GE(origin.first, 0) << "the ramp in the picture";
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int row = 0; row < 3 && origin.first >= 0; ++row) {
      uint32_t px = 0;
      std::memcpy(
          &px, data + (origin.second + 167 + 14 * row + 6) * stride + (origin.first + 313 + 7) * 4,
          4);
      colours.push_back(px & 0xFFFFFF);
    }
    cairo_surface_destroy(image);
    return colours;
  };
  const std::vector<uint32_t> before = rowStarts("top.png",
                                                 "menu Gradient Foundry Panel Menu Item\n"
                                                 "broadcast AI Art Selection Changed Notifier\n");
  const std::vector<uint32_t> after =
      rowStarts("scrolled.png", "panel-item Gradient Foundry | 55 | click\n");
  ASSERT_EQ(before.size(), 3u);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_NE(before[0], before[1]);
  EXPECT_EQ(after[0], before[1]);
  EXPECT_EQ(after[1], before[2]);
}

}  // namespace
