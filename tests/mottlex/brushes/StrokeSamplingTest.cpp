// Stroke sampling against hand-worked spacings (the dab's extent along the stroke times
// the spacing fraction), the pen tables' end values and the short arc of the angle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mottlex/brushes/StrokeSampling.h"

namespace mottlex {
namespace {

constexpr double kPi = std::numbers::pi;

BrushSettings fixedBrush(double size, double hardness) {
  BrushSettings b;
  b.size = size;
  b.hardness = hardness;
  b.sizeControl = b.opacityControl = b.roundnessAngleControl = kControlFixed;
  return b;
}

// A stroke from the press at (0, 0) through the given points.
BrushStrokeState strokeThrough(const BrushSettings& b, std::initializer_list<BrushSample> points) {
  BrushStrokeState s;
  addBrushSample(s, {0, 0}, 0);
  remakeFirstDab(s, b);
  for (const BrushSample& p : points)
    if (addBrushSample(s, p, 0)) appendSegmentDabs(s, b, 1);
  return s;
}

TEST(StrokeSampling, DabSpacingFollowsHardnessAndTheExtentAlongTheStroke) {
  struct Row {
    double hardness;
    bool decrease;
    double roundness, angle;
    double gap;  // points between dabs
  } const rows[] = {
      {100, true, 1, 0, 1.0},  // 20 x 0.05
      {100, false, 1, 0, 4.0},  // 20 x 0.2
      {50, true, 1, 0, 4.0},          {95, true, 1, 0, 2.5},  // 0.2 - 5 x 0.015 = 0.125
      {0, false, 0.25, kPi / 2, 1.0},  // across the stroke: extent 5, four times closer
      {0, false, 0.25, 0, 4.0},  // along it: extent 20
  };
  for (const Row& r : rows) {
    BrushSettings b = fixedBrush(20, r.hardness);
    b.decreaseSpacing = r.decrease;
    b.roundness = r.roundness;
    b.angle = r.angle;
    const BrushStrokeState s = strokeThrough(b, {{20, 0}, {40, 0}});
    ASSERT_GE(s.dabs.size(), 3u);
    // The walk's 0.005-point steps place each dab within one step of the spacing.
    for (size_t k = 1; k < s.dabs.size(); ++k)
      EXPECT_NEAR(s.dabs[k].x - s.dabs[k - 1].x, r.gap, 0.0051)
          << r.hardness << " " << r.roundness << " dab " << k;
    EXPECT_NEAR(double(s.dabs.size() - 1), std::floor(40 / r.gap + 1e-9), 1) << r.hardness;
  }
}

TEST(StrokeSampling, TheFirstDabAtThePressWhenEverythingIsFixed) {
  BrushSettings b = fixedBrush(30, 50);
  b.angle = 0.5;
  b.roundness = 0.4;
  b.opacity = 0.7;
  BrushStrokeState s;
  addBrushSample(s, {3, 4, 10, 20, 30, 40, 50}, 1);
  remakeFirstDab(s, b);
  ASSERT_EQ(s.dabs.size(), 1u);
  EXPECT_EQ(s.dabs[0], (BrushStamp{3, 4, 30, 0.7, 0.4, 0.5 + kPi}));
  EXPECT_EQ(s.cumulativeDistances, std::vector<double>{0});
  // Walked dabs of a fixed brush keep the angle + pi too.
  const BrushStrokeState w = strokeThrough(b, {{30, 0}});
  ASSERT_GE(w.dabs.size(), 2u);
  EXPECT_DOUBLE_EQ(w.dabs[1].angle, 0.5 + kPi);
  EXPECT_DOUBLE_EQ(w.dabs[1].roundness, 0.4);
}

TEST(StrokeSampling, SamplesAtTheSamePointAreDroppedOrReplaceTheLastForAPen) {
  BrushStrokeState s;
  EXPECT_TRUE(addBrushSample(s, {1, 1, 100}, 1));
  EXPECT_FALSE(addBrushSample(s, {1, 1, 100}, 1));
  EXPECT_FALSE(addBrushSample(s, {1, 1, 200}, 0));  // a mouse: the pressure is not trusted
  EXPECT_EQ(s.samples.back().pressure, 100);
  EXPECT_FALSE(addBrushSample(s, {1, 1, 200}, 1));  // a pen: the new pressure replaces
  EXPECT_FALSE(addBrushSample(s, {1, 1, 50}, 3));  // the eraser end as well
  ASSERT_EQ(s.samples.size(), 1u);
  EXPECT_EQ(s.samples.back().pressure, 50);
  EXPECT_TRUE(addBrushSample(s, {2, 1, 50}, 1));
}

TEST(StrokeSampling, PenValuesAtTheirEnds) {
  BrushSettings b = fixedBrush(40, 0);
  b.opacity = 0.8;
  b.roundness = 0.6;
  b.sizeControl = b.opacityControl = kControlPressure;
  b.roundnessAngleControl = kControlPressure;
  const BrushSample none{0, 0, 0, 0, 90, 90, 0};
  EXPECT_EQ(sampleSize(b, none), 1);  // the least size
  EXPECT_EQ(sampleOpacity(b, none), 0);
  EXPECT_DOUBLE_EQ(sampleRoundness(b, none), 0.1);  // tilt 90, whatever the roundness
  EXPECT_DOUBLE_EQ(sampleAngle(b, none), kPi / 2);  // (180 - 90) degrees
  const BrushSample full{0, 0, 255, 255, 0, 180, 0};
  EXPECT_EQ(sampleSize(b, full), 40);
  EXPECT_DOUBLE_EQ(sampleOpacity(b, full), 0.8);
  EXPECT_DOUBLE_EQ(sampleRoundness(b, full), 0.6);
  EXPECT_DOUBLE_EQ(sampleAngle(b, full), 0);
  // The wheel for size and opacity, rotation for the angle.
  b.sizeControl = b.opacityControl = b.roundnessAngleControl = kControlWheel;
  const BrushSample wheel{0, 0, 255, 51, 45, 0, 270};
  EXPECT_DOUBLE_EQ(sampleSize(b, wheel), 8);
  EXPECT_DOUBLE_EQ(sampleOpacity(b, wheel), 0.16);
  EXPECT_DOUBLE_EQ(sampleRoundness(b, wheel), 0.3);
  EXPECT_DOUBLE_EQ(sampleAngle(b, wheel), 3 * kPi / 2);  // -90 degrees wrapped
}

TEST(StrokeSampling, TheBearingTurnsTheShortWayRound) {
  BrushSettings b = fixedBrush(20, 0);
  b.roundness = 0.5;
  b.roundnessAngleControl = kControlPressure;
  for (const auto& [from, to] : {std::pair<int16_t, int16_t>{170, 190}, {190, 170}}) {
    BrushStrokeState s;
    addBrushSample(s, {0, 0, 255, 255, 0, from}, 1);
    remakeFirstDab(s, b);
    addBrushSample(s, {60, 0, 255, 255, 0, to}, 1);
    appendSegmentDabs(s, b, 1);
    ASSERT_GE(s.dabs.size(), 5u);
    // Every dab within 10 degrees of 0 (never through 180), moving one way.
    double previous = s.dabs[1].angle;
    for (size_t k = 1; k < s.dabs.size(); ++k) {
      const double a = s.dabs[k].angle;
      EXPECT_GT(std::cos(a), std::cos(10.001 * kPi / 180)) << k;
      if (k > 1) {
        EXPECT_EQ(a < previous, from == 170) << k;
      }
      previous = a;
    }
  }
}

TEST(StrokeSampling, AStillMouseMakesNoDabsAndAPenRemakesTheFirst) {
  BrushSettings b = fixedBrush(20, 0);
  b.sizeControl = kControlPressure;
  BrushStrokeState s;
  addBrushSample(s, {5, 5, 40}, 1);
  remakeFirstDab(s, b);
  EXPECT_DOUBLE_EQ(s.dabs[0].size, 40 * 20 / 255.0);
  EXPECT_FALSE(addBrushSample(s, {5, 5, 255}, 1));
  remakeFirstDab(s, b);
  ASSERT_EQ(s.dabs.size(), 1u);
  EXPECT_DOUBLE_EQ(s.dabs[0].size, 20);
  // A segment shorter than the walk's step adds nothing.
  addBrushSample(s, {5.001, 5, 255}, 1);
  EXPECT_EQ(appendSegmentDabs(s, b, 1), 0u);
  EXPECT_EQ(s.segmentIndex, 1u);
}

// Shift's directions: eight, 45 degrees apart from the host's constrain angle, the nearest
// taken (hand-worked degrees); a point moves onto the line, its distance along it kept
// (by hand: (10, 3) onto 0 degrees from the origin is (10, 0), (10, 0) onto 45 degrees is
// (5, 5)).
TEST(StrokeSampling, ShiftKeepsTheStrokeToTheNearestOfEightDirections) {
  const double degree = kPi / 180;
  struct Case {
    double direction, base, want;
  };
  const Case cases[] = {{10, 0, 0},    {22.4, 0, 0},   {22.6, 0, 45},   {30, 0, 45},
                        {-10, 0, 360}, {-30, 0, 315},  {180, 0, 180},   {50, 10, 55},
                        {5, 10, 370},  {-170, 0, 180}, {337.6, 0, 360}, {100, 30, 120}};
  for (const Case& c : cases)
    EXPECT_NEAR(constrainedStrokeAngle(c.direction * degree, c.base * degree), c.want * degree,
                1e-12)
        << c.direction << " from " << c.base;
  struct Point {
    double x, y, angle, wantX, wantY;
  };
  for (const Point& p : {Point{10, 3, 0, 10, 0}, Point{10, 0, 45, 5, 5}, Point{-4, 7, 90, 0, 7},
                         Point{3, 3, 135, 0, 0}}) {
    double x = p.x + 2, y = p.y - 1;  // the line starts at (2, -1)
    projectOntoStrokeLine(2, -1, p.angle * degree, x, y);
    EXPECT_NEAR(x, p.wantX + 2, 1e-12) << p.x << " " << p.y << " " << p.angle;
    EXPECT_NEAR(y, p.wantY - 1, 1e-12) << p.x << " " << p.y << " " << p.angle;
  }
}

// A round brush of one size over a wavy stroke: every segment's dabs against the walk taken
// step by step from the state before it (each 0.005-point step, a dab where the distance
// since the last one reaches size x 0.2, placed along the segment), to the last bit.
TEST(StrokeSampling, ARoundBrushOfOneSizeDabsWhereTheStepByStepWalkDoes) {
  for (double size : {20.0, 3.0, 100.0}) {
    BrushSettings b = fixedBrush(size, 100);
    b.decreaseSpacing = false;
    BrushStrokeState s;
    addBrushSample(s, {0, 0}, 0);
    remakeFirstDab(s, b);
    size_t expectedDabs = s.dabs.size();
    for (int k = 1; k <= 300; ++k) {
      const BrushSample next{3.7 * k, 50 * std::sin(k * 0.1)};
      const BrushStrokeState before = s;
      if (!addBrushSample(s, next, 0)) continue;
      appendSegmentDabs(s, b, 1);
      const BrushSample& from = before.samples.back();
      const double c = std::hypot(next.x - from.x, next.y - from.y);
      const double start = before.cumulativeDistances.back();
      double walk = before.walkPosition, last = before.lastDabPosition;
      while (before.totalDistance + c >= walk + kWalkStep) {
        walk += kWalkStep;
        if (walk - last < size * 0.2) continue;
        last = walk;
        const double t = (walk - start) / c;
        ASSERT_LT(expectedDabs, s.dabs.size()) << size << " segment " << k;
        EXPECT_EQ(s.dabs[expectedDabs].x, from.x + (next.x - from.x) * t) << size << " " << k;
        EXPECT_EQ(s.dabs[expectedDabs].y, from.y + (next.y - from.y) * t) << size << " " << k;
        ++expectedDabs;
      }
      EXPECT_EQ(s.dabs.size(), expectedDabs) << size << " segment " << k;
      EXPECT_EQ(s.walkPosition, walk);
      EXPECT_EQ(s.lastDabPosition, last);
    }
    EXPECT_GT(expectedDabs, 50u) << size;
  }
}

}  // namespace
}  // namespace mottlex
