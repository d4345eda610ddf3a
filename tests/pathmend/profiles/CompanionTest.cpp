// The companion application's messages to the module in the headless host: the panel
// shown on request and the request answered, the profiles read again when it says they
// changed, and messages that do not read dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "OwnAppData.h"
#include "host/HostUISuites.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using qxtest::EnvoyStandIn;

constexpr const char* kPanelReference = "pmdd3:ae5a4d99-6db5-4faf-bf2d-290dd11b1a47";

class Companion : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    preferences = acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    // Built-ins written before: the folder holds only what the test puts there.
    preferences->PutBooleanPreference("Pathmend", "BrivelProfilesWritten", 1);
    qxhost::ui::setAppVersion(27, 3);
    ASSERT_NE(host.load(PATHMEND_MODULE), nullptr);
  }
  void start() {
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    ASSERT_NE(EnvoyStandIn::handler, nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    qxhost::fx::reset();
    qxhost::doc::Model::current().clear();
    EnvoyStandIn::reset();
  }
  int send(const json& message) { return EnvoyStandIn::handler("ui", message.dump().c_str()); }
  bool run(const std::string& line) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    return sc.run(host, line);
  }
  bool panelShown() {
    for (HostPanelRef panel : qxhost::ui::panels())
      if (const auto* s = qxhost::ui::panelState(panel); s && s->title == u"Pathmend")
        return s->shown;
    return false;
  }
  void putProfile(const std::string& name) {
    const fs::path folder = appData.path() / "Brivel Graphics" / "Pathmend" / "PathmendProfiles";
    fs::create_directories(folder);
    // One entry, operation 5 without parameters (hand-packed little-endian).
    std::string bytes = {0x69, 0x62, 1, 0, 1, 0, 5, 0};
    bytes += std::string(24, '\0');
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }

  qxtest::OwnAppData appData;
  const HostPreferenceSuite* preferences = nullptr;
};

json activation(const json& id, const std::string& target, const json& command) {
  return {{"message_id", id}, {"target", {{"name", target}}}, {"command", command}};
}

TEST_F(Companion, ActivationShowsThePanelWhenItNamesItAndIsAnsweredEitherWay) {
  start();
  const json panel = {{"name", "activate_ui_element"}, {"reference", kPanelReference}};
  EXPECT_EQ(send(activation(1, "com.brivelgraphics.tweakdock", json::array({panel}))), 0);
  EXPECT_TRUE(EnvoyStandIn::sent.empty()) << "another product's request";
  EXPECT_FALSE(panelShown());

  // The last command decides; a number as message id comes back a number.
  const json other = {{"name", "activate_ui_element"}, {"reference", "pmdd3:other"}};
  EXPECT_EQ(send(activation(41, "com.brivelgraphics.pathmend", json::array({panel, other}))), 0);
  EXPECT_FALSE(panelShown());
  ASSERT_EQ(EnvoyStandIn::sent.size(), 1u);
  const json answer = json::parse(EnvoyStandIn::sent[0]);
  EXPECT_EQ(answer["header"]["recipient"], "ui");
  const std::string expected =
      R"({"command":{"name":"activate_ui_element_result","success":true},"message_id":41,)"
      R"("source":{"ai_version":"AICC27_3","name":"com.brivelgraphics.pathmend"},)"
      R"("target":{"name":"com.brivelgraphics.brivelmanager"}})";
  EXPECT_EQ(answer["body"].dump(), expected);

  // A longer target that holds the id; the command as an object of commands.
  EXPECT_EQ(send(activation("m-7", "x.com.brivelgraphics.pathmend.y", {{"first", panel}})), 0);
  EXPECT_TRUE(panelShown());
  ASSERT_EQ(EnvoyStandIn::sent.size(), 2u);
  EXPECT_EQ(json::parse(EnvoyStandIn::sent[1])["body"]["message_id"], "m-7");

  // Another command gets no answer.
  EXPECT_EQ(send(activation(3, "com.brivelgraphics.pathmend",
                            json::array({{{"name", "open"}, {"reference", kPanelReference}}}))),
            0);
  EXPECT_EQ(EnvoyStandIn::sent.size(), 2u);
}

