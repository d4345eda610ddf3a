// One cubic Bezier segment and the operations on it.
//
// The segment is four control points p0..p3 (x before y, eight doubles); p0 and
// p3 lie on the curve, p1 is the handle leaving p0 and p2 the handle arriving
// at p3. The members are grouped by area; the free functions and records that
// belong to the same areas live in their own headers (polynomial.h, plane.h,
// BezierClip.h, SegmentIntersection.h, CommonNormals.h, PathIntersection.h).
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "qxgeom/Polynomial.h"
#include "qxgeom/TwoLanes.h"
#include "qxgeom/Types.h"

namespace qxgeom {

// A line with a band of signed distances: the signed distance of (x, y) is
// normalX·x + normalY·y + offset.
struct FatLine {
  double normalX = 0;
  double normalY = 0;
  double offset = 0;
  double minDistance = 0;
  double maxDistance = 0;
};

// Arc-length table: (parameter, cumulative length) pairs, first (0, 0).
using LengthTable = std::vector<std::pair<double, double>>;

struct ChordStrips;

class CubicBezier {
 public:
  GeomPoint p0, p1, p2, p3;

  CubicBezier() = default;
  CubicBezier(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c, const GeomPoint& d)
      : p0(a), p1(b), p2(c), p3(d) {}
  CubicBezier(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
              double y3)
      : p0{x0, y0}, p1{x1, y1}, p2{x2, y2}, p3{x3, y3} {}

  friend bool operator==(const CubicBezier& a, const CubicBezier& b) {
    return a.p0 == b.p0 && a.p1 == b.p1 && a.p2 == b.p2 && a.p3 == b.p3;
  }

  // ---- Shared helper kit: evaluation, editing, fat lines, length tables ----
  GeomPoint pointAt(double t) const;  // power form
  GeomPoint derivativeAt(double t) const;  // power form
  double distanceGradient(const GeomPoint& p, double t) const;
  double startDistanceGradient(const GeomPoint& p) const;
  double endDistanceGradient(const GeomPoint& p) const;
  std::array<double, 6> crossTermCoefficients(const GeomPoint& p) const;
  std::array<double, 6> dotTermCoefficients(const GeomPoint& p) const;
  std::pair<CubicBezier, CubicBezier> splitAt(double t) const;
  // splitAt(t).first and splitAt(t).second, each alone: the points only the other part
  // needs are not computed.
  CubicBezier pieceBefore(double t) const;
  CubicBezier pieceAfter(double t) const;
  std::pair<CubicBezier, CubicBezier> splitInHalf() const;
  std::array<CubicBezier, 3> splitAtTwo(double p, double q) const;
  // The piece [p, q] by two plain splits (no special cases).
  CubicBezier subSegmentBySplits(double p, double q) const;
  void reverse();
  std::array<double, 4> controlBounds() const;  // min x, max x, max y, min y
  RealRect controlBoundsRect() const;
  bool isPoint() const;
  bool handlesRetracted() const;
  bool isLinear() const;
  double tangentAngleAt(double t) const;
  std::array<double, 4> axisExtremaParameters() const;  // y roots, then x roots
  std::pair<double, double> tangentIntersectionRatios() const;
  bool touchesAt(double a, const CubicBezier& other, double b) const;
  FatLine fatLine() const;  // same line as chordFatLine
  FatLine chordFatLine() const;
  FatLine perpendicularFatLine() const;
  // Interval of this segment inside the band; tmin = -1 when it misses or the
  // interval is narrower than 1e-13.
  void clipByFatLine(const FatLine& f, double& tmin, double& tmax) const;
  // Interval used by the Bezier clipping: lo = -1 when the band is missed; an
  // interval narrower than 1e-13 is widened around its middle (kept in [0, 1]).
  void fatLineClipRange(const FatLine& f, double& lo, double& hi) const;

  // ---- Evaluation, splitting, extrema, bounds, sampling ----
  GeomPoint evaluate(double t) const;  // de Casteljau
  std::pair<CubicBezier, CubicBezier> splitInTwo(double t) const;
  std::pair<CubicBezier, CubicBezier> splitKeepingStraight(double t) const;
  void splitAtInto(double t, CubicBezier* first, CubicBezier* second) const;
  CubicBezier subSegment(double a, double b) const;
  int xExtremaParameters(double params[2]) const;
  int yExtremaParameters(double params[2]) const;
  int inflectionParameters(double params[2]) const;
  GeomBounds bounds() const;
  double controlPolygonLength() const;
  int samplePoints(std::vector<GeomPoint>& out) const;
  int sampleCoordinates(double x[101], double y[101], double t[101]) const;
  double approximateLength() const;
  CubicBezier transformed(const AffineMatrix& m) const;
  CubicBezier reversed() const;
  // Convex hull of the control points, counter-clockwise; slots beyond the
  // returned count repeat the last vertex.
  int controlHull(GeomPoint hull[4]) const;

