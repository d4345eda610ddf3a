// Stroke outlines built from the offsets of a path on both sides.
#include "qxgeom/Outline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Boolean_p.h"
#include "Offset_p.h"
#include "qxgeom/Containment.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

BezierSubpath lines(std::initializer_list<GeomPoint> pts) {
  BezierSubpath s;
  const std::vector<GeomPoint> v(pts);
  for (std::size_t i = 0; i + 1 < v.size(); ++i)
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(v[i], v[i], v[i + 1], v[i + 1]));
  return s;
}

BezierSubpath arcs(const GeomPoint& c, double r, double a0, double a1, double a2) {
  BezierSubpath s;
  appendBezierToSubpath(SubpathBuilder(s), makeArcCubic(c.x, c.y, r, a0, a1));
  appendBezierToSubpath(SubpathBuilder(s), makeArcCubic(c.x, c.y, r, a1, a2));
  return s;
}

double angleOf(const GeomPoint& v) { return std::atan2(v.y, v.x); }

// The offsetting driver takes counter-clockwise rings for regions and
// clockwise ones for holes, and subtracts a clockwise ring from what came
// before it. A stroke does not depend on the direction of its path, so the
// closed subpaths are turned to match their nesting first: those inside an
// even number of others run counter-clockwise, the others clockwise. Paths
// that already run that way, and paths without clockwise subpaths, are kept.
void orientByNesting(CompoundPath& q) {
  bool anyNegative = false;
  for (const BezierSubpath& s : q.subpaths) anyNegative = anyNegative || subpathSignedArea(s) < 0;
  if (!anyNegative) return;
  std::vector<int> depth(q.subpaths.size(), 0);
  for (std::size_t m = 0; m < q.subpaths.size(); ++m)
    for (std::size_t c = 0; c < q.subpaths.size(); ++c)
      if (c != m && subpathContainsSubpath(q.subpaths[c], q.subpaths[m])) ++depth[m];
  for (std::size_t m = 0; m < q.subpaths.size(); ++m) {
    const double a = subpathSignedArea(q.subpaths[m]);
    if ((depth[m] % 2 == 0 && a < 0) || (depth[m] % 2 == 1 && a > 0))
      q.subpaths[m] = reverseSubpath(q.subpaths[m]);
  }
}


// The discs of round joins and caps are slightly larger than half the width,
// for the reason the discs of a tight stretch are (kDiscGrowth below): a disc
// of exactly h meets each band's side along a tangent at the band's end.
constexpr double kJoinDiscGrowth = 1.003;

BezierSubpath ccw(BezierSubpath s) { return subpathSignedArea(s) < 0 ? reverseSubpath(s) : s; }

BezierSubpath closedPolygon(std::initializer_list<GeomPoint> pts) {
  BezierSubpath s = lines(pts);
  appendBezierToSubpath(SubpathBuilder(s), makeStraightCubic(s.lastPoint(), s.firstPoint()));
  closeBuiltSubpath(s);
  return ccw(s);
}

// The piece a corner join adds between the butt ends of two segments' bands:
// a disc for round joins, the bevel triangles on both sides, and on the outer
// side the miter tip when the miter stays within the limit.
void addJoinPieces(CompoundPath& pieces, const CubicBezier& in, const CubicBezier& out, double h,
                   OffsetJoin join, double limit) {
  const GeomPoint p = out.p0;
  if (join == OffsetJoin::round) {
    pieces.subpaths.push_back(makeCircleSubpath(p.x, p.y, h * kJoinDiscGrowth));
    return;
  }
  const GeomPoint t1 = in.unitTangentAt(1), t2 = out.unitTangentAt(0);
  const GeomPoint n1 = rot(t1) * h, n2 = rot(t2) * h;
  const double turn = cross(t1, t2);
  if (turn == 0 && dot(t1, t2) > 0) return;  // smooth joint: the bands meet
  for (double side : {1.0, -1.0}) {
    const GeomPoint a = p + n1 * side, b = p + n2 * side;
    const bool outer = (turn < 0) == (side > 0);
    const double c = dot(t1, t2);  // cosine of the turn
    // The miter tip lies h / cos(half the angle between the normals) from p.
    const double halfCos = std::sqrt(std::max(0.0, (1 + c) / 2));
    if (join == OffsetJoin::miter && outer && halfCos > 0 && 1 / halfCos <= limit) {
      const GeomPoint bisector = normalizedOrZero(n1 * side + n2 * side);
      pieces.subpaths.push_back(closedPolygon({p, a, p + bisector * (h / halfCos), b}));
    } else {
      pieces.subpaths.push_back(closedPolygon({p, a, b}));
    }
  }
}

