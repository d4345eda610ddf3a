// Parts of a segment against closed forms worked out in long double.
//
// The parameter range a fat line's band leaves of a segment, against the
// convex hull of the segment's distance control points (i/3, d_i) cut by the
// band as a polygon. The band is cut twice, a little narrower and a little
// wider, so that the rounding of the distances cannot decide a case: the
// range must lie between the two answers.
//
// Sub-segments, against the blossom of the segment: the part from a to b has
// the control points B(a, a, a), B(a, a, b), B(a, b, b) and B(b, b, b), in
// either order of a and b; a part reaching an end of a segment whose handles
// are both shorter than 1e-4, and any part of one whose handles lie on its
// ends, has its handles on its own ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "qxgeom/CubicBezier.h"

using namespace qxgeom;

namespace {

struct Pt {
  long double t, d;
};

long double turn(const Pt& o, const Pt& a, const Pt& b) {
  return (a.t - o.t) * (b.d - o.d) - (a.d - o.d) * (b.t - o.t);
}

// Hull of the four points, whose t already ascends, counter-clockwise.
std::vector<Pt> hullOf(const long double d[4]) {
  const Pt pts[4] = {{0, d[0]}, {1.0L / 3, d[1]}, {2.0L / 3, d[2]}, {1, d[3]}};
  std::vector<Pt> lower, upper;
  for (const Pt& p : pts) {
    while (lower.size() >= 2 && turn(lower[lower.size() - 2], lower.back(), p) <= 0)
      lower.pop_back();
    lower.push_back(p);
    while (upper.size() >= 2 && turn(upper[upper.size() - 2], upper.back(), p) >= 0)
      upper.pop_back();
    upper.push_back(p);
  }
  std::vector<Pt> hull(lower.begin(), lower.end() - 1);
  hull.insert(hull.end(), upper.rbegin(), upper.rend() - 1);
  return hull;
}

// The polygon's part on the kept side of d = level (above when keepAbove).
std::vector<Pt> cut(const std::vector<Pt>& poly, long double level, bool keepAbove) {
  std::vector<Pt> out;
  const std::size_t n = poly.size();
  auto inside = [&](const Pt& p) { return keepAbove ? p.d >= level : p.d <= level; };
  for (std::size_t k = 0; k < n; ++k) {
    const Pt& a = poly[k];
    const Pt& b = poly[(k + 1) % n];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      const long double s = (level - a.d) / (b.d - a.d);
      out.push_back({a.t + (b.t - a.t) * s, level});
    }
  }
  return out;
}

// The t range of the hull within [lo, hi], none when they do not meet.
std::optional<std::pair<long double, long double>> hullRange(const long double d[4], long double lo,
                                                             long double hi) {
  std::vector<Pt> poly = hullOf(d);
  if (poly.size() < 3) {
    // All four on one line: the segment between the least and greatest d.
    poly = {{0, d[0]}, {1, d[3]}};
  }
  poly = cut(cut(poly, lo, true), hi, false);
  if (poly.empty()) return std::nullopt;
  long double mn = 2, mx = -1;
  for (const Pt& p : poly) mn = std::min(mn, p.t), mx = std::max(mx, p.t);
  return std::make_pair(mn, mx);
}

// A segment whose distances from the line y = 0 are ds (x spread evenly).
CubicBezier withDistances(const double ds[4]) {
  return CubicBezier(0, ds[0], 1, ds[1], 2, ds[2], 3, ds[3]);
}

FatLine horizontalBand(double lo, double hi) {
  FatLine f;
  f.normalX = 0;
  f.normalY = 1;
  f.offset = 0;
  f.minDistance = lo;
  f.maxDistance = hi;
  return f;
}

}  // namespace

