/*
 * Finds the lines that can join two paths, or a point and a path, and picks the one nearest to two
 * given points. Segments are read from the host as cubic Béziers; the solvers leave their results
 * in a context the caller supplies, and these are copied from there into candidates. The candidate
 * functions list the solutions in a fixed order, while the choose functions return the nearest
 * one, skipping segment pairs that cannot win when both paths have real segments. The other
 * functions answer questions about anchors, such as direction and cornerness, and project a point
 * onto a direction.
 */
#include "tracewise/tools/LineGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/geometry/PointQueries.h"
#include "tracewise/geometry/SegmentPairs.h"
#include "tracewise/toolbase/PathQueries.h"
#include "tracewise/toolbase/ToolCircle.h"

namespace tracewise {

namespace {

constexpr double kPi = std::numbers::pi;
// Two directions closer than this (or this close to pi apart) are parallel.
constexpr double kParallelTolerance = 1e-4;
// Common normals of one path joining a point to itself are dropped.
constexpr double kSamePointDistance = 1e-4;
// The corner test's angular tolerance: 0.05 degree, more for short handles.
constexpr double kCornerMinAngle = 0.0008726646259971648;
// Where the short-handle formula in anchorIsCorner meets the fixed minimum: atan(0.0015 / 1.72) is
// about 0.00087 radian, or 0.05 degree, so the tolerance makes no visible jump as a handle grows
// past this length.
constexpr double kLongHandle = 1.72;

double sq(double v) { return v * v; }
double distance2(const HostRealPoint& a, const HostRealPoint& b) {
  return sq(a.h - b.h) + sq(a.v - b.v);
}

HostPathSegment segmentRecord(HostArtHandle path, int32_t i) {
  HostPathSegment s{};
  sAIPath->GetPathSegments(path, static_cast<int16_t>(i), 1, &s);
  return s;
}

// Collects the places on a path where a line from p meets it squarely or, with tangent set,
// touches it. A path of one anchor has no segment to solve, so its anchor is the single answer
// whichever kind is asked for. The list may come back empty.
void pointList(HostArtHandle path, const HostRealPoint& p, twgeom::GeometryContext& context,
               bool tangent, std::vector<PathHit>& out) {
  out.clear();
  if (anchorCountOf(path) == 1) {
    const HostPathSegment a = segmentRecord(path, 0);
    out.push_back({path, hitkind::kComputed, false, 0, false, 0, a.p});
    return;
  }
  const int32_t n = segmentCountOf(path);
  for (int32_t i = 0; i < n; ++i) {
    const twgeom::CubicBezier c = segmentOf(path, i);
    if (tangent) twgeom::tangentPointsFrom(c, geomOf(p), context);
    else twgeom::perpendicularFeetFrom(c, geomOf(p), context);
    // The solver's results sit in the shared context, so they are copied out before the next
    // segment's query uses it again.
    const twgeom::PointFootResults& r = context.feet;
    for (int32_t k = 0; k < r.count; ++k)
      out.push_back({path, hitkind::kComputed, false, static_cast<int16_t>(i), false,
                     r.parameters[k], hostOf(r.points[k])});
  }
}

// The candidates from one point (a one-anchor or degenerate path) onto the other path.
void candidatesFromPoint(HostArtHandle p, const HostRealPoint& a, HostArtHandle q, bool reversed,
                         twgeom::GeometryContext& context, bool tangent,
                         std::vector<LineCandidate>& out) {
  std::vector<PathHit> hits;
  pointList(q, a, context, tangent, hits);
  for (const PathHit& h : hits) {
    LineCandidate c;
    // The point can belong to either end of the line. With reversed set, the point's path becomes
    // the end and the foot found on q becomes the start, so a candidate keeps the start and end
    // order of the caller.
    if (!reversed) c = {p, 0, 0, a, q, h.segmentIndex, h.t, h.point, false, false};
    else c = {q, h.segmentIndex, h.t, h.point, p, 0, 0, a, false, false};
    out.push_back(c);
  }
}

// Taking the farthest pair of control points gives a usable direction even if the segment's two
// ends coincide while its handles reach out. The angle may point either way along the segment,
// which is why parallel() also accepts a difference of pi.
double directionOf(const twgeom::CubicBezier& c) {
  twgeom::GeomPoint a, b;
  twgeom::farthestControlPoints(c, a, b);
  return wrapAngle(std::atan2(b.y - a.y, b.x - a.x));
}

// The third test covers angles on both sides of the wrap: 0.00002 and 2 pi - 0.00002 differ by
// almost a full turn yet point the same way.
bool parallel(double a, double b) {
  const double d = std::abs(a - b);
  return d < kParallelTolerance || std::abs(d - kPi) < kParallelTolerance ||
         std::abs(d - 2 * kPi) < kParallelTolerance;
}

// Rotates a point about o by -angle (so that a segment at `angle` runs along +x).
twgeom::GeomPoint unrotate(const twgeom::GeomPoint& v, const twgeom::GeomPoint& o, double angle) {
  const double c = std::cos(-angle), s = std::sin(-angle);
  const double x = v.x - o.x, y = v.y - o.y;
  return {o.x + x * c - y * s, o.y + x * s + y * c};
}
twgeom::CubicBezier unrotate(const twgeom::CubicBezier& b, const twgeom::GeomPoint& o,
                             double angle) {
  return {unrotate(b.p0, o, angle), unrotate(b.p1, o, angle), unrotate(b.p2, o, angle),
          unrotate(b.p3, o, angle)};
}

// Handles a start on a straight segment that has parallel straight segments on q. Such a pair has
// a common normal at every place where the two overlap, so the start stays at parameter t and just
// the foot on q is sought. Returns false when the start segment is curved or a point, or when no
// parallel segment lies opposite, and then the callers solve all pairs instead.
bool parallelCandidates(HostArtHandle p, int16_t s, double t, HostArtHandle q,
                        twgeom::GeometryContext& context, std::vector<LineCandidate>& out) {
  const twgeom::CubicBezier g = segmentOf(p, s);
  if (!twgeom::isStraight(g) || g.isPoint()) return false;
  twgeom::GeomPoint ga, gb;
  twgeom::farthestControlPoints(g, ga, gb);
  const double angle = directionOf(g);
  // Both segments are turned about the same point ga, which makes the start segment horizontal.
  // The normal is then vertical, so its foot on the other segment has the same x as the start.
  const twgeom::CubicBezier rg = unrotate(g, ga, angle);
  const double x = rg.pointAt(t).x;
  bool any = false;
  const int32_t n = segmentCountOf(q);
  for (int32_t j = 0; j < n; ++j) {
    if (q == p && j == s) continue;
    const twgeom::CubicBezier h = segmentOf(q, j);
    if (!twgeom::isStraight(h) || h.isPoint() || !parallel(angle, directionOf(h))) continue;
    const twgeom::CubicBezier rh = unrotate(h, ga, angle);
    twgeom::GeomPoint a, b;
    twgeom::straightExtent(rh, context, a, b);
    // The foot must fall within the other segment. With the start at x = 5, a parallel segment
    // from x = 2 to 8 gets a line, but one from 0 to 4 is passed over.
    if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
    const double u = twgeom::parameterAtX(rh, x);
    LineCandidate c{
        p,     s,    t, hostOf(g.pointAt(t)), q, static_cast<int16_t>(j), u, hostOf(h.pointAt(u)),
        false, false};
    // For upright or level segments the end takes its coordinates straight from the anchor and the
    // start point, which leaves out the rounding of the rotation and of parameterAtX. The flags
    // tell the tool that endPoint, rather than the curve's point at u, is the exact place for an
    // inserted anchor.
    if (h.handlesRetracted()) {
      if (twgeom::isVerticalLine(g) && twgeom::isVerticalLine(h)) {
        c.endPoint = {h.p0.x, c.startPoint.v};
        c.levelExact = true;
      } else if (twgeom::isHorizontalLine(g) && twgeom::isHorizontalLine(h)) {
        c.endPoint = {c.startPoint.h, h.p0.y};
        c.plumbExact = true;
      }
    }
    out.push_back(c);
    any = true;
  }
  return any;
}

// Every segment pair's common lines (normals or tangents) as candidates.
void pairCandidates(HostArtHandle p, HostArtHandle q, bool tangents,
                    twgeom::GeometryContext& context, std::vector<LineCandidate>& out) {
  // Candidates come out ordered by segment i of p, then segment j of q, then solution k.
  // nearestPairLine settles equal distances by that same order, so a change here has to be made
  // there too.
  const int32_t np = segmentCountOf(p), nq = segmentCountOf(q);
  for (int32_t i = 0; i < np; ++i) {
    const twgeom::CubicBezier a = segmentOf(p, i);
    for (int32_t j = 0; j < nq; ++j) {
      if (q == p && i == j) continue;
      const twgeom::CubicBezier b = segmentOf(q, j);
      if (tangents) twgeom::commonTangentsWith(a, b, context);
      else twgeom::commonNormalsWith(a, b, context);
      const twgeom::SegmentPairResults& r = context.pairs;
      for (int32_t k = 0; k < r.count; ++k) {
        const HostRealPoint p1 = hostOf(r.pointsFirst[k]), p2 = hostOf(r.pointsSecond[k]);
        // Neighbouring segments of one path share an anchor, where the normal solver can return a
        // line of no length. Tangents skip this test.
        if (!tangents && q == p && std::sqrt(distance2(p1, p2)) < kSamePointDistance) continue;
        out.push_back({p, static_cast<int16_t>(i), r.parametersFirst[k], p1, q,
                       static_cast<int16_t>(j), r.parametersSecond[k], p2, false, false});
      }
    }
  }
}

// The box of a segment's control points.
struct Box {
  double x0, y0, x1, y1;
};
Box boxOf(const twgeom::CubicBezier& c) {
  return {
      (std::min)({c.p0.x, c.p1.x, c.p2.x, c.p3.x}), (std::min)({c.p0.y, c.p1.y, c.p2.y, c.p3.y}),
      (std::max)({c.p0.x, c.p1.x, c.p2.x, c.p3.x}), (std::max)({c.p0.y, c.p1.y, c.p2.y, c.p3.y})};
}
// Zero inside the box, otherwise the squared distance to its nearest edge or corner. For a box
// from (0, 0) to (10, 10) and the point (13, 14), dx is 3 and dy is 4, giving 25.
double distance2To(const Box& r, const HostRealPoint& p) {
  const double dx = (std::max)({r.x0 - p.h, 0.0, p.h - r.x1});
  const double dy = (std::max)({r.y0 - p.v, 0.0, p.v - r.y1});
  return dx * dx + dy * dy;
}

// Line directions as arcs of doubled angles (a line's two directions are one point there).
struct LineArc {
  bool any = true;
  double start = 0, length = 0;
};
// Beyond this a line arc counts as any direction; a margin on each side of every arc keeps
// the solvers' tolerances inside.
constexpr double kArcLimit = std::numbers::pi / 2 - 0.01, kArcMargin = 1e-3;

// The directions of lines along the vectors' cone (none of them zero).
LineArc lineArcOf(const twgeom::GeomPoint* v, int n) {
  // Room for four vectors, the most that the callers pass: three control differences or four box
  // corners. Zero vectors have no direction and are left out; if none remains, the arc stands for
  // any direction.
  double angles[4];
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (v[i].x != 0 || v[i].y != 0) angles[k++] = wrapAngle(std::atan2(v[i].y, v[i].x));
  if (k == 0) return {};
  // Sorting makes the gaps those between neighbours, plus the one across the wrap. For 10 and 350
  // degrees the wrap gap is 20 and the inner gap 340, so the arc starts at 350 and spans 20
  // degrees.
  std::sort(angles, angles + k);
  // The smallest arc holding them all: the circle less its largest gap.
  double gap = angles[0] + 2 * kPi - angles[k - 1], start = angles[0];
  for (int i = 1; i < k; ++i)
    if (angles[i] - angles[i - 1] > gap) gap = angles[i] - angles[i - 1], start = angles[i];
  const double span = 2 * kPi - gap;
  if (span >= kArcLimit) return {};
  // Doubling makes opposite directions coincide: 30 and 210 degrees become 60 and 420, which is 60
  // again. With span below pi / 2 - 0.01, the doubled length including both margins stays under
  // pi, as meet() requires.
  return {false, wrapAngle(2 * (start - kArcMargin)), 2 * (span + 2 * kArcMargin)};
}

// The common part of two arcs each shorter than pi (so one arc or none).
bool meet(const LineArc& a, const LineArc& b, LineArc& out) {
  if (a.any || b.any) {
    out = a.any ? b : a;
    return true;
  }
  // Two arcs overlap exactly when one of them starts inside the other. With a from 0 to 1 and b
  // from 0.4 to 2.4, d is 0.4 and the common part starts at 0.4 with length 0.6.
  const double d = wrapAngle(b.start - a.start), e = wrapAngle(a.start - b.start);
  if (d <= a.length) out = {false, b.start, (std::min)(a.length - d, b.length)};
  else if (e <= b.length) out = {false, a.start, (std::min)(b.length - e, a.length)};
  else return false;
  return true;
}

// Whether a line touching both segments can exist: its direction is a tangent direction of
// each (the cones of their derivatives) and a direction from the first box to the second.
bool tangentLinePossible(const LineArc& first, const LineArc& second, const Box& a, const Box& b) {
  LineArc both;
  if (!meet(first, second, both)) return false;
  // These ranges hold every difference between a point of the second box and a point of the first.
  // If they include the zero vector, the boxes touch or overlap and no direction can be ruled out.
  const double x0 = b.x0 - a.x1, x1 = b.x1 - a.x0, y0 = b.y0 - a.y1, y1 = b.y1 - a.y0;
  if (x0 <= 0 && 0 <= x1 && y0 <= 0 && 0 <= y1) return true;
  const twgeom::GeomPoint corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
  LineArc all;
  return meet(both, lineArcOf(corners, 4), all);
}

// A cubic's derivative is a mix, with weights that are not negative, of the three control point
// differences, so its tangent directions stay within the cone of those vectors.
LineArc tangentArcOf(const twgeom::CubicBezier& c) {
  const twgeom::GeomPoint d[3] = {{c.p1.x - c.p0.x, c.p1.y - c.p0.y},
                                  {c.p2.x - c.p1.x, c.p2.y - c.p1.y},
                                  {c.p3.x - c.p2.x, c.p3.y - c.p2.y}};
  return lineArcOf(d, 3);
}

// The pair lines' choice with the pairs pruned by their boxes (the answer of
// pairCandidates followed by chooseNearestCandidate).
bool nearestPairLine(HostArtHandle p, HostArtHandle q, bool tangents, const HostRealPoint& a,
                     const HostRealPoint& b, twgeom::GeometryContext& context, LineCandidate& out) {
  // A Bézier segment lies inside the box of its control points, so the squared distances from a
  // and b to the two boxes add up to no more than the cost of a line between those segments. That
  // sum is the bound by which pairs are sorted and the search is cut short.
  const int32_t np = segmentCountOf(p), nq = segmentCountOf(q);
  std::vector<twgeom::CubicBezier> cp, cq;
  std::vector<double> bp, bq;
  for (int32_t i = 0; i < np; ++i) {
    cp.push_back(segmentOf(p, i));
    bp.push_back(distance2To(boxOf(cp.back()), a));
  }
  for (int32_t j = 0; j < nq; ++j) {
    cq.push_back(segmentOf(q, j));
    bq.push_back(distance2To(boxOf(cq.back()), b));
  }
  struct Pair {
    double bound;
    int32_t i, j;
  };
  std::vector<Pair> pairs;
  pairs.reserve(static_cast<size_t>(np) * static_cast<size_t>(nq));
  // Tangents: only pairs whose directions allow a line touching both.
  std::vector<LineArc> ap, aq;
  std::vector<Box> xp, xq;
  if (tangents) {
    for (const twgeom::CubicBezier& c : cp) ap.push_back(tangentArcOf(c)), xp.push_back(boxOf(c));
    for (const twgeom::CubicBezier& c : cq) aq.push_back(tangentArcOf(c)), xq.push_back(boxOf(c));
  }
  for (int32_t i = 0; i < np; ++i)
    for (int32_t j = 0; j < nq; ++j) {
      const size_t si = static_cast<size_t>(i), sj = static_cast<size_t>(j);
      if (q == p && i == j) continue;
      if (tangents && !tangentLinePossible(ap[si], aq[sj], xp[si], xq[sj])) continue;
      pairs.push_back({bp[si] + bq[sj], i, j});
    }
  std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
    return x.bound < y.bound || (x.bound == y.bound && (x.i < y.i || (x.i == y.i && x.j < y.j)));
  });
  bool found = false;
  double best = 0;
  int32_t bestI = 0, bestJ = 0, bestK = 0;
  for (const Pair& pr : pairs) {
    // The bounds rise through the list, so no later pair can beat the best cost. A bound equal to
    // it is still solved, since it might give an equal cost with earlier indices.
    if (found && pr.bound > best) break;
    const twgeom::CubicBezier &x = cp[static_cast<size_t>(pr.i)],
                              &y = cq[static_cast<size_t>(pr.j)];
    if (tangents) twgeom::commonTangentsWith(x, y, context);
    else twgeom::commonNormalsWith(x, y, context);
    const twgeom::SegmentPairResults& r = context.pairs;
    for (int32_t k = 0; k < r.count; ++k) {
      const HostRealPoint p1 = hostOf(r.pointsFirst[k]), p2 = hostOf(r.pointsSecond[k]);
      if (!tangents && q == p && std::sqrt(distance2(p1, p2)) < kSamePointDistance) continue;
      const double cost = distance2(p1, a) + distance2(p2, b);
      // Equal costs: the first in the order of the full list (i, then j, then k).
      const bool earlier =
          pr.i < bestI || (pr.i == bestI && (pr.j < bestJ || (pr.j == bestJ && k < bestK)));
      if (!found || cost < best || (cost == best && earlier)) {
        found = true;
        best = cost;
        bestI = pr.i, bestJ = pr.j, bestK = k;
        out = {p,
               static_cast<int16_t>(pr.i),
               r.parametersFirst[k],
               p1,
               q,
               static_cast<int16_t>(pr.j),
               r.parametersSecond[k],
               p2,
               false,
               false};
      }
    }
  }
  return found;
}

