// The ramp's computations against hand-worked values: gaps and their nearest centre,
// snapping, the ripple of unselected stops, the marquee rules, and the split midpoint
// checked against a brute-force fit of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "tracewise/gradient_foundry/RampEditing.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;
using tracewise::RampGap;

GradientModel stopsAt(std::initializer_list<double> positions) {
  GradientModel g;
  uint64_t order = 0;
  for (double p : positions) {
    GradientStop s;
    s.reset();
    s.rampPoint = s.startRampPoint = p;
    s.orderIndex = order++;
    g.stops.push_back(s);
  }
  return g;
}

TEST(RampEditing, GapCentresAndTheNearestOne) {
  GradientModel g = stopsAt({0, 0, 400, 1000});
  std::vector<RampGap> all, unselected;
  tracewise::rebuildGapLists(g, all, unselected);
  ASSERT_EQ(all.size(), 2u);  // the stacked pair makes no gap
  EXPECT_EQ(all[0].centre, 200);
  EXPECT_EQ(all[1].centre, 700);
  EXPECT_EQ(unselected.size(), 2u);
  // One selected stop leaves the gap over it between its unselected neighbours.
  g.stops[2].selected = true;
  tracewise::rebuildGapLists(g, all, unselected);
  ASSERT_EQ(unselected.size(), 1u);
  EXPECT_EQ(unselected[0].centre, 500);
  // A scattered selection gives no unselected gaps.
  g.stops[0].selected = true;
  tracewise::rebuildGapLists(g, all, unselected);
  EXPECT_TRUE(unselected.empty());

  const std::vector<RampGap> two = {{400, 500, 600}, {500, 540, 580}};
  EXPECT_EQ(tracewise::nearestGapCenter(520, two), 0);
  EXPECT_EQ(tracewise::nearestGapCenter(535, two), 1);
  EXPECT_EQ(tracewise::nearestGapCenter(521, {{400, 500, 600}}), -1);
  EXPECT_EQ(tracewise::nearestGapCenter(500, {}), -1);
}