void addCapPiece(CompoundPath& pieces, const GeomPoint& p, const GeomPoint& outward, double h,
                 StrokeCap cap) {
  if (cap == capRound) {
    pieces.subpaths.push_back(makeCircleSubpath(p.x, p.y, h * kJoinDiscGrowth));
  } else if (cap == capProjecting) {
    const GeomPoint n = rot(outward) * h, e = outward * h;
    pieces.subpaths.push_back(closedPolygon({p + n, p - n, p - n + e, p + n + e}));
  }
}

// A closed subpath whose region the offsetting can grow and shrink: it neither
// crosses nor touches itself (two anchors at one place make a figure eight
// whose lobes may cancel).
bool boundsARegion(const BezierSubpath& s) {
  if (!s.closed) return false;
  for (std::size_t i = 0; i < s.anchors.size(); ++i)
    for (std::size_t j = i + 1; j < s.anchors.size(); ++j)
      if (s.anchors[i].point == s.anchors[j].point) return false;
  return findSelfIntersections(s).empty();
}

// Where a segment bends tighter than half the stroke width, the inner side of
// its band folds back over itself, and the ring of the band then winds zero
// times around points the stroke covers (the fold's two layers cancel). The
// stretch of the segment whose curvature exceeds this fraction of the inverse
// half width is stroked as chords instead; below it the band has no fold.
constexpr double kFoldCurvatureRatio = 0.95;
// Curvature samples along a segment in the search for a tight stretch: a cusp
// spike narrower than a sample apart (a curve turning back within 1/256 of its
// parameter) stays within a round join's disc of the neighbouring samples.
constexpr int kFoldSamples = 256;
// The chords of a tight stretch stay within this fraction of the half width of
// the curve, well inside the tolerance any reader of an outline allows.
constexpr double kChordFlatness = 1e-2;
// Halvings of a tight stretch at most in its flattening (4096 chords).
constexpr int kChordDepth = 12;
// How far a chord's rectangle reaches past each end, as a fraction of the
// shorter of the chord and h: its corners then lie at most 0.5 % of h farther
// from the curve than h.
constexpr double kChordOverhang = 0.1;
// The discs of a tight stretch are this much larger than h: a disc of radius
// h would touch the sides of the rectangles and bands beside it along a
// tangent, where the Boolean steps are weakest; slightly larger, it crosses
// them at about 4.4 degrees and reaches 0.3 % of h beyond the stroke.
constexpr double kDiscGrowth = 1.003;
// Chords turning by less than 16 degrees (the cosine of the angle between
// their normals at least this) meet with bevel triangles: the wedge's arc
// bulges past the triangle by h (1 - cos(a / 2)) for a turn a, under 1 % of h
// at 16 degrees and far less at the small turns a flattening this fine makes
// away from a cusp; a sharper turn gets the disc.
constexpr double kBevelCosine = 0.96126169593831889;
// A tight stretch at a segment's end no longer than this fraction of h is one
// disc (see addShortStretchDisc): the disc then reaches at most this much
// beyond the stroke, within the tolerance of an outline.
constexpr double kShortStretch = 0.015;

// The parameters [t0, t1] of the part of a segment where the curvature (or a
// cusp) folds the inner side of a band of half width h; false when none does.
bool tightStretch(const CubicBezier& c, double h, double& t0, double& t1) {
  int first = -1, last = -1;
  for (int i = 0; i <= kFoldSamples; ++i) {
    const double t = static_cast<double>(i) / kFoldSamples;
    const double k = std::fabs(c.curvatureAt(t));
    // A vanishing derivative (a cusp) reads as an infinite or undefined curvature.
    if (!std::isfinite(k) || k * h > kFoldCurvatureRatio) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) return false;
  t0 = static_cast<double>(std::max(first - 1, 0)) / kFoldSamples;
  t1 = static_cast<double>(std::min(last + 1, kFoldSamples)) / kFoldSamples;
  return true;
}

void flattenInto(const CubicBezier& c, double tolerance, int depth,
                 std::vector<GeomPoint>& points) {
  const GeomPoint d = c.p3 - c.p0;
  const double len = std::hypot(d.x, d.y);
  const auto off = [&](const GeomPoint& q) {
    const GeomPoint e = q - c.p0;
    return len > 0 ? std::fabs(cross(d, e)) / len : std::hypot(e.x, e.y);
  };
  if (depth == 0 || std::max(off(c.p1), off(c.p2)) <= tolerance) {
    points.push_back(c.p3);
    return;
  }
  const auto [a, b] = c.splitAt(0.5);
  flattenInto(a, tolerance, depth - 1, points);
  flattenInto(b, tolerance, depth - 1, points);
}