// The profile chosen in the panel's manual popup is the one kept at shut-down: its last
// entry is the first profile after "[Check All Issues]" once the folder was read again.
TEST_F(Companion, ChangedProfilesAreReadAgainWhenTheNoticeNamesThisProduct) {
  struct Case {
    const char* profile;
    const char* notice;
    const char16_t* chosen;
  };
  const Case cases[] = {
      {"Their Profile", R"({"targets": {"names": ["com.brivelgraphics.tweakdock"]}})",
       u"[Check All Issues]"},
      {"Job Profile",
       R"({"targets": {"names": null, "plugin_names": ["x", "com.brivelgraphics.pathmend"]}})",
       u"Job Profile"},
      {"Twice",
       R"({"targets": {"names": ["com.brivelgraphics.pathmend", "com.brivelgraphics.pathmend"]}})",
       u"Twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    fs::remove_all(appData.path() / "Brivel Graphics");
    start();
    ASSERT_TRUE(run("menu Pathmend Panel Menu Item")) << qxtest::logText(host);
    putProfile(c.profile);
    EXPECT_EQ(EnvoyStandIn::handler("ui", c.notice), 0);
    ASSERT_TRUE(run("panel-item Pathmend | 19 | from-end 0")) << qxtest::logText(host);
    ASSERT_EQ(host.shutdownAll(), 0);
    const char16_t* stored = nullptr;
    ASSERT_EQ(preferences->GetUnicodeStringPreference("Pathmend", "ManualCheckupProfile", &stored),
              0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::u16string(stored), c.chosen);
  }
  EXPECT_TRUE(EnvoyStandIn::sent.empty());
}

// Each name of the notice that holds this product's identity reads the folder again: a
// notice naming it twice reads it twice, one naming only another product not at all. The
// reads are counted in the host's call log: a read asks for the profiles folder once.
TEST_F(Companion, EachMatchingNameReadsTheProfilesAgain) {
  start();
  const auto reads = [&](const char* notice) {
    const int before = qxtest::logCount(host, "add component 'PathmendProfiles'");
    EXPECT_EQ(EnvoyStandIn::handler("ui", notice), 0) << notice;
    return qxtest::logCount(host, "add component 'PathmendProfiles'") - before;
  };
  struct Case {
    const char* notice;
    int reads;
  };
  const Case cases[] = {
      {R"({"targets": {"names": ["com.brivelgraphics.pathmend"]}})", 1},
      {R"({"targets": {"names": ["com.brivelgraphics.pathmend", "com.brivelgraphics.pathmend"]}})",
       2},
      {R"({"targets": {"names": ["com.brivelgraphics.tweakdock"]}})", 0},
      {R"({"targets": {"plugin_names": ["x.com.brivelgraphics.pathmend", "y"]}})", 1},
      {R"({"targets": {"names": []}})", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(reads(c.notice), c.reads) << c.notice;
  EXPECT_TRUE(EnvoyStandIn::sent.empty());
}

TEST_F(Companion, MessagesThatDoNotReadAreDropped) {
  start();
  const char* broken[] = {
      "",
      "{",
      "[]",
      "7",
      R"({"target": 5})",
      R"({"target": {"name": "com.brivelgraphics.pathmend"}, "command": "activate_ui_element"})",
      R"({"target": {"name": "com.brivelgraphics.pathmend"}, "command": [{"name": 3}]})",
      R"({"target": {"name": "com.brivelgraphics.pathmend"}})",
      R"({"targets": {"names": [4]}})",
      R"({"targets": {"names": "com.brivelgraphics.pathmend"}})",
      R"({"targets": 9})",
  };
  for (const char* message : broken) EXPECT_EQ(EnvoyStandIn::handler("ui", message), 0) << message;
  EXPECT_EQ(EnvoyStandIn::handler("ui", nullptr), 0);
  EXPECT_TRUE(EnvoyStandIn::sent.empty());
}

}  // namespace
