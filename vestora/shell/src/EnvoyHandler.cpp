#include "vestora/shell/EnvoyHandler.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "AfterPass_p.h"
#include "QXDM/ADMSuites.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "vestora/helpers/PanelTopics.h"
#include "vestora/shell/VestoraPlugin.h"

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

void refreshCurrentPlugin() {
  if (VestoraPlugin* p = plugin()) refreshSettings(*p);
}

// Every message that names the product asks for the refresh; the companion sends them
// in bursts, and each refresh reads every settings folder and both files again.
void requestRefresh(VestoraPlugin& p) {
  if (!p.settingsRefresh) p.settingsRefresh = std::make_shared<AfterPass>(refreshCurrentPlugin);
  p.settingsRefresh->request();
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
      requestRefresh(p);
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
