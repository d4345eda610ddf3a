// Intersections of two cubic segments by fat-line clipping, with exact answers for shared
// end points and straight segments, and the loop test of one segment.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "pathmend/geometry/SegmentGeometry.h"

namespace pathmend::geometry {

namespace {

constexpr double kParallel = 1e-8;
constexpr double kLevel = 1e-9;
constexpr double kTiny = 1e-8;
// Shared ends are cut this far from the clipping.
constexpr double kEndCut = 1e-5;
// A piece narrower than this in parameter has converged.
constexpr double kConverged = 1e-6;
constexpr int kCounterLimit = 9;
constexpr int kPasses = 50;
constexpr int kDepth = 64;
// Clipping fractions: a second clip against the perpendicular band above the first, a
// piece restricted below the second, both pieces split above the third.
constexpr double kPerpendicularAbove = 0.85;
constexpr double kRestrictBelow = 0.92;
constexpr double kSplitAbove = 0.8;
// A record this near the last one in parameter and point repeats it.
constexpr double kRepeatParameter = 5e-5;
constexpr double kRepeatPoint = 0.001;

// Whether the boxes of the two segments' control points overlap in x and in y.
bool boxesMeet(const CubicBezier& a, const CubicBezier& b) {
  const auto box = [](const CubicBezier& s) {
    return std::array<double, 4>{
        (std::min)({s.p0.x, s.p1.x, s.p2.x, s.p3.x}), (std::max)({s.p0.x, s.p1.x, s.p2.x, s.p3.x}),
        (std::min)({s.p0.y, s.p1.y, s.p2.y, s.p3.y}), (std::max)({s.p0.y, s.p1.y, s.p2.y, s.p3.y})};
  };
  const std::array<double, 4> p = box(a), q = box(b);
  return p[0] <= q[1] && q[0] <= p[1] && p[2] <= q[3] && q[2] <= p[3];
}

void record(SegmentIntersections& r, double t1, double t2, const GeomPoint& p) {
  if (r.count >= SegmentIntersections::kCapacity) return;
  const auto k = static_cast<std::size_t>(r.count++);
  r.t1[k] = t1;
  r.t2[k] = t2;
  r.point[k] = p;
}

// The parameter of the unit straight segment at the fraction f of its chord.
double unitStraightParameter(double f) {
  if (f == 0) return 0;
  if (f == 1) return 1;
  return straightParameter(CubicBezier(0, 0, 0, 0, 1, 0, 1, 0), f);
}

// The part of a piece [from, to] that can meet `other`, as fractions of the piece; lo = -1
// when nothing can. Against the band of the other's chord, and when that keeps much of
// the piece, its perpendicular band too; the narrower result is kept.
void clipAgainst(const CubicBezier& piece, const CubicBezier& other, double& lo, double& hi) {
  piece.clipByFatLine(other.fatLine(), lo, hi);
  if (lo < 0 || hi - lo <= kPerpendicularAbove) return;
  double plo = 0, phi = 0;
  piece.clipByFatLine(other.perpendicularFatLine(), plo, phi);
  if (plo < 0) {
    lo = -1;
    return;
  }
  if (phi - plo < hi - lo) {
    lo = plo;
    hi = phi;
  }
}

}  // namespace

CubicBezier toChordFrame(const CubicBezier& s, const GeomPoint& a, const GeomPoint& b,
                         GeomPoint* imageOfB) {
  return s.toLineFrame(a, b, imageOfB);
}

bool isStraight(const CubicBezier& s) { return s.handlesRetracted(); }

double cubeRoot(double v) { return std::cbrt(v); }

double straightParameter(const CubicBezier& s, double x) {
  if (s.p0.x == s.p3.x) return -1;
  if (x == s.p0.x) return 0;
  if (x == s.p3.x) return 1;
  const double r = (x - s.p0.x) / (s.p3.x - s.p0.x);
  if (!(r >= 0 && r <= 1)) return -1;
  return std::cos(std::acos(1 - 2 * r) / 3 - 2 * std::numbers::pi / 3) + 0.5;
}

int rootsOfY(const CubicBezier& s, double roots[3]) {
  const double y0 = s.p0.y, y1 = s.p1.y, y2 = s.p2.y, y3 = s.p3.y;
  const auto allBelow = [](std::initializer_list<double> v) {
    return std::all_of(v.begin(), v.end(), [](double y) { return y < 0; });
  };
  const auto allAbove = [](std::initializer_list<double> v) {
    return std::all_of(v.begin(), v.end(), [](double y) { return y > 0; });
  };
  if (allBelow({y0, y1, y2, y3}) || allAbove({y0, y1, y2, y3})) return 0;
  if (y0 == 0 && (allBelow({y1, y2, y3}) || allAbove({y1, y2, y3}))) {
    roots[0] = 0;
    return 1;
  }
  if (y3 == 0 && (allBelow({y0, y1, y2}) || allAbove({y0, y1, y2}))) {
    roots[0] = 1;
    return 1;
  }
  const double a3 = 3 * y1 - y0 - 3 * y2 + y3, a2 = 3 * y0 - 6 * y1 + 3 * y2, a1 = 3 * y1 - 3 * y0,
               a0 = y0;
  if (std::fabs(a3) < kTiny) {
    if (std::fabs(a2) >= kTiny) {
      const double d = a1 * a1 - 4 * a2 * a0;
      if (d < 0) return 0;
      roots[0] = (-a1 + std::sqrt(d)) / (2 * a2);
      roots[1] = (-a1 - std::sqrt(d)) / (2 * a2);
      return 2;
    }
    // A flat line: no root when it lies on the axis, else where it crosses it (none when
    // it does not slope either).
    if (std::fabs(a0) < kTiny || a1 == 0) return 0;
    roots[0] = -a0 / a1;
    return 1;
  }
  const double h = a2 / a3;
  const double p = (3 * a1 / a3 - h * h) / 3;
  const double q = (2 * h * h * h - 9 * h * a1 / a3 + 27 * a0 / a3) / 27;
  const double d = (p / 3) * (p / 3) * (p / 3) + (q / 2) * (q / 2);
  if (d < 0) {
    const double rho = std::sqrt(-(p / 3) * (p / 3) * (p / 3));
    const double phi = std::acos(std::clamp(-q / (2 * rho), -1.0, 1.0));
    const double m = 2 * cubeRoot(rho);
    for (int k = 0; k < 3; ++k)
      roots[k] = m * std::cos((phi + 2 * std::numbers::pi * k) / 3) - h / 3;
    return 3;
  }
  if (d == 0) {
    const double v = -cubeRoot(q / 2);
    roots[0] = 2 * v - h / 3;
    roots[1] = -v - h / 3;
    return 2;
  }
  const double sd = std::sqrt(d);
  roots[0] = cubeRoot(sd - q / 2) - cubeRoot(sd + q / 2) - h / 3;
  return 1;
}

void intersectStraightSegments(const CubicBezier& a, const CubicBezier& b,
                               SegmentIntersections& r) {
  if (!isStraight(a) || !isStraight(b)) return;
  const double det = (b.p0.y - b.p3.y) * (a.p0.x - a.p3.x) - (b.p0.x - b.p3.x) * (a.p0.y - a.p3.y);
  if (std::fabs(det) < kParallel) return;
  if (a.p0 == b.p0) return record(r, 0, 0, a.p0);
  if (a.p0 == b.p3) return record(r, 0, 1, a.p0);
  if (a.p3 == b.p0) return record(r, 1, 0, a.p3);
  if (a.p3 == b.p3) return record(r, 1, 1, a.p3);
  // B in A's frame: A from the origin along +x to (L, 0).
  const CubicBezier f = toChordFrame(b, a.p0, a.p3);
  const GeomPoint u{f.p0.x - a.p0.x, f.p0.y - a.p0.y}, v{f.p3.x - a.p0.x, f.p3.y - a.p0.y};
  const double len = std::hypot(a.p3.x - a.p0.x, a.p3.y - a.p0.y);
  if ((u.y > 0 && v.y > 0) || (u.y < 0 && v.y < 0)) return;
  const double m =
      std::fabs(u.x - v.x) < kLevel ? (u.x + v.x) / 2 : u.x + (v.x - u.x) * (0 - u.y) / (v.y - u.y);
  if (m < 0 || m > len) return;
  const double fa = m / len;
  const GeomPoint at{a.p0.x + (a.p3.x - a.p0.x) * fa, a.p0.y + (a.p3.y - a.p0.y) * fa};
  const double t1 = m == 0 ? 0 : m == len ? 1 : unitStraightParameter(fa);
  const double lb = std::hypot(v.x - u.x, v.y - u.y);
  const double fb = std::clamp(std::hypot(m - u.x, u.y) / lb, 0.0, 1.0);
  record(r, t1, unitStraightParameter(fb), at);
}

int clipIntersections(const CubicBezier& a, const CubicBezier& b, SegmentIntersections& r,
                      bool stopEarly) {
  r = SegmentIntersections{};
  if (!boxesMeet(a, b)) return 0;
  if (a == b || a.isPoint() || b.isPoint()) return 0;
  const bool straightA = isStraight(a), straightB = isStraight(b);
  if (straightA && straightB) {
    intersectStraightSegments(a, b, r);
    return r.count;
  }
  if (straightA || straightB) {
    const CubicBezier& line = straightA ? a : b;
    const CubicBezier& curve = straightA ? b : a;
    const double len = std::hypot(line.p3.x - line.p0.x, line.p3.y - line.p0.y);
    CubicBezier f = toChordFrame(curve, line.p0, line.p3);
    for (GeomPoint* q : {&f.p0, &f.p1, &f.p2, &f.p3}) *q = {q->x - line.p0.x, q->y - line.p0.y};
    const CubicBezier axis(0, 0, 0, 0, len, 0, len, 0);
    double roots[3];
    const int n = rootsOfY(f, roots);
    for (int k = 0; k < n; ++k) {
      const double t = roots[k];
      if (!(t >= 0 && t <= 1)) continue;
      const double x = f.pointAt(t).x;
      if (!(x >= 0 && x <= len)) continue;
      const double s = straightParameter(axis, x);
      if (straightA) record(r, s, t, curve.pointAt(t));
      else record(r, t, s, curve.pointAt(t));
    }
    return r.count;
  }
  const bool endShared = a.p3 == b.p0 || a.p3 == b.p3;
  const bool startShared = a.p0 == b.p0 || a.p0 == b.p3;
  if (endShared) {
    record(r, 1, a.p3 == b.p3 ? 1 : 0, a.p3);
    r.converged = {1, 1};
    r.lastParameter = 1 - kEndCut;
    r.lastPoint = a.pointAt(r.lastParameter);
  }
  if (startShared) {
    record(r, 0, a.p0 == b.p0 ? 0 : 1, a.p0);
    ++r.converged[0];
    ++r.converged[1];
    r.lastParameter = kEndCut;
    r.lastPoint = a.pointAt(r.lastParameter);
  }
  const double from = startShared ? kEndCut : 0, to = endShared ? 1 - kEndCut : 1;
  clipIntersectionsRecursive(a.subSegmentBySplits(from, to), from, to, b, 0, 1, kDepth, r,
                             stopEarly);
  return r.count;
}

void clipIntersectionsRecursive(const CubicBezier& pieceA, double a0, double a1,
                                const CubicBezier& pieceB, double b0, double b1, int depth,
                                SegmentIntersections& r, bool stopEarly) {
  if (r.converged[0] >= kCounterLimit || r.converged[1] >= kCounterLimit) return;
  CubicBezier a = pieceA, b = pieceB;
  bool doneA = a1 - a0 < kConverged, doneB = b1 - b0 < kConverged;
  if (doneA) ++r.converged[0];
  if (doneB) ++r.converged[1];
  // Clips a piece against the other and narrows its range; false when they cannot meet.
  const auto clip = [&r](CubicBezier& piece, double& from, double& to, const CubicBezier& other,
                         bool& done, int counter, double& kept) {
    double lo = 0, hi = 0;
    clipAgainst(piece, other, lo, hi);
    if (lo < 0) return false;
    kept = hi - lo;
    if (kept < kRestrictBelow) {
      piece = piece.subSegmentBySplits(lo, hi);
      const double w = to - from;
      to = from + hi * w;
      from = from + lo * w;
      if (to - from < kConverged) {
        done = true;
        ++r.converged[static_cast<std::size_t>(counter)];
      }
    }
    return true;
  };
  bool ended = false;
  for (int pass = 0; pass < kPasses && !ended; ++pass) {
    double keptA = 1, keptB = 1;
    if (!doneA && !clip(a, a0, a1, b, doneA, 0, keptA)) return;
    if (!doneB) {
      if (doneA && stopEarly) {
        ended = true;
        break;
      }
      if (!clip(b, b0, b1, a, doneB, 1, keptB)) return;
    }
    if (doneA && (doneB || stopEarly)) {
      ended = true;
      break;
    }
    if (keptA > kSplitAbove && keptB > kSplitAbove && depth > 0) {
      const bool splitB = doneA || (!doneB && b1 - b0 > a1 - a0);
      const double from = splitB ? b0 : a0, to = splitB ? b1 : a1;
      if (to - from < kConverged) return;
      // The other piece is counted again by each half's call.
      if (splitB ? doneA : doneB) --r.converged[splitB ? 0 : 1];
      const double h = from == 0 && to == 1 ? 0.51 : 0.5;
      const double mid = from + h * (to - from);
      if (splitB) {
        const auto [first, second] = b.splitAt(h);
        clipIntersectionsRecursive(a, a0, a1, first, b0, mid, depth - 1, r, stopEarly);
        clipIntersectionsRecursive(a, a0, a1, second, mid, b1, depth - 1, r, stopEarly);
      } else {
        const auto [first, second] = a.splitAt(h);
        clipIntersectionsRecursive(first, a0, mid, b, b0, b1, depth - 1, r, stopEarly);
        clipIntersectionsRecursive(second, mid, a1, b, b0, b1, depth - 1, r, stopEarly);
      }
      return;
    }
  }
  if (!ended) return;
  if (r.count >= SegmentIntersections::kCapacity) return;
  const double t1 = (a0 + a1) / 2, t2 = (b0 + b1) / 2;
  const GeomPoint p{(a.p0.x + a.p3.x) / 2, (a.p0.y + a.p3.y) / 2};
  record(r, t1, t2, p);
  if (std::fabs(t1 - r.lastParameter) < kRepeatParameter &&
      std::fabs(p.x - r.lastPoint.x) < kRepeatPoint &&
      std::fabs(p.y - r.lastPoint.y) < kRepeatPoint) {
    --r.count;
    --r.converged[0];
    --r.converged[1];
  }
  r.lastParameter = t1;
  r.lastPoint = p;
}

bool hasLoop(const CubicBezier& s) {
  if (s.p0 == s.p3 || s.p0 == s.p1 || s.p2 == s.p3) return false;
  const CubicBezier f = toChordFrame(s, s.p0, s.p3);
  const std::array<double, 4> e = f.axisExtremaParameters();
  // The parameters where x turns back along the chord (the last two), strictly inside
  // the segment, the one nearer the middle first (the second on a tie). A loop holds one
  // of them, not always both: the other may lie past the crossing, where splitting leaves
  // the whole loop in one half; so each is tried.
  double turns[2] = {e[2], e[3]};
  if (std::fabs(turns[0] - 0.5) >= std::fabs(turns[1] - 0.5)) std::swap(turns[0], turns[1]);
  for (double split : turns) {
    if (!(split > 0 && split < 1)) continue;
    const auto [first, second] = f.splitAt(split);
    SegmentIntersections r;
    // The halves always meet at the split.
    if (clipIntersections(first, second, r, false) > 1) return true;
  }
  return false;
}

}  // namespace pathmend::geometry
