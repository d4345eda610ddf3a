// TintwellNeo.aip in the headless host: what start-up acquires and registers (its filter,
// action and live effect, its menu items and 21 notifiers), a host without one of its
// suites, the preferences from an empty store, and Reload.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "host/HostUISuites.h"
#include "plugin_base/Envoy.h"
#include "qxhost/Actions.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Filters.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace doc = qxhost::doc;

class TintwellModule : public qxtest::ModuleKit {
 protected:
  TintwellModule() : ModuleKit(TINTWELL_MODULE, "TintwellNeo") {}
  // -1: the key is not in the store.
  int stored(const char* section, const char* key) {
    HostBool v = 7;
    preferenceSuite()->GetBooleanPreference(section, key, &v);
    return v == 7 ? -1 : v;
  }
  std::vector<std::pair<std::string, std::string>> ownNotifiers() {
    std::vector<std::pair<std::string, std::string>> own;
    for (const auto& n : host.notifiers())
      if (n->owner == module()->ref) own.emplace_back(n->name, n->type);
    return own;
  }

  qxtest::OwnAppData appData;
};

TEST_F(TintwellModule, TheKitsWalkFindsEveryHandlerBoundAndAnswered) { walkModule(); }

TEST_F(TintwellModule, RegistersBrightnessContrastAsFilterActionAndLiveEffect) {
  start();
  const HostFilter filter = qxhost::filters::findFilter("Tintwell CS Brightness Contrast Filter");
  ASSERT_NE(filter, nullptr);
  const auto* f = qxhost::filters::filterInfo(filter);
  EXPECT_EQ(f->owner, module()->ref);
  EXPECT_EQ(f->category, "Tintwell");
  EXPECT_EQ(f->title, "Brightness/Contrast...");
  // Its menu item is enabled by the host with any selected art, also while text is edited.
  const auto* item = qxhost::app::menuItem(f->menuItem);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->autoUpdate.action, kHostAutoEnable);
  EXPECT_EQ(item->autoUpdate.selected, -1);
  EXPECT_EQ(item->autoUpdate.ifNotTrue, 0);

  bool effectFound = false;
  for (HostLiveEffectHandle e : qxhost::fx::effects()) {
    const auto* info = qxhost::fx::effectInfo(e);
    if (info->name != "Tintwell CS Brightness Contrast") continue;
    effectFound = true;
    EXPECT_EQ(info->owner, module()->ref);
    EXPECT_EQ(info->inputMask, 0xEDFF);
    EXPECT_EQ(info->flags, 0x40002);
  }
  EXPECT_TRUE(effectFound);

  bool actionFound = false;
  for (const auto& event : qxhost::actions::registeredEvents())
    if (event.name == "Tintwell CS Brightness Contrast") {
      actionFound = true;
      EXPECT_EQ(event.owner, module()->ref);
      EXPECT_FALSE(event.keys.empty());
    }
  EXPECT_TRUE(actionFound);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

TEST_F(TintwellModule, TwentyOneNotifiersInOrderWithTheirOwners) {
  start();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"TintwellPlugin", "AI Document Opened Notifier"},
      {"TintwellPlugin", "AI Document Closed Notifier"},
      {"TintwellPlugin", "AI Document Changed Notifier"},
      {"TintwellPlugin", "AI Document View Changed Notifier"},
      {"TintwellPlugin", "AI Document View Style Active View Changed Notifier"},
      {"TintwellPlugin", "AI Art Selection Changed Notifier"},
      {"TintwellPlugin", "AI Art Properties Changed Notifier"},
      {"TintwellPlugin", "AI UI Brightness Changed Notifier"},
      {"TintwellPlugin", "AI Layer Set Notifier"},
      {"TintwellPlugin", "AI Command Notifier: After Undo"},
      {"TintwellPlugin", "AI Command Notifier: After Redo"},
      {"TintwellPlugin", "AI Command Notifier: After Select All"},
      {"TintwellPlugin", "Brivel Show All Panels Notifier"},
      {"TintwellNeoPlugin", "AI All Plug-ins Started Notifier"},
      {"TintwellPlugin", "AI Command Notifier: Before Expand Style"},
      {"TintwellPlugin", "AI Command Notifier: After Expand Style"},
      {"TintwellPlugin", "AI Command Notifier: After Color Mode CMYK"},
      {"TintwellPlugin", "AI Command Notifier: After Color Mode RGB"},
      {"TintwellPlugin", "AI Application Shutdown Notifier"},
      {"TintwellPlugin", "AI Document Scale Converted Notifier"},
      {"TintwellPlugin", "Brivel Unified Plugin Warning Shown Notifier"},
  };
  // The product's own, after the dialog manager's and the base's application-started one
  // (named after the plug-in).
  std::vector<std::pair<std::string, std::string>> own;
  bool appStarted = false;
  for (const auto& n : ownNotifiers()) {
    if (n.first == "TintwellPlugin" || n.first == "TintwellNeoPlugin") own.push_back(n);
    appStarted =
        appStarted || n == std::pair<std::string, std::string>{"Tintwell App Started Notifier",
                                                               "AI Application Started Notifier"};
  }
  EXPECT_TRUE(appStarted);
  EXPECT_EQ(own, expected);
  host.broadcast("AI Application Started Notifier");
  host.broadcast("AI All Plug-ins Started Notifier");
  doc::Model::current().newDocument("drawing", {0, 400, 600, 0});
  host.broadcast("AI Document Opened Notifier");
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

