// The companion application's messages.
#include "seekswap/files/CompanionMessages.h"

#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"

namespace seekswap {

namespace {

using nlohmann::json;

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

json source(const std::string& hostVersion) {
  return {{"name", kProductIdentifier}, {"ai_version", hostVersion}};
}

// The elements of "command": an array's elements, or the one object itself; the last
// one's "name" and "reference" count (both must be texts).
void lastCommand(const json& command, std::string& name, std::string& reference) {
  const auto read = [&](const json& element) {
    name = element.at("name").get<std::string>();
    reference = element.at("reference").get<std::string>();
  };
  if (command.is_array()) {
    for (const json& element : command) read(element);
  } else {
    read(command);
  }
}

void react(const json& body, const CompanionReactions& r) {
  if (body.contains("target") &&
      contains(body["target"].value("name", std::string()), kProductIdentifier)) {
    const json id = body.value("message_id", json());
    std::string name, reference;
    lastCommand(body.at("command"), name, reference);
    if (name == "activate_ui_element") {
      if (reference == kPanelElement && r.showPanel) r.showPanel();
      // The companion waits for success whatever the reference named.
      if (r.sendToUi) r.sendToUi(activateResultBody(id, r.hostVersion));
    }
  }
  if (!body.contains("targets") || !body["targets"].is_object()) return;
  const json& targets = body["targets"];
  const json names = targets.contains("names") && !targets["names"].is_null()
                         ? targets["names"]
                         : targets.value("plugin_names", json());
  if (names.is_null()) return;
  for (const json& entry : names.get<std::vector<json>>()) {
    if (contains(entry.get<std::string>(), kProductIdentifier) && r.refreshSavedSearches)
      r.refreshSavedSearches();
  }
}

}  // namespace

json docsRequestBody(const std::string& reference, const std::string& hostVersion) {
  return {{"source", source(hostVersion)},
          {"target", {{"name", kCompanionIdentifier}}},
          {"command", {{"name", "docs_request"}, {"reference", reference}}}};
}

json activateResultBody(const json& messageId, const std::string& hostVersion) {
  return {{"message_id", messageId},
          {"source", source(hostVersion)},
          {"target", {{"name", kCompanionIdentifier}}},
          {"command", {{"name", "activate_ui_element_result"}, {"success", true}}}};
}

void sendDocsRequest(const std::string& reference) {
  if (!envoy::envoySuite()) return;
  (void)envoy::send("ui", docsRequestBody(reference, pluginbase::hostVersionText()));
}

int handleCompanionMessage(const char* messageText, const CompanionReactions& reactions) {
  if (!messageText) return 0;
  try {
    react(json::parse(messageText), reactions);
  } catch (...) {
    // A message of the wrong form: what it did so far stays, the host hears 0.
  }
  return 0;
}

}  // namespace seekswap
