// The point removal's curve geometry against oracles of its own: dense sampling with a
// golden-section refinement for distances, recursive subdivision of both segments for
// intersections, closed forms for the straight cases and the cubic's roots, and the
// geometry library's own self-crossing test for loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "pathmend/geometry/SegmentGeometry.h"

namespace pathmend::geometry {
namespace {

double dist(const GeomPoint& a, const GeomPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// De Casteljau, independent of the library's power form.
GeomPoint at(const CubicBezier& s, double t) {
  const auto mix = [t](const GeomPoint& a, const GeomPoint& b) {
    return GeomPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  };
  const GeomPoint a = mix(s.p0, s.p1), b = mix(s.p1, s.p2), c = mix(s.p2, s.p3);
  return mix(mix(a, b), mix(b, c));
}

// The distance by 4,000 samples, each of the five best refined by golden sections.
double sampledDistance(const CubicBezier& s, const GeomPoint& p) {
  constexpr int n = 4000;
  std::vector<std::pair<double, int>> d;
  for (int i = 0; i <= n; ++i) d.emplace_back(dist(at(s, double(i) / n), p), i);
  std::partial_sort(d.begin(), d.begin() + 5, d.end());
  double best = d[0].first;
  for (int k = 0; k < 5; ++k) {
    double lo = std::max(0.0, (d[k].second - 1.0) / n), hi = std::min(1.0, (d[k].second + 1.0) / n);
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int it = 0; it < 100; ++it) {
      const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
      if (dist(at(s, m1), p) < dist(at(s, m2), p)) hi = m2;
      else lo = m1;
    }
    best = std::min(best, dist(at(s, (lo + hi) / 2), p));
  }
  return best;
}

CubicBezier randomSegment(std::mt19937& rng, double size) {
  std::uniform_real_distribution<double> u(-size, size);
  double v[8];
  for (double& x : v) x = u(rng);
  return CubicBezier(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
}

TEST(PathmendDistance, MatchesDenseSamplingOnRandomAndAwkwardSegments) {
  std::mt19937 rng(7);
  std::vector<CubicBezier> segments;
  for (int i = 0; i < 150; ++i) segments.push_back(randomSegment(rng, 100));
  segments.push_back(CubicBezier(0, 0, 0, 0, 100, 40, 100, 40));  // handles retracted
  segments.push_back(CubicBezier(0, 0, 120, 100, -20, 100, 100, 0));  // a loop
  segments.push_back(CubicBezier(0, 0, 100, 0, 0, 100, 100, 100));  // an S
  segments.push_back(CubicBezier(0, 0, 100, 100, 0, 100, 100, 0));  // a cusp
  segments.push_back(CubicBezier(0, 0, 50, 50, 0, 0, 50, 50));  // out and back on its handles
  std::uniform_real_distribution<double> u(-150, 150);
  for (const CubicBezier& s : segments)
    for (int k = 0; k < 8; ++k) {
      const GeomPoint p{u(rng), u(rng)};
      const double want = sampledDistance(s, p);
      EXPECT_NEAR(distanceToPoint(s, p), want, 1e-6 * (1 + want))
          << s.p0.x << "," << s.p0.y << " " << s.p1.x << "," << s.p1.y << " " << s.p2.x << ","
          << s.p2.y << " " << s.p3.x << "," << s.p3.y << " from " << p.x << "," << p.y;
    }
}

TEST(PathmendDistance, EdgeCases) {
  const CubicBezier curve(0, 0, 30, 60, 70, 60, 100, 0);
  // Beyond an end: the distance to that end.
  EXPECT_DOUBLE_EQ(distanceToPoint(curve, {-30, -40}), 50);
  // A straight segment with retracted handles: the perpendicular distance beside its middle.
  const CubicBezier line(0, 0, 0, 0, 80, 60, 80, 60);
  EXPECT_NEAR(distanceToPoint(line, {40 - 3 * 6, 30 + 4 * 6}), 30, 1e-9);
  // The start handle perpendicular to P - p0: f(0) is exactly 0 and p0 is the nearest.
  const CubicBezier start(0, 0, 10, 0, 20, -30, 40, -30);
  EXPECT_DOUBLE_EQ(distanceToPoint(start, {0, 25}), 25);
  // The same at the end: the end handle along +x, the point straight above the end.
  const CubicBezier end(0, -30, 20, -30, 30, 0, 40, 0);
  EXPECT_DOUBLE_EQ(distanceToPoint(end, {40, 25}), 25);
  // A symmetric S: the centre point is equidistant from its two arms.
  const CubicBezier s(0, 0, 100, 0, -60, 100, 40, 100);
  const GeomPoint centre{20, 50};
  EXPECT_NEAR(distanceToPoint(s, centre), sampledDistance(s, centre), 1e-7);
  EXPECT_NEAR(distanceToPoint(s.reversed(), centre), distanceToPoint(s, centre), 1e-7);
  // Points on the curve: 0 within the clipping's width of 1e-5 in parameter.
  for (double t : {0.1, 0.37, 0.5, 0.81})
    EXPECT_LT(distanceToPoint(curve, at(curve, t)), 1e-5 * curve.controlPolygonLength());
}

// The prepared segment's distance, with no start, a start anywhere in [0, 1] and the start
// a neighbouring query leaves, against the sampled distance: with points far away, beside
// the curve (as a fit's samples lie), on it, and the whole picture moved 10^4 points off
// the origin. On segments that turn by less than a half turn, as the fits' candidates and
// pieces do, it is exact; on random ones (loops, cusps, a point, out and back on its
// handles) it may hand a query to the root isolation, which stops on a parameter range of
// 1e-5: then as near as that. Either way never farther than the root isolation's answer.
TEST(PathmendDistance, ThePreparedSegmentMatchesDenseSamplingFromAnyStart) {
  std::mt19937 rng(19);
  struct Kind {
    const char* name;
    std::vector<CubicBezier> segments;
    bool exact;
  };
  Kind random{"random", {}, false}, smooth{"smooth", {}, true};
  for (int i = 0; i < 100; ++i) random.segments.push_back(randomSegment(rng, 100));
  for (const CubicBezier& s :
       {CubicBezier(0, 0, 0, 0, 100, 40, 100, 40), CubicBezier(0, 0, 120, 100, -20, 100, 100, 0),
        CubicBezier(0, 0, 100, 0, 0, 100, 100, 100), CubicBezier(0, 0, 100, 100, 0, 100, 100, 0),
        CubicBezier(0, 0, 50, 50, 0, 0, 50, 50), CubicBezier(5, 5, 5, 5, 5, 5, 5, 5)})
    random.segments.push_back(s);
  // Arcs of 10 to 170 degrees and radius 1 to 300, turned, with handles 0.6 to 1.6 times
  // the circle's.
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 60; ++i) {
    const double sweep = (10 + 160 * unit(rng)) * std::numbers::pi / 180, r = 1 + 299 * unit(rng);
    const double turn = 6.283 * unit(rng), k = (0.6 + unit(rng)) * 4.0 / 3 * std::tan(sweep / 4);
    const auto on = [&](double a, double radius) {
      return GeomPoint{radius * std::cos(a + turn), radius * std::sin(a + turn)};
    };
    const GeomPoint a = on(0, r), b = on(sweep, r);
    const GeomPoint ta = on(std::numbers::pi / 2, r * k),
                    tb = on(sweep - std::numbers::pi / 2, r * k);
    smooth.segments.push_back(
        CubicBezier(a, {a.x + ta.x, a.y + ta.y}, {b.x + tb.x, b.y + tb.y}, b));
  }
  std::uniform_real_distribution<double> u(-150, 150), beside(-2, 2);
  for (const Kind& kind : {random, smooth})
    for (const double offset : {0.0, 1e4})
      for (CubicBezier s : kind.segments) {
        SCOPED_TRACE(std::string(kind.name) + (offset != 0 ? " moved" : ""));
        for (GeomPoint* q : {&s.p0, &s.p1, &s.p2, &s.p3}) *q = {q->x + offset, q->y + offset};
        const NearestPointCurve prepared(s);
        std::vector<GeomPoint> points;
        for (int k = 0; k < 6; ++k) points.push_back({u(rng) + offset, u(rng) + offset});
        for (int k = 0; k < 8; ++k) {
          const GeomPoint on = at(s, unit(rng));
          points.push_back({on.x + beside(rng), on.y + beside(rng)});
        }
        points.push_back(at(s, 0.3));
        double neighbour = -1;
        const double isolation = 1e-5 * s.controlPolygonLength();
        for (const GeomPoint& p : points) {
          const double want = sampledDistance(s, p);
          const double tolerance = kind.exact ? 1e-9 * (1 + want) : isolation + 1e-9 * want;
          double anywhere = unit(rng);
          EXPECT_NEAR(prepared.distance(p), want, tolerance) << p.x << "," << p.y;
          EXPECT_NEAR(prepared.distance(p, anywhere), want, tolerance) << p.x << "," << p.y;
          EXPECT_NEAR(prepared.distance(p, neighbour), want, tolerance) << p.x << "," << p.y;
          EXPECT_LE(prepared.distance(p), distanceToPoint(s, p) + 1e-9 * (1 + want));
        }
      }
}

// Every root of (s(t) - p) . s'(t) lies in the range; no sign change, no range.
TEST(PathmendDistance, TheRangeHoldsEveryStationaryPoint) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-150, 150);
  int without = 0;
  for (int i = 0; i < 300; ++i) {
    const CubicBezier s = randomSegment(rng, 100);
    const GeomPoint p{u(rng), u(rng)};
    const ParameterRange r = nearestParameterRange(s, p);
    const auto f = [&](double t) {
      const GeomPoint q = at(s, t);
      const double h = 1e-7;
      const GeomPoint a = at(s, std::min(1.0, t + h)), b = at(s, std::max(0.0, t - h));
      return (q.x - p.x) * (a.x - b.x) + (q.y - p.y) * (a.y - b.y);
    };
    bool any = false;
    for (int k = 0; k < 2000; ++k) {
      const double t0 = k / 2000.0, t1 = (k + 1) / 2000.0;
      if (f(t0) * f(t1) >= 0) continue;
      any = true;
      ASSERT_GE(r.t0, 0) << i;
      EXPECT_LE(r.t0, t1 + 1e-9) << i;
      EXPECT_GE(r.t1, t0 - 1e-9) << i;
    }
    if (!any && r.t0 < 0) ++without;
  }
  EXPECT_GT(without, 0);
}

