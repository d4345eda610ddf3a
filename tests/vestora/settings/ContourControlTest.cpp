// The contour control's mouse handling in item coordinates.
#include <gtest/gtest.h>

#include <vector>

#include "vestora/settings/ContourControl.h"

namespace vestora {
namespace {

// An item of 262 by 262: a plot of 256 whose levels are one pixel each. Not flipped, a
// level (input, output) is at x = input + 3, y = 258 - output.
class ContourControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    control.flipped = false;
    control.commit = [this](const Contour& c) { commits.push_back(c); };
    control.setCursor = [this](int32_t id) { cursors.push_back(id); };
  }
  bool at(int32_t action, int32_t input, int32_t output, bool captured = true) {
    return control.track(action, captured, input + 3, 258 - output, 262, 262);
  }
  ContourControl control;
  std::vector<Contour> commits;
  std::vector<int32_t> cursors;
};

TEST_F(ContourControlTest, AClickNearTheCurveAddsAPointThatADragMoves) {
  EXPECT_FALSE(at(trackaction::kMove, 128, 200));
  EXPECT_EQ(cursors.back(), contourcursor::kArrow);
  at(trackaction::kMove, 128, 135);
  EXPECT_EQ(cursors.back(), contourcursor::kCross);

  EXPECT_TRUE(at(trackaction::kButtonDown, 128, 140));
  ASSERT_EQ(control.contour.curve.pointCount, 3);
  EXPECT_EQ(control.selected, 1);
  EXPECT_EQ(cursors.back(), contourcursor::kMove);
  EXPECT_TRUE(at(trackaction::kDrag, 120, 180));
  EXPECT_EQ(control.contour.map[120], 180);
  EXPECT_TRUE(at(trackaction::kButtonUp, 120, 180));
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0].curve.points[1].input, 120);
  // A click far from the curve and from every point selects nothing and changes nothing.
  EXPECT_FALSE(at(trackaction::kButtonDown, 60, 250));
  EXPECT_EQ(control.selected, -1);
  EXPECT_FALSE(at(trackaction::kButtonUp, 60, 250));
  EXPECT_EQ(commits.size(), 1u);
}

TEST_F(ContourControlTest, DraggingPastANeighbourHidesThePointAndReleaseRemovesIt) {
  at(trackaction::kButtonDown, 128, 128);
  ASSERT_EQ(control.contour.curve.pointCount, 3);
  EXPECT_TRUE(at(trackaction::kDrag, 253, 128));  // past the last point's input - 4
  EXPECT_EQ(control.contour.curve.points[1].input, 0);
  EXPECT_EQ(control.contour.map[128], 128);  // the map passes over a hidden point
  EXPECT_TRUE(at(trackaction::kDrag, 100, 90));  // back in range: shown again
  EXPECT_EQ(control.contour.curve.points[1].input, 100);
  at(trackaction::kDrag, 2, 90);
  EXPECT_TRUE(at(trackaction::kButtonUp, 2, 90));
  EXPECT_EQ(control.contour.curve.pointCount, 2);
  EXPECT_EQ(control.selected, -1);
  EXPECT_TRUE(commits.empty());  // the identity again: nothing changed
}

TEST_F(ContourControlTest, WithSixteenPointsAClickMovesTheNearestPoint) {
  ContourCurve& c = control.contour.curve;
  c.pointCount = 16;
  for (int k = 0; k < 16; ++k)
    c.points[k] = {static_cast<int16_t>(k * 17), static_cast<int16_t>(k * 17)};
  buildContourMap(c, control.contour.map);
  EXPECT_TRUE(at(trackaction::kButtonDown, 60, 50));  // nearest in input: 68, point 4
  EXPECT_EQ(control.selected, 4);
  EXPECT_EQ(c.pointCount, 16);
  EXPECT_EQ(c.points[4].input, 60);
}

TEST_F(ContourControlTest, FreehandStrokesFillTheMapBetweenTheirPoints) {
  control.contour.usesPoints = 0;
  EXPECT_TRUE(at(trackaction::kButtonDown, 10, 100));
  EXPECT_EQ(cursors.back(), contourcursor::kPencil);
  EXPECT_TRUE(at(trackaction::kDrag, 20, 110));
  for (int x = 10; x <= 20; ++x) EXPECT_EQ(control.contour.map[x], 100 + (x - 10)) << x;
  at(trackaction::kDrag, 300, 400);  // outside: nothing past 255, values clamped
  EXPECT_EQ(control.contour.map[255], 255);
  EXPECT_TRUE(at(trackaction::kButtonUp, 300, 400));
  EXPECT_EQ(commits.size(), 1u);
}

TEST_F(ContourControlTest, FlippedPlotsMirrorBothAxes) {
  control.flipped = true;
  int32_t x = 0, y = 0;
  control.plotPoint(0, 0, 256, 3, 259, x, y);
  EXPECT_EQ(x, 3 + 255);
  EXPECT_EQ(y, 259 - 255);
  // A press at the drawn place of a point finds that point.
  control.contour.curve.pointCount = 3;
  control.contour.curve.points[1] = {128, 64};
  control.contour.curve.points[2] = {255, 255};
  buildContourMap(control.contour.curve, control.contour.map);
  control.plotPoint(128, 64, 256, 3, 259, x, y);
  EXPECT_TRUE(control.track(trackaction::kButtonDown, true, x, y, 262, 262));
  EXPECT_EQ(control.selected, 1);
}

}  // namespace
}  // namespace vestora
