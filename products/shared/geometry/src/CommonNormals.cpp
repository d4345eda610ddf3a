#include "qxgeom/CommonNormals.h"
#include "qxgeom/TwoLanes.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <type_traits>

#include "qxgeom/Polynomial.h"

namespace qxgeom {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kConverged = 1e-5;

double directionAngle(const GeomPoint& v) {
  double a = std::atan2(v.y, v.x);
  return a < 0 ? a + 2 * kPi : a;
}

// Records of one clipping call: which entries it added, so that they can be
// taken back and the lists stay index-aligned.
struct CallEntries {
  bool a = false;
  bool b = false;
};

// Appends (t, p) to one side's lists of the record while there is room.
template <class Params, class Points>
void recordSide(int& count, Params& ts, Points& points, double t, const GeomPoint& p,
                bool& entered) {
  if (count >= kMaxCommonNormals) return;
  ts[count] = t;
  points[count] = p;
  ++count;
  entered = true;
}

void recordA(CommonNormalRecord& r, double t, const GeomPoint& p, CallEntries& e) {
  recordSide(r.countA, r.tA, r.pointA, t, p, e.a);
}

void recordB(CommonNormalRecord& r, double t, const GeomPoint& p, CallEntries& e) {
  recordSide(r.countB, r.tB, r.pointB, t, p, e.b);
}

void removePartial(CommonNormalRecord& r, CallEntries& e) {
  if (e.a) --r.countA;
  if (e.b) --r.countB;
  e = CallEntries{};
}

bool isFinite(const CubicBezier& s) {
  for (const GeomPoint* p : {&s.p0, &s.p1, &s.p2, &s.p3})
    if (!std::isfinite(p->x) || !std::isfinite(p->y)) return false;
  return true;
}

GeomPoint pieceMidpoint(const CubicBezier& p) {
  return {(p.p0.x + p.p3.x) / 2, (p.p0.y + p.p3.y) / 2};
}

// Cuts a piece to its own interval [s0, s1].
CubicBezier cutPiece(const CubicBezier& p, double s0, double s1) {
  CubicBezier r = p;
  if (s1 < 1) r = r.splitInTwo(s1).first;
  if (s0 > 0) r = r.splitInTwo(s0 / s1).second;
  return r;
}

void straightAgainstCurved(const CubicBezier& s, const CubicBezier& c, bool straightIsA,
                           CommonNormalRecord& rec) {
  GeomPoint l0, l1;
  if (s.handlesRetracted()) {
    l0 = s.p0;
    l1 = s.p3;
  } else {
    const GeomPoint* pts[4] = {&s.p0, &s.p1, &s.p2, &s.p3};
    const int pairs[5][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}};
    double best = -1;
    for (auto& pr : pairs) {
      double d = squaredLength(*pts[pr[1]] - *pts[pr[0]]);
      if (d > best) {
        best = d;
        l0 = *pts[pr[0]];
        l1 = *pts[pr[1]];
      }
    }
  }
  GeomPoint imageL1;
  CubicBezier ms = s.toLineFrame(l0, l1, &imageL1);
  CubicBezier mc = c.toLineFrame(l0, l1);
  double xmin, xmax;
  if (s.handlesRetracted()) {
    xmin = std::min(l0.x, imageL1.x);
    xmax = std::max(l0.x, imageL1.x);
  } else {
    xmin = std::min(ms.p0.x, ms.p3.x);
    xmax = std::max(ms.p0.x, ms.p3.x);
    auto ext = ms.axisExtremaParameters();
    for (int i = 2; i < 4; ++i) {
      if (ext[i] > 0 && ext[i] < 1) {
        double x = ms.evaluate(ext[i]).x;
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
      }
    }
  }
  auto ext = mc.axisExtremaParameters();
  for (int i = 0; i < 2; ++i) {
    double r = ext[i];
    if (!(r >= 0 && r <= 1)) continue;
    double x = mc.evaluate(r).x;
    if (!(x >= xmin && x <= xmax)) continue;
    if (rec.countA >= kMaxCommonNormals || rec.countB >= kMaxCommonNormals) return;
    double ts = ms.parameterAtX(x);
    CallEntries unused;
    if (straightIsA) {
      recordA(rec, ts, s.evaluate(ts), unused);
      recordB(rec, r, c.evaluate(r), unused);
    } else {
      recordA(rec, r, c.evaluate(r), unused);
      recordB(rec, ts, s.evaluate(ts), unused);
    }
    ++rec.pairCount;
  }
}

