// CubicBezier: evaluation, editing, fat lines, length tables, splitting,
// extrema, bounds, sampling and control hulls.
#include "qxgeom/CubicBezier.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "qxgeom/Plane.h"
#include "qxgeom/Polynomial.h"

namespace qxgeom {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = std::numbers::pi;
}  // namespace

// ---------------------------------------------------------------- helper kit

double CubicBezier::startDistanceGradient(const GeomPoint& p) const {
  return 3 * (p1.x - p0.x) * (p0.x - p.x) + 3 * (p1.y - p0.y) * (p0.y - p.y);
}

double CubicBezier::endDistanceGradient(const GeomPoint& p) const {
  return 3 * (p3.x - p2.x) * (p3.x - p.x) + 3 * (p3.y - p2.y) * (p3.y - p.y);
}

namespace {
// Degree-five Bernstein coefficients of op(B(t) − P, B'(t)); the terms of each
// coefficient are added with the point index ascending (as dotTermCoefficients).
template <typename Op>
std::array<double, 6> productCoefficients(const CubicBezier& s, const GeomPoint& p, Op op) {
  const GeomPoint q[4] = {s.p0 - p, s.p1 - p, s.p2 - p, s.p3 - p};
  const GeomPoint d[3] = {s.p1 - s.p0, s.p2 - s.p1, s.p3 - s.p2};
  // weight[k][j] = C(2, j)·C(3, k) / C(5, j + k) · 3
  static constexpr double w[4][3] = {
      {3, 1.2, 0.3}, {1.8, 1.8, 0.9}, {0.9, 1.8, 1.8}, {0.3, 1.2, 3}};
  std::array<double, 6> c{};
  for (int i = 0; i < 6; ++i) {
    double sum = 0;
    bool first = true;
    for (int k = 0; k <= 3; ++k) {
      int j = i - k;
      if (j < 0 || j > 2) continue;
      double term = w[k][j] * op(q[k], d[j]);
      sum = first ? term : sum + term;
      first = false;
    }
    c[i] = sum;
  }
  return c;
}
}  // namespace

std::array<double, 6> CubicBezier::crossTermCoefficients(const GeomPoint& p) const {
  return productCoefficients(*this, p,
                             [](const GeomPoint& a, const GeomPoint& b) { return cross(a, b); });
}

std::pair<CubicBezier, CubicBezier> CubicBezier::splitInHalf() const { return splitAt(0.5); }

std::array<CubicBezier, 3> CubicBezier::splitAtTwo(double p, double q) const {
  auto [first, third] = splitAt(q);
  auto [a, b] = first.splitAt(p / q);
  return {a, b, third};
}

void CubicBezier::reverse() {
  std::swap(p0, p3);
  std::swap(p1, p2);
}


namespace {
// Both strips of ChordStrips side by side in one register (across in the low
// half, along in the high): per half the same products, sums and
// comparisons as one strip at a time.
using StripPair = TwoLanes;
using StripMask = TwoLaneMask;

// A segment with the x and y of each control point side by side in one
// register, for the de Casteljau steps below: per half the same products and
// sums as the steps on GeomPoint, so the same points.
struct LaneCubic {
  TwoLanes p[4];
};

LaneCubic lanesOf(const CubicBezier& s) {
  return {{TwoLanes{s.p0.x, s.p0.y}, TwoLanes{s.p1.x, s.p1.y}, TwoLanes{s.p2.x, s.p2.y},
           TwoLanes{s.p3.x, s.p3.y}}};
}

CubicBezier cubicOf(const LaneCubic& c) {
  return CubicBezier(GeomPoint{c.p[0][0], c.p[0][1]}, GeomPoint{c.p[1][0], c.p[1][1]},
                     GeomPoint{c.p[2][0], c.p[2][1]}, GeomPoint{c.p[3][0], c.p[3][1]});
}

// splitAt(0.5) of c (each step a + (b - a)·t, as detail::mixPoints).
std::pair<LaneCubic, LaneCubic> halvesOf(const LaneCubic& c) {
  auto mix = [](const TwoLanes& a, const TwoLanes& b) { return a + (b - a) * 0.5; };
  const TwoLanes q01 = mix(c.p[0], c.p[1]), q12 = mix(c.p[1], c.p[2]), q23 = mix(c.p[2], c.p[3]);
  const TwoLanes r0 = mix(q01, q12), r1 = mix(q12, q23);
  const TwoLanes m = mix(r0, r1);
  return {{{c.p[0], q01, r0, m}}, {{m, r1, q23, c.p[3]}}};
}

// controlBoxFarFrom: the box's least and greatest x and y (min4 and max4,
// per half) against the point, the same four differences and comparisons.
bool laneBoxFarFrom(const LaneCubic& c, const TwoLanes& at, double gap) {
  auto lower = [](const TwoLanes& a, const TwoLanes& b) { return a < b ? a : b; };
  auto upper = [](const TwoLanes& a, const TwoLanes& b) { return a > b ? a : b; };
  const TwoLanes mn = lower(lower(c.p[0], c.p[1]), lower(c.p[2], c.p[3]));
  const TwoLanes mx = upper(upper(c.p[0], c.p[1]), upper(c.p[2], c.p[3]));
  const StripMask far = (mn - at > gap) | (at - mx > gap);
  return (far[0] | far[1]) != 0;
}
}  // namespace

