// Levels' knobs and histogram scale: the gamma knob's level and its inverse, the knob a
// press picks, and the full height of a histogram with one extreme peak.
#include <gtest/gtest.h>

#include <cmath>

#include "tintwell/adjusters/Levels.h"

namespace {

using tintwell::LevelsRecord;
namespace li = tintwell::levelsitem;

TEST(LevelsKnobs, GammaKnobAndItsInverse) {
  const LevelsRecord r{0, 200, 0, 255, 100};
  EXPECT_EQ(tintwell::gammaKnobLevel(r), 100);
  int shown = 0;
  struct Case {
    int level, gamma, shownAt;
  };
  // t = level / 200, gamma = log t / log 0.5, times 100 and truncated.
  for (const Case& c :
       {Case{100, 100, 100}, Case{50, 200, 50}, Case{150, 41, 150}, Case{200, 10, 200},
        Case{230, 10, 200}, Case{0, 999, 0}, Case{199, 10, 199}, Case{1, 764, 1}}) {
    EXPECT_EQ(tintwell::gammaFromKnob(r, c.level, shown), c.gamma) << c.level;
    EXPECT_EQ(shown, c.shownAt) << c.level;
    if (c.gamma > 10 && c.gamma < 999)
      EXPECT_NEAR(std::pow(0.5, c.gamma / 100.0) * 200, c.level, 1.0) << c.level;
  }
  EXPECT_EQ(tintwell::gammaKnobLevel(LevelsRecord{20, 220, 0, 255, 200}), 70);
}

TEST(LevelsKnobs, PressesPickKnobsOnlyInTheKnobRows) {
  const LevelsRecord r{10, 200, 30, 30, 100};
  const int gamma = tintwell::gammaKnobLevel(r);  // 105
  // The input strip is 9 high: rows 1..8 pick, row 0 does nothing.
  EXPECT_EQ(tintwell::pickInputKnob(r, gamma, 100, 0, 9), -1);
  EXPECT_EQ(tintwell::pickInputKnob(r, gamma, 100, 1, 9), li::kGamma);
  EXPECT_EQ(tintwell::pickInputKnob(r, gamma, 20, 4, 9), li::kInputFloor);
  EXPECT_EQ(tintwell::pickInputKnob(r, gamma, 180, 4, 9), li::kInputCeiling);
  // Equal distances keep the white point.
  EXPECT_EQ(tintwell::pickInputKnob(LevelsRecord{0, 200, 0, 255, 100}, 100, 150, 4, 9),
            li::kInputCeiling);
  // The output strip is 21 high: only below row 13; knobs on one level give the white one.
  EXPECT_EQ(tintwell::pickOutputKnob(r, 30, 13, 21), -1);
  EXPECT_EQ(tintwell::pickOutputKnob(r, 30, 14, 21), li::kOutputCeiling);
  EXPECT_EQ(tintwell::pickOutputKnob(LevelsRecord{0, 255, 40, 200, 100}, 60, 18, 21),
            li::kOutputFloor);
}

TEST(LevelsKnobs, HistogramHeightIgnoresOneExtremePeak) {
  std::array<double, 256> bins{};
  EXPECT_EQ(tintwell::histogramFullHeight(bins), 0);
  // 200 bins of 10 and one of 100000: every small bin is under 1 % of the total, so
  // 95 % of the non-empty bins lie in bucket 0 and the full height is 1 % of the total.
  for (int j = 0; j < 200; ++j) bins[static_cast<size_t>(j)] = 10;
  bins[255] = 100000;
  EXPECT_DOUBLE_EQ(tintwell::histogramFullHeight(bins), (200 * 10 + 100000) / 100.0);
  // An even histogram stands at its largest bin.
  std::array<double, 256> even{};
  even.fill(5);
  EXPECT_DOUBLE_EQ(tintwell::histogramFullHeight(even), 5);
}

}  // namespace
