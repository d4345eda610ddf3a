/*
 * Measures, intersects, searches and extends cubic Bezier curves, and adds small helpers for
 * points and lines. Intersection and nearest-point searches share one method: a convex-hull bound
 * clips the parameter range, cutTo shortens the curve to match, and a range that hardly shrinks is
 * split and searched recursively. Their results go into the caller's BezierScratch, which each
 * top-level search resets, so they must be read before the next search of that kind. Length
 * queries work in two stages: measurePath builds a table per segment, and the AtLength functions
 * look positions up in it.
 */
#include "vestora/helpers/BezierHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "qxgeom/CommonNormals.h"

namespace vestora {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A clipped range narrower than this is one intersection parameter.
constexpr double kIntersectWidth = 2e-6;
// A nearest-point range narrower than this is one candidate.
constexpr double kNearestWidth = 1e-5;
// Parameters kept away from a shared end point, so that the contact is found once.
constexpr double kEndGuard = 1e-5;

GeomPoint mid(const GeomPoint& a, const GeomPoint& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

double dist(const GeomPoint& a, const GeomPoint& b) {
  double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Blossom of the cubic at (u, v, w): de Casteljau with one parameter per level.
GeomPoint blossom(const CubicBezier& c, double u, double v, double w) {
  auto l = [](const GeomPoint& a, const GeomPoint& b, double t) {
    return GeomPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  };
  GeomPoint a = l(c.p0, c.p1, u), b = l(c.p1, c.p2, u), d = l(c.p2, c.p3, u);
  GeomPoint e = l(a, b, v), f = l(b, d, v);
  return l(e, f, w);
}

// Cuts `c` (covering [lo, hi] of the original) down to its local [u, v].
void cutTo(CubicBezier& c, double& lo, double& hi, double u, double v) {
  // After the cut at v the remaining curve spans only [0, v], so u has to be rescaled to u / v.
  // With u = 0.2 and v = 0.8 the second cut is at 0.25, and a piece covering [0.5, 1] ends up
  // covering [0.6, 0.9].
  if (v < 1) c = c.splitAt(v).first;
  if (u > 0) c = c.splitAt(u / v).second;
  double w = hi - lo;
  double nlo = lo + u * w, nhi = lo + v * w;
  lo = nlo;
  hi = nhi;
}

// One clipping step of a against b's fat lines. False when they cannot meet.
bool clipAgainst(CubicBezier& a, double& a0, double& a1, const CubicBezier& b, double& kept,
                 bool& converged, int& counter) {
  double u = 0, v = 0;
  a.clipByFatLine(b.fatLine(), u, v);
  // A negative u is the clipping's sign that the curve lies wholly outside the fat line, which
  // rules out a meeting.
  if (u < 0) return false;
  // A fat line that keeps more than 85% has told little, so the perpendicular one is tried as well
  // and the narrower of the two ranges wins.
  if (v - u > 0.85) {
    double u2 = 0, v2 = 0;
    a.clipByFatLine(b.perpendicularFatLine(), u2, v2);
    if (u2 < 0) return false;
    if (v2 - u2 < v - u) {
      u = u2;
      v = v2;
    }
  }
  kept = v - u;
  // Ranges of 0.92 or more are not cut at all; the curve stays as it was and the caller sees from
  // kept that it should split.
  if (kept < 0.92) {
    cutTo(a, a0, a1, u, v);
    if (a1 - a0 < kIntersectWidth) {
      converged = true;
      ++counter;
      // A converged curve reports 1, so that it never hides slow progress of the other curve in
      // the caller's split test.
      kept = 1;
    }
  }
  return true;
}

void recordIntersection(BezierScratch& s, double ta, double tb, const GeomPoint& point) {
  if (s.intersectionCount >= BezierScratch::kMaxIntersections) return;
  // Neighbouring pieces can both find a crossing at their joint. Such a repeat is not stored, and
  // the convergence it added to both counters is taken back.
  bool repeat = std::fabs(ta - s.lastParameter) < 5e-5 &&
                std::fabs(point.x - s.lastPoint.x) < 0.001 &&
                std::fabs(point.y - s.lastPoint.y) < 0.001;
  if (repeat) {
    --s.convergedA;
    --s.convergedB;
  } else {
    // The count rises before the store, so results occupy slots 1 to intersectionCount and slot 0
    // stays unused.
    ++s.intersectionCount;
    s.intersections[s.intersectionCount] = {ta, tb, point};
  }
  s.lastParameter = ta;
  s.lastPoint = point;
}

bool boxesOverlap(const CubicBezier& a, const CubicBezier& b) {
  auto ba = a.controlBounds(), bb = b.controlBounds();  // min x, max x, max y, min y
  // The comparisons are strict, so boxes that merely touch still count as overlapping.
  return !(ba[1] < bb[0] || bb[1] < ba[0] || ba[2] < bb[3] || bb[2] < ba[3]);
}

double directionInHalfTurn(const GeomPoint& d) {
  double a = std::atan2(d.y, d.x);
  // Folds opposite directions together: (0,1) and (0,-1) both give pi/2, and (1,0) gives pi just
  // as (-1,0) does.
  if (a <= 0) a += std::numbers::pi;
  return a;
}

}  // namespace

// ---- Lengths ----

CubicBezier bezierSubsegment(const CubicBezier& c, double a, double b) {
  // The blossom at (a,a,a) and (b,b,b) gives the end points, and the mixed arguments give the
  // inner control points. Nothing limits a and b to 0..1, so the same formula extrapolates, which
  // bezierExtendByLength relies on.
  return {blossom(c, a, a, a), blossom(c, a, a, b), blossom(c, a, b, b), blossom(c, b, b, b)};
}

void bezierAccumulateLength(const CubicBezier& c, int depth, double& length, double tolerance) {
  double dx = c.p3.x - c.p0.x, dy = c.p3.y - c.p0.y;
  // Sums how far the inner control points stray from the places one and two thirds along the
  // chord, where they would sit on an evenly paced straight line.
  double flatness = std::fabs(c.p1.x - (c.p0.x + dx / 3)) + std::fabs(c.p1.y - (c.p0.y + dy / 3)) +
                    std::fabs(c.p2.x - (c.p0.x + 2 * dx / 3)) +
                    std::fabs(c.p2.y - (c.p0.y + 2 * dy / 3));
  // The depth limit ends the recursion where the tolerance is never met, as with a tolerance of 0;
  // from bezierLength's depth of 12 that means at most 4096 pieces.
  if (tolerance > flatness || depth == 0) {
    // The chord is never longer than the curve and the control polygon never shorter, so their
    // average is the estimate. It is added to length, which the caller must have set to zero.
    length += (dist(c.p1, c.p0) + dist(c.p2, c.p1) + dist(c.p3, c.p2) + dist(c.p3, c.p0)) / 2;
    return;
  }
  auto halves = c.splitAt(0.5);
  bezierAccumulateLength(halves.first, depth - 1, length, tolerance);
  bezierAccumulateLength(halves.second, depth - 1, length, tolerance);
}

double bezierLength(const CubicBezier& c, double tolerance) {
  double length = 0;
  bezierAccumulateLength(c, 12, length, tolerance);
  return length;
}

double bezierLengthEstimate(const CubicBezier& c) {
  return (dist(c.p0, c.p1) + dist(c.p1, c.p2) + dist(c.p2, c.p3) + dist(c.p0, c.p3)) / 2;
}

MeasuredPath measurePath(const std::vector<CubicBezier>& cubics, bool closed, double tolerance) {
  MeasuredPath m;
  m.closed = closed ? 1 : 0;
  for (const CubicBezier& c : cubics) {
    MeasuredSegment seg;
    seg.cubic = c;
    // The table needs this origin entry, since the sampling call appends to what is already there.
    // Parameters in it are local to the segment, 0 to 1.
    seg.table.emplace_back(0.0, 0.0);
    qxgeom::bezierAppendLengthSamples(c, 0, 1, 11, seg.length, seg.table, tolerance);
    m.totalLength += seg.length;
    m.segments.push_back(std::move(seg));
  }
  return m;
}

void pathParameterAtLength(double s, const MeasuredPath& path, int& index, double& t) {
  index = 0;
  t = 0;
  if (path.segments.empty() || s < 0) return;
  if (s >= path.totalLength) {
    index = static_cast<int>(path.segments.size()) - 1;
    t = 1;
    return;
  }
  double before = 0;
  for (std::size_t i = 0; i < path.segments.size(); ++i) {
    double after = before + path.segments[i].length;
    // With segments of length 10 and 20, s = 15 passes the first and looks up 5 in the second's
    // table. A length exactly on a joint, here 10, belongs to the earlier segment.
    if (after >= s) {
      index = static_cast<int>(i);
      t = std::clamp(qxgeom::parameterForLength(s - before, path.segments[i].table), 0.0, 1.0);
      return;
    }
    before = after;
  }
  // Rounding kept the running sum below s: the end of the last segment.
  index = static_cast<int>(path.segments.size()) - 1;
  t = 1;
}

double pathTangentAndParameterAtLength(double s, const MeasuredPath& path,
                                       const std::vector<CubicBezier>& cubics, int& index,
                                       double& t) {
  index = 0;
  t = 0;
  if (cubics.empty()) return 0;
  double total = path.totalLength;
  // An open path clamps to the tangent at its nearer end, while a closed one wraps: with a total
  // of 30, s = -5 becomes 25 and s = 30 becomes 0.
  if (!path.closed) {
    if (s <= 0) return cubics.front().tangentAngleAt(0);
    if (s >= total) {
      index = static_cast<int>(cubics.size()) - 1;
      t = 1;
      return cubics.back().tangentAngleAt(1);
    }
  } else if (total > 0) {
    // A closed path wraps around.
    s = std::fmod(s, total);
    if (s < 0) s += total;
  } else {
    // A closed path of no length has one place: its start.
    return cubics.front().tangentAngleAt(0);
  }
  pathParameterAtLength(s, path, index, t);
  // The index comes from the measured path but is used on cubics, so it is held inside that list.
  index = std::min(index, static_cast<int>(cubics.size()) - 1);
  return cubics[static_cast<std::size_t>(index)].tangentAngleAt(t);
}

double pathTangentAtLength(double s, const MeasuredPath& path,
                           const std::vector<CubicBezier>& cubics) {
  int index = 0;
  double t = 0;
  return pathTangentAndParameterAtLength(s, path, cubics, index, t);
}

// ---- Intersections ----

void bezierIntersect(BezierScratch& s, const CubicBezier& a, const CubicBezier& b) {
  s.intersectionCount = 0;
  s.convergedA = 0;
  s.convergedB = 0;
  // No parameter of a is near 2, so the first crossing found can't be taken for a repeat.
  s.lastParameter = 2;
  // Identical curves and curves that are single points report no intersection.
  if (!boxesOverlap(a, b) || a == b || a.isPoint() || b.isPoint()) return;

  // Shared end points are recorded directly, because clipping would close in on them slowly and
  // could report them more than once. Parameters follow a's direction: where a's end meets b's
  // start the pair is (1, 0).
  bool endContact = a.p3 == b.p0 || a.p3 == b.p3;
  bool startContact = a.p0 == b.p0 || a.p0 == b.p3;
  if (endContact) {
    s.intersectionCount = 1;
    s.intersections[1] = {1, a.p3 == b.p3 ? 1.0 : 0.0, a.p3};
    s.convergedA = s.convergedB = 1;
    // Remembering a place just inside the end makes recordIntersection treat a hit at the trimmed
    // edge as this same contact.
    s.lastParameter = 1 - kEndGuard;
    s.lastPoint = a.pointAt(1 - kEndGuard);
  }
  if (startContact) {
    ++s.intersectionCount;
    s.intersections[s.intersectionCount] = {0, a.p0 == b.p0 ? 0.0 : 1.0, a.p0};
    ++s.convergedA;
    ++s.convergedB;
    s.lastParameter = kEndGuard;
    s.lastPoint = a.pointAt(kEndGuard);
  }
  double lo = startContact ? kEndGuard : 0;
  double hi = endContact ? 1 - kEndGuard : 1;
  CubicBezier trimmed = a;
  double t0 = 0, t1 = 1;
  // Only a is trimmed. Passing t0 and t1 on keeps the reported parameters in terms of the whole
  // curve.
  if (lo > 0 || hi < 1) cutTo(trimmed, t0, t1, lo, hi);
  bezierClipIntersect(s, trimmed, t0, t1, b, 0, 1, 64, true);
}

void bezierClipIntersect(BezierScratch& s, CubicBezier a, double a0, double a1, CubicBezier b,
                         double b0, double b1, int depth, bool topLevel) {
  // The counters bound the work as well as tracking progress: once either stands at 9, the
  // remaining branches return at once.
  if (s.convergedA == 9 || s.convergedB == 9) return;
  bool aConverged = false, bConverged = false;
  if (a1 - a0 < kIntersectWidth) {
    aConverged = true;
    ++s.convergedA;
  }
  if (b1 - b0 < kIntersectWidth) {
    bConverged = true;
    ++s.convergedB;
  }
  double keptA = 1, keptB = 1;
  for (int round = 0; round < 50; ++round) {
    if (!aConverged && !clipAgainst(a, a0, a1, b, keptA, aConverged, s.convergedA)) return;
    if (!bConverged) {
      // At the top level a's convergence alone is enough, and b's parameter is then the middle of
      // whatever range it has left.
      if (aConverged && topLevel) break;
      if (!clipAgainst(b, b0, b1, a, keptB, bConverged, s.convergedB)) return;
    }
    if (aConverged && (bConverged || topLevel)) break;
    // When neither curve shrinks by a fifth there may be several crossings, which clipping can't
    // separate. The curve with the wider parameter range is halved, unless it has already
    // converged.
    if (keptA > 0.8 && keptB > 0.8 && depth > 0) {
      bool splitB = aConverged || (!bConverged && b1 - b0 > a1 - a0);
      if (splitB) {
        if (b1 - b0 < kIntersectWidth) return;
        // Both recursive calls find a's range already narrow and count it again, so this count is
        // withdrawn first.
        if (aConverged) --s.convergedA;
        // A full range is split off centre, so that a crossing at the exact middle, common on
        // symmetric curves, does not fall on the joint of both halves.
        double at = b0 == 0 && b1 == 1 ? 0.51 : 0.5;
        auto halves = b.splitAt(at);
        double bm = b0 + at * (b1 - b0);
        bezierClipIntersect(s, a, a0, a1, halves.first, b0, bm, depth - 1, false);
        bezierClipIntersect(s, a, a0, a1, halves.second, bm, b1, depth - 1, false);
      } else {
        if (a1 - a0 < kIntersectWidth) return;
        if (bConverged) --s.convergedB;
        double at = a0 == 0 && a1 == 1 ? 0.51 : 0.5;
        auto halves = a.splitAt(at);
        double am = a0 + at * (a1 - a0);
        bezierClipIntersect(s, halves.first, a0, am, b, b0, b1, depth - 1, false);
        bezierClipIntersect(s, halves.second, am, a1, b, b0, b1, depth - 1, false);
      }
      return;
    }
  }
  recordIntersection(s, (a0 + a1) / 2, (b0 + b1) / 2, mid(a.p0, a.p3));
}

// ---- Nearest points ----

void bezierDistanceHull(const CubicBezier& c, const GeomPoint& p, double& u, double& v) {
  GeomPoint d0 = c.p0 - p, d1 = c.p1 - p, d2 = c.p2 - p, d3 = c.p3 - p;
  GeomPoint q0 = c.p1 - c.p0, q1 = c.p2 - c.p1, q2 = c.p3 - c.p2;
  using qxgeom::dot;
  // These are the six Bernstein coefficients of (C(t) - p) · C'(t), a quintic that is zero where
  // the distance to p has an extremum. Coefficient i sits at parameter i / 5.
  double e[6] = {3 * dot(d0, q0),
                 1.8 * dot(d1, q0) + 1.2 * dot(d0, q1),
                 1.8 * dot(d1, q1) + 0.3 * dot(d0, q2) + 0.9 * dot(d2, q0),
                 1.8 * dot(d2, q1) + 0.9 * dot(d1, q2) + 0.3 * dot(d3, q0),
                 1.2 * dot(d3, q1) + 1.8 * dot(d2, q2),
                 3 * dot(d3, q2)};
  bool allNonPositive = true, allNonNegative = true;
  for (double x : e) {
    if (x > 0) allNonPositive = false;
    if (x < 0) allNonNegative = false;
  }
  // Without a sign change the hull can't cross zero inside the range, and -1 says so. An end of
  // the curve may still be the closest place, so callers have to weigh end points themselves.
  if (allNonPositive || allNonNegative) {
    u = -1;
    v = -1;
    return;
  }
  auto crossing = [&](int i, int j) {
    if (e[j] == e[i]) return i / 5.0;
    // This is where the line through coefficients i and j crosses zero. With e[0] = -2 and e[3] =
    // 4 it gives 0 + 2 * 3 / (5 * 6) = 0.2.
    return i / 5.0 - e[i] * (j - i) / (5 * (e[j] - e[i]));
  };
  int from = 0, to = 0;
  if (e[0] == 0) {
    u = 0;
  } else {
    qxgeom::hullCrossingFromStart(e, from, to);
    u = crossing(from, to);
  }
  if (e[5] == 0) {
    v = 1;
  } else {
    qxgeom::hullCrossingFromEnd(e, from, to);
    v = crossing(from, to);
  }
  u = std::clamp(u, 0.0, 1.0);
  // Holding v at or above u gives cutTo the ordered range it needs even after rounding.
  v = std::clamp(v, u, 1.0);
}

void bezierNearestPointSearch(BezierScratch& s, CubicBezier c, double t0, double t1,
                              const GeomPoint& p, int depth, double splitThreshold) {
  if (s.candidateCount >= BezierScratch::kMaxCandidates) return;
  for (int round = 0; round < 50; ++round) {
    double u = 0, v = 0;
    bezierDistanceHull(c, p, u, v);
    if (u < 0) return;
    // Cutting and splitting are separate decisions. At a threshold of 0.5, a kept part of 0.3 is
    // cut and clipped again, 0.6 is cut and then split, and 0.95 is split uncut.
    if (v - u < 0.9) {
      cutTo(c, t0, t1, u, v);
      if (t1 - t0 < kNearestWidth) {
        // Candidates are places of zero gradient, which include the farthest points as well as the
        // nearest, so callers must compare distances.
        if (s.candidateCount < BezierScratch::kMaxCandidates)
          s.candidates[s.candidateCount++] = {(t0 + t1) / 2, c.pointAt(0.5)};
        return;
      }
    }
    if (v - u > splitThreshold && depth > 0) {
      // Split where the distance gradient is not nearly zero, so that neither half
      // starts on a candidate.
      double at = 0.5;
      if (std::fabs(c.distanceGradient(p, 0.5)) <= 1e-4) {
        for (int k = 9; k >= 1; --k) {
          double trial = k * 0.05;
          if (std::fabs(c.distanceGradient(p, trial)) >= 1e-4) {
            at = trial;
            break;
          }
        }
      }
      auto halves = c.splitAt(at);
      double tm = t0 + at * (t1 - t0);
      bezierNearestPointSearch(s, halves.first, t0, tm, p, depth - 1, splitThreshold);
      bezierNearestPointSearch(s, halves.second, tm, t1, p, depth - 1, splitThreshold);
      return;
    }
  }
}

void bezierNearestPoint(BezierScratch& s, const CubicBezier& curve, const GeomPoint& p) {
  s.candidateCount = 0;
  CubicBezier c = curve;
  // Control points that alternate between two places make the curve run back over itself; a slight
  // shift, on the local copy only, breaks that symmetry.
  if (c.p0 == c.p2 && c.p1 == c.p3) c.p1.x += 0.001;
  // If the line from p meets the start at a right angle, parameter 0 is itself a root. It is
  // recorded here and the search begins just past it, so that it isn't found twice. The next
  // branch does the same for the end.
  if (!(c.p1 == c.p0) && 3 * qxgeom::dot(c.p1 - c.p0, c.p0 - p) == 0) {
    s.candidates[s.candidateCount++] = {0, c.p0};
    bezierNearestPointSearch(s, bezierSubsegment(c, kEndGuard, 1), kEndGuard, 1, p, 64, 0.5);
  } else if (!(c.p3 == c.p2) && 3 * qxgeom::dot(c.p3 - c.p2, c.p3 - p) == 0) {
    s.candidates[s.candidateCount++] = {1, c.p3};
    bezierNearestPointSearch(s, bezierSubsegment(c, 0, 1 - kEndGuard), 0, 1 - kEndGuard, p, 64,
                             0.5);
  } else {
    bezierNearestPointSearch(s, c, 0, 1, p, 64, 0.5);
  }
}

bool bezierHitTest(BezierScratch& s, const CubicBezier& c, const GeomPoint& p, double tolerance) {
  double startDistance = dist(p, c.p0);
  // A start point within tolerance wins at once, even if a later part of the curve is closer.
  if (startDistance < tolerance) {
    s.candidateCount = 1;
    s.candidates[0] = {0, c.p0};
    return true;
  }
  bezierNearestPoint(s, c, p);
  int best = -1;
  double bestDistance = startDistance;
  for (int i = 0; i < s.candidateCount; ++i) {
    double d = dist(p, s.candidates[i].point);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  if (best >= 0 && bestDistance < tolerance) {
    // The winner moves to slot 0 with a count of 1, so callers read a hit from one place; a miss
    // leaves a count of 0.
    s.candidates[0] = s.candidates[best];
    s.candidateCount = 1;
    return true;
  }
  s.candidateCount = 0;
  return false;
}

double nearestPointOnSubpaths(BezierScratch& s,
                              const std::vector<std::vector<PathSegmentRecord>>& lists,
                              const GeomPoint& p, GeomPoint& nearest) {
  // If the lists hold no points this value is returned and nearest keeps what the caller put
  // there.
  double best = 999999;
  for (const auto& list : lists) {
    // Measuring all anchors first covers the segment ends and gives a small best early, which lets
    // the box test below skip most of the costly searches.
    for (const PathSegmentRecord& seg : list) {
      double d = dist(p, seg.point);
      if (d < best) {
        best = d;
        nearest = seg.point;
      }
    }
  }
  for (const auto& list : lists) {
    for (std::size_t k = 0; k + 1 < list.size(); ++k) {
      CubicBezier c(list[k].point, list[k].out, list[k + 1].in, list[k + 1].point);
      auto box = c.controlBounds();  // min x, max x, max y, min y
      // A curve stays within its control points' box, so one whose box is farther from p than best
      // can't improve the result.
      double grow = best + 0.001;
      if (p.x < box[0] - grow || p.x > box[1] + grow || p.y < box[3] - grow || p.y > box[2] + grow)
        continue;
      bezierNearestPoint(s, c, p);
      for (int i = 0; i < s.candidateCount; ++i) {
        double d = dist(p, s.candidates[i].point);
        if (d < best) {
          best = d;
          nearest = s.candidates[i].point;
        }
      }
    }
  }
  return best;
}

// ---- Roots, curvature, inflections, shape ----

int bezierSolveYZero(const CubicBezier& curve, double roots[3]) {
  roots[0] = roots[1] = roots[2] = -1;
  CubicBezier c = curve;
  double b1 = c.p1.y - c.p0.y, b2 = c.p2.y - 2 * c.p1.y + c.p0.y;
  double b3 = c.p3.y - 3 * c.p2.y + 3 * c.p1.y - c.p0.y;
  // A curve of constant y has no distinct roots to report, even when it lies on zero throughout.
  if (b1 == 0 && b2 == 0 && b3 == 0) return 0;
  // Not a cubic: a tiny nudge keeps the one closed form (trigonometric for three real
  // roots, Cardano's for one) for every case.
  if (b3 == 0) c.p2.y += 1e-6;
  std::array<double, 3> r = c.yZeroParameters();
  std::copy(r.begin(), r.end(), roots);
  // The closed form leaves the unused slots at -1.
  return roots[1] != -1 || roots[2] != -1 ? 3 : 1;
}

double bezierCurvatureAt(const CubicBezier& c, double t) {
  // With both handles retracted the curve is a straight line.
  if (c.p1 == c.p0 && c.p3 == c.p2) return 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    double mt = 1 - t;
    GeomPoint d1 =
        3 * mt * mt * (c.p1 - c.p0) + 6 * mt * t * (c.p2 - c.p1) + 3 * t * t * (c.p3 - c.p2);
    GeomPoint d2 = 6 * mt * (c.p2 - 2 * c.p1 + c.p0) + 6 * t * (c.p3 - 2 * c.p2 + c.p1);
    double denominator = std::pow(d1.x * d1.x + d1.y * d1.y, 1.5);
    if (denominator != 0) return (d1.x * d2.y - d1.y * d2.x) / denominator;
    // The first derivative vanishes where a handle is retracted, for example at t = 0 when p1
    // equals p0. A tiny step forward gives a usable value; if that fails too, the result is 0.
    t += 1e-7;
  }
  return 0;
}

void bezierInflections(BezierScratch& s, const CubicBezier& c) {
  double b1x = c.p1.x - c.p0.x, b1y = c.p1.y - c.p0.y;
  double b2x = c.p2.x - 2 * c.p1.x + c.p0.x, b2y = c.p2.y - 2 * c.p1.y + c.p0.y;
  double b3x = c.p3.x - 3 * c.p2.x + 3 * c.p1.x - c.p0.x;
  double b3y = c.p3.y - 3 * c.p2.y + 3 * c.p1.y - c.p0.y;
  // These are the coefficients of the cross product of first and second derivative, up to a
  // constant factor. The cubic terms cancel, leaving A t² + B t + C, whose roots are the
  // inflections.
  double A = b3y * b2x - b2y * b3x, B = b3y * b1x - b1y * b3x, C = b2y * b1x - b1y * b2x;
  // The value 2 marks an unused slot. Real roots may also lie outside 0 to 1, so callers need a
  // range test either way.
  s.inflections[0] = s.inflections[1] = 2;
  if (A == 0) {
    if (B != 0) s.inflections[0] = -C / B;
    return;
  }
  double disc = B * B - 4 * A * C;
  if (disc < 0) return;
  if (disc == 0) {
    s.inflections[0] = -B / (2 * A);
    return;
  }
  // Giving the root B's sign avoids subtracting nearly equal numbers. For A = 8, B = -6, C = 1 the
  // discriminant is 4 and q is 4, giving 0.5 and 0.25, an order that orderInflectionParameters
  // then reverses.
  double q = -0.5 * (B + std::copysign(std::sqrt(disc), B));
  s.inflections[0] = q / A;
  s.inflections[1] = q != 0 ? C / q : 2;
}

void orderInflectionParameters(BezierScratch& s) {
  // Parameters strictly inside the curve come first, in rising order: {2, 0.3} becomes {0.3, 2}.
  // If neither is inside, both stay put.
  auto inside = [](double t) { return t > 0 && t < 1; };
  double& a = s.inflections[0];
  double& b = s.inflections[1];
  if (inside(a) && inside(b)) {
    if (b < a) std::swap(a, b);
  } else if (!inside(a) && inside(b)) {
    std::swap(a, b);
  }
}

namespace {

// The farthest the extrapolation reaches (in the reversed cubic's parameter) and the end
// up to which it grows by half a unit (124 rounds) before it doubles.
constexpr double kExtensionEndLimit = 1e6;
constexpr double kExtensionLinearEnd = 64;

double extensionEndAfter(double d) {
  return d < kExtensionLinearEnd ? d + 0.5 : std::min(2 * d, kExtensionEndLimit);
}

}  // namespace

void bezierExtendByLength(const CubicBezier& c, double length, double& t, CubicBezier& extension) {
  // Reversed, the curve reaches c.p0 at parameter 1, so going beyond 1 continues it backwards past
  // its start. The extension therefore begins at c.p0 and leads away from the curve.
  CubicBezier reversed(c.p3, c.p2, c.p1, c.p0);
  CubicBezier piece;
  // Grows the extrapolated piece until it is surely long enough (bounded, for a cubic
  // that does not grow, such as one that is a single point). The first rounds add half a
  // unit each, so a curve that reaches the length there keeps its piece; after them the
  // end doubles, so a nearly straight curve extended by thousands of points takes tens of
  // rounds instead of millions.
  for (double d = 2;; d = extensionEndAfter(d)) {
    piece = bezierSubsegment(reversed, 1, d);
    // The estimate must reach twice the length to leave a margin. For an evenly paced line of 30
    // and a length of 50, d grows to 4.5, where the piece measures 105.
    if (bezierLengthEstimate(piece) >= 2 * length || d >= kExtensionEndLimit) break;
  }
  LengthTable table;
  table.emplace_back(0.0, 0.0);
  double total = 0;
  qxgeom::bezierAppendLengthSamples(piece, 0, 1, 11, total, table, 0.01);
  // The resulting t is a parameter of the extrapolated piece, not of c.
  t = qxgeom::parameterForLength(length, table);
  extension = piece.splitAt(t).first;
}

bool bezierIsStraight(const CubicBezier& c, double& angle) {
  const GeomPoint* others[3] = {&c.p1, &c.p2, &c.p3};
  int differing = 0;
  for (const GeomPoint* q : others)
    if (!(*q == c.p0)) ++differing;
  // With at most one point away from p0 there is nothing to disagree with. If all four coincide,
  // angle keeps the caller's value.
  if (differing <= 1) {
    for (const GeomPoint* q : others)
      if (!(*q == c.p0)) angle = directionInHalfTurn(*q - c.p0);
    return true;
  }
  bool first = true;
  for (const GeomPoint* q : others) {
    if (*q == c.p0) continue;
    // Directions are compared modulo a half turn, so a handle that points backwards along the line
    // still counts as straight.
    double a = directionInHalfTurn(*q - c.p0);
    if (first) {
      angle = a;
      first = false;
    } else if (std::fabs(a - angle) > 1e-4) {
      return false;
    }
  }
  return true;
}

void bezierTightBounds(const CubicBezier& c, double bounds[4]) {
  std::vector<double> params;
  auto roots = [&](double a, double b, double cc, double d) {
    // The derivative on one axis is f t² + e t + g, and its roots are the possible extremes. For y
    // values 0, 3, 3, 0, f is 0, e is -18 and g is 9, so t = 0.5 and the top is 2.25, below the
    // control points' 3.
    double e = 6 * a - 12 * b + 6 * cc;
    double f = 9 * b - 3 * a - 9 * cc + 3 * d;
    double g = 3 * (b - a);
    std::vector<double> out;
    if (std::fabs(f) < 1e-12) {
      if (std::fabs(e) >= 1e-12) out.push_back(-g / e);
    } else {
      double disc = e * e - 4 * g * f;
      if (disc < 0) {
        // A discriminant just below zero is taken as rounding of a double root.
        if (std::fabs(disc) < 1e-12) out.push_back(-e / (2 * f));
      } else {
        double r = std::sqrt(disc);
        out.push_back((r - e) / (2 * f));
        out.push_back((-e - r) / (2 * f));
      }
    }
    for (double t : out)
      if (t > 0 && t < 1) params.push_back(t);
  };
  roots(c.p0.x, c.p1.x, c.p2.x, c.p3.x);
  roots(c.p0.y, c.p1.y, c.p2.y, c.p3.y);
  double minX = std::min(c.p0.x, c.p3.x), maxX = std::max(c.p0.x, c.p3.x);
  double minY = std::min(c.p0.y, c.p3.y), maxY = std::max(c.p0.y, c.p3.y);
  for (double t : params) {
    GeomPoint q = c.pointAt(t);
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  // The order, min x, max x, max y, min y, matches that of controlBounds.
  bounds[0] = minX;
  bounds[1] = maxX;
  bounds[2] = maxY;
  bounds[3] = minY;
}

bool isPointCubic(const CubicBezier& c) { return c.isPoint(); }

void subtractOffset(CubicBezier& c, const GeomPoint& offset) {
  c.p0 = c.p0 - offset;
  c.p1 = c.p1 - offset;
  c.p2 = c.p2 - offset;
  c.p3 = c.p3 - offset;
}

// ---- Points and lines ----

bool intersectLines(const GeomPoint& a1, const GeomPoint& a2, const GeomPoint& b1,
                    const GeomPoint& b2, GeomPoint& point) {
  double denominator = (a1.x - a2.x) * (b1.y - b2.y) - (a1.y - a2.y) * (b1.x - b2.x);
  // Parallel or coincident lines leave point unchanged. Otherwise the lines are treated as
  // endless, so the result may lie outside both pairs of points.
  if (denominator == 0) return false;
  double da = a1.x * a2.y - a1.y * a2.x;
  double db = b1.x * b2.y - b1.y * b2.x;
  point.x = (da * (b1.x - b2.x) - (a1.x - a2.x) * db) / denominator;
  point.y = (da * (b1.y - b2.y) - (a1.y - a2.y) * db) / denominator;
  return true;
}

double projectPointOnLine(const GeomPoint& a, const GeomPoint& b, const GeomPoint& p,
                          GeomPoint& foot) {
  // Coinciding points define no line and would divide by zero below, so the point itself serves as
  // the foot.
  if (a == b) {
    foot = a;
  } else {
    GeomPoint ab = b - a;
    // Since s isn't limited to 0..1, the foot can lie beyond a or b: for (0,0), (10,0) and p =
    // (15,2), s is 1.5 and the foot (15,0).
    double s = qxgeom::dot(p - a, ab) / qxgeom::dot(ab, ab);
    foot = a + s * ab;
  }
  return dist(foot, p);
}

void rotatePointAbout(GeomPoint& point, const GeomPoint& centre, double angle) {
  if (angle == 0) return;
  double dx = point.x - centre.x, dy = point.y - centre.y;
  double c = std::cos(angle), s = std::sin(angle);
  // With y pointing up, a positive angle turns clockwise: (1,0) turned by pi/2 about the origin
  // becomes (0,-1).
  point.x = dx * c + dy * s + centre.x;
  point.y = -dx * s + dy * c + centre.y;
}

double angleBetweenPoints(const GeomPoint& a, const GeomPoint& b) {
  double angle = std::atan2(b.y - a.y, b.x - a.x);
  if (angle < 0) angle += kTwoPi;
  return angle;
}

double angleDifference(double a, double b) {
  double d = std::fabs(a - b);
  // Takes the shorter way round, provided the angles differ by no more than a full turn: 0.1 and
  // 6.2 are about 0.18 apart, not 6.1.
  if (d > std::numbers::pi) d = kTwoPi - d;
  return d;
}

GeomPoint lerpPoint(const GeomPoint& a, double t, const GeomPoint& b) { return a + (b - a) * t; }

double pointDistance(const GeomPoint& a, const GeomPoint& b) { return dist(a, b); }

}  // namespace vestora
