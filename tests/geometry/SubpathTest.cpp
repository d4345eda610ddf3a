/*
 * Checks the basic operations on subpaths and compound paths with small shapes whose results can
 * be worked out by hand. Shapes come from the make helpers or are grown one cubic at a time
 * through a builder, then measured, reversed, joined, moved or compared. Expected numbers are
 * mostly exact, so a change in rounding or in a snapping tolerance shows up here.
 */
#include <gtest/gtest.h>

#include "qxgeom/Subpath.h"

using namespace qxgeom;

TEST(Subpath, AppendingSharesAnchorsAndSnapsNearHandles) {
  BezierSubpath s;
  appendBezierToSubpath(SubpathBuilder(s), CubicBezier(1, 2, 3, 4, 7, 8, 7, 8));
  ASSERT_EQ(s.anchors.size(), 2u);
  EXPECT_EQ(s.anchors[0].in, (GeomPoint{0, 0}));
  EXPECT_EQ(s.anchors[0].out, (GeomPoint{3, 4}));
  EXPECT_EQ(s.anchors[1].in, (GeomPoint{7, 8}));
  EXPECT_EQ(s.anchors[1].out, (GeomPoint{0, 0}));

  // Both copies end at (7, 8) with the in handle on the anchor. Appending moves that anchor to the
  // new start; the handle follows a shift of 1e-8 but stays at (7, 8) for one of 0.001.
  BezierSubpath near = s, far = s;
  appendBezierToSubpath(SubpathBuilder(near), CubicBezier(7.00000001, 8, 9, 9, 10, 10, 11, 11));
  EXPECT_EQ(near.anchors[1].point, (GeomPoint{7.00000001, 8}));
  EXPECT_EQ(near.anchors[1].in, (GeomPoint{7.00000001, 8}));
  appendBezierToSubpath(SubpathBuilder(far), CubicBezier(7.001, 8, 9, 9, 10, 10, 11, 11));
  EXPECT_EQ(far.anchors[1].point, (GeomPoint{7.001, 8}));
  EXPECT_EQ(far.anchors[1].in, (GeomPoint{7, 8}));
}

TEST(Subpath, AreasAndOrientation) {
  BezierSubpath circle = makeCircleSubpath(0, 0, 1);
  // Slightly above pi, because cubics only approximate a circle.
  EXPECT_DOUBLE_EQ(subpathSignedArea(circle), 3.1424723326565074);
  BezierSubpath rev = reverseSubpath(circle);
  EXPECT_DOUBLE_EQ(subpathSignedArea(rev), -3.1424723326565074);
  // The comparison is three-way: 1 for the same direction, -1 for a reversed match.
  EXPECT_EQ(compareSubpaths(circle, rev), -1);
  EXPECT_EQ(compareSubpaths(circle, circle), 1);

  BezierSubpath poly = makeLineSubpath({0, 0}, {1, 0});
  appendBezierToSubpath(SubpathBuilder(poly), CubicBezier(1, 0, 1, 0, 1, 1, 1, 1));
  // An open subpath has no area; closing it adds the edge back to (0, 0), giving a triangle of 1 *
  // 1 / 2.
  EXPECT_EQ(subpathSignedArea(poly), 0);
  poly.closed = 1;
  EXPECT_DOUBLE_EQ(subpathSignedArea(poly), 0.5);

  BezierSubpath tiny = makeRectangleSubpath(0, 0, 1e-5, 5e-6);  // area 5e-11
  EXPECT_EQ(subpathSignedArea(tiny), 0);
  EXPECT_EQ(subpathOrientation(tiny), 0);
  EXPECT_EQ(subpathOrientation(makeRectangleSubpath(0, 0, 2, 3)), 1);
}

