// The Duotone dialog's rules on their own: where a press lands on the tone graph, what a
// point takes from it, and where a dragged ink row goes, against values worked by hand.
#include <gtest/gtest.h>

#include <string>

#include "tintwell/adjusters/DuotoneDialog.h"

namespace {

using tintwell::DuotoneCurve;
using tintwell::DuotoneParams;

TEST(DuotoneGraph, PressesGiveTheNearestPositionAndTheirValue) {
  // A 167-pixel graph: the inner side is 161 from pixel 3.
  struct Case {
    int x, y;
    int32_t point, value;
  };
  const Case cases[] = {
      {3, 3, 0, 1000},  // top left: the 0 % point at full ink
      {164, 164, 12, 0},  // bottom right: 100 %, no ink
      {84, 83, 6, 503},  // 50.3 % of the width: the 50 % point; 80/161 down
      {11, 200, 1, -224},  // 4.97 %: the 5 % point; below the graph
      {19, 0, 2, 1019},  // 9.94 %: nearer 10 % than 5 %; above the graph
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tintwell::toneGraphValue(c.y, 167), c.value) << c.x << "," << c.y;
    EXPECT_EQ(tintwell::nearestTonePoint(c.x, 167), c.point) << c.x << "," << c.y;
  }
  // Exactly between two positions (75 % on a graph of inner side 200): the earlier, 70 %.
  EXPECT_EQ(tintwell::nearestTonePoint(153, 206), 8);

  DuotoneCurve curve = tintwell::neutralDuotoneCurve();
  tintwell::setTonePointValue(curve, 6, 503);
  tintwell::setTonePointValue(curve, 0, -20);  // an end below the graph: 0
  tintwell::setTonePointValue(curve, 12, 1019);  // an end above it: 1000
  EXPECT_EQ(curve, (DuotoneCurve{0, -1, -1, -1, -1, -1, 503, -1, -1, -1, -1, -1, 1000}));
  tintwell::setTonePointValue(curve, 6, 1019);  // a middle point outside: removed
  EXPECT_EQ(curve[6], -1);
}

TEST(DuotoneInkList, DraggedRowsMoveToTheDropBoundary) {
  // Rows of 34 under a 23-pixel header: boundaries at 23, 57, 91, 125, 159.
  EXPECT_EQ(tintwell::duotoneDropIndex(0), 0);
  EXPECT_EQ(tintwell::duotoneDropIndex(39), 0);
  EXPECT_EQ(tintwell::duotoneDropIndex(41), 1);
  EXPECT_EQ(tintwell::duotoneDropIndex(125), 3);
  EXPECT_EQ(tintwell::duotoneDropIndex(400), 4);
  struct Case {
    int32_t from;
    int drop;
    int32_t to;
    std::string order;  // the inks by their first curve value afterwards
  };
  const Case cases[] = {
      {0, 3, 2, "1203"},  // ink 1 below ink 3: the third place
      {3, 0, 0, "3012"},  // the last to the top
      {1, 1, 1, "0123"},  // at its own place (above)
      {1, 2, 1, "0123"},  // at its own place (below)
      {2, 4, 3, "0132"},
  };
  for (const Case& c : cases) {
    DuotoneParams p;
    for (int k = 0; k < 4; ++k) p.inks[static_cast<size_t>(k)].curve[0] = static_cast<int16_t>(k);
    EXPECT_EQ(tintwell::moveDuotoneInk(p, c.from, c.drop), c.to) << c.from << " to " << c.drop;
    std::string order;
    for (const auto& ink : p.inks) order += static_cast<char>('0' + ink.curve[0]);
    EXPECT_EQ(order, c.order) << c.from << " to " << c.drop;
  }
}

}  // namespace
