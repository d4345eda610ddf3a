// Architect's dictionary: the reader's clamps, the defaults of older dictionaries, the
// document scale in the bounds, the writer's keys and the scale message.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "ArchitectFixture.h"
#include "DictionaryRangeChecks.h"
#include "vestora/architect/effect/InstallArchitectEffect.h"
#include "vestora/shell/EffectRows.h"

namespace vestora {
namespace {

class ArchitectParameters : public ArchitectHost {
 protected:
  HostDictKey key(const char* k) { return sAIDictionary->Key(k); }
  void setReal(HostDictionaryRef d, const char* k, double v) {
    ASSERT_EQ(sAIDictionary->SetRealEntry(d, key(k), v), 0);
  }
  void setInteger(HostDictionaryRef d, const char* k, int32_t v) {
    ASSERT_EQ(sAIDictionary->SetIntegerEntry(d, key(k), v), 0);
  }
  double real(HostDictionaryRef d, const char* k) {
    double v = std::numeric_limits<double>::quiet_NaN();
    sAIDictionary->GetRealEntry(d, key(k), &v);
    return v;
  }
};

constexpr auto kRead = [](const ArchitectEffectState& state, ArchitectParams& r,
                          HostDictionaryRef d) { readArchitectParameters(state, r, d); };

// One present key and what it reads as, at a document scale.
struct ClampCase {
  const char* key;
  bool integer;
  double stored;
  double documentScale;
  double expected;
  double ArchitectParams::*realField;
  int32_t ArchitectParams::*intField;
};

TEST_F(ArchitectParameters, PresentValuesAreClampedToTheirRanges) {
  const ClampCase cases[] = {
      {"lengthRelVal", false, 0, 1, 0.001, &ArchitectParams::lengthRelVal, nullptr},
      {"lengthRelVal", false, 500, 1, 100, &ArchitectParams::lengthRelVal, nullptr},
      {"terminusDashCount", true, 0, 1, 1, nullptr, &ArchitectParams::terminusDashCount},
      {"terminusDashCount", true, 12, 1, 9, nullptr, &ArchitectParams::terminusDashCount},
      {"positioning", true, -1, 1, 0, nullptr, &ArchitectParams::positioning},
      {"lengthAbsVal", false, 5000, 10, 1600, &ArchitectParams::lengthAbsVal, nullptr},
      {"strokeWeight", false, 500, 10, 100, &ArchitectParams::strokeWeight, nullptr},
      {"extendOnlyIfAngle", false, -400, 1, -360, &ArchitectParams::extendOnlyIfAngle, nullptr},
      {"terminusLengthRelVal", false, 2, 1, 1, &ArchitectParams::terminusLengthRelVal, nullptr},
      {"extensionprob", false, -1, 1, 0, &ArchitectParams::extensionProb, nullptr},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    state.documentScale = c.documentScale;
    HostDictionaryRef d = newDictionary();
    if (c.integer) setInteger(d, c.key, static_cast<int32_t>(c.stored));
    else setReal(d, c.key, c.stored);
    ArchitectParams r;
    readArchitectParameters(state, r, d);
    EXPECT_EQ(c.integer ? r.*c.intField : r.*c.realField, c.expected);
    sAICountedObject->Release(d);
  }
}

// Every real key of the dictionary with its range at document scale 4 (lengths to 16000/s,
// weights to 1000/s): far outside reads as the range's end, a non-finite value as the panel's.
TEST_F(ArchitectParameters, EveryRealKeyKeepsItsRangeAndNonFiniteReadsAsThePanel) {
  state.documentScale = 4;
  qxtest::expectRealKeysClamped<ArchitectParams>(
      {
          {"extendOnlyIfAngle", &ArchitectParams::extendOnlyIfAngle, -360, 360},
          {"extendOnlyIfAngleTol", &ArchitectParams::extendOnlyIfAngleTol, 0, 360},
          {"extendOnlyIfLengthVal", &ArchitectParams::extendOnlyIfLengthVal, 0, 250},
          {"lengthAbsVal", &ArchitectParams::lengthAbsVal, 0, 4000},
          {"lengthRelVal", &ArchitectParams::lengthRelVal, 0.001, 100},
          {"strokeWeight", &ArchitectParams::strokeWeight, 0, 250},
          {"terminusLengthAbsVal", &ArchitectParams::terminusLengthAbsVal, 0, 4000},
          {"terminusLengthRelVal", &ArchitectParams::terminusLengthRelVal, 0, 1},
          {"lengthvariation", &ArchitectParams::lengthVariation, 0, 1},
          {"dashCountVariation", &ArchitectParams::dashCountVariation, 0, 1},
          {"extensionprob", &ArchitectParams::extensionProb, 0, 1},
      },
      state, state.panel, kRead);
}

TEST_F(ArchitectParameters, EveryIntegerKeyKeepsItsRange) {
  qxtest::expectIntegerKeysClamped<ArchitectParams>(
      {
          {"positioning", &ArchitectParams::positioning, 0, 2},
          {"length", &ArchitectParams::lengthMode, 0, 1},
          {"strokeOp", &ArchitectParams::strokeOp, 0, 3},
          {"extendAsType", &ArchitectParams::extendAsType, 0, 1},
          {"terminusType", &ArchitectParams::terminusType, 0, 2},
          {"terminusDashCount", &ArchitectParams::terminusDashCount, 1, 9},
          {"terminusLengthMode", &ArchitectParams::terminusLengthMode, 0, 1},
      },
      state, kRead);
}

TEST_F(ArchitectParameters, OlderDictionariesKeepStraightNormalEndsWhateverThePanelShows) {
  state.panel.extendAsType = 1;
  state.panel.terminusType = 2;
  state.panel.extendOnlyIfAngleIgnore180 = 0;
  state.panel.lengthAbsVal = 40;
  for (bool older : {true, false}) {
    SCOPED_TRACE(older);
    HostDictionaryRef d = newDictionary();
    if (older) setInteger(d, "length", 0);
    ArchitectParams r;
    readArchitectParameters(state, r, d);
    EXPECT_EQ(r.extendAsType, older ? 0 : 1);
    EXPECT_EQ(r.terminusType, older ? 0 : 2);
    EXPECT_EQ(r.extendOnlyIfAngleIgnore180, older ? 1 : 0);
    // Every other missing key comes from the panel either way.
    EXPECT_EQ(r.lengthAbsVal, 40);
    sAICountedObject->Release(d);
  }
}

TEST_F(ArchitectParameters, WrittenRecordsReadBackAndHoldEveryKey) {
  ArchitectParams p;
  p.extendCurved = 0;
  p.extendOnlyIfAngle = 33;
  p.positioning = 1;
  p.lengthAbsVal = 12.5;
  p.strokeColor.kind = colorkind::kFour;
  p.strokeColor.setComponent(0, 0.25);
  p.terminusType = 2;
  p.seed = -7;
  p.extensionProb = 0.125;
  HostDictionaryRef d = newDictionary();
  writeArchitectRecord(p, d);
  for (const char* k : ArchitectParams::kKeys) EXPECT_TRUE(sAIDictionary->IsKnown(d, key(k))) << k;
  state.panel = ArchitectParams();
  ArchitectParams r;
  readArchitectParameters(state, r, d);
  EXPECT_EQ(r.extendCurved, 0);
  EXPECT_EQ(r.extendOnlyIfAngle, 33);
  EXPECT_EQ(r.positioning, 1);
  EXPECT_EQ(r.lengthAbsVal, 12.5);
  EXPECT_EQ(r.terminusType, 2);
  EXPECT_EQ(r.seed, -7);
  EXPECT_EQ(r.extensionProb, 0.125);
  EXPECT_TRUE(r.strokeColor.isCMYK());
  EXPECT_DOUBLE_EQ(r.strokeColor.component(0), 0.25);
  sAICountedObject->Release(d);
}

TEST_F(ArchitectParameters, ScalingTouchesOnlyAbsoluteLengthsAndNeedsTheLength) {
  HostDictionaryRef d = newDictionary();
  setReal(d, "lengthAbsVal", 72);
  setReal(d, "strokeWeight", 1);
  setReal(d, "terminusLengthAbsVal", 36);
  setReal(d, "extendOnlyIfLengthVal", 1);
  setReal(d, "lengthRelVal", 0.5);
  HostLiveEffectScaleParamMessage m{};
  m.parameters = d;
  m.scaleFactor = 2;
  ASSERT_EQ(scaleArchitectParameters(state, m), 0);
  EXPECT_EQ(m.scaledParams, 1);
  EXPECT_EQ(real(d, "lengthAbsVal"), 144);
  EXPECT_EQ(real(d, "strokeWeight"), 2);
  EXPECT_EQ(real(d, "terminusLengthAbsVal"), 72);
  EXPECT_EQ(real(d, "extendOnlyIfLengthVal"), 2);
  EXPECT_EQ(real(d, "lengthRelVal"), 0.5);
  // Scaled past the page's bound (16000 / 10 at scale 10).
  state.documentScale = 10;
  m.scaleFactor = 100;
  ASSERT_EQ(scaleArchitectParameters(state, m), 0);
  EXPECT_EQ(real(d, "lengthAbsVal"), 1600);
  sAICountedObject->Release(d);

  HostDictionaryRef weightOnly = newDictionary();
  setReal(weightOnly, "strokeWeight", 3);
  HostLiveEffectScaleParamMessage n{};
  n.parameters = weightOnly;
  n.scaleFactor = 2;
  ASSERT_EQ(scaleArchitectParameters(state, n), 0);
  EXPECT_EQ(n.scaledParams, 0);
  EXPECT_EQ(real(weightOnly, "strokeWeight"), 3);
  sAICountedObject->Release(weightOnly);
}

// The module's Architect row: the part's scaling, the shell's blending by the key table
// (the seed a choice, keys outside the table the start's) and its colour adjustment,
// which leaves the stroke colour alone when the host's flags leave fills out (0x20).
TEST_F(ArchitectParameters, TheRowScalesBlendsAndAdjustsByItsKeys) {
  OwnedPartContext owned;
  installPlannedEffects(owned.context);
  installArchitectEffect(owned.context);
  pluginbase::LiveEffectRow* row = nullptr;
  for (pluginbase::LiveEffectRow& r : owned.effects)
    if (std::strcmp(r.name, "BRVGQXArchitect") == 0) row = &r;
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->render && row->edit && row->scale && row->interpolate && row->adjustColors);

