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
#include "vestora/shell/VestoraPlugin.h"

namespace vestora {
namespace {

using nlohmann::json;

// The panel each interface-element identifier brings up.
constexpr std::pair<const char*, Panel> kPanelReferences[] = {
    {"vesd2:06f4559b-51a6-471a-9d8b-328ece13ece5", Panel::Architect},
    {"vesd2:a2867827-2bc5-4f72-a0c8-bb186eba9715", Panel::CurvatureVisualizer},
    {"vesd2:00503228-a5bd-4566-840e-6c73fcc006ac", Panel::BlockShadow},
    {"vesd2:69d72ce2-e031-49cd-a3fc-ca6f89466916", Panel::Offset},
    {"vesd2:46a345b9-e62f-41a4-88a1-cb66ae629d3a", Panel::Main},
    {"vesd2:311b476b-f541-451c-acd7-80d692836d1a", Panel::Splatter},
    {"vesd2:491bccce-c809-48a6-a709-4407079e5a1e", Panel::ParameterEditor},
};

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

void activate(VestoraPlugin& p, const std::string& reference) {
  for (const auto& [id, panel] : kPanelReferences)
    if (reference == id) showPanel(p, panel);
}

// The effect panels whose settings lists follow the shared settings folders.
void refreshSettings(VestoraPlugin& p) {
  for (Panel panel : {Panel::Architect, Panel::BlockShadow, Panel::Offset, Panel::Splatter}) {
    const EffectPanelHooks& hooks = p.hooks.panel(panel);
    if (p.panel(panel).dialog != nullptr && hooks.fillSettingsList) hooks.fillSettingsList();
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
