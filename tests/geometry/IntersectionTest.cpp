#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "qxgeom/CommonNormals.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/SegmentIntersection.h"
#include "qxgeom/SegmentPairs.h"
#include "qxgeom/SharedRandom.h"
#include "qxgeom/Subpath.h"
#include "Reference.h"

using namespace qxgeom;

namespace {
BezierSubpath polyline(std::initializer_list<GeomPoint> pts, bool closed) {
  BezierSubpath s;
  const GeomPoint* prev = nullptr;
  for (const GeomPoint& p : pts) {
    if (prev) appendBezierToSubpath(SubpathBuilder(s), CubicBezier(*prev, *prev, p, p));
    prev = &p;
  }
  if (closed) {
    GeomPoint first = *pts.begin();
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(*prev, *prev, first, first));
    closeBuiltSubpath(s);
  }
  return s;
}

bool hasPair(const std::vector<SegmentPair>& v, int a, int b) {
  for (const auto& p : v)
    if ((p.firstSegment == a && p.secondSegment == b) ||
        (p.firstSegment == b && p.secondSegment == a))
      return true;
  return false;
}

double angleBetween(const GeomPoint& u, const GeomPoint& v) {
  return std::fabs(std::atan2(cross(u, v), dot(u, v)));
}
}  // namespace

TEST(SegmentPairs, SweepTableCases) {
  // Boxes touching at one x and overlapping in y are paired; boxes apart in y are not.
  BezierSubpath a = polyline({{0, 0}, {1, 1}}, false);
  BezierSubpath b = polyline({{1, 0.5}, {2, 3}}, false);
  BezierSubpath c = polyline({{0.5, 5}, {1.5, 6}}, false);
  std::vector<SegmentPair> v;
  candidatePairsBetweenSubpaths(a, b, v);
  EXPECT_EQ(v.size(), 1u);
  v.clear();
  candidatePairsBetweenSubpaths(a, c, v);
  EXPECT_TRUE(v.empty());

  BezierSubpath square = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  v.clear();
  candidatePairsWithinSubpath(square, v);
  EXPECT_TRUE(hasPair(v, 0, 1) && hasPair(v, 1, 2) && hasPair(v, 2, 3) && hasPair(v, 3, 0));

  CompoundPath p1, p2;
  p1.subpaths = {square};
  p2.subpaths = {polyline({{5, -5}, {5, 15}}, false)};
  v.clear();
  candidatePairsBetweenPaths(p1, p2, v);
  for (const auto& pr : v) {
    EXPECT_EQ(pr.firstOperand, 0);
    EXPECT_EQ(pr.secondOperand, 1);
  }
  EXPECT_EQ(v.size(), 2u);
  v.clear();
  candidatePairsWithinPath(CompoundPath{}, v);
  EXPECT_TRUE(v.empty());
}

namespace {
// The pairs of the sweep by its definition: each box, in the order of its
// start among all box ends (x, then starts before ends, then a's boxes
// before b's, each path's by subpath and segment, a start before its own
// end), meets the boxes started before it and not yet ended whose y range
// touches its own, in the order of their maxY, operand, subpath and segment.
// Boxes of one path pair as that path's (new box first, both as operand 0),
// boxes of both paths between them (a's box first).
void sweepByDefinition(const CompoundPath& a, const CompoundPath& b,
                       std::vector<SegmentPair>& withinA, std::vector<SegmentPair>& withinB,
                       std::vector<SegmentPair>& between) {
  struct Box {
    GeomBounds g;
    int operand, subpath, segment;
  };
  std::vector<Box> boxes;
  for (int op = 0; op < 2; ++op) {
    const CompoundPath& p = op == 0 ? a : b;
    for (std::size_t s = 0; s < p.subpaths.size(); ++s)
      for (std::size_t i = 0; i < p.subpaths[s].segmentCount(); ++i)
        boxes.push_back({p.subpaths[s].segment(i).bounds(), op, int(s), int(i)});
  }
  using Key = std::tuple<double, int, std::size_t>;
  auto start = [&](std::size_t i) { return Key{boxes[i].g.minX, 1, 2 * i}; };
  auto end = [&](std::size_t i) { return Key{boxes[i].g.maxX, 2, 2 * i + 1}; };
  std::vector<std::size_t> order(boxes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t i, std::size_t j) { return start(i) < start(j); });
  for (const std::size_t i : order) {
    std::vector<std::size_t> active;
    for (std::size_t j = 0; j < boxes.size(); ++j)
      if (start(j) < start(i) && start(i) < end(j)) active.push_back(j);
    std::sort(active.begin(), active.end(), [&](std::size_t j, std::size_t k) {
      return std::tie(boxes[j].g.maxY, boxes[j].operand, boxes[j].subpath, boxes[j].segment) <
             std::tie(boxes[k].g.maxY, boxes[k].operand, boxes[k].subpath, boxes[k].segment);
    });
    const Box& e = boxes[i];
    for (const std::size_t j : active) {
      const Box& n = boxes[j];
      if (e.g.minY > n.g.maxY || n.g.minY > e.g.maxY) continue;
      if (e.operand == n.operand)
        (e.operand == 0 ? withinA : withinB)
            .push_back({0, e.subpath, e.segment, 0, n.subpath, n.segment});
      else if (e.operand == 0)
        between.push_back({0, e.subpath, e.segment, 1, n.subpath, n.segment});
      else between.push_back({0, n.subpath, n.segment, 1, e.subpath, e.segment});
    }
  }
}

bool samePairList(const std::vector<SegmentPair>& x, const std::vector<SegmentPair>& y) {
  auto key = [](const SegmentPair& p) {
    return std::tie(p.firstOperand, p.firstSubpath, p.firstSegment, p.secondOperand,
                    p.secondSubpath, p.secondSegment);
  };
  return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                    [&](const SegmentPair& p, const SegmentPair& q) { return key(p) == key(q); });
}
}  // namespace

