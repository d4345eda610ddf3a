// Local questions of one segment: how it bends at a point, whether it is a circular
// arc, where the perpendiculars and tangents from a point meet it, and whether two
// segments join smoothly. The point searches clip the quintic foot or tangent condition
// in Bernstein form and leave their answers in the context's PointFootResults.
#pragma once

#include "tracewise/geometry/Segment.h"

namespace twgeom {

// The radius of curvature at t: positive, -1 where the segment is straight there, 0
// where its derivative vanishes. The tangent direction in [0, 2π) is always written; the
// centre only with a positive radius, otherwise (0, 0).
double radiusOfCurvatureAt(const CubicBezier& c, double t, double& direction, GeomPoint& centre);

// True when the segment is a circular arc of at most 90 degrees drawn with the standard
// handle lengths; radius -1 (and the centre untouched) unless true. Hosts before major
// version 17 refuse chords shorter than an eighth of a point.
bool asCircularArc(const CubicBezier& c, int hostMajorVersion, double& radius, GeomPoint& centre);

// Every t where (B(t) - P)·B'(t) = 0: the feet of the perpendiculars from P.
void perpendicularFeetFrom(const CubicBezier& c, const GeomPoint& p, GeometryContext& context);
// Every t where B'(t) × (B(t) - P) = 0: the points whose tangent passes through P.
void tangentPointsFrom(const CubicBezier& c, const GeomPoint& p, GeometryContext& context);
// Count 1 with the chosen parameter in entry 0 when a foot (or, with includeEnds, the
// start point) lies nearer to P than the tolerance (below 99999); otherwise count 0.
bool nearestPerpendicularFoot(const CubicBezier& c, const GeomPoint& p, double tolerance,
                              bool includeEnds, GeometryContext& context);

bool joinsSmoothlyWith(const CubicBezier& c, const CubicBezier& next);
double smoothJoinTolerance(double handleLength);

// The two conditions of the point searches.
enum class PointCondition { foot, tangent };
// Bernstein coefficients of the condition over [0, 1] of the piece.
void pointConditionCoefficients(const CubicBezier& piece, const GeomPoint& p,
                                PointCondition condition, double out[6]);
// The interval [s, e] of the piece that can hold a root; s = -1 for none.
void clipPointCondition(const CubicBezier& piece, const GeomPoint& p, PointCondition condition,
                        double& s, double& e);
void searchPointCondition(const CubicBezier& piece, double start, double end, const GeomPoint& p,
                          int depth, PointCondition condition, GeometryContext& context);

}  // namespace twgeom
