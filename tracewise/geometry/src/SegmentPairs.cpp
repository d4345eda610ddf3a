// Crossings, common tangents and common normals of two segments.
#include "tracewise/geometry/SegmentPairs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "qxgeom/CommonNormals.h"
#include "qxgeom/Plane.h"

namespace twgeom {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr int kDepth = 64;
constexpr int kClipsPerLevel = 50;

// ---- crossings ----
// A piece narrower than this (in parameter) holds one crossing.
constexpr double kCrossingRange = 1e-6;
// The margin left at a shared end, which is reported as a crossing of its own.
constexpr double kSharedEndMargin = 1e-5;
// Clips keeping more than this share also try the perpendicular fat line.
constexpr double kSecondFatLineShare = 0.85;
// Clips keeping less than this share cut the piece; both above the split share split.
constexpr double kCutShare = 0.92;
constexpr double kSplitShare = 0.8;
// A symmetric touch at the middle would be split exactly at it: the first split of a
// whole segment is off-centre.
constexpr double kFirstSplit = 0.51;
// Nearly coincident segments keep the clips from shrinking anything, and the
// subdivision would run through a tree of up to 2^64 piece pairs: a search makes at
// most this many clips: a shifted copy 1e-4 away still gets its crossings, and no
// pair of distinct curves of the tests or benchmarks comes near it.
constexpr int kMaxCrossingClips = 16384;
// A crossing this close in parameter and point to the last one is the same crossing.
constexpr double kSameCrossingParameter = 5e-5;
constexpr double kSameCrossingPoint = 0.001;
// The rounding of the splits that cut a converged piece, far below its size.
constexpr double kPieceBoxSlack = 1e-9;

// ---- common tangents ----
constexpr int kNewtonSteps = 100;
constexpr double kTangentResidual = 1e-5;
constexpr double kSingularJacobian = 1e-30;
constexpr double kNewtonDamping = 0.9;
constexpr double kStalledCorrection = 1e-80;
constexpr double kSnapToEnd = 1e-6;
// Tangent points closer than this are one point: no line through them.
constexpr double kTangentPointsApart = 0.004;
constexpr double kParallelTangents = 0.001;
constexpr double kChordAlongTangent = 0.002;

// ---- common normals ----
constexpr double kNormalRange = 1e-5;
constexpr double kNormalCutShare = 0.92;
constexpr double kNormalSplitThreshold = 0.7;
constexpr double kNormalSplitStop = 1e-6;
// A piece whose ends lie this close (squared) is a point.
constexpr double kTinyPieceSquared = 1e-6;
// Derivatives slower than these give normals too unsteady to root on.
constexpr double kSlowDerivativeSquared = 0.0025;
constexpr double kSlowDerivative = 0.05;
// End pairs count within this angle of perpendicular (or of parallel, when the ends meet).
constexpr double kEndPairAngle = 3e-5;
// The bounds of the landed touch test (touchesAt): points this close touch, derivatives
// this slow carry no direction.
constexpr double kTouchDistance = 0.5;
constexpr double kSlowTouchDerivative = 0.1;
// Pieces converging side by side around a cusp or a near-coincident stretch report one
// normal many times; entries this close in both parameters are one.
constexpr double kSameNormalParameter = 1e-4;
// Near a cusp the parameters of one normal spread while its points stay: entries whose
// two points both lie this close are one as well.
constexpr double kSameNormalPoint = 1e-3;
// A chord within a tenth of a degree of both normals is a common normal: converged
// pieces (1e-5 of a parameter) keep true normals inside it, and the band of chords that
// the undefined normal at a cusp lets through stays narrow (half a degree, touchesAt's
// bound, filled the 25 entries with one cusp's chords; 0.05 degree rejected true normals
// on seeded pairs).
constexpr double kPerpendicularCosine = 0.0017453283658983088;  // sin(0.1 degree)

double foldAngle(double d) {
  d = std::fabs(d);
  while (d > 2 * kPi) d -= 2 * kPi;
  return d > kPi ? 2 * kPi - d : d;
}

bool boxesApart(const CubicBezier& a, const CubicBezier& b, double slack = 0) {
  const auto ba = a.controlBounds(), bb = b.controlBounds();  // min x, max x, max y, min y
  return ba[1] + slack < bb[0] || ba[0] > bb[1] + slack || ba[3] > bb[2] + slack ||
         bb[3] > ba[2] + slack;
}
}  // namespace

