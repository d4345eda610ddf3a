// Circles touching two paths: the records of the fixed-radius search (best circle,
// scorer, store) and the two searches over a small path-geometry interface, so that they
// run on plain paths in tests and benchmarks and on host paths in the tool.
#pragma once

#include <cstdint>
#include <vector>

#include "tracewise/geometry/GeometryContext.h"
#include "tracewise/geometry/Segment.h"

namespace twgeom {

// A path as the searches know it: an opaque handle (the host's art handle in the tool).
using PathId = std::uintptr_t;

// The geometry the searches read of a path.
class PathGeometry {
 public:
  virtual ~PathGeometry() = default;
  virtual int anchorCount(PathId path) const = 0;
  virtual bool isClosed(PathId path) const = 0;
  // Segment i runs from anchor i to anchor i + 1 (to anchor 0 after the last of a closed
  // path).
  virtual CubicBezier bezier(PathId path, int segment) const = 0;
  // n - 1 segments for an open path of n anchors, n for a closed one.
  int segmentCount(PathId path) const;
};

// A located point of a path.
struct PathHit {
  PathId path = 0;
  int segment = 0;
  double t = 0;
  GeomPoint point;
};

// A path segment with a parameter on it.
struct TangentTriple {
  PathId path = 0;
  std::int32_t segment = 0;
  double t = 0;
};

// The best circle of a fixed-radius search.
struct TangentCircleBest {
  TangentTriple first, second;
  GeomPoint centre;
  bool found = false;
  GeomPoint reference1, reference2;
  bool scoreByPoints = false;  // false in every search here: the score is the centre's
  double bestScore = 0;
};

// The two segments under study and the best circle they feed.
struct TangentCircleScorer {
  TangentTriple first, second;
  TangentCircleBest* best = nullptr;

  // Offers one solution; stored when nothing was stored yet or it scores strictly lower.
  void offer(double a, double b, const GeomPoint& centre, const GeomPoint& onFirst,
             const GeomPoint& onSecond);
};

// Stores a solution unless its two triples name one segment of one path with parameters
// closer than the same-point distance (the circle would touch one point twice).
void storeTangentCircle(TangentCircleBest& best, const TangentTriple& first,
                        const TangentTriple& second, const GeomPoint& centre, double score);

// The circle a search found and the points where it touches the two paths.
struct TangentCircleResult {
  GeomPoint centre;
  double radius = 0;
  PathHit firstTangent, secondTangent;
};

// The feet of the perpendiculars from p onto the listed segments of a path.
void collectPerpendicularFeet(const PathGeometry& paths, PathId path,
                              const std::vector<int>& segments, const GeomPoint& p,
                              GeometryContext& context, std::vector<PathHit>& feet);
// The index of the foot nearest p (a later one only when strictly nearer); 0 for one.
int nearestFootIndex(const std::vector<PathHit>& feet, const GeomPoint& p);
double cornerDistanceSquared(const CubicBezier& c, const GeomPoint& p);

// The circle touching the first path at the first hit and the second path near the
// reference point (the second hit's point): its centre on the first path's normal there,
// its radius by a secant iteration. False when none converges within 0.001..16384.
bool findAnchoredCircle(const PathGeometry& paths, const PathHit& firstHit, PathId secondPath,
                        int secondSegment, double secondT, const GeomPoint& reference,
                        GeometryContext& context, TangentCircleResult& result);

// A circle of the radius touching both hits' paths anywhere, the one whose centre lies
// nearest the reference point among those found.
bool solveTangentCircleOfRadius(const PathGeometry& paths, const PathHit& firstHit,
                                const PathHit& secondHit, double radius, const GeomPoint& reference,
                                TangentCircleBest& best);
// The same, copied out: tangent points evaluated on the best circle's segments, the
// radius the distance from the centre to the first; radius 0 when none.
bool findCircleOfRadius(const PathGeometry& paths, const PathHit& firstHit,
                        const PathHit& secondHit, double radius, const GeomPoint& reference,
                        TangentCircleResult& result);

}  // namespace twgeom
