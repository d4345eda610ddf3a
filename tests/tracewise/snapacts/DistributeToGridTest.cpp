// The Distribute to Grid layout without a host: cell rectangles, the fill order, the column
// and row sizes, the placement in a cell, Fit and the clamps. Expected values are worked
// out by hand; the sizes of one pass are checked against the per-column and per-row maxima.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tracewise/snapacts/DistributeToGrid.h"

namespace {

using namespace tracewise::snapacts;

// Edges come in the order left, top, right, bottom, with y growing upward, so top is the larger of
// the two. The comparison is exact, which suits expected values that are whole numbers.
void expectRect(const HostRealRect& r, double l, double t, double rt, double b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rt);
  EXPECT_EQ(r.bottom, b);
}

// With widths 10, 20, 30 and heights 4, 6, cell (0, 0) is centred on the origin, from -5 to 5
// across and 2 to -2 down. Column 2 starts at 5 + 20 = 25 and row 1 at -2. A column or row outside
// the lists gives an all-zero rectangle.
TEST(DistributeToGridLayout, CellsRunRightAndDownFromACentredFirstCell) {
  const std::vector<double> w{10, 20, 30}, h{4, 6};
  expectRect(gridCellRect(0, 0, w, h), -5, 2, 5, -2);
  expectRect(gridCellRect(2, 1, w, h), 25, -2, 55, -8);
  expectRect(gridCellRect(3, 0, w, h), 0, 0, 0, 0);
  expectRect(gridCellRect(0, -1, w, h), 0, 0, 0, 0);
}

TEST(DistributeToGridLayout, FillOrderByRowAndByColumn) {
  DistributeToGridSettings s;
  s.columnCount = 3;
  s.rowCount = 2;
  struct Case {
    int32_t stacking, k, column, row;
  };
  // Orders 0 and 2 go along a row first, 1 and 3 down a column first. With 3 columns and 2 rows, k
  // = 3 in order 1 is column 3 / 2 = 1, row 3 % 2 = 1.
  for (const Case c : {Case{0, 4, 1, 1}, Case{2, 2, 2, 0}, Case{3, 0, 0, 0}, Case{3, 1, 0, 1},
                       Case{3, 2, 1, 0}, Case{3, 5, 2, 1}, Case{1, 3, 1, 1}}) {
    s.stackingOrder = c.stacking;
    const GridCell g = gridCellOf(c.k, s);
    EXPECT_EQ(g.column, c.column) << c.stacking << " " << c.k;
    EXPECT_EQ(g.row, c.row) << c.stacking << " " << c.k;
  }
}

TEST(DistributeToGridLayout, MinimumSpacingFollowsTheLargestObjects) {
  DistributeToGridSettings s;
  s.fixedSpacing = 0;
  s.gapDistance = 12;
  s.columnCount = 2;
  s.rowCount = 3;
  // By row: objects 0, 1 in row 0 (one 50 tall), 2, 3 in row 1; row 2 empty.
  const std::vector<HostRealRect> b = {{0, 50, 10, 0}, {0, 5, 30, 0}, {0, 8, 20, 0}, {0, 6, 5, 0}};
  std::vector<double> w, h;
  // Column 0 holds objects 0 and 2, widths 10 and 20, so 20 + 12 = 32; row 0 holds heights 50 and
  // 5, so 62.
  gridSizes(s, b, w, h);
  EXPECT_EQ(w, (std::vector<double>{32, 42}));
  EXPECT_EQ(h, (std::vector<double>{62, 20, 12})) << "an empty row is the gap high";
  // One pass gives the per-column and per-row maxima, on many random layouts.
  std::mt19937 random(7);
  // The range dips below zero so that some rectangles have a negative width or height.
  std::uniform_real_distribution<double> size(-5, 100);
  for (int round = 0; round < 50; ++round) {
    s.columnCount = 1 + static_cast<int32_t>(random() % 9);
    s.rowCount = 1 + static_cast<int32_t>(random() % 9);
    s.stackingOrder = static_cast<int32_t>(random() % 4);
    std::vector<HostRealRect> list(random() % 60);
    for (HostRealRect& r : list) r = {0, size(random), size(random), 0};
    // Cut to the number of cells, so that each object has a cell of its own.
    list.resize(std::min<size_t>(list.size(), static_cast<size_t>(s.columnCount * s.rowCount)));
    // w and h still hold the previous round's sizes, so gridSizes has to start them afresh.
    gridSizes(s, list, w, h);
    for (int32_t i = 0; i < s.columnCount; ++i)
      EXPECT_EQ(w[static_cast<size_t>(i)], maxColumnWidth(i, s, list) + 12);
    for (int32_t j = 0; j < s.rowCount; ++j)
      EXPECT_EQ(h[static_cast<size_t>(j)], maxRowHeight(j, s, list) + 12);
  }
}