// Every sweep lists the pairs its definition gives, in that order, also where
// box ends share an x, boxes share a maxY or a box only touches another.
TEST(SegmentPairs, SweepsListThePairsOfTheirDefinition) {
  auto path = [](std::initializer_list<BezierSubpath> subs) {
    CompoundPath p;
    p.subpaths = subs;
    return p;
  };
  const BezierSubpath grid =
      polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 20}, {10, 20}}, true);
  BezierSubpath wavy;
  appendBezierToSubpath(SubpathBuilder(wavy), CubicBezier(0, 0, 20, 90, 80, -40, 100, 50));
  appendBezierToSubpath(SubpathBuilder(wavy), CubicBezier(100, 50, 60, 80, 30, 60, 0, 0));
  closeBuiltSubpath(wavy);
  // A closed zigzag of n segments on whole coordinates, so that many box ends
  // share an x and many boxes a maxY; the sweep takes short and long lists
  // of boxes by different routes.
  auto zigzag = [](int n, double x0, double y0) {
    BezierSubpath s;
    GeomPoint prev{x0, y0};
    for (int i = 1; i < n; ++i) {
      const GeomPoint p{x0 + i, y0 + (i % 3) * 2 - (i % 5)};
      appendBezierToSubpath(SubpathBuilder(s), CubicBezier(prev, prev, p, p));
      prev = p;
    }
    const GeomPoint first{x0, y0};
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(prev, prev, first, first));
    closeBuiltSubpath(s);
    return s;
  };
  const struct Row {
    const char* name;
    CompoundPath a, b;
  } rows[] = {
      {"starts shared across the operands",
       path({polyline({{0, 0}, {2, 3}}, false), polyline({{1, 0}, {3, 5}}, false)}),
       path({polyline({{0, 0}, {2.5, 4}}, false), polyline({{1, 0}, {3.5, 1}}, false)})},
      {"zero of either sign", path({polyline({{-0.0, 0}, {5, 5}, {0.0, 10}}, true)}),
       path({polyline({{0.0, 0}, {-5, 5}, {-0.0, 10}}, true)})},
      {"many shared ends, short lists", path({zigzag(100, 0, 0), zigzag(28, 3, 1)}),
       path({zigzag(128, 1, 1)})},
      {"many shared ends, long lists", path({zigzag(200, 0, 0)}), path({zigzag(150, 2, 1)})},
      {"shared edges and corners",
       path({grid, polyline({{10, 0}, {20, 0}, {20, 10}, {10, 10}}, true)}),
       path({polyline({{10, 0}, {20, 0}, {20, 20}, {10, 20}}, true),
             polyline({{0, 10}, {10, 10}}, false)})},
      {"curves", path({wavy}), path({polyline({{0, 0}, {100, 50}, {50, 100}}, true), wavy})},
      {"empty second", path({grid}), path({})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<SegmentPair> wa, wb, ab, ba, wa1, wb1, ab1, ba1, none;
    sweepByDefinition(r.a, r.b, wa, wb, ab);
    sweepByDefinition(r.b, r.a, none, none, ba);
    candidatePairsOfTwoPaths(r.a, r.b, &wa1, &wb1, ab1, &ba1);
    EXPECT_TRUE(samePairList(wa, wa1));
    EXPECT_TRUE(samePairList(wb, wb1));
    EXPECT_TRUE(samePairList(ab, ab1));
    EXPECT_TRUE(samePairList(ba, ba1));
    wa1.clear(), ab1.clear(), ba1.clear();
    candidatePairsWithinPath(r.a, wa1);
    candidatePairsBetweenPaths(r.a, r.b, ab1);
    candidatePairsBetweenPaths(r.b, r.a, ba1);
    EXPECT_TRUE(samePairList(wa, wa1));
    EXPECT_TRUE(samePairList(ab, ab1));
    EXPECT_TRUE(samePairList(ba, ba1));
    EXPECT_FALSE(ab.empty() && !r.b.subpaths.empty());
  }
}

struct OverlapCase {
  const char* name;
  CubicBezier a, b;
  bool overlap;
  std::vector<double> tA, tB;
};

TEST(SegmentOverlap, Table) {
  const CubicBezier curve(0, 0, 30, 80, 70, -40, 100, 20);
  const OverlapCase cases[] = {
      {"identical", curve, curve, true, {0, 1}, {0, 1}},
      {"reversal", curve, curve.reversed(), true, {0, 1}, {1, 0}},
      {"collinear straight",
       CubicBezier(0, 0, 0, 0, 10, 0, 10, 0),
       CubicBezier(5, 0, 5, 0, 15, 0, 15, 0),
       true,
       {0.5, 1},
       {0, 0.5}},
      {"end to end",
       CubicBezier(0, 0, 0, 0, 10, 0, 10, 0),
       CubicBezier(10, 0, 10, 0, 20, 0, 20, 0),
       false,
       {},
       {}},
      {"hulls apart", curve, CubicBezier(0, 200, 30, 280, 70, 160, 100, 220), false, {}, {}},
      {"crossing", curve, CubicBezier(0, 50, 30, 50, 70, 50, 100, -50), false, {}, {}},
      // Ends 1e-5 apart are one place: the near-duplicate ends merge.
      {"near duplicate",
       makeStraightCubic({0, 0}, {1, 0}),
       makeStraightCubic({1e-5, 0}, {1, 0}),
       true,
       {0, 1},
       {0, 1}},
  };
  resetSharedRandom();
  for (const auto& c : cases) {
    std::vector<double> tA, tB;
    EXPECT_EQ(c.a.findOverlap(c.b, 0.001, tA, tB), c.overlap) << c.name;
    {
      // The chord strips handed in give the same answer, to the bit.
      const ChordStrips sa(c.a), sb(c.b);
      std::vector<double> uA, uB;
      EXPECT_EQ(c.a.findOverlap(c.b, 0.001, uA, uB, &sa, &sb), c.overlap) << c.name;
      EXPECT_EQ(uA, tA) << c.name;
      EXPECT_EQ(uB, tB) << c.name;
    }
    if (!c.overlap) continue;
    ASSERT_EQ(tA.size(), 2u) << c.name;
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(tA[static_cast<std::size_t>(i)], c.tA[static_cast<std::size_t>(i)], 1e-6)
          << c.name;
      EXPECT_NEAR(tB[static_cast<std::size_t>(i)], c.tB[static_cast<std::size_t>(i)], 1e-6)
          << c.name;
    }
  }
}

