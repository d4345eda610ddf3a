// The curve maps of Curves against an independent natural cubic spline (GSL), and their
// edge cases worked out by hand.
#include <gtest/gtest.h>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_spline.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tintwell/adjusters/CurveMap.h"

namespace {

using tintwell::CurveMap;
using tintwell::CurveRecord;

CurveRecord curveOf(const std::vector<std::array<int16_t, 2>>& points) {
  CurveRecord c;
  c.count = static_cast<int16_t>(points.size());
  for (size_t i = 0; i < points.size() && i < 16; ++i) c.points[i] = points[i];
  return c;
}

CurveMap mapOf(const CurveRecord& c, bool linear = false) {
  CurveMap m{};
  tintwell::buildCurveMap(c, m, linear);
  return m;
}

TEST(CurveMap, SplineFollowsGslsNaturalSplineWithinOneLevel) {
  std::mt19937 random(20261229);
  gsl_set_error_handler_off();
  for (int round = 0; round < 300; ++round) {
    // 3 to 16 points, inputs at least 4 apart, outputs anywhere.
    const int n = 3 + static_cast<int>(random() % 14);
    std::vector<int> inputs;
    int at = static_cast<int>(random() % 40);
    for (int p = 0; p < n && at <= 255; ++p) {
      inputs.push_back(at);
      at += 4 + static_cast<int>(random() % 30);
    }
    if (inputs.size() < 3) continue;
    std::vector<std::array<int16_t, 2>> points;
    std::vector<double> xs, ys;
    for (int x : inputs) {
      const int y = static_cast<int>(random() % 256);
      points.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
      xs.push_back(x / 255.0);
      ys.push_back(y / 255.0);
    }
    const CurveMap map = mapOf(curveOf(points));
    gsl_interp* spline = gsl_interp_alloc(gsl_interp_cspline, xs.size());
    ASSERT_EQ(gsl_interp_init(spline, xs.data(), ys.data(), xs.size()), GSL_SUCCESS);
    gsl_interp_accel* accel = gsl_interp_accel_alloc();
    for (int i = inputs.front(); i <= inputs.back(); ++i) {
      const double v = gsl_interp_eval(spline, xs.data(), ys.data(), i / 255.0, accel);
      const double want = std::clamp(std::floor(v * 255 + 0.5), 0.0, 255.0);
      ASSERT_LE(std::fabs(map[i] - want), 1.0) << "round " << round << ", entry " << i;
    }
    // Outside the points: the end points' outputs.
    for (int i = 0; i < inputs.front(); ++i) ASSERT_EQ(map[i], points.front()[1]);
    for (int i = inputs.back(); i < 256; ++i) ASSERT_EQ(map[i], points.back()[1]);
    gsl_interp_accel_free(accel);
    gsl_interp_free(spline);
  }
}

TEST(CurveMap, EdgeCasesByHand) {
  // Two points: the straight line from 40 to 200, for the spline as for segments (and no
  // system to solve).
  for (bool linear : {false, true}) {
    const CurveMap m = mapOf(curveOf({{0, 40}, {255, 200}}), linear);
    for (int i = 0; i < 256; ++i)
      ASSERT_EQ(m[i], static_cast<int>(40 + 160.0 * i / 255 + 0.5)) << i;
  }
  // A first point at 30 gives its output to the entries before it; a last at 200 to the
  // entries after it.
  const CurveMap ends = mapOf(curveOf({{30, 70}, {128, 100}, {200, 220}}));
  for (int i = 0; i < 30; ++i) EXPECT_EQ(ends[i], 70);
  for (int i = 200; i < 256; ++i) EXPECT_EQ(ends[i], 220);
  EXPECT_EQ(ends[128], 100);
  // An inner (0, 0) is a deleted point, also when it is stored last.
  EXPECT_EQ(mapOf(curveOf({{0, 0}, {128, 200}, {0, 0}, {255, 255}})),
            mapOf(curveOf({{0, 0}, {128, 200}, {255, 255}})));
  EXPECT_EQ(mapOf(curveOf({{0, 0}, {128, 200}, {255, 255}, {0, 0}})),
            mapOf(curveOf({{0, 0}, {128, 200}, {255, 255}})));
  // Straight segments through three points.
  const CurveMap bent = mapOf(curveOf({{0, 0}, {100, 200}, {255, 255}}), true);
  EXPECT_EQ(bent[50], 100);
  EXPECT_EQ(bent[100], 200);
  EXPECT_EQ(bent[255], 255);
  // The identity curve gives the identity map.
  EXPECT_TRUE(tintwell::isIdentityMap(mapOf(CurveRecord::identity())));
}

TEST(CurveMap, MapsBackToPointsAndSampledBetweenEntries) {
  EXPECT_EQ(tintwell::curveFromMap(tintwell::identityMap()), CurveRecord::identity());
  CurveMap drawn{};
  for (int i = 0; i < 256; ++i) drawn[i] = static_cast<uint8_t>(255 - i / 2);
  const CurveRecord nine = tintwell::curveFromMap(drawn);
  ASSERT_EQ(nine.count, 9);
  for (int p = 0; p < 8; ++p) {
    EXPECT_EQ(nine.points[p][0], 32 * p);
    EXPECT_EQ(nine.points[p][1], drawn[32 * p]);
  }
  EXPECT_EQ(nine.points[8][0], 255);
  EXPECT_EQ(nine.points[8][1], drawn[255]);

  const CurveMap id = tintwell::identityMap();
  EXPECT_DOUBLE_EQ(tintwell::sampleMap(id, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(tintwell::sampleMap(id, -1), 0);
  EXPECT_DOUBLE_EQ(tintwell::sampleMap(id, 2), 1);
  // Between entries 10 (value 245) and 11 (250): a quarter of the way.
  CurveMap steps{};
  steps[10] = 245;
  steps[11] = 250;
  EXPECT_NEAR(tintwell::sampleMap(steps, 10.25 / 255), 246.25 / 255, 1e-12);
}

}  // namespace