TEST(RampEditing, Snapping) {
  // Worked by hand: the nearest multiple, a stop limited to 0..1000, a midpoint stepped
  // back inside 130..870.
  struct Case {
    double in, increment, stop, mid;
  };
  const Case cases[] = {
      {995, 30, 990, 960},  {1010, 30, 1000, 990}, {120, 100, 100, 200},
      {900, 100, 900, 800}, {504, 10, 500, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(tracewise::snapStopLocation(c.in, true, c.increment), c.stop);
    EXPECT_EQ(tracewise::snapMidpointLocation(c.in, true, c.increment), c.mid);
  }
  EXPECT_EQ(tracewise::snapStopLocation(503, false, 10), 503);
  EXPECT_EQ(tracewise::snapMidpointLocation(503, false, 10), 503);
}

TEST(RampEditing, RippleKeepsUnselectedStopsInProportion) {
  GradientModel before = stopsAt({0, 250, 500, 750, 1000});
  GradientModel g = before;
  g.stops[2].selected = true;
  g.stops[2].rampPoint = 600;
  tracewise::rippleUnselectedStops(g, before);
  EXPECT_EQ(g.stops[0].rampPoint, 0);
  EXPECT_EQ(g.stops[1].rampPoint, 300);
  EXPECT_EQ(g.stops[3].rampPoint, 800);
  EXPECT_EQ(g.stops[4].rampPoint, 1000);

  // Two selected stops that started stacked: the stop between them in the list stays with
  // the one before instead of dividing by a zero span.
  before = stopsAt({0, 400, 400, 400, 1000});
  g = before;
  g.stops[1].selected = g.stops[3].selected = true;
  g.stops[1].rampPoint = 300;
  g.stops[3].rampPoint = 600;
  tracewise::rippleUnselectedStops(g, before);
  EXPECT_EQ(g.stops[2].rampPoint, 300);
  EXPECT_TRUE(std::isfinite(g.stops[2].rampPoint));
}

TEST(RampEditing, MarqueeSelectsStopsOrMidpoints) {
  EXPECT_EQ(tracewise::normalizeMarquee({30, 40}, {10, 5}).left, 10);
  EXPECT_EQ(tracewise::normalizeMarquee({30, 40}, {10, 5}).bottom, 40);
  // Stops at pixels 0, 250, 500; midpoints at pixels 125 and 375.
  GradientModel g = stopsAt({0, 500, 1000});
  tracewise::MarqueeCounts counts;
  // Over the stop markers' band round pixel 250: the middle stop.
  EXPECT_TRUE(tracewise::marqueeSelect(g, {240, 25, 260, 30}, false, counts));
  EXPECT_TRUE(g.stops[1].selected);
  EXPECT_EQ(counts.stops, 1);
  // Over the first midpoint only: it is selected, the stops cleared.
  EXPECT_TRUE(tracewise::marqueeSelect(g, {120, -8, 130, -2}, false, counts));
  EXPECT_FALSE(g.stops[1].selected);
  EXPECT_TRUE(g.stops[0].midPointSelected);
  EXPECT_FALSE(g.stops[1].midPointSelected);
  EXPECT_EQ(counts.midPoints, 1);
  // Shift over two stops of which one was selected when the marquee began inverts both.
  g = stopsAt({0, 500, 1000});
  g.stops[0].selected = g.stops[0].wasSelected = true;
  counts = {};
  EXPECT_TRUE(tracewise::marqueeSelect(g, {-5, 25, 260, 30}, true, counts));
  EXPECT_FALSE(g.stops[0].selected);
  EXPECT_TRUE(g.stops[1].selected);
  EXPECT_FALSE(g.stops[2].selected);
  // An empty Shift-marquee puts the selection back as it began.
  EXPECT_TRUE(tracewise::marqueeSelect(g, {600, 25, 610, 30}, true, counts));
  EXPECT_TRUE(g.stops[0].selected);
  EXPECT_FALSE(g.stops[1].selected);
}

// The same fit by exhaustive evaluation of the thousandths in 0.5..m, written apart.
double bruteFit(double m, double b) {
  const double e = std::log(0.5) / std::log(m), f = std::pow(b, e);
  double best = 0.5, bestScore = 1e300;
  for (int k = 0; 0.5 + k / 1000.0 < m - 1e-12; ++k) {
    const double c = 0.5 + k / 1000.0;
    double score = 0;
    for (int i = 11; i < 40; ++i) {
      const double x = b + i * (1 - b) / 40;
      const double y = f + (1 - f) * std::pow((x - b) / (1 - b), std::log(0.5) / std::log(c));
      score += (std::pow(x, e) - y) * (std::pow(x, e) - y);
    }
    if (score < bestScore) bestScore = score, best = c;
  }
  return best;
}

TEST(RampEditing, SplitMidpointFollowsTheUndividedCurve) {
  for (double b : {0.0, 0.3, 0.8}) EXPECT_EQ(tracewise::fitSplitMidpoint(0.5, b), 0.5);
  EXPECT_EQ(tracewise::fitSplitMidpoint(0.2, 0.4), 0.5);
  for (double m : {0.6, 0.75, 0.87})
    for (double b : {0.1, 0.5, 0.7}) {
      SCOPED_TRACE(m * 1000 + b);
      const double r = tracewise::fitSplitMidpoint(m, b);
      EXPECT_GE(r, 0.5);
      EXPECT_LT(r, m);
      EXPECT_NEAR(r, bruteFit(m, b), 1.5e-3);
    }
  // Split at the start, the right-hand part is the whole interval: its own midpoint, to
  // the candidates' step.
  EXPECT_NEAR(tracewise::fitSplitMidpoint(0.7, 0.0), 0.7, 1.5e-3);
}

}  // namespace