ChordStrips::ChordStrips(const CubicBezier& s) : origin(s.p0) {
  const GeomPoint d = s.p3 - s.p0;
  const double squared = d.x * d.x + d.y * d.y;
  const double len = std::sqrt(squared);
  if (!(len > 0)) return;
  valid = true;
  // The axes are kept at the chord's length (no division); distances along
  // them, and the gap compared with them, are all scaled by that length.
  scale = len;
  axis[0] = {-d.y, d.x};
  axis[1] = d;
  // p0 lies at 0 on both axes; p3 (below) at 0 across and at len·len along.
  const StripPair ax = {axis[0].x, axis[1].x}, ay = {axis[0].y, axis[1].y};
  const StripPair from = {s.p0.x, s.p0.y};
  auto along = [&](const GeomPoint& q) {
    // q - p0, x and y in the two halves.
    const StripPair e = StripPair{q.x, q.y} - from;
    return ax * e[0] + ay * e[1];
  };
  const StripPair v1 = along(s.p1), v2 = along(s.p2), zero = {0.0, 0.0};
  // The least and the greatest of 0 and the three values, per half: the
  // running bound starts at 0 and so is never a value that is not a number,
  // and a new value that is not one leaves it as it is (one minimum and one
  // maximum instruction a step). Of equal values the bound may keep the
  // other zero; farFrom compares the bounds only with < and >, to which -0
  // and 0 are alike.
  StripPair l = zero, h = zero;
  for (const StripPair& v : {v1, v2}) {
    l = v < l ? v : l;
    h = v > h ? v : h;
  }
  // p3 itself: across, -(dx·dy) + dx·dy, which is 0 (or not a number) and
  // so moves neither bound; along, the squared length the chord's length
  // was taken from, never below 0 and so only raising the greatest value.
  lo[0] = l[0], lo[1] = l[1];
  hi[0] = h[0], hi[1] = squared > h[1] ? squared : h[1];
}

bool ChordStrips::farFrom(const GeomPoint* pts, int n, double gap) const {
  if (!valid) return false;
  const double g = gap * scale;
  // Without branches per point: which side a point falls on is the data's.
  const StripPair ax = {axis[0].x, axis[1].x}, ay = {axis[0].y, axis[1].y};
  const StripPair top = StripPair{hi[0], hi[1]} + g, bottom = StripPair{lo[0], lo[1]} - g;
  StripMask above = ~StripMask{}, below = ~StripMask{};
  const StripPair from = {origin.x, origin.y};
  for (int i = 0; i < n; ++i) {
    // pts[i] - origin, x and y in the two halves.
    const StripPair e = StripPair{pts[i].x, pts[i].y} - from;
    const StripPair v = ax * e[0] + ay * e[1];
    above &= v > top;
    below &= v < bottom;
  }
  const StripMask either = above | below;
  return (either[0] | either[1]) != 0;
}

