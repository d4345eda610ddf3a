// The gradient model's sampling and reversal: the eased midpoint against its defining
// property (the colour halfway falls on the midpoint) and the stated figure, the stacked
// stops at the ends, and a reversed gradient read at t equal to the original read at 1 - t.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "tracewise/gradients/GradientModel.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;

// Builds a model from literal triples, so a case fits on one line. Stops are appended as given,
// neither sorted nor checked, so each caller must list them in ramp order.
GradientModel model(const std::vector<std::array<double, 3>>& stops) {  // ramp, mid, opacity
  GradientModel m;
  for (const auto& [ramp, mid, opacity] : stops) {
    GradientStop s;
    s.rampPoint = ramp;
    s.midPoint = mid;
    s.opacity = opacity;
    // The first colour channel carries the opacity scaled to 16 bits and truncated (0.6 gives
    // 39321), so colour sampling can be tested with the same numbers as opacity.
    s.displayColor[0] = static_cast<uint16_t>(opacity * 65535);
    m.stops.push_back(s);
  }
  return m;
}

TEST(GradientModel, OpacityAlongTheRamp) {
  struct Case {
    const char* name;
    GradientModel m;
    double t, opacity, tolerance;
  };
  // The first figure follows a power curve: 0.5 raised to ln 0.5 / ln 0.7, about 1.943, is 0.2600,
  // where two straight pieces meeting at the midpoint would give 0.357. A tolerance of 0 demands
  // the stop's own opacity, with no interpolation residue.
  const Case cases[] = {
      {"midpoint 700 halfway", model({{0, 700, 0}, {1000, 500, 1}}), 0.5, 0.2600, 5e-4},
      {"midpoint 700 at 0.7", model({{0, 700, 0}, {1000, 500, 1}}), 0.7, 0.5, 1e-15},
      {"midpoint 300 at 0.3", model({{0, 300, 0}, {1000, 500, 1}}), 0.3, 0.5, 1e-15},
      {"on a middle stop", model({{0, 500, 0}, {500, 500, 0.7}, {1000, 500, 1}}), 0.5, 0.7, 0},
      {"stack at the start, inner wins", model({{0, 500, 0.2}, {0, 500, 0.4}, {1000, 500, 1}}), 0,
       0.4, 0},
      {"before the start", model({{0, 500, 0.2}, {0, 500, 0.4}, {1000, 500, 1}}), -0.1, 0.4, 0},
      {"stack at the end, inner wins", model({{0, 500, 0}, {1000, 500, 0.6}, {1000, 500, 0.8}}), 1,
       0.6, 0},
      {"past the end", model({{0, 500, 0}, {1000, 500, 0.6}, {1000, 500, 0.8}}), 1.2, 0.6, 0},
      {"last stop short of the end", model({{0, 500, 0}, {800, 500, 0.3}}), 1, 0.3, 0},
      {"first stop after the start", model({{200, 500, 0.9}, {800, 500, 0.3}}), 0, 0.9, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_NEAR(k.m.opacityAt(k.t), k.opacity, k.tolerance);
  }
}

TEST(GradientModel, AReversedGradientReadsAsTheMirrorImage) {
  // All four midpoints differ, so one carried to the wrong stop shows up.
  GradientModel m = model({{0, 400, 0.1}, {300, 700, 0.9}, {650, 220, 0.3}, {1000, 123, 0.6}});
  GradientModel r = m;
  r.reverse();
  ASSERT_EQ(r.stops.size(), 4u);
  EXPECT_EQ(r.stops[0].rampPoint, 0);
  EXPECT_EQ(r.stops[0].opacity, 0.6);
  // A midpoint shapes the interval after its stop. Reversed, the interval from 650 to 1000 becomes
  // the one from 0 to 350, so its midpoint 220 moves to the new first stop and is measured from
  // the other end, 780.
  EXPECT_EQ(r.stops[0].midPoint, 1000 - 220);
  EXPECT_EQ(r.stops[1].midPoint, 1000 - 700);
  EXPECT_EQ(r.stops[2].midPoint, 1000 - 400);
  EXPECT_EQ(r.stops[3].midPoint, 123);  // the former last stop's
  for (int i = 0; i <= 200; ++i) {
    const double t = i / 200.0;
    SCOPED_TRACE(t);
    EXPECT_NEAR(r.opacityAt(t), m.opacityAt(1 - t), 1e-12);
    uint16_t a[3], b[3];
    r.displayColorAt(t, a);
    m.displayColorAt(1 - t, b);
    EXPECT_LE(std::abs(a[0] - b[0]), 1);  // each truncated once
  }
  // Reversing twice has to restore the model. The positions survive exactly because 1000 - (1000 -
  // x) loses nothing for these whole numbers.
  r.reverse();
  EXPECT_TRUE(r.equals(m));
}

TEST(GradientModel, MarkedStopsGoAndTransparencyIsExact) {
  GradientModel m = model({{0, 500, 1}, {500, 500, 1}, {1000, 500, 1}});
  EXPECT_FALSE(m.hasTransparentStop());
  // Just below 1 must already count as transparent; a check that rounded to a percentage or to 8
  // bits would miss it.
  m.stops[1].opacity = 0.9999999;
  EXPECT_TRUE(m.hasTransparentStop());
  m.stops[1].deleteMark = true;
  m.removeMarkedStops();
  ASSERT_EQ(m.stops.size(), 2u);
  // The former third stop closes up to index 1 with its position unchanged.
  EXPECT_EQ(m.stops[1].rampPoint, 1000);
}

}  // namespace