// Splits a curved segment at its inflections; writes up to three pieces.
int inflectionPieces(const CubicBezier& s, CubicBezier pieces[3], double ranges[3][2]) {
  auto roots = s.inflectionRoots();
  int n = orderInflectionRoots(roots);
  if (n == 0) {
    auto [a, b] = s.splitInTwo(0.5);
    pieces[0] = a;
    pieces[1] = b;
    ranges[0][0] = 0, ranges[0][1] = 0.5;
    ranges[1][0] = 0.5, ranges[1][1] = 1;
    return 2;
  }
  if (n == 1) {
    double r = roots[0];
    auto [a, b] = s.splitInTwo(r);
    pieces[0] = a;
    pieces[1] = b;
    ranges[0][0] = 0, ranges[0][1] = r;
    ranges[1][0] = r, ranges[1][1] = 1;
    return 2;
  }
  double r = roots[0], t = roots[1];
  auto [first, third] = s.splitInTwo(t);
  auto [a, b] = first.splitInTwo(r / t);
  pieces[0] = a;
  pieces[1] = b;
  pieces[2] = third;
  ranges[0][0] = 0, ranges[0][1] = r;
  ranges[1][0] = r, ranges[1][1] = t;
  ranges[2][0] = t, ranges[2][1] = 1;
  return 3;
}
}  // namespace

bool CubicBezier::isStraightByDirection() const {
  const GeomPoint* pts[3] = {&p1, &p2, &p3};
  // Quick no: two directions from p0 whose sine is above 2e-4 differ by far
  // more than the angle tolerance below, whatever the rounding of atan2.
  // Quick yes: directions that all point into one open half plane that
  // directionAngle maps without its jump from 2π to 0 (all below the x axis,
  // all above it, or all to the left of the y axis), each making with the
  // first a sine of at most 9e-5 and a positive dot product, lie within
  // asin(9e-5) < 1e-4 of each other by angle; the angles atan2 gives (and
  // the same 2π added to all of them) differ from the true ones by far less
  // than the rest of the tolerance. Products kept well inside the range of
  // doubles, where the rounding of the sine test is as small.
  {
    const GeomPoint* firstDir = nullptr;
    bool several = false, surelyStraight = true, allBelow = true, allAbove = true, allLeft = true;
    for (const GeomPoint* p : pts) {
      if (*p == p0) continue;
      const GeomPoint v = *p - p0;
      allBelow = allBelow && v.y < 0;
      allAbove = allAbove && v.y > 0;
      allLeft = allLeft && v.x < 0;
      if (!firstDir) {
        firstDir = p;
        continue;
      }
      several = true;
      const GeomPoint u = *firstDir - p0;
      const double c = cross(u, v);
      const double lengths = squaredLength(u) * squaredLength(v);
      if (c * c > 4e-8 * lengths) return false;
      surelyStraight = surelyStraight && c * c <= 8.1e-9 * lengths && dot(u, v) > 0 &&
                       lengths > 1e-200 && lengths < 1e300;
    }
    // One direction at most, or all within the tolerance as above.
    if (!several || (surelyStraight && (allBelow || allAbove || allLeft))) return true;
  }
  int differing = 0;
  double first = 0;
  bool straight = true;
  for (const GeomPoint* p : pts) {
    if (*p == p0) continue;
    double a = directionAngle(*p - p0);
    if (differing == 0) first = a;
    else if (!(std::fabs(a - first) <= 1e-4)) straight = false;
    ++differing;
  }
  return differing <= 1 || straight;
}

