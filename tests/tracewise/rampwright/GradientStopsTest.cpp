// The stop rearrangements on small stop lists worked out by hand (the reverse checked by
// mirroring where each span's colours meet), the shuffle's uniformity, and the new
// gradients in the headless host: shared once per command, merged when equal, none left
// behind when the old gradient cannot be read.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "HostSuiteFixture.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradients/GradientHost.h"
#include "tracewise/rampwright/GradientGeometry.h"
#include "tracewise/rampwright/GradientStops.h"

namespace {

namespace gc = tracewise::gradientcommand;
using Stops = std::vector<HostGradientStop>;

HostGradientStop stopAt(double ramp, double red, double mid = 50) {
  HostGradientStop s{};
  s.rampPoint = ramp;
  s.midPoint = mid;
  s.color.kind = colorkind::kThree;
  s.color.c.three = {red, 0, 0};
  s.opacity = 1 - red / 10;
  return s;
}
std::vector<double> reds(const Stops& s) {
  std::vector<double> v;
  for (const auto& x : s) v.push_back(x.color.c.three.red);
  return v;
}
std::vector<double> ramps(const Stops& s) {
  std::vector<double> v;
  for (const auto& x : s) v.push_back(x.rampPoint);
  return v;
}
std::vector<double> mids(const Stops& s) {
  std::vector<double> v;
  for (const auto& x : s) v.push_back(x.midPoint);
  return v;
}
using Values = std::vector<double>;

Stops rearranged(Stops s, int32_t command, double easing = 50) {
  std::mt19937 random(5489);
  tracewise::rearrangeStops(s, command, easing, random);
  return s;
}

TEST(StopArrangements, RotationsMoveColoursAndKeepPositions) {
  // Red 1, green 2, blue 3 at 0, 40 and 100.
  const Stops rgb = {stopAt(0, 1, 30), stopAt(40, 2, 60), stopAt(100, 3, 70)};
  Stops left = rearranged(rgb, gc::kRotateColorsLeft);
  EXPECT_EQ(reds(left), (Values{2, 3, 1}));
  EXPECT_EQ(ramps(left), (Values{0, 40, 100}));
  EXPECT_EQ(mids(left), (Values{30, 60, 70}));
  EXPECT_DOUBLE_EQ(left[2].opacity, 0.9);  // the opacity goes with its colour
  EXPECT_EQ(reds(rearranged(rgb, gc::kRotateColorsRight)), (Values{3, 1, 2}));
}

TEST(StopArrangements, ReverseMirrorsEveryStopAndMidpoint) {
  const Stops in = {stopAt(0, 1, 40), stopAt(30, 2, 70), stopAt(100, 3, 50)};
  const Stops out = rearranged(in, gc::kReverseStops);
  EXPECT_EQ(reds(out), (Values{3, 2, 1}));
  EXPECT_EQ(ramps(out), (Values{0, 70, 100}));
  EXPECT_EQ(mids(out), (Values{30, 60, 50}));
  // Where the colours of each span meet, mirrored: 12 and 79 become 88 and 21.
  auto meets = [](const Stops& s) {
    Values v;
    for (size_t i = 0; i + 1 < s.size(); ++i)
      v.push_back(s[i].rampPoint + (s[i + 1].rampPoint - s[i].rampPoint) * s[i].midPoint / 100);
    return v;
  };
  const Values before = meets(in), after = meets(out);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_NEAR(after[0], 100 - before[1], 1e-12);
  EXPECT_NEAR(after[1], 100 - before[0], 1e-12);
}

TEST(StopArrangements, DistributeLinearEasedAndOnTwoStops) {
  const Stops four = {stopAt(0, 1, 20), stopAt(10, 2, 30), stopAt(20, 3, 40), stopAt(100, 4, 60)};
  Stops even = rearranged(four, gc::kDistributeStops);
  EXPECT_EQ(even.front().rampPoint, 0);
  EXPECT_NEAR(even[1].rampPoint, 100.0 / 3, 1e-12);
  EXPECT_NEAR(even[2].rampPoint, 200.0 / 3, 1e-12);
  EXPECT_EQ(even.back().rampPoint, 100);
  EXPECT_EQ(mids(even), (Values{50, 50, 50, 60}));
  EXPECT_EQ(mids(rearranged(four, gc::kDistributeStopsKeepMidpoints)), (Values{20, 30, 40, 60}));

  const Stops five = {stopAt(0, 1), stopAt(1, 2), stopAt(2, 3), stopAt(3, 4), stopAt(100, 5)};
  // The worked figures: easing 80 crowds the stops to the start, 20 mirrors them.
  const Stops at80 = rearranged(five, gc::kDistributeStops, 80);
  const Stops at20 = rearranged(five, gc::kDistributeStops, 20);
  const Values want80 = {1.348438, 11.612225, 40.917099},
               want20 = {59.082901, 88.387775, 98.651562};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(at80[i + 1].rampPoint, want80[i], 1e-6);
    EXPECT_NEAR(at20[i + 1].rampPoint, want20[i], 1e-6);
  }
  // The easing e puts the stop at a share e / 100 of the way exactly halfway: six stops
  // from 10 to 30, the fifth (g 0.8) at easing 80 and the second (g 0.2) at 20 land on 20.
  Stops six = {stopAt(10, 1), stopAt(11, 2), stopAt(12, 3),
               stopAt(13, 4), stopAt(14, 5), stopAt(30, 6)};
  EXPECT_NEAR(rearranged(six, gc::kDistributeStops, 80)[4].rampPoint, 20, 1e-12);
  EXPECT_NEAR(rearranged(six, gc::kDistributeStops, 20)[1].rampPoint, 20, 1e-12);