TEST_F(TintwellModule, MenuItemsOfTheProductAndTheSharedGroups) {
  start();
  expectMenuItems({
      {"com.brivelgraphics.about", "TintwellNeo About Menu Item", "Tintwell...", 0},
      {"com.brivelgraphics.learn", "TintwellNeo Learn Menu Item", "Learn Tintwell...", 0},
      {"Objects Paths Popup", "Tintwell SwapFillStroke", "Swap &Fill and Stroke", 0},
      {"Objects Paths Popup", "Tintwell SwapFillStrokeEffects",
       "Swa&p Fill and Stroke with Effects", 0},
  });
  const auto* swap = qxhost::app::menuItem(qxhost::app::findMenuItem("Tintwell SwapFillStroke"));
  EXPECT_EQ(swap->autoUpdate.action, kHostAutoEnable);
  // Enabled while a path is selected: the host's bit of art type 2.
  EXPECT_EQ(swap->autoUpdate.selected, 1 << 2);
}

TEST_F(TintwellModule, EachMissingRequiredSuiteFailsStartUp) {
  for (const char* missing : {"AI Block Suite", "AI Filter Suite", "AI Color Conversion Suite"}) {
    qxhost::Host h;
    h.refuseSuite(missing);
    qxhost::Module* m = h.load(TINTWELL_MODULE);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(h.startAll(), 0) << missing;
    EXPECT_EQ(h.acquireCount("AI Art Suite"), 0) << missing;
  }
}

TEST_F(TintwellModule, TheApplicationSuitesAreHeldFromApplicationStartToShutDown) {
  const char* suites[] = {"AI Paint Style Suite", "AI Art Converter Suite", "AI Expand Suite",
                          "AI Swatch Libraries Suite", "AI Swatch List Suite"};
  ASSERT_NE(load(), nullptr);
  ASSERT_EQ(host.startup(*module()), 0) << logText();
  for (const char* s : suites) EXPECT_EQ(host.acquireCount(s), 0) << s;
  // Held once from the application's start, however often it is told.
  host.broadcast("AI Application Started Notifier");
  host.broadcast("AI Application Started Notifier");
  for (const char* s : suites) EXPECT_EQ(host.acquireCount(s), 1) << s;
  quit();
  for (const char* s : suites) EXPECT_EQ(host.acquireCount(s), 0) << s;
}

TEST_F(TintwellModule, PreferencesFromAnEmptyStoreAreWrittenAtShutDown) {
  start();
  quit();
  EXPECT_EQ(stored("Tintwell", "HalftoneShowCWarning"), 1);
  EXPECT_EQ(stored("Tintwell", "EnableARWhenWarningSuppressed"), 0);
  EXPECT_EQ(stored("Tintwell", "ShowMoreOptions"), 0);
  EXPECT_EQ(stored("Tintwell", "Preview"), 1);
  EXPECT_EQ(stored("Tintwell", "FineGrid"), 0);
  // Read-only keys are never written.
  EXPECT_EQ(stored("Tintwell", "StickyAutoRasterize"), -1);
  EXPECT_EQ(stored(nullptr, "BrivelPanelBanners"), -1);
}

TEST_F(TintwellModule, ReloadKeepsTheRegistrationsAndTheEffectStillRenders) {
  start();
  const size_t notifiers = ownNotifiers().size();
  ASSERT_EQ(host.send(*module(), "SP Access", "Reload"), 0) << logText();
  EXPECT_EQ(ownNotifiers().size(), notifiers);
  EXPECT_NE(qxhost::filters::findFilter("Tintwell CS Brightness Contrast Filter"), nullptr);
  // A Go Live for the registered effect after the reload reaches the new render instance:
  // without parameters it answers the parameter error instead of "not ours" (0).
  HostLiveEffectHandle effect = nullptr;
  for (HostLiveEffectHandle e : qxhost::fx::effects())
    if (qxhost::fx::effectInfo(e)->name == "Tintwell CS Brightness Contrast") effect = e;
  ASSERT_NE(effect, nullptr);
  HostLiveEffectGoMessage go{};
  go.effect = effect;
  EXPECT_EQ(host.send(*module(), "AI Live Effect", "AI Live Effect Go Live", &go.d),
            static_cast<HostErr>(hostCode("PARM")));
}

using qxtest::EnvoyStandIn;

