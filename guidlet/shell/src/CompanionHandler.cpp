// The companion application's messages: "activate_ui_element" for this product shows
// the panel when it names it, and is answered with success either way.
#include <string>

#include <nlohmann/json.hpp>

#include "guidlet/shell/GuidletPlugin.h"
#include "plugin_base/Envoy.h"
#include "products/shared/CompanionMessages.h"

namespace guidlet {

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
  if (GuidletPlugin* p = plugin(); p != nullptr && reference == kPanelTopic) p->showPanel(true);
  envoy::send("ui", qxshared::activationResult(
                        message.contains("message_id") ? message["message_id"] : json(),
                        kProductIdentifier, qxshared::CommandForm::Array));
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

}  // namespace guidlet
