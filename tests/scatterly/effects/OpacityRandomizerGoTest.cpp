// The Opacity Randomizer's go on a drawing: each art unit of a group gets the factor of its
// own draw from the seeded reference sequence (the standard library's MT19937), the same
// on every go; units left out by the index filter keep their opacity but still draw; the
// filter by type opens a group that holds a switched-off type.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "EngineFixture.h"
#include "scatterly/effects/OpacityRandomizer.h"

namespace scatterly::effects {
namespace {

class OpacityGo : public enginetest::EngineTest {
 protected:
  double opacity(HostArtHandle a) { return sAIBlendStyle->GetOpacity(a); }
  // The factors of the first n draws of a fresh reference Twister at the seed.
  static std::vector<double> factors(uint32_t seed, int variation, int n) {
    std::mt19937 reference(seed);
    std::vector<double> out;
    for (int i = 0; i < n; ++i)
      out.push_back(std::round(double(reference()) / 4294967296.0 * variation + 100 - variation) /
                    100);
    return out;
  }
  boost::random::mt19937 opacityRandom, filterRandom;
};

TEST_F(OpacityGo, EachUnitTakesItsOwnDrawAndAGoRepeatsItself) {
  HostArtHandle group = newArt(hostart::kGroup);
  const std::vector<HostArtHandle> squares = fiveRectangles(group);
  ASSERT_EQ(buildArtUnits(group, 3).size(), 5u);
  OpacityRandomizerParams p;
  p.variation = 30;
  p.seed = 7;
  opacityRandomizerGo(group, p, opacityRandom, filterRandom);
  // The squares were placed inside at the bottom each time: the child order is reversed.
  qxartkit::ArtList units = buildArtUnits(group, 3);
  const std::vector<double> expected = factors(7, 30, 5);
  for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(opacity(units[i]), expected[i]) << i;
  EXPECT_EQ(opacity(group), 1) << "the units change, not their group";
  for (HostArtHandle s : squares) sAIBlendStyle->SetOpacity(s, 0.5);
  opacityRandomizerGo(group, p, opacityRandom, filterRandom);
  for (size_t i = 0; i < units.size(); ++i)
    EXPECT_DOUBLE_EQ(opacity(units[i]), 0.5 * expected[i]) << "on top of its own opacity";

  // Odd units only: the others keep their opacity, and every unit still draws.
  for (HostArtHandle s : squares) sAIBlendStyle->SetOpacity(s, 1);
  p.filterbyindex = 1;
  p.filterindexmode = 3;
  opacityRandomizerGo(group, p, opacityRandom, filterRandom);
  for (size_t i = 0; i < units.size(); ++i)
    EXPECT_EQ(opacity(units[i]), i % 2 == 1 ? expected[i] : 1) << i;
}

TEST_F(OpacityGo, TheFilterByTypeOpensAGroupHoldingASwitchedOffType) {
  HostArtHandle group = newArt(hostart::kGroup);
  const std::vector<HostArtHandle> squares = fiveRectangles(group);
  OpacityRandomizerParams p;
  p.variation = 100;
  p.seed = 11;
  p.groupinglevel = 0;  // the group is the one unit
  p.filterbytype = 1;
  p.filtertypepath = 0;
  opacityRandomizerGo(group, p, opacityRandom, filterRandom);
  EXPECT_EQ(sAIBlendStyle->GetKnockout(group), 1) << "opened";
  EXPECT_EQ(opacity(group), 1);
  for (HostArtHandle s : squares) EXPECT_EQ(opacity(s), 1) << "paths are switched off";

  p.filtertypepath = 1;
  p.filtertypetext = 0;  // the group holds no text: one factor on the group itself
  opacityRandomizerGo(group, p, opacityRandom, filterRandom);
  EXPECT_EQ(opacity(group), factors(11, 100, 1)[0]);
  for (HostArtHandle s : squares) EXPECT_EQ(opacity(s), 1);

  // A single path is its own unit.
  HostArtHandle lone = newSquare(300, 300, 10);
  p.filterbytype = 0;
  opacityRandomizerGo(lone, p, opacityRandom, filterRandom);
  EXPECT_EQ(opacity(lone), factors(11, 100, 1)[0]);
}

}  // namespace
}  // namespace scatterly::effects

namespace scatterly::effects {
namespace {

// The instance's dictionary: what it holds is read over the defaults (switches as boolean
// entries), out-of-range values clamped; what is written reads back whole.
TEST_F(OpacityGo, TheInstancesDictionaryReadsOverTheDefaultsAndBackWhole) {
  ASSERT_NE(sAIDictionary, nullptr);
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&d), 0);
  ASSERT_EQ(sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("variation"), 250), 0);
  ASSERT_EQ(sAIDictionary->SetBooleanEntry(d, sAIDictionary->Key("filterbyindex"), 1), 0);
  OpacityRandomizerParams defaults;
  defaults.seed = 42;
  OpacityRandomizerParams read = defaults;
  readOpacityRandomizerParams(d, read);
  EXPECT_EQ(read.variation, 100);
  EXPECT_EQ(read.filterbyindex, 1);
  EXPECT_EQ(read.seed, 42) << "a key the dictionary lacks keeps the default";

  OpacityRandomizerParams p;
  p.variation = 35, p.step = 1, p.stepval = 7, p.filterindexrandomval = 33.25;
  p.filterindexpatternseed = -5, p.filtertypemesh = 0;
  writeOpacityRandomizerParams(p, d);
  OpacityRandomizerParams back;
  readOpacityRandomizerParams(d, back);
  EXPECT_EQ(back, p);
  if (sAICountedObject) sAICountedObject->Release(d);
}

}  // namespace
}  // namespace scatterly::effects