bool CubicBezier::piecesFarFrom(const GeomPoint& p, double gap) const {
  double magnitude = 0;
  for (const GeomPoint* q : {&p0, &p1, &p2, &p3})
    magnitude = std::max({magnitude, std::fabs(q->x), std::fabs(q->y)});
  // Also false for values that are not numbers.
  if (!(1024 * DBL_EPSILON * magnitude < gap)) return false;
  const LaneCubic whole = lanesOf(*this);
  const TwoLanes at = {p.x, p.y};
  if (laneBoxFarFrom(whole, at, gap)) return true;
  // Each half, then the quarters of a half p is near: one loop over the
  // halves keeps the code small.
  const auto halves = halvesOf(whole);
  for (const LaneCubic* half : {&halves.first, &halves.second}) {
    if (laneBoxFarFrom(*half, at, gap)) continue;
    const auto quarters = halvesOf(*half);
    if (!laneBoxFarFrom(quarters.first, at, gap) || !laneBoxFarFrom(quarters.second, at, gap))
      return false;
  }
  return true;
}

bool CubicBezier::chordStripsFarFrom(const GeomPoint* pts, int n, double gap) const {
  return ChordStrips(*this).farFrom(pts, n, gap);
}

bool CubicBezier::isPoint() const { return p0 == p1 && p0 == p2 && p0 == p3; }

bool CubicBezier::handlesRetracted() const { return p1 == p0 && p2 == p3; }

bool CubicBezier::isLinear() const {
  GeomPoint mid = p2 - p1;
  return std::fabs(cross(p1 - p0, mid)) < kDirectionEpsilon &&
         std::fabs(cross(mid, p3 - p2)) < kDirectionEpsilon;
}

bool CubicBezier::equalsEitherWay(const CubicBezier& b) const {
  return *this == b || *this == b.reversed();
}

double CubicBezier::tangentAngleAt(double t) const {
  GeomPoint v;
  if (t == 0) {
    v = !(p1 == p0) ? p1 - p0 : (!(p2 == p0) ? p2 - p0 : p3 - p0);
  } else if (t == 1) {
    v = !(p2 == p3) ? p3 - p2 : (!(p1 == p3) ? p3 - p1 : p3 - p0);
  } else {
    v = derivativeAt(t);
  }
  if (v.x == 0 && v.y == 0) {
    const double h = 0.0001;
    if (t - h <= 0 || t + h >= 1) return 0;
    GeomPoint after = derivativeAt(t + h), before = derivativeAt(t - h);
    v = {(after.y - before.y) / 2, (before.x - after.x) / 2};
  }
  double r = std::atan2(v.y, v.x);
  return r < 0 ? r + kTwoPi : r;
}

std::array<double, 4> CubicBezier::axisExtremaParameters() const {
  std::array<double, 4> out{};
  auto solve = [](double q0, double q1, double q2, double q3, double* r) {
    double lin = q1 - q0;
    double quad = q2 - 2 * q1 + q0;
    double cub = q3 - 3 * q2 + 3 * q1 - q0;
    if (lin == 0 && quad == 0 && cub == 0) {
      r[0] = r[1] = 99;
      return;
    }
    double A = 3 * cub, B = 6 * quad, C = 3 * lin;
    if (A != 0) {
      double disc = B * B - 4 * A * C;
      if (disc < 0) {
        r[0] = r[1] = 2;
      } else if (disc > 0) {
        double q = -(B + (B >= 0 ? 1.0 : -1.0) * std::sqrt(disc)) / 2;
        r[0] = q / A;
        r[1] = C / q;
      } else if (disc == 0) {
        r[0] = -B / (2 * A);
        r[1] = 2;
      } else {
        r[0] = r[1] = 2;
      }
    } else {
      r[0] = -C / B;
      r[1] = 2;
    }
  };
  solve(p0.y, p1.y, p2.y, p3.y, &out[0]);
  solve(p0.x, p1.x, p2.x, p3.x, &out[2]);
  for (double& v : out) {
    if (std::fabs(v) < 5e-5) v = 0;
    else if (std::fabs(v - 1) < 5e-5) v = 1;
  }
  return out;
}

