// A stand-in of the core module's envoy suite for a product's tests: it keeps the handler
// the product adds and every message the product sends.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "plugin_base/Envoy.h"

namespace qxtest {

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

}  // namespace qxtest
