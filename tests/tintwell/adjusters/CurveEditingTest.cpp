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

// Every branch of the point rule at its exact limits: inner points refused one step past a
// neighbour's input +/- 4 or outside 0..255, end points corrected with their diagnostic line.
TEST(CurveEditing, EveryLimitOfThePointRule) {
  struct Case {
    int index, input, output;
    bool accepted;
    int storedInput, storedOutput;
    const char* line;
  };
  const Case cases[] = {
      {1, 4, 0, true, 4, 0, ""},
      {1, 3, 50, false, 100, 120, ""},
      {1, 251, 255, true, 251, 255, ""},
      {1, 252, 50, false, 100, 120, ""},
      {1, 100, -1, false, 100, 120, ""},
      {1, 100, 256, false, 100, 120, ""},
      {0, 96, 256, true, 96, 255, ""},
      {0, 97, 5, true, 96, 5, "Setting input to 96\n"},
      {0, -1, -7, true, 0, 0, "Setting input to 0\n"},
      {2, 104, 9, true, 104, 9, ""},
      {2, 103, 9, true, 104, 9, "Setting input to 104\n"},
      {2, 255, 300, true, 255, 255, ""},
      {2, 256, 30, true, 255, 30, "Setting input to 255\n"},
  };
  for (const Case& k : cases) {
    CurveRecord c = curveOf({{0, 0}, {100, 120}, {255, 255}});
    int in = k.input, out = k.output;
    testing::internal::CaptureStdout();
    const bool accepted = tintwell::setCurvePoint(c, k.index, in, out);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), k.line) << k.index << " " << k.input;
    EXPECT_EQ(accepted, k.accepted) << k.index << " " << k.input;
    EXPECT_EQ(c.points[static_cast<size_t>(k.index)],
              (std::array<int16_t, 2>{int16_t(k.storedInput), int16_t(k.storedOutput)}))
        << k.index << " " << k.input;
    if (k.accepted) EXPECT_EQ(in, k.storedInput) << "the corrected input is handed back";
  }
  // The editors' limits are the same neighbours +/- 4, and the ends' own 0 and 255.
  const CurveRecord c = curveOf({{10, 0}, {100, 120}, {200, 255}});
  const int expected[3][2] = {{0, 96}, {14, 196}, {104, 255}};
  for (int i = 0; i < 3; ++i) {
    int low = -1, high = -1;
    tintwell::curvePointLimits(c, i, low, high);
    EXPECT_EQ(low, expected[i][0]) << i;
    EXPECT_EQ(high, expected[i][1]) << i;
  }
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
