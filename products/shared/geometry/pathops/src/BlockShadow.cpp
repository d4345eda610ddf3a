// Block shadows: each subpath is cut where its silhouette, seen from the
// vanishing point, folds back; every piece is swept to its far copy, and the
// sweeps are merged with the Boolean operations.
#include "qxgeom/BlockShadow.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "qxgeom/Boolean.h"
#include "qxgeom/Clipping.h"
#include "qxgeom/Containment.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

constexpr double kPi = std::numbers::pi;
// Margin, in radians, that normalizeAngleOffAxes keeps between its result and the axis directions
// 0, ±π/2 and ±π.
constexpr double kEpsA = 1.7453292519943295e-8;

// Keeps the worst status seen so far; a null pointer means the caller did not ask for one.
void noteStatus(BooleanStatus* status, BooleanStatus s) {
  if (status) *status = worseStatus(*status, s);
}

// buildBlockShadow and computeVanishingPoint both measure from this centre, so for the same art
// they agree on it; art without valid bounds is centred on the origin.
GeomPoint centreOf(const CompoundPath& art) {
  const GeomBounds b = pathBounds(art);
  if (!b.valid) return {0, 0};
  return {(b.maxX - b.minX) * 0.5 + b.minX, (b.maxY - b.minY) * 0.5 + b.minY};
}

BezierSubpath lineSubpath(const GeomPoint& a, const GeomPoint& b) {
  BezierSubpath s;
  appendBezierToSubpath(SubpathBuilder(s), CubicBezier(a, a, b, b));
  return s;
}

// For a piece from A to B with far images A' and B', the ring runs A, B, B', A', A. The far copy
// is reversed so that it starts at B', where the first connecting line arrives.
CompoundPath sweepOf(const BezierSubpath& k, const AffineMatrix& far) {
  const BezierSubpath kFar = reverseSubpath(transformSubpath(k, far));
  BezierSubpath w = appendSubpath(k, lineSubpath(k.lastPoint(), kFar.firstPoint()));
  w = appendSubpath(w, kFar);
  w = appendSubpath(w, lineSubpath(w.lastPoint(), w.firstPoint()));
  closeBuiltSubpath(w);
  CompoundPath p;
  p.subpaths.push_back(std::move(w));
  return p;
}

// Unites (subtract = false) or subtracts every sweep of the pieces.
void combineSweeps(CompoundPath& result, const std::vector<BezierSubpath>& pieces,
                   const AffineMatrix& far, bool subtract, BooleanStatus* status) {
  for (const BezierSubpath& k : pieces) {
    const CompoundPath sweep = sweepOf(k, far);
    // Equal operands skip the Boolean step: the union is the result as it stands, the difference
    // is empty.
    if (result.equals(sweep)) {
      if (subtract) result = CompoundPath{};
      continue;
    }
    // booleanPaths clears its result before it reads the operands, so writing straight into result
    // would empty the first one.
    CompoundPath next;
    noteStatus(status, booleanPaths(next, result, sweep,
                                    subtract ? BooleanOperation::subtract : BooleanOperation::unite,
                                    kBooleanDropSlivers));
    result = std::move(next);
  }
}

// splitAtSilhouettePoints works on a chain and does not test the joint from its last segment back
// to its first, so the ring is first cut into two chains.
std::vector<BezierSubpath> closedPieces(const BezierSubpath& s, const GeomPoint& q) {
  const auto [first, second] = splitAtHorizontalExtremes(s);
  std::vector<BezierSubpath> pieces = splitAtSilhouettePoints(first, q);
  for (BezierSubpath& p : splitAtSilhouettePoints(second, q)) pieces.push_back(std::move(p));
  return pieces;
}

AffineMatrix rotation(double t) {
  return {std::cos(t), std::sin(t), -std::sin(t), std::cos(t), 0, 0};
}

}  // namespace