// Intersections by subdividing both segments until their boxes are tiny; meetings
// nearer each other than `merge` count once.
std::vector<GeomPoint> subdividedCrossings(const CubicBezier& a, const CubicBezier& b) {
  std::vector<GeomPoint> found;
  struct Item {
    CubicBezier a, b;
    int depth;
  };
  const auto box = [](const CubicBezier& s) {
    return std::array<double, 4>{
        std::min({s.p0.x, s.p1.x, s.p2.x, s.p3.x}), std::max({s.p0.x, s.p1.x, s.p2.x, s.p3.x}),
        std::min({s.p0.y, s.p1.y, s.p2.y, s.p3.y}), std::max({s.p0.y, s.p1.y, s.p2.y, s.p3.y})};
  };
  std::vector<Item> stack{{a, b, 0}};
  while (!stack.empty()) {
    const Item it = stack.back();
    stack.pop_back();
    const auto p = box(it.a), q = box(it.b);
    if (p[1] < q[0] || q[1] < p[0] || p[3] < q[2] || q[3] < p[2]) continue;
    const double size = std::max({p[1] - p[0], p[3] - p[2], q[1] - q[0], q[3] - q[2]});
    if (size < 1e-7 || it.depth > 60) {
      const GeomPoint m{(p[0] + p[1]) / 2, (p[2] + p[3]) / 2};
      if (std::none_of(found.begin(), found.end(),
                       [&](const GeomPoint& f) { return dist(f, m) < 1e-3; }))
        found.push_back(m);
      continue;
    }
    const auto [a1, a2] = it.a.splitAt(0.5);
    const auto [b1, b2] = it.b.splitAt(0.5);
    for (const CubicBezier& x : {a1, a2})
      for (const CubicBezier& y : {b1, b2}) stack.push_back({x, y, it.depth + 1});
  }
  return found;
}

