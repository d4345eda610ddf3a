// Cubic Bezier routines of Vestora's effects, editors and tools: arc length, points and
// tangents along a path, nearest points and hit tests, intersections by Bezier clipping,
// roots, curvature, inflections, straightness, exact bounds, extension, and small point
// helpers.
//
// These searches keep their own constants and their own result record (BezierScratch,
// held by the plug-in object); the geometry library's Boolean operations use their own
// searches and are not affected by these.
#pragma once

#include <cstdint>
#include <vector>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Types.h"

namespace vestora {

using qxgeom::CubicBezier;
using qxgeom::GeomPoint;
using qxgeom::LengthTable;

// The cubics of one path in path order (n segments when closed, n - 1 when open).
struct BezierList {
  std::vector<CubicBezier> cubics;
  bool closed = false;
};

// A path measured for walking along it by arc length.
struct MeasuredSegment {
  CubicBezier cubic;
  double length = 0;
  LengthTable table;  // (parameter, cumulative length), first (0, 0)
};
struct MeasuredPath {
  int32_t closed = 0;
  double totalLength = 0;
  std::vector<MeasuredSegment> segments;
};

// Results of the last search. Every search clears its own part first, so callers read
// the results right after the call.
struct BezierScratch {
  static constexpr int kMaxCandidates = 5;
  static constexpr int kMaxIntersections = 9;

  struct Candidate {
    double t = 0;
    GeomPoint point;
  };
  struct Intersection {
    double tA = 0;
    double tB = 0;
    GeomPoint point;
  };

  // Nearest-point candidates.
  int candidateCount = 0;
  Candidate candidates[kMaxCandidates];

  // Intersections, numbered from 1 (slot 0 is unused).
  int intersectionCount = 0;
  int convergedA = 0;
  int convergedB = 0;
  double lastParameter = 2;
  GeomPoint lastPoint;
  Intersection intersections[kMaxIntersections + 1];

  // Inflection parameters; 2 means none.
  double inflections[2] = {2, 2};
};

// ---- Lengths ----

// The curve restricted to [a, b]; b > 1 (or a < 0) extrapolates.
CubicBezier bezierSubsegment(const CubicBezier& c, double a, double b);
// Adds the arc length of `c` to `length` by halving until flat or out of depth.
void bezierAccumulateLength(const CubicBezier& c, int depth, double& length, double tolerance);
double bezierLength(const CubicBezier& c, double tolerance);
// Half of (control-polygon length + chord length).
double bezierLengthEstimate(const CubicBezier& c);
// Measures the cubics of a path (length tables at depth 11 with the given tolerance).
MeasuredPath measurePath(const std::vector<CubicBezier>& cubics, bool closed, double tolerance);

// Segment and parameter at an arc length along a measured path.
void pathParameterAtLength(double s, const MeasuredPath& path, int& index, double& t);
// Tangent direction at an arc length; the second form also gives segment and parameter.
double pathTangentAtLength(double s, const MeasuredPath& path,
                           const std::vector<CubicBezier>& cubics);
double pathTangentAndParameterAtLength(double s, const MeasuredPath& path,
                                       const std::vector<CubicBezier>& cubics, int& index,
                                       double& t);

// ---- Intersections and nearest points (results in BezierScratch) ----

void bezierIntersect(BezierScratch& scratch, const CubicBezier& a, const CubicBezier& b);
void bezierClipIntersect(BezierScratch& scratch, CubicBezier a, double a0, double a1, CubicBezier b,
                         double b0, double b1, int depth, bool topLevel);
void bezierNearestPoint(BezierScratch& scratch, const CubicBezier& c, const GeomPoint& p);
void bezierNearestPointSearch(BezierScratch& scratch, CubicBezier c, double t0, double t1,
                              const GeomPoint& p, int depth, double splitThreshold);
// Parameter range [u, v] of `c` that can hold a point nearest to `p`; u = -1 for none.
void bezierDistanceHull(const CubicBezier& c, const GeomPoint& p, double& u, double& v);
// Whether `p` lies within `tolerance` of the curve; the parameter found is candidate 0.
bool bezierHitTest(BezierScratch& scratch, const CubicBezier& c, const GeomPoint& p,
                   double tolerance);

// A host path segment as the path suite reads it: point first, then the handles.
using qxgeom::PathSegmentRecord;
// Nearest anchor or curve point of lists of host segments; answers the distance.
double nearestPointOnSubpaths(BezierScratch& scratch,
                              const std::vector<std::vector<PathSegmentRecord>>& lists,
                              const GeomPoint& p, GeomPoint& nearest);

// ---- Roots, curvature, inflections, shape ----

// Parameters where y(t) = 0, not limited to [0, 1]; unused slots are -1.
int bezierSolveYZero(const CubicBezier& c, double roots[3]);
double bezierCurvatureAt(const CubicBezier& c, double t);
void bezierInflections(BezierScratch& scratch, const CubicBezier& c);
void orderInflectionParameters(BezierScratch& scratch);
// A cubic that continues `c` beyond its start point by `length`; starts at c.p0.
void bezierExtendByLength(const CubicBezier& c, double length, double& t, CubicBezier& extension);
// All control points on one line through p0; `angle` in (0, pi] is that line's direction.
bool bezierIsStraight(const CubicBezier& c, double& angle);
// Exact bounds as min x, max x, max y, min y.
void bezierTightBounds(const CubicBezier& c, double bounds[4]);
bool isPointCubic(const CubicBezier& c);
void subtractOffset(CubicBezier& c, const GeomPoint& offset);

// ---- Points and lines ----

bool intersectLines(const GeomPoint& a1, const GeomPoint& a2, const GeomPoint& b1,
                    const GeomPoint& b2, GeomPoint& point);
// Foot of the perpendicular from `p` to the line ab (not limited to the segment), and
// the distance from `p` to it.
double projectPointOnLine(const GeomPoint& a, const GeomPoint& b, const GeomPoint& p,
                          GeomPoint& foot);
void rotatePointAbout(GeomPoint& point, const GeomPoint& centre, double angle);
// Direction from a to b in [0, 2 pi).
double angleBetweenPoints(const GeomPoint& a, const GeomPoint& b);
// |a - b| folded into [0, pi].
double angleDifference(double a, double b);
GeomPoint lerpPoint(const GeomPoint& a, double t, const GeomPoint& b);
double pointDistance(const GeomPoint& a, const GeomPoint& b);

}  // namespace vestora
