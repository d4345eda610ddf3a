// Variable-width outlines: offset points sampled along the spine with an
// adaptive forward-difference step, fitted with cubics, and joined at corners
// by straight segments or circular arcs that follow the width profile.
#include <cmath>

#include "qxgeom/CurveFit.h"
#include "qxgeom/Plane.h"
#include "qxgeom/Subpath.h"
#include "qxgeom/WidthProfile.h"

namespace qxgeom {
namespace {

// Lengths up to kDirectionEpsilon, and a NaN length, give the zero vector, so callers never divide
// by a vanishing length.
GeomPoint unitOrZero(const GeomPoint& v) {
  const double l = length(v);
  return l > kDirectionEpsilon ? v / l : GeomPoint{0, 0};
}

int sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Offset of a spine point with unit tangent T by a signed width: to the right
// of the direction of travel for a positive width.
GeomPoint pushed(const GeomPoint& p, const GeomPoint& t, double w) {
  return p + w * GeomPoint{t.y, -t.x};
}

// Handles at the thirds make the parameter advance evenly along the line.
CubicBezier thirdsLine(const GeomPoint& a, const GeomPoint& b) {
  return CubicBezier(a, a + (b - a) / 3.0, a + (b - a) * (2.0 / 3.0), b);
}

GeomPoint crossing(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c, const GeomPoint& d) {
  double x = 0, y = 0;
  intersectLinesXY(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, &x, &y);
  return {x, y};
}

// The minus side's width is negated, so pushed() moves that side to the left of travel and no
// caller needs a separate left offset.
double signedWidthAt(const WidthProfile& p, int side, double pos) {
  return side == 1 ? p.plusWidthAt(pos) : -p.minusWidthAt(pos);
}

// Reads a sample by index, because two samples may share one position with different widths, which
// a lookup by position cannot tell apart.
double signedSampleWidth(const WidthProfile& p, int side, int i) {
  return side == 1 ? p.plusSampleWidth(i) : -p.minusSampleWidth(i);
}

int segmentCountOf(const BezierSubpath& s) { return static_cast<int>(s.segmentCount()); }

// The index wraps both ways: with four segments, 4 gives 0 and -1 gives 3. The spine must have at
// least one segment, or the remainder divides by zero.
CubicBezier spineSegment(const BezierSubpath& s, int k) {
  const int n = segmentCountOf(s);
  return s.segment(static_cast<std::size_t>(((k % n) + n) % n));
}

}  // namespace

// ---- Corner joins ----

GeomPoint offsetDirectionAt(const BezierSubpath& spine, const WidthProfile& profile,
                            const ArchitectPathInfo& info, int segment, double t, int side) {
  const int n = segmentCountOf(spine);
  const int k = ((segment % n) + n) % n;
  const double p = pathLengthFractionAt(info, k, t);
  const GeomPoint tg = spineSegment(spine, k).unitTangentAt(t);
  // The slope is per fraction of the whole path, so dividing by totalLength gives the width change
  // per unit of length. On side 1, a slope of 100 over a length of 200 turns the tangent (1, 0) by
  // atan(-0.5), about -26.6 degrees, to (0.894, -0.447): a widening side drifts away from the
  // spine.
  const double s = side == 1 ? profile.plusWidthSlopeAt(p) : profile.minusWidthSlopeAt(p);
  const double g =
      side == 1 ? std::atan2(-s / info.totalLength, 1) : std::atan2(s / info.totalLength, 1);
  return {std::cos(g) * tg.x - std::sin(g) * tg.y, std::sin(g) * tg.x + std::cos(g) * tg.y};
}

// Returns 0 where no join is needed, 1 for an arc and 2 for a straight line. l and s are the
// offset ends on either side of the corner; v carries the sign of the side.
int classifyOutlineJoin(const CubicBezier& a, const CubicBezier& b, const GeomPoint& l,
                        const GeomPoint& s, double v, double tolerance) {
  if (tolerance * tolerance > squaredLength(l - s)) return 0;
  if (a.joinsSmoothlyWith(b)) return 0;
  GeomPoint ta = unitOrZero(a.unitTangentAt(1)), tb = unitOrZero(b.unitTangentAt(0));
  // At a near reversal the sign of the cross product hangs on rounding, so the tangents are taken
  // slightly inside both segments instead.
  if (dot(ta, tb) < -0.999) {
    ta = unitOrZero(a.unitTangentAt(0.99));
    tb = unitOrZero(b.unitTangentAt(0.01));
  }
  const double c = cross(ta, tb);
  const int sigma = std::fabs(c) < kDirectionEpsilon ? 0 : sgn(c);
  // A zero turn gives 1, so an exact reversal gets an arc. The caller passes the negated signed
  // width as v: for side 1 with a positive width, a positive cross product gives 1 and a negative
  // one gives 2.
  return sigma * v > 0 ? 2 : 1;
}

// Bridges the offset ends a and b with an arc tangent to both offset directions, plus a straight
// piece where one end lies farther from the corner than the other.
BezierSubpath buildArcJoin(const BezierSubpath& spine, const WidthProfile& profile,
                           const ArchitectPathInfo& info, int k, int side, double width) {
  const double gw = side == 1 ? width : -width;
  const std::size_t na = spine.anchorCount();
  const GeomPoint p = spine.anchors[static_cast<std::size_t>(k + 1) % na].point;
  const GeomPoint t1 = spineSegment(spine, k).unitTangentAt(1),
                  t2 = spineSegment(spine, k + 1).unitTangentAt(0);
  GeomPoint a = pushed(p, t1, gw), b = pushed(p, t2, gw);
  const GeomPoint d1 = offsetDirectionAt(spine, profile, info, k, 1, side);
  const GeomPoint d2 = offsetDirectionAt(spine, profile, info, k + 1, 0, side);
  const double e = -dot(d1, d2);
  GeomPoint x;
  if (std::fabs(e) < 0.999) {
    x = crossing(a, a + d1, b, b - d2);
  } else {
    const GeomPoint f1 = crossing(a, a + d1, b, b + GeomPoint{-d2.y, d2.x});
    const GeomPoint f2 = crossing(f1, f1 + GeomPoint{d1.y, -d1.x}, b, b - d2);
    x = (f1 + f2) / 2 + 10 * width * (d1 - d2);
  }
  const int sigma = sgn((a.x - x.x) * (b.y - x.y) - (a.y - x.y) * (b.x - x.x));
  const int as = side == 1 ? sigma : -sigma;
  // r is -1 when a is nearer to x than b, 1 when it is farther and 0 when both are equally far.
  const int r = sgn(squaredLength(a - x) - squaredLength(b - x));
  BezierSubpath j;
  if (e < 0 && as == 1) {
    appendBezierToSubpath(SubpathBuilder(j), thirdsLine(a, b));
    return j;
  }
  GeomPoint m;
  GeomPoint a2 = a, b2 = b;
  const GeomPoint bis = d1 - d2;
  if (std::fabs(e) > kArcJoinParallelLimit) {
    m = (a + b) / 2;
  } else if (as * r == 1) {
    m = crossing(a, a + GeomPoint{-d1.y, d1.x}, x, x + bis);
    b2 = crossing(m, m + GeomPoint{d2.y, -d2.x}, b, b - d2);
  } else {
    m = crossing(b, b + GeomPoint{d2.y, -d2.x}, x, x + bis);
    a2 = crossing(m, m + GeomPoint{-d1.y, d1.x}, a, a + d1);
  }
  const double rho = length(b2 - m);
  const double phi = std::atan2(bis.y, bis.x);
  const double alpha = std::atan2(a2.y - m.y, a2.x - m.x),
               beta = std::atan2(b2.y - m.y, b2.x - m.x);
  if (!(a2 == a)) appendBezierToSubpath(SubpathBuilder(j), thirdsLine(a, a2));
  // The arc is split at the bisector's direction, which fixes the side it bulges to. In the
  // example above it runs from -90 through -45 to 0 degrees.
  appendBezierToSubpath(SubpathBuilder(j), makeArcCubic(m.x, m.y, rho, alpha, phi));
  appendBezierToSubpath(SubpathBuilder(j), makeArcCubic(m.x, m.y, rho, phi, beta));
  if (!(b2 == b)) appendBezierToSubpath(SubpathBuilder(j), thirdsLine(b2, b));
  return j;
}

// ---- Sampling one segment ----

int sampleSegmentOffsets(const CubicBezier& seg, const ArchitectPathInfo& info,
                         const WidthProfile& profile, int k, int side, std::vector<double>& X,
                         std::vector<double>& Y, std::vector<std::int32_t>& samples, double tol) {
  // n counts this segment's points only, while X and Y may already hold those of earlier segments;
  // the indices put in samples are therefore local and the caller shifts them.
  int n = 0;
  auto emit = [&](const GeomPoint& pt) {
    X.push_back(pt.x);
    Y.push_back(pt.y);
    ++n;
  };
  auto offsetAt = [&](double u) {
    return pushed(seg.evaluate(u), seg.unitTangentAt(u),
                  signedWidthAt(profile, side, pathLengthFractionAt(info, k, u)));
  };
  const double lp = std::trunc(seg.controlPolygonLength());
  // The first step covers about one unit of the control polygon: a length of 99.6 gives 0.01. A
  // length below one or a non-finite one gives 1, which skips the stepping loop and leaves only
  // the end points.
  double h = 1 / ((std::isfinite(lp) ? lp : 0) + 1);
  const GeomPoint a = 3 * (seg.p1 - seg.p0), b = 3 * seg.p0 - 6 * seg.p1 + 3 * seg.p2;
  const GeomPoint c = seg.p3 - seg.p0 + 3 * seg.p1 - 3 * seg.p2;
  // Forward differences of the cubic: adding d1 to cur, d2 to d1 and d3 to d2 advances one step of
  // h without evaluating the polynomial again. All three depend on h and must be rescaled together
  // whenever it changes.
  GeomPoint d1 = a * h + b * (h * h) + c * (h * h * h), d2 = 2 * b * (h * h) + 6 * c * (h * h * h);
  GeomPoint d3 = 6 * c * (h * h * h), cur = seg.p0;

  const std::vector<double> pos =
      side == 1 ? profile.plusPositionList() : profile.minusPositionList();
  const int m = static_cast<int>(pos.size());
  std::vector<int> sseg(pos.size());
  std::vector<double> spar(pos.size());
  for (int i = 0; i < m; ++i) segmentParameterAtLengthFraction(info, pos[i], &sseg[i], &spar[i]);
  // Skips the samples on earlier segments and those at the path's start, whose offset is emitted
  // next anyway.
  int s = std::max(0, profile.firstZeroPositionIndex());
  while (s < m - 1 && (sseg[s] < k || pos[s] <= 0)) ++s;

  emit(offsetAt(0));
  GeomPoint ref{X.back(), Y.back()};
  int q = 1;
  double t = 0;
  if (std::fabs(d1.x) < kTiny && std::fabs(d1.y) < kTiny) return 1;

  auto samplesBefore = [&](double g) {
    bool any = false;
    while (s < m - 2 && sseg[s] == k && pos[s] < g) {
      const double ts = spar[s];
      // Tops up the stretch before a sample so that the fit has enough points there. With q at 17,
      // points go in at 17, 18 and 19 twentieths of the way from tp to ts.
      if (q < 20) {
        const double tp = (q == 0 && s > 0) ? spar[s - 1] : t;
        for (int i = q; i < 20; ++i) emit(offsetAt(tp + (ts - tp) * i / 20.0));
      }
      q = 0;
      const GeomPoint sp = seg.evaluate(ts), st = seg.unitTangentAt(ts);
      // Two samples at one position are a jump in width. The last point is overwritten with the
      // first width and the second follows it, both as breaks, so the fit does not smooth the jump
      // away.
      if (s + 1 < m && pos[s + 1] == pos[s]) {
        const GeomPoint first = pushed(sp, st, signedSampleWidth(profile, side, s));
        X.back() = first.x;
        Y.back() = first.y;
        samples.push_back(n - 1);
        emit(pushed(sp, st, signedSampleWidth(profile, side, s + 1)));
        samples.push_back(n - 1);
        s += 2;
      } else {
        emit(pushed(sp, st, signedSampleWidth(profile, side, s)));
        samples.push_back(n - 1);
        s += 1;
      }
      any = true;
    }
    return any;
  };

  if (h < 0.999) {
    double g = 0, w = 0;
    GeomPoint tg, cand;
    double move = 0;
    auto candidate = [&]() {
      g = pathLengthFractionAt(info, k, t + h);
      w = signedWidthAt(profile, side, g);
      tg = seg.unitTangentAt(t + h);
      cand = pushed(cur + d1, tg, w);
      move = std::fabs(cand.x - ref.x) + std::fabs(cand.y - ref.y);
    };
    do {
      candidate();
      const bool emitted = samplesBefore(g);
      // Halves the step while the offset point moves more than 2 tol. This is skipped after a
      // sample was emitted, since ref then still lies behind that sample.
      if (!emitted && move > 2 * tol) {
        while (h > 0.001 && t + h < 0.999) {
          d3 = d3 / 8;
          d2 = d2 / 4 - d3;
          d1 = d1 / 2 - d2 / 2;
          h /= 2;
          candidate();
          if (move <= 2 * tol) break;
        }
      }
      // Doubles the step while the point moves less than tol / 2, so with tol 0.5 moves are
      // steered to between 0.25 and 1 unit.
      while (move < tol / 2 && h < 0.1 && t + 2 * h < 0.999) {
        d1 = 2 * d1 + d2;
        d2 = 4 * (d2 + d3);
        d3 = 8 * d3;
        h *= 2;
        candidate();
      }
      cur = cur + d1;
      d1 = d1 + d2;
      d2 = d2 + d3;
      t += h;
      cand = pushed(cur, tg, w);
      // Doubling may have carried g past further samples; they must go in before cand to keep the
      // points in order along the spine.
      samplesBefore(g);
      if (t > 0.999) break;
      ref = cand;
      // Points in the same tol cell as the last one are dropped: with tol 0.5, 10.1 and 10.4 both
      // fall in cell 20.
      const bool sameCell = std::trunc(cand.x / tol) == std::trunc(X.back() / tol) &&
                            std::trunc(cand.y / tol) == std::trunc(Y.back() / tol);
      if (!sameCell) {
        emit(cand);
        ++q;
      }
      if (n >= 10000) break;
    } while (t + h < 0.999);
  }

  // The end point is left out when a sample is already among the last two points.
  if (samples.empty() || samples.back() < n - 2) emit(offsetAt(1));
  int endSeg = 0;
  double endPar = 0;
  segmentParameterAtLengthFraction(info, 1, &endSeg, &endPar);
  if (k == endSeg) emit(pushed(seg.p3, seg.unitTangentAt(1), signedWidthAt(profile, side, 1)));
  return n;
}

// ---- One side of the outline ----

namespace {

// Points within half a unit of the last kept one are dropped, as are non-finite ones, and breaks
// are renumbered to match; a break on a dropped point moves to the last kept one. breaks must
// ascend strictly, since b advances only on an exact match.
BezierSubpath fitPoints(const std::vector<double>& X, const std::vector<double>& Y,
                        const std::vector<std::int32_t>& breaks, bool replaceLast) {
  std::vector<GeomPoint> kept;
  std::vector<std::int32_t> fitBreaks;
  std::size_t b = 0;
  for (std::size_t i = 0; i < X.size(); ++i) {
    const GeomPoint p{X[i], Y[i]};
    if (std::isfinite(p.x) && std::isfinite(p.y) &&
        (kept.empty() || squaredLength(p - kept.back()) > 0.25))
      kept.push_back(p);
    if (b < breaks.size() && breaks[b] == static_cast<std::int32_t>(i)) {
      if (!kept.empty()) fitBreaks.push_back(static_cast<std::int32_t>(kept.size() - 1));
      ++b;
    }
  }
  // The final point may have been dropped as too close, so the last kept one is moved onto it to
  // make the outline end exactly there.
  if (replaceLast && !X.empty() && std::isfinite(X.back()) && std::isfinite(Y.back()) &&
      !kept.empty())
    kept.back() = {X.back(), Y.back()};
  if (kept.empty()) return {};
  return fitCubicsToPoints(kept, 1.0, fitBreaks);
}

}  // namespace

// Points gather in X and Y across smooth joints and are fitted as one run; only a corner that
// needs a join ends the run.
BezierSubpath offsetSubpathByWidthProfile(const BezierSubpath& spine, const ArchitectPathInfo& info,
                                          const WidthProfile& profile, int side) {
  // Written as a negated comparison so that a NaN scale also returns the spine unchanged.
  if (!(std::fabs(profile.scale) >= kTiny)) return spine;
  BezierSubpath r;
  std::vector<double> X, Y;
  std::vector<std::int32_t> breaks;
  int running = 0;
  const int segs = segmentCountOf(spine);
  for (int k = 0; k < segs; ++k) {
    const CubicBezier seg = spine.segment(static_cast<std::size_t>(k));
    std::vector<std::int32_t> local;
    const int count = sampleSegmentOffsets(seg, info, profile, k, side, X, Y, local, 0.5);
    for (std::int32_t i : local) breaks.push_back(i + running);
    running += count;
    if ((k == segs - 1 && !spine.closed) || X.empty()) continue;
    const GeomPoint l{X.back(), Y.back()};
    const CubicBezier next = spineSegment(spine, k + 1);
    const double p = pathLengthFractionAt(info, (k + 1) % segs, 0);
    const double w = signedWidthAt(profile, side, p);
    const GeomPoint s = pushed(next.p0, next.unitTangentAt(0), w);
    int kind = classifyOutlineJoin(seg, next, l, s, -w, 1.0);
    // A negative profile width puts the offset on the opposite side of the spine, where the corner
    // gets a line instead of an arc.
    if (kind == 1 && ((side == -1 && w > 0) || (side == 1 && w < 0))) kind = 2;
    if (kind != 1 && kind != 2) continue;
    r = appendSubpath(r, fitPoints(X, Y, breaks, false));
    BezierSubpath j;
    if (kind == 1) j = buildArcJoin(spine, profile, info, k, side, std::fabs(w));
    else appendBezierToSubpath(SubpathBuilder(j), thirdsLine(l, s));
    r = appendSubpath(r, j);
    // running restarts together with X and Y, because the breaks are indices into them.
    X.clear();
    Y.clear();
    breaks.clear();
    running = 0;
  }
  if (!X.empty()) r = appendSubpath(r, fitPoints(X, Y, breaks, true));
  r.closed = spine.closed;
  return r;
}

}  // namespace qxgeom
