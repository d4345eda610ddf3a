// Two segments as wholes: where they cross (Bezier clipping with fat lines), which lines
// touch both (Newton from a grid of seeds) and which lines are perpendicular to both
// (clipping against normal bands). The answers go to the context's
// SegmentIntersectionResults (crossings) and SegmentPairResults (common lines).
#pragma once

#include "tracewise/geometry/Segment.h"

namespace twgeom {

// Crossings of a and b; with stopAtFirst the search ends at the first one found (a shared
// end counts).
void intersectWith(const CubicBezier& a, const CubicBezier& b, bool stopAtFirst,
                   GeometryContext& context);
void intersectPieces(const CubicBezier& a, double a0, double a1, const CubicBezier& b, double b0,
                     double b1, int depth, bool stopAtFirst, GeometryContext& context);

// Lines touching both segments (count and entries; the side counts equal the count).
void commonTangentsWith(const CubicBezier& a, const CubicBezier& b, GeometryContext& context);
// The Newton search of one common tangent from (a, b); (-1, -1) when it fails, (0, 0) for
// a singular system.
void commonTangentNewton(const BezierPolySegment& first, const BezierPolySegment& second, double& a,
                         double& b);
struct CommonTangentSystem {
  double f1 = 0, f2 = 0;  // residuals
  double j11 = 0, j12 = 0, j21 = 0, j22 = 0;  // d(f1, f2)/d(a, b)
};
CommonTangentSystem commonTangentSystem(const BezierPolySegment& first,
                                        const BezierPolySegment& second, double a, double b);

// Lines perpendicular to both segments.
void commonNormalsWith(const CubicBezier& a, const CubicBezier& b, GeometryContext& context);
void clipCommonNormals(const CubicBezier& a, const CubicBezier& b, const CubicBezier& pieceA,
                       double a0, double a1, const CubicBezier& pieceB, double b0, double b1,
                       int depth, double splitThreshold, GeometryContext& context);
// The band swept by the normals of a piece, scaled by its end ratios.
CubicBezier normalBand(const CubicBezier& piece);
// The interval [s, e] of the piece whose normals can pass through the band; s = -1 none.
void clipAgainstNormalBand(const CubicBezier& piece, const CubicBezier& band, double& s, double& e);
// True when some entry holds exactly the pair (a, b); trims unequal counts first.
bool pairResultKnown(double a, double b, GeometryContext& context);

}  // namespace twgeom
