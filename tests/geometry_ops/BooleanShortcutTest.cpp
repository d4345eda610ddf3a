// Work the Boolean operations leave out: each rule that skips a search must
// give what the full search gives on inputs built to sit at the rule's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <deque>
#include <cstdint>
#include <array>
#include <bit>
#include <cfloat>
#include <tuple>
#include <utility>
#include <vector>

#include "Boolean_p.h"
#include "CrossingTable_p.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/Plane.h"
#include "qxgeom/SegmentPairs.h"
#include "qxgeom/Subpath.h"
#include "qxgeom/SegmentIntersection.h"
#include "qxgeom/Tolerances.h"
#include "SweepNodes.h"
#include "TestPaths.h"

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
      {"not a number at the far end", CubicBezier(0, 0, 3, -1, 7, -1, 10, 0),
       CubicBezier(10, 0, 13, 2, 17, 2, 20, NAN), false},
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

// The rules for consecutive segments that the control points cannot show
// meeting only at their joint (a thin loop's two sides opening slowly from
// it, a short segment beside a long one): where one fires, the full search
// of the pair finds nothing but places the joint filter drops, and no
// overlap. Asked through a ring of three, either order of the pair.
TEST(BooleanShortcut, JointEndsRulesAgreeWithTheFullSearch) {
  auto ringAnswer = [](const CubicBezier& a, const CubicBezier& b) {
    const CompoundPath path = ringOfThree(a, b);
    const bool forward = jointEndsOnlyContact(path, SegmentPair{0, 0, 0, 0, 0, 1}, a, b);
    EXPECT_EQ(jointEndsOnlyContact(path, SegmentPair{0, 0, 1, 0, 0, 0}, b, a), forward);
    return forward;
  };
  auto onlyJointPlaces = [](const CubicBezier& a, const CubicBezier& b) {
    bool overlap = false;
    const auto places = fullPairSearch(a, b, overlap);
    EXPECT_FALSE(overlap);
    for (const auto& [ta, tb] : places) {
      EXPECT_GE(ta, 1 - kJointMargin);
      EXPECT_LE(tb, kJointMargin);
    }
  };
  // A side 100 long out and back, opening to h at the far end.
  const CubicBezier out(-50, 0, -20, 30, 20, -30, 50, 0);
  auto back = [](double h) {
    return CubicBezier(50, 0, 20, -30 + 0.3 * h, -20, 30 + 0.7 * h, -50, h);
  };
  // A short cap of length h at the turn, its handles on its far end.
  auto cap = [](double h) { return CubicBezier(50, 0, 50, h, 50, h, 50, h); };
  struct Row {
    const char* name;
    CubicBezier a, b;
    bool fires;
  };
  const std::vector<Row> rows = {
      {"loop opening to 5", out, back(5), true},
      {"loop opening to 0.5", out, back(0.5), true},
      {"loop opening to 0.1", out, back(0.1), true},
      // The stretch within the gap is too long a part of the side.
      {"loop opening to 1e-3", out, back(1e-3), false},
      {"cap 0.05 long after the side", out, cap(0.05), true},
      {"cap 0.05 long before the side", CubicBezier(50, -0.05, 50, 0, 50, 0, 50, 0),
       CubicBezier(50, 0, 20, -30, -20, 30, -50, 0), true},
      {"cap 0.01 long after the side", out, cap(0.01), true},
      // Real places beyond the margins: a return that crosses the side, a
      // loop back across it, a cap that reaches back over it.
      {"return across", CubicBezier(0, 0, 3, 1, 7, 1, 10, 0),
       CubicBezier(10, 0, 7, 0, 3, 2, 0, 0.5), false},
      {"loop back across", CubicBezier(0, 0, 3, 0, 7, 0, 10, 0),
       CubicBezier(10, 0, 15, 10, -5, 10, 5, -1), false},
      {"cap over the side", out, CubicBezier(50, 0, 50, 2, 48, 2, 48.5, -3), false},
      // A cap within the tolerance of the side as a whole overlaps it.
      {"cap 1e-3 long after the side", out, cap(1e-3), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(r.a.p3, r.b.p0);
    const double gap = jointSearchGap(r.a, r.b);
    // The control points alone do not show these (else they need no rule).
    EXPECT_FALSE(meetOnlyAtJoint(r.a, r.b, gap));
    const bool fires = ringAnswer(r.a, r.b);
    EXPECT_EQ(fires, r.fires);
    EXPECT_EQ(fires,
              wedgeMeetsOnlyNearJoint(r.a, r.b, gap) || shortSideMeetsOnlyNearJoint(r.a, r.b, gap));
    if (fires) onlyJointPlaces(r.a, r.b);
  }
  // Loops of several bends, sizes and places, opening from well inside the
  // gap to wide: whatever a rule lets go has nothing to find.
  int fired = 0;
  for (double scale : {0.5, 1.0, 1e3}) {
    for (double bend : {-0.4, 0.0, 0.3}) {
      for (double h : {1e-4, 1e-3, 3e-3, 0.01, 0.1, 1.0, 3.0}) {
        SCOPED_TRACE(scale);
        SCOPED_TRACE(bend);
        SCOPED_TRACE(h);
        const GeomPoint at{scale * 700, -scale * 300};
        auto point = [&](double x, double y) {
          return GeomPoint{at.x + scale * x, at.y + scale * y};
        };
        const CubicBezier a(point(0, 0), point(3, 10 * bend), point(7, -10 * bend), point(10, 0));
        const CubicBezier b(point(10, 0), point(7, -10 * bend + 0.7 * h),
                            point(3, 10 * bend + 0.3 * h), point(0, h));
        const CubicBezier c(point(10, 0), point(10, h), point(10, h), point(10, h));
        for (const bool isCap : {false, true}) {
          SCOPED_TRACE(isCap ? "cap" : "return");
          const CubicBezier& second = isCap ? c : b;
          if (!ringAnswer(a, second)) continue;
          ++fired;
          onlyJointPlaces(a, second);
        }
      }
    }
  }
  EXPECT_GT(fired, 10);
}

// Thin loops whose return bends onto the start of the way out (the ring's
// last segment ends where its first starts), a tiny fraction of their length
// apart: the stretch within the search gap of the joint is too long a part of
// the sides for the overlap test's bound, but the near-touch and crossing
// searches keep only places far closer than that gap, on much shorter ends.
// Whenever the rule fires, the full search of the pair finds nothing but
// places the joint filter drops; the thinnest loops of the table must be let
// go (the full search there is the costly one).
TEST(BooleanShortcut, WideWedgesAgreeWithTheFullSearch) {
  auto ringAnswer = [](const CubicBezier& a, const CubicBezier& b) {
    const CompoundPath path = ringOfThree(a, b);
    const bool forward = jointEndsOnlyContact(path, SegmentPair{0, 0, 0, 0, 0, 1}, a, b);
    EXPECT_EQ(jointEndsOnlyContact(path, SegmentPair{0, 0, 1, 0, 0, 0}, b, a), forward);
    return forward;
  };
  auto onlyJointPlaces = [](const CubicBezier& a, const CubicBezier& b) {
    bool overlap = false;
    const auto places = fullPairSearch(a, b, overlap);
    EXPECT_FALSE(overlap);
    for (const auto& [ta, tb] : places) {
      EXPECT_GE(ta, 1 - kJointMargin);
      EXPECT_LE(tb, kJointMargin);
    }
  };
  // The return (from the far end, g above the way out, back onto its start)
  // and the way out, an S of the given bend, at a size and place.
  auto loop = [](double size, GeomPoint at, double bend, double g) {
    auto p = [&](double x, double y) { return GeomPoint{at.x + size * x, at.y + size * y}; };
    return std::pair{CubicBezier(p(0.5, g), p(0.2, g - bend), p(-0.2, g + bend), p(-0.5, 0)),
                     CubicBezier(p(-0.5, 0), p(-0.2, bend), p(0.2, -bend), p(0.5, 0))};
  };
  int fired = 0, thinFired = 0, thin = 0;
  for (double size : {100.0, 80.0, 1e4}) {
    for (const GeomPoint at : {GeomPoint{0, 0}, GeomPoint{-3e4, 7e4}}) {
      for (double bend : {0.3, -0.2, 0.05}) {
        for (double g : {1e-7, 1e-6, 1e-5, 1e-4, 2e-4, 5e-4, 1e-3, 3e-3, 1e-2}) {
          SCOPED_TRACE(size);
          SCOPED_TRACE(at.x);
          SCOPED_TRACE(bend);
          SCOPED_TRACE(g);
          const auto [back, out] = loop(size, at, bend, g);
          const bool fires = ringAnswer(back, out);
          EXPECT_EQ(fires, wedgeMeetsOnlyNearJoint(back, out, jointSearchGap(back, out)) ||
                               shortSideMeetsOnlyNearJoint(back, out, jointSearchGap(back, out)));
          if (g >= 1e-4 && g <= 2e-4 && size < 1e3) {
            ++thin;
            thinFired += fires;
          }
          if (!fires) continue;
          ++fired;
          onlyJointPlaces(back, out);
        }
      }
    }
  }
  EXPECT_EQ(thinFired, thin);
  EXPECT_GT(fired, 40);
  // The way out bowing towards a straight return near the joint, from well
  // clear of it to a near touch beyond the joint filter's margins (found by
  // the full search) and on to crossing it: the rule lets go only where the
  // full search has nothing to find.
  int touching = 0;
  for (double h : {0.3, 1.0, 3.0}) {
    for (int i = 0; i <= 40; ++i) {
      const double k = 0.05 + 0.001 * i * (h < 1 ? 1 : h * 10);
      SCOPED_TRACE(h);
      SCOPED_TRACE(k);
      const CubicBezier out(-100, 0, -60, 0, -20, k, 0, 0);
      const CubicBezier back(0, 0, -33, h / 3, -66, 2 * h / 3, -100, h);
      std::vector<double> l1, l2;
      const int nt = findNearTouches(out, back, kBooleanTolerance, l1, l2);
      for (int t = 0; t < nt; ++t) touching += l1[t] < 1 - kJointMargin || l2[t] > kJointMargin;
      if (ringAnswer(out, back)) onlyJointPlaces(out, back);
    }
  }
  EXPECT_GT(touching, 3);
  // Random loops: S-curves of random bends, returns at random heights with
  // their handles moved at random, pairs in both orders of the ring.
  std::mt19937 rng(46);
  std::uniform_real_distribution<double> unit(-1, 1);
  int randomFired = 0;
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    const double size = std::pow(10.0, 1 + 2 * std::fabs(unit(rng)));
    const double g = std::pow(10.0, -4 + 2 * std::fabs(unit(rng)));
    const GeomPoint at{size * 50 * unit(rng), size * 50 * unit(rng)};
    auto [back, out] = loop(size, at, 0.4 * unit(rng), g);
    const double wobble = size * g * unit(rng);
    back.p1.y += wobble;
    back.p2.x += size * g * unit(rng);
    out.p2.y += size * 0.05 * unit(rng);
    if (!ringAnswer(back, out)) continue;
    ++randomFired;
    onlyJointPlaces(back, out);
  }
  EXPECT_GT(randomFired, 50);
}