  // ---- Tangents, curvature, offsets, arcs ----
  GeomPoint unitTangentAt(double t) const;
  GeomPoint unitNormalAt(double t) const;
  double curvatureAt(double t) const;
  double parameterOfCurvature(double a, double b, double k) const;
  int extremaAlongDirection(double angle, double params[2]) const;
  CubicBezier offsetApproximation(double d) const;
  bool joinsSmoothlyWith(const CubicBezier& next) const;
  bool matchArc(double tol, GeomPoint* centre, double* radius) const;
  bool isNearlyStraight() const;
  int intersectRay(const GeomPoint& p, const GeomPoint& d, double params[3]) const;

  // ---- Closest point and tangent lines (quintic roots) ----
  double closestParameter(const GeomPoint& p) const;
  double closestParameter(double x, double y) const { return closestParameter(GeomPoint{x, y}); }
  int tangentParametersFrom(const GeomPoint& p, double out[5]) const;
  // Distance from a point; the parameter of the nearest point is written when asked.
  double distanceTo(const GeomPoint& p, double* parameter = nullptr) const;

  // ---- Overlap of two segments (SegmentIntersection.h) ----
  // True when this segment (A) and B share a stretch; then exactly two pairs.
  bool findOverlap(const CubicBezier& b, double tol, std::vector<double>& tA,
                   std::vector<double>& tB) const;
  // The same with the chord strips of this segment and of B at hand (the
  // same answer).
  bool findOverlap(const CubicBezier& b, double tol, std::vector<double>& tA,
                   std::vector<double>& tB, const ChordStrips* stripsA,
                   const ChordStrips* stripsB) const;
  bool coincides(const CubicBezier& y, double tol) const;
  int locatePoint(const GeomPoint& p, double tol, double* parameter = nullptr) const;
  // True when p lies more than gap outside the box of the control points (in
  // x or in y): then no point of the segment comes within gap of p.
  bool controlBoxFarFrom(const GeomPoint& p, double gap) const;
  // The same test against a box made by controlBounds (min x, max x, max y,
  // min y), for several points held against one segment.
  static bool boxFarFrom(const std::array<double, 4>& box, const GeomPoint& p, double gap);
  // True when the n points all lie more than gap beyond one side of the
  // strip, across or along the chord, that holds the control points: then
  // no point of the segment comes within gap of any of them. False for a
  // segment whose ends coincide.
  bool chordStripsFarFrom(const GeomPoint* pts, int n, double gap) const;
  // True when p lies more than gap outside the control boxes of the
  // segment's halves, or of the quarters of a half it is near: no point of
  // the segment comes within gap of p, nor does any point evaluate() gives
  // (the rounding of the splits is far smaller: the test answers false for
  // coordinates so large that it is not).
  bool piecesFarFrom(const GeomPoint& p, double gap) const;
  bool hullsOverlap(const CubicBezier& b) const;
  bool isSinglePoint() const { return isPoint(); }
  bool equalsEitherWay(const CubicBezier& b) const;

  // ---- Common normals (CommonNormals.h) ----
  int commonNormals(const CubicBezier& b, std::vector<double>& tA, std::vector<double>& tB) const;
  CubicBezier normalCentreCurve() const;
  std::array<double, 3> yZeroParameters() const;
  bool isStraightByDirection() const;
  std::array<double, 2> inflectionRoots() const;
  double parameterAtX(double x) const;
  CubicBezier toLineFrame(const GeomPoint& a, const GeomPoint& b,
                          GeomPoint* imageOfB = nullptr) const;