// ------------------------------------------------------------------ crossings

void intersectWith(const CubicBezier& a, const CubicBezier& b, bool stopAtFirst,
                   GeometryContext& context) {
  SegmentIntersectionResults& r = context.intersections;
  r.count = r.countFirst = r.countSecond = 0;
  r.lastParameter = 2.0;
  context.crossingClipsLeft = kMaxCrossingClips;
  if (boxesApart(a, b)) return;
  if (a == b || a.isPoint() || b.isPoint()) return;
  bool endShared = false;
  if (a.p3 == b.p0 || a.p3 == b.p3) {
    r.parametersFirst[0] = 1;
    r.parametersSecond[0] = a.p3 == b.p3 ? 1 : 0;
    r.points[0] = a.p3;
    r.count = r.countFirst = r.countSecond = 1;
    r.lastParameter = 1 - kSharedEndMargin;
    r.lastPoint = a.pointAt(1 - kSharedEndMargin);
    endShared = true;
  }
  const double end = endShared ? 1 - kSharedEndMargin : 1;
  if (a.p0 == b.p0 || a.p0 == b.p3) {
    const int i = r.count;
    r.parametersFirst[i] = 0;
    r.parametersSecond[i] = a.p0 == b.p0 ? 0 : 1;
    r.points[i] = a.p0;
    ++r.count, ++r.countFirst, ++r.countSecond;
    r.lastParameter = kSharedEndMargin;
    r.lastPoint = a.pointAt(kSharedEndMargin);
    CubicBezier piece = a;
    if (endShared) piece = piece.splitAt(end).first;
    piece = piece.splitAt(kSharedEndMargin / end).second;
    intersectPieces(piece, kSharedEndMargin, end, b, 0, 1, kDepth, stopAtFirst, context);
    return;
  }
  const CubicBezier piece = endShared ? a.splitAt(end).first : a;
  intersectPieces(piece, 0, end, b, 0, 1, kDepth, stopAtFirst, context);
}