// Rings of two segments with a cusp at one anchor and a smooth join at the
// other (the branches leave the cusp along one line, one on each side of it),
// turned, moved and scaled, with the cusp's handles tilted off that line and
// branches that cross: whenever the rule lets the pair go, the full search of
// the pair finds nothing but places at one of the two joints. The cusp pair
// of a longer ring is asked the same through the rules of consecutive
// segments.
TEST(BooleanShortcut, CuspRingsAgreeWithTheFullSearch) {
  auto onlyJointPlaces = [](const CubicBezier& a, const CubicBezier& b, bool twoJoints) {
    bool overlap = false;
    const auto places = fullPairSearch(a, b, overlap);
    EXPECT_FALSE(overlap);
    for (const auto& [ta, tb] : places) {
      const bool atEnd = ta >= 1 - kJointMargin && tb <= kJointMargin;
      const bool atStart = twoJoints && ta <= kJointMargin && tb >= 1 - kJointMargin;
      EXPECT_TRUE(atEnd || atStart) << ta << " " << tb;
    }
  };
  auto ringOfTwo = [](const CubicBezier& a, const CubicBezier& b) {
    BezierSubpath ring;
    ring.closed = true;
    ring.anchors = {BezierAnchor{b.p2, a.p0, a.p1}, BezierAnchor{a.p2, a.p3, b.p1}};
    CompoundPath path;
    path.subpaths.push_back(ring);
    const CubicBezier s0 = ring.segment(0), s1 = ring.segment(1);
    EXPECT_EQ(s0.p3, s1.p0);
    const bool forward =
        twoSegmentRingJointsOnlyContact(path, SegmentPair{0, 0, 0, 0, 0, 1}, s0, s1);
    EXPECT_EQ(twoSegmentRingJointsOnlyContact(path, SegmentPair{0, 0, 1, 0, 0, 0}, s1, s0),
              forward);
    return forward;
  };
  // Out from the anchor (0, 0) bowing by w to the cusp (0, 300), back bowing
  // by v; the cusp handles h1, h2 below it, tilted by `tilt`.
  auto shape = [](double w, double v, double h1, double h2, double tilt, double turn, double scale,
                  GeomPoint at) {
    const double c = std::cos(turn), sn = std::sin(turn);
    auto p = [&](double x, double y) {
      return GeomPoint{at.x + scale * (c * x - sn * y), at.y + scale * (sn * x + c * y)};
    };
    return std::pair{CubicBezier(p(0, 0), p(w, 0), p(tilt, 300 - h1), p(0, 300)),
                     CubicBezier(p(0, 300), p(-tilt, 300 - h2), p(-v, 0), p(0, 0))};
  };
  int fired = 0, clean = 0, cleanFired = 0;
  for (double scale : {0.3, 1.0, 10.0}) {
    for (const GeomPoint at : {GeomPoint{0, 0}, GeomPoint{-2e3, 5e3}}) {
      for (double turn : {0.0, 0.1, 2.0}) {
        for (const auto& [w, v, h1, h2, tilt] :
             std::vector<std::array<double, 5>>{{170, 170, 96, 193, 0},
                                                {120, 40, 150, 20, 0},
                                                {170, 170, 96, 193, 1e-3},
                                                {170, 170, 96, 193, 0.5},
                                                {170, -60, 96, 193, 0},
                                                {-50, 170, 96, 193, 0},
                                                {170, 170, 96, 193, -3}}) {
          SCOPED_TRACE(scale);
          SCOPED_TRACE(turn);
          SCOPED_TRACE(w);
          SCOPED_TRACE(v);
          SCOPED_TRACE(tilt);
          const auto [a, b] = shape(w, v, h1, h2, tilt, turn, scale, at);
          const bool fires = ringOfTwo(a, b);
          if (w > 0 && v > 0 && tilt == 0) {
            ++clean;
            cleanFired += fires;
          }
          // The cusp pair alone, as consecutive segments of a longer ring.
          const bool cusp = tangentLineMeetsOnlyNearJoint(a, b, jointSearchGap(a, b));
          if (cusp) onlyJointPlaces(a, b, false);
          if (!fires) continue;
          ++fired;
          onlyJointPlaces(a, b, true);
        }
      }
    }
  }
  EXPECT_EQ(cleanFired, clean);
  EXPECT_GT(fired, clean);
  std::mt19937 rng(4646);
  std::uniform_real_distribution<double> unit(-1, 1);
  int randomFired = 0;
  for (int k = 0; k < 400; ++k) {
    SCOPED_TRACE(k);
    const auto [a, b] = shape(
        200 * unit(rng), 200 * unit(rng), 150 + 140 * unit(rng), 150 + 140 * unit(rng),
        std::fabs(unit(rng)) < 0.5 ? 0 : std::pow(10.0, 3 * unit(rng)) * unit(rng), 3 * unit(rng),
        std::pow(10.0, 1.5 * unit(rng)), GeomPoint{3e3 * unit(rng), 3e3 * unit(rng)});
    if (tangentLineMeetsOnlyNearJoint(a, b, jointSearchGap(a, b))) onlyJointPlaces(a, b, false);
    if (!ringOfTwo(a, b)) continue;
    ++randomFired;
    onlyJointPlaces(a, b, true);
  }
  EXPECT_GT(randomFired, 50);
  // Rings of two of any shape between (0, 0) and (0, 300), half of them with
  // a cusp there: the rule's cut halves must also show the halves away from
  // the joints apart, and a thin ring that the overlap test takes for one
  // curve run both ways is left to the full search.
  int anyFired = 0, wrongWithoutHalves = 0;
  for (int k = 0; k < 3000; ++k) {
    SCOPED_TRACE(k);
    auto any = [&] { return GeomPoint{300 * unit(rng), 300 * unit(rng)}; };
    GeomPoint a1 = any(), a2 = any(), b1 = any(), b2 = any();
    if (k % 2) {
      a2 = {0, 300 - 200 * std::fabs(unit(rng))};
      b1 = {0, 300 - 200 * std::fabs(unit(rng))};
    }
    const CubicBezier a({0, 0}, a1, a2, {0, 300}), b({0, 300}, b1, b2, {0, 0});
    bool overlap = false;
    const auto places = fullPairSearch(a, b, overlap);
    bool onlyAtJoints = !overlap;
    for (const auto& [ta, tb] : places)
      onlyAtJoints = onlyAtJoints && ((ta >= 1 - kJointMargin && tb <= kJointMargin) ||
                                      (ta <= kJointMargin && tb >= 1 - kJointMargin));
    if (!ringOfTwo(a, b)) {
      wrongWithoutHalves += !onlyAtJoints;
      continue;
    }
    ++anyFired;
    EXPECT_TRUE(onlyAtJoints);
  }
  EXPECT_GT(anyFired, 500);
  EXPECT_GT(wrongWithoutHalves, 50);
  // A thin ring (its sides about 2 apart at most): the overlap test of the
  // whole pair answers yes, so the pair goes to the full search.
  const CubicBezier thinA({0, 0}, {1.7145767879985341, 198.94905915668221}, {0, 183.63164983077166},
                          {0, 300});
  const CubicBezier thinB({0, 300}, {0, 197.54674449366152},
                          {-2.6438570354404445, -101.61577953131477}, {0, 0});
  bool thinOverlap = false;
  fullPairSearch(thinA, thinB, thinOverlap);
  EXPECT_TRUE(thinOverlap);
  EXPECT_FALSE(ringOfTwo(thinA, thinB));
}

// The joint rule's quick yes (the cut pieces' control points projected onto
// the joint axis, with room for rounding) answers as the rule does in full,
// on both sides of the gap and right at it: hairpins whose return opens by h
// (the full answer turns from no to yes between the rows), at sizes and
// places where the room for rounding matters. Within a ring, the pair is
// asked through jointOnlyContact, which gives the quick test a gap no smaller
// than the pair's.
TEST(BooleanShortcut, JointQuickYesIsTheFullAnswer) {
  struct Family {
    const char* name;
    double scale;  // of the shape
    GeomPoint at;  // where the shape sits
    double bend;  // how far b's handles bow out (relative)
  };
  const Family families[] = {
      {"straight, unit", 1, {0, 0}, 0},          {"curved, unit", 1, {0, 0}, 0.3},
      {"curved, shorter", 0.2, {0, 0}, 0.3},     {"curved, large", 1e4, {0, 0}, -0.2},
      {"curved, far away", 1, {3e5, -7e5}, 0.3}, {"straight, far away", 10, {-2e7, 4e6}, 0},
  };
  int yes = 0, no = 0;
  auto check = [&](const CubicBezier& a, const CubicBezier& b) {
    const double gap = jointSearchGap(a, b);
    const bool full = meetOnlyAtJointInFull(a, b, gap);
    EXPECT_EQ(meetOnlyAtJoint(a, b, gap), full);
    (full ? yes : no) += 1;
    // The same pair as the first two segments of a ring of three.
    const CompoundPath path = ringOfThree(a, b);
    const auto bits = [](const CubicBezier& c) {
      return std::bit_cast<std::array<std::uint64_t, 8>>(c);
    };
    ASSERT_EQ(bits(path.subpaths[0].segment(0)), bits(a));
    ASSERT_EQ(bits(path.subpaths[0].segment(1)), bits(b));
    for (const SegmentPair& p : {SegmentPair{0, 0, 0, 0, 0, 1}, SegmentPair{0, 0, 1, 0, 0, 0}}) {
      const CubicBezier& first = p.firstSegment == 0 ? a : b;
      const CubicBezier& second = p.firstSegment == 0 ? b : a;
      EXPECT_EQ(jointOnlyContact(path, p, first, second), full);
    }
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    auto point = [&](double x, double y) {
      return GeomPoint{f.at.x + f.scale * x, f.at.y + f.scale * y};
    };
    auto pair = [&](double h) {
      const CubicBezier a(point(0, 0), point(3, 0), point(7, 0), point(10, 0));
      const CubicBezier b(point(10, 0), point(7, h + f.bend * 3), point(3, h + f.bend * 3),
                          point(0, h));
      return std::pair{a, b};
    };
    // The opening where the full answer turns, found by halving.
    double lo = 1e-9, hi = 10;
    ASSERT_FALSE(meetOnlyAtJointInFull(pair(lo).first, pair(lo).second,
                                       jointSearchGap(pair(lo).first, pair(lo).second)));
    ASSERT_TRUE(meetOnlyAtJointInFull(pair(hi).first, pair(hi).second,
                                      jointSearchGap(pair(hi).first, pair(hi).second)));
    for (int i = 0; i < 200 && std::nextafter(lo, hi) < hi; ++i) {
      const double mid = lo + (hi - lo) / 2;
      const auto [a, b] = pair(mid);
      (meetOnlyAtJointInFull(a, b, jointSearchGap(a, b)) ? hi : lo) = mid;
    }
    // Rows at the turn, a few units in the last place to each side, and
    // spread over the range.
    double h = lo;
    for (int k = 0; k < 8; ++k) h = std::nextafter(h, 0.0);
    for (int k = 0; k < 16; ++k, h = std::nextafter(h, 10.0)) {
      const auto [a, b] = pair(h);
      check(a, b);
    }
    for (double r : {0.5, 0.9, 0.999, 1.001, 1.1, 2.0, 100.0}) {
      const auto [a, b] = pair(lo * r);
      check(a, b);
    }
  }
  // Values that are not numbers or not finite, and coordinates too large
  // for the quick test: left to the full rule.
  const double inf = INFINITY;
  const CubicBezier a(0, 0, 3, 0, 7, 0, 10, 0);
  check(a, CubicBezier(10, 0, 7, 3, 3, NAN, 0, 5));
  check(a, CubicBezier(10, 0, 7, 3, 3, inf, 0, 5));
  check(CubicBezier(0, 0, 3e120, 0, 7, 0, 10, 0), CubicBezier(10, 0, 7, 3, 3, 3, 0, 5));
  EXPECT_GT(yes, 0);
  EXPECT_GT(no, 0);
}

