// Work the Boolean operations leave out: each rule that skips a search must
// give what the full search gives on inputs built to sit at the rule's edge.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "CrossingTable_p.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/SegmentPairs.h"
#include "qxgeom/Subpath.h"
#include "qxgeom/SegmentIntersection.h"
#include "qxgeom/Tolerances.h"

namespace qxgeom {
namespace {

// Everything the crossing tables ask of one pair of segments, in the order
// they ask it, as (parameter on a, parameter on b) places.
std::vector<std::pair<double, double>> fullPairSearch(const CubicBezier& a, const CubicBezier& b,
                                                      bool& overlap) {
  std::vector<std::pair<double, double>> out;
  std::vector<double> l1, l2;
  overlap = a.findOverlap(b, kBooleanTolerance, l1, l2);
  if (overlap) {
    out.emplace_back(l1[0], l2[0]);
    out.emplace_back(l1[1], l2[1]);
    return out;
  }
  const int nt = findNearTouches(a, b, kBooleanTolerance, l1, l2);
  for (int k = 0; k < nt; ++k) out.emplace_back(l1[k], l2[k]);
  l1.clear();
  l2.clear();
  const int nc = findSegmentCrossings(a, b, l1, l2);
  for (int k = 0; k < nc; ++k)
    if (!(l1[k] == 1 && l2[k] == 0)) out.emplace_back(l1[k], l2[k]);
  return out;
}

// Consecutive segments a (ending at the anchor) and b (starting there). The
// joint rule may only skip a pair whose every place lies where the joint
// filter drops it; rows built on both sides of its gap.
TEST(BooleanShortcut, JointOnlyContactAgreesWithTheFullSearch) {
  struct Row {
    const char* name;
    CubicBezier a, b;
    bool skipped;  // the rule is expected to fire (it is conservative)
  };
  const GeomPoint o{10, 0};
  const std::vector<Row> rows = {
      {"smooth join", CubicBezier(0, 0, 3, 2, 7, 2, 10, 0),
       CubicBezier(10, 0, 13, -2, 17, -2, 20, 0), true},
      {"straight corner 10 degrees", makeStraightCubic({0, 0}, o),
       makeStraightCubic(o, {10 - 10 * std::cos(0.1745), 10 * std::sin(0.1745)}), true},
      {"curved corner 30 degrees", CubicBezier(0, 0, 3, -1, 7, -1, 10, 0),
       CubicBezier(10, 0, 7, 2, 3, 4, 0, 6), true},
      // Too close for control points to show it apart from the anchor.
      {"curved corner 2 degrees", CubicBezier(0, 0, 3, 0, 7, 0, 10, 0),
       CubicBezier(10, 0, 7, 0.1, 3, 0.25, 0, 0.35), false},
      // b's far end comes back onto a's start, and beside it (b's hull
      // holds a: the rule cannot show them apart at any distance).
      {"far end on the start", CubicBezier(0, 0, 3, 0, 7, 0, 10, 0),
       CubicBezier(10, 0, 10, 8, 0, 8, 0, 0), false},
      {"far end 1e-4 from the start", CubicBezier(0, 0, 3, 0, 7, 0, 10, 0),
       CubicBezier(10, 0, 10, 8, 0, 8, 0, 1e-4), false},
      {"far end 0.0015 from the start", CubicBezier(0, 0, 3, 0, 7, 0, 10, 0),
       CubicBezier(10, 0, 10, 8, 0, 8, 0, 0.0015), false},
      {"far end 0.05 from the start", CubicBezier(0, 0, 3, 0, 7, 0, 10, 0),
       CubicBezier(10, 0, 10, 8, 0, 8, 0, 0.05), false},
      // A hairpin: b runs back along a, 1e-4 beside it, and crosses it.
      {"hairpin beside", makeStraightCubic({0, 0}, o), makeStraightCubic(o, {0, 1e-4}), false},
      {"hairpin across", CubicBezier(0, 0, 3, 1, 7, 1, 10, 0),
       CubicBezier(10, 0, 7, 0, 3, 2, 0, 0.5), false},
      // b crosses a near its start after a loop.
      {"loop back across", CubicBezier(0, 0, 3, 0, 7, 0, 10, 0),
       CubicBezier(10, 0, 15, 10, -5, 10, 5, -1), false},
      // A coordinate that is not a number shows nothing apart.
      {"not a number", CubicBezier(NAN, 0, 3, -1, 7, -1, 10, 0),
       CubicBezier(10, 0, 13, 2, 17, 2, 20, 0), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(r.a.p3, r.b.p0);
    const bool skip = meetOnlyAtJoint(r.a, r.b, jointSearchGap(r.a, r.b));
    EXPECT_EQ(skip, r.skipped);
    bool overlap = false;
    const auto places = fullPairSearch(r.a, r.b, overlap);
    bool allAtJoint = true;
    for (const auto& [ta, tb] : places)
      allAtJoint = allAtJoint && ta >= 1 - kJointMargin && tb <= kJointMargin;
    if (skip) {
      EXPECT_TRUE(allAtJoint);
      EXPECT_FALSE(overlap);
    }
  }
}

// Segments shown apart by their control points: the full searches find
// nothing between them. Rows on both sides of the gap (twice the touch
// tolerance for segments of this size).
TEST(BooleanShortcut, SegmentsApartAgreeWithTheFullSearch) {
  const CubicBezier arch(0, 0, 30, 40, 70, 40, 100, 0);
  auto raised = [&](double d) {
    return CubicBezier(0, 30 + d, 30, -10 + d, 70, -10 + d, 100, 30 + d);
  };
  // The arch peaks at y = 30, the raised cap dips to y = 0 + d at its middle.
  struct Row {
    const char* name;
    CubicBezier a, b;
    bool apart;
  };
  const std::vector<Row> rows = {
      {"touching", arch, CubicBezier(0, 60, 30, 20, 70, 20, 100, 60), false},
      {"0.0009 above the top", arch, makeStraightCubic({0, 30.0009}, {100, 30.0009}), false},
      {"0.0015 above the top", arch, makeStraightCubic({0, 30.0015}, {100, 30.0015}), false},
      {"0.0025 above the hull", arch, makeStraightCubic({0, 40.0025}, {100, 40.0025}), true},
      {"0.05 above the hull", arch, makeStraightCubic({0, 40.05}, {100, 40.05}), true},
      {"crossing", arch, raised(0), false},
      {"beside", arch, CubicBezier(100.0025, 0, 130, 40, 170, 40, 200, 0), true},
      {"end on end", arch, CubicBezier(100, 0, 130, 40, 170, 40, 200, 0), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const bool apart = segmentsApart(r.a, r.b);
    EXPECT_EQ(apart, r.apart);
    if (!apart) continue;
    bool overlap = false;
    EXPECT_TRUE(fullPairSearch(r.a, r.b, overlap).empty());
    EXPECT_FALSE(overlap);
    for (const GeomPoint& q : {r.b.p0, r.b.p3})
      EXPECT_GT(length(r.a.evaluate(r.a.closestParameter(q)) - q), kTiny);
  }
}

bool samePairs(const std::vector<SegmentPair>& x, const std::vector<SegmentPair>& y) {
  auto key = [](const SegmentPair& p) {
    return std::make_tuple(p.firstOperand, p.firstSubpath, p.firstSegment, p.secondOperand,
                           p.secondSubpath, p.secondSegment);
  };
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (key(x[i]) != key(y[i])) return false;
  return true;
}

// One sweep over both paths gives the four candidate lists exactly as the
// separate sweeps do, in their order, also where box ends of the two paths
// share an x (the reversed list is then swept again) or are not numbers.
TEST(BooleanShortcut, OneSweepGivesTheListsOfTheSeparateSweeps) {
  auto path = [](std::vector<BezierSubpath> subpaths) {
    CompoundPath p;
    p.subpaths = std::move(subpaths);
    return p;
  };
  const BezierSubpath wavy = [] {
    BezierSubpath s;
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(0, 0, 20, 90, 80, -40, 100, 50));
    appendBezierToSubpath(SubpathBuilder(s), CubicBezier(100, 50, 60, 80, 30, 60, 0, 0));
    closeBuiltSubpath(s);
    return s;
  }();
  BezierSubpath notANumber = makeRectangleSubpath(5, 5, 10, 10);
  notANumber.anchors[1].out.x = NAN;
  struct Row {
    const char* name;
    CompoundPath a, b;
  };
  const std::vector<Row> rows = {
      {"crossing curves", path({wavy}),
       path({transformSubpath(wavy, AffineMatrix{1, 0, 0, 1, 7.5, 3.25})})},
      {"shared edge", path({makeRectangleSubpath(0, 0, 10, 10)}),
       path({makeRectangleSubpath(10, 0, 10, 10)})},
      {"same boxes", path({makeRectangleSubpath(0, 0, 10, 10), makeCircleSubpath(30, 5, 5)}),
       path({makeRectangleSubpath(0, 0, 10, 10)})},
      {"hole and island",
       path({makeRectangleSubpath(0, 0, 40, 40),
             reverseSubpath(makeRectangleSubpath(10, 10, 20, 20))}),
       path({makeCircleSubpath(20, 20, 15), makeRectangleSubpath(18, 18, 4, 4)})},
      {"not a number", path({notANumber, makeCircleSubpath(10, 10, 4)}),
       path({makeRectangleSubpath(8, 8, 10, 10)})},
      {"empty second", path({wavy}), CompoundPath{}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<SegmentPair> wa, wb, ab, ba, wa1, wb1, ab1, ba1;
    candidatePairsOfTwoPaths(r.a, r.b, &wa, &wb, ab, &ba);
    candidatePairsWithinPath(r.a, wa1);
    candidatePairsWithinPath(r.b, wb1);
    candidatePairsBetweenPaths(r.a, r.b, ab1);
    candidatePairsBetweenPaths(r.b, r.a, ba1);
    EXPECT_TRUE(samePairs(wa, wa1));
    EXPECT_TRUE(samePairs(wb, wb1));
    EXPECT_TRUE(samePairs(ab, ab1));
    EXPECT_TRUE(samePairs(ba, ba1));
  }
}

}  // namespace
}  // namespace qxgeom