bool chooseFromList(const std::vector<LineCandidate>& list, const HostRealPoint& a,
                    const HostRealPoint& b, LineCandidate& out) {
  const int i = chooseNearestCandidate(list, a, b);
  if (i < 0) return false;
  out = list[static_cast<size_t>(i)];
  return true;
}

}  // namespace

int32_t anchorCountOf(HostArtHandle path) {
  int16_t n = 0;
  sAIPath->GetPathSegmentCount(path, &n);
  return n;
}

bool isClosedPath(HostArtHandle path) {
  HostBool closed = 0;
  sAIPath->GetPathClosed(path, &closed);
  return closed != 0;
}

// A closed path has one more segment, from its last anchor back to the first. Below two anchors
// the count is 0, even for a closed path, so loops over the segments do nothing.
int32_t segmentCountOf(HostArtHandle path) {
  const int32_t n = anchorCountOf(path);
  if (n < 2) return 0;
  return isClosedPath(path) ? n : n - 1;
}

twgeom::CubicBezier segmentOf(HostArtHandle path, int32_t segment) {
  return HostPathGeometry().bezier(HostPathGeometry::idOf(path), segment);
}

// Open ends have a single neighbouring segment, whose tangent is used whatever bisect says.
// Elsewhere the outgoing tangent is returned, or with bisect the direction midway between the
// incoming and outgoing ones. Fewer than two anchors give 0.
double anchorTangentAngle(HostArtHandle path, int32_t i, bool bisect) {
  const int32_t n = anchorCountOf(path);
  const bool closed = isClosedPath(path);
  if (n < 2) return 0;
  if (!closed && i == 0) return segmentOf(path, 0).tangentAngleAt(0);
  if (!closed && i >= n - 1) return segmentOf(path, n - 2).tangentAngleAt(1);
  const double a = segmentOf(path, i).tangentAngleAt(0);
  if (!bisect) return a;
  const double b = segmentOf(path, i == 0 ? n - 1 : i - 1).tangentAngleAt(1);
  double c = (a + b) / 2;
  // The plain mean points backwards when the two angles lie across the wrap: 10 and 350 degrees
  // average to 180, and the added half turn brings that to 360, midway between them.
  if (std::abs(b - a) >= kPi) c += kPi;
  return wrapAngle(c);
}

