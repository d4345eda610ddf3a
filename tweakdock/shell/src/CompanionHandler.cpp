// The companion application's messages: "activate_ui_element" for this product shows
// the panel when it names it, and is answered with success either way.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "QXDM/ADMSuites.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/CompanionMessages.h"
#include "tweakdock/shell/TweakdockPlugin.h"

namespace tweakdock {

namespace {

using nlohmann::json;

// Reads the message; a member that is missing or of another type throws.
void handle(const json& message) {
  const std::optional<std::string> reference =
      qxshared::activationReference(message, kProductIdentifier);
  if (!reference) return;
  if (*reference == kPanelTopic)
    if (TweakdockPlugin* p = plugin();
        p != nullptr && !p->panels.empty() && p->panels.front().dialog != nullptr)
      pluginbase::showPanel(p->panels.front());
  envoy::send("ui", qxshared::activationResult(
                        message.contains("message_id") ? message["message_id"] : json(),
                        kProductIdentifier, qxshared::CommandForm::Object));
}

}  // namespace

int handleCompanionMessage(const char*, const char* message) {
  return qxshared::readCompanionMessage(message, handle);
}

}  // namespace tweakdock