std::array<double, 2> CubicBezier::inflectionRoots() const {
  double dx1 = p1.x - p0.x, c = p2.x - p1.x - dx1, d = p3.x - p2.x - dx1 - 2 * c;
  double dy1 = p1.y - p0.y, a = p2.y - p1.y - dy1, b = p3.y - p2.y - dy1 - 2 * a;
  double e = b * c - a * d, f = b * dx1 - dy1 * d, g = a * dx1 - dy1 * c;
  std::array<double, 2> r{2, 2};
  if (e == 0) {
    if (f != 0) r[0] = -g / f;
    return r;
  }
  double disc = f * f - 4 * e * g;
  if (disc > 0) {
    double q = -(f + (f >= 0 ? 1.0 : -1.0) * std::sqrt(disc)) / 2;
    r[0] = q / e;
    r[1] = g / q;
  } else if (disc == 0) {
    r[0] = -f / (2 * e);
  }
  return r;
}

int orderInflectionRoots(std::array<double, 2>& roots) {
  double inside[2];
  int n = 0;
  for (double r : roots)
    if (r > 0 && r < 1) inside[n++] = r;
  if (n == 2 && inside[1] < inside[0]) std::swap(inside[0], inside[1]);
  std::array<double, 2> out{2, 2};
  int k = 0;
  for (int i = 0; i < n; ++i) out[k++] = inside[i];
  for (double r : roots)
    if (!(r > 0 && r < 1) && k < 2) out[k++] = r;
  roots = out;
  return n;
}

CubicBezier CubicBezier::normalCentreCurve() const {
  auto [t, u] = tangentIntersectionRatios();
  GeomPoint d0 = rot(p1 - p0), d1 = rot(p2 - p1), d2 = rot(p3 - p2);
  return CubicBezier(p0 + (3 * t) * d0, p1 + (2 * t) * d1 + u * d0, p2 + t * d2 + (2 * u) * d1,
                     p3 + (3 * u) * d2);
}

std::array<double, 3> CubicBezier::yZeroParameters() const {
  std::array<double, 3> r{-1, -1, -1};
  double a = p0.y, b = p1.y - p0.y, e = p2.y - 2 * p1.y + p0.y,
         c = p3.y - 3 * p2.y + 3 * p1.y - p0.y;
  if (c == 0) return r;
  double B1 = 3 * e / c, B2 = 3 * b / c, B3 = a / c;
  double Q = (B1 * B1 - 3 * B2) / 9;
  double R = (2 * B1 * B1 * B1 - 9 * B1 * B2 + 27 * B3) / 54;
  double Q3 = Q * Q * Q;
  if (Q3 > R * R) {
    double theta = std::acos(R / std::sqrt(Q3));
    double k = -2 * std::sqrt(Q);
    r[0] = k * std::cos(theta / 3) - B1 / 3;
    r[1] = k * std::cos((theta + 2 * kPi) / 3) - B1 / 3;
    r[2] = k * std::cos((theta - 2 * kPi) / 3) - B1 / 3;
  } else {
    double A =
        -(R > 0 ? 1.0 : (R < 0 ? -1.0 : 0.0)) * std::cbrt(std::sqrt(R * R - Q3) + std::fabs(R));
    double QA = A == 0 ? 0 : Q / A;
    r[0] = A + QA - B1 / 3;
  }
  return r;
}