TEST(PathmendIntersections, MatchRecursiveSubdivision) {
  std::mt19937 rng(3);
  int crossing = 0;
  for (int i = 0; i < 300; ++i) {
    const CubicBezier a = randomSegment(rng, 100), b = randomSegment(rng, 100);
    SegmentIntersections r;
    const int n = clipIntersections(a, b, r, false);
    const std::vector<GeomPoint> want = subdividedCrossings(a, b);
    ASSERT_EQ(n, static_cast<int>(want.size())) << "pair " << i;
    crossing += n > 0;
    for (int k = 0; k < n; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      // The parameters name the recorded point on both segments.
      EXPECT_LT(dist(at(a, r.t1[kk]), r.point[kk]), 1e-3) << i;
      EXPECT_LT(dist(at(b, r.t2[kk]), r.point[kk]), 1e-3) << i;
      EXPECT_TRUE(std::any_of(want.begin(), want.end(), [&](const GeomPoint& w) {
        return dist(w, r.point[kk]) < 1e-3;
      })) << i;
    }
  }
  EXPECT_GT(crossing, 50);
}

TEST(PathmendIntersections, SharedEndsStraightSegmentsAndShortcuts) {
  SegmentIntersections r;
  // A shared end is recorded once, with both parameters at that end.
  const CubicBezier a(0, 0, 30, 50, 60, 50, 100, 0), b(100, 0, 120, -40, 150, 30, 160, 0);
  ASSERT_EQ(clipIntersections(a, b, r, false), 1);
  EXPECT_EQ(r.t1[0], 1);
  EXPECT_EQ(r.t2[0], 0);
  // The same end reached by the second segment's end, and a crossing besides.
  const CubicBezier c(50, -20, 60, 80, 90, 20, 100, 0);
  ASSERT_EQ(clipIntersections(a, c, r, false), 2);
  EXPECT_EQ(r.t1[0], 1);
  EXPECT_EQ(r.t2[0], 1);
  EXPECT_EQ(subdividedCrossings(a, c).size(), 2u);
  // Parallel straight segments: none. Crossing straight ones: the closed form.
  const CubicBezier s1(0, 0, 0, 0, 10, 0, 10, 0), s2(0, 1, 0, 1, 10, 1, 10, 1);
  EXPECT_EQ(clipIntersections(s1, s2, r, false), 0);
  const CubicBezier s3(2.5, -5, 2.5, -5, 2.5, 5, 2.5, 5);
  ASSERT_EQ(clipIntersections(s1, s3, r, false), 1);
  const auto smooth = [](double t) { return 3 * t * t - 2 * t * t * t; };
  EXPECT_NEAR(smooth(r.t1[0]), 0.25, 1e-12);
  EXPECT_NEAR(smooth(r.t2[0]), 0.5, 1e-12);
  EXPECT_NEAR(r.point[0].x, 2.5, 1e-12);
  // A straight segment across a curve: the curve's point on the line, the line's
  // parameter through the inverse of 3t^2 - 2t^3.
  const CubicBezier line(0, 20, 0, 20, 100, 20, 100, 20);
  ASSERT_EQ(clipIntersections(line, a, r, false), 2);
  for (int k = 0; k < 2; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    EXPECT_NEAR(at(a, r.t2[kk]).y, 20, 1e-9);
    EXPECT_NEAR(smooth(r.t1[kk]) * 100, at(a, r.t2[kk]).x, 1e-9);
  }
  // Equal segments, or a point: nothing.
  EXPECT_EQ(clipIntersections(a, a, r, false), 0);
  EXPECT_EQ(clipIntersections(a, CubicBezier(50, 37.5, 50, 37.5, 50, 37.5, 50, 37.5), r, false), 0);
}