void intersectPieces(const CubicBezier& pieceA, double a0, double a1, const CubicBezier& pieceB,
                     double b0, double b1, int depth, bool stopAtFirst, GeometryContext& context) {
  SegmentIntersectionResults& r = context.intersections;
  if (r.countFirst >= kMaxSegmentCrossings || r.countSecond >= kMaxSegmentCrossings) return;
  if (stopAtFirst && r.count > 0) return;
  CubicBezier pa = pieceA, pb = pieceB;
  bool aDone = a1 - a0 < kCrossingRange, bDone = b1 - b0 < kCrossingRange;
  if (aDone) ++r.countFirst;
  if (bDone) ++r.countSecond;
  // One clip of `piece` against `other`'s fat lines; false when they miss.
  auto clip = [&context](CubicBezier& piece, double& lo, double& hi, const CubicBezier& other,
                         double& kept) {
    if (--context.crossingClipsLeft < 0) return false;
    double u, v;
    piece.fatLineClipRange(other.fatLine(), u, v);
    if (u < 0) return false;
    if (v - u > kSecondFatLineShare) {
      double u2, v2;
      piece.fatLineClipRange(other.perpendicularFatLine(), u2, v2);
      if (u2 < 0) return false;
      if (v2 - u2 < v - u) u = u2, v = v2;
    }
    kept = v - u;
    if (kept < kCutShare) {
      piece = piece.subSegmentBySplits(u, v);
      const double len = hi - lo;
      hi = lo + v * len;
      lo = lo + u * len;
    }
    return true;
  };
  for (int i = 0; i < kClipsPerLevel; ++i) {
    double keptA = 1, keptB = 1;
    if (!aDone) {
      if (!clip(pa, a0, a1, pb, keptA)) return;
      if (a1 - a0 < kCrossingRange) aDone = true, ++r.countFirst;
    }
    // A converged piece of A is not yet a crossing: it only lies in B's band, which may
    // pass beside B. B is clipped on until it converges too, also when the caller asks
    // only whether the two cross (the first crossing then ends the whole search).
    if (!bDone) {
      if (!clip(pb, b0, b1, pa, keptB)) return;
      if (b1 - b0 < kCrossingRange) bDone = true, ++r.countSecond;
    }
    if (!(aDone && bDone)) {
      if (keptA > kSplitShare && keptB > kSplitShare && depth > 0) {
        const bool splitB = aDone || (!bDone && b1 - b0 > a1 - a0);
        if ((splitB ? b1 - b0 : a1 - a0) < kCrossingRange) return;
        if (splitB && aDone) --r.countFirst;
        if (!splitB && bDone) --r.countSecond;
        CubicBezier& piece = splitB ? pb : pa;
        const double lo = splitB ? b0 : a0, hi = splitB ? b1 : a1;
        const double at = lo == 0 && hi == 1 ? kFirstSplit : 0.5;
        const auto [first, second] = piece.splitAt(at);
        const double mid = lo + at * (hi - lo);
        if (splitB) {
          intersectPieces(pa, a0, a1, first, lo, mid, depth - 1, stopAtFirst, context);
          intersectPieces(pa, a0, a1, second, mid, hi, depth - 1, stopAtFirst, context);
        } else {
          intersectPieces(first, lo, mid, pb, b0, b1, depth - 1, stopAtFirst, context);
          intersectPieces(second, mid, hi, pb, b0, b1, depth - 1, stopAtFirst, context);
        }
        return;
      }
      continue;
    }
    // Fat lines bound a piece across the other's chord only: two nearly coincident
    // segments can converge on pieces that lie apart along their common direction. A
    // crossing lies in both pieces, so pieces whose boxes are apart hold none.
    if (boxesApart(pa, pb, kPieceBoxSlack)) {
      --r.countFirst, --r.countSecond;
      return;
    }
    if (r.count <= kMaxSegmentCrossings - 1) {
      const double ta = (a0 + a1) / 2, tb = (b0 + b1) / 2;
      const GeomPoint at = (pa.p0 + pa.p3) * 0.5;
      const int k = r.count;
      r.parametersFirst[k] = ta;
      r.parametersSecond[k] = tb;
      r.points[k] = at;
      ++r.count;
      if (std::fabs(ta - r.lastParameter) < kSameCrossingParameter &&
          std::fabs(at.x - r.lastPoint.x) < kSameCrossingPoint &&
          std::fabs(at.y - r.lastPoint.y) < kSameCrossingPoint) {
        --r.count, --r.countFirst, --r.countSecond;
      }
      r.lastParameter = ta;
      r.lastPoint = at;
    }
    return;
  }
}

// ------------------------------------------------------------ common tangents

CommonTangentSystem commonTangentSystem(const BezierPolySegment& first,
                                        const BezierPolySegment& second, double a, double b) {
  const GeomPoint pa = first.pointAt(a), da = first.derivativeAt(a),
                  sa = first.secondDerivativeAt(a);
  const GeomPoint pb = second.pointAt(b), db = second.derivativeAt(b),
                  sb = second.secondDerivativeAt(b);
  CommonTangentSystem s;
  s.f1 = (pa.y - pb.y) * da.x - (pa.x - pb.x) * da.y;
  s.f2 = db.x * (pb.y - pa.y) + db.y * (pa.x - pb.x);
  s.j11 = (pa.y - pb.y) * sa.x - (pa.x - pb.x) * sa.y;
  s.j12 = -db.y * da.x + db.x * da.y;
  s.j21 = -db.x * da.y + db.y * da.x;
  s.j22 = sb.x * (pb.y - pa.y) + sb.y * (pa.x - pb.x);
  return s;
}