  const Stops two = {stopAt(10, 1, 30), stopAt(90, 2, 70)};
  const Stops out = rearranged(two, gc::kDistributeStops);
  EXPECT_EQ(ramps(out), (Values{10, 90}));
  EXPECT_EQ(mids(out), (Values{50, 70}));
  EXPECT_EQ(mids(rearranged(two, gc::kDistributeStopsKeepMidpoints)), (Values{30, 70}));
}

TEST(StopArrangements, TheShuffleGivesEveryStopTheSameChance) {
  // Four stops, 40,000 shuffles: each colour lands on each position a quarter of the time
  // (a pick that gave the ends half the weight puts 1/6 or 1/3 there).
  const Stops four = {stopAt(0, 0), stopAt(30, 1), stopAt(60, 2), stopAt(100, 3)};
  std::mt19937 random(5489);
  int counts[4][4] = {};
  constexpr int kRuns = 40000;
  for (int run = 0; run < kRuns; ++run) {
    Stops s = four;
    tracewise::rearrangeStops(s, gc::kRandomizeColors, 50, random);
    for (int k = 0; k < 4; ++k)
      ++counts[k][static_cast<int>(s[static_cast<size_t>(k)].color.c.three.red)];
    EXPECT_EQ(ramps(s), (Values{0, 30, 60, 100}));
  }
  for (auto& row : counts)
    for (int c : row) EXPECT_NEAR(c, kRuns / 4, 400);  // about 4.6 standard deviations
}

class NewGradients : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("stops", 200, 200);
    acquire(sAIGradient);
    acquire(sAIColorConversion);
    acquire(sAICustomColor);
  }
  void TearDown() override {
    sAIGradient = nullptr;
    sAIColorConversion = nullptr;
    sAICustomColor = nullptr;
    HostSuiteTest::TearDown();
  }
  HostGradientHandle gradientOf(const Stops& stops, int16_t type = 0) {
    HostGradientHandle g = nullptr;
    EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
    EXPECT_EQ(sAIGradient->SetGradientType(g, type), 0);
    EXPECT_EQ(sAIGradient->SetNthGradientStop(g, 0, &stops.front()), 0);
    for (size_t i = 1; i + 1 < stops.size(); ++i)
      EXPECT_EQ(sAIGradient->InsertGradientStop(g, static_cast<int16_t>(i), &stops[i]), 0);
    EXPECT_EQ(
        sAIGradient->SetNthGradientStop(g, static_cast<int16_t>(stops.size() - 1), &stops.back()),
        0);
    return g;
  }
  Stops stopsOf(HostGradientHandle g) {
    int16_t n = 0;
    EXPECT_EQ(sAIGradient->GetGradientStopCount(g, &n), 0);
    Stops s(static_cast<size_t>(n));
    for (int16_t i = 0; i < n; ++i)
      EXPECT_EQ(sAIGradient->GetNthGradientStop(g, i, &s[static_cast<size_t>(i)]), 0);
    return s;
  }
  int32_t gradientCount() {
    int32_t n = 0;
    EXPECT_EQ(sAIGradient->CountGradients(&n), 0);
    return n;
  }
  static HostColor paintWith(HostGradientHandle g) {
    HostColor c{};
    c.kind = colorkind::kGradient;
    c.c.gradient.gradient = g;
    c.c.gradient.length = 100;
    c.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
    return c;
  }
};

