// A module in the headless host, fed one companion message (the whole input, cut at its
// first NUL byte) through the handler it gave the envoy suite. Nothing may crash or throw
// back, the handler answers 0, and whatever it sends is one "activate_ui_element_result" for
// the ui window (that says it succeeded, where the module always can); the module must then
// shut down cleanly.
#pragma once

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "EnvoyStandIn.h"
#include "plugin_base/Envoy.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"

namespace qxfuzz {

inline void check(bool ok) {
  if (!ok) std::abort();
}

// The module loaded and started at the given host version, its companion handler at hand.
struct CompanionSession {
  qxhost::Host host;
  CompanionSession(const char* module, int major, int minor) {
    qxtest::EnvoyStandIn::reset();
    qxhost::ui::setAppVersion(major, minor);
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    check(host.load(module) != nullptr && host.startAll() == 0);
    host.broadcast("AI Application Started Notifier");
    host.broadcast("AI All Plug-ins Started Notifier");
    check(qxtest::EnvoyStandIn::handler != nullptr);
  }
  ~CompanionSession() {
    check(host.shutdownAll() == 0);
    qxhost::doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
};

// One input through the handler of `module`; libFuzzer keeps its counters, so the caller
// keeps the module mapped from the first input on (dlopen with RTLD_NODELETE).
inline int feedCompanionMessage(const char* module, int major, int minor, const uint8_t* data,
                                size_t size, bool alwaysSucceeds) {
  CompanionSession session(module, major, minor);
  const auto* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const std::string text(reinterpret_cast<const char*>(data),
                         end ? static_cast<size_t>(end - data) : size);
  check(qxtest::EnvoyStandIn::handler("ui", text.c_str()) == 0);
  check(qxtest::EnvoyStandIn::sent.size() <= 1);
  for (const std::string& sent : qxtest::EnvoyStandIn::sent) {
    const nlohmann::json j = nlohmann::json::parse(sent);
    check(j.at("header").at("recipient") == "ui");
    check(j.at("body").at("command").at("name") == "activate_ui_element_result");
    if (alwaysSucceeds) check(j.at("body").at("command").at("success") == true);
  }
  return 0;
}

}  // namespace qxfuzz