double CubicBezier::parameterAtX(double x) const {
  const bool rev = p0.x > p3.x;
  const CubicBezier s = rev ? reversed() : *this;
  double lo = 0, hi = 1;
  double xlo = s.evaluate(lo).x, xhi = s.evaluate(hi).x;
  double m = lo;
  for (int i = 0; i < 30; ++i) {
    m = lo + (x - xlo) / (xhi - xlo) * (hi - lo);
    double xm = s.evaluate(m).x;
    if (std::fabs(xm - x) <= 5e-4 || !std::isfinite(m)) break;
    if (xm > x) {
      hi = m;
      xhi = xm;
    } else {
      lo = m;
      xlo = xm;
    }
  }
  return rev ? 1 - m : m;
}

CubicBezier CubicBezier::toLineFrame(const GeomPoint& a, const GeomPoint& b,
                                     GeomPoint* imageOfB) const {
  CubicBezier r = *this;
  if (a.y != b.y) {
    GeomPoint d = b - a;
    double len = length(d);
    double c = d.x / len, s = d.y / len;
    auto turn = [&](const GeomPoint& p) {
      double dx = p.x - a.x, dy = p.y - a.y;
      return GeomPoint{a.x + dx * c + dy * s, a.y - dx * s + dy * c};
    };
    r = CubicBezier(turn(p0), turn(p1), turn(p2), turn(p3));
    if (imageOfB) *imageOfB = {a.x + len, a.y};
  } else if (a.x <= b.x) {
    if (imageOfB) *imageOfB = b;
  } else {
    auto mirror = [&](const GeomPoint& p) { return GeomPoint{2 * a.x - p.x, 2 * a.y - p.y}; };
    r = CubicBezier(mirror(p0), mirror(p1), mirror(p2), mirror(p3));
    if (imageOfB) *imageOfB = {2 * a.x - b.x, b.y};
  }
  return r;
}

namespace {
int signChangeWalk(int index, const double v[6], int step) {
  int i = index;
  const double h0 = v[i];
  while (i + step >= 0 && i + step <= 5) {
    double h = v[i];
    int best = -1;
    double bestSlope = 0;
    for (int j = i + step; j >= 0 && j <= 5; j += step) {
      double dist = std::abs(j - i);
      double slope = h > 0 ? (h - v[j]) / dist : (v[j] - h) / dist;
      if (best < 0 || slope > bestSlope) {
        best = j;
        bestSlope = slope;
      }
    }
    i = best;
    if (!(v[i] * h0 > 0)) break;
  }
  return i;
}
}  // namespace

int findSignChangeForward(int index, const double v[6]) { return signChangeWalk(index, v, 1); }

int findSignChangeBackward(int index, const double v[6]) { return signChangeWalk(index, v, -1); }

namespace {

// dotTermCoefficients of p for two points at once (one per half), with the
// same operations in the same order.
void dotTermCoefficientsOfTwo(const CubicBezier& p, const GeomPoint& u, const GeomPoint& v,
                              TwoLanes c[6]) {
  const TwoLanes x = {u.x, v.x}, y = {u.y, v.y};
  const TwoLanes q0x = p.p0.x - x, q0y = p.p0.y - y, q1x = p.p1.x - x, q1y = p.p1.y - y;
  const TwoLanes q2x = p.p2.x - x, q2y = p.p2.y - y, q3x = p.p3.x - x, q3y = p.p3.y - y;
  const GeomPoint d0 = p.p1 - p.p0, d1 = p.p2 - p.p1, d2 = p.p3 - p.p2;
  auto dotWith = [](TwoLanes qx, TwoLanes qy, const GeomPoint& d) { return qx * d.x + qy * d.y; };
  c[0] = 3 * dotWith(q0x, q0y, d0);
  c[1] = 1.2 * dotWith(q0x, q0y, d1) + 1.8 * dotWith(q1x, q1y, d0);
  c[2] = 0.3 * dotWith(q0x, q0y, d2) + 1.8 * dotWith(q1x, q1y, d1) + 0.9 * dotWith(q2x, q2y, d0);
  c[3] = 0.9 * dotWith(q1x, q1y, d2) + 1.8 * dotWith(q2x, q2y, d1) + 0.3 * dotWith(q3x, q3y, d0);
  c[4] = 1.8 * dotWith(q2x, q2y, d2) + 1.2 * dotWith(q3x, q3y, d1);
  c[5] = 3 * dotWith(q3x, q3y, d2);
}
}  // namespace

