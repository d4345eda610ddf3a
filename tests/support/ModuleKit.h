// The shared module test kit: one product module of the suite in the headless host, and
// the walk every module's test takes with it.
//
// A product's module test derives its fixture from ModuleKit, names the module's file
// and name, and calls `start` and `quit` (each asserts that the host answered 0); `load`
// loads without starting, `offerCore` serves the core module's envoy suite (its stand-in)
// before the start, `play` plays scenario lines.
//
// The walk (`walkModule`) loads the module, starts it with its bindings checked strictly
// (QX_STRICT_BINDINGS=1: a module with an unbound row or required hook fails to start and
// names it), lists every row it registered, chooses every menu item and plays every action
// once on an empty and on a small document, sends every notifier it registered, lets its
// timers fire, and shuts it down: no call the host lacks ('UNIM'), nothing held or
// allocated after the shut-down, and no "not handled" answer ('!MSG') beyond the ones
// the module's test names with their reason.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "ScenarioPlay.h"
#include "host/ActionSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"
#include "plugin_base/Envoy.h"
#include "qxhost/Actions.h"
#include "qxhost/Annotation.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace qxtest {

// A menu item as the module's registration leaves it: its group, key, text and options.
struct MenuItemRow {
  const char *group, *key, *text;
  int32_t options;
};
// A stored preference value and what the module leaves in its place after a run.
struct ClampedInteger {
  const char* key;
  int32_t stored, after;
};
struct ClampedReal {
  const char* key;
  double stored, after;
};

// A "not handled" answer the walk accepts: a text of the host's log line of the message
// (its selector or detail) and why the module leaves it unanswered.
struct NotHandled {
  std::string message;
  std::string because;
};

class ModuleKit : public HostSuiteTest {
 protected:
  ModuleKit(std::string file, std::string name) : file_(std::move(file)), name_(std::move(name)) {}

  void TearDown() override {
    host.shutdownAll();
    qxhost::fx::reset();
    HostSuiteTest::TearDown();
    ::unsetenv("QX_STRICT_BINDINGS");
    EnvoyStandIn::reset();
  }

  // Loads the module (once) without starting it; null (and a failure) when it cannot be.
  qxhost::Module* load() {
    qxhost::Module* m = host.find(name_);
    if (m == nullptr) m = host.load(file_);
    EXPECT_NE(m, nullptr) << file_;
    return m;
  }
  // Loads the module (once) and starts every loaded module; asserts the host answered 0.
  void start() {
    ASSERT_NE(load(), nullptr);
    ASSERT_EQ(host.startAll(), 0) << logText();
  }
  // Shuts every module down; asserts the host answered 0.
  void quit() {
    ASSERT_EQ(host.shutdownAll(), 0) << logText();
    qxhost::fx::reset();
  }
  qxhost::Module* module() { return host.find(name_); }
  const std::string& moduleName() const { return name_; }
  int logCount(const std::string& text) const { return qxtest::logCount(host, text); }
  std::string logText() const { return qxtest::logText(host); }