TEST_F(NewGradients, ObjectsSharingAGradientGetOneNewOneAndTheOldStays) {
  const Stops in = {stopAt(0, 0.1, 40), stopAt(30, 0.2, 70), stopAt(100, 0.3)};
  const HostGradientHandle old = gradientOf(in, 1);
  const int32_t before = gradientCount();
  std::vector<std::array<void*, 2>> pairs;
  tracewise::GradientMap map(pairs);
  std::mt19937 random(5489);
  HostColor colours[3] = {paintWith(old), paintWith(old), paintWith(old)};
  for (HostColor& c : colours)
    EXPECT_TRUE(tracewise::transformGradientStops(c, gc::kReverseStops, 50, random, map));
  EXPECT_NE(colours[0].c.gradient.gradient, old);
  EXPECT_EQ(colours[1].c.gradient.gradient, colours[0].c.gradient.gradient);
  EXPECT_EQ(colours[2].c.gradient.gradient, colours[0].c.gradient.gradient);
  EXPECT_EQ(gradientCount(), before + 1);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0][0], old);
  // The new one reversed and radial, the old as it was.
  const Stops made = stopsOf(colours[0].c.gradient.gradient);
  EXPECT_EQ(ramps(made), (Values{0, 70, 100}));
  EXPECT_EQ(mids(made), (Values{30, 60, 50}));
  EXPECT_NEAR(made[0].color.c.three.red, 0.3, 1e-9);
  int16_t type = 0;
  EXPECT_EQ(sAIGradient->GetGradientType(colours[0].c.gradient.gradient, &type), 0);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(ramps(stopsOf(old)), (Values{0, 30, 100}));
  map.clear();
  EXPECT_TRUE(pairs.empty());
}

TEST_F(NewGradients, ShufflesDrawApartAndMergeWhatCameOutEqual) {
  // Every stop the same colour: every draw gives the same gradient, so two objects that
  // shared one old gradient end on one new gradient (the second made one deleted).
  const Stops grey = {stopAt(0, 0.5), stopAt(50, 0.5), stopAt(100, 0.5)};
  const HostGradientHandle old = gradientOf(grey);
  const int32_t before = gradientCount();
  std::vector<std::array<void*, 2>> pairs;
  tracewise::GradientMap map(pairs);
  std::mt19937 random(5489);
  HostColor a = paintWith(old), b = paintWith(old);
  EXPECT_TRUE(tracewise::transformGradientStops(a, gc::kRandomizeColors, 50, random, map));
  EXPECT_TRUE(tracewise::transformGradientStops(b, gc::kRandomizeColors, 50, random, map));
  EXPECT_EQ(a.c.gradient.gradient, b.c.gradient.gradient);
  EXPECT_TRUE(tracewise::gradientsEqual(a.c.gradient.gradient, old));
  EXPECT_EQ(gradientCount(), before + 1);

  // Distinct colours over many objects: each draw is its own, equal draws share. With
  // three stops there are six orders, so twelve objects end on at most six gradients, and
  // no two of the new gradients are equal.
  const HostGradientHandle rgb = gradientOf({stopAt(0, 0.1), stopAt(50, 0.2), stopAt(100, 0.3)});
  map.clear();
  std::vector<HostGradientHandle> got;
  for (int i = 0; i < 12; ++i) {
    HostColor c = paintWith(rgb);
    EXPECT_TRUE(tracewise::transformGradientStops(c, gc::kRandomizeColors, 50, random, map));
    got.push_back(c.c.gradient.gradient);
  }
  EXPECT_LE(pairs.size(), 6u);
  EXPECT_GE(pairs.size(), 2u);
  for (size_t i = 0; i < pairs.size(); ++i)
    for (size_t j = i + 1; j < pairs.size(); ++j)
      EXPECT_FALSE(tracewise::gradientsEqual(static_cast<HostGradientHandle>(pairs[i][1]),
                                             static_cast<HostGradientHandle>(pairs[j][1])));
  for (HostGradientHandle g : got) {
    bool listed = false;
    for (const auto& p : pairs) listed |= p[1] == g;
    EXPECT_TRUE(listed);
  }
}

TEST_F(NewGradients, AGradientThatCannotBeReadLeavesThePaintAndNoGradient) {
  const HostGradientHandle old = gradientOf({stopAt(0, 0.1), stopAt(100, 0.2)});
  const int32_t before = gradientCount();
  std::vector<std::array<void*, 2>> pairs;
  tracewise::GradientMap map(pairs);
  std::mt19937 random(5489);
  HostColor c = paintWith(reinterpret_cast<HostGradientHandle>(0x1234));
  EXPECT_FALSE(tracewise::transformGradientStops(c, gc::kReverseStops, 50, random, map));
  EXPECT_EQ(c.c.gradient.gradient, reinterpret_cast<HostGradientHandle>(0x1234));
  EXPECT_EQ(gradientCount(), before);
  EXPECT_TRUE(pairs.empty());
  HostColor flat{};
  flat.kind = colorkind::kGray;
  EXPECT_FALSE(tracewise::transformGradientStops(flat, gc::kReverseStops, 50, random, map));
  (void)old;
}

}  // namespace
