// The curve graph of the parameter dialogs without a dialog: its pixel geometry, the
// gestures on the curve (move, add, hide past a neighbour, remove on release, restore), the
// cursors that tell what a press would do, and the steps of the numeric fields.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "dotsmith/dialogs/CurveGraph.h"
#include "dotsmith/dialogs/DialogSteps.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "HostSuiteFixture.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/UI.h"

namespace {

using namespace dotsmith;

// The 175 x 175 graph item of both dialogs.
const CurveGraphFrame kFrame = CurveGraphFrame::ofItem({0, 0, 175, 175});

struct Editing {
  DotSizeCurve curve;
  DotSizeTable table{};
  DotSizeTable atPress{};
  int32_t selected = -1;

  Editing() { curve.evaluate(table); }
  CurveGestureResult at(CurveGesture g, int32_t x, int32_t y, bool captured = true) {
    return trackCurveGesture({curve, table, selected, atPress}, kFrame, g, kFrame.pixelX(x),
                             kFrame.pixelY(y), captured);
  }
  // A gesture at a grid position (through the marker pixels of that position).
  void setPoints(std::vector<CurvePoint> pts) {
    curve.points = {};
    curve.count = static_cast<int16_t>(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) curve.points[i] = pts[i];
    curve.evaluate(table);
  }
};

// The grid of 256 units spans the inner square of 169 pixels: a marker's pixel maps back to
// its own grid value within the rounding of one pixel (256 / 168 units).
TEST(CurveGraph, PixelsAndGridUnitsMapBothWays) {
  EXPECT_EQ(kFrame.inner, 169);
  EXPECT_EQ(kFrame.pixelX(0), 3);
  EXPECT_EQ(kFrame.pixelY(0), 171);
  EXPECT_EQ(kFrame.gridX(3), 0);
  for (int v = 0; v <= 255; v += 17) {
    EXPECT_NEAR(kFrame.gridX(kFrame.pixelX(v)), v, 2) << v;
    EXPECT_NEAR(kFrame.gridY(kFrame.pixelY(v)), v, 2) << v;
  }
  // The polyline runs one vertex a column, the last at the inner square's right edge.
  DotSizeTable linear{};
  DotSizeCurve().evaluate(linear);
  const auto line = kFrame.polyline(linear);
  ASSERT_EQ(line.size(), 169u);
  EXPECT_EQ(line.front().h, 3);
  EXPECT_EQ(line.back().h, 3 + 168);
  EXPECT_EQ(line.front().v, kFrame.pixelY(0));
  EXPECT_EQ(line.back().v, kFrame.pixelY(255));
}

// A press on the curve away from its points adds a point there and selects it; dragging it
// past its right neighbour hides it (the table then runs as if it were not there), coming
// back restores it, and releasing past the neighbour removes it.
TEST(CurveGraph, DraggedPastANeighbourAPointHidesAndIsRemovedOnRelease) {
  Editing e;
  const CurveGestureResult press = e.at(CurveGesture::kPress, 100, 100);
  EXPECT_TRUE(press.handled);
  EXPECT_EQ(press.cursor, kCurveMoveCursor);
  ASSERT_EQ(e.curve.count, 3);
  ASSERT_EQ(e.selected, 1);
  EXPECT_EQ(e.table[static_cast<size_t>(e.curve.points[1].x)], e.curve.points[1].y);

  e.at(CurveGesture::kDrag, 120, 200);
  EXPECT_TRUE(e.curve.isPointShown(1));
  const int32_t movedX = e.curve.points[1].x;
  EXPECT_EQ(e.table[static_cast<size_t>(movedX)], e.curve.points[1].y);

  e.at(CurveGesture::kDrag, 255, 200);  // past the end point: out of range
  EXPECT_FALSE(e.curve.isPointShown(1));
  DotSizeTable linear{};
  DotSizeCurve().evaluate(linear);
  EXPECT_EQ(e.table, linear) << "the hidden point is not part of the curve";

  e.at(CurveGesture::kDrag, 130, 40);  // back in range
  ASSERT_TRUE(e.curve.isPointShown(1));
  EXPECT_EQ(e.table[static_cast<size_t>(e.curve.points[1].x)], e.curve.points[1].y);

  e.at(CurveGesture::kDrag, 255, 40);
  const CurveGestureResult release = e.at(CurveGesture::kRelease, 255, 40);
  EXPECT_EQ(e.curve.count, 2);
  EXPECT_EQ(e.selected, -1);
  EXPECT_EQ(e.table, linear);
  EXPECT_FALSE(release.userChanged) << "the table is what it was at the press";
  EXPECT_FALSE(release.handled);
}

// Released in range, a moved point stays and the dialog is told once; a drag without the
// mouse capture moves nothing.
TEST(CurveGraph, AMovedPointTellsTheDialogOnRelease) {
  Editing e;
  e.setPoints({{0, 0}, {128, 128}, {255, 255}});
  e.at(CurveGesture::kPress, 128, 128);
  ASSERT_EQ(e.selected, 1);
  const CurveGestureResult uncaptured = e.at(CurveGesture::kDrag, 100, 40, false);
  EXPECT_FALSE(uncaptured.redraw);
  EXPECT_EQ(e.curve.points[1].y, 128);
  EXPECT_FALSE(e.at(CurveGesture::kDrag, 128, 200).userChanged);
  const CurveGestureResult release = e.at(CurveGesture::kRelease, 128, 200);
  EXPECT_TRUE(release.userChanged);
  EXPECT_EQ(e.curve.count, 3);
  EXPECT_NEAR(e.curve.points[1].y, 200, 2);
}

// Far from the curve a press changes nothing and clears the selection; the cursor tells
// what a press would do at each place.
TEST(CurveGraph, CursorsTellWhatAPressWouldDo) {
  Editing e;
  e.setPoints({{0, 0}, {128, 128}, {255, 255}});
  e.selected = 1;
  const DotSizeCurve before = e.curve;
  const CurveGestureResult far = e.at(CurveGesture::kPress, 60, 220);
  EXPECT_EQ(e.curve, before);
  EXPECT_EQ(e.selected, -1);
  EXPECT_TRUE(far.redraw) << "the selection's marker is drawn again, hollow";
  EXPECT_EQ(far.cursor, kCurveArrowCursor);
  struct Case {
    int32_t x, y, cursor;
  };
  const Case cases[] = {
      {128, 128, kCurveMoveCursor},  // on a point
      {60, 70, kCurveCrossCursor},  // near the curve: a press adds a point
      {60, 220, kCurveArrowCursor},  // far from it
      {0, 200, kCurveMoveCursor},  // at or left of the first point: the first point
  };
  for (const Case& c : cases) {
    EXPECT_EQ(e.at(CurveGesture::kHover, c.x, c.y).cursor, c.cursor) << c.x << ", " << c.y;
    EXPECT_EQ(e.curve, before);
  }
}

// With 16 points every press takes the point nearest in x, however far above it.
TEST(CurveGraph, WithSixteenPointsAPressTakesTheNearestInX) {
  Editing e;
  std::vector<CurvePoint> pts;
  for (int i = 0; i < 16; ++i)
    pts.push_back({static_cast<int16_t>(i * 17), static_cast<int16_t>(i * 17)});
  e.setPoints(pts);
  EXPECT_EQ(curvePointUnder(e.curve, kFrame, kFrame.pixelX(93), kFrame.pixelY(250)), 5);
  EXPECT_EQ(curvePointUnder(e.curve, kFrame, kFrame.pixelX(110), kFrame.pixelY(0)), 6);
  e.at(CurveGesture::kPress, 93, 250);
  EXPECT_EQ(e.selected, 5);
  EXPECT_EQ(e.curve.count, 16);
}

// Shift-click on the strip: the two-point diagonal, the scales kept.
TEST(CurveGraph, MakingTheCurveLinearKeepsItsScales) {
  DotSizeCurve c;
  c.setLegacy();
  makeCurveLinear(c);
  DotSizeCurve want;
  want.min = 1.0;
  want.max = 1.16;
  EXPECT_EQ(c, want);
}

// Dark graphs need both a dark interface and "BrivelDarkGraphs" (on when never set).
class DarkGraphs : public qxtest::HostSuiteTest {};
TEST_F(DarkGraphs, FollowTheInterfaceUnlessThePreferenceIsOff) {
  acquire(sAIUITheme, kHostThemeSuite, kHostThemeSuiteVersion);
  acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  qxhost::ui::useTheme(qxhost::ui::Theme::Light);
  EXPECT_FALSE(curveGraphIsDark());
  qxhost::ui::useTheme(qxhost::ui::Theme::Dark);
  EXPECT_TRUE(curveGraphIsDark());
  ASSERT_EQ(sAIPreference->PutBooleanPreference(nullptr, "BrivelDarkGraphs", 0), 0);
  EXPECT_FALSE(curveGraphIsDark());
  qxhost::ui::useTheme(qxhost::ui::Theme::Light);
  sAIUITheme = nullptr;
  sAIPreference = nullptr;
}

TEST(DialogSteps, FieldStepsFollowTheirValues) {
  struct Case {
    double value, density, dotFactor;
  };
  const Case cases[] = {
      {0.05, 0.0025, 0.05}, {0.3, 0.025, 0.05}, {1, 0.05, 0.05}, {1.5, 0.1, 0.1},
      {3, 0.25, 0.25},      {8, 0.5, 0.5},      {12, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(densityIncrement(c.value), c.density) << c.value;
    EXPECT_EQ(dotSizeIncrementFactor(c.value, 1), c.dotFactor) << c.value;
  }
  // The factor follows the size the field shows: 0.6 points in a document of scale 10.
  EXPECT_EQ(dotSizeIncrementFactor(0.6, 10), 0.5);
  // Every row of both tables at its bound (still the row's step) and just above it (the
  // next row's).
  const struct {
    double upTo, step;
  } density[] = {{0.05, 0.0025}, {0.1, 0.005}, {0.2, 0.01}, {0.5, 0.025},
                 {1, 0.05},      {2, 0.1},     {5, 0.25},   {10, 0.5}},
    dot[] = {{1, 0.05}, {2, 0.1}, {5, 0.25}, {10, 0.5}};
  for (size_t k = 0; k < std::size(density); ++k) {
    EXPECT_EQ(densityIncrement(density[k].upTo), density[k].step) << density[k].upTo;
    const double next = k + 1 < std::size(density) ? density[k + 1].step : 1;
    EXPECT_EQ(densityIncrement(density[k].upTo * 1.0001), next) << density[k].upTo;
  }
  for (size_t k = 0; k < std::size(dot); ++k) {
    EXPECT_EQ(dotSizeIncrementFactor(dot[k].upTo, 1), dot[k].step) << dot[k].upTo;
    const double next = k + 1 < std::size(dot) ? dot[k + 1].step : 1;
    EXPECT_EQ(dotSizeIncrementFactor(dot[k].upTo * 1.0001, 1), next) << dot[k].upTo;
  }
  EXPECT_EQ(densityIncrement(1000), 1);
  EXPECT_EQ(dotSizeIncrementFactor(1000, 1), 1);
}

// The ruler units' field steps: each unit's own keys (points for any other unit), a stored
// step taken as it is, and a stored step that is no finite number above 0 the default.
class UnitStepPreferences : public qxtest::HostSuiteTest {};
TEST_F(UnitStepPreferences, ComeFromTheUnitsKeysOrTheirDefaults) {
  acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  struct Case {
    int32_t unit;
    const char* key;  // null: none stored
    double stored, small, large;
  };
  const Case cases[] = {
      {1, nullptr, 0, 1, 10},
      {7, nullptr, 0, 1, 10},
      {2, "SIInches", 9, 9, 36},
      {2, "LIInches", 50, 4.5, 50},
      {3, "SIMillimeters", std::nan(""), 2.834645669291339, 28.346456692913385},
      {4, "LICentimeters", HUGE_VAL, 2.834645669291339, 28.346456692913385},
      {5, "SIPicas", -1, 1, 12},
      {10, "LIPixels", 0, 1, 10},
      {7, "SIPoints", 3, 3, 10},
  };
  for (const Case& c : cases) {
    for (const char* k : {"SIInches", "LIInches", "SIMillimeters", "LICentimeters", "SIPicas",
                          "LIPixels", "SIPoints"})
      sAIPreference->RemovePreference("Dotsmith", k);
    if (c.key) ASSERT_EQ(sAIPreference->PutRealPreference("Dotsmith", c.key, c.stored), 0);
    const UnitSteps s = rulerUnitSteps(c.unit);
    EXPECT_EQ(s.small, c.small) << c.unit << " " << (c.key ? c.key : "-") << " " << c.stored;
    EXPECT_EQ(s.large, c.large) << c.unit << " " << (c.key ? c.key : "-") << " " << c.stored;
  }
  sAIPreference = nullptr;
}

}  // namespace