  // The host serves the core module's envoy suite through its stand-in (emptied first),
  // once however often it is asked.
  void offerCore() {
    EnvoyStandIn::reset();
    if (coreOffered_) return;
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &kEnvoyStandIn, 7);
    coreOffered_ = true;
  }
  // The host's preference suite.
  const HostPreferenceSuite* preferenceSuite() {
    return acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  }
  // Plays scenario lines (dialogs, panels, documents, menu commands, live effects; with
  // `tools` tool gestures too); answers the failing lines, none when every line ran.
  std::vector<std::string> play(const std::string& lines, bool tools = false) {
    return playModuleScenario(host, lines, tools);
  }

  // The shared groups (by key) belong to the module named `owner`.
  void expectGroupsOwnedBy(std::initializer_list<const char*> groups, const char* owner) {
    for (const char* group : groups) {
      const qxhost::app::MenuItemState* item =
          qxhost::app::menuItem(qxhost::app::findMenuItem(group));
      ASSERT_NE(item, nullptr) << group;
      EXPECT_EQ(item->owner, host.find(owner)->ref) << group;
    }
  }
  // Each item stands in its group with its text and options; with `owned`, the module's.
  void expectMenuItems(const std::vector<MenuItemRow>& rows, bool owned = true) {
    for (const MenuItemRow& r : rows) {
      SCOPED_TRACE(r.key);
      const qxhost::app::MenuItemState* item =
          qxhost::app::menuItem(qxhost::app::findMenuItem(r.key));
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->group, qxhost::app::findMenuGroup(r.group));
      EXPECT_EQ(std::string(item->text.begin(), item->text.end()), r.text);
      EXPECT_EQ(item->options, r.options);
      if (owned) EXPECT_EQ(item->owner, module()->ref);
    }
  }
  // The notifier types registered under the owner name, in registration order.
  std::vector<std::string> notifierTypes(const std::string& owner) {
    std::vector<std::string> types;
    for (const auto& n : host.notifiers())
      if (n->name == owner) types.push_back(n->type);
    return types;
  }
  // Each value stored in the module's preference section before a run reads back as
  // `after` once the module started and shut down.
  void expectClampedPreferences(const char* section, std::initializer_list<ClampedInteger> ints,
                                std::initializer_list<ClampedReal> reals) {
    const auto* preferences =
        acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    for (const ClampedInteger& i : ints) {
      SCOPED_TRACE(i.key);
      ASSERT_EQ(preferences->PutIntegerPreference(section, i.key, i.stored), 0);
      ASSERT_NO_FATAL_FAILURE(start());
      ASSERT_NO_FATAL_FAILURE(quit());
      int32_t v = -12345;
      EXPECT_EQ(preferences->GetIntegerPreference(section, i.key, &v), 0);
      EXPECT_EQ(v, i.after);
    }
    for (const ClampedReal& r : reals) {
      SCOPED_TRACE(r.key);
      ASSERT_EQ(preferences->PutRealPreference(section, r.key, r.stored), 0);
      ASSERT_NO_FATAL_FAILURE(start());
      ASSERT_NO_FATAL_FAILURE(quit());
      double v = -12345;
      EXPECT_EQ(preferences->GetRealPreference(section, r.key, &v), 0);
      EXPECT_EQ(v, r.after);
    }
    host.basicSuite()->ReleaseSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  }
  // A start-up in a host that refuses notifiers of `type`: the module still answers 0 and
  // registers no annotator and no action (the rows after the notifiers are not made).
  void expectRefusedNotifierStopsTheRowsAfterIt(const char* type) {
    host.refuseNotifier(type);
    ASSERT_NO_FATAL_FAILURE(start());
    for (const auto& a : qxhost::annotation::annotators()) EXPECT_NE(a.owner, module()->ref);
    for (const auto& e : qxhost::actions::registeredEvents()) EXPECT_NE(e.owner, module()->ref);
  }

  // The rows the module registered, one line each ("menu item <key>", "notifier <type>",
  // "timer <name>", "annotator <name>", "live effect <name>", "action <event>"), kind by
  // kind in the host's order.
  std::vector<std::string> registeredRows() {
    std::vector<std::string> rows;
    const HostPluginRef self = module()->ref;
    for (HostMenuItemHandle item : ownMenuItems())
      rows.push_back("menu item " + qxhost::app::menuItem(item)->name);
    for (const auto& n : host.notifiers())
      if (n->owner == self) rows.push_back("notifier " + n->type);
    for (const std::string& timer : ownTimers()) rows.push_back("timer " + timer);
    for (const auto& a : qxhost::annotation::annotators())
      if (a.owner == self) rows.push_back("annotator " + a.name);
    for (HostLiveEffectHandle e : qxhost::fx::effects())
      if (qxhost::fx::effectInfo(e)->owner == self)
        rows.push_back("live effect " + qxhost::fx::effectInfo(e)->name);
    for (const auto& e : qxhost::actions::registeredEvents())
      if (e.owner == self) rows.push_back("action " + e.name);
    return rows;
  }

  // The walk of the kit (see the top of this file); `notHandled` lists the answers the
  // module may leave "not handled".
  void walkModule(const std::vector<NotHandled>& notHandled = {}) {
    openDocument("walk", 400, 400);
    // A modal dialog a menu item opens waits for no answer: it ends as Cancel would.
    qxhost::Scenario scenario;
    qxhost::ui::addUICommands(scenario);
    ::setenv("QX_STRICT_BINDINGS", "1", 1);
    ASSERT_NO_FATAL_FAILURE(start());
    ::unsetenv("QX_STRICT_BINDINGS");
    EXPECT_EQ(logCount("unbound at start-up"), 0) << logText();
    const std::vector<std::string> rows = registeredRows();
    EXPECT_FALSE(rows.empty());
    std::string listed;
    for (const std::string& row : rows) listed += row + "\n";
    RecordProperty("rows", listed);
    exerciseRows();  // the empty document
    const HostArtHandle square = newSquare(50, 50, 100);
    newPath({{200, 200}, {300, 250}, {350, 200}}, false);
    selectArt(square);
    exerciseRows();  // the small document
    sendNotifiers();
    qxhost::app::advanceClock(600);
    static_cast<void>(qxhost::ui::takeModalFailures());
    const std::string sent = "host: send " + module()->name + " ";
    ASSERT_NO_FATAL_FAILURE(quit());
    EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
    EXPECT_EQ(logCount("still holds"), 0) << logText();
    EXPECT_EQ(host.blockCount(), 0u);
    for (const std::string& line : host.log()) {
      if (line.rfind(sent, 0) != 0) continue;
      if (line.size() < 9 || line.compare(line.size() - 9, 9, "-> '!MSG'") != 0) continue;
      bool declared = false;
      for (const NotHandled& n : notHandled) declared |= line.find(n.message) != std::string::npos;
      EXPECT_TRUE(declared) << "not handled: " << line;
    }
  }

 private:
  std::vector<HostMenuItemHandle> ownMenuItems() {
    std::vector<HostMenuItemHandle> items;
    const HostMenuSuite& menus = qxhost::app::menuSuite();
    int32_t count = 0;
    EXPECT_EQ(menus.CountMenuItems(&count), 0);
    for (int32_t i = 0; i < count; ++i) {
      HostMenuItemHandle item = nullptr;
      EXPECT_EQ(menus.GetNthMenuItem(i, &item), 0);
      const qxhost::app::MenuItemState* state = qxhost::app::menuItem(item);
      if (state != nullptr && state->owner == module()->ref) items.push_back(item);
    }
    return items;
  }
  std::vector<std::string> ownTimers() {
    std::vector<std::string> names;
    const auto* timers = acquire<HostTimerSuite>(kHostTimerSuite, kHostTimerSuiteVersion);
    int32_t count = 0;
    EXPECT_EQ(timers->CountTimers(&count), 0);
    for (int32_t i = 0; i < count; ++i) {
      HostTimerHandle timer = nullptr;
      HostPluginRef owner = nullptr;
      const char* name = nullptr;
      EXPECT_EQ(timers->GetNthTimer(i, &timer), 0);
      EXPECT_EQ(timers->GetTimerPlugin(timer, &owner), 0);
      EXPECT_EQ(timers->GetTimerName(timer, &name), 0);
      if (owner == module()->ref && name != nullptr) names.emplace_back(name);
    }
    host.basicSuite()->ReleaseSuite(kHostTimerSuite, kHostTimerSuiteVersion);
    return names;
  }
  void selectArt(HostArtHandle art) {
    const auto* arts = acquire<HostArtSuite>();
    EXPECT_EQ(arts->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected), 0);
    host.basicSuite()->ReleaseSuite(HostArtSuite::kName, HostArtSuite::kVersion);
  }
  // Every menu item chosen (a modal dialog it opens ends as Cancel) and every action
  // played once, without parameters.
  void exerciseRows() {
    for (HostMenuItemHandle item : ownMenuItems()) {
      if (qxhost::app::menuItem(item)->submenu != nullptr) continue;
      static_cast<void>(qxhost::app::chooseMenuItem(item));
    }
    const auto* actions = acquire<HostActionManagerSuite>();
    for (const auto& e : qxhost::actions::registeredEvents()) {
      if (e.owner != module()->ref) continue;
      HostActionParamValue params = nullptr;
      EXPECT_EQ(actions->NewActionParamValue(&params), 0);
      static_cast<void>(actions->PlayActionEvent(e.name.c_str(), 0, params));
      actions->DeleteActionParamValue(params);
    }
    host.basicSuite()->ReleaseSuite(HostActionManagerSuite::kName,
                                    HostActionManagerSuite::kVersion);
    static_cast<void>(qxhost::ui::takeModalFailures());
  }
  void sendNotifiers() {
    std::vector<std::string> types;
    for (const auto& n : host.notifiers())
      if (n->owner == module()->ref) types.push_back(n->type);
    for (const std::string& type : types) host.broadcast(type.c_str());
  }

  std::string file_, name_;
  bool coreOffered_ = false;
};

}  // namespace qxtest