TEST(FatLineClip, TableOfHulls) {
  struct Case {
    double d[4], lo, hi;
    bool hit;
    double tmin, tmax;
  };
  const Case cases[] = {
      {{-3, -2, -2.5, -4}, -1, 1, false, 0, 0},  // every point below
      {{1, 2, 1.5, 3}, -1, 1, false, 0, 0},  // every point at or above the top
      {{0.2, -0.5, 0.5, 0}, -1, 1, true, 0, 1},  // every point inside
      // Straight: d = -3 + 6t, so [0, 1] at t = 1/2 and 2/3.
      {{-3, -1, 1, 3}, 0, 1, true, 0.5, 2.0 / 3},
      // One handle reaching up into the band: the inner edge from it to the
      // end gives the greatest parameter (1/3 + 2/3 · 2/7).
      {{-5, 2, -5, -5}, 0, 1, true, 1.0 / 3 * 5 / 7, 1.0 / 3 + 2.0 / 3 * 2 / 7},
      // Only the top edge is crossed; the handle itself lies inside.
      {{5, 0.5, 5, 5}, 0, 1, true, 1.0 / 3 * 4 / 4.5, 1.0 / 3 + 2.0 / 3 * 0.5 / 4.5},
      // Only the bottom edge is crossed; the first and the last control
      // polygon edges give the range.
      {{-1, 0.5, 0.25, -2}, 0, 1, true, 1.0 / 3 * 1 / 1.5, 2.0 / 3 + 1.0 / 3 * 0.25 / 2.25},
      // No point inside, both edges crossed: the range runs from the upper
      // hull edge p0-p2 to the lower one p1-p3.
      {{-2, -3, 4, 2}, -1, 1, true, 2.0 / 3 * 1 / 6, 1.0 / 3 + 2.0 / 3 * 4 / 5},
  };
  for (const Case& c : cases) {
    double lo = 0, hi = 0;
    withDistances(c.d).fatLineClipRange(horizontalBand(c.lo, c.hi), lo, hi);
    const auto where = ::testing::Message() << c.d[0] << " " << c.d[1] << " " << c.d[2] << " "
                                            << c.d[3] << " in [" << c.lo << ", " << c.hi << "]";
    if (!c.hit) {
      EXPECT_EQ(lo, -1) << where;
      continue;
    }
    EXPECT_NEAR(lo, c.tmin, 1e-15) << where;
    EXPECT_NEAR(hi, c.tmax, 1e-15) << where;
    // The same range from the polygon cut.
    const long double ld[4] = {c.d[0], c.d[1], c.d[2], c.d[3]};
    const auto range = hullRange(ld, c.lo, c.hi);
    ASSERT_TRUE(range.has_value()) << where;
    EXPECT_NEAR(static_cast<double>(range->first), c.tmin, 1e-15) << where;
    EXPECT_NEAR(static_cast<double>(range->second), c.tmax, 1e-15) << where;
  }
}

// Random segments and bands of any direction: the range must lie between
// those of the band made narrower and wider by a millionth of the distances'
// size, and be a miss exactly when even the wider band misses.
TEST(FatLineClip, RandomBandsMatchTheHullCut) {
  std::mt19937 rng(1931);
  std::uniform_real_distribution<double> coord(-100, 100), angle(0, 6.283185307179586),
      width(0, 20);
  int hits = 0, misses = 0;
  for (int n = 0; n < 4000; ++n) {
    CubicBezier s(coord(rng), coord(rng), coord(rng), coord(rng), coord(rng), coord(rng),
                  coord(rng), coord(rng));
    FatLine f;
    if (n % 2 == 0) {
      // The band of another segment, as the clipping uses it.
      f = CubicBezier(coord(rng), coord(rng), coord(rng), coord(rng), coord(rng), coord(rng),
                      coord(rng), coord(rng))
              .chordFatLine();
    } else {
      const double a = angle(rng);
      f.normalX = std::cos(a);
      f.normalY = std::sin(a);
      f.offset = coord(rng);
      f.minDistance = -width(rng);
      f.maxDistance = width(rng);
    }
    const GeomPoint* p[4] = {&s.p0, &s.p1, &s.p2, &s.p3};
    long double d[4];
    for (int i = 0; i < 4; ++i)
      d[i] = static_cast<long double>(f.normalX) * p[i]->x +
             static_cast<long double>(f.normalY) * p[i]->y + f.offset;
    const long double e = 1e-6L * 300;
    const auto narrow = hullRange(d, f.minDistance + e, f.maxDistance - e);
    const auto wide = hullRange(d, f.minDistance - e, f.maxDistance + e);
    double lo = 0, hi = 0;
    s.fatLineClipRange(f, lo, hi);
    const auto where = ::testing::Message() << "case " << n;
    if (!wide) {
      EXPECT_EQ(lo, -1) << where;
      ++misses;
      continue;
    }
    if (!narrow) continue;  // a band that only touches the hull: either answer
    ++hits;
    ASSERT_NE(lo, -1) << where;
    // The range is widened to at least 2e-13 around its middle.
    EXPECT_LE(static_cast<long double>(lo), narrow->first + 1e-13L) << where;
    EXPECT_GE(static_cast<long double>(lo), wide->first - 1e-13L) << where;
    EXPECT_GE(static_cast<long double>(hi), narrow->second - 1e-13L) << where;
    EXPECT_LE(static_cast<long double>(hi), wide->second + 1e-13L) << where;
  }
  // Both kinds of case are well represented.
  EXPECT_GT(hits, 1000);
  EXPECT_GT(misses, 200);
}

