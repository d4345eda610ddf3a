#include "qxgeom/BezierClip.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "BezierClip_p.h"
#include "qxgeom/Tolerances.h"
#include "qxgeom/TwoLanes.h"

namespace qxgeom {

namespace {
constexpr double kConverged = 1.1920929521291868e-10;
// Parameters closer than this on both segments are one crossing to the
// rounding-miss check below (a crossing found converged in a neighbouring
// piece is not reported again from a piece's end).
constexpr double kNearMissSpan = 1e-7;
// The least sine of the crossing angle for that check.
constexpr double kNearMissAngle = 1e-3;
// A clip that keeps more than this fraction of a piece against the chord's
// fat line tries the perpendicular one too; one that keeps less than
// kClipKeeps cuts the piece; when both pieces keep more than kClipSplits the
// wider one is split in two instead.
constexpr double kClipTriesPerpendicular = 0.85;
constexpr double kClipKeeps = 0.92;
constexpr double kClipSplits = 0.8;
// Segments sharing an end are searched from this far inside it: the shared
// end is recorded as it is.
constexpr double kSharedEndMargin = 1e-5;

// The part [lo, hi] of a piece, its curvature kept however short its handles:
// subSegment straightens a piece whose handles are shorter than an absolute
// length when the part reaches an end, and a piece of the search is often
// that short while still bending by more than the other piece's fat line is
// wide (a shallow crossing then lies off the straightened piece and is lost).
// Otherwise the same splits as subSegment; a piece whose handles lie on its
// ends stays straight.
CubicBezier partOfPiece(const CubicBezier& piece, double lo, double hi) {
  if (lo != 0 && hi != 1) return piece.subSegment(lo, hi);
  if (1 - lo < 1e-8) return piece.subSegment(lo, hi);
  if (lo == 0 && hi == 1) return piece;
  CubicBezier r = lo == 0 ? piece.splitInTwo(hi).first : piece.splitInTwo(lo).second;
  if (piece.p1 == piece.p0 && piece.p2 == piece.p3) {
    r.p1 = r.p0;
    r.p2 = r.p3;
  }
  return r;
}

// Clips `piece` (interval [s0, s1] of its segment) against the fat lines of
// `other`. Returns false when the piece misses the other segment's band.
bool clipPiece(CubicBezier& piece, double& s0, double& s1, double& w, double& ratio,
               const CubicBezier& other) {
  double lo, hi;
  piece.fatLineClipRange(other.chordFatLine(), lo, hi);
  if (lo < 0) return false;
  ratio = hi - lo;
  if (ratio > kClipTriesPerpendicular) {
    double lo2, hi2;
    piece.fatLineClipRange(other.perpendicularFatLine(), lo2, hi2);
    if (lo2 < 0) return false;
    if (hi2 - lo2 < ratio) {
      lo = lo2;
      hi = hi2;
      ratio = hi2 - lo2;
    }
  }
  if (ratio < kClipKeeps) {
    if (lo != 0 && hi != 1 && !(lo > hi) && !(1 - lo < 1e-8)) cutToInnerPart(piece, lo, hi);
    else piece = partOfPiece(piece, lo, hi);
    double n0 = s0 + lo * w, n1 = s0 + hi * w;
    s0 = n0;
    s1 = n1;
    w = s1 - s0;
  }
  return true;
}
// A piece whose control points all lie within a few units in the last place
// of its start: its chord direction is rounding noise, so its fat lines say
// nothing about where the other piece may meet it.
bool collapsedPiece(const CubicBezier& s) {
  const double tol = 64 * DBL_EPSILON * std::max({1.0, std::fabs(s.p0.x), std::fabs(s.p0.y)});
  for (const GeomPoint* q : {&s.p1, &s.p2, &s.p3})
    if (std::fabs(q->x - s.p0.x) > tol || std::fabs(q->y - s.p0.y) > tol) return false;
  return true;
}

}  // namespace

namespace {
// Whether the place (pa, pb) lies on the stretch of a shallow crossing
// already recorded as pair k: between the two places the segments stay
// within the on-piece distance of each other. Such places are the ends of
// discarded pieces along that stretch; recording each would fill the block
// before the other crossings are found.
bool onOneShallowStretch(const CurveCrossingBlock& block, int k, double pa, double pb) {
  // Where the segments are compared between the two places.
  constexpr double kBetween[] = {0, 0.25, 0.5, 0.75, 1};
  // Stretches longer than this (in parameter) are not taken for one crossing.
  constexpr double kLongestStretch = 0.01;
  const double qa = block.parametersA[k], qb = block.parametersB[k];
  if (!(std::fabs(qa - pa) < kLongestStretch && std::fabs(qb - pb) < kLongestStretch)) return false;
  for (double f : kBetween) {
    const GeomPoint x = block.segmentA.evaluate(qa + (pa - qa) * f);
    if (!(length(x - block.segmentB.evaluate(qb + (pb - qb) * f)) <=
          kOnPieceDistance * onPieceScale(x)))
      return false;
  }
  return true;
}
}  // namespace

bool locatePointOnPiece(const CubicBezier& piece, const GeomPoint& x, double& u) {
  const GeomPoint chord = piece.p3 - piece.p0;
  const double cc = dot(chord, chord);
  double t = cc > 0 ? std::clamp(dot(x - piece.p0, chord) / cc, 0.0, 1.0) : 0.5;
  // What the steps share: the differences of the de Casteljau mix's first
  // level and the power-form terms of the derivative. Both coordinates go
  // in one register: per half the same operations, in the same order, as
  // evaluate() and derivativeAt() make on one coordinate.
  const TwoLanes p0 = {piece.p0.x, piece.p0.y}, p1 = {piece.p1.x, piece.p1.y};
  const TwoLanes p2 = {piece.p2.x, piece.p2.y}, p3 = {piece.p3.x, piece.p3.y};
  const TwoLanes at = {x.x, x.y};
  const TwoLanes e01 = p1 - p0, e12 = p2 - p1, e23 = p3 - p2;
  const TwoLanes d3 = 3 * e01, a6 = 6 * (p2 - 2 * p1 + p0), c3 = 3 * (p3 - 3 * p2 + 3 * p1 - p0);
  for (int k = 0; k < 16; ++k) {
    const TwoLanes q01 = p0 + e01 * t, q12 = p1 + e12 * t, q23 = p2 + e23 * t;
    const TwoLanes r0 = q01 + (q12 - q01) * t, r1 = q12 + (q23 - q12) * t;
    const TwoLanes d = (r0 + (r1 - r0) * t) - at;
    const TwoLanes d1 = (c3 * t + a6) * t + d3;
    const TwoLanes sq = d1 * d1, dd1 = d * d1;
    const double den = sq[0] + sq[1];
    if (!(den > 0)) break;
    const double next = std::clamp(t - (dd1[0] + dd1[1]) / den, 0.0, 1.0);
    if (next == t) break;
    t = next;
  }
  u = t;
  return length(piece.evaluate(t) - x) <= kOnPieceDistance * onPieceScale(x);
}

bool pointClearlyOffPiece(const CubicBezier& piece, const GeomPoint& x) {
  // Every point of the piece lies in its control box and in the band of its
  // chord's fat line, up to a few units in the last place of its
  // coordinates; the margin is twice the distance allowed on the piece plus
  // a millionth of a millionth of the coordinates' size.
  const auto b = piece.controlBounds();  // min x, max x, max y, min y
  const double reach =
      std::max({std::fabs(b[0]), std::fabs(b[1]), std::fabs(b[2]), std::fabs(b[3])});
  const double gap = 2 * kOnPieceDistance * onPieceScale(x) + 1e-12 * reach;
  if (b[0] - x.x > gap || x.x - b[1] > gap || b[3] - x.y > gap || x.y - b[2] > gap) return true;
  const FatLine f = piece.chordFatLine();
  const double d = f.normalX * x.x + f.normalY * x.y + f.offset;
  return f.minDistance - d > gap || d - f.maxDistance > gap;
}

namespace {

bool parameterOfPoint(const CubicBezier& piece, const GeomPoint& x, double& u) {
  if (pointClearlyOffPiece(piece, x)) {
    u = 0;
    return false;
  }
  return locatePointOnPiece(piece, x, u);
}
// Whether every control point of a lies within `gap` of the matching one of b
// (in b's order or reversed): each point of a then lies within gap of the
// point of b at the same (or the mirrored) parameter, and the other way round.
bool controlPointsWithin(const CubicBezier& a, const CubicBezier& b, double gap) {
  auto near = [gap](const GeomPoint& p, const GeomPoint& q) {
    return std::fabs(p.x - q.x) <= gap && std::fabs(p.y - q.y) <= gap && length(p - q) <= gap;
  };
  return (near(a.p0, b.p0) && near(a.p1, b.p1) && near(a.p2, b.p2) && near(a.p3, b.p3)) ||
         (near(a.p0, b.p3) && near(a.p1, b.p2) && near(a.p2, b.p1) && near(a.p3, b.p0));
}
}  // namespace

void bezierClipIntersect(const CubicBezier& a, const CubicBezier& b, CurveCrossingBlock& block) {
  block.pairCount = 0;
  block.convergedA = 0;
  block.convergedB = 0;
  block.calls = 0;
  block.segmentA = a;
  block.segmentB = b;
  // Both control boxes made once, for the apart test and the pair's extent.
  const auto ba = a.controlBounds(), bb = b.controlBounds();  // min x, max x, max y, min y
  if (ba[0] > bb[1] || bb[0] > ba[1] || ba[3] > bb[2] || bb[3] > ba[2]) return;
  if (a == b || a == b.reversed() || a.isPoint() || b.isPoint()) return;
  bool startShared = false, endShared = false;
  if (a.p3 == b.p0 || a.p3 == b.p3) {
    block.parametersA[0] = 1;
    block.parametersB[0] = a.p3 == b.p3 ? 1 : 0;
    block.pairCount = block.convergedA = block.convergedB = 1;
    endShared = true;
  }
  if (a.p0 == b.p0 || a.p0 == b.p3) {
    block.parametersA[block.pairCount] = 0;
    block.parametersB[block.pairCount] = a.p0 == b.p0 ? 0 : 1;
    ++block.pairCount;
    ++block.convergedA;
    ++block.convergedB;
    startShared = true;
  }
  double a0 = 0, a1 = 1;
  if (startShared && endShared) {
    a0 = kSharedEndMargin;
    a1 = 1 - kSharedEndMargin;
  } else if (startShared) {
    a0 = kSharedEndMargin;
  } else if (endShared) {
    a1 = 1 - kSharedEndMargin;
  }
  // Segments that run within the crossing gap of each other all along are
  // one curve to this search, as equal ones are: every point of either is
  // as near the other as the two points of an accepted crossing may be, so
  // they have no separate crossing to report. Recognised by their control
  // points before the clipping, which cannot shrink such pieces and splits
  // them down to its call limit.
  const double extent = std::max({ba[1] - ba[0], ba[2] - ba[3], bb[1] - bb[0], bb[2] - bb[3]});
  if (controlPointsWithin(a, b, kCrossingGap * extent)) return;
  CubicBezier piece = (a0 == 0 && a1 == 1) ? a : a.subSegment(a0, a1);
  bezierClipRecurse(piece, a0, a1, b, 0, 1, 64, block);
}

void bezierClipRecurse(CubicBezier p, double a0, double a1, CubicBezier q, double b0, double b1,
                       int depth, CurveCrossingBlock& block) {
  if (block.convergedA == kMaxCurveCrossings || block.convergedB == kMaxCurveCrossings) return;
  if (++block.calls > kMaxCurveClipCalls) return;
  double wA = a1 - a0, wB = b1 - b0;
  double rA = 1, rB = 1;
  bool doneA = false, doneB = false;
  if (wA < kConverged) {
    doneA = true;
    ++block.convergedA;
    rA = 1;
  }
  if (wB < kConverged) {
    doneB = true;
    ++block.convergedB;
    rB = 1;
  }
  // A piece that converged by shrinking below the resolution of its
  // coordinates is a point: the other piece is settled by where it passes
  // that point, not by the point's meaningless fat lines.
  auto settle = [&](const CubicBezier& point, const CubicBezier& other, double o0, double ow,
                    bool pointIsA) {
    double u;
    if (!parameterOfPoint(other, point.p0, u)) return;
    if (pointIsA) ++block.convergedB;
    else ++block.convergedA;
    if (block.pairCount < kMaxCurveCrossings) {
      block.parametersA[block.pairCount] = pointIsA ? (a0 + a1) / 2 : o0 + u * ow;
      block.parametersB[block.pairCount] = pointIsA ? o0 + u * ow : (b0 + b1) / 2;
      ++block.pairCount;
    }
  };
  // A clip that leaves nothing of a piece can be a rounding miss: a crossing
  // at the very end of the other piece lies on the edge of its fat line, and
  // an earlier clip may have cut this piece just past it. An end of the
  // discarded piece that lies on the other piece is that crossing.
  auto endOnOther = [&](const CubicBezier& piece, double s0, double s1, const CubicBezier& other,
                        double o0, double ow, bool pieceIsA) {
    for (int e = 0; e < 2; ++e) {
      double u;
      if (!parameterOfPoint(other, e == 0 ? piece.p0 : piece.p3, u)) continue;
      const double s = e == 0 ? s0 : s1, o = o0 + u * ow;
      const double pa = pieceIsA ? s : o, pb = pieceIsA ? o : s;
      // Only where the two cross at an angle: a tangential touch is the
      // near-touch search's to place.
      const GeomPoint da = block.segmentA.derivativeAt(pa), db = block.segmentB.derivativeAt(pb);
      if (!(std::fabs(cross(da, db)) > kNearMissAngle * length(da) * length(db))) continue;
      bool known = false;
      for (int k = 0; k < block.pairCount && !known; ++k)
        known = (std::fabs(block.parametersA[k] - pa) < kNearMissSpan &&
                 std::fabs(block.parametersB[k] - pb) < kNearMissSpan) ||
                onOneShallowStretch(block, k, pa, pb);
      if (known || block.pairCount >= kMaxCurveCrossings) return;
      ++block.convergedA;
      ++block.convergedB;
      block.parametersA[block.pairCount] = pa;
      block.parametersB[block.pairCount] = pb;
      ++block.pairCount;
      return;
    }
  };
  // One clip of the piece of A (sideA) or of B against the other; false when
  // this branch of the search ends.
  auto clipSide = [&](bool sideA) {
    CubicBezier& piece = sideA ? p : q;
    const CubicBezier& other = sideA ? q : p;
    double &s0 = sideA ? a0 : b0, &s1 = sideA ? a1 : b1, &w = sideA ? wA : wB;
    double& r = sideA ? rA : rB;
    bool& done = sideA ? doneA : doneB;
    const bool otherDone = sideA ? doneB : doneA;
    if (!done && otherDone && collapsedPiece(other)) {
      settle(other, piece, s0, w, !sideA);
      return false;
    }
    if (!done) {
      if (!clipPiece(piece, s0, s1, w, r, other)) {
        endOnOther(piece, s0, s1, other, sideA ? b0 : a0, sideA ? wB : wA, sideA);
        return false;
      }
      if (w < kConverged) {
        done = true;
        ++(sideA ? block.convergedA : block.convergedB);
        r = 1;
      }
    }
    return true;
  };
  for (int iter = 0; iter < 50; ++iter) {
    if (!clipSide(true) || !clipSide(false)) return;
    if (doneA && doneB) {
      if (block.pairCount < kMaxCurveCrossings) {
        block.parametersA[block.pairCount] = (a0 + a1) / 2;
        block.parametersB[block.pairCount] = (b0 + b1) / 2;
        ++block.pairCount;
      }
      return;
    }
    if (rA > kClipSplits && rB > kClipSplits && depth > 0) {
      bool splitQ = doneA || (!doneB && wB > wA);
      if (splitQ) {
        if (doneA) --block.convergedA;
        double s = (b0 == 0 && b1 == 1) ? 0.51 : 0.5;
        auto [h0, h1] = q.splitInTwo(s);
        double mid = b0 + s * wB;
        bezierClipRecurse(p, a0, a1, h0, b0, mid, depth - 1, block);
        bezierClipRecurse(p, a0, a1, h1, mid, b0 + wB, depth - 1, block);
      } else {
        if (doneB) --block.convergedB;
        double s = (a0 == 0 && a1 == 1) ? 0.51 : 0.5;
        auto [h0, h1] = p.splitInTwo(s);
        double mid = a0 + s * wA;
        bezierClipRecurse(h0, a0, mid, q, b0, b1, depth - 1, block);
        bezierClipRecurse(h1, mid, a0 + wA, q, b0, b1, depth - 1, block);
      }
      return;
    }
  }
}

}  // namespace qxgeom
