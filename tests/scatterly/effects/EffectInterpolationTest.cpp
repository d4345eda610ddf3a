// Blending two Opacity Randomizer instances on the headless host's dictionaries: integers
// truncate toward zero, percent 0 gives the end and 1 the start, equal seeds stay and
// draw nothing, each differing seed draws once in key order, and keys held by one end
// only come from the start set alone.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "scatterly/effects/EffectInterpolation.h"

namespace scatterly::effects {
namespace {

class EffectBlend : public enginetest::EngineTest {
 protected:
  HostDictionaryRef dictionary() {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    made.push_back(d);
    return d;
  }
  void TearDown() override {
    if (sAICountedObject)
      for (HostDictionaryRef d : made) sAICountedObject->Release(d);
    EngineTest::TearDown();
  }
  static void setInt(HostDictionaryRef d, const char* key, int32_t v) {
    sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key(key), v);
  }
  static int32_t intOf(HostDictionaryRef d, const char* key) {
    int32_t v = -12345;
    sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key(key), &v);
    return v;
  }
  static bool holds(HostDictionaryRef d, const char* key) {
    return sAIDictionary->IsKnown(d, sAIDictionary->Key(key)) != 0;
  }
  // A generator that answers the given numbers in turn and counts its calls.
  std::function<int32_t()> numbers(std::vector<int32_t> values) {
    return [this, values] { return values[static_cast<size_t>(draws++) % values.size()]; };
  }

  std::vector<HostDictionaryRef> made;
  int draws = 0;
};

TEST_F(EffectBlend, IntegersTruncateAndTheEndsAreExact) {
  struct Case {
    int32_t start, end;
    double percent;
    int32_t expected;
  };
  const Case cases[] = {
      {10, 15, 0.5, 12}, {15, 10, 0.5, 12}, {10, 15, 0.0, 15}, {10, 15, 1.0, 10}, {0, 7, 0.25, 5},
  };
  for (const Case& c : cases) {
    HostDictionaryRef start = dictionary(), end = dictionary(), out = dictionary();
    setInt(start, "variation", c.start);
    setInt(end, "variation", c.end);
    sAIDictionary->SetRealEntry(start, sAIDictionary->Key("filterindexrandomval"), 20.0);
    sAIDictionary->SetRealEntry(end, sAIDictionary->Key("filterindexrandomval"), 60.0);
    const HostLiveEffectInterpParamMessage m{{}, nullptr, start, end, out, c.percent};
    EXPECT_EQ(interpolateOpacityRandomizerParams(m, numbers({1})), 0);
    EXPECT_EQ(intOf(out, "variation"), c.expected) << c.start << "->" << c.end << " " << c.percent;
    double chance = 0;
    sAIDictionary->GetRealEntry(out, sAIDictionary->Key("filterindexrandomval"), &chance);
    EXPECT_DOUBLE_EQ(chance, 60.0 - 40.0 * c.percent);
  }
}

TEST_F(EffectBlend, SeedsRenewOnlyWhereTheEndsDifferAndOnlyStartKeysReachTheOutput) {
  HostDictionaryRef start = dictionary(), end = dictionary(), out = dictionary();
  setInt(start, "seed", 5);
  setInt(end, "seed", 5);
  setInt(start, "filterindexpatternseed", 8);
  setInt(end, "filterindexpatternseed", 9);
  setInt(start, "groupinglevel", 2);  // not blended: comes from the start
  setInt(end, "groupinglevel", 7);
  setInt(start, "stepval", 30);  // the end lacks it
  setInt(end, "filterindexfirstcount", 4);  // the start lacks it
  const HostLiveEffectInterpParamMessage m{{}, nullptr, start, end, out, 0.5};
  interpolateOpacityRandomizerParams(m, numbers({-77}));
  EXPECT_EQ(draws, 1) << "equal seeds draw nothing";
  EXPECT_EQ(intOf(out, "seed"), 5);
  EXPECT_EQ(intOf(out, "filterindexpatternseed"), 77) << "the magnitude of the draw";
  EXPECT_EQ(intOf(out, "groupinglevel"), 2);
  EXPECT_EQ(intOf(out, "stepval"), 30);
  EXPECT_FALSE(holds(out, "filterindexfirstcount"));

  // Both seeds differ: two draws, in key order; the most negative draw stays a valid seed.
  HostDictionaryRef out2 = dictionary();
  setInt(end, "seed", 6);
  const HostLiveEffectInterpParamMessage both{{}, nullptr, start, end, out2, 0.5};
  draws = 0;
  interpolateOpacityRandomizerParams(both, numbers({3, std::numeric_limits<int32_t>::min()}));
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(intOf(out2, "seed"), 3);
  EXPECT_EQ(intOf(out2, "filterindexpatternseed"), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace scatterly::effects