// The band of a tight stretch: a rectangle along every chord of its flattening
// and, where two chords meet, the wedge between their ends: the bevel
// triangles on both sides where the chords turn little (the arc they leave
// out bulges less than the chords' flatness), a disc where they turn much (at
// a cusp) and at both ends of the stretch, where the next band meets it
// (unless a round cap puts that disc there already). Each disc is centred on
// the curve, so it lies within the stroke; together the pieces cover every
// point nearer than h to the chords, which follow the curve within
// kChordFlatness of h.
void addChordBands(CompoundPath& pieces, const CubicBezier& c, double h, bool discAtStart,
                   bool discAtEnd) {
  std::vector<GeomPoint> v{c.p0};
  flattenInto(c, kChordFlatness * h, kChordDepth, v);
  std::vector<GeomPoint> normals;
  std::vector<std::size_t> from;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    const GeomPoint t = normalizedOrZero(v[i + 1] - v[i]), n = rot(t) * h;
    if (n.x == 0 && n.y == 0) continue;
    // Each rectangle reaches a little past its chord's ends, so that its sides
    // cross its neighbours' and the wedges' instead of running along them
    // (the Boolean steps are at their weakest along shared edges).
    const double len = std::hypot(v[i + 1].x - v[i].x, v[i + 1].y - v[i].y);
    const GeomPoint e = t * (kChordOverhang * std::min(len, h));
    const GeomPoint a = v[i] - e, b = v[i + 1] + e;
    pieces.subpaths.push_back(closedPolygon({a + n, a - n, b - n, b + n}));
    normals.push_back(n);
    from.push_back(i);
  }
  const double r = h * kDiscGrowth;
  if (discAtStart) pieces.subpaths.push_back(makeCircleSubpath(c.p0.x, c.p0.y, r));
  if (discAtEnd) pieces.subpaths.push_back(makeCircleSubpath(c.p3.x, c.p3.y, r));
  for (std::size_t k = 0; k + 1 < normals.size(); ++k) {
    const GeomPoint p = v[from[k + 1]], n1 = normals[k], n2 = normals[k + 1];
    if (dot(n1, n2) >= kBevelCosine * h * h) {
      if (cross(n1, n2) == 0) continue;
      pieces.subpaths.push_back(closedPolygon({p, p + n1, p + n2}));
      pieces.subpaths.push_back(closedPolygon({p, p - n1, p - n2}));
    } else {
      pieces.subpaths.push_back(makeCircleSubpath(p.x, p.y, r));
    }
  }
}

// A tight stretch at one end of a segment (the piece meeting a cusp) whose
// control points all lie within kShortStretch of h of that end is covered by
// one disc there, of radius h kDiscGrowth plus that distance: its chords would
// be a few thousandths of h long, and their rectangles' ends and the discs at
// their joints would lie within a hair of the neighbouring band's butt end and
// of each other, meeting them at angles too shallow for the union. The disc
// shares its centre with a round join's at the end; it reaches at most
// kShortStretch of h farther than the stroke.
bool addShortStretchDisc(CompoundPath& pieces, const CubicBezier& tight, double h, bool atStart,
                         bool atEnd) {
  if (atStart == atEnd) return false;
  const GeomPoint e = atStart ? tight.p0 : tight.p3;
  const double reach = std::max(
      {length(tight.p0 - e), length(tight.p1 - e), length(tight.p2 - e), length(tight.p3 - e)});
  if (!(reach <= kShortStretch * h)) return false;
  pieces.subpaths.push_back(makeCircleSubpath(e.x, e.y, h * kDiscGrowth + reach));
  return true;
}

