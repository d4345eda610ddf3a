// The result areas of the kernel's multi-answer solvers.
//
// A solver resets the area it writes on entry and leaves its answers there until the
// next writer of that area runs; callers copy the answers out right after the call.
// The areas live in a context that the caller owns and passes to every solver, so two
// contexts (the plug-in's, a test's, a benchmark's) never see each other's answers.
#pragma once

#include <cstdint>

#include "qxgeom/Types.h"

namespace twgeom {

using qxgeom::GeomPoint;

// The quintic foot and tangent conditions have at most five roots on a segment.
inline constexpr int kMaxPointFeet = 5;
// Two cubics cross at most nine times.
inline constexpr int kMaxSegmentCrossings = 9;
// Common tangents come from 25 seeds; common normals are capped alike.
inline constexpr int kMaxSegmentPairLines = 25;

// Written by perpendicularFeetFrom, tangentPointsFrom and nearestPerpendicularFoot.
struct PointFootResults {
  std::int32_t count = 0;
  double parameters[kMaxPointFeet] = {};
  GeomPoint points[kMaxPointFeet] = {};
};

// Written by intersectWith.
struct SegmentIntersectionResults {
  std::int32_t count = 0;
  // The clipping depth counters of the recursion, never above the cap.
  std::int32_t countFirst = 0;
  std::int32_t countSecond = 0;
  double lastParameter = 2.0;  // 2.0: none since the reset
  GeomPoint lastPoint;
  double parametersFirst[kMaxSegmentCrossings] = {};
  double parametersSecond[kMaxSegmentCrossings] = {};
  GeomPoint points[kMaxSegmentCrossings] = {};  // on the first segment
};

// Written by commonTangentsWith and commonNormalsWith. Entry i of each array belongs to
// result i; the side counts follow the partial state of a search.
struct SegmentPairResults {
  std::int32_t count = 0;
  std::int32_t countFirst = 0;
  std::int32_t countSecond = 0;
  double parametersFirst[kMaxSegmentPairLines] = {};
  double parametersSecond[kMaxSegmentPairLines] = {};
  GeomPoint pointsFirst[kMaxSegmentPairLines] = {};
  GeomPoint pointsSecond[kMaxSegmentPairLines] = {};
};

struct GeometryContext {
  PointFootResults feet;
  SegmentIntersectionResults intersections;
  SegmentPairResults pairs;
  double axisExtrema[4] = {};  // the last axis-extrema parameters asked for
  double inflections[2] = {2.0, 2.0};  // 2.0: no root
  // Clips the crossing search may still make (set by intersectWith).
  int crossingClipsLeft = 0;
};

}  // namespace twgeom