  HostDictionaryRef d = newDictionary();
  setReal(d, "lengthAbsVal", 72);
  HostLiveEffectScaleParamMessage m{};
  m.parameters = d;
  m.scaleFactor = 0.5;
  ASSERT_EQ(row->scale(m), 0);
  EXPECT_EQ(real(d, "lengthAbsVal"), 36);

  ArchitectParams a, b;
  a.lengthAbsVal = 10;
  b.lengthAbsVal = 50;
  a.terminusDashCount = 2;
  b.terminusDashCount = 6;
  a.seed = b.seed = 4;
  b.positioning = 0;
  HostDictionaryRef start = newDictionary(), end = newDictionary(), out = newDictionary();
  writeArchitectRecord(a, start);
  writeArchitectRecord(b, end);
  HostLiveEffectInterpParamMessage blend{};
  blend.startParameters = start;
  blend.endParameters = end;
  blend.outputParameters = out;
  blend.percent = 0.5;
  ASSERT_EQ(row->interpolate(blend), 0);
  EXPECT_EQ(real(out, "lengthAbsVal"), 30);
  int32_t dashes = 0, seed = 0, positioning = 0;
  sAIDictionary->GetIntegerEntry(out, key("terminusDashCount"), &dashes);
  sAIDictionary->GetIntegerEntry(out, key("seed"), &seed);
  sAIDictionary->GetIntegerEntry(out, key("positioning"), &positioning);
  EXPECT_EQ(dashes, 4);
  EXPECT_EQ(seed, 4);
  EXPECT_EQ(positioning, 2);

  struct Visit {
    static void toRed(HostColor* c, void* calls, HostErr*, HostBool* altered) {
      ++*static_cast<int*>(calls);
      c->kind = colorkind::kThree;
      c->c.three = {1, 0, 0};
      *altered = 1;
    }
  };
  for (int32_t flags : {0, 0x20}) {
    SCOPED_TRACE(flags);
    int calls = 0;
    HostLiveEffectAdjustColorsMessage adjust{};
    adjust.parameters = start;
    adjust.adjust = Visit::toRed;
    adjust.userData = &calls;
    adjust.visitFlags = flags;
    ASSERT_EQ(row->adjustColors(adjust), 0);
    EXPECT_EQ(calls, flags == 0 ? 1 : 0);
    EXPECT_EQ(adjust.modifiedSomething, flags == 0 ? 1 : 0);
  }
  for (HostDictionaryRef x : {d, start, end, out}) sAICountedObject->Release(x);
}

}  // namespace
}  // namespace vestora
