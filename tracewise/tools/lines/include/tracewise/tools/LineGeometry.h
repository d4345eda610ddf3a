// The path geometry the line tools read: segments of host paths, directions at anchors
// (optionally bisecting corners), the feet and tangent points from a point onto a path and
// the lines between two paths that are perpendicular or tangent to both.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "tracewise/geometry/GeometryContext.h"
#include "tracewise/geometry/Segment.h"
#include "tracewise/toolbase/PathHits.h"

namespace tracewise {

// A candidate line between two paths.
struct LineCandidate {
  HostArtHandle startPath = nullptr;
  int16_t startSegment = 0;
  double startT = 0;
  HostRealPoint startPoint{};
  HostArtHandle endPath = nullptr;
  int16_t endSegment = 0;
  double endT = 0;
  HostRealPoint endPoint{};
  bool levelExact = false;  // both vertical lines: the end keeps the start's y
  bool plumbExact = false;  // both horizontal lines: the end keeps the start's x
};

// A located point with the path's direction there (radians).
struct LinePathHit : PathHit {
  double angle = 0;
};

inline twgeom::GeomPoint geomOf(const HostRealPoint& p) { return {p.h, p.v}; }
inline HostRealPoint hostOf(const twgeom::GeomPoint& p) { return {p.x, p.y}; }

int32_t anchorCountOf(HostArtHandle path);
bool isClosedPath(HostArtHandle path);
// n - 1 segments for an open path of n anchors, n for a closed one.
int32_t segmentCountOf(HostArtHandle path);
twgeom::CubicBezier segmentOf(HostArtHandle path, int32_t segment);

// The direction of the path at anchor i in [0, 2 pi): the first anchor of an open path
// leaves along its first segment, the last arrives along its last; with `bisect` any
// other anchor takes the mean of its incoming and outgoing directions.
double anchorTangentAngle(HostArtHandle path, int32_t anchor, bool bisect);

// Whether an anchor (t = 0 of `segment`) counts as a corner: the first anchor of an open
// path always; otherwise only a corner-flagged anchor whose two tangents really differ
// (by the handle-dependent tolerance).
bool anchorIsCorner(HostArtHandle path, int32_t segment);

// The feet of the perpendiculars (or the tangent points) from p onto every segment of the
// path as computed hits; a one-anchor path gives its anchor.
void perpendicularFeetList(HostArtHandle path, const HostRealPoint& p,
                           twgeom::GeometryContext& context, std::vector<PathHit>& out);
void tangentPointsList(HostArtHandle path, const HostRealPoint& p, twgeom::GeometryContext& context,
                       std::vector<PathHit>& out);

// The lines perpendicular to both paths (parallel straight segments first, from the start
// hit's point), and the lines tangent to both.
void perpendicularLineCandidates(HostArtHandle p, int16_t s, double t, HostArtHandle q,
                                 twgeom::GeometryContext& context, std::vector<LineCandidate>& out);
void tangentLineCandidates(HostArtHandle p, HostArtHandle q, twgeom::GeometryContext& context,
                           std::vector<LineCandidate>& out);

// The candidate of those lists that chooseNearestCandidate picks for the start a and the
// end b, found without listing every segment pair's lines: the pairs are taken by a lower
// bound of their cost (the squared distances from a and b to the two segments' control
// boxes) and the search ends when the bound passes the best cost; equal costs keep the
// first in list order. False when there is no candidate.
bool choosePerpendicularLine(HostArtHandle p, int16_t s, double t, HostArtHandle q,
                             const HostRealPoint& a, const HostRealPoint& b,
                             twgeom::GeometryContext& context, LineCandidate& out);
bool chooseTangentLine(HostArtHandle p, HostArtHandle q, const HostRealPoint& a,
                       const HostRealPoint& b, twgeom::GeometryContext& context,
                       LineCandidate& out);

// The candidate with the least |start - a|² + |end - b|² (the first of equals), and the
// hit nearest b; -1 for an empty list.
int chooseNearestCandidate(const std::vector<LineCandidate>& list, const HostRealPoint& a,
                           const HostRealPoint& b);
int chooseNearestHit(const std::vector<PathHit>& list, const HostRealPoint& b);

// The foot of p on the line through s at angle θ (negative lengths behind s).
HostRealPoint projectOntoDirection(const HostRealPoint& s, const HostRealPoint& p, double theta);

}  // namespace tracewise