// A point set is far from the chord strips when all of it lies beyond one
// side of one strip by more than the gap: exactly at the gap is not far,
// points on both sides are not, and neither is a value that is not a number
// or a curve without a chord.
TEST(SegmentOverlap, ChordStripsFarFromTable) {
  // Across the chord the control points reach from -1 to 2, along it 0 to 10.
  const CubicBezier c(0, 0, 3, 2, 7, -1, 10, 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct Row {
    const char* name;
    std::vector<GeomPoint> pts;
    double gap;
    bool far;
  } rows[] = {
      {"above, at the gap", {{5, 3}}, 1, false},
      {"above, past the gap", {{5, 3.0001}}, 1, true},
      {"below, at the gap", {{5, -2}}, 1, false},
      {"below, past the gap", {{5, -2.01}}, 1, true},
      {"before the start, at the gap", {{-1, 0}}, 1, false},
      {"before the start, past the gap", {{-1.01, 0}}, 1, true},
      {"after the end, within a larger gap", {{12, 0}}, 2.5, false},
      {"after the end, past it", {{12.6, 0}}, 2.5, true},
      {"both above", {{5, 5}, {6, 4}}, 1, true},
      {"above and below", {{5, 5}, {5, -5}}, 1, false},
      {"before and after", {{-2, 0}, {12, 0}}, 1, false},
      {"one inside", {{5, 5}, {5, 0}}, 1, false},
      {"not a number across", {{5, nan}}, 1, false},
      {"not a number along", {{nan, 50}}, 1, false},
  };
  const ChordStrips strips(c);
  for (const Row& r : rows) {
    const int n = static_cast<int>(r.pts.size());
    EXPECT_EQ(strips.farFrom(r.pts.data(), n, r.gap), r.far) << r.name;
    EXPECT_EQ(c.chordStripsFarFrom(r.pts.data(), n, r.gap), r.far) << r.name;
  }
  const GeomPoint far = {50, 50};
  EXPECT_FALSE(ChordStrips(CubicBezier(1, 1, 3, 2, 7, -1, 1, 1)).farFrom(&far, 1, 1));
}

// Random segments and points against the strips worked out in long double:
// the control points' extents across and along the chord (the chord's ends
// at 0 and at its length along it, at 0 across), each widened by the gap. A
// point clearly beyond one of them is far, one clearly inside both is not,
// and a point called far lies farther than the gap from every point of the
// segment sampled densely.
TEST(SegmentOverlap, ChordStripsMatchTheControlPointExtents) {
  std::mt19937 rng(4242);
  std::uniform_real_distribution<double> coord(-50, 50), spread(0, 40);
  int far = 0, near = 0;
  for (int n = 0; n < 3000; ++n) {
    const double r = n % 3 == 0 ? 1e-3 : 1;
    const GeomPoint o{coord(rng), coord(rng)};
    auto pt = [&] { return GeomPoint{o.x + r * coord(rng), o.y + r * coord(rng)}; };
    const CubicBezier c(pt(), pt(), pt(), pt());
    const double gap = r * spread(rng) / 8;
    const GeomPoint p = pt();
    const long double dx = static_cast<long double>(c.p3.x) - c.p0.x;
    const long double dy = static_cast<long double>(c.p3.y) - c.p0.y;
    const long double len = std::sqrt(dx * dx + dy * dy);
    auto across = [&](const GeomPoint& q) {
      return ((q.y - static_cast<long double>(c.p0.y)) * dx -
              (q.x - static_cast<long double>(c.p0.x)) * dy) /
             len;
    };
    auto along = [&](const GeomPoint& q) {
      return ((q.x - static_cast<long double>(c.p0.x)) * dx +
              (q.y - static_cast<long double>(c.p0.y)) * dy) /
             len;
    };
    long double lo[2] = {0, 0}, hi[2] = {0, len};
    for (const GeomPoint* q : {&c.p1, &c.p2}) {
      lo[0] = std::fmin(lo[0], across(*q)), hi[0] = std::fmax(hi[0], across(*q));
      lo[1] = std::fmin(lo[1], along(*q)), hi[1] = std::fmax(hi[1], along(*q));
    }
    const long double v[2] = {across(p), along(p)};
    // How far beyond the widened strips the point lies (negative: inside).
    long double beyond = -1e300L;
    for (int k = 0; k < 2; ++k)
      beyond = std::fmax(beyond, std::fmax(v[k] - hi[k], lo[k] - v[k]) - gap);
    const bool got = ChordStrips(c).farFrom(&p, 1, gap);
    if (std::fabs(beyond) > 1e-9L * r) {
      EXPECT_EQ(got, beyond > 0) << "case " << n;
    }
    if (got) {
      ++far;
      long double closest = 1e300L;
      for (int k = 0; k <= 2000; ++k) {
        const long double t = k / 2000.0L, u = 1 - t;
        const long double x = u * u * u * c.p0.x + 3 * u * u * t * c.p1.x + 3 * u * t * t * c.p2.x +
                              t * t * t * c.p3.x;
        const long double y = u * u * u * c.p0.y + 3 * u * u * t * c.p1.y + 3 * u * t * t * c.p2.y +
                              t * t * t * c.p3.y;
        closest = std::fmin(closest, std::hypot(x - p.x, y - p.y));
      }
      EXPECT_GT(closest, gap) << "case " << n;
    } else {
      ++near;
    }
  }
  EXPECT_GT(far, 500);
  EXPECT_GT(near, 500);
  // A handle that is not a number takes no part in the extents: the strips
  // are those of the other control points.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ChordStrips withNan(CubicBezier(0, 0, nan, nan, 7, -1, 10, 0));
  const GeomPoint below{5, -2.5}, above{5, 1.5}, inside{5, -0.5};
  EXPECT_TRUE(withNan.farFrom(&below, 1, 1));
  EXPECT_TRUE(withNan.farFrom(&above, 1, 1));
  EXPECT_FALSE(withNan.farFrom(&inside, 1, 1));
}

TEST(SegmentOverlap, StaggeredAndContainedPiecesOfOneCurve) {
  const CubicBezier curve(0, 0, 30, 80, 70, -40, 100, 20);
  resetSharedRandom();
  struct Piece {
    double a0, a1, b0, b1;
  };
  for (Piece p : {Piece{0, 0.6, 0.4, 1}, Piece{0.4, 1, 0, 0.6}, Piece{0, 1, 0.2, 0.7},
                  Piece{0.2, 0.7, 0, 1}}) {
    CubicBezier a = curve.subSegment(p.a0, p.a1), b = curve.subSegment(p.b0, p.b1);
    std::vector<double> tA, tB;
    ASSERT_TRUE(a.findOverlap(b, 0.001, tA, tB)) << p.a0 << " " << p.b0;
    ASSERT_EQ(tA.size(), 2u);
    for (int i = 0; i < 2; ++i)
      EXPECT_LT(length(a.evaluate(tA[static_cast<std::size_t>(i)]) -
                       b.evaluate(tB[static_cast<std::size_t>(i)])),
                1e-3);
    EXPECT_NE(tA[0], tA[1]);
  }
}

// Two long straight segments (handles at the thirds, so that the parameter
// runs with the length) that share a stretch far longer than the tolerance
// but a small part of either: the shared stretch's ends are known exactly,
// x from l - s to l along both. Staggered either way round, and the stretch
// at the other segment's start or end.
TEST(SegmentOverlap, ShortStretchOfLongStraightSegments) {
  auto straight = [](GeomPoint p, GeomPoint q) {
    return CubicBezier(p, p + (q - p) / 3, q - (q - p) / 3, q);
  };
  const double l = 100;
  for (double shared : {0.02, 0.1, 0.25, 1.0})
    for (bool reversed : {false, true}) {
      const CubicBezier a = straight({0, 0}, {l, 0});
      CubicBezier b = straight({l - shared, 0}, {2 * l - shared, 0});
      if (reversed) b = b.reversed();
      std::vector<double> tA, tB;
      ASSERT_TRUE(a.findOverlap(b, 0.001, tA, tB)) << shared << " " << reversed;
      ASSERT_EQ(tA.size(), 2u);
      const double lo = std::min(tA[0], tA[1]), hi = std::max(tA[0], tA[1]);
      EXPECT_NEAR(a.evaluate(lo).x, l - shared, 1e-9) << shared;
      EXPECT_NEAR(a.evaluate(hi).x, l, 1e-9) << shared;
      for (int i = 0; i < 2; ++i)
        EXPECT_LT(length(a.evaluate(tA[static_cast<std::size_t>(i)]) -
                         b.evaluate(tB[static_cast<std::size_t>(i)])),
                  1e-9);
    }
}

// The overlap test leaves out locating the near ends of two pieces that meet
// at one end each only where the closest place is shown to stay at the end;
// rows on both sides of that, each checked against the located place, and
// the pieces at a crossing, which share no stretch.
TEST(SegmentOverlap, ClosestPlaceShownAtAnEndIsTheLocatedOne) {
  const CubicBezier arc(0, 0, 30, 20, 70, 20, 100, 0);
  const CubicBezier wave(0, 0, 30, 80, 70, -40, 100, 20);
  auto unit = [](const GeomPoint& v) { return v * (1 / length(v)); };
  const GeomPoint along = unit(arc.p1 - arc.p0), beside{-along.y, along.x};
  // Segments that run away from their start and come back: past it, and
  // nearer to the point than the start is.
  const CubicBezier hook(0, 0, 120, 0, 120, 60, 0.5, 0.001);
  const CubicBezier tightHook(0, 0, 120, 0, 120, 60, -0.0005, 0.0002);
  struct Row {
    const char* name;
    CubicBezier s;
    int end;
    GeomPoint p;
    bool shown;
  };
  const std::vector<Row> rows = {
      {"on the start", arc, 0, arc.p0, true},
      {"1e-14 off the end", arc, 1, arc.p3 + GeomPoint{1e-14, -1e-14}, true},
      {"0.001 behind the start", arc, 0, arc.p0 - along * 0.001, true},
      {"beside the curve at 1e-8", arc, 0, arc.evaluate(1e-8) + beside * 1e-9, true},
      // The closest place lies inside, beyond 2^-23 of the start.
      {"beside the curve at 1e-6", arc, 0, arc.evaluate(1e-6) + beside * 1e-9, false},
      {"beside the curve at 1e-4", arc, 0, arc.evaluate(1e-4) + beside * 1e-9, false},
      // The control polygon turns back behind the start: not shown, though
      // the curve keeps away.
      {"polygon turns back", wave, 0, wave.p0 - unit(wave.p1 - wave.p0) * 0.001, false},
      {"comes back past the start", hook, 0, GeomPoint{0, 0}, true},
      {"comes back nearer", tightHook, 0, GeomPoint{-0.001, 0}, false},
      {"not a number", arc, 0, GeomPoint{NAN, 0}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const bool shown = closestParameterStaysAtEnd(r.s, r.end, r.p);
    EXPECT_EQ(shown, r.shown);
    if (shown) {
      EXPECT_LT(std::fabs(r.s.closestParameter(r.p) - r.end), 1.1920928955078125e-7);
    }
  }
  // Two pieces of each of two crossing curves, meeting at the crossing: no
  // overlap in any pairing, as the located ends say.
  const CubicBezier other(10, 40, 40, -30, 60, 70, 90, -10);
  std::vector<double> tA, tB;
  ASSERT_GE(findSegmentCrossings(wave, other, tA, tB), 1);
  const CubicBezier a1 = wave.subSegment(0, tA[0]), a2 = wave.subSegment(tA[0], 1);
  const CubicBezier b1 = other.subSegment(0, tB[0]), b2 = other.subSegment(tB[0], 1);
  EXPECT_TRUE(closestParameterStaysAtEnd(b1, 1, a1.p3));
  EXPECT_TRUE(closestParameterStaysAtEnd(a2, 0, b2.p0));
  for (const CubicBezier* x : {&a1, &a2})
    for (const CubicBezier* y : {&b1, &b2}) {
      std::vector<double> l1, l2;
      EXPECT_FALSE(x->findOverlap(*y, 0.001, l1, l2));
      EXPECT_FALSE(y->findOverlap(*x, 0.001, l1, l2));
    }
}

TEST(SegmentCrossings, StraightAndMixedCases) {
  std::vector<double> tA, tB;
  // Shared end point: never a crossing, even at an angle.
  EXPECT_EQ(crossStraightSegments(CubicBezier(0, 0, 0, 0, 10, 0, 10, 0),
                                  CubicBezier(10, 0, 10, 0, 0, 10, 0, 10), tA, tB),
            0);
  EXPECT_EQ(crossStraightSegments(CubicBezier(0, 0, 0, 0, 10, 10, 10, 10),
                                  CubicBezier(0, 10, 0, 10, 10, 0, 10, 0), tA, tB),
            1);
  EXPECT_NEAR(tA[0], 0.5, 1e-12);
  EXPECT_NEAR(tB[0], 0.5, 1e-12);
  // The curve meets the line beyond the straight segment's end: dropped.
  const CubicBezier arch(0, 0, 0, 10, 10, 10, 10, 0);
  tA.clear();
  tB.clear();
  EXPECT_EQ(crossCurveWithStraight(arch, CubicBezier(-5, 5, -5, 5, -1, 5, -1, 5), tA, tB), 0);
  EXPECT_EQ(crossCurveWithStraight(arch, CubicBezier(-5, 5, -5, 5, 15, 5, 15, 5), tA, tB), 2);
  for (std::size_t k = 0; k < tA.size(); ++k) EXPECT_NEAR(arch.evaluate(tA[k]).y, 5, 1e-9);
}

TEST(SegmentCrossings, CurvedCasesAndCap) {
  std::vector<double> tA, tB;
  const CubicBezier s1(0, 0, 33, 100, 66, -100, 100, 0);  // S-curve
  const CubicBezier s2(0, 5, 33, -5, 66, 5, 100, -5);  // flat S the other way
  int n = crossCurvedSegments(s1, s2, tA, tB);
  EXPECT_EQ(n, 3);
  for (int k = 0; k < n; ++k)
    EXPECT_LT(length(s1.evaluate(tA[static_cast<std::size_t>(k)]) -
                     s2.evaluate(tB[static_cast<std::size_t>(k)])),
              1e-6);
  EXPECT_EQ(crossCurvedSegments(s1, s1, tA, tB), 0);
  EXPECT_EQ(crossCurvedSegments(s1, s1.reversed(), tA, tB), 0);
  EXPECT_EQ(crossCurvedSegments(s1, CubicBezier(5, 5, 5, 5, 5, 5, 5, 5), tA, tB), 0);
  // Shared end point is reported first and not found again.
  const CubicBezier c2(100, 0, 50, 50, 20, 80, 0, 100);
  n = crossCurvedSegments(s1, c2, tA, tB);
  ASSERT_GE(n, 1);
  EXPECT_EQ(tA[0], 1);
  EXPECT_EQ(tB[0], 0);
  for (int k = 1; k < n; ++k)
    EXPECT_GT(length(s1.evaluate(tA[static_cast<std::size_t>(k)]) - s1.p3), 1e-3);
  // Dense wiggles: never more than nine.
  const CubicBezier w1(0, 0, 33, 1e4, 66, -1e4, 100, 0);
  const CubicBezier w2(0, 1, 33, -1e4 + 300, 66, 1e4 - 300, 100, 1);
  n = crossCurvedSegments(w1, w2, tA, tB);
  EXPECT_LE(n, 9);
  for (double t : tA) EXPECT_TRUE(t >= 0 && t <= 1);
}

TEST(SegmentCrossings, LineThroughALoopsDoublePointCrossesTwice) {
  const CubicBezier loop(0, 0, 100, 100, -50, 100, 50, 0);
  std::vector<double> tA, tB;
  ASSERT_EQ(findSegmentCrossings(loop, CubicBezier(-10, 40, -10, 40, 60, 20, 60, 20), tA, tB), 2);
  double p[2];
  ASSERT_EQ(loop.classify(p), 4);
  EXPECT_NEAR(tA[0], p[0], 1e-9);
  EXPECT_NEAR(tA[1], p[1], 1e-9);
}

TEST(SegmentCrossings, PieceShrunkToAPointStillSettlesTheOtherPiece) {
  // A nearly straight segment crossed twice, 0.003 apart along it, by a
  // segment that turns back. With the straight one first, its piece at the
  // second crossing shrinks below the resolution of its coordinates before
  // the other piece has converged; that crossing must still be reported,
  // in either argument order, at the same place.
  const CubicBezier turning(
      {39.58839850038067, -57.477383046088846}, {39.141759005161909, -56.590689615651058},
      {35.500433885565457, -51.129939635770967}, {36.121576629652324, -51.761225741436164});
  const CubicBezier straightish(
      {38.246390644301584, -74.657933756313071}, {37.906492625193152, -69.927536114085797},
      {35.668529217731447, -47.900428029707577}, {35.196617482019953, -42.23505772209969});
  for (bool swapped : {false, true}) {
    std::vector<double> tT, tS;
    const int n = swapped ? crossCurvedSegments(straightish, turning, tS, tT)
                          : crossCurvedSegments(turning, straightish, tT, tS);
    ASSERT_EQ(n, 2) << "swapped " << swapped;
    std::vector<double> along(tT.begin(), tT.end());
    std::sort(along.begin(), along.end());
    EXPECT_NEAR(along[0], 0.8568835, 1e-6);
    EXPECT_NEAR(along[1], 0.9764022, 1e-6);
    for (int k = 0; k < n; ++k) {
      const auto i = static_cast<std::size_t>(k);
      EXPECT_LT(length(turning.evaluate(tT[i]) - straightish.evaluate(tS[i])), 1e-8);
    }
  }
}

TEST(SegmentCrossings, CrossingOnTheEdgeOfAFatLineIsFoundInEitherOrder) {
  // A segment that runs up and turns back (a narrow hairpin), crossed near
  // both legs by a long one. With the long one first, a clip of the hairpin
  // ends its piece right at the second crossing, which then lies on the edge
  // of that piece's fat line; rounding used to clip the long piece away
  // there and lose the crossing.
  const CubicBezier hairpin(
      {-3.7232579853279715, 86.047726345327135}, {-4.0438359781480147, 92.512821508524382},
      {-4.5883066808779018, 103.24435255702716}, {-4.4406180350003304, 99.106247780360249});
  const CubicBezier across(
      {0.30802507103493859, 88.205196014813311}, {-2.1707971739833294, 93.980522063584758},
      {-10.115097870613361, 112.62274519234522}, {-9.7210880955960342, 111.60390556492203});
  bool complete = true;
  const auto ref = qxtest::subdivisionCrossings(hairpin, across, &complete);
  ASSERT_TRUE(complete);
  ASSERT_EQ(ref.size(), 2u);
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "long one first" : "hairpin first");
    std::vector<double> tH, tL;
    const int n = swapped ? findSegmentCrossings(across, hairpin, tL, tH)
                          : findSegmentCrossings(hairpin, across, tH, tL);
    ASSERT_EQ(n, 2);
    for (const auto& r : ref) {
      int matches = 0;
      for (std::size_t k = 0; k < tH.size(); ++k)
        if (std::fabs(tH[k] - r.tA) < 1e-6 && std::fabs(tL[k] - r.tB) < 1e-6) ++matches;
      EXPECT_EQ(matches, 1) << "crossing at " << r.tA << ", " << r.tB;
    }
  }
}

