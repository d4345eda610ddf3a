// The classification sweep's order of two pieces side by side, against x
// found by bisection on each piece, for every way the order is reached (a
// straight, a quadratic and a cubic y, and a cubic y whose cubic term is too
// small for the direct search, where the general roots decide); and Booleans
// whose boundary pieces join on the open list at crossings, corners, level
// edges and tangent touches, checked by the oracle harness (Clipper's area of
// the flattened operands, Monte-Carlo points, ring simplicity).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "Boolean_p.h"
#include "Families.h"
#include "Oracles.h"
#include "SweepNodes.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Subpath.h"

using namespace qxgeom;

namespace {

// x of a y-monotone piece at height y, by bisection on its parameter.
double bisectedX(const CubicBezier& p, double y) {
  const bool down = p.p3.y < p.p0.y;
  double lo = 0, hi = 1;
  for (int k = 0; k < 200; ++k) {
    const double t = 0.5 * (lo + hi);
    if ((p.pointAt(t).y < y) != down) lo = t;
    else hi = t;
  }
  return p.pointAt(0.5 * (lo + hi)).x;
}

// A piece from its y polynomial c t + b t^2 + a t^3 (from 0) and its x
// control points.
CubicBezier byPowers(double a, double b, double c, double x0, double x1, double x2, double x3) {
  return CubicBezier(x0, 0, x1, c / 3, x2, (b + 2 * c) / 3, x3, a + b + c);
}

TEST(BooleanSweepOrder, PiecesSideBySideOrderAsTheirBisectedX) {
  struct Row {
    const char* name;
    CubicBezier left, right;
  };
  // Every pair's x ranges and y ranges overlap: only the samples tell.
  const std::vector<Row> rows = {
      {"straight", makeStraightCubic({0, 0}, {10, 12}), makeStraightCubic({1, 0}, {11, 12})},
      {"straight, meeting at the lower ends", makeStraightCubic({0, 0}, {4, 12}),
       makeStraightCubic({0, 0}, {9, 12})},
      {"quadratic y", byPowers(0, 2, 10, 0, 3, 6, 9), byPowers(0, 2, 10, 0.5, 4, 7.5, 11)},
      {"quadratic y against straight", byPowers(0, 2, 10, 0, 3, 6, 9),
       makeStraightCubic({2, 0}, {10, 12})},
      {"cubic y", CubicBezier(0, 0, 6, 2, -2, 9, 5, 12), CubicBezier(3, 0, 9, 2, 1, 9, 8, 12)},
      {"cubic y, falling", CubicBezier(5, 12, -2, 9, 6, 2, 0, 0),
       CubicBezier(8, 12, 1, 9, 9, 2, 3, 0)},
      {"cubic y against quadratic y", CubicBezier(0, 0, 6, 2, -2, 9, 5, 12),
       byPowers(0, 2, 10, 4, 7, 10, 13)},
      // |b| + |c| beyond 1e3 |a|: the direct search declines.
      {"cubic term too small to search", byPowers(1e-5, 2, 10, 0, 3, 6, 9),
       byPowers(1e-5, 2, 10, 0.5, 4, 7.5, 11)},
      {"cubic term too small, against cubic", byPowers(1e-5, 2, 10, 0, 3, 6, 9),
       CubicBezier(3, 0, 9, 2, 5, 9, 12, 12)},
      {"closer than the rough search tells", makeStraightCubic({0, 0}, {10, 12}),
       makeStraightCubic({0.004, 0}, {10.004, 12})},
      {"curved, closer than the rough search tells", CubicBezier(0, 0, 6, 2, -2, 9, 5, 12),
       CubicBezier(0.003, 0, 6.003, 2, -1.997, 9, 5.003, 12)},
  };
  for (const Row& r : rows)
    for (const double shift : {0.0, -250.0, 4e5})
      for (const bool leftFirst : {true, false}) {
        SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(shift) +
                     (leftFirst ? ", left first" : ", right first"));
        auto moved = [&](const CubicBezier& c) {
          return CubicBezier(c.p0.x + shift, c.p0.y, c.p1.x + shift, c.p1.y, c.p2.x + shift, c.p2.y,
                             c.p3.x + shift, c.p3.y);
        };
        const BooleanNode a = sweepNodeOf(moved(r.left), leftFirst ? 3 : 8);
        const BooleanNode b = sweepNodeOf(moved(r.right), leftFirst ? 8 : 3);
        ASSERT_FALSE(a.pieceMaxX < b.pieceMinX);
        const double middle = 0.5 * (std::max(a.ymin, b.ymin) + std::min(a.ymax, b.ymax));
        const bool aLeft = bisectedX(a.piece, middle) < bisectedX(b.piece, middle);
        EXPECT_EQ(sweepOrderLess(a, b), aLeft);
        EXPECT_EQ(sweepOrderLess(b, a), !aLeft);
        EXPECT_EQ(sweepOrderLess(a, b, true), aLeft);
      }
}

