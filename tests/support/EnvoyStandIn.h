// A stand-in of the core module's envoy suite for a product module under test: it keeps
// the handler the product adds (through which a test or fuzz target plays the companion
// application's messages) and the messages the product sends.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "plugin_base/Envoy.h"

namespace qxtest {

struct EnvoyStandIn {
  static inline int (*handler)(const char*, const char*) = nullptr;
  static inline std::vector<std::string> sent;
  static void reset() {
    handler = nullptr;
    sent.clear();
  }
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
  // The companion's request to bring the element `reference` of the product `target` to
  // the front, as it sends it, after the commands `before`.
  static std::string activation(const nlohmann::json& id, const std::string& target,
                                const std::string& reference,
                                nlohmann::json before = nlohmann::json::array()) {
    before.push_back({{"name", "activate_ui_element"}, {"reference", reference}});
    return nlohmann::json{{"message_id", id}, {"target", {{"name", target}}}, {"command", before}}
        .dump();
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
// Its table, offered as kEnvoySuiteName version kEnvoySuiteVersion (7 positions).
inline constexpr EnvoyCommunicationSuite kEnvoyStandIn{EnvoyStandIn::log,
                                                       EnvoyStandIn::send,
                                                       EnvoyStandIn::addMessageHandler,
                                                       EnvoyStandIn::addConnectHandler,
                                                       EnvoyStandIn::addDisconnectHandler,
                                                       EnvoyStandIn::isConnected,
                                                       EnvoyStandIn::removeHandler};

}  // namespace qxtest
