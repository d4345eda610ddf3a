// The dot-size curve: presets, normalisation, the table against GSL's natural spline, and
// the point operations the graph's mouse gestures are made of.
#include <gsl/gsl_spline.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dotsmith/params/DotSizeCurve.h"

namespace dotsmith {
namespace {

DotSizeCurve curveOf(std::vector<CurvePoint> pts) {
  DotSizeCurve c;
  c.points = {};
  c.count = static_cast<int16_t>(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) c.points[i] = pts[i];
  return c;
}

DotSizeTable tableOf(const DotSizeCurve& c) {
  DotSizeTable t{};
  c.evaluate(t);
  return t;
}

// The table an independent natural cubic spline gives through the same knots.
DotSizeTable gslTable(const std::vector<CurvePoint>& pts) {
  std::vector<double> xs, ys;
  for (CurvePoint p : pts) {
    xs.push_back(p.x / 255.0);
    ys.push_back(p.y / 255.0);
  }
  gsl_interp_accel* acc = gsl_interp_accel_alloc();
  gsl_spline* s = gsl_spline_alloc(gsl_interp_cspline, xs.size());
  gsl_spline_init(s, xs.data(), ys.data(), xs.size());
  DotSizeTable t{};
  for (int i = 0; i < 256; ++i) {
    const double u = std::clamp(i / 255.0, xs.front(), xs.back());
    const double v = i < pts.front().x   ? ys.front()
                     : i >= pts.back().x ? ys.back()
                                         : gsl_spline_eval(s, u, acc);
    t[i] = static_cast<uint8_t>(std::clamp(std::trunc(v * 255 + 0.5), 0.0, 255.0));
  }
  for (CurvePoint p : pts) t[p.x] = static_cast<uint8_t>(p.y);
  gsl_spline_free(s);
  gsl_interp_accel_free(acc);
  return t;
}

TEST(DotsmithCurve, LinearPresetIsTheIdentity) {
  const DotSizeTable t = tableOf(DotSizeCurve());
  for (int i = 0; i < 256; ++i) EXPECT_EQ(t[i], i) << i;
}

TEST(DotsmithCurve, TableFollowsAnIndependentNaturalSpline) {
  const std::vector<std::vector<CurvePoint>> shapes = {
      {{0, 0}, {128, 200}, {255, 255}},
      {{0, 255}, {60, 20}, {130, 180}, {200, 40}, {255, 0}},
      {{40, 30}, {90, 250}, {255, 100}},
      {{0, 0}, {200, 0}, {255, 255}},
      // Overshoots the grid between the knots: clamped, never wrapped.
      {{0, 0}, {20, 255}, {40, 0}, {255, 255}},
  };
  for (const auto& pts : shapes) {
    const DotSizeTable ours = tableOf(curveOf(pts));
    const DotSizeTable ref = gslTable(pts);
    for (int i = 0; i < 256; ++i) {
      // Both round the same real; only a last-bit difference of the two solvers at an
      // exact half could part them.
      EXPECT_LE(std::abs(ours[i] - ref[i]), 1) << "index " << i;
    }
  }
  const DotSizeTable t = tableOf(curveOf({{0, 0}, {128, 200}, {255, 255}}));
  EXPECT_EQ(t[128], 200);
  // Left of the first point the table keeps its height.
  const DotSizeTable left = tableOf(curveOf({{40, 30}, {255, 255}}));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(left[i], 30);
}

TEST(DotsmithCurve, ZeroWidthSegmentDoesNotBreakTheTable) {
  // A point inserted at the x of its neighbour: no division by zero, no NaN in the bytes.
  const DotSizeTable t = tableOf(curveOf({{0, 0}, {100, 50}, {100, 200}, {255, 255}}));
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[100], 200);
  EXPECT_EQ(t[255], 255);
}

TEST(DotsmithCurve, Normalisation) {
  struct Case {
    std::vector<CurvePoint> in;
    int16_t count;
    std::vector<int16_t> xs;
  } cases[] = {
      {{{0, 0}}, 2, {0, 255}},
      {{{0, 0}, {2, 10}, {3, 20}, {255, 255}}, 4, {0, 4, 8, 255}},
      {{{250, 9}, {252, 9}, {254, 9}}, 3, {247, 251, 255}},
      {{{0, 0}, {100, 5}, {90, 6}, {255, 7}}, 4, {0, 100, 104, 255}},
  };
  for (const Case& c : cases) {
    DotSizeCurve k = curveOf(c.in);
    k.normalize();
    ASSERT_EQ(k.count, c.count);
    for (size_t i = 0; i < c.xs.size(); ++i) EXPECT_EQ(k.points[i].x, c.xs[i]) << i;
  }
  DotSizeCurve many;
  many.count = 20;
  many.normalize();
  EXPECT_EQ(many.count, 16);
  // Sixteen points 4 apart leave the first one room up to 195.
  many.points[0].x = 250;
  many.normalize();
  EXPECT_EQ(many.points[0].x, 259 - 4 * 16);
  EXPECT_EQ(many.points[15].x, 255);
}

TEST(DotsmithCurve, PointOperationsOfTheGestures) {
  DotSizeCurve c = curveOf({{0, 0}, {100, 100}, {200, 150}, {255, 255}});
  // Inner points refuse moves past a neighbour or off the grid; end points never refuse.
  EXPECT_FALSE(c.movePoint(1, 197, 100));
  EXPECT_FALSE(c.movePoint(1, 50, 256));
  EXPECT_TRUE(c.movePoint(1, 196, 10));
  EXPECT_TRUE(c.movePoint(0, -5, 300));
  EXPECT_EQ(c.points[0].x, 0);
  EXPECT_EQ(c.points[0].y, 255);
  EXPECT_TRUE(c.movePoint(0, 250, 0));
  EXPECT_EQ(c.points[0].x, 192);
  EXPECT_TRUE(c.movePoint(3, 100, 0));
  EXPECT_EQ(c.points[3].x, 204);
  EXPECT_TRUE(c.movePoint(3, 400, 0));
  EXPECT_EQ(c.points[3].x, 255);

  // A dragged-out point is hidden (the curve drawn without it), then removed on release.
  DotSizeCurve d = curveOf({{0, 0}, {60, 200}, {120, 30}, {255, 255}});
  const DotSizeTable before = tableOf(d);
  d.hidePoint(1);
  EXPECT_FALSE(d.isPointShown(1));
  EXPECT_EQ(tableOf(d), tableOf(curveOf({{0, 0}, {120, 30}, {255, 255}})));
  d.points[1] = {60, 200};  // dragged back before release: shown again
  EXPECT_EQ(tableOf(d), before);
  d.hidePoint(1);
  int32_t selected = 1;
  EXPECT_TRUE(d.removeHiddenPoints(selected));
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(d.count, 3);
  EXPECT_EQ(d.points[1].x, 120);
  EXPECT_EQ(d.points[3].x, 0);
  // Removing a point before the selection lowers its index.
  DotSizeCurve e = curveOf({{0, 0}, {0, 0}, {120, 30}, {255, 255}});
  selected = 2;
  EXPECT_FALSE(e.removeHiddenPoints(selected));
  EXPECT_EQ(selected, 1);

  // Insertion goes before the first point from 1 on whose x is not less.
  DotSizeCurve f;
  EXPECT_EQ(f.insertPoint(128, 40), 1);
  EXPECT_EQ(f.insertPoint(128, 90), 1);
  EXPECT_EQ(f.count, 4);
  EXPECT_EQ(f.points[2].y, 40);
  EXPECT_EQ(f.points[3].x, 255);
  // Point 0 at (0, 0) is shown; a hidden inner slot is not.
  EXPECT_TRUE(f.isPointShown(0));
}

TEST(DotsmithCurve, PresetsAndScale) {
  DotSizeCurve legacy;
  legacy.setLegacy();
  const DotSizeTable t = tableOf(legacy);
  EXPECT_EQ(legacy.count, 3);
  EXPECT_EQ(t[200], 0);
  EXPECT_EQ(t[255], 255);
  EXPECT_DOUBLE_EQ(dotScale(legacy, t, 255), 1.16);
  EXPECT_DOUBLE_EQ(dotScale(legacy, t, 200), 1.0);
  EXPECT_DOUBLE_EQ(dotScale(DotSizeCurve(), tableOf(DotSizeCurve()), 51), 0.2);
}

}  // namespace
}  // namespace dotsmith
