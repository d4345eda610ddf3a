// Duotone's tone-curve tables: the preset curves by their closed forms, any curve against
// GSL's natural cubic spline, and the curves files leave without ends or points.
#include <gsl/gsl_interp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tintwell/adjusters/DuotoneCurve.h"

namespace {

using tintwell::DuotoneCurve;

TEST(DuotoneCurve, PresetCurves) {
  const DuotoneCurve inverted{1000, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0};
  const DuotoneCurve full{1000, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1000};
  const auto t = tintwell::duotoneCurveTable(tintwell::neutralDuotoneCurve(), 255);
  const auto i = tintwell::duotoneCurveTable(inverted, 255);
  const auto f = tintwell::duotoneCurveTable(full, 255);
  ASSERT_EQ(t.size(), 256u);
  for (int j = 0; j < 256; ++j) {
    EXPECT_EQ(t[j], j);
    EXPECT_EQ(i[j], 255 - j);
    EXPECT_EQ(f[j], 255);
  }
}

TEST(DuotoneCurve, AgreesWithAnIndependentNaturalSpline) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> amount(0, 1000), coin(0, 2);
  gsl_interp_accel* acc = gsl_interp_accel_alloc();
  for (int set = 0; set < 200; ++set) {
    DuotoneCurve c{};
    std::vector<double> x, y;
    for (size_t k = 0; k < c.size(); ++k) {
      const bool end = k == 0 || k + 1 == c.size();
      c[k] = static_cast<int16_t>(end || coin(random) == 0 ? amount(random) : -1);
      if (c[k] >= 0) {
        x.push_back(tintwell::kDuotoneCurvePositions[k] / 100.0);
        y.push_back(c[k] / 1000.0);
      }
    }
    const auto table = tintwell::duotoneCurveTable(c, 255);
    if (x.size() < 3) continue;  // GSL's natural spline needs three
    gsl_interp* s = gsl_interp_alloc(gsl_interp_cspline, x.size());
    gsl_interp_init(s, x.data(), y.data(), x.size());
    gsl_interp_accel_reset(acc);
    for (int j = 0; j <= 255; ++j) {
      const double want =
          std::clamp(gsl_interp_eval(s, x.data(), y.data(), j / 255.0, acc) * 255, 0.0, 255.0);
      EXPECT_NEAR(table[j], want, 1.0) << set << " " << j;
    }
    gsl_interp_free(s);
  }
  gsl_interp_accel_free(acc);
}

TEST(DuotoneCurve, CurvesWithoutEndsOrPoints) {
  // No point at all: 0 everywhere; only a middle point: that value everywhere.
  const DuotoneCurve none{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  for (int v : tintwell::duotoneCurveTable(none, 255)) EXPECT_EQ(v, 0);
  DuotoneCurve middle = none;
  middle[6] = 400;
  for (int v : tintwell::duotoneCurveTable(middle, 100)) EXPECT_EQ(v, 40);
  // The end left undefined takes the last value: through 50 % the curve reaches full ink
  // and stays there.
  DuotoneCurve half = none;
  half[0] = 0;
  half[6] = 1000;
  const auto t = tintwell::duotoneCurveTable(half, 100);
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[50], 100);
  EXPECT_EQ(t[100], 100);
  // Two points: a straight line (0 to 50 %).
  DuotoneCurve line = none;
  line[0] = 0;
  line[12] = 500;
  const auto l = tintwell::duotoneCurveTable(line, 100);
  for (int j = 0; j <= 100; ++j) EXPECT_NEAR(l[j], j * 0.5, 0.5 + 1e-9) << j;
}

}  // namespace
