// The Symbol Stipple dialog's controls: the density slider against hand-worked positions,
// the seed history as a user steps through it, the point selector's cells and the symbol
// popup's entries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dotsmith/dialogs/SymbolStippleControls.h"

namespace {

using namespace dotsmith;

TEST(SymbolStippleSlider, PositionsGiveRoundedDensities) {
  struct Case {
    double position, density;
  };
  // 10^(7.5/5 - 1) = sqrt(10) = 3.162; 10^(2/5 - 1) = 0.2512.
  const Case cases[] = {{75, 100}, {5, 1},   {7.5, 3},     {2, 0.3},
                        {0, 0.1},  {10, 10}, {100, 10000}, {42.5, 32}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(roundSliderDensity(sliderPositionToDensity(c.position)), c.density)
        << c.position;
}

TEST(SymbolStippleSlider, TypedDensityMovesTheSlider) {
  // log10(80) = 1.90309: (1.90309 - 1) x 65 + 10.
  EXPECT_NEAR(densityToSliderPosition(80), 68.7, 0.01);
  EXPECT_NEAR(densityToSliderPosition(0.1), 0, 1e-12);
  EXPECT_NEAR(densityToSliderPosition(10000), 100, 1e-12);
  // Each piece is the other's inverse.
  for (double p : {0.0, 3.0, 10.0, 33.3, 75.0, 90.0, 100.0})
    EXPECT_NEAR(densityToSliderPosition(sliderPositionToDensity(p)), p, 1e-9) << p;
}

TEST(SymbolStippleSeeds, RandomizeThreeTimesThenBackTwice) {
  std::vector<uint32_t> seeds;
  size_t at = 0;
  SeedHistory history(seeds, at);
  history.start(7);
  EXPECT_FALSE(history.canGoBack());
  EXPECT_FALSE(history.canGoForward());
  history.push(101);
  history.push(202);
  history.push(303);
  EXPECT_TRUE(history.canGoBack());
  EXPECT_FALSE(history.canGoForward());
  EXPECT_EQ(history.back(), 202u);
  EXPECT_EQ(history.back(), 101u);  // the first random seed
  EXPECT_TRUE(history.canGoBack());  // the opening seed is still behind it
  EXPECT_TRUE(history.canGoForward());
  EXPECT_EQ(history.back(), 7u);
  EXPECT_FALSE(history.canGoBack());
  EXPECT_EQ(history.back(), 7u);
  EXPECT_EQ(history.forward(), 101u);
}

TEST(SymbolStippleSeeds, ANewSeedDropsTheLaterOnes) {
  std::vector<uint32_t> seeds;
  size_t at = 0;
  SeedHistory history(seeds, at);
  history.start(1);
  history.push(2);
  history.push(3);
  history.back();
  history.push(9);
  EXPECT_EQ(seeds, (std::vector<uint32_t>{1, 2, 9}));
  EXPECT_EQ(at, 2u);
  EXPECT_FALSE(history.canGoForward());
  EXPECT_EQ(history.current(), 9u);
}

TEST(SymbolStippleSeeds, RandomValuesStayInTheField) {
  EXPECT_EQ(seedFromRandom(5), 5);
  EXPECT_EQ(seedFromRandom(0xFFFFFFFFu), 1);
  EXPECT_EQ(seedFromRandom(0x7FFFFFFFu), 2147483647);
  EXPECT_EQ(seedFromRandom(0x80000000u), 2147483647);
}

TEST(SymbolStipplePointSelector, CellsOfTheSelectorItem) {
  struct Case {
    int32_t x, y, cell;
  };
  // The 22 x 22 item: thirds of 7 pixels, the last column and row take the rest.
  const Case cases[] = {{0, 0, 0},   {21, 21, 8}, {7, 0, 1},  {0, 14, 6},
                        {13, 13, 4}, {-3, 30, 6}, {30, -3, 2}};
  for (const Case& c : cases) EXPECT_EQ(depthSortPointCell(c.x, c.y, 22, 22), c.cell);
  // Every cell at its centre and at its first and last pixel: 3 x row + column.
  const int32_t starts[] = {0, 7, 14}, ends[] = {6, 13, 21};
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t column = 0; column < 3; ++column) {
      const int32_t want = 3 * row + column;
      EXPECT_EQ(depthSortPointCell(starts[column], starts[row], 22, 22), want) << want;
      EXPECT_EQ(depthSortPointCell(ends[column], ends[row], 22, 22), want) << want;
      EXPECT_EQ(depthSortPointCell((starts[column] + ends[column]) / 2,
                                   (starts[row] + ends[row]) / 2, 22, 22),
                want)
          << want;
    }
}

TEST(SymbolStipplePopup, ListsBaseSymbolsCut) {
  std::u16string text;
  EXPECT_TRUE(symbolPopupText(u"Leaf", text));
  EXPECT_EQ(text, u"Leaf");
  EXPECT_FALSE(symbolPopupText(u"Leaf_var_001", text));
  EXPECT_FALSE(symbolPopupText(u"Leaf_var_=30=u", text));
  const std::u16string longName(70, u'a');
  EXPECT_TRUE(symbolPopupText(longName, text));
  EXPECT_EQ(text, std::u16string(63, u'a'));
}

}  // namespace
