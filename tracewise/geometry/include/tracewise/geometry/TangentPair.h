// The pair solver of a circle of radius r touching two segments: parameters a on the
// first and b on the second whose normals, at distance r, meet in one centre.
#pragma once

#include "tracewise/geometry/Segment.h"
#include "tracewise/geometry/TangentCircle.h"

namespace twgeom {

// The two segments in power form, with copies of their coefficients made with the pair.
struct BezierSegmentPair {
  BezierPolySegment first, second;
  double firstCoefficients[8] = {};  // x3, x2, x1, x0, y3, y2, y1, y0
  double secondCoefficients[8] = {};

  // False when no circle of radius r can touch both segments.
  bool hullsOverlap(double r) const;
  // The distance between the two candidate centres at (a, b); 1e38 for parallel normals.
  double centreMismatch(double a, double b, double r) const;
  // Walks (a, b) along the two offset curves until the candidate centres meet within
  // the tolerance; true with the parameters written when they do inside [0, 1].
  bool refineMeeting(double a, double b, double r, double& outA, double& outB, double& mismatch,
                     double tolerance, double acceptance) const;
  bool normalsIntersection(double a, double b, GeomPoint& centre) const;
  // Refines the 32 best of 36 grid seeds, offering each success to the scorer; the count
  // of successful refinements.
  int solveFromGrid(double r, TangentCircleScorer& scorer) const;
};

BezierSegmentPair makeBezierSegmentPair(const BezierPolySegment& first,
                                        const BezierPolySegment& second);

// The refinement's limits as the tangent-circle searches pass them.
inline constexpr double kMeetingTolerance = 1e-8;
inline constexpr double kMeetingAcceptance = 0.001;
// The mismatch of parallel normals (sorts last).
inline constexpr double kParallelMismatch = 1e38;

}  // namespace twgeom
