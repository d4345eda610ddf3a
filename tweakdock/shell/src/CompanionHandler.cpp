// The companion application's messages: "activate_ui_element" for this product shows
// the panel when it names it, and is answered with success either way.
#include <string>

#include <nlohmann/json.hpp>

#include "QXDM/ADMSuites.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "tweakdock/shell/TweakdockPlugin.h"

namespace tweakdock {

namespace {

using nlohmann::json;

// Reads the message; a member that is missing or of another type throws.
void handle(const json& message) {
  const std::string target = message.at("target").at("name").get<std::string>();
  if (target.find(kProductIdentifier) == std::string::npos) return;
  std::string name, reference;
  for (const json& command : message.at("command")) {
    name = command.at("name").get<std::string>();
    reference = command.at("reference").get<std::string>();
  }
  if (name != "activate_ui_element") return;
  if (reference == kPanelTopic)
    if (TweakdockPlugin* p = plugin();
        p != nullptr && !p->panels.empty() && p->panels.front().dialog != nullptr)
      pluginbase::showPanel(p->panels.front());
  const json answer = {
      {"message_id", message.contains("message_id") ? message["message_id"] : json()},
      {"source", {{"name", kProductIdentifier}, {"ai_version", pluginbase::hostVersionText()}}},
      {"target", {{"name", kCompanionIdentifier}}},
      {"command", {{"name", "activate_ui_element_result"}, {"success", true}}},
  };
  envoy::send("ui", answer);
}

}  // namespace

int handleCompanionMessage(const char*, const char* message) {
  if (message == nullptr) return 0;
  // Nothing the companion sends may escape into the envoy's dispatch: a message that
  // does not read is dropped.
  try {
    handle(json::parse(message));
  } catch (...) {
  }
  return 0;
}

}  // namespace tweakdock
