// The companion application's messages: the exact compact texts of the two bodies the
// product sends, and its reading of requests and list notices, right and wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin_base/Envoy.h"
#include "seekswap/files/CompanionMessages.h"

namespace seekswap {
namespace {

using nlohmann::json;

// Feeds JSON messages to handleCompanionMessage with a Recorder behind its reactions, then
// compares how often the panel was shown, how often the lists were refreshed, and which answers
// were sent. The Recorder's functions hold its address, so it has to outlive the call they are
// passed to. The two bodies the product builds are compared separately, as whole strings.
struct Recorder {
  int shown = 0;
  int refreshed = 0;
  std::vector<std::string> sent;
  CompanionReactions reactions() {
    return {[this] { ++shown; }, [this] { ++refreshed; },
            [this](const json& body) { sent.push_back(envoy::detail::serializeCompact(body)); },
            "AICC28_1"};
  }
};

TEST(CompanionMessagesTest, TheBodiesAsCompactText) {
  // nlohmann's json keeps an object's keys sorted, so the expected text runs command, source,
  // target in whatever order the body was filled.
  EXPECT_EQ(
      envoy::detail::serializeCompact(docsRequestBody(kPanelElement, "AICC28_1")),
      R"({"command":{"name":"docs_request","reference":"pgh6:5t1z9145-pa3u-3q6k-gyl1-vls06257391h"},)"
      R"("source":{"ai_version":"AICC28_1","name":"com.brivelgraphics.seekswap"},)"
      R"("target":{"name":"com.brivelgraphics.brivelmanager"}})");
  // The id is passed as a json value and keeps its type: 41 appears without quotes.
  EXPECT_EQ(envoy::detail::serializeCompact(activateResultBody(json(41), "AICC28_1")),
            R"({"command":{"name":"activate_ui_element_result","success":true},"message_id":41,)"
            R"("source":{"ai_version":"AICC28_1","name":"com.brivelgraphics.seekswap"},)"
            R"("target":{"name":"com.brivelgraphics.brivelmanager"}})");
}

TEST(CompanionMessagesTest, RequestsAndNotices) {
  struct Case {
    const char* what;
    std::string message;
    int shown, refreshed, answers;
    std::string answerId;  // the answer's message_id as text
  };
  const std::string panel = kPanelElement;
  // A target matches when its name contains the product's, and the answer repeats the message_id
  // in its own JSON type, or null if there was none. The command array is read to its end before
  // anything is done: after the panel's reference, "other" leaves the panel unshown but still
  // answered, and 3 leaves it unshown and unanswered. The request comes before the list, and each
  // naming in the list refreshes once.
  const Case cases[] = {
      {"the panel, a numeric id",
       R"({"target":{"name":"com.brivelgraphics.seekswap"},"message_id":7,"command":{"name":"activate_ui_element","reference":")" +
           panel + R"("}})",
       1, 0, 1, "7"},
      {"another element still succeeds",
       R"({"target":{"name":"com.brivelgraphics.seekswap"},"message_id":"m1","command":{"name":"activate_ui_element","reference":"other"}})",
       0, 0, 1, "\"m1\""},
      {"a target name holding the product's",
       R"({"target":{"name":"x.com.brivelgraphics.seekswap.y"},"command":{"name":"activate_ui_element","reference":")" +
           panel + R"("}})",
       1, 0, 1, "null"},
      {"the last element of a command array counts",
       R"({"target":{"name":"com.brivelgraphics.seekswap"},"message_id":[1],"command":[{"name":"activate_ui_element","reference":")" +
           panel + R"("},{"name":"activate_ui_element","reference":"other"}]})",
       0, 0, 1, "[1]"},
      {"another product's request",
       R"({"target":{"name":"com.brivelgraphics.scatterly"},"command":{"name":"activate_ui_element","reference":"x"}})",
       0, 0, 0, ""},
      {"another command",
       R"({"target":{"name":"com.brivelgraphics.seekswap"},"command":{"name":"hello","reference":"x"}})",
       0, 0, 0, ""},
      {"a list notice naming the product twice",
       R"({"target":{"name":"all"},"targets":{"names":["com.brivelgraphics.seekswap","a","com.brivelgraphics.seekswap"]}})",
       0, 2, 0, ""},
      {"plugin_names when names is absent",
       R"({"target":{"name":"all"},"targets":{"plugin_names":["com.brivelgraphics.seekswap"]}})", 0,
       1, 0, ""},
      {"names null reads plugin_names",
       R"({"target":{"name":"all"},"targets":{"names":null,"plugin_names":["com.brivelgraphics.seekswap"]}})",
       0, 1, 0, ""},
      // Wrong forms: nothing is thrown, what came before stays.
      {"not JSON", "{nope", 0, 0, 0, ""},
      {"a target name that is no text",
       R"({"target":{"name":5},"targets":{"names":["com.brivelgraphics.seekswap"]}})", 0, 0, 0, ""},
      {"a reference that is no text, after the panel was shown",
       R"({"target":{"name":"com.brivelgraphics.seekswap"},"command":[{"name":"activate_ui_element","reference":")" +
           panel + R"("},{"name":"activate_ui_element","reference":3}]})",
       0, 0, 0, ""},
      {"names as an object",
       R"({"target":{"name":"all"},"targets":{"names":{"a":"com.brivelgraphics.seekswap"}}})", 0, 0,
       0, ""},
      {"a list element that is no text stops the walk",
       R"({"target":{"name":"all"},"targets":{"names":["com.brivelgraphics.seekswap",1,"com.brivelgraphics.seekswap"]}})",
       0, 1, 0, ""},
      {"an answer sent stays when the notice is wrong",
       R"({"target":{"name":"com.brivelgraphics.seekswap"},"command":{"name":"activate_ui_element","reference":"r"},"targets":{"names":7}})",
       0, 0, 1, "null"},
  };
  for (const Case& c : cases) {
    // A new Recorder for each case, so the counts start at zero.
    Recorder r;
    // The result is 0 for malformed messages too, so only the counts tell the cases apart.
    EXPECT_EQ(handleCompanionMessage(c.message.c_str(), r.reactions()), 0) << c.what;
    EXPECT_EQ(r.shown, c.shown) << c.what;
    EXPECT_EQ(r.refreshed, c.refreshed) << c.what;
    // ASSERT, because sent[0] is read below and must exist when an answer is expected.
    ASSERT_EQ(static_cast<int>(r.sent.size()), c.answers) << c.what;
    if (c.answers) {
      // dump gives the id as JSON text: a string keeps its quotes and an absent id reads null.
      EXPECT_EQ(json::parse(r.sent[0])["message_id"].dump(), c.answerId) << c.what;
      EXPECT_EQ(json::parse(r.sent[0])["command"]["success"], true) << c.what;
    }
  }
  // A null message also gives 0. The temporary Recorder lives to the end of the full expression,
  // so the reactions' pointers to it hold during the call.
  EXPECT_EQ(handleCompanionMessage(nullptr, Recorder().reactions()), 0);
}

}  // namespace
}  // namespace seekswap
