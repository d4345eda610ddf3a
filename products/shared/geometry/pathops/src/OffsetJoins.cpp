// Offsetting single segments, classifying and joining the corners between
// offset pieces, and turning marked runs of ring nodes back into segments.
#include "OffsetJoins_p.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "qxgeom/Plane.h"
#include "qxgeom/Tolerances.h"

namespace qxgeom {
namespace {

constexpr double kPi = std::numbers::pi;

int signOfValue(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

GeomPoint tangentAt(const CubicBezier& s, double t) { return normalizedOrZero(s.unitTangentAt(t)); }

CubicBezier straight(const GeomPoint& a, const GeomPoint& b) { return CubicBezier(a, a, b, b); }

// Steps along linkNext are bounded: a malformed loop that never comes back to
// its start ends the walk instead of running forever.
constexpr int kMaxWalkSteps = 1 << 22;

// The walk shared by both run replacements. isMarked decides what a run is;
// emitRun receives the first node of a run and the node after it.
template <typename Marked, typename EmitRun>
SegmentList walkMarkedRuns(const OffsetRingNode* start, Marked isMarked, EmitRun emitRun) {
  SegmentList out;
  if (!start) return out;
  const OffsetRingNode* p = start;
  int steps = 0;
  while (p->mark != 0 && p->t0 == 0) {
    p = p->linkNext;
    if (!p || p == start || ++steps > kMaxWalkSteps) return out;
  }
  const OffsetRingNode* q = p;
  steps = 0;
  do {
    if (!q || ++steps > kMaxWalkSteps) break;
    if (!isMarked(q)) {
      out.push_back(q->segment.subSegment(q->t0, q->t1));
      q = q->linkNext;
      continue;
    }
    const OffsetRingNode* first = q;
    bool passedStart = false;
    while (q->t1 == 1) {
      q = q->linkNext;
      if (!q) return out;
      if (q == p) passedStart = true;
      if (!isMarked(q) || ++steps > kMaxWalkSteps) break;
    }
    if (isMarked(q)) {
      q = q->linkNext;
      if (!q) return out;
      if (q == p) passedStart = true;
    }
    emitRun(first, q, out);
    if (passedStart) break;
  } while (q != p);
  return out;
}

}  // namespace

GeomPoint normalizedOrZero(const GeomPoint& v) {
  const double len = length(v);
  if (!(len > kDirectionEpsilon)) return {0, 0};
  return {v.x / len, v.y / len};
}

// ---- Offsetting one segment ----

TightIntervals findTightIntervals(const CubicBezier& s, double d) {
  const double cand[2] = {0.0, 1.0};
  struct Candidate {
    bool tight = false;
    double lo = 0, hi = 0;
  } c[2];
  for (int j = 0; j < 2; ++j) {
    if ((j == 0 && s.p0 == s.p1) || (j == 1 && s.p2 == s.p3)) continue;
    const double k = s.curvatureAt(cand[j]);
    if (signOfValue(k) != signOfValue(d) || std::fabs(k) <= std::fabs(1 / d)) continue;
    c[j].tight = true;
    c[j].lo = j == 0 ? cand[0] : s.parameterOfCurvature(cand[0], cand[1], 1 / d);
    c[j].hi = j == 1 ? cand[1] : s.parameterOfCurvature(cand[0], cand[1], 1 / d);
  }
  TightIntervals r;
  for (int j = 0; j < 2; ++j) {
    if (!c[j].tight) {
      if (r.parameters.empty() || r.parameters.back() < cand[j]) {
        r.parameters.push_back(cand[j]);
        r.kinds.push_back(1);
      }
      continue;
    }
    const double lo = std::clamp(c[j].lo, 0.0, 1.0), hi = std::clamp(c[j].hi, 0.0, 1.0);
    while (!r.parameters.empty() && r.parameters.back() >= lo) {
      r.parameters.pop_back();
      r.kinds.pop_back();
    }
    if (r.kinds.empty() || r.kinds.back() != 2) {
      r.parameters.push_back(lo);
      r.kinds.push_back(2);
    }
    r.parameters.push_back(hi);
    r.kinds.push_back(1);
  }
  return r;
}

CubicBezier offsetSegmentMidpointFit(const CubicBezier& s, double d) {
  const GeomPoint t0 = tangentAt(s, 0), t1 = tangentAt(s, 1), tm = tangentAt(s, 0.5);
  const GeomPoint m = s.evaluate(0.5);
  const GeomPoint q0 = s.p0 + d * rot(t0), q3 = s.p3 + d * rot(t1), qm = m + d * rot(tm);
  const double j = 3 * cross(t0, t1);
  if (std::fabs(j) < kTiny) return s.offsetApproximation(d);
  const GeomPoint v = 2 * qm - q0 - q3;
  const double alpha = 4 * cross(v, t1) / j, beta = 4 * cross(v, t0) / j;
  const GeomPoint q1 = length(s.p1 - s.p0) < kTiny ? q0 : q0 + alpha * t0;
  const GeomPoint q2 = length(s.p2 - s.p3) < kTiny ? q3 : q3 - beta * t1;
  return CubicBezier(q0, q1, q2, q3);
}

bool offsetSegmentByEndNormals(const CubicBezier& s, double d, CubicBezier& out) {
  const GeomPoint ns = rot(tangentAt(s, 0)), ne = rot(tangentAt(s, 1));
  const CubicBezier c(s.p0 + d * ns, s.p1 + d * ns, s.p2 + d * ne, s.p3 + d * ne);
  if (!(length(c.p3 - c.p0) >= kOffsetMeetTolerance)) return false;
  out = c;
  return true;
}

namespace {

// A segment can pass the linearity test while its direction turns back: its
// control points go out and return along (nearly) one line. The splitting for
// offsets leaves such a spike whole, and the very tip of a near-cusp becomes
// one when it is smaller than the test's unscaled tolerance. Moving it sideways
// as a whole would put its offset on the wrong side of the tip, and the pieces
// around it would be connected by chords across the tip. On the outer side of
// its turn it is offset like the tip it is: the way out and the way back each
// moved along its own normal, with a round cap of radius |d| about the turning
// point between them. On the inner side (returns false) the plain sideways move
// is kept; the pieces there overlap and the loop removal resolves them.
bool offsetSpikeSegment(const CubicBezier& s, double d, SegmentOffset& r) {
  const GeomPoint t0 = tangentAt(s, 0), t1 = tangentAt(s, 1);
  if (!(std::fabs(d) > 0) || !(dot(t0, t1) < -0.99)) return false;
  const double u = turningParameter(s, t0);
  const GeomPoint x = s.evaluate(u);
  // A segment whose control points lie on the line out to rounding error (a
  // straight handle running past its anchor) goes back along its own way
  // and leans to neither side: both sides are outer and capped. Its turn
  // measure is rounding noise and must not pick a side.
  if (!controlPointsOnLine(s, t0)) {
    const double turn = cross(t0, s.derivativeAt(u));
    if (turn * d > 0) return false;
  }
  const GeomPoint n0 = rot(t0) * d, n1 = rot(t1) * d;
  const GeomPoint from = x + n0, to = x + n1;
  if (u > kTiny) {
    const CubicBezier out = s.subSegment(0, u);
    r.pieces.push_back(CubicBezier(out.p0 + n0, out.p1 + n0, out.p2 + n0, from));
    r.starts.push_back(0);
    r.tight.push_back(0);
  }
  // The cap runs from the first normal to the second through the direction
  // in which the spike points.
  const double e = std::atan2(n0.y, n0.x), h = std::atan2(n1.y, n1.x), via = std::atan2(t0.y, t0.x);
  const double j = e > h ? h + 2 * kPi : h;
  double k = j - e;
  if ((e > via ? via + 2 * kPi : via) > j) k -= 2 * kPi;
  const int n = static_cast<int>(std::ceil(std::fabs(k) * 2 / kPi));
  const double radius = std::fabs(d);
  for (int i = 0; i < n; ++i) {
    CubicBezier arc = makeArcCubic(x.x, x.y, radius, e + i * k / n, e + (i + 1) * k / n);
    if (i == 0) arc.p0 = from;
    if (i == n - 1) arc.p3 = to;
    r.pieces.push_back(arc);
    r.starts.push_back(u);
    r.tight.push_back(0);
  }
  if (1 - u > kTiny) {
    const CubicBezier back = s.subSegment(u, 1);
    r.pieces.push_back(CubicBezier(to, back.p1 + n1, back.p2 + n1, back.p3 + n1));
    r.starts.push_back(u);
    r.tight.push_back(0);
  }
  r.starts.push_back(1.0);
  return true;
}

}  // namespace

namespace {
// Appends the offset of the regular interval [u0, u1] of s: one fitted piece
// when its quarter points lie at the distance within kOffsetFitTolerance of
// it, else the offsets of the two halves. Near a cusp the direction of a
// gently turning piece still changes fast at one end, and one cubic cannot
// follow its offset there.
void appendRegularOffset(const CubicBezier& s, double u0, double u1, double d, int depth,
                         SegmentOffset& r) {
  const CubicBezier sub = s.subSegment(u0, u1);
  const CubicBezier piece =
      sub.isLinear() ? sub.offsetApproximation(d) : offsetSegmentMidpointFit(sub, d);
  if (depth < kOffsetFitMaxDepth && !sub.isLinear()) {
    const double limit = kOffsetFitTolerance * std::fabs(d);
    for (double q : {0.25, 0.75}) {
      if (std::fabs(sub.distanceTo(piece.pointAt(q)) - std::fabs(d)) > limit) {
        const double mid = (u0 + u1) / 2;
        appendRegularOffset(s, u0, mid, d, depth + 1, r);
        appendRegularOffset(s, mid, u1, d, depth + 1, r);
        return;
      }
    }
  }
  r.pieces.push_back(piece);
  r.tight.push_back(0);
  r.starts.push_back(u0);
}
}  // namespace

SegmentOffset offsetSegment(const CubicBezier& s, double d) {
  SegmentOffset r;
  if (s.isLinear() || isCollinearReversal(s)) {
    if (offsetSpikeSegment(s, d, r)) return r;
    const GeomPoint n = rot(tangentAt(s, 0.5)) * d;
    r.pieces.push_back(CubicBezier(s.p0 + n, s.p1 + n, s.p2 + n, s.p3 + n));
    r.starts = {0.0, 1.0};
    r.tight.push_back(0);
    return r;
  }
  const TightIntervals ti = findTightIntervals(s, d);
  for (std::size_t i = 0; i + 1 < ti.parameters.size(); ++i) {
    const double u0 = ti.parameters[i], u1 = ti.parameters[i + 1];
    if (std::fabs(u0 - u1) < kTiny) continue;
    const CubicBezier sub = s.subSegment(u0, u1);
    if (ti.kinds[i] == 1) {
      appendRegularOffset(s, u0, u1, d, 0, r);
    } else {
      CubicBezier piece;
      if (!offsetSegmentByEndNormals(sub, d, piece)) continue;
      r.pieces.push_back(piece);
      r.tight.push_back(1);
      r.starts.push_back(u0);
    }
  }
  r.starts.push_back(1.0);
  return r;
}

OffsetPieceRun offsetPiecesOfList(const SegmentList& segments, double d) {
  OffsetPieceRun run;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    SegmentOffsetPieces p = offsetSegmentPieces(segments[i], d);
    for (std::size_t k = 0; k < p.pieces.size(); ++k) {
      run.pieces.push_back(p.pieces[k]);
      run.sources.push_back(p.sources[k]);
      run.tight.push_back(p.tight[k]);
      run.owner.push_back(i);
    }
  }
  return run;
}

SegmentOffsetPieces offsetSegmentPieces(const CubicBezier& s, double d) {
  SegmentOffset o = offsetSegment(s, d);
  SegmentOffsetPieces r;
  r.pieces = std::move(o.pieces);
  r.tight = std::move(o.tight);
  for (std::size_t i = 0; i < r.pieces.size(); ++i)
    r.sources.push_back(s.subSegment(o.starts[i], o.starts[i + 1]));
  return r;
}

void offsetSingleSegment(const CubicBezier& s, double d, SegmentList& pieces,
                         std::vector<std::uint8_t>& flags) {
  pieces.push_back(s.isLinear() ? s.offsetApproximation(d) : offsetSegmentMidpointFit(s, d));
  flags.push_back(0);
}

CubicBezier translateSegmentAlongMidNormal(const CubicBezier& s, double d) {
  const GeomPoint n = rot(s.unitTangentAt(0.5)) * d;
  return CubicBezier(s.p0 + n, s.p1 + n, s.p2 + n, s.p3 + n);
}

// ---- Corners ----

int classifyOffsetCorner(const CubicBezier& in, const CubicBezier& out, const CubicBezier& offIn,
                         const GeomPoint& offOutStart, double d, double tolerance) {
  if (tolerance * tolerance > squaredLength(offIn.p3 - offOutStart)) return cornerMeets;
  GeomPoint a = tangentAt(in, 1), b = tangentAt(out, 0);
  if (dot(a, b) > 0.999) return cornerSmooth;
  if (dot(a, b) < -0.999) {
    a = tangentAt(in, 0.99);
    b = tangentAt(out, 0.01);
  }
  const double c = cross(a, b);
  const int s = std::fabs(c) < kDirectionEpsilon ? 0 : signOfValue(c);
  return s * d > 0 ? cornerInner : cornerOuter;
}

double offsetCornerAngle(const CubicBezier& in, const CubicBezier& out) {
  const double c = -dot(in.unitTangentAt(1), out.unitTangentAt(0));
  if (c >= 1) return 0;
  if (c < -1) return kPi;
  return std::acos(c);
}

double miterLength(double angle, double d) {
  if (std::fabs(angle / 2) < 1e-5) return std::numeric_limits<double>::max();
  return std::fabs(d) / std::sin(angle / 2);
}

bool extendChordsToMeet(CubicBezier& a, CubicBezier& b) {
  GeomPoint x;
  if (!intersectLines(a.p0, a.p3, b.p0, b.p3, &x)) return false;
  a = CubicBezier(a.p0, a.p0, x, x);
  b = CubicBezier(x, x, b.p3, b.p3);
  return true;
}

SegmentList buildRoundJoin(const CubicBezier& in, const CubicBezier& out, CubicBezier& offIn,
                           const GeomPoint& end, double d, double tolerance, GeomPoint ahead) {
  SegmentList arcs;
  if (squaredLength(offIn.p3 - end) <= tolerance * tolerance) {
    offIn.p3 = end;
    return arcs;
  }
  const GeomPoint c = in.p3;
  // At a cusp the pieces meeting there may be what is left of its segments
  // once their tight ends were cut away, down to a point: their directions
  // then say nothing, and the cusp's own direction stands for both.
  const bool cusp = !(ahead == GeomPoint{});
  const GeomPoint a = cusp ? ahead : tangentAt(in, 1), b = cusp ? ahead * -1.0 : tangentAt(out, 0);
  const double e = std::atan2(offIn.p3.y - c.y, offIn.p3.x - c.x);
  const double h = std::atan2(end.y - c.y, end.x - c.x);
  const double mid = std::atan2(d * (a.x + b.x), d * -(a.y + b.y));
  const double j = e > h ? h + 2 * kPi : h;
  const double midUnwrapped = e > mid ? mid + 2 * kPi : mid;
  double k = j - e;
  if (midUnwrapped > j) k -= 2 * kPi;
  // An offset end that does not lie on the corner's own normal (the piece was
  // moved along another one) can put the middle direction outside the short
  // way round. The sweep is then taken the short way, which means turning the
  // other way: shortening it in the same direction would end the arc away
  // from the end point and leave a chord to it.
  if (std::fabs(k) > kPi) k -= k > 0 ? 2 * kPi : -2 * kPi;
  // At a reversal the two normals are (nearly) opposite and their middle
  // direction means nothing. The outside of such a turn is straight ahead,
  // beyond the corner, whichever way the path leans on its way back: the cap
  // passes through the incoming direction a, which lies clockwise from a
  // left-hand offset (d > 0) and counter-clockwise from a right-hand one.
  if (dot(a, b) < -0.9999) {
    double hh = h;
    if (d > 0)
      while (hh > e) hh -= 2 * kPi;
    else
      while (e > hh) hh += 2 * kPi;
    k = hh - e;
  }
  if (!std::isfinite(k)) return arcs;
  const int n = static_cast<int>(std::ceil(std::fabs(k) * 2 / kPi));
  const double r = std::fabs(d);
  for (int i = 0; i < n; ++i)
    arcs.push_back(makeArcCubic(c.x, c.y, r, e + i * k / n, e + (i + 1) * k / n));
  if (!arcs.empty()) {
    arcs.front().p0 = offIn.p3;
    arcs.back().p3 = end;
  }
  return arcs;
}

namespace {

// A handle shorter than this fraction of its segment's control polygon is
// retracted: splitting a segment whose handle was retracted at a cusp leaves
// it a rounding error long, pointing anywhere.
constexpr double kRetractedHandle = 1e-9;

// The directions in which a segment leaves its start and reaches its end, from
// its control points: the first (or last) of its handles that is not retracted.
// At a cusp split off with its handles retracted the derivative vanishes there,
// and a tangent read from it is rounding noise.
GeomPoint startDirection(const CubicBezier& s) {
  const double small = kRetractedHandle * s.controlPolygonLength();
  if (length(s.p1 - s.p0) > small) return normalizedOrZero(s.p1 - s.p0);
  if (length(s.p2 - s.p0) > small) return normalizedOrZero(s.p2 - s.p0);
  return normalizedOrZero(s.p3 - s.p0);
}

GeomPoint endDirection(const CubicBezier& s) {
  const double small = kRetractedHandle * s.controlPolygonLength();
  if (length(s.p3 - s.p2) > small) return normalizedOrZero(s.p3 - s.p2);
  if (length(s.p3 - s.p1) > small) return normalizedOrZero(s.p3 - s.p1);
  return normalizedOrZero(s.p3 - s.p0);
}

}  // namespace

GeomPoint cuspAhead(const CubicBezier& in, const CubicBezier& out) {
  const GeomPoint a = tangentAt(in, 1);
  if (dot(a, tangentAt(out, 0)) < -0.9999) return a;
  // The tangents miss a cusp whose retracted handles rounding left a hair long.
  const GeomPoint e = endDirection(in);
  return dot(e, startDirection(out)) < -0.9999 ? e : GeomPoint{};
}

SegmentList buildCornerJoin(const CubicBezier& in, const CubicBezier& out, CubicBezier& offIn,
                            CubicBezier& offOut, double d, double tolerance, OffsetJoin joinCode,
                            double miterLimit, GeomPoint ahead) {
  const GeomPoint c = in.p3, g = offIn.p3, h = offOut.p0;
  // The offsetting's own corner join lies outside the public join values.
  if (joinCode == joinCornerPoint) return {straight(g, c), straight(c, h)};
  switch (joinCode) {
    case OffsetJoin::round: return buildRoundJoin(in, out, offIn, h, d, tolerance, ahead);
    case OffsetJoin::bevel: return {straight(g, h)};
    case OffsetJoin::miter: {
      // At a reversal (a cusp) the miter runs off to infinity and its bevel
      // would pass through the corner itself, leaving no band around the
      // tip. The corner ends square instead, |d| beyond it: the two offset
      // ends run on along the incoming direction and are joined across,
      // which covers all that the round join covers.
      if (ahead == GeomPoint{}) ahead = cuspAhead(in, out);
      if (!(ahead == GeomPoint{})) {
        const GeomPoint reach = ahead * std::fabs(d);
        return {straight(g, g + reach), straight(g + reach, h + reach), straight(h + reach, h)};
      }
      const double m = miterLength(offsetCornerAngle(in, out), d);
      if (m > std::fabs(d) * miterLimit) return {straight(g, h)};
      const bool inStraight = offIn.isNearlyStraight(), outStraight = offOut.isNearlyStraight();
      if (inStraight && outStraight) {
        GeomPoint x;
        // Parallel chords cannot be extended to meet: bevel instead.
        if (!intersectLines(offIn.p0, offIn.p3, offOut.p0, offOut.p3, &x)) return {straight(g, h)};
        offIn = CubicBezier(offIn.p0, offIn.p0, x, x);
        offOut = CubicBezier(x, x, offOut.p3, offOut.p3);
        return {};
      }
      const GeomPoint u = tangentAt(offIn, 1), v = tangentAt(offOut, 0);
      GeomPoint x;
      if (!intersectLines(g, g + u, h, h - v, &x))
        return buildRoundJoin(in, out, offIn, h, d, tolerance);
      SegmentList j;
      if (inStraight) {
        offIn.p2 = x;
        offIn.p3 = x;
      } else {
        j.push_back(straight(g, x));
      }
      if (outStraight) {
        offOut.p0 = x;
        offOut.p1 = x;
      } else {
        j.push_back(straight(x, h));
      }
      return j;
    }
    default: return {};
  }
}

// ---- Marked runs ----

SegmentList replaceMarkedRunsByLines(const OffsetRingNode* start) {
  return walkMarkedRuns(
      start, [](const OffsetRingNode* n) { return n->mark != 0; },
      [](const OffsetRingNode* first, const OffsetRingNode* after, SegmentList& out) {
        out.push_back(
            straight(first->segment.evaluate(first->t0), after->segment.evaluate(after->t0)));
      });
}

}  // namespace qxgeom
