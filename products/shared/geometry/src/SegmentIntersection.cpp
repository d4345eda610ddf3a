#include "qxgeom/SegmentIntersection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <type_traits>

#include "qxgeom/BezierClip.h"
#include "qxgeom/Plane.h"
#include "qxgeom/Polynomial.h"
#include "qxgeom/Tolerances.h"

namespace qxgeom {

namespace {
constexpr double kEps = kTiny;
// Places of the straight overlap test closer than this on both segments, and
// within the test's tolerance of each other, are one place: on a segment
// much longer than the tolerance the parameters of an overlap's ends differ
// by less than this where the overlap is still far longer than the tolerance.
constexpr double kStraightSamePlace = 0.003;

// Power-form coefficients of one coordinate with control values c0..c3.
void powerCoefficients(double c0, double c1, double c2, double c3, double out[4]) {
  out[0] = 3 * c1 + c3 - 3 * c2 - c0;
  out[1] = 3 * c0 - 6 * c1 + 3 * c2;
  out[2] = 3 * c1 - 3 * c0;
  out[3] = c0;
}

bool inUnit(double t) { return t >= 0 && t <= 1; }
}  // namespace

namespace {
// Point location once p is known not to be far from the segment.
int locateNear(const CubicBezier& s, const GeomPoint& p, double tol, double* parameter) {
  double u = s.closestParameter(p);
  if (tol > length(p - s.evaluate(u))) {
    if (parameter) *parameter = u;
    return 1;
  }
  return 0;
}
}  // namespace

bool closestParameterStaysAtEnd(const CubicBezier& s, int end, const GeomPoint& p) {
  const GeomPoint e = end == 0 ? s.p0 : s.p3;
  double magnitude = std::max({1.0, std::fabs(p.x), std::fabs(p.y)});
  for (const GeomPoint* q : {&s.p0, &s.p1, &s.p2, &s.p3}) {
    if (!std::isfinite(q->x) || !std::isfinite(q->y)) return false;
    magnitude = std::max({magnitude, std::fabs(q->x), std::fabs(q->y)});
  }
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  // The rest of the segment must keep farther from p than the end by more
  // than the rounding of a point evaluated on it, of its split and of the
  // squared distances compared (all a few units in the last place of the
  // coordinates).
  const double gap = length(e - p) + 1024 * std::numeric_limits<double>::epsilon() * magnitude;
  const CubicBezier rest = end == 0 ? s.splitAt(kEps).second : s.splitAt(1 - kEps).first;
  if (rest.controlBoxFarFrom(p, gap)) return true;
  // Ahead of p along the direction in which the segment leaves that end.
  GeomPoint ahead{0, 0};
  for (const GeomPoint& q : end == 0 ? std::array<GeomPoint, 3>{s.p1, s.p2, s.p3}
                                     : std::array<GeomPoint, 3>{s.p2, s.p1, s.p0}) {
    ahead = q - e;
    if (ahead.x != 0 || ahead.y != 0) break;
  }
  const double len = length(ahead);
  if (len > 0) {
    bool allAhead = true;
    for (const GeomPoint& q : {rest.p0, rest.p1, rest.p2, rest.p3})
      allAhead = allAhead && dot(q - p, ahead) > gap * len;
    if (allAhead) return true;
  }
  return rest.chordStripsFarFrom(&p, 1, gap);
}

int CubicBezier::locatePoint(const GeomPoint& p, double tol, double* parameter) const {
  // Far outside the control box the closest point cannot be within tol
  // (twice tol leaves room for rounding in the evaluation).
  if (controlBoxFarFrom(p, 2 * tol) || chordStripsFarFrom(&p, 1, 2 * tol)) return 0;
  return locateNear(*this, p, tol, parameter);
}

bool CubicBezier::coincides(const CubicBezier& y, double tol) const {
  const CubicBezier& x = *this;
  if (std::fabs(x.p0.x - y.p0.x) > tol || std::fabs(x.p0.y - y.p0.y) > tol ||
      std::fabs(x.p3.x - y.p3.x) > tol || std::fabs(x.p3.y - y.p3.y) > tol)
    return false;
  if (length(x.p1 - y.p1) < tol && length(x.p2 - y.p2) < tol) return true;
  for (double s : {0.25, 0.5, 0.75}) {
    GeomPoint p = x.evaluate(s);
    double u = y.closestParameter(p);
    if (!(tol > length(p - y.evaluate(u)))) return false;
  }
  return true;
}

bool CubicBezier::hullsOverlap(const CubicBezier& b) const {
  GeomPoint ha[4], hb[4];
  int na = controlHull(ha);
  int nb = b.controlHull(hb);
  auto separates = [](const GeomPoint* h, int n, const GeomPoint* other, int m) {
    for (int e = 0; e < n; ++e) {
      // The closing edge first, then 0–1, 1–2, ...
      int i = (e == 0) ? n - 1 : e - 1;
      int j = (e == 0) ? 0 : e;
      GeomPoint edge = h[j] - h[i];
      bool allOutside = true;
      for (int k = 0; k < m && allOutside; ++k)
        if (!(cross(edge, other[k] - h[i]) < 0)) allOutside = false;
      if (allOutside) return true;
    }
    return false;
  };
  return !separates(ha, na, hb, nb) && !separates(hb, nb, ha, na);
}

bool CubicBezier::findOverlap(const CubicBezier& b, double tol, std::vector<double>& tA,
                              std::vector<double>& tB) const {
  return findOverlap(b, tol, tA, tB, nullptr, nullptr);
}

namespace {
// The closest parameter of s to p where s's control points lie on its chord's
// line (within rounding): the curve is p0 + f(t) (p3 - p0) with f the cubic of
// the control points' places along the chord, so the closest point is where
// f(t) is p's place along it, or an end, or a turn of f (handles beyond the
// ends), with no quintic to solve. False when the control points lie off the
// line.
bool closestOnChordLine(const CubicBezier& s, const GeomPoint& p, double& best) {
  // An end itself: nothing comes closer (where segments meet, most points
  // located are the other segment's ends).
  if (p == s.p0 || p == s.p3) {
    best = p == s.p0 ? 0 : 1;
    return true;
  }
  const GeomPoint d = s.p3 - s.p0;
  const double len2 = dot(d, d);
  if (!(len2 > 0)) return false;
  constexpr double kOnLine = 1e-12;
  if (std::fabs(cross(d, s.p1 - s.p0)) > kOnLine * len2 ||
      std::fabs(cross(d, s.p2 - s.p0)) > kOnLine * len2)
    return false;
  const double s1 = dot(s.p1 - s.p0, d) / len2, s2 = dot(s.p2 - s.p0, d) / len2;
  const double at = dot(p - s.p0, d) / len2;
  // f(t) = (1 - 3 s2 + 3 s1) t^3 + (3 s2 - 6 s1) t^2 + 3 s1 t.
  const double c3 = 1 - 3 * s2 + 3 * s1, c2 = 3 * s2 - 6 * s1, c1 = 3 * s1;
  double candidates[7] = {0, 1};
  int n = 2;
  double roots[3];
  const int m = solveCubic(c3, c2, c1, -at, roots);
  // Two Newton steps on the distance's gradient itself take each root to the
  // last bits (the control points lie on the line within rounding only).
  const GeomPoint e = s.p1 - s.p0;
  const GeomPoint a{s.p2.x - 2 * s.p1.x + s.p0.x, s.p2.y - 2 * s.p1.y + s.p0.y};
  const GeomPoint c{s.p3.x - 3 * s.p2.x + 3 * s.p1.x - s.p0.x,
                    s.p3.y - 3 * s.p2.y + 3 * s.p1.y - s.p0.y};
  for (int i = 0; i < m; ++i) {
    double t = roots[i];
    for (int k = 0; k < 2; ++k) {
      const GeomPoint at{((c.x * t + 3 * a.x) * t + 3 * e.x) * t + s.p0.x - p.x,
                         ((c.y * t + 3 * a.y) * t + 3 * e.y) * t + s.p0.y - p.y};
      const GeomPoint v{(3 * c.x * t + 6 * a.x) * t + 3 * e.x,
                        (3 * c.y * t + 6 * a.y) * t + 3 * e.y};
      const GeomPoint w{6 * c.x * t + 6 * a.x, 6 * c.y * t + 6 * a.y};
      const double slope = dot(v, v) + dot(at, w);
      if (!(slope > 0)) break;
      t -= dot(at, v) / slope;
    }
    candidates[n++] = t;
  }
  double turns[2];
  const int k = solveQuadraticInUnitInterval(3 * c3, 2 * c2, c1, turns);
  for (int i = 0; i < k; ++i) candidates[n++] = turns[i];
  best = 0;
  double bestD = squaredLength(s.p0 - p);
  for (int i = 1; i < n; ++i) {
    const double t = candidates[i];
    if (!(t >= 0 && t <= 1)) continue;
    const double dd = squaredLength(s.evaluate(t) - p);
    if (dd < bestD) best = t, bestD = dd;
  }
  return true;
}

// CubicBezier::locatePoint on a nearly straight segment, the closest point
// found in closed form where its control points lie on its chord.
int locateOnStraight(const CubicBezier& s, const GeomPoint& p, double tol, double* parameter) {
  if (s.controlBoxFarFrom(p, 2 * tol) || s.chordStripsFarFrom(&p, 1, 2 * tol)) return 0;
  double u;
  if (!closestOnChordLine(s, p, u)) return locateNear(s, p, tol, parameter);
  if (!(tol > length(p - s.evaluate(u)))) return 0;
  *parameter = u;
  return 1;
}

// The overlap of two nearly straight segments: the ends of each lying on the
// other, near places merged (an end's exact 0 or 1 kept); two places that
// differ on both segments are the overlap. Places found without an overlap
// are left on the lists.
[[gnu::noinline]] bool straightOverlap(const CubicBezier& a, const CubicBezier& b, double tol,
                                       std::vector<double>& tA, std::vector<double>& tB) {
  if (!(distancePointToLine(a.p0, b.p0, b.p3) < tol && distancePointToLine(a.p3, b.p0, b.p3) < tol))
    return false;
  double u;
  if (locateOnStraight(a, b.p0, tol, &u)) tA.push_back(u), tB.push_back(0);
  if (locateOnStraight(a, b.p3, tol, &u)) tA.push_back(u), tB.push_back(1);
  if (locateOnStraight(b, a.p0, tol, &u)) tA.push_back(0), tB.push_back(u);
  if (locateOnStraight(b, a.p3, tol, &u)) tA.push_back(1), tB.push_back(u);
  if (tA.size() == 1) return false;
  for (int i = static_cast<int>(tA.size()) - 2; i >= 0; --i) {
    for (int j = static_cast<int>(tA.size()) - 1; j > i; --j) {
      if (std::fabs(tA[i] - tA[j]) < kStraightSamePlace &&
          std::fabs(tB[i] - tB[j]) < kStraightSamePlace &&
          distanceBetween(a.evaluate(tA[i]), a.evaluate(tA[j])) < tol &&
          distanceBetween(b.evaluate(tB[i]), b.evaluate(tB[j])) < tol) {
        if (tA[j] == 0 || tA[j] == 1) tA[i] = tA[j];
        if (tB[j] == 0 || tB[j] == 1) tB[i] = tB[j];
        tA.erase(tA.begin() + j);
        tB.erase(tB.begin() + j);
      }
    }
  }
  if (tA.size() == 2) {
    if (tA[0] != tA[1] && tB[0] != tB[1]) return true;
    tA.clear();
    tB.clear();
  }
  return false;
}

// The answer yes of the curved overlap test: the overlap from (a0, b0) to
// (a1, b1), when the control hulls overlap (every yes needs them to).
[[gnu::noinline]] bool overlapWhenHullsMeet(const CubicBezier& a, const CubicBezier& b,
                                            std::vector<double>& tA, std::vector<double>& tB,
                                            double a0, double b0, double a1, double b1) {
  if (!a.hullsOverlap(b)) return false;
  tA = {a0, a1};
  tB = {b0, b1};
  return true;
}
}  // namespace

namespace {
// Whether x0 lies farther than tol from y0 along some axis, or x3 from y3:
// the end comparison that opens CubicBezier::coincides.
bool endsApart(const GeomPoint& x0, const GeomPoint& x3, const GeomPoint& y0, const GeomPoint& y3,
               double tol) {
  return std::fabs(x0.x - y0.x) > tol || std::fabs(x0.y - y0.y) > tol ||
         std::fabs(x3.x - y3.x) > tol || std::fabs(x3.y - y3.y) > tol;
}

bool overlapOfNearEnds(const CubicBezier& a, const CubicBezier& b, double tol,
                       std::vector<double>& tA, std::vector<double>& tB, bool farA0, bool farA3,
                       bool farB0, bool farB3);
}  // namespace

bool CubicBezier::findOverlap(const CubicBezier& b, double tol, std::vector<double>& tA,
                              std::vector<double>& tB, const ChordStrips* givenA,
                              const ChordStrips* givenB) const {
  const CubicBezier& a = *this;
  tA.clear();
  tB.clear();
  if (a.isNearlyStraight() && b.isNearlyStraight()) return straightOverlap(a, b, tol, tA, tB);

  // No end of either segment near the other one and no ends that pair up:
  // nothing below can answer yes (the same tests as the point locations
  // and as the end comparisons of the coincidence tests).
  const double gap = 2 * tol;
  // Each segment's control box is made once for both points held against
  // it (the test of controlBoxFarFrom), and its strips are built when a
  // point first needs them, unless the caller has them. The room for the
  // strips is left as it is until then (they need no clean-up).
  static_assert(std::is_trivially_destructible_v<ChordStrips>);
  const std::array<double, 4> boxA = a.controlBounds(), boxB = b.controlBounds();
  alignas(ChordStrips) unsigned char roomA[sizeof(ChordStrips)], roomB[sizeof(ChordStrips)];
  const ChordStrips *stripsA = givenA, *stripsB = givenB;
  auto far = [gap](const CubicBezier& s, const std::array<double, 4>& box,
                   const ChordStrips*& strips, unsigned char* room, const GeomPoint& p) {
    if (CubicBezier::boxFarFrom(box, p, gap)) return true;
    if (!strips) strips = ::new (static_cast<void*>(room)) ChordStrips(s);
    return strips->farFrom(p, gap);
  };
  const bool farA0 = far(b, boxB, stripsB, roomB, a.p0), farA3 = far(b, boxB, stripsB, roomB, a.p3);
  const bool farB0 = far(a, boxA, stripsA, roomA, b.p0), farB3 = far(a, boxA, stripsA, roomA, b.p3);
  if (farA0 && farA3 && farB0 && farB3 && endsApart(a.p0, a.p3, b.p0, b.p3, tol) &&
      endsApart(a.p0, a.p3, b.p3, b.p0, tol))
    return false;
  return overlapOfNearEnds(a, b, tol, tA, tB, farA0, farA3, farB0, farB3);
}

namespace {
// The overlap test once some end of one segment lies near the other (or the
// ends pair up): out of line, so that the test's common answer, no end near,
// runs through little code.
[[gnu::noinline]] bool overlapOfNearEnds(const CubicBezier& a, const CubicBezier& b, double tol,
                                         std::vector<double>& tA, std::vector<double>& tB,
                                         bool farA0, bool farA3, bool farB0, bool farB3) {
  const double gap = 2 * tol;
  // Every yes below also needs the control hulls to overlap; that test is
  // made last, when everything else already said yes (neighbouring
  // segments of a path, which share an end, are mostly decided without it).
  auto result = [&](double a0, double b0, double a1, double b1) {
    return overlapWhenHullsMeet(a, b, tA, tB, a0, b0, a1, b1);
  };
  // The coincidence tests' end comparisons first, here (most pairs fail
  // them, and the reversed copy is then not made).
  if (!endsApart(a.p0, a.p3, b.p0, b.p3, tol) && a.coincides(b, tol)) return result(0, 0, 1, 1);
  if (!endsApart(a.p0, a.p3, b.p3, b.p0, tol) && a.coincides(b.reversed(), tol))
    return result(0, 1, 1, 0);
  // Exactly one end of each segment near the other (two pieces meeting where
  // their segments cross): below, only the staggered case can answer yes,
  // and it answers no when the place of either near end on the other segment
  // lies within kEps of that segment's own near end. Shown without locating
  // the ends where the rest of the other segment keeps away from them.
  if (farA0 != farA3 && farB0 != farB3 &&
      (closestParameterStaysAtEnd(b, farB0 ? 1 : 0, farA0 ? a.p3 : a.p0) ||
       closestParameterStaysAtEnd(a, farA0 ? 1 : 0, farB0 ? b.p3 : b.p0)))
    return false;

  double c = 0, g = 0, m = 0, v = 0;
  // Point locations, with the far tests above already made.
  // Points the pieces of the other segment show far from are not on it
  // either (locateNear would say so the long way).
  auto on = [&](const CubicBezier& s, bool isFar, const GeomPoint& p, double* parameter) {
    return !isFar && !s.piecesFarFrom(p, gap) && locateNear(s, p, tol, parameter);
  };
  const bool a0On = on(b, farA0, a.p0, &c), a3On = on(b, farA3, a.p3, &g);
  const int aEnds = int(a0On) + int(a3On);
  // No end of A on B: only both ends of B on A can give an overlap (the
  // second is not located once the first is off).
  if (aEnds == 0) {
    if (on(a, farB0, b.p0, &m) && on(a, farB3, b.p3, &v) && b.coincides(a.subSegment(m, v), tol))
      return result(m, 0, v, 1);
    return false;
  }
  const bool b0On = on(a, farB0, b.p0, &m), b3On = on(a, farB3, b.p3, &v);
  const int bEnds = int(b0On) + int(b3On);

  if (aEnds == 2) {
    if (bEnds == 0) return a.coincides(b.subSegment(c, g), tol) && result(0, c, 1, g);
    if (bEnds == 2) return false;
    if (b0On) {
      if (c < kEps) return a.coincides(b.subSegment(0, g), tol) && result(0, 0, 1, g);
      return a.coincides(b.subSegment(c, 0), tol) && result(1, 0, 0, c);
    }
    if (g > 1 - kEps) return a.coincides(b.subSegment(c, 1), tol) && result(0, c, 1, 1);
    return a.coincides(b.subSegment(1, g), tol) && result(1, g, 0, 1);
  }
  // Exactly one end of A lies on B.
  if (bEnds == 2) {
    if (a3On) {
      if (v > 1 - kEps) return b.coincides(a.subSegment(m, 1), tol) && result(m, 0, 1, 1);
      return b.coincides(a.subSegment(1, v), tol) && result(v, 1, 1, 0);
    }
    if (m < kEps) return b.coincides(a.subSegment(0, v), tol) && result(0, 0, v, 1);
    return b.coincides(a.subSegment(m, 0), tol) && result(0, 1, m, 0);
  }
  if (bEnds == 0) return false;
  // Staggered overlap.
  const double eA = a3On ? 1 : 0;
  const double bA = a3On ? g : c;
  const double eB = b3On ? 1 : 0;
  const double aB = b3On ? v : m;
  if (std::fabs(aB - eA) < kEps || std::fabs(bA - eB) < kEps) return false;
  return a.subSegment(aB, eA).coincides(b.subSegment(eB, bA), tol) && result(aB, eB, eA, bA);
}
}  // namespace

int findSegmentCrossings(const CubicBezier& a, const CubicBezier& b, std::vector<double>& tA,
                         std::vector<double>& tB) {
  const bool sa = a.handlesRetracted(), sb = b.handlesRetracted();
  if (sa && sb) return crossStraightSegments(a, b, tA, tB);
  if (sa) return crossCurveWithStraight(b, a, tB, tA);
  if (sb) return crossCurveWithStraight(a, b, tA, tB);
  return crossCurvedSegments(a, b, tA, tB);
}

namespace {
// Parameter of X on a straight segment by its dominant axis (one entry appended).
void straightParameter(const CubicBezier& s, const GeomPoint& x, std::vector<double>& out) {
  double k[4];
  double target;
  if (std::fabs(s.p0.x - s.p3.x) > std::fabs(s.p0.y - s.p3.y)) {
    powerCoefficients(s.p0.x, s.p1.x, s.p2.x, s.p3.x, k);
    target = x.x;
  } else {
    powerCoefficients(s.p0.y, s.p1.y, s.p2.y, s.p3.y, k);
    target = x.y;
  }
  double roots[3];
  int n = solveCubic(k[0], k[1], k[2], k[3] - target, roots);
  double kept[3];
  int nk = 0;
  for (int i = 0; i < n; ++i)
    if (inUnit(roots[i])) kept[nk++] = roots[i];
  if (nk == 0) {
    out.push_back(length(s.p3 - x) > length(s.p0 - x) ? 0.0 : 1.0);
    return;
  }
  double best = kept[0], bestDist = 2;
  for (int i = 0; i < nk; ++i) {
    double d = std::fabs(kept[i] - 0.5);
    if (d < bestDist) {
      bestDist = d;
      best = kept[i];
    }
  }
  out.push_back(best);
}
}  // namespace

int crossStraightSegments(const CubicBezier& a, const CubicBezier& b, std::vector<double>& tA,
                          std::vector<double>& tB) {
  if (a.p0 == b.p0 || a.p0 == b.p3 || a.p3 == b.p0 || a.p3 == b.p3) return 0;
  GeomPoint x;
  if (!intersectSegments(a.p0, a.p3, b.p0, b.p3, &x.x, &x.y)) return 0;
  straightParameter(a, x, tA);
  straightParameter(b, x, tB);
  return 1;
}

int crossCurveWithStraight(const CubicBezier& c, const CubicBezier& l, std::vector<double>& tC,
                           std::vector<double>& tL) {
  const GeomPoint d = l.p3 - l.p0;
  const double len = length(d);
  if (len == 0) return 0;
  auto move = [&](const GeomPoint& p) {
    double x = p.x - l.p0.x, y = p.y - l.p0.y;
    return GeomPoint{x * d.x / len + y * d.y / len, y * d.x / len - x * d.y / len};
  };
  const CubicBezier m(move(c.p0), move(c.p1), move(c.p2), move(c.p3));
  double ky[4], kx[4];
  powerCoefficients(m.p0.y, m.p1.y, m.p2.y, m.p3.y, ky);
  powerCoefficients(m.p0.x, m.p1.x, m.p2.x, m.p3.x, kx);
  double roots[3];
  int n = solveCubic(ky[0], ky[1], ky[2], ky[3], roots);
  const double K = length(l.p1 - l.p0), M = length(l.p2 - l.p0);
  // Where the curve only touches the line the cubic in y is close to a
  // double or triple root and the solver may answer a parameter that is no
  // root at all; a parameter whose point lies off the line by more than the
  // rounding of the curve's coordinates is no crossing.
  const double size =
      std::max({std::fabs(m.p0.x), std::fabs(m.p1.x), std::fabs(m.p2.x), std::fabs(m.p3.x),
                std::fabs(m.p0.y), std::fabs(m.p1.y), std::fabs(m.p2.y), std::fabs(m.p3.y), len});
  for (int i = 0; i < n; ++i) {
    double t = roots[i];
    if (!inUnit(t)) continue;
    if (!(std::fabs(((ky[0] * t + ky[1]) * t + ky[2]) * t + ky[3]) <= kCrossingResidual * size))
      continue;
    double X = ((kx[0] * t + kx[1]) * t + kx[2]) * t + kx[3];
    double ur[3];
    int un = solveCubic(3 * K + len - 3 * M, 3 * M - 6 * K, 3 * K, -X, ur);
    for (int j = 0; j < un; ++j) {
      if (inUnit(ur[j])) {
        tC.push_back(t);
        tL.push_back(ur[j]);
        break;
      }
    }
  }
  return static_cast<int>(tC.size());
}

namespace {
// Where two curves cross at a shallow angle they run within the search's
// tolerances of each other over a stretch many times longer than the
// tolerance, and the clipping can end on several places of that stretch,
// each accepted on its own (a piece's end lying on the other piece). Two
// accepted places between which the curves never part by more than the
// acceptance limit are one crossing: the one whose points lie nearest each
// other stays.
void mergeShallowRepeats(const CubicBezier& a, const CubicBezier& b, double limit,
                         std::vector<double>& tA, std::vector<double>& tB, double* gaps) {
  // Where the curves are compared between the two places.
  constexpr double kBetween[] = {0.25, 0.5, 0.75};
  for (std::size_t i = 0; i < tA.size(); ++i)
    for (std::size_t j = i + 1; j < tA.size();) {
      bool together = true;
      for (double f : kBetween) {
        if (!together) break;
        const double u = tA[i] + (tA[j] - tA[i]) * f, v = tB[i] + (tB[j] - tB[i]) * f;
        together = length(a.pointAt(u) - b.pointAt(v)) <= limit;
      }
      if (!together) {
        ++j;
        continue;
      }
      if (gaps[j] < gaps[i]) {
        tA[i] = tA[j];
        tB[i] = tB[j];
        gaps[i] = gaps[j];
      }
      tA.erase(tA.begin() + static_cast<std::ptrdiff_t>(j));
      tB.erase(tB.begin() + static_cast<std::ptrdiff_t>(j));
      std::copy(gaps + j + 1, gaps + tA.size() + 1, gaps + j);
    }
}
}  // namespace

int crossCurvedSegments(const CubicBezier& a, const CubicBezier& b, std::vector<double>& tA,
                        std::vector<double>& tB) {
  tA.clear();
  tB.clear();
  if (a.handlesRetracted() && b.handlesRetracted()) return crossStraightSegments(a, b, tA, tB);
  // One block per thread, made once: the clipping sets its counts and both
  // segments and reads no entry beyond the counts, so nothing needs clearing.
  thread_local CurveCrossingBlock block;
  const RealRect ra = a.controlBoundsRect(), rb = b.controlBoundsRect();
  const auto [extent, magnitude] = segmentPairSize(a, b);
  // The clipping's tolerances are sized for segments of about a point that
  // lie near the origin. A pair smaller than a point is searched enlarged by
  // a power of two, and a pair lying far from the origin compared with its
  // size is first moved towards it by its lower left corner, on each axis
  // where the corner lies that far. Both are exact: the moved coordinates lie
  // within a factor of two of the corner's, so their differences round
  // nothing. The parameters stay those of the given pair.
  if (extent > 0 && (extent < 1 || magnitude > kCrossingFarFromOrigin * extent) &&
      std::isfinite(magnitude)) {
    // Per axis, so that every moved coordinate lies near the corner's.
    GeomPoint origin{std::min(ra.left, rb.left), std::min(ra.bottom, rb.bottom)};
    if (!(std::fabs(origin.x) > kCrossingFarFromOrigin * extent)) origin.x = 0;
    if (!(std::fabs(origin.y) > kCrossingFarFromOrigin * extent)) origin.y = 0;
    int e = 0;
    std::frexp(extent, &e);
    const double k = std::ldexp(1.0, std::min(-e + 1, 1000));
    auto move = [&](const CubicBezier& c) {
      return CubicBezier((c.p0 - origin) * k, (c.p1 - origin) * k, (c.p2 - origin) * k,
                         (c.p3 - origin) * k);
    };
    bezierClipIntersect(move(a), move(b), block);
  } else {
    bezierClipIntersect(a, b, block);
  }
  // The clipping can converge on a pair of parameters whose points lie apart
  // (a piece of one segment clipped to nothing against a tangent piece of
  // the other); a pair farther apart than a millionth of the segments' size,
  // beyond the rounding of their coordinates, is no crossing.
  const double limit =
      kCrossingGap * extent + 64 * std::numeric_limits<double>::epsilon() * magnitude;
  // At most one gap per pair of the block: no allocation.
  double gaps[kMaxCurveCrossings];
  for (int k = 0; k < block.pairCount; ++k) {
    double u = block.parametersA[k], v = block.parametersB[k];
    u = u < 0 ? 0 : fminInline(1.0, u);
    v = v < 0 ? 0 : fminInline(1.0, v);
    const double gap = length(a.pointAt(u) - b.pointAt(v));
    if (!(gap <= limit)) continue;
    gaps[tA.size()] = gap;
    tA.push_back(u);
    tB.push_back(v);
  }
  mergeShallowRepeats(a, b, limit, tA, tB, gaps);
  return static_cast<int>(tA.size());
}

}  // namespace qxgeom
