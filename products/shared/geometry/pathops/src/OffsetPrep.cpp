// Segment preparation for offsetting.
#include <algorithm>
#include <cmath>
#include <limits>

#include "OffsetPrep_p.h"
#include "qxgeom/Subpath.h"
#include "qxgeom/Tolerances.h"

namespace qxgeom {

SegmentList subpathToSegments(const BezierSubpath& s) {
  SegmentList out;
  const std::size_t n = s.segmentCount();
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(s.segment(i));
  return out;
}

BezierSubpath segmentsToSubpath(const SegmentList& segments, bool close) {
  BezierSubpath s;
  for (const CubicBezier& c : segments) appendBezierToSubpath(SubpathBuilder(s), c);
  if (close) closeBuiltSubpath(s);
  return s;
}

namespace {
// A segment whose speed at its cusp parameter is below this fraction of its
// control polygon's length, plus the rounding of its coordinates' size, has a
// cusp there that rounding moved. A smooth turn that is merely tight (a radius of
// curvature of 1e-10 of the size gives 3e-7 of the length) stays a curve.
constexpr double kNearCuspSpeed = 1e-11;
constexpr double kCuspRounding = 256 * std::numeric_limits<double>::epsilon();

// The parameter of a segment's cusp, or -1. The classification answers a cusp only
// for an exactly zero discriminant, which the rounding of the control points
// rarely leaves: it answers a tiny loop or none instead. Either way the pieces
// that meet there would take their directions from handles of rounding size, so
// a segment whose speed nearly vanishes at the cusp formula's parameter counts as
// a cusp too.
double cuspOf(const CubicBezier& s, int code, const double p[2]) {
  if (code == 5) return p[0] > 0 && p[0] < 1 ? p[0] : -1;
  if (code != 3 && code != 4) return -1;
  const double t = s.cuspParameter();
  if (!(t > 0 && t < 1)) return -1;
  const double size =
      std::max({std::fabs(s.p0.x), std::fabs(s.p0.y), std::fabs(s.p1.x), std::fabs(s.p1.y),
                std::fabs(s.p2.x), std::fabs(s.p2.y), std::fabs(s.p3.x), std::fabs(s.p3.y)});
  const double slow = kNearCuspSpeed * s.controlPolygonLength() + kCuspRounding * size;
  return length(s.derivativeAt(t)) <= slow ? t : -1;
}

}  // namespace

void splitAtCusp(const CubicBezier& s, double t, SegmentList& out) {
  CubicBezier f, g;
  s.splitAtInto(t, &f, &g);
  f.p2 = f.p3;
  g.p0 = g.p1 = f.p3;
  out.push_back(f);
  out.push_back(g);
}

double cuspParameterOf(const CubicBezier& s) {
  double p[2] = {0, 0};
  return cuspOf(s, s.classify(p), p);
}

double turningParameter(const CubicBezier& s, const GeomPoint& t0) {
  const double a = dot(s.p1 - s.p0, t0), b = dot(s.p2 - s.p1, t0), c = dot(s.p3 - s.p2, t0);
  auto along = [&](double t) { return (1 - t) * (1 - t) * a + 2 * t * (1 - t) * b + t * t * c; };
  double lo = 0, hi = 1;
  for (int i = 0; i < 64; ++i) {
    const double mid = 0.5 * (lo + hi);
    (along(mid) > 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

bool controlPointsOnLine(const CubicBezier& s, const GeomPoint& t) {
  const GeomPoint pts[4] = {s.p0, s.p1, s.p2, s.p3};
  double size = 0, off = 0;
  for (const GeomPoint& p : pts) {
    size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
    off = std::max(off, std::fabs(cross(p - s.p0, t)));
  }
  return off <= 64 * std::numeric_limits<double>::epsilon() * size;
}

bool isCollinearReversal(const CubicBezier& s) {
  const GeomPoint t0 = s.unitTangentAt(0), t1 = s.unitTangentAt(1);
  return dot(t0, t1) < -0.99 && controlPointsOnLine(s, t0);
}

SegmentList splitAtCusps(const SegmentList& in) {
  SegmentList out;
  for (const CubicBezier& s : in) {
    double p[2] = {0, 0};
    const double t = cuspOf(s, s.classify(p), p);
    if (t > 0) splitAtCusp(s, t, out);
    else out.push_back(s);
  }
  return out;
}

SegmentList snapShortHandles(const SegmentList& in) {
  SegmentList out;
  out.reserve(in.size());
  for (CubicBezier s : in) {
    if (length(s.p1 - s.p0) < kOffsetShortLength) s.p1 = s.p0;
    if (length(s.p2 - s.p3) < kOffsetShortLength) s.p2 = s.p3;
    out.push_back(s);
  }
  return out;
}

SegmentList dropShortSegments(const SegmentList& in) {
  SegmentList out;
  bool dropped = false;
  for (const CubicBezier& s : in) {
    if (!(s.controlPolygonLength() > kOffsetShortLength)) {
      dropped = true;
      continue;
    }
    if (dropped && !out.empty()) {
      CubicBezier& l = out.back();
      const bool retracted = l.p2 == l.p3;
      l.p3 = s.p0;
      if (retracted) l.p2 = s.p0;
    }
    dropped = false;
    out.push_back(s);
  }
  return out;
}

void openCuspJoint(CubicBezier& a, CubicBezier& b, double reach) {
  const GeomPoint ta = a.unitTangentAt(1), tb = b.unitTangentAt(0);
  if (!(dot(ta, tb) < -0.99999)) return;
  const GeomPoint u = a.unitTangentAt(0.99), v = b.unitTangentAt(0.01);
  const double c = u.x * v.y - u.y * v.x;
  if (std::fabs(c) < kDirectionEpsilon) return;
  // A tenth of a degree, or less where the longer handle would swing its end
  // farther than the reach: the segments then move by less than half of it.
  const double handle = std::max(length(a.p3 - a.p2), length(b.p1 - b.p0));
  const double opening = std::fmin(0.0017453292519943296, reach / handle);
  const double theta = (c < 0 ? -1 : 1) * opening;
  auto rotated = [](const GeomPoint& p, double phi) {
    return GeomPoint{p.x * std::cos(phi) - p.y * std::sin(phi),
                     p.x * std::sin(phi) + p.y * std::cos(phi)};
  };
  a.p2 = a.p3 - rotated(ta, theta) * length(a.p3 - a.p2);
  b.p1 = b.p0 + rotated(tb, -theta) * length(b.p1 - b.p0);
}

SegmentList openCuspJoints(const SegmentList& in, double reach) {
  SegmentList out = in;
  const std::size_t n = out.size();
  for (std::size_t i = 0; i + 1 < n; ++i) openCuspJoint(out[i], out[i + 1], reach);
  if (n >= 2) openCuspJoint(out[n - 1], out[0], reach);
  return out;
}

namespace {

// The parameter at which s must be split, or a negative value when s is kept.
double offsetSplitParameter(const CubicBezier& s) {
  if (s.isLinear() || isCollinearReversal(s)) return -1;
  double p[2] = {0, 0};
  if (s.classify(p) == 4 && p[0] > 0 && p[0] < 1 && p[1] > 0 && p[1] < 1)
    return (p[0] + p[1]) * 0.5;
  double infl[2];
  if (s.inflectionParameters(infl) > 0 && infl[0] > kParameterMargin &&
      infl[0] < 1 - kParameterMargin)
    return infl[0];
  const GeomPoint t0 = s.unitTangentAt(0), tm = s.unitTangentAt(0.5), t1 = s.unitTangentAt(1);
  const double c = std::min(dot(tm, t0), dot(t1, t0));
  const double l0 = length(s.p1 - s.p0), l1 = length(s.p3 - s.p2);
  double r = 1;
  if (l0 > kTiny && l1 > kTiny) {
    r = l0 / l1;
    if (r < 1) r = 1 / r;
  }
  if (c < 0.94 && r > 6) {
    const double u = l0 / (l0 + l1);
    if (u > kParameterMargin && u < 1 - kParameterMargin) return u;
  }
  if (c >= 0.707 && (r <= 3 || c >= 0.886)) return -1;
  const GeomPoint bis = t0 + t1;
  if (c <= 0 || squaredLength(bis) <= 1e-4) return 0.5;
  double e[2];
  const int n = s.extremaAlongDirection(std::atan2(bis.y, bis.x), e);
  if (n == 0) return -1;
  if (e[0] > kParameterMargin && e[0] < 1 - kParameterMargin) return e[0];
  if (n == 2 && e[1] > kParameterMargin && e[1] < 1 - kParameterMargin) return e[1];
  return -1;
}

}  // namespace

void splitSegmentForOffset(const CubicBezier& s, SegmentList& out) {
  // Depth-first along s without recursion: pieces waiting to be examined are
  // stacked second half first, so they leave in order along s.
  struct Piece {
    CubicBezier c;
    int depth;
  };
  std::vector<Piece> stack{{s, 0}};
  while (!stack.empty()) {
    const Piece p = stack.back();
    stack.pop_back();
    const double t = p.depth < kOffsetSplitMaxDepth ? offsetSplitParameter(p.c) : -1;
    if (t < 0) {
      out.push_back(p.c);
      continue;
    }
    const auto [f, g] = p.c.splitInTwo(t);
    stack.push_back({g, p.depth + 1});
    stack.push_back({f, p.depth + 1});
  }
}

SegmentList splitSegmentsForOffset(const SegmentList& in) {
  SegmentList out;
  for (const CubicBezier& s : in) splitSegmentForOffset(s, out);
  return out;
}

SegmentList prepareOpenSegments(const SegmentList& in) {
  SegmentList out;
  for (const CubicBezier& s : in) {
    double p[2] = {0, 0};
    const int k = s.classify(p);
    if (k == 1) continue;
    if (s.controlPolygonLength() < 0.01) continue;
    const double cusp = cuspOf(s, k, p);
    // A straight handle past its anchor makes the segment run out along a
    // line and back: its cusp and loop parameters are rounding noise, and
    // the offset caps its turning point as a whole (see offsetSegment).
    if (isCollinearReversal(s)) {
      out.push_back(s);
    } else if (cusp > 0) {
      splitAtCusp(s, cusp, out);
    } else if (k == 4 && p[0] > 0 && p[0] < 1 && p[1] > 0 && p[1] < 1) {
      CubicBezier f, g;
      s.splitAtInto(p[0] + (p[1] - p[0]) * 0.5, &f, &g);
      out.push_back(f);
      out.push_back(g);
    } else {
      out.push_back(s);
    }
  }
  return out;
}

bool subpathFitsWithin(const BezierSubpath& s, double size) {
  const GeomBounds b = subpathBounds(s);
  const double w = b.valid ? b.maxX - b.minX : 0, h = b.valid ? b.maxY - b.minY : 0;
  return size > w && size > h;
}

}  // namespace qxgeom