double normalizeAngleOffAxes(double x) {
  // An infinite angle would keep the loops below running forever, as subtracting a turn leaves it
  // infinite.
  if (!std::isfinite(x)) return x;
  if (std::fabs(x) > 1e3) x = std::fmod(x, 2 * kPi);  // keeps the loops below short
  while (x > kPi) x -= 2 * kPi;
  while (x < -kPi) x += 2 * kPi;
  // From here on, each axis direction pushes a nearby angle just past itself: 0 becomes kEpsA and
  // -π/2 becomes -π/2 + kEpsA. The ends of the range push inward, so the result lies between -π +
  // kEpsA and π - kEpsA.
  double a = std::max(x, -kPi + kEpsA);
  if (a > -kPi / 2 - kEpsA) a = std::max(a, -kPi / 2 + kEpsA);
  if (a > -kEpsA) a = std::max(a, kEpsA);
  if (a > kPi / 2 - kEpsA) a = std::max(a, kPi / 2 + kEpsA);
  return std::min(a, kPi - kEpsA);
}

// Places the point at distance d = len / (1 - s) from the centre, so that scaling by s about it
// moves the centre by len: len 10 and s 0.9 give d = 100. The angle is measured from the +y axis.
// s may be changed, and the caller must go on with the changed value.
GeomPoint computeVanishingPoint(const CompoundPath& art, double angle, double len, double& s) {
  const GeomPoint c = centreOf(art);
  const double a = normalizeAngleOffAxes(angle);
  // A scale of exactly 1 would divide by zero below; it becomes 1.0000001.
  if (s > 0.9999999 && s < 1.0000001) s = s < 1 ? 0.9999999 : 1.0000001;
  double d = len / (1 - s);
  // The distance is capped at a million and s recomputed so that d * (1 - s) is still len. With
  // len 50 and s 1, d is about -5e8, is cut to -1e6, and s becomes 1.00005.
  if (std::fabs(d) > 1e6) {
    if (d < 0) {
      s = 1 - len / -1e6;
      d = -1e6;
    } else {
      s = 1 - len / 1e6;
      d = 1e6;
    }
  }
  return {c.x - std::sin(a) * d, c.y + std::cos(a) * d};
}

CompoundPath transformCompoundPath(const CompoundPath& path, const AffineMatrix& m) {
  CompoundPath out;
  out.fillRule = path.fillRule;
  for (const BezierSubpath& s : path.subpaths) out.subpaths.push_back(transformSubpath(s, m));
  return out;
}