void commonTangentNewton(const BezierPolySegment& first, const BezierPolySegment& second, double& a,
                         double& b) {
  for (int step = 0; step < kNewtonSteps; ++step) {
    const CommonTangentSystem s = commonTangentSystem(first, second, a, b);
    if (std::fabs(s.f1) < kTangentResidual && std::fabs(s.f2) < kTangentResidual) return;
    const double det = s.j11 * s.j22 - s.j12 * s.j21;
    if (std::fabs(det) < kSingularJacobian) {
      a = 0, b = 0;
      return;
    }
    const double da = (s.j22 * s.f1 - s.j12 * s.f2) / det;
    const double db = (s.j11 * s.f2 - s.j21 * s.f1) / det;
    if (std::fabs(da) < kStalledCorrection && std::fabs(db) < kStalledCorrection) break;
    a -= kNewtonDamping * da;
    b -= kNewtonDamping * db;
  }
  a = -1, b = -1;
}

void commonTangentsWith(const CubicBezier& a, const CubicBezier& b, GeometryContext& context) {
  SegmentPairResults& r = context.pairs;
  r.count = r.countFirst = r.countSecond = 0;
  const BezierPolySegment first = BezierPolySegment::fromCubic(a);
  const BezierPolySegment second = BezierPolySegment::fromCubic(b);
  auto snap = [](double t) {
    if (std::fabs(t) < kSnapToEnd) return 0.0;
    if (std::fabs(t - 1) < kSnapToEnd) return 1.0;
    return t;
  };
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 4; ++j) {
      if (i == 1 && j == 0 && a.p3 == b.p0) continue;
      if (i == 0 && j == 1 && a.p0 == b.p3) continue;
      double ta = i / 4.0, tb = j / 4.0;
      commonTangentNewton(first, second, ta, tb);
      ta = snap(ta), tb = snap(tb);
      if (!(ta >= 0 && ta <= 1 && tb >= 0 && tb <= 1)) continue;
      const GeomPoint pa = first.pointAt(ta), pb = second.pointAt(tb);
      if (!(qxgeom::length(pb - pa) >= kTangentPointsApart)) continue;
      const double alpha = a.tangentAngleAt(ta), beta = b.tangentAngleAt(tb);
      double theta = std::atan2(pb.y - pa.y, pb.x - pa.x);
      if (theta < 0) theta += 2 * kPi;
      const double turn = foldAngle(alpha - beta), chord = foldAngle(alpha - theta);
      if (!(turn <= kParallelTangents || turn >= kPi - kParallelTangents)) continue;
      if (!(chord <= kChordAlongTangent || chord >= kPi - kChordAlongTangent)) continue;
      bool known = false;
      for (int k = 0; k < r.count && !known; ++k)
        known = qxgeom::length(r.pointsFirst[k] - pa) < kTangentPointsApart &&
                qxgeom::length(r.pointsSecond[k] - pb) < kTangentPointsApart;
      if (known || r.count >= kMaxSegmentPairLines) continue;
      r.parametersFirst[r.count] = ta;
      r.parametersSecond[r.count] = tb;
      r.pointsFirst[r.count] = pa;
      r.pointsSecond[r.count] = pb;
      ++r.count;
    }
  }
  r.countFirst = r.countSecond = r.count;
}

// ------------------------------------------------------------- common normals

CubicBezier normalBand(const CubicBezier& p) {
  const auto [r0, r1] = p.tangentIntersectionRatios();
  const GeomPoint c0 = (p.p1 - p.p0) * (3 * r0);
  const GeomPoint c1 = (p.p2 - p.p1) * (2 * r0) + (p.p1 - p.p0) * r1;
  const GeomPoint c2 = (p.p3 - p.p2) * r0 + (p.p2 - p.p1) * (2 * r1);
  const GeomPoint c3 = (p.p3 - p.p2) * (3 * r1);
  return CubicBezier(p.p0 + qxgeom::rot(c0), p.p1 + qxgeom::rot(c1), p.p2 + qxgeom::rot(c2),
                     p.p3 + qxgeom::rot(c3));
}