TEST(PathmendIntersections, CubicRootsAndStraightParameters) {
  // y(t) = k (t - r1)(t - r2)(t - r3) written with its Bernstein values.
  const auto fromRoots = [](double k, double r1, double r2, double r3) {
    const double a3 = k, a2 = -k * (r1 + r2 + r3), a1 = k * (r1 * r2 + r1 * r3 + r2 * r3),
                 a0 = -k * r1 * r2 * r3;
    const double y0 = a0, y1 = a0 + a1 / 3, y2 = a0 + 2 * a1 / 3 + a2 / 3, y3 = a0 + a1 + a2 + a3;
    return CubicBezier(0, y0, 1, y1, 2, y2, 3, y3);
  };
  const struct {
    double k, r1, r2, r3;
  } rows[] = {{1, 0.2, 0.5, 0.9}, {-3, 0.1, 0.45, 1.7}, {2, -0.5, 0.3, 0.8}, {5, 0.25, 0.6, 0.95}};
  for (const auto& row : rows) {
    double roots[3];
    const int n = rootsOfY(fromRoots(row.k, row.r1, row.r2, row.r3), roots);
    ASSERT_EQ(n, 3);
    std::vector<double> got(roots, roots + 3), want{row.r1, row.r2, row.r3};
    std::sort(got.begin(), got.end());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[size_t(i)], want[size_t(i)], 1e-9);
  }
  // One real root (the other two complex): y = (t - 0.4)(t^2 + 1) = t^3 - 0.4t^2 + t - 0.4.
  double roots[3];
  const CubicBezier one(0, -0.4, 1, -0.4 + 1.0 / 3, 2, -0.4 + 2.0 / 3 - 0.4 / 3, 3, 1.2);
  ASSERT_EQ(rootsOfY(one, roots), 1);
  EXPECT_NEAR(roots[0], 0.4, 1e-9);
  // All on one side: none; the start on the axis and the rest above: 0 alone.
  EXPECT_EQ(rootsOfY(CubicBezier(0, 1, 1, 2, 2, 3, 3, 4), roots), 0);
  ASSERT_EQ(rootsOfY(CubicBezier(0, 0, 1, 2, 2, 3, 3, 4), roots), 1);
  EXPECT_EQ(roots[0], 0);
  // A quadratic: y = 3t^2 - 3t + 0.5 (roots (3 +- sqrt 3) / 6), larger first.
  ASSERT_EQ(rootsOfY(CubicBezier(0, 0.5, 1, -0.5, 2, -0.5, 3, 0.5), roots), 2);
  EXPECT_NEAR(roots[0], (3 + std::sqrt(3.0)) / 6, 1e-12);
  EXPECT_NEAR(roots[1], (3 - std::sqrt(3.0)) / 6, 1e-12);

  const CubicBezier unit(0, 0, 0, 0, 1, 0, 1, 0);
  for (double r : {0.0, 1e-9, 0.1, 0.5, 0.77, 1.0}) {
    const double t = straightParameter(unit, r);
    EXPECT_NEAR(3 * t * t - 2 * t * t * t, r, 1e-12) << r;
  }
  EXPECT_EQ(straightParameter(unit, 1.5), -1);
  EXPECT_EQ(straightParameter(CubicBezier(1, 0, 1, 0, 1, 5, 1, 5), 1), -1);
}

