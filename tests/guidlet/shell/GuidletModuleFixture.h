// Guidlet.aip started in a test's headless host, with the stand-in of the core module's
// envoy suite (EnvoyStandIn.h).
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "host/HostUISuites.h"
#include "plugin_base/Envoy.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace guidlettest {

using qxtest::EnvoyStandIn;
using qxtest::kEnvoyStandIn;

class GuidletModule : public ::testing::Test {
 protected:
  void TearDown() override {
    host->shutdownAll();
    qxhost::doc::Model::current().clear();
  }

  // Starts the module, with the core module's envoy suite unless `withCore` is false.
  void start(bool withCore = true) {
    EnvoyStandIn::handler = nullptr;
    EnvoyStandIn::sent.clear();
    qxhost::ui::setAppVersion(26, 0);
    if (withCore && !envoyOffered)
      host->addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &kEnvoyStandIn, 7);
    envoyOffered = envoyOffered || withCore;
    if (module == nullptr) module = host->load(GUIDLET_MODULE);
    ASSERT_NE(module, nullptr) << logText();
    ASSERT_EQ(host->startAll(), 0) << logText();
  }

  // Shuts the module down and gives the next start() a host of its own (a module starts
  // once in a host's run); the preferences stay as they are.
  void stop() {
    ASSERT_EQ(host->shutdownAll(), 0);
    host = std::make_unique<qxhost::Host>();
    host->setCallLogging(true);  // the tests count suite calls in the log
    module = nullptr;
    envoyOffered = false;
  }

  const HostPreferenceSuite* prefs() {
    const void* p = nullptr;
    EXPECT_EQ(
        host->basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p), 0);
    return static_cast<const HostPreferenceSuite*>(p);
  }

  // The announcement of a tool, as another module's tool broadcasts it.
  void announce(uint8_t tool, uint8_t state) {
    uint8_t record[2] = {tool, state};
    host->broadcast("Brivel ToolKeysShow Notifier", record);
  }

  // Plays scenario lines of the user interface; `failures` gets the failing lines.
  bool play(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    const bool ok = sc.run(*host, script);
    failures.clear();
    for (const auto& f : sc.failures()) failures += f + "\n";
    return ok;
  }

  int logCount(const std::string& text) const { return qxtest::logCount(*host, text); }
  std::string logText() const { return qxtest::logText(*host); }

  qxtest::OwnAppData appData;
  std::unique_ptr<qxhost::Host> host = [] {
    auto h = std::make_unique<qxhost::Host>();
    h->setCallLogging(true);  // the tests count suite calls in the log
    return h;
  }();
  qxhost::Module* module = nullptr;
  bool envoyOffered = false;
  std::string failures;
};

// The host panel that shows the module's dialog (the latest one after a restart), or null.
inline const qxhost::ui::PanelState* guidletPanel() {
  const qxhost::ui::PanelState* found = nullptr;
  for (HostPanelRef panel : qxhost::ui::panels())
    if (const auto* state = qxhost::ui::panelState(panel); state && state->title == u"Guidlet")
      found = state;
  return found;
}
inline bool panelShown() {
  const auto* state = guidletPanel();
  return state != nullptr && state->shown;
}

}  // namespace guidlettest
