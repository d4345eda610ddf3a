// Guidlet.aip started in a test's headless host, with a stand-in of the core module's
// envoy suite that keeps the handler the module adds and every message it sends.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "HostLog.h"
#include "OwnAppData.h"
#include "host/HostUISuites.h"
#include "plugin_base/Envoy.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"

namespace guidlettest {

struct FakeEnvoy {
  static inline int (*handler)(const char*, const char*) = nullptr;
  static inline std::vector<std::string> sent;
  static void log(const char*) {}
  static HostErr send(const char* message) {
    sent.emplace_back(message);
    return 0;
  }
  static HostErr addMessageHandler(int (*h)(const char*, const char*)) {
    handler = h;
    return 0;
  }
  static HostErr addConnectHandler(int (*)()) { return 0; }
  static HostErr addDisconnectHandler(int (*)(const char*)) { return 0; }
  static int32_t isConnected() { return 1; }
  static HostErr removeHandler(const void*) {
    handler = nullptr;
    return 0;
  }
  // The bodies sent to `recipient`, parsed.
  static std::vector<nlohmann::json> bodiesTo(const std::string& recipient) {
    std::vector<nlohmann::json> bodies;
    for (const std::string& text : sent) {
      const auto message = nlohmann::json::parse(text);
      if (message["header"]["recipient"] == recipient) bodies.push_back(message["body"]);
    }
    return bodies;
  }
};
inline constexpr EnvoyCommunicationSuite kFakeEnvoy{FakeEnvoy::log,
                                                    FakeEnvoy::send,
                                                    FakeEnvoy::addMessageHandler,
                                                    FakeEnvoy::addConnectHandler,
                                                    FakeEnvoy::addDisconnectHandler,
                                                    FakeEnvoy::isConnected,
                                                    FakeEnvoy::removeHandler};

class GuidletModule : public ::testing::Test {
 protected:
  void TearDown() override {
    host->shutdownAll();
    qxhost::doc::Model::current().clear();
  }

  // Starts the module, with the core module's envoy suite unless `withCore` is false.
  void start(bool withCore = true) {
    FakeEnvoy::handler = nullptr;
    FakeEnvoy::sent.clear();
    qxhost::ui::setAppVersion(26, 0);
    if (withCore && !envoyOffered)
      host->addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &kFakeEnvoy, 7);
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

  int logCount(const std::string& text) const { return qxtest::logCount(*host, text); }
  std::string logText() const { return qxtest::logText(*host); }

  qxtest::OwnAppData appData;
  std::unique_ptr<qxhost::Host> host = std::make_unique<qxhost::Host>();
  qxhost::Module* module = nullptr;
  bool envoyOffered = false;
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
