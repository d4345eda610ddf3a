// The nearest point of a path to a place, by which Symbol Stipple turns a symbol along the
// nearest path: the anchors first, then every segment whose control box lies within the
// best distance so far, searched by Bezier clipping for the parameters where the distance
// is stationary. Distances are compared squared; among equal ones the first found wins.
#pragma once

#include <cstdint>
#include <vector>

#include "dotsmith/symbols/CubicBezier.h"
#include "host/ArtSuites.h"

namespace dotsmith {

// The stationary points of one segment, in the order found: at most five are kept.
struct ClosestCandidates {
  static constexpr int32_t kMost = 5;
  int32_t count = 0;
  double parameters[kMost] = {0, 0, 0, 0, 0};
  HostRealPoint points[kMost] = {};
};

// The starting bound of a search (a squared distance): a path without anchors answers its
// square root and leaves the point and parameter as they were.
inline constexpr double kFarSquared = 9999999999.0;

// Resets `out` and fills it with the parameters of `segment` at which the distance to q
// is stationary (an end only when its own direction makes it one).
void closestPointsOnSegment(const CubicBezier& segment, HostRealPoint q, ClosestCandidates& out);
// One step of the clipping: `piece` covers [s, e] of the segment searched; appends what it
// finds to `out`.
void clipClosestPoints(const CubicBezier& piece, double s, double e, HostRealPoint q, int depth,
                       double threshold, int mode, ClosestCandidates& out);
// The distance from q to the nearest point of the path art; `point` and `parameter`
// (segment index + t) are written only when a point nearer than the starting bound is
// found. Art other than a plain path (a compound path itself) has no anchors here.
double nearestPointOnPath(HostArtHandle path, HostRealPoint q, HostRealPoint& point,
                          double& parameter, ClosestCandidates& scratch);
// The path's direction at a path parameter, in [0, 2 pi); the last anchor of an open path
// takes the end of the segment before it.
double tangentAngleAtPathParameter(HostArtHandle path, double parameter);
// The segment and the parameter within it that name a path parameter.
void segmentOfPathParameter(int16_t anchors, bool closed, double parameter, int16_t& segment,
                            double& t);
// The mean of the points; the origin for none.
HostRealPoint centroidOf(const std::vector<HostRealPoint>& points);

}  // namespace dotsmith
