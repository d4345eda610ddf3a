#include "vestora/EnvoyHandler.h"

#include <cstring>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "QXDM/ADMSuites.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "vestora/PanelTopics.h"
#include "vestora/VestoraPlugin.h"

namespace vestora {
namespace {

using nlohmann::json;

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The panel whose interface-element reference the message names comes up: a panel's
// reference is its help topic.
void activate(VestoraPlugin& p, const std::string& reference) {
  for (size_t i = 0; i < p.hooks.panels.size() && i < p.panels.size(); ++i)
    if (const char* id = helpTopicOfPanel(p.hooks.panels[i].names.name);
        id != nullptr && reference == id)
      showPanel(p, static_cast<PanelId>(i));
}

// The effect panels whose settings lists follow the shared settings folders.
void refreshSettings(VestoraPlugin& p) {
  for (size_t i = 0; i < p.hooks.panels.size() && i < p.panels.size(); ++i) {
    const PanelEntry& entry = p.hooks.panels[i];
    if (entry.sharedSettings && p.panels[i].dialog != nullptr && entry.hooks.fillSettingsList)
      entry.hooks.fillSettingsList();
  }
  if (p.hooks.files.reloadFavoritesAndContourPresets)
    p.hooks.files.reloadFavoritesAndContourPresets();
}

// Reads the message; a field that is missing or of the wrong type throws and ends it.
void handle(VestoraPlugin& p, const json& message) {
  const std::string target = message.at("target").at("name").get<std::string>();
  if (contains(target, kProductIdentifier)) {
    const json messageId = message.contains("message_id") ? message["message_id"] : json();
    std::string name, reference;
    for (const json& command : message.at("command")) {
      name = command.at("name").get<std::string>();
      reference = command.at("reference").get<std::string>();
    }
    if (name == "activate_ui_element") {
      activate(p, reference);
      // The companion application relies on a successful answer, whether or not the
      // reference named a panel of this product.
      const json answer = {
          {"message_id", messageId},
          {"source", {{"name", kProductIdentifier}, {"ai_version", pluginbase::hostVersionText()}}},
          {"target", {{"name", kCompanionIdentifier}}},
          {"command", {{"name", "activate_ui_element_result"}, {"success", true}}},
      };
      envoy::send("ui", answer);
    }
  }
  const json& targets = message.at("targets");
  const json& names = targets.contains("names") && !targets["names"].is_null()
                          ? targets["names"]
                          : targets.at("plugin_names");
  for (const json& element : names) {
    const std::string product = element.get<std::string>();
    if (product.size() >= std::strlen(kProductIdentifier) && contains(product, kProductIdentifier))
      refreshSettings(p);
  }
}

}  // namespace

int handleEnvoyMessage(const char*, const char* message) {
  VestoraPlugin* p = plugin();
  if (p == nullptr || message == nullptr) return 0;
  try {
    handle(*p, json::parse(message));
  } catch (...) {
    // The handling ends at the field that could not be read.
  }
  return 0;
}

}  // namespace vestora