// Tells whether the anchor that starts the segment is a corner. The first anchor of an open path
// counts as one, and an anchor the host marks as smooth does not. One marked as a corner is still
// tested, because its handles may line up all the same.
bool anchorIsCorner(HostArtHandle path, int32_t segment) {
  const int32_t n = anchorCountOf(path);
  const bool closed = isClosedPath(path);
  if (!closed && segment == 0) return true;
  const HostPathSegment here = segmentRecord(path, segment);
  if (here.corner == 0) return false;
  const int32_t previous = segment == 0 ? n - 1 : segment - 1;
  const twgeom::CubicBezier in = segmentOf(path, previous), out = segmentOf(path, segment);
  // The two records of the anchor disagree: no tangent test.
  if (!(in.p3 == out.p0)) return true;
  const double hin = std::hypot(in.p3.x - in.p2.x, in.p3.y - in.p2.y);
  const double hout = std::hypot(out.p1.x - out.p0.x, out.p1.y - out.p0.y);
  double tolerance = kCornerMinAngle;
  if (hin != 0 || hout != 0) {
    // The shorter handle decides, as its direction is the less certain. At length 0.5 the
    // tolerance is about 0.003 radian; from 0.1 down it stays at about 0.015. If one handle is
    // retracted, h is 0 and the minimum applies.
    const double h = (std::min)(hin, hout);
    if (h != 0 && h < kLongHandle)
      tolerance = (std::max)(kCornerMinAngle, std::atan(0.0015 / (std::max)(0.1, h)));
  }
  const double d = std::abs(out.tangentAngleAt(0) - in.tangentAngleAt(1));
  return !(d < tolerance || d > 2 * kPi - tolerance);
}