// The stroke of an open subpath, or of a closed one that crosses itself, as
// the union of the bands of its single segments, its joins and its caps.
// Outlines traced along the whole subpath break down at hairpin joints and
// where the subpath overlaps itself; each single band is simple enough, and
// the union under the non-zero rule covers every point within half the width.
BooleanStatus strokeByPieces(CompoundPath& result, const BezierSubpath& s, double w,
                             OffsetJoin join, StrokeCap cap, double limit) {
  const double h = w / 2;
  CompoundPath pieces;
  pieces.fillRule = FillRule::nonZero;
  const std::size_t n = s.segmentCount();
  std::vector<CubicBezier> segs;
  for (std::size_t i = 0; i < n; ++i) {
    const CubicBezier c = s.segment(i);
    if (c.isPoint()) continue;
    // A segment that loops is banded in two halves, split inside the loop:
    // the outline of a looping piece traces the loop's inside twice.
    // A segment with a cusp is banded in the two pieces that meet there, its
    // handles at the cusp retracted: the band of the whole segment would turn its
    // ends' directions from handles of rounding size there.
    std::vector<double> l1, l2;
    double split = -1;
    const double cusp = cuspParameterOf(c);
    if (cusp > 0) {
      splitAtCusp(c, cusp, segs);
      continue;
    }
    if (c.p0 == c.p3) split = 0.5;
    else if (c.selfIntersection(l1, l2)) split = (l1[0] + l1[1]) / 2;
    if (split > 0 && split < 1) {
      const auto [first, second] = c.splitAt(split);
      segs.push_back(first);
      segs.push_back(second);
    } else {
      segs.push_back(c);
    }
  }
  if (segs.empty()) {
    if (!s.anchors.empty() && !s.closed && cap == capRound)
      pieces.subpaths.push_back(makeCircleSubpath(s.firstPoint().x, s.firstPoint().y, h));
  }
  const auto addBand = [&](const CubicBezier& c) {
    BezierSubpath one;
    appendBezierToSubpath(SubpathBuilder(one), c);
    for (const BezierSubpath& r : outlineOpenSubpath(one, w, join, capButt, limit).subpaths)
      pieces.subpaths.push_back(ccw(r));
  };
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const CubicBezier& c = segs[i];
    double t0 = 0, t1 = 0;
    if (!tightStretch(c, h, t0, t1)) {
      addBand(c);
      continue;
    }
    const auto [before, rest] = c.splitAt(t0);
    const double u = t0 < 1 ? (t1 - t0) / (1 - t0) : 1;
    const auto [tight, after] = rest.splitAt(u);
    if (t0 > 0 && !before.isPoint()) addBand(before);
    if (t1 < 1 && !after.isPoint()) addBand(after);
    // A round cap puts the same disc at the subpath's ends.
    const bool capDisc = !s.closed && cap == capRound;
    if (addShortStretchDisc(pieces, tight, h, t0 == 0, t1 == 1)) continue;
    addChordBands(pieces, tight, h, !(capDisc && i == 0 && t0 == 0),
                  !(capDisc && i + 1 == segs.size() && t1 == 1));
  }
  for (std::size_t i = 0; i + 1 < segs.size(); ++i)
    addJoinPieces(pieces, segs[i], segs[i + 1], h, join, limit);
  if (!segs.empty()) {
    if (s.closed && segs.size() > 1) {
      addJoinPieces(pieces, segs.back(), segs.front(), h, join, limit);
    } else if (!s.closed) {
      addCapPiece(pieces, segs.front().p0, segs.front().unitTangentAt(0) * -1.0, h, cap);
      addCapPiece(pieces, segs.back().p3, segs.back().unitTangentAt(1), h, cap);
    }
  }
  return unionClosedSubpaths(result, pieces);
}

}  // namespace