void clipAgainstNormalBand(const CubicBezier& piece, const CubicBezier& band, double& s,
                           double& e) {
  s = 0, e = 1;
  double upper[6], lower[6];
  const GeomPoint* q[4] = {&band.p0, &band.p1, &band.p2, &band.p3};
  for (int k = 0; k < 4; ++k) {
    const auto c = piece.dotTermCoefficients(*q[k]);
    for (int i = 0; i < 6; ++i) {
      upper[i] = k == 0 ? c[i] : std::max(upper[i], c[i]);
      lower[i] = k == 0 ? c[i] : std::min(lower[i], c[i]);
    }
  }
  auto all = [](const double* v, auto test) {
    for (int i = 0; i < 6; ++i)
      if (!test(v[i])) return false;
    return true;
  };
  auto nonNeg = [](double v) { return v >= 0; };
  auto nonPos = [](double v) { return v <= 0; };
  if ((all(upper, nonNeg) && all(lower, nonNeg)) || (all(upper, nonPos) && all(lower, nonPos))) {
    s = -1;
    return;
  }
  if (all(upper, nonNeg) && all(lower, nonPos)) return;
  auto zeroOf = [](const double* v, int i, int k, double& out) {
    if (v[i] != v[k]) out = i / 5.0 - v[i] * (k - i) / (5 * (v[k] - v[i]));
  };
  // Start: both envelopes on one side of zero there; the nearer one is walked.
  if (!(upper[0] > 0 && lower[0] < 0)) {
    const double* walk = upper[0] < 0 ? upper : (lower[0] > 0 ? lower : nullptr);
    if (walk && walk[0] != 0) {
      int from, to;
      qxgeom::hullCrossingFromStart(walk, from, to);
      zeroOf(walk, from, to, s);
    }
  }
  if (!(upper[5] > 0 && lower[5] < 0)) {
    const double* walk = upper[5] < 0 ? upper : (lower[5] > 0 ? lower : nullptr);
    if (walk && walk[5] != 0) {
      int from, to;
      qxgeom::hullCrossingFromEnd(walk, from, to);
      zeroOf(walk, from, to, e);
    }
  }
}

bool pairResultKnown(double a, double b, GeometryContext& context) {
  SegmentPairResults& r = context.pairs;
  if (!(r.count == r.countFirst && r.count == r.countSecond))
    r.count = r.countFirst = r.countSecond = std::min(r.countFirst, r.countSecond);
  for (int i = 0; i < r.count; ++i)
    if (r.parametersFirst[i] == a && r.parametersSecond[i] == b) return true;
  return false;
}

