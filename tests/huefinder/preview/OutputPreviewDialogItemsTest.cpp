// The Output Preview dialog's item arithmetic against hand-worked values: the pan pad's
// state word, thirds, steps, scrolls and pictures; the zoom that fits an artboard and the
// artboard entries' numbers; the level edits' bounds and the levels they set.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "huefinder/preview/OutputPreviewDialog.h"

namespace {

using namespace huefinder;

TEST(OutputPreviewPan, StateWordThirdsStepsScrollsAndPictures) {
  // Step 20 in the high half, -1 and 1 as the signed bytes 0xFF and 0x01.
  EXPECT_EQ(packPanState({20, -1, 1}), 0x0014FF01u);
  const PanState back = unpackPanState(0x0028FF01u);
  EXPECT_EQ(back.step, 40);
  EXPECT_EQ(back.horizontal, -1);
  EXPECT_EQ(back.vertical, 1);
  // A 30-pixel pad in thirds of ten.
  const struct {
    int32_t at, direction;
  } kThirds[] = {{0, -1}, {9, -1}, {10, 0}, {19, 0}, {20, 1}, {29, 1}};
  for (const auto& t : kThirds) EXPECT_EQ(panDirection(t.at, 30), t.direction) << t.at;
  EXPECT_EQ(panDirection(5, 0), 0);
  EXPECT_EQ(panStep(false, false), 10);
  EXPECT_EQ(panStep(true, false), 20);
  EXPECT_EQ(panStep(true, true), 40);
  // Right and down the pad: right and down the page (artwork y grows upwards).
  double dx = 0, dy = 0;
  panDelta({10, 1, 1}, 2, dx, dy);
  EXPECT_EQ(dx, 5);
  EXPECT_EQ(dy, -5);
  panDelta({40, -1, -1}, 4, dx, dy);
  EXPECT_EQ(dx, -10);
  EXPECT_EQ(dy, 10);
  EXPECT_EQ(panPicture({10, -1, -1}), 16255);
  EXPECT_EQ(panPicture({10, 0, 0}), 16259);
  EXPECT_EQ(panPicture({10, 1, -1}), 16257);
  EXPECT_EQ(panPicture({10, 1, 1}), 16263);
}

TEST(OutputPreviewZoom, FittingAnArtboardAndReadingItsEntry) {
  // 800 x 600 artwork units at 100 % over a 400 x 200 artboard: twice, 200 %; a document
  // of scale 10 shows that as 20 %.
  EXPECT_DOUBLE_EQ(fitZoomPercent(800, 600, 1, 400, 200, 1), 200);
  EXPECT_DOUBLE_EQ(fitZoomPercent(800, 600, 1, 400, 200, 10), 20);
  // 400 x 300 units at 150 % (600 x 450 pixels) over 300 x 700: 450 / 700 = 0.642857...
  // cut to 0.64.
  EXPECT_NEAR(fitZoomPercent(400, 300, 1.5, 300, 700, 1), 64, 1e-9);
  EXPECT_EQ(artboardOfZoomText(u"Artboard 2"), 2);
  EXPECT_EQ(artboardOfZoomText(u"Artboard 12"), 12);
  EXPECT_EQ(artboardOfZoomText(u"Fit On Screen"), 0);
  EXPECT_EQ(artboardOfZoomText(u"Artboard 0"), 0);
  EXPECT_EQ(artboardOfZoomText(u"Artboard -3"), 0);
}

TEST(OutputPreviewLevels, EditBoundsFollowTheNeighboursAndValuesAreSinglePrecision) {
  InkLevelSet set{};
  const float levels[4] = {2.5f, 3.2f, 3.6f, 4.0f};
  for (int i = 0; i < 4; ++i) set.levels[i] = levels[i];
  const LevelEditRange first = levelEditRange(set, 1);
  EXPECT_DOUBLE_EQ(first.value, 250);
  EXPECT_DOUBLE_EQ(first.min, 0.1);
  EXPECT_NEAR(first.max, 319.9, 1e-4);
  const LevelEditRange third = levelEditRange(set, 3);
  EXPECT_NEAR(third.min, 320.1, 1e-4);
  EXPECT_NEAR(third.max, 399.9, 1e-4);
  EXPECT_LT(levelEditRange(set, 4).max, 0) << "the last edit has no maximum";
  setLevelFromEdit(set, 2, 280);
  EXPECT_EQ(set.levels[1], static_cast<double>(2.8f));
  EXPECT_NEAR(levelEditRange(set, 3).min, 280.1, 1e-4);
  setLevelFromEdit(set, 2, std::numeric_limits<double>::quiet_NaN());
  setLevelFromEdit(set, 5, 100);
  EXPECT_EQ(set.levels[1], static_cast<double>(2.8f));
  EXPECT_EQ(set.levels[3], 4.0);
}

}  // namespace
