// CubicBezier: tangents, curvature, offsets, arcs, ray crossings, nearest
// points and tangent lines through a point.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Plane.h"
#include "qxgeom/Polynomial.h"

namespace qxgeom {

namespace {
constexpr double kPi = std::numbers::pi;

struct PowerForm {
  GeomPoint k3, k2, k1, k0;
};

PowerForm powerForm(const CubicBezier& s) {
  return {{s.p3.x - 3 * s.p2.x + 3 * s.p1.x - s.p0.x, s.p3.y - 3 * s.p2.y + 3 * s.p1.y - s.p0.y},
          {3 * s.p0.x - 6 * s.p1.x + 3 * s.p2.x, 3 * s.p0.y - 6 * s.p1.y + 3 * s.p2.y},
          {3 * (s.p1.x - s.p0.x), 3 * (s.p1.y - s.p0.y)},
          s.p0};
}

GeomPoint firstDerivative(const PowerForm& f, double t) {
  return {3 * f.k3.x * t * t + 2 * f.k2.x * t + f.k1.x,
          3 * f.k3.y * t * t + 2 * f.k2.y * t + f.k1.y};
}

GeomPoint secondDerivative(const PowerForm& f, double t) {
  return {6 * f.k3.x * t + 2 * f.k2.x, 6 * f.k3.y * t + 2 * f.k2.y};
}

GeomPoint guardedUnit(const GeomPoint& v) {
  double len = length(v);
  if (len <= kDirectionEpsilon) return {0, 0};
  return {v.x / len, v.y / len};
}
}  // namespace

GeomPoint CubicBezier::unitTangentAt(double t) const {
  GeomPoint dir = handlesRetracted() ? p3 - p0 : firstDerivative(powerForm(*this), t);
  double len = length(dir);
  if (len > kTiny) return {dir.x / len, dir.y / len};
  GeomPoint fb;
  if (t == 0 && p1 == p0) fb = p2 - p0;
  else if (t == 1 && p2 == p3) fb = p3 - p1;
  else fb = p3 - p0;
  double fl = length(fb);
  if (fl == 0) return {0, 0};
  return {fb.x / fl, fb.y / fl};
}

GeomPoint CubicBezier::unitNormalAt(double t) const {
  GeomPoint tg = unitTangentAt(t);
  return {-tg.y, tg.x};
}

double CubicBezier::curvatureAt(double t) const {
  PowerForm f = powerForm(*this);
  GeomPoint d1 = firstDerivative(f, t), d2 = secondDerivative(f, t);
  if (d1.x == 0 && d1.y == 0) return 0;
  double len = length(d1);
  return (d1.x * d2.y - d1.y * d2.x) / (len * squaredLength(d1));
}

double CubicBezier::parameterOfCurvature(double a, double b, double k) const {
  double ka = curvatureAt(a), kb = curvatureAt(b);
  double lo = a, hi = b;
  bool loMoved = false, hiMoved = false;
  // Bounded: the interval halves every step (and a non-number ends it).
  for (int i = 0; i < 2000 && std::fabs(hi - lo) > kTiny; ++i) {
    double m = (lo + hi) / 2;
    double km = curvatureAt(m);
    if ((km > k && kb > ka) || (km < k && ka > kb)) {
      hi = m;
      hiMoved = true;
    } else {
      lo = m;
      loMoved = true;
    }
  }
  if (!loMoved) return a;
  if (!hiMoved) return b;
  return (lo + hi) / 2;
}

int CubicBezier::extremaAlongDirection(double angle, double params[2]) const {
  AffineMatrix m;
  m.a = std::cos(angle);
  m.b = -std::sin(angle);
  m.c = std::sin(angle);
  m.d = std::cos(angle);
  return transformed(m).yExtremaParameters(params);
}

CubicBezier CubicBezier::offsetApproximation(double d) const {
  if (isLinear()) {
    GeomPoint t1 = unitTangentAt(0.1), t2 = unitTangentAt(0.9);
    GeomPoint n1 = guardedUnit({-t1.y, t1.x}), n2 = guardedUnit({-t2.y, t2.x});
    return CubicBezier(p0 + d * n1, p1 + d * n1, p2 + d * n2, p3 + d * n2);
  }
  GeomPoint e0 = p1 == p0 ? p2 - p0 : p1 - p0;
  GeomPoint em = p2 == p1 ? p3 - p1 : p2 - p1;
  GeomPoint e3 = p3 == p2 ? p3 - p1 : p3 - p2;
  GeomPoint u0 = guardedUnit(e0), um = guardedUnit(em), u3 = guardedUnit(e3);
  CubicBezier r;
  r.p0 = p0 + d * GeomPoint{-u0.y, u0.x};
  r.p3 = p3 + d * GeomPoint{-u3.y, u3.x};
  GeomPoint b1 = guardedUnit({-(u0.y + um.y), u0.x + um.x});
  double s1 = dot(b1, {-um.y, um.x});
  if (s1 < 0.05) s1 = 0.05;
  r.p1 = p1 + b1 * (d / s1);
  GeomPoint b2 = guardedUnit({-(um.y + u3.y), um.x + u3.x});
  double s2 = dot(b2, {-u3.y, u3.x});
  if (s2 < 0.05) s2 = 0.05;
  r.p2 = p2 + b2 * (d / s2);
  return r;
}

CubicBezier makeStraightCubic(const GeomPoint& a, const GeomPoint& b) {
  GeomPoint d = b - a;
  return CubicBezier(a, a + d * 0.3333333333333333, a + d * 0.6666666666666666, b);
}

CubicBezier makeArcCubic(double cx, double cy, double r, double alpha, double beta) {
  // Bounded: a non-finite angle would never stop the loop.
  if (std::isfinite(alpha) && std::isfinite(beta))
    while (alpha > beta) beta += 2 * kPi;
  double f = beta - alpha;
  double g, sigma;
  if (f > kPi) {
    g = 2 * kPi - f;
    sigma = -1;
  } else {
    g = f;
    sigma = 1;
  }
  double h = 4.0 / 3.0 * std::tan(g / 4);
  GeomPoint u[4] = {{1, 0},
                    {1, sigma * h},
                    {std::cos(g) + h * std::sin(g), sigma * (std::sin(g) - h * std::cos(g))},
                    {std::cos(g), sigma * std::sin(g)}};
  double ca = std::cos(alpha), sa = std::sin(alpha);
  GeomPoint p[4];
  for (int i = 0; i < 4; ++i)
    p[i] = {cx + r * (u[i].x * ca - u[i].y * sa), cy + r * (u[i].x * sa + u[i].y * ca)};
  return CubicBezier(p[0], p[1], p[2], p[3]);
}

bool CubicBezier::joinsSmoothlyWith(const CubicBezier& next) const {
  GeomPoint t1 = guardedUnit(unitTangentAt(1)), t2 = guardedUnit(next.unitTangentAt(0));
  return dot(t1, t2) > 0.99;
}

bool CubicBezier::matchArc(double tol, GeomPoint* centre, double* radius) const {
  if (isLinear()) return false;
  GeomPoint n0 = unitNormalAt(0), n1 = unitNormalAt(1);
  GeomPoint c;
  if (!intersectLines(p0, p0 + n0, p3, p3 + n1, &c)) return false;
  double r0 = length(p0 - c), r3 = length(p3 - c);
  if (std::fabs(r0 - r3) > tol) return false;
  double theta = std::acos(dot(guardedUnit(p0 - c), guardedUnit(p3 - c)));
  double R = (r0 + r3) / 2;
  double handle = R * 4 / 3 * std::tan(theta / 4);
  if (std::fabs(length(p1 - p0) - handle) > tol || std::fabs(length(p2 - p3) - handle) > tol)
    return false;
  if (centre) *centre = c;
  if (radius) *radius = R;
  return true;
}

bool CubicBezier::isNearlyStraight() const {
  if (p1 == p0 && p2 == p3) return true;  // handlesRetracted()
  // The control box's width and height, x and y side by side in one
  // register: per half the same steps as controlBounds (min4 and max4).
  const TwoLanes q0 = {p0.x, p0.y}, q1 = {p1.x, p1.y}, q2 = {p2.x, p2.y}, q3 = {p3.x, p3.y};
  auto lower = [](const TwoLanes& a, const TwoLanes& b) { return a < b ? a : b; };
  auto upper = [](const TwoLanes& a, const TwoLanes& b) { return a > b ? a : b; };
  const TwoLanes extent = upper(upper(q0, q1), upper(q2, q3)) - lower(lower(q0, q1), lower(q2, q3));
  const double width = extent[0], height = extent[1];
  // An edge of the control polygon that reaches this far along an axis makes
  // the polygon far longer than the least length below (each edge's length
  // rounds to at least its longer side, and adding non-negative lengths never
  // lowers the sum): the three square roots are only needed for smaller ones.
  // A control box at least 4e-12 wide or high has such an edge (its extent is
  // at most the sum of the three edges' extents on that axis, each within a
  // rounding of its difference), so the edges are only looked at otherwise.
  if (!(width >= 4e-12 || height >= 4e-12)) {
    const double reach =
        std::max({std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y), std::fabs(p2.x - p1.x),
                  std::fabs(p2.y - p1.y), std::fabs(p3.x - p2.x), std::fabs(p3.y - p2.y)});
    if (!(reach >= 1e-12) && controlPolygonLength() < 2.220446049250313e-13) return true;
  }
  double diag = std::sqrt(width * width + height * height);
  // The distances of p1 and p2 from the chord's line, as distancePointToLine
  // gives them, with the chord's unit direction made once for both.
  if (p0 == p3) return diag > 100 * length(p1 - p0) && diag > 100 * length(p2 - p0);
  const GeomPoint chord = p3 - p0;
  const double len = length(chord);
  const GeomPoint u{chord.x / len, chord.y / len};
  return diag > 100 * std::fabs(cross(u, p1 - p0)) && diag > 100 * std::fabs(cross(u, p2 - p0));
}