TEST(SegmentCrossings, NearlyCoincidentCopiesStayBoundedAndAccurate) {
  const CubicBezier wavy(0, 0, 20, 90, 80, -40, 100, 50);
  for (double d : {1e-3, 1e-6, 1e-9, 1e-12}) {
    const CubicBezier copy(wavy.p0.x + d, wavy.p0.y + d, wavy.p1.x + d, wavy.p1.y + d,
                           wavy.p2.x + d, wavy.p2.y + d, wavy.p3.x + d, wavy.p3.y + d);
    std::vector<double> tA, tB;
    int n = crossCurvedSegments(wavy, copy, tA, tB);
    EXPECT_LE(n, 9);
    for (int k = 0; k < n; ++k)
      EXPECT_LT(length(wavy.evaluate(tA[static_cast<std::size_t>(k)]) -
                       copy.evaluate(tB[static_cast<std::size_t>(k)])),
                1e-4);
    CommonNormalRecord rec;
    findCommonNormals(wavy, copy, rec);
    EXPECT_EQ(rec.pairCount, rec.countA);
  }
}

// Copies that lie within the crossing gap (a millionth of their size) of each
// other all along are one curve to the crossing search: no crossing, found at
// once. Copies farther apart keep their crossings, as the reference finds them.
TEST(SegmentCrossings, NearCopiesWithinTheCrossingGapHaveNoCrossing) {
  const CubicBezier wavy(0, 0, 20, 90, 80, -40, 100, 50);
  const double gap = 1e-6 * 100;  // the pair's extent is 100
  auto moved = [](const CubicBezier& c, double dx, double dy, double spread) {
    // spread moves the inner control points a little more than the ends.
    return CubicBezier(c.p0.x + dx, c.p0.y + dy, c.p1.x + dx * (1 + spread), c.p1.y + dy,
                       c.p2.x + dx, c.p2.y + dy * (1 + spread), c.p3.x + dx, c.p3.y + dy);
  };
  struct Row {
    const char* name;
    CubicBezier copy;
    bool oneCurve;
  };
  const std::vector<Row> rows = {
      {"1e-3 diagonal", moved(wavy, 1e-3, 1e-3, 0), false},
      {"1.5 gaps across", moved(wavy, 0, 1.5 * gap, 0), false},
      {"0.7 gaps diagonal", moved(wavy, 0.7 * gap, 0.7 * gap, 0), true},
      {"0.9 gaps, inner points 1.05", moved(wavy, 0.9 * gap, 0, 0.05), true},
      {"0.9 gaps, inner points 1.2", moved(wavy, 0.9 * gap, 0, 0.2), false},
      {"1e-5 diagonal", moved(wavy, 1e-5, 1e-5, 0), true},
      {"1e-7 diagonal", moved(wavy, 1e-7, 1e-7, 0), true},
      {"1e-9 diagonal", moved(wavy, 1e-9, 1e-9, 0), true},
      {"1e-12 diagonal", moved(wavy, 1e-12, 1e-12, 0), true},
      {"1e-9 reversed", moved(wavy, 1e-9, -1e-9, 0).reversed(), true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> tA, tB;
    const int n = crossCurvedSegments(wavy, r.copy, tA, tB);
    if (r.oneCurve) {
      EXPECT_EQ(n, 0);
      continue;
    }
    for (int k = 0; k < n; ++k) {
      const auto i = static_cast<std::size_t>(k);
      EXPECT_LT(length(wavy.evaluate(tA[i]) - r.copy.evaluate(tB[i])), gap);
    }
    bool complete = true;
    const auto ref = qxtest::subdivisionCrossings(wavy, r.copy, &complete);
    if (!complete) continue;
    ASSERT_EQ(static_cast<std::size_t>(n), ref.size());
    for (const auto& c : ref) {
      bool found = false;
      for (int k = 0; k < n; ++k)
        found = found || (std::fabs(tA[static_cast<std::size_t>(k)] - c.tA) < 1e-4 &&
                          std::fabs(tB[static_cast<std::size_t>(k)] - c.tB) < 1e-4);
      EXPECT_TRUE(found) << c.tA << " " << c.tB;
    }
  }
}

TEST(SegmentCrossings, RandomPairsMatchSubdivisionReference) {
  std::mt19937 rng(2024);
  int compared = 0, total = 0;
  for (int i = 0; i < 400; ++i) {
    CubicBezier a = qxtest::randomCubic(rng), b = qxtest::randomCubic(rng);
    bool complete = true;
    auto ref = qxtest::subdivisionCrossings(a, b, &complete);
    // Only pairs whose crossings are all transversal and away from the ends
    // have an unambiguous count.
    bool clean = complete;
    for (const auto& r : ref) {
      if (angleBetween(a.derivativeAt(r.tA), b.derivativeAt(r.tB)) < 1e-3) clean = false;
      if (r.tA < 1e-6 || r.tA > 1 - 1e-6 || r.tB < 1e-6 || r.tB > 1 - 1e-6) clean = false;
    }
    if (!clean) continue;
    ++compared;
    std::vector<double> tA, tB;
    int n = findSegmentCrossings(a, b, tA, tB);
    total += n;
    ASSERT_EQ(n, static_cast<int>(ref.size())) << "pair " << i;
    for (int k = 0; k < n; ++k) {
      GeomPoint pa = a.evaluate(tA[static_cast<std::size_t>(k)]),
                pb = b.evaluate(tB[static_cast<std::size_t>(k)]);
      EXPECT_LT(length(pa - pb), 1e-6) << "pair " << i;
      bool found = false;
      for (const auto& r : ref)
        if (std::fabs(r.tA - tA[static_cast<std::size_t>(k)]) < 1e-6 &&
            std::fabs(r.tB - tB[static_cast<std::size_t>(k)]) < 1e-6)
          found = true;
      EXPECT_TRUE(found) << "pair " << i;
    }
  }
  EXPECT_GT(compared, 350);
  EXPECT_GT(total, 100);
}

// Each crossing once, on both curves, at the scale of a point, scaled down to
// a fraction of a millimetre and moved out to coordinates near 1e6: the
// parameters are those of the subdivision reference of the unmoved pair.
TEST(SegmentCrossings, EveryCrossingOnceAtEveryScale) {
  auto rotated = [](const CubicBezier& c, double angle, const GeomPoint& about) {
    const double cs = std::cos(angle), sn = std::sin(angle);
    auto r = [&](const GeomPoint& p) {
      const GeomPoint d = p - about;
      return GeomPoint{about.x + d.x * cs - d.y * sn, about.y + d.x * sn + d.y * cs};
    };
    return CubicBezier(r(c.p0), r(c.p1), r(c.p2), r(c.p3));
  };
  const CubicBezier wave(0, 0, 1, 0.2, 2, -0.2, 3, 0);
  struct Pair {
    const char* name;
    CubicBezier a, b;
    bool touch = false;  // only a touch: whatever is reported lies on both curves
  } pairs[] = {
      {"transversal", CubicBezier(0, 0, 0.2, 0.3, 0.7, 0.8, 1, 1),
       CubicBezier(0, 1, 0.3, 0.7, 0.8, 0.2, 1, 0)},
      {"through (0.5, 0.5)", CubicBezier(0, 0, 0.5, 0, 0.5, 1, 1, 1),
       CubicBezier(0, 1, 0.5, 1, 0.5, 0, 1, 0)},
      {"shallow 1e-3 rad", wave, rotated(wave, 1e-3, {1.5, 0})},
      {"five crossings", CubicBezier(0, 0, 0.3, 1, 0.7, -1, 1, 0),
       CubicBezier(0, 0.2, 1, 0.1, 0, -0.1, 1, -0.2)},
      {"arc resting on a line", CubicBezier(-1, 1, -1, 0.45, -0.55, 0, 0, 2e-15),
       CubicBezier(-2, 0, -1, 0, 1, 0, 2, 0), true},
  };
  struct Move {
    const char* name;
    double scale;
    double offset;
  } moves[] = {{"as given", 1, 0},
               {"2.4e-4 across", 2.4e-4, 0},
               {"near 1e6", 1, 1e6},
               {"small near 1e6", 2.4e-4, 1e6}};
  for (const Pair& pair : pairs) {
    bool complete = true;
    const auto ref = qxtest::subdivisionCrossings(pair.a, pair.b, &complete);
    ASSERT_TRUE(complete || pair.touch) << pair.name;
    for (const Move& m : moves) {
      SCOPED_TRACE(std::string(pair.name) + ", " + m.name);
      auto move = [&](const CubicBezier& c) {
        auto f = [&](const GeomPoint& p) {
          return GeomPoint{p.x * m.scale + m.offset, p.y * m.scale + m.offset};
        };
        return CubicBezier(f(c.p0), f(c.p1), f(c.p2), f(c.p3));
      };
      const CubicBezier a = move(pair.a), b = move(pair.b);
      std::vector<double> tA, tB;
      const int n = findSegmentCrossings(a, b, tA, tB);
      if (!pair.touch) {
        EXPECT_EQ(n, static_cast<int>(ref.size()));
      }
      for (int k = 0; k < n; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        EXPECT_LT(length(a.pointAt(tA[i]) - b.pointAt(tB[i])), 1e-6 * m.scale + 1e-15 * m.offset);
        if (pair.touch) continue;
        int matches = 0;
        for (const auto& r : ref)
          if (std::fabs(r.tA - tA[i]) < 1e-5 && std::fabs(r.tB - tB[i]) < 1e-5) ++matches;
        EXPECT_EQ(matches, 1) << "crossing at " << tA[i] << ", " << tB[i];
      }
    }
  }
}

TEST(PathIntersections, FigureEightHasOneSelfCrossing) {
  // Four segments; the crossing lies inside segments 0 and 2, which are not neighbours.
  BezierSubpath s;
  appendBezierToSubpath(SubpathBuilder(s), CubicBezier(0, 0, 30, 30, 60, 40, 100, 40));
  appendBezierToSubpath(SubpathBuilder(s), CubicBezier(100, 40, 130, 40, 130, 0, 100, 0));
  appendBezierToSubpath(SubpathBuilder(s), CubicBezier(100, 0, 60, 0, 30, 10, 0, 40));
  appendBezierToSubpath(SubpathBuilder(s), CubicBezier(0, 40, -30, 40, -30, 0, 0, 0));
  closeBuiltSubpath(s);
  resetSharedRandom();
  auto xs = findSelfIntersections(s);
  ASSERT_EQ(xs.size(), 1u);
  EXPECT_EQ(xs[0].firstSegment, 0);
  EXPECT_EQ(xs[0].secondSegment, 2);
  EXPECT_EQ(xs[0].isOverlap, 0);
  EXPECT_LT(length(s.segment(0).evaluate(xs[0].firstParameter) -
                   s.segment(2).evaluate(xs[0].secondParameter)),
            1e-6);
}

TEST(PathIntersections, NeighboursSharedAnchorsAndOverlapRecords) {
  resetSharedRandom();
  EXPECT_TRUE(findSelfIntersections(polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true)).empty());
  // Runs back over part of itself: one overlap record, no crossing records at its ends.
  BezierSubpath back =
      polyline({{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 0}, {15, 0}, {15, -5}, {0, -5}}, true);
  auto xs = findSelfIntersections(back);
  int overlaps = 0;
  for (const auto& x : xs) {
    EXPECT_LT(x.firstSegment, x.secondSegment);
    if (x.isOverlap) {
      ++overlaps;
      continue;
    }
    for (const auto& y : xs) {
      if (y.isOverlap) {
        EXPECT_FALSE(x.firstSegment == y.firstSegment &&
                     std::fabs(x.firstParameter - y.firstParameter) < 0.01);
      }
    }
  }
  EXPECT_EQ(overlaps, 1);

  BezierSubpath first = polyline({{0, 0}, {10, 10}}, false),
                second = polyline({{0, 10}, {10, 0}, {20, 10}}, false);
  auto ys = findSubpathIntersections(first, second);
  ASSERT_EQ(ys.size(), 1u);
  EXPECT_EQ(ys[0].firstSegment, 0);
  EXPECT_EQ(ys[0].secondSegment, 0);
}