namespace {
void appendSide(SegmentPairResults& r, bool first, double t, const GeomPoint& p) {
  if (first) {
    r.parametersFirst[r.countFirst] = t;
    r.pointsFirst[r.countFirst] = p;
    ++r.countFirst;
  } else {
    r.parametersSecond[r.countSecond] = t;
    r.pointsSecond[r.countSecond] = p;
    ++r.countSecond;
  }
}

// The piece rotated and moved so that the normal of `whole` at t is the x axis.
CubicBezier alongNormal(const CubicBezier& whole, double t, const CubicBezier& piece) {
  const GeomPoint at = whole.pointAt(t);
  CubicBezier turned = piece;
  GeomPoint target;
  qxgeom::bezierAlignToHorizontal(at, at + qxgeom::rot(whole.derivativeAt(t)), target, turned);
  for (GeomPoint* q : {&turned.p0, &turned.p1, &turned.p2, &turned.p3}) q->y -= at.y;
  return turned;
}

// touchesAt lets a chord pass that lies along either segment's normal; the shortcut
// that roots the other piece on one normal finds any crossing of that normal, so the
// chord must also lie along the other normal. Touches (points closer than half a point)
// and slow derivatives pass as in touchesAt.
bool perpendicularToBoth(const CubicBezier& a, double ta, const CubicBezier& b, double tb) {
  const GeomPoint pa = a.pointAt(ta), pb = b.pointAt(tb);
  const GeomPoint chord = pb - pa;
  const double d = qxgeom::length(chord);
  if (d < kTouchDistance) return true;
  for (const GeomPoint& v : {a.derivativeAt(ta), b.derivativeAt(tb)}) {
    const double speed = qxgeom::length(v);
    if (speed < kSlowTouchDerivative) continue;
    if (std::fabs(qxgeom::dot(chord, v)) > kPerpendicularCosine * d * speed) return false;
  }
  return true;
}

void straightAndCurved(const CubicBezier& line, const CubicBezier& curve, bool lineFirst,
                       GeometryContext& context) {
  SegmentPairResults& r = context.pairs;
  GeomPoint u0, u1;
  farthestControlPoints(line, u0, u1);
  CubicBezier l = line, c = curve;
  GeomPoint rotatedU1;
  qxgeom::bezierAlignToHorizontal(u0, u1, rotatedU1, l);
  qxgeom::bezierAlignToHorizontal(u0, u1, rotatedU1, c);
  double v, w;
  if (!line.handlesRetracted()) {
    axisExtremaParameters(l, context);
    v = std::min(l.p0.x, l.p3.x), w = std::max(l.p0.x, l.p3.x);
    for (int i = 2; i < 4; ++i) {
      const double t = context.axisExtrema[i];
      if (t > 0 && t < 1) {
        const double x = l.pointAt(t).x;
        v = std::min(v, x), w = std::max(w, x);
      }
    }
  } else {
    v = std::min(u0.x, rotatedU1.x), w = std::max(u0.x, rotatedU1.x);
  }
  axisExtremaParameters(c, context);
  const double roots[2] = {context.axisExtrema[0], context.axisExtrema[1]};
  for (double t : roots) {
    if (!(t >= 0 && t <= 1) || r.count >= kMaxSegmentPairLines) continue;
    const double x = c.pointAt(t).x;
    if (!(v <= x && x <= w)) continue;
    const GeomPoint foot = pointOnAlignedLine(u0, u1, x);
    const double lt = parameterAtX(l, x);
    const GeomPoint onCurve = curve.pointAt(t);
    appendSide(r, true, lineFirst ? lt : t, lineFirst ? foot : onCurve);
    appendSide(r, false, lineFirst ? t : lt, lineFirst ? onCurve : foot);
    ++r.count;
  }
}

void piecesAtInflections(const CubicBezier& c, GeometryContext& context, CubicBezier out[3],
                         double range[4], int& n) {
  inflectionParameters(c, context);
  const int k = orderInflectionParameters(context);
  std::vector<double> at(context.inflections, context.inflections + k);
  if (k == 0) at = {0.5};
  std::vector<CubicBezier> pieces;
  splitAtParameters(c, at, pieces);
  n = int(pieces.size());
  for (int i = 0; i < n; ++i) out[i] = pieces[n - 1 - i];  // first piece first
  range[0] = 0;
  for (int i = 0; i < int(at.size()); ++i) range[i + 1] = at[i];
  range[n] = 1;
}
}  // namespace