  // ---- Loops and cusps (PathIntersection.h) ----
  int classify(double params[2]) const;
  bool selfIntersection(std::vector<double>& l1, std::vector<double>& l2) const;
  double cuspParameter() const;
};

namespace detail {
// a + (b - a)·t: one step of the de Casteljau splits.
inline GeomPoint mixPoints(const GeomPoint& a, const GeomPoint& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
}  // namespace detail

// The small steps of the point and intersection searches, asked for many times in
// each: defined here, where the callers see them.
inline GeomPoint CubicBezier::pointAt(double t) const {
  const GeomPoint d = p1 - p0;
  const GeomPoint a{p2.x - 2 * p1.x + p0.x, p2.y - 2 * p1.y + p0.y};
  const GeomPoint c{p3.x - 3 * p2.x + 3 * p1.x - p0.x, p3.y - 3 * p2.y + 3 * p1.y - p0.y};
  return {((c.x * t + 3 * a.x) * t + 3 * d.x) * t + p0.x,
          ((c.y * t + 3 * a.y) * t + 3 * d.y) * t + p0.y};
}

inline GeomPoint CubicBezier::derivativeAt(double t) const {
  const GeomPoint d = p1 - p0;
  const GeomPoint a{p2.x - 2 * p1.x + p0.x, p2.y - 2 * p1.y + p0.y};
  const GeomPoint c{p3.x - 3 * p2.x + 3 * p1.x - p0.x, p3.y - 3 * p2.y + 3 * p1.y - p0.y};
  return {(3 * c.x * t + 6 * a.x) * t + 3 * d.x, (3 * c.y * t + 6 * a.y) * t + 3 * d.y};
}

// dot(pointAt(t) - p, derivativeAt(t)), the power-form coefficients made once.
inline double CubicBezier::distanceGradient(const GeomPoint& p, double t) const {
  const GeomPoint d = p1 - p0;
  const GeomPoint a{p2.x - 2 * p1.x + p0.x, p2.y - 2 * p1.y + p0.y};
  const GeomPoint c{p3.x - 3 * p2.x + 3 * p1.x - p0.x, p3.y - 3 * p2.y + 3 * p1.y - p0.y};
  const GeomPoint at{((c.x * t + 3 * a.x) * t + 3 * d.x) * t + p0.x,
                     ((c.y * t + 3 * a.y) * t + 3 * d.y) * t + p0.y};
  const GeomPoint slope{(3 * c.x * t + 6 * a.x) * t + 3 * d.x,
                        (3 * c.y * t + 6 * a.y) * t + 3 * d.y};
  return dot(at - p, slope);
}

// Degree-five Bernstein coefficients of dot(B(t) - P, B'(t)); the terms of each
// coefficient are added with the point index ascending, each its weight
// C(2, j)·C(3, k) / C(5, j + k) · 3 times the dot product.
inline std::array<double, 6> CubicBezier::dotTermCoefficients(const GeomPoint& p) const {
  const GeomPoint q0 = p0 - p, q1 = p1 - p, q2 = p2 - p, q3 = p3 - p;
  const GeomPoint d0 = p1 - p0, d1 = p2 - p1, d2 = p3 - p2;
  return {3 * dot(q0, d0),
          1.2 * dot(q0, d1) + 1.8 * dot(q1, d0),
          0.3 * dot(q0, d2) + 1.8 * dot(q1, d1) + 0.9 * dot(q2, d0),
          0.9 * dot(q1, d2) + 1.8 * dot(q2, d1) + 0.3 * dot(q3, d0),
          1.8 * dot(q2, d2) + 1.2 * dot(q3, d1),
          3 * dot(q3, d2)};
}

inline std::pair<CubicBezier, CubicBezier> CubicBezier::splitAt(double t) const {
  using detail::mixPoints;
  const GeomPoint q01 = mixPoints(p0, p1, t), q12 = mixPoints(p1, p2, t),
                  q23 = mixPoints(p2, p3, t);
  const GeomPoint r0 = mixPoints(q01, q12, t), r1 = mixPoints(q12, q23, t);
  const GeomPoint m = mixPoints(r0, r1, t);
  return {CubicBezier(p0, q01, r0, m), CubicBezier(m, r1, q23, p3)};
}

inline CubicBezier CubicBezier::pieceBefore(double t) const {
  using detail::mixPoints;
  const GeomPoint q01 = mixPoints(p0, p1, t), q12 = mixPoints(p1, p2, t),
                  q23 = mixPoints(p2, p3, t);
  const GeomPoint r0 = mixPoints(q01, q12, t), r1 = mixPoints(q12, q23, t);
  return CubicBezier(p0, q01, r0, mixPoints(r0, r1, t));
}

inline CubicBezier CubicBezier::pieceAfter(double t) const {
  using detail::mixPoints;
  const GeomPoint q01 = mixPoints(p0, p1, t), q12 = mixPoints(p1, p2, t),
                  q23 = mixPoints(p2, p3, t);
  const GeomPoint r0 = mixPoints(q01, q12, t), r1 = mixPoints(q12, q23, t);
  return CubicBezier(mixPoints(r0, r1, t), r1, q23, p3);
}

// Split at q keeping the first part, then that part at p / q keeping the second.
inline CubicBezier CubicBezier::subSegmentBySplits(double p, double q) const {
  CubicBezier s = *this;
  if (q < 1) s = s.pieceBefore(q);
  if (p > 0) s = s.pieceAfter(p / q);
  return s;
}

inline std::array<double, 4> CubicBezier::controlBounds() const {
  return {min4(p0.x, p1.x, p2.x, p3.x), max4(p0.x, p1.x, p2.x, p3.x), max4(p0.y, p1.y, p2.y, p3.y),
          min4(p0.y, p1.y, p2.y, p3.y)};
}

inline RealRect CubicBezier::controlBoundsRect() const {
  auto b = controlBounds();
  return {b[0], b[2], b[1], b[3]};
}

inline bool CubicBezier::boxFarFrom(const std::array<double, 4>& b, const GeomPoint& p,
                                    double gap) {
  return b[0] - p.x > gap || p.x - b[1] > gap || b[3] - p.y > gap || p.y - b[2] > gap;
}

inline bool CubicBezier::controlBoxFarFrom(const GeomPoint& p, double gap) const {
  return boxFarFrom(controlBounds(), p, gap);
}

// De Casteljau: a + (b - a)·t at every level.
inline GeomPoint CubicBezier::evaluate(double t) const {
  auto mix = [t](const GeomPoint& a, const GeomPoint& b) -> GeomPoint {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  };
  const GeomPoint q01 = mix(p0, p1), q12 = mix(p1, p2), q23 = mix(p2, p3);
  const GeomPoint r0 = mix(q01, q12), r1 = mix(q12, q23);
  return mix(r0, r1);
}

// De Casteljau: p·(1 - t) + q·t at every level.
inline std::pair<CubicBezier, CubicBezier> CubicBezier::splitInTwo(double t) const {
  const double s = 1 - t;
  auto blend = [s, t](const GeomPoint& p, const GeomPoint& q) -> GeomPoint {
    return {p.x * s + q.x * t, p.y * s + q.y * t};
  };
  const GeomPoint q01 = blend(p0, p1), q12 = blend(p1, p2), q23 = blend(p2, p3);
  const GeomPoint r0 = blend(q01, q12), r1 = blend(q12, q23);
  const GeomPoint m = blend(r0, r1);
  return {CubicBezier(p0, q01, r0, m), CubicBezier(m, r1, q23, p3)};
}

// The strips across and along the chord of a segment that hold its control
// points, for testing many points against one segment.
struct ChordStrips {
  explicit ChordStrips(const CubicBezier& s);
  // As CubicBezier::chordStripsFarFrom.
  bool farFrom(const GeomPoint* pts, int n, double gap) const;
  // farFrom of one point, in line: the same steps.
  bool farFrom(const GeomPoint& p, double gap) const {
    if (!valid) return false;
    const double g = gap * scale;
    const TwoLanes ax = {axis[0].x, axis[1].x}, ay = {axis[0].y, axis[1].y};
    const TwoLanes top = TwoLanes{hi[0], hi[1]} + g, bottom = TwoLanes{lo[0], lo[1]} - g;
    const GeomPoint e = p - origin;
    const TwoLanes v = ax * e.x + ay * e.y;
    const TwoLaneMask either = (v > top) | (v < bottom);
    return (either[0] | either[1]) != 0;
  }