void perpendicularFeetList(HostArtHandle path, const HostRealPoint& p,
                           twgeom::GeometryContext& context, std::vector<PathHit>& out) {
  pointList(path, p, context, false, out);
}

void tangentPointsList(HostArtHandle path, const HostRealPoint& p, twgeom::GeometryContext& context,
                       std::vector<PathHit>& out) {
  pointList(path, p, context, true, out);
}

// The point cases come first because a single anchor or a degenerate path offers no normal to
// solve for. Two single anchors are simply joined, unless they are the same path.
void perpendicularLineCandidates(HostArtHandle p, int16_t s, double t, HostArtHandle q,
                                 twgeom::GeometryContext& context,
                                 std::vector<LineCandidate>& out) {
  out.clear();
  if (anchorCountOf(p) == 1 || pathIsDegenerate(p)) {
    const HostRealPoint a = segmentRecord(p, 0).p;
    if (anchorCountOf(q) > 1) candidatesFromPoint(p, a, q, false, context, false, out);
    else if (q != p) out.push_back({p, 0, 0, a, q, 0, 0, segmentRecord(q, 0).p, false, false});
    return;
  }
  if (anchorCountOf(q) == 1) {
    candidatesFromPoint(q, segmentRecord(q, 0).p, p, true, context, false, out);
    return;
  }
  // A parallel partner ends the search, so the general solutions, which may start elsewhere on p,
  // are not mixed in.
  if (parallelCandidates(p, s, t, q, context, out)) return;
  pairCandidates(p, q, false, context, out);
}

