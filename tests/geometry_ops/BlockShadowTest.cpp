#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "qxgeom/BlockShadow.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

constexpr double kPi = std::numbers::pi;

double regionArea(const CompoundPath& p) {
  double a = 0;
  for (const BezierSubpath& s : p.subpaths) a += subpathSignedArea(s);
  return std::fabs(a);
}

CompoundPath single(BezierSubpath s) {
  CompoundPath p;
  p.subpaths.push_back(std::move(s));
  return p;
}

BezierSubpath quad(GeomPoint a, GeomPoint b, GeomPoint c, GeomPoint d) {
  BezierSubpath s;
  const GeomPoint v[] = {a, b, c, d, a};
  for (int i = 0; i < 4; ++i)
    appendBezierToSubpath(SubpathBuilder(s), makeStraightCubic(v[i], v[i + 1]));
  closeBuiltSubpath(s);
  if (subpathSignedArea(s) < 0) s = reverseSubpath(s);
  return s;
}

TEST(BlockShadowTest, AnglesAndVanishingPoint) {
  const double e = 1.7453292519943295e-8;
  EXPECT_EQ(normalizeAngleOffAxes(0), e);
  EXPECT_EQ(normalizeAngleOffAxes(-kPi / 2), -1.570796309341604);
  EXPECT_EQ(normalizeAngleOffAxes(kPi / 2), 1.5707963442481891);
  EXPECT_EQ(normalizeAngleOffAxes(kPi), 3.1415926361365005);
  EXPECT_EQ(normalizeAngleOffAxes(-kPi), -3.1415926361365005);
  EXPECT_EQ(normalizeAngleOffAxes(3 * kPi), 3.1415926361365005);

  const CompoundPath sq = single(makeRectangleSubpath(0, 0, 10, 10));
  double s = 0.5;
  GeomPoint v = computeVanishingPoint(sq, 0, 10, s);
  EXPECT_EQ(s, 0.5);
  EXPECT_NEAR(v.x, 5, 1e-6);
  EXPECT_NEAR(v.y, 25, 1e-12);
  // At an angle off the axes both coordinates move: the point lies twice the
  // length away from the centre (scale 0.5), turned by the angle from straight up.
  s = 0.5;
  v = computeVanishingPoint(sq, 1, 10, s);
  EXPECT_NEAR(v.x, 5 - 20 * std::sin(1.0), 1e-9);
  EXPECT_NEAR(v.y, 5 + 20 * std::cos(1.0), 1e-9);
  s = 0.5;
  v = computeVanishingPoint(sq, -2, 10, s);
  EXPECT_NEAR(v.x, 5 - 20 * std::sin(-2.0), 1e-9);
  EXPECT_NEAR(v.y, 5 + 20 * std::cos(-2.0), 1e-9);
  s = 1;
  v = computeVanishingPoint(sq, 0, 10, s);
  EXPECT_NEAR(s, 1.00001, 1e-12);
  EXPECT_NEAR(v.y, 5 - 1e6, 1e-6);
}

TEST(BlockShadowTest, SquareAgainstUnionOfSweptQuadrilaterals) {
  const CompoundPath sq = single(makeRectangleSubpath(0, 0, 10, 10));
  // Several directions, towards and away from the vanishing point.
  const double angles[] = {0.3, 1.2, -2.0, 2.9};
  for (double angle : angles) {
    for (double scale : {0.5, 1.5}) {
      SCOPED_TRACE(testing::Message() << angle << " " << scale);
      double s = scale;
      const GeomPoint v = computeVanishingPoint(sq, angle, 20, s);
      BooleanStatus status{};
      const CompoundPath shadow = buildBlockShadow(sq, v, s, &status);
      EXPECT_EQ(status, BooleanStatus::ok);
      ASSERT_EQ(shadow.subpaths.size(), 1u);
      // The reference: the square, its far copy and the quadrilateral
      // swept by every edge, united one by one.
      const GeomPoint c[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
      GeomPoint f[4];
      for (int i = 0; i < 4; ++i) f[i] = v + (c[i] - v) * s;
      CompoundPath ref = sq;
      std::vector<BezierSubpath> parts{quad(f[0], f[1], f[2], f[3])};
      for (int i = 0; i < 4; ++i) parts.push_back(quad(c[i], c[(i + 1) % 4], f[(i + 1) % 4], f[i]));
      for (const BezierSubpath& part : parts) {
        CompoundPath next;
        static_cast<void>(booleanPaths(next, ref, single(part), BooleanOperation::unite, 0));
        ref = next;
      }
      EXPECT_NEAR(regionArea(shadow), regionArea(ref), 1e-6 * regionArea(ref));
      CompoundPath diff;
      static_cast<void>(
          booleanPaths(diff, ref, shadow, BooleanOperation::exclusiveOr, kBooleanDropSlivers));
      EXPECT_LT(regionArea(diff), 1e-3);
    }
  }
}

TEST(BlockShadowTest, RingAndOpenLine) {
  // A ring: the hole survives where no wall of the inner circle covers it.
  CompoundPath ring = single(makeCircleSubpath(0, 0, 20));
  ring.subpaths.push_back(reverseSubpath(makeCircleSubpath(0, 0, 10)));
  double s = 0.9;
  GeomPoint v = computeVanishingPoint(ring, 0.5, 5, s);
  CompoundPath shadow = buildBlockShadow(ring, v, s);
  EXPECT_EQ(shadow.subpaths.size(), 2u);
  // Scale near 1 and a length beyond the inner diameter: no hole left.
  s = 0.999;
  v = computeVanishingPoint(ring, 0.5, 30, s);
  shadow = buildBlockShadow(ring, v, s);
  EXPECT_EQ(shadow.subpaths.size(), 1u);
  // An open line sweeps a trapezoid; a single anchor gives nothing.
  const CompoundPath line = single(makeLineSubpath({0, 0}, {10, 0}));
  s = 0.5;
  v = computeVanishingPoint(line, 0, 10, s);
  shadow = buildBlockShadow(line, v, s);
  ASSERT_EQ(shadow.subpaths.size(), 1u);
  EXPECT_NEAR(regionArea(shadow), (10 + 5) / 2.0 * 10, 1e-6);
  BezierSubpath dot;
  dot.anchors.push_back({{0, 0}, {0, 0}, {0, 0}, 1});
  EXPECT_TRUE(buildBlockShadow(single(dot), v, s).subpaths.empty());
}

}  // namespace
}  // namespace qxgeom