// Segments shown apart by their control points: the full searches find
// nothing between them. Rows on both sides of the gap (twice the touch
// tolerance for segments of this size).
// The search gap is the one the pair's size for the search tolerances gives,
// to the bit, whichever side or coordinate holds the largest side or
// magnitude (also zeros of either sign, infinities and values that are not
// numbers).
TEST(BooleanShortcut, JointSearchGapIsThatOfThePairSize) {
  const double inf = INFINITY, nan = NAN;
  const CubicBezier rows[] = {
      CubicBezier(0, 0, 1, 2, 3, 1, 4, 0),
      CubicBezier(-3e6, 5, -2e6, 7, 1e3, -4, 2e3, 9),
      CubicBezier(-0.0, 0.0, 0.0, -0.0, -0.0, -0.0, 0.0, 0.0),
      CubicBezier(1e-9, -2e-9, 3e-9, 1e-9, 0, 0, 2e-9, 5e-9),
      CubicBezier(5, 5e7, 6, -5e7, 7, 1, 8, 2),
      CubicBezier(0, 0, inf, 1, 2, 3, 4, 5),
      CubicBezier(0, 0, 1, 1, nan, 3, 4, 5),
      CubicBezier(0, -inf, 1, 1, 2, nan, 4, 5),
  };
  for (const CubicBezier& a : rows)
    for (const CubicBezier& b : rows) {
      const auto [extent, magnitude] = segmentPairSize(a, b);
      const double expected =
          2 * std::max(kBooleanTolerance, kCrossingGap * extent) + 64 * DBL_EPSILON * magnitude;
      const double gap = jointSearchGap(a, b);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(gap), std::bit_cast<std::uint64_t>(expected))
          << &a - rows << " " << &b - rows << ": " << gap << " " << expected;
    }
}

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

// The least distance between two segments, by a second method: points along
// a, each against its closest point on b, and the other way round.
double sampledDistance(const CubicBezier& a, const CubicBezier& b) {
  double least = INFINITY;
  for (int side = 0; side < 2; ++side) {
    const CubicBezier& x = side == 0 ? a : b;
    const CubicBezier& y = side == 0 ? b : a;
    for (int i = 0; i <= 400; ++i) {
      const GeomPoint p = x.evaluate(i / 400.0);
      least = std::min(least, length(y.evaluate(y.closestParameter(p)) - p));
    }
  }
  return least;
}

// Curves running side by side a hair apart (a thin loop's two sides, a moved
// copy) are shown apart by the side-by-side bound only where the sampled
// distance is beyond the gap, and then the full search finds nothing.
TEST(BooleanShortcut, SideBySideApartOnlyBeyondTheGap) {
  // The two sides of a thin loop 100 long: out along s, back along s moved up.
  const CubicBezier s(-50, 0, -20, 30, 20, -30, 50, 0);
  auto back = [&](double up) { return CubicBezier(50, up, 20, up - 30, -20, up + 30, -50, up); };
  auto rotated = [&](double angle) {
    const double c = std::cos(angle), n = std::sin(angle);
    auto r = [&](GeomPoint p) { return GeomPoint{c * p.x - n * p.y, n * p.x + c * p.y}; };
    return CubicBezier(r(s.p0), r(s.p1), r(s.p2), r(s.p3));
  };
  struct Row {
    const char* name;
    CubicBezier a, b;
    bool apart;
  };
  const std::vector<Row> rows = {
      {"loop sides 1 apart", s, back(1), true},
      {"loop sides 0.01 apart", s, back(0.01), true},
      {"loop sides 0.0015 apart", s, back(0.0015), false},
      {"copy run the same way, 0.05 up", s,
       CubicBezier(-50, 0.05, -20, 30.05, 20, -29.95, 50, 0.05), true},
      {"copy turned by 1e-4 about the middle", s, rotated(1e-4), false},
      {"copy moved along by 5", s, CubicBezier(-45, 0, -15, 30, 25, -30, 55, 0), false},
      {"a loop beside the curve", s, CubicBezier(-50, 5, 80, 40, -80, 40, 50, 5), false},
      {"a point-like curve", s, CubicBezier(0, 5, 0, 5, 0, 5, 0, 5), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double gap = jointSearchGap(r.a, r.b);
    const bool apart = apartSideBySide(r.a, r.b, gap);
    EXPECT_EQ(apart, r.apart);
    EXPECT_EQ(apart, apartSideBySide(r.b, r.a, gap));
    if (apart) EXPECT_GT(sampledDistance(r.a, r.b), gap);
    if (r.apart) EXPECT_TRUE(segmentsApart(r.a, r.b));
  }
  // Random curves against moved and bent copies at distances from well
  // inside the gap to far beyond it: whatever the bound shows apart is apart.
  std::uint64_t state = 12345;
  auto uniform = [&](double lo, double hi) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  int shownApart = 0;
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE(k);
    const double w = uniform(1, 1000);
    const CubicBezier a(0, 0, w / 3, uniform(-w, w) / 2, 2 * w / 3, uniform(-w, w) / 2, w,
                        uniform(-w, w) / 4);
    const double far = w * std::pow(10.0, uniform(-8, -1));
    const double angle = uniform(0, 2 * M_PI);
    const GeomPoint move{far * std::cos(angle), far * std::sin(angle)};
    auto bent = [&](GeomPoint p) {
      return p + move + GeomPoint{uniform(-1, 1), uniform(-1, 1)} * (far * uniform(0, 0.5));
    };
    CubicBezier b(bent(a.p0), bent(a.p1), bent(a.p2), bent(a.p3));
    if (k % 2) b = CubicBezier(b.p3, b.p2, b.p1, b.p0);
    const double gap = jointSearchGap(a, b);
    if (!apartSideBySide(a, b, gap)) continue;
    ++shownApart;
    EXPECT_GT(sampledDistance(a, b), gap);
    bool overlap = false;
    EXPECT_TRUE(fullPairSearch(a, b, overlap).empty());
    EXPECT_FALSE(overlap);
  }
  EXPECT_GT(shownApart, 20);
}

// Segments with an end of each within half the tolerance of the other (in x
// and in y) are never shown apart, as the axes would not show them either:
// pieces that end where two paths cross, placed end to end and end on end in
// several directions, their ends from well inside that distance to beyond
// the gap, near the origin and far from it (where the gap grows with the
// coordinates).
TEST(BooleanShortcut, SegmentsWithCloseEndsAreNotApart) {
  const double t = kBooleanTolerance;
  int shortcut = 0, apart = 0;
  for (const GeomPoint at : {GeomPoint{0, 0}, GeomPoint{-4e6, 2.5e6}, GeomPoint{3e11, -1e11}}) {
    const CubicBezier a(at.x, at.y, at.x + 3, at.y + 4, at.x + 7, at.y + 4, at.x + 10, at.y);
    for (double angle = 0; angle < 6.3; angle += 0.7) {
      const GeomPoint dir{std::cos(angle), std::sin(angle)};
      for (double offset : {0.0, 0.2 * t, 0.5 * t, 0.5001 * t, 0.7 * t, 1.5 * t, 2.5 * t, 0.1}) {
        // b leaves a's end (offset away) in the direction of the angle, or
        // comes back to a's start.
        const GeomPoint s{at.x + 10 + offset, at.y + offset};
        const CubicBezier out(s, s + dir * 3, s + dir * 7 + GeomPoint{-dir.y, dir.x}, s + dir * 10);
        const GeomPoint e{at.x - offset, at.y - offset};
        const CubicBezier back(e - dir * 10, e - dir * 7, e - dir * 3 + GeomPoint{dir.y, -dir.x},
                               e);
        for (const CubicBezier& b : {out, back}) {
          const bool full = segmentsApartInFull(a, b);
          EXPECT_EQ(segmentsApart(a, b), full) << "angle " << angle << " offset " << offset;
          EXPECT_EQ(segmentsApart(b, a), segmentsApartInFull(b, a));
          const bool close =
              std::fabs(a.p3.x - b.p0.x) <= t / 2 && std::fabs(a.p3.y - b.p0.y) <= t / 2;
          shortcut += close;
          apart += full;
          if (close) {
            EXPECT_FALSE(full);
          }
        }
      }
    }
  }
  EXPECT_GT(shortcut, 0);
  EXPECT_GT(apart, 0);
}

