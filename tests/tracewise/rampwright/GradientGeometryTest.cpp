// The apparent geometry of gradient paints and every geometry command on one paint, each
// case against points and matrices worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tracewise/rampwright/GradientGeometry.h"

namespace {

namespace gc = tracewise::gradientcommand;
using tracewise::GeometryValues;
using tracewise::GradientPaint;

constexpr double kPi = std::numbers::pi;
constexpr double kTight = 1e-9;

GradientPaint paintOf(double x, double y, double angle, double length, HostRealMatrix m,
                      double r = 1, bool radial = false) {
  GradientPaint p;
  p.style.origin = {x, y};
  p.style.angle = angle;
  p.style.length = length;
  p.style.matrix = m;
  p.aspectRatio = r;
  p.radial = radial;
  return p;
}
constexpr HostRealMatrix kIdentity{1, 0, 0, 1, 0, 0};

TEST(ApparentGradient, MapsTheStoredGeometryThroughTheApparentMatrix) {
  struct Case {
    const char* what;
    GradientPaint paint;
    HostRealPoint origin, end;
    double aspect, angle;
  };
  const double c30 = 40 * std::sqrt(3.0) / 2;
  const Case cases[] = {
      {"identity", paintOf(0, 0, 0, 100, kIdentity), {0, 0}, {100, 0}, 1, 0},
      // Aspect 0.5 kept in the matrix's second column: the apparent matrix is the identity.
      {"aspect 0.5 with d 0.5",
       paintOf(10, 20, 30, 40, {1, 0, 0, 0.5, 0, 0}, 0.5, true),
       {10, 20},
       {10 + c30, 40},
       0.5,
       kPi / 6},
      // A quarter turn and a move of 5 along x.
      {"rotated", paintOf(0, 0, 0, 10, {0, 1, -1, 0, 5, 0}), {5, 0}, {5, 10}, 1, kPi / 2},
      // Twice as wide as tall: the end at 45 degrees lands at (2, 1); the quarter-turn point
      // (-1, 1) lands at (-2, 1), a quarter turn back from it is atan2(2, 1).
      {"stretched",
       paintOf(0, 0, 45, std::sqrt(2.0), {2, 0, 0, 1, 0, 0}),
       {0, 0},
       {2, 1},
       0.5,
       std::atan2(2.0, 1.0)},
      // Length 0: the stored origin and angle as they are.
      {"length 0", paintOf(3, 4, 45, 0, {2, 0, 0, 2, 9, 9}, 0.7), {3, 4}, {3, 4}, 0.7, kPi / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto g = tracewise::computeApparentGradient(c.paint.style, c.paint.aspectRatio);
    EXPECT_NEAR(g.origin.h, c.origin.h, kTight);
    EXPECT_NEAR(g.origin.v, c.origin.v, kTight);
    EXPECT_NEAR(g.end.h, c.end.h, kTight);
    EXPECT_NEAR(g.end.v, c.end.v, kTight);
    EXPECT_NEAR(g.aspectRatio, c.aspect, kTight);
    EXPECT_NEAR(g.angle, c.angle, kTight);
  }
}

TEST(ApparentGradient, InverseMatricesAndDirections) {
  const auto inv = tracewise::invertMatrix({2, 1, 1, 1, 3, -4});
  ASSERT_TRUE(inv.has_value());
  // Worked by hand: det 1, x = X - Y - 7, y = -X + 2Y + 11.
  EXPECT_DOUBLE_EQ(inv->a, 1);
  EXPECT_DOUBLE_EQ(inv->b, -1);
  EXPECT_DOUBLE_EQ(inv->c, -1);
  EXPECT_DOUBLE_EQ(inv->d, 2);
  EXPECT_DOUBLE_EQ(inv->tx, -7);
  EXPECT_DOUBLE_EQ(inv->ty, 11);
  EXPECT_FALSE(tracewise::invertMatrix({1, 2, 2, 4, 0, 0}).has_value());
  EXPECT_FALSE(tracewise::invertMatrix({1e-300, 0, 0, 1e-300, 0, 0}).has_value());
  EXPECT_DOUBLE_EQ(tracewise::direction(0, -1), 1.5 * kPi);
  EXPECT_DOUBLE_EQ(tracewise::direction(-1, 0), kPi);
}

struct CommandCase {
  const char* what;
  int32_t command;
  GradientPaint paint;
  GeometryValues values;
  // The stored geometry afterwards.
  HostRealPoint origin;
  double angle, length;
  bool originMoved = false, limitHit = false, smallest = false;
};

GeometryValues at(double x, double y) {
  GeometryValues v;
  v.originX = x;
  v.originY = y;
  return v;
}
GeometryValues lengthOf(double k, bool fromCenter) {
  GeometryValues v;
  v.length = k;
  v.lengthFromCenter = fromCenter;
  return v;
}
GeometryValues angleOf(double a, double change = 45) {
  GeometryValues v;
  v.angle = a;
  v.angleChange = change;
  return v;
}

TEST(GeometryCommands, EachCommandOnOnePaint) {
  const GradientPaint line = paintOf(0, 0, 0, 100, kIdentity);
  const GradientPaint doubled = paintOf(0, 0, 0, 100, {2, 0, 0, 2, 0, 0});
  const GradientPaint turned = paintOf(0, 0, 0, 100, {0, 1, -1, 0, 0, 0});
  const GradientPaint ring = paintOf(0, 0, 0, 100, kIdentity, 1, true);
  GeometryValues centre;
  centre.boundsCenter = {7, 8};
  GeometryValues captured = at(5, 5);
  captured.length = 50;
  captured.lengthFromCenter = true;  // command 7 never keeps the centre
  const double k = 100 * 0.001001;
  const CommandCase cases[] = {
      {"X on identity", gc::kSetOriginX, line, at(10, 99), {10, 0}, 0, 100, true},
      {"Y on a doubled matrix", gc::kSetOriginY, doubled, at(99, 10), {0, 5}, 0, 100, true},
      {"origin of a radial", gc::kSetOrigin, ring, at(3, 4), {3, 4}, 0, 100, false},
      {"centre", gc::kSetCenter, line, at(50, 50), {0, 50}, 0, 100, true},
      // (x, y) maps to (-y, x): the centre at (10, 50) puts the origin at (10, 0), stored (0, -10).
      {"centre through a quarter turn", gc::kSetCenter, turned, at(10, 50), {0, -10}, 0, 100, true},
      {"bounds centre", gc::kOriginToBoundsCenter, line, centre, {7, 8}, 0, 100, true},
      {"fit to art", gc::kFitToArt, line, {}, {0, 0}, 0, 0},
      // 100 to 60 keeping the centre: the origin moves 20 along, the end 20 back.
      {"60 from the centre", gc::kSetLength, line, lengthOf(60, true), {20, 0}, 0, 60, true},
      {"60 from the origin", gc::kSetLength, line, lengthOf(60, false), {0, 0}, 0, 60},
      {"60 shown through a doubled matrix",
       gc::kSetLength,
       doubled,
       lengthOf(60, false),
       {0, 0},
       0,
       30},
      // The radial keeps its origin although keep-centre is on.
      {"radial 60", gc::kSetLength, ring, lengthOf(60, true), {0, 0}, 0, 60},
      {"below the limit",
       gc::kSetLength,
       line,
       lengthOf(0.1, false),
       {0, 0},
       0,
       100,
       false,
       true,
       true},
      {"just above the limit", gc::kSetLength, line, lengthOf(0.1002, false), {0, 0}, 0, 0.1002},
      {"below the limit from the centre",
       gc::kSetLength,
       line,
       lengthOf(0.05, true),
       {(100 - k) / 2, 0},
       0,
       k,
       true,
       true},
      {"captured origin and length",
       gc::kApplyCapturedOriginLength,
       line,
       captured,
       {5, 5},
       0,
       50,
       true},
      {"set angle 180 through a quarter turn",
       gc::kSetAngle,
       turned,
       angleOf(180),
       {0, 0},
       90,
       100},
      {"set angle 200", gc::kSetAngle, line, angleOf(200), {0, 0}, 200, 100},
      {"350 + 45",
       gc::kIncreaseAngle,
       paintOf(0, 0, 350, 100, kIdentity),
       angleOf(0),
       {0, 0},
       35,
       100},
      {"10 - 45",
       gc::kDecreaseAngle,
       paintOf(0, 0, 10, 100, kIdentity),
       angleOf(0),
       {0, 0},
       325,
       100},
      // A fitted paint (length 0) turns from its own angle.
      {"fitted + 45",
       gc::kIncreaseAngle,
       paintOf(0, 0, 30, 0, kIdentity),
       angleOf(0),
       {0, 0},
       75,
       0},
      // The centre is (50, 0): a point below it points the gradient at 270.
      {"towards a point", gc::kSetAnglesTowards, line, at(50, -100), {0, 0}, 270, 100},
      {"singular matrix",
       gc::kSetOrigin,
       paintOf(1, 2, 0, 100, {0, 0, 0, 0, 0, 0}),
       at(9, 9),
       {1, 2},
       0,
       100},
      {"not a command", 19, line, at(9, 9), {0, 0}, 0, 100},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    GradientPaint p = c.paint;
    const auto out = tracewise::applyGeometryCommand(c.command, p, c.values);
    EXPECT_NEAR(p.style.origin.h, c.origin.h, 1e-9);
    EXPECT_NEAR(p.style.origin.v, c.origin.v, 1e-9);
    EXPECT_NEAR(p.style.angle, c.angle, 1e-9);
    EXPECT_NEAR(p.style.length, c.length, 1e-9);
    EXPECT_EQ(out.linearOriginMoved, c.originMoved);
    EXPECT_EQ(out.lengthLimitHit, c.limitHit);
    EXPECT_EQ(out.smallestLength, c.smallest);
  }
}

TEST(GeometryCommands, TheLimitFromTheCentreCorrectsTheShownLength) {
  GradientPaint p = paintOf(0, 0, 0, 100, kIdentity);
  const auto out = tracewise::applyGeometryCommand(gc::kSetLength, p, lengthOf(0.05, true));
  ASSERT_TRUE(out.correctedLength.has_value());
  EXPECT_NEAR(*out.correctedLength, 0.1001, 1e-12);
  // A factor of 0.5: the default length is twice the shown one, and so is the limit.
  p = paintOf(0, 0, 0, 100, kIdentity);
  p.lengthFactor = 0.5;
  EXPECT_TRUE(
      tracewise::applyGeometryCommand(gc::kSetLength, p, lengthOf(0.15, false)).smallestLength);
  EXPECT_DOUBLE_EQ(p.style.length, 100);
}

TEST(GeometryCommands, AspectRatioOnlyForRadials) {
  GeometryValues v;
  v.aspectRatio = 0.25;
  GradientPaint linear = paintOf(0, 0, 0, 100, {1, 0, 0, 0.5, 0, 0}, 1);
  EXPECT_FALSE(tracewise::applyGeometryCommand(gc::kSetAspectRatio, linear, v).newAspectRatio);
  // Shown 0.5 (the apparent matrix the identity): 0.25 is asked for by r 0.25.
  GradientPaint ring = paintOf(0, 0, 0, 100, {1, 0, 0, 0.5, 0, 0}, 0.5, true);
  auto out = tracewise::applyGeometryCommand(gc::kSetAspectRatio, ring, v);
  ASSERT_TRUE(out.newAspectRatio.has_value());
  EXPECT_NEAR(*out.newAspectRatio, 0.25, 1e-12);
  // A matrix that itself squeezes y by 2 shows 0.5 at r 1: 0.25 needs r 0.5.
  GradientPaint squeezed = paintOf(0, 0, 0, 100, {1, 0, 0, 0.5, 0, 0}, 1, true);
  out = tracewise::applyGeometryCommand(gc::kSetAspectRatio, squeezed, v);
  ASSERT_TRUE(out.newAspectRatio.has_value());
  EXPECT_NEAR(*out.newAspectRatio, 0.5, 1e-12);
  // Asking for what is shown changes nothing.
  v.aspectRatio = 0.5;
  EXPECT_FALSE(tracewise::applyGeometryCommand(gc::kSetAspectRatio, ring, v).newAspectRatio);
}

TEST(GeometryCommands, ShownAnglesComeIntoRangeWithoutStepping) {
  const std::pair<double, double> cases[] = {
      {270, -90}, {-190, 170}, {720 + 45, 45}, {180, 180}, {-180, -180}};
  for (auto [in, shown] : cases) {
    double a = in;
    EXPECT_TRUE(tracewise::normalizeShownAngle(a));
    EXPECT_DOUBLE_EQ(a, shown) << in;
  }
  double huge = 1e300;
  EXPECT_TRUE(tracewise::normalizeShownAngle(huge));
  EXPECT_GE(huge, -180);
  EXPECT_LE(huge, 180);
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    double a = bad;
    EXPECT_FALSE(tracewise::normalizeShownAngle(a));
  }
}

}  // namespace
