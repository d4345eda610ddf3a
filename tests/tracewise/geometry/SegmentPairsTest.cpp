// Crossings, common tangents and common normals of two segments.
#include "tracewise/geometry/SegmentPairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Oracle.h"
#include "tracewise/geometry/PointQueries.h"

namespace {

using namespace twgeom;
using twtest::Family;

double crossP(const GeomPoint& a, const GeomPoint& b) { return a.x * b.y - a.y * b.x; }
double dotP(const GeomPoint& a, const GeomPoint& b) { return a.x * b.x + a.y * b.y; }
double dist(const GeomPoint& a, const GeomPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }
GeomPoint unit(const GeomPoint& v) {
  const double n = std::hypot(v.x, v.y);
  return n == 0 ? v : GeomPoint{v.x / n, v.y / n};
}

// The sine of the angle between the two segments' tangents at (ta, tb).
double crossingSine(const CubicBezier& a, double ta, const CubicBezier& b, double tb) {
  return std::fabs(
      crossP(unit(twtest::bernsteinDerivative(a, ta)), unit(twtest::bernsteinDerivative(b, tb))));
}

struct Tally {
  int reference = 0, found = 0, missed = 0, spurious = 0, doubled = 0;
};

// Compares one pair's crossings with the subdivision reference. Only clean crossings
// (tangents at least 1e-3 apart in sine) are required; touches are counted apart.
void compare(const CubicBezier& a, const CubicBezier& b, GeometryContext& context, Tally& t) {
  intersectWith(a, b, false, context);
  const SegmentIntersectionResults r = context.intersections;
  const auto ref = twtest::subdivisionCrossings(a, b);
  constexpr double kSame = 1e-4;  // parameters of one crossing in the two searches
  for (const auto& c : ref) {
    if (crossingSine(a, c.tA, b, c.tB) < 1e-3) continue;
    ++t.reference;
    bool found = false;
    for (int k = 0; k < r.count; ++k)
      found = found || (std::fabs(r.parametersFirst[k] - c.tA) < kSame &&
                        std::fabs(r.parametersSecond[k] - c.tB) < kSame);
    found ? ++t.found : ++t.missed;
  }
  for (int k = 0; k < r.count; ++k) {
    const GeomPoint pa = twtest::bernsteinPoint(a, r.parametersFirst[k]);
    const GeomPoint pb = twtest::bernsteinPoint(b, r.parametersSecond[k]);
    if (dist(pa, pb) > 1e-3) ++t.spurious;
    for (int j = 0; j < k; ++j)
      if (std::fabs(r.parametersFirst[j] - r.parametersFirst[k]) < kSame &&
          std::fabs(r.parametersSecond[j] - r.parametersSecond[k]) < kSame)
        ++t.doubled;
  }
}

// Thousands of seeded pairs of every family, shared ends among them: nothing missed,
// nothing spurious, nothing doubled.
TEST(Crossings, MatchTheSubdivisionReference) {
  std::mt19937 rng(52);
  GeometryContext context;
  Tally t;
  const Family families[] = {Family::plain, Family::loop, Family::cusp, Family::nearStraight};
  for (int i = 0; i < 3000; ++i) {
    const CubicBezier a = twtest::randomCubic(rng, families[i % 4]);
    CubicBezier b = twtest::randomCubic(rng, families[(i / 4) % 4]);
    if (i % 5 == 0) b.p0 = a.p3;  // shared end
    if (i % 7 == 0) b.p3 = a.p0;  // shared start
    compare(a, b, context, t);
    // Asked only whether they cross: every answer is a point of both segments.
    intersectWith(a, b, true, context);
    for (int k = 0; k < context.intersections.count; ++k) {
      const GeomPoint at = context.intersections.points[k];
      EXPECT_LT(dist(at, twtest::bernsteinPoint(b, twtest::nearestParameter(b, at))), 1e-3) << i;
    }
  }
  EXPECT_GT(t.reference, 2000);
  EXPECT_EQ(t.missed, 0) << "of " << t.reference;
  EXPECT_EQ(t.spurious, 0);
  EXPECT_EQ(t.doubled, 0);
}

// A copy moved slightly across itself crosses where it is moved through; touching copies
// (one segment's mirror) touch once.
TEST(Crossings, NearCoincidentAndTouchingCopies) {
  std::mt19937 rng(8);
  std::uniform_real_distribution<double> tiny(-1e-3, 1e-3);
  GeometryContext context;
  Tally t;
  for (int i = 0; i < 500; ++i) {
    const CubicBezier a = twtest::randomCubic(rng, Family::plain);
    CubicBezier b = a;
    for (GeomPoint* q : {&b.p0, &b.p1, &b.p2, &b.p3}) q->x += tiny(rng), q->y += tiny(rng);
    intersectWith(a, b, false, context);
    ASSERT_LE(context.intersections.count, kMaxSegmentCrossings);
    for (int k = 0; k < context.intersections.count; ++k) {
      const GeomPoint pa = twtest::bernsteinPoint(a, context.intersections.parametersFirst[k]);
      const GeomPoint pb = twtest::bernsteinPoint(b, context.intersections.parametersSecond[k]);
      EXPECT_LT(dist(pa, pb), 0.01) << i;
    }
  }
  // Two arcs touching at their middles, mirror images: one touch, and the first split
  // of the whole range is off-centre so the touch is not cut in two.
  const CubicBezier top(0, 0, 10, 10, 20, 10, 30, 0), bottom(0, 15, 10, 5, 20, 5, 30, 15);
  intersectWith(top, bottom, false, context);
  ASSERT_GE(context.intersections.count, 1);
  for (int k = 0; k < context.intersections.count; ++k)
    EXPECT_NEAR(context.intersections.points[k].x, 15, 0.5);
  EXPECT_LE(context.intersections.count, 2);
}

TEST(Crossings, EdgeCases) {
  GeometryContext context;
  // A shared end: result 0 and the last 1e-5 of A left out.
  const CubicBezier a(0, 0, 10, 20, 20, 20, 30, 0), b(30, 0, 20, -20, 10, -20, 0, 5);
  intersectWith(a, b, false, context);
  ASSERT_GE(context.intersections.count, 1);
  EXPECT_EQ(context.intersections.parametersFirst[0], 1);
  EXPECT_EQ(context.intersections.parametersSecond[0], 0);
  for (int k = 1; k < context.intersections.count; ++k)
    EXPECT_LE(context.intersections.parametersFirst[k], 1 - 1e-5);
  // Equal segments, point segments and far boxes: nothing.
  intersectWith(a, a, false, context);
  EXPECT_EQ(context.intersections.count, 0);
  intersectWith(a, CubicBezier(5, 5, 5, 5, 5, 5, 5, 5), false, context);
  EXPECT_EQ(context.intersections.count, 0);
  intersectWith(a, CubicBezier(100, 100, 110, 100, 120, 110, 130, 100), false, context);
  EXPECT_EQ(context.intersections.count, 0);
  EXPECT_EQ(context.intersections.lastParameter, 2.0);
  // A vertical line of a glyph against a curve crossing it near the curve's end: the
  // clip against the line's band of zero width keeps a sliver there, not a miss.
  const CubicBezier stem(37.79296875, 25.390625, 37.79296875, 25.390625, 37.79296875, 64.306640625,
                         37.79296875, 64.306640625);
  const CubicBezier bowl(33.524218750000003, 55.828515625000001, 34.956510416666667,
                         56.316796875000001, 36.388802083333331, 56.674869791666666,
                         37.821093750000003, 56.902734375000001);
  intersectWith(stem, bowl, false, context);
  ASSERT_EQ(context.intersections.count, 1);
  EXPECT_NEAR(context.intersections.parametersFirst[0], 0.720767130, 1e-6);
  EXPECT_NEAR(context.intersections.parametersSecond[0], 0.993454545, 1e-6);
  // Stop at first: the first crossing found ends the search, and it is a crossing of both.
  const CubicBezier wave(0, 0, 10, 40, 20, -40, 30, 0), line(-1, 0.5, -1, 0.5, 31, -0.5, 31, -0.5);
  intersectWith(wave, line, false, context);
  ASSERT_EQ(twtest::subdivisionCrossings(wave, line).size(), 3u);
  EXPECT_EQ(context.intersections.count, 3);
  intersectWith(wave, line, true, context);
  ASSERT_EQ(context.intersections.count, 1);
  for (int k = 0; k < context.intersections.count; ++k) {
    const GeomPoint at = context.intersections.points[k];
    EXPECT_LT(dist(at, twtest::bernsteinPoint(line, twtest::nearestParameter(line, at))), 1e-3);
  }
}

// Every common tangent touches both segments: the chord is parallel to both tangents.
TEST(CommonTangents, TouchBothSegments) {
  std::mt19937 rng(21);
  GeometryContext context;
  int found = 0;
  for (int i = 0; i < 2000; ++i) {
    const CubicBezier a = twtest::randomCubic(rng, i % 2 ? Family::plain : Family::loop);
    const CubicBezier b = twtest::randomCubic(rng, Family::plain);
    commonTangentsWith(a, b, context);
    const SegmentPairResults r = context.pairs;
    ASSERT_LE(r.count, kMaxSegmentPairLines);
    for (int k = 0; k < r.count; ++k) {
      const double ta = r.parametersFirst[k], tb = r.parametersSecond[k];
      const GeomPoint pa = twtest::bernsteinPoint(a, ta), pb = twtest::bernsteinPoint(b, tb);
      const GeomPoint chord = unit(pb - pa);
      EXPECT_GE(dist(pa, pb), 0.004);
      EXPECT_LT(std::fabs(crossP(chord, unit(twtest::bernsteinDerivative(a, ta)))), 2.5e-3) << i;
      EXPECT_LT(std::fabs(crossP(chord, unit(twtest::bernsteinDerivative(b, tb)))), 2.5e-3) << i;
      ++found;
    }
  }
  EXPECT_GT(found, 1000);
}

// Every common normal is perpendicular to both segments.
TEST(CommonNormals, PerpendicularToBothSegments) {
  std::mt19937 rng(31);
  GeometryContext context;
  int found = 0;
  const Family families[] = {Family::plain, Family::loop, Family::cusp, Family::nearStraight};
  std::uniform_real_distribution<double> along(-0.3, 1.3);
  for (int i = 0; i < 2000; ++i) {
    CubicBezier a = twtest::randomCubic(rng, families[i % 4]);
    const CubicBezier b = twtest::randomCubic(rng, families[(i / 4) % 4]);
    if (i % 5 == 0) {  // a straight segment, its handles anywhere on its line
      const GeomPoint d = a.p3 - a.p0;
      a.p1 = a.p0 + d * along(rng);
      a.p2 = a.p0 + d * along(rng);
    }
    commonNormalsWith(a, b, context);
    const SegmentPairResults r = context.pairs;
    ASSERT_LE(r.count, kMaxSegmentPairLines);
    for (int k = 0; k < r.count; ++k) {
      const double ta = r.parametersFirst[k], tb = r.parametersSecond[k];
      ASSERT_TRUE(ta >= 0 && ta <= 1 && tb >= 0 && tb <= 1);
      const GeomPoint pa = twtest::bernsteinPoint(a, ta), pb = twtest::bernsteinPoint(b, tb);
      for (int j = 0; j < k; ++j)
        EXPECT_FALSE(std::fabs(r.parametersFirst[j] - ta) < 1e-4 &&
                     std::fabs(r.parametersSecond[j] - tb) < 1e-4)
            << "doubled " << i;
      if (dist(pa, pb) < 0.5) continue;  // a touch: no direction to be perpendicular to
      // At a cusp every line is perpendicular to the zero derivative.
      const GeomPoint da = twtest::bernsteinDerivative(a, ta),
                      db = twtest::bernsteinDerivative(b, tb);
      if (std::hypot(da.x, da.y) < 0.1 || std::hypot(db.x, db.y) < 0.1) continue;
      const GeomPoint chord = unit(pb - pa);
      EXPECT_LT(std::fabs(dotP(chord, unit(twtest::bernsteinDerivative(a, ta)))), 2e-3) << i;
      EXPECT_LT(std::fabs(dotP(chord, unit(twtest::bernsteinDerivative(b, tb)))), 2e-3) << i;
      ++found;
    }
  }
  EXPECT_GT(found, 1000);
}

// The common normals of a grid-and-Newton oracle over both parameters (cells where both
// conditions change sign, refined): the kernel finds nearly all of them. The figure is
// the share missed (1.7 % on 8,000 seeded pairs at the time of writing: pieces whose
// clipping is given up near loops and cusps, and areas full at 25).
TEST(CommonNormals, FoundAgainstAGridOracle) {
  auto f = [](const CubicBezier& a, const CubicBezier& b, double s, double t, bool onA) {
    const GeomPoint d = twtest::bernsteinPoint(b, t) - twtest::bernsteinPoint(a, s);
    return dotP(d, onA ? twtest::bernsteinDerivative(a, s) : twtest::bernsteinDerivative(b, t));
  };
  std::mt19937 rng(77);
  GeometryContext context;
  const Family families[] = {Family::plain, Family::loop, Family::cusp, Family::nearStraight};
  int oracle = 0, missed = 0;
  for (int i = 0; i < 300; ++i) {
    const CubicBezier a = twtest::randomCubic(rng, families[i % 4]);
    const CubicBezier b = twtest::randomCubic(rng, families[(i / 4) % 4]);
    commonNormalsWith(a, b, context);
    const SegmentPairResults r = context.pairs;
    constexpr int kGrid = 200;
    std::vector<std::pair<double, double>> solutions;
    for (int x = 0; x < kGrid; ++x)
      for (int y = 0; y < kGrid; ++y) {
        const double s0 = double(x) / kGrid, s1 = double(x + 1) / kGrid;
        const double t0 = double(y) / kGrid, t1 = double(y + 1) / kGrid;
        auto changes = [&](bool onA) {
          bool pos = false, neg = false;
          for (double s : {s0, s1})
            for (double t : {t0, t1}) {
              const double v = f(a, b, s, t, onA);
              pos = pos || v > 0, neg = neg || v < 0;
            }
          return pos && neg;
        };
        if (!changes(true) || !changes(false)) continue;
        double s = (s0 + s1) / 2, t = (t0 + t1) / 2;
        bool converged = false;
        for (int step = 0; step < 50 && !converged; ++step) {
          const double h = 1e-7, fv = f(a, b, s, t, true), gv = f(a, b, s, t, false);
          const double fs = (f(a, b, s + h, t, true) - fv) / h,
                       ft = (f(a, b, s, t + h, true) - fv) / h;
          const double gs = (f(a, b, s + h, t, false) - gv) / h,
                       gt = (f(a, b, s, t + h, false) - gv) / h;
          const double det = fs * gt - ft * gs;
          if (det == 0) break;
          const double ds = (gt * fv - ft * gv) / det, dt = (fs * gv - gs * fv) / det;
          s -= ds, t -= dt;
          converged = std::fabs(ds) < 1e-12 && std::fabs(dt) < 1e-12;
        }
        if (!converged || s < 1e-3 || s > 1 - 1e-3 || t < 1e-3 || t > 1 - 1e-3) continue;
        const GeomPoint pa = twtest::bernsteinPoint(a, s), pb = twtest::bernsteinPoint(b, t);
        const GeomPoint da = twtest::bernsteinDerivative(a, s),
                        db = twtest::bernsteinDerivative(b, t);
        if (dist(pa, pb) < 0.5 || std::hypot(da.x, da.y) < 0.1 || std::hypot(db.x, db.y) < 0.1)
          continue;
        bool known = false;
        for (const auto& q : solutions)
          known = known || (std::fabs(q.first - s) < 1e-4 && std::fabs(q.second - t) < 1e-4);
        if (!known) solutions.push_back({s, t});
      }
    for (const auto& q : solutions) {
      ++oracle;
      bool found = false;
      for (int k = 0; k < r.count; ++k)
        found = found || (std::fabs(r.parametersFirst[k] - q.first) < 1e-3 &&
                          std::fabs(r.parametersSecond[k] - q.second) < 1e-3);
      missed += !found;
    }
  }
  EXPECT_GT(oracle, 500);
  EXPECT_LT(missed, oracle / 20) << missed << " of " << oracle;
}

TEST(CommonLines, EdgeCases) {
  GeometryContext context;
  // Two straight segments: no common normals.
  commonNormalsWith(CubicBezier(0, 0, 0, 0, 10, 0, 10, 0), CubicBezier(0, 5, 0, 5, 10, 6, 10, 6),
                    context);
  EXPECT_EQ(context.pairs.count, 0);
  // A straight segment and a curve: the normal where the curve's tangent is parallel to
  // the line, its foot inside the line's stretch (overshooting handles included).
  const CubicBezier line(0, 0, -5, 0, 25, 0, 20, 0), arch(-3, 10, 0, 20, 20, 20, 23, 10);
  commonNormalsWith(line, arch, context);
  ASSERT_EQ(context.pairs.count, 1);
  EXPECT_NEAR(context.pairs.pointsFirst[0].x, 10, 1e-6);
  EXPECT_NEAR(context.pairs.pointsSecond[0].x, 10, 1e-6);
  EXPECT_NEAR(context.pairs.parametersSecond[0], 0.5, 1e-6);
  // Two circles' arcs facing each other: the common tangents, no two points closer than
  // 0.004.
  constexpr double k = 0.5522847498308 * 10;
  const CubicBezier left(0, 10, k, 10, 10, k, 10, 0), right(30, 10, 30 - k, 10, 20, k, 20, 0);
  commonTangentsWith(left, right, context);
  ASSERT_GE(context.pairs.count, 1);
  for (int i = 0; i < context.pairs.count; ++i)
    EXPECT_GE(dist(context.pairs.pointsFirst[i], context.pairs.pointsSecond[i]), 0.004);
  // The outer tangent y = 10 through both tops.
  bool outer = false;
  for (int i = 0; i < context.pairs.count; ++i)
    outer = outer || (std::fabs(context.pairs.pointsFirst[i].y - 10) < 1e-4 &&
                      std::fabs(context.pairs.pointsSecond[i].y - 10) < 1e-4);
  EXPECT_TRUE(outer);
  // A smooth join: the end pair is recorded once.
  const CubicBezier first(0, 0, 10, 10, 20, 10, 30, 10), second(30, 10, 40, 10, 50, 0, 60, -20);
  commonNormalsWith(first, second, context);
  int joins = 0;
  for (int i = 0; i < context.pairs.count; ++i)
    joins += context.pairs.parametersFirst[i] == 1 && context.pairs.parametersSecond[i] == 0;
  EXPECT_EQ(joins, 1);
}

// Two contexts worked in turn, each by every writer, give the answers of runs alone.
TEST(GeometryContext, InterleavedWritersKeepTheirAnswers) {
  std::mt19937 rng(4);
  std::vector<CubicBezier> as, bs;
  for (int i = 0; i < 100; ++i)
    as.push_back(twtest::randomCubic(rng, Family::plain)),
        bs.push_back(twtest::randomCubic(rng, Family::loop));
  auto answers = [](const GeometryContext& c) {
    std::vector<double> v;
    v.insert(v.end(), c.intersections.parametersFirst,
             c.intersections.parametersFirst + c.intersections.count);
    v.insert(v.end(), c.pairs.parametersFirst, c.pairs.parametersFirst + c.pairs.count);
    v.insert(v.end(), c.feet.parameters, c.feet.parameters + c.feet.count);
    return v;
  };
  auto run = [&](int i, GeometryContext& c) {
    intersectWith(as[i], bs[i], false, c);
    commonNormalsWith(as[i], bs[i], c);
    perpendicularFeetFrom(as[i], bs[i].p1, c);
  };
  std::vector<std::vector<double>> alone;
  for (int i = 0; i < 100; ++i) {
    GeometryContext c;
    run(i, c);
    alone.push_back(answers(c));
  }
  GeometryContext x, y;
  for (int i = 0; i + 1 < 100; i += 2) {
    // Step by step in turn: each writer of x, then the same writer of y.
    intersectWith(as[i], bs[i], false, x);
    intersectWith(as[i + 1], bs[i + 1], false, y);
    commonNormalsWith(as[i], bs[i], x);
    commonNormalsWith(as[i + 1], bs[i + 1], y);
    perpendicularFeetFrom(as[i], bs[i].p1, x);
    perpendicularFeetFrom(as[i + 1], bs[i + 1].p1, y);
    EXPECT_EQ(answers(x), alone[i]);
    EXPECT_EQ(answers(y), alone[i + 1]);
  }
}

}  // namespace
