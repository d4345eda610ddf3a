// The plug-in object in the test process over the headless host's suites: its sixty-first
// operation, the JKISS seed sequence (pinned from a second computation in Python), the
// exact answers to the companion application, and the playback of the recorded
// apply-settings action with its clamped kind and its alert.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "SharedTierSuiteRows.h"
#include "host/SuiteRow.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/UI.h"
#include "scatterly/Scatterly.h"
#include "scatterly/engine/RandomEngine.h"

namespace {

std::vector<std::string> gSent;
HostErr recordSend(const char* message) {
  gSent.push_back(message);
  return 0;
}

class Plugin : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    rows = qxtest::sharedTierSuiteRows();
    rows.push_back({HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
                    hostSuiteSlot(&sAIActionManager)});
    rows.push_back({kHostUserSuite, kHostUserSuiteVersion, hostSuiteSlot(&sAIUser)});
    rows.push_back({kHostRuntimeSuite, kHostRuntimeSuiteVersion, hostSuiteSlot(&sAIRuntime)});
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows), 0);
    plugin.setGlobal(&plugin);
    gSent.clear();
    qxhost::ui::setAppVersion(28, 1);
    suite.Send = recordSend;
    envoy::setEnvoySuite(&suite);
    qxhost::ui::clearAlerts();
  }
  void TearDown() override {
    envoy::setEnvoySuite(nullptr);
    plugin.setGlobal(nullptr);
    releaseSuiteRows(gBasicSuite, rows);
    qxtest::HostSuiteTest::TearDown();
  }

  std::vector<HostSuiteRow> rows;
  EnvoyCommunicationSuite suite{};
  scatterly::ScatterlyPlugin plugin{nullptr};
};

static_assert(QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TRANSFORM_AGAIN,
              "the product's class has \"AI Transform Again\" as its sixty-first operation");

TEST_F(Plugin, TransformAgainKeepsItsNotHandled) {
  EXPECT_EQ(plugin.transformAgain(nullptr), hosterr::kNotHandled);
}

// The module's seed source starts from the object's JKISS words: its first step seeds the
// plug-in's Twister, the next ones are the new seeds; a set state gives the sequence a
// second computation (Python, 64-bit integers) gives.
TEST_F(Plugin, NextRandomSeedStepsTheJkissStateAfterTheTwistersSeed) {
  EXPECT_EQ(plugin.nextRandomSeed(), 0u) << "no seed source before the parts are installed";
  plugin.kissState = {123456789u, 362436000u, 521288629u, 7654321u};
  scatterly::installParts(plugin);
  // The first step, 3552765049, seeded the Twister.
  EXPECT_EQ(plugin.nextRandomSeed(), 575896115u);
  EXPECT_EQ(plugin.nextRandomSeed(), 1250025440u);
  // Kept over an unload, the object's records are factory-made again; the seed source
  // goes on where it was.
  plugin.lastUsedSettings[3].rotation_val_low = -5;
  plugin.reloadFixup();
  EXPECT_EQ(plugin.lastUsedSettings[3].rotation_val_low, -45);
  EXPECT_EQ(plugin.lastUsedSettings[3].kind, 3);
  scatterly::SeedGenerator peer({123456789u, 362436000u, 521288629u, 7654321u});
  for (int i = 0; i < 3; ++i) peer.nextRandomSeed();
  EXPECT_EQ(plugin.nextRandomSeed(), static_cast<uint32_t>(peer.nextRandomSeed()));
  // The generator's xorshift word never starts at 0, whatever the seed.
  for (uint32_t seed : {0u, 1u, 5489u, 0xFFFFFFFFu}) EXPECT_NE(scatterly::makeKissSeed(seed).y, 0u);
  // The records start factory-made with their own kinds.
  for (int32_t i = 0; i < scatterly::kKindCount; ++i)
    EXPECT_EQ(plugin.lastUsedSettings[static_cast<size_t>(i)].kind, i);
}

std::string answer(const std::string& messageId) {
  return "{\"body\":{\"command\":{\"name\":\"activate_ui_element_result\",\"success\":true},"
         "\"message_id\":" +
         messageId +
         ",\"source\":{\"ai_version\":\"AICC28_1\",\"name\":\"com.brivelgraphics.scatterly\"},"
         "\"target\":{\"name\":\"com.brivelgraphics.brivelmanager\"}},"
         "\"header\":{\"recipient\":\"ui\"}}";
}