namespace {

// The selection queries on five stops (selected as the mask says), and their answers with
// fewer than two selected stops, where "share" and "adjacent" part ways.
TEST(GradientSelection, QueriesOverTheSelectedStops) {
  struct Case {
    std::vector<bool> selected;
    bool shareKind, sharePoint, adjacent;
    int before, after;  // around stop 2
  };
  // With none or one selected, the share queries hold trivially while adjacency needs at least
  // two. Neighbours are the nearest selected stops on either side, not counting stop 2 itself: the
  // last case gives 3, not 4, and -1 stands for no such stop.
  const Case cases[] = {
      {{false, false, false, false, false}, true, true, false, -1, -1},
      {{false, true, false, false, false}, true, true, false, 1, -1},
      {{false, true, true, false, false}, true, false, true, 1, -1},
      {{true, false, false, false, true}, false, false, false, 0, 4},
      {{false, false, true, true, true}, false, false, true, -1, 3},
  };
  for (const Case& k : cases) {
    GradientModel m =
        model({{0, 500, 1}, {250, 500, 1}, {500, 500, 1}, {750, 500, 1}, {1000, 500, 1}});
    for (size_t i = 0; i < 5; ++i) {
      m.stops[i].selected = k.selected[i];
      // Only the last stop has another colour kind, so the kind is shared unless stop 4 is
      // selected together with another.
      m.stops[i].color.kind = i == 4 ? colorkind::kThree : colorkind::kFour;
    }
    EXPECT_EQ(m.selectedStopsShareColorKind(), k.shareKind);
    EXPECT_EQ(m.selectedStopsShareRampPoint(), k.sharePoint);
    EXPECT_EQ(m.selectedStopsAreAdjacent(), k.adjacent);
    // Starting from 0, a valid index, proves that the call itself writes -1 when there is no
    // neighbour.
    int before = 0, after = 0;
    m.selectedNeighbours(2, before, after);
    EXPECT_EQ(before, k.before);
    EXPECT_EQ(after, k.after);
  }
}

TEST(GradientSelection, SettingTheSelectedValues) {
  GradientModel m = model({{0, 500, 1}, {500, 500, 1}, {1000, 500, 1}});
  EXPECT_FALSE(m.setSelectedOpacity(0.5)) << "none selected";
  EXPECT_FALSE(m.setSelectedPosition(300)) << "nothing selected";
  // With only a midpoint selected, the position applies to it and 2000 is held to the upper limit,
  // 870.
  m.stops[2].midPointSelected = true;
  EXPECT_TRUE(m.setSelectedPosition(2000));
  EXPECT_EQ(m.stops[2].midPoint, 870);
  m.stops[1].selected = true;
  // The midpoint of stop 2 is still selected here, yet only the selected stop moves, with -10 held
  // to 0.
  EXPECT_TRUE(m.setSelectedPosition(-10));
  EXPECT_EQ(m.stops[1].rampPoint, 0);
  EXPECT_EQ(m.stops[2].midPoint, 870) << "stops before midpoints";
  EXPECT_TRUE(m.setSelectedOpacity(-3));
  EXPECT_EQ(m.stops[1].opacity, 0);
  EXPECT_FALSE(m.setSelectedOpacity(0)) << "unchanged";
  // The result tells whether anything changed, so the second call, with nothing left to clear,
  // returns false.
  EXPECT_TRUE(m.clearStopSelection());
  EXPECT_FALSE(m.clearStopSelection());
  m.selectAllStops();
  EXPECT_EQ(m.countSelectedStops(false), 3u);
  EXPECT_EQ(m.countSelectedStops(true), 0u);
}

}  // namespace