int CubicBezier::intersectRay(const GeomPoint& p, const GeomPoint& d, double params[3]) const {
  GeomPoint q = p + 100 * d;
  double A = q.y - p.y, B = p.x - q.x;
  PowerForm f = powerForm(*this);
  double roots[3];
  int n = solveCubic(A * f.k3.x + B * f.k3.y, A * f.k2.x + B * f.k2.y, A * f.k1.x + B * f.k1.y,
                     A * (f.k0.x - p.x) + B * (f.k0.y - p.y), roots);
  int k = 0;
  bool alongX = std::fabs(d.x) >= std::fabs(d.y);
  for (int i = 0; i < n; ++i) {
    double t = roots[i];
    if (!(t >= 0 && t <= 1)) continue;
    GeomPoint x = evaluate(t);
    double delta = alongX ? x.x - p.x : x.y - p.y;
    double dir = alongX ? d.x : d.y;
    if (delta == 0) continue;
    if ((delta > 0) != (dir > 0) || dir == 0) continue;
    params[k++] = t;
  }
  std::sort(params, params + k);
  return k;
}

double CubicBezier::closestParameter(const GeomPoint& p) const {
  GeomPoint a0 = p0 - p;
  GeomPoint a1{3 * (p1.x - p0.x), 3 * (p1.y - p0.y)};
  GeomPoint a2{3 * (p2.x - 2 * p1.x + p0.x), 3 * (p2.y - 2 * p1.y + p0.y)};
  GeomPoint a3{p3.x - 3 * p2.x + 3 * p1.x - p0.x, p3.y - 3 * p2.y + 3 * p1.y - p0.y};
  double best = 0;
  double bestD = squaredLength(p0 - p);
  double d1 = squaredLength(p3 - p);
  if (d1 < bestD) {
    best = 1;
    bestD = d1;
  }
  if (bestD == 0) return best;  // p is an end point: no root can come closer
  double c[6] = {dot(a0, a1),
                 dot(a1, a1) + 2 * dot(a0, a2),
                 3 * dot(a1, a2) + 3 * dot(a0, a3),
                 4 * dot(a1, a3) + 2 * dot(a2, a2),
                 5 * dot(a2, a3),
                 3 * dot(a3, a3)};
  double re[5], im[5];
  int count = 0;
  solveQuintic(c, re, im, count, 0.5);
  for (int i = 0; i < count; ++i) {
    double r = re[i];
    if (!(r >= 0 && r <= 1)) continue;
    double d = squaredLength(evaluate(r) - p);
    if (d < bestD) {
      best = r;
      bestD = d;
    }
  }
  return best;
}

