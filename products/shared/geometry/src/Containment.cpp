/*
 * Recognises subpaths that are nearly circles and decides containment by casting rays in random
 * directions and counting crossings. The containment test for two subpaths compares bounds, picks
 * a point inside the inner one and asks the outer one about it; picking that point itself relies
 * on the point test. Both ray searches use sharedRandomDraw and retry on unclear hits, so the
 * number of draws depends on the geometry. Retries are capped, and callers must handle the
 * undecided result.
 */
#include "qxgeom/Containment.h"

#include <cmath>
#include <numbers>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Plane.h"
#include "qxgeom/SharedRandom.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {

namespace {
constexpr double kPi = std::numbers::pi;

double drawUnit() { return sharedRandomDraw() / 32768.0; }
}  // namespace

// Intersects the perpendicular bisectors of p1p2 and p2p3. For (0,0), (2,0), (2,2) they are x = 1
// and y = 1, giving centre (1,1) and radius √2. Outputs may be null and are written only on
// success.
bool circleThroughPoints(const GeomPoint& p1, const GeomPoint& p2, const GeomPoint& p3,
                         GeomPoint* centre, double* radius) {
  GeomPoint m1{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  GeomPoint n1 = m1 + GeomPoint{p2.y - p1.y, p1.x - p2.x};
  // Coinciding points leave the bisector without a direction.
  if (n1 == m1) return false;
  GeomPoint m2{(p3.x + p2.x) / 2, (p3.y + p2.y) / 2};
  GeomPoint n2 = m2 + GeomPoint{p3.y - p2.y, p2.x - p3.x};
  if (n2 == m2) return false;
  GeomPoint c;
  if (!intersectLines(m1, n1, m2, n2, &c)) return false;
  if (centre) *centre = c;
  if (radius) *radius = length(c - p1);
  return true;
}

bool BezierSubpath::isNearCircle(GeomPoint* centre, double* radius) const {
  if (!closed || anchors.size() <= 3) return false;
  GeomPoint c;
  double r = 0;
  if (!circleThroughPoints(anchors[0].point, anchors[1].point, anchors[2].point, &c, &r))
    return false;
  double area = std::fabs(subpathSignedArea(*this));
  double disc = kPi * r * r;
  // Within 2% either way: for r = 10 the area must lie between about 307.9 and 320.4. Area alone
  // would also accept other shapes, so the length is checked too.
  if (!(0.98 * disc < area && area < 1.02 * disc)) return false;
  double len = 0;
  for (std::size_t i = 0; i < segmentCount(); ++i) len += segment(i).approximateLength();
  double circ = 2 * kPi * r;
  if (!(0.98 * circ < len && len < 1.02 * circ)) return false;
  if (centre) *centre = c;
  if (radius) *radius = r;
  return true;
}

bool BezierSubpath::isFourAnchorCircle(GeomPoint* centre, double* radius) const {
  if (!closed || anchors.size() != 4) return false;
  GeomPoint x;
  if (!intersectSegments(anchors[0].point, anchors[2].point, anchors[1].point, anchors[3].point,
                         &x.x, &x.y))
    return false;
  double d = length(anchors[0].point - x);
  for (const BezierAnchor& a : anchors)
    if (!(std::fabs(length(a.point - x) - d) <= 0.001)) return false;
  // Compared with a Bezier circle of the same radius rather than π·d², so the curve
  // approximation's own error does not count against the match.
  double circleArea = std::fabs(subpathSignedArea(makeCircleSubpath(x.x, x.y, d)));
  if (!(std::fabs(std::fabs(subpathSignedArea(*this)) - circleArea) <= 0.01)) return false;
  if (centre) *centre = x;
  if (radius) *radius = d;
  return true;
}

// Even-odd test: 1 inside, 0 outside, -1 when the point is on the outline or all 20 directions
// were abandoned.
int BezierSubpath::containsPoint(double x, double y) const {
  const GeomPoint p{x, y};
  const std::size_t m = segmentCount();
  for (int attempt = 0; attempt < 20; ++attempt) {
    double theta = drawUnit() * (2 * kPi);
    GeomPoint dir{std::cos(theta), std::sin(theta)};
    int count = 0;
    bool abandoned = false;
    for (std::size_t i = 0; i < m && !abandoned; ++i) {
      CubicBezier s = segment(i);
      double t = s.closestParameter(p);
      if (length(s.evaluate(t) - p) < kTiny) return -1;
      double params[3];
      int n = s.intersectRay(p, dir, params);
      // A crossing at a segment end may be counted by both neighbours or by neither, which would
      // spoil the parity, so another direction is tried.
      if (n > 0 && (params[0] == 0 || params[n - 1] == 1)) {
        abandoned = true;
        break;
      }
      count += n;
    }
    if (!abandoned) return (count % 2) ? 1 : 0;
  }
  return -1;
}

// Falls back to the first anchor, which is on the outline and not inside, when the area is zero or
// the attempts run out.
GeomPoint subpathInteriorPoint(const BezierSubpath& s) {
  if (s.anchors.empty()) return {0, 0};
  const GeomPoint fallback = s.anchors.front().point;
  if (subpathSignedArea(s) == 0) return fallback;
  const std::size_t m = s.segmentCount();
  if (m == 0) return fallback;
  std::vector<GeomPoint> hits;
  int attempts = 0;
  while (true) {
    GeomPoint p;
    // One attempt: a ray from a point of a random segment along its normal,
    // repeated until it hits the outline cleanly.
    while (true) {
      // The counter is not reset by the outer loop, so it bounds both loops together.
      if (attempts++ >= kInteriorPointMaxAttempts) return fallback;
      std::size_t k = static_cast<std::size_t>(sharedRandomDraw()) % m;
      double t0 = drawUnit() * 0.8 + 0.1;
      CubicBezier seg = s.segment(k);
      p = seg.evaluate(t0);
      GeomPoint t = seg.unitTangentAt(t0);
      GeomPoint n{-t.y, t.x};
      if (drawUnit() < 0.5) n = {t.y, -t.x};
      hits.clear();
      int startHits = 0;
      bool touched = false;
      for (std::size_t b = 0; b < m; ++b) {
        CubicBezier sb = s.segment(b);
        double params[3];
        int cnt = sb.intersectRay(p, n, params);
        for (int i = 0; i < cnt; ++i) {
          double r = params[i];
          // The ray starts on segment k, so a hit near t0 is the start itself and not a crossing.
          if (b == k && std::fabs(r - t0) < 0.01) ++startHits;
          else if (r < 0.001 || r > 0.999) touched = true;
          else hits.push_back(sb.evaluate(r));
        }
      }
      if (!hits.empty() && startHits <= 1 && !touched) break;
    }
    for (const GeomPoint& q : hits) {
      GeomPoint mid{(p.x + q.x) / 2, (p.y + q.y) / 2};
      if (s.containsPoint(mid.x, mid.y) == 1) return mid;
    }
    // A single further crossing means the ray left inwards, so the midpoint is taken even if
    // containsPoint did not confirm it.
    if (hits.size() == 1) return {(p.x + hits[0].x) / 2, (p.y + hits[0].y) / 2};
  }
}

bool subpathContainsSubpath(const BezierSubpath& outer, const BezierSubpath& inner) {
  GeomBounds o = subpathBounds(outer), i = subpathBounds(inner);
  if (!(o.minX <= i.minX + kTiny && o.maxX >= i.maxX - kTiny && o.minY <= i.minY + kTiny &&
        o.maxY >= i.maxY - kTiny))
    return false;
  GeomPoint q = subpathInteriorPoint(inner);
  int r = outer.containsPoint(q.x, q.y);
  // An undecided or on-outline answer counts as contained.
  return r == 1 || r == -1;
}

}  // namespace qxgeom
