// Guidlet.aip in the headless host: what it registers at start-up, its preferences, and
// the companion's messages with the core module present and missing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HostLog.h"
#include "GuidletModuleFixture.h"
#include "HostTimers.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "qxhost/Scenario.h"

namespace guidlettest {
namespace {

// The kit's walk over the module alone (without the core module).
TEST_F(GuidletModule, TheKitsWalkFindsEveryHandlerBoundAndAnswered) { walkModule(); }

TEST_F(GuidletModule, StartsWithItsSuitesNotifiersAndMenuItems) {
  start();
  const char* suites[] = {"AI Block Suite",          "AI Art Suite",
                          "AI Group Suite",          "AI Document Suite",
                          "AI Document View Suite",  "AI Document List Suite",
                          "AI Preference Suite",     "AI Menu Suite",
                          "AI Dictionary Suite",     "AI Array Suite",
                          "AI Unicode String Suite", "AI User Suite",
                          "AI Layer Suite",          "AI Annotator Suite",
                          "AI Undo Suite",           "AI Timer Suite",
                          "AI Runtime Suite",        "AI User Interface Theme Suite",
                          "AI Action Manager Suite", "AI URL Suite",
                          "AI File Path Suite",      "AI Character Encoding Suite",
                          "AI Artboard Suite",       "AI Annotator Drawer Suite"};
  for (const char* name : suites) EXPECT_GE(host.acquireCount(name), 1) << name;

  // The ten notifiers in order under the module's name (the start-up's own App Started
  // notifier comes first; the shell adds the shut-down one after them).
  const std::vector<std::string> types = notifierTypes("GuidletPlugin");
  const std::vector<std::string> expected = {
      "AI All Plug-ins Started Notifier",  "AI Document Opened Notifier",
      "AI Document Closed Notifier",       "AI Document Changed Notifier",
      "AI Document View Changed Notifier", "AI Document View Style Active View Changed Notifier",
      "AI UI Brightness Changed Notifier", "Brivel Show All Panels Notifier",
      "AI Tool Changed Notifier",          "Brivel ToolKeysShow Notifier"};
  ASSERT_GE(types.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(types.begin(), types.begin() + 10), expected);
  EXPECT_EQ(logCount("add notifier 'Guidlet App Started Notifier'"), 1);

  struct Item {
    const char* key;
    const char16_t* text;
  };
  const Item items[] = {
      {"com.brivelgraphics.helpnew", u"Brivel Graphics Support..."},
      {"Guidlet About Menu Item", u"Guidlet..."},
      {"Guidlet Learn Menu Item", u"Learn Guidlet..."},
  };
  for (const Item& item : items) {
    const auto* state = qxhost::app::menuItem(qxhost::app::findMenuItem(item.key));
    ASSERT_NE(state, nullptr) << item.key;
    EXPECT_EQ(state->text, item.text) << item.key;
  }
  // Guidlet follows the suite's Show All and Hide All but never makes them, even alone.
  EXPECT_NE(EnvoyStandIn::handler, nullptr) << "all plug-ins started";
  EXPECT_EQ(qxhost::app::findMenuItem("QX Window Menu Show All Item"), nullptr);
  EXPECT_EQ(qxhost::app::findMenuItem("QX Window Menu Hide All Item"), nullptr);
  EXPECT_EQ(logCount("'UNIM'"), 0) << logText();
}

// Keys missing from the store keep their defaults; the layout is clamped to 0..2; at
// shut-down the four product keys are written and the two shared ones never.
TEST_F(GuidletModule, PreferencesAreReadClampedAndWrittenAtShutDown) {
  const HostPreferenceSuite* store = prefs();
  ASSERT_EQ(store->PutIntegerPreference("Guidlet", "GDPanelKeyboardLayout", 7), 0);
  ASSERT_EQ(store->PutBooleanPreference("Guidlet", "GDPanelAutoHide", 0), 0);
  start();
  quit();
  int32_t layout = -1;
  HostBool autoShow = 0, autoHide = 1, button = 0, shared = 0;
  EXPECT_EQ(store->GetIntegerPreference("Guidlet", "GDPanelKeyboardLayout", &layout), 0);
  EXPECT_EQ(layout, 2);
  EXPECT_EQ(store->GetBooleanPreference("Guidlet", "GDPanelAutoShow", &autoShow), 0);
  EXPECT_EQ(autoShow, 1);
  EXPECT_EQ(store->GetBooleanPreference("Guidlet", "GDPanelAutoHide", &autoHide), 0);
  EXPECT_EQ(autoHide, 0);
  EXPECT_EQ(store->GetBooleanPreference("Guidlet", "GDPanelShowHelpButton", &button), 0);
  EXPECT_EQ(button, 1);
  for (const char* key : {"BrivelPanelBanners", "BrivelHelpButtons"})
    EXPECT_NE(store->GetBooleanPreference(nullptr, key, &shared), 0) << key << " was written";
}

// "activate_ui_element" for this module is answered, compact and with "command" as an
// array, whatever it names; a message for another module or one that does not read is
// not answered.
TEST_F(GuidletModule, TheCompanionsActivationIsAnswered) {
  start();
  ASSERT_NE(EnvoyStandIn::handler, nullptr);
  auto request = [](const char* target, const char* reference) {
    return EnvoyStandIn::activation(77, target, reference);
  };
  EnvoyStandIn::sent.clear();
  EXPECT_EQ(EnvoyStandIn::handler("ui", request("com.brivelgraphics.vestora",
                                                "gdlt:50b701d3-12e6-40be-ba81-e64d671faaeb")
                                            .c_str()),
            0);
  EXPECT_TRUE(EnvoyStandIn::sent.empty());

  EXPECT_EQ(
      EnvoyStandIn::handler("ui", request("com.brivelgraphics.guidlet", "gdlt:other").c_str()), 0);
  ASSERT_EQ(EnvoyStandIn::sent.size(), 1u);
  EXPECT_EQ(EnvoyStandIn::sent[0],
            "{\"body\":{\"command\":[{\"name\":\"activate_ui_element_result\",\"success\":true}],"
            "\"message_id\":77,\"source\":{\"ai_version\":\"AICC26_0\",\"name\":"
            "\"com.brivelgraphics.guidlet\"},\"target\":{\"name\":"
            "\"com.brivelgraphics.brivelmanager\"}},\"header\":{\"recipient\":\"ui\"}}");

  const char* broken[] = {
      "",
      "{",
      "[]",
      "{\"target\": 5}",
      "{\"target\": {\"name\": \"com.brivelgraphics.guidlet\"}, \"command\": "
      "[{\"name\": 3, \"reference\": \"r\"}]}",
      "{\"target\": {\"name\": \"com.brivelgraphics.guidlet\"}, \"command\": "
      "[{\"name\": \"activate_ui_element\", \"reference\": 4}]}",
      "{\"target\": {\"name\": \"com.brivelgraphics.guidlet\"}, \"command\": 7}",
      "{\"target\": {\"name\": \"com.brivelgraphics.guidlet\"}}",
  };
  for (const char* message : broken) EXPECT_EQ(EnvoyStandIn::handler("ui", message), 0) << message;
  EXPECT_EQ(EnvoyStandIn::handler("ui", nullptr), 0);
  EXPECT_EQ(EnvoyStandIn::sent.size(), 1u);
}

// Learn sends the product's topic to the tray; without the core module nothing is sent
// and the core-missing warning comes once.
TEST_F(GuidletModule, LearnSendsTheTopicAndWithoutTheCoreNothingIsSent) {
  start();
  EnvoyStandIn::sent.clear();
  ASSERT_EQ(qxhost::app::chooseMenuItem(qxhost::app::findMenuItem("Guidlet Learn Menu Item")), 0);
  const auto tray = EnvoyStandIn::bodiesTo("tray");
  ASSERT_EQ(tray.size(), 1u);
  EXPECT_EQ(tray[0], "gdlt:3986a6e0-1524-465f-b03a-4dd51eddb36d");
  quit();

  qxhost::Host bare;
  qxtest::CallLog bareCallLog{bare};
  qxhost::ui::setAppVersion(26, 0);
  ASSERT_NE(bare.load(GUIDLET_MODULE), nullptr);
  EnvoyStandIn::sent.clear();
  ASSERT_EQ(bare.startAll(), 0);
  EXPECT_EQ(testsupport::timersNamed(bare, "QXHubWarningTimer"), 1);
  // The timer shows the warning once: OK closes it; the application-started message
  // again (as after a reload) brings no second one, which would wait unanswered and fail
  // its command.
  qxhost::Scenario sc;
  qxhost::ui::addUICommands(sc);
  EXPECT_TRUE(sc.run(bare,
                     "dialog-answer Brivel Graphics | 1 | click\n"
                     "ticks 1000\n"
                     "broadcast AI Application Started Notifier\n"
                     "ticks 1000\n"));
  for (const auto& f : sc.failures()) ADD_FAILURE() << f;
  EXPECT_EQ(qxtest::logCount(bare, "send Guidlet 'AI Timer'/'AI Go'"), 1);
  ASSERT_EQ(qxhost::app::chooseMenuItem(qxhost::app::findMenuItem("Guidlet Learn Menu Item")), 0);
  EXPECT_TRUE(EnvoyStandIn::sent.empty());
  bare.shutdownAll();
}

}  // namespace
}  // namespace guidlettest
