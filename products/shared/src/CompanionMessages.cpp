#include "products/shared/CompanionMessages.h"

#include <vector>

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

std::optional<std::string> activationReference(const json& message, const char* product) {
  const std::string target = message.at("target").at("name").get<std::string>();
  if (target.find(product) == std::string::npos) return std::nullopt;
  std::string name, reference;
  for (const json& command : message.at("command")) {
    name = command.at("name").get<std::string>();
    reference = command.at("reference").get<std::string>();
  }
  if (name != "activate_ui_element") return std::nullopt;
  return reference;
}

std::vector<std::string> changedTargetNames(const json& message) {
  std::vector<std::string> out;
  if (!message.contains("targets")) return out;
  const json& targets = message.at("targets");
  const json* names = nullptr;
  if (targets.contains("names") && !targets.at("names").is_null()) names = &targets.at("names");
  else if (targets.contains("plugin_names")) names = &targets.at("plugin_names");
  if (names == nullptr || names->is_null()) return out;
  for (const json& name : names->get_ref<const json::array_t&>())
    out.push_back(name.get<std::string>());
  return out;
}

int readCompanionMessage(const char* text, const std::function<void(const json&)>& handle) {
  if (text == nullptr) return 0;
  try {
    handle(json::parse(text));
  } catch (...) {
  }
  return 0;
}

void sendDocsRequest(const char* product, const std::string& topic, CommandForm form) {
  if (envoy::envoySuite() == nullptr) return;
  static_cast<void>(envoy::sendToUi(docsRequest(product, topic, form)));
}

void answerPanelActivation(const nlohmann::json& message, const char* product,
                           const char* panelTopic, CommandForm form,
                           const std::function<void()>& show) {
  const std::optional<std::string> reference = activationReference(message, product);
  if (!reference) return;
  if (*reference == panelTopic && show) show();
  envoy::send("ui", activationResult(message.contains("message_id") ? message["message_id"]
                                                                    : nlohmann::json(),
                                     product, form));
}

}  // namespace qxshared
