// The searches of a joint's ends that the tangent line test leaves out: its
// answer must be the one it gives with every search run, on cusps and sharp
// turns whose sides come back across each other just beyond the joint.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "CrossingTable_p.h"
#include "qxgeom/PathIntersection.h"
#include "qxgeom/SegmentIntersection.h"
#include "qxgeom/Subpath.h"
#include "qxgeom/Tolerances.h"
#include "TestPaths.h"

namespace qxgeom {
namespace {

// The crossings and near touches of a pair that lie outside the joint
// filter's margins (a ending where b starts).
int placesOffTheJoint(const CubicBezier& a, const CubicBezier& b) {
  std::vector<double> l1, l2;
  int off = 0;
  auto count = [&](int n) {
    for (int k = 0; k < n; ++k) off += !(l1[k] >= 1 - kJointMargin && l2[k] <= kJointMargin);
  };
  count(findNearTouches(a, b, kBooleanTolerance, l1, l2));
  l1.clear();
  l2.clear();
  count(findSegmentCrossings(a, b, l1, l2));
  return off;
}

TEST(BooleanJointEnds, LeftOutSearchesGiveTheFullAnswer) {
  // Out from (0, 0) to the joint at (0, 300), arriving straight down the
  // line x = 0 from below (handle h1 below it), and back down past a's
  // start: b leaves tilted by `tilt` off that line (handle h2 below), so
  // that for small tilts it comes back across a a little way past the
  // joint. Both bow out by w and v, to either side.
  auto shape = [](double w, double v, double h1, double h2, double tilt, double turn, double scale,
                  GeomPoint at) {
    const double c = std::cos(turn), sn = std::sin(turn);
    auto p = [&](double x, double y) {
      return GeomPoint{at.x + scale * (c * x - sn * y), at.y + scale * (sn * x + c * y)};
    };
    return std::pair{CubicBezier(p(0, 0), p(w, 0), p(0, 300 - h1), p(0, 300)),
                     CubicBezier(p(0, 300), p(tilt, 300 - h2), p(-v, 0), p(-v / 2, -50))};
  };
  std::mt19937 rng(9151);
  std::uniform_real_distribution<double> unit(-1, 1);
  int yes = 0, no = 0, noWithPlacesOff = 0;
  for (int k = 0; k < 6000; ++k) {
    SCOPED_TRACE(k);
    // Mostly towards a's side, so that b comes back across it.
    const double tilt = std::pow(10.0, -5 + 5 * std::fabs(unit(rng))) * (unit(rng) + 0.7);
    const auto [a, b] = shape(
        200 * unit(rng), 200 * unit(rng), 150 + 140 * unit(rng), 150 + 140 * unit(rng), tilt,
        3 * unit(rng), std::pow(10.0, 2 * unit(rng)), GeomPoint{3e3 * unit(rng), 3e3 * unit(rng)});
    const double gap = jointSearchGap(a, b);
    const bool full = tangentLineMeetsOnlyNearJointInFull(a, b, gap);
    EXPECT_EQ(tangentLineMeetsOnlyNearJoint(a, b, gap), full);
    // The halves at a joint, as the test of a ring of two asks them.
    const CubicBezier a2 = a.subSegment(0.5, 1), b1 = b.subSegment(0, 0.5);
    if (a2.p3 == b1.p0)
      EXPECT_EQ(tangentLineMeetsOnlyNearJoint(a2, b1, gap),
                tangentLineMeetsOnlyNearJointInFull(a2, b1, gap));
    if (full) {
      ++yes;
      continue;
    }
    ++no;
    noWithPlacesOff += placesOffTheJoint(a, b) > 0;
  }
  // Both answers are well represented, and many of the no's have places the
  // filter keeps just beyond the joint.
  EXPECT_GT(yes, 400);
  EXPECT_GT(no, 400);
  EXPECT_GT(noWithPlacesOff, 200);
}

// The joint test of consecutive segments of a ring at the opening where its
// answer turns, for pairs whose largest coordinate lies on either side of
// the size past which the gap grows with the pair's sides: asked through the
// ring, it answers as the test in full with the pair's own gap.
TEST(BooleanJointEnds, RingJointTestUsesThePairsGap) {
  int yes = 0, no = 0;
  // A way out along x and a return opening to h above it, `length` long,
  // ending at x0 (the largest coordinate about |x0| + length).
  for (const double length : {300.0, 700.0, 1200.0, 2500.0}) {
    for (const double x0 : {-1.0, -400.0, -499.0, -501.0, -700.0, -2e3}) {
      SCOPED_TRACE(length);
      SCOPED_TRACE(x0);
      auto pair = [&](double h) {
        const CubicBezier a({x0 - length, 0}, {x0 - 0.7 * length, 0}, {x0 - 0.3 * length, 0},
                            {x0, 0});
        const CubicBezier b({x0, 0}, {x0 - 0.3 * length, h + 0.1 * length},
                            {x0 - 0.7 * length, h + 0.1 * length}, {x0 - length, h});
        return std::pair{a, b};
      };
      auto full = [&](double h) {
        const auto [a, b] = pair(h);
        return meetOnlyAtJointInFull(a, b, jointSearchGap(a, b));
      };
      // The opening where the answer turns, by halving.
      double lo = -0.1 * length, hi = 0.1 * length;
      if (full(lo) || !full(hi)) continue;
      for (int i = 0; i < 200 && std::nextafter(lo, hi) < hi; ++i) {
        const double mid = lo + (hi - lo) / 2;
        (full(mid) ? hi : lo) = mid;
      }
      double h = lo;
      for (int k = 0; k < 4; ++k) h = std::nextafter(h, -INFINITY);
      for (int k = 0; k < 8; ++k, h = std::nextafter(h, INFINITY)) {
        const auto [a, b] = pair(h);
        const CompoundPath path = ringOfThree(a, b);
        ASSERT_EQ(path.subpaths[0].segment(0).p3, b.p0);
        const bool expected = full(h);
        EXPECT_EQ(jointOnlyContact(path, SegmentPair{0, 0, 0, 0, 0, 1}, a, b), expected);
        EXPECT_EQ(jointOnlyContact(path, SegmentPair{0, 0, 1, 0, 0, 0}, b, a), expected);
        (expected ? yes : no) += 1;
      }
    }
  }
  EXPECT_GT(yes, 40);
  EXPECT_GT(no, 40);
}

}  // namespace
}  // namespace qxgeom