TEST_F(Plugin, AnswersActivationsWithTheExactTextAndRefreshesOnLongNames) {
  int refreshes = 0;
  plugin.hooks.refreshSavedSettings = [&] { ++refreshes; };
  struct Case {
    const char* what;
    std::string message;
    std::optional<std::string> answered;
    int refreshes;
  };
  const std::string panel = scatterly::kScatterlyPanelElement;
  const Case cases[] = {
      {"the last command with both strings acts",
       R"({"target":{"name":"com.brivelgraphics.scatterly"},"message_id":"m-1","command":[)"
       R"({"name":"activate_ui_element","reference":")" +
           panel + R"("},{"name":"x"}],"targets":{"names":[]}})",
       answer("\"m-1\""), 0},
      {"a reference of neither panel is still a success",
       R"({"target":{"name":"com.brivelgraphics.scatterly"},"message_id":7,"command":{"a":)"
       R"({"name":"activate_ui_element","reference":"scy1:nothing"}}})",
       answer("7"), 0},
      {"another command is not answered",
       R"({"target":{"name":"com.brivelgraphics.scatterly"},"command":[{"name":"reset",)"
       R"("reference":""}]})",
       std::nullopt, 0},
      {"a long name with the product refreshes, non-strings are skipped",
       R"({"target":{"name":"other"},"targets":{"names":[5,"com.brivelgraphics.scatterly"]}})",
       std::nullopt, 1},
      {"names shorter than 28 characters never refresh",
       R"({"target":{"name":"other"},"targets":{"plugin_names":["brivelgraphics.scatterly"]}})",
       std::nullopt, 0},
      {"not JSON", "{\"target\":", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gSent.clear();
    refreshes = 0;
    EXPECT_EQ(scatterly::handleEnvoyMessage("tray", c.message.c_str()), 0);
    if (c.answered) {
      ASSERT_EQ(gSent.size(), 1u);
      EXPECT_EQ(gSent[0], *c.answered);
    } else {
      EXPECT_TRUE(gSent.empty());
    }
    EXPECT_EQ(refreshes, c.refreshes);
  }
}

// The recorded kind is clamped to the nine kinds; a setting that cannot be read is told
// with the host's alert, the name unchanged.
TEST_F(Plugin, PlaysTheApplySettingsActionWithItsKindClamped) {
  struct Played {
    int32_t kind;
    std::string name;
    bool ignoreGrouping, textAsCharacters;
  };
  std::vector<Played> played;
  plugin.hooks.applySettings = [&](int32_t kind, const std::string& name, bool ig, bool tac) {
    played.push_back({kind, name, ig, tac});
    return name != "missing";
  };
  struct Case {
    int32_t kind;
    const char* name;
    bool ignoreGrouping;
    int32_t expectedKind;
  };
  const Case cases[] = {{12, "Wide", true, 8}, {-3, "Tilt", false, 0}, {5, "missing", false, 5}};
  for (const Case& c : cases) {
    HostActionParamValue params = nullptr;
    ASSERT_EQ(sAIActionManager->NewActionParamValue(&params), 0);
    sAIActionManager->SetInteger(params, hostActionCode("code"), scatterly::kApplySettingsCode);
    sAIActionManager->SetInteger(params, hostActionCode("kind"), c.kind);
    sAIActionManager->SetString(params, hostActionCode("sttg"), c.name);
    sAIActionManager->SetBoolean(params, hostActionCode("igrp"), c.ignoreGrouping);
    HostDoActionMessage m{};
    m.eventName = scatterly::kApplySettingsAction;
    m.params = params;
    EXPECT_EQ(plugin.doAction(&m.d), 0);
    sAIActionManager->DeleteActionParamValue(params);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().kind, c.expectedKind);
    EXPECT_EQ(played.back().name, c.name);
    EXPECT_EQ(played.back().ignoreGrouping, c.ignoreGrouping);
    EXPECT_FALSE(played.back().textAsCharacters) << "an absent option is off";
  }
  ASSERT_EQ(qxhost::ui::alerts().size(), 1u);
  EXPECT_EQ(qxhost::ui::alerts()[0].kind, "error");
  EXPECT_EQ(qxhost::ui::alerts()[0].text, "The settings file 'missing' could not be read.");
  // Without "code" nothing plays and the read's failure is the answer.
  HostActionParamValue empty = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&empty), 0);
  HostDoActionMessage m{};
  m.eventName = scatterly::kApplySettingsAction;
  m.params = empty;
  EXPECT_NE(plugin.doAction(&m.d), 0);
  sAIActionManager->DeleteActionParamValue(empty);
  EXPECT_EQ(played.size(), std::size(cases));
}

}  // namespace
