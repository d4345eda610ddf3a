// Splatter's dictionary: the reader's clamps and the rule of dictionaries without
// profiles, the profile factors, the shell's scale and blend tables for its keys, and
// the draws of the generator the Parts fix (a change of the random library shows here).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/normal_distribution.hpp>
#include <boost/random/uniform_real_distribution.hpp>

#include "DictionaryRangeChecks.h"
#include "SplatterFixture.h"
#include "vestora/shell/EffectRows.h"

namespace vestora {
namespace {

class SplatterParameters : public SplatterHost {
 protected:
  HostDictKey key(const char* k) { return sAIDictionary->Key(k); }
  double real(HostDictionaryRef d, const char* k) {
    double v = -1;
    sAIDictionary->GetRealEntry(d, key(k), &v);
    return v;
  }
  int32_t integer(HostDictionaryRef d, const char* k) {
    int32_t v = -1;
    sAIDictionary->GetIntegerEntry(d, key(k), &v);
    return v;
  }
  SplatterParams unusualPanel() {
    SplatterParams p;
    p.density = 2;
    p.sizeProfile = 3;
    p.throwProfile = 2;
    p.angleOffset = 30;
    p.angleProfile = 1;
    p.size = 9;
    p.shaping = 0.8;
    p.seed = 41;
    return p;
  }
};

TEST_F(SplatterParameters, MissingKeysComeFromThePanelExceptProfilesOfDensityDictionaries) {
  state.panel = unusualPanel();
  HostDictionaryRef empty = newDictionary();
  SplatterParams r;
  readSplatterParameters(state, r, empty);
  EXPECT_EQ(r.density, 2);
  EXPECT_EQ(r.sizeProfile, 3);
  EXPECT_EQ(r.angleOffset, 30);
  EXPECT_EQ(r.angleProfile, 1);
  EXPECT_EQ(r.seed, 41);

  HostDictionaryRef densityOnly = newDictionary();
  sAIDictionary->SetRealEntry(densityOnly, key("density"), 0.5);
  readSplatterParameters(state, r, densityOnly);
  EXPECT_EQ(r.density, 0.5);
  for (int32_t profile :
       {r.densityProfile, r.sizeProfile, r.throwProfile, r.spreadProfile, r.angleProfile})
    EXPECT_EQ(profile, 0);
  EXPECT_EQ(r.angleOffset, 0);
  EXPECT_EQ(r.size, 9);  // still the panel's
  EXPECT_EQ(r.shaping, 0.8);
  sAICountedObject->Release(empty);
  sAICountedObject->Release(densityOnly);
}

TEST_F(SplatterParameters, PresentValuesAreClamped) {
  struct Case {
    const char* key;
    bool integer;
    double stored, scale, expected;
  };
  const Case cases[] = {
      {"density", false, 0, 1, 0.001},      {"density", false, 5000, 1, 999.999},
      {"size", false, 80, 10, 50},          {"throwDistance", false, 2000, 1, 1000},
      {"sizeProfile", true, 7, 1, 4},       {"spreadProfile", true, -1, 1, 0},
      {"angleOffset", false, -100, 1, -90}, {"fillOp", true, 9, 1, 3},
      {"fillOpacity", false, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    state.documentScale = c.scale;
    HostDictionaryRef d = newDictionary();
    if (c.integer) sAIDictionary->SetIntegerEntry(d, key(c.key), static_cast<int32_t>(c.stored));
    else sAIDictionary->SetRealEntry(d, key(c.key), c.stored);
    SplatterParams r;
    readSplatterParameters(state, r, d);
    HostDictionaryRef back = newDictionary();
    writeSplatterRecord(r, back);
    EXPECT_EQ(c.integer ? integer(back, c.key) : real(back, c.key), c.expected);
    sAICountedObject->Release(d);
    sAICountedObject->Release(back);
  }
}

// Every real and integer key with its range at document scale 4 (size to 500/s, throw to
// 1000/s): far outside reads as the range's end, a non-finite real as the panel's value.
TEST_F(SplatterParameters, EveryKeyKeepsItsRangeAndNonFiniteReadsAsThePanel) {
  const auto read = [](const SplatterEffectState& s, SplatterParams& r, HostDictionaryRef d) {
    readSplatterParameters(s, r, d);
  };
  state.documentScale = 4;
  qxtest::expectRealKeysClamped<SplatterParams>(
      {
          {"density", &SplatterParams::density, 0.001, 999.999},
          {"size", &SplatterParams::size, 0, 125},
          {"throwDistance", &SplatterParams::throwDistance, 0, 250},
          {"spreadAngle", &SplatterParams::spreadAngle, 0, 1},
          {"angleOffset", &SplatterParams::angleOffset, -90, 90},
          {"curvatureBias", &SplatterParams::curvatureBias, 0, 1},
          {"shaping", &SplatterParams::shaping, 0, 1},
          {"fillOpacity", &SplatterParams::fillOpacity, 0, 1},
      },
      state, state.panel, read);
  qxtest::expectIntegerKeysClamped<SplatterParams>(
      {
          {"densityProfile", &SplatterParams::densityProfile, 0, 4},
          {"sizeProfile", &SplatterParams::sizeProfile, 0, 4},
          {"throwProfile", &SplatterParams::throwProfile, 0, 4},
          {"spreadProfile", &SplatterParams::spreadProfile, 0, 4},
          {"angleProfile", &SplatterParams::angleProfile, 0, 4},
          {"positioning", &SplatterParams::positioning, 0, 2},
          {"fillOp", &SplatterParams::fillOp, 0, 3},
      },
      state, read);
}

TEST_F(SplatterParameters, WrittenRecordsHoldEveryKeyAndReadBack) {
  const SplatterParams p = unusualPanel();
  HostDictionaryRef d = newDictionary();
  writeSplatterRecord(p, d);
  for (const char* k : SplatterParams::kKeys) EXPECT_TRUE(sAIDictionary->IsKnown(d, key(k))) << k;
  SplatterParams r;
  readSplatterParameters(state, r, d);
  EXPECT_EQ(r.density, p.density);
  EXPECT_EQ(r.sizeProfile, p.sizeProfile);
  EXPECT_EQ(r.angleOffset, p.angleOffset);
  EXPECT_EQ(r.seed, p.seed);
  EXPECT_TRUE(r.fillColor.isCMYK());
  sAICountedObject->Release(d);
}

TEST(SplatterProfiles, FactorsAlongThePath) {
  struct Case {
    int32_t profile;
    double x, factor;
  };
  const Case cases[] = {{0, 0.3, 1},    {1, 0.3, 0.3}, {2, 0.3, 0.7}, {3, 0.25, 0.5},
                        {3, 0.75, 0.5}, {3, 0.5, 1},   {4, 0.5, 0},   {4, 0.25, 0.5},
                        {1, -1, 0},     {1, 2, 1},     {9, 0.3, 1}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(splatterProfileFactor(c.x, c.profile), c.factor) << c.profile << " " << c.x;
}

TEST_F(SplatterParameters, ResetMeansSixAndSixteenPointsOnThePage) {
  state.documentScale = 4;
  state.panel = unusualPanel();
  resetSplatterPanel(state);
  EXPECT_EQ(state.panel.size, 1.5);
  EXPECT_EQ(state.panel.throwDistance, 4);
  EXPECT_EQ(state.panel.density, 1);
}

// The shell's row scales "size" and "throwDistance" with their page bounds and blends the
// real keys; the seed is a choice.
TEST_F(SplatterParameters, ShellRowScalesAndBlendsTheKeys) {
  OwnedPartContext owned;
  installPlannedEffects(owned.context);
  pluginbase::LiveEffectRow* row = nullptr;
  for (pluginbase::LiveEffectRow& r : owned.effects)
    if (std::strcmp(r.name, "BRVGQXSplatter") == 0) row = &r;
  ASSERT_NE(row, nullptr);
  HostDictionaryRef d = newDictionary();
  sAIDictionary->SetRealEntry(d, key("size"), 200);
  sAIDictionary->SetRealEntry(d, key("throwDistance"), 10);
  HostLiveEffectScaleParamMessage m{};
  m.parameters = d;
  m.scaleFactor = 3;
  ASSERT_EQ(row->scale(m), 0);
  EXPECT_EQ(m.scaledParams, 1);
  EXPECT_EQ(real(d, "size"), 500);
  EXPECT_EQ(real(d, "throwDistance"), 30);

  HostDictionaryRef start = newDictionary(), end = newDictionary(), out = newDictionary();
  SplatterParams a, b;
  a.density = 1;
  b.density = 3;
  a.seed = b.seed = 5;
  b.sizeProfile = 2;
  writeSplatterRecord(a, start);
  writeSplatterRecord(b, end);
  HostLiveEffectInterpParamMessage blend{};
  blend.startParameters = start;
  blend.endParameters = end;
  blend.outputParameters = out;
  blend.percent = 0.25;
  ASSERT_EQ(row->interpolate(blend), 0);
  // The host's percent weighs the start: a quarter of the way from the end.
  EXPECT_DOUBLE_EQ(real(out, "density"), 2.5);
  EXPECT_EQ(integer(out, "seed"), 5);
  EXPECT_EQ(integer(out, "sizeProfile"), 0);  // the start's
  for (HostDictionaryRef x : {d, start, end, out}) sAICountedObject->Release(x);
}

// The first draws of the generator the effects use: mt19937 seeded with 1, uniform reals
// on [0, 1) and Boost's ziggurat normals; seed 27 draws a normal from the tail within its
// first hundred. A different library gives other numbers, and other drops in every
// document that holds the effect.
TEST(SplatterDraws, GoldenUniformAndNormalDraws) {
  boost::random::mt19937 engine(1u);
  boost::random::uniform_real_distribution<double> uniform(0.0, 1.0);
  const double uniforms[] = {0.41702199843712151, 0.99718480813317001, 0.72032448928803205,
                             0.93255736120045185};
  for (double expected : uniforms) EXPECT_EQ(uniform(engine), expected);
  boost::random::normal_distribution<double> normal(0.0, 1.0);
  const double normals[] = {0.0068068185526314424, 0.26210960720511955, -0.80683165739369278,
                            0.7513382995243777};
  for (double expected : normals) EXPECT_EQ(normal(engine), expected);

  boost::random::mt19937 tailEngine(27u);
  double tail = 0;
  int at = -1;
  for (int i = 0; i < 100 && at < 0; ++i) {
    const double n = normal(tailEngine);
    if (std::fabs(n) > 3.4426198558966523) {
      tail = n;
      at = i;
    }
  }
  EXPECT_EQ(at, 43);
  EXPECT_EQ(tail, 3.6591705658152258);
}

}  // namespace
}  // namespace vestora