namespace {

// The sampler against the model's own scan: random sorted models with repeated and stacked
// positions (ends included), and a model out of order as a drag leaves it.
TEST(RampSampler, AnswersAsTheModelDoes) {
  // The fixed seed makes every run draw the same models, so a reported round and t can be
  // reproduced.
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    tracewise::GradientModel m;
    const int n = 2 + static_cast<int>(random() % 60);
    for (int i = 0; i < n; ++i) {
      tracewise::GradientStop s;
      s.reset();
      const unsigned pick = random() % 10;
      // A tenth of the draws go to each end and the rest to 41 places 25 apart, so models of up to
      // 61 stops often share positions.
      s.rampPoint = pick == 0 ? 0 : pick == 1 ? 1000 : static_cast<double>(random() % 41) * 25;
      s.midPoint = 130 + static_cast<double>(random() % 741);
      s.opacity = (random() % 5) / 4.0;
      for (uint16_t& c : s.displayColor) c = static_cast<uint16_t>(random() & 0xFFFF);
      m.stops.push_back(s);
    }
    // Every fourth round stays in drawn order, where the sampler must still agree with the scan.
    if (round % 4 != 3) m.sortStops();
    const tracewise::RampSampler sampler(m);
    for (int k = -3; k <= 1003; ++k) {
      // Every seventh position is nudged by 1e-4, off the thousandths on which all the stops lie.
      const double t = k / 1000.0 + (k % 7 == 0 ? 1e-4 : 0);
      uint16_t a[3], b[3];
      m.displayColorAt(t, a);
      sampler.displayColorAt(t, b);
      ASSERT_EQ(std::vector<uint16_t>(a, a + 3), std::vector<uint16_t>(b, b + 3))
          << round << " t " << t;
      // Equality is exact, so the sampler may not round differently from the model, even in the
      // last bit.
      ASSERT_EQ(m.opacityAt(t), sampler.opacityAt(t)) << round << " t " << t;
    }
  }
}

// Runs of positions at once against the model's own scan, one position at a time: rising,
// falling and shuffled runs (the interval of the position before is reused), positions on
// the stops and past the ends, intervals with and without a midpoint curve.
TEST(RampSampler, RunsAnswerAsTheModelDoes) {
  std::mt19937 random(23);
  for (int round = 0; round < 40; ++round) {
    tracewise::GradientModel m;
    const int n = round < 4 ? 2 : 2 + static_cast<int>(random() % 40);
    for (int i = 0; i < n; ++i) {
      tracewise::GradientStop s;
      s.reset();
      const unsigned pick = random() % 10;
      s.rampPoint = pick == 0 ? 0 : pick == 1 ? 1000 : static_cast<double>(random() % 41) * 25;
      // The first four rounds have two stops drawing in from the ends: round 3 puts them at 75 and
      // 925, leaving a stretch outside the stops on both sides.
      if (round < 4) s.rampPoint = i == 0 ? 25.0 * round : 1000 - 25.0 * round;
      // Half the midpoints are 500, where the easing exponent is 1 and the blend is linear.
      s.midPoint = random() % 2 ? 500 : 130 + static_cast<double>(random() % 741);
      s.opacity = (random() % 5) / 4.0;
      for (uint16_t& c : s.displayColor) c = static_cast<uint16_t>(random() & 0xFFFF);
      m.stops.push_back(s);
    }
    if (round % 5 != 4) m.sortStops();
    std::vector<double> t;
    for (int k = -30; k <= 1030; ++k) t.push_back(k / 1000.0 + (k % 7 == 0 ? 1e-4 : 0));
    for (int k = 0; k < 500; ++k) t.push_back(1 - k / 499.0);
    for (int k = 0; k < 500; ++k) t.push_back(static_cast<double>(random() % 100001) / 100000);
    // Dividing the stops' own positions by 1000 gives samples right on them, where the choice of
    // interval matters most.
    for (const tracewise::GradientStop& s : m.stops) t.push_back(s.rampPoint / 1000);
    const tracewise::RampSampler sampler(m);
    // Colours are packed three channels to a position, so position i starts at 3 * i; opacities
    // take one entry each.
    std::vector<uint16_t> colours(3 * t.size());
    std::vector<double> opacities(t.size());
    sampler.displayColorsAt(t.data(), t.size(), colours.data());
    sampler.opacitiesAt(t.data(), t.size(), opacities.data());
    for (size_t i = 0; i < t.size(); ++i) {
      uint16_t a[3];
      m.displayColorAt(t[i], a);
      ASSERT_EQ(std::vector<uint16_t>(a, a + 3),
                std::vector<uint16_t>(&colours[3 * i], &colours[3 * i] + 3))
          << round << " t " << t[i];
      ASSERT_EQ(m.opacityAt(t[i]), opacities[i]) << round << " t " << t[i];
    }
  }
}

}  // namespace
