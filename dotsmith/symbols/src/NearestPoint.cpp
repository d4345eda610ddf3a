/*
 * Finds the point of a path nearest to q, and the path parameter it sits at. nearestPointOnPath
 * compares the anchors first, then asks closestPointsOnSegment for candidates on the segments
 * still in range; that one deals with the segment's ends and leaves the inside to
 * clipClosestPoints, which narrows or halves the curve around the brackets from rootInterval. A
 * path parameter is the segment's index plus the parameter within it, and segmentOfPathParameter
 * takes it apart again for the tangent angle.
 */
#include "dotsmith/symbols/NearestPoint.h"

#include <cmath>

#include "plugin_base/ProductSuites.h"

namespace dotsmith {

namespace {

// Limits how often a piece is halved, so that a curve with no clear root cannot recurse without
// end.
constexpr int kDepth = 64;
constexpr double kThreshold = 0.5;
constexpr int kDotMode = 1;
constexpr int kIterations = 50;
constexpr double kNarrowest = 0.00001;  // a candidate's piece is narrower than this
constexpr double kFlat = 0.0001;  // a gradient this small is no place to split

double squared(HostRealPoint a, HostRealPoint q) {
  const double dx = a.h - q.h, dy = a.v - q.v;
  return dx * dx + dy * dy;
}
bool same(HostRealPoint a, HostRealPoint b) { return a.h == b.h && a.v == b.v; }

// A failed type query counts as not being a path.
bool plainPath(HostArtHandle art) {
  int16_t type = 0;
  return sAIArt->GetArtType(art, &type) == 0 && type == hostart::kPath;
}

HostRealBezier bezierOf(HostArtHandle path, int16_t segment) {
  HostRealBezier b{};
  sAIPath->GetPathBezier(path, segment, &b);
  return b;
}

}  // namespace

// `start` is the part of the segment between parameters s and e, so results are reported in the
// segment's own parameter. The lower half is searched before the upper one, which yields the
// candidates in ascending order.
void clipClosestPoints(const CubicBezier& start, double s, double e, HostRealPoint q, int depth,
                       double threshold, int mode, ClosestCandidates& out) {
  // Once the list is full the remaining pieces are not searched.
  if (out.count >= ClosestCandidates::kMost) return;
  CubicBezier piece = start;
  double w = e - s;
  for (int i = 0; i < kIterations; ++i) {
    double lo = 0, hi = 0;
    rootInterval(piece, q, lo, hi, mode);
    if (lo < 0) return;
    const double width = hi - lo;
    // A bracket that keeps 90 % or more of the piece is not worth cutting to; such a piece goes on
    // to be halved.
    if (width < 0.9) {
      CubicBezier narrowed = piece, rest;
      if (hi < 1) piece.splitAt(hi, narrowed, rest);
      if (lo > 0) {
        CubicBezier low;
        const CubicBezier upTo = narrowed;
        // The piece already ends at hi, so lo has to be rescaled to it: with lo = 0.2 and hi = 0.6
        // the second cut is at 1/3. lo > 0 implies hi > 0, so the division is sound.
        upTo.splitAt(lo / hi, low, narrowed);
      }
      // Maps the bracket back to the segment: s = 0.5, w = 0.5 and a bracket of 0.2 to 0.6 give
      // 0.6 to 0.8.
      const double from = s + lo * w, to = s + hi * w;
      if (to - from < kNarrowest) {
        if (out.count < ClosestCandidates::kMost) {
          out.parameters[out.count] = (from + to) / 2;
          out.points[out.count] = narrowed.pointAt(0.5);
        }
        ++out.count;
        return;
      }
      piece = narrowed;
      s = from;
      w = to - from;
    }
    // A bracket still wider than the threshold may hold several roots, so each half is searched on
    // its own. A narrower one goes round the loop again.
    if (width > threshold && depth > 0) {
      double u = 0.5;
      // A cut exactly on a root would put it at the shared end of both halves, where rootInterval
      // may see no change of sign in either. Hence the cut moves away from places where the
      // gradient is almost zero.
      if (!(std::abs(piece.distanceGradient(q, u)) > kFlat)) {
        u = 0.45;
        // Never at or below the piece's start: a piece flat everywhere splits near it.
        while (std::abs(piece.distanceGradient(q, u)) < kFlat && u - 0.05 > 0) u -= 0.05;
      }
      CubicBezier low, high;
      piece.splitAt(u, low, high);
      clipClosestPoints(low, s, s + u * w, q, depth - 1, threshold, mode, out);
      clipClosestPoints(high, s + u * w, s + w, q, depth - 1, threshold, mode, out);
      return;
    }
  }
}

void closestPointsOnSegment(const CubicBezier& segment, HostRealPoint q, ClosestCandidates& out) {
  out.count = 0;
  CubicBezier c = segment;
  if (same(c.p0, c.p2) && same(c.p1, c.p3)) {
    c.p1.h += 0.0005;
    c.p1.h += 0.0005;
  }
  CubicBezier low, high;
  // With p0 on p1 the end derivative is zero whatever q is, so the test would say nothing about q.
  if (!same(c.p0, c.p1)) {
    const double g0 =
        3 * (c.p1.h - c.p0.h) * (c.p0.h - q.h) + 3 * (c.p1.v - c.p0.v) * (c.p0.v - q.v);
    // q lies square to the start of the curve, or on it. That root is recorded here and the search
    // begins just after it, since rootInterval can miss a root on an end.
    if (g0 == 0) {
      out.count = 1;
      out.parameters[0] = 0.0;
      out.points[0] = c.p0;
      c.splitAt(0.00001, low, high);
      clipClosestPoints(high, 0.00001, 1.0, q, kDepth, kThreshold, kDotMode, out);
      return;
    }
  }
  if (!same(c.p2, c.p3)) {
    const double g1 =
        3 * (c.p3.h - c.p2.h) * (c.p3.h - q.h) + 3 * (c.p3.v - c.p2.v) * (c.p3.v - q.v);
    // The same at the far end: the root at 1 is recorded and the search stops just short of it.
    if (g1 == 0) {
      out.count = 1;
      out.parameters[0] = 1.0;
      out.points[0] = c.p3;
      c.splitAt(0.99999, low, high);
      clipClosestPoints(low, 0.0, 0.99999, q, kDepth, kThreshold, kDotMode, out);
      return;
    }
  }
  clipClosestPoints(c, 0.0, 1.0, q, kDepth, kThreshold, kDotMode, out);
}

// When `path` is not a path or has no anchors, `point` and `parameter` stay as they were and the
// answer is the root of kFarSquared.
double nearestPointOnPath(HostArtHandle path, HostRealPoint q, HostRealPoint& point,
                          double& parameter, ClosestCandidates& scratch) {
  int16_t n = 0;
  HostBool closed = 0;
  if (plainPath(path)) {
    sAIPath->GetPathSegmentCount(path, &n);
    sAIPath->GetPathClosed(path, &closed);
  }
  double best = kFarSquared;
  if (n > 0) {
    std::vector<HostPathSegment> anchors(static_cast<size_t>(n));
    sAIPath->GetPathSegments(path, 0, n, anchors.data());
    // The segment search looks for places square to q and not for mere ends, so a nearest corner
    // or open end is found here. It also gives the segments a distance to beat.
    for (int16_t i = 0; i < n; ++i) {
      const double d = squared(anchors[static_cast<size_t>(i)].p, q);
      if (best > d) {
        best = d;
        point = anchors[static_cast<size_t>(i)].p;
        parameter = i;
      }
    }
  }
  const int16_t segments = closed ? n : static_cast<int16_t>(n - 1);
  for (int16_t i = 0; i < segments; ++i) {
    const CubicBezier c = CubicBezier::of(bezierOf(path, i));
    const double minX = (std::min)((std::min)(c.p0.h, c.p1.h), (std::min)(c.p2.h, c.p3.h));
    const double maxX = (std::max)((std::max)(c.p0.h, c.p1.h), (std::max)(c.p2.h, c.p3.h));
    const double minY = (std::min)((std::min)(c.p0.v, c.p1.v), (std::min)(c.p2.v, c.p3.v));
    const double maxY = (std::max)((std::max)(c.p0.v, c.p1.v), (std::max)(c.p2.v, c.p3.v));
    // The margin is the squared distance itself, a wider box than the distance needs.
    const double m = best + 0.001;
    if (!(minX - m < q.h && q.h < maxX + m && minY - m < q.v && q.v < maxY + m)) continue;
    closestPointsOnSegment(c, q, scratch);
    const int32_t found = (std::min)(scratch.count, ClosestCandidates::kMost);
    for (int32_t j = 0; j < found; ++j) {
      const double d = squared(scratch.points[j], q);
      if (best > d) {
        best = d;
        point = scratch.points[j];
        // A hit at 0.25 on segment 2 becomes 2.25; an anchor's parameter is its plain index.
        parameter = i + scratch.parameters[j];
      }
    }
  }
  return std::sqrt(best);
}

void segmentOfPathParameter(int16_t anchors, bool closed, double parameter, int16_t& segment,
                            double& t) {
  segment = static_cast<int16_t>(std::trunc(parameter));
  t = parameter - segment;
  // The last anchor of an open path starts no segment, so it becomes the end of the one before:
  // with 4 anchors, 3.0 gives segment 2 and t = 1. On a closed path 3.0 is the start of the
  // closing segment.
  if (!closed && anchors > 1 && segment + 1 == anchors) {
    segment = static_cast<int16_t>(segment - 1);
    t = 1.0;
  }
}

// Takes a parameter as nearestPointOnPath returns it; the angle is in radians.
double tangentAngleAtPathParameter(HostArtHandle path, double parameter) {
  int16_t n = 0;
  HostBool closed = 0;
  sAIPath->GetPathSegmentCount(path, &n);
  sAIPath->GetPathClosed(path, &closed);
  int16_t k = 0;
  double f = 0;
  segmentOfPathParameter(n, closed != 0, parameter, k, f);
  return CubicBezier::of(bezierOf(path, k)).tangentAngleAt(f);
}

// The plain mean of the points, not the centre of an area; an empty list gives the origin.
HostRealPoint centroidOf(const std::vector<HostRealPoint>& points) {
  if (points.empty()) return {0, 0};
  double x = 0, y = 0;
  for (const HostRealPoint& p : points) {
    x += p.h;
    y += p.v;
  }
  const auto n = static_cast<double>(points.size());
  return {x / n, y / n};
}

}  // namespace dotsmith
