/*
 * Checks the plane helpers and the CubicBezier operations on small shapes whose answers can be
 * worked out by hand: splitting, extrema, tangents, arcs, ray crossings, closest points and length
 * tables. Where no closed form is at hand, the result is tested by a property instead, such as
 * being no farther than the best of many samples. Exact comparisons mark results that must come
 * out without rounding, while the others carry a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <numbers>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Plane.h"
#include "qxgeom/SharedRandom.h"
#include "Reference.h"

using namespace qxgeom;

namespace {
constexpr double kPi = std::numbers::pi;

void expectPoint(const GeomPoint& p, double x, double y, double tol = 1e-12) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}
}  // namespace

TEST(PlanePrimitives, SegmentsLinesAndDistances) {
  double x = 0, y = 0;
  EXPECT_TRUE(intersectSegments({0, 0}, {2, 2}, {0, 2}, {2, 0}, &x, &y));
  EXPECT_NEAR(x, 1, 1e-15);
  EXPECT_NEAR(y, 1, 1e-15);
  EXPECT_FALSE(
      intersectSegments({0, 0}, {2, 0}, {1, 0}, {1, 1}));  // C on the line: non-negative side
  // The touch at (1, 0) counts here because the other end is on the negative side: the cross
  // product of (2, 0) and (1, -1) is -2, while the touching end's 0 counts as non-negative. In the
  // case above it was +2, so both ends were on one side.
  EXPECT_TRUE(intersectSegments({0, 0}, {2, 0}, {1, 0}, {1, -1}, &x, &y));
  EXPECT_NEAR(x, 1, 1e-15);
  EXPECT_FALSE(intersectSegments({0, 0}, {2, 2}, {2, 2}, {3, 0}));  // shared end point
  GeomPoint p;
  // The lines are unbounded: y = 0 and x = 5 meet at (5, 0), outside both given point pairs.
  EXPECT_TRUE(intersectLines({0, 0}, {1, 0}, {5, 5}, {5, 6}, &p));
  expectPoint(p, 5, 0);
  EXPECT_FALSE(intersectLines({0, 0}, {1, 0}, {0, 1}, {1, 1}));
  // A segment of no length must act as a point, without a division by its zero length.
  EXPECT_DOUBLE_EQ(distancePointToSegment({3, 4}, {0, 0}, {0, 0}), 5);
  EXPECT_DOUBLE_EQ(distancePointToSegment({5, 1}, {0, 0}, {4, 0}), std::sqrt(2.0));
  EXPECT_EQ(orientationOfPoints({0, 0}, {1, 0}, {0, 1}), 1);
}

TEST(PlaneHelpers, AnglesRotationAndRectangles) {
  EXPECT_NEAR(normalizeAngle(-0.5), 2 * kPi - 0.5, 1e-15);
  // The range is half open: a full turn comes back as exactly 0.
  EXPECT_EQ(normalizeAngle(2 * kPi), 0);
  GeomPoint p{1, 0};
  // A positive angle turns (1, 0) to (0, -1), the opposite sense to makeArcCubic, whose arc to
  // +π/2 ends on the positive y axis.
  rotatePointAbout(p, {0, 0}, kPi / 2);
  expectPoint(p, 0, -1, 1e-15);
  EXPECT_FALSE(pointInsideRect({0, 5}, {0, 0, 10, 10}));
  EXPECT_TRUE(pointInsideRect({1, 5}, {0, 0, 10, 10}));
}

// The inline least and greatest values answer what the C library's fmin and
// fmax answer, bit for bit: ties of signed zeros, values that are not numbers.
TEST(PlaneHelpers, InlineMinMaxAnswerAsTheLibrary) {
  const double values[] = {0.0, -0.0, 1.0, -1.0, 1e-300, -1e300, INFINITY, -INFINITY, NAN};
  // The volatile pointers force real calls into the library; otherwise the compiler could fold or
  // inline them and the comparison would lose its reference.
  double (*volatile libMin)(double, double) = std::fmin;
  double (*volatile libMax)(double, double) = std::fmax;
  // NaN has many bit patterns, so any two count as the same. All else is compared by bytes, since
  // == would take 0.0 and -0.0 for equal.
  auto sameBits = [](double p, double q) {
    return (std::isnan(p) && std::isnan(q)) || std::memcmp(&p, &q, sizeof p) == 0;
  };
  for (double x : values)
    for (double y : values) {
      SCOPED_TRACE(testing::Message() << x << " " << y);
      EXPECT_TRUE(sameBits(fminInline(x, y), libMin(x, y)));
      EXPECT_TRUE(sameBits(fmaxInline(x, y), libMax(x, y)));
    }
}

TEST(CubicBezier, SplittingAndSubSegments) {
  const CubicBezier c(0, 0, 1, 3, 4, 3, 5, 0);
  auto rev = c.subSegment(0.5, 0.25);
  EXPECT_EQ(rev, c.subSegment(0.25, 0.5).reversed());
  auto end = c.subSegment(0.999999999, 1);
  EXPECT_EQ(end, CubicBezier(c.p3, c.p3, c.p3, c.p3));
  auto piece = c.subSegment(0.2, 0.7);
  expectPoint(piece.p0, c.evaluate(0.2).x, c.evaluate(0.2).y, 1e-12);
  expectPoint(piece.p3, c.evaluate(0.7).x, c.evaluate(0.7).y, 1e-12);

  const CubicBezier straight(0, 0, 0, 0, 9, 3, 9, 3);
  for (double t : {0.1, 0.5, 0.93}) {
    // Plain de Casteljau splitting at 0.5 would put the left part's second handle at (2.25, 0.75),
    // short of its end (4.5, 1.5). This split must put the handles back on the ends, exactly.
    auto [a, b] = straight.splitKeepingStraight(t);
    EXPECT_EQ(a.p1, a.p0);
    EXPECT_EQ(a.p2, a.p3);
    EXPECT_EQ(b.p1, b.p0);
    EXPECT_EQ(b.p2, b.p3);
    EXPECT_EQ(a.p3, b.p0);
  }
  auto mid = straight.subSegment(0.25, 0.75);
  EXPECT_EQ(mid.p1, mid.p0);
  EXPECT_EQ(mid.p2, mid.p3);
}

TEST(CubicBezier, ExtremaBoundsAndLength) {
  const CubicBezier arch(0, 0, 0, 1, 1, 1, 1, 0);
  double p[2];
  // Here y(t) = 3t(1 - t), which peaks at t = 0.5 with 0.75, the maxY expected below.
  ASSERT_EQ(arch.yExtremaParameters(p), 1);
  EXPECT_NEAR(p[0], 0.5, 1e-15);
  // x'(t) = 6t(1 - t) vanishes at both ends, and roots exactly at 0 and 1 are reported too.
  ASSERT_EQ(arch.xExtremaParameters(p), 2);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 1);
  GeomBounds b = arch.bounds();
  EXPECT_NEAR(b.maxY, 0.75, 1e-15);
  EXPECT_EQ(b.minX, 0);
  EXPECT_EQ(b.maxX, 1);

  // Both handles lie within the box of the end points, so the curve cannot leave that box.
  const CubicBezier inside(0, 0, 1, 0.5, 2, 0.5, 3, 1);
  b = inside.bounds();
  EXPECT_EQ(b.minX, 0);
  EXPECT_EQ(b.maxX, 3);
  EXPECT_EQ(b.maxY, 1);

  const CubicBezier line(0, 0, 1, 0, 2, 0, 3, 0);
  EXPECT_NEAR(line.approximateLength(), 3, 1e-12);
  std::vector<GeomPoint> pts;
  // A hundred equal steps give 101 points, as both ends are included.
  EXPECT_EQ(line.samplePoints(pts), 101);
  ASSERT_EQ(pts.size(), 101u);
  expectPoint(pts.back(), 3, 0, 1e-12);
}

TEST(CubicBezier, TangentsCurvatureArcsAndOffsets) {
  // The first handle lies on the start, so the derivative there is zero and the direction has to
  // come from the next control point, (1, 1).
  expectPoint(CubicBezier(0, 0, 0, 0, 1, 1, 2, 0).unitTangentAt(0), std::sqrt(0.5), std::sqrt(0.5),
              1e-15);
  // A segment shrunk to a point has no direction; the answer is the zero vector, not NaN.
  expectPoint(CubicBezier(1, 1, 1, 1, 1, 1, 1, 1).unitTangentAt(0.3), 0, 0);
  for (double t : {0.0, 0.4, 1.0})
    expectPoint(CubicBezier(0, 0, 0, 0, 3, 4, 3, 4).unitTangentAt(t), 0.6, 0.8, 1e-15);

  CubicBezier arc = makeArcCubic(0, 0, 2, 0, kPi / 2);
  // Radius 2 means curvature 1/2; the tolerance is loose because a cubic only approximates a
  // circle.
  EXPECT_NEAR(arc.curvatureAt(0.5), 0.5, 1e-2);
  expectPoint(arc.p3, 0, 2, 1e-12);
  EXPECT_EQ(CubicBezier(0, 0, 1, 1, 2, 2, 3, 3).curvatureAt(0.5), 0);
  // The shorter way: a clockwise quarter arc from angle 0 to 3π/2.
  CubicBezier cw = makeArcCubic(0, 0, 1, 0, 3 * kPi / 2);
  expectPoint(cw.p3, 0, -1, 1e-12);
  EXPECT_LT(cw.curvatureAt(0.5), 0);
  expectPoint(makeArcCubic(0, 0, 1, 0, -kPi / 2).p3, 0, -1, 1e-12);

  // A positive distance shifts to the left of the direction of travel, with y pointing up.
  CubicBezier off = CubicBezier(0, 0, 1, 0, 2, 0, 3, 0).offsetApproximation(1);
  EXPECT_EQ(off, CubicBezier(0, 1, 1, 1, 2, 1, 3, 1));

  EXPECT_TRUE(
      CubicBezier(0, 0, 1, 0, 2, 0, 3, 0).joinsSmoothlyWith(CubicBezier(3, 0, 4, 0, 5, 0, 6, 0)));
  EXPECT_FALSE(
      CubicBezier(0, 0, 1, 0, 2, 0, 3, 0).joinsSmoothlyWith(CubicBezier(3, 0, 3, 1, 3, 2, 3, 3)));
  EXPECT_TRUE(CubicBezier(1, 1, 1, 1, 1, 1, 1, 1).isNearlyStraight());
  GeomPoint centre;
  double radius = 0;
  EXPECT_TRUE(arc.matchArc(1e-6, &centre, &radius));
  EXPECT_NEAR(radius, 2, 1e-9);
}

TEST(CubicBezier, ParameterOfCurvatureAndDirectionalExtrema) {
  const CubicBezier c(0, 0, 0, 50, 50, 100, 100, 100);
  const double k = c.curvatureAt(0.3);
  EXPECT_NEAR(c.parameterOfCurvature(0.1, 0.45, k), 0.3, 1e-5);  // curvature monotone there
  // Equal end curvatures: every step moves the lower end and the result is b.
  EXPECT_EQ(CubicBezier(0, 0, 1, 0, 2, 0, 3, 0).parameterOfCurvature(0.25, 0.75, 5), 0.75);
  // At its middle this arc is at 45 degrees and heads towards 45 + 90 = 135, the 3π/4 passed
  // below. The heading runs only from 90 to 180 degrees, so there is one such place.
  const CubicBezier arc = makeArcCubic(0, 0, 5, 0, kPi / 2);
  double p[2];
  // Along the direction of 45 degrees the quarter arc's tangent is parallel at its middle.
  ASSERT_EQ(arc.extremaAlongDirection(3 * kPi / 4, p), 1);
  EXPECT_NEAR(p[0], 0.5, 1e-9);
}

TEST(CubicBezier, RayCrossings) {
  // With both handles at the origin, y(t) = t³ - (1 - t)³, which only rises and is zero at t =
  // 0.5.
  const CubicBezier vertical(0, -1, 0, 0, 0, 0, 0, 1);
  double p[3];
  ASSERT_EQ(vertical.intersectRay({-1, 0}, {1, 0}, p), 1);
  EXPECT_NEAR(p[0], 0.5, 1e-12);
  EXPECT_EQ(vertical.intersectRay({-1, 0}, {-1, 0}, p), 0);
}

TEST(CubicBezier, ClosestParameterTableCases) {
  const CubicBezier line(0, 0, 1, 0, 2, 0, 3, 0);
  // The nearest place on the unbounded line is past the end, so the parameter is held at exactly
  // 1.
  EXPECT_EQ(line.closestParameter(5, 1), 1);
  EXPECT_NEAR(line.closestParameter(1.5, 2), 0.5, 1e-9);
  // Equal distance to both ends of a symmetric arc whose middle is farther: t = 0 wins.
  const CubicBezier arch(0, 0, 0, 1, 1, 1, 1, 0);
  // Both ends are √1.25, about 1.118, away; the middle (0.5, 0.75) is 1.75 away.
  EXPECT_EQ(arch.closestParameter(0.5, -1), 0);
  double out[5];
  EXPECT_EQ(line.tangentParametersFrom({1, 1}, out), 0);
}

TEST(CubicBezier, ClosestParameterMatchesDenseSampling) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<double> u(-20, 120);
  resetSharedRandom();
  for (int i = 0; i < 300; ++i) {
    CubicBezier c = qxtest::randomCubic(rng);
    GeomPoint p{u(rng), u(rng)};
    double t = c.closestParameter(p);
    // A NaN parameter fails this as well, since every comparison with NaN is false.
    ASSERT_TRUE(t >= 0 && t <= 1);
    double got = length(c.evaluate(t) - p);
    double best = 1e300;
    for (int k = 0; k <= 20000; ++k) best = std::min(best, length(c.pointAt(k / 20000.0) - p));
    // Never worse than the best sample (up to the sampling step's error).
    EXPECT_LE(got, best + 1e-6) << "case " << i;
  }
}

TEST(CubicBezier, TangentLinesPassThroughThePoint) {
  const CubicBezier c(0, 0, 30, 60, 70, 60, 100, 0);
  const GeomPoint p{50, 100};
  double out[5];
  resetSharedRandom();
  int n = c.tangentParametersFrom(p, out);
  ASSERT_EQ(n, 2);
  for (int i = 0; i < n; ++i) {
    GeomPoint d = c.derivativeAt(out[i]);
    GeomPoint q = c.evaluate(out[i]);
    // Dividing by both lengths leaves the sine of the angle between the tangent and the line to p,
    // so the tolerance does not depend on the curve's size.
    EXPECT_NEAR(cross(d, p - q) / length(d) / length(p - q), 0, 1e-9);
  }
}

TEST(CubicBezier, HelperKitFatLinesAndLengthTable) {
  const CubicBezier c(0, 0, 1, 2, 3, 2, 4, 0);
  FatLine f = c.chordFatLine();
  EXPECT_EQ(f.normalX, 0);
  EXPECT_EQ(f.normalY, 1);
  EXPECT_NEAR(f.maxDistance, 1.5, 1e-15);  // 3/4 of 2 (both on one side)
  EXPECT_EQ(f.minDistance, 0);
  const CubicBezier thirds(0, 0, 1, 1, 2, 2, 3, 3);
  LengthTable table;
  bezierBuildLengthTable(thirds, table, 1e-3);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_NEAR(table[1].second, std::sqrt(18.0), 1e-12);
  // A length beyond the total of √18, about 4.243, answers 2, which lies outside the parameter
  // range; the total itself answers 1.
  EXPECT_EQ(parameterForLength(100, table), 2);
  EXPECT_EQ(parameterForLength(table[1].second, table), 1);
  EXPECT_NEAR(c.tangentAngleAt(0), std::atan2(2.0, 1.0), 1e-15);
  EXPECT_NEAR(CubicBezier(0, 0, 0, 0, 1, 1, 2, 2).tangentAngleAt(0), kPi / 4, 1e-15);
  auto ext = CubicBezier(0, 0, 1, 0, 2, 0, 3, 0).axisExtremaParameters();
  // This line has a constant x' and no change in y, so neither axis has an extremum and both
  // entries hold 99, which is no valid parameter.
  EXPECT_EQ(ext[0], 99);
  EXPECT_EQ(ext[1], 99);
}