void tangentLineCandidates(HostArtHandle p, HostArtHandle q, twgeom::GeometryContext& context,
                           std::vector<LineCandidate>& out) {
  out.clear();
  if (anchorCountOf(p) == 1 || pathIsDegenerate(p)) {
    const HostRealPoint a = segmentRecord(p, 0).p;
    if (anchorCountOf(q) == 1) {
      if (q != p) out.push_back({p, 0, 0, a, q, 0, 0, segmentRecord(q, 0).p, false, false});
    } else {
      candidatesFromPoint(p, a, q, false, context, true, out);
    }
    return;
  }
  if (anchorCountOf(q) == 1) {
    candidatesFromPoint(q, segmentRecord(q, 0).p, p, true, context, true, out);
    return;
  }
  pairCandidates(p, q, true, context, out);
}

// Chooses what chooseNearestCandidate would pick from perpendicularLineCandidates, where a is the
// wanted start and b the wanted end. Just the general case of two real paths takes the pruned
// search. Returns false, with out untouched, if there is no line.
bool choosePerpendicularLine(HostArtHandle p, int16_t s, double t, HostArtHandle q,
                             const HostRealPoint& a, const HostRealPoint& b,
                             twgeom::GeometryContext& context, LineCandidate& out) {
  std::vector<LineCandidate> list;
  if (anchorCountOf(p) == 1 || pathIsDegenerate(p) || anchorCountOf(q) == 1) {
    perpendicularLineCandidates(p, s, t, q, context, list);
    return chooseFromList(list, a, b, out);
  }
  if (parallelCandidates(p, s, t, q, context, list)) return chooseFromList(list, a, b, out);
  return nearestPairLine(p, q, false, a, b, context, out);
}