void clipByNormalBand(const CubicBezier& p, const CubicBezier& q, double& s0, double& s1) {
  s0 = 0;
  s1 = 1;
  double upper[6], lower[6];
  // Which coefficients' bounds lie on which side of zero, for all of them or
  // for any (a lane's mask is all ones where its comparison holds).
  TwoLaneMask allNP = ~TwoLaneMask{}, allNN = ~TwoLaneMask{}, posU = TwoLaneMask{},
              posL = TwoLaneMask{}, uNN = ~TwoLaneMask{}, lNP = ~TwoLaneMask{},
              negU = TwoLaneMask{};
  {
    // The coefficients for q's control points 0 and 1, then 2 and 3; the
    // bounds taken over the points in that order, as std::max (x < y ? y : x)
    // and std::min (y < x ? y : x) take them, for two coefficients at a time
    // (one per lane).
    TwoLanes first[6], second[6];
    dotTermCoefficientsOfTwo(p, q.p0, q.p1, first);
    dotTermCoefficientsOfTwo(p, q.p2, q.p3, second);
    const TwoLanes zero = {0.0, 0.0};
    for (int i = 0; i < 6; i += 2) {
      const TwoLanes c0 = {first[i][0], first[i + 1][0]}, c1 = {first[i][1], first[i + 1][1]};
      const TwoLanes c2 = {second[i][0], second[i + 1][0]}, c3 = {second[i][1], second[i + 1][1]};
      TwoLanes u = c0, l = c0;
      u = u < c1 ? c1 : u;
      l = c1 < l ? c1 : l;
      u = u < c2 ? c2 : u;
      l = c2 < l ? c2 : l;
      u = u < c3 ? c3 : u;
      l = c3 < l ? c3 : l;
      upper[i] = u[0], upper[i + 1] = u[1];
      lower[i] = l[0], lower[i + 1] = l[1];
      allNP &= (u <= zero) & (l <= zero);
      allNN &= (u >= zero) & (l >= zero);
      posU |= u > zero;
      posL |= l > zero;
      uNN &= u >= zero;
      lNP &= l <= zero;
      negU |= u < zero;
    }
  }
  auto all = [](TwoLaneMask m) { return (m[0] & m[1]) != 0; };
  auto any = [](TwoLaneMask m) { return (m[0] | m[1]) != 0; };
  const bool allNonPositive = all(allNP), allNonNegative = all(allNN), anyPosUpper = any(posU),
             anyPosLower = any(posL), uppersNonNeg = all(uNN), lowersNonPos = all(lNP),
             anyNegUpper = any(negU);
  if (allNonPositive || (allNonNegative && anyPosUpper && anyPosLower)) {
    // A band that reaches zero exactly at an end of the piece still holds a
    // normal there (a touch at the piece's end): keep that end instead of
    // rejecting the piece.
    const double* edge = allNonPositive ? upper : lower;
    const bool atStart = edge[0] == 0, atEnd = edge[5] == 0;
    if (!atStart && !atEnd) {
      s0 = -1;
      return;
    }
    s0 = atStart ? 0 : 1;
    s1 = atEnd ? 1 : 0;
    return;
  }
  if (uppersNonNeg && anyPosUpper && lowersNonPos) return;

  const double* walk = nullptr;
  if (lower[0] > 0) walk = lower;
  else if (upper[0] < 0) walk = upper;
  if (walk) {
    int f, g;
    hullCrossingFromStart(walk, f, g);
    double h = walk[f], ii = walk[g];
    if (ii != h) s0 = f / 5.0 - h * (g - f) / (5 * (ii - h));
  }
  walk = nullptr;
  if (upper[5] < 0) walk = upper;
  else if (lower[5] > 0) walk = lower;
  else if (upper[5] == 0 && lower[5] < 0 && !anyNegUpper) walk = lower;
  if (walk) {
    int e, f;
    hullCrossingFromEnd(walk, e, f);
    double g = walk[e], h = walk[f];
    if (h != g) s1 = f / 5.0 + h * (e - f) / (5 * (h - g));
  }
}

