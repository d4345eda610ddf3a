// Arcs and rounded corners along a path.
#include "seekswap/match/RoundedCorners.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace seekswap {

namespace {

// Decides which cubic segments of a path are circular arcs, gathers them into rounded corners, and
// replaces those corners with sharp ones so that the outline can be judged as a polygon.
// testArcSegment measures one cubic; findRoundedCorners runs it along the path and joins two
// matching halves into one corner. sharpenRoundedCorners then requires straight edges between the
// corners, extends the edges beside each corner until they meet, and passes the new path to
// recogniseShape. Limits are built on tolerance - 1, so a tolerance of 1 gives the base limits and
// larger values widen them.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;

double distance(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(b.h - a.h, b.v - a.v);
}
bool same(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }
double into2Pi(double a) {
  while (a < 0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  return a;
}
// Gives at least 1 whichever argument is larger, so one upper limit serves both orders: 50 with 51
// and 51 with 50 both give 1.02. The arguments must be positive, which the 0.001 checks in
// testArcSegment ensure.
double ratio(double a, double b) { return (std::max)(a, b) / (std::min)(a, b); }

// The cubic turned about p0 so that p3 lies on the horizontal through p0 to its right
// (reflected through p0 when p3 lies straight to its left); `turned` tells how to undo it.
struct Aligned {
  ArcCubic r{};
  double cosA = 1, sinA = 0;
  bool reflected = false;
};
// Turns by minus the chord's angle, so p0 stays put and heights can be read against the chord. A
// chord of (30, 40) has length 50, cosA 0.6 and sinA 0.8, and p3 lands 50 to the right of p0.
Aligned alignToXAxis(const ArcCubic& b) {
  Aligned out;
  out.r = b;
  const HostRealPoint pivot = b[0];
  const double dx = b[3].h - pivot.h, dy = b[3].v - pivot.v, length = std::hypot(dx, dy);
  if (dy != 0) {
    out.cosA = dx / length;
    out.sinA = dy / length;
    for (HostRealPoint& q : out.r) {
      const double x = q.h - pivot.h, y = q.v - pivot.v;
      q = {pivot.h + x * out.cosA + y * out.sinA, pivot.v - x * out.sinA + y * out.cosA};
    }
  } else if (pivot.h > b[3].h) {
    // Reflecting through a point undoes itself, so rotateBack applies the same formula again; cosA
    // and sinA keep their defaults here.
    out.reflected = true;
    for (HostRealPoint& q : out.r) q = {2 * pivot.h - q.h, 2 * pivot.v - q.v};
  }
  return out;
}
HostRealPoint rotateBack(const Aligned& a, const HostRealPoint& pivot, const HostRealPoint& q) {
  if (a.reflected) return {2 * pivot.h - q.h, 2 * pivot.v - q.v};
  const double x = q.h - pivot.h, y = q.v - pivot.v;
  return {pivot.h + x * a.cosA - y * a.sinA, pivot.v + x * a.sinA + y * a.cosA};
}

// The centre of curvature of the cubic at t.
HostRealPoint centreOfCurvature(const ArcCubic& b, double t) {
  const double u = 1 - t;
  const auto mix = [&](auto get) {
    const double p0 = get(b[0]), p1 = get(b[1]), p2 = get(b[2]), p3 = get(b[3]);
    const double at = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    const double d1 = 3 * (u * u * (p1 - p0) + 2 * u * t * (p2 - p1) + t * t * (p3 - p2));
    const double d2 = 6 * (u * (p2 - 2 * p1 + p0) + t * (p3 - 2 * p2 + p1));
    return std::array<double, 3>{at, d1, d2};
  };
  const auto x = mix([](const HostRealPoint& p) { return p.h; });
  const auto y = mix([](const HostRealPoint& p) { return p.v; });
  const double speed2 = x[1] * x[1] + y[1] * y[1];
  const double cross = x[1] * y[2] - y[1] * x[2];
  // With no bend at t there is no finite centre; the curve point is returned instead of dividing
  // by zero.
  if (cross == 0) return {x[0], y[0]};
  // Along the normal (-y', x') by |B'|^2 / cross.
  const double k = speed2 / cross;
  return {x[0] - y[1] * k, y[0] + x[1] * k};
}

}  // namespace

// Cheap rejections come first, then the handle lengths are compared with those expected for an arc
// of the same chord and turn. arc is set after a kind has been accepted, so callers must check it
// before using the other fields.
ArcTest testArcSegment(const ArcCubic& b, double tolerance) {
  ArcTest out;
  const double limit = (tolerance - 1) / 353.57142857142856 + 1.02;
  const double chord = distance(b[0], b[3]), e = distance(b[0], b[1]), f = distance(b[3], b[2]);
  if (chord < 0.001 || e < 0.001 || f < 0.001) return out;
  // Straight: every control point in the first one's direction from p0.
  std::vector<double> directions;
  for (int k = 1; k <= 3; ++k) {
    if (same(b[static_cast<size_t>(k)], b[0])) continue;
    double a =
        std::atan2(b[static_cast<size_t>(k)].v - b[0].v, b[static_cast<size_t>(k)].h - b[0].h);
    // Folds opposite directions onto one value, so a handle pointing backwards along the line
    // still counts as straight: -3 pi/4 becomes pi/4.
    if (a <= 0) a += kPi;
    directions.push_back(a);
  }
  if (directions.size() < 2) return out;
  if (std::all_of(directions.begin() + 1, directions.end(),
                  [&](double a) { return std::fabs(a - directions.front()) <= 1e-4; }))
    return out;
  if (ratio(e, f) > limit) return out;
  const Aligned al = alignToXAxis(b);
  const ArcCubic& r = al.r;
  const double y0 = r[0].v;
  // Both handles must lean inwards over the chord. This holds each end angle below 90 degrees, and
  // so theta below 180.
  if (!(r[0].h < r[1].h) || !(r[2].h < r[3].h)) return out;
  if (std::fabs(r[1].v - y0) < 0.001 || std::fabs(r[2].v - r[3].v) < 0.001 ||
      std::fabs(r[1].h - r[0].h) < 0.001 || std::fabs(r[2].h - r[3].h) < 0.001)
    return out;
  if ((r[1].v > y0 && y0 > r[2].v) || (r[1].v < y0 && y0 < r[2].v)) return out;  // an S curve
  const double a1Full = into2Pi(std::atan2(r[1].v - y0, r[1].h - r[0].h));
  // The horizontal difference is taken backwards here, so a symmetric arc gives the same angle at
  // both ends.
  const double a2Full = into2Pi(std::atan2(r[2].v - r[3].v, r[3].h - r[2].h));
  const auto fold = [](double a) { return a > kPi ? kTwoPi - a : a; };
  const double a1 = fold(a1Full), a2 = fold(a2Full);
  if (ratio(std::fabs(r[1].h - r[0].h), std::fabs(r[2].h - r[3].h)) > limit ||
      ratio(std::fabs(r[1].v - y0), std::fabs(r[2].v - r[3].v)) > limit)
    return out;
  const double inbound = into2Pi(std::atan2(r[3].v - r[2].v, r[3].h - r[2].h));
  // Compares the directions of travel at the two ends. Nearly equal directions give a difference
  // near 0 or, across the wrap, near 2 pi, so both ends of the range are refused. The bounds are
  // half a degree and 359.5 degrees in radians.
  const double turn = std::fabs(a1Full - inbound);
  if (turn < 0.0087266462599716477 || turn > 6.2744586609196142) return out;
  const double h = chord, theta = a1 + a2;
  const double ae = (tolerance - 1) / 396 + 0.05;
  const double ah = (e + f) / 2;
  // The handle length of a cubic whose middle lies on the circle through its ends. For a quarter
  // circle of radius 100, h is 141.42 and theta is pi/2, so ac is 282.84 / 5.1213, about 55.23.
  const double ac = 2 * h / (3 * std::cos(theta / 2) + 3);
  int32_t kind = -1;
  if (std::fabs(1 - ac / ah) <= ae || std::fabs(ac - ah) <= 0.1) {
    kind = 0;
  } else {
    const double al2 = (f / 1.6792415 + e / 1.6792415) / 2;
    // Both the relative and the absolute limit must hold for this kind, while kind 0 needs just
    // one of them.
    if (std::fabs(1 - ac / al2) <= ae && std::fabs(ac - al2) <= 0.1) kind = 2;
  }
  if (kind < 0) {
    // Handles of 0.55 of the radius.
    if (!(kPi - theta > 0)) return out;
    const double r1 = (h / 2) / std::sin((kPi - theta) / 2);
    const double aE = 0.55 * r1;
    if (!(std::fabs(1 - aE / ah) <= ae || std::fabs(aE - ah) <= 0.1)) return out;
    out.arc = true;
    out.radius = r1;
    out.kind = 1;
    // True when the first handle rises 45 degrees or more from the chord, less a small slack that
    // shrinks as the handle grows. findRoundedCorners then takes the arc as a whole corner and
    // looks for no second half.
    out.quarter = std::atan(0.0015 / e) > kPi / 4 - a1;
    const double rise = (std::cos(theta / 2) / std::sin(theta / 2)) * h / 2;
    // The centre lies on the chord's perpendicular bisector, on the side away from the handles.
    const HostRealPoint c{(r[0].h + r[3].h) / 2, r[1].v >= y0 ? y0 - rise : y0 + rise};
    out.centre = rotateBack(al, b[0], c);
    return out;
  }
  out.kind = kind;
  out.radius = h / (2 * std::sin(theta / 2));
  // radius / h is 1 / (2 sin(theta / 2)), so this refuses turns below about 0.95 degrees. radius
  // and kind are already filled in, but arc is not set.
  if (out.radius / h > 60) return out;  // too flat for a corner
  out.quarter = std::atan(0.0015 / e) > kPi / 4 - a1;
  ArcCubic copy = b;
  if (kind == 2) {
    // The reciprocal of the 1.6792415 used above, so the centre is computed from handles of the
    // length that passed the test.
    constexpr double kPull = 0.5955069595409594;
    copy[1] = {b[0].h + (b[1].h - b[0].h) * kPull, b[0].v + (b[1].v - b[0].v) * kPull};
    copy[2] = {b[3].h + (b[2].h - b[3].h) * kPull, b[3].v + (b[2].v - b[3].v) * kPull};
  }
  out.centre = centreOfCurvature(copy, 0.5);
  out.arc = true;
  return out;
}

// At tolerance 1 the chords must agree within 1 percent and the centres must lie closer than 2
// percent of the mean chord: for chords of 100 and 100.5, closer than 2.005.
bool arcHalvesMatch(const ArcCubic& first, const ArcTest& a, const ArcCubic& second,
                    const ArcTest& b, double tolerance) {
  const double c1 = distance(first[0], first[3]), c2 = distance(second[0], second[3]);
  const double t = tolerance - 1;
  if (!(ratio(c1, c2) < t / 341.3793103448276 + 1.01)) return false;
  return distance(a.centre, b.centre) < (c1 + c2) / 2 * (t / 353.57142857142856 + 0.02);
}

std::vector<RoundedCorner> findRoundedCorners(double tolerance, const ShapePath& path,
                                              bool closed) {
  std::vector<RoundedCorner> corners;
  const auto n = static_cast<int32_t>(path.size());
  if (n < 2) return corners;
  // A closed path also has the segment from the last anchor back to the first; an open one stops a
  // segment earlier.
  const int32_t last = closed ? n - 1 : n - 2;
  const auto cubic = [&](int32_t i) {
    const HostPathSegment& s = path[static_cast<size_t>(i)];
    const HostPathSegment& t = path[static_cast<size_t>((i + 1) % n)];
    return ArcCubic{s.p, s.out, t.in, t.p};
  };
  for (int32_t i = 0; i <= last;) {
    const ArcCubic bi = cubic(i);
    const ArcTest a = testArcSegment(bi, tolerance);
    if (!a.arc) {
      ++i;
      continue;
    }
    RoundedCorner corner;
    corner.start = static_cast<int16_t>(i);
    // A second half is sought only for a kind 0 arc short of a quarter, and only while another
    // segment remains in the scan.
    if (!a.quarter && a.kind == 0 && i < last) {
      const ArcCubic bn = cubic(i + 1);
      const ArcTest b = testArcSegment(bn, tolerance);
      if (b.arc && b.kind == a.kind && arcHalvesMatch(bi, a, bn, b, tolerance)) {
        corner.end = static_cast<int16_t>(i + 2);
        corner.radius = (a.radius + b.radius) / 2;
        corner.centre = {(a.centre.h + b.centre.h) / 2, (a.centre.v + b.centre.v) / 2};
        corner.kind = 0;
        // end is at most n here, so one subtraction brings it back to anchor 0.
        if (closed && corner.end >= n) corner.end = static_cast<int16_t>(corner.end - n);
        corners.push_back(corner);
        i += 2;
        continue;
      }
    }
    corner.end = static_cast<int16_t>(i + 1);
    corner.radius = a.radius;
    corner.kind = a.kind;
    corner.centre = a.centre;
    if (closed && corner.end >= n) corner.end = static_cast<int16_t>(corner.end - n);
    corners.push_back(corner);
    ++i;
  }
  return corners;
}

// cornerCount is written even when the result is false. With no corners found the path is passed
// on unchanged, so the caller has to check the count itself.
bool sharpenRoundedCorners(const ShapePath& path, double tolerance, ShapeFit& fit,
                           int32_t& cornerCount, double documentScale) {
  const auto n = static_cast<int32_t>(path.size());
  const std::vector<RoundedCorner> corners = findRoundedCorners(tolerance, path, true);
  cornerCount = static_cast<int32_t>(corners.size());
  if (n < 3) return false;
  const auto next = [n](int32_t i) { return (i + 1) % n; };
  const auto prev = [n](int32_t i) { return (i + n - 1) % n; };
  const size_t k = corners.size();
  for (size_t c = 0; c < k; ++c) {
    const RoundedCorner& before = corners[(c + k - 1) % k];
    const RoundedCorner& here = corners[c];
    // Corners sharing an anchor have no straight edge between them, and the meeting point below
    // needs one on each side.
    if (here.start == before.end) return false;
    // Straight segments only from this corner's end to the next corner's start.
    const RoundedCorner& after = corners[(c + 1) % k];
    for (int32_t i = here.end; i != after.start; i = next(i)) {
      const HostPathSegment& s = path[static_cast<size_t>(i)];
      const HostPathSegment& t = path[static_cast<size_t>(next(i))];
      if (!same(s.out, s.p) || !same(t.in, t.p)) return false;
    }
  }
  std::vector<int32_t> startOf(static_cast<size_t>(n), -1);
  std::vector<bool> covered(static_cast<size_t>(n), false);
  for (size_t c = 0; c < k; ++c) {
    startOf[static_cast<size_t>(corners[c].start)] = static_cast<int32_t>(c);
    for (int32_t i = corners[c].start;; i = next(i)) {
      covered[static_cast<size_t>(i)] = true;
      if (i == corners[c].end) break;
    }
  }
  ShapePath sharp;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t c = startOf[static_cast<size_t>(i)];
    if (c < 0) {
      if (!covered[static_cast<size_t>(i)]) sharp.push_back(path[static_cast<size_t>(i)]);
      continue;
    }
    const RoundedCorner& corner = corners[static_cast<size_t>(c)];
    const HostRealPoint a = path[static_cast<size_t>(prev(corner.start))].p;
    const HostRealPoint b = path[static_cast<size_t>(corner.start)].p;
    const HostRealPoint cc = path[static_cast<size_t>(corner.end)].p;
    const HostRealPoint d = path[static_cast<size_t>(next(corner.end))].p;
    // Intersects line a-b with line cc-d. For (50, 0), (90, 0), (100, 10) and (100, 50), det is
    // 1600, e is 0 and f is 4000, which puts p at (100, 0).
    const double det = (a.h - b.h) * (cc.v - d.v) - (a.v - b.v) * (cc.h - d.h);
    // Parallel edges (a semicircular end) have no meeting point.
    if (std::fabs(det) < 1e-8) return false;
    const double e = a.h * b.v - a.v * b.h, f = cc.h * d.v - cc.v * d.h;
    const HostRealPoint p{((cc.h - d.h) * e - (a.h - b.h) * f) / det,
                          ((cc.v - d.v) * e - (a.v - b.v) * f) / det};
    sharp.push_back({p, p, p, 1});
    // A corner ending at anchor 0 closes the loop. Without the break, i would restart from 0 and
    // the scan would repeat without end.
    if (corner.end == 0) break;
    i = corner.end;
  }
  return recogniseShape(sharp, false, tolerance, fit, documentScale);
}

}  // namespace seekswap