std::pair<double, double> CubicBezier::tangentIntersectionRatios() const {
  const double x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x,
               y3 = p3.y;
  if (handlesRetracted()) return {1, 1};
  if ((y1 != y0 && x3 != x2) || (x1 != x0 && y3 != y2)) {
    double first = ((x3 - x0) * (x2 - x3) - (y3 - y0) * (y3 - y2)) /
                   (3 * (y0 - y1) * (x2 - x3) - 3 * (x1 - x0) * (y3 - y2));
    first = std::clamp(first, -1e7, 1e7);
    double second = 1;
    if (!(p2 == p3)) {
      if (y3 != y2) second = ((x3 - x0) / 3 - (y0 - y1) * first) / (y3 - y2);
      else second = ((y3 - y0) / 3 - (x1 - x0) * first) / (x2 - x3);
      second = std::clamp(second, -1e7, 1e7);
    }
    return {first, second};
  }
  return {1, 1};
}

bool CubicBezier::touchesAt(double a, const CubicBezier& other, double b) const {
  GeomPoint pa = pointAt(a), pb = other.pointAt(b);
  double dist = distanceBetween(pa, pb);
  if (dist < 0.5) return true;
  double chordAngle = std::acos(std::fabs(pb.x - pa.x) / dist);
  auto touches = [chordAngle](const GeomPoint& d) {
    double e = length(d);
    if (e < 0.1) return true;
    double angle = std::acos(std::fabs(d.y) / e);
    double diff = std::fabs(angle - chordAngle) * 180 / kPi;
    return e < 0.5 ? diff <= 2 : diff <= 0.5;
  };
  return touches(derivativeAt(a)) || touches(other.derivativeAt(b));
}

FatLine CubicBezier::chordFatLine() const {
  FatLine f;
  if (p0.x == p3.x) {
    f.normalX = 1;
    f.normalY = 0;
  } else if (p0.y == p3.y) {
    f.normalX = 0;
    f.normalY = 1;
  } else {
    double dx = p0.x - p3.x, dy = p3.y - p0.y;
    double len = std::sqrt(dx * dx + dy * dy);
    double ady = std::fabs(dy);
    f.normalX = ady / len;
    f.normalY = dx * ady / dy / len;
  }
  f.offset = -(f.normalX * p0.x + f.normalY * p0.y);
  double d1 = f.normalX * p1.x + f.normalY * p1.y + f.offset;
  double d2 = f.normalX * p2.x + f.normalY * p2.y + f.offset;
  double factor = d1 * d2 > 0 ? 0.75 : 0.4444444444444444;
  f.minDistance = std::min({0.0, d1, d2}) * factor;
  f.maxDistance = std::max({0.0, d1, d2}) * factor;
  return f;
}

FatLine CubicBezier::fatLine() const { return chordFatLine(); }

FatLine CubicBezier::perpendicularFatLine() const {
  FatLine f;
  if (p3.y == p0.y) {
    f.normalX = 1;
    f.normalY = 0;
  } else if (p3.x == p0.x) {
    f.normalX = 0;
    f.normalY = 1;
  } else {
    double dx = p3.x - p0.x, dy = p3.y - p0.y;
    double len = std::sqrt(dx * dx + dy * dy);
    double s = dx > 0 ? 1.0 : -1.0;
    f.normalX = dx / len * s;
    f.normalY = dy / len * s;
  }
  f.offset = -(f.normalX * p0.x + f.normalY * p0.y);
  double d1 = f.normalX * p1.x + f.normalY * p1.y + f.offset;
  double d2 = f.normalX * p2.x + f.normalY * p2.y + f.offset;
  double d3 = f.normalX * p3.x + f.normalY * p3.y + f.offset;
  f.minDistance = std::min({0.0, d1, d2, d3});
  f.maxDistance = std::max({0.0, d1, d2, d3});
  return f;
}

