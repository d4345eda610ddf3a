// Guidlet.aip started in a test's headless host on the suite's module kit, with the
// stand-in of the core module's envoy suite (EnvoyStandIn.h).
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "ModuleKit.h"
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

class GuidletModule : public qxtest::ModuleKit {
 protected:
  GuidletModule() : ModuleKit(GUIDLET_MODULE, "Guidlet") {}

  // Starts the module, with the core module's envoy suite unless `withCore` is false.
  void start(bool withCore = true) {
    EnvoyStandIn::reset();
    qxhost::ui::setAppVersion(26, 0);
    if (withCore) offerCore();
    ModuleKit::start();
  }

  // Shuts the module down for the next start(); the preferences stay as they are.
  void stop() { quit(); }

  const HostPreferenceSuite* prefs() { return preferenceSuite(); }

  // The announcement of a tool, as another module's tool broadcasts it.
  void announce(uint8_t tool, uint8_t state) {
    uint8_t record[2] = {tool, state};
    host.broadcast("Brivel ToolKeysShow Notifier", record);
  }

  // Plays scenario lines of the user interface; `failures` gets the failing lines.
  bool play(const std::string& script) {
    failures.clear();
    for (const auto& f : ModuleKit::play(script)) failures += f + "\n";
    return failures.empty();
  }

  qxtest::OwnAppData appData;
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