// Puts open subpaths first, then closed ones by how many subpaths contain them, so that a hole
// comes after the ring around it and an island after its hole. Subpaths of equal depth come in no
// particular order. Without a subpath of negative area the input is returned as it is.
CompoundPath orderSubpathsByNesting(const CompoundPath& u) {
  const bool anyNegative =
      std::any_of(u.subpaths.begin(), u.subpaths.end(),
                  [](const BezierSubpath& s) { return subpathSignedArea(s) < 0; });
  if (!anyNegative) return u;
  std::vector<std::pair<int, std::size_t>> keys;
  for (std::size_t m = 0; m < u.subpaths.size(); ++m) {
    int key = -1;
    if (u.subpaths[m].closed) {
      key = 0;
      for (const BezierSubpath& c : u.subpaths)
        if (subpathContainsSubpath(c, u.subpaths[m])) ++key;
    }
    keys.push_back({key, m});
  }
  std::sort(keys.begin(), keys.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  CompoundPath out;
  out.fillRule = FillRule::evenOdd;
  for (const auto& k : keys) out.subpaths.push_back(u.subpaths[k.second]);
  return out;
}

namespace {

// Tests each segment's start and its interior extrema; on a closed subpath a segment's end is the
// start of the next. The comparison is strict, so the first of several equal extremes wins.
SubpathSplitPoint findExtremeX(const BezierSubpath& p, bool wantMax) {
  SubpathSplitPoint best{0, 0};
  double bestX = wantMax ? -DBL_MAX : DBL_MAX;
  auto better = [&](double x) { return wantMax ? x > bestX : x < bestX; };
  for (std::size_t i = 0; i < p.segmentCount(); ++i) {
    const CubicBezier seg = p.segment(i);
    if (better(seg.p0.x)) {
      bestX = seg.p0.x;
      best = {static_cast<int>(i), 0};
    }
    double ts[2];
    const int n = seg.xExtremaParameters(ts);
    for (int k = 0; k < n; ++k) {
      const double x = seg.evaluate(ts[k]).x;
      if (better(x)) {
        bestX = x;
        best = {static_cast<int>(i), ts[k]};
      }
    }
  }
  return best;
}

}  // namespace

SubpathSplitPoint findSubpathMinX(const BezierSubpath& s) { return findExtremeX(s, false); }
SubpathSplitPoint findSubpathMaxX(const BezierSubpath& s) { return findExtremeX(s, true); }

std::pair<BezierSubpath, BezierSubpath> splitAtHorizontalExtremes(const BezierSubpath& p) {
  const SubpathSplitPoint l = findSubpathMinX(p), h = findSubpathMaxX(p);
  BezierSubpath k1 = extractSubpathPiece(p, l.segment, l.parameter, h.segment, h.parameter);
  BezierSubpath k2 = extractSubpathPiece(p, h.segment, h.parameter, l.segment, l.parameter);
  // The chains trade places with the sign of the area, so the first one lies on the same side of a
  // simple ring whichever way it is travelled.
  if (subpathSignedArea(p) > 0) return {std::move(k1), std::move(k2)};
  return {std::move(k2), std::move(k1)};
}

// Cuts where the direction to q is tangent to a curve, or where a corner folds back as seen from
// q. Splits are gathered in order of travel, which the piece loop at the end relies on.
std::vector<BezierSubpath> splitAtSilhouettePoints(const BezierSubpath& k, const GeomPoint& q) {
  std::vector<BezierSubpath> out;
  const int segs = static_cast<int>(k.segmentCount());
  if (segs == 0) return out;
  std::vector<SubpathSplitPoint> splits{{0, 0}};
  auto cls = [](double v) { return std::fabs(v) < kDirectionEpsilon ? 0 : (v < 0 ? -1 : 1); };
  for (int i = 0; i < segs; ++i) {
    const CubicBezier s = k.segment(static_cast<std::size_t>(i));
    // Both turns of the control polygon vanish on a straight segment, which has no isolated
    // tangent point to cut at.
    const bool straight = std::fabs(cross(s.p1 - s.p0, s.p2 - s.p1)) < kDirectionEpsilon &&
                          std::fabs(cross(s.p2 - s.p1, s.p3 - s.p2)) < kDirectionEpsilon;
    if (!straight) {
      double ts[5];
      const int n = std::clamp(s.tangentParametersFrom(q, ts), 0, 5);
      std::sort(ts, ts + n);
      for (int j = 0; j < n; ++j) splits.push_back({i, ts[j]});
    }
    if (i < segs - 1) {
      const CubicBezier nx = k.segment(static_cast<std::size_t>(i + 1));
      // v and w point from the corner back along the incoming segment and on along the outgoing
      // one. Both on the same side of the line to q means the outline folds back here. With q
      // straight above, neighbours to the left and right give opposite signs and no cut; two
      // neighbours to the right give a cut.
      const GeomPoint v = s.unitTangentAt(1) * -1.0, w = nx.unitTangentAt(0);
      GeomPoint d = q - s.p3;
      const double dl = length(d);
      // With q on the corner itself d is zero, both classes are 0 and the corner is cut.
      d = dl > kDirectionEpsilon ? d / dl : GeomPoint{0, 0};
      if (cls(2 * cross(v, d)) == cls(2 * cross(w, d))) splits.push_back({i + 1, 0});
    }
  }
  splits.push_back({segs - 1, 1});
  for (std::size_t i = 0; i + 1 < splits.size(); ++i) {
    const SubpathSplitPoint a = splits[i], b = splits[i + 1];
    // Segment index plus parameter serves as the position along the chain. A stretch of 0.01 or
    // less is left out: from 1.995 to 2 gives no piece.
    if (b.segment + b.parameter - 0.01 > a.segment + a.parameter) {
      BezierSubpath piece = extractSubpathPiece(k, a.segment, a.parameter, b.segment, b.parameter);
      if (piece.anchorCount() > 1) out.push_back(std::move(piece));
    }
  }
  return out;
}

namespace {
CompoundPath extrudeClosedSubpath(const BezierSubpath& s, const AffineMatrix& far,
                                  const GeomPoint& q, bool hole, BooleanStatus* status) {
  // Starts from the subpath's own region. For a filled one, the sweeps of its outline add the
  // rest, including the far copy's interior; for a hole, what is left is the part the swept walls
  // do not cover, possibly nothing.
  CompoundPath r;
  r.subpaths.push_back(s);
  combineSweeps(r, closedPieces(s, q), far, hole, status);
  return r;
}
}  // namespace

CompoundPath extrudeFilledSubpath(const BezierSubpath& s, const AffineMatrix& far,
                                  const GeomPoint& q, BooleanStatus* status) {
  return extrudeClosedSubpath(s, far, q, false, status);
}

CompoundPath extrudeHoleSubpath(const BezierSubpath& s, const AffineMatrix& far, const GeomPoint& q,
                                BooleanStatus* status) {
  return extrudeClosedSubpath(s, far, q, true, status);
}

CompoundPath extrudeOpenSubpath(const BezierSubpath& s, const AffineMatrix& far, const GeomPoint& q,
                                BooleanStatus* status) {
  // An open subpath adds no region of its own, so the result starts empty and consists of the
  // sweeps.
  CompoundPath r;
  combineSweeps(r, splitAtSilhouettePoints(s, q), far, false, status);
  return r;
}

CompoundPath buildBlockShadow(const CompoundPath& art, const GeomPoint& v, double s,
                              BooleanStatus* status) {
  if (status) *status = BooleanStatus::ok;
  CompoundPath u;
  noteStatus(status, unionClosedSubpaths(u, art));
  const GeomPoint c = centreOf(art);
  CompoundPath r;
  // The loop below adds and subtracts in this order: a hole must follow the ring it cuts, and an
  // island must follow the hole it lies in.
  u = orderSubpathsByNesting(u);
  const GeomPoint d = v - c;
  const double dist = length(d);
  // The centre's shift towards v: with dist 100 and s 0.9, m is 10.
  const double m = dist - dist * s;
  // The angle from the +y axis to the direction of v, matching computeVanishingPoint; turning by
  // its negative puts v above the centre. When v is the centre there is no direction, and 0 is
  // used.
  const double theta = (d.x != 0 || d.y != 0) ? std::atan2(d.y, d.x) - kPi / 2 : 0;
  const double t = normalizeAngleOffAxes(theta);
  const AffineMatrix toFrame = rotation(-t);
  u = transformCompoundPath(u, toFrame);
  const GeomPoint vr = toFrame.apply(v), cr = toFrame.apply(c);
  // Scaling by s about the turned centre plus a shift of m along y, which amounts to scaling about
  // the vanishing point, up to the small nudge of the angle.
  const AffineMatrix far{s, 0, 0, s, cr.x * (1 - s), cr.y * (1 - s) + m};
  auto unite = [&](const CompoundPath& x) {
    if (r.subpaths.empty()) {
      r = x;
    } else if (!r.equals(x)) {
      CompoundPath next;
      noteStatus(status, booleanPaths(next, r, x, BooleanOperation::unite, 2));
      r = std::move(next);
    }
  };
  for (const BezierSubpath& p : u.subpaths) {
    if (!p.closed) {
      if (p.anchorCount() < 2) continue;
      unite(extrudeOpenSubpath(p, far, vr, status));
    } else if (subpathSignedArea(p) > 0) {
      unite(extrudeFilledSubpath(p, far, vr, status));
    } else {
      const CompoundPath x = extrudeHoleSubpath(p, far, vr, status);
      // The walls cover the whole hole, so nothing is cut from the shadow.
      if (x.subpaths.empty()) continue;
      if (r.equals(x)) {
        r = CompoundPath{};
      } else {
        CompoundPath next;
        noteStatus(status, booleanPaths(next, r, x, BooleanOperation::subtract, 2));
        r = std::move(next);
      }
    }
  }
  // Uses the nudged angle t, as toFrame did, so that the two turns cancel.
  return transformCompoundPath(r, rotation(t));
}

CompoundPath buildBlockShadowFromAngle(const CompoundPath& art, double angle, double len,
                                       double scale, BooleanStatus* status) {
  // scale is a local copy that this call may adjust; the next line needs the adjusted value, since
  // v was placed for it. With the caller's scale of 1 the shift would come out as 0.
  const GeomPoint v = computeVanishingPoint(art, angle, len, scale);
  return buildBlockShadow(art, v, scale, status);
}

}  // namespace qxgeom