CompoundPath pathOf(std::vector<BezierSubpath> subs, FillRule rule) {
  CompoundPath p;
  p.subpaths = std::move(subs);
  p.fillRule = rule;
  return p;
}

BezierSubpath star(int tips, double cx, double cy, double outer, double inner, double turn) {
  std::vector<GeomPoint> v;
  for (int k = 0; k < 2 * tips; ++k) {
    const double a = std::numbers::pi * k / tips + turn, r = k % 2 ? inner : outer;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return qxoracle::polygon(v);
}

// A star drawn in one stroke through every second tip: it crosses itself at
// each inner corner.
BezierSubpath crossedStar(int tips, double cx, double cy, double r, double turn) {
  std::vector<GeomPoint> v;
  for (int k = 0; k < tips; ++k) {
    const double a = 2 * std::numbers::pi * (2 * k % tips) / tips + turn;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return qxoracle::polygon(v);
}

TEST(BooleanSweepOrder, BooleansJoiningOnTheOpenListMatchTheOracle) {
  struct Row {
    const char* name;
    CompoundPath a, b;
  };
  const std::vector<Row> rows = {
      {"stars, many crossings", pathOf({star(9, 0, 0, 10, 4, 0)}, FillRule::evenOdd),
       pathOf({star(7, 2, 1, 9, 5, 0.3)}, FillRule::evenOdd)},
      {"crossed stars under nonzero", pathOf({crossedStar(7, 0, 0, 10, 0.1)}, FillRule::nonZero),
       pathOf({crossedStar(5, 3, -2, 8, 0.7)}, FillRule::nonZero)},
      {"crossed star against circles", pathOf({crossedStar(5, 0, 0, 10, 0)}, FillRule::evenOdd),
       pathOf({makeCircleSubpath(2, 1, 6), makeCircleSubpath(-4, -3, 3)}, FillRule::evenOdd)},
      // Level edges at the heights where other pieces start and end: flat
      // pieces between the joints.
      {"steps against a rectangle",
       pathOf(
           {qxoracle::polygon({{0, 0}, {4, 0}, {4, 2}, {8, 2}, {8, 4}, {12, 4}, {12, 6}, {0, 6}})},
           FillRule::evenOdd),
       pathOf({makeRectangleSubpath(2, 2, 8, 2)}, FillRule::evenOdd)},
      {"circles touching inside", pathOf({makeCircleSubpath(0, 0, 10)}, FillRule::evenOdd),
       pathOf({makeCircleSubpath(4, 0, 6), makeCircleSubpath(-6, 0, 2)}, FillRule::evenOdd)},
      {"rings sharing corners",
       pathOf({qxoracle::polygon({{0, 0}, {6, 0}, {6, 6}, {0, 6}})}, FillRule::evenOdd),
       pathOf({qxoracle::polygon({{6, 6}, {12, 6}, {12, 12}, {6, 12}}),
               qxoracle::polygon({{-3, 3}, {0, 0}, {3, -3}, {0, -6}})},
              FillRule::evenOdd)},
  };
  constexpr BooleanOperation kOperations[] = {BooleanOperation::unite, BooleanOperation::intersect,
                                              BooleanOperation::subtract,
                                              BooleanOperation::exclusiveOr};
  std::mt19937 rng(18);
  for (const Row& r : rows)
    for (const bool swapped : {false, true})
      for (BooleanOperation op : kOperations) {
        const CompoundPath& a = swapped ? r.b : r.a;
        const CompoundPath& b = swapped ? r.a : r.b;
        CompoundPath result;
        const BooleanStatus st = booleanPaths(result, a, b, op, 0);
        qxoracle::Verdict v;
        qxoracle::checkBoolean(a, b, op, result, st, rng, v);
        EXPECT_TRUE(v.ok()) << r.name << (swapped ? ", swapped " : " ") << qxoracle::nameOf(op)
                            << ": " << v.failure;
      }
}

}  // namespace