// Segments whose control polygon is shorter than the tolerance give no
// pieces; one with a leg of twice the tolerance along x or y is taken as long
// without measuring. Rows on both sides of both edges, far from the origin
// (where the legs round) and with a coordinate that is not a number.
TEST(BooleanShortcut, ClearlyLongSegmentsAreLongByMeasure) {
  const double t = kBooleanTolerance;
  struct Row {
    const char* name;
    CubicBezier s;
    bool clear;
  };
  const double far = 1e6;
  const std::vector<Row> rows = {
      {"handle of twice the tolerance", CubicBezier(0, 0, 2 * t, 0, 2 * t, 0, 2 * t, 0), true},
      {"handle just short of it", CubicBezier(0, 0, 0, 1.999 * t, 0, 1.999 * t, 0, 1.999 * t),
       false},
      {"three legs of 0.34 tolerance", CubicBezier(0, 0, 0.34 * t, 0, 0.68 * t, 0, 1.02 * t, 0),
       false},
      {"three legs of 0.33 tolerance", CubicBezier(0, 0, 0.33 * t, 0, 0.66 * t, 0, 0.99 * t, 0),
       false},
      {"diagonal legs", CubicBezier(0, 0, 1.5 * t, 1.5 * t, 1.5 * t, 1.5 * t, 3 * t, 3 * t), false},
      // Far out, a leg of twice the tolerance rounds to a little less.
      {"last leg far out", CubicBezier(far, far, far, far, far, far, far + 2 * t, far), false},
      {"longer last leg far out", CubicBezier(far, far, far, far, far, far, far + 2.001 * t, far),
       true},
      {"short far out",
       CubicBezier(far, far, far + 0.3 * t, far, far + 0.6 * t, far, far + 0.9 * t, far), false},
      {"not a number", CubicBezier(0, 0, std::nan(""), 0, 5 * t, 0, 6 * t, 0), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(clearlyNotShort(r.s), r.clear);
    const bool measuredShort = r.s.controlPolygonLength() < t;
    if (r.clear) {
      EXPECT_FALSE(measuredShort);
    }
    BezierSubpath sp;
    sp.anchors = {BezierAnchor{r.s.p0, r.s.p0, r.s.p1}, BezierAnchor{r.s.p2, r.s.p3, r.s.p3}};
    CompoundPath p;
    p.subpaths.push_back(sp);
    std::vector<BooleanNode> nodes;
    EXPECT_EQ(appendBooleanNodes(p, 0, nodes) == 0, measuredShort);
  }
}

// The extraction takes a group of pieces that covers a whole segment, [0, 1],
// as the segment itself, without asking subSegment: its coordinates must be
// those subSegment(0, 1) gives, bit for bit. Rows with handles on their
// anchors (kept straight by the cut), negative zeros, a point, values that
// are not numbers or infinite, subnormal and huge coordinates.
TEST(BooleanShortcut, WholeSegmentIsItsOwnSubSegment) {
  const double nan = std::nan(""), inf = INFINITY, tiny = DBL_TRUE_MIN, huge = 1e300;
  struct Row {
    const char* name;
    CubicBezier s;
  };
  const std::vector<Row> rows = {
      {"curve", CubicBezier(0.1, 0.2, 1.3, 2.9, 3.7, -1.1, 4.4, 0.3)},
      {"handles on the anchors", CubicBezier(1, 1, 1, 1, 5, 3, 5, 3)},
      {"negative zeros", CubicBezier(-0.0, 0, 0, -0.0, -0.0, -0.0, 1, -0.0)},
      {"a point", CubicBezier(2, 2, 2, 2, 2, 2, 2, 2)},
      {"not a number", CubicBezier(0, 0, nan, 1, 2, nan, 3, 3)},
      {"infinite", CubicBezier(0, 0, inf, 1, 2, -inf, 3, 3)},
      {"subnormal", CubicBezier(tiny, 0, 3 * tiny, tiny, 2 * tiny, -tiny, 5 * tiny, 7 * tiny)},
      {"huge", CubicBezier(-huge, huge, huge, huge, huge, -huge, -huge, -huge)},
  };
  auto bits = [](const CubicBezier& c) {
    return std::array<std::uint64_t, 8>{
        std::bit_cast<std::uint64_t>(c.p0.x), std::bit_cast<std::uint64_t>(c.p0.y),
        std::bit_cast<std::uint64_t>(c.p1.x), std::bit_cast<std::uint64_t>(c.p1.y),
        std::bit_cast<std::uint64_t>(c.p2.x), std::bit_cast<std::uint64_t>(c.p2.y),
        std::bit_cast<std::uint64_t>(c.p3.x), std::bit_cast<std::uint64_t>(c.p3.y)};
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(bits(r.s.subSegment(0, 1)), bits(r.s));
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

auto pairKey(const SegmentPair& p) {
  return std::make_tuple(p.firstOperand, p.firstSubpath, p.firstSegment, p.secondOperand,
                         p.secondSubpath, p.secondSegment);
}

bool samePairSets(std::vector<SegmentPair> x, std::vector<SegmentPair> y) {
  auto less = [](const SegmentPair& p, const SegmentPair& q) { return pairKey(p) < pairKey(q); };
  std::sort(x.begin(), x.end(), less);
  std::sort(y.begin(), y.end(), less);
  return samePairs(x, y);
}

CompoundPath pathOf(std::vector<BezierSubpath> subpaths) {
  CompoundPath p;
  p.subpaths = std::move(subpaths);
  return p;
}

// A closed subpath of the given segments, anchors set directly (no snapping).
BezierSubpath ringOf(const std::vector<CubicBezier>& segs) {
  BezierSubpath s;
  s.closed = true;
  for (std::size_t i = 0; i < segs.size(); ++i) {
    const CubicBezier& prev = segs[(i + segs.size() - 1) % segs.size()];
    s.anchors.push_back(BezierAnchor{prev.p2, segs[i].p0, segs[i].p1, 1});
  }
  return s;
}

// The boxes of the uncut operands by operand and subpath, as the Boolean
// entry hands them on.
BooleanReuse reuseWithBoxes(const CompoundPath& a, const CompoundPath& b) {
  std::vector<SegmentPair> wa, wb, ab;
  std::vector<GeomBounds> boxes;
  candidatePairsOfTwoPaths(a, b, &wa, &wb, ab, nullptr, &boxes);
  BooleanReuse reuse;
  std::size_t at = 0;
  for (int op = 0; op < 2; ++op)
    for (const BezierSubpath& sp : (op == 0 ? a : b).subpaths) {
      reuse.boxes[op].emplace_back(boxes.begin() + static_cast<std::ptrdiff_t>(at),
                                   boxes.begin() +
                                       static_cast<std::ptrdiff_t>(at + sp.segmentCount()));
      at += sp.segmentCount();
    }
  return reuse;
}

const BezierSubpath& wavyRing() {
  static const BezierSubpath s = [] {
    BezierSubpath r;
    appendBezierToSubpath(SubpathBuilder(r), CubicBezier(0, 0, 20, 90, 80, -40, 100, 50));
    appendBezierToSubpath(SubpathBuilder(r), CubicBezier(100, 50, 60, 80, 30, 60, 0, 0));
    closeBuiltSubpath(r);
    return r;
  }();
  return s;
}

// The pair lists of the overlap search on the cut operands hold the pairs of
// the sweep with the same first and second sides, also where box ends share
// an x or a box only touches another at a corner, with and without boxes
// handed on; a box that is not a number sends it back to the sweep.
TEST(BooleanShortcut, PiecePairsAreTheSweepsPairs) {
  BezierSubpath handleNotANumber = makeRectangleSubpath(5, 5, 10, 10);
  handleNotANumber.anchors[1].out.x = NAN;
  BezierSubpath anchorNotANumber = handleNotANumber;
  anchorNotANumber.anchors[2].point.y = NAN;
  struct Row {
    const char* name;
    CompoundPath a, b;
    bool finite;
  };
  const std::vector<Row> rows = {
      {"crossing curves", pathOf({wavyRing()}),
       pathOf({transformSubpath(wavyRing(), AffineMatrix{1, 0, 0, 1, 7.5, 3.25})}), true},
      {"shared edge", pathOf({makeRectangleSubpath(0, 0, 10, 10)}),
       pathOf({makeRectangleSubpath(10, 0, 10, 10)}), true},
      {"corner on corner", pathOf({makeRectangleSubpath(0, 0, 10, 10)}),
       pathOf({makeRectangleSubpath(10, 10, 10, 10)}), true},
      {"same boxes", pathOf({makeRectangleSubpath(0, 0, 10, 10), makeCircleSubpath(30, 5, 5)}),
       pathOf({makeRectangleSubpath(0, 0, 10, 10)}), true},
      {"hole and island",
       pathOf({makeRectangleSubpath(0, 0, 40, 40),
               reverseSubpath(makeRectangleSubpath(10, 10, 20, 20))}),
       pathOf({makeCircleSubpath(20, 20, 15), makeRectangleSubpath(18, 18, 4, 4)}), true},
      {"handle not a number", pathOf({handleNotANumber, makeCircleSubpath(10, 10, 4)}),
       pathOf({makeRectangleSubpath(8, 8, 10, 10)}), true},
      {"anchor not a number", pathOf({anchorNotANumber, makeCircleSubpath(10, 10, 4)}),
       pathOf({makeRectangleSubpath(8, 8, 10, 10)}), false},
      {"empty second", pathOf({wavyRing()}), CompoundPath{}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<SegmentPair> wa, wb, ab;
    candidatePairsOfTwoPaths(r.a, r.b, &wa, &wb, ab);
    BooleanReuse reuse = reuseWithBoxes(r.a, r.b);
    for (int op = 0; op < 2; ++op)
      for (const BezierSubpath& sp : (op == 0 ? r.a : r.b).subpaths) {
        reuse.sourceSegment[op].emplace_back();
        for (std::size_t i = 0; i < sp.segmentCount(); ++i)
          reuse.sourceSegment[op].back().push_back(static_cast<int>(i));
      }
    for (const BooleanReuse* given :
         {static_cast<const BooleanReuse*>(nullptr), &std::as_const(reuse)}) {
      std::vector<SegmentPair> pa, pb, pab;
      ASSERT_EQ(booleanPiecePairs(r.a, r.b, given, pa, pb, pab), r.finite);
      if (!r.finite) continue;
      EXPECT_TRUE(samePairSets(pa, wa));
      EXPECT_TRUE(samePairSets(pb, wb));
      EXPECT_TRUE(samePairSets(pab, ab));
    }
  }
}

bool sameOverlaps(const std::vector<BooleanOverlap>& x, const std::vector<BooleanOverlap>& y) {
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (overlapLess(x[i], y[i]) || overlapLess(y[i], x[i])) return false;
  return true;
}

// The overlap search on the cut operands takes what the crossing search
// answered for pairs within an operand whose segments the cut left bit for bit
// as they were, and only for those: the list is the full search's. Rows with
// whole segments beside cut ones, a ring running back over itself whole
// (an overlap taken over), and a handle that the cut's building snaps onto
// its anchor (that segment searched again).
TEST(BooleanShortcut, OverlapSearchTakesOverOnlyUnchangedSegments) {
  const CubicBezier there = makeStraightCubic({0, 0}, {10, 0});
  const CubicBezier up = makeStraightCubic({0, 0}, {0, 10});
  // The second segment's last handle lies 1e-8 from its anchor.
  const CubicBezier nearlyRetracted(10, 0, 13, 5, 10 + 1e-8, 10, 10, 10);
  struct Row {
    const char* name;
    CompoundPath a, b;
    int reused;  // segments of a expected to be taken over, at least
    int fresh;  // segments of a expected to be searched again, at least
  };
  const std::vector<Row> rows = {
      {"crossing curves", pathOf({wavyRing()}),
       pathOf({transformSubpath(wavyRing(), AffineMatrix{1, 0, 0, 1, 7.5, 3.25})}), 0, 2},
      {"rectangles crossing", pathOf({makeRectangleSubpath(0, 0, 10, 10)}),
       pathOf({makeRectangleSubpath(5, 2, 10, 4)}), 2, 2},
      {"shared edge", pathOf({makeRectangleSubpath(0, 0, 10, 10)}),
       pathOf({makeRectangleSubpath(10, 0, 10, 10)}), 3, 0},
      {"back over itself", pathOf({ringOf({there, there.reversed(), up, up.reversed()})}),
       pathOf({makeCircleSubpath(30, 30, 2)}), 4, 0},
      {"snapped handle",
       pathOf({ringOf({there, nearlyRetracted, makeStraightCubic({10, 10}, {0, 10}),
                       makeStraightCubic({0, 10}, {0, 0})})}),
       pathOf({makeCircleSubpath(30, 30, 2)}), 3, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CompoundPath a = r.a, b = r.b;
    std::vector<SegmentPair> wa, wb, ab, ba;
    candidatePairsOfTwoPaths(a, b, &wa, &wb, ab, &ba);
    BooleanReuse reuse = reuseWithBoxes(a, b);
    std::vector<BooleanVertex> vertices;
    ASSERT_TRUE(splitBooleanOperands(a, b, vertices, &wa, &wb, &ba, &reuse));
    int reused = 0, fresh = 0;
    for (const std::vector<int>& src : reuse.sourceSegment[0])
      for (int k : src) (k >= 0 ? reused : fresh) += 1;
    EXPECT_GE(reused, r.reused);
    EXPECT_GE(fresh, r.fresh);
    EXPECT_TRUE(sameOverlaps(findBooleanOverlaps(a, b, &reuse), findBooleanOverlaps(a, b)));
  }
}

// The classification of one operation, by node: side, whether classified,
// and the partners at both ends (node index, bridges after the nodes).
struct Classified {
  std::vector<std::array<std::int64_t, 4>> nodes;
  BooleanStatus status = BooleanStatus::ok;
  std::size_t bridges = 0;
  bool operator==(const Classified&) const = default;
};

Classified classifyOnce(CompoundPath a, CompoundPath b, BooleanOperation op, bool reuse) {
  std::vector<SegmentPair> wa, wb, ab, ba;
  candidatePairsOfTwoPaths(a, b, &wa, &wb, ab, &ba);
  std::vector<BooleanVertex> vertices;
  EXPECT_TRUE(splitBooleanOperands(a, b, vertices, &wa, &wb, &ba));
  const std::vector<BooleanOverlap> overlaps = findBooleanOverlaps(a, b);
  std::vector<BooleanNode> nodes;
  nodes.reserve(booleanNodeRoom(a) + booleanNodeRoom(b));
  const int countA = appendBooleanNodes(a, 0, nodes);
  const int count = countA + appendBooleanNodes(b, 1, nodes);
  for (int i = 0; i < count; ++i) nodes[static_cast<std::size_t>(i)].order = i;
  linkBooleanNodes(nodes, countA, count - countA, a, b, vertices, overlaps);
  std::deque<BooleanNode> extra;
  Classified c;
  c.status = classifyBooleanNodes(a, b, nodes, count, overlaps, op, extra, reuse);
  c.bridges = extra.size();
  auto place = [](const BooleanNode* n) { return n ? n->order : std::int64_t{-1}; };
  for (int i = 0; i < count; ++i) {
    const BooleanNode& n = nodes[static_cast<std::size_t>(i)];
    c.nodes.push_back({n.side, n.classified, place(n.lowPartner), place(n.highPartner)});
  }
  return c;
}

// A closed polygon of straight segments round (cx, cy), radii alternating.
BezierSubpath starRing(int points, double cx, double cy, double outer, double inner, double turn) {
  BezierSubpath s;
  std::vector<GeomPoint> corners;
  for (int k = 0; k < 2 * points; ++k) {
    const double r = k % 2 ? inner : outer, t = turn + k * 3.14159265358979 / points;
    corners.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  for (std::size_t k = 0; k < corners.size(); ++k)
    appendBezierToSubpath(SubpathBuilder(s),
                          makeStraightCubic(corners[k], corners[(k + 1) % corners.size()]));
  closeBuiltSubpath(s);
  return s;
}

// Each band of the classification takes the marks of the pieces before the
// first place where its active list changed, and those of the unchanged
// pieces after the last such place where the pass reaches them with the
// counts it had there: the same sides, partners, bridges and status as
// counting every band in full, for pieces entering and leaving at the front,
// in the middle and at the end of the list, the list growing and shrinking
// there, changes that leave the counts after them as they were and changes
// that do not (pieces with overlap partners entering left of unchanged ones),
// overlapping pieces before and after the changes, and flat pieces.
TEST(BooleanShortcut, BandsReusingLeadingMarksClassifyAsFullBands) {
  BezierSubpath openStar = starRing(9, 0, 0, 50, 20, 0.1);
  openStar.closed = false;
  BezierSubpath openStarRight = starRing(7, 60, 4, 20, 9, 0.2);
  openStarRight.closed = false;
  // Stars crossing on the left, long-lived pieces right of them.
  const BezierSubpath leftA = starRing(9, -60, 0, 25, 12, 0.1);
  const BezierSubpath leftB = starRing(7, -55, 5, 22, 10, 0.4);

  struct Row {
    const char* name;
    CompoundPath a, b;
  };
  const std::vector<Row> rows = {
      {"crossing curves", pathOf({wavyRing()}),
       pathOf({transformSubpath(wavyRing(), AffineMatrix{1, 0, 0, 1, 7.5, 3.25})})},
      {"stars", pathOf({starRing(9, 0, 0, 50, 20, 0.1)}),
       pathOf({starRing(7, 12, 5, 45, 25, 0.3)})},
      {"shared edge", pathOf({makeRectangleSubpath(0, 0, 10, 10)}),
       pathOf({makeRectangleSubpath(10, 0, 10, 10)})},
      {"shared part of an edge", pathOf({makeRectangleSubpath(0, 0, 10, 10)}),
       pathOf({makeRectangleSubpath(5, 10, 10, 10)})},
      {"hole and island",
       pathOf({makeRectangleSubpath(0, 0, 40, 40),
               reverseSubpath(makeRectangleSubpath(10, 10, 20, 20))}),
       pathOf({makeCircleSubpath(20, 20, 15), makeRectangleSubpath(18, 18, 4, 4)})},
      {"corner on corner", pathOf({makeRectangleSubpath(0, 0, 10, 10)}),
       pathOf({makeRectangleSubpath(10, 10, 10, 10)})},
      {"tangent circles", pathOf({makeCircleSubpath(0, 0, 10)}),
       pathOf({makeCircleSubpath(20, 0, 10)})},
      // Left open, the star misses a segment: the bands across it have an
      // odd count and are left unmarked, and later bands must mark the
      // pieces that entered meanwhile.
      {"open star", pathOf({openStar}), pathOf({starRing(7, 12, 5, 45, 25, 0.3)})},
      {"changes left of long-lived pieces",
       pathOf({leftA, makeRectangleSubpath(0, -40, 10, 80), makeRectangleSubpath(30, -40, 10, 80)}),
       pathOf({leftB, makeRectangleSubpath(15, -40, 10, 80), makeCircleSubpath(70, 0, 38)})},
      {"shared edges right of the changes",
       pathOf({leftA, makeRectangleSubpath(0, -40, 10, 80), makeRectangleSubpath(30, -30, 10, 60)}),
       pathOf(
           {leftB, makeRectangleSubpath(10, -40, 10, 80), makeRectangleSubpath(40, -30, 10, 60)})},
      {"open star right of the changes", pathOf({leftA, openStarRight}),
       pathOf({leftB, makeRectangleSubpath(35, -40, 10, 80)})},
      {"shared edge left of long-lived pieces",
       pathOf({makeRectangleSubpath(-30, -10, 10, 20), makeRectangleSubpath(0, -40, 10, 80)}),
       pathOf({makeRectangleSubpath(-20, -10, 10, 20), makeRectangleSubpath(5, -30, 10, 60)})},
      {"rings in rings",
       pathOf({starRing(11, 0, 0, 60, 50, 0.05), reverseSubpath(starRing(9, 1, 2, 44, 36, 0.2)),
               starRing(7, -2, 1, 30, 22, 0.4), reverseSubpath(makeCircleSubpath(0, 0, 15))}),
       pathOf({makeCircleSubpath(35, 5, 28), makeCircleSubpath(-40, -3, 20),
               starRing(5, 70, 0, 12, 6, 0.3)})},
  };
  for (const Row& r : rows) {
    for (BooleanOperation op : {BooleanOperation::unite, BooleanOperation::intersect,
                                BooleanOperation::subtract, BooleanOperation::exclusiveOr}) {
      SCOPED_TRACE(std::string(r.name) + " " + std::to_string(static_cast<int>(op)));
      const Classified full = classifyOnce(r.a, r.b, op, false);
      EXPECT_FALSE(full.nodes.empty());
      EXPECT_TRUE(classifyOnce(r.a, r.b, op, true) == full);
    }
  }
}

// The sweep orders two pieces by x found directly on each monotone piece
// where the general solver's x would tell the same: whenever the direct
// search answers, the solver gives one x there, within the stated error (its
// very value where y is quadratic or straight and the solver takes the
// quadratic). Pieces whose cubic term of y is just above that threshold, and
// heights next to an end, are the solver's (its rounding there is its own):
// the search must decline them.
TEST(BooleanShortcut, MonotoneXAtYAgreesWithTheGeneralSolver) {
  struct Row {
    const char* name;
    CubicBezier piece;
    bool answersInside;  // expected to answer at the middle height
  };
  // Cubic term of y just above the solver's threshold, the others large.
  const double nearQuadraticY2 = (3 * 20.0 + 64 - 3e-7) / 3;
  const std::vector<Row> rows = {
      {"quarter arc, flat at its top", CubicBezier(0, 0, 0, 35.3, 28.7, 64, 64, 64), true},
      {"flat at its start", CubicBezier(0, 0, 40, 0, 50, 30, 52, 64), true},
      {"nearly flat inflection", CubicBezier(0, 0, 30, 40, 34, 24, 64, 64.5), true},
      {"steep and wide", CubicBezier(-900, 5, 1200, 300, -700, 900, 1000, 1000), true},
      {"nearly quadratic y", CubicBezier(0, 0, 10, 20, 30, nearQuadraticY2, 40, 64), false},
      {"straight", CubicBezier(0, 0, 10, 10, 20, 20, 30, 30), true},
      {"quadratic", CubicBezier(0, 0, 30, 32, 50, 53, 60, 63), true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const CubicBezier& p = r.piece;
    const double ylo = std::min(p.p0.y, p.p3.y), yhi = std::max(p.p0.y, p.p3.y);
    const double span = yhi - ylo;
    std::vector<double> heights = {ylo + 1e-9, ylo + 1e-6, ylo + 2e-5, yhi - 2e-5,
                                   yhi - 1e-6, yhi - 1e-9, ylo - 1,    yhi + 1};
    for (int k = 1; k < 64; ++k) heights.push_back(ylo + span * k / 64);
    int answered = 0;
    for (double y : heights) {
      for (const double tolerance : {1.0, 1e-2, 0.0}) {
        double x = 0, error = 0, out[3];
        if (!monotoneXAtY(p, y, tolerance, x, error)) continue;
        ++answered;
        ASSERT_EQ(xValuesAtY(p, y, out), 1) << "y " << y;
        EXPECT_LE(std::fabs(out[0] - x), error) << "y " << y;
        if (error > 0) {
          EXPECT_GT(y - ylo, 1e-5);
          EXPECT_GT(yhi - y, 1e-5);
        }
      }
    }
    double x, error;
    EXPECT_EQ(monotoneXAtY(p, (ylo + yhi) / 2, 0, x, error), r.answersInside);
    if (!r.answersInside) {
      EXPECT_EQ(answered, 0);
    }
  }
}

// Pieces whose y is straight in t (or within rounding of it) are answered as
// the general solver answers them, bit for bit: the same x, or no answer where
// it finds no root in [0, 1] or a degenerate one. Straight segments at several
// scales and offsets, nearly horizontal ones whose slope in t sits at the
// solver's threshold, handles moved off the thirds so that the quadratic term
// of y crosses its threshold, and heights at, just inside and past the ends.
TEST(BooleanShortcut, StraightYAnswersAsTheGeneralSolver) {
  std::mt19937 rng(1717);
  std::uniform_real_distribution<double> unit(-1, 1);
  const double threshold = 1.1920928955078125e-9;  // the quadratic solver's
  int answered = 0, declined = 0, nearThreshold = 0;
  for (int i = 0; i < 20000; ++i) {
    const double scale = std::pow(10.0, (i % 7) - 2);  // 1e-2 .. 1e4
    const double offset = (i % 3 == 0) ? 1e5 * unit(rng) : 0;
    const double x0 = offset + scale * unit(rng), y0 = offset + scale * unit(rng);
    double x3 = offset + scale * unit(rng), y3 = offset + scale * unit(rng);
    switch (i % 5) {
      case 0:  // nearly horizontal: a slope in t about the threshold
        y3 = y0 + threshold * (1 + 0.5 * unit(rng)) * (i % 2 ? 1 : -1);
        ++nearThreshold;
        break;
      case 1:  // exactly horizontal
        y3 = y0;
        break;
      default: break;
    }
    const double dy = y3 - y0;
    double y1 = y0 + dy / 3, y2 = y0 + 2 * dy / 3;
    if (i % 4 == 1) {  // the quadratic term of y about its threshold
      y1 += threshold / 6 * (1 + 0.3 * unit(rng)) * (i % 8 == 1 ? 1 : -1);
      ++nearThreshold;
    }
    // x straight along the chord or curved: only y decides the roots.
    const bool curvedX = i % 2 == 0;
    const double x1 = curvedX ? offset + scale * unit(rng) : x0 + (x3 - x0) / 3;
    const double x2 = curvedX ? offset + scale * unit(rng) : x0 + 2 * (x3 - x0) / 3;
    const CubicBezier p(x0, y0, x1, y1, x2, y2, x3, y3);
    const double ya = std::min(y0, y3), yb = std::max(y0, y3);
    const double heights[] = {y0,
                              y3,
                              ya + (yb - ya) * 1e-9,
                              yb - (yb - ya) * 1e-9,
                              ya + (yb - ya) * (0.5 + 0.5 * unit(rng)),
                              ya - scale * 1e-3,
                              yb + scale * 1e-3,
                              std::nextafter(ya, -INFINITY),
                              std::nextafter(yb, INFINITY)};
    for (const double y : heights) {
      double out[3], x = 12345, error = -1;
      const int n = xValuesAtY(p, y, out);
      const bool found = monotoneXAtY(p, y, 1e-2, x, error);
      const double a = -y0 + 3 * y1 - 3 * y2 + y3;
      if (std::fabs(a) >= kTiny) continue;  // not the straight case (rounding of a)
      ASSERT_EQ(found, n == 1) << "piece " << i << " y " << y;
      EXPECT_EQ(error, 0.0);
      if (!found) {
        ++declined;
        continue;
      }
      ++answered;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(out[0]))
          << "piece " << i << " y " << y;
      // And near the point where the chord meets y, where y is straight in t
      // (a check on the oracle).
      if (!curvedX && i % 4 != 1 && std::fabs(dy) > 1e-6 * scale) {
        const long double t = (static_cast<long double>(y) - y0) / dy;
        const long double xe = x0 + t * (static_cast<long double>(x3) - x0);
        EXPECT_NEAR(static_cast<double>(xe), x, 1e-9 * (scale + std::fabs(offset)));
      }
    }
  }
  EXPECT_GT(answered, 20000);
  EXPECT_GT(declined, 20000);
  EXPECT_GT(nearThreshold, 5000);
}

// Both searches of a pair at once answer bit for bit what one search at a time
// answers, for every pairing of pieces that search (the searches stopping
// after different counts of steps, from none to a dozen) with
// pieces monotoneXAtY answers without a search or declines (quadratic and
// straight y, a y nearly quadratic, heights at and past the ends, a NaN).
TEST(BooleanShortcut, PairedXAtYIsTwoSingleSearches) {
  const double nearQuadraticY2 = (3 * 20.0 + 64 - 3e-7) / 3;
  std::vector<CubicBezier> pieces = {
      CubicBezier(0, 0, 0, 35.3, 28.7, 64, 64, 64),
      CubicBezier(0, 0, 40, 0, 50, 30, 52, 64),
      CubicBezier(0, 0, 30, 40, 34, 24, 64, 64.5),
      CubicBezier(-900, 5, 1200, 300, -700, 900, 1000, 1000),
      CubicBezier(0, 0, 10, 20, 30, nearQuadraticY2, 40, 64),
      CubicBezier(0, 0, 10, 10, 20, 20, 30, 30),
      CubicBezier(0, 0, 30, 32, 50, 53, 60, 63),
      CubicBezier(5, 64, 9, 40, -3, 21, 7, 0),  // falling
      CubicBezier(3, 0, 3, 20, 3, 44, 3, 64),  // x stands still
      CubicBezier(1e5, 0, 1e5 + 1e-3, 10, 1e5 - 1e-3, 50, 1e5, 64),
      CubicBezier(0, 0, 1e-9, 21, 2e-9, 43, 0, 64),
      CubicBezier(0, 0, 10, 21, NAN, 43, 0, 64),
      CubicBezier(0, 0, 30, 10, -20, 54, 8, 64),  // y odd about 32: the first guess is the root
  };
  // Pieces that make the search step often: an x that turns sharply.
  for (int k = 0; k < 6; ++k)
    pieces.push_back(CubicBezier(0, 0, 500.0 * (k + 1), 1 + k, -500.0 * (k + 1), 63 - k, 1, 64));
  std::vector<double> heights = {-1, 0, 1e-6, 2e-5, 32, 32 + 1e-7, 64 - 2e-5, 64, 65};
  for (int h = 1; h < 64; ++h) heights.push_back(0.99 * h);
  int searched = 0;
  for (const CubicBezier& p : pieces)
    for (const CubicBezier& q : pieces)
      for (const double y : heights) {
        for (const double tolerance : {1.0, 1e-2, 0.0}) {
          bool single[2], paired[2];
          double xs[2] = {}, es[2] = {}, xp[2], ep[2];
          single[0] = monotoneXAtY(p, y, tolerance, xs[0], es[0]);
          single[1] = monotoneXAtY(q, y, tolerance, xs[1], es[1]);
          monotoneXAtYPair(p, q, y, tolerance, paired, xp, ep);
          for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(paired[k], single[k]) << "y " << y << " piece " << k;
            if (!single[k]) continue;
            ++searched;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(xp[k]), std::bit_cast<std::uint64_t>(xs[k]));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(ep[k]), std::bit_cast<std::uint64_t>(es[k]));
          }
        }
      }
  EXPECT_GT(searched, 10000);
}


// Pieces side by side whose x ranges overlap by at most 1e-6 are ordered by
// memory order where that puts the left one first, without samples: the
// same order as sampling them, for pieces meeting at their lower or upper
// ends or along a vertical line, starting at places apart by rounding,
// overlapping by just under and over 1e-6 and by 3e-5, wide apart and so
// close that no sample tells them apart, both memory orders, overlap
// partners, control points at and past 1e6 from zero, and a not-a-number.
TEST(BooleanShortcut, PiecesSideBySideOrderAsTheirSamples) {
  struct Row {
    const char* name;
    CubicBezier left, right;
  };
  std::vector<Row> rows = {
      {"lower ends meet", CubicBezier(0, 0, -3, 2, -6, 6, -8, 10),
       CubicBezier(0, 0, 2, 3, 5, 7, 9, 11)},
      {"upper ends meet", CubicBezier(-7, 0, -5, 4, -2, 8, 0, 10),
       CubicBezier(6, 1, 4, 5, 1, 9, 0, 10)},
      {"along a vertical line", makeStraightCubic({0, -2}, {0, 12}),
       CubicBezier(0, 0, 0, 4, 3, 8, 5, 10)},
      {"falling and rising", CubicBezier(-4, 10, -2, 7, -1, 3, 0, 0),
       CubicBezier(0, 0, 0.5, 3, 1, 6, 1.5, 10)},
      {"closer than the samples tell", makeStraightCubic({0, 0}, {-1e-7, 10}),
       makeStraightCubic({0, 0}, {1e-7, 10})},
      {"closer than the samples tell, curved", CubicBezier(0, 0, -4e-6, 3, -4e-6, 7, -2e-6, 10),
       CubicBezier(0, 0, 3e-6, 3, 5e-6, 6, 6e-6, 10)},
      {"just apart enough", makeStraightCubic({0, 0}, {-2e-5, 10}),
       makeStraightCubic({0, 0}, {2e-5, 10})},
      {"starts apart by rounding", CubicBezier(1e-13, 0, -3, 2, -6, 6, -8, 10),
       CubicBezier(0, 1e-13, 2, 3, 5, 7, 9, 11)},
      {"overlapping by just under 1e-6", makeStraightCubic({9.9e-7, 0}, {-8, 10}),
       makeStraightCubic({0, 0}, {9, 11})},
      {"overlapping by just under 1e-6, crossing", makeStraightCubic({9.9e-7, 0}, {-1e-7, 10}),
       makeStraightCubic({0, 0}, {1e-7, 10})},
      {"overlapping by 2e-6, crossing", makeStraightCubic({2e-6, 0}, {-1e-7, 10}),
       makeStraightCubic({0, 0}, {1e-7, 10})},
      // Overlapping by 3e-5: the samples tell the right one right.
      {"leaning off by 3e-5", makeStraightCubic({0, 0}, {0, 10}),
       makeStraightCubic({0, 0}, {3e-5, 10})},
  };
  const std::size_t plain = rows.size();
  for (std::size_t k = 0; k < plain; ++k)
    for (const double shift : {1e6 - 10, 1e6 + 10, -1e6 + 20, 3e9}) {
      Row r = rows[k];
      for (CubicBezier* c : {&r.left, &r.right})
        *c = CubicBezier(c->p0.x + shift, c->p0.y, c->p1.x + shift, c->p1.y, c->p2.x + shift,
                         c->p2.y, c->p3.x + shift, c->p3.y);
      rows.push_back(r);
    }
  rows.push_back({"not a number", CubicBezier(0, 0, -3, 2, NAN, 6, -8, 10),
                  CubicBezier(0, 0, 2, 3, 5, 7, 9, 11)});
  int sampledSaysNothing = 0;
  for (const Row& r : rows)
    for (const bool leftFirst : {true, false})
      for (const bool partners : {false, true}) {
        SCOPED_TRACE(std::string(r.name) + (leftFirst ? ", left first" : ", right first") +
                     (partners ? ", partners" : ""));
        BooleanNode a = sweepNodeOf(r.left, leftFirst ? 4 : 9),
                    b = sweepNodeOf(r.right, leftFirst ? 9 : 4);
        if (partners) {
          a.overlapPartners.push_back(&b);
          b.overlapPartners.push_back(&a);
        }
        for (const auto& [p, q] : {std::pair{&a, &b}, std::pair{&b, &a}})
          EXPECT_EQ(sweepOrderLess(*p, *q), sweepOrderLess(*p, *q, true));
        // Where no sample tells, memory order decides even against the sides.
        if (!leftFirst && !sweepOrderLess(a, b, true)) ++sampledSaysNothing;
      }
  EXPECT_GE(sampledSaysNothing, 4);
}

// The sweep's ends come in the order std::sort gives them comparing their y
// and kind, ends that compare equal included, whether the sort compares the
// whole-number keys or the y themselves: lists with many equal y (both zeros
// among them), y at the edges of the keyed range and just past them (tiny,
// subnormal, huge, infinite), short lists and long ones, and a not-a-number
// in a short list.
TEST(BooleanShortcut, SweepEndsComeInTheOrderOfComparingTheirY) {
  struct Plain {
    double y;
    std::uint32_t code;
  };
  const double low = std::ldexp(1.0, -511), high = std::ldexp(1.0, 512);
  const std::vector<double> keyed = {
      0.0, -0.0, low, -low,  std::nextafter(high, 0.0), -std::nextafter(high, 0.0),
      1,   -1,   3.5, 100.25};
  std::vector<double> unkeyed = keyed;
  for (double y : {std::nextafter(low, 0.0), double{DBL_TRUE_MIN}, high, double{INFINITY}})
    unkeyed.insert(unkeyed.end(), {y, -y});
  const std::vector<double> few = {2.0, 0.0, -0.0, 7.0};
  const std::vector<const std::vector<double>*> pools = {&few, &keyed, &unkeyed};
  std::uint32_t seed = 11;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  int sorted = 0;
  for (const std::vector<double>* pool : pools)
    for (std::size_t count : {1, 3, 8, 9, 40, 300, 1500}) {
      SCOPED_TRACE(std::to_string(pool->size()) + " values, " + std::to_string(count) + " nodes");
      std::vector<BooleanNode> nodes(count);
      for (BooleanNode& n : nodes) {
        n.ymin = (*pool)[(next() >> 8) % pool->size()];
        n.ymax = (*pool)[(next() >> 8) % pool->size()];
      }
      if (pool == &few && count == 8) nodes[3].ymax = NAN;
      std::vector<Plain> plain;
      for (std::uint32_t i = 0; i < count; ++i) {
        plain.push_back({nodes[i].ymin, 2 * i});
        plain.push_back({nodes[i].ymax, 2 * i + 1});
      }
      std::sort(plain.begin(), plain.end(), [](const Plain& p, const Plain& q) {
        if (p.y != q.y) return p.y < q.y;
        return (p.code & 1) < (q.code & 1);
      });
      std::vector<SweepEnd> ends;
      sortSweepEnds(nodes, static_cast<int>(count), ends);
      ASSERT_EQ(ends.size(), plain.size());
      for (std::size_t k = 0; k < ends.size(); ++k) {
        ASSERT_EQ(ends[k].code, plain[k].code) << "place " << k;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(sweepEndY(nodes, ends[k])),
                  std::bit_cast<std::uint64_t>(plain[k].y));
      }
      ++sorted;
    }
  EXPECT_EQ(sorted, 21);
}

// The records of the crossing search of one pair after the other: per pair
// the overlap, or the ends of one segment on the other (between paths), the
// near touches after what the overlap test left behind, and the crossings
// (within a path without those at the anchor of neighbours).
std::vector<PathCrossing> pairByPair(const CompoundPath& n, const CompoundPath& e,
                                     const std::vector<SegmentPair>& pairs, bool within,
                                     std::vector<WithinPairOutcome>* outcomes) {
  std::vector<PathCrossing> out;
  auto file = [&](const SegmentPair& p, double ta, double tb, int kind) {
    PathCrossing r;
    r.firstSubpath = p.firstSubpath, r.firstSegment = p.firstSegment;
    r.secondSubpath = p.secondSubpath, r.secondSegment = p.secondSegment;
    r.firstParameter = ta, r.secondParameter = tb, r.kind = kind;
    out.push_back(r);
    return &out.back();
  };
  for (const SegmentPair& p : pairs) {
    const CubicBezier a = n.subpaths[p.firstSubpath].segment(p.firstSegment);
    const CubicBezier b = e.subpaths[p.secondSubpath].segment(p.secondSegment);
    WithinPairOutcome* seen = nullptr;
    if (outcomes)
      seen = &outcomes->emplace_back(
          WithinPairOutcome{p.firstSubpath, p.firstSegment, p.secondSubpath, p.secondSegment});
    if ((within && jointOnlyContact(n, p, a, b)) || segmentsApart(a, b)) continue;
    std::vector<double> l1, l2;
    if (a.findOverlap(b, kBooleanTolerance, l1, l2)) {
      PathCrossing* r = file(p, l1[0], l2[0], kindOverlap);
      r->isOverlap = true, r->firstOtherEnd = l1[1], r->secondOtherEnd = l2[1];
      if (seen)
        *seen = {p.firstSubpath, p.firstSegment, p.secondSubpath, p.secondSegment, 2,
                 {l1[0], l1[1]}, {l2[0], l2[1]}};
      continue;
    }
    if (seen) seen->kind = 1;
    if (!within) {
      auto endOn = [](const CubicBezier& s, const GeomPoint& q, double& t) {
        t = s.closestParameter(q);
        return distanceBetween(s.evaluate(t), q) < kTiny;
      };
      double t = 0;
      if (endOn(a, b.p0, t)) file(p, t, 0, kindEndOnSegment);
      if (endOn(a, b.p3, t)) file(p, t, 1, kindEndOnSegment);
      if (endOn(b, a.p0, t)) file(p, 0, t, kindEndOnSegment);
      if (endOn(b, a.p3, t)) file(p, 1, t, kindEndOnSegment);
    }
    const int nt = findNearTouches(a, b, kBooleanTolerance, l1, l2);
    for (int k = 0; k < nt; ++k) file(p, l1[k], l2[k], kindNearTouch);
    l1.clear();
    l2.clear();
    const int nc = findSegmentCrossings(a, b, l1, l2);
    const int m = static_cast<int>(n.subpaths[p.firstSubpath].segmentCount());
    const bool same = within && p.firstSubpath == p.secondSubpath;
    for (int k = 0; k < nc; ++k) {
      if (same && (p.firstSegment + 1) % m == p.secondSegment && l1[k] == 1 && l2[k] == 0) continue;
      if (same && (p.secondSegment + 1) % m == p.firstSegment && l1[k] == 0 && l2[k] == 1) continue;
      file(p, l1[k], l2[k], kindCrossing);
    }
  }
  return out;
}

bool sameRecords(const std::vector<PathCrossing>& x, const std::vector<PathCrossing>& y) {
  auto key = [](const PathCrossing& r) {
    return std::make_tuple(r.firstOperand, r.firstSubpath, r.firstSegment, r.secondOperand,
                           r.secondSubpath, r.secondSegment, r.kind, r.isOverlap, r.firstParameter,
                           r.secondParameter, r.firstOtherEnd, r.secondOtherEnd);
  };
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (key(x[i]) != key(y[i])) return false;
  return true;
}

// The crossing searches over a list of pairs run one kind of search at a time
// over all of them; what they file must be what searching one pair after the
// other files, record for record and in that order, with the same outcomes.
// The rows hold overlaps, ends on the other segment, near touches, crossings
// and pairs whose overlap test leaves places behind (collinear edges that
// meet end to end), within and between the paths.
TEST(BooleanShortcut, PairSearchesFileWhatOnePairAtATimeFiles) {
  const BezierSubpath wavy = wavyRing();
  const struct Row {
    const char* name;
    CompoundPath a, b;
  } rows[] = {
      {"edge to edge", pathOf({makeRectangleSubpath(0, 0, 10, 10)}),
       pathOf({makeRectangleSubpath(10, 0, 10, 10), makeRectangleSubpath(10, 10, 5, 5)})},
      {"crossing curves", pathOf({wavy}),
       pathOf({transformSubpath(wavy, AffineMatrix{1, 0, 0, 1, 7.5, 3.25})})},
      {"touching rings",
       pathOf({makeCircleSubpath(0, 0, 10), makeRectangleSubpath(20, -5, 10, 10)}),
       pathOf({makeCircleSubpath(20 + 1e-6, 0, 10 - 1e-6), makeRectangleSubpath(-5, 10, 10, 5)})},
  };
  bool kinds[5] = {};
  int leftBehind = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<SegmentPair> pairs;
    candidatePairsBetweenPaths(r.b, r.a, pairs);
    std::vector<PathCrossing> all;
    appendIntersectionsBetweenPaths(r.b, r.a, &pairs, all);
    EXPECT_TRUE(sameRecords(all, pairByPair(r.b, r.a, pairs, false, nullptr)));
    for (const PathCrossing& c : all) kinds[c.kind] = true;
    for (const SegmentPair& p : pairs) {
      std::vector<double> l1, l2;
      const CubicBezier x = r.b.subpaths[p.firstSubpath].segment(p.firstSegment);
      const CubicBezier y = r.a.subpaths[p.secondSubpath].segment(p.secondSegment);
      if (!x.findOverlap(y, kBooleanTolerance, l1, l2) && !l1.empty()) ++leftBehind;
    }
    // Within each path, and within both as one path.
    CompoundPath both = r.a;
    both.subpaths.insert(both.subpaths.end(), r.b.subpaths.begin(), r.b.subpaths.end());
    for (const CompoundPath* path : {&r.a, &r.b, static_cast<const CompoundPath*>(&both)}) {
      candidatePairsWithinPath(*path, pairs = {});
      std::vector<WithinPairOutcome> outcomes, expectedOutcomes;
      all.clear();
      appendSelfIntersectionsOfPath(*path, &pairs, &outcomes, all);
      std::vector<PathCrossing> expected = pairByPair(*path, *path, pairs, true, &expectedOutcomes);
      // The loops of single segments come after the pairs.
      const std::vector<SegmentPair> none;
      appendSelfIntersectionsOfPath(*path, &none, nullptr, expected);
      EXPECT_TRUE(sameRecords(all, expected));
      ASSERT_EQ(outcomes.size(), expectedOutcomes.size());
      for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const WithinPairOutcome &o = outcomes[i], &s = expectedOutcomes[i];
        EXPECT_EQ(std::tie(o.firstSubpath, o.firstSegment, o.secondSubpath, o.secondSegment, o.kind,
                           o.first[0], o.first[1], o.second[0], o.second[1]),
                  std::tie(s.firstSubpath, s.firstSegment, s.secondSubpath, s.secondSegment, s.kind,
                           s.first[0], s.first[1], s.second[0], s.second[1]));
      }
    }
  }
  // The rows reach every kind of record and the places the overlap test
  // leaves behind.
  for (int k = kindCrossing; k <= kindEndOnSegment; ++k) EXPECT_TRUE(kinds[k]) << k;
  EXPECT_GT(leftBehind, 0);
}
// Outcomes that keep the room of an earlier, larger search (in the collector
// and through moves) answer only for the latest search, as a fresh
// collector's do, and nothing once an empty value is moved in.
TEST(BooleanShortcut, WithinOutcomesKeepRoomButNotAnswers) {
  const CompoundPath big = pathOf({wavyRing(), makeCircleSubpath(40, 0, 10)});
  const CompoundPath small = pathOf({makeRectangleSubpath(0, 0, 10, 10)});
  CrossingCollector reused, fresh;
  collectBooleanIntersections(reused, big);
  WithinPairOutcomes held;
  held = std::move(reused.withinOutcomes[0]);
  reused.clear();
  collectBooleanIntersections(reused, small);
  collectBooleanIntersections(fresh, small);
  held = std::move(reused.withinOutcomes[0]);
  auto forAllPairsOfBig = [&](auto&& f) {
    for (int s = 0; s < int(big.subpaths.size()); ++s)
      for (int i = 0; i < int(big.subpaths[s].segmentCount()); ++i)
        for (int t = 0; t < int(big.subpaths.size()); ++t)
          for (int j = 0; j < int(big.subpaths[t].segmentCount()); ++j) f(s, i, t, j);
  };
  int found = 0;
  forAllPairsOfBig([&](int s, int i, int t, int j) {
    const WithinPairOutcome* o = held.find(s, i, t, j);
    const WithinPairOutcome* e = fresh.withinOutcomes[0].find(s, i, t, j);
    ASSERT_EQ(o == nullptr, e == nullptr) << s << " " << i << " " << t << " " << j;
    if (!o) return;
    ++found;
    EXPECT_EQ(std::tie(o->kind, o->first[0], o->first[1], o->second[0], o->second[1]),
              std::tie(e->kind, e->first[0], e->first[1], e->second[0], e->second[1]));
  });
  EXPECT_GT(found, 0);
  held = WithinPairOutcomes();
  forAllPairsOfBig([&](int s, int i, int t, int j) { EXPECT_EQ(held.find(s, i, t, j), nullptr); });
}
// Linking with the segment starts appendBooleanNodes gives finds the same
// nodes as the search by segment: the same neighbours and overlap partners,
// also where a segment too short for a piece has no node (at a crossing and
// at a ring's first segment, one that overlaps another), a segment is cut
// into several pieces and pieces overlap.
TEST(BooleanShortcut, LinkingByStartsFindsTheSearchedNodes) {
  const CubicBezier tiny = makeStraightCubic({0, 0}, {0, 1e-5});
  const CubicBezier right = makeStraightCubic({0, 1e-5}, {10, 1e-5});
  const CubicBezier down = makeStraightCubic({10, 1e-5}, {10, -10});
  const CubicBezier back = makeStraightCubic({10, -10}, {0, 0});
  struct Row {
    const char* name;
    CompoundPath a, b;
  };
  const std::vector<Row> rows = {
      {"crossing curves", pathOf({wavyRing()}),
       pathOf({transformSubpath(wavyRing(), AffineMatrix{1, 0, 0, 1, 7.5, 3.25})})},
      {"short first segment", pathOf({ringOf({tiny, right, down, back})}),
       pathOf({makeRectangleSubpath(5, -5, 10, 10), makeCircleSubpath(0, 0, 2)})},
      {"shared part of an edge",
       pathOf({makeRectangleSubpath(0, 0, 10, 10), makeCircleSubpath(30, 5, 4)}),
       pathOf({makeRectangleSubpath(5, 10, 10, 10)})},
  };
  auto place = [](const BooleanNode* n) { return n ? n->order : std::int64_t{-1}; };
  auto places = [&](const NodeList& l) {
    std::vector<std::int64_t> v;
    for (const BooleanNode* n : l) v.push_back(place(n));
    return v;
  };
  int partners = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CompoundPath a = r.a, b = r.b;
    std::vector<SegmentPair> wa, wb, ab, ba;
    candidatePairsOfTwoPaths(a, b, &wa, &wb, ab, &ba);
    std::vector<BooleanVertex> vertices;
    ASSERT_TRUE(splitBooleanOperands(a, b, vertices, &wa, &wb, &ba));
    const std::vector<BooleanOverlap> overlaps = findBooleanOverlaps(a, b);
    std::vector<BooleanNode> searched, indexed;
    std::vector<int> startsA, startsB;
    const int countA = appendBooleanNodes(a, 0, searched);
    const int countB = appendBooleanNodes(b, 1, searched);
    EXPECT_EQ(appendBooleanNodes(a, 0, indexed, &startsA), countA);
    EXPECT_EQ(appendBooleanNodes(b, 1, indexed, &startsB), countB);
    EXPECT_EQ(startsA.size(), a.segmentCount() + 1);
    EXPECT_EQ(startsB.back(), countA + countB);
    linkBooleanNodes(searched, countA, countB, a, b, vertices, overlaps);
    linkBooleanNodes(indexed, countA, countB, a, b, vertices, overlaps, &startsA, &startsB);
    for (int i = 0; i < countA + countB; ++i) {
      const BooleanNode &x = searched[static_cast<std::size_t>(i)],
                        &y = indexed[static_cast<std::size_t>(i)];
      EXPECT_EQ(places(x.lowNeighbours), places(y.lowNeighbours)) << i;
      EXPECT_EQ(places(x.highNeighbours), places(y.highNeighbours)) << i;
      EXPECT_EQ(places(x.overlapPartners), places(y.overlapPartners)) << i;
      partners += static_cast<int>(x.overlapPartners.size());
    }
  }
  EXPECT_GT(partners, 0);
}

bool keepSmallList(const std::vector<int>& v) { return v.capacity() <= 64; }
using SmallListScratch = ThreadScratch<std::vector<int>, keepSmallList>;

// The value kept per thread serves one user at a time, comes back empty
// with the room it kept, and a value grown too large is given back; a user
// that starts while another holds it works on a value of its own.
TEST(BooleanScratch, KeptValueServesOneUserAtATime) {
  const std::vector<int>* kept = nullptr;
  {
    SmallListScratch outer;
    kept = &outer.value;
    outer.value.assign(10, 1);
    {
      SmallListScratch inner;
      EXPECT_NE(&inner.value, kept);
      EXPECT_TRUE(inner.value.empty());
      inner.value.assign(100, 2);
    }
    EXPECT_EQ(outer.value, std::vector<int>(10, 1));
  }
  {
    SmallListScratch again;
    EXPECT_EQ(&again.value, kept);
    EXPECT_TRUE(again.value.empty());
    EXPECT_GE(again.value.capacity(), 10u);
    again.value.assign(1000, 3);
  }
  SmallListScratch after;
  EXPECT_EQ(&after.value, kept);
  EXPECT_EQ(after.value.capacity(), 0u);
}

}  // namespace
}  // namespace qxgeom
