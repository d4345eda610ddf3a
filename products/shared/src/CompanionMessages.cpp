#include "products/shared/CompanionMessages.h"

#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"

namespace qxshared {

using nlohmann::json;

json companionCommand(json command, CommandForm form) {
  return form == CommandForm::Array ? json::array({std::move(command)}) : std::move(command);
}

namespace {

json fromProduct(const char* product) {
  return {{"source", {{"name", product}, {"ai_version", pluginbase::hostVersionText()}}},
          {"target", {{"name", kCompanionName}}}};
}

}  // namespace

json docsRequest(const char* product, const std::string& topic, CommandForm form) {
  json body = fromProduct(product);
  body["command"] = companionCommand({{"name", "docs_request"}, {"reference", topic}}, form);
  return body;
}

json activationResult(const json& messageId, const char* product, CommandForm form) {
  json body = fromProduct(product);
  body["message_id"] = messageId;
  body["command"] =
      companionCommand({{"name", "activate_ui_element_result"}, {"success", true}}, form);
  return body;
}

void sendDocsRequest(const char* product, const std::string& topic, CommandForm form) {
  if (envoy::envoySuite() == nullptr) return;
  static_cast<void>(envoy::sendToUi(docsRequest(product, topic, form)));
}

}  // namespace qxshared