TEST(SegmentLoops, Classification) {
  double p[2];
  EXPECT_EQ(CubicBezier(1, 1, 1, 1, 1, 1, 1, 1).classify(p), 1);
  EXPECT_EQ(CubicBezier(0, 0, 0, 0, 5, 5, 5, 5).classify(p), 2);
  EXPECT_EQ(CubicBezier(0, 0, 0, 10, 10, 10, 10, 0).classify(p), 3);
  const CubicBezier loop(0, 0, 100, 100, -50, 100, 50, 0);
  ASSERT_EQ(loop.classify(p), 4);
  EXPECT_LT(p[0], p[1]);
  EXPECT_LT(length(loop.evaluate(p[0]) - loop.evaluate(p[1])), 1e-9);
  std::vector<double> l1, l2;
  ASSERT_TRUE(loop.selfIntersection(l1, l2));
  EXPECT_EQ(l1, (std::vector<double>{p[0], p[1]}));
  EXPECT_EQ(l2, (std::vector<double>{p[1], p[0]}));
  // A loop inside one segment is not a self-intersection of the subpath.
  BezierSubpath s;
  appendBezierToSubpath(SubpathBuilder(s), loop);
  resetSharedRandom();
  EXPECT_TRUE(findSelfIntersections(s).empty());
}

