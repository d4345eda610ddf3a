// The companion application's messages: "activate_ui_element" for this module shows the
// panel its reference names and is answered with success either way; a message whose
// "targets" name this module asks for the texture library to be read again.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mottlex/shell/MottlexPlugin.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/CompanionMessages.h"

namespace mottlex {

namespace {

using nlohmann::json;

// The names of "targets": "names", or "plugin_names" when it is absent or null.
std::vector<std::string> targetNames(const json& message) {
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

// Everything is read before anything is done: a member of another type throws, and the
// message is dropped whole.
void handle(const json& message) {
  std::optional<std::string> reference;
  if (message.contains("target") && message.at("target").at("name").get<std::string>().find(
                                        kProductIdentifier) != std::string::npos)
    reference = qxshared::activationReference(message, kProductIdentifier);
  bool refresh = false;
  for (const std::string& name : targetNames(message))
    refresh = refresh || name.find(kProductIdentifier) != std::string::npos;
  const json messageId = message.contains("message_id") ? message.at("message_id") : json();

  MottlexPlugin* p = plugin();
  if (reference && p != nullptr) {
    const std::pair<const char*, PanelId> topics[] = {
        {kTexturePanelTopic, PanelId::Texture},
        {kOpacityBrushPanelTopic, PanelId::OpacityBrush},
        {kTextureBrushPanelTopic, PanelId::TextureBrush},
    };
    for (const auto& [topic, id] : topics)
      if (*reference == topic && p->panels.size() == 3 && p->panel(id).dialog != nullptr)
        pluginbase::showPanel(p->panel(id));
    // The companion waits for an answer whether or not a panel matched.
    if (envoy::envoySuite() != nullptr)
      static_cast<void>(
          envoy::send("ui", qxshared::activationResult(messageId, kProductIdentifier,
                                                       qxshared::CommandForm::Object)));
  }
  if (refresh && p != nullptr) p->requestLibraryRefresh();
}

}  // namespace

int handleActivateUiElement(const char*, const char* message) {
  return qxshared::readCompanionMessage(message, handle);
}

void sendDocsRequest(const std::string& topic) {
  qxshared::sendDocsRequest(kProductIdentifier, topic, qxshared::CommandForm::Object);
}

}  // namespace mottlex
