// Point in a compound path and clipping of paths to a region.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "qxgeom/Boolean.h"
#include "qxgeom/Clipping.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/Plane.h"
#include "qxgeom/SharedRandom.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {

// Cuts paths down to the parts inside given regions, using a ray-casting inside test with random
// directions. An open subpath is split where it meets the outline of the region's union; one
// sample point on each stretch decides whether that stretch is copied to the result. Closed
// subpaths go through intersectPaths instead, and a source holding both kinds is divided first and
// joined again at the end. The inside test goes by parity alone, without reading fillRule, and
// gives -1 when no ray settles it.
int compoundPathContainsPoint(const CompoundPath& path, double x, double y) {
  const GeomPoint p{x, y};
  for (int attempt = 0; attempt < 20; ++attempt) {
    const double theta = sharedRandomDraw() / 32768.0 * (2 * std::numbers::pi);
    const GeomPoint dir{std::cos(theta), std::sin(theta)};
    int count = 0;
    bool abandoned = false;
    for (const BezierSubpath& sp : path.subpaths) {
      const std::size_t m = sp.segmentCount();
      for (std::size_t i = 0; i < m && !abandoned; ++i) {
        double params[3];
        const int n = sp.segment(i).intersectRay(p, dir, params);
        // A ray through an anchor may be counted by both neighbouring segments or by one, which
        // would spoil the parity, so another direction is tried. Checking just the first and last
        // parameters relies on intersectRay listing them in ascending order.
        if (n > 0 && (params[0] == 0 || params[n - 1] == 1)) abandoned = true;
        else count += n;
      }
      if (abandoned) break;
    }
    if (!abandoned) return count % 2 ? 1 : 0;
  }
  return -1;
}

bool splitPointLess(const SplitPoint& a, const SplitPoint& b) {
  if (a.segment != b.segment) return a.segment < b.segment;
  return a.parameter < b.parameter;
}

// Runs forward from x on segment a to c on segment b, wrapping past the last segment. With four
// segments, from 3 at 0.5 to 1 at 0.25 gives the second half of 3, all of 0 and the first quarter
// of 1. On one segment with x not below c it goes round the ring.
BezierSubpath extractSubpathPiece(const BezierSubpath& s, int a, double x, int b, double c) {
  BezierSubpath out;
  const int n = static_cast<int>(s.segmentCount());
  if (n == 0) return out;
  if (a == b && x < c) {
    appendBezierToSubpath(SubpathBuilder(out), s.segment(a).subSegment(x, c));
    return out;
  }
  // A start at 1 or an end at 0 would add a piece of no length, so both are left out.
  if (x != 1) appendBezierToSubpath(SubpathBuilder(out), s.segment(a).subSegment(x, 1));
  for (int k = (a + 1) % n, guard = 0; k != b && guard < n; k = (k + 1) % n, ++guard)
    appendBezierToSubpath(SubpathBuilder(out), s.segment(k));
  if (c != 0) appendBezierToSubpath(SubpathBuilder(out), s.segment(b).subSegment(0, c));
  return out;
}

CompoundPath clipPathToRegion(const CompoundPath& region, const BezierSubpath& s) {
  CompoundPath result;
  CompoundPath u;
  static_cast<void>(unionClosedSubpaths(u, region));
  const int n = static_cast<int>(s.segmentCount());
  // Must come before the end points are added, since n - 1 would name segment -1.
  if (n == 0) return result;
  std::vector<SplitPoint> points;
  std::vector<SegmentCrossing> overlaps;
  for (const BezierSubpath& r : u.subpaths) {
    for (const SegmentCrossing& c : findSubpathIntersections(s, r)) {
      points.push_back({c.firstSegment, c.firstParameter});
      if (c.isOverlap) {
        points.push_back({c.firstSegment, c.firstOtherEnd});
        overlaps.push_back(c);
      }
    }
  }
  // With the path's own ends in the list, neighbouring split points cover all of it, even when
  // nothing crosses.
  points.push_back({0, 0});
  points.push_back({n - 1, 1});
  std::sort(points.begin(), points.end(), splitPointLess);
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const int l = points[k].segment, m = points[k + 1].segment;
    const double o = points[k].parameter, t = points[k + 1].parameter;
    if (l == m && o == t) continue;
    // The end of one segment and the start of the next are the same place.
    if (m == l + 1 && o == 1 && t == 0) continue;
    int su;
    double sv;
    if (l == m) {
      su = l, sv = (o + t) / 2;
    } else if (m == l + 1 && o == 1) {
      su = m, sv = t / 2;
    } else {
      // From 2 at 0.4 to 3 at 0.6 this samples the joint, segment 2 at 1. If the stretch ends at 3
      // at 0, that joint is its end, so 0.7 on segment 2 is taken.
      su = (l + m) / 2;
      sv = t != 0 ? 1 : o + (1 - o) / 2;
    }
    bool onOverlap = false;
    for (const SegmentCrossing& c : overlaps) {
      const double lo = std::min(c.firstParameter, c.firstOtherEnd),
                   hi = std::max(c.firstParameter, c.firstOtherEnd);
      if (c.firstSegment == su && lo <= sv && sv <= hi) onOverlap = true;
    }
    // Stretches running along the region's outline are dropped; parity means little for a point on
    // the boundary.
    if (onOverlap) continue;
    const GeomPoint q = s.segment(su).evaluate(sv);
    // An undecided -1 counts as inside, so the stretch is kept.
    if (compoundPathContainsPoint(u, q.x, q.y) != 0)
      result.subpaths.push_back(extractSubpathPiece(s, l, o, m, t));
  }
  return result;
}

CompoundPath clipPathByRegions(const CompoundPath& source,
                               const std::vector<CompoundPath>& regions) {
  CompoundPath result = source;
  if (regions.empty()) return result;
  int open = 0, closed = 0;
  for (const BezierSubpath& sp : source.subpaths) (sp.closed ? closed : open) += 1;
  // Not mixed means a single subpath or closed ones only, so the first subpath's closed flag
  // speaks for them all.
  const bool mixed = source.subpaths.size() >= 2 && (open >= 2 || (open >= 1 && closed >= 1));
  if (!mixed) {
    for (const CompoundPath& c : regions) {
      // Also keeps front() from being called on an empty list.
      if (result.subpaths.empty()) break;
      if (result.subpaths.front().closed) {
        CompoundPath next;
        static_cast<void>(intersectPaths(next, result, c));
        result = std::move(next);
      } else {
        result = clipPathToRegion(c, result.subpaths.front());
      }
    }
    return result;
  }
  CompoundPath closedPart, openPart, pieces;
  closedPart.fillRule = openPart.fillRule = source.fillRule;
  for (const BezierSubpath& sp : source.subpaths)
    (sp.closed ? closedPart : openPart).subpaths.push_back(sp);
  for (const CompoundPath& c : regions) {
    for (const BezierSubpath& sp : openPart.subpaths)
      for (BezierSubpath& piece : clipPathToRegion(c, sp).subpaths)
        pieces.subpaths.push_back(std::move(piece));
    if (!closedPart.subpaths.empty()) {
      CompoundPath next;
      static_cast<void>(intersectPaths(next, closedPart, c));
      closedPart = std::move(next);
    }
  }
  // Closed subpaths come first, then the open pieces, whatever their order in the source.
  result = closedPart;
  for (BezierSubpath& piece : pieces.subpaths) result.subpaths.push_back(std::move(piece));
  return result;
}

}  // namespace qxgeom