TEST(NearTouches, MatchTheFullCommonNormalSearch) {
  // The near-touch test leaves out curve pieces that lie too far apart to
  // touch; it must keep exactly the pairs the full search keeps. Arches
  // placed at gaps around the tolerance, including the shared-end case of
  // neighbouring segments.
  std::mt19937 rng(77);
  std::uniform_real_distribution<double> u(-1, 1);
  int touching = 0;
  for (int k = 0; k < 400; ++k) {
    const double w = 20 + 30 * (u(rng) + 1), h = 5 + 10 * (u(rng) + 1);
    const CubicBezier arch(0, 0, w * 0.25, h, w * 0.75, h + 0.001 * u(rng), w, 0);
    // The same arch upside down above it, its lowest point `gap` above the
    // arch's top.
    const double gap = 0.001 * (1 + u(rng));  // 0 to 0.002
    const double sx = w * 0.5 + 0.01 * u(rng);
    CubicBezier other(sx - w * 0.5, 1.5 * h + gap, sx - w * 0.25, 0.5 * h + gap + 0.001 * u(rng),
                      sx + w * 0.25, 0.5 * h + gap, sx + w * 0.5, 1.5 * h + gap);
    CubicBezier first = arch;
    if (k % 4 == 0)
      other = CubicBezier(arch.p3, arch.p3 + GeomPoint{5, 5 * u(rng)}, {w + 10, h * u(rng)},
                          {w + 20, 0});
    if (k % 4 == 1) {
      // Two nearly flat, nearly parallel curves `gap` apart: their strips
      // are thinner than the tolerance.
      const double c = 0.0002 * (u(rng) + 1.5), len = 1 + 0.5 * u(rng);
      first = CubicBezier(0, 0, len / 3, c, 2 * len / 3, c, len, 0);
      other = CubicBezier(0.01 * u(rng), gap, len / 3, c + gap + 1e-5 * u(rng), 2 * len / 3,
                          c + gap, len, gap);
    }
    std::vector<double> la, lb, fa, fb;
    const int n = findNearTouches(first, other, 0.001, la, lb);
    first.commonNormals(other, fa, fb);
    std::vector<double> ka, kb;
    for (std::size_t i = 0; i < fa.size(); ++i)
      if (1e-6 >= squaredLength(first.evaluate(fa[i]) - other.evaluate(fb[i]))) {
        ka.push_back(std::clamp(fa[i], 0.0, 1.0));
        kb.push_back(std::clamp(fb[i], 0.0, 1.0));
      }
    EXPECT_EQ(n, static_cast<int>(ka.size())) << "case " << k;
    EXPECT_EQ(la, ka) << "case " << k;
    EXPECT_EQ(lb, kb) << "case " << k;
    touching += n > 0;
  }
  EXPECT_GT(touching, 40);
}