void commonNormalsWith(const CubicBezier& a, const CubicBezier& b, GeometryContext& context) {
  SegmentPairResults& r = context.pairs;
  r.count = r.countFirst = r.countSecond = 0;
  if (a == b || a.isPoint() || b.isPoint()) return;
  const bool straightA = isStraight(a), straightB = isStraight(b);
  if (straightA && straightB) return;
  if (straightA || straightB) {
    straightAndCurved(straightA ? a : b, straightA ? b : a, straightA, context);
    return;
  }
  CubicBezier piecesA[3], piecesB[3];
  double rangeA[4], rangeB[4];
  int na, nb;
  piecesAtInflections(a, context, piecesA, rangeA, na);
  piecesAtInflections(b, context, piecesB, rangeB, nb);
  for (int i = 0; i < na; ++i)
    for (int j = 0; j < nb; ++j)
      clipCommonNormals(a, b, piecesA[i], rangeA[i], rangeA[i + 1], piecesB[j], rangeB[j],
                        rangeB[j + 1], kDepth, kNormalSplitThreshold, context);
  static constexpr double kEnds[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (const auto& end : kEnds) {
    if (r.countFirst >= kMaxSegmentPairLines || r.countSecond >= kMaxSegmentPairLines) break;
    const double ta = end[0], tb = end[1];
    const GeomPoint pa = ta == 0 ? a.p0 : a.p3, pb = tb == 0 ? b.p0 : b.p3;
    const double alpha = a.tangentAngleAt(ta), beta = b.tangentAngleAt(tb);
    bool counts;
    if (!(pa == pb)) {
      const double chord = std::atan2(pb.y - pa.y, pb.x - pa.x);
      counts = std::fabs(foldAngle(chord - alpha) - kPi / 2) < kEndPairAngle &&
               std::fabs(foldAngle(chord - beta) - kPi / 2) < kEndPairAngle;
    } else {
      const double turn = foldAngle(alpha - beta);
      counts = turn < kEndPairAngle || turn > kPi - kEndPairAngle;
    }
    if (counts && !pairResultKnown(ta, tb, context)) {
      appendSide(r, true, ta, pa);
      appendSide(r, false, tb, pb);
      ++r.count;
    }
  }
}

void clipCommonNormals(const CubicBezier& wholeA, const CubicBezier& wholeB,
                       const CubicBezier& pieceA, double a0, double a1, const CubicBezier& pieceB,
                       double b0, double b1, int depth, double threshold,
                       GeometryContext& context) {
  SegmentPairResults& r = context.pairs;
  if (r.countFirst >= kMaxSegmentPairLines || r.countSecond >= kMaxSegmentPairLines) return;
  // A search given up after its clips leaves the entry of a side that converged alone:
  // dropped on every way out, so that entry i of both sides always belongs to result i.
  struct KeepAligned {
    SegmentPairResults& r;
    ~KeepAligned() { r.countFirst = r.countSecond = r.count; }
  } keepAligned{r};
  CubicBezier pa = pieceA, pb = pieceB;
  bool aDone = false, bDone = false;
  auto mid = [](const CubicBezier& p) { return (p.p0 + p.p3) * 0.5; };
  if (depth < kDepth) {
    if (a1 - a0 < kNormalRange) aDone = true, appendSide(r, true, (a0 + a1) / 2, mid(pa));
    if (b1 - b0 < kNormalRange) bDone = true, appendSide(r, false, (b0 + b1) / 2, mid(pb));
  }
  enum class Outcome { clipAgain, both, accept, stop };
  // One clip of one side; `first` tells which. Returns what to do next.
  auto clipSide = [&](bool first, double& kept) -> Outcome {
    CubicBezier& self = first ? pa : pb;
    const CubicBezier& other = first ? pb : pa;
    double& lo = first ? a0 : b0;
    double& hi = first ? a1 : b1;
    bool& done = first ? aDone : bDone;
    const bool otherDone = first ? bDone : aDone;
    double s, e;
    clipAgainstNormalBand(self, normalBand(other), s, e);
    if (s < 0) {
      if (otherDone) {
        if (first) --r.countSecond;
        else --r.countFirst;
      }
      return Outcome::stop;
    }
    kept = e - s;
    if (kept >= kNormalCutShare) return Outcome::clipAgain;
    self = self.subSegmentBySplits(s, e);
    const double len = hi - lo;
    hi = lo + e * len;
    lo = lo + s * len;
    if (hi - lo >= kNormalRange) return Outcome::clipAgain;
    done = true;
    const double d = (lo + hi) / 2;
    appendSide(r, first, d, mid(self));
    if (otherDone) return Outcome::both;
    const CubicBezier& otherPiece = first ? pb : pa;
    const double oLo = first ? b0 : a0, oHi = first ? b1 : a1;
    if (squaredDistance(otherPiece.p0, otherPiece.p3) < kTinyPieceSquared) {
      appendSide(r, !first, (oLo + oHi) / 2, mid(otherPiece));
      ++r.count;
      return Outcome::accept;
    }
    const CubicBezier& whole = first ? wholeA : wholeB;
    const GeomPoint speed = whole.derivativeAt(d);
    double roots[3];
    rootsOfY(alongNormal(whole, d, otherPiece), roots);
    double root = -1;
    if (first) {
      if (roots[0] > 0 && roots[0] < 1 && qxgeom::squaredLength(speed) >= kSlowDerivativeSquared)
        root = roots[0];
    } else {
      // Only a derivative of some speed gives a normal to root on. (A second length,
      // from B(L) to B(b0) + rot90(B'(b0)), was tried as a further way in for slow
      // derivatives: on 4,000 seeded pairs it found nothing that this misses.)
      const bool tryRoots = qxgeom::length(speed) > kSlowDerivative;
      if (tryRoots)
        for (double t : roots)
          if (t >= 0 && t <= 1) {
            root = t;
            break;
          }
    }
    // A crossing of the normal that is no common normal leaves the other side to clip on.
    const double onOther = oLo + root * (oHi - oLo);
    if (root < 0 || !(first ? perpendicularToBoth(wholeA, d, wholeB, onOther)
                            : perpendicularToBoth(wholeA, onOther, wholeB, d)))
      return Outcome::clipAgain;
    appendSide(r, !first, onOther, otherPiece.pointAt(root));
    ++r.count;
    return Outcome::accept;
  };
  Outcome outcome = Outcome::clipAgain;
  for (int i = 0; i < kClipsPerLevel && outcome == Outcome::clipAgain; ++i) {
    double keptA = 1, keptB = 1;
    if (!aDone) outcome = clipSide(true, keptA);
    if (outcome == Outcome::clipAgain && !bDone) outcome = clipSide(false, keptB);
    if (outcome != Outcome::clipAgain) break;
    if (aDone && bDone) {
      outcome = Outcome::both;
      break;
    }
    if (keptA > threshold && keptB > threshold && depth > 0) {
      if (aDone) --r.countFirst;
      else if (bDone) --r.countSecond;
      const bool splitA = a1 - a0 >= b1 - b0;
      if ((splitA ? a1 - a0 : b1 - b0) < kNormalSplitStop) return;
      if (splitA) {
        const auto [first, second] = pa.splitAt(0.5);
        const double m = (a0 + a1) / 2;
        clipCommonNormals(wholeA, wholeB, first, a0, m, pb, b0, b1, depth - 1, threshold, context);
        clipCommonNormals(wholeA, wholeB, second, m, a1, pb, b0, b1, depth - 1, threshold, context);
      } else {
        const auto [first, second] = pb.splitAt(0.5);
        const double m = (b0 + b1) / 2;
        clipCommonNormals(wholeA, wholeB, pa, a0, a1, first, b0, m, depth - 1, threshold, context);
        clipCommonNormals(wholeA, wholeB, pa, a0, a1, second, m, b1, depth - 1, threshold, context);
      }
      return;
    }
  }
  if (outcome == Outcome::both) {
    ++r.count;
    outcome = Outcome::accept;
  }
  if (outcome != Outcome::accept) return;
  const double ta = r.parametersFirst[r.countFirst - 1], tb = r.parametersSecond[r.countSecond - 1];
  bool known = false;
  for (int i = 0; i + 1 < r.count && !known; ++i)
    known = (std::fabs(r.parametersFirst[i] - ta) < kSameNormalParameter &&
             std::fabs(r.parametersSecond[i] - tb) < kSameNormalParameter) ||
            (qxgeom::length(r.pointsFirst[i] - r.pointsFirst[r.count - 1]) < kSameNormalPoint &&
             qxgeom::length(r.pointsSecond[i] - r.pointsSecond[r.count - 1]) < kSameNormalPoint);
  if (known || !wholeA.touchesAt(ta, wholeB, tb) || !perpendicularToBoth(wholeA, ta, wholeB, tb))
    --r.countFirst, --r.countSecond, --r.count;
}

}  // namespace twgeom