bool chooseTangentLine(HostArtHandle p, HostArtHandle q, const HostRealPoint& a,
                       const HostRealPoint& b, twgeom::GeometryContext& context,
                       LineCandidate& out) {
  std::vector<LineCandidate> list;
  if (anchorCountOf(p) == 1 || pathIsDegenerate(p) || anchorCountOf(q) == 1) {
    tangentLineCandidates(p, q, context, list);
    return chooseFromList(list, a, b, out);
  }
  return nearestPairLine(p, q, true, a, b, context, out);
}

// Minimises the sum of both squared end distances. The first of equal candidates wins, and an
// empty list gives -1.
int chooseNearestCandidate(const std::vector<LineCandidate>& list, const HostRealPoint& a,
                           const HostRealPoint& b) {
  int best = -1;
  double bestD = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const double d = distance2(list[i].startPoint, a) + distance2(list[i].endPoint, b);
    if (best < 0 || d < bestD) best = static_cast<int>(i), bestD = d;
  }
  return best;
}

int chooseNearestHit(const std::vector<PathHit>& list, const HostRealPoint& b) {
  int best = -1;
  double bestD = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const double d = distance2(list[i].point, b);
    if (best < 0 || d < bestD) best = static_cast<int>(i), bestD = d;
  }
  return best;
}

// Drops p at a right angle onto the line through s with direction theta. From (0, 0) with theta 0,
// the point (3, 4) has d = 5 and k = 3, giving (3, 0). A point behind s makes k negative, so the
// result can lie on either side.
HostRealPoint projectOntoDirection(const HostRealPoint& s, const HostRealPoint& p, double theta) {
  const double d = std::hypot(p.h - s.h, p.v - s.v);
  theta = wrapAngle(theta);
  const double phi = wrapAngle(std::atan2(p.v - s.v, p.h - s.h));
  double delta = std::abs(phi - theta);
  if (delta > kPi) delta = 2 * kPi - delta;
  const double k = d * std::cos(delta);
  return {s.h + k * std::cos(theta), s.v + k * std::sin(theta)};
}

}  // namespace tracewise