TEST(CommonNormals, TouchesAndStraightCases) {
  resetSharedRandom();
  std::vector<double> tA, tB;
  // Straight segment and an arch whose top is parallel to it inside its extent.
  const CubicBezier line(0, 20, 0, 20, 100, 20, 100, 20);
  const CubicBezier arch(0, 0, 30, 40, 70, 40, 100, 0);
  ASSERT_EQ(line.commonNormals(arch, tA, tB), 1);
  EXPECT_NEAR(tB[0], 0.5, 1e-9);
  EXPECT_NEAR(tA[0], 0.5, 1e-3);
  const CubicBezier shortLine(200, 20, 200, 20, 300, 20, 300, 20);
  EXPECT_EQ(shortLine.commonNormals(arch, tA, tB), 0);
  EXPECT_EQ(line.commonNormals(CubicBezier(0, 30, 0, 30, 100, 30, 100, 30), tA, tB), 0);
  EXPECT_EQ(arch.commonNormals(arch, tA, tB), 0);

  // Two arches touching tangentially at their tops (away from the pieces' split points).
  const CubicBezier lower = arch.subSegment(0, 0.8);
  const CubicBezier upper = CubicBezier(0, 90, 30, 10, 70, 10, 100, 90).subSegment(0.1, 1);
  std::vector<double> la{0.25}, lb{0.75};  // entries already there stay and count
  int n = findNearTouches(lower, upper, 0.001, la, lb);
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(la[1], 0.625, 1e-4);
  EXPECT_NEAR(lb[1], 0.4 / 0.9, 1e-4);
  EXPECT_LT(length(lower.evaluate(la[1]) - GeomPoint{50, 30}), 1e-3);

  CommonNormalRecord rec;
  findCommonNormals(arch, CubicBezier(10, 80, 40, 50, 60, 90, 90, 70), rec);
  EXPECT_EQ(rec.pairCount, rec.countA);
  EXPECT_EQ(rec.pairCount, rec.countB);
}