  bool valid = false;  // false when the ends coincide
  GeomPoint origin;
  GeomPoint axis[2];  // across, along; both as long as the chord
  double scale = 1;  // the chord length: the unit of lo and hi
  double lo[2] = {0, 0}, hi[2] = {0, 0};
};

// Counts roots of inflectionRoots strictly inside (0, 1) and moves them first, ascending.
int orderInflectionRoots(std::array<double, 2>& roots);

// Hull of four points (2, 3 or 4 vertices, counter-clockwise).
int convexHullOfFourPoints(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c,
                           const GeomPoint& d, GeomPoint out[4]);
// Index (0, 1 or 2) of the point lying between the other two of three collinear points.
int middleOfThreeCollinear(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c);

CubicBezier makeStraightCubic(const GeomPoint& a, const GeomPoint& b);
CubicBezier makeArcCubic(double cx, double cy, double r, double startAngle, double endAngle);

// Arc-length table of a segment and its inverse.
void bezierBuildLengthTable(const CubicBezier& s, LengthTable& table, double tolerance);
void bezierAppendLengthSamples(const CubicBezier& s, double t0, double t1, int depth, double& total,
                               LengthTable& table, double tolerance);
// 2 beyond the total length, 1 at it, else the interpolated parameter.
double parameterForLength(double len, const LengthTable& table);

inline CubicBezier BezierSubpath::segment(std::size_t i) const {
  const BezierAnchor* const a = anchors.data() + i;
  // The next anchor, the first after the last, found by its address (no
  // division, not even the list's length: this runs for every segment visit
  // of the Boolean and offset searches).
  const BezierAnchor* const b = a + 1 == anchors.data() + anchors.size() ? anchors.data() : a + 1;
  return CubicBezier(a->point, a->out, b->in, b->point);
}

}  // namespace qxgeom
