/*
 * Runs boolean path operations on squares and circles whose results can be worked out by hand, and
 * checks them by status, loop count and enclosed area. Operands are built with pathOf, a call
 * writes its result path and status, and evenOddArea or absAreaSum turns that path into a number.
 * Reading one result with both sums also shows how its loops are wound, since a hole lowers the
 * first and raises the second. Later tests cover empty and open operands, small loops, equal
 * operands, near circles and the merging of subpaths within one path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/boolean.h"
#include "geometry/subpath.h"

namespace qxgeom {
namespace {

// The default rule of 1 is the one expectClosed asks of results. Passing 2 lets a test tell an
// operand handed back from a result built anew.
CompoundPath pathOf(std::initializer_list<BezierSubpath> subs, int fillRule = 1) {
    CompoundPath p;
    p.fillRule = fillRule;
    for (const auto& s : subs) p.subpaths.push_back(s);
    return p;
}

// Area of the region an even-odd result covers, given that its subpaths do
// not cross: the sum of signed areas, each taken positive for an outer loop.
double evenOddArea(const CompoundPath& p) {
    double a = 0;
    for (const auto& s : p.subpaths) a += subpathSignedArea(s);
    // Taking the absolute value after summing makes the overall orientation irrelevant, but holes
    // must be wound against their outer loop: 100 and -16 give 84, while 100 and 16 would give
    // 116.
    return std::fabs(a);
}

// Each loop counts as positive, so separate loops cannot cancel whichever way they are wound, but
// a hole is added instead of taken away.
double absAreaSum(const CompoundPath& p) {
    double a = 0;
    for (const auto& s : p.subpaths) a += std::fabs(subpathSignedArea(s));
    return a;
}

void expectClosed(const CompoundPath& p) {
    EXPECT_EQ(p.fillRule, 1);
    for (const auto& s : p.subpaths) EXPECT_TRUE(s.closed);
}

TEST(BooleanTest, SquaresSharingAnEdge) {
    const CompoundPath a = pathOf({makeRectangleSubpath(0, 0, 10, 10)});
    const CompoundPath b = pathOf({makeRectangleSubpath(10, 0, 10, 10)});
    struct Case {
        int op;
        double area;
        std::size_t loops;
    } cases[] = {{kBooleanUnion, 200, 1}, {kBooleanIntersect, 0, 0}, {kBooleanSubtract, 100, 1}};
    for (const Case& c : cases) {
        CompoundPath r;
        // Starts at a value other than 0, so the check for 0 passes only if the call wrote the
        // status.
        int status = 99;
        booleanPaths(r, a, b, c.op, &status, 2);
        SCOPED_TRACE(c.op);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(r.subpaths.size(), c.loops);
        EXPECT_NEAR(evenOddArea(r), c.area, 1e-6);
        expectClosed(r);
    }
}

TEST(BooleanTest, SquareWithHole) {
    const CompoundPath outer = pathOf({makeRectangleSubpath(0, 0, 10, 10)});
    const CompoundPath inner = pathOf({makeRectangleSubpath(3, 3, 4, 4)});
    CompoundPath r;
    int status = 99;
    booleanPaths(r, outer, inner, kBooleanSubtract, &status, 2);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(r.subpaths.size(), 2u);
    // 100 + 16 here and 100 - 16 on the next line together prove that the hole is wound against
    // the outer square.
    EXPECT_NEAR(absAreaSum(r), 116, 1e-6);
    EXPECT_NEAR(evenOddArea(r), 84, 1e-6);
    // Union of the holed square with the hole fills it again.
    CompoundPath u;
    booleanPaths(u, r, inner, kBooleanUnion, &status, 2);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(u.subpaths.size(), 1u);
    EXPECT_NEAR(evenOddArea(u), 100, 1e-6);
}

TEST(BooleanTest, OverlappingCirclesKeepTheAreaIdentity) {
    const CompoundPath a = pathOf({makeCircleSubpath(0, 0, 10)});
    // The centres are about 8.54 apart, between 10 - 7 = 3 and 10 + 7 = 17, so the circles cross
    // and neither contains the other. That is why union, intersection and difference are one loop
    // each.
    const CompoundPath b = pathOf({makeCircleSubpath(8, 3, 7)});
    const double areaA = subpathSignedArea(a.subpaths[0]);
    const double areaB = subpathSignedArea(b.subpaths[0]);
    CompoundPath u, i, d, x;
    int su = 9, si = 9, sd = 9, sx = 9;
    booleanPaths(u, a, b, kBooleanUnion, &su, 2);
    booleanPaths(i, a, b, kBooleanIntersect, &si, 2);
    booleanPaths(d, a, b, kBooleanSubtract, &sd, 2);
    booleanPaths(x, a, b, kBooleanExclusiveOr, &sx, 2);
    EXPECT_EQ(su, 0);
    EXPECT_EQ(si, 0);
    EXPECT_EQ(sd, 0);
    EXPECT_EQ(sx, 0);
    ASSERT_EQ(u.subpaths.size(), 1u);
    ASSERT_EQ(i.subpaths.size(), 1u);
    ASSERT_EQ(d.subpaths.size(), 1u);
    const double au = evenOddArea(u), ai = evenOddArea(i), ad = evenOddArea(d);
    EXPECT_NEAR(areaA + areaB - ai - au, 0, 1e-9 * au);
    EXPECT_NEAR(areaA - ai - ad, 0, 1e-9 * au);
    // This also fixes the form of the result: the union outline with the intersection as a hole
    // would sum to au + ai here, not au - ai.
    EXPECT_NEAR(absAreaSum(x), au - ai, 1e-9 * au);
}

TEST(BooleanTest, RingsFromConcentricCircles) {
    // One operand holding two concentric circles is a ring under even-odd.
    const CompoundPath ring = pathOf({makeCircleSubpath(0, 0, 10), makeCircleSubpath(0, 0, 5)});
    const CompoundPath bar = pathOf({makeRectangleSubpath(-20, -2, 40, 4)});
    const double big = subpathSignedArea(ring.subpaths[0]), small = subpathSignedArea(ring.subpaths[1]);
    CompoundPath u;
    int status = 9;
    booleanPaths(u, ring, CompoundPath{}, kBooleanUnion, &status, 2);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(u.subpaths.size(), 2u);
    // The input circles are wound the same way, so their signed areas would add up; getting the
    // difference requires the result to have turned one of them.
    EXPECT_NEAR(evenOddArea(u), big - small, 1e-6);
    CompoundPath i;
    booleanPaths(i, ring, bar, kBooleanIntersect, &status, 2);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(i.subpaths.size(), 2u);  // the two pieces of the ring under the bar
    CompoundPath d;
    booleanPaths(d, ring, bar, kBooleanSubtract, &status, 2);
    EXPECT_EQ(status, 0);
    // The bar runs from x = -20 to 20, right across the ring, and so cuts the remainder into an
    // upper and a lower part. Neither encloses the other, so absAreaSum gives their true area.
    EXPECT_EQ(d.subpaths.size(), 2u);
    EXPECT_NEAR(absAreaSum(i) + absAreaSum(d), big - small, 1e-6);
}

TEST(BooleanTest, EmptyAndOpenOperands) {
    const CompoundPath sq = pathOf({makeRectangleSubpath(0, 0, 10, 10)});
    const CompoundPath open = pathOf({makeLineSubpath({0, 0}, {5, 5})});
    CompoundPath r;
    int status = 9;
    booleanPaths(r, sq, open, kBooleanUnion, &status, 2);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(r.subpaths.size(), 1u);
    EXPECT_NEAR(evenOddArea(r), 100, 1e-9);
    // r still holds the square from the union, so an empty result shows that the output path is
    // replaced, not appended to.
    booleanPaths(r, sq, CompoundPath{}, kBooleanIntersect, &status, 2);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(r.subpaths.empty());
    booleanPaths(r, CompoundPath{}, sq, kBooleanSubtract, &status, 2);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(r.subpaths.empty());
    booleanPaths(r, sq, sq, 7, &status, 2);
    EXPECT_TRUE(r.subpaths.empty());
}

TEST(BooleanTest, SliverRule) {
    // Squares of area 0.009 and 0.01 reach the result only at 0.01.
    for (double side : {std::sqrt(0.009), 0.1}) {
        const CompoundPath s = pathOf({makeRectangleSubpath(0, 0, side, side)});
        CompoundPath r;
        int status = 9;
        booleanPaths(r, s, CompoundPath{}, kBooleanUnion, &status, 4);
        EXPECT_EQ(status, 0);
        // side takes the same literal 0.1 it is compared with, so the second pass expects one
        // loop. The first side is about 0.0949.
        EXPECT_EQ(r.subpaths.size(), side < 0.1 ? 0u : 1u) << side;
        booleanPaths(r, s, CompoundPath{}, kBooleanUnion, &status, 2);
        EXPECT_EQ(r.subpaths.size(), 1u) << side;
    }
}

TEST(BooleanTest, WrappersOnEqualOperands) {
    CompoundPath sq = pathOf({makeRectangleSubpath(0, 0, 10, 10)}, 2);
    CompoundPath r;
    int status = 9;
    intersectPaths(r, sq, sq, &status);
    EXPECT_TRUE(r.equals(sq));
    // The operand's rule of 2 survives along with its geometry, whereas the empty difference below
    // carries rule 1.
    EXPECT_EQ(r.fillRule, 2);
    unitePaths(r, sq, sq, &status, 2);
    EXPECT_TRUE(r.equals(sq));
    subtractPaths(r, sq, sq, &status, 2);
    EXPECT_TRUE(r.subpaths.empty());
    EXPECT_EQ(r.fillRule, 1);
}

TEST(BooleanTest, SnapsNearCircles) {
    // A four-anchor circle slightly squashed comes back exact, same orientation.
    BezierSubpath c = reverseSubpath(makeCircleSubpath(5, 5, 10));
    // Only the anchor point moves, by 0.05 on a radius of 10; its handles stay put. The reversal
    // beforehand makes the area negative, so the sign check below would catch a circle rebuilt in
    // the default direction.
    c.anchors[1].point.y += 0.05;
    const CompoundPath snapped = snapNearCircles(pathOf({c}));
    ASSERT_EQ(snapped.subpaths.size(), 1u);
    EXPECT_LT(subpathSignedArea(snapped.subpaths[0]), 0);
    CompoundPath r;
    int status = 9;
    booleanPaths(r, pathOf({c}), CompoundPath{}, kBooleanUnion, &status, 1 | 2);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(r.subpaths.size(), 1u);
    GeomPoint centre;
    double radius = 0;
    EXPECT_TRUE(r.subpaths[0].isNearCircle(&centre, &radius));
}

TEST(BooleanTest, UnionClosedSubpathsMergesAndPassesOpenOnes) {
    CompoundPath p = pathOf({makeRectangleSubpath(0, 0, 10, 10), makeLineSubpath({0, 0}, {1, 1}),
                             makeRectangleSubpath(5, 5, 10, 10)},
                            2);
    CompoundPath r;
    int status = 9;
    unionClosedSubpaths(r, p, &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(r.subpaths.size(), 2u);
    EXPECT_TRUE(r.subpaths[0].closed);
    EXPECT_FALSE(r.subpaths[1].closed);
    // The overlap of 5 by 5 counts once: 100 + 100 - 25 = 175. Leaving it out, as even-odd would,
    // gives 150. The open line was second of three in the input and comes after the merged loop
    // here.
    EXPECT_NEAR(std::fabs(subpathSignedArea(r.subpaths[0])), 175, 1e-6);
}

}  // namespace
}  // namespace qxgeom
