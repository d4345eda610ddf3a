// The tangent-circle records and the anchored and fixed-radius searches.
#include "tracewise/geometry/TangentCircle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tracewise/geometry/PointQueries.h"
#include "tracewise/geometry/TangentPair.h"

namespace twgeom {

namespace {
// Finds circles touching two Bezier segments in two ways. The anchored search fixes one tangent
// point, slides the centre along the normal there and runs a secant iteration until the distance
// to the second path equals the radius. The fixed-radius search solves the hit segments first,
// then the other segment pairs in order of nearness to the reference. Its circles pass through a
// scorer that writes into one shared best record, so the scorer's segments must be set before each
// solve.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Two tangent points of one segment closer in parameter than this are one point.
constexpr double kSameTangentParameter = 0.001;

// ---- anchored circle ----
// Radius factors tried when the first guess has no feet: 0.5, 0.52, ... up to 2.
constexpr double kFirstFactor = 0.5;
constexpr double kFactorStep = 0.02;
// Sits a little above 2 so that rounding in the repeated addition cannot drop the last factor; the
// next one, 2.02, is already out.
constexpr double kLastFactor = 2.01;
constexpr double kSecantDenominator = 1e-12;
constexpr int kStepsPerReference = 18;
constexpr int kReferenceMoves = 6;  // reference at 1, 0.75, 0.5, 0.25, 0, -0.25 of F's segment
constexpr double kRadiusConverged = 5e-5;
constexpr double kSmallestRadius = 0.001;
constexpr double kLargestRadius = 16384;

// ---- fixed radius ----
constexpr int kEnoughSolvedPairs = 10;
constexpr int kMostTriedPairs = 50;

// Brings an angle into 0 up to but not including 2 pi. The subtracting loop has to run second: a
// tiny negative angle plus 2 pi can round to exactly 2 pi, which it turns into 0.
double normalised(double a) {
  while (a < 0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  return a;
}
}  // namespace

int PathGeometry::segmentCount(PathId path) const {
  const int n = anchorCount(path);
  if (n <= 0) return 0;
  return isClosed(path) ? n : n - 1;
}

// Drops a circle whose two tangent points are one spot on one segment, such as t 0.5 and 0.5005.
// best then stays as it was, so found can still be false after a call.
void storeTangentCircle(TangentCircleBest& best, const TangentTriple& first,
                        const TangentTriple& second, const GeomPoint& centre, double score) {
  if (first.path == second.path && first.segment == second.segment &&
      std::fabs(first.t - second.t) < kSameTangentParameter)
    return;
  best.found = true;
  best.first = first;
  best.second = second;
  best.centre = centre;
  best.bestScore = score;
}

// Lower scores win, and the strict comparison keeps the earlier of two equal circles. Only the
// parameters are filled in here; path and segment are whatever the caller set last.
void TangentCircleScorer::offer(double a, double b, const GeomPoint& centre,
                                const GeomPoint& onFirst, const GeomPoint& onSecond) {
  first.t = a;
  second.t = b;
  const double score = best->scoreByPoints ? qxgeom::length(onSecond - best->reference2) +
                                                 qxgeom::length(onFirst - best->reference1)
                                           : qxgeom::length(centre - best->reference1);
  if (!best->found || score < best->bestScore)
    storeTangentCircle(*best, first, second, centre, score);
}

void collectPerpendicularFeet(const PathGeometry& paths, PathId path,
                              const std::vector<int>& segments, const GeomPoint& p,
                              GeometryContext& context, std::vector<PathHit>& feet) {
  feet.clear();
  for (int s : segments) {
    perpendicularFeetFrom(paths.bezier(path, s), p, context);
    for (int i = 0; i < context.feet.count; ++i)
      feet.push_back({path, s, context.feet.parameters[i], context.feet.points[i]});
  }
}

// Ties go to the lower index, so feet on segments listed earlier win. An empty list also gives 0,
// hence callers test for emptiness before indexing.
int nearestFootIndex(const std::vector<PathHit>& feet, const GeomPoint& p) {
  int best = 0;
  for (int i = 1; i < int(feet.size()); ++i)
    if (squaredDistance(feet[i].point, p) < squaredDistance(feet[best].point, p)) best = i;
  return best;
}

double cornerDistanceSquared(const CubicBezier& c, const GeomPoint& p) {
  const auto b = c.controlBounds();  // min x, max x, max y, min y
  const GeomPoint corners[4] = {{b[0], b[2]}, {b[1], b[2]}, {b[1], b[3]}, {b[0], b[3]}};
  double best = squaredDistance(corners[0], p);
  for (const GeomPoint& q : corners) best = std::min(best, squaredDistance(q, p));
  return best;
}

// Every trial centre is at(radius, angle), a point on the normal through A, so tangency at A holds
// by construction and the radius is what remains to be found. result is written on success alone.
bool findAnchoredCircle(const PathGeometry& paths, const PathHit& firstHit, PathId secondPath,
                        int s2, double secondT, const GeomPoint& reference,
                        GeometryContext& context, TangentCircleResult& result) {
  (void)secondT;
  const GeomPoint A = firstHit.point, Q = reference;
  const int n = paths.anchorCount(secondPath);
  const bool closed = paths.isClosed(secondPath);
  const bool samePath = secondPath == firstHit.path;
  std::vector<int> list{s2};
  if (n <= 1) return false;
  if (n == 2) {
    if (closed && !samePath) list.push_back(1 - s2);
  } else {
    auto add = [&](int s) {
      list.push_back(s);
      // On a shared path the segment of the first hit is not added as a neighbour; s2 itself stays
      // in the list regardless.
      if (samePath && s == firstHit.segment) list.pop_back();
    };
    if (s2 > 0) add(s2 - 1);
    else if (closed) add(n - 1);
    const int count = closed ? n : n - 1;
    if (s2 + 1 < count) add(s2 + 1);
    else if (closed) add(0);
  }
  const double theta = paths.bezier(firstHit.path, firstHit.segment).tangentAngleAt(firstHit.t);
  double K = std::atan2(Q.y - A.y, Q.x - A.x);
  if (K < 0) K += kTwoPi;
  const double L = std::cos(theta - K);
  std::vector<PathHit> feet;
  collectPerpendicularFeet(paths, secondPath, list, A, context, feet);
  const GeomPoint T = feet.empty() ? paths.bezier(secondPath, s2).pointAt(0.5)
                                   : feet[nearestFootIndex(feet, Q)].point;
  // First radius guess, from the angle between the tangent and the direction to Q. With T 10 away
  // from A it is 5 when Q lies along the normal and 10 when Q lies along the tangent.
  double e = qxgeom::length(T - A) * (0.5 + 0.5 * L * L);
  const double f1 = normalised(theta - kPi / 2), f2 = normalised(theta + kPi / 2);
  auto at = [&A](double r, double f) { return A + GeomPoint{std::cos(f), std::sin(f)} * r; };
  double f = qxgeom::length(T - at(e, f1)) > qxgeom::length(T - at(e, f2)) ? f2 : f1;
  collectPerpendicularFeet(paths, secondPath, list, at(e, f), context, feet);
  if (feet.empty()) {
    bool found = false;
    for (double s = kFirstFactor; s <= kLastFactor; s += kFactorStep) {
      collectPerpendicularFeet(paths, secondPath, list, at(s * e, f), context, feet);
      if (!feet.empty()) {
        e = s * e;
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  // First secant sample: radius e and the distance m from its centre to the second path. The
  // second sample starts one unit further out.
  double m = qxgeom::length(feet[nearestFootIndex(feet, Q)].point - at(e, f));
  GeomPoint R = Q;
  double o = e + 1;
  int steps = 0, movesLeft = kReferenceMoves;
  bool flipped = false;
  double v = 0, w = o;
  PathHit F;
  do {
    collectPerpendicularFeet(paths, secondPath, list, at(o, f), context, feet);
    // With no foot from this centre, cross to the opposite side of A. flipped is never cleared, so
    // a later miss ends the search.
    if (feet.empty()) {
      if (flipped) return false;
      f += kPi;
      flipped = true;
      collectPerpendicularFeet(paths, secondPath, list, at(o, f), context, feet);
      if (feet.empty()) return false;
    }
    F = feet[nearestFootIndex(feet, R)];
    v = qxgeom::length(F.point - at(o, f));
    const double q = (o - e) - (v - m);
    if (std::fabs(q) < kSecantDenominator) return false;
    // Draws a line through the samples (e, m) and (o, v) and finds where distance equals radius.
    // With e 10, m 14, o 11 and v 14.5, q is 0.5 and w is 18, where the line also gives 18. When q
    // is near zero the line runs parallel to distance = radius, hence the exit above.
    w = e + (m - e) * (o - e) / q;
    e = o, m = v, o = w;
    // After 18 steps the point that decides between several feet moves onto F's segment, which can
    // steer the iteration to another foot. Six moves after the starting reference allow at most
    // 126 steps.
    if (++steps == kStepsPerReference) {
      if (movesLeft == 0) break;
      const int k = movesLeft - 2;  // 4, 3, 2, 1, 0, -1
      R = paths.bezier(F.path, F.segment).pointAt(k * 0.25);
      --movesLeft;
      steps = 0;
    }
  } while (std::fabs(v - w) >= kRadiusConverged);
  // Also reached through the break above, without convergence. The negated form makes a NaN radius
  // fail too.
  if (!(std::fabs(v - w) < kRadiusConverged && w >= kSmallestRadius && w <= kLargestRadius))
    return false;
  result.radius = w;
  result.centre = at(w, f);
  result.firstTangent = firstHit;
  result.secondTangent = F;
  return true;
}

bool solveTangentCircleOfRadius(const PathGeometry& paths, const PathHit& firstHit,
                                const PathHit& secondHit, double r, const GeomPoint& reference,
                                TangentCircleBest& best) {
  try {
    best = TangentCircleBest();
    best.reference1 = best.reference2 = reference;
    TangentCircleScorer scorer;
    scorer.best = &best;
    scorer.first = {firstHit.path, firstHit.segment, 0};
    scorer.second = {secondHit.path, secondHit.segment, 0};
    auto pairOf = [&paths](PathId p, int k, PathId q, int l) {
      return makeBezierSegmentPair(BezierPolySegment::fromCubic(paths.bezier(p, k)),
                                   BezierPolySegment::fromCubic(paths.bezier(q, l)));
    };
    const BezierSegmentPair own =
        pairOf(firstHit.path, firstHit.segment, secondHit.path, secondHit.segment);
    double a, b, mismatch;
    // The hit parameters serve as the first seed, and this attempt runs even if the hulls tested
    // below do not overlap.
    if (own.refineMeeting(firstHit.t, secondHit.t, r, a, b, mismatch, kMeetingTolerance,
                          kMeetingAcceptance)) {
      GeomPoint centre;
      if (own.normalsIntersection(a, b, centre))
        scorer.offer(a, b, centre, own.first.pointAt(a), own.second.pointAt(b));
    }
    if (own.hullsOverlap(r)) own.solveFromGrid(r, scorer);
    struct Candidate {
      int k, l;
      double score;
    };
    std::vector<Candidate> candidates;
    const int nk = paths.segmentCount(firstHit.path), nl = paths.segmentCount(secondHit.path);
    for (int k = 0; k < nk; ++k)
      for (int l = 0; l < nl; ++l) {
        if (k == firstHit.segment && l == secondHit.segment) continue;
        const CubicBezier sk = paths.bezier(firstHit.path, k), sl = paths.bezier(secondHit.path, l);
        const BezierSegmentPair pair = pairOf(firstHit.path, k, secondHit.path, l);
        if (!pair.hullsOverlap(r)) continue;
        candidates.push_back(
            {k, l, cornerDistanceSquared(sk, reference) + cornerDistanceSquared(sl, reference)});
      }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return x.score < y.score; });
    int solved = 0, tried = 0;
    std::size_t next = 0;
    auto run = [&](const Candidate& c) {
      // The scorer tags circles with these segments, so they change before solving. The return
      // value tells whether a seed met, not whether best was updated.
      scorer.first = {firstHit.path, c.k, 0};
      scorer.second = {secondHit.path, c.l, 0};
      return pairOf(firstHit.path, c.k, secondHit.path, c.l).solveFromGrid(r, scorer) != 0;
    };
    // Stops at 10 pairs with a meeting or 50 tried. With 80 candidates and fewer than 10 meetings,
    // 30 are left for the loop below, which runs only while best is still empty.
    for (; next < candidates.size() && solved < kEnoughSolvedPairs && tried < kMostTriedPairs;
         ++next, ++tried)
      if (run(candidates[next])) ++solved;
    if (best.found) return true;
    for (; next < candidates.size(); ++next)
      if (run(candidates[next])) break;
    return best.found;
  } catch (...) {
    // An exception counts as no circle. best may already be filled by then, so callers go by the
    // return value.
    return false;
  }
}

bool findCircleOfRadius(const PathGeometry& paths, const PathHit& firstHit,
                        const PathHit& secondHit, double radius, const GeomPoint& reference,
                        TangentCircleResult& result) {
  // Radius 0 stays behind when the search fails; the other fields then keep their old values.
  result.radius = 0;
  TangentCircleBest best;
  if (!solveTangentCircleOfRadius(paths, firstHit, secondHit, radius, reference, best))
    return false;
  result.centre = best.centre;
  const GeomPoint p1 = paths.bezier(best.first.path, best.first.segment).pointAt(best.first.t);
  const GeomPoint p2 = paths.bezier(best.second.path, best.second.segment).pointAt(best.second.t);
  result.firstTangent = {firstHit.path, best.first.segment, best.first.t, p1};
  result.secondTangent = {secondHit.path, best.second.segment, best.second.t, p2};
  result.radius = qxgeom::length(best.centre - p1);
  return true;
}

}  // namespace twgeom