CompoundPath outlineOpenSubpath(const BezierSubpath& s, double w, OffsetJoin join, StrokeCap cap,
                                double limit) {
  const double h = w / 2;
  CompoundPath result;
  if (s.closed) {
    if (findSelfIntersections(s).empty()) {
      offsetSimpleSubpath(result, s, -h, join, limit);
      CompoundPath other;
      offsetSimpleSubpath(other, s, h, join, limit);
      for (const BezierSubpath& p : other.subpaths) result.subpaths.push_back(reverseSubpath(p));
      return result;
    }
    const BezierSubpath l =
        closeOffsetRing(offsetSubpathAsChain(s, h, join, limit, LoopMode::cut), s, h, join, limit);
    const BezierSubpath r = closeOffsetRing(offsetSubpathAsChain(s, -h, join, limit, LoopMode::cut),
                                            s, -h, join, limit);
    result.fillRule = FillRule::nonZero;
    result.subpaths.push_back(reverseSubpath(r));
    result.subpaths.push_back(l);
    return result;
  }
  result.fillRule = FillRule::nonZero;
  if (s.anchorCount() < 2) return result;
  const BezierSubpath l = offsetSubpathAsChain(s, h, join, limit, LoopMode::invert);
  const BezierSubpath r =
      reverseSubpath(offsetSubpathAsChain(s, -h, join, limit, LoopMode::invert));
  if (l.anchorCount() == 0 || r.anchorCount() == 0) return result;
  const GeomPoint lf = l.firstPoint(), ll = l.lastPoint(), rf = r.firstPoint(), rl = r.lastPoint();
  const GeomPoint t0 = s.segment(0).unitTangentAt(0),
                  t1 = s.segment(s.segmentCount() - 1).unitTangentAt(1);
  BezierSubpath ring = l;
  switch (cap) {
    case capProjecting:
      ring = appendSubpath(ring, lines({ll, ll + h * t1, rf + h * t1, rf}));
      ring = appendSubpath(ring, r);
      ring = appendSubpath(ring, lines({rl, rl - h * t0, lf - h * t0, lf}));
      break;
    case capRound: {
      const GeomPoint ce = (ll + rf) / 2, cs = (lf + rl) / 2;
      ring = appendSubpath(
          ring, arcs(ce, h, angleOf(rot(t1)), angleOf(t1), angleOf(GeomPoint{t1.y, -t1.x})));
      ring = appendSubpath(ring, r);
      ring = appendSubpath(
          ring, arcs(cs, h, angleOf(GeomPoint{t0.y, -t0.x}), angleOf(t0 * -1.0), angleOf(rot(t0))));
      break;
    }
    default:
      ring = appendSubpath(ring, lines({ll, rf}));
      ring = appendSubpath(ring, r);
      ring = appendSubpath(ring, lines({rl, lf}));
      break;
  }
  closeBuiltSubpath(ring);
  result.subpaths.push_back(reverseSubpath(ring));
  return result;
}

CompoundPath strokeOutlinePath(const CompoundPath& p, double w, OffsetJoin join, StrokeCap cap,
                               double limit, BooleanStatus* status) {
  if (status) *status = BooleanStatus::ok;
  // Outlines of paths smaller than a point are built enlarged (see offsetPath).
  const double scale = workingScale(p, CompoundPath{}, kOffsetWorkingExtent);
  if (scale != 1) {
    CompoundPath enlarged = p;
    scaleInPlace(enlarged, scale);
    CompoundPath result = strokeOutlinePath(enlarged, w * scale, join, cap, limit, status);
    scaleInPlace(result, 1 / scale);
    return result;
  }
  CompoundPath q;
  q.fillRule = p.fillRule;
  for (const BezierSubpath& s : p.subpaths)
    if (boundsARegion(s)) q.subpaths.push_back(s);
  CompoundPath result;
  result.fillRule = FillRule::evenOdd;
  if (!q.subpaths.empty()) {
    orientByNesting(q);
    CompoundPath a, b;
    const BooleanStatus sa =
        offsetPath(a, q, -w / 2, join, limit, OffsetFlags::combineRings, LoopMode::cut);
    const BooleanStatus sb =
        offsetPath(b, q, w / 2, join, limit, OffsetFlags::combineRings, LoopMode::cut);
    if (status) *status = worseStatus(sa, sb);
    result = a;
    for (const BezierSubpath& s : b.subpaths) result.subpaths.push_back(reverseSubpath(s));
  }
  // Open subpaths, and closed ones that cross themselves, are stroked piece
  // by piece; their strokes and the closed subpaths' bands form one region.
  CompoundPath others;
  BooleanStatus st = BooleanStatus::ok;
  for (const BezierSubpath& s : p.subpaths) {
    if (boundsARegion(s)) continue;
    CompoundPath one;
    st = worseStatus(st, strokeByPieces(one, s, w, join, cap, limit));
    if (others.subpaths.empty()) {
      others = std::move(one);
    } else if (!one.subpaths.empty()) {
      CompoundPath next;
      st = worseStatus(st, booleanPaths(next, others, one, BooleanOperation::unite, 2));
      others = std::move(next);
    }
  }
  if (!result.subpaths.empty() && !others.subpaths.empty()) {
    const GeomBounds a = pathBounds(result), b = pathBounds(others);
    if (a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY) {
      CompoundPath next;
      st = worseStatus(st, booleanPaths(next, result, others, BooleanOperation::unite, 2));
      if (status) *status = worseStatus(*status, st);
      return next;
    }
  }
  for (BezierSubpath& o : others.subpaths) result.subpaths.push_back(std::move(o));
  if (status) *status = worseStatus(*status, st);
  return result;
}

}  // namespace qxgeom
