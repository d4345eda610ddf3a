// The module's list of parts with one effect added, as a new effect is added: the test
// effect's row comes after Vestora's own, the shell routes the host's messages to it by
// its handle, and its key tables blend and scale its parameters.
#include <cstdint>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "test_effect/InstallTestEffect.h"
#include "vestora/shell/VestoraParts.h"

namespace {

using vestora::PartInstall;

class Parts : public vestoratest::ShellTest {
 protected:
  HostDictKey key(const char* name) { return sAIDictionary->Key(name); }
  HostDictionaryRef dictionary() {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    made.push_back(d);
    return d;
  }
  void TearDown() override {
    for (HostDictionaryRef d : made) sAICountedObject->Release(d);
    ShellTest::TearDown();
  }
  std::vector<HostDictionaryRef> made;
};

TEST_F(Parts, AnEffectAddedToThePartsIsRegisteredLastAndRouted) {
  std::vector<PartInstall> parts(vestora::vestoraParts().begin(), vestora::vestoraParts().end());
  parts.push_back(vestoratest::installTestEffect);  // the one line a new effect adds
  vestora::VestoraPlugin module(nullptr, parts);

  std::vector<std::string> names;
  for (const pluginbase::LiveEffectRow& row : module.liveEffects) names.emplace_back(row.name);
  EXPECT_EQ(names, (std::vector<std::string>{"BRVGQXOffset", "BRVGQXLongShadow", "BRVGQXArchitect",
                                             "BRVGQXSplatter", "BRVGQXCurvatureVisualizer",
                                             vestoratest::kTestEffectName}));

  // The handles the host would give at registration.
  for (size_t i = 0; i < module.liveEffects.size(); ++i)
    module.liveEffects[i].handle = reinterpret_cast<HostLiveEffectHandle>(uintptr_t{0x4000} + i);
  const HostLiveEffectHandle test = module.liveEffects.back().handle;
  vestoratest::testEffectCalls() = {};
  HostLiveEffectGoMessage go{};
  go.effect = test;
  EXPECT_EQ(module.goLiveEffect(&go.d), 0);
  HostLiveEffectEditParamMessage edit{};
  edit.effect = test;
  EXPECT_EQ(module.editLiveEffectParameters(&edit.d), 0);
  EXPECT_EQ(vestoratest::testEffectCalls().renders, 1);
  EXPECT_EQ(vestoratest::testEffectCalls().edits, 1);

  // Blending: a fraction f of the way back from the end, start + (1 - f) (end - start); a
  // key outside the table keeps its start value.
  HostDictionaryRef start = dictionary(), end = dictionary(), out = dictionary();
  sAIDictionary->SetRealEntry(start, key("amount"), 10);
  sAIDictionary->SetRealEntry(end, key("amount"), 30);
  sAIDictionary->SetIntegerEntry(start, key("label"), 7);
  sAIDictionary->SetIntegerEntry(end, key("label"), 9);
  HostLiveEffectInterpParamMessage blend{};
  blend.effect = test;
  blend.startParameters = start;
  blend.endParameters = end;
  blend.outputParameters = out;
  blend.percent = 0.25;
  EXPECT_EQ(module.interpolateLiveEffectParameters(&blend.d), 0);
  double amount = 0;
  int32_t label = 0;
  ASSERT_EQ(sAIDictionary->GetRealEntry(out, key("amount"), &amount), 0);
  ASSERT_EQ(sAIDictionary->GetIntegerEntry(out, key("label"), &label), 0);
  EXPECT_EQ(amount, 25);
  EXPECT_EQ(label, 7);

  // Scaling: value times factor, kept within 0 and the limit over the document's scale.
  module.state.documentScale = 2;
  HostDictionaryRef params = dictionary();
  sAIDictionary->SetRealEntry(params, key("radius"), 10);
  HostLiveEffectScaleParamMessage scale{};
  scale.effect = test;
  scale.parameters = params;
  scale.scaleFactor = 3;
  EXPECT_EQ(module.scaleLiveEffectParameters(&scale.d), 0);
  double radius = 0;
  sAIDictionary->GetRealEntry(params, key("radius"), &radius);
  EXPECT_EQ(radius, 30);
  EXPECT_EQ(scale.scaledParams, 1);
  scale.scaleFactor = 8;  // 240, above 100 / 2
  EXPECT_EQ(module.scaleLiveEffectParameters(&scale.d), 0);
  sAIDictionary->GetRealEntry(params, key("radius"), &radius);
  EXPECT_EQ(radius, 50);

  // The parts' shut-down work lets go of what they set up.
  for (auto it = module.hooks.stopping.rbegin(); it != module.hooks.stopping.rend(); ++it) (*it)();
}

}  // namespace
