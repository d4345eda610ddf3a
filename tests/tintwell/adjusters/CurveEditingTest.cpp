// Editing curves on the graph: the percent rule, moving, hiding, deleting and adding
// points, the hit tests and pencil strokes, against cases worked out by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tintwell/adjusters/CurveEditing.h"

namespace {

using tintwell::CurveRecord;

CurveRecord curveOf(std::initializer_list<std::array<int16_t, 2>> points) {
  CurveRecord c;
  c.count = static_cast<int16_t>(points.size());
  int i = 0;
  for (const auto& p : points) c.points[static_cast<size_t>(i++)] = p;
  return c;
}

TEST(CurveEditing, PercentRuleAndItsInverse) {
  EXPECT_EQ(tintwell::levelToPercent(0), 100);
  EXPECT_EQ(tintwell::levelToPercent(255), 0);
  EXPECT_EQ(tintwell::levelToPercent(128), 50);
  for (int p = 0; p <= 100; ++p)
    EXPECT_EQ(tintwell::levelToPercent(tintwell::percentToLevel(p)), p) << p;
}

TEST(CurveEditing, PointsMoveWithinTheirNeighboursAndEndsAreCorrected) {
  CurveRecord c = curveOf({{0, 0}, {100, 120}, {255, 255}});
  int in = 97, out = 140;
  EXPECT_TRUE(tintwell::setCurvePoint(c, 1, in, out));
  in = 252, out = 10;  // past the last point's input - 4
  EXPECT_FALSE(tintwell::setCurvePoint(c, 1, in, out));
  in = 120, out = 300;
  EXPECT_FALSE(tintwell::setCurvePoint(c, 1, in, out));
  EXPECT_EQ(c.points[1], (std::array<int16_t, 2>{97, 140}));
  // The last point dragged left of its neighbour stops at neighbour + 4, and says so.
  testing::internal::CaptureStdout();
  in = 50, out = 400;
  EXPECT_TRUE(tintwell::setCurvePoint(c, 2, in, out));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Setting input to 101\n");
  EXPECT_EQ(c.points[2], (std::array<int16_t, 2>{101, 255}));
  testing::internal::CaptureStdout();
  in = -9, out = -3;
  EXPECT_TRUE(tintwell::setCurvePoint(c, 0, in, out));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Setting input to 0\n");
  EXPECT_EQ(c.points[0], (std::array<int16_t, 2>{0, 0}));
}

TEST(CurveEditing, HiddenPointsAreRemovedAndTheSelectionFollows) {
  CurveRecord c = curveOf({{0, 0}, {60, 70}, {0, 0}, {180, 200}, {255, 255}});
  int selected = 3;
  EXPECT_FALSE(tintwell::removeDeletedPoints(c, selected));
  EXPECT_EQ(c.count, 4);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(c.points[2], (std::array<int16_t, 2>{180, 200}));
  c.points[1] = {0, 0};
  selected = 1;
  EXPECT_TRUE(tintwell::removeDeletedPoints(c, selected));
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(c.count, 3);
  // Two points are never reduced.
  CurveRecord two = CurveRecord::identity();
  EXPECT_FALSE(tintwell::removeDeletedPoints(two, selected));
  EXPECT_EQ(two.count, 2);
}

TEST(CurveEditing, HitsNearTheCurveAndTheSixteenPointRule) {
  const CurveRecord c = curveOf({{0, 0}, {128, 128}, {255, 255}});
  const tintwell::CurveMap drawn = tintwell::identityMap();
  bool nearCurve = false;
  struct Case {
    int input, output, hit;
    bool nearCurve;
  };
  for (const Case& k : {Case{130, 150, 1, true}, Case{131, 105, 1, true}, Case{132, 100, -1, false},
                        Case{133, 128, -1, true}, Case{128, 158, -1, false}, Case{0, 200, 0, false},
                        Case{255, 0, 2, false}}) {
    EXPECT_EQ(tintwell::hitCurvePoint(c, drawn, k.input, k.output, nearCurve), k.hit)
        << k.input << "," << k.output;
    EXPECT_EQ(nearCurve, k.nearCurve) << k.input << "," << k.output;
  }
  // A click near the curve between points adds one there, in input order.
  CurveRecord more = c;
  EXPECT_EQ(tintwell::insertCurvePoint(more, 64, 70), 1);
  EXPECT_EQ(more.count, 4);
  EXPECT_EQ(more.points[2], (std::array<int16_t, 2>{128, 128}));
  // Sixteen points: the nearest input is hit wherever the pointer is.
  CurveRecord full;
  full.count = 16;
  for (int i = 0; i < 16; ++i)
    full.points[static_cast<size_t>(i)] = {int16_t(i * 17), int16_t(i * 17)};
  EXPECT_EQ(tintwell::hitCurvePoint(full, drawn, 60, 250, nearCurve), 4);  // 68 is nearest
  EXPECT_EQ(tintwell::insertCurvePoint(full, 60, 60), -1);
}

TEST(CurveEditing, PencilStrokesLeaveNoGapsAndPositionsMapToLevels) {
  tintwell::CurveMap map = tintwell::identityMap();
  tintwell::pencilStroke(map, 10, 100, 20, 0);
  for (int i = 11; i <= 20; ++i) EXPECT_EQ(map[i], 100 - (i - 10) * 10) << i;
  EXPECT_EQ(map[10], 10);  // the stroke's start was set by the press
  tintwell::pencilStroke(map, 250, 0, 270, 300);  // outside entries skipped
  EXPECT_EQ(map[255], 75);  // a quarter of the way to 300
  // A drawn map turned into points gives nine.
  EXPECT_EQ(tintwell::curveFromMap(map).count, 9);
  // The graph's inner area of 254 pixels: its corners in both displays.
  const auto bottomLeft = tintwell::graphPosition(3, 3 + 253, 254, false);
  EXPECT_EQ(bottomLeft.input, 0);
  EXPECT_EQ(bottomLeft.output, 0);
  const auto topLeftPercent = tintwell::graphPosition(3, 3, 254, true);
  EXPECT_EQ(topLeftPercent.input, 255);
  EXPECT_EQ(topLeftPercent.output, 0);
  EXPECT_FALSE(tintwell::graphPosition(-20, 100, 254, false).valid);
}

}  // namespace