double CubicBezier::distanceTo(const GeomPoint& p, double* parameter) const {
  double t = closestParameter(p);
  if (parameter) *parameter = t;
  return distanceBetween(evaluate(t), p);
}

int CubicBezier::tangentParametersFrom(const GeomPoint& p, double out[5]) const {
  if (isLinear()) return 0;
  GeomPoint a0 = p0 - p;
  GeomPoint a1{3 * (p1.x - p0.x), 3 * (p1.y - p0.y)};
  GeomPoint a2{3 * (p2.x - 2 * p1.x + p0.x), 3 * (p2.y - 2 * p1.y + p0.y)};
  GeomPoint a3{p3.x - 3 * p2.x + 3 * p1.x - p0.x, p3.y - 3 * p2.y + 3 * p1.y - p0.y};
  double c[6] = {cross(a1, a0),     2 * cross(a2, a0), cross(a2, a1) + 3 * cross(a3, a0),
                 2 * cross(a3, a1), cross(a3, a2),     (-3 * a3.x) * a3.y + (3 * a3.y) * a3.x};
  double re[5], im[5];
  int count = 0;
  solveQuintic(c, re, im, count, 0.5);
  int k = 0;
  for (int i = 0; i < count; ++i)
    if (re[i] >= 0 && re[i] <= 1) out[k++] = re[i];
  std::sort(out, out + k);
  return k;
}

}  // namespace qxgeom