namespace {
// Parameter range where the convex hull of (i/3, d[i]) meets the band; false
// when it misses. Every edge between two of the four points is crossed with
// both band edges: those crossings lie in the hull, and the extreme ones lie on
// its boundary. In line in its callers, where the distances are still in
// registers.
[[gnu::always_inline]] inline bool hullBandRange(const double d[4], double lo, double hi,
                                                 double& tmin, double& tmax) {
  bool allBelow = true, allAbove = true;
  for (int i = 0; i < 4; ++i) {
    if (!(d[i] < lo)) allBelow = false;
    if (!(d[i] >= hi)) allAbove = false;
  }
  if (allBelow || allAbove) return false;
  double mn = 2, mx = -1;
  auto take = [&](double t) {
    mn = std::min(mn, t);
    mx = std::max(mx, t);
  };
  int inside = 0;
  for (int i = 0; i < 4; ++i)
    if (d[i] >= lo && d[i] <= hi) take(i / 3.0), ++inside;
  // With every point in the band no edge crosses a band edge (the
  // differences from each band edge all have one sign, or are zero), and the
  // range is the whole piece already.
  if (inside == 4) {
    tmin = mn;
    tmax = mx;
    return true;
  }
  // Both band edges at once, the low one in the low half of a register and
  // the high one in the high half: per half the same differences and
  // products as one edge at a time. The crossings are taken in another
  // order, which the least and the greatest of them do not depend on.
  const TwoLanes band = {lo, hi};
  const TwoLanes off[4] = {d[0] - band, d[1] - band, d[2] - band, d[3] - band};
  // From p0 the crossing is the step alone: the step is never -0 (e - d[i]
  // and d[j] - d[i] are non-zero and of one sign), so 0 + step is step.
  auto edge = [&](int i, int j) {
    const TwoLanes product = off[i] * off[j];
    const double ti = i / 3.0, tj = j / 3.0;
    auto at = [&](double e) {
      const double step = (tj - ti) * (e - d[i]) / (d[j] - d[i]);
      return i == 0 ? step : ti + step;
    };
    if (product[0] < 0) take(at(lo));
    if (product[1] < 0) take(at(hi));
  };
  edge(0, 1), edge(0, 2), edge(0, 3), edge(1, 2), edge(1, 3), edge(2, 3);
  if (mn > mx) return false;
  tmin = mn;
  tmax = mx;
  return true;
}

void signedDistances(const CubicBezier& s, const FatLine& f, double d[4]) {
  const GeomPoint* p[4] = {&s.p0, &s.p1, &s.p2, &s.p3};
  for (int i = 0; i < 4; ++i) d[i] = f.normalX * p[i]->x + f.normalY * p[i]->y + f.offset;
}
}  // namespace

void CubicBezier::clipByFatLine(const FatLine& f, double& tmin, double& tmax) const {
  double d[4];
  signedDistances(*this, f, d);
  if (!hullBandRange(d, f.minDistance, f.maxDistance, tmin, tmax) || tmax - tmin < 1e-13) tmin = -1;
}

void CubicBezier::fatLineClipRange(const FatLine& f, double& lo, double& hi) const {
  double d[4];
  signedDistances(*this, f, d);
  if (!hullBandRange(d, f.minDistance, f.maxDistance, lo, hi)) {
    lo = -1;
    return;
  }
  if (hi - lo < 1e-13) {
    double mid = (lo + hi) / 2;
    // Kept inside [0, 1]: a crossing exactly at a piece end must not read as a miss.
    lo = std::max(0.0, mid - 1e-13);
    hi = std::min(1.0, mid + 1e-13);
  }
}

void bezierBuildLengthTable(const CubicBezier& s, LengthTable& table, double tolerance) {
  table.clear();
  table.emplace_back(0.0, 0.0);
  double total = 0;
  bezierAppendLengthSamples(s, 0, 1, 11, total, table, tolerance);
}

void bezierAppendLengthSamples(const CubicBezier& s, double t0, double t1, int depth, double& total,
                               LengthTable& table, double tolerance) {
  double dx = s.p3.x - s.p0.x, dy = s.p3.y - s.p0.y;
  double flatness = std::fabs(s.p1.x - (s.p0.x + dx / 3)) + std::fabs(s.p1.y - (s.p0.y + dy / 3)) +
                    std::fabs(s.p2.x - (s.p0.x + 2 * dx / 3)) +
                    std::fabs(s.p2.y - (s.p0.y + 2 * dy / 3));
  if (depth == 0 || flatness < tolerance) {
    total += (s.controlPolygonLength() + distanceBetween(s.p0, s.p3)) / 2;
    table.emplace_back(t1, total);
    return;
  }
  auto [a, b] = s.splitInHalf();
  double tm = (t0 + t1) / 2;
  bezierAppendLengthSamples(a, t0, tm, depth - 1, total, table, tolerance);
  bezierAppendLengthSamples(b, tm, t1, depth - 1, total, table, tolerance);
}

