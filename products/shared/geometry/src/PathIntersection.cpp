#include "qxgeom/PathIntersection.h"
#include "qxgeom/TwoLanes.h"

#include <algorithm>
#include <cmath>

#include "qxgeom/CommonNormals.h"
#include "qxgeom/Polynomial.h"
#include "qxgeom/SegmentIntersection.h"
#include "qxgeom/SegmentPairs.h"
#include "qxgeom/Tolerances.h"

namespace qxgeom {

bool segmentCrossingLess(const SegmentCrossing& a, const SegmentCrossing& b) {
  if (a.firstSegment != b.firstSegment) return a.firstSegment < b.firstSegment;
  return a.firstParameter < b.firstParameter;
}

namespace {
void putInSideOrder(SegmentCrossing& r) {
  if (r.firstSegment > r.secondSegment) {
    std::swap(r.firstSegment, r.secondSegment);
    std::swap(r.firstParameter, r.secondParameter);
    std::swap(r.firstOtherEnd, r.secondOtherEnd);
  }
}

// Whether crossing x lies at (or just across the joint from) the start of
// overlap y on one side. nFirst and nSecond are the segment counts of the
// subpaths of the first and second side.
// A crossing within this much of a parameter of an overlap's start (or
// across the joint, this near both ends) is the overlap's own end.
constexpr double kOverlapEndSpan = 0.01;
// Neighbouring segments of one subpath meet at their shared anchor: a
// crossing of theirs closer than this to an end of either is that anchor.
constexpr double kNeighbourEndSpan = 0.0001;

bool matchesOverlap(const SegmentCrossing& x, const SegmentCrossing& y, int nFirst, int nSecond) {
  auto side = [](int xs, double xp, int ys, double yp, int n) {
    auto next = [n](int s) { return n > 0 ? (s + 1) % n : s; };
    if (xs == ys && std::fabs(xp - yp) < kOverlapEndSpan) return true;
    if (ys == next(xs) && xp > 1 - kOverlapEndSpan && yp < kOverlapEndSpan) return true;
    if (xs == next(ys) && yp > 1 - kOverlapEndSpan && xp < kOverlapEndSpan) return true;
    return false;
  };
  return side(x.firstSegment, x.firstParameter, y.firstSegment, y.firstParameter, nFirst) ||
         side(x.secondSegment, x.secondParameter, y.secondSegment, y.secondParameter, nSecond);
}

std::vector<SegmentCrossing> intersect(const BezierSubpath& first, const BezierSubpath& second,
                                       bool self) {
  std::vector<SegmentPair> pairs;
  if (self) candidatePairsWithinSubpath(first, pairs);
  else candidatePairsBetweenSubpaths(first, second, pairs);
  const int nFirst = static_cast<int>(first.segmentCount());
  const int nSecond = static_cast<int>(second.segmentCount());
  std::vector<SegmentCrossing> overlaps, crossings;
  std::vector<double> pc, pd;
  for (const SegmentPair& pair : pairs) {
    const int c = pair.firstSegment, d = pair.secondSegment;
    const CubicBezier sc = first.segment(static_cast<std::size_t>(c));
    const CubicBezier sd = second.segment(static_cast<std::size_t>(d));
    if (sc.findOverlap(sd, kBooleanTolerance, pc, pd)) {
      if (sc.controlPolygonLength() >= 1 && sd.controlPolygonLength() >= 1) {
        SegmentCrossing r0{c, d, pc[0], pd[0], 1, pc[1], pd[1]};
        SegmentCrossing r1{c, d, pc[1], pd[1], 1, pc[0], pd[0]};
        if (self) {
          putInSideOrder(r0);
          putInSideOrder(r1);
        }
        overlaps.push_back(r0);
        overlaps.push_back(r1);
      }
      continue;
    }
    pc.clear();
    pd.clear();
    int n = findSegmentCrossings(sc, sd, pc, pd);
    const bool neighbours = self && nFirst > 0 && (d == (c + 1) % nFirst || c == (d + 1) % nFirst);
    for (int k = 0; k < n && k < static_cast<int>(pc.size()); ++k) {
      if (neighbours && !(pc[k] >= kNeighbourEndSpan && pc[k] <= 1 - kNeighbourEndSpan &&
                          pd[k] >= kNeighbourEndSpan && pd[k] <= 1 - kNeighbourEndSpan))
        continue;
      SegmentCrossing r{c, d, pc[k], pd[k], 0, -1, -1};
      if (self) putInSideOrder(r);
      crossings.push_back(r);
    }
  }
  std::vector<SegmentCrossing> result;
  for (const SegmentCrossing& x : crossings) {
    bool matched = false;
    for (const SegmentCrossing& y : overlaps)
      if (matchesOverlap(x, y, nFirst, self ? nFirst : nSecond)) {
        matched = true;
        break;
      }
    if (!matched) result.push_back(x);
  }
  for (std::size_t i = 0; i < overlaps.size(); i += 2) result.push_back(overlaps[i]);
  // Stable: stays well-defined when a parameter is not a number.
  std::stable_sort(result.begin(), result.end(), segmentCrossingLess);
  return result;
}
}  // namespace

std::vector<SegmentCrossing> findSelfIntersections(const BezierSubpath& s) {
  return intersect(s, s, true);
}

std::vector<SegmentCrossing> findSubpathIntersections(const BezierSubpath& first,
                                                      const BezierSubpath& second) {
  return intersect(first, second, false);
}

int findNearTouches(const CubicBezier& a, const CubicBezier& b, double tol, std::vector<double>& la,
                    std::vector<double>& lb) {
  return findNearTouches(a, b, tol, la, lb, ChordStrips(a), ChordStrips(b));
}

int findNearTouches(const CubicBezier& a, const CubicBezier& b, double tol, std::vector<double>& la,
                    std::vector<double>& lb, const ChordStrips& stripsA,
                    const ChordStrips& stripsB) {
  // Two curved segments report their common normals at parameters inside
  // [0, 1], so at points inside their control hulls: when the control points
  // of one lie more than twice the tolerance beyond a chord strip of the
  // other, no pair can pass the distance test below (twice leaves room for
  // rounding).
  const double gap = 2 * std::fabs(tol);
  const GeomPoint pa[4] = {a.p0, a.p1, a.p2, a.p3}, pb[4] = {b.p0, b.p1, b.p2, b.p3};
  if ((stripsA.farFrom(pb, 4, gap) || stripsB.farFrom(pa, 4, gap)) && !a.isStraightByDirection() &&
      !b.isStraightByDirection())
    return static_cast<int>(la.size());
  // One record per thread, made once: the search sets its counts and reads
  // no entry beyond them, so nothing needs clearing between calls.
  thread_local CommonNormalRecord rec;
  findCommonNormalsWithin(a, b, tol, rec);
  for (int k = 0; k < rec.pairCount; ++k) {
    const double ta = rec.tA[k], tb = rec.tB[k];
    if (tol * tol >= squaredLength(a.evaluate(ta) - b.evaluate(tb))) {
      la.push_back(std::clamp(ta, 0.0, 1.0));
      lb.push_back(std::clamp(tb, 0.0, 1.0));
    }
  }
  return static_cast<int>(la.size());
}

int CubicBezier::classify(double params[2]) const {
  if (isPoint()) return 1;
  if (isLinear()) return 2;
  const double L = controlPolygonLength();
  // Each point over L with both coordinates in one register (the same
  // quotients).
  auto scaled = [by = TwoLanes{L, L}](const GeomPoint& p) {
    const TwoLanes q = TwoLanes{p.x, p.y} / by;
    return GeomPoint{q[0], q[1]};
  };
  const GeomPoint q0 = scaled(p0), q1 = scaled(p1), q2 = scaled(p2), q3 = scaled(p3);
  GeomPoint c{3 * (q1.x - q0.x), 3 * (q1.y - q0.y)};
  GeomPoint b{3 * (q0.x - 2 * q1.x + q2.x), 3 * (q0.y - 2 * q1.y + q2.y)};
  GeomPoint a{-q0.x + 3 * q1.x - 3 * q2.x + q3.x, -q0.y + 3 * q1.y - 3 * q2.y + q3.y};
  double X = cross(b, a);
  double K = -(X * X);
  double D = X * cross(a, c);
  double ac = cross(a, c);
  double E = X * cross(c, b) - ac * ac;
  double M = 4 * K * E - D * D;
  if (M > 0) return 3;
  if (M == 0) {
    params[0] = cuspParameter();
    return (params[0] > 0 && params[0] < 1) ? 5 : 3;
  }
  if (M < 0) {
    double r[2];
    int n = solveQuadratic(36 * K, 36 * D, 36 * E, r);
    if (n == 2 && r[0] >= 0 && r[0] < 1 && r[1] >= 0 && r[1] < 1) {
      params[0] = r[0];
      params[1] = r[1];
      return 4;
    }
    return 3;
  }
  return 0;
}

double CubicBezier::cuspParameter() const {
  GeomPoint c{3 * (p1.x - p0.x), 3 * (p1.y - p0.y)};
  GeomPoint b{3 * (p0.x - 2 * p1.x + p2.x), 3 * (p0.y - 2 * p1.y + p2.y)};
  GeomPoint a{-p0.x + 3 * p1.x - 3 * p2.x + p3.x, -p0.y + 3 * p1.y - 3 * p2.y + p3.y};
  double ba = cross(b, a);
  if (ba == 0) return -1;
  return -0.5 * cross(c, a) / ba;
}

bool CubicBezier::selfIntersection(std::vector<double>& l1, std::vector<double>& l2) const {
  l1.clear();
  l2.clear();
  double p[2];
  if (classify(p) != 4) return false;
  if (!(p[0] >= 0 && p[0] <= 1 && p[1] >= 0 && p[1] <= 1)) return false;
  l1 = {p[0], p[1]};
  l2 = {p[1], p[0]};
  return true;
}

}  // namespace qxgeom
