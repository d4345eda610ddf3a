/*
 * Receives companion messages, answers activation requests and reloads the profiles when a change
 * notice names this product. handleCompanionMessage has the shared reader pass the parsed JSON to
 * handle, which tries the activation first and then looks for changed targets. Both work on the
 * plug-in object from pathmendPlugin, so nothing happens before that is set.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "pathmend/shell/Pathmend.h"
#include "plugin_base/Envoy.h"
#include "products/shared/CompanionMessages.h"

namespace pathmend {

namespace {

using nlohmann::json;

void answerActivation(PathmendPlugin& p, const json& message) {
  if (!message.is_object() || !message.contains("target")) return;
  const std::optional<std::string> reference =
      qxshared::activationReference(message, kProductIdentity);
  if (!reference) return;
  // Only the panel topic with an existing dialog shows anything; every reference that was read is
  // still answered below.
  if (*reference == kPanelTopic && !p.panels.empty() && p.panels.front().dialog != nullptr)
    pluginbase::showPanel(p.panels.front());
  // The companion counts on success whatever the reference named.
  static_cast<void>(envoy::sendToUi(
      qxshared::activationResult(message.contains("message_id") ? message["message_id"] : json(),
                                 kProductIdentity, qxshared::CommandForm::Object)));
}

void handle(const json& message) {
  PathmendPlugin* p = pathmendPlugin();
  if (p == nullptr) return;
  // A request that does not read still lets the same message's change notice through.
  try {
    answerActivation(*p, message);
  } catch (...) {
  }
  if (!message.is_object()) return;
  for (const std::string& name : qxshared::changedTargetNames(message)) {
    // The identity may stand anywhere in the name. Each matching name reloads the files first and
    // then tells the panel, so two matches reload twice.
    if (name.find(kProductIdentity) == std::string::npos) continue;
    if (p->reloadProfileFiles) p->reloadProfileFiles();
    if (p->panelHooks.profilesChanged) p->panelHooks.profilesChanged();
  }
}

}  // namespace

int handleCompanionMessage(const char*, const char* message) {
  return qxshared::readCompanionMessage(message, handle);
}

void sendPathmendDocsRequest(const char* reference) {
  qxshared::sendDocsRequest(kProductIdentity, reference != nullptr ? reference : "",
                            qxshared::CommandForm::Object);
}

}  // namespace pathmend