// The companion application's messages: only this product's "activate_ui_element" (the
// last command counts) is answered, with its message id whatever type it has, in the
// exact compact form; anything unreadable or mistyped is dropped with 0.
TEST_F(TintwellModule, TheCompanionsActivationIsAnsweredExactly) {
  offerCore();
  qxhost::ui::setAppVersion(26, 3);
  start();
  ASSERT_NE(EnvoyStandIn::handler, nullptr);
  using nlohmann::json;
  auto request = [](const char* target, json id, json commands) {
    return json{{"message_id", id}, {"target", {{"name", target}}}, {"command", commands}}.dump();
  };
  const json activate = {{"name", "activate_ui_element"},
                         {"reference", "tnsd5:2b0c6f1e-8d4a-4f51-9a57-3c1e7d9b6a20"}};
  const json other = {{"name", "docs_request"}, {"reference", "r"}};
  EnvoyStandIn::sent.clear();
  const std::string ignored[] = {
      request("com.brivelgraphics.vestora", 1, json::array({activate})),
      request("com.brivelgraphics.tintwell", 2, json::array({activate, other})),
      "",
      "{",
      "[]",
      "{\"target\": 5}",
      R"({"target": {"name": "com.brivelgraphics.tintwell"}, "command": [{"name": 3, "reference": "r"}]})",
      R"({"target": {"name": "com.brivelgraphics.tintwell"}, "command": 7})",
      R"({"target": {"name": "com.brivelgraphics.tintwell"}})",
  };
  for (const std::string& m : ignored) EXPECT_EQ(EnvoyStandIn::handler("ui", m.c_str()), 0) << m;
  EXPECT_EQ(EnvoyStandIn::handler("ui", nullptr), 0);
  EXPECT_TRUE(EnvoyStandIn::sent.empty());

  struct Case {
    json id;
    const char* idText;
  };
  for (const Case& c :
       {Case{"m-1", R"("m-1")"}, Case{json{{"n", 3}}, R"({"n":3})"}, Case{nullptr, "null"}}) {
    const json first = {{"name", "activate_ui_element"}, {"reference", "elsewhere"}};
    EXPECT_EQ(
        EnvoyStandIn::handler(
            "ui",
            request("x com.brivelgraphics.tintwell", c.id, json::array({other, first})).c_str()),
        0);
    ASSERT_FALSE(EnvoyStandIn::sent.empty());
    const json answer = json::parse(EnvoyStandIn::sent.back());
    EXPECT_EQ(answer["header"]["recipient"], "ui");
    EXPECT_EQ(answer["body"].dump(),
              std::string(R"({"command":{"name":"activate_ui_element_result","success":true},)") +
                  R"("message_id":)" + c.idText +
                  R"(,"source":{"ai_version":"AICC26_3","name":"com.brivelgraphics.tintwell"},)" +
                  R"("target":{"name":"com.brivelgraphics.brivelmanager"}})");
  }
  EXPECT_EQ(EnvoyStandIn::sent.size(), 3u);
  qxhost::ui::setAppVersion(28, 1);  // the headless host's own
}

}  // namespace

namespace {

// Without the core plug-in the product is suspended: its dialogs answer "STOP" and the
// select commands do nothing; the warning comes once, 255 ticks after the application
// started, announced to the other products first. A product that announced it before
// keeps this one silent.
TEST_F(TintwellModule, WithoutTheCorePluginOneWarningAndEveryDialogStops) {
  start();
  EXPECT_GE(logCount("broadcast 'Brivel Unified Plugin Warning Shown Notifier'"), 1) << logText();
  EXPECT_EQ(logCount("timer 'QX TN UnifiedPluginWarningTimer' every 255"), 1) << logText();
  doc::Model::current().newDocument("suspended", {0, 100, 100, 0});
  // Answered once, and no second warning later (it would find no answer).
  EXPECT_EQ(play("ticks 200\n"
                 "dialog-answer Brivel Graphics | 1 | click\n"
                 "ticks 100\n"
                 "ticks 600\n"),
            std::vector<std::string>{});
  // A filter's dialog answers "STOP" without opening.
  const HostFilter filter = qxhost::filters::findFilter("Tintwell CS Brightness Contrast Filter");
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(qxhost::filters::runFilter(filter), static_cast<HostErr>(hostCode("STOP")));
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

TEST_F(TintwellModule, AWarningAnnouncedByAnotherProductKeepsThisOneSilent) {
  qxhost::Host other;
  ASSERT_NE(other.load(VESTORA_MODULE), nullptr);
  ASSERT_NE(other.load(TINTWELL_MODULE), nullptr);
  ASSERT_EQ(other.startAll(), 0);
  EXPECT_GE(qxtest::logCount(other, "broadcast 'Brivel Unified Plugin Warning Shown Notifier'"), 1);
  EXPECT_EQ(qxtest::logCount(other, "QX TN UnifiedPluginWarningTimer"), 0)
      << qxtest::logText(other);
  other.shutdownAll();
}

}  // namespace
