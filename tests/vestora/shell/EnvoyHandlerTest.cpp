// The handler of the companion application's messages: which messages it answers, the
// exact text of its answer, and when it reads the shared settings again (once after the
// host's pass, however many messages of the pass named the product).
#include <optional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "plugin_base/Envoy.h"
#include "qxhost/UI.h"
#include "vestora/shell/EnvoyHandler.h"

namespace {

std::vector<std::string> gSent;
HostErr recordSend(const char* message) {
  gSent.push_back(message);
  return 0;
}

class EnvoyHandler : public vestoratest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gSent.clear();
    // The version appears in the answer: 28 and 1 become "AICC28_1" in the text that answer()
    // builds.
    qxhost::ui::setAppVersion(28, 1);
    suite.Send = recordSend;
    envoy::setEnvoySuite(&suite);
    // Replaces the real reading of the settings with an entry in calls, so that a refresh can be
    // counted.
    plugin.hooks.files.reloadFavoritesAndContourPresets = record("favourites read again");
  }
  void TearDown() override {
    // The registered suite is a member of this fixture, so the pointer is taken back before the
    // object goes away.
    envoy::setEnvoySuite(nullptr);
    ShellTest::TearDown();
  }

  EnvoyCommunicationSuite suite{};
};

constexpr const char* kMainPanel = "vesd2:46a345b9-e62f-41a4-88a1-cb66ae629d3a";

// Builds the expected answer as one string, so key order and spacing count. The message id is
// inserted as raw JSON: a text id needs its own quotes, while 7 and null go in bare.
std::string answer(const std::string& messageId) {
  return "{\"body\":{\"command\":{\"name\":\"activate_ui_element_result\",\"success\":true},"
         "\"message_id\":" +
         messageId +
         ",\"source\":{\"ai_version\":\"AICC28_1\",\"name\":\"com.brivelgraphics.vestora\"},"
         "\"target\":{\"name\":\"com.brivelgraphics.brivelmanager\"}},"
         "\"header\":{\"recipient\":\"ui\"}}";
}

TEST_F(EnvoyHandler, AnswersActivationsWithTheExactCompactText) {
  struct Case {
    const char* what;
    std::string message;
    // Without a value, the handler must send nothing at all.
    std::optional<std::string> answered;
    int refreshes;
  };
  // Two commands in one array: the first is of no interest to the handler and the last is the
  // activation, which must still be answered.
  const std::string activate = std::string(R"("command":[{"name":"other","reference":"x"},)") +
                               R"({"name":"activate_ui_element","reference":")" + kMainPanel +
                               R"("}])";
  const Case cases[] = {
      {"the product's identifier with more after it; the last command acts",
       R"({"target":{"name":"com.brivelgraphics.vestora.panel"},"message_id":"m-1",)" + activate +
           R"(,"targets":{"names":[]}})",
       answer("\"m-1\""), 0},
      {"a numeric message id",
       R"({"target":{"name":"com.brivelgraphics.vestora"},"message_id":7,)" + activate +
           R"(,"targets":{"names":[]}})",
       answer("7"), 0},
      {"no message id: null",
       R"({"target":{"name":"com.brivelgraphics.vestora"},)" + activate + R"(,"targets":{}})",
       answer("null"), 0},
      {"a reference of no panel is still a success",
       R"({"target":{"name":"com.brivelgraphics.vestora"},"message_id":1,"command":[{"name":)"
       R"("activate_ui_element","reference":"vesd2:nothing"}],"targets":{"names":[]}})",
       answer("1"), 0},
      {"another command is not answered",
       R"({"target":{"name":"com.brivelgraphics.vestora"},"command":{"c":{"name":"reset",)"
       R"("reference":""}},"targets":{"names":[]}})",
       std::nullopt, 0},
      {"another product's message that names this product (twice) refreshes once, without an "
       "answer",
       R"({"target":{"name":"com.brivelgraphics.tracewise"},"command":[],)"
       R"("targets":{"names":["com.brivelgraphics.vestora","x","com.brivelgraphics.vestora"]}})",
       std::nullopt, 1},
      {"the identifier without its last character is not this product",
       R"({"target":{"name":"other"},"targets":{"names":["com.brivelgraphics.vestor"]}})",
       std::nullopt, 0},
      {"plugin_names when names is null",
       R"({"target":{"name":"other"},"targets":{"names":null,)"
       R"("plugin_names":["com.brivelgraphics.vestora"]}})",
       std::nullopt, 1},
      {"reading stops at a name that is not text; what came before stays done",
       R"({"target":{"name":"other"},"targets":{"names":["com.brivelgraphics.vestora",5,)"
       R"("com.brivelgraphics.vestora"]}})",
       std::nullopt, 1},
      {"a command without a reference ends the reading",
       R"({"target":{"name":"com.brivelgraphics.vestora"},"command":[{"name":)"
       R"("activate_ui_element"}],"targets":{"names":["com.brivelgraphics.vestora"]}})",
       std::nullopt, 0},
      {"not JSON", "{\"target\":", std::nullopt, 0},
      {"no target name", R"({"targets":{"names":["com.brivelgraphics.vestora"]}})", std::nullopt,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gSent.clear();
    calls.clear();
    // The handler returns 0 for every case, even for text that is not JSON, so success here says
    // nothing about whether the message was understood.
    EXPECT_EQ(vestora::handleEnvoyMessage("tray", c.message.c_str()), 0);
    // Runs the postponed refresh, if the message asked for one.
    host.idle();
    if (c.answered) {
      EXPECT_EQ(gSent, std::vector<std::string>{*c.answered});
    } else {
      EXPECT_TRUE(gSent.empty());
    }
    EXPECT_EQ(static_cast<int>(calls.size()), c.refreshes);
  }
}

// A message addressed to another product that names this one among its targets, so it asks for a
// refresh and gets no answer.
std::string naming(int n) {
  return R"({"target":{"name":"other"},"message_id":)" + std::to_string(n) +
         R"(,"targets":{"names":["com.brivelgraphics.vestora"]}})";
}

// A burst of messages in one pass is one refresh, after the message being handled; a
// message of a later pass refreshes again.
TEST_F(EnvoyHandler, ABurstWithinOnePassRefreshesOnce) {
  // One message, two and two hundred must give the same single refresh. Going round again also
  // shows that a finished refresh does not block the one of a later pass.
  for (int burst : {1, 2, 200}) {
    SCOPED_TRACE(burst);
    calls.clear();
    for (int i = 0; i < burst; ++i) vestora::handleEnvoyMessage("tray", naming(i).c_str());
    EXPECT_TRUE(calls.empty()) << "a refresh ran within the handling";
    host.idle();
    EXPECT_EQ(calls, std::vector<std::string>{"favourites read again"});
    // The request was used up by the pass before, so a second pass must add nothing to calls.
    host.idle();
    EXPECT_EQ(calls.size(), 1u) << "a pass without messages refreshes nothing";
  }
  // A message that does not name the product asks for nothing.
  calls.clear();
  vestora::handleEnvoyMessage("tray", R"({"target":{"name":"other"},"targets":{"names":[]}})");
  host.idle();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