TEST(PathmendLoops, TableAndTheLibrarysSelfCrossings) {
  EXPECT_TRUE(hasLoop(CubicBezier(0, 0, 150, 100, -50, 100, 100, 0)));  // handles crossing
  // A loop holding only the turn farther from the middle (0.32; the other, 0.63, lies
  // past the crossing at 0.18 and 0.55).
  EXPECT_TRUE(hasLoop(CubicBezier(-2.6, -52.0, 20.5, 71.2, 6.8, -93.3, -18.6, 53.2)));
  EXPECT_FALSE(hasLoop(CubicBezier(0, 0, 0, 100, 100, 100, 100, 0)));  // a C
  EXPECT_FALSE(hasLoop(CubicBezier(0, 0, 150, 100, -50, 100, 0, 0)));  // equal ends
  EXPECT_FALSE(hasLoop(CubicBezier(0, 0, 0, 0, 50, 50, 100, 0)));  // a retracted handle
  // Random segments against the library's own test, where the loop is not tiny.
  std::mt19937 rng(5);
  int loops = 0;
  for (int i = 0; i < 500; ++i) {
    const CubicBezier s = randomSegment(rng, 100);
    std::vector<double> l1, l2;
    const bool want = s.selfIntersection(l1, l2);
    if (want && std::fabs(l1[1] - l1[0]) < 0.02) continue;
    EXPECT_EQ(hasLoop(s), want) << i;
    loops += want;
  }
  EXPECT_GT(loops, 20);
}

}  // namespace
}  // namespace pathmend::geometry