namespace {
// The search of one pair of pieces; `shownNear` when the caller has already
// made the distance tests below on these very pieces (and they kept them).
void clipNormalPieces(const CubicBezier& a, const CubicBezier& b, CubicBezier pa, double a0,
                      double a1, CubicBezier pb, double b0, double b1, int depth, double ratio,
                      CommonNormalRecord& rec, bool shownNear) {
  if (rec.countA >= kMaxCommonNormals || rec.countB >= kMaxCommonNormals) return;
  if (rec.within >= 0 && !shownNear) {
    // Two points of the pieces lie within their control boxes: boxes farther apart than
    // twice the distance (room for rounding) hold no pair the caller keeps.
    const auto ba = pa.controlBounds(), bb = pb.controlBounds();  // min x, max x, max y, min y
    const double gap = 2 * rec.within;
    if (ba[0] - bb[1] > gap || bb[0] - ba[1] > gap || ba[3] - bb[2] > gap || bb[3] - ba[2] > gap)
      return;
    // Nor do pieces one of which lies that far beyond a chord strip of the other.
    const GeomPoint qa[4] = {pa.p0, pa.p1, pa.p2, pa.p3}, qb[4] = {pb.p0, pb.p1, pb.p2, pb.p3};
    if (ChordStrips(pa).farFrom(qb, 4, gap) || ChordStrips(pb).farFrom(qa, 4, gap)) return;
  }
  if (++rec.calls > kMaxCommonNormalCalls) return;
  CallEntries entries;
  bool convA = false, convB = false;
  // Each piece's normal centre curve, made again only after the piece is cut.
  CubicBezier centreA, centreB;
  bool centreAMade = false, centreBMade = false;
  double tA = 0, tB = 0;
  double lA = 1, lB = 1;
  // Records the parameter found on one side.
  auto record = [&](bool isA, double t, GeomPoint at) {
    if (isA) {
      tA = t;
      recordA(rec, t, at, entries);
    } else {
      tB = t;
      recordB(rec, t, at, entries);
    }
  };
  if (depth != 64) {
    if (a1 - a0 < kConverged) {
      convA = true;
      record(true, (a0 + a1) / 2, pieceMidpoint(pa));
    }
    if (b1 - b0 < kConverged) {
      convB = true;
      record(false, (b0 + b1) / 2, pieceMidpoint(pb));
    }
  }

  // Completes a pair after X converged at tX; false when the pass must go on.
  auto complete = [&](bool xIsA) -> bool {
    const CubicBezier& x = xIsA ? a : b;
    double tX = xIsA ? tA : tB;
    bool& convY = xIsA ? convB : convA;
    CubicBezier& py = xIsA ? pb : pa;
    double y0 = xIsA ? b0 : a0, y1 = xIsA ? b1 : a1;
    if (!convY) {
      if (squaredLength(py.p3 - py.p0) < 1e-6) {
        convY = true;
        record(!xIsA, (y0 + y1) / 2, pieceMidpoint(py));
      } else {
        GeomPoint origin = x.evaluate(tX);
        GeomPoint deriv = x.derivativeAt(tX);
        CubicBezier moved = py.toLineFrame(origin, origin + rot(deriv));
        moved.p0.y -= origin.y;
        moved.p1.y -= origin.y;
        moved.p2.y -= origin.y;
        moved.p3.y -= origin.y;
        double v = moved.yZeroParameters()[0];
        if (!(v > 0 && v < 1 && squaredLength(deriv) >= 0.0025)) return false;
        convY = true;
        record(!xIsA, y0 + v * (y1 - y0), py.evaluate(v));
      }
    }
    if (!entries.a || !entries.b) {
      // The record filled up: nothing to pair with.
      removePartial(rec, entries);
      return true;
    }
    ++rec.pairCount;
    if (!a.touchesAt(rec.tA[rec.countA - 1], b, rec.tB[rec.countB - 1])) {
      --rec.pairCount;
      removePartial(rec, entries);
    }
    return true;
  };

  // One clipping step of one side against the other's normal band; true when the
  // search of this pair of pieces ends here.
  auto clipSide = [&](bool isA) -> bool {
    bool& conv = isA ? convA : convB;
    if (conv) return false;
    CubicBezier& p = isA ? pa : pb;
    const CubicBezier& other = isA ? pb : pa;
    double& lo = isA ? a0 : b0;
    double& hi = isA ? a1 : b1;
    double& kept = isA ? lA : lB;
    CubicBezier& centre = isA ? centreB : centreA;
    bool& centreMade = isA ? centreBMade : centreAMade;
    if (!centreMade) {
      centre = other.normalCentreCurve();
      centreMade = true;
    }
    double s0, s1;
    clipByNormalBand(p, centre, s0, s1);
    if (s0 < 0) {
      removePartial(rec, entries);
      return true;
    }
    kept = s1 - s0;
    if (kept < 0.92) {
      double w = hi - lo;
      p = cutPiece(p, s0, s1);
      (isA ? centreAMade : centreBMade) = false;
      double n0 = lo + s0 * w, n1 = lo + s1 * w;
      lo = n0;
      hi = n1;
      if (hi - lo < kConverged) {
        conv = true;
        record(isA, (lo + hi) / 2, pieceMidpoint(p));
        if (complete(isA)) return true;
      }
    }
    return false;
  };

  for (int pass = 0; pass < 50; ++pass) {
    if (clipSide(true) || clipSide(false)) return;
    if (lA > ratio && lB > ratio && depth > 0) {
      removePartial(rec, entries);
      if (b1 - b0 > a1 - a0) {
        if (b1 - b0 < 1e-6) return;
        auto [h0, h1] = pb.splitInTwo(0.5);
        double mid = b0 + (b1 - b0) * 0.5;
        clipNormalPieces(a, b, pa, a0, a1, h0, b0, mid, depth - 1, ratio, rec, false);
        clipNormalPieces(a, b, pa, a0, a1, h1, mid, b1, depth - 1, ratio, rec, false);
      } else {
        if (a1 - a0 < 1e-6) return;
        auto [h0, h1] = pa.splitInTwo(0.5);
        double mid = a0 + (a1 - a0) * 0.5;
        clipNormalPieces(a, b, h0, a0, mid, pb, b0, b1, depth - 1, ratio, rec, false);
        clipNormalPieces(a, b, h1, mid, a1, pb, b0, b1, depth - 1, ratio, rec, false);
      }
      return;
    }
  }
  removePartial(rec, entries);
}
}  // namespace

