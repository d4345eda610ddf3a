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
#include "qxgeom/Tolerances.h"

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

}  // namespace
}  // namespace qxgeom