TEST(Subpath, BoundsOfDegenerateSubpaths) {
  BezierSubpath single;
  single.anchors.push_back(BezierAnchor{{-1, -1}, {0, 0}, {2, 3}, 1});
  // One anchor makes no segment, so there is no outline to bound, yet the control bounds still
  // take in its handles.
  EXPECT_EQ(subpathBounds(single).valid, 0);
  GeomBounds cb = subpathControlBounds(single);
  EXPECT_EQ(cb.valid, 1);
  EXPECT_EQ(cb.minX, -1);
  EXPECT_EQ(cb.maxY, 3);
  CompoundPath p;
  p.subpaths.push_back(single);
  EXPECT_EQ(pathBounds(p).valid, 0);
  p.subpaths.push_back(makeRectangleSubpath(1, 1, 2, 2));
  GeomBounds pb = pathBounds(p);
  // The invalid bounds of the lone anchor are skipped; merging them would pull minX below 1.
  EXPECT_EQ(pb.minX, 1);
  EXPECT_EQ(pb.maxX, 3);
}

TEST(Subpath, JoiningReversingAndTransforming) {
  BezierSubpath empty;
  BezierSubpath closedRect = makeRectangleSubpath(0, 0, 1, 1);
  BezierSubpath joined = appendSubpath(empty, closedRect);
  EXPECT_EQ(compareSubpaths(joined, closedRect), 1);
  BezierSubpath line = makeLineSubpath({1, 0}, {2, 0});
  // The first subpath's closed flag wins, even when the appended one is open.
  EXPECT_EQ(appendSubpath(closedRect, line).closed, 1);

  BezierSubpath emptyClosed;
  emptyClosed.closed = 1;
  EXPECT_EQ(reverseSubpath(emptyClosed).closed, 1);
  EXPECT_TRUE(reverseSubpath(emptyClosed).anchors.empty());
  EXPECT_EQ(reverseSubpath(empty).closed, 0);

  BezierSubpath openRev = reverseSubpath(line);
  ASSERT_EQ(openRev.anchors.size(), 2u);
  EXPECT_EQ(openRev.anchors[0].point, (GeomPoint{2, 0}));
  // The unused handle at an open end is (0, 0), not the anchor's point.
  EXPECT_EQ(openRev.anchors[0].in, (GeomPoint{0, 0}));

  AffineMatrix shift;
  shift.tx = 5;
  BezierSubpath moved = transformSubpath(closedRect, shift);
  EXPECT_EQ(moved.anchors[2].point, (GeomPoint{6, 1}));
}

TEST(CompoundPath, EqualityRespectsOrderReversalAndFillRule) {
  CompoundPath a, b;
  a.subpaths = {makeCircleSubpath(0, 0, 1)};
  b = a;
  b.fillRule = FillRule::nonZero;
  EXPECT_TRUE(a.equals(b));  // one subpath: fill rules ignored when identical

  CompoundPath two = a;
  two.subpaths.push_back(makeCircleSubpath(0, 0, 1));
  CompoundPath twoNonZero = two;
  twoNonZero.fillRule = FillRule::nonZero;
  // Inside two coincident circles the winding is 2, filled under nonZero but empty under even-odd,
  // so here the rule counts.
  EXPECT_FALSE(two.equals(twoNonZero));

  CompoundPath rev;
  rev.subpaths = {reverseSubpath(a.subpaths[0])};
  EXPECT_TRUE(a.equals(rev));
  rev.fillRule = FillRule::nonZero;
  // A reversed match, unlike an identical one, also needs equal fill rules.
  EXPECT_FALSE(a.equals(rev));

  CompoundPath three, shuffled;
  three.subpaths = {makeCircleSubpath(0, 0, 1), makeRectangleSubpath(0, 0, 2, 2),
                    makeCircleSubpath(5, 5, 2)};
  shuffled.subpaths = {three.subpaths[2], three.subpaths[0], three.subpaths[1]};
  EXPECT_TRUE(three.equals(shuffled));
  CompoundPath none1, none2;
  none2.fillRule = FillRule::nonZero;
  EXPECT_FALSE(none1.equals(none2));
}