double parameterForLength(double len, const LengthTable& table) {
  if (table.empty()) return 2;
  double last = table.back().second;
  if (len > last) return 2;
  if (len == last) return 1;
  std::size_t lo = 0, hi = table.size() - 1;
  while (hi - lo > 1) {
    std::size_t mid = (lo + hi) / 2;
    if (table[mid].second <= len) lo = mid;
    else hi = mid;
  }
  double l0 = table[lo].second, l1 = table[hi].second;
  if (l1 == l0) return table[lo].first;
  return table[lo].first + (len - l0) / (l1 - l0) * (table[hi].first - table[lo].first);
}

// ---------------------------------------------------------------- evaluation

std::pair<CubicBezier, CubicBezier> CubicBezier::splitKeepingStraight(double t) const {
  if (length(p1 - p0) < 1e-4 && length(p3 - p2) < 1e-4) {
    GeomPoint m = splitInTwo(t).first.p3;
    return {CubicBezier(p0, p0, m, m), CubicBezier(m, m, p3, p3)};
  }
  return splitInTwo(t);
}

void CubicBezier::splitAtInto(double t, CubicBezier* first, CubicBezier* second) const {
  auto halves = splitKeepingStraight(t);
  if (first) *first = halves.first;
  if (second) *second = halves.second;
}

namespace {
// splitInTwo(t).first (first) or .second of c.
template <bool First>
LaneCubic halfOf(const LaneCubic& c, double t) {
  const double s = 1 - t;
  auto blend = [s, t](const TwoLanes& p, const TwoLanes& q) { return p * s + q * t; };
  const TwoLanes q01 = blend(c.p[0], c.p[1]), q12 = blend(c.p[1], c.p[2]),
                 q23 = blend(c.p[2], c.p[3]);
  const TwoLanes r0 = blend(q01, q12), r1 = blend(q12, q23);
  const TwoLanes m = blend(r0, r1);
  if constexpr (First) return {{c.p[0], q01, r0, m}};
  else return {{m, r1, q23, c.p[3]}};
}

// splitKeepingStraight(t).first (first) or .second alone.
template <bool First>
CubicBezier partKeepingStraight(const CubicBezier& s, double t) {
  const LaneCubic h = halfOf<First>(lanesOf(s), t);
  if (length(s.p1 - s.p0) < 1e-4 && length(s.p3 - s.p2) < 1e-4) {
    const TwoLanes m = First ? h.p[3] : h.p[0];
    if constexpr (First) return cubicOf({{h.p[0], h.p[0], m, m}});
    else return cubicOf({{m, m, h.p[3], h.p[3]}});
  }
  return cubicOf(h);
}
}  // namespace

CubicBezier CubicBezier::subSegment(double a, double b) const {
  if (a > b) return subSegment(b, a).reversed();
  if (1 - a < 1e-8) return CubicBezier(p3, p3, p3, p3);
  if (a == 0) {
    if (b == 1) return *this;
    return partKeepingStraight<true>(*this, b);
  }
  if (b == 1) return partKeepingStraight<false>(*this, a);
  double c = 1 - (1 - b) / (1 - a);
  // splitInTwo(a).second.splitInTwo(c).first
  CubicBezier r = cubicOf(halfOf<true>(halfOf<false>(lanesOf(*this), a), c));
  if (p1 == p0 && p2 == p3) {
    r.p1 = r.p0;
    r.p2 = r.p3;
  }
  return r;
}