TEST(CommonNormals, TouchAtTheEndsOfTheSearchPiecesIsFoundOnce) {
  // Both touches lie where the search cuts the segments into pieces (t = 0.5).
  resetSharedRandom();
  const CubicBezier arch(0, 0, 30, 40, 70, 40, 100, 0);
  const CubicBezier cap(0, 90, 30, 10, 70, 10, 100, 90);
  std::vector<double> la, lb;
  ASSERT_EQ(findNearTouches(arch, cap, 0.001, la, lb), 1);
  EXPECT_NEAR(la[0], 0.5, 1e-6);
  EXPECT_NEAR(lb[0], 0.5, 1e-6);
  // Two equal circles touching along a diagonal: one touch, in the middle of a quarter arc.
  const double r = 10, d = 2 * r / std::sqrt(2.0);
  BezierSubpath c1 = makeCircleSubpath(0, 0, r), c2 = makeCircleSubpath(d, d, r);
  int touches = 0;
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = 0; j < 4; ++j) {
      la.clear();
      lb.clear();
      touches += findNearTouches(c1.segment(i), c2.segment(j), 0.001, la, lb);
    }
  EXPECT_EQ(touches, 1);
  CommonNormalRecord rec;
  findCommonNormals(arch, cap, rec);
  EXPECT_EQ(rec.pairCount, rec.countA);
  EXPECT_EQ(rec.pairCount, rec.countB);
}

TEST(CommonNormals, HullWalksFindTheZeroCrossing) {
  const double v[6] = {4, 3, 1, -1, -2, -3};
  int from = -1, to = -1;
  hullCrossingFromStart(v, from, to);  // the steepest edge from (0, 4) reaches (3/5, -1)
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 3);
  EXPECT_EQ(findSignChangeForward(0, v), 3);
  const double w[6] = {-3, -2, -1, 1, 3, 4};
  hullCrossingFromEnd(w, from, to);
  EXPECT_EQ(from, 5);
  EXPECT_EQ(to, 2);
  EXPECT_EQ(findSignChangeBackward(5, w), 2);
  double s0 = 0, s1 = 0;
  // A band that stays on one side of zero rejects the piece.
  clipByNormalBand(CubicBezier(0, 0, 10, 0, 20, 0, 30, 0),
                   CubicBezier(100, 5, 110, 5, 120, 5, 130, 5), s0, s1);
  EXPECT_EQ(s0, -1);
}

TEST(Intersections, NonFiniteCoordinatesReturnPromptly) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const CubicBezier good(0, 0, 30, 80, 70, -40, 100, 20);
  const CubicBezier bad[] = {CubicBezier(nan, 0, 30, 80, 70, -40, 100, 20),
                             CubicBezier(0, 0, inf, 80, 70, -40, 100, 20),
                             CubicBezier(0, -inf, 30, 80, 70, -40, inf, 20)};
  resetSharedRandom();
  for (const CubicBezier& b : bad) {
    std::vector<double> tA, tB;
    (void)good.findOverlap(b, 0.001, tA, tB);
    (void)b.findOverlap(good, 0.001, tA, tB);
    findSegmentCrossings(good, b, tA, tB);
    findSegmentCrossings(b, good, tA, tB);
    good.commonNormals(b, tA, tB);
    b.commonNormals(good, tA, tB);
    double p[2];
    (void)b.classify(p);
    (void)b.closestParameter(GeomPoint{1, 1});
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), good);
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(good.p3, b.p1, b.p2, b.p3));
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(b.p3, {0, 50}, {0, 50}, {0, 0}));
    (void)findSelfIntersections(s);
    (void)findSubpathIntersections(s, s);
  }
}
