#include "tintwell/shell/TintwellCompanion.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "plugin_base/Envoy.h"
#include "plugin_base/ProductShell.h"
#include "products/shared/CompanionMessages.h"

namespace tintwell {

namespace {

using nlohmann::json;

// Reads the message; a member that is missing or of another type throws.
void handle(const json& message) {
  const std::optional<std::string> reference =
      qxshared::activationReference(message, kTintwellProductId);
  if (!reference) return;
  if (*reference == kTintwellPanelElement)
    if (pluginbase::ProductShell* p = pluginbase::productShell();
        p != nullptr && !p->panels.empty() && p->panels.front().dialog != nullptr)
      pluginbase::showPanel(p->panels.front());
  static_cast<void>(envoy::send(
      "ui",
      qxshared::activationResult(message.contains("message_id") ? message["message_id"] : json(),
                                 kTintwellProductId, qxshared::CommandForm::Object)));
}

}  // namespace

void sendTintwellDocsRequest() {
  qxshared::sendDocsRequest(kTintwellProductId, kTintwellPanelElement,
                            qxshared::CommandForm::Object);
}

int onEnvoyMessage(const char*, const char* message) {
  return qxshared::readCompanionMessage(message, handle);
}

}  // namespace tintwell