namespace {
// The extrema of one coordinate of a segment that is not linear.
int extremaOfCurved(double q0, double q1, double q2, double q3, double params[2]) {
  double roots[2];
  int n = solveQuadraticInUnitInterval(3 * (q3 - 3 * q2 + 3 * q1 - q0),
                                       2 * (3 * q0 - 6 * q1 + 3 * q2), 3 * q1 - 3 * q0, roots);
  double list[3];
  int count = 0;
  if (q1 == q0) {
    list[count++] = 0;
    if (n == 1 && roots[0] >= 0.001) list[count++] = roots[0];
    if (n == 2) list[count++] = roots[1];
  } else {
    for (int i = 0; i < n; ++i) list[count++] = roots[i];
  }
  if (q2 == q3) {
    if (count == 0) list[count++] = 1;
    else if (list[count - 1] > 0.999 || count == 2) list[count - 1] = 1;
    else list[count++] = 1;
  }
  for (int i = 0; i < count; ++i) params[i] = list[i];
  return count;
}

int extremaOf(const CubicBezier& s, double q0, double q1, double q2, double q3, double params[2]) {
  return s.isLinear() ? 0 : extremaOfCurved(q0, q1, q2, q3, params);
}
}  // namespace

int CubicBezier::xExtremaParameters(double params[2]) const {
  return extremaOf(*this, p0.x, p1.x, p2.x, p3.x, params);
}

int CubicBezier::yExtremaParameters(double params[2]) const {
  return extremaOf(*this, p0.y, p1.y, p2.y, p3.y, params);
}

int CubicBezier::inflectionParameters(double params[2]) const {
  GeomPoint a{p3.x - 3 * p2.x + 3 * p1.x - p0.x, p3.y - 3 * p2.y + 3 * p1.y - p0.y};
  GeomPoint b{p2.x - 2 * p1.x + p0.x, p2.y - 2 * p1.y + p0.y};
  GeomPoint c = p1 - p0;
  double roots[2];
  int n = solveQuadratic(-cross(a, b), cross(c, a), cross(c, b), roots);
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (roots[i] >= 0 && roots[i] <= 1) params[k++] = roots[i];
  return k;
}

GeomBounds CubicBezier::bounds() const {
  // boundsOfPoint(p0), then includePoint of each further point, in line.
  GeomBounds b{true, p0.x, p0.y, p0.x, p0.y};
  auto grow = [&b](const GeomPoint& p) {
    b.minX = std::min(b.minX, p.x);
    b.minY = std::min(b.minY, p.y);
    b.maxX = std::max(b.maxX, p.x);
    b.maxY = std::max(b.maxY, p.y);
  };
  grow(p3);
  auto inside = [&b](const GeomPoint& p) {
    return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY;
  };
  if (inside(p1) && inside(p2)) return b;
  // A linear segment has no extrema on either axis: tested once for both.
  if (isLinear()) return b;
  // The x extrema, then the y extrema, in one loop (one copy of the code).
  double params[4];
  int n = extremaOfCurved(p0.x, p1.x, p2.x, p3.x, params);
  n += extremaOfCurved(p0.y, p1.y, p2.y, p3.y, params + n);
  const LaneCubic c = lanesOf(*this);
  for (int i = 0; i < n; ++i) {
    const double t = params[i];
    if (!(t >= 0 && t <= 1)) continue;
    // evaluate(t) with x and y in the two halves of one register: a + (b - a)·t
    // at every level.
    auto mix = [t](const TwoLanes& a, const TwoLanes& b) { return a + (b - a) * t; };
    const TwoLanes q01 = mix(c.p[0], c.p[1]), q12 = mix(c.p[1], c.p[2]), q23 = mix(c.p[2], c.p[3]);
    const TwoLanes at = mix(mix(q01, q12), mix(q12, q23));
    grow(GeomPoint{at[0], at[1]});
  }
  return b;
}

double CubicBezier::controlPolygonLength() const {
  return length(p1 - p0) + length(p2 - p1) + length(p3 - p2);
}