void clipCommonNormals(const CubicBezier& a, const CubicBezier& b, CubicBezier pa, double a0,
                       double a1, CubicBezier pb, double b0, double b1, int depth, double ratio,
                       CommonNormalRecord& rec) {
  clipNormalPieces(a, b, pa, a0, a1, pb, b0, b1, depth, ratio, rec, false);
}

namespace {
void searchCommonNormals(const CubicBezier& a, const CubicBezier& b, double distance,
                         CommonNormalRecord& rec) {
  rec.pairCount = rec.countA = rec.countB = 0;
  rec.calls = 0;
  rec.within = distance;
  if (!isFinite(a) || !isFinite(b)) return;
  if (a == b || a.isPoint() || b.isPoint()) return;
  const bool sa = a.isStraightByDirection(), sb = b.isStraightByDirection();
  if (sa && sb) return;
  if (sa) {
    straightAgainstCurved(a, b, true, rec);
    return;
  }
  if (sb) {
    straightAgainstCurved(b, a, false, rec);
    return;
  }
  CubicBezier pa[3], pb[3];
  double ra[3][2], rb[3][2];
  int na = inflectionPieces(a, pa, ra);
  int nb = inflectionPieces(b, pb, rb);
  const double gap = 2 * distance;
  // Pieces whose control points lie more than gap apart: by boxes, then by
  // the strips of either piece (built once per piece when first needed, in
  // room that needs no clean-up).
  static_assert(std::is_trivially_destructible_v<ChordStrips>);
  alignas(ChordStrips) unsigned char roomA[3][sizeof(ChordStrips)], roomB[3][sizeof(ChordStrips)];
  const ChordStrips *stripsA[3] = {}, *stripsB[3] = {};
  auto apart = [&](int i, int j) {
    const auto ba = pa[i].controlBounds(),
               bb = pb[j].controlBounds();  // min x, max x, max y, min y
    if (ba[0] - bb[1] > gap || bb[0] - ba[1] > gap || ba[3] - bb[2] > gap || bb[3] - ba[2] > gap)
      return true;
    const GeomPoint qa[4] = {pa[i].p0, pa[i].p1, pa[i].p2, pa[i].p3};
    const GeomPoint qb[4] = {pb[j].p0, pb[j].p1, pb[j].p2, pb[j].p3};
    if (!stripsA[i]) stripsA[i] = ::new (static_cast<void*>(roomA[i])) ChordStrips(pa[i]);
    if (stripsA[i]->farFrom(qb, 4, gap)) return true;
    if (!stripsB[j]) stripsB[j] = ::new (static_cast<void*>(roomB[j])) ChordStrips(pb[j]);
    return stripsB[j]->farFrom(qa, 4, gap);
  };
  for (int i = 0; i < na; ++i)
    for (int j = 0; j < nb; ++j) {
      if (distance >= 0 && apart(i, j)) continue;
      // apart() made the distance tests of the pieces' own search.
      clipNormalPieces(a, b, pa[i], ra[i][0], ra[i][1], pb[j], rb[j][0], rb[j][1], 64, 0.7, rec,
                       true);
    }
  // Neighbouring pieces share their ends, so a normal at a shared end is found
  // from each of them: keep it once.
  int kept = 0;
  for (int k = 0; k < rec.pairCount; ++k) {
    bool dup = false;
    for (int j = 0; j < kept && !dup; ++j)
      dup = std::fabs(rec.tA[j] - rec.tA[k]) < 1e-6 && std::fabs(rec.tB[j] - rec.tB[k]) < 1e-6;
    if (dup) continue;
    rec.tA[kept] = rec.tA[k];
    rec.tB[kept] = rec.tB[k];
    rec.pointA[kept] = rec.pointA[k];
    rec.pointB[kept] = rec.pointB[k];
    ++kept;
  }
  rec.pairCount = rec.countA = rec.countB = kept;
}
}  // namespace

void findCommonNormals(const CubicBezier& a, const CubicBezier& b, CommonNormalRecord& rec) {
  searchCommonNormals(a, b, -1, rec);
}

void findCommonNormalsWithin(const CubicBezier& a, const CubicBezier& b, double distance,
                             CommonNormalRecord& rec) {
  searchCommonNormals(a, b, std::fabs(distance), rec);
}

int CubicBezier::commonNormals(const CubicBezier& b, std::vector<double>& tA,
                               std::vector<double>& tB) const {
  const CubicBezier a = *this, bb = b;
  tA.clear();
  tB.clear();
  CommonNormalRecord rec;
  findCommonNormals(a, bb, rec);
  for (int k = 0; k < rec.pairCount; ++k) {
    tA.push_back(rec.tA[k]);
    tB.push_back(rec.tB[k]);
  }
  return static_cast<int>(tA.size());
}

}  // namespace qxgeom
