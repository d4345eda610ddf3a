/*
 * Runs the path Booleans on squares, circles and lines small enough that the expected area follows
 * by hand or from the operands' own areas. The tests build operands with the shape makers, call
 * the operation, then check status, loop count and area, since anchors may fall anywhere along a
 * correct outline. Two area helpers near the top serve different layouts: one lets holes cancel
 * against outer loops, the other adds loops up whatever their direction. The last two tests
 * compare coordinates exactly instead, one against runs on fresh threads and one against a
 * rotation rebuilt segment by segment. Subpath counts are asserted before subpaths are indexed, so
 * a wrong count ends the test rather than reading past the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <iterator>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

#include "qxgeom/Boolean.h"
#include "qxgeom/Subpath.h"

#include "TestPaths.h"

namespace qxgeom {
namespace {

// Area of the region an even-odd result covers, given that its subpaths do
// not cross: the sum of signed areas, each taken positive for an outer loop.
double evenOddArea(const CompoundPath& p) {
  // Holes cancel only because they run opposite to their outer loop: a square of 100 with a square
  // hole of 16 sums to 84. The absolute value comes last, so it does not matter which of the two
  // directions the outer loops take.
  double a = 0;
  for (const auto& s : p.subpaths) a += subpathSignedArea(s);
  return std::fabs(a);
}

// Takes the absolute value per loop, so direction plays no part. This equals the covered area only
// when no loop lies inside another; for a square of 100 with a hole of 16 it gives 116, not 84.
double absAreaSum(const CompoundPath& p) {
  double a = 0;
  for (const auto& s : p.subpaths) a += std::fabs(subpathSignedArea(s));
  return a;
}

// An empty result passes the loop trivially, but its fill rule is still checked.
void expectClosed(const CompoundPath& p) {
  EXPECT_EQ(p.fillRule, FillRule::evenOdd);
  for (const auto& s : p.subpaths) EXPECT_TRUE(s.closed);
}

// The squares meet along x = 10 and overlap nowhere. The union must drop the shared edge and leave
// one loop of 200, and the intersection must have no loop at all rather than a flat one of zero
// area.
TEST(BooleanTest, SquaresSharingAnEdge) {
  const CompoundPath a = pathOf({makeRectangleSubpath(0, 0, 10, 10)});
  const CompoundPath b = pathOf({makeRectangleSubpath(10, 0, 10, 10)});
  struct Case {
    BooleanOperation op;
    double area;
    std::size_t loops;
  } cases[] = {{BooleanOperation::unite, 200, 1},
               {BooleanOperation::intersect, 0, 0},
               {BooleanOperation::subtract, 100, 1}};
  for (const Case& c : cases) {
    CompoundPath r;
    BooleanStatus status{};
    status = booleanPaths(r, a, b, c.op, 2);
    SCOPED_TRACE(static_cast<int>(c.op));
    // An empty intersection still counts as success.
    EXPECT_EQ(status, BooleanStatus::ok);
    EXPECT_EQ(r.subpaths.size(), c.loops);
    EXPECT_NEAR(evenOddArea(r), c.area, 1e-6);
    expectClosed(r);
  }
}

TEST(BooleanTest, SquareWithHole) {
  const CompoundPath outer = pathOf({makeRectangleSubpath(0, 0, 10, 10)});
  const CompoundPath inner = pathOf({makeRectangleSubpath(3, 3, 4, 4)});
  CompoundPath r;
  BooleanStatus status{};
  status = booleanPaths(r, outer, inner, BooleanOperation::subtract, 2);
  EXPECT_EQ(status, BooleanStatus::ok);
  ASSERT_EQ(r.subpaths.size(), 2u);
  // The two sums together pin down the hole: 100 + 16 = 116 shows both loops have the right size,
  // and 100 - 16 = 84 shows they run in opposite directions.
  EXPECT_NEAR(absAreaSum(r), 116, 1e-6);
  EXPECT_NEAR(evenOddArea(r), 84, 1e-6);
  // Union of the holed square with the hole fills it again.
  CompoundPath u;
  // Feeds the earlier result back in as an operand, so its hole must be read as a hole for the
  // square to fill up.
  status = booleanPaths(u, r, inner, BooleanOperation::unite, 2);
  EXPECT_EQ(status, BooleanStatus::ok);
  ASSERT_EQ(u.subpaths.size(), 1u);
  EXPECT_NEAR(evenOddArea(u), 100, 1e-6);
}

// The centres are about 8.54 apart, between the radii's difference 3 and sum 17, so the outlines
// cross and neither circle holds the other. Union, intersection and difference are therefore one
// loop each.
TEST(BooleanTest, OverlappingCirclesKeepTheAreaIdentity) {
  const CompoundPath a = pathOf({makeCircleSubpath(0, 0, 10)});
  const CompoundPath b = pathOf({makeCircleSubpath(8, 3, 7)});
  const double areaA = subpathSignedArea(a.subpaths[0]);
  const double areaB = subpathSignedArea(b.subpaths[0]);
  CompoundPath u, i, d, x;
  BooleanStatus su{}, si{}, sd{}, sx{};
  su = booleanPaths(u, a, b, BooleanOperation::unite, 2);
  si = booleanPaths(i, a, b, BooleanOperation::intersect, 2);
  sd = booleanPaths(d, a, b, BooleanOperation::subtract, 2);
  sx = booleanPaths(x, a, b, BooleanOperation::exclusiveOr, 2);
  EXPECT_EQ(su, BooleanStatus::ok);
  EXPECT_EQ(si, BooleanStatus::ok);
  EXPECT_EQ(sd, BooleanStatus::ok);
  EXPECT_EQ(sx, BooleanStatus::ok);
  ASSERT_EQ(u.subpaths.size(), 1u);
  ASSERT_EQ(i.subpaths.size(), 1u);
  ASSERT_EQ(d.subpaths.size(), 1u);
  const double au = evenOddArea(u), ai = evenOddArea(i), ad = evenOddArea(d);
  // The expected areas come from the operands' own cubic outlines, not from pi r squared, so the
  // circle approximation adds no error and the tolerance can be as tight as 1e-9 of the union.
  EXPECT_NEAR(areaA + areaB - ai - au, 0, 1e-9 * au);
  EXPECT_NEAR(areaA - ai - ad, 0, 1e-9 * au);
  // The exclusive or consists of two crescents side by side, neither inside the other, so their
  // absolute areas add up to union minus intersection.
  EXPECT_NEAR(absAreaSum(x), au - ai, 1e-9 * au);
}

TEST(BooleanTest, RingsFromConcentricCircles) {
  // One operand holding two concentric circles is a ring under even-odd.
  const CompoundPath ring = pathOf({makeCircleSubpath(0, 0, 10), makeCircleSubpath(0, 0, 5)});
  const CompoundPath bar = pathOf({makeRectangleSubpath(-20, -2, 40, 4)});
  const double big = subpathSignedArea(ring.subpaths[0]),
               small = subpathSignedArea(ring.subpaths[1]);
  CompoundPath u;
  BooleanStatus status{};
  // Uniting with an empty path must keep the ring's hole: two loops whose signed areas cancel to
  // big minus small.
  status = booleanPaths(u, ring, CompoundPath{}, BooleanOperation::unite, 2);
  EXPECT_EQ(status, BooleanStatus::ok);
  EXPECT_EQ(u.subpaths.size(), 2u);
  EXPECT_NEAR(evenOddArea(u), big - small, 1e-6);
  CompoundPath i;
  status = booleanPaths(i, ring, bar, BooleanOperation::intersect, 2);
  EXPECT_EQ(status, BooleanStatus::ok);
  EXPECT_EQ(i.subpaths.size(), 2u);  // the two pieces of the ring under the bar
  CompoundPath d;
  // The bar reaches past the ring on both sides, so it cuts the ring into an upper and a lower
  // part. Neither these nor the two pieces under the bar have holes, which lets absolute areas add
  // up to the whole ring.
  status = booleanPaths(d, ring, bar, BooleanOperation::subtract, 2);
  EXPECT_EQ(status, BooleanStatus::ok);
  EXPECT_EQ(d.subpaths.size(), 2u);
  EXPECT_NEAR(absAreaSum(i) + absAreaSum(d), big - small, 1e-6);
}

TEST(BooleanTest, EmptyAndOpenOperands) {
  const CompoundPath sq = pathOf({makeRectangleSubpath(0, 0, 10, 10)});
  // A diagonal inside the square. Being open it bounds no region, so the union must stay the plain
  // square.
  const CompoundPath open = pathOf({makeLineSubpath({0, 0}, {5, 5})});
  CompoundPath r;
  BooleanStatus status{};
  status = booleanPaths(r, sq, open, BooleanOperation::unite, 2);
  EXPECT_EQ(status, BooleanStatus::ok);
  ASSERT_EQ(r.subpaths.size(), 1u);
  EXPECT_NEAR(evenOddArea(r), 100, 1e-9);
  // r still holds the square from the call before, so an empty result also shows that old output
  // is cleared.
  status = booleanPaths(r, sq, CompoundPath{}, BooleanOperation::intersect, 2);
  EXPECT_EQ(status, BooleanStatus::ok);
  EXPECT_TRUE(r.subpaths.empty());
  status = booleanPaths(r, CompoundPath{}, sq, BooleanOperation::subtract, 2);
  EXPECT_EQ(status, BooleanStatus::ok);
  EXPECT_TRUE(r.subpaths.empty());
  // An operation value cast from a bare number must leave the result empty, although a square
  // united or intersected with itself would not be. Only the emptiness is checked here, not the
  // status.
  status = booleanPaths(r, sq, sq, static_cast<BooleanOperation>(7), 2);
  EXPECT_TRUE(r.subpaths.empty());
}

TEST(BooleanTest, SliverRule) {
  // Squares of area 0.009 and 0.01 reach the result only at 0.01.
  for (double side : {std::sqrt(0.009), 0.1}) {
    const CompoundPath s = pathOf({makeRectangleSubpath(0, 0, side, side)});
    CompoundPath r;
    BooleanStatus status{};
    status = booleanPaths(r, s, CompoundPath{}, BooleanOperation::unite, 4);
    EXPECT_EQ(status, BooleanStatus::ok);
    // With 4 as the last argument the smaller square vanishes, yet the status is still ok; with 2,
    // below, both squares stay.
    EXPECT_EQ(r.subpaths.size(), side < 0.1 ? 0u : 1u) << side;
    status = booleanPaths(r, s, CompoundPath{}, BooleanOperation::unite, 2);
    EXPECT_EQ(r.subpaths.size(), 1u) << side;
  }
}

TEST(BooleanTest, WrappersOnEqualOperands) {
  CompoundPath sq = pathOf({makeRectangleSubpath(0, 0, 10, 10)}, FillRule::nonZero);
  CompoundPath r;
  // Equal operands come back as the operand itself, including its non-zero rule, where a computed
  // result carries even-odd.
  EXPECT_EQ(intersectPaths(r, sq, sq), BooleanStatus::ok);
  EXPECT_TRUE(r.equals(sq));
  EXPECT_EQ(r.fillRule, FillRule::nonZero);
  EXPECT_EQ(unitePaths(r, sq, sq, 2), BooleanStatus::ok);
  EXPECT_TRUE(r.equals(sq));
  EXPECT_EQ(subtractPaths(r, sq, sq, 2), BooleanStatus::ok);
  EXPECT_TRUE(r.subpaths.empty());
  // r held a non-zero path before this call, so the subtraction has to reset the rule as well as
  // drop the subpaths.
  EXPECT_EQ(r.fillRule, FillRule::evenOdd);
}

TEST(BooleanTest, SnapsNearCircles) {
  // A four-anchor circle slightly squashed comes back exact, same orientation.
  BezierSubpath c = reverseSubpath(makeCircleSubpath(5, 5, 10));
  // Moves one anchor by 0.05 on a radius of 10 and leaves its handles where they were.
  c.anchors[1].point.y += 0.05;
  const CompoundPath snapped = snapNearCircles(pathOf({c}));
  ASSERT_EQ(snapped.subpaths.size(), 1u);
  EXPECT_LT(subpathSignedArea(snapped.subpaths[0]), 0);
  CompoundPath r;
  BooleanStatus status{};
  status = booleanPaths(r, pathOf({c}), CompoundPath{}, BooleanOperation::unite, 1 | 2);
  EXPECT_EQ(status, BooleanStatus::ok);
  ASSERT_EQ(r.subpaths.size(), 1u);
  GeomPoint centre;
  double radius = 0;
  EXPECT_TRUE(r.subpaths[0].isNearCircle(&centre, &radius));
}

TEST(BooleanTest, UnionClosedSubpathsMergesAndPassesOpenOnes) {
  // The line sits between the squares, yet the result must list the merged loop first and the open
  // piece after it. The squares overlap in 5 by 5, so the loop covers 100 + 100 - 25 = 175.
  CompoundPath p = pathOf({makeRectangleSubpath(0, 0, 10, 10), makeLineSubpath({0, 0}, {1, 1}),
                           makeRectangleSubpath(5, 5, 10, 10)},
                          FillRule::nonZero);
  CompoundPath r;
  BooleanStatus status{};
  status = unionClosedSubpaths(r, p);
  EXPECT_EQ(status, BooleanStatus::ok);
  ASSERT_EQ(r.subpaths.size(), 2u);
  EXPECT_TRUE(r.subpaths[0].closed);
  EXPECT_FALSE(r.subpaths[1].closed);
  EXPECT_NEAR(std::fabs(subpathSignedArea(r.subpaths[0])), 175, 1e-6);
}

// The operation keeps its working lists and paths per thread for the next
// one. Operations on operands of other subpath and anchor counts, run one
// after another on a thread, give to the bit what each gives on a fresh
// thread; operand pairs with equal counts that are not equal are not taken
// for one region.
TEST(BooleanTest, WorkKeptPerThreadLeavesNoTrace) {
  BezierSubpath turned = makeRectangleSubpath(2, 2, 6, 6);
  // Starts the same outline one anchor later, so a comparison anchor by anchor from index 0 would
  // take the two squares for different ones.
  std::rotate(turned.anchors.begin(), turned.anchors.begin() + 1, turned.anchors.end());
  struct Case {
    CompoundPath a, b;
    BooleanOperation op;
  } cases[] = {
      {pathOf({makeRectangleSubpath(0, 0, 10, 10), makeCircleSubpath(20, 5, 4),
               makeLineSubpath({0, 0}, {30, 30}), makeRectangleSubpath(2, 2, 3, 3)}),
       pathOf({makeCircleSubpath(8, 5, 5), makeRectangleSubpath(18, 0, 3, 12)}),
       BooleanOperation::unite},
      {pathOf({makeCircleSubpath(0, 0, 3)}), pathOf({makeCircleSubpath(2, 1, 3)}),
       BooleanOperation::intersect},
      // Same subpath and anchor counts, different squares.
      {pathOf({makeRectangleSubpath(0, 0, 10, 10)}), pathOf({makeRectangleSubpath(5, 5, 10, 10)}),
       BooleanOperation::unite},
      // The same square from another anchor: one region.
      {pathOf({makeRectangleSubpath(2, 2, 6, 6)}), pathOf({turned}), BooleanOperation::subtract},
      {pathOf({makeRectangleSubpath(0, 0, 10, 10), makeCircleSubpath(20, 5, 4)}),
       pathOf({makeCircleSubpath(8, 5, 5), makeCircleSubpath(22, 5, 3),
               makeRectangleSubpath(-5, -5, 3, 3)}),
       BooleanOperation::exclusiveOr},
  };
  auto run = [](const Case& c) {
    CompoundPath r;
    const BooleanStatus st = booleanPaths(r, c.a, c.b, c.op, 2);
    return std::make_pair(st, r);
  };
  std::vector<std::pair<BooleanStatus, CompoundPath>> fresh;
  // Each thread is joined before the next starts, so the results arrive in case order, push_back
  // needs no lock, and the references captured stay valid.
  for (const Case& c : cases) std::thread([&] { fresh.push_back(run(c)); }).join();
  // These indices follow the order of the table above, so a case inserted earlier shifts them.
  // Equal squares subtract to nothing, and the two different squares with equal counts must still
  // unite to 175.
  EXPECT_TRUE(fresh[3].second.subpaths.empty());
  EXPECT_NEAR(evenOddArea(fresh[2].second), 175, 1e-6);
  // The second round makes the first case follow the last one, an order that the first round does
  // not reach.
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(i);
      const auto [st, r] = run(cases[i]);
      EXPECT_EQ(st, fresh[i].first);
      ASSERT_EQ(r.subpaths.size(), fresh[i].second.subpaths.size());
      for (std::size_t s = 0; s < r.subpaths.size(); ++s) {
        const BezierSubpath &x = r.subpaths[s], &y = fresh[i].second.subpaths[s];
        EXPECT_EQ(x.closed, y.closed);
        ASSERT_EQ(x.anchors.size(), y.anchors.size());
        for (std::size_t k = 0; k < x.anchors.size(); ++k) {
          const BezierAnchor &p = x.anchors[k], &q = y.anchors[k];
          // Compared without tolerance, since a trace of earlier work could show in the last bits
          // alone.
          EXPECT_TRUE(p.in == q.in && p.point == q.point && p.out == q.out) << s << ' ' << k;
        }
      }
    }
}

}  // namespace
}  // namespace qxgeom

namespace qxgeom {
namespace {

// The rotation of the operands rebuilds each closed subpath as the subpath
// builder joins its rotated segments: every anchor a corner, in handles
// within kTiny of their anchor snapped to it (the first one's too), open
// subpaths left out.
TEST(BooleanTest, RotationMatchesTheBuilderJoiningRotatedSegments) {
  CompoundPath p;
  p.fillRule = FillRule::nonZero;
  BezierSubpath smooth;
  smooth.closed = true;
  // The third anchor's in handle lies 1e-13 off its point, there to exercise the snap. The first
  // two anchors are smooth in the input.
  smooth.anchors = {BezierAnchor{{-1, 2}, {0, 0}, {1, -2}, false},
                    BezierAnchor{{9, -3}, {10, 0}, {11, 3}, false},
                    BezierAnchor{{5, 10 + 1e-13}, {5, 10}, {4, 10}, true}};
  BezierSubpath loop;  // one anchor: a single segment back to itself
  loop.closed = true;
  loop.anchors = {BezierAnchor{{3e-13, 1e-13}, {0, 0}, {40, 40}, false}};
  BezierSubpath open = smooth;
  open.closed = false;
  // A closed subpath without anchors still gets its entry in the expected path, so four subpaths
  // go in and three come out, the open one being dropped.
  BezierSubpath empty;
  empty.closed = true;
  p.subpaths = {smooth, open, loop, empty};
  for (double angle : {0.1, -0.1, 2.5}) {
    const double s = std::sin(angle), c = std::cos(angle);
    // Equal points rotate to equal bits, so a segment's end and the next one's start still
    // coincide. The comparison below is exact, so regrouping these products could make it fail.
    auto rot = [&](const GeomPoint& q) { return GeomPoint{q.x * c - q.y * s, q.x * s + q.y * c}; };
    CompoundPath want;
    want.fillRule = p.fillRule;
    for (const BezierSubpath& sp : p.subpaths) {
      if (!sp.closed) continue;
      BezierSubpath ns;
      for (std::size_t i = 0; i < sp.segmentCount(); ++i) {
        const CubicBezier seg = sp.segment(i);
        appendBezierToSubpath(SubpathBuilder(ns),
                              CubicBezier(rot(seg.p0), rot(seg.p1), rot(seg.p2), rot(seg.p3)));
      }
      // Must follow the last append, because the segment that ends on the first anchor brings that
      // anchor's in handle.
      closeBuiltSubpath(ns);
      want.subpaths.push_back(ns);
    }
    const CompoundPath got = rotatePath(p, angle);
    EXPECT_EQ(got.fillRule, want.fillRule);
    ASSERT_EQ(got.subpaths.size(), want.subpaths.size());
    for (std::size_t k = 0; k < got.subpaths.size(); ++k) {
      const BezierSubpath &g = got.subpaths[k], &w = want.subpaths[k];
      EXPECT_EQ(g.closed, w.closed);
      ASSERT_EQ(g.anchors.size(), w.anchors.size()) << k;
      for (std::size_t i = 0; i < g.anchors.size(); ++i) {
        const BezierAnchor &ga = g.anchors[i], &wa = w.anchors[i];
        EXPECT_TRUE(ga.in == wa.in && ga.point == wa.point && ga.out == wa.out &&
                    ga.corner == wa.corner)
            << "angle " << angle << " subpath " << k << " anchor " << i;
      }
    }
  }
}

}  // namespace
}  // namespace qxgeom