namespace {
template <typename Emit>
void forwardDifference(const CubicBezier& s, Emit emit) {
  const double h = 0.01, h2 = 0.0001, h3 = 1.0000000000000002e-06;
  GeomPoint k3{s.p3.x - 3 * s.p2.x + 3 * s.p1.x - s.p0.x,
               s.p3.y - 3 * s.p2.y + 3 * s.p1.y - s.p0.y};
  GeomPoint k2{3 * s.p0.x - 6 * s.p1.x + 3 * s.p2.x, 3 * s.p0.y - 6 * s.p1.y + 3 * s.p2.y};
  GeomPoint k1{3 * (s.p1.x - s.p0.x), 3 * (s.p1.y - s.p0.y)};
  GeomPoint d1{k3.x * h3 + k2.x * h2 + k1.x * h, k3.y * h3 + k2.y * h2 + k1.y * h};
  GeomPoint d2{6 * k3.x * h3 + 2 * k2.x * h2, 6 * k3.y * h3 + 2 * k2.y * h2};
  GeomPoint d3{6 * k3.x * h3, 6 * k3.y * h3};
  GeomPoint p = s.p0;
  emit(0, p);
  for (int k = 1; k <= 100; ++k) {
    p = p + d1;
    d1 = d1 + d2;
    d2 = d2 + d3;
    emit(k, p);
  }
}
}  // namespace

int CubicBezier::samplePoints(std::vector<GeomPoint>& out) const {
  out.reserve(out.size() + 101);
  forwardDifference(*this, [&out](int, const GeomPoint& p) { out.push_back(p); });
  return 101;
}

int CubicBezier::sampleCoordinates(double x[101], double y[101], double t[101]) const {
  forwardDifference(*this, [&](int k, const GeomPoint& p) {
    x[k] = p.x;
    y[k] = p.y;
    t[k] = k == 0 ? 0 : t[k - 1] + 0.01;
  });
  return 101;
}

double CubicBezier::approximateLength() const {
  double x[101], y[101], t[101];
  sampleCoordinates(x, y, t);
  double sum = 0;
  for (int k = 1; k <= 100; ++k)
    sum += std::sqrt((x[k] - x[k - 1]) * (x[k] - x[k - 1]) + (y[k] - y[k - 1]) * (y[k] - y[k - 1]));
  return sum;
}

CubicBezier CubicBezier::transformed(const AffineMatrix& m) const {
  return CubicBezier(m.apply(p0), m.apply(p1), m.apply(p2), m.apply(p3));
}

CubicBezier CubicBezier::reversed() const { return CubicBezier(p3, p2, p1, p0); }

int middleOfThreeCollinear(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c) {
  auto between = [](double m, double u, double v) { return (u < m && m < v) || (v < m && m < u); };
  const GeomPoint* p[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i)
    if (between(p[i]->x, p[(i + 1) % 3]->x, p[(i + 2) % 3]->x)) return i;
  for (int i = 0; i < 3; ++i)
    if (between(p[i]->y, p[(i + 1) % 3]->y, p[(i + 2) % 3]->y)) return i;
  if (a == b) return 1;
  if (a == c) return 2;
  return 1;
}

int convexHullOfFourPoints(const GeomPoint& a, const GeomPoint& b, const GeomPoint& c,
                           const GeomPoint& d, GeomPoint out[4]) {
  // Monotone chain over the four points; collinear points are dropped, so the
  // result is a strictly convex polygon (or a segment), counter-clockwise.
  GeomPoint pts[4] = {a, b, c, d};
  std::sort(pts, pts + 4, [](const GeomPoint& u, const GeomPoint& v) {
    return u.x < v.x || (u.x == v.x && u.y < v.y);
  });
  GeomPoint hull[8];
  int k = 0;
  auto turn = [](const GeomPoint& o, const GeomPoint& p, const GeomPoint& q) {
    return cross(p - o, q - o);
  };
  for (int i = 0; i < 4; ++i) {
    while (k >= 2 && !(turn(hull[k - 2], hull[k - 1], pts[i]) > 0)) --k;
    hull[k++] = pts[i];
  }
  for (int i = 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && !(turn(hull[k - 2], hull[k - 1], pts[i]) > 0)) --k;
    hull[k++] = pts[i];
  }
  int n = k - 1;  // the last point repeats the first
  if (n < 2) {
    // All points coincide (or are not comparable): a degenerate segment.
    out[0] = a;
    out[1] = d;
    n = 2;
  } else {
    for (int i = 0; i < n; ++i) out[i] = hull[i];
  }
  for (int i = n; i < 4; ++i) out[i] = out[n - 1];
  return n;
}

int CubicBezier::controlHull(GeomPoint hull[4]) const {
  return convexHullOfFourPoints(p0, p1, p2, p3, hull);
}

}  // namespace qxgeom
