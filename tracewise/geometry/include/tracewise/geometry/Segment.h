// The cubic segment model of the kernel: a power-basis form of a segment, its control
// hull and that hull grown by a distance, straight-segment crossings, the real roots of
// a cubic, inflections, the parameter at an x, straightness, the covered stretch of a
// straight segment, splitting at a list of parameters and rotations into a segment's
// frame. Everything works on qxgeom::CubicBezier as the host's path suite gives it.
#pragma once

#include <vector>

#include "qxgeom/CubicBezier.h"
#include "tracewise/geometry/GeometryContext.h"

namespace twgeom {

using qxgeom::CubicBezier;

// Below this a length, cross product or determinant counts as zero where a direction is
// taken from it: a little above the rounding of products of unit-sized coordinates.
inline constexpr double kZeroLength = 1e-15;

// The four control points and the power-basis coefficients of each axis:
// x(t) = x3·t³ + x2·t² + x1·t + x0, likewise y.
struct BezierPolySegment {
  GeomPoint p0, p1, p2, p3;
  double x3 = 0, x2 = 0, x1 = 0, x0 = 0;
  double y3 = 0, y2 = 0, y1 = 0, y0 = 0;

  static BezierPolySegment fromCubic(const CubicBezier& c);
  CubicBezier cubic() const { return CubicBezier(p0, p1, p2, p3); }
  GeomPoint pointAt(double t) const;
  GeomPoint derivativeAt(double t) const;
  GeomPoint secondDerivativeAt(double t) const;
  // Signed curvature; 0 where the derivative vanishes or the value is not finite, so
  // that no non-finite value leaves the kernel.
  double curvatureAt(double t) const;
  // Vertices counter-clockwise from the lowest point; the count (1..4).
  int controlHull(GeomPoint out[4]) const;
  // The hull grown by d as edges (2k, 2k + 1) in a 16-point buffer; the edge count.
  int grownHullEdges(double d, GeomPoint out[16]) const;
};

BezierPolySegment makeBezierPolySegment(const GeomPoint& p0, const GeomPoint& p1,
                                        const GeomPoint& p2, const GeomPoint& p3);

struct PowerCoefficients {
  double k3 = 0, k2 = 0, k1 = 0, k0 = 0;
};
PowerCoefficients powerCoefficients(double b0, double b1, double b2, double b3);
double powerValue(double t, const PowerCoefficients& k);
double powerDerivative(double t, const PowerCoefficients& k);

bool segmentsCross(const GeomPoint& a0, const GeomPoint& a1, const GeomPoint& b0,
                   const GeomPoint& b1);
double orientationValue(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c);
GeomPoint scaleVectorToLength(const GeomPoint& v, double length);
GeomPoint unitNormal(const GeomPoint& v);  // (v.y, -v.x)/|v|
double squaredDistance(const GeomPoint& a, const GeomPoint& b);

// Real t with y(t) = 0 into out[0..2] (unset slots -1, not sorted, not limited to
// [0, 1]); the count. A negative discriminant of the quadratic case gives two values
// that are not numbers, which every caller's range test discards.
int rootsOfY(const CubicBezier& c, double out[3]);
// Both inflection parameters into the context's scratch (2.0: none).
void inflectionParameters(const CubicBezier& c, GeometryContext& context);
// Counts the scratch values strictly inside (0, 1) and puts them first, ascending.
int orderInflectionParameters(GeometryContext& context);
// The axis-extrema parameters of qxgeom (y roots, then x roots) into the scratch.
void axisExtremaParameters(const CubicBezier& c, GeometryContext& context);

// The parameter where a segment of monotone x reaches x (secant bracketing). A segment
// whose x does not change answers 0, and no answer is non-finite.
double parameterAtX(const CubicBezier& c, double x);
bool isStraight(const CubicBezier& c);
bool isVerticalLine(const CubicBezier& c);
bool isHorizontalLine(const CubicBezier& c);
void farthestControlPoints(const CubicBezier& c, GeomPoint& a, GeomPoint& b);
void straightExtent(const CubicBezier& c, GeometryContext& context, GeomPoint& start,
                    GeomPoint& end);
// The point of the line a–b at rotated x (the inverse of aligning a–b to +x about a).
GeomPoint pointOnAlignedLine(const GeomPoint& a, const GeomPoint& b, double x);
// Pieces at ascending parameters inside (0, 1), the last piece first.
void splitAtParameters(const CubicBezier& c, const std::vector<double>& parameters,
                       std::vector<CubicBezier>& out);
void rotatePointToSegmentFrame(const GeomPoint& x, const GeomPoint& a, const GeomPoint& b,
                               GeomPoint& bOut, GeomPoint& xOut, bool inverse);
void alignPointToSegment(const GeomPoint& x, const GeomPoint& a, const GeomPoint& b,
                         GeomPoint& bOut, GeomPoint& xOut);
GeomPoint rotateVector(const GeomPoint& v, double angle);
void rotateThreePointsAbout(GeomPoint& in, GeomPoint& anchor, GeomPoint& out,
                            const GeomPoint& centre, double angle);
double clampedProjectionOnSegment(const GeomPoint& a, const GeomPoint& b, const GeomPoint& p,
                                  GeomPoint& out);
void clearSegment(CubicBezier& c);

}  // namespace twgeom