namespace {

struct LPoint {
  long double x, y;
};

// The blossom of s at (u, v, w): de Casteljau with a parameter of its own at
// each level.
LPoint blossom(const CubicBezier& s, long double u, long double v, long double w) {
  LPoint q[4] = {{s.p0.x, s.p0.y}, {s.p1.x, s.p1.y}, {s.p2.x, s.p2.y}, {s.p3.x, s.p3.y}};
  const long double at[3] = {u, v, w};
  for (int level = 0; level < 3; ++level)
    for (int i = 0; i + level < 3; ++i)
      q[i] = {q[i].x + (q[i + 1].x - q[i].x) * at[level],
              q[i].y + (q[i + 1].y - q[i].y) * at[level]};
  return q[0];
}

void expectNear(const GeomPoint& got, const LPoint& want, long double tol,
                const ::testing::Message& where) {
  EXPECT_NEAR(got.x, static_cast<double>(want.x), static_cast<double>(tol)) << where;
  EXPECT_NEAR(got.y, static_cast<double>(want.y), static_cast<double>(tol)) << where;
}

}  // namespace

TEST(SubSegment, ControlPointsAreTheBlossoms) {
  struct Shape {
    const char* name;
    CubicBezier c;
    bool shortHandles, retracted;
  };
  const Shape shapes[] = {
      {"curved", CubicBezier(0, 0, 1, 3, 4, 3, 5, 0), false, false},
      {"short handles", CubicBezier(0, 0, 5e-5, 3e-5, 10 - 2e-5, 1 + 6e-5, 10, 1), true, false},
      {"one short handle", CubicBezier(0, 0, 5e-5, 3e-5, 7, 4, 10, 1), false, false},
      {"retracted", CubicBezier(0, 0, 0, 0, 9, 3, 9, 3), true, true},
      {"far out",
       CubicBezier(3e6, -2e6, 3e6 + 40, -2e6 + 90, 3e6 + 120, -2e6 - 30, 3e6 + 200, -2e6), false,
       false},
  };
  const std::pair<double, double> spans[] = {{0, 0.3},   {0.3, 1},    {0.2, 0.7}, {0.7, 0.2},
                                             {1, 0.45},  {0.45, 0},   {0, 1},     {0.125, 0.875},
                                             {0.6, 0.6}, {0.01, 0.99}};
  for (const Shape& shape : shapes) {
    const CubicBezier& c = shape.c;
    const long double size = std::max({1.0L, std::fabs(static_cast<long double>(c.p0.x)),
                                       std::fabs(static_cast<long double>(c.p0.y))});
    const long double tol = 1e-13L * size;
    for (const auto& [a, b] : spans) {
      const CubicBezier part = c.subSegment(a, b);
      const auto where = ::testing::Message() << shape.name << " [" << a << ", " << b << "]";
      const long double la = a, lb = b;
      const LPoint from = blossom(c, la, la, la), to = blossom(c, lb, lb, lb);
      expectNear(part.p0, from, tol, where);
      expectNear(part.p3, to, tol, where);
      const double lo = std::min(a, b), hi = std::max(a, b);
      const bool atEnd = (lo == 0) != (hi == 1);
      if (shape.retracted || (shape.shortHandles && atEnd)) {
        EXPECT_EQ(part.p1, part.p0) << where;
        EXPECT_EQ(part.p2, part.p3) << where;
      } else {
        expectNear(part.p1, blossom(c, la, la, lb), tol, where);
        expectNear(part.p2, blossom(c, la, lb, lb), tol, where);
      }
    }
  }
  // A part starting within 1e-8 of the end is the end point itself.
  const CubicBezier c = shapes[0].c;
  EXPECT_EQ(c.subSegment(1 - 1e-9, 1), CubicBezier(c.p3, c.p3, c.p3, c.p3));
}