TEST(DistributeToGridLayout, OrientationPutsTheBoundsInTheCell) {
  const HostRealRect cell{0, 100, 100, 0}, b{10, 30, 20, 10};
  struct Case {
    int32_t orientation;
    double dx, dy;
  };
  // The bounds are 10 wide and 20 high. Orientation 0 aligns the top left corners (0 - 10, 100 -
  // 30), 4 the centres (50 - 15, 50 - 20) and 8 the bottom right corners. Values outside 0 to 8
  // move nothing.
  for (const Case c :
       {Case{0, -10, 70}, Case{4, 35, 30}, Case{8, 80, -10}, Case{9, 0, 0}, Case{-1, 0, 0}}) {
    const HostRealPoint d = placementOffset(c.orientation, cell, b);
    EXPECT_EQ(d.h, c.dx) << c.orientation;
    EXPECT_EQ(d.v, c.dy) << c.orientation;
  }
}

TEST(DistributeToGridLayout, FitAndClamps) {
  int32_t c = 5, r = 5;
  // With neither flag set the incoming 5 x 5 is ignored: 3 is the smallest side whose square holds
  // 7.
  fitGrid(7, false, false, c, r);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(r, 3);
  c = 4;
  // The first flag holds the 4 columns, so 7 objects need 7 / 4 rounded up, 2 rows.
  fitGrid(7, true, false, c, r);
  EXPECT_EQ(r, 2);
  r = 2;
  fitGrid(7, false, true, c, r);
  EXPECT_EQ(c, 4);
  DistributeToGridSettings s;
  s.columnCount = 0;
  s.rowCount = 5000;
  s.fixedDistance = -1;
  s.gapDistance = 1e9;
  s.orientation = 12;
  s.gridLines = -3;
  s.gridLinesWeight = 2000;
  s.gridLinesColor.kind = colorkind::kPattern;
  // Numbers go to the nearer end of their range, while a pattern colour is replaced by one of
  // another kind.
  s.clamp();
  EXPECT_EQ(s.columnCount, 1);
  EXPECT_EQ(s.rowCount, 1000);
  EXPECT_EQ(s.fixedDistance, 0);
  EXPECT_EQ(s.gapDistance, 4000);
  EXPECT_EQ(s.orientation, 8);
  EXPECT_EQ(s.gridLines, 0);
  EXPECT_EQ(s.gridLinesWeight, 1000);
  EXPECT_EQ(s.gridLinesColor.kind, colorkind::kFour);
  const DistributeToGridSettings defaults;
  EXPECT_EQ(defaults.fixedSpacing, 1);
  EXPECT_EQ(defaults.columnCount * defaults.rowCount, 25);
  EXPECT_EQ(defaults.fixedDistance, 144);
  EXPECT_EQ(defaults.orientation, 4);
  EXPECT_EQ(defaults.groupGridLines, 1);
  EXPECT_STREQ(orientationName(8), "Bottom Right");
  EXPECT_STREQ(orientationName(4), "");
}

}  // namespace
